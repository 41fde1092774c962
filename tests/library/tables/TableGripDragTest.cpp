/*
 * Exercises the grips around a range of table cells, partly by handing grip points to a tracker
 * and partly by mouse and typed input through the table editor. The edge grips scale the rows or
 * columns of the range, and the fill grip continues its contents into further cells. The last
 * tests answer the question that follows a fill, which redoes it in another way. The chosen way of
 * filling is static in CLuTableEditor and outlives a test, so tests that change it put it back.
 * Tests of the tooltip lend the document a view widget and take it away again.
 */
#include "TableFixture.h"

#include "core/tooltips/LuToolTip.h"
#include "sdk/database/variables/OdVar.h"
#include "support/sdk/Matchers.h"
#include "tables/LuTableAutoFill.h"
#include "tables/LuTableCellGrip.h"
#include "tables/LuTableEditTracker.h"
#include "tables/LuTableGripTracker.h"

#include <QLabel>

namespace {

using testing::ElementsAre;

/// Dragging the grips of the cells B2:C3 of a table of 4 x 4 cells, 10 wide and 2 high.
class TableGripDrag : public TableFixture {
protected:
    TableGripDrag() { addTable(4, 4); }

    // The points come in the order of the CLuTableCellGrip constants, so a constant serves as the
    // index.
    OdGePoint3dArray grips(const CLuCellRange& range) const { return tableCellGripPoints(*table(), range, true); }
    /// A drag of one grip by a step, applied to the table itself as the grip command does.
    void drag(int grip, const OdGeVector3d& step, const CLuCellRange& range = kEdited)
    {
        // The points from before the drag serve twice: the tracker finds its grip by them, and the
        // move is measured from them.
        const OdGePoint3dArray points = grips(range);
        CLuTableGripTracker tracker(points[grip], tableId, range, points);
        // A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_EQ(tracker.gripIndex(), grip);
        tracker.movePointsAtCell(table(OdDb::kForWrite), step, range.m_topRow, range.m_leftColumn, range.m_bottomRow,
                                 range.m_rightColumn, points);
    }
    std::vector<double> rowHeights() const
    {
        std::vector<double> heights;
        for (int row = 0; row < table()->numRows(); ++row)
            heights.push_back(table()->rowHeight(row));
        return heights;
    }
    std::vector<double> columnWidths() const
    {
        std::vector<double> widths;
        for (int column = 0; column < table()->numColumns(); ++column)
            widths.push_back(table()->columnWidth(column));
        return widths;
    }

