/*
 * Drives the heads-up tool bar with the real cursor, a real view widget and typed commands, and
 * checks where it stands, when it shows, hides or counts down, and what its buttons and lists do
 * to the selected entities. The HeadsUp fixture supplies a view and one line. Tests of placement
 * put the cursor in position before they select, because the change of the selection is what shows
 * and places the tool bar. The fixtures derived from HeadsUp add a second line with a differing
 * value and work on list widgets of their own, while Witness records the order of the events that
 * a pick causes.
 */
#include "dialogs/linetypes/LuDlgLinetypeManager.h"
#include "dyninput/headsup/LuHeadsUpDisplayDlg.h"
#include "dyninput/headsup/LuHeadsUpDisplayTracker.h"
#include "dyninput/headsup/LuHeadsUpSettings.h"
#include "dyninput/headsup/LuQtLineTypeListWidgetBase.h"
#include "dyninput/headsup/LuQtLineWeightListWidgetBase.h"
#include "kernel/commands/LuCommand.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuDimensionPaletteSwitch.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuThemeColors.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"
#include "sdk/runtime/commands/OdEditor.h"
#include "support/sdk/ShownWindow.h"
#include "support/workbench/WorkbenchTest.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// What the editor tells of modeless operations and changed objects, in order.
class Witness : public OdStaticRxObject<CLuEditorReactor>, public OdStaticRxObject<OdDbDatabaseReactor> {
public:
    explicit Witness(OdDbDatabase* database)
        : m_editor(odedEditor()->reactors().subscribe(this)), m_database(database->reactors().subscribe(this))
    {}

    void modelessOperationWillStart(const OdString& name) override { events.push_back("start " + name.toStdString()); }
    void modelessOperationEnded(const OdString& name) override { events.push_back("end " + name.toStdString()); }
    void objectModified(const OdDbDatabase*, const OdDbObject* object) override
    {
        // Entities only, so that changes to other database objects do not mix into the sequences
        // that the tests expect.
        if (dynamic_cast<const OdDbEntity*>(object))
            events.push_back("modified");
    }

    std::vector<std::string> events;

private:
    OdReactorRegistration<OdEditorReactor> m_editor;
    OdReactorRegistration<OdDbDatabaseReactor> m_database;
};

/// Runs while the grip of an entity is dragged, and notes whether the tool bar was shown meanwhile.
class GripDrag : public CLuCommand {
public:
    GripDrag() : CLuCommand("_SNAPGRIP", kUsesSelection | kKeepsSelection) {}
    OdString groupName() const override { return "HEADSUPTEST"; }
    int Execute(CLuCommandContext* context) override
    {
        const auto* tracker = CLuHeadsUpDisplayTracker::GetTracker(context->GetDocument());
        shownMeanwhile = tracker->display()->isVisible();
        return 0;
    }
    // Starts as true, so that a command that never ran fails the EXPECT_FALSE on it instead of
    // passing unnoticed.
    bool shownMeanwhile = true;
};

class HeadsUp : public WorkbenchTest {
protected:
    // Within the smallest screen that tests run on.
    HeadsUp()
    {
        // The view and its widget get the same size, so that a pixel of the view is the same pixel
        // of the widget and mapToGlobal() turns it into a screen position.
        document->GetViewManager()->SetSize({760, 560});
        view.resize(760, 560);
        view.move(0, 0);
        view.show();
        document->SetViewWidget(&view);
        QApplication::setActiveWindow(&view);
        type(moveTo({0, 0}));
    }

    // The test of grip dragging adds its command to the global command stack. Removing the group
    // here takes it out even when that test stops half way.
    ~HeadsUp() override { odedRegCmds()->removeGroup("HEADSUPTEST"); }

    CLuHeadsUpDisplayTracker& tracker() const { return *CLuHeadsUpDisplayTracker::GetTracker(document); }
    CLuHeadsUpDisplayDlg& toolBar() const { return *tracker().display(); }

    // Takes pixels of the view's widget, from its top left corner, and moves the real cursor
    // there.
    void pointAt(const QPoint& pixel) { QCursor::setPos(view.mapToGlobal(pixel)); }

    // Adds to what is selected already. Tests that want the tool bar placed again therefore call
    // Clear() first.
    void select(const OdDbObjectIdArray& ids) { document->GetSelectionSet()->AddIds(ids); }

    QWidget view;
    // Its extents run from (0, 0) to (10, 5). The upper right corner is the one that the tool bar
    // is placed by when the cursor is not over the view.
    OdDbObjectId line = drawing.addLine({0, 0}, {10, 5});
};

TEST_F(HeadsUp, StandsAboveTheCursorAfterAPickInTheDrawing)
{
    ASSERT_NE(tracker().display(), nullptr);
    const QPoint cursor(300, 400);
    pointAt(cursor);
    // Stops here if some other window covers the point, since the place by the cursor is only
    // expected while the cursor is over the view.
    ASSERT_EQ(QApplication::widgetAt(QCursor::pos()), &view);
    select({line});

    ASSERT_TRUE(toolBar().isVisible());
    const QPoint at = view.mapToGlobal(cursor);
    // The left edge is 15 pixels right of the cursor and the lower edge 10 above it. With the view
    // at the screen's origin, the cursor at (300, 400) and a height of 30, the top left corner is
    // at (315, 360).
    EXPECT_EQ(toolBar().pos(), QPoint(at.x() + 15, at.y() - 10 - toolBar().height()));
}

