/*
 * Runs requests for points, lengths, angles and integers against a scripted user and checks the
 * result code, the value written and the command history. A request is a callable that prompts
 * through io() and stores its answer in a variable the test can read. ask runs it with a list of
 * steps: typed text, clicks, cursor moves, or functions that act while the request is still open.
 * A refused answer makes the request go on to the next step, so a list often ends with the one
 * answer that is accepted. Database variables, view and history carry over between requests within
 * a test, so the order of settings and requests matters.
 */
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/Matchers.h"

#include <QTimer>

#include <limits>
#include <numbers>

using testing::HasSubstr;
using testing::Not;

namespace {

// Both members keep their value from one request to the next. A request that fails can therefore
// leave an earlier answer in them, which is why many tests check the result code as well.
class Requests : public DocumentTest {
protected:
    // The closure holds its own copy of base, so the pointer handed to GetPoint stays valid for as
    // long as the closure lives, even when the caller passed a temporary. With no base the request
    // gets a null pointer.
    std::function<int()> forPoint(std::optional<OdGePoint3d> base = std::nullopt)
    {
        return [=, this] { return io()->GetPoint("Point", nullptr, base ? &*base : nullptr, &point); };
    }

    OdGePoint3d point;
    double number = 0;
};

} // namespace

TEST_F(Requests, ReadTypedPointsInTheUsersCoordinates)
{
    {
        const OdDbObjectPtr viewport = database()->activeViewportId().safeOpenObject(OdDb::kForWrite);
        // Puts the user's origin at (10, 0), with the user's x axis along world y and the y axis
        // along world -x. Typed "1,2" is then (10, 0) + 1·(0, 1) + 2·(-1, 0) = (8, 1).
        viewport->queryX<OdAbstractViewPE>()->setUcs(viewport, {{10, 0, 0}, {0, 1, 0}, {-1, 0, 0}});
    }
    // "#" keeps the user's coordinates while "*" means world ones, so "*1,2" stays (1, 2).
    // Relative answers start at the last point but follow the user's axes: "@2<90" goes 2 along
    // the user's y axis, from (5, 5) to (3, 5).
    const std::pair<const char*, TestPoint> answers[] = {
        {"1,2", {8, 1}}, {"1,2,3", {8, 1, 3}}, {"#1,2", {8, 1}},  {"*1,2", {1, 2}},
        {"@", {5, 5}},   {"@1,0", {5, 6}},     {"@2<90", {3, 5}}, {"2<0", {10, 2}},
    };
    for (const auto& [typed, expected] : answers) {
        // Set anew for each case, so that the "@" answers start from (5, 5) whatever an earlier
        // request left there.
        database()->set(OdVar::LASTPOINT, {5, 5, 0});
        EXPECT_EQ(ask(forPoint(), typed), LuResult::kNormal) << typed;
        EXPECT_THAT(point, IsNear(expected)) << typed;
    }
}

TEST_F(Requests, AskAgainAfterGarbageAndFailWhenInputHasEnded)
{
    // Four kinds of refusal come before the good answer: no number at all, a missing coordinate, a
    // finite number too large to use, and one that is not a number.
    EXPECT_EQ(ask(forPoint(), "banana", "1,,", "1e300,0", "nan,1", "3,4"), LuResult::kNormal);
    EXPECT_THAT(point, IsNear({3, 4}));
    EXPECT_THAT(history(), HasSubstr("Point: banana\nRequires a point"));
    // With nothing left after the refused answer, the request ends as cancelled instead of asking
    // for ever.
    EXPECT_EQ(ask(forPoint(), "banana"), LuResult::kCancel);
}

