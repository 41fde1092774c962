/*
 * Plays pan and zoom drags, menu choices, cancellations and bare tracker updates, and checks the
 * camera, the cursors, the menu and the outcome of the request. Most tests run a PAN or ZOOM
 * command through the same input path as a user's; the others build a tracker of their own, either
 * inside a request or with no request at all. A pan is measured by projecting the grabbed world
 * point back to the screen, a zoom by the field height of the view. Many tests keep a second
 * drawing active or work in a locked viewport, to show that the tracker acts on the drawing its
 * command runs in, and there on the sheet and not on the viewport.
 */
#include "NavigationTest.h"

#include "core/views/LuZoomPan.h"
#include "kernel/core/LuColor.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuAnswer.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/entities/OdDbViewport.h"
#include "support/sdk/Matchers.h"
#include "trackers/navigation/LuPanZoomTracker.h"

using namespace testing;

namespace {

class PanZoom : public NavigationTest {
protected:
    QPointF centre() const { return view().GetScreenExtents().center(); }
    // Shrinks as the view zooms in: half the height means twice the magnification.
    double height() const { return view().GetFieldHeight(); }

    /// Another drawing, active from now on, that the step closes with its views.
    UserStep anotherDrawingThatCloses()
    {
        // The second drawing is made when this function is called, not when its step runs. As the
        // arguments of type are evaluated before it plays anything, the drawing is already active
        // at the first step, wherever this step stands in the list.
        CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
        CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
        return [&documents, other] { documents.CloseDocument(other); };
    }
    // The tests that fit the drawing rely on these ends: the middle is (5, 2.5).
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 5});
};

struct Projection {
    // Also used as the ending of the test's name, so it may hold letters and digits but no blanks.
    const char* name;
    bool perspective;
};

class PanInEitherProjection : public PanZoom, public WithParamInterface<Projection> {};

} // namespace

TEST_P(PanInEitherProjection, KeepsTheGrabbedPointUnderTheCursor)
{
    OdGiCamera camera = view().GetCamera();
    camera.perspective = GetParam().perspective;
    // The camera is moved off the axis so that the view is slightly oblique; a perspective seen
    // straight on would be a weaker test.
    camera.position = camera.target + OdGeVector3d(3, -4, 40);
    view().SetCamera(camera);
    const QPointF grab(400, 300);
    // Taken after the camera is set, since the same pixel shows another world point in each
    // projection.
    const OdGePoint3d grabbed = view().ScreenToWorld(grab);

    // Builds a check for one pixel; the pixel and the grabbed point are copied, as the check runs
    // later.
    const auto isUnderCursor = [&](QPointF pixel) {
        return [=, this] {
            const QPointF shown = view().WorldToScreen(grabbed);
            EXPECT_NEAR(shown.x(), pixel.x(), 1e-6);
            EXPECT_NEAR(shown.y(), pixel.y(), 1e-6);
        };
    };
    // The first move is a single pixel and has to count in full. After the release the mouse goes
    // on to (200,200), and the grabbed point has to stay at (700,500).
    type("PAN", down(grab), to({401, 300}), isUnderCursor({401, 300}), to({550, 420}), to({700, 500}),
         isUnderCursor({700, 500}), up({700, 500}), to({200, 200}), isUnderCursor({700, 500}), "");
    EXPECT_THAT(history(), HasSubstr("Press ESC or ENTER to exit, or right-click to display shortcut menu."));
}

