/*
 * Exercises the grips of a polyline from (0, 0) over (4, 0) to (4, 4) through the menu that opens
 * when the cursor rests on one. The tests check what the menu offers for a vertex and for the
 * middle of a segment, what its entries do to the shape, and how it opens, closes and hands mouse
 * presses on. The fixture selects the polyline with a click; openMenuAt() then opens the menu and
 * choose() picks an entry by position, so it has to come second.
 */
#include "library/trackers/grips/GripTest.h"
#include "trackers/grips/LuModeGripPointHandler.h"
#include "trackers/grips/LuMultiGripPointMenu.h"

#include <QAction>
#include <QCursor>
#include <QMouseEvent>
#include <QSignalSpy>

using namespace testing;

namespace {

class GripModes : public GripTest {
protected:
    // The polyline is a member with an initialiser, so it is already in the drawing when this
    // click on its first segment selects it.
    GripModes() { type(click({2, 0})); }

    /// Rests the cursor on a grip until its menu opens, and gives the texts of the menu's entries.
    QStringList openMenuAt(const TestPoint& point)
    {
        type(moveTo(point), hoverElapsed());
        QStringList texts;
        // No menu at all and a hidden menu both give an empty list, so callers need not tell them
        // apart.
        if (const CLuMultiGripPointMenu* menu = grips().GetModeHandler()->GetMenu(); menu && menu->isVisible()) {
            for (const QAction* action : menu->actions())
                texts.append(action->text());
        }
        return texts;
    }
    // Counts from 0, so 2 is the third entry. Neither the menu nor the index is checked here; the
    // menu must have been opened before.
    void choose(int entry) { grips().GetModeHandler()->GetMenu()->actions()[entry]->trigger(); }

    const OdDbObjectId polyline = drawing.add(makePolyline({{0, 0}, {4, 0}, {4, 4}}));
};

} // namespace

TEST_F(GripModes, AVertexOffersItsModesAndRemovingActsAtOnce)
{
    EXPECT_THAT(openMenuAt({4, 0}), ElementsAre("&Stretch Vertex", "&Add Vertex", "&Remove Vertex"));
    EXPECT_TRUE(gripsAt({4, 0})[0]->HasMark(CLuGripPointEx::kShownHot));
    // Removing needs no further point: the vertex (4, 0) is gone as soon as the entry is
    // triggered, and the polyline stays selected.
    choose(2);
    EXPECT_THAT(polyline.openAs<OdDbPolyline>(), IsPolyline({{0, 0}, {4, 4}}));
    EXPECT_THAT(selection().GetIds(), ElementsAre(polyline));
}

TEST_F(GripModes, TheMiddleOfALineBecomesAnArcThroughThePickedPoint)
{
    EXPECT_THAT(openMenuAt({2, 0}), ElementsAre("&Stretch", "&Add Vertex", "&Convert to Arc"));
    type([&] { choose(2); }, click({2, -2}));
    // The 1 is the bulge of the first segment, the height of the arc divided by half its chord.
    // The picked point lies 2 below the middle of a chord of length 4, so it is 2 / 2 = 1, a half
    // circle.
    EXPECT_THAT(polyline.openAs<OdDbPolyline>(), IsPolyline({{0, 0, 1}, {4, 0}, {4, 4}}));
}

TEST_F(GripModes, NoMenuOpensWhenTheSettingIsOffOrForPlainGrips)
{
    odSetVar(OdVar::GRIPMULTIFUNCTIONAL, 1);
    EXPECT_THAT(openMenuAt({4, 0}), IsEmpty());
    // With the setting back at 3 menus are possible again, so the empty list below is due to the
    // plain line and not to the setting.
    odSetVar(OdVar::GRIPMULTIFUNCTIONAL, 3);
    const OdDbObjectId line = drawing.addLine({10, 0}, {14, 0});
    select({line});
    EXPECT_THAT(openMenuAt({14, 0}), IsEmpty());
}

TEST_F(GripModes, AClickThatIsOverDoesNotReachTheDrawingWhenTheMenuCloses)
{
    ASSERT_THAT(openMenuAt({4, 0}), SizeIs(3));
    CLuMultiGripPointMenu* menu = grips().GetModeHandler()->GetMenu();
    QSignalSpy forwarded(menu, &CLuMultiGripPointMenu::menuClosedByMouseLeftDown);
    // A click somewhere else, over before the menu closes.
    QWidget elsewhere;
    // Press and release both go to another widget, so no button is down any more when the menu
    // hides. Its closing must then not be reported as caused by a press.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(5, 5), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&elsewhere, &event);
    }
    // The cursor leaves the way to the menu, which hides.
    menu->hide();
    EXPECT_THAT(forwarded, IsEmpty());
}