TEST_F(HeadsUp, StandsAboveTheCursorOverAViewZoomedSoFarInThatItsCornersLieMillionsOfScreensAway)
{
    // Coordinates of this size do not fit a 32-bit integer, which ends near 2.1e9. Corners rounded
    // to integer pixels too early would spoil the place, which has to be the same as in an
    // ordinary view.
    constexpr double kFar = 5e12;
    document->GetActiveView()->SetScreen(QRectF(QPointF(-kFar, -kFar), QPointF(kFar, kFar)));
    const QPoint cursor(300, 400);
    pointAt(cursor);
    select({line});

    ASSERT_TRUE(toolBar().isVisible());
    const QPoint at = view.mapToGlobal(cursor);
    EXPECT_EQ(toolBar().pos(), QPoint(at.x() + 15, at.y() - 10 - toolBar().height()));
}

TEST_F(HeadsUp, StaysAwayFromADrawingWithoutADrawingArea)
{
    pointAt({300, 400});
    // The cursor still rests on the widget. What goes is the document's link to it, and that alone
    // has to keep the tool bar hidden.
    document->SetViewWidget(nullptr);
    select({line});
    EXPECT_FALSE(toolBar().isVisible());
    document->SetViewWidget(&view);
}

// The newest tool bar of a drawing is the one found for it, also after an older one has gone.
TEST_F(HeadsUp, IsFoundForItsDrawingUntilANewerOneTakesItsPlace)
{
    auto older = std::make_unique<CLuHeadsUpDisplayTracker>(document.get());
    const CLuHeadsUpDisplayTracker newer(document.get());
    // The older tracker must not take the newer one's registration with it when it is destroyed.
    older.reset();
    EXPECT_EQ(CLuHeadsUpDisplayTracker::GetTracker(document.get()), &newer);
}

TEST_F(HeadsUp, StandsLowerForADimensionWhileTheDimensionPaletteIsOn)
{
    auto dimension = OdDbAlignedDimension::createObject();
    dimension->setXLine1Point({0, 0, 0});
    dimension->setXLine2Point({10, 0, 0});
    dimension->setDimLinePoint({5, 2, 0});
    const OdDbObjectId dimensionId = drawing.add(dimension);
    // The palette is on as the application starts, and the tool bar reads the one switch that the palette reads.
    pointAt({300, 400});
    select({line, dimensionId});
    const QPoint at = view.mapToGlobal(QPoint(300, 400));
    // With a dimension in the selection and the switch on, the tool bar comes 32 pixels lower: its
    // lower edge lies 22 pixels below the cursor instead of 10 above it.
    EXPECT_EQ(toolBar().pos(), QPoint(at.x() + 15, at.y() - 10 - toolBar().height() + 32));

    LuSetDimensionPaletteOn(false);
    // Turning the switch does not move a tool bar that is already placed, so the selection is made
    // again to have the place worked out anew.
    document->GetSelectionSet()->Clear();
    select({line, dimensionId});
    EXPECT_EQ(toolBar().pos(), QPoint(at.x() + 15, at.y() - 10 - toolBar().height()));
}

TEST_F(HeadsUp, StandsByTheViewsEdgesNearThem)
{
    const int w = toolBar().width();
    pointAt({750, 400});
    select({line});
    const QPoint right = view.mapToGlobal(QPoint(760, 0));
    // Fifteen pixels right of x = 750 would lie past the view's edge at 760. The tool bar is then
    // placed by that edge and ends 6 pixels beyond it, as -9 + 15 gives.
    EXPECT_EQ(toolBar().x(), right.x() - w - 9 + 15);

    document->GetSelectionSet()->Clear();
    pointAt({300, 5});
    select({line});
    const QPoint top = view.mapToGlobal(QPoint(300, 5));
    // With the cursor 5 pixels below the view's top there is no room above it. The tool bar's top
    // then lies 10 pixels above the cursor, at -5 in the view, and the rest hangs down from there.
    EXPECT_EQ(toolBar().pos(), QPoint(top.x() + 10, top.y() - 10));
}

TEST_F(HeadsUp, StandsBesideTheSelectionWhenTheCursorIsElsewhere)
{
    zoomTo({-100, -100}, {100, 100});
    // A window well to the right of the 760 pixels of the view takes the cursor, which leaves only
    // the selection's extents to place the tool bar by.
    QWidget elsewhere;
    elsewhere.setGeometry(1400, 0, 200, 200);
    elsewhere.show();
    QCursor::setPos(elsewhere.mapToGlobal(QPoint(100, 100)));
    select({line});
    const QPoint corner = view.mapToGlobal(pixelOf({10, 5}).toPoint());
    // From the upper right corner of the extents the tool bar starts 15 pixels to the right and
    // ends 5 pixels above.
    EXPECT_EQ(toolBar().pos(), QPoint(corner.x() + 15, corner.y() - 5 - toolBar().height()));

    // Filling the view leaves room on neither side.
    document->GetSelectionSet()->Clear();
    zoomTo({0, 0}, {10, 5});
    select({line});
    const QRectF field = document->GetActiveView()->GetScreenExtents();
    const QPoint middle = view.mapToGlobal(field.center().toPoint());
    // The tool bar's top left corner goes to the middle of the view, not its centre. The 2 allow
    // for one pixel of rounding in x and one in y.
    EXPECT_LE((toolBar().pos() - middle).manhattanLength(), 2);
}

