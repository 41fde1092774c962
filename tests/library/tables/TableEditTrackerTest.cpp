#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "support/workbench/WorkbenchTest.h"
#include "tables/LuTableEditTracker.h"
#include "trackers/cursor/LuCursor.h"

namespace {

/// Stands for the editor of one table, with a grip that may be hovered.
class HoveredCell : public CLuTableEditor {
public:
    OdDbObjectId GetTableId() const override { return table; }
    CLuCellRange GetEditCells() const override { return cells; }
    bool GetHoverCellGripPoint(OdGePoint3d& point) const override
    {
        if (grip)
            point = *grip;
        return grip.has_value();
    }

    OdDbObjectId table;
    CLuCellRange cells;
    std::optional<OdGePoint3d> grip;
};

using TableEditTracker = WorkbenchTest;

TEST_F(TableEditTracker, KnowsTheEditorOfEachDocumentUntilItCloses)
{
    EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document));
    EXPECT_FALSE(CLuTableEditor::IsInTableEdit(nullptr));
    EXPECT_FALSE(CLuTableEditTracker::GetEditor(document, {}, {}, true));

    const OdSmartPtr<HoveredCell> editor = odNew<HoveredCell>();
    editor->table = drawing.addLine({0, 0}, {1, 0});
    CLuTableEditTracker::AddEditor(document, editor);
    EXPECT_TRUE(CLuTableEditor::IsInTableEdit(document));
    EXPECT_EQ(CLuTableEditTracker::GetEditor(document, {}, {}, false).get(), editor.get());
    EXPECT_EQ(CLuTableEditTracker::GetEditor(document, editor->table, {}, false).get(), editor.get());
    EXPECT_FALSE(CLuTableEditTracker::GetEditor(document, drawing.addLine({0, 1}, {1, 1}), {}, false));

    CLuTableEditTracker::RemoveEditor(document, {});
    EXPECT_TRUE(CLuTableEditor::IsInTableEdit(document)) << "another table's editor stays";
    CLuTableEditTracker::RemoveEditor(document, editor->table);
    EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document));
}

TEST_F(TableEditTracker, SnapsTheCursorToAHoveredCellGrip)
{
    zoomTo({0, 0}, {100, 100});
    CLuTrackerContext context(document, document->GetActiveView(), nullptr);
    ASSERT_FALSE(document->GetInputContext()->GetInputPointManager()->HasCursorPoint());
    const OdSmartPtr<HoveredCell> editor = odNew<HoveredCell>();
    editor->table = drawing.addLine({0, 0}, {1, 0});
    CLuTableEditTracker::AddEditor(document, editor);

    const QPointF away = GetScreenPoint(&context);
    editor->grip = OdGePoint3d(40, 60, 0);
    EXPECT_EQ(GetScreenPoint(&context), document->GetActiveView()->WorldToScreen(*editor->grip));
    editor->grip.reset();
    EXPECT_EQ(GetScreenPoint(&context), away);
    CLuTableEditTracker::RemoveEditor(document, editor->table);
}

} // namespace