TEST_F(Requests, TellKeywordsFromNumbers)
{
    // The keywords are set right before the prompt on every run, so no case relies on them
    // outlasting a request.
    const auto forRadius = [&] {
        io()->SetKeywords(0, {"3Point", "uniform Scale", "Undo"});
        return io()->GetDist("Radius", nullptr, nullptr, &number);
    };
    // Capitals mark the abbreviation: "u" begins both "uniform Scale" and "Undo", but goes to
    // Undo, whose capital it is, while "s" finds the capital inside "uniform Scale". "uni" is long
    // enough to match from the start. The name reported has a leading underscore and no spaces.
    const std::pair<const char*, const char*> keywords[] = {
        {"3p", "_3Point"}, {"u", "_Undo"}, {"s", "_uniformScale"}, {"uni", "_uniformScale"}, {"scale", "_uniformScale"},
        {"_U", "_Undo"},   {"", ""}};
    for (const auto& [typed, keyword] : keywords) {
        EXPECT_EQ(ask(forRadius, typed), LuResult::kKeyword) << typed;
        EXPECT_EQ(io()->GetEnteredKeyword(), keyword) << typed;
    }
    // "3" also begins "3Point", yet it is taken as a number; only "3p" is enough for the keyword.
    EXPECT_EQ(ask(forRadius, "3"), LuResult::kNormal);
    EXPECT_EQ(number, 3);
    EXPECT_THAT(history(), HasSubstr("Radius [3Point/uniform Scale/Undo]: 3\n"));
}

// A beginning that two keywords share is asked again: "o" names neither ON nor OFf.
TEST_F(Requests, AskAgainForABeginningThatTwoKeywordsShare)
{
    const auto forSwitch = [&] {
        io()->SetKeywords(0, {"ON", "OFf", "Tolerance"});
        return io()->GetDist("Switch", nullptr, nullptr, &number);
    };
    // The capitals of OFf make "of" sufficient. Tolerance has one capital and shares its beginning
    // with neither of the others, so "t" will do.
    const std::pair<const char*, const char*> keywords[] = {
        {"on", "_ON"}, {"of", "_OFf"}, {"t", "_Tolerance"}, {"tol", "_Tolerance"}};
    for (const auto& [typed, keyword] : keywords) {
        EXPECT_EQ(ask(forSwitch, typed), LuResult::kKeyword) << typed;
        EXPECT_EQ(io()->GetEnteredKeyword(), keyword) << typed;
    }
    EXPECT_EQ(ask(forSwitch, "o", "off"), LuResult::kKeyword);
    EXPECT_EQ(io()->GetEnteredKeyword(), "_OFf");
    EXPECT_THAT(history(), HasSubstr("Switch [ON/OFf/Tolerance]: o\n"));
}

TEST_F(Requests, KeepToFlagsAndRangesAndGiveTheDefaultForEnter)
{
    int count = 0;
    // The default and the range live in the callable and are passed by address, which is enough
    // because GetInt returns only once the request is over.
    const auto forCount = [&] {
        const int usual = 4;
        const CLuUserIO::CLuRange<int> range{-5, 9};
        io()->SetInputFlags(CLuUserIO::kNoEmpty | CLuUserIO::kNoZero);
        return io()->GetInt("Count", &usual, &count, &range);
    };
    // "0" fails kNoZero although it lies in the range, "10" is above 9, and "2.5" is no integer.
    // The last answer brings in the default 4, even with kNoEmpty set.
    EXPECT_EQ(ask(forCount, "0", "10", "2.5", ""), LuResult::kNormal);
    EXPECT_EQ(count, 4);
    EXPECT_THAT(history(), HasSubstr("Count <4>: 10\nRequires an integer between -5 and 9."));
}

// Asked without a default, an integer is read as typed.
TEST_F(Requests, ReadAnIntegerAskedWithoutADefault)
{
    int count = 0;
    const auto forCount = [&] { return io()->GetInt("Count", nullptr, &count); };
    EXPECT_EQ(ask(forCount, "7"), LuResult::kNormal);
    EXPECT_EQ(count, 7);
    EXPECT_THAT(history(), HasSubstr("Count: 7"));
}