TEST_F(HeadsUp, StandsLeftOfASelectionThatLeavesNoRoomOnItsRight)
{
    zoomTo({-100, -100}, {100, 100});
    QWidget elsewhere;
    elsewhere.setGeometry(1400, 0, 200, 200);
    elsewhere.show();
    QCursor::setPos(elsewhere.mapToGlobal(QPoint(100, 100)));
    const OdDbObjectId nearTheEdge = drawing.addLine({40, 0}, {99, 5});
    const QPoint lowerLeft = view.mapToGlobal(pixelOf({40, 0}).toPoint());
    const QPoint upperRight = view.mapToGlobal(pixelOf({99, 5}).toPoint());
    const QRectF field = document->GetActiveView()->GetScreenExtents();
    const int w = toolBar().width();
    // The next two checks secure what the test rests on: right of x = 99 there is less than a tool
    // bar's width free, and left of x = 40 at least that much.
    ASSERT_LT(view.mapToGlobal(field.topRight().toPoint()).x() - upperRight.x(), w);
    ASSERT_GE(lowerLeft.x() - view.mapToGlobal(field.topLeft().toPoint()).x(), w);

    select({nearTheEdge});
    // The tool bar's left edge goes 10 pixels left of the selection's left edge, and its lower
    // edge is level with the selection's top.
    EXPECT_EQ(toolBar().pos(), QPoint(lowerLeft.x() - 10, upperRight.y() - toolBar().height()));

    // A line that runs on far beyond the view, more pixels than an integer holds, leaves no room there either.
    document->GetSelectionSet()->Clear();
    const OdDbObjectId farBeyond = drawing.addLine({40, 0}, {1e12, 5});
    select({farBeyond});
    // Both lines start at x = 40 and reach up to y = 5, so the corners worked out for the first
    // one hold for this one too.
    EXPECT_EQ(toolBar().pos(), QPoint(lowerLeft.x() - 10, upperRight.y() - toolBar().height()));
}

TEST_F(HeadsUp, StandsBesideALargeSelectionMeasuredInPartsAsOnOneThread)
{
    zoomTo({-100, -100}, {100, 100});
    QWidget elsewhere;
    elsewhere.setGeometry(1400, 0, 200, 200);
    elsewhere.show();
    QCursor::setPos(elsewhere.mapToGlobal(QPoint(100, 100)));
    // Enough to be measured in parts; the dimension lies in a middle one and the far corner in the last.
    OdDbObjectIdArray ids{line};
    for (int index = 0; index < 6000; ++index) {
        // The starts repeat over a grid from (-90, -10) to (-51, 9). With their ends one unit
        // further these lines never go beyond (-50, 10), so none of them decides the upper right
        // corner.
        const OdGePoint2d start(-90 + index % 40, -10 + index % 20);
        ids.append(drawing.addLine(start, start + OdGeVector2d(1, 1)));
    }
    auto dimension = OdDbAlignedDimension::createObject();
    dimension->setXLine1Point({0, 0, 0});
    dimension->setXLine2Point({10, 0, 0});
    dimension->setDimLinePoint({5, 2, 0});
    ids.insertAt(3000, drawing.add(dimension));
    ids.append(drawing.addLine({0, 0}, {-20, 30}));
    // No single object has this corner: x = 10 comes from the fixture's line and the dimension, y
    // = 30 from the last line. It comes out right only when the extents of all parts are joined.
    const QPoint corner = view.mapToGlobal(pixelOf({10, 30}).toPoint());
    // The 32 at the end is the shift for a dimension, so the one dimension among some 6000 lines
    // has to be noticed as well.
    const QPoint expected(corner.x() + 15, corner.y() - 5 - toolBar().height() + 32);

    QThreadPool& pool = *QThreadPool::globalInstance();
    // The pool is shared by the whole application, so its limit is kept here and put back after
    // the loop.
    const int threads = pool.maxThreadCount();
    for (const int measuring : {7, 1}) {
        pool.setMaxThreadCount(measuring);
        document->GetSelectionSet()->Clear();
        select(ids);
        EXPECT_EQ(toolBar().pos(), expected) << measuring << " threads";
    }
    pool.setMaxThreadCount(threads);
}

TEST_F(HeadsUp, HidesForAnEmptySelectionAndStaysForAnInvisibleOne)
{
    pointAt({600, 400});
    select({line});
    ASSERT_TRUE(toolBar().isVisible());
    const QPoint before = toolBar().pos();

    const OdDbObjectId frozen = drawing.addLayer("Frozen");
    const OdDbObjectId hidden = drawing.addLine({0, 0}, {1, 1});
    hidden.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(frozen);
    frozen.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsFrozen(true);
    document->GetSelectionSet()->Clear();
    EXPECT_FALSE(toolBar().isVisible());

    // Moves the cursor away from where the tool bar was last placed, so that placing it for the
    // frozen line would show as a difference from before.
    pointAt({100, 100});
    select({hidden});
    EXPECT_FALSE(toolBar().isVisible());
    EXPECT_EQ(toolBar().pos(), before);
}

TEST_F(HeadsUp, StepsAsideWhileAGripIsDraggedAndComesBackAfter)
{
    const OdSmartPtr<GripDrag> drag = odNew<GripDrag>();
    odedRegCmds()->addCommand(drag);
    pointAt({600, 400});
    select({line});
    type("_SNAPGRIP");
    EXPECT_FALSE(drag->shownMeanwhile);
    EXPECT_TRUE(toolBar().isVisible());
    // Lets a change of the active window that the returning tool bar may have caused arrive before
    // it is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &view) << "the keys stay with the drawing";

    // Now it is hidden before the drag begins. The end of the drag may only bring back a tool bar
    // that the drag itself put aside.
    toolBar().hide();
    drag->shownMeanwhile = true;
    type("_SNAPGRIP");
    EXPECT_FALSE(toolBar().isVisible());
}

