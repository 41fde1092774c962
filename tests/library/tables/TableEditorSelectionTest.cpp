#include "TableFixture.h"

#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "support/sdk/Matchers.h"
#include "tables/LuTableBorder.h"
#include "trackers/cursor/LuCursor.h"

#include <QPainter>

namespace {

using testing::SizeIs;

/// A table of 4 x 3 cells edited in the workbench, its headers shown.
class TableEditorSelection : public TableFixture {
protected:
    TableEditorSelection()
    {
        odSetVar(OdVar::TABLEINDICATOR, 1);
        addTable(4, 3);
    }

    OdSmartPtr<CLuTableEditor> editor() const { return CLuTableEditTracker::GetEditor(document, {}, {}, false); }
    /// The middle of a header as the editor's border lays it out: the corner is column -1.
    TestPoint headerCentre(bool row, int index) const
    {
        const CLuTableBorderPtr border = CLuTableBorder::createObject();
        border->setBaseEntity(tableId);
        border->setCellRange({});
        const auto& rect = row ? border->rowCells()[index]->rect() : border->columnCells()[index + 1]->rect();
        return TestPoint(rect[0] + (rect[2] - rect[0]) / 2);
    }
    /// A drag from one point to another with the left button.
    void drag(const TestPoint& from, const TestPoint& to, Qt::KeyboardModifiers modifiers = {})
    {
        type(moveTo(from, modifiers), press(from, Qt::LeftButton, modifiers), moveTo(to, modifiers),
             release(to, Qt::LeftButton, modifiers));
    }
    CLuHitTestInfo eventAt(const TestPoint& point, CLuHitTestInfo::Type type = CLuHitTestInfo::Type::Move) const
    {
        CLuHitTestInfo::Event event;
        event.type = type;
        event.pixel = pixelOf(point);
        event.inDrawingArea = true;
        return CLuHitTestInfo(document, event);
    }
    OdGePoint3dArray grips() const
    {
        OdGePoint3dArray points;
        editor()->getCellGripPoints(points);
        return points;
    }
};

TEST_F(TableEditorSelection, HitsACellBeforeTheHeadersAndTheRowNumbersBeforeTheColumnLetters)
{
    type(click(centreOf(1, 1)));
    ASSERT_TRUE(editor());
    struct Case {
        TestPoint point;
        CLuTableEditor::HitType hit;
        int row;
        int column;
    };
    const Case cases[] = {
        {centreOf(2, 1), CLuTableEditor::kHitCell, 2, 1},
        {headerCentre(true, 3), CLuTableEditor::kHitRowHeader, 3, -1},
        {headerCentre(false, 2), CLuTableEditor::kHitColumnHeader, -1, 2},
        {headerCentre(false, -1), CLuTableEditor::kHitTableCorner, -1, -1},
        {{50, 50}, CLuTableEditor::kHitNothing, -1, -1},
    };
    for (const Case& test : cases) {
        CLuTableEditor::TableHitTestInfo info;
        EXPECT_EQ(editor()->HitTest(test.point, info), test.hit);
        EXPECT_EQ(info.m_row, test.row);
        EXPECT_EQ(info.m_column, test.column);
    }
}

TEST_F(TableEditorSelection, WithoutHeadersOnlyTheCellsAreHit)
{
    odSetVar(OdVar::TABLEINDICATOR, 0);
    type(click(centreOf(1, 1)));
    CLuTableEditor::TableHitTestInfo info;
    EXPECT_EQ(editor()->HitTest(headerCentre(true, 1), info), CLuTableEditor::kHitNothing);
    EXPECT_EQ(editor()->HitTest(headerCentre(false, -1), info), CLuTableEditor::kHitNothing);
    EXPECT_EQ(editor()->HitTest(centreOf(0, 0), info), CLuTableEditor::kHitCell);

    // A header click where no header is selects nothing, rather than a row that the table has not.
    OdGePoint3d points[] = {headerCentre(true, 1), headerCentre(true, 1)};
    CLuCellRange range{2, 2, 2, 2};
    EXPECT_TRUE(editor()->Select(CLuTableEditor::kHitRowHeader, points, false, range));
    EXPECT_EQ(range, (CLuCellRange{2, 2, 2, 2}));
}

TEST_F(TableEditorSelection, TheFrameAndGripsHideWhileACellsTextIsEditedAndTheBandShowsWhileDragging)
{
    type(click(centreOf(1, 1)));
    const QPoint grip = pixelOf(TestPoint(grips()[CLuTableCellGrip::kFillGrip])).toPoint();
    const QRgb gripColour = OdCmEntityColor(0, 255, 255).rgb() | 0xFF000000;
    EXPECT_EQ(screenshot().pixel(grip), gripColour);
    ASSERT_TRUE(editor()->SetContentEditMode());
    EXPECT_NE(screenshot().pixel(grip), gripColour) << "no grips while the text is edited";

    // A drag from the corner header: its band runs through the empty space beside the table.
    type(click(centreOf(2, 2)));
    const TestPoint away(25, 3);
    type(moveTo(centreOf(0, 0)), press(centreOf(0, 0)), moveTo(away));
    EXPECT_TRUE(isInkNear(TestPoint(25, -1))) << "the band's right side";
    type(release(away));
    EXPECT_FALSE(isInkNear(TestPoint(25, -1)));
}

TEST_F(TableEditorSelection, TheLinkedCellsAreFramedInPinkUntilTheyAreLinkedNoMore)
{
    // The middle of the lower side of the linked cells A1:B2, where the frame's band is pink, however smoothed.
    const QPoint side = pixelOf(TestPoint(kColumnWidth, -2 * kRowHeight)).toPoint();
    const auto pinkAtSide = [&] {
        const QImage shot = screenshot();
        for (int down = -2; down <= 2; ++down) {
            const QRgb colour = shot.pixel(side + QPoint(0, down));
            if (qRed(colour) > 240 && qBlue(colour) > 240 && qGreen(colour) < 230)
                return true;
        }
        return false;
    };
    for (const auto& [row, column] : {std::pair(0, 0), std::pair(1, 1)})
        table(OdDb::kForWrite)->setCellState(row, column, 4);
    type(click(centreOf(3, 2)));
    EXPECT_TRUE(pinkAtSide());

    for (const auto& [row, column] : {std::pair(0, 0), std::pair(1, 1)})
        table(OdDb::kForWrite)->setCellState(row, column, 0);
    EXPECT_FALSE(pinkAtSide());
}

TEST_F(TableEditorSelection, TheGripsFollowTheCellAsTheKeysMoveIt)
{
    type(click(centreOf(1, 1)));
    const OdGePoint3d before = grips()[CLuTableCellGrip::kFillGrip];
    pressKey(Qt::Key_Right);
    ASSERT_EQ(editedCells(), (CLuCellRange{1, 2, 1, 2}));
    const QRgb cyan = OdCmEntityColor(0, 255, 255).rgb() | 0xFF000000;
    EXPECT_EQ(screenshot().pixel(pixelOf(TestPoint(grips()[CLuTableCellGrip::kFillGrip])).toPoint()), cyan);
    EXPECT_NE(screenshot().pixel(pixelOf(TestPoint(before)).toPoint()), cyan);
}

TEST_F(TableEditorSelection, ADragOverCellsSelectsTheirRectangleAndShiftExtendsIt)
{
    drag(centreOf(0, 0), centreOf(2, 1));
    EXPECT_EQ(editedCells(), (CLuCellRange{0, 0, 2, 1}));
    type(click(centreOf(3, 2), Qt::ShiftModifier));
    EXPECT_EQ(editedCells(), (CLuCellRange{0, 0, 3, 2}));
    type(click(centreOf(1, 1)));
    EXPECT_EQ(editedCells(), (CLuCellRange{1, 1, 1, 1}));

    // Out of the table the drag ends on its outline.
    drag(centreOf(1, 1), {45, -20});
    EXPECT_EQ(editedCells(), (CLuCellRange{1, 1, 3, 2}));
}

// In a table that flows up, its last row is at the top: a drag or a fill out over the top stops at that edge.
TEST_F(TableEditorSelection, ADragOrAFillOutOfATableThatFlowsUpStopsAtItsTopEdge)
{
    table(OdDb::kForWrite)->setFlowDirection(OdDb::kBtoT);
    zoomTo({-5, -15}, {35, 25});
    drag(centreOf(1, 1), {15, 20});
    EXPECT_EQ(editedCells(), (CLuCellRange{1, 1, 3, 1}));

    table(OdDb::kForWrite)->setTextString(1, 1, 0, "Item 1");
    type(click(centreOf(1, 1)));
    const OdSmartPtr<CLuTableEditor> edited = editor();
    edited->SetSequenceSourceCells({1, 1, 1, 1});
    edited->setIsSequenceDragging(true);
    const OdGePoint3d grip = grips()[CLuTableCellGrip::kFillGrip];
    OdGePoint3d points[] = {grip, {grip.x - 1, 20, 0}};
    CLuCellRange filled;
    edited->Select(CLuTableEditor::kHitFillDrag, points, false, filled);
    EXPECT_EQ(filled, (CLuCellRange{1, 1, 3, 1}));
    EXPECT_EQ(table()->textString(2, 1), "Item 2");
    EXPECT_EQ(table()->textString(3, 1), "Item 3");
}

// Cells are wider than high: the middle of the cell below lies further across from the fill grip than down, and the
// middle of the cell beside it further across than up. The cell the drag ends in tells the way; beyond both the
// seeds' rows and their columns the way the cursor went further does.
TEST_F(TableEditorSelection, AFillDragGoesTowardsTheCellItEndsIn)
{
    const struct {
        const char* story;
        int row;
        int column;
        CLuTableEditor::DragDirection direction;
        CLuCellRange filled;
    } cases[] = {
        {"the cell below", 2, 1, CLuTableEditor::kDragDown, {1, 1, 2, 1}},
        {"the cell to the right", 1, 2, CLuTableEditor::kDragRight, {1, 1, 1, 2}},
        {"the cell below and to the right", 2, 2, CLuTableEditor::kDragRight, {1, 1, 1, 2}},
    };
    for (const auto& fill : cases) {
        SCOPED_TRACE(fill.story);
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 3; ++column)
                table(OdDb::kForWrite)->setTextString(row, column, 0, row == 1 && column == 1 ? "Item 1" : "");
        }
        type(click(centreOf(1, 1)));
        const OdSmartPtr<CLuTableEditor> edited = editor();
        edited->SetSequenceSourceCells({1, 1, 1, 1});
        edited->setIsSequenceDragging(true);
        OdGePoint3d points[] = {grips()[CLuTableCellGrip::kFillGrip], centreOf(fill.row, fill.column)};
        CLuCellRange filled;
        edited->Select(CLuTableEditor::kHitFillDrag, points, false, filled);
        EXPECT_EQ(edited->GetDragDirection(), fill.direction);
        EXPECT_EQ(filled, fill.filled);
        EXPECT_EQ(table()->textString(fill.filled.m_bottomRow, fill.filled.m_rightColumn), "Item 2");
    }
}

