/*
 * Drives the orbit tracker with drags, menu choices and direct updates and checks the direction of
 * the view, the pivot, the chosen part of the circle and the picture drawn. The tracker belongs to
 * the fixture and survives each request, so its mode, radii and pivot can be read after the
 * command has ended. Two kinds of time are in play: a replaced clock that moves when a step says
 * so, which decides whether a release is quick, and real waiting, which lets the continuous orbit
 * tick. A drag of 240 pixels, the big radius in this view, stands for a quarter turn, and the
 * other expected angles follow from it.
 */
#include "NavigationTest.h"

#include "kernel/core/LuClock.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuViewManager.h"
#include "support/sdk/Matchers.h"
#include "trackers/navigation/LuOrbitTracker.h"

#include <QPainter>
#include <QTest>

using namespace testing;

namespace {

using Orbit = CLuOrbitTracker;

class Orbiting : public NavigationTest {
protected:
    Orbiting()
    {
        // The size is fixed because the circles depend on it: 800 by 600 puts the centre at (400,
        // 300) and gives the big circle a radius of 240 pixels.
        document->GetViewManager()->SetSize({800, 600});
        // The tests that call the tracker without a request need the view set beforehand.
        tracker.SetView(&view());
    }

    /// Runs the steps while the tracker follows the mouse in a command of its own.
    template <class... Steps>
    void orbit(int mode, Steps... steps)
    {
        // Set before the request starts, so that the first event already meets the wanted mode.
        tracker.SetMode(mode);
        ask(
            [this] {
                CLuUserIO::Trackers trackers{&tracker};
                return io()->WaitForTrackers("Orbit", &trackers);
            },
            steps...);
    }
    UserStep wait(int milliseconds)
    {
        // Moves the replaced clock alone; no real time passes and no timer fires.
        return [=, this] { now += milliseconds; };
    }
    OdGeVector3d direction() const { return view().GetViewDirection(); }

    // Declared before the clock that reads it, so that it exists when the override is set up and
    // outlives it at the end.
    std::int64_t now = 0;
    CLuClockOverride clock{[this] { return now; }};
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    CLuOrbitTracker tracker;
    const QPointF centre{400, 300};
};

} // namespace

TEST_F(Orbiting, TakesItsCirclesFromTheViewAndTurnsAboutTheMiddleOfWhatItShows)
{
    orbit(Orbit::eHorizontal, to(centre), down(centre), to(centre + QPointF(240, 0)), up(centre + QPointF(240, 0)), "");
    // The three lengths are tied together: the small circles have a twelfth of the big radius, 240
    // / 12 = 20, and the orb 0.6 of the small one, 12.
    EXPECT_DOUBLE_EQ(tracker.GetBigRadius(), 240);
    EXPECT_DOUBLE_EQ(tracker.GetSmallRadius(), 20);
    EXPECT_DOUBLE_EQ(tracker.GetOrbRadius(), 12);
    // The line runs from (0,0) to (10,0), so its middle is (5,0,0).
    EXPECT_THAT(tracker.GetPivot(), IsNear({5, 0, 0}));
}

TEST_F(Orbiting, ADragAcrossTheBigRadiusTurnsAQuarterTurn)
{
    struct Row {
        int mode;
        QPointF drag;
        /// Seen from above, since a constrained orbit turns about world Z.
        bool flat;
    };
    for (const Row& row : {Row{Orbit::eHorizontal, {240, 0}, false}, Row{Orbit::eVertical, {0, -240}, false},
                           Row{Orbit::eConstrained, {-240, 0}, true}}) {
        // The camera is set anew for each row, since the drag of the row before has turned the
        // view.
        OdGiCamera camera = view().GetCamera();
        // The camera looks down at 45 degrees. The up vector (0,1,1) is at right angles to the
        // offset (0,-1,1), as their product is -1 + 1 = 0.
        camera.position = camera.target + OdGeVector3d(0, -1, 1).normal() * 50;
        camera.upVector = OdGeVector3d(0, 1, 1).normal();
        view().SetCamera(camera);
        // A quarter turn about Z from this tilted view changes the direction itself by 60 degrees
        // and not 90: the product of (0,-1,1) and (1,0,1), both made unit length, is 1/2. With z
        // left out the angle measured is the turn itself.
        const auto seen = [&] { return row.flat ? OdGeVector3d(direction().x, direction().y, 0) : direction(); };
        const OdGeVector3d before = seen();
        orbit(row.mode, to(centre), down(centre), to(centre + row.drag), up(centre + row.drag), "");
        EXPECT_NEAR(seen().angleTo(before), M_PI / 2, 1e-9) << row.mode;
        // A default point is (0,0), so this asks that the pivot projects to some real place on the
        // screen.
        EXPECT_THAT(view().WorldToScreen(tracker.GetPivot()), Not(Eq(QPointF())));
    }
}

