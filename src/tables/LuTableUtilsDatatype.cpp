/*
 * Changes the data type of table cells and reports which type the selected cells share. The change
 * runs in two passes over the same cells: the first casts each value into a list and may ask the
 * user, the second writes, taking the list's values back in the same order. Both passes must
 * therefore skip the same cells and contents. Because a value is written by making its content
 * anew, the cell's and the content's appearance are saved first and put back after.
 */
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "tables/LuTableEditor.h"
#include "tables/LuTableUtils.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// The file's free functions and members look their strings up under the "LuTableEditor" context,
// so a translation filed under another context is not found.
QString tr(const char* text)
{
    return QCoreApplication::translate("LuTableEditor", text);
}

using Type = CLuTableUtils::CellDataType;

/// Whether changing a value of the old type to the new one loses information the user should hear of.
bool losesInformation(Type oldType, Type newType, bool castFailed)
{
    switch (oldType) {
    case CLuTableUtils::kAngle:
    case CLuTableUtils::kCurrency:
    case CLuTableUtils::kDecimalNumber:
    case CLuTableUtils::kPercentage:
        // A date or a whole number is reported even when the cast succeeds; the other targets are
        // reported only when it fails. Percentage to currency, for instance, is silent if the cast
        // works, while percentage to whole number is not.
        return newType == CLuTableUtils::kDate || newType == CLuTableUtils::kWholeNumber || castFailed;
    case CLuTableUtils::kDate:
    case CLuTableUtils::kPoint:
        return newType != CLuTableUtils::kGeneral && newType != CLuTableUtils::kText;
    case CLuTableUtils::kGeneral:
        return newType == CLuTableUtils::kDate || newType == CLuTableUtils::kPoint || castFailed;
    case CLuTableUtils::kText:
        return newType != CLuTableUtils::kGeneral || castFailed;
    case CLuTableUtils::kWholeNumber:
        return newType == CLuTableUtils::kDate || castFailed;
    default:
        return castFailed;
    }
}

Type contentType(const OdDbTable& table, int row, int column, int content)
{
    // The defaults stand if the call leaves them alone, so the mapping below works on defined
    // values.
    OdValue::DataType data = OdValue::kUnknown;
    OdValue::UnitType unit = OdValue::kUnitless;
    table.dataType(row, column, content, data, unit);
    return CLuTableUtils::getCellDataTypeFrom(data, unit);
}

/// What a content shows beyond its cell's formatting: a paste or a fill gives its contents their own colour, height,
/// style and turn. Made anew for its new type, a content would lose them.
struct ContentLook {
    OdCmColor color;
    double textHeight = 0;
    OdDbObjectId textStyle;
    double rotation = 0;

    static ContentLook of(const OdDbTable& table, int row, int column, int content)
    {
        // The values fill the struct by position, so their order has to follow the order of the
        // fields above.
        return {table.contentColor(row, column, content), table.textHeight(row, column, content),
                table.textStyle(row, column, content), table.rotation(row, column, content)};
    }

    /// Writes only what the content no longer shows, so that what it took from its cell stays taken from there.
    void restore(OdDbTable& table, int row, int column, int content) const
    {
        // Read at the moment of restoring, so each comparison is with what the new content shows
        // now and not with the look before it was deleted.
        const ContentLook now = of(table, row, column, content);
        if (now.color != color)
            table.setContentColor(row, column, content, color);
        // A height of zero or less is not written, so the content then keeps the height it shows.
        if (now.textHeight != textHeight && textHeight > 0)
            table.setTextHeight(row, column, content, textHeight);
        if (now.textStyle != textStyle)
            table.setTextStyle(row, column, content, textStyle);
        if (now.rotation != rotation)
            table.setRotation(row, column, content, rotation);
    }
};

bool isOnLockedLayer(const OdDbTable& table)
{
    // A layer that cannot be opened gives a null pointer and counts as not locked.
    const OdDbLayerTableRecordPtr layer = table.layerId().openAs<OdDbLayerTableRecord>();
    return layer && layer->isLocked();
}

} // namespace