TEST_F(TableEditorSelection, ADragStraightAlongARowOrAColumnNearItsEdgeSelectsThatRowOrColumnAlone)
{
    struct Case {
        const char* story;
        TestPoint from;
        TestPoint to;
        CLuCellRange cells;
    };
    const Case cases[] = {
        {"along the third row, just under its top", {5, -4.5}, {25, -4.5}, {2, 0, 2, 2}},
        {"along the second column, just left of its right side", {19.5, -1}, {19.5, -7}, {0, 1, 3, 1}},
    };
    for (const Case& drag : cases) {
        SCOPED_TRACE(drag.story);
        this->drag(drag.from, drag.to);
        EXPECT_EQ(editedCells(), drag.cells);
    }
}

TEST_F(TableEditorSelection, HeadersSelectRowsColumnsOrTheWholeTable)
{
    table(OdDb::kForWrite)->mergeCells(0, 1, 0, 0);
    type(click(centreOf(3, 2)));
    type(click(headerCentre(false, 1)));
    EXPECT_EQ(editedCells(), (CLuCellRange{0, 1, 3, 1}));
    type(click(headerCentre(true, 1)));
    EXPECT_EQ(editedCells(), (CLuCellRange{1, 1, 1, 2})) << "from the first cell that is not merged";
    type(click(headerCentre(true, 3), Qt::ShiftModifier));
    EXPECT_EQ(editedCells(), (CLuCellRange{0, 0, 3, 2})) << "joined, then grown over the block it cuts";
    drag(headerCentre(false, 0), headerCentre(false, 1));
    EXPECT_EQ(editedCells(), (CLuCellRange{0, 0, 3, 1}));
    drag(headerCentre(true, 2), {45, -1});
    EXPECT_EQ(editedCells(), (CLuCellRange{0, 0, 2, 2})) << "up the row numbers, ending beside the table";
    type(click(headerCentre(false, -1)));
    EXPECT_EQ(editedCells(), (CLuCellRange{0, 0, 3, 2}));
    table(OdDb::kForWrite)->unmergeCells(0, 1, 0, 0);
    type(click(centreOf(2, 2)), click(headerCentre(false, -1)));
    EXPECT_EQ(editedCells(), (CLuCellRange{0, 0, 3, 2})) << "the corner takes every row, with no block to grow over";
    table(OdDb::kForWrite)->mergeCells(0, 1, 0, 0);

    // A click hits the cell under it, and selects its whole block.
    OdGePoint3d points[] = {centreOf(1, 0), centreOf(1, 0)};
    CLuCellRange range;
    EXPECT_TRUE(editor()->Select(CLuTableEditor::kHitCell, points, false, range));
    EXPECT_EQ(range, (CLuCellRange{0, 0, 1, 0}));
}