// Each flag refuses its values with its own message, and the rest are taken.
TEST_F(Requests, RefuseNegativeOrZeroLengthsWhereTheFlagsSaySo)
{
    // The answers of a row are given in order to one request, and taken is the value it must end
    // with. A null message means that the row has no text of its own to look for.
    const struct {
        int flags;
        std::vector<UserStep> answers;
        double taken;
        const char* message;
    } cases[] = {
        {CLuUserIO::kNoNegative, {"-2", "0"}, 0, "Length: -2\nThe value must not be negative."},
        {CLuUserIO::kNoNegative, {"3"}, 3, nullptr},
        {CLuUserIO::kNoZero | CLuUserIO::kNoNegative,
         {"-2", "0", "3"},
         3,
         "Length: 0\nThe value must be greater than zero."},
    };
    for (const auto& [flags, answers, taken, message] : cases) {
        const auto forLength = [&, flags = flags] {
            io()->SetInputFlags(flags);
            return io()->GetDist("Length", nullptr, nullptr, &number);
        };
        EXPECT_EQ(runAsCommand(forLength, answers), LuResult::kNormal);
        EXPECT_DOUBLE_EQ(number, taken);
        if (message) {
            EXPECT_THAT(history(), HasSubstr(message));
        }
    }
    // Looked for after the loop, since the history holds the output of all the rows. The same "-2"
    // gets another message once kNoZero joins kNoNegative: the two together ask for more than
    // zero, not merely for a value that is not negative.
    EXPECT_THAT(history(), HasSubstr("Length: -2\nThe value must be greater than zero."));
    EXPECT_THAT(history(), Not(HasSubstr("Length: 3\nThe value")));
}

TEST_F(Requests, MeasureBetweenPoints)
{
    // Without a base point the first point typed becomes the start and a second one is asked for:
    // 3 across and 4 up give 5.
    ask([&] { return io()->GetDist("Length", nullptr, nullptr, &number); }, "1,1", "4,5");
    EXPECT_DOUBLE_EQ(number, 5);
    const OdGePoint3d base(1, 1, 0);
    // From (1, 1) to (1, -3) is straight down, which is reported as three quarters of a turn and
    // not as minus one quarter.
    ask([&] { return io()->GetOrient("Direction", nullptr, &base, &number); }, "1,-3");
    EXPECT_DOUBLE_EQ(number, 3 * kHalfPi);
}

// A bare length leads from a base point: without one, or so large that nothing could be drawn with it, it is asked
// again, as a point beyond every number is.
TEST_F(Requests, AskAgainForADistanceWithoutABasePointOrBeyondEveryUsableNumber)
{
    EXPECT_EQ(ask(forPoint(), "4", "3,4"), LuResult::kNormal);
    EXPECT_THAT(point, IsNear({3, 4}));
    EXPECT_THAT(history(), HasSubstr("Point: 4\nRequires a point"));

    const OdGePoint3d base(1, 1, 0);
    // 1e61 is an ordinary finite double and is refused all the same, so the limit lies well below
    // overflow. The final 4 is added to the base along x: (1 + 4, 1).
    EXPECT_EQ(ask(forPoint(base), "1e300", "-1e300", "1e61", "nan", "inf", "4"), LuResult::kNormal);
    EXPECT_THAT(point, IsNear({5, 1})) << "the last, along the x axis with no cursor";
    EXPECT_THAT(history(), HasSubstr("Point: 1e300\nRequires a point"));

    const auto forLength = [&] { return io()->GetDist("Length", nullptr, nullptr, &number); };
    EXPECT_EQ(ask(forLength, "1e300", "1e61", "-1e300", "2.5"), LuResult::kNormal);
    EXPECT_DOUBLE_EQ(number, 2.5);
    EXPECT_THAT(history(), HasSubstr("Length: 1e300\nRequires"));
}