void CLuTableUtils::GetCellOverrideValues(OdSmartPtr<OdDbTable> table, int row, int column, CellOverrideData& data)
{
    data.m_alignment = table->alignment(row, column);
    data.m_backgroundColor = table->backgroundColor(row, column);
    data.m_contentColor = table->contentColor(row, column);
    data.m_textStyleId = table->textStyle(row, column);
    data.m_textHeight = table->textHeight(row, column);
}

bool CLuTableUtils::ApplyCellOverrideValues(OdSmartPtr<OdDbTable> table, int row, int column,
                                            const CellOverrideData& data)
{
    // Each value is compared before it is set, so a property that already shows the saved value
    // gets no override of its own.
    if (table->alignment(row, column) != data.m_alignment)
        table->setAlignment(row, column, data.m_alignment);
    if (table->backgroundColor(row, column) != data.m_backgroundColor)
        table->setBackgroundColor(row, column, data.m_backgroundColor);
    if (table->contentColor(row, column) != data.m_contentColor)
        table->setContentColor(row, column, data.m_contentColor);
    if (table->textStyle(row, column) != data.m_textStyleId)
        table->setTextStyle(row, column, data.m_textStyleId);
    const double height = table->textHeight(row, column);
    // A NaN on either side counts as a difference, but the last test still decides: a saved height
    // that is NaN, zero or negative is not written.
    if ((height != data.m_textHeight || std::isnan(height) || std::isnan(data.m_textHeight)) && data.m_textHeight > 0)
        table->setTextHeight(row, column, data.m_textHeight);
    return true;
}

// Returns false for a null table, a locked layer or a cancelled question, in each case before any
// write. It returns true even if no cell could be edited. Each range stands for one cell, the one
// at its top row and left column.
bool CLuTableUtils::setDatatype(OdSmartPtr<OdDbTable> table, const QVector<CLuCellRange>& cells, CellDataType newType)
{
    if (!table || isOnLockedLayer(*table))
        return false;
    const auto editable = [&](const CLuCellRange& cell) { return CLuTableEditor::CanEditDatatype(table, cell); };

    // Everything is converted and the user asked before anything is written, so that Cancel changes nothing.
    std::vector<OdValue> converted;
    // The question is put once per call: after the first OK, later losses are converted silently.
    bool warned = false;
    for (const CLuCellRange& cell : cells) {
        if (!editable(cell))
            continue;
        const int row = cell.m_topRow;
        const int column = cell.m_leftColumn;
        for (int content = 0; content < table->numContents(row, column); ++content) {
            // Contents that are not values, and empty ones, get no entry in the list. The writing
            // pass has to leave out the same ones before it takes an entry.
            if (table->contentType(row, column, content) != OdDb::kCellContentTypeValue ||
                table->textString(row, column, content).isEmpty())
                continue;
            const Type oldType = contentType(*table, row, column, content);
            OdValue cast;
            const bool done = dataTypeCast(oldType, table->value(row, column, content), newType, cast);
            if (!warned && losesInformation(oldType, newType, !done)) {
                const int answer = GetLuSystemServices()->MessageBox(
                    tr("The specified value is not a valid data type and will be converted into selected data type "
                       "with nearest precision."),
                    tr("Error"), LuMessageFlag::kOkCancel | LuMessageFlag::kQuestion);
                if (answer == LuMessageAnswer::kCancel)
                    return false;
                warned = true;
            }
            // Added even when the cast failed, since a missing entry would shift all later values
            // by one content.
            converted.push_back(cast);
        }
    }

    OdValue::DataType dataType{};
    OdValue::UnitType unitType{};
    getDataAndUnitTypeFrom(newType, dataType, unitType);
    // The table is opened for writing only now, when the user can no longer cancel.
    table->upgradeOpen();
    std::size_t next = 0;
    for (const CLuCellRange& cell : cells) {
        if (!editable(cell))
            continue;
        const int row = cell.m_topRow;
        const int column = cell.m_leftColumn;
        // A cell without contents has no value to carry over, so type and format are set on the
        // cell itself.
        if (table->numContents(row, column) == 0) {
            table->setCellType(row, column, OdDb::kTextCell);
            table->setDataType(row, column, dataType, unitType);
            if (table->isFormatEditable(row, column))
                table->setDataFormat(row, column, OdString());
            continue;
        }
        for (int content = 0; content < table->numContents(row, column); ++content) {
            if (table->contentType(row, column, content) != OdDb::kCellContentTypeValue)
                continue;
            if (table->textString(row, column, content).isEmpty()) {
                table->setCellType(row, column, OdDb::kTextCell);
                table->setDataType(row, column, content, dataType, unitType);
                if (table->isFormatEditable(row, column))
                    table->setDataFormat(row, column, content, OdString());
                continue;
            }
            // The entry is taken before the test that may skip the content. With contents A and B
            // where A already has the new type, A uses up entry 0 unused and B rightly gets entry
            // 1.
            const OdValue value = converted[next++];
            const Type current = contentType(*table, row, column, content);
            // Text asked to become general is left as it is, so its type still reads as text
            // afterwards.
            if (current == newType || (current == kText && newType == kGeneral))
                continue;
            CellOverrideData saved;
            GetCellOverrideValues(table, row, column, saved);
            // Has to be read before the content is deleted, as the look goes with it.
            const ContentLook look = ContentLook::of(*table, row, column, content);
            // The content is made anew in its place, so that the value lands there and not in the next one.
            table->deleteContent(row, column, content);
            table->createContent(row, column, content);
            table->setValue(row, column, content, value);
            table->setDataType(row, column, content, dataType, unitType);
            if (table->isFormatEditable(row, column))
                table->setDataFormat(row, column, content, value.getFormat());
            // The cell's values go back first and the content's look last, so that restore
            // compares against the final cell formatting and overrides only what still differs.
            ApplyCellOverrideValues(table, row, column, saved);
            look.restore(*table, row, column, content);
        }
    }
    return true;
}

