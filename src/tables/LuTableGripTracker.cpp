#include "tables/LuTableGripTracker.h"

#include "core/tooltips/LuToolTip.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/views/LuView.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "tables/LuTableAutoFill.h"
#include "tables/LuTableCellGrip.h"
#include "tables/LuTableEditTracker.h"
#include "tables/LuTableEditor.h"
#include "tables/LuTableSelection.h"
#include "tables/LuTableUtils.h"

#include <QCursor>

#include <cmath>

namespace {

/// Sets each size of the range to the scaled one, never below what its contents need, and gives the sum as laid out.
template <class Get, class Set, class Minimum>
double scaleSizes(int first, int last, double factor, Get get, Set set, Minimum minimum)
{
    double sum = 0;
    for (int index = first; index <= last; ++index) {
        // Dragging an edge onto the opposite one scales by nought, which a table refuses: the contents' own size
        // stands for it. A column with nothing in it and no margins needs nothing, and keeps the size it has.
        const double scaled = get(index) * factor;
        const double size = scaled > 0 ? scaled : minimum(index);
        if (size > 0 && std::isfinite(size))
            set(index, size);
        sum += get(index);
    }
    return sum;
}

OdSmartPtr<CLuTableEditor> activeEditor()
{
    const CLuTableEditTracker* tracker = CLuTableEditTracker::GetTracker(ACTIVE_DOCUMENT());
    return tracker ? tracker->activeEditor() : OdSmartPtr<CLuTableEditor>();
}

CLuCellRange editCellsOf(const OdSmartPtr<CLuTableEditor>& editor)
{
    CLuCellRange cells;
    if (editor)
        editor->GetEditCells(cells);
    return cells;
}

OdGePoint3dArray gripsOf(const OdSmartPtr<CLuTableEditor>& editor)
{
    OdGePoint3dArray grips;
    if (editor)
        editor->getCellGripPoints(grips);
    return grips;
}

} // namespace

CLuTableGripTracker::CLuTableGripTracker(const OdGePoint3d& gripPoint, const OdDbObjectId& tableId)
    : CLuTableGripTracker(gripPoint, tableId, editCellsOf(activeEditor()), gripsOf(activeEditor()))
{}

CLuTableGripTracker::CLuTableGripTracker(const OdGePoint3d& gripPoint, const OdDbObjectId& tableId,
                                         const CLuCellRange& editCells, const OdGePoint3dArray& cellGrips)
    : m_gripPoint(gripPoint), m_tableId(tableId), m_cellGrips(cellGrips), m_editCells(editCells)
{
    if (const OdDbTablePtr table = m_tableId.openAs<OdDbTable>())
        m_pPreview = OdDbEntity::cast(table->clone());
    const CLuView* view = GetLuDocument() ? GetLuDocument()->GetActiveView() : nullptr;
    if (view)
        m_gripIndex = tableCellGripAt(m_cellGrips, view->WorldToScreenPoint(m_gripPoint), *view);
    m_bDragMode = m_gripIndex == CLuTableCellGrip::kFillGrip;
}

CLuTableGripTracker::~CLuTableGripTracker()
{
    CLuToolTip::ShowToolTip(CLuToolTip::kGrip, QCursor::pos(), {});
}

void CLuTableGripTracker::setValue(const OdGePoint3d& point)
{
    const OdDbTablePtr table = m_tableId.openAs<OdDbTable>();
    if (!table)
        return;
    // Every point starts again from the table as it is stored, so nothing adds up between moves.
    m_pPreview = OdDbEntity::cast(table->clone());
    if (m_bDragMode) {
        showFillTip(point);
        return;
    }
    movePointsAtCell(OdDbTable::cast(m_pPreview), point - m_gripPoint, m_editCells.m_topRow, m_editCells.m_leftColumn,
                     m_editCells.m_bottomRow, m_editCells.m_rightColumn, m_cellGrips);
}

bool CLuTableGripTracker::subWorldDraw(OdGiWorldDraw* draw) const
{
    if (m_pPreview)
        draw->geometry().draw(m_pPreview);
    return true;
}