// The wheel and ZOOM zoom out step by step up to the widest field a view takes, and pan from there: the corners and
// the centre, with ortho and the grid snap on, still give points with finite coordinates, and so does a click.
TEST_F(Requests, GiveFinitePointsAnywhereInAViewZoomedOutAndPannedAsFarAsItGoes)
{
    CLuView& view = *document->GetActiveView();
    // Halving the zoom this often without a limit would take the field past the largest double,
    // which is just under 2^1024, so the finite points below depend on the view stopping by
    // itself.
    constexpr int kWheelSteps = 1200;
    for (int step = 0; step < kWheelSteps; ++step) {
        view.ZoomAt(0.5, {0, 0});
        view.Zoom(0.5);
    }
    // The step is read from the view each time, so every move pans by one whole field, to the
    // right and down.
    for (int step = 0; step < kWheelSteps; ++step)
        view.Dolly({view.GetFieldWidth(), -view.GetFieldHeight(), 0});
    ASSERT_GT(view.GetFieldHeight(), 1e15) << "zoomed out";
    database()->set(OdVar::ORTHOMODE, true);
    database()->set(OdVar::SNAPMODE, true);

    const QRectF screen = view.GetScreenExtents();
    CLuInputPointManager& points = *document->GetInputContext()->GetInputPointManager();
    const OdGePoint3d base = view.GetTarget();
    // The function runs while the request is open, so the base point is there for ortho to hold
    // to. "@0,0" then ends the request.
    ask(
        forPoint(base),
        [&] {
            for (const QPointF pixel : {screen.topLeft(), screen.bottomRight(), screen.center(), screen.topRight()}) {
                points.MoveTo(pixel);
                EXPECT_TRUE(points.GetRawPoint().isFinite());
                EXPECT_TRUE(points.GetCursorPoint().isFinite()) << "on the grid";
                EXPECT_TRUE(points.GetInputPoint().isFinite()) << "held to an axis";
            }
        },
        "@0,0");
    // Read after panning, so that the click lands in the view as it now is. Field height over
    // screen height is the world size of one pixel, which makes the tolerance two pixels at any
    // zoom.
    const OdGePoint3d corner = view.ScreenToWorld(screen.topLeft());
    ask(forPoint(), click({corner.x, corner.y}));
    EXPECT_TRUE(point.isFinite());
    EXPECT_LT(point.distanceTo(corner), view.GetFieldHeight() / screen.height() * 2) << "where it was clicked";
}

// A grid too fine to count this far out leaves the cursor's point unsnapped, where a click then gives a finite point.
TEST_F(Requests, LeaveThePointUnsnappedWhereTheGridIsTooFineToCountSoFarOut)
{
    database()->set(OdVar::SNAPMODE, true);
    // More than 1e9 from the origin, a spacing of 1e-300 would give a cell number above 1e309,
    // beyond the largest double of about 1.8e308.
    database()->set(OdVar::SNAPUNIT, OdGePoint2d(1e-300, 1e-300));
    CLuView& view = *document->GetActiveView();
    for (int step = 0; step < 40; ++step)
        view.ZoomAt(0.5, {0, 0});
    const QRectF screen = view.GetScreenExtents();
    const OdGePoint3d far = view.ScreenToWorld(screen.topLeft() + QPointF(5, 5));
    ASSERT_GT(far.asVector().length(), 1e9);

    EXPECT_EQ(ask(forPoint(), click({far.x, far.y})), LuResult::kNormal);
    EXPECT_TRUE(point.isFinite());
    EXPECT_LT(point.distanceTo(far), view.GetFieldHeight() / screen.height() * 2) << "where it was clicked";
    // The last point is where later "@" answers start, so a value that is not finite would spread
    // from here to the requests that follow.
    EXPECT_TRUE(database()->get(OdVar::LASTPOINT).isFinite());
}

// SNAPANG turns the snap grid and the axes that ortho holds to; far out, a grid too fine to count there turned so
// leaves the point where it was clicked too.
TEST_F(Requests, SnapToAGridAndHoldToAxesTurnedBySnapang)
{
    // Object snaps are off, so that only the grid and ortho can move the clicks.
    odSetVar(OdVar::OSMODE, 0);
    database()->set(OdVar::SNAPANG, std::numbers::pi / 4);
    database()->set(OdVar::SNAPMODE, true);
    // Along the axes turned by 45 degrees the click is about (0.92, -0.78). It rounds to (1, -1)
    // there, which is (√2, 0) in the world.
    ask(forPoint(), click({1.2, 0.1}));
    EXPECT_THAT(point, IsNear({std::numbers::sqrt2, 0})) << "on the turned grid";

    database()->set(OdVar::SNAPMODE, false);
    database()->set(OdVar::ORTHOMODE, true);
    // The click's part along the turned x axis is (3 + 1) / √2 ≈ 2.83, and across it only about
    // 1.41. The longer one is kept, which gives (2, 2).
    ask(forPoint(OdGePoint3d::kOrigin), click({3, 1}));
    EXPECT_THAT(point, IsNear({2, 2})) << "along the turned x axis";

    database()->set(OdVar::ORTHOMODE, false);
    database()->set(OdVar::SNAPMODE, true);
    database()->set(OdVar::SNAPUNIT, OdGePoint2d(1e-300, 1e-300));
    CLuView& view = *document->GetActiveView();
    for (int step = 0; step < 40; ++step)
        view.ZoomAt(0.5, {0, 0});
    const QRectF screen = view.GetScreenExtents();
    const OdGePoint3d far = view.ScreenToWorld(screen.topLeft() + QPointF(5, 5));
    ASSERT_GT(far.asVector().length(), 1e9);
    EXPECT_EQ(ask(forPoint(), click({far.x, far.y})), LuResult::kNormal);
    EXPECT_LT(point.distanceTo(far), view.GetFieldHeight() / screen.height() * 2) << "where it was clicked";
}

