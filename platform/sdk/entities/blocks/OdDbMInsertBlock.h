#pragma once

#include "sdk/entities/blocks/OdDbBlockReference.h"

/// A block reference that repeats its block in rows and columns. A file holds it as an INSERT whose subclass is
/// AcDbMInsertBlock, or that has more than one column (70) or row (71).
class OdDbMInsertBlock : public OdDbBlockReference {
    ODRX_DECLARE_MEMBERS(OdDbMInsertBlock);

    static constexpr int kMaxCount = 32767;

    int columns() const { return m_grid.columns; }
    /// Both counts are kept between 1 and kMaxCount.
    void setColumns(int count);
    int rows() const { return m_grid.rows; }
    void setRows(int count);
    double columnSpacing() const { return m_grid.columnSpacing; }
    void setColumnSpacing(double spacing);
    double rowSpacing() const { return m_grid.rowSpacing; }
    void setRowSpacing(double spacing);
};

using OdDbMInsertBlockPtr = OdSmartPtr<OdDbMInsertBlock>;