INSTANTIATE_TEST_SUITE_P(, PanInEitherProjection,
                         Values(Projection{"Parallel", false}, Projection{"Perspective", true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PanZoom, ADragOfTheReferenceLengthUpwardsDoublesTheMagnification)
{
    struct Row {
        QPointF move;
        double fieldFactor;
    };
    // Half the height of the screen is the length of drag that changes the magnification by a
    // factor of two.
    const double reference = view().GetScreenExtents().height() / 2;
    for (const Row& row : {Row{{0, -reference}, 0.5}, Row{{0, reference}, 2}, Row{{300, 0}, 1}}) {
        // Measured anew in each row, because the zooms build on one another: halved, doubled back,
        // then left alone by a sideways drag.
        const double before = height();
        // The empty answer to ZOOM's first prompt starts zooming by drag, and the one at the end
        // leaves it.
        type("ZOOM", "", down(centre()), to(centre() + row.move), up(centre() + row.move), "");
        EXPECT_NEAR(height(), before * row.fieldFactor, 1e-9 * before) << row.move.y();
    }
}

TEST_F(PanZoom, TheMenuSwitchesStatesAndZoomOriginalGoesBackToTheFirstView)
{
    // Kept from before the command, so that going back has to undo both the pan and the zoom made
    // in it.
    const OdGiCamera first = view().GetCamera();
    const auto entries = [&](QStringList expected) {
        return [=, this] {
            // The menu is read while the button is down and hidden before the release, so that the
            // following step starts without a menu.
            mouse(QEvent::MouseButtonPress, centre(), Qt::RightButton)();
            QMenu* menu = openMenu();
            ASSERT_TRUE(menu);
            EXPECT_EQ(entriesOf(*menu), expected);
            menu->hide();
            QApplication::processEvents();
            mouse(QEvent::MouseButtonRelease, centre(), Qt::RightButton)();
        };
    };
    // The star moves from Pan to Zoom with the choice. Both kinds of drag are made before "Zoom
    // Original", so that one of them alone could not explain the camera coming back.
    type("PAN", entries({"Exit", "-", "Pan*", "Zoom", "Orbit", "-", "Zoom Window", "Zoom Original", "Zoom Fit"}),
         down({100, 100}), to({300, 200}), up({300, 200}), choose("Zoom"),
         entries({"Exit", "-", "Pan", "Zoom*", "Orbit", "-", "Zoom Window", "Zoom Original", "Zoom Fit"}),
         down(centre()), to(centre() - QPointF(0, 100)), up(centre()), choose("Zoom Original"), "");
    EXPECT_TRUE(view().GetCamera() == first);

    // With this product number the menu has no Orbit entry; the rest keeps its order.
    GetLuResources()->SetProductNumber(968);
    type("PAN", entries({"Exit", "-", "Pan*", "Zoom", "-", "Zoom Window", "Zoom Original", "Zoom Fit"}), "");
    // Put back because the resources are reached through a global function and not owned by the
    // fixture.
    GetLuResources()->SetProductNumber(0);
}

TEST_F(PanZoom, AZoomWindowShowsItsRectangleAndReturnsToPanning)
{
    // The corners are kept as world points, so that after the zoom their pixels tell which part of
    // the drawing fills the screen.
    const OdGePoint3d corner = view().ScreenToWorld({300, 200});
    const OdGePoint3d opposite = view().ScreenToWorld({500, 300});
    // A line one pixel wide in the trackers' colour along each of the four sides.
    const auto framed = [&] {
        const QImage shot = screenshot();
        const QRgb ink = LuColor::unpack(CLuTrackerContext(document.get(), &view()).GetTrackerColor()).rgb();
        for (const QPoint side : {QPoint(300, 250), QPoint(500, 250), QPoint(400, 200), QPoint(400, 300)})
            EXPECT_EQ(shot.pixel(side), ink) << side.x() << "," << side.y();
        // One pixel further in from each side must not have the frame's colour, which shows that
        // the frame is one pixel wide and not filled.
        for (const QPoint inside : {QPoint(301, 250), QPoint(499, 250), QPoint(400, 201), QPoint(400, 299)})
            EXPECT_NE(shot.pixel(inside), ink) << inside.x() << "," << inside.y();
    };
    // The picture is checked before the release, as the frame belongs to the drag. The drag after
    // the window is made without choosing Pan again, which is how the return to panning shows.
    type(
        "PAN", choose("Zoom Window"), down({300, 200}), to({400, 250}), to({500, 300}), framed, up({500, 300}),
        [&] {
            // The window is twice as wide as high, the view less: it fills the width.
            EXPECT_NEAR(view().WorldToScreen(corner).x(), view().GetScreenExtents().left(), 1);
            EXPECT_NEAR(view().WorldToScreen(opposite).x(), view().GetScreenExtents().right(), 1);
        },
        down({100, 100}), to({200, 100}), up({200, 100}), "");
    // The corner lay on the right edge after the zoom and the pan carried it 100 pixels further.
    EXPECT_NEAR(view().WorldToScreen(opposite).x(), view().GetScreenExtents().right() + 100, 1);
}

TEST_F(PanZoom, TheMiddleButtonPansInTheZoomStateWhichThenComesBack)
{
    const double before = height();
    const OdGePoint3d grabbed = view().ScreenToWorld({400, 400});
    // The middle drag moves the grabbed point by (100,-100) and leaves the height alone. The left
    // drag that follows zooms again, without a new choice from the menu.
    type(
        "ZOOM", "", down({400, 400}, Qt::MiddleButton), to({410, 400}), to({500, 300}),
        up({500, 300}, Qt::MiddleButton),
        [&] {
            EXPECT_NEAR(view().WorldToScreen(grabbed).x(), 500, 1e-6);
            EXPECT_DOUBLE_EQ(height(), before);
        },
        down(centre()), to(centre() - QPointF(0, 400)), up(centre()), "");
    // The left drag goes 400 pixels up, the reference length in this view, so the height is
    // halved.
    EXPECT_NEAR(height(), before / 2, 1e-9);
}

TEST_F(PanZoom, EscapeInADragLeavesTheDrawingAsItWas)
{
    type("PAN", down({400, 400}), to({500, 300}), "^C");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({0, 0}, {10, 5})));
    // A pan changes the camera and records nothing to undo.
    EXPECT_FALSE(database()->undoHistory().hasUndo());
    EXPECT_THAT(prompt(), HasSubstr("Command"));
}