// The snap grid lies in the user's coordinates, from SNAPBASE there.
TEST_F(Requests, SnapToAGridOfTheUsersCoordinatesFromItsBase)
{
    {
        const OdDbObjectPtr viewport = database()->activeViewportId().safeOpenObject(OdDb::kForWrite);
        viewport->queryX<OdAbstractViewPE>()->setUcs(viewport, {{10, 0, 0}, {0, 1, 0}, {-1, 0, 0}});
    }
    odSetVar(OdVar::OSMODE, 0);
    database()->set(OdVar::SNAPMODE, true);
    database()->set(OdVar::SNAPUNIT, OdGePoint2d(1, 0.5));
    database()->set(OdVar::SNAPBASE, OdGePoint2d(0.25, 0));
    // World (12.4, 1.3) is (1.3, -2.4) to the user. With x lines at 0.25 + n and y lines at
    // multiples of 0.5 it snaps to (1.25, -2.5), which is (10 + 2.5, 1.25) in the world.
    ask(forPoint(), click({12.4, 1.3}));
    EXPECT_THAT(point, IsNear({12.5, 1.25})) << "1.25 along the user's x axis, 2.5 along the y axis";
}

// While the aids give no finite point (here ortho from a base point beyond every number) the cursor's points stay as
// they last were; a click that still carries such a point is asked again.
TEST_F(Requests, KeepTheLastFinitePointsAndRefuseAClickBeyondEveryNumber)
{
    CLuInputPointManager& points = *document->GetInputContext()->GetInputPointManager();
    constexpr double kBeyond = std::numeric_limits<double>::infinity();
    database()->set(OdVar::ORTHOMODE, true);
    // Leaves (3, 4) as the last finite position, which the next request has to keep even though
    // the cursor moves to (5, 6).
    ask(forPoint(), moveTo({3, 4}), "@");
    ask(
        forPoint(OdGePoint3d(kBeyond, 0, 0)), moveTo({5, 6}),
        [&] {
            EXPECT_THAT(points.GetInputPoint(), IsNear({3, 4}));
            EXPECT_THAT(points.GetCursorPoint(), IsNear({3, 4}));
            EXPECT_EQ(points.GetOrthoPoint(), nullptr);
        },
        "1,1");

    // Pushes the click straight into the queue, past the cursor handling, so that the request
    // itself has to refuse the point.
    const auto clickBeyond = [&] {
        document->GetInputQueue()->Push({.kind = CLuAnswer::Kind::Click, .point = {kBeyond, 0, 0}});
    };
    EXPECT_EQ(ask(forPoint(), clickBeyond, "3,4"), LuResult::kNormal);
    EXPECT_THAT(point, IsNear({3, 4}));
    EXPECT_THAT(history(), HasSubstr("Requires a point"));
}

TEST_F(Requests, TakeABareDistanceTowardsTheCursorUnderOrtho)
{
    database()->set(OdVar::ORTHOMODE, true);
    // The cursor is 2 to the right of the base and 10 below it, so ortho picks the downward
    // direction, and 4 from (1, 1) gives (1, -3).
    ask(forPoint(OdGePoint3d(1, 1, 0)), moveTo({3, -9}), "4");
    EXPECT_THAT(point, IsNear({1, -3}));
}

