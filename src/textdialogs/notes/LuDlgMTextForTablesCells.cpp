// Moving text between a table cell and the MText of the table-cell note dialog: loading a cell, and storing the
// text as a formula, as a value typed for the cell's data type, or as text.

#include "textdialogs/notes/LuDlgMTextForTables.h"

#include "ui_LuDlgMText.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "notes/LuNoteCellText.h"
#include "notes/LuNoteContents.h"
#include "notes/dialogs/LuMTextParser.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/entities/tables/OdDbTableFormulas.h"
#include "tables/LuTableEditTracker.h"
#include "tables/LuTableUtils.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace {

/// What an emptied cell takes where the table has no style.
constexpr double kPlainTextHeight = 0.18;
constexpr OdDb::CellAlignment kPlainAlignment = OdDb::kTopCenter;
const char* const kContinueModification = "continueModification";

bool hasTextField(const OdDbMText& mtext)
{
    return mtext.hasFields() && mtext.getField("TEXT");
}

/// Whether a cell's text, without its grouping braces, loads as no text: it has only equals signs. A lone one is the
/// start of a formula that the user typed onto the chosen cell, and stays for the rest of it.
bool showsNothing(const QString& text)
{
    return text != "=" && QString(text).remove('=').isEmpty();
}

/// Whether the text, without its grouping braces, is the one that loading the cell gave the note.
bool showsCellAsLoaded(const OdDbTable& table, int row, int col, const QString& text)
{
    const OdDbTablePtr cells(&table);
    return text == QString(CLuTableUtils::GetTextStringFromValue(cells, row, col, 0, OdValue::kFormatOptionNone));
}

OdDbObjectId firstValidStyle(const OdDbTable& table, const OdDbTableStyle* style, int row, int col)
{
    std::vector<OdDbObjectId> candidates{table.textStyle(row, col)};
    if (style) {
        candidates.push_back(style->cellStyle(OdDb::kDataRow).textStyle);
        if (row == 0 && !style->isTitleSuppressed())
            candidates.push_back(style->cellStyle(OdDb::kTitleRow).textStyle);
        if (row == 1 && !style->isHeaderSuppressed())
            candidates.push_back(style->cellStyle(OdDb::kHeaderRow).textStyle);
    }
    for (const OdDbObjectId& candidate : candidates) {
        if (candidate.isValid())
            return candidate;
    }
    return {};
}

/// The cell formula that a formula field stands for where the field is all the note's text, as the field dialog
/// puts it into a cell: its tables are named by handle, as a cell's formulas name them, and its format goes with it.
/// None for a field among other text, or for another kind of field.
std::optional<std::pair<QString, OdString>> formulaOfSoleField(const OdDbMText& mtext)
{
    const OdDbFieldPtr text = mtext.getField("TEXT");
    if (!text || text->childCount() != 1 ||
        withoutGroupBraces(QString(text->getFieldCode(OdDbField::kRawCode))).trimmed() != "%<\\_FldIdx 0>%")
        return std::nullopt;
    const OdDbFieldPtr field = text->getChild(0);
    if (field->evaluatorId() != "AcExpr")
        return std::nullopt;
    QString expression = QString(field->getFieldCode(OdDbField::kStripOptions)).trimmed();
    expression.remove(0, expression.indexOf(' ') + 1);
    // A table is named by its handle, in decimals, in both.
    static const QRegularExpression kObjectId(R"(%<\\_ObjId\s+(\d+)\s*>%)");
    expression.replace(kObjectId, "\\1");
    if (expression.trimmed().isEmpty())
        return std::nullopt;
    return std::pair("=" + expression.trimmed(), field->getFormat());
}

} // namespace