TEST_F(PanZoom, OneZoomWindowAfterAnotherInALockedViewportSwitchesTheSettingBack)
{
    workInALockedViewport();
    // In a locked viewport the view to pan and zoom is the one of the sheet, which is why a zoom
    // window has to switch a setting here at all.
    ASSERT_TRUE(GetLuViewForZoomPan(document)->IsPaperSpaceView());
    {
        // The block ends the tracker's life before the last check, since it is its destruction
        // that puts the setting back.
        CLuPanZoomTracker tracker(CLuPanZoomTracker::eZoomWindow, false);
        EXPECT_EQ(database()->GetViewModification(), 1);
        // The window is asked for twice more while one is already pending. The setting has to stay
        // 1 and still go back to 0 at the end, so the value to return to must not be overwritten
        // by the 1.
        tracker.SetActiveType(CLuPanZoomTracker::eZoomWindow, false);
        tracker.OnZoomWindow();
        EXPECT_EQ(database()->GetViewModification(), 1);
    }
    EXPECT_EQ(database()->GetViewModification(), 0);
}

TEST_F(PanZoom, ATemporaryPanCancelsItsRequestAfterOneDragOnly)
{
    const QPointF start = centre();
    // Called between the two requests, to see that the first one has gone before the second
    // starts.
    const auto pannedOnce = [&](int result) {
        EXPECT_EQ(result, LuResult::kCancel);
        EXPECT_FALSE(io()->GetRequest());
    };
    // The steps hold two drags and an empty answer: the first drag cancels the first request, the
    // second drag only pans, and the empty answer ends the second request normally.
    const int result = ask(
        [&] {
            // Built inside the command, so that it is destroyed before ask returns and the last
            // check can expect no current tracker.
            CLuPanZoomTracker tracker(CLuPanZoomTracker::ePan, true);
            CLuUserIO::Trackers trackers{&tracker};
            const int first = io()->WaitForTrackers("Pan", &trackers);
            pannedOnce(first);
            // The tracker is no longer temporary: a second drag cancels nothing.
            CLuUserIO::Trackers again{&tracker};
            return io()->WaitForTrackers("Pan", &again);
        },
        down(start), to(start + QPointF(30, 0)), up(start + QPointF(30, 0)), down(start), to(start + QPointF(60, 0)),
        up(start + QPointF(60, 0)), "");
    EXPECT_EQ(result, LuResult::kNormal);
    EXPECT_EQ(g_pCurrentTracker, nullptr);
}