TEST_F(Requests, SnapClicksButNotTypedPoints)
{
    // The lines cross at (4, 0), away from any end, so the first click can find an end and the
    // second the crossing. The same place typed is left as it is.
    drawing.withLines({{{0, 0}, {10, 0}}, {{4, -5}, {4, 5}}});
    ask(forPoint(), click({9.9, 0.1}));
    EXPECT_THAT(point, IsNear({10, 0}));
    ask(forPoint(), click({4.1, 0.1}));
    EXPECT_THAT(point, IsNear({4, 0}));
    ask(forPoint(), "9.9,0.1");
    EXPECT_THAT(point, IsNear({9.9, 0.1}));

    // A snap named beforehand does apply to a typed point: "8,0" picks the line from 0 to 10,
    // whose middle is (5, 0).
    ask(forPoint(), "mid", "8,0");
    EXPECT_THAT(point, IsNear({5, 0}));
    // The perpendicular is dropped from the base (7, 8), so it meets the line at (7, 0), wherever
    // along the line the click was.
    ask(forPoint(OdGePoint3d(7, 8, 0)), "_PER", click({9, 0}));
    EXPECT_THAT(point, IsNear({7, 0}));
    // No end lies near (20, 15), so the request asks again, and the next point is taken without
    // the named snap.
    ask(forPoint(), "END", "20,15", "1,2");
    EXPECT_THAT(point, IsNear({1, 2}));
}

// Object snaps apply by OSMODE's bits, not while they are suspended or a tracker has switched them off.
TEST_F(Requests, SnapToObjectsOnlyWhileTheirModesApply)
{
    drawing.withLines({{{0, 0}, {10, 0}}});
    CLuInputPointManager& points = *document->GetInputContext()->GetInputPointManager();
    struct Case {
        const char* what;
        int modes;
        int suppressed;
        TestPoint expected;
    };
    // The suspended row keeps the endpoint bit set, which shows that the extra bit alone turns the
    // snap off.
    const Case cases[] = {
        {"endpoint alone", 1, 0, {10, 0}},
        {"suspended", 1 | CLuOsnapPoint::kSnapsSuspended, 0, {9.9, 0.1}},
        {"switched off by a tracker", 1, CLuInputPointManager::kObjectSnap, {9.9, 0.1}},
        {"none", 0, 0, {9.9, 0.1}},
    };
    for (const Case& each : cases) {
        odSetVar(OdVar::OSMODE, each.modes);
        points.SetSuppressedAids(each.suppressed);
        ask(forPoint(), click({9.9, 0.1}));
        EXPECT_THAT(point, IsNear(each.expected)) << each.what;
    }
    // The suppression belongs to the point manager and not to a request, so it is cleared by hand.
    points.SetSuppressedAids(0);
}

// The snap found while a point was asked for is gone once nothing asks for one, as the marker that shows it.
TEST_F(Requests, KeepNoObjectSnapOnceNoPointIsAskedFor)
{
    drawing.withLines({{{0, 0}, {10, 0}}});
    CLuInputPointManager& points = *document->GetInputContext()->GetInputPointManager();
    odSetVar(OdVar::OSMODE, 1);
    ask(forPoint(), click({9.9, 0.1}));
    ASSERT_THAT(point, IsNear({10, 0})) << "snapped while asked";
    // Works the points out again at the same cursor position, now with no request open: the snap
    // goes and the input point falls back to where the click was.
    points.Refresh();
    EXPECT_EQ(points.GetOsnapPoint(), nullptr);
    EXPECT_THAT(points.GetInputPoint(), IsNear({9.9, 0.1}));
}