void CLuDlgMTextForTables::initCellText(OdDbObjectId tableId, int row, int col, OdSmartPtr<OdDbMText> mtext)
{
    const OdDbTablePtr table = tableId.openAs<OdDbTable>();
    if (!table || !mtext)
        return;
    const OdDbTableStylePtr style = table->tableStyle().openAs<OdDbTableStyle>();

    // A formula is edited as itself, so that storing the text again keeps it; the display format it carries stays
    // with the cell and is no text to edit.
    if (table->hasFormula(row, col, 0)) {
        mtext->setContents("=" + QString(OdDbTableFormulas::splitFormat(table->getFormula(row, col, 0)).first));
    } else {
        const QString text = withoutGroupBraces(QString(table->textString(row, col)));
        mtext->setContents(showsNothing(text)
                               ? OdString()
                               : CLuTableUtils::GetTextStringFromValue(table, row, col, 0, OdValue::kFormatOptionNone));
    }

    if (const OdDbObjectId textStyle = firstValidStyle(*table, style.get(), row, col); textStyle.isValid())
        mtext->setTextStyle(textStyle);

    const OdCellRange block = [&] {
        OdCellRange merged;
        return table->isMergedCell(row, col, &merged) ? merged : OdCellRange{row, col, row, col};
    }();
    double width = 0;
    for (int column = block.leftColumn; column <= block.rightColumn; ++column)
        width += table->columnWidth(column);
    mtext->setWidth(width - 2 * table->margin(row, col, OdDb::kCellMarginLeft));

    mtext->setTextHeight(table->numContents(row, col) == 0 ? table->textHeight(row, col)
                                                           : table->textHeight(row, col, 0));
    mtext->setColor(table->contentColor(row, col), true);
    mtext->setLayer(table->layerId(), true);
    mtext->setAttachmentMovingLocation(static_cast<OdDbMText::AttachmentPoint>(table->alignment(row, col)));
}

void CLuDlgMTextForTables::setCellTextValues()
{
    if (!m_pMText->isWriteEnabled())
        m_pMText->upgradeOpen();
    initCellText(m_tableId, m_nRow, m_nCol, m_pMText);
    {
        const QSignalBlocker blocker(m_ui->textEdit);
        m_ui->textEdit->clear();
        CLuMTextParser::destroyInstance();
        CLuMTextParser::createInstance(m_pMText, OdSmartPtr<CLuDocument>(m_pDocument));
        QTextDocument& document = *m_ui->textEdit->document();
        document.setUndoRedoEnabled(false);
        CLuMTextParser::getInstance()->read(m_ui->textEdit);
        document.setUndoRedoEnabled(true);
        document.setModified(false);
    }
    // Each cell is shown at its own scale: a huge text in the cell before says nothing about this one.
    m_dScaleFactor = 1.0;
    checkScaleFactor();

    const OdDbTablePtr table = m_tableId.openAs<OdDbTable>();
    if (!table)
        return;
    m_ui->colorComboBox->setColor(table->contentColor(m_nRow, m_nCol), table->layerId());
    textColor();
    {
        const QSignalBlocker blocker(m_ui->textStylecomboBox);
        m_ui->textStylecomboBox->setCurrentValue(table->textStyle(m_nRow, m_nCol));
    }
    currentCharFormatChanged(m_ui->textEdit->currentCharFormat());
}