// Where tables lie over one another, a pick finds each, the one made last first; off them it finds none.
TEST_F(TableEditorSelection, FindsEveryTableUnderAPointTheOneMadeLastFirst)
{
    const OdDbObjectId below = tableId;
    const OdDbObjectId above = addTable(2, 2, OdGePoint3d(5, -1, 0));
    OdDbObjectIdArray found;
    EXPECT_TRUE(CLuTableEditor::SelectTablesByPoint(document, {10, -3, 0}, found));
    EXPECT_EQ(std::vector(found.begin(), found.end()), (std::vector{above, below}));
    OdDbObjectIdArray none;
    EXPECT_FALSE(CLuTableEditor::SelectTablesByPoint(document, {10, 7, 0}, none));
    EXPECT_TRUE(none.empty());
    CLuCellRange cell;
    EXPECT_FALSE(CLuTableEditor::SelectCellsByPoint(document, {10, -3, 0}, OdDbTablePtr(), cell));
    EXPECT_EQ(cell, CLuCellRange());
}

TEST_F(TableEditorSelection, ADragOverTheHeadersOfASelectedTableStartsItsEdit)
{
    type(click(centreOf(0, 0)), key(Qt::Key_Escape));
    ASSERT_FALSE(CLuTableEditor::IsInTableEdit(document));
    document->GetSelectionSet()->AddIds({tableId});
    ASSERT_THAT(CLuTableEditTracker::GetTracker(document)->GetEditors(), SizeIs(1));
    drag(headerCentre(true, 1), headerCentre(true, 2));
    EXPECT_EQ(editedCells(), (CLuCellRange{1, 0, 2, 2}));
    EXPECT_TRUE(document->GetSelectionSet()->IsEmpty());
}