TEST_F(HeadsUp, ShowsNothingWhileSwitchedOff)
{
    LuHeadsUpSettings::setDisplayOn(false);
    pointAt({600, 400});
    select({line});
    EXPECT_FALSE(toolBar().isVisible());
}

TEST_F(HeadsUp, IsSwitchedAndTimedByItsCommand)
{
    type("HEADSUP", "Off", "");
    pointAt({600, 400});
    select({line});
    EXPECT_FALSE(toolBar().isVisible());

    // The Palette option flips the switch instead of setting it, so the result can only be judged
    // against the state before.
    const bool paletteWasOn = LuIsDimensionPaletteOn();
    // One run of the command takes several options in turn. Of the two numbers entered after Delay
    // it is 300 that stands in the end, not 0.
    type("HEADSUP", "On", "Delay", "0", "300", "Palette", "");
    EXPECT_TRUE(LuHeadsUpSettings::isDisplayOn());
    EXPECT_EQ(LuHeadsUpSettings::hideDelay(), 300);
    EXPECT_EQ(LuIsDimensionPaletteOn(), !paletteWasOn);
    document->GetSelectionSet()->Clear();
    select({line});
    EXPECT_TRUE(toolBar().isVisible());
}

TEST_F(HeadsUp, HidesWhenTheCursorStaysAwayAndNotWhileItIsNear)
{
    LuHeadsUpSettings::setHideDelay(20);
    pointAt({600, 400});
    select({line});
    // Three times the delay, so a countdown that ran although the cursor is near would have hidden
    // the tool bar by now.
    QTest::qWait(60);
    EXPECT_TRUE(toolBar().isVisible());

    pointAt({100, 500});
    type(moveTo({0, 0}));
    // Being away only starts the countdown. The tool bar goes when the delay has run out, which
    // the wait below allows for.
    EXPECT_TRUE(toolBar().isHideCountdownRunning());
    QTest::qWait(60);
    EXPECT_FALSE(toolBar().isVisible());
}

// Near reaches one tool-bar height beyond each edge, and two below its top.
TEST_F(HeadsUp, CountsDownOnlyOnceTheCursorLeavesTheAreaAroundIt)
{
    pointAt({300, 400});
    select({line});
    ASSERT_TRUE(toolBar().isVisible());
    const int w = toolBar().width();
    const int h = toolBar().height();
    // Offsets count from the tool bar's top left corner. With a height of 30 the near area reaches
    // from -30 to 60 downwards and from -30 to the width plus 30 across, limits included. Each
    // case marked false lies one pixel outside one of the four limits.
    const struct {
        QPoint offset;
        bool near;
    } cases[] = {
        {{-h, -h}, true},        {{w + h, 2 * h}, true}, {{-h - 1, 0}, false},
        {{w + h + 1, 0}, false}, {{0, -h - 1}, false},   {{0, 2 * h + 1}, false},
    };
    for (const auto& [offset, near] : cases) {
        SCOPED_TRACE(testing::Message() << offset.x() << ", " << offset.y());
        // Ends a countdown that the case before may have started, so that each case is judged by
        // its own check of the cursor.
        toolBar().updateTimerStatus(true);
        QCursor::setPos(toolBar().mapToGlobal(offset));
        // All offsets lie outside the tool bar itself, so the view has to be under the cursor. On
        // another window the result would not depend on the distance alone.
        ASSERT_EQ(QApplication::widgetAt(QCursor::pos()), &view);
        tracker().checkViewPos();
        EXPECT_EQ(toolBar().isHideCountdownRunning(), !near);
    }
}

TEST_F(HeadsUp, HidesAtOnceWhenTheCursorRestsOnAnotherWindowWhileItCountsDown)
{
    pointAt({300, 400});
    select({line});
    QWidget palette;
    palette.setGeometry(100, 450, 100, 100);
    palette.show();
    // Where the window manager put it, over the drawing, as a palette that the user has just brought up.
    palette.activateWindow();
    ASSERT_TRUE(waitUntilActive(palette));
    QCursor::setPos(palette.mapToGlobal(QPoint(50, 50)));
    ASSERT_EQ(QApplication::widgetAt(QCursor::pos()), &palette);

    // Starts the countdown by hand. The view update that follows finds the cursor on another
    // window and hides the tool bar without waiting for the rest of the delay.
    toolBar().updateTimerStatus(false);
    toolBar().slot_HandleViewUpdate();
    EXPECT_FALSE(toolBar().isVisible());
}

// The cursor on a button is on the tool bar, however far the button lies from the tool bar's own corner.
TEST_F(HeadsUp, CountsTheCursorOnAButtonAsNear)
{
    LuHeadsUpSettings::setHideDelay(20);
    pointAt({300, 400});
    select({line});
    // The button can only be found under the cursor once the window is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&toolBar()));
    auto* button = toolBar().findChild<QToolButton*>("tbMakeBlock");
    QCursor::setPos(button->mapToGlobal(button->rect().center()));
    ASSERT_EQ(QApplication::widgetAt(QCursor::pos()), button);
    tracker().checkViewPos();
    EXPECT_FALSE(toolBar().isHideCountdownRunning());
    // If the button counted as away, the delay of 20 would be over well within this wait.
    QTest::qWait(60);
    EXPECT_TRUE(toolBar().isVisible());
}