// Ortho holds the point to an axis only while it is on; a point typed after that is not held.
TEST_F(Requests, HoldToAnAxisOnlyWhileOrthoIsOn)
{
    CLuInputPointManager& points = *document->GetInputContext()->GetInputPointManager();
    odSetVar(OdVar::OSMODE, 0);
    database()->set(OdVar::ORTHOMODE, true);
    // From (1, 1) to (5, 2) is 4 across and 1 up, so ortho holds the point at (5, 1). ASSERT_NE
    // leaves only this function when it fails; the request still gets its "@" and ends.
    ask(
        forPoint(OdGePoint3d(1, 1, 0)), moveTo({5, 2}),
        [&] {
            ASSERT_NE(points.GetOrthoPoint(), nullptr);
            EXPECT_THAT(points.GetInputPoint(), IsNear({5, 1}));
            database()->set(OdVar::ORTHOMODE, false);
            // Applies the changed variable without a cursor move.
            points.Refresh();
            EXPECT_EQ(points.GetOrthoPoint(), nullptr) << "switched off";
            EXPECT_THAT(points.GetInputPoint(), IsNear({5, 2}));
            // Ortho is switched on again first, so that its point can only have gone because of
            // the typed point.
            database()->set(OdVar::ORTHOMODE, true);
            points.Refresh();
            ASSERT_NE(points.GetOrthoPoint(), nullptr);
            points.SetTypedPoint({7, 7, 0});
            EXPECT_EQ(points.GetOrthoPoint(), nullptr) << "typed";
            EXPECT_THAT(points.GetInputPoint(), IsNear({7, 7}));
        },
        "@");
}

TEST_F(Requests, SnapInsideNestedBlocksAndToTheGrid)
{
    const OdDbObjectId block = drawing.addBlock("Pin");
    drawing.add(makeCircle({1, 0}, 2), block);
    {
        const auto reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(block);
        reference->setPosition({10, 10, 0});
        reference->setRotation(kHalfPi);
        drawing.add(reference);
    }
    // The quarter turn takes the circle's centre from (1, 0) to (0, 1), and the insertion at (10,
    // 10) puts it at (10, 11). The click is 2 away from that, on the circle itself, and snaps to
    // the centre.
    ask(forPoint(), click({12, 11}));
    EXPECT_THAT(point, IsNear({10, 11}));

    database()->set(OdVar::SNAPMODE, true);
    // Far from the circle, the grid decides: the nearest multiples of 0.5 are -3.5 and 2.
    ask(forPoint(), click({-3.4, 2.2}));
    EXPECT_THAT(point, IsNear({-3.5, 2}));
}

TEST_F(Requests, WaitInTheEventLoopUntilAnsweredOrTheDocumentCloses)
{
    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    // Without a driver no script feeds the queue, so GetPoint has to wait in the event loop. The
    // driver is removed inside the request, when ask is already running it.
    const auto waitForPerson = [&] {
        document->GetInputQueue()->SetDriver({});
        return forPoint()();
    };

    // A zero timer fires only when an event loop runs, so although it is set before ask, the
    // answer arrives during the wait.
    QTimer::singleShot(0, [] { GetLuSystemServices()->SendAnswer("6,7\n"); });
    EXPECT_EQ(ask(waitForPerson), LuResult::kNormal);
    EXPECT_THAT(point, IsNear({6, 7}));

    // Closing the document ends the wait as a cancel. This has to come last, because the document
    // is gone afterwards.
    QTimer::singleShot(0, [&] { documents->CloseDocument(document); });
    EXPECT_EQ(ask(waitForPerson), LuResult::kCancel);
    EXPECT_EQ(documents->GetDocumentCount(), 0);
}

TEST_F(Requests, ReadPolarPointsProductsAndAThirdValueAsTheCommandLineDoes)
{
    const OdGePoint3d base(1, 1, 0);
    // "@" starts from the last point (5, 5) and not from the base, "#" from the origin, and a
    // value after the angle is the height. A bare length runs from the base (1, 1) towards the
    // cursor, here along x: 2*3 gives 1 + 6 = 7, and one foot is 12 units, giving 13.
    const std::pair<const char*, TestPoint> answers[] = {
        {"@2<-90", {5, 3}}, {"#2<-90", {0, -2}}, {"@3<0,2", {8, 5, 2}}, {"2*3", {7, 1}}, {"1'", {13, 1}},
    };
    for (const auto& [typed, expected] : answers) {
        database()->set(OdVar::LASTPOINT, {5, 5, 0});
        EXPECT_EQ(ask(forPoint(base), moveTo({10, 1}), typed), LuResult::kNormal) << typed;
        EXPECT_THAT(point, IsNear(expected)) << typed;
    }
}