TEST_F(TableEditorSelection, AHeaderDragEditsTheTableItBeganOnWhenTheSelectionChangesMeanwhile)
{
    const OdDbObjectId below = tableId;
    const OdDbObjectId above = addTable(4, 3, OdGePoint3d(0, 40, 0));
    tableId = below;
    zoomTo({-10, -20}, {50, 50});
    CLuSelectionSet& selected = *document->GetSelectionSet();
    selected.AddIds({above, below});
    const TestPoint from = headerCentre(true, 1);
    type(moveTo(from), press(from, Qt::LeftButton));
    // The selection is made anew, in another order, before the button comes up.
    selected.Clear();
    selected.AddIds({below, above});
    const TestPoint to = headerCentre(true, 2);
    type(moveTo(to), release(to, Qt::LeftButton));
    const OdSmartPtr<CLuTableEditor> edited = editor();
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->GetTableId(), below);
    EXPECT_EQ(editedCells(), (CLuCellRange{1, 0, 2, 2}));
}

TEST_F(TableEditorSelection, AFillDragFollowsTheCursorDownOrBackUpAndStaysOutsideTheTable)
{
    type(click(centreOf(1, 1)));
    const OdSmartPtr<CLuTableEditor> edited = editor();
    CLuCellRange covered;
    edited->getDraggingCellRangeFromPoints(centreOf(1, 1), centreOf(3, 1), covered);
    EXPECT_EQ(covered, (CLuCellRange{1, 1, 3, 1}));
    EXPECT_EQ(edited->GetDragDirection(), CLuTableEditor::kDragDown);
    EXPECT_EQ(editedCells(), covered) << "the edited cells follow the drag";

    edited->getDraggingCellRangeFromPoints(centreOf(3, 1), OdGePoint3d(15, 30, 0), covered);
    EXPECT_EQ(edited->GetDragDirection(), CLuTableEditor::kDragUp);
    EXPECT_EQ(editedCells(), (CLuCellRange{1, 1, 3, 1})) << "out of the table nothing changes";
    edited->getDraggingCellRangeFromPoints(centreOf(1, 1), OdGePoint3d(-30, -3, 0), covered);
    EXPECT_EQ(edited->GetDragDirection(), CLuTableEditor::kDragLeft);

    CLuCellRange range;
    EXPECT_TRUE(edited->UpdateRange(range, 2, 2, 3, 3));
    EXPECT_EQ(range, (CLuCellRange{-1, -1, 3, 3})) << "a union without a test of validity";
    EXPECT_FALSE(edited->UpdateRange(range, 0, 0, 1, 1));
}

