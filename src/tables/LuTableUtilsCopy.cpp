/*
 * Copies one table cell onto another, within a drawing or between two, with or without its format.
 * CopyCellInfo checks both ends, copies the cell's format, passes each content to copyContent,
 * which branches into formula, block or value, and finally merges the cell states. Text styles and
 * blocks of another drawing are cloned by getClonedIdOf before the target refers to them.
 * AttachXDataRowColRefIndex records on a table where its cells were copied from, and copiedFrom
 * reads that record when the references of a formula have to be shifted.
 */
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/runtime/OdError.h"
#include "tables/LuTableFormulaAddressing.h"
#include "tables/LuTableUtils.h"

#include <optional>

namespace {

// This name and the three keys are shared by the writer and the reader of the record. Changing one
// of them makes records already stored on tables unreadable.
const OdString kCellXDataApplication = "PE_TABLE_CELLXDATA";
const OdString kCutKey = "Cut";
const OdString kColumnKey = "CurrentCol";
const OdString kRowKey = "CurrentRow";

/// What a table of copied cells records of where they came from.
struct CopiedFrom {
    bool cut = false;
    // Row and column are optional because 0 is a real index, so a missing entry has to differ from
    // it.
    std::optional<int> row;
    std::optional<int> column;
};

/// Each value is found by its key, whatever the order of the pairs.
CopiedFrom copiedFrom(const OdDbTable& table)
{
    CopiedFrom found;
    const OdResBufPtr chain = table.xData(kCellXDataApplication);
    for (OdResBufPtr item = chain; item; item = item->next()) {
        const OdResBufPtr value = item->next();
        // Only a string directly followed by a 32-bit integer counts as a pair. Other items, the
        // application name among them, are stepped over one at a time.
        if (item->restype() != OdResBuf::kDxfXdAsciiString || !value || value->restype() != OdResBuf::kDxfXdInteger32)
            continue;
        const OdString key = item->getString();
        if (key == kCutKey)
            found.cut = value->getInt32() != 0;
        else if (key == kColumnKey)
            found.column = value->getInt32();
        else if (key == kRowKey)
            found.row = value->getInt32();
    }
    return found;
}

// The state bits that stay with the target cell when CopyCellInfo merges the two states.
constexpr int kLocks = OdDb::kCellStateContentLocked | OdDb::kCellStateContentReadOnly | OdDb::kCellStateFormatLocked |
                       OdDb::kCellStateFormatReadOnly;

// Names a cell by its table and indices. It holds a reference and owns nothing, so the table must
// outlive it; in CopyCellInfo the smart pointers see to that.
struct Cell {
    OdDbTable& table;
    int row = 0;
    int column = 0;
};

void copyCellFormat(const Cell& from, const Cell& to)
{
    to.table.setAlignment(to.row, to.column, from.table.alignment(from.row, from.column));
    // The colour first: setting it switches the background on.
    to.table.setBackgroundColor(to.row, to.column, from.table.backgroundColor(from.row, from.column));
    // This follows the colour so that a source cell without a background switches the target's
    // background off again.
    to.table.setBackgroundColorNone(to.row, to.column, from.table.isBackgroundColorNone(from.row, from.column));
    to.table.setContentLayout(to.row, to.column, from.table.contentLayout(from.row, from.column));
    // An empty source format is not written, so the target cell keeps the format it has.
    if (const OdString format = from.table.dataFormat(from.row, from.column); !format.isEmpty())
        to.table.setDataFormat(to.row, to.column, format);
    for (const OdDb::CellEdgeMask edge : {OdDb::kTopMask, OdDb::kBottomMask, OdDb::kLeftMask, OdDb::kRightMask})
        to.table.setGridProperty(to.row, to.column, edge, from.table.gridProperty(from.row, from.column, edge));
    for (const OdDb::CellMargin margin :
         {OdDb::kCellMarginTop, OdDb::kCellMarginLeft, OdDb::kCellMarginBottom, OdDb::kCellMarginRight,
          OdDb::kCellMarginHorzSpacing, OdDb::kCellMarginVertSpacing})
        to.table.setMargin(to.row, to.column, margin, from.table.margin(from.row, from.column, margin));
}

// Copies what belongs to one content and not to the whole cell. copyContent calls it before it
// writes the formula, block or value, so these have the last word over the value set here.
void copyContentFormat(const Cell& from, const Cell& to, int content)
{
    to.table.setContentColor(to.row, to.column, content, from.table.contentColor(from.row, from.column, content));
    to.table.setDataFormat(to.row, to.column, content, from.table.dataFormat(from.row, from.column, content));
    OdValue::DataType type = OdValue::kUnknown;
    OdValue::UnitType unit = OdValue::kUnitless;
    from.table.dataType(from.row, from.column, content, type, unit);
    to.table.setDataType(to.row, to.column, content, type, unit);
    to.table.setRotation(to.row, to.column, content, from.table.rotation(from.row, from.column, content));
    // An invalid value, as a content without one gives, is not written.
    if (const OdValue value = from.table.value(from.row, from.column, content); value.isValid())
        to.table.setValue(to.row, to.column, content, value);
}

/// The formula of the source content, moved by the distance from where the source cell was copied from; none
/// when the cells were cut or the formula names no cell.
std::optional<QString> movedFormula(const Cell& from, const Cell& to, int content)
{
    const CopiedFrom record = copiedFrom(from.table);
    if (record.cut)
        return std::nullopt;
    const QString formula = from.table.getFormula(from.row, from.column, content);
    if (!CLuTableFormulaAddressing::hasReferences(formula))
        return std::nullopt;
    // Without a record the cell was copied from where it stands.
    const int sourceRow = record.row ? *record.row + from.row : from.row;
    // The record gives the place of the copied table's first cell, to which the cell's own index
    // is added. Cell (1, 0) of a copy recorded at row 5, column 2 came from (6, 2); pasted at (9,
    // 2), its formula moves by 3 rows and 0 columns.
    const int sourceColumn = record.column ? *record.column + from.column : from.column;
    return CLuTableFormulaAddressing::shifted(formula, to.row - sourceRow, to.column - sourceColumn);
}

// Writes the shifted formula if that is asked for and works. Without a shift, or when the target
// refuses the shifted text, the formula is written unchanged. An equals sign is put in front
// either way.
void copyFormula(const Cell& from, const Cell& to, int content, bool adjustFormulas)
{
    const QString formula = from.table.getFormula(from.row, from.column, content);
    if (formula.isEmpty())
        return;
    if (adjustFormulas) {
        if (const std::optional<QString> moved = movedFormula(from, to, content);
            moved && to.table.setFormula(to.row, to.column, content, "=" + *moved))
            return;
    }
    to.table.setFormula(to.row, to.column, content, "=" + formula);
}

// Gives a null id for a table that is in no drawing. getClonedIdOf answers a null owner with a
// null id, so the callers then skip the copy.
OdDbObjectId symbolTableOf(const OdDbTable& table, OdDb::Table kind)
{
    OdDbDatabase* const drawing = table.database();
    return drawing ? drawing->getTableId(kind) : OdDbObjectId();
}

/// The source's text style or block in the target's drawing: itself when the drawing is the same.
OdDbObjectId inTargetDrawing(OdDbObjectId object, const OdDbTable& target, OdDb::Table kind)
{
    if (object.isNull() || object.database() == target.database())
        return object;
    return CLuTableUtils::getClonedIdOf(object, symbolTableOf(target, kind));
}

void copyBlock(const Cell& from, const Cell& to, int content, bool copyFormat)
{
    if (const OdDbObjectId block = from.table.blockTableRecordId(from.row, from.column, content); !block.isNull()) {
        const OdDbObjectId there = inTargetDrawing(block, to.table, OdDb::Table::Block);
        // A null id means that the clone failed, and the target then gets no block reference.
        if (!there.isNull()) {
            // A block the target cannot take leaves the cell as it is; the rest is copied all the same.
            try {
                to.table.setBlockTableRecordId(to.row, to.column, content, there,
                                               from.table.isAutoScale(from.row, from.column, content));
            } catch (const OdError&) {
            }
        }
    }
    // The target is asked for its content type again, because the block may not have been set
    // above. Rotation and scale are written only if the content really is a block now.
    if (copyFormat && to.table.contentType(to.row, to.column, content) == OdDb::kCellContentTypeBlock) {
        to.table.setRotation(to.row, to.column, content, from.table.rotation(from.row, from.column, content));
        to.table.setBlockScale(to.row, to.column, content, from.table.blockScale(from.row, from.column, content));
    }
}

void copyValue(const Cell& from, const Cell& to, int content, bool copyFormat)
{
    OdValue value = from.table.value(from.row, from.column, content);
    // Only the datum is taken over. The format is read from the target before the value is
    // replaced, since setting the value first would lose it.
    if (!copyFormat) {
        // The value shows in the target's format.
        value.setFormat(to.table.value(to.row, to.column, content).getFormat());
        to.table.setValue(to.row, to.column, content, value);
        return;
    }
    to.table.setValue(to.row, to.column, content, value);
    to.table.setDataFormat(to.row, to.column, from.table.dataFormat(from.row, from.column));
    to.table.setTextHeight(to.row, to.column, content, from.table.textHeight(from.row, from.column, content));
    to.table.setRotation(to.row, to.column, from.table.rotation(from.row, from.column));
    const OdDbObjectId style = from.table.textStyle(from.row, from.column, content);
    // A style the target already uses needs no work, and this test also spares a needless clone.
    if (style.isNull() || style == to.table.textStyle(to.row, to.column, content))
        return;
    // If the style cannot be brought over, the target keeps its own.
    if (const OdDbObjectId there = inTargetDrawing(style, to.table, OdDb::Table::TextStyle); !there.isNull())
        to.table.setTextStyle(to.row, to.column, content, there);
}

void copyContent(const Cell& from, const Cell& to, int content, bool copyFormat, bool adjustFormulas)
{
    const OdDb::CellContentType type = from.table.contentType(from.row, from.column, content);
    // A value pasted without format onto a value is the one case that keeps the target's content
    // object, and with it the height, style and rotation set there.
    const bool valueOntoValue = type == OdDb::kCellContentTypeValue &&
                                to.table.contentType(to.row, to.column, content) == OdDb::kCellContentTypeValue;
    if (copyFormat || !valueOntoValue) {
        // The old content is deleted before a new one is created at the same index, so the new one
        // replaces it and does not push it along. An index the target does not have yet needs no
        // deletion.
        if (content < to.table.numContents(to.row, to.column))
            to.table.deleteContent(to.row, to.column, content);
        to.table.createContent(to.row, to.column, content);
    }
    if (copyFormat)
        copyContentFormat(from, to, content);
    switch (type) {
    case OdDb::kCellContentTypeField:
        copyFormula(from, to, content, adjustFormulas);
        break;
    case OdDb::kCellContentTypeBlock:
        copyBlock(from, to, content, copyFormat);
        break;
    case OdDb::kCellContentTypeValue:
        copyValue(from, to, content, copyFormat);
        break;
    default:
        break;
    }
}

} // namespace