TEST_F(HeadsUp, StaysWhileAListIsOpenWhereverTheCursorGoes)
{
    QWidget palette;
    palette.setGeometry(100, 450, 100, 100);
    palette.show();
    QApplication::setActiveWindow(&view);
    pointAt({300, 400});
    select({line});
    QMenu* popup = toolBar().findChild<QToolButton*>("tbLineStyle")->menu();
    // popup() returns at once and leaves the menu open for the checks. QToolButton::showMenu()
    // would not return before the menu was closed.
    popup->popup(toolBar().mapToGlobal(QPoint(0, toolBar().height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    ASSERT_TRUE(toolBar().isListVisible());
    ASSERT_FALSE(toolBar().isHideCountdownRunning());

    QCursor::setPos(palette.mapToGlobal(QPoint(50, 50)));
    // Tells the list that the cursor has left it, which must not start the countdown while its
    // menu is open.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(toolBar().linetypeList(), &leave);
    EXPECT_FALSE(toolBar().isHideCountdownRunning());
    // The two slots stand in for a view update and for a countdown that has run out. Either could
    // hide the tool bar, and the open list has to prevent both.
    toolBar().slot_HandleViewUpdate();
    toolBar().slot_HandleTimerEvent();
    EXPECT_TRUE(toolBar().isVisible());
    EXPECT_TRUE(popup->isVisible());
    // A popup left open would go on holding the mouse and the keyboard after the test.
    popup->hide();
}

TEST_F(HeadsUp, APressOnARowOfAListClosesItsPopup)
{
    pointAt({300, 400});
    select({line});
    QMenu* popup = toolBar().findChild<QToolButton*>("tbLineWeight")->menu();
    popup->popup(toolBar().mapToGlobal(QPoint(0, toolBar().height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    QListWidget& list = *toolBar().lineweightList();
    // Only a press is sent, with no release, so the popup has to close and the value has to be
    // applied on the press alone.
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(5)).center());
    EXPECT_FALSE(popup->isVisible());
    // Each row keeps its lineweight under Qt::UserRole, so the test holds whichever weight stands
    // in row 5.
    EXPECT_EQ(line.openAs<OdDbEntity>()->lineWeight(), list.item(5)->data(Qt::UserRole).toInt());
}

/// The application's window, with the command line that has its keyboard.
class MainWindow : public CLuApplicationFrame {
public:
    MainWindow() { GetLuSystemServices()->SetMainFrame(this); }
    // The services were given the bare address of this object, so it is withdrawn before the
    // object goes.
    ~MainWindow() override { GetLuSystemServices()->SetMainFrame(nullptr); }
    QWidget* GetMainWindow() const override { return const_cast<QWidget*>(&window); }
    QWidget* GetFocusWidget() const override { return nullptr; }
    bool IsHistoryShown() const override { return false; }
    void ShowHistory(bool) override {}
    int GetVisibleHistoryLines() const override { return 0; }
    void SetStatusMessage(const CLuString&) override {}
    CLuString ChooseFile(const CLuString&, const CLuString&, const CLuString&, bool) override { return {}; }

    QWidget window;
    // Declared after window, its parent, and so destroyed before it. In the other order the
    // parent's destructor would try to delete a member that is not on the heap.
    QLineEdit commandLine{&window};
};

TEST_F(HeadsUp, GivesTheKeyboardBackToTheDrawingAndTheKeysTypedOnItToTheMainWindow)
{
    pointAt({300, 400});
    select({line});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&toolBar()));
    toolBar().activateWindow();
    ASSERT_TRUE(waitUntilActive(toolBar()));
    // The tool bar is the active window at this point. The Leave event makes it hand activation
    // back to the view, and processing events lets that change arrive.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&toolBar(), &leave);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &view);

    MainWindow main;
    main.window.setGeometry(1400, 0, 200, 100);
    main.window.show();
    // Also in a window that is not active, setFocus() makes the line edit that window's focus
    // widget, which is where keys passed on can go.
    main.commandLine.setFocus();
    // Both keys are sent to the tool bar itself, so the letter can reach the line edit only by
    // being passed on.
    QTest::keyClick(&toolBar(), Qt::Key_Z);
    QTest::keyClick(&toolBar(), Qt::Key_Escape);
    EXPECT_EQ(main.commandLine.text(), "z");
    EXPECT_TRUE(toolBar().isVisible()) << "Escape is the command line's";
}

TEST_F(HeadsUp, HidesForAnotherDocumentAndWaitsForTheNextSelectionAfterComingBack)
{
    pointAt({300, 400});
    select({line});
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
    documents.ActivateDocument(other);
    EXPECT_FALSE(toolBar().isVisible());
    EXPECT_TRUE(tracker().isSuspended());

    documents.ActivateDocument(document);
    EXPECT_FALSE(toolBar().isVisible());
    // Clearing first makes sure that the next call changes the selection, even if the line has
    // stayed selected while the other document was active.
    document->GetSelectionSet()->Clear();
    select({line});
    EXPECT_TRUE(toolBar().isVisible());
    documents.CloseDocument(other);
}

TEST_F(HeadsUp, RunsTheCommandsOfItsButtonsOnTheSelection)
{
    zoomTo({-100, -100}, {100, 100});
    pointAt({600, 400});
    select({line});
    const double before = document->GetActiveView()->GetPixelSize({0, 0, 0});
    toolBar().findChild<QToolButton*>("tbZoomSelection")->click();
    // The click does not run the command to its end by itself. An empty type() gives it its turn
    // before the result is read.
    type();
    // The line is 10 units long in a view that showed 200, so a pixel should cover well under a
    // tenth of what it did. Asking for a fifth leaves room for a margin.
    EXPECT_LT(document->GetActiveView()->GetPixelSize({0, 0, 0}), before / 5);

    // The dimension that the selected line calls for.
    toolBar().findChild<QToolButton*>("tbSmartDimesnion")->click();
    type();
    // "1 found" shows that the command took the line that was selected, and the prompt after it
    // that nothing else had to be picked first.
    EXPECT_THAT(history(), HasSubstr("Command: _SMARTDIMENSION\n1 found\nSpecify dimension line location"));
}

TEST_F(HeadsUp, PutsTheSelectionOnTheCurrentLayerOrOnThatOfAPickedEntity)
{
    const OdDbObjectId current = drawing.addLayer("Current");
    database()->set(OdVar::CLAYER, current);
    const OdDbObjectId other = drawing.addLayer("Other");
    const OdDbObjectId target = drawing.addLine({0, 20}, {10, 20});
    target.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(other);
    // The pick at (5, 20) further down lands on the middle of the target, so the view has to take
    // in y = 20.
    zoomTo({-10, -10}, {30, 30});

    pointAt({600, 400});
    select({line});
    toolBar().findChild<QToolButton*>("tbEntityToActive")->click();
    type();
    EXPECT_EQ(line.openAs<OdDbEntity>()->layerId(), current);

    select({line});
    toolBar().findChild<QToolButton*>("tbChangeEntityLayer")->click();
    type(click({5, 20}));
    EXPECT_EQ(line.openAs<OdDbEntity>()->layerId(), other);
    EXPECT_THAT(history(), HasSubstr("1 object(s) moved to layer \"Other\"."));
}

TEST_F(HeadsUp, TakesTheDarkThemesIconsAndBackgroundOnTheNextShow)
{
    // An icon of a file that is missing is not null, but draws nothing.
    const auto expectIcons = [&] {
        for (const QToolButton* button : toolBar().findChildren<QToolButton*>())
            EXPECT_FALSE(button->icon().pixmap(24).isNull()) << button->objectName().toStdString();
    };
    pointAt({600, 400});
    select({line});
    EXPECT_THAT(toolBar().styleSheet().toStdString(), HasSubstr("border-color: grey"));
    expectIcons();
    GetLuSystemServices()->SetDarkTheme(true);
    toolBar().hide();
    toolBar().show();
    const QColor background = CLuUtils::GetOlvaneColor(CLuUtils::UIOlvaneBackgroundColorRole);
    EXPECT_THAT(toolBar().styleSheet().toStdString(), HasSubstr(QString("background-color: rgb(%1,%2,%3)")
                                                                    .arg(background.red())
                                                                    .arg(background.green())
                                                                    .arg(background.blue())
                                                                    .toStdString()));
    expectIcons();
    GetLuSystemServices()->SetDarkTheme(false);
}

// The lists

class HeadsUpLists : public HeadsUp {
protected:
    HeadsUpLists()
    {
        // Lineweights are in hundredths of a millimetre, so 50 is the row "0.50 mm". The two lines
        // are given different weights so that a list for both has no common value to show.
        second.openAs<OdDbEntity>(OdDb::kForWrite)->setLineWeight(OdDb::LineWeight(50));
        line.openAs<OdDbEntity>(OdDb::kForWrite)->setLineWeight(OdDb::LineWeight(25));
    }

    static QStringList rows(const QListWidget& list)
    {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row)
            texts << list.item(row)->text();
        return texts;
    }

    // Shows the list and paints it at once, without waiting for the event loop, so that the rows
    // can be read straight after. Tests call it again after a new selection to have the list take
    // that up.
    static void shown(QListWidget& list)
    {
        list.show();
        ASSERT_TRUE(waitUntilExposed(list));
        list.viewport()->repaint();
    }

    // Making a row current is enough for the list to apply its value. The text is matched by its
    // start because a linetype's row may go on with a description. Picking the row that is already
    // current does nothing, as Qt then reports no change.
    static void pick(QListWidget& list, const QString& text)
    {
        const auto found = list.findItems(text, Qt::MatchStartsWith);
        // A failing ASSERT returns from this helper only, and the test that called it goes on.
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        list.setCurrentItem(found.first());
    }

    OdDbObjectId second = drawing.addLine({0, 1}, {10, 6});
};

TEST_F(HeadsUpLists, SetALineweightOnEveryObjectInOneStep)
{
    select({line, second});
    CLuQtLineWeightListWidgetBase list(nullptr, nullptr, false, nullptr);
    shown(list);
    EXPECT_EQ(rows(list).value(0), "*VARIES*");
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_THAT(rows(list).mid(1, 5), ElementsAre("ByBlock", "ByLayer", "Default", "0.00 mm", "0.05 mm"));
    EXPECT_EQ(rows(list).last(), "2.11 mm");

    Witness witness(database());
    pick(list, "0.50 mm");
    // Both changes lie between one start and one end. The second line already had 50 and is
    // written all the same, hence two "modified".
    EXPECT_THAT(witness.events, ElementsAre("start LINEWEIGHT_VALUE", "modified", "modified", "end LINEWEIGHT_VALUE"));
    for (const OdDbObjectId id : {line, second})
        EXPECT_EQ(id.openAs<OdDbEntity>()->lineWeight(), 50);
    type("U");
    // This is the value that proves the undo, from 50 back to 25. The second line has 50 before
    // and after.
    EXPECT_EQ(line.openAs<OdDbEntity>()->lineWeight(), 25);
    EXPECT_EQ(second.openAs<OdDbEntity>()->lineWeight(), 50);
}

// Picking "*VARIES*" means no value: nothing changes.
TEST_F(HeadsUpLists, ApplyNothingForTheVariesRow)
{
    select({line, second});
    CLuQtLineWeightListWidgetBase list(nullptr, nullptr, false, nullptr);
    shown(list);
    pick(list, "0.50 mm");
    type("U");
    select({line, second});
    shown(list);
    ASSERT_EQ(list.currentRow(), 0);
    Witness witness(database());
    // Called directly, because row 0 is current already and making it current again would send no
    // signal.
    list.on_item_activated(0);
    EXPECT_TRUE(witness.events.empty());
    EXPECT_EQ(line.openAs<OdDbEntity>()->lineWeight(), 25);
    EXPECT_EQ(second.openAs<OdDbEntity>()->lineWeight(), 50);
}

TEST_F(HeadsUpLists, ShowLineweightsInInchesAndBarsOfTheirThickness)
{
    odSetVar(OdVar::LWUNITS, 0);
    select({line});
    CLuQtLineWeightListWidgetBase list(nullptr, nullptr, false, nullptr);
    shown(list);
    // 25 hundredths of a millimetre divided by 25.4 are 0.0098 inches, shown as 0.010. In the same
    // way 2.11 mm become 0.083.
    EXPECT_EQ(list.currentItem()->text(), "0.010\"");
    EXPECT_EQ(rows(list).last(), "0.083\"");
    // The thickness does not grow in proportion to the weight: 100 gives 4 pixels, from which 211
    // would make about 8, but it gives 12.
    EXPECT_EQ(CLuQtLineWeightListWidgetBase::barThickness(OdDb::LineWeight(211), 1), 12);
    EXPECT_EQ(CLuQtLineWeightListWidgetBase::barThickness(OdDb::LineWeight(100), 1), 4);
    EXPECT_EQ(CLuQtLineWeightListWidgetBase::barThickness(OdDb::LineWeight(25), 1), 1);
    const QImage bar = CLuQtLineWeightListWidgetBase::createLineWeightPixmap(OdDb::LineWeight(211), 1).toImage();
    // Goes down column 16 of the picture and counts the pixels that are not fully transparent,
    // which gives the height of the painted bar.
    int filled = 0;
    for (int y = 0; y < bar.height(); ++y)
        filled += qAlpha(bar.pixel(16, y)) > 0 ? 1 : 0;
    EXPECT_EQ(filled, 12);

    odSetVar(OdVar::LWUNITS, 1);
    list.viewport()->repaint();
    EXPECT_EQ(list.currentItem()->text(), "0.25 mm");
}

TEST_F(HeadsUpLists, LeaveTheDrawingAloneWithNothingSelected)
{
    CLuQtLineWeightListWidgetBase list(nullptr, nullptr, false, nullptr);
    shown(list);
    EXPECT_EQ(list.currentItem()->text(), "ByLayer");
    pick(list, "0.50 mm");
    // The value -1 is ByLayer, the row that the list showed. Without a selection the pick has
    // nowhere to go and must not fall back on the current lineweight.
    EXPECT_EQ(database()->get(OdVar::CELWEIGHT), -1);

    // The third argument makes the difference: with true, a pick sets the current value for new
    // entities and needs no selection.
    CLuQtLineWeightListWidgetBase current(nullptr, nullptr, true, nullptr);
    shown(current);
    pick(current, "0.50 mm");
    EXPECT_EQ(database()->get(OdVar::CELWEIGHT), 50);
}

class HeadsUpLinetypes : public HeadsUpLists {
protected:
    HeadsUpLinetypes()
    {
        // Both linetypes have to be loaded before linetypeNamed() can find them, which the
        // assignment to the second line already relies on.
        database()->loadLineTypeFile("DASHED", GetLuSystemServices()->FindFile("inch.lin"));
        database()->loadLineTypeFile("CENTER", GetLuSystemServices()->FindFile("inch.lin"));
        second.openAs<OdDbEntity>(OdDb::kForWrite)->setLinetype(linetypeNamed("DASHED"));
        // Adds "Other..." as the last row, the one that opens the linetype manager.
        list.setOtherRow(true);
    }

    OdDbObjectId linetypeNamed(const QString& name) const
    {
        return database()->getLinetypeTableId().openAs<OdDbSymbolTable>()->getAt(name);
    }

    CLuQtLineTypeListWidgetBase list{nullptr, nullptr, false, nullptr};
};

TEST_F(HeadsUpLinetypes, SetALinetypeOnEveryObjectAndMarkItCurrentNextTime)
{
    select({line, second});
    shown(list);
    EXPECT_EQ(rows(list).value(0), "*VARIES*");
    EXPECT_EQ(rows(list).last(), "Other...");
    EXPECT_EQ(list.currentRow(), 0);

    Witness witness(database());
    pick(list, "CENTER");
    // Only the first and the last event are fixed here, not how many changes are reported between
    // them.
    EXPECT_EQ(witness.events.front(), "start LINETYPE_VALUE");
    EXPECT_EQ(witness.events.back(), "end LINETYPE_VALUE");
    for (const OdDbObjectId id : {line, second})
        EXPECT_EQ(id.openAs<OdDbEntity>()->linetypeId(), linetypeNamed("CENTER"));
    list.viewport()->repaint();
    EXPECT_TRUE(list.currentItem()->text().startsWith("CENTER"));
}

// A value that the program shows is no pick of the user's.
TEST_F(HeadsUpLinetypes, ShowAValueGivenWithoutApplyingIt)
{
    CLuQtLineTypeListWidgetBase current(nullptr, nullptr, true, nullptr);
    shown(current);
    Witness witness(database());
    // This list works on the current value, where a pick would write CELTYPE. The row moves to
    // CENTER while CELTYPE stays ByLayer.
    current.setCurrentValue(linetypeNamed("CENTER"));
    EXPECT_TRUE(witness.events.empty());
    EXPECT_EQ(database()->get(OdVar::CELTYPE), database()->getLinetypeByLayerId());
    current.viewport()->repaint();
    EXPECT_TRUE(current.currentItem()->text().startsWith("CENTER"));
}

// As in the lineweight list, "*VARIES*" stands for no value: nothing changes, and undo still takes back the last real
// change.
TEST_F(HeadsUpLinetypes, ApplyNothingForTheVariesRow)
{
    const OdDbObjectId before = line.openAs<OdDbEntity>()->linetypeId();
    select({line});
    shown(list);
    pick(list, "CENTER");
    select({line, second});
    shown(list);
    ASSERT_EQ(list.currentItem()->text(), "*VARIES*");
    Witness witness(database());
    list.on_item_activated(0);
    // Start and end events are allowed here, as long as no entity is changed between them.
    EXPECT_THAT(witness.events, testing::Not(testing::Contains("modified")));
    EXPECT_EQ(line.openAs<OdDbEntity>()->linetypeId(), linetypeNamed("CENTER"));
    EXPECT_EQ(second.openAs<OdDbEntity>()->linetypeId(), linetypeNamed("DASHED"));
    // An undo step left behind by the "*VARIES*" row would be the one taken back here, and the
    // line would keep CENTER.
    type("U");
    EXPECT_EQ(line.openAs<OdDbEntity>()->linetypeId(), before);
}

TEST_F(HeadsUpLinetypes, DescribeByLayerWithTheLinetypeOfTheLayer)
{
    const OdDbObjectId layer = drawing.addLayer("Dashed");
    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setLinetypeObjectId(linetypeNamed("DASHED"));
    line.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(layer);
    linetypeNamed("DASHED").openAs<OdDbLinetypeTableRecord>(OdDb::kForWrite)->setComments("DASHED lines of any length");
    select({line});
    shown(list);
    const QString byLayer = list.findItems("ByLayer", Qt::MatchStartsWith).first()->text();
    // The row shows the last 14 characters of the layer's linetype description, here " of any
    // length", padded on the left to 15. Two spaces therefore follow "ByLayer".
    EXPECT_EQ(byLayer, "ByLayer" + QString(" of any length").right(14).rightJustified(15));
}

TEST_F(HeadsUpLinetypes, ChooseInTheManagerFromTheOtherRow)
{
    select({line});
    shown(list);
    pick(list, "DASHED");
    // The answer is prepared first, because changing the row below opens the manager and the
    // result is checked as soon as that call returns.
    dialogs.operate<CLuDlgLinetypeManager>([&](CLuDlgLinetypeManager& manager) {
        manager.m_selectedId = linetypeNamed("CENTER");
        manager.accept();
    });
    list.setCurrentRow(list.count() - 1);
    EXPECT_EQ(line.openAs<OdDbEntity>()->linetypeId(), linetypeNamed("CENTER"));

    // Cancelled, the manager leaves what the list showed.
    shown(list);
    dialogs.operate<CLuDlgLinetypeManager>([&](CLuDlgLinetypeManager& manager) {
        // A different linetype is chosen before cancelling, so that a list which took the choice
        // without looking at the dialog's result would be found out.
        manager.m_selectedId = linetypeNamed("DASHED");
        manager.reject();
    });
    // Showing the list again has moved the current row off "Other...", so this is a change of row
    // once more and opens the manager a second time.
    list.setCurrentRow(list.count() - 1);
    EXPECT_EQ(line.openAs<OdDbEntity>()->linetypeId(), linetypeNamed("CENTER"));
}

TEST_F(HeadsUpLinetypes, DrawASampleOfThePattern)
{
    OdDbLinetypeDash dash;
    // A positive length draws and a negative one leaves a gap, so the pattern repeats every 10
    // units.
    dash.length = 5;
    OdDbLinetypeDash gap;
    gap.length = -5;
    linetypeNamed("DASHED").openAs<OdDbLinetypeTableRecord>(OdDb::kForWrite)->setDashes({dash, gap});
    list.resize(150, 20);
    // The list of 150 pixels gives a sample 50 wide, which holds five repeats of the pattern at
    // one pixel a unit.
    const QImage sample = list.createIconFromRecord(linetypeNamed("DASHED")).toImage();
    ASSERT_EQ(sample.width(), 50);
    int dark = 0;
    for (int x = 0; x < 50; ++x)
        dark += qGray(sample.pixel(x, sample.height() / 2)) < 128 ? 1 : 0;
    // Five dashes of five pixels, their ends included.
    EXPECT_GE(dark, 25);
    // Six pixels for each of the five dashes, when both ends are painted.
    EXPECT_LE(dark, 30);
}

} // namespace
