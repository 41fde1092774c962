/*
 * Plays typed and clicked steps of drawing commands and checks the resulting entities, the preview
 * and the undo state. The first test compares finished objects with known geometry. The other two
 * share one list of unfinished inputs: one clicks the last point and compares the result with the
 * preview seen just before, the other presses Escape. Rounds in a test run on the same drawing, so
 * each must leave it as it found it.
 */
#include "PreviewTest.h"
#include "kernel/input/LuRequest.h"

using namespace testing;

namespace {

using DrawingCommands = PreviewTest;

TEST_P(DrawingCommands, DrawOneObjectInOneUndoStep)
{
    // The third number of a vertex is the bulge of the segment that starts there: 0 is straight, 1
    // a half circle, positive counterclockwise. The rectangle runs clockwise, so its fillets have
    // -q.
    const double q = kQuarter;
    // Some steps are expected to be refused and asked again: with radius 1 the point 5,0 is out of
    // reach, as the chord can be at most 2, and an ellipse rotation of 90 would give the ratio cos
    // 90 = 0, while 60 gives 0.5. Repeating the first point adds no vertex, and a last point equal
    // to the first is dropped on Close.
    const struct {
        std::vector<UserStep> steps;
        Matcher<OdDbEntityPtr> drawn;
    } cases[] = {
        {{"RECTANGLE", "1,2", "11,8"}, IsPolyline({{1, 2}, {1, 8}, {11, 8}, {11, 2}}, kClosedCurve)},
        {{"RECTANGLE", "Fillet", "1", "0,0", "10,0", "10,6"},
         IsPolyline({{0, 1}, {0, 5, -q}, {1, 6}, {9, 6, -q}, {10, 5}, {10, 1, -q}, {9, 0}, {1, 0, -q}}, kClosedCurve)},
        {{"RECTANGLE", "0,0", "Rotation", "45", "0,2"}, IsPolyline({{0, 0}, {-1, 1}, {0, 2}, {1, 1}}, kClosedCurve)},
        {{"POLYLINE", "0,0", "0,0", "9,9", "U", "3,0", "Length", "1", "4,3", "C"},
         IsPolyline({{0, 0}, {3, 0}, {4, 0}, {4, 3}}, kClosedCurve)},
        {{"POLYLINE", "0,0", "4,0", "Arc", "4,2", "Line", "Length", "4", "Arc", "CL"},
         IsPolyline({{0, 0}, {4, 0, 1}, {4, 2}, {0, 2, 1}}, kClosedCurve)},
        {{"POLYLINE", "0,0", "4,0", "4,4", "0,0", "Close"}, IsPolyline({{0, 0}, {4, 0}, {4, 4}}, kClosedCurve)},
        {{"POLYLINE", "0,0", "4,0", "Arc", "6,2", "Undo", "Line", "@1,1", "^C"}, IsPolyline({{0, 0}, {4, 0}, {5, 1}})},
        {{"POLYLINE", "0,0", "A", "Angle", "0", "90", "Radius", "1", "45", ""}, IsPolyline({{0, 0, q}, {1, 1}})},
        {{"POLYLINE", "0,0", "A", "Radius", "1", "5,0", "2,0", ""}, IsPolyline({{0, 0, 1}, {2, 0}})},
        {{"POLYLINE", "0,0", "A", "CE", "1,0", "Length", "3", "2", ""}, IsPolyline({{0, 0, 1}, {2, 0}})},
        {{"POLYLINE", "0,0", "A", "Direction", "90", "2,0", ""}, IsPolyline({{0, 0, -1}, {2, 0}})},
        {{"POLYLINE3D", "0,0", "1,1,1", "9,9", "U", "2,0,5", ""},
         AllOf(RunsBetween({0, 0}, {2, 0, 5}), PassesThrough({{1, 1, 1}}))},
        {{"ELLIPSE", "-3,1", "5,1", "2"}, IsEllipse({1, 1}, {4, 0}, 0.5)},
        {{"ELLIPSE", "Center", "0,0", "4,0", "Rotation", "90", "Rotation", "60"}, IsEllipse({0, 0}, {4, 0}, 0.5)},
        {{"ELLIPSE", "Arc", "Center", "0,0", "0,4", "2", "90", "5,0"}, RunsBetween({-2, 0}, {2, 0})},
    };
    const DrawingSnapshot empty = drawing.snapshot();
    for (const auto& [steps, drawn] : cases) {
        play(steps);
        EXPECT_THAT(inUserSystem(drawing.entities()), ElementsAre(drawn)) << history();
        type("U");
        // A single U has to remove the whole object, however many steps drew it. A leftover would
        // spoil the following cases, so the test stops here.
        ASSERT_EQ(drawing.snapshot(), empty);
    }
}

/// Each leads to the last request of an object, or of a polyline's first segment.
const std::vector<std::vector<UserStep>> kBeforeTheLastPoint = {
    {"POLYLINE", "0,0"},
    {"POLYLINE", "0,0", "Length"},
    {"POLYLINE", "0,0", "Arc"},
    {"POLYLINE", "0,0", "Arc", "Direction", "100"},
    {"POLYLINE", "0,0", "Arc", "Angle", "70"},
    {"POLYLINE", "0,0", "Arc", "Angle", "70", "Center"},
    {"POLYLINE", "0,0", "Arc", "Angle", "70", "Radius", "2"},
    {"POLYLINE", "0,0", "Arc", "Radius", "4"},
    {"POLYLINE", "0,0", "Arc", "Center", "1,4"},
    {"POLYLINE", "0,0", "Arc", "Center", "1,4", "Angle"},
    {"POLYLINE", "0,0", "Arc", "Center", "1,4", "Length"},
    {"POLYLINE", "0,0", "Arc", "Through", "4,-1"},
    {"RECTANGLE", "Chamfer", "0.5", "0.25", "0,0", "Rotation", "10"},
    {"RECTANGLE", "Fillet", "0.5", "Center", "0,0"},
    {"RECTANGLE", "3Point", "0,0", "4,-1"},
    {"RECTANGLE", "Middle", "0,0", "4,-1"},
    {"RECTANGLE", "Parallelogram", "0,0", "4,-1"},
    {"ELLIPSE", "-1,0", "1,1"},
    {"ELLIPSE", "-1,0", "1,1", "Rotation"},
    {"ELLIPSE", "Isocircle", "0,0", "Diameter"},
    {"ELLIPSE", "Arc", "4,-2", "-4,2", "1", "20"},
    {"ELLIPSE", "Arc", "4,-2", "-4,2", "1", "Parameter", "20", "Parameter"},
    {"ELLIPSE", "Arc", "4,-2", "-4,2", "1", "20", "Included"},
};

// Samples the curve at uneven parts of its parameter range. On a closed rectangle with parameters
// 0 to 4 these are 0, 1.2, 2.4 and 4, so the inner two fall within sides and not on corners.
std::vector<TestPoint> pointsAlong(const OdDbCurvePtr& curve)
{
    double start = 0;
    double end = 0;
    odCheck(curve->getStartParam(start));
    odCheck(curve->getEndParam(end));
    std::vector<TestPoint> points;
    for (const double part : {0.0, 0.3, 0.6, 1.0}) {
        OdGePoint3d point;
        odCheck(curve->getPointAtParam(std::lerp(start, end, part), point));
        points.emplace_back(point);
    }
    return points;
}

TEST_P(DrawingCommands, ShowUnderTheCursorWhatAClickMakes)
{
    zoomTo({-15, -15}, {15, 15});
    // With a base angle other than zero, a preview and a command that treat typed angles
    // differently no longer agree.
    database()->set(OdVar::ANGBASE, 0.4);
    for (std::vector<UserStep> steps : kBeforeTheLastPoint) {
        Entities shown;
        // The preview belongs to the open request, so it is read after the move and before the
        // click that answers it.
        steps.insert(steps.end(), {moveTo(world({3, 2})), [&] { shown = shownBy(*io()->GetRequest()->preview); },
                                   click(world({3, 2}))});
        play(steps);

        const Entities made = inUserSystem(drawing.entities());
        ASSERT_THAT(made, SizeIs(1)) << history();
        ASSERT_THAT(shown, Not(IsEmpty())) << history();
        // Both directions are needed: a short arc lies wholly on a longer one of the same circle,
        // so one check alone would accept a wrong length.
        EXPECT_THAT(shown.back(), PassesThrough(pointsAlong(made[0]))) << history();
        EXPECT_THAT(made[0], PassesThrough(pointsAlong(shown.back()))) << history();
        type("U");
    }
}

TEST_P(DrawingCommands, LeaveTheDrawingUnchangedAfterEscape)
{
    const DrawingSnapshot before = drawing.snapshot();
    auto beginnings = kBeforeTheLastPoint;
    // These two can't be in the shared list, because a click would not complete a first object
    // there: the 3D polyline already has a segment, and the rectangle would take the click as its
    // rotation and still need a corner. Escape must discard even the segment already entered.
    beginnings.push_back({"POLYLINE3D", "0,0", "1,1,1"});
    beginnings.push_back({"RECTANGLE", "0,0", "Rotation"});
    for (std::vector<UserStep> steps : beginnings) {
        steps.insert(steps.end(), {moveTo(world({3, 2})), [&] { screenshot(); }, key(Qt::Key_Escape)});
        play(steps);
        ASSERT_EQ(drawing.snapshot(), before) << history();
    }
}

IN_BOTH_SYSTEMS(DrawingCommands);

} // namespace