TEST_F(Requests, TakeTypedCallsAsEnterTheLastPointAPointOrACancel)
{
    // Builds a step that makes the call while the request is waiting, with kRtNone closing the
    // argument list. The items are copied, but a pointer among them is copied only as a pointer,
    // so what it points to must outlive the ask.
    const auto typedCall = [](auto... items) {
        return UserStep([=] { GetLuSystemServices()->RunCommandTyped(nullptr, items..., OdResBuf::kRtNone); });
    };
    const OdGePoint3d usual(2, 2, 0);
    const auto withDefault = [&] { return io()->GetPoint("Point", &usual, nullptr, &point); };
    database()->set(OdVar::LASTPOINT, {5, 5, 0});

    EXPECT_EQ(ask(withDefault, typedCall(OdResBuf::kRtString, L"")), LuResult::kNormal);
    EXPECT_THAT(point, IsNear({2, 2}));
    EXPECT_EQ(ask(withDefault, typedCall(OdResBuf::kRtString, L"@")), LuResult::kNormal);
    EXPECT_THAT(point, IsNear({5, 5}));
    const OdGePoint3d given(7, 8, 9);
    EXPECT_EQ(ask(withDefault, typedCall(OdResBuf::kRtPoint3d, &given)), LuResult::kNormal);
    EXPECT_THAT(point, IsNear({7, 8, 9}));
    // The cancel code stands alone in the list, with no value after it.
    EXPECT_EQ(ask(withDefault, typedCall(LuResult::kCancel)), LuResult::kCancel);
    // A typed string is no transparent command.
    EXPECT_EQ(ask(withDefault, typedCall(OdResBuf::kRtString, L"'_ZOOM"), "3,4"), LuResult::kNormal);
    EXPECT_THAT(history(), HasSubstr("Requires a point"));
}

TEST_F(Requests, QueueNothingFromATypedCallThatCannotBeRead)
{
    CLuSystemServices* services = GetLuSystemServices();
    // No request is open, so the answers stay queued and can be counted. The call also returns
    // them as a chain in the order given.
    const OdResBufPtr queued =
        services->RunCommandTyped(nullptr, OdResBuf::kRtString, L"_UNDO", OdResBuf::kRtInt32, 3, OdResBuf::kRtNone);
    ASSERT_TRUE(queued && queued->next());
    EXPECT_EQ(queued->getString(), "_UNDO");
    EXPECT_EQ(queued->next()->getInt32(), 3);
    EXPECT_EQ(document->GetInputQueue()->GetSize(), 2);

    EXPECT_THROW(
        services->RunCommandTyped(nullptr, OdResBuf::kRtString, L"_LINE", OdResBuf::kRtInt16, 1, OdResBuf::kRtNone),
        OdError);
    // The string ahead of the unreadable item was not queued either: a call goes in whole or not
    // at all.
    EXPECT_EQ(document->GetInputQueue()->GetSize(), 2);
}

TEST_F(Requests, TakeEachSentAnswerAsOneLineWithOrWithoutItsLineBreak)
{
    CLuSystemServices* services = GetLuSystemServices();
    for (const char* text : {"5", "5\n", "\n", ""})
        services->SendAnswer(text);
    // The elements of a braced list are evaluated from left to right, so the four polls fill the
    // array in the order of sending.
    const std::optional<CLuAnswer> answers[] = {document->GetInputQueue()->Poll(), document->GetInputQueue()->Poll(),
                                                document->GetInputQueue()->Poll(), document->GetInputQueue()->Poll()};
    EXPECT_EQ(answers[0]->text, "5");
    EXPECT_EQ(answers[1]->text, "5");
    EXPECT_TRUE(answers[2]->IsEnter());
    EXPECT_TRUE(answers[3]->IsEnter());
    EXPECT_EQ(document->GetInputQueue()->GetSize(), 0);

    CLuSystemServices::CLuExpressionParserData asItStands;
    // With this set the text arrives as a Literal answer, so its leading apostrophe and underscore
    // are part of the text.
    asItStands.SetLISPIgnored(true);
    services->SendAnswer("'_ZOOM", &asItStands);
    EXPECT_EQ(document->GetInputQueue()->Poll()->kind, CLuAnswer::Kind::Literal);
}
