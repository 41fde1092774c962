#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "tables/LuTableEditor.h"
#include "tables/LuTableUtils.h"

#include <QDomDocument>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

/// A grid that a clipboard asks for beyond these is cut to them, so that a damaged count cannot exhaust memory.
constexpr int kMostColumns = 16384;
constexpr int kMostCells = 1'000'000;

void sizeGrid(CLuTableUtils::Grid& grid, int rows, int columns)
{
    grid.assign(std::size_t(rows), std::vector<QString>(std::size_t(columns)));
}

/// A decimal attribute, or none when it is missing or no number.
std::optional<int> numberAttribute(const QDomElement& element, const QString& name)
{
    if (!element.hasAttribute(name))
        return std::nullopt;
    bool ok = false;
    const int number = element.attribute(name).toInt(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

/// The zero-based place of a row or cell: its one-based "ss:Index", else the place after the one before. Kept within
/// one step of the grid either side, so that a damaged number can neither overflow nor reach into the grid again.
int placeOf(const QDomElement& element, int before, int count)
{
    const int oneBased = numberAttribute(element, "ss:Index").value_or(before + 2);
    return std::clamp(oneBased, 0, count + 1) - 1;
}

QDomElement firstWorksheet(const QDomElement& root)
{
    const QDomNodeList sheets = root.elementsByTagName("Worksheet");
    return sheets.isEmpty() ? QDomElement() : sheets.at(0).toElement();
}

/// The element that holds a cell's text: "Data", or "ss:Data" where the text has formatting of its own.
QDomElement cellData(const QDomElement& cell)
{
    const QDomElement plain = cell.firstChildElement("Data");
    return plain.isNull() ? cell.firstChildElement("ss:Data") : plain;
}

QString columnLetters(int column)
{
    CLuString letters;
    CLuTableEditor::CalcColTextFromColNo(column, letters);
    return letters;
}

} // namespace

QString CLuTableUtils::formulaFromR1C1(const QString& formula, int row, int column)
{
    // Each reference is read as a whole: a row part and a column part, each relative "[n]", absolute "n" or the
    // cell's own. Names such as ROUND or COUNT are words, not references, and a row or a column alone stays as it is.
    static const QRegularExpression kReference(
        R"((?<![A-Za-z0-9_])R(?:\[(-?\d+)\]|(\d+))?C(?:\[(-?\d+)\]|(\d+))?(?![A-Za-z0-9_\[]))");
    QString converted;
    int copied = 0;
    for (auto found = kReference.globalMatch(formula); found.hasNext();) {
        const QRegularExpressionMatch reference = found.next();
        const auto part = [&](int relative, int absolute, int own) {
            if (reference.capturedLength(relative) > 0)
                return own + reference.captured(relative).toInt();
            if (reference.capturedLength(absolute) > 0)
                return reference.captured(absolute).toInt();
            return own;
        };
        const int referredRow = part(1, 2, row);
        const int referredColumn = part(3, 4, column);
        converted += formula.midRef(copied, reference.capturedStart() - copied);
        if (referredRow < 1 || referredColumn < 1)
            converted += QStringLiteral("#ERR");
        else
            converted += columnLetters(referredColumn) + QString::number(referredRow);
        copied = reference.capturedEnd();
    }
    return converted + formula.midRef(copied);
}

bool CLuTableUtils::tableFromXMLSpreadSheet(const QMimeData* mimeData, Grid& grid, int& rows, int& columns)
{
    static const QString kFormat = "XML Spreadsheet";
    if (!mimeData || !mimeData->hasFormat(kFormat) || mimeData->data(kFormat).isEmpty())
        return false;
    QDomDocument document;
    if (!document.setContent(mimeData->data(kFormat)) || document.documentElement().isNull())
        return false;
    const QDomElement table = firstWorksheet(document.documentElement()).firstChildElement("Table");
    if (table.isNull())
        return false;
    const std::optional<int> columnCount = numberAttribute(table, "ss:ExpandedColumnCount");
    const std::optional<int> rowCount = numberAttribute(table, "ss:ExpandedRowCount");
    if (!columnCount || !rowCount || *columnCount <= 0 || *rowCount <= 0)
        return false;
    columns = std::min(*columnCount, kMostColumns);
    rows = std::min(*rowCount, kMostCells / columns);
    sizeGrid(grid, rows, columns);

    bool read = false;
    int rowIndex = -1;
    for (QDomElement line = table.firstChildElement("Row"); !line.isNull(); line = line.nextSiblingElement("Row")) {
        rowIndex = placeOf(line, rowIndex, rows);
        int columnIndex = -1;
        for (QDomElement cell = line.firstChildElement("Cell"); !cell.isNull();
             cell = cell.nextSiblingElement("Cell")) {
            columnIndex = placeOf(cell, columnIndex, columns);
            QString text = cellData(cell).text();
            if (cell.hasAttribute("ss:Formula")) {
                text = cell.attribute("ss:Formula");
                if (text.contains("R[") || text.contains("C[") || text.contains(":RC") || text.contains("RC:"))
                    text = formulaFromR1C1(text, rowIndex + 1, columnIndex + 1);
            }
            // Cells that the counts leave out of the grid are dropped.
            if (rowIndex >= 0 && rowIndex < rows && columnIndex >= 0 && columnIndex < columns) {
                grid[rowIndex][columnIndex] = text;
                read = true;
            }
            columnIndex += std::clamp(numberAttribute(cell, "ss:MergeAcross").value_or(0), 0, kMostColumns);
        }
    }
    return read;
}

bool CLuTableUtils::tableFromHTML(const QString& html, Grid& grid, int& rows, int& columns)
{
    QTextDocument document;
    document.setHtml(html);
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        const auto* table = qobject_cast<QTextTable*>(frame);
        if (!table || table->rows() == 0)
            continue;
        rows = table->rows();
        columns = table->columns();
        sizeGrid(grid, rows, columns);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column)
                grid[row][column] = table->cellAt(row, column).firstCursorPosition().block().text();
        }
        return true;
    }

    static const QRegularExpression kColumns(R"(COLS=(\d+))");
    columns = std::min(kColumns.match(html).captured(1).toInt(), kMostColumns);
    QStringList lines;
    for (int at = html.indexOf("<TR>"); at >= 0; at = html.indexOf("<TR>", at)) {
        at += 4;
        if (const int end = html.indexOf("</TR>", at); end >= 0)
            lines << html.mid(at, end - at);
    }
    if (lines.isEmpty())
        return false;
    rows = std::min<int>(lines.size(), kMostCells / std::max(columns, 1));
    sizeGrid(grid, rows, columns);
    // The cell's opening tag alone: a bare one too, and not the text and tags that follow it.
    static const QRegularExpression kCellTag("<TD[^>]*>");
    for (int row = 0; row < rows; ++row) {
        const QStringList cells = lines[row].split("</TD>", Qt::SkipEmptyParts);
        for (int column = 0; column < std::min<int>(cells.size(), columns); ++column)
            grid[row][column] = QString(cells[column]).remove(kCellTag);
    }
    return true;
}