TEST_F(GripModes, TheMenuOpensBesideTheCursorAndAPressOutsideThatClosesItReachesTheDrawing)
{
    /// Where the drawing was pressed.
    class Presses : public CLuTracker {
    public:
        Presses() : CLuTracker("Presses") {}
        void Update(CLuTrackerContext*, CLuHitTestInfo* hit) override
        {
            if (hit->WasPressed(Qt::LeftButton))
                at.push_back(hit->GetDevicePoint());
        }
        std::vector<QPointF> at;
    } presses;
    QWidget view;
    view.setGeometry(100, 80, 640, 400);
    document->SetViewWidget(&view);
    // The view's corner is at (100, 80) on the screen, so this cursor position is (300, 220) in
    // the view.
    QCursor::setPos(400, 300);

    ASSERT_THAT(openMenuAt({4, 0}), SizeIs(3));
    CLuMultiGripPointMenu* menu = grips().GetModeHandler()->GetMenu();
    EXPECT_EQ(menu->pos(), QPoint(410, 310)) << "its top left corner 10 pixels right of and below the cursor";

    document->GetInputContext()->AddTracker(&presses);
    QWidget elsewhere;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The release is held back until after the menu has closed, so the button still counts as down
    // when it hides.
    QCoreApplication::sendEvent(&elsewhere, &press);
    menu->hide();
    // Lets the second delivery of the press arrive while the tracker is still listening.
    QCoreApplication::processEvents();
    // The tracker and the view are locals of this test, so the document has to let go of both
    // before they are destroyed.
    document->GetInputContext()->RemoveTracker(&presses);
    document->SetViewWidget(nullptr);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&elsewhere, &release);

    // At once, and once more from the event loop, in case the first was swallowed.
    EXPECT_THAT(presses.at, ElementsAre(view.mapFromGlobal(QPoint(400, 300)), view.mapFromGlobal(QPoint(400, 300))));
}

TEST_F(GripModes, TheMenuStaysOpenOnTheWayToItAndClosesWhenTheCursorLeavesThatWay)
{
    QCursor::setPos(400, 300);
    ASSERT_THAT(openMenuAt({4, 0}), SizeIs(3));
    CLuMultiGripPointMenu* menu = grips().GetModeHandler()->GetMenu();
    // Stands in for the fixture's step of the same name. It sends the move to the menu itself and
    // tells whether the menu is still open afterwards.
    const auto moveTo = [menu](const QPoint& global) {
        QMouseEvent move(QEvent::MouseMove, QPointF(menu->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &move);
        return menu->isVisible();
    };
    // From 10 pixels up and left of the cursor to the menu's far corner.
    EXPECT_TRUE(moveTo({390, 290}));
    EXPECT_TRUE(moveTo({405, 305}));
    EXPECT_TRUE(moveTo(menu->geometry().bottomRight()));
    // One pixel to the left of the allowed area, which begins at x = 390.
    EXPECT_FALSE(moveTo({389, 300}));
}

// The main window owns the menu and takes it along when it is closed first.
TEST_F(GripModes, TheMenuMayGoBeforeTheGrips)
{
    ASSERT_THAT(openMenuAt({4, 0}), SizeIs(3));
    // The handler has to notice the deletion and give null. The cursor move that follows would
    // otherwise touch a destroyed menu.
    delete grips().GetModeHandler()->GetMenu();
    EXPECT_EQ(grips().GetModeHandler()->GetMenu(), nullptr);
    type(moveTo({10, 10}));
    EXPECT_THAT(openMenuAt({4, 0}), SizeIs(3)) << "the next rest opens a new one";
}

TEST_F(GripModes, APressBeforeTheDelayStartsTheEditWithoutTheMenu)
{
    // Starts as true, so that false at the end proves the step ran and found no menu.
    bool menuShown = true;
    // The press comes without waiting for the delay. Releasing on the grip keeps the edit going,
    // and the click at (5, 1) then places the vertex.
    type(
        moveTo({4, 0}), press({4, 0}),
        [&] {
            const CLuMultiGripPointMenu* menu = grips().GetModeHandler()->GetMenu();
            menuShown = menu && menu->isVisible();
        },
        release({4, 0}), click({5, 1}));
    EXPECT_FALSE(menuShown);
    EXPECT_THAT(polyline.openAs<OdDbPolyline>(), IsPolyline({{0, 0}, {5, 1}, {4, 4}}));
}