// With a null table neither output is touched; with no selected cells only the difference flag is
// set, to false. For cells of differing types the type becomes kNoDataType.
void CLuTableUtils::GetTableCellDatatype(OdSmartPtr<OdDbTable> table, CellDataType& type, bool& differ)
{
    if (!table)
        return;
    CLuCellRange range;
    GetEditCells(table->objectId(), range);
    QVector<CLuCellRange> cells;
    GetSelectedCells(table, range, cells);
    std::vector<CellDataType> found;
    for (const CLuCellRange& cell : cells) {
        const int row = cell.m_topRow;
        const int column = cell.m_leftColumn;
        OdValue::DataType data = OdValue::kUnknown;
        OdValue::UnitType unit = OdValue::kUnitless;
        // Later contents overwrite earlier ones, so the last value or field decides the cell's
        // type. Other kinds of content leave it unchanged.
        for (int content = 0; content < table->numContents(row, column); ++content) {
            const OdDb::CellContentType kind = table->contentType(row, column, content);
            if (kind == OdDb::kCellContentTypeValue || kind == OdDb::kCellContentTypeUnknown) {
                table->dataType(row, column, content, data, unit);
            } else if (kind == OdDb::kCellContentTypeField) {
                // A formula gives a number.
                data = OdValue::kDouble;
            }
        }
        // Reached when no content gave a type, as in an empty cell; the type set on the cell
        // itself is used then.
        if (data == OdValue::kUnknown) {
            const TypeOfCell own = typeWithoutContents(*table, row, column);
            data = own.data;
            unit = own.unit;
        }
        type = getCellDataTypeFrom(data, unit);
        found.push_back(type);
    }
    differ = false;
    // Comparing with the first type is enough: if none differs from it, all are equal. The type
    // must be replaced here because it still holds that of the last cell.
    if (found.size() >= 2 && std::any_of(found.begin(), found.end(), [&](Type one) { return one != found.front(); })) {
        type = kNoDataType;
        differ = true;
    }
}
