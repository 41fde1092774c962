#include "tables/LuTableCellClipboard.h"

#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/runtime/OdError.h"
#include "tables/LuClipDataConstr.h"
#include "tables/LuTableSelection.h"
#include "tables/LuTableStructure.h"
#include "tables/LuTableUtils.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryFile>
#include <QUrl>

namespace {

const char* const kContext = "LuTableEditor";
const char* const kTooSmall =
    QT_TRANSLATE_NOOP("LuTableEditor", "Copied cell cannot be pasted into the specified target range because "
                                       "sufficient number of rows and column are not available.");
const char* const kLocked = QT_TRANSLATE_NOOP("LuTableEditor", "Data cannot be pasted into locked cells.");
const char* const kMergedTooLarge =
    QT_TRANSLATE_NOOP("LuTableEditor", "Copied cell cannot be pasted into specified target range because target "
                                       "merged cells range is greater than copied merged cells range.");
const char* const kReplace =
    QT_TRANSLATE_NOOP("LuTableEditor", "Do you want to replace the contents of the destination cells?");
const char* const kNotPasted =
    QT_TRANSLATE_NOOP("LuTableEditor", "The cells could not be pasted, and the table is as it was: %1");
const char* const kUnreadable = QT_TRANSLATE_NOOP("LuTableEditor", "The copied cells cannot be read: %1");

const OdString kUndoName = "PASTE CELLS";

QString translated(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

bool isOnLockedLayer(const OdDbTable& table)
{
    const OdDbLayerTableRecordPtr layer = table.layerId().openAs<OdDbLayerTableRecord>();
    return layer && layer->isLocked();
}

/// The drawing that the last copy wrote, which the clipboard names until the next copy.
QString& lastCopiedDrawing()
{
    static QString path;
    return path;
}

/// The drawing that a copy writes: named as a temporary file is, and left in place for a later paste.
std::optional<QString> temporaryDrawingPath()
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/XXXXXX.dxf"));
    file.setAutoRemove(false);
    if (!file.open())
        return std::nullopt;
    return QFileInfo(file.fileName()).absoluteFilePath();
}

/// Cuts the copy of a table down to the copied cells, last rows and columns first, so that each index is still one
/// of the table the cells came from.
void keepOnly(OdDbTable& table, const CLuCellRange& cells)
{
    if (cells.m_bottomRow + 1 < table.numRows())
        table.deleteRows(cells.m_bottomRow + 1, table.numRows() - cells.m_bottomRow - 1);
    if (cells.m_rightColumn + 1 < table.numColumns())
        table.deleteColumns(cells.m_rightColumn + 1, table.numColumns() - cells.m_rightColumn - 1);
    if (cells.m_topRow > 0)
        table.deleteRows(0, cells.m_topRow);
    if (cells.m_leftColumn > 0)
        table.deleteColumns(0, cells.m_leftColumn);
}

/// The table that a paste takes its cells from, with the drawing that holds it.
struct Source {
    OdSmartPtr<CLuDatabase> drawing;
    OdDbTablePtr table;
};

OdDbTablePtr firstTableOf(const CLuDatabase& drawing)
{
    const OdDbBlockTableRecordPtr model = drawing.getModelSpaceId().openAs<OdDbBlockTableRecord>();
    if (!model)
        return nullptr;
    for (const OdDbObjectIteratorPtr each = model->newIterator(); !each->done(); each->step()) {
        if (const OdDbTablePtr table = each->objectId().openAs<OdDbTable>())
            return table;
    }
    return nullptr;
}

/// A copied drawing the clipboard names, else a table of a spreadsheet or web page. Throws OdError for a copied
/// drawing that cannot be read.
std::optional<Source> sourceOf(const QMimeData& clipboard, CLuDatabase* target)
{
    if (!clipboard.urls().isEmpty()) {
        const QString path = clipboard.urls().first().toLocalFile();
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            Source source{CLuDatabase::LoadFile(path), nullptr};
            source.table = firstTableOf(*source.drawing);
            if (source.table)
                return source;
        }
    }
    if (clipboard.html().isEmpty())
        return std::nullopt;
    CLuTableUtils::Grid grid;
    int rows = -1;
    int columns = -1;
    const bool spreadsheet = CLuTableUtils::tableFromXMLSpreadSheet(&clipboard, grid, rows, columns);
    if (!spreadsheet) {
        rows = -1;
        columns = -1;
        grid.clear();
        CLuTableUtils::tableFromHTML(clipboard.html(), grid, rows, columns);
    }
    if (rows <= 0 || columns <= 0)
        return std::nullopt;
    Source source{target, nullptr};
    double extraRowHeight = 1.0;
    CLuTableUtils::createTable(grid, columns, rows, OdGePoint3d::kOrigin, 1.0, 1.0, OdGeMatrix3d::kIdentity,
                               source.drawing, source.table, extraRowHeight, false);
    if (spreadsheet)
        CLuTableUtils::AttachXDataRowColRefIndex(target, source.table, 0, 0, false);
    return source;
}