    // Top row, left column, bottom row, right column, counted from 0 with both ends included.
    static constexpr CLuCellRange kEdited{1, 1, 2, 2};
};

TEST_F(TableGripDrag, TheLastRowsEdgeScalesTheRowsOfTheRangeAndTheFirstRowStays)
{
    // The range is 4 high and becomes 6, so its rows grow by the factor 1.5 from 2 to 3.
    drag(CLuTableCellGrip::kLastRowGrip, {0, -2, 0});
    EXPECT_THAT(rowHeights(), ElementsAre(2, 3, 3, 2)) << "one row height down: half as high again";
    EXPECT_THAT(table()->position(), IsNear({0, 0, 0}));
}

TEST_F(TableGripDrag, TheFirstRowsEdgeMovesTheTableSoThatTheLastRowsEdgeStays)
{
    // The sideways part of the step has no effect on a row edge. Going up 4, the range grows from
    // 4 to 8 and its rows from 2 to 4; the table's position rises by the same 4, which leaves
    // everything below the range in place.
    drag(CLuTableCellGrip::kFirstRowGrip, {5, 4, 0});
    EXPECT_THAT(rowHeights(), ElementsAre(2, 4, 4, 2));
    EXPECT_THAT(table()->position(), IsNear({0, 4, 0}));
    OdGePoint3dArray corners;
    table()->getCellExtents(2, 1, false, corners);
    // The row above the range is 2 high and the range 8, so its bottom lies at 4 - 2 - 8 = -6,
    // where it was before the drag.
    EXPECT_NEAR(corners[2].y, -6, 1e-9) << "the bottom of the range stays";

    // A table that grows upwards moves the other way.
    addTable(4, 4);
    // The id now names the second table, so the helpers measure that one. With the first row at
    // the bottom, dragging its edge outwards means down.
    table(OdDb::kForWrite)->setFlowDirection(OdDb::kBtoT);
    drag(CLuTableCellGrip::kFirstRowGrip, {0, -4, 0});
    EXPECT_THAT(rowHeights(), ElementsAre(2, 4, 4, 2));
    EXPECT_THAT(table()->position(), IsNear({0, -4, 0}));
}

TEST_F(TableGripDrag, ColumnGripsScaleTheColumnsAndTheFirstColumnsEdgeMovesTheTable)
{
    // The two columns are 20 wide together and become 30, so each goes from 10 to 15. The upward
    // part of the step does not count.
    drag(CLuTableCellGrip::kLastColumnGrip, {10, 3, 0});
    EXPECT_THAT(columnWidths(), ElementsAre(10, 15, 15, 10));

    addTable(4, 4);
    // The range goes from 20 to 24, a factor of 1.2, and the table starts 4 further left. Its
    // right edge is then at -4 + 10 + 24 = 30, as before.
    drag(CLuTableCellGrip::kFirstColumnGrip, {-4, 0, 0});
    EXPECT_THAT(columnWidths(), ElementsAre(10, 12, 12, 10)) << "the range grows by what it was dragged";
    EXPECT_THAT(table()->position(), IsNear({-4, 0, 0}));
    OdGePoint3dArray corners;
    table()->getCellExtents(1, 2, false, corners);
    EXPECT_NEAR(corners[1].x, 30, 1e-9) << "the last column's edge stays";
}

TEST_F(TableGripDrag, AnEdgeDraggedOntoTheOtherLeavesTheRowsAsLowAsTheirText)
{
    // The step is the whole height of the range, which would leave it no height; the minimum row
    // height is the floor.
    drag(CLuTableCellGrip::kLastRowGrip, {0, 4, 0});
    EXPECT_DOUBLE_EQ(table()->rowHeight(1), table()->minimumRowHeight(1));
    EXPECT_DOUBLE_EQ(table()->rowHeight(2), table()->minimumRowHeight(2));
}

TEST_F(TableGripDrag, AColumnThatNeedsNothingKeepsItsWidthWhenItsEdgeIsDraggedOntoTheOther)
{
    // Without margins and text the minimum width is 0, so there is no floor that could hold the
    // column open. The drag then asks for a width of 0 and must be ignored.
    for (int row = 0; row < 4; ++row) {
        for (int column : {1, 2})
            table(OdDb::kForWrite)->setMargin(row, column, OdDb::kCellMarginLeft | OdDb::kCellMarginRight, 0);
    }
    ASSERT_EQ(table()->minimumColumnWidth(1), 0) << "no text and no margins";
    drag(CLuTableCellGrip::kLastColumnGrip, {-20, 0, 0});
    EXPECT_THAT(columnWidths(), ElementsAre(10, 10, 10, 10));
}

TEST_F(TableGripDrag, APointBeyondWhatNumbersHoldLeavesTheTableAsItWas)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // Both directions matter: one would shrink the range without end, the other would widen it.
    // The drags share one table, which works because each must leave it untouched.
    for (const OdGeVector3d& step : {OdGeVector3d(infinity, 0, 0), OdGeVector3d(-infinity, 0, 0)}) {
        drag(CLuTableCellGrip::kFirstColumnGrip, step);
        EXPECT_THAT(columnWidths(), ElementsAre(10, 10, 10, 10)) << step.x;
        EXPECT_THAT(table()->position(), IsNear({0, 0, 0}));
    }
    drag(CLuTableCellGrip::kLastRowGrip, {0, -infinity, 0});
    EXPECT_THAT(rowHeights(), ElementsAre(2, 2, 2, 2));
}