TEST_F(TableEditorSelection, GripsStandOnTheEditedCellsAndTheFillGripFollowsItsPreference)
{
    type(click(centreOf(1, 1)));
    EXPECT_THAT(grips(), SizeIs(5));
    GetLuSystemServices()->GetPreferences()->Write("table_editor", "option_flags", OdResBuf::newRb(5010, 0));
    EXPECT_FALSE(CLuTableEditor::IsDragGripsEnabled());
    EXPECT_THAT(grips(), SizeIs(4));
    GetLuSystemServices()->GetPreferences()->Write("table_editor", "option_flags", nullptr);
    EXPECT_TRUE(CLuTableEditor::IsDragGripsEnabled());

    // The cursor hovers a grip, and snaps to it.
    const OdGePoint3d bottom = grips()[CLuTableCellGrip::kLastRowGrip];
    OdGePoint3d hovered;
    EXPECT_FALSE(editor()->GetHoverCellGripPoint(hovered));
    type(moveTo(TestPoint(bottom + OdGeVector3d(0.01, 0, 0))));
    ASSERT_TRUE(editor()->GetHoverCellGripPoint(hovered));
    EXPECT_THAT(hovered, IsNear(bottom));
    type(moveTo({50, 50}));
    EXPECT_FALSE(editor()->GetHoverCellGripPoint(hovered));
}

