/*
 * Plays wheel and middle-button events into a drawing and checks that its view follows while the
 * command in progress carries on. The tests that check a fixed point remember the world point
 * under a pixel, run the events as steps and project that point back to see at which pixel it has
 * landed. The last two tests drag where the view to move could be mistaken for another: in a
 * drawing behind the active one, and inside a locked viewport.
 */
#include "NavigationTest.h"

#include "core/views/LuZoomPan.h"
#include "kernel/views/LuView.h"
#include "support/sdk/Matchers.h"
#include "trackers/navigation/LuMouseNavigationTracker.h"

#include <QWheelEvent>

using namespace testing;

namespace {

class MouseNavigation : public NavigationTest {
protected:
    UserStep wheel(QPointF pixel, int notches)
    {
        // The step runs later, when type reaches it, so the pixel and the notches are captured by
        // value; references to these parameters would be dangling by then.
        return [=, this] {
            // Qt reports one wheel notch as 120 units of angle, so two notches forward give 240
            // and two back give -240.
            const QPoint angle(0, notches * QWheelEvent::DefaultDeltasPerStep);
            document->GetInputContext()->ProcessWheelEvent(
                QWheelEvent(pixel, pixel, {}, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
        };
    }
};

} // namespace

TEST_F(MouseNavigation, TheWheelZoomsAboutTheCursorWhileACommandWaits)
{
    const QPointF cursor(300, 200);
    // Taken before the wheel turns: if the zoom keeps the cursor's point fixed, this world point
    // still projects to pixel (300, 200) afterwards.
    const OdGePoint3d under = view().ScreenToWorld(cursor);
    const double before = view().GetFieldHeight();
    type(
        "LINE", "0,0", wheel(cursor, 2),
        [&] {
            // Each notch divides the field height by the same factor, so two notches divide it by
            // that factor squared.
            EXPECT_NEAR(view().GetFieldHeight(), before / std::pow(CLuMouseNavigationTracker::kZoomPerNotch, 2), 1e-9);
            EXPECT_NEAR(view().WorldToScreen(under).x(), cursor.x(), 1e-6);
            EXPECT_NEAR(view().WorldToScreen(under).y(), cursor.y(), 1e-6);
        },
        wheel(cursor, -2), "4,0", "");
    // Two notches back undo two forward, so the zoom steps must be exact inverses of each other.
    EXPECT_NEAR(view().GetFieldHeight(), before, 1e-9);
    // The line has both typed points, which shows that the wheel neither ended LINE nor gave it a
    // point.
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({0, 0}, {4, 0})));
}

TEST_F(MouseNavigation, AMiddleDragPansAndADoubleClickShowsEverything)
{
    drawing.addLine({0, 0}, {2, 1});
    const OdGePoint3d grabbed = view().ScreenToWorld({400, 400});
    // The drag goes down and up again on its way, but only the pixel where it ends decides where
    // the grabbed point lies.
    type(
        "LINE", "0,0", down({400, 400}, Qt::MiddleButton), to({420, 380}), to({600, 300}),
        up({600, 300}, Qt::MiddleButton),
        [&] {
            EXPECT_NEAR(view().WorldToScreen(grabbed).x(), 600, 1e-6);
            EXPECT_NEAR(view().WorldToScreen(grabbed).y(), 300, 1e-6);
        },
        "5,5", "");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({0, 0}, {2, 1}), IsLine({0, 0}, {5, 5})));

    // Qt delivers a double click as press, release, double click, release, and the steps keep that
    // order so that the button is up again at the end.
    type(down({100, 100}, Qt::MiddleButton), up({100, 100}, Qt::MiddleButton),
         mouse(QEvent::MouseButtonDblClick, {100, 100}, Qt::MiddleButton), up({100, 100}, Qt::MiddleButton));
    // The two lines together span (0,0) to (5,5). Screen y grows downwards, so (0,5) is the top
    // left corner of the rectangle and (5,0) the bottom right.
    const QRectF shown(pixelOf({0, 5}), pixelOf({5, 0}));
    EXPECT_NEAR(shown.height(), view().GetScreenExtents().height() / CLuView::kExtentsMargin, 1);
}

TEST_F(MouseNavigation, AMiddleDragPansTheDrawingItIsMadeInAndShowsTheHandThereThoughAnotherIsActive)
{
    const BehindAnother areas(*document);
    ASSERT_EQ(ACTIVE_DOCUMENT(), areas.other());
    // A copy of the camera, so that it still holds the old view if the drag moves the wrong
    // drawing.
    const OdGiCamera shownBefore = areas.other()->GetActiveView()->GetCamera();
    const OdGePoint3d grabbed = view().ScreenToWorld({400, 400});
    using Seen = std::pair<std::string, std::string>;
    std::vector<Seen> seen;
    // Used twice below, once while the button is held and once after its release, so that seen
    // gets two pairs.
    const auto look = [&] { seen.push_back(areas.cursors()); };
    type(down({400, 400}, Qt::MiddleButton), to({420, 380}), to({600, 300}), look, up({600, 300}, Qt::MiddleButton),
         look);
    // The blank cursor once the drag has ended: the cross-hair is drawn in its place.
    EXPECT_THAT(seen, ElementsAre(Seen{"closed hand", "arrow"}, Seen{"blank", "arrow"}));
    EXPECT_NEAR(view().WorldToScreen(grabbed).x(), 600, 1e-6);
    EXPECT_NEAR(view().WorldToScreen(grabbed).y(), 300, 1e-6);
    EXPECT_TRUE(areas.other()->GetActiveView()->GetCamera() == shownBefore) << "the drawing shown was panned";
}

// The sheet follows the drag, as it does in PAN there: the viewport keeps its view.
TEST_F(MouseNavigation, AMiddleDragInALockedViewportPansTheSheetAndLeavesTheViewport)
{
    workInALockedViewport();
    ASSERT_TRUE(view().IsLocked());
    const OdGiCamera inside = view().GetCamera();
    // This is the view that panning works on here; view() is the locked viewport inside it, so the
    // two must be measured separately.
    const CLuView& sheet = *GetLuViewForZoomPan(document);
    const OdGePoint3d grabbed = sheet.ScreenToWorld({400, 400});
    type(down({400, 400}, Qt::MiddleButton), to({420, 380}), to({600, 300}), up({600, 300}, Qt::MiddleButton));
    EXPECT_NEAR(sheet.WorldToScreen(grabbed).x(), 600, 1e-6);
    EXPECT_NEAR(sheet.WorldToScreen(grabbed).y(), 300, 1e-6);
    EXPECT_THAT(view().GetTarget(), IsNear(inside.target)) << "the locked viewport was panned";
    EXPECT_NEAR(view().GetFieldHeight(), inside.fieldHeight, 1e-9) << "the locked viewport was zoomed";
}
