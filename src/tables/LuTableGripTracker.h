#pragma once

#include "kernel/core/LuString.h"
#include "kernel/trackers/LuEdInputTracker.h"
#include "sdk/database/OdDbEntity.h"
#include "tables/LuCellRange.h"

class CLuTableEditor;
class OdDbTable;

/// The preview of dragging a cell grip of the table being edited. An edge grip resizes the rows or the columns of
/// the edited cells in proportion, the table moving so that the opposite edge stays; the fill grip marks out the
/// cells that a fill will cover and shows the value it reaches as a tip. The preview is a copy of the table made
/// afresh for every cursor point; the tracker changes nothing in the drawing, which the command that runs it does
/// with `movePointsAtCell` on the table itself.
class CLuTableGripTracker : public CLuEdInputTracker {
public:
    /// Takes the grips and the cells of the document's active table editor.
    CLuTableGripTracker(const OdGePoint3d& gripPoint, const OdDbObjectId& tableId);
    /// With the grips and cells given.
    CLuTableGripTracker(const OdGePoint3d& gripPoint, const OdDbObjectId& tableId, const CLuCellRange& editCells,
                        const OdGePoint3dArray& cellGrips);
    /// Closes the fill grip's tip.
    ~CLuTableGripTracker() override;

    void setValue(const OdGePoint3d& point) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;

    void setDragMode(bool fill) { m_bDragMode = fill; }
    /// A fill drag.
    bool dragMode() const { return m_bDragMode; }
    /// -1 when the drag began on no grip.
    int gripIndex() const { return m_gripIndex; }
    void getCellGrips(OdGePoint3dArray& grips) const { grips = m_cellGrips; }
    /// The preview as it stands.
    const OdDbEntityPtr& preview() const { return m_pPreview; }

    /// Scales the rows (edge grips 0 and 3) or the columns (1 and 2) of the range by how far the dragged edge moves
    /// along the table's axes, by `delta`, and moves the table so that the opposite edge stays. Nothing for another
    /// grip index.
    void movePointsAtCell(const OdSmartPtr<OdDbTable>& table, const OdGeVector3d& delta, int topRow, int leftColumn,
                          int bottomRow, int rightColumn, const OdGePoint3dArray& grips) const;
    /// What a fill over the range shows where the seeds are not left behind: the text of its first cell, which a
    /// whole number counts on by the rows covered.
    static CLuString fillTip(const OdDbTable& table, const CLuCellRange& range);
    /// What the fill that the editor would make over the covered cells writes into the farthest of them.
    CLuString fillTip(const CLuTableEditor& editor, const OdSmartPtr<OdDbTable>& table,
                      const CLuCellRange& covered) const;

private:
    void showFillTip(const OdGePoint3d& point) const;

    OdGePoint3d m_gripPoint;
    OdDbObjectId m_tableId;
    OdGePoint3dArray m_cellGrips;
    CLuCellRange m_editCells;
    int m_gripIndex = -1;
    OdDbEntityPtr m_pPreview;
    bool m_bDragMode = false;
};
