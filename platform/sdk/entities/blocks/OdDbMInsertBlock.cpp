/*
 * Sets the counts and spacings of a block array in the grid inherited from the base class, after
 * asserting that the object is open for writing.
 */
#include "sdk/entities/blocks/OdDbMInsertBlock.h"

#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbMInsertBlock, OdDbBlockReference, "AcDbMInsertBlock", "INSERT");

void OdDbMInsertBlock::setColumns(int count)
{
    assertWriteEnabled();
    // A count of 0 becomes 1, and 40000 becomes 32767.
    m_grid.columns = std::clamp(count, 1, kMaxCount);
}

void OdDbMInsertBlock::setRows(int count)
{
    assertWriteEnabled();
    m_grid.rows = std::clamp(count, 1, kMaxCount);
}

void OdDbMInsertBlock::setColumnSpacing(double spacing)
{
    assertWriteEnabled();
    m_grid.columnSpacing = spacing;
}

void OdDbMInsertBlock::setRowSpacing(double spacing)
{
    assertWriteEnabled();
    m_grid.rowSpacing = spacing;
}