TEST_F(Orbiting, MovesOfTwoPixelsAddUpUntilTheyAreLonger)
{
    // The moves are measured from the press. (2,0) is 2 pixels long and (1,1) about 1.4, so both
    // are held back; (6,0) is longer and counts in full, giving 6 / 240 of 90 degrees = 2.25
    // degrees, with nothing lost for the pixels held back.
    const OdGeVector3d before = direction();
    const auto unchanged = [&] { EXPECT_TRUE(direction().isEqualTo(before)); };
    orbit(
        Orbit::eHorizontal, to(centre), down(centre), to(centre + QPointF(2, 0)), unchanged, to(centre + QPointF(1, 1)),
        unchanged, to(centre + QPointF(6, 0)),
        [&] { EXPECT_NEAR(direction().angleTo(before), 6 / 240.0 * M_PI / 2, 1e-12); }, up(centre), "");
}

TEST_F(Orbiting, AConstrainedTiltStopsAtThePole)
{
    OdGiCamera camera = view().GetCamera();
    // Starts 45 degrees from the pole. As 240 pixels are 90 degrees, 120 pixels of tilt reach it,
    // so the first move of 200 would already pass it and the later ones, 500 and 590, go far
    // beyond.
    camera.position = camera.target + OdGeVector3d(0, -1, 1).normal() * 50;
    camera.upVector = OdGeVector3d(0, 1, 1).normal();
    view().SetCamera(camera);
    orbit(
        Orbit::eConstrained, to(centre), down(centre), to(centre + QPointF(0, 200)), to(centre + QPointF(0, 500)),
        [&] { EXPECT_NEAR(direction().angleTo(OdGeVector3d::kZAxis), 0, 1e-9); }, to(centre + QPointF(0, 590)),
        up(centre + QPointF(0, 590)), "");
    // Checked again after the release, since the end of the drag must not let the view slip off
    // the pole.
    EXPECT_NEAR(direction().angleTo(OdGeVector3d::kZAxis), 0, 1e-9);
}

TEST_F(Orbiting, EveryConstrainedDragBeginsWithWorldZUpOnTheScreen)
{
    OdGiCamera camera = view().GetCamera();
    camera.position = camera.target + OdGeVector3d(1, -1, 1).normal() * 50;
    // The up vector is chosen so that world Z stands askew on the screen before the press.
    camera.upVector = OdGeVector3d(1, 0, 0);
    view().SetCamera(camera);
    // There is no move between press and release: the press alone has to set the view upright.
    orbit(Orbit::eConstrained, to(centre), down(centre), up(centre), "");
    // World Z is carried into eye coordinates, where x points right and y up on the screen;
    // upright means no x part and a positive y.
    OdGeVector3d z = OdGeVector3d(OdGeVector3d::kZAxis).transformBy(view().GetWorldToEyeTransform());
    EXPECT_NEAR(z.x, 0, 1e-9);
    EXPECT_GT(z.y, 0);
}

TEST_F(Orbiting, AContinuousOrbitGoesOnAfterAQuickReleaseOnly)
{
    // Builds a step that compares the direction before and after a real wait, with the expected
    // outcome copied into it.
    const auto turning = [&](bool expected) {
        return [=, this] {
            const OdGeVector3d before = direction();
            // Waiting this way keeps the event loop running, which the ticks of the worker need; a
            // plain sleep would stop them.
            QTest::qWait(3 * CLuContinuousOrbitWorker::kTickMilliseconds);
            EXPECT_EQ(!direction().isEqualTo(before), expected);
            if (expected) {
                // Each tick repeats twice the last step of the drag, 10 pixels.
                const double ticks = direction().angleTo(before) / (20 / 240.0 * M_PI / 2);
                // A tick of 20 pixels turns 20 / 240 of 90 degrees = 7.5 degrees. How many ticks
                // fit into the wait depends on the machine, so a whole number of them is asked
                // for, and at least one.
                EXPECT_NEAR(ticks, std::round(ticks), 1e-6);
                EXPECT_GE(ticks, 1);
            }
        };
    };
    const QPointF left = centre - QPointF(100, 0);
    // The first release comes 999 ms after the last move and the view goes on turning until the
    // next press stops it. The second drag is released after 1000 ms, which is already too long,
    // and the view stands still.
    orbit(Orbit::eContinuous, to(left), down(left), to(left + QPointF(10, 0)), to(left + QPointF(20, 0)), wait(999),
          up(left + QPointF(20, 0)), turning(true), down(left), turning(false), up(left), to(left + QPointF(5, 0)),
          down(left + QPointF(5, 0)), to(left + QPointF(15, 0)), wait(1000), up(left + QPointF(15, 0)), turning(false),
          "");
}