// The note editor's pan is a request in the drawing of the note, which need not be the one shown: the drag's end
// cancels that request, not whatever waits in the drawing shown.
TEST_F(PanZoom, ATemporaryPanCancelsTheRequestOfItsOwnDrawingThoughAnotherIsActive)
{
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
    ASSERT_EQ(ACTIVE_DOCUMENT(), other);
    const QPointF start = centre();
    const int result = ask(
        [&] {
            // The document is named because the active one is another; the cancel has to follow
            // this argument.
            CLuPanZoomTracker tracker(CLuPanZoomTracker::ePan, true, document.get());
            CLuUserIO::Trackers trackers{&tracker};
            return io()->WaitForTrackers("Pan", &trackers);
        },
        down(start), to(start + QPointF(30, 0)), up(start + QPointF(30, 0)), "");
    EXPECT_EQ(result, LuResult::kCancel);
    // The other drawing's queue stays empty, as a cancel sent to the active drawing would be
    // waiting in it.
    EXPECT_EQ(other->GetInputQueue()->GetSize(), 0) << "the cancel went to the drawing shown";
    documents.CloseDocument(other);
}

// The note editor builds its temporary pan at a press of the middle button. One whose first update finds no button
// held has no drag to follow and ends at once, cancelling its request, rather than wait for a drag.
TEST_F(PanZoom, ATemporaryPanWhoseFirstUpdateFindsNoButtonHeldEndsAtOnce)
{
    const OdGiCamera before = view().GetCamera();
    // The steps hold a move without any press, so the first update reports no button held.
    const int result = ask(
        [&] {
            CLuPanZoomTracker tracker(CLuPanZoomTracker::ePan, true);
            CLuUserIO::Trackers trackers{&tracker};
            return io()->WaitForTrackers("Pan", &trackers);
        },
        to(centre() + QPointF(30, 0)), "");
    EXPECT_EQ(result, LuResult::kCancel);
    // The move is 30 pixels long and must not be taken for a pan.
    EXPECT_TRUE(view().GetCamera() == before);
}

// The note editor's pan is asked for inside the press of the middle button, so its first update is the prompt of its
// request, with the button held where it went down: the drag takes hold of the view there, and its first step counts.
TEST_F(PanZoom, APanWhosePromptComesWithTheButtonHeldTakesHoldWhereTheButtonIs)
{
    // Away from the centre on purpose: a pan that took hold of the centre would still move the
    // view by the right amount, but one that took hold at the second event would lose the step of
    // (30,-17).
    const QPointF pressed = centre() + QPointF(-40, 20);
    const QPointF moved = pressed + QPointF(30, -17);
    const OdGePoint3d grabbed = view().ScreenToWorld(pressed);
    // There is no request in this test; the two updates are given to the tracker by hand, in the
    // order in which a request would give them.
    CLuPanZoomTracker tracker(CLuPanZoomTracker::ePan, true, document.get());
    CLuTrackerContext context(document.get(), &view());
    // No press event is sent at all. The held button in the first update is the tracker's one sign
    // that a drag is under way.
    for (const auto& [type, pixel] :
         {std::pair{CLuHitTestInfo::Type::NewPrompt, pressed}, std::pair{CLuHitTestInfo::Type::Move, moved}}) {
        CLuHitTestInfo hit(document.get(),
                           {.type = type, .pixel = pixel, .inDrawingArea = true, .buttons = Qt::MiddleButton});
        tracker.Update(&context, &hit);
    }
    EXPECT_NEAR(view().WorldToScreen(grabbed).x(), moved.x(), 1e-6);
    EXPECT_NEAR(view().WorldToScreen(grabbed).y(), moved.y(), 1e-6);
}

// The pan goes on, with its open hand between drags.
TEST_F(PanZoom, TheHostCanEndADragThatRuns)
{
    const OdGiCamera before = view().GetCamera();
    // Gives the drawing an area of its own whose cursor can be read; it also leaves another
    // drawing active, hence the answers typed here.
    const BehindAnother areas(*document);
    std::string cursor;
    type(
        typedHere("PAN"), down({400, 400}), to({450, 400}),
        [&] {
            CLuPanZoomTracker::EnsurePanFinished();
            // Read within the same step, before any further mouse event could set another cursor.
            cursor = areas.cursors().first;
        },
        to({600, 400}), up({600, 400}), typedHere(""));
    // The old target was at the middle of the screen. The drag had gone from 400 to 450 when it
    // was ended, so the target lies 50 pixels to the right; had the move to 600 counted, it would
    // be 200.
    EXPECT_NEAR(view().WorldToScreen(before.target).x() - view().GetScreenExtents().center().x(), 50, 1e-6);
    EXPECT_EQ(cursor, "open hand");
}