// A grip lies on a cell's edge: a double click there edits the cell, and only a press that moves drags the grip.
TEST_F(TableEditorSelection, ADoubleClickOnAGripEditsTheCellAndOnlyAPressThatMovesDragsIt)
{
    type(click(centreOf(1, 1)));
    const TestPoint edge(grips()[CLuTableCellGrip::kLastColumnGrip]);
    const UserStep doubleClick = [&] {
        document->GetInputContext()->ProcessMouseEvent(
            QMouseEvent(QEvent::MouseButtonDblClick, pixelOf(edge), Qt::LeftButton, Qt::LeftButton, {}));
    };
    type(moveTo(edge), press(edge), release(edge), doubleClick, "Wide", "");
    EXPECT_EQ(table()->textString(1, 1), "Wide");
    EXPECT_THAT(history(), testing::Not(testing::HasSubstr("TABLEGRIP")));
    EXPECT_DOUBLE_EQ(table()->columnWidth(1), kColumnWidth);

    type(click(centreOf(1, 1)));
    const TestPoint grip(grips()[CLuTableCellGrip::kLastColumnGrip]);
    const TestPoint further(grip.x + 5, grip.y);
    type(moveTo(grip), press(grip), moveTo(further), release(further), click(further));
    EXPECT_THAT(history(), testing::HasSubstr("TABLEGRIP"));
    EXPECT_NEAR(table()->columnWidth(1), kColumnWidth + 5, 1e-6);
}

// A grip under the mouse is drawn in the hover colour, at once, and in its own again once the mouse leaves it.
TEST_F(TableEditorSelection, AGripTheMouseGoesOverIsDrawnAnewInTheHoverColour)
{
    type(click(centreOf(1, 1)));
    const TestPoint grip(grips()[CLuTableCellGrip::kLastRowGrip]);
    const QPoint pixel = pixelOf(grip).toPoint();
    const QRgb plain = screenshot().pixel(pixel);
    type(moveTo(grip));
    EXPECT_NE(screenshot().pixel(pixel), plain);
    type(moveTo(TestPoint(grip.x, grip.y - 10)));
    EXPECT_EQ(screenshot().pixel(pixel), plain);
}

TEST_F(TableEditorSelection, AGripIsHitWithinTheGripSizeInPixelsTheLowerIndexFirst)
{
    odSetVar(OdVar::GRIPSIZE, 5);
    type(click(centreOf(1, 1)));
    const CLuView* view = document->GetActiveView();
    const OdGePoint3d top = grips()[CLuTableCellGrip::kFirstRowGrip];
    const QPointF at = view->WorldToScreen(top);
    const auto hitAt = [&](QPointF pixel) {
        CLuHitTestInfo::Event event;
        event.pixel = pixel;
        const CLuHitTestInfo hit(document, event);
        int index = -1;
        return editor()->HitTestGrips(&hit, index) ? index : -1;
    };
    const QPointF whole(qRound(at.x()), qRound(at.y()));
    EXPECT_EQ(hitAt(whole + QPointF(5, 0)), CLuTableCellGrip::kFirstRowGrip) << "five pixels away";
    EXPECT_EQ(hitAt(whole + QPointF(4, 4)), -1) << "32 is more than 25";
    EXPECT_EQ(CLuTableEditor::squared_distance({1, 2}, {4, 6}), 25);

    // Zoomed out until the grips of one cell overlap, the first wins.
    zoomTo({-2000, -2000}, {2000, 2000});
    const OdGePoint3d left = grips()[CLuTableCellGrip::kFirstColumnGrip];
    EXPECT_EQ(hitAt(document->GetActiveView()->WorldToScreen(left)), CLuTableCellGrip::kFirstRowGrip);
}