void CLuDlgMTextForTables::addTableText(OdSmartPtr<OdDbTable> table, OdSmartPtr<OdDbMText> mtext, int row, int col, int)
{
    if (!table || !mtext)
        return;
    if (QWidget* window = GetLuSystemServices()->GetMainWindow())
        window->setProperty(kContinueModification, false);
    if (!table->isWriteEnabled())
        table->upgradeOpen();

    const QString contents = mtext->contents();
    const bool hadFormula = table->hasFormula(row, col, 0);
    if (storeSoleFormulaField(*table, *mtext, row, col)) {
        formatCell(*table, *mtext, row, col, false, hadFormula);
        return;
    }
    if (CLuTableUtils::SetFormula(table, row, col, contents, nullptr)) {
        formatCell(*table, *mtext, row, col, contents.isEmpty(), hadFormula);
        return;
    }

    // A field typed into a cell is kept as the text it shows: cells hold values and formulas only.
    const QString text = withoutGroupBraces(contents);
    if (text.isEmpty()) {
        if (!QString(table->textString(row, col)).isEmpty())
            table->deleteContent(row, col);
    } else if (!CLuTableEditTracker::GetEditor(ACTIVE_DOCUMENT(), {}, {}, false)) {
        // The text the cell was loaded with stores nothing: a number would become its rounded text.
        if (!showsCellAsLoaded(*table, row, col, text))
            table->setTextString(row, col, 0, hasTextField(*mtext) ? OdString(text) : mtext->contents());
    } else if (!storeTypedValue(*table, *mtext, row, col, text)) {
        return;
    }
    formatCell(*table, *mtext, row, col, text.isEmpty(), hadFormula);
}

bool CLuDlgMTextForTables::storeSoleFormulaField(OdDbTable& table, const OdDbMText& mtext, int row, int col)
{
    const std::optional<std::pair<QString, OdString>> formula = formulaOfSoleField(mtext);
    if (!formula || !table.isContentEditable(row, col))
        return false;
    // The value is shown in the field's format, which the formula takes from the cell.
    const OdString keptFormat = table.dataFormat(row, col, 0);
    const bool formatted = !formula->second.isEmpty() && table.isFormatEditable(row, col);
    if (formatted)
        table.setDataFormat(row, col, 0, formula->second);
    const OdDbTablePtr self(&table);
    if (CLuTableUtils::SetFormula(self, row, col, formula->first, nullptr))
        return true;
    if (formatted)
        table.setDataFormat(row, col, 0, keptFormat);
    return false;
}

bool CLuDlgMTextForTables::storeTypedValue(OdDbTable& table, OdDbMText& mtext, int row, int col, const QString& text)
{
    const OdSmartPtr<CLuTableEditor> editor = CLuTableEditTracker::GetEditor(ACTIVE_DOCUMENT(), {}, {}, false);
    const OdDbTablePtr self(&table);
    OdDbTablePtr reference = editor ? editor->getSavedTableBeforeCellEdit() : OdDbTablePtr();
    if (!reference || reference->numRows() != table.numRows())
        reference = self;

    CLuString oldText;
    OdValue oldValue;
    CLuString oldFormat;
    CLuTableUtils::CellDataType oldType = CLuTableUtils::kGeneral;
    bool hasField = false;
    CLuTableUtils::getTextCellInfo(reference, row, col, 0, oldText, oldValue, oldFormat, oldType, hasField);
    if (text == QString(oldText))
        return true;

    OdValue newValue;
    const bool formatLocked = !reference->isFormatEditable(row, col);
    const CLuTableUtils::CellDataType newType =
        CLuTableUtils::getCellDatatypeFromString(formatLocked, oldText, oldType, oldFormat, text, newValue);

    // Asked before the cell changes, so that giving the text up leaves the cell as it was.
    const int answer = CLuTableUtils::promptCellContentChanged(hasField, oldType, false, newType);
    if (answer == LuResult::kNone) {
        table.setTextString(row, col, 0, text);
        if (QWidget* window = GetLuSystemServices()->GetMainWindow())
            window->setProperty(kContinueModification, true);
        return true;
    }
    if (answer == LuResult::kNormal) {
        if (table.isContentEditable(row, col)) {
            OdValue::DataType dataType = OdValue::kGeneral;
            OdValue::UnitType unitType = OdValue::kUnitless;
            CLuTableUtils::getDataAndUnitTypeFrom(newType, dataType, unitType);
            table.setValue(row, col, 0, newValue);
            table.setDataType(row, col, 0, dataType, unitType);
        }
        if (table.isFormatEditable(row, col))
            table.setDataFormat(row, col, 0, newValue.getFormat());
        if (editor)
            editor->SaveTableBeforeCellEdit();
        return true;
    }

    // The kept copy may differ from the table, which then takes the cell back; its own locks stay.
    if (reference != self) {
        const int state = table.cellState(row, col);
        CLuTableUtils::CopyCellInfo(reference, row, col, self, row, col, table.isFormatEditable(row, col), false);
        table.setCellState(row, col, state);
    }
    if (!mtext.isWriteEnabled())
        mtext.upgradeOpen();
    mtext.setContents(oldText);
    return false;
}