TEST_F(PanZoom, BuiltForAnUnknownKindItHasNoStateAndIgnoresEveryDrag)
{
    const OdGiCamera before = view().GetCamera();
    // The value 3 stands for no kind of tracker, and the cast gets it past the type check.
    CLuPanZoomTracker tracker(static_cast<CLuPanZoomTracker::_TrackerType>(3), false);
    // The whole drag is played and the tracker is asked in the middle of it, where one in a proper
    // state would be following the mouse.
    ask(
        [&] {
            CLuUserIO::Trackers trackers{&tracker};
            return io()->WaitForTrackers("Pan", &trackers);
        },
        down(centre()), to(centre() + QPointF(40, 30)), [&] { EXPECT_FALSE(tracker.IsEager()); },
        up(centre() + QPointF(40, 30)), "");
    EXPECT_TRUE(view().GetCamera() == before);
}

TEST_F(PanZoom, APictureBeingBuiltGivesWayToAnswersTypedAhead)
{
    const CLuPanZoomTracker tracker(CLuPanZoomTracker::ePan, false);
    const CLuInputPointManager* points = document->GetInputContext()->GetInputPointManager();
    EXPECT_FALSE(tracker.CheckRegenAbort(points));
    // The answer is put into the queue and not consumed, which is the state of a user who types
    // ahead while the picture is being built.
    document->GetInputQueue()->Push(CLuAnswer::Typed("LINE"));
    EXPECT_TRUE(tracker.CheckRegenAbort(points));
}

TEST_F(PanZoom, BuiltWithoutADocumentItIgnoresEveryEventAndMenuChoice)
{
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    // With no active document the tracker below finds none to work on; it is given none explicitly
    // either.
    documents.ActivateDocument(nullptr);
    const OdGiCamera before = view().GetCamera();
    {
        CLuPanZoomTracker tracker(CLuPanZoomTracker::ePan, true);
        tracker.OnZoomOriginal();
        tracker.OnZoomExtents();
        // Each choice is followed by a whole press, move and release, so that the three states are
        // all tried with a drag.
        for (const auto choose :
             {&CLuPanZoomTracker::OnZoomWindow, &CLuPanZoomTracker::OnZoom, &CLuPanZoomTracker::OnPan}) {
            (tracker.*choose)();
            for (const CLuHitTestInfo::Type type :
                 {CLuHitTestInfo::Type::Press, CLuHitTestInfo::Type::Move, CLuHitTestInfo::Type::Release}) {
                // The release reports no button held, as a real one would; the press and the move
                // report the left one.
                const Qt::MouseButtons held = type == CLuHitTestInfo::Type::Release ? Qt::NoButton : Qt::LeftButton;
                CLuHitTestInfo hit(nullptr,
                                   {.type = type, .pixel = {40, 40}, .button = Qt::LeftButton, .buttons = held});
                tracker.Update(nullptr, &hit);
                EXPECT_FALSE(tracker.IsEager());
            }
        }
        // Called while the tracker is still alive and has no drag to finish.
        CLuPanZoomTracker::EnsurePanFinished();
    }
    EXPECT_EQ(GetLuViewForZoomPan(nullptr), nullptr);
    documents.ActivateDocument(document);
    EXPECT_TRUE(view().GetCamera().position == before.position);
}