TEST_F(Orbiting, ChoosingContinuousOrbitKeepsTheViewTurningAndAnyOtherOrbitStopsIt)
{
    // Returns whether the view has turned, where the test above builds a step, because the outcome
    // is needed between two calls within a single step.
    const auto turning = [&] {
        const OdGeVector3d before = direction();
        QTest::qWait(3 * CLuContinuousOrbitWorker::kTickMilliseconds);
        return !direction().isEqualTo(before);
    };
    const QPointF left = centre - QPointF(100, 0);
    // Both flags start with the value that fails, so the test cannot pass if the step that sets
    // them is not reached.
    bool afterContinuous = false;
    bool afterFree = true;
    orbit(
        Orbit::eContinuous, to(left), down(left), to(left + QPointF(20, 0)), up(left + QPointF(20, 0)),
        [&] {
            // The view is still turning from the release when this is called, so what is tested is
            // that choosing the mode again does not stop it.
            tracker.onOrbitContinuous();
            afterContinuous = turning();
            tracker.onOrbitFree();
            afterFree = turning();
        },
        "");
    EXPECT_TRUE(afterContinuous);
    EXPECT_FALSE(afterFree);
    EXPECT_EQ(tracker.GetMode(), Orbit::eFree);
}

TEST_F(Orbiting, AnEmbeddedWindowsOrbitIgnoresTheMenuRequestAndGoesOnWithThePress)
{
    tracker.SetMode(Orbit::eEmbedded);
    const OdGeVector3d before = direction();
    // In these calls the second flag goes with a move, the third with the button held, the fourth
    // with its release and the last with the request for a menu. This first call is a plain move,
    // so that the tracker has seen the mouse before the press.
    tracker.UpdateImpl(view().ScreenToWorld(centre), false, true, false, false, false, false, false);
    tracker.UpdateImpl(view().ScreenToWorld(centre), false, false, true, false, false, false, true);
    EXPECT_FALSE(openMenu());
    tracker.UpdateImpl(view().ScreenToWorld(centre + QPointF(50, 0)), false, true, true, false, false, false, false);
    EXPECT_FALSE(direction().isEqualTo(before)) << "the press started a drag";

    // The drag is ended before the mode changes, so the next press starts afresh.
    tracker.UpdateImpl(view().ScreenToWorld(centre), false, false, false, true, false, false, false);
    tracker.SetMode(Orbit::eFree);
    tracker.UpdateImpl(view().ScreenToWorld(centre), false, false, true, false, false, false, true);
    QMenu* menu = openMenu();
    EXPECT_TRUE(menu) << "in any other mode the request opens the menu";
    // The expectation above does not end the test, so the pointer may still be null here.
    if (menu)
        menu->hide();
}

TEST_F(Orbiting, TheCursorShowsWhatAFreeDragWouldDo)
{
    struct Row {
        QPointF at;
        int subMode;
    };
    // With the centre at (400,300), the first four points lie 240 pixels from it, in the middles
    // of the small circles. (450,350) is about 71 away and inside the big circle; (780,580) is
    // about 472 away and outside.
    const std::vector<Row> rows = {{{400, 60}, Orbit::eTilt},      {{400, 540}, Orbit::eTilt},
                                   {{160, 300}, Orbit::eTurn},     {{640, 300}, Orbit::eTurn},
                                   {{450, 350}, Orbit::eFreeTurn}, {{780, 580}, Orbit::eRoll}};
    std::vector<UserStep> steps;
    for (const Row& row : rows) {
        steps.push_back(to(row.at));
        // The step keeps a reference to the row, which is an element of rows and lives until the
        // steps have run; looping over copies would leave it dangling.
        steps.push_back([&] { EXPECT_EQ(tracker.GetSubMode(), row.subMode) << row.at.x() << "," << row.at.y(); });
    }
    steps.push_back(to({400, 60}));
    steps.push_back(down({400, 60}));
    // (700,300) is 300 pixels from the centre, outside the circles, where hovering would mean a
    // roll. During a drag the choice made at the press has to hold.
    steps.push_back(to({700, 300}));
    steps.push_back([&] { EXPECT_EQ(tracker.GetSubMode(), Orbit::eTilt); });
    steps.push_back(up({700, 300}));
    steps.push_back("");
    tracker.SetMode(Orbit::eFree);
    // The steps are gathered in a vector at run time, so they cannot go through orbit, which takes
    // them as separate arguments.
    runAsCommand(
        [this] {
            CLuUserIO::Trackers trackers{&tracker};
            return io()->WaitForTrackers("Orbit", &trackers);
        },
        steps);
}