/// Why a paste stopped; the user has been told, or has answered.
struct Refused {};

/// One paste of a source table into a target table; each refusal throws Refused after telling the user.
class CellPaste {
public:
    CellPaste(OdDbTablePtr target, OdDbTablePtr source) : m_target(std::move(target)), m_source(std::move(source))
    {
        m_single = m_source->numRows() == 1 && m_source->numColumns() == 1;
    }

    /// Where the cells go: the whole edit range for one cell, else as many cells as the source has from its top
    /// left. None when the table is too small for them.
    std::optional<CLuCellRange> area(const CLuCellRange& cells) const
    {
        CLuCellRange area = cells;
        if (!m_single) {
            area.m_bottomRow = cells.m_topRow + m_source->numRows() - 1;
            area.m_rightColumn = cells.m_leftColumn + m_source->numColumns() - 1;
        }
        if (m_target->numRows() < area.m_bottomRow + 1 || m_target->numColumns() < area.m_rightColumn + 1)
            return std::nullopt;
        return area;
    }

    void run(const CLuCellRange& area)
    {
        m_target->upgradeOpen();
        for (int row = area.m_topRow; row <= area.m_bottomRow; ++row) {
            for (int column = area.m_leftColumn; column <= area.m_rightColumn; ++column)
                pasteAt(row, column, row - area.m_topRow, column - area.m_leftColumn);
        }
    }

private:
    static void refuse(const char* message)
    {
        CLuTableCellClipboard::showMessage(translated(message), {});
        throw Refused();
    }

    void mayWrite(int row, int column)
    {
        if (!m_target->isContentEditable(row, column))
            refuse(kLocked);
        if (!CLuTableCellClipboard::replaceCellContent(m_target, row, column, m_asked))
            throw Refused();
    }

    void copyCell(int sourceRow, int sourceColumn, int row, int column)
    {
        if (!CLuTableUtils::CopyCellInfo(m_source, sourceRow, sourceColumn, m_target, row, column,
                                         m_target->isFormatEditable(row, column), true))
            throw OdError(eInvalidInput, QStringLiteral("cell %1, %2").arg(row + 1).arg(column + 1));
    }

    void pasteAt(int row, int column, int sourceRow, int sourceColumn)
    {
        // The cells that a block fills, on either side, are passed over before any question: the paste may have
        // written them itself a moment ago.
        OdCellRange from{sourceRow, sourceColumn, sourceRow, sourceColumn};
        if (m_single) {
            from = {0, 0, 0, 0};
        } else if (OdCellRange block; m_source->isMergedCell(sourceRow, sourceColumn, &block)) {
            // The cells of a block after its first are pasted with it.
            if (block.topRow != sourceRow || block.leftColumn != sourceColumn)
                return;
            from = block;
        }
        OdCellRange into{row, column, row, column};
        if (OdCellRange block; m_target->isMergedCell(row, column, &block)) {
            if (block.topRow != row || block.leftColumn != column)
                return;
            into = block;
        }
        mayWrite(row, column);

        const int height = from.bottomRow - from.topRow + 1;
        const int width = from.rightColumn - from.leftColumn + 1;
        if (height * width == 1) {
            if (into.topRow != into.bottomRow || into.leftColumn != into.rightColumn) {
                if (!m_single)
                    refuse(kMergedTooLarge);
                m_target->unmergeCells(into.topRow, into.bottomRow, into.leftColumn, into.rightColumn);
            }
            copyCell(from.topRow, from.leftColumn, row, column);
            return;
        }
        pasteBlock(from, row, column, height, width);
    }