// Returns false for a null table, an index out of range, a table outside a CLuDatabase drawing, or
// an error on the way. Nothing is rolled back here, so after an error the target may hold part of
// the copy, and a caller that needs all or nothing must undo it.
bool CLuTableUtils::CopyCellInfo(OdSmartPtr<OdDbTable> source, int sourceRow, int sourceColumn,
                                 OdSmartPtr<OdDbTable> target, int targetRow, int targetColumn, bool copyFormat,
                                 bool adjustFormulas)
{
    if (!source || !target || sourceRow < 0 || sourceColumn < 0 || targetRow < 0 || targetColumn < 0)
        return false;
    if (sourceRow >= source->numRows() || sourceColumn >= source->numColumns() || targetRow >= target->numRows() ||
        targetColumn >= target->numColumns())
        return false;
    if (!CLuDatabase::cast(source->database()) || !CLuDatabase::cast(target->database()))
        return false;
    // Both cells are built only after the checks, since they dereference the tables and the
    // functions above test neither pointers nor indices.
    const Cell from{*source, sourceRow, sourceColumn};
    const Cell to{*target, targetRow, targetColumn};
    try {
        target->upgradeOpen();
        if (const OdDb::CellType type = source->cellType(sourceRow, sourceColumn); type != OdDb::kUnknownCell)
            target->setCellType(targetRow, targetColumn, type);
        if (copyFormat)
            copyCellFormat(from, to);
        const int contents = source->numContents(sourceRow, sourceColumn);
        // An empty source cell empties the target only when the format is copied too. Otherwise
        // the loop below has no turns and the target keeps its contents.
        if (contents == 0 && copyFormat)
            target->deleteContent(targetRow, targetColumn);
        for (int content = 0; content < contents; ++content)
            copyContent(from, to, content, copyFormat, adjustFormulas);
        // The target's locks are its own: a paste neither lifts nor adds one.
        int state = (source->cellState(sourceRow, sourceColumn) & ~kLocks) |
                    (target->cellState(targetRow, targetColumn) & kLocks);
        // Without the source's format the cell is marked as linked, on top of the merged state.
        if (!copyFormat)
            state |= OdDb::kCellStateLinked;
        target->setCellState(targetRow, targetColumn, state);
    } catch (const OdError&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Clones an object into the drawing of the given owner and returns the id of its counterpart
// there. It returns a null id when either id is null, the object has no drawing or the cloning
// fails, so callers must test the result.
OdDbObjectId CLuTableUtils::getClonedIdOf(OdDbObjectId object, OdDbObjectId owner)
{
    if (object.isNull() || owner.isNull())
        return {};
    OdDbDatabase* const drawing = object.database();
    if (!drawing)
        return {};
    OdDbIdMapping mapping;
    try {
        // With kDrcIgnore, a record of the same name that the target drawing already has is kept
        // and not overwritten by the source's.
        drawing->wblockCloneObjects({object}, owner, mapping, OdDb::kDrcIgnore);
    } catch (const OdError&) {
        return {};
    }
    return mapping.lookUp(object);
}

// Stores row, column and the cut flag on the table that carries the copied cells. Row and column
// are those of the first copied cell, because movedFormula adds the index within the table to
// them. The table pointer must not be null.
void CLuTableUtils::AttachXDataRowColRefIndex(OdSmartPtr<OdDbDatabase> database, OdSmartPtr<OdDbTable> table, int row,
                                              int column, bool cut)
{
    // The application name has to be registered in the drawing before extended data can be stored
    // under it. With no database given, the caller must have seen to that.
    if (database)
        database->newRegApp(kCellXDataApplication);
    // The new chain replaces an earlier record of this application. Each key stands directly
    // before its integer, which is the pairing that copiedFrom looks for.
    table->setXData(OdResBufBuilder()
                        .add(OdResBuf::kDxfRegAppName, kCellXDataApplication)
                        .add(OdResBuf::kDxfXdAsciiString, kCutKey)
                        .add(OdResBuf::kDxfXdInteger32, cut ? 1 : 0)
                        .add(OdResBuf::kDxfXdAsciiString, kColumnKey)
                        .add(OdResBuf::kDxfXdInteger32, column)
                        .add(OdResBuf::kDxfXdAsciiString, kRowKey)
                        .add(OdResBuf::kDxfXdInteger32, row)
                        .first());
}