TEST_F(TableGripDrag, ThePreviewIsACopyMadeAfreshForEachPointAndTheTableStaysAsItWas)
{
    const OdGePoint3dArray points = grips(kEdited);
    CLuTableGripTracker tracker(points[CLuTableCellGrip::kLastRowGrip], tableId, kEdited, points);
    tracker.setValue(points[CLuTableCellGrip::kLastRowGrip] + OdGeVector3d(0, -2, 0));
    // The second point asks for 4 more than the stored height of 4, so the rows double to 4. Added
    // to the first preview, whose range is already 6 high, it would give 10 and rows of 5.
    tracker.setValue(points[CLuTableCellGrip::kLastRowGrip] + OdGeVector3d(0, -4, 0));
    const OdDbTablePtr preview = OdDbTable::cast(tracker.preview());
    ASSERT_TRUE(preview);
    EXPECT_DOUBLE_EQ(preview->rowHeight(1), 4) << "from the stored table, not the last preview";
    EXPECT_DOUBLE_EQ(table()->rowHeight(1), 2);

    // A point on none of the grips gives the index -1, and moving it changes nothing, though there
    // is still a preview to show.
    CLuTableGripTracker away(OdGePoint3d(100, 100, 0), tableId, kEdited, points);
    EXPECT_EQ(away.gripIndex(), -1);
    away.setValue({0, -20, 0});
    EXPECT_DOUBLE_EQ(OdDbTable::cast(away.preview())->rowHeight(1), 2);
}

TEST_F(TableGripDrag, TheFillGripStartsAFillDragAndItsTipCountsAWholeNumberOn)
{
    const OdGePoint3dArray points = grips(kEdited);
    EXPECT_TRUE(CLuTableGripTracker(points[CLuTableCellGrip::kFillGrip], tableId, kEdited, points).dragMode());
    EXPECT_FALSE(CLuTableGripTracker(points[0], tableId, kEdited, points).dragMode());

    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setValue(2, 1, 0, OdValue(7));
        cells->setDataType(2, 1, 0, OdValue::kLong, OdValue::kUnitless);
        cells->setTextString(2, 2, 0, "Bolt");
    }
    // The seed is in the first row of the range and the tip speaks for the last: three rows
    // further down, 7 + 3 = 10. The range may reach past the table's four rows.
    EXPECT_EQ(CLuTableGripTracker::fillTip(*table(), {2, 1, 5, 1}), "10");
    EXPECT_EQ(CLuTableGripTracker::fillTip(*table(), {2, 1, 2, 3}), "7") << "along a row";
    EXPECT_EQ(CLuTableGripTracker::fillTip(*table(), {2, 2, 5, 2}), "Bolt");
    EXPECT_EQ(CLuTableGripTracker::fillTip(*table(), {0, 0, 3, 0}), "") << "an empty cell";
}

TEST_F(TableGripDrag, DraggingAnEdgeGripInTheEditorResizesTheRowsInOneUndoStep)
{
    // Clicking a cell starts the editor on that cell alone, so the grips belong to a range of one
    // row.
    type(click(centreOf(1, 1)));
    const OdSmartPtr<CLuTableEditor> editor = CLuTableEditTracker::GetEditor(document, {}, {}, false);
    ASSERT_TRUE(editor);
    OdGePoint3dArray points;
    editor->getCellGripPoints(points);
    const OdGePoint3d bottom = points[CLuTableCellGrip::kLastRowGrip];
    // The single row is 2 high, and 2 further down makes it 4.
    const TestPoint below(bottom + OdGeVector3d(0, -2, 0));
    // The grip taken by a click follows the mouse from there.
    type(click(TestPoint(bottom)), moveTo(below), click(below));
    // Within a pixel of where the cursor went.
    EXPECT_THAT(rowHeights(), ElementsAre(2, testing::DoubleNear(4, 0.1), 2, 2));
    EXPECT_EQ(editedCells(), (CLuCellRange{1, 1, 1, 1})) << "the edit goes on";
    // One undo has to take back the whole drag, from taking the grip to letting it go.
    type("U");
    EXPECT_THAT(rowHeights(), ElementsAre(2, 2, 2, 2));
}

TEST_F(TableGripDrag, DraggingTheFillGripFillsASeriesAndGoesOnFromTheFilledCells)
{
    {
        // The block closes the table before the mouse input that follows has the editor work on
        // it.
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setValue(0, 0, 0, OdValue(1));
        cells->setValue(1, 0, 0, OdValue(2));
    }
    // Pressing in one cell and releasing in another selects the range between them, here A1:A2.
    type(moveTo(centreOf(0, 0)), press(centreOf(0, 0)), moveTo(centreOf(1, 0)), release(centreOf(1, 0)));
    ASSERT_EQ(editedCells(), (CLuCellRange{0, 0, 1, 0}));
    const OdSmartPtr<CLuTableEditor> editor = CLuTableEditTracker::GetEditor(document, {}, {}, false);
    OdGePoint3dArray points;
    editor->getCellGripPoints(points);
    // Four edges and the fill grip; the size is checked before the points are indexed.
    ASSERT_THAT(points, testing::SizeIs(5));
    // Straight down from the grip into the last row.
    type(click(TestPoint(points[CLuTableCellGrip::kFillGrip])), moveTo({9, -7}), click({9, -7}));
    // The point (9, -7) lies in column A, which ends at 10, and in the last row, from -6 to -8.
    // The seeds 1 and 2 thus go on as 3 and 4.
    EXPECT_EQ(table()->textString(2, 0), "3");
    EXPECT_EQ(table()->textString(3, 0), "4");
    EXPECT_EQ(editedCells(), (CLuCellRange{0, 0, 3, 0}));
    EXPECT_FALSE(editor->IsSequenceDragging());
}