TEST_F(PanZoom, ADragMovesTheViewOfTheDrawingItsCommandRunsInThoughAnotherWasActiveAndHasClosed)
{
    // The other drawing is active when the command starts, and closes before the drag, with its views.
    const QPointF grab(400, 300);
    const QPointF drop(600, 420);
    const OdGePoint3d grabbed = view().ScreenToWorld(grab);
    // The other drawing closes between the start of the command and the press, so a view looked up
    // once at the start from the active drawing would be gone by the time of the drag.
    type(typedHere("PAN"), anotherDrawingThatCloses(), down(grab), to(drop), up(drop), "");
    EXPECT_NEAR(view().WorldToScreen(grabbed).x(), drop.x(), 1e-6);
    EXPECT_NEAR(view().WorldToScreen(grabbed).y(), drop.y(), 1e-6);

    const double before = height();
    // Half the height of the screen above the centre, the length that doubles the magnification.
    const QPointF raised = centre() - QPointF(0, view().GetScreenExtents().height() / 2);
    // The first typed answer starts ZOOM and the empty one picks zooming by drag, both in this
    // drawing's queue.
    type(typedHere("ZOOM"), typedHere(""), anotherDrawingThatCloses(), down(centre()), to(raised), up(raised), "");
    EXPECT_NEAR(height(), before / 2, 1e-9 * before);
    // Both of the other drawings have closed, so the views were really gone during the drags.
    EXPECT_EQ(GetLuSystemServices()->GetDocuments()->GetDocumentCount(), 1);
}

// The window is spanned in the drawing the command runs in, and it is that drawing's locked viewport that lets it.
TEST_F(PanZoom, AZoomWindowUnlocksTheLockedViewportOfTheDrawingItsCommandRunsInThoughAnotherWasActiveAndHasClosed)
{
    workInALockedViewport();
    const auto unlocked = [this](bool expected) {
        return [=, this] { EXPECT_EQ(database()->GetViewModification(), expected ? 1 : 0); };
    };
    // The setting is read at three points: 0 while panning, 1 once the window is chosen and 0
    // again after its release, before the command has ended.
    type(typedHere("PAN"), anotherDrawingThatCloses(), unlocked(false), choose("Zoom Window"), unlocked(true),
         down({300, 200}), to({400, 250}), to({500, 300}), up({500, 300}), unlocked(false), "");
    EXPECT_EQ(database()->GetViewModification(), 0);
}

TEST_F(PanZoom, ZoomFitFitsTheDrawingItsCommandRunsInThoughAnotherWasActive)
{
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
    ASSERT_EQ(ACTIVE_DOCUMENT(), other);
    const OdGiCamera otherBefore = other->GetActiveView()->GetCamera();
    // The drag first pushes the drawing off the centre, so that the fit has something to correct.
    type(typedHere("PAN"), down({400, 300}), to({700, 550}), up({700, 550}), choose("Zoom Fit"), typedHere(""));
    // The line spans (0,0) to (10,5), so a fitted view shows (5, 2.5) at its centre, here within
    // two pixels.
    const QPointF middle = view().WorldToScreen({5, 2.5, 0});
    EXPECT_NEAR(middle.x(), centre().x(), 2);
    EXPECT_NEAR(middle.y(), centre().y(), 2);
    EXPECT_TRUE(other->GetActiveView()->GetCamera() == otherBefore) << "the drawing shown was zoomed";
    documents.CloseDocument(other);
}

TEST_F(PanZoom, ZoomFitAfterADragCentresTheDrawingAgainAndLeavesAMarginRoundIt)
{
    // Dragged away by (300,250) pixels first, so that a fit that did nothing would fail.
    type("PAN", down({400, 300}), to({700, 550}), up({700, 550}), choose("Zoom Fit"), "");
    const QPointF middle = view().WorldToScreen({5, 2.5, 0});
    EXPECT_NEAR(middle.x(), centre().x(), 2);
    EXPECT_NEAR(middle.y(), centre().y(), 2);
    // The ends of the line are the corners of the drawing's extents, so their pixels give the size
    // at which the drawing is shown.
    const QPointF first = view().WorldToScreen({0, 0, 0});
    const QPointF last = view().WorldToScreen({10, 5, 0});
    const QSizeF screen = view().GetScreenExtents().size();
    // The side that limits the fit shows the drawing across all but its margin.
    const double filled =
        std::max(std::abs(last.x() - first.x()) / screen.width(), std::abs(last.y() - first.y()) / screen.height());
    // The larger of the two shares belongs to the side that limits the fit. A margin of 1.02
    // leaves 1 / 1.02, about 0.98 of the screen, to the drawing.
    EXPECT_NEAR(filled, 1 / 1.02, 1e-3);
}