    void pasteBlock(const OdCellRange& from, int row, int column, int height, int width)
    {
        const CLuCellRange area{row, column, row + height - 1, column + width - 1};
        if (area.m_bottomRow >= m_target->numRows() || area.m_rightColumn >= m_target->numColumns())
            refuse(kTooSmall);
        QVector<CLuCellRange> cells;
        CLuTableUtils::GetSelectedCells(m_target, area, cells);
        for (const CLuCellRange& cell : cells) {
            mayWrite(cell.m_topRow, cell.m_leftColumn);
            if (OdCellRange block; m_target->isMergedCell(cell.m_topRow, cell.m_leftColumn, &block)) {
                const bool inside = block.topRow >= area.m_topRow && block.bottomRow <= area.m_bottomRow &&
                                    block.leftColumn >= area.m_leftColumn && block.rightColumn <= area.m_rightColumn;
                if (!inside)
                    refuse(kMergedTooLarge);
                m_target->unmergeCells(block.topRow, block.bottomRow, block.leftColumn, block.rightColumn);
            }
        }
        for (int down = 0; down < height; ++down) {
            for (int across = 0; across < width; ++across)
                copyCell(from.topRow + down, from.leftColumn + across, row + down, column + across);
        }
        m_target->mergeCells(area.m_topRow, area.m_bottomRow, area.m_leftColumn, area.m_rightColumn);
    }

    OdDbTablePtr m_target;
    OdDbTablePtr m_source;
    bool m_single = false;
    bool m_asked = false;
};

} // namespace

bool CLuTableCellClipboard::copy(CLuDatabase* drawing, OdDbObjectId tableId, const CLuCellRange& cells, bool cut)
{
    // The edited cells may be ones that the table lost to another command since.
    const OdDbTablePtr source = tableId.openAs<OdDbTable>();
    if (!drawing || !source || !CLuTableStructure::isWithin(*source, cells))
        return false;
    const OdSmartPtr<CLuDatabase> copied =
        CLuDatabase::Create(OdDb::MeasurementValue(int(drawing->get(OdVar::MEASUREMENT))));
    OdDbIdMapping mapping;
    drawing->wblockCloneObjects({tableId}, copied->getModelSpaceId(), mapping, OdDb::kDrcReplace);
    OdGePoint3d insertion = OdGePoint3d::kOrigin;
    // The copy is the clipboard's own, also where its layer came along locked.
    constexpr bool kErased = false;
    constexpr bool kOnLockedLayer = true;
    if (const OdDbTablePtr table =
            OdDbTable::cast(mapping.lookUp(tableId).openObject(OdDb::kForWrite, kErased, kOnLockedLayer).get())) {
        insertion = table->position();
        copied->set(OdVar::INSBASE, insertion);
        keepOnly(*table, cells);
        CLuTableUtils::AttachXDataRowColRefIndex(copied, table, cells.m_topRow, cells.m_leftColumn, cut);
    }

    const std::optional<QString> path = temporaryDrawingPath();
    if (!path)
        return false;
    try {
        copied->set(OdVar::TILEMODE, true);
        copied->writeFile(*path, OdDb::kDxf, OdDb::kDwgR2018);
    } catch (const OdError&) {
        // Nothing goes on the clipboard that a paste could not read, and a cut keeps its cells.
        QFile::remove(*path);
        return false;
    }
    // The clipboard names only the newest copy: the drawing of the one before is of no further use.
    if (!lastCopiedDrawing().isEmpty() && lastCopiedDrawing() != *path)
        QFile::remove(lastCopiedDrawing());
    lastCopiedDrawing() = *path;

    const QByteArray record =
        CLuMimeInner::CLuClipDataConstr<wchar_t>(*path, drawing->GetFilePath(), insertion).bytes();
    auto* const clipboard = new QMimeData;
    clipboard->setUrls({QUrl::fromLocalFile(*path)});
    clipboard->setData(kRecordFormat, record);
    clipboard->setData(kEditorFormat, record);
    QGuiApplication::clipboard()->setMimeData(clipboard, QClipboard::Clipboard);
    return true;
}