int CLuTableUtils::createTable(const Grid& grid, const int& columns, const int& rows, const OdGePoint3d& position,
                               const double& textHeightFactor, const double& columnWidth, const OdGeMatrix3d& transform,
                               OdSmartPtr<CLuDatabase>& database, OdSmartPtr<OdDbTable>& table, double& extraRowHeight,
                               const bool& append)
{
    const OdDbObjectId styleId = database ? database->get(OdVar::CTABLESTYLE) : OdDbObjectId();
    const OdDbTableStylePtr style = styleId.openAs<OdDbTableStyle>();
    table = OdDbTable::createObject();
    table->setDatabaseDefaults(database.get());
    table->setTableStyle(styleId);
    table->transformBy(transform);
    table->setPosition(position);
    table->setSize(std::max(rows, 1), std::max(columns, 1));
    const OdDbTableStyle::CellStyle data = style ? style->cellStyle(OdDb::kDataRow) : OdDbTableStyle::CellStyle();
    // A row holds its margins above and below, the room asked for, and a line of the data style's text.
    constexpr double kUsualMargin = 0.06;
    constexpr double kLineSpacing = 1.3;
    const double margin = style ? style->verticalCellMargin() : kUsualMargin;
    const double height = 2 * margin + extraRowHeight + data.textHeight * textHeightFactor * kLineSpacing;
    const OdString dataStyle = OdDbTableStyle::cellStyleName(OdDb::kDataRow);
    for (int column = 0; column < columns; ++column)
        table->setColumnWidth(column, columnWidth);
    for (int row = 0; row < rows; ++row) {
        // Every row is a data row: a pasted grid has no title or header.
        table->setCellStyle(row, -1, dataStyle);
        table->setRowHeight(row, height);
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            table->setCellStyle(row, column, dataStyle);
            const QString& text = grid[row][column];
            if (SetFormula(table, row, column, text, nullptr))
                continue;
            CLuString current;
            OdValue value;
            CLuString format;
            CellDataType type = kNoDataType;
            bool hasField = false;
            getTextCellInfo(table, row, column, 0, current, value, format, type, hasField);
            const CellDataType read = getCellDatatypeFromString(false, current, type, format, text, value);
            table->setValue(row, column, 0, value);
            OdValue::DataType dataType{};
            OdValue::UnitType unitType{};
            getDataAndUnitTypeFrom(read, dataType, unitType);
            table->setDataType(row, column, 0, dataType, unitType);
            table->setDataFormat(row, column, 0, value.getFormat());
        }
    }
    if (append && database) {
        const OdDbObjectId id =
            database->GetActiveBlockId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(table);
        table = id.openAs<OdDbTable>(OdDb::kForWrite);
        table->recomputeTableBlock(true);
    }
    return LuResult::kNormal;
}