TEST_F(PanZoom, APanShowsTheClosedHandWhileTheDragRunsAndTheOpenHandBetweenDrags)
{
    const BehindAnother areas(*document);
    std::vector<std::string> seen;
    const auto look = [&] { seen.push_back(areas.cursors().first); };
    const QPointF start = centre();
    // Four looks: before the press, after it but before any move, during the drag, and after the
    // release. The closed hand has to come with the press and not wait for the first move.
    type(typedHere("PAN"), look, down(start), look, to(start + QPointF(30, 20)), look, up(start + QPointF(30, 20)),
         look, typedHere(""));
    EXPECT_THAT(seen, ElementsAre("open hand", "closed hand", "closed hand", "open hand"));
}

// In a locked viewport the sheet is panned and zoomed, and so is it fitted: the viewport keeps its scale.
TEST_F(PanZoom, ZoomFitInALockedViewportFitsTheSheetAndLeavesTheViewportAsItWas)
{
    workInALockedViewport();
    ASSERT_TRUE(view().IsLocked());
    // Opens the viewport afresh at each call, so that the scale read after the fit is the current
    // one and no object is held open during the command.
    const auto viewport = [this] { return database()->activeViewportId().openAs<OdDbViewport>(); };
    const double scale = viewport()->customScale();
    const OdGiCamera inside = view().GetCamera();
    CLuView& sheet = *GetLuViewForZoomPan(document);
    // A copy, because sheet is a reference whose camera the fit changes.
    const OdGiCamera sheetBefore = sheet.GetCamera();
    // No drag comes first: the sheet's view just has to differ from what it was, while everything
    // about the viewport stays.
    type("PAN", choose("Zoom Fit"), "");
    EXPECT_THAT(view().GetTarget(), IsNear(inside.target)) << "the locked viewport was panned";
    EXPECT_NEAR(view().GetFieldHeight(), inside.fieldHeight, 1e-9) << "the locked viewport was zoomed";
    EXPECT_DOUBLE_EQ(viewport()->customScale(), scale);
    EXPECT_FALSE(sheet.GetCamera() == sheetBefore) << "the sheet was not fitted";
}

TEST_F(PanZoom, TheCursorsShowOnTheViewOfTheDrawingItsCommandRunsInThoughAnotherIsActive)
{
    QWidget own;
    QWidget shown;
    document->SetViewWidget(&own);
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
    other->SetViewWidget(&shown);
    ASSERT_EQ(ACTIVE_DOCUMENT(), other);
    struct Seen {
        Qt::CursorShape own;
        Qt::CursorShape shown;
    };
    std::vector<Seen> seen;
    const auto look = [&] { seen.push_back({own.cursor().shape(), shown.cursor().shape()}); };
    type(typedHere("PAN"), look, typedHere(""), look);
    // Both drawings let go of the widgets before these, being local, end with the test; the other
    // drawing does so before it is closed.
    other->SetViewWidget(nullptr);
    documents.CloseDocument(other);
    document->SetViewWidget(nullptr);

    // Ends the test here if a look is missing, because the lines below index into the list.
    ASSERT_EQ(seen.size(), 2u);
    // The hand while the command waits for a drag, the blank cursor once it has ended; the drawing shown keeps its
    // arrow.
    EXPECT_EQ(seen[0].own, Qt::BitmapCursor);
    EXPECT_EQ(seen[1].own, Qt::BlankCursor);
    EXPECT_EQ(seen[0].shown, Qt::ArrowCursor);
    EXPECT_EQ(seen[1].shown, Qt::ArrowCursor);
}

TEST_F(PanZoom, ARightClickShowsNoMenuWhileANoteIsEditedInTheDrawingItsCommandRunsIn)
{
    // Each call opens a note, a second drawing and the command anew and clears the first two away,
    // so the order of the two lines does not matter.
    EXPECT_FALSE(rightClickShowsAMenuWhileANoteIsEdited("PAN", true));
    EXPECT_TRUE(rightClickShowsAMenuWhileANoteIsEdited("PAN", false));
}