TEST_F(TableEditorSelection, TheCursorStandsOnTheCellGripThatItHoversAndElseWhereTheMouseIs)
{
    odSetVar(OdVar::GRIPSIZE, 5);
    type(click(centreOf(1, 1)));
    const CLuView* view = document->GetActiveView();
    CLuTrackerContext context(document, document->GetActiveView(), nullptr);
    const QPointF grip = view->WorldToScreen(grips()[CLuTableCellGrip::kLastRowGrip]);
    const auto moveToPixel = [&](QPointF pixel) { type(moveTo(TestPoint(view->ScreenToWorld(pixel)))); };

    moveToPixel(grip + QPointF(3, 0));
    OdGePoint3d hovered;
    ASSERT_TRUE(editor()->GetHoverCellGripPoint(hovered));
    const QPointF onGrip = GetScreenPoint(&context);
    EXPECT_NEAR(onGrip.x(), grip.x(), 0.5);
    EXPECT_NEAR(onGrip.y(), grip.y(), 0.5);

    const QPointF away = grip + QPointF(60, 40);
    moveToPixel(away);
    const QPointF atMouse = GetScreenPoint(&context);
    EXPECT_NEAR(atMouse.x(), away.x(), 0.5);
    EXPECT_NEAR(atMouse.y(), away.y(), 0.5);
}

TEST_F(TableEditorSelection, ATableOnALockedLayerHasNoGripsAndLockingItTakesThemAway)
{
    const OdDbObjectId layer = drawing.addLayer("Parts");
    table(OdDb::kForWrite)->setLayer(layer);
    type(click(centreOf(1, 1)));
    int index = -1;
    const CLuHitTestInfo onGrip = eventAt(TestPoint(grips()[0]));
    EXPECT_TRUE(editor()->HitTestGrips(&onGrip, index));
    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    EXPECT_FALSE(editor()->HitTestGrips(&onGrip, index));

    editor()->SetEditCells({0, 0, 0, 0});
    EXPECT_FALSE(editor()->HitTestGrips(&onGrip, index)) << "none made on a locked layer";
    EXPECT_EQ(editedCells(), (CLuCellRange{0, 0, 0, 0}));
}

TEST_F(TableEditorSelection, ALockIsPaintedAtTheCursorOverALockedOrLinkedCellOnly)
{
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setCellState(0, 0, OdDb::kCellStateFormatLocked | OdDb::kCellStateContentLocked);
        cells->setCellState(0, 1, OdDb::kCellStateLinked);
        cells->mergeCells(2, 3, 0, 1);
        cells->setCellState(2, 0, OdDb::kCellStateContentLocked);
    }
    type(click(centreOf(1, 2)));
    const OdSmartPtr<CLuTableEditor> edited = editor();
    const auto painted = [&](const TestPoint& point) {
        QImage image(document->GetActiveView()->GetScreenExtents().size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            CLuTrackerContext context(document, document->GetActiveView(), &painter);
            const CLuHitTestInfo hit = eventAt(point);
            edited->DrawCursorIcon(&context, &hit);
        }
        const QPoint at = pixelOf(point).toPoint();
        for (int dx = 0; dx < 16; ++dx) {
            for (int dy = 0; dy < 16; ++dy) {
                if (qAlpha(image.pixel(at + QPoint(dx, dy))) != 0)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(painted(centreOf(0, 0))) << "format and content locked";
    EXPECT_TRUE(painted(centreOf(0, 1))) << "linked";
    EXPECT_FALSE(painted(centreOf(1, 1)));
    EXPECT_TRUE(painted(centreOf(3, 1))) << "the block's first cell decides";
    EXPECT_FALSE(painted({33, 3})) << "off the table";

    edited->SetEditCells({});
    EXPECT_FALSE(painted(centreOf(0, 0))) << "no valid range";
}

} // namespace