void CLuDlgMTextForTables::formatCell(OdDbTable& table, const OdDbMText& mtext, int row, int col, bool empty,
                                      bool hadFormula)
{
    if (!table.isFormatEditable(row, col))
        return;
    OdDbObjectId textStyle = mtext.textStyle();
    double height = mtext.textHeight();
    OdCmColor color = m_ui->colorComboBox->getColor();
    auto alignment = static_cast<OdDb::CellAlignment>(mtext.attachment());
    if (empty) {
        if (const OdDbTableStylePtr style = table.tableStyle().openAs<OdDbTableStyle>()) {
            const OdDb::RowType rowType = table.rowType(row);
            const OdDbTableStyle::CellStyle& cell =
                style->cellStyle(rowType == OdDb::kUnknownRow ? OdDb::kDataRow : rowType);
            textStyle = cell.textStyle;
            alignment = static_cast<OdDb::CellAlignment>(cell.alignment);
            color = cell.textColor;
            if (!hadFormula)
                height = cell.textHeight;
        } else {
            const OdDbDatabase* database = m_pDb ? m_pDb.get() : table.database();
            textStyle = database ? database->getTextStyleStandardId() : OdDbObjectId();
            height = kPlainTextHeight;
            color = OdCmColor::fromIndex(OdCmEntityColor::kIndexByLayer);
            alignment = kPlainAlignment;
        }
    }
    // Only what differs from what the cell shows is set, so that storing a cell unchanged adds no overrides.
    if (textStyle.isValid() && table.textStyle(row, col) != textStyle)
        table.setTextStyle(row, col, textStyle);
    if (height > 0 && table.textHeight(row, col) != height)
        table.setTextHeight(row, col, height);
    if (table.contentColor(row, col) != color)
        table.setContentColor(row, col, color);
    if (table.alignment(row, col) != alignment)
        table.setAlignment(row, col, alignment);
}

// The note editor's hand-over

void LuTableCellText::fillFromCell(OdDbObjectId table, int row, int column, OdSmartPtr<OdDbMText> mtext)
{
    CLuDlgMTextForTables::initCellText(table, row, column, mtext);
}

void LuTableCellText::storeIntoCell(CLuDocument* document, OdSmartPtr<OdDbMText> mtext, OdDbObjectId table,
                                    OdDbObjectId tableStyle, int row, int column, int rowCountAndFlow, int columnCount,
                                    const OdCmColor& color, bool appendRow)
{
    if (!document || !mtext)
        return;
    // The dialog that stores the text is never shown, and its converter must not outlive it: it would hold the text
    // and its drawing, and stand in for the converter of the toolbar or dialog that is open, which comes back.
    std::unique_ptr<CLuMTextParser> open = CLuMTextParser::takeInstance();
    const auto putBack = qScopeGuard([&] { CLuMTextParser::setInstance(std::move(open)); });
    CLuDlgMTextForTables store(document, document->GetUserIO(), mtext, table, tableStyle, row, column, rowCountAndFlow,
                               columnCount, color, GetLuSystemServices()->GetMainWindow());
    if (!store.m_bPastLastRow)
        store.modifyTableFromKey(appendRow ? CLuDlgMTextForTables::kStoreAndAppendRow
                                           : CLuDlgMTextForTables::kStoreAndFinish);
}