TEST_F(TableGripDrag, AWayOfFillingAnsweredAfterTheDragFillsTheSameCellsAgainInOneUndoStep)
{
    // The way chosen stays for the next fills; the tests after this one fill series.
    struct KeepsTheWayOfFilling {
        const int way = CLuTableEditor::getCellSequenceOptionType();
        // A destructor puts the old way back even when an ASSERT leaves the test early.
        ~KeepsTheWayOfFilling() { CLuTableEditor::setCellSequenceOptionType(way); }
    } keep;
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setValue(0, 0, 0, OdValue(1));
        cells->setValue(1, 0, 0, OdValue(2));
    }
    type(moveTo(centreOf(0, 0)), press(centreOf(0, 0)), moveTo(centreOf(1, 0)), release(centreOf(1, 0)));
    const OdSmartPtr<CLuTableEditor> editor = CLuTableEditTracker::GetEditor(document, {}, {}, false);
    ASSERT_TRUE(editor);
    OdGePoint3dArray points;
    editor->getCellGripPoints(points);
    ASSERT_THAT(points, testing::SizeIs(5));
    // The series would give 3 and 4; copied, the two cells repeat.
    type(click(TestPoint(points[CLuTableCellGrip::kFillGrip])), moveTo({9, -7}), click({9, -7}), "CopyCells");
    EXPECT_THAT(history(), testing::HasSubstr("Fill the cells as"));
    EXPECT_EQ(table()->textString(2, 0), "1");
    EXPECT_EQ(table()->textString(3, 0), "2");
    EXPECT_EQ(editedCells(), (CLuCellRange{0, 0, 3, 0}));
    EXPECT_FALSE(editor->IsSequenceDragging());

    // The series fill and the copy that replaced it count as one step: a single undo empties the
    // cells rather than bringing back 3 and 4.
    type("U");
    EXPECT_EQ(table()->textString(2, 0), "");
    EXPECT_EQ(table()->textString(3, 0), "");
    EXPECT_EQ(table()->textString(1, 0), "2");
}

TEST_F(TableGripDrag, TheFillGripsTipShowsWhatTheFillWritesWhereTheCursorIs)
{
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setValue(0, 0, 0, OdValue(5));
        cells->setValue(1, 0, 0, OdValue(10));
    }
    QWidget view;
    document->SetViewWidget(&view);
    type(moveTo(centreOf(0, 0)), press(centreOf(0, 0)), moveTo(centreOf(1, 0)), release(centreOf(1, 0)));
    const OdSmartPtr<CLuTableEditor> editor = CLuTableEditTracker::GetEditor(document, {}, {}, false);
    OdGePoint3dArray points;
    editor->getCellGripPoints(points);
    const OdGePoint3d fillGrip = points[CLuTableCellGrip::kFillGrip];
    // Looks the label up anew on each call, since it may come and go with the drag. A hidden label
    // counts as none.
    const auto tip = [&] {
        const QLabel* label = view.findChild<QLabel*>(CLuToolTip::getName(CLuToolTip::kGrip));
        return label && label->isVisible() ? label->text() : QString("none");
    };
    {
        // Given only the point and the table, the tracker still finds that the point is the fill
        // grip of the cells being edited.
        CLuTableGripTracker tracker(fillGrip, tableId);
        ASSERT_TRUE(tracker.dragMode());
        tracker.setValue({9, -7, 0});
        EXPECT_TRUE(editor->IsSequenceDragging());
        EXPECT_EQ(tip(), "20") << "the series 5, 10 in the last row";
        // At -5.5 the cursor is in the third row, from -4 to -6, so the series 5, 10 has reached
        // 15. Moving back from the last row lowers the tip again.
        tracker.setValue({9.5, -5.5, 0});
        EXPECT_EQ(tip(), "15") << "one row past the seeds";
        EXPECT_DOUBLE_EQ(OdDbTable::cast(tracker.preview())->rowHeight(3), 2) << "the preview is the table as it is";
    }
    // The tracker has gone out of scope by now and taken the tip with it.
    EXPECT_EQ(tip(), "none") << "the tip goes with the drag";
    // The widget is local to the test and the document outlives it, so the document must let go of
    // it first.
    document->SetViewWidget(nullptr);
}

