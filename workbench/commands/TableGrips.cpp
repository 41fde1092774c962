// The drag of a cell grip of the table being edited: an edge grip sizes rows or columns, the fill grip fills cells.

#include "kernel/documents/LuDocument.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuTableEditTracker.h"
#include "tables/LuTableGripTracker.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

/// Started by a press on a cell grip, with the grip's point as its first answer; the next point is where it goes.
int dragTableGrip(CLuCommandContext& context)
{
    CLuDocument* document = context.GetDocument();
    CLuUserIO& io = *context.GetUserIO();
    const OdGePoint3d start = askPoint(io, "Specify grip point");
    const OdSmartPtr<CLuTableEditor> editor = CLuTableEditTracker::GetEditor(document, {}, CLuCellRange(), false);
    if (!editor) {
        io.PrintMessage("No table is being edited.");
        return LuResult::kNormal;
    }
    CLuCellRange cells;
    editor->GetEditCells(cells);
    CLuTableGripTracker preview(start, editor->GetTableId());
    if (preview.gripIndex() < 0) {
        io.PrintMessage("No cell grip is there.");
        return LuResult::kNormal;
    }
    OdGePoint3d point;
    const int result = io.GetPoint(preview.dragMode() ? "Specify the last cell to fill" : "Specify stretch point",
                                   nullptr, &start, &point, &preview);
    if (result != LuResult::kNormal) {
        // A fill drag that is given up leaves the cells as they were.
        editor->setIsSequenceDragging(false);
        editor->SetEditCells(cells);
        return unlessCancelled(result);
    }

    if (preview.dragMode()) {
        OdGePoint3d points[] = {start, point};
        CLuCellRange filled;
        editor->Select(CLuTableEditor::kHitFillDrag, points, false, filled);
        editor->SetEditCells(filled);
        return LuResult::kNormal;
    }
    OdGePoint3dArray grips;
    preview.getCellGrips(grips);
    if (const OdDbTablePtr table = editor->GetTableId().openAs<OdDbTable>(OdDb::kForWrite))
        preview.movePointsAtCell(table, point - start, cells.m_topRow, cells.m_leftColumn, cells.m_bottomRow,
                                 cells.m_rightColumn, grips);
    return LuResult::kNormal;
}

const CommandGroup group("Tables", {{"TABLEGRIP", "", "Drags a cell grip of the table being edited", dragTableGrip,
                                     CLuCommand::kKeepsSelection, "_TABLEGRIP"}});

} // namespace
} // namespace workbench