void CLuTableGripTracker::movePointsAtCell(const OdSmartPtr<OdDbTable>& table, const OdGeVector3d& delta, int topRow,
                                           int leftColumn, int bottomRow, int rightColumn,
                                           const OdGePoint3dArray& grips) const
{
    if (!table || m_gripIndex < CLuTableCellGrip::kFirstRowGrip || m_gripIndex > CLuTableCellGrip::kLastRowGrip ||
        grips.size() < CLuTableCellGrip::kFillGrip)
        return;
    const OdGeVector3d along = table->direction();
    const OdGeVector3d across = table->normal().crossProduct(along);
    const bool rows = m_gripIndex == CLuTableCellGrip::kFirstRowGrip || m_gripIndex == CLuTableCellGrip::kLastRowGrip;
    const OdGeVector3d axis = rows ? across : along;
    const auto [from, to] = [&] {
        switch (m_gripIndex) {
        case CLuTableCellGrip::kFirstRowGrip:
            return std::pair(grips[CLuTableCellGrip::kLastRowGrip], grips[CLuTableCellGrip::kFirstRowGrip]);
        case CLuTableCellGrip::kLastRowGrip:
            return std::pair(grips[CLuTableCellGrip::kFirstRowGrip], grips[CLuTableCellGrip::kLastRowGrip]);
        case CLuTableCellGrip::kLastColumnGrip:
            return std::pair(grips[CLuTableCellGrip::kFirstColumnGrip], grips[CLuTableCellGrip::kLastColumnGrip]);
        default:
            return std::pair(grips[CLuTableCellGrip::kLastColumnGrip], grips[CLuTableCellGrip::kFirstColumnGrip]);
        }
    }();
    // The dragged edge moves by the drag's part across it; the sizes scale with the distance of the two edges.
    const OdGeVector3d edges = to - from;
    if (edges.isZeroLength())
        return;
    // A point beyond what numbers hold (a view zoomed out that far) gives no size: the table stays as it is.
    const double reach = (edges + axis * delta.dotProduct(axis)).length();
    if (!std::isfinite(reach))
        return;
    const double factor = reach / edges.length();

    double sum = 0;
    if (rows) {
        sum = scaleSizes(
            topRow, bottomRow, factor, [&](int row) { return table->rowHeight(row); },
            [&](int row, double height) { table->setRowHeight(row, height); },
            [&](int row) { return table->minimumRowHeight(row); });
    } else {
        sum = scaleSizes(
            leftColumn, rightColumn, factor, [&](int column) { return table->columnWidth(column); },
            [&](int column, double width) { table->setColumnWidth(column, width); },
            [&](int column) { return table->minimumColumnWidth(column); });
    }
    // Dragging the first row's or the first column's edge moves the table, so that the other edge stays.
    const double grown = sum - edges.length();
    if (m_gripIndex == CLuTableCellGrip::kFirstRowGrip)
        table->setPosition(table->position() + across * (table->flowDirection() == OdDb::kBtoT ? -grown : grown));
    else if (m_gripIndex == CLuTableCellGrip::kFirstColumnGrip)
        table->setPosition(table->position() - along * grown);
    table->recomputeTableBlock(true);
}

void CLuTableGripTracker::showFillTip(const OdGePoint3d& point) const
{
    const OdSmartPtr<CLuTableEditor> editor = activeEditor();
    if (!editor)
        return;
    editor->setIsSequenceDragging(true);
    CLuCellRange covered;
    editor->getDraggingCellRangeFromPoints(m_gripPoint, point, covered);
    const OdDbTablePtr table = m_tableId.openAs<OdDbTable>();
    if (!table || !LuTableSelection::isValid(covered))
        return;
    CLuToolTip::ShowToolTip(CLuToolTip::kGrip, QCursor::pos(), fillTip(*editor, table, covered));
}

CLuString CLuTableGripTracker::fillTip(const CLuTableEditor& editor, const OdSmartPtr<OdDbTable>& table,
                                       const CLuCellRange& covered) const
{
    // The seeds are the cells edited when the drag began; the tip is what the fill writes into the farthest cell
    // of their first line. Targets are counted from the seed in the last column or row, whichever way the drag goes.
    const CLuCellRange& seeds = m_editCells;
    int past = 0;
    int n = 0;
    switch (editor.GetDragDirection()) {
    case CLuTableEditor::kDragRight:
        n = past = covered.m_rightColumn - seeds.m_rightColumn;
        break;
    case CLuTableEditor::kDragLeft:
        past = seeds.m_leftColumn - covered.m_leftColumn;
        n = seeds.m_rightColumn - covered.m_leftColumn;
        break;
    case CLuTableEditor::kDragDown:
        n = past = covered.m_bottomRow - seeds.m_bottomRow;
        break;
    case CLuTableEditor::kDragUp:
        past = seeds.m_topRow - covered.m_topRow;
        n = seeds.m_bottomRow - covered.m_topRow;
        break;
    }
    if (past <= 0 || !LuTableSelection::isValid(seeds))
        return fillTip(*table, covered);
    const CLuTableAutoFill fill(table, seeds, editor.GetDragDirection(), CLuTableEditor::getCellSequenceOptionType());
    return fill.targetString(0, n, fill.sequence());
}

CLuString CLuTableGripTracker::fillTip(const OdDbTable& table, const CLuCellRange& range)
{
    const int row = range.m_topRow;
    const int column = range.m_leftColumn;
    if (table.numContents(row, column) == 0)
        return {};
    CLuString text = table.textString(row, column, 0);
    if (table.contentType(row, column, 0) != OdDb::kCellContentTypeValue)
        return text;
    OdValue::DataType type = OdValue::kUnknown;
    OdValue::UnitType unit = OdValue::kUnitless;
    table.dataType(row, column, 0, type, unit);
    if (CLuTableUtils::getCellDataTypeFrom(type, unit) == CLuTableUtils::kWholeNumber)
        text = QString("%1").arg(std::atoi(text.toUtf8().constData()) + (range.m_bottomRow - range.m_topRow));
    return text;
}