TEST_F(Orbiting, WithoutTheAutomaticPivotItTurnsAboutThePressOrTheOrigin)
{
    odSetVar(OdVar::ORBITAUTOTARGET, 0);
    // The point on the XY plane below the cursor is taken before the drag, because the same pixel
    // shows another point once the view has turned.
    const OdGePoint3d pressed = view().ScreenToPlane(centre, OdGePlane()).value();
    orbit(Orbit::eConstrained, to(centre), down(centre), to(centre + QPointF(50, 0)), up(centre), "");
    EXPECT_THAT(tracker.GetPivot(), IsNear(pressed));
    // The same tracker is used again, so the pivot has to move from the pressed point to the
    // origin and not linger from the first drag.
    orbit(Orbit::eConstrainedAboutOrigin, down(centre), to(centre + QPointF(50, 0)), up(centre), "");
    EXPECT_THAT(tracker.GetPivot(), IsNear({0, 0, 0}));
}

TEST_F(Orbiting, TheMenuSwitchesModesAndTheAutomaticPivot)
{
    const auto entries = [&](QStringList expected) {
        return [=, this] {
            // The button is released only after the menu has been read and hidden, so that the
            // menu is not open when the next step begins.
            mouse(QEvent::MouseButtonPress, centre, Qt::RightButton)();
            QMenu* menu = openMenu();
            ASSERT_TRUE(menu);
            EXPECT_EQ(entriesOf(*menu), expected);
            menu->hide();
            QApplication::processEvents();
            mouse(QEvent::MouseButtonRelease, centre, Qt::RightButton)();
        };
    };
    // At 2 the entry for the automatic pivot shows unchecked; choosing it turns 2 into 1, which
    // the second list shows with a star.
    odSetVar(OdVar::ORBITAUTOTARGET, 2);
    // The expected texts carry two blanks in "Vertical  Orbit" and "Horizontal  Orbit", and the
    // comparison is exact.
    orbit(Orbit::eConstrained,
          entries({"Exit", "-", "Constrained Orbit*", "Free Orbit", "Continuous Orbit", "Vertical  Orbit",
                   "Horizontal  Orbit", "-", "Orbit Auto-target"}),
          choose("Free Orbit"), choose("Orbit Auto-target"),
          entries({"Exit", "-", "Constrained Orbit", "Free Orbit*", "Continuous Orbit", "Vertical  Orbit",
                   "Horizontal  Orbit", "-", "Orbit Auto-target*"}),
          choose("Exit"));
    EXPECT_EQ(odGetVar(OdVar::ORBITAUTOTARGET), 1);
    EXPECT_EQ(tracker.GetMode(), Orbit::eFree);
    EXPECT_THAT(prompt(), HasSubstr("Command"));
}

TEST_F(Orbiting, ARightClickShowsNoMenuWhileANoteIsEditedInTheDrawingItsCommandRunsIn)
{
    // Each call makes and closes its own second drawing, so the two start from the same state.
    EXPECT_FALSE(rightClickShowsAMenuWhileANoteIsEdited("ROLLVIEW", true));
    EXPECT_TRUE(rightClickShowsAMenuWhileANoteIsEdited("ROLLVIEW", false));
}

TEST_F(Orbiting, ASingleDragEndsTheCommandAndEscapeLeavesTheDrawingAsItWas)
{
    bool askedAfterTheDrag = false;
    // The last step stands where other tests give the empty answer. It is not to be reached, since
    // the release has to end the request by itself.
    orbit(Orbit::eSingleDrag, to(centre), down(centre), to(centre + QPointF(50, 50)), up(centre + QPointF(50, 50)),
          [&] { askedAfterTheDrag = true; });
    EXPECT_FALSE(askedAfterTheDrag) << "the request ends as the button comes up";
    EXPECT_FALSE(io()->GetRequest());
    type("ROLLVIEW", to(centre), down(centre), to(centre + QPointF(80, -30)), "^C");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({0, 0}, {10, 0})));
    // The view keeps its turn: neither the end of the first command nor Escape in the second
    // brings back the look straight down.
    EXPECT_FALSE(direction().isEqualTo(OdGeVector3d::kZAxis));
}