TEST_F(TableGripDrag, TheFillGripsTipCountsASeriesBackWhenDraggedLeft)
{
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setValue(2, 2, 0, OdValue(5));
        cells->setValue(2, 3, 0, OdValue(10));
    }
    QWidget view;
    document->SetViewWidget(&view);
    // A click with Shift extends the selection from the cell clicked before, here to C3:D3.
    type(click(centreOf(2, 2)), click(centreOf(2, 3), Qt::ShiftModifier));
    ASSERT_EQ(editedCells(), (CLuCellRange{2, 2, 2, 3}));
    const OdSmartPtr<CLuTableEditor> editor = CLuTableEditTracker::GetEditor(document, {}, {}, false);
    OdGePoint3dArray points;
    editor->getCellGripPoints(points);
    {
        CLuTableGripTracker tracker(points[CLuTableCellGrip::kFillGrip], tableId);
        // The point is in column B, just left of the seeds. Their step is 5, so the cell before
        // the 5 gets 5 - 5 = 0.
        tracker.setValue({15, -5.5, 0});
        const QLabel* label = view.findChild<QLabel*>(CLuToolTip::getName(CLuToolTip::kGrip));
        ASSERT_TRUE(label && label->isVisible());
        EXPECT_EQ(label->text(), "0") << "the series 5, 10 counted back over two columns";
    }
    document->SetViewWidget(nullptr);
}

TEST_F(TableGripDrag, TheFillGripsTipShowsTheSeedThatComesRoundToTheCursorsCell)
{
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setValue(0, 0, 0, OdValue(OdString("a")));
        cells->setValue(1, 0, 0, OdValue(OdString("b")));
    }
    QWidget view;
    document->SetViewWidget(&view);
    type(moveTo(centreOf(0, 0)), press(centreOf(0, 0)), moveTo(centreOf(1, 0)), release(centreOf(1, 0)));
    const OdSmartPtr<CLuTableEditor> editor = CLuTableEditTracker::GetEditor(document, {}, {}, false);
    OdGePoint3dArray points;
    editor->getCellGripPoints(points);
    const auto tip = [&] {
        const QLabel* label = view.findChild<QLabel*>(CLuToolTip::getName(CLuToolTip::kGrip));
        return label && label->isVisible() ? label->text() : QString("none");
    };
    {
        CLuTableGripTracker tracker(points[CLuTableCellGrip::kFillGrip], tableId);
        // Texts that form no series repeat in turn: the third row gets the first seed and the
        // fourth row the second.
        tracker.setValue({9.5, -5.5, 0});
        EXPECT_EQ(tip(), "a") << "the seeds a, b repeat: the row after them gets a";
        tracker.setValue({9, -7, 0});
        EXPECT_EQ(tip(), "b");
    }
    document->SetViewWidget(nullptr);
}

} // namespace

