/*
 * Prepares the MText that stands in for a table cell during an edit. The editor opens the table
 * for writing, has the MText filled from the cell, then overrides its size and direction from the
 * table and places it by its attachment within the cell's corners. A separate path builds a fresh
 * MText from a cell without touching the editor's table members.
 */
#include "notes/LuNoteCellText.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "notes/LuNoteEditor.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"

#include <QCoreApplication>

// Works by two swaps, of columns and then of rows, so the input must already be a grid: 0 and 1
// share one row, 2 and 3 the other, with 0 above or below 2. Bottom right, bottom left, top right,
// top left becomes bottom left, bottom right, top left, top right after the first swap, and the
// wanted order after the second.
std::array<OdGePoint3d, 4> orderedCellCorners(std::array<OdGePoint3d, 4> corners)
{
    if (corners[0].x > corners[1].x) {
        std::swap(corners[0], corners[1]);
        std::swap(corners[2], corners[3]);
    }
    if (corners[2].y > corners[0].y) {
        std::swap(corners[0], corners[2]);
        std::swap(corners[1], corners[3]);
    }
    return corners;
}

int LuTableCellText::rowCountAndFlow(const OdDbTable& table, int rowCount)
{
    constexpr std::uint32_t kBottomToTop = 0x80000000u;
    const std::uint32_t flow = table.flowDirection() == OdDb::kBtoT ? kBottomToTop : 0u;
    // The flag makes the result negative as an int: 5 rows from bottom to top give 0x80000005, so
    // bit 31 must be masked off before the count is used.
    return static_cast<int>(static_cast<std::uint32_t>(rowCount) | flow);
}

namespace {

/// The location of a note of that attachment in a cell of width and height from its bottom left corner.
OdGePoint3d locationInCell(OdDbMText::AttachmentPoint attachment, const OdGePoint3d& bottomLeft,
                           const OdGeVector3d& across, const OdGeVector3d& up, double width, double height)
{
    // Attachments run row by row from 1 at top left to 9 at bottom right. Bottom center, 8, gives
    // column 1 and row 2: no rise and half the width across.
    const int column = (static_cast<int>(attachment) - 1) % 3;
    const int row = (static_cast<int>(attachment) - 1) / 3;
    if (attachment < OdDbMText::kTopLeft || attachment > OdDbMText::kBottomRight)
        return bottomLeft;
    const double rise = row == 0 ? height : row == 1 ? 0.5 * height : 0.0;
    return bottomLeft + up * rise + across * (0.5 * width * column);
}

} // namespace

void CLuNoteEditor::initCellText(OdSmartPtr<OdDbMText> mtext)
{
    const OdDbObjectId tableId = m_database ? m_database->getOdDbObjectId(m_ownerHandle, false) : OdDbObjectId();
    const OdDbTablePtr table = OdDbTable::cast(tableId.openObject(OdDb::kForWrite));
    // A missing database ends here too, through a null id, before any table member is set.
    if (!table) {
        throw OdError(eNotApplicable,
                      QCoreApplication::translate(
                          "CLuNoteEditor", "The table of this cell cannot be changed: its text cannot be edited."));
    }
    m_table = table;
    m_rowCount = table->numRows();
    m_columnCount = table->numColumns();
    const int row = m_cell.row;
    const int column = m_cell.column;
    LuTableCellText::fillFromCell(tableId, row, column, mtext);

    OdGePoint3dArray corners;
    table->getCellExtents(row, column, false, corners);
    std::array<OdGePoint3d, 4> ordered{};
    for (int corner = 0; corner < 4 && corner < corners.size(); ++corner)
        ordered[corner] = corners[corner];
    ordered = orderedCellCorners(ordered);
    // Starts as the cell alone; for a merged cell the width is summed over the columns of the
    // whole block.
    OdCellRange block{row, column, row, column};
    table->isMergedCell(row, column, &block);
    double width = 0;
    for (int each = block.leftColumn; each <= block.rightColumn; ++each)
        width += table->columnWidth(each);
    const double height = table->rowHeight(row);
    mtext->setWidth(width);
    mtext->setHeight(height);
    mtext->setDirection(table->direction());

    if (!table->isBackgroundColorNone(row, column)) {
        m_maskShown = true;
        m_maskOffset = 1.0;
        m_maskColor = table->backgroundColor(row, column);
    }
    // Axes not set yet fall back to the table's: its direction, and the normal crossed with it,
    // which points up the cell.
    const OdGeVector3d across = m_xDirection.isZeroLength() ? table->direction() : m_xDirection;
    const OdGeVector3d up = m_yDirection.isZeroLength() ? table->normal().crossProduct(across) : m_yDirection;
    // Comes after the fill, which sets the attachment read here; ordered[2] is the bottom left
    // corner.
    mtext->setLocation(locationInCell(mtext->attachment(), ordered[2], across, up, width, height));
}

OdSmartPtr<OdDbMText> CLuNoteEditor::tableCellToMtext(OdDbObjectId tableId, int row, int column)
{
    const OdDbMTextPtr mtext = OdDbMText::createObject();
    CLuDocument* holder = document();
    if (CLuDatabase* database = holder ? holder->GetDatabase() : nullptr) {
        mtext->setDatabaseDefaults(database);
        mtext->setNormal(database->GetWorkingPlane().normal());
    }
    if (!tableId.openAs<OdDbTable>()) {
        throw OdError(eNotApplicable, QCoreApplication::translate("CLuNoteEditor", "The object is no table: no cell "
                                                                                   "text of it can be edited."));
    }
    LuTableCellText::fillFromCell(tableId, row, column, mtext);
    return mtext;
}