TEST_F(Orbiting, AViewClippedToALineTurnsNot)
{
    const CLuViewPtr flat = odNew<CLuView>(database()->getModelSpaceId());
    // The clip has two points at the same height, so the area shown is 190 pixels wide and has no
    // height. That leaves a big radius of 0 and no length to measure a drag against.
    flat->SetScreen({0, 0, 400, 300}, QPolygonF(QVector<QPointF>{{10, 10}, {200, 10}}));
    const OdGiCamera before = flat->GetCamera();
    tracker.SetView(flat.get());
    // Each mode gets a whole gesture of move, press, drag and release, so that no drag is left
    // running for the next mode.
    for (const int mode : {Orbit::eConstrained, Orbit::eFree, Orbit::eHorizontal, Orbit::eContinuous}) {
        tracker.SetMode(mode);
        tracker.UpdateImpl({1, 1, 0}, false, true, false, false, false, false, false);
        tracker.UpdateImpl({1, 1, 0}, false, false, true, false, false, false, false);
        tracker.UpdateImpl({50, 20, 0}, false, true, true, false, false, false, false);
        tracker.UpdateImpl({50, 20, 0}, false, false, false, true, false, false, false);
    }
    EXPECT_DOUBLE_EQ(tracker.GetBigRadius(), 0);
    // An exact comparison, which would also catch a camera spoilt by a division by zero.
    EXPECT_TRUE(flat->GetCamera() == before);
}

TEST_F(Orbiting, DrawsItsCirclesByModeAndAnOpaqueOrbAtThePivotWhileDragging)
{
    const auto paint = [&](bool shift) {
        QImage image(800, 600, QImage::Format_ARGB32);
        // The ground is transparent, so the alpha of a pixel tells whether anything was drawn
        // there.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        CLuTrackerContext context(document, &view(), &painter);
        tracker.DrawImpl(&context, nullptr, {100, 100}, shift);
        tracker.drawOrb(&context);
        // Painting has to be finished before the image is handed back.
        painter.end();
        return image;
    };
    const QRgb green = qRgba(0, 255, 0, 255);
    // The rim of the big circle, and the tops of the small circles at the top and on the left.
    const auto circled = [&](const QImage& image) {
        // (640,300) is the right rim, 400 + 240. The upper small circle has its middle at (400,60)
        // and its top 20 higher, at (400,40); the left one has its middle at (160,300) and its top
        // at (160,280).
        return image.pixel(640, 300) == green && image.pixel(400, 40) == green && image.pixel(160, 280) == green;
    };
    // Shift brings the circles to both constrained orbits, while continuous and embedded orbits
    // show none even with it.
    const struct {
        int mode;
        bool shift;
        bool circles;
    } rows[] = {{Orbit::eFree, false, true},       {Orbit::eConstrained, false, false},
                {Orbit::eConstrained, true, true}, {Orbit::eConstrainedAboutOrigin, true, true},
                {Orbit::eContinuous, true, false}, {Orbit::eEmbedded, true, false}};
    // One move without a button comes first, so that the tracker has taken its circles from the
    // view before anything is painted.
    tracker.UpdateImpl(view().ScreenToWorld(centre), false, true, false, false, false, false, false);
    for (const auto& row : rows) {
        tracker.SetMode(row.mode);
        EXPECT_EQ(circled(paint(row.shift)), row.circles) << row.mode << " " << row.shift;
    }

    tracker.SetMode(Orbit::eFree);
    const QPoint pivot = view().WorldToScreen({5, 0, 0}).toPoint();
    // 9 pixels to the side lies within the orb's radius of 12, so this pixel would be covered if
    // the orb were drawn already.
    EXPECT_EQ(qAlpha(paint(false).pixel(pivot + QPoint(9, 0))), 0) << "no orb before the press";
    tracker.UpdateImpl(view().ScreenToWorld(centre), false, false, true, false, false, false, false);
    ASSERT_THAT(tracker.GetPivot(), IsNear({5, 0, 0}));
    const QImage dragging = paint(false);
    EXPECT_EQ(qAlpha(dragging.pixel(pivot + QPoint(9, 0))), 255) << "the orb's rim shows no drawing through it";
    // The small radius is 20, so the orb reaches 0.6 * 20 = 12 pixels from the pivot, and 14 is
    // just outside it.
    EXPECT_EQ(qAlpha(dragging.pixel(pivot + QPoint(14, 0))), 0) << "the orb is 0.6 of the small radius";
    // The shading changes the colour from pixel to pixel, so the test compares the channels with
    // one another and asks for no exact value.
    const QColor shaded = dragging.pixelColor(pivot);
    EXPECT_GT(shaded.green(), 2 * std::max(shaded.red(), shaded.blue())) << "a lit green orb";
}