/// A fill drag down from the seeds 1 and 2 in A1:A2, the first red, to the last row.
class TableFillChoice : public TableGripDrag {
protected:
    TableFillChoice()
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setValue(0, 0, 0, OdValue(1));
        cells->setValue(1, 0, 0, OdValue(2));
        cells->setContentColor(1, 0, kRed);
    }
    // The chosen way is shared by all editors, so it goes back to the series for the tests that
    // follow.
    ~TableFillChoice() override { CLuTableEditor::setCellSequenceOptionType(CLuTableAutoFill::kChoiceFillSeries); }

    /// Selects the seeds, then drags the fill grip into the last row; the steps follow the drag.
    template <class... Steps>
    void fillDown(Steps... after)
    {
        type(moveTo(centreOf(0, 0)), press(centreOf(0, 0)), moveTo(centreOf(1, 0)), release(centreOf(1, 0)));
        ASSERT_EQ(editedCells(), (CLuCellRange{0, 0, 1, 0}));
        OdGePoint3dArray points;
        CLuTableEditTracker::GetEditor(document, {}, {}, false)->getCellGripPoints(points);
        // The further steps belong to the same input, so that the first of them answers the
        // question asked at the end of the fill.
        type(click(TestPoint(points[CLuTableCellGrip::kFillGrip])), moveTo({9, -7}), click({9, -7}), after...);
    }
    std::vector<CLuString> filledTexts() const { return {table()->textString(2, 0), table()->textString(3, 0)}; }
    bool filledRed() const { return table()->contentColor(2, 0, 0) == kRed && table()->contentColor(3, 0, 0) == kRed; }

    const OdCmColor kRed = OdCmColor::fromIndex(1);
};

TEST_F(TableFillChoice, AnotherWayOfFillingRedoesTheFillJustMadeAndOneUndoTakesItBack)
{
    struct Case {
        const char* answer;
        std::vector<CLuString> texts;
        bool formatted;
        int optionsAfter;
    };
    // An answer may be a full keyword or a short form such as "ccwf". An empty answer and a cancel
    // both keep the series 3, 4 that the drag made, and filling only the formatting leaves the
    // cells without text.
    const Case cases[] = {
        {"CopyCells", {"1", "2"}, true, CLuTableAutoFill::kChoiceCopyCells},
        {"ccwf", {"1", "2"}, false, CLuTableAutoFill::kChoiceCopyCellsWithoutFormatting},
        {"FormattingOnly", {"", ""}, true, CLuTableAutoFill::kChoiceFormattingOnly},
        {"", {"3", "4"}, true, CLuTableAutoFill::kChoiceFillSeries},
        {"^C", {"3", "4"}, true, CLuTableAutoFill::kChoiceFillSeries},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The case before may have left another way chosen, and the drag must begin as a series
        // for the answer to have something to redo.
        CLuTableEditor::setCellSequenceOptionType(CLuTableAutoFill::kChoiceFillSeries);
        fillDown(c.answer);
        EXPECT_EQ(filledTexts(), c.texts);
        EXPECT_EQ(filledRed(), c.formatted);
        EXPECT_EQ(editedCells(), (CLuCellRange{0, 0, 3, 0}));
        EXPECT_EQ(CLuTableEditor::getCellSequenceOptionType(), c.optionsAfter) << "the choice stays for the next fill";
        type("U");
        EXPECT_EQ(filledTexts(), (std::vector<CLuString>{"", ""}));
        EXPECT_FALSE(filledRed());
        EXPECT_EQ(table()->textString(1, 0), "2") << "the seeds stay";
        // Ends the edit, so that the next case can select the seeds of the same table afresh.
        type("^C");
    }
}

TEST_F(TableFillChoice, AnAnswerThatNamesNoWayOfFillingKeepsTheFillAndGoesToTheNextCommand)
{
    // LINE is no way of filling, so it starts as a command and takes the two points; the last,
    // empty answer ends it.
    fillDown("LINE", "0,-20", "10,-20", "");
    EXPECT_EQ(filledTexts(), (std::vector<CLuString>{"3", "4"}));
    EXPECT_THAT(drawing.entities(), testing::Contains(IsLine({0, -20}, {10, -20})));
    EXPECT_EQ(CLuTableEditor::getCellSequenceOptionType(), CLuTableAutoFill::kChoiceFillSeries);
}

TEST_F(TableFillChoice, ALaterFillTakesTheWayChosenLast)
{
    fillDown("CopyCells");
    type("^C");
    {
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setValue(0, 1, 0, OdValue(7));
    }
    type(click(centreOf(0, 1)));
    OdGePoint3dArray points;
    CLuTableEditTracker::GetEditor(document, {}, {}, false)->getCellGripPoints(points);
    // The point (19, -5) lies in column B and in the third row, so the fill covers B2:B3. The
    // empty answer keeps the way as it stands, which is the copying chosen in the fill before.
    type(click(TestPoint(points[CLuTableCellGrip::kFillGrip])), moveTo({19, -5}), click({19, -5}), "");
    EXPECT_EQ(table()->textString(1, 1), "7");
    EXPECT_EQ(table()->textString(2, 1), "7");
}