bool CLuTableCellClipboard::paste(CLuDatabase* drawing, OdDbObjectId tableId, const CLuCellRange& cells,
                                  const QMimeData* clipboard)
{
    const OdDbTablePtr target = tableId.openAs<OdDbTable>();
    if (!drawing || !clipboard || !target || !LuTableSelection::isValid(cells) || isOnLockedLayer(*target))
        return false;
    // A block rather than a mark: a paste that is refused leaves no step behind, nor one that the next change, made
    // by someone else, would join under this name.
    std::optional<OdDbUndoHistory::Block> step;
    if (!drawing->isUndoing() && !drawing->IsUndoRecordOpen())
        step.emplace(drawing->undoHistory(), kUndoName);

    std::optional<Source> source;
    try {
        source = sourceOf(*clipboard, drawing);
    } catch (const OdError& error) {
        showMessage(translated(kUnreadable).arg(error.description()), {});
        return false;
    }
    try {
        if (!source) {
            if (clipboard->text().isEmpty())
                return false;
            OdDbTransaction transaction(drawing);
            if (!pasteText(target, cells, clipboard->text()))
                return false;
            transaction.commit();
            return true;
        }
        CellPaste pasting(target, source->table);
        const std::optional<CLuCellRange> area = pasting.area(cells);
        if (!area) {
            showMessage(translated(kTooSmall), {});
            return false;
        }
        OdDbTransaction transaction(drawing);
        try {
            pasting.run(*area);
        } catch (const Refused&) {
            return false;
        }
        transaction.commit();
        return true;
    } catch (const OdError& error) {
        // The transaction has put back what was written; the user learns why nothing changed.
        showMessage(translated(kNotPasted).arg(error.description()), {});
        return false;
    }
}

bool CLuTableCellClipboard::pasteText(OdSmartPtr<OdDbTable> table, const CLuCellRange& range, const CLuString& text)
{
    if (!table)
        return false;
    table->upgradeOpen();
    QVector<CLuCellRange> cells;
    CLuTableUtils::GetSelectedCells(table, range, cells);
    bool asked = false;
    for (const CLuCellRange& cell : cells) {
        const int row = cell.m_topRow;
        const int column = cell.m_leftColumn;
        if (!table->isContentEditable(row, column)) {
            showMessage(translated(kLocked), {});
            return false;
        }
        if (!replaceCellContent(table, row, column, asked))
            return false;
        if (table->cellType(row, column) == OdDb::kMultipleContentCell) {
            // A formula goes into the first content; a text into every content that is no block.
            if (CLuTableUtils::SetFormula(table, row, column, text, nullptr))
                continue;
            for (int content = 0; content < table->numContents(row, column); ++content) {
                if (table->contentType(row, column, content) != OdDb::kCellContentTypeBlock)
                    table->setTextString(row, column, content, text);
            }
            continue;
        }
        table->setCellType(row, column, OdDb::kTextCell);
        if (!CLuTableUtils::SetFormula(table, row, column, text, nullptr))
            table->setTextString(row, column, 0, text);
    }
    return true;
}

bool CLuTableCellClipboard::replaceCellContent(OdSmartPtr<OdDbTable> table, int row, int column, bool& asked)
{
    const int contents = table->numContents(row, column);
    if (contents == 0 || asked)
        return true;
    if (contents == 1 && table->contentType(row, column, 0) != OdDb::kCellContentTypeBlock &&
        table->textString(row, column, 0).isEmpty())
        return true;
    asked = true;
    return GetLuSystemServices()->MessageBox(translated(kReplace), {},
                                             LuMessageFlag::kYesNo | LuMessageFlag::kWarning) != LuMessageAnswer::kNo;
}

void CLuTableCellClipboard::showMessage(const CLuString& text, const CLuString& title)
{
    GetLuSystemServices()->MessageBox(text, title, LuMessageFlag::kOk | LuMessageFlag::kInformation);
}