// The drawing area shown keeps its own cursor all along.
TEST_F(PanZoom, TheZoomCursorTheHandOfAMiddleDragAndTheArrowOfAZoomWindowShowOnTheViewOfTheDrawingItsCommandRunsIn)
{
    const BehindAnother areas(*document);
    ASSERT_EQ(ACTIVE_DOCUMENT(), areas.other());
    using Seen = std::pair<std::string, std::string>;
    std::vector<Seen> seen;
    const auto look = [&] { seen.push_back(areas.cursors()); };
    const QPointF start = centre();
    const QPointF end = centre() + QPointF(50, -40);
    // Gives the first four looks: zoom cursor, closed hand during the middle drag, zoom cursor
    // again after it, and blank once the command has ended.
    type(typedHere("ZOOM"), typedHere(""), look, down(start, Qt::MiddleButton), to(end), look,
         up(end, Qt::MiddleButton), look, typedHere(""), look);
    // Gives the last three: the arrow while the window is awaited, the open hand when the window
    // is done and panning is back, and blank at the end.
    type(typedHere("PAN"), choose("Zoom Window"), look, down({300, 200}), to({500, 300}), up({500, 300}), look,
         typedHere(""), look);
    // The second name in each pair is the cursor of the active drawing's area, which has to stay
    // the arrow throughout.
    EXPECT_THAT(seen, ElementsAre(Seen{"zoom", "arrow"}, Seen{"closed hand", "arrow"}, Seen{"zoom", "arrow"},
                                  Seen{"blank", "arrow"}, Seen{"arrow", "arrow"}, Seen{"open hand", "arrow"},
                                  Seen{"blank", "arrow"}));
}

// In a locked viewport the sheet is panned and zoomed, as it is fitted there: the viewport keeps its view and scale.
TEST_F(PanZoom, ADragInALockedViewportMovesTheSheetAndLeavesTheViewportAsItWas)
{
    workInALockedViewport();
    ASSERT_TRUE(view().IsLocked());
    const auto viewport = [this] { return database()->activeViewportId().openAs<OdDbViewport>(); };
    const double scale = viewport()->customScale();
    const OdGiCamera inside = view().GetCamera();
    const CLuView& sheet = *GetLuViewForZoomPan(document);
    const QPointF start(400, 400);
    // The drag goes 60 pixels across and 150 up, because a zoom answers to the vertical part alone
    // and a purely sideways drag would leave the sheet unchanged.
    const QPointF end(460, 250);
    struct Row {
        const char* drag;
        CLuPanZoomTracker::_TrackerType type;
        Qt::MouseButton button;
    };
    // The third row drags with the middle button in the zoom state, which pans, so it tests
    // another path than the second row.
    for (const Row& row :
         {Row{"pan", CLuPanZoomTracker::ePan, Qt::LeftButton}, Row{"zoom", CLuPanZoomTracker::eZoom, Qt::LeftButton},
          Row{"middle drag in zoom", CLuPanZoomTracker::eZoom, Qt::MiddleButton}}) {
        // Taken anew in each row, since the row before has already moved the sheet.
        const OdGiCamera sheetBefore = sheet.GetCamera();
        ask(
            [&] {
                // Built inside the request for each row, so that no state is carried from one kind
                // of drag to the next.
                CLuPanZoomTracker tracker(row.type, false, document.get());
                CLuUserIO::Trackers trackers{&tracker};
                return io()->WaitForTrackers("Drag", &trackers);
            },
            down(start, row.button), to(end), up(end, row.button), "");
        EXPECT_FALSE(sheet.GetCamera() == sheetBefore) << row.drag << ": the sheet did not move";
        EXPECT_THAT(view().GetTarget(), IsNear(inside.target)) << row.drag << ": the locked viewport was panned";
        EXPECT_NEAR(view().GetFieldHeight(), inside.fieldHeight, 1e-9)
            << row.drag << ": the locked viewport was zoomed";
        // The scale is checked next to the field height because it is stored with the viewport in
        // the drawing, while the height comes from the view.
        EXPECT_DOUBLE_EQ(viewport()->customScale(), scale) << row.drag;
    }
}
