/*
 * Checks which point the object snap search returns for a cursor, and which stretches of a long
 * curve it considers near that cursor. The fixture lays a line and a circle in its drawing and
 * zooms so that both are in view; the tests add further curves and ask through snapAt, which turns
 * drawing coordinates into pixels. Several cases lay a curve on its own copy: the two share
 * endless points and must yield no intersection, while a line that crosses both must still yield
 * one.
 */
#include "kernel/input/LuSnapSearch.h"
#include "kernel/views/LuView.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/Matchers.h"

namespace {

class SnapSearch : public DocumentTest {
protected:
    SnapSearch()
    {
        // The tests use this geometry as bare numbers: the line runs along y = 0 with its middle
        // at (50, 0), and the circle reaches from 40 to 60 in x and from 20 to 40 in y. Moving
        // either breaks the expected points below.
        drawing.addLine({0, 0}, {100, 0});
        drawing.add(makeCircle({50, 30}, 10));
        // The zoom sets how many drawing units a pixel covers, and with it how far the cursor
        // reaches. The small offsets in the tests, such as 0.3 or 0.1, count as under the cursor
        // at this scale.
        zoomTo({-10, -10}, {110, 60});
    }

    // The result is empty when no point is found, so callers assert on it before they read the
    // point. With asked set, the snap counts as requested by name instead of running in the
    // background, which widens what it may take.
    std::optional<CLuOsnapPoint> snapAt(const TestPoint& cursor, OdDb::OsnapMode mode, bool asked = false) const
    {
        return luFindSnapPoint(*document->GetActiveView(), pixelOf(cursor), CLuOsnapPoint::GetModeBit(mode),
                               OdGePoint3d::kOrigin, asked);
    }

    /// A wave of many fit points across the view above the circle, which never comes back across itself.
    static OdDbSplinePtr wave()
    {
        std::vector<TestPoint> points;
        // Gives 201 points with x from 0 to 100 and y between 47 and 53. The sine runs through 140
        // radians, about 22 full waves, so the curve is long while x still grows from each point
        // to the next.
        for (int i = 0; i <= 200; ++i)
            points.push_back({i * 0.5, 50 + 3 * std::sin(i * 0.7)});
        return makeSpline(points);
    }
};

} // namespace

TEST_F(SnapSearch, RunningSnapsTakeOnlyPointsUnderTheCursorButCentresAndPerpendiculars)
{
    EXPECT_FALSE(snapAt({30, 0}, OdDb::kOsModeEnd)) << "the end lies far along the line";
    EXPECT_FALSE(snapAt({30, 0}, OdDb::kOsModeMid));
    ASSERT_TRUE(snapAt({0.3, 0}, OdDb::kOsModeEnd));
    EXPECT_THAT(snapAt({0.3, 0}, OdDb::kOsModeEnd)->GetPoint(), IsNear({0, 0}));

    // The cursor is on the outline at its rightmost point, 10 units from the centre that is
    // returned.
    const auto centre = snapAt({60, 30}, OdDb::kOsModeCen);
    ASSERT_TRUE(centre) << "a circle's centre is found from its outline";
    EXPECT_THAT(centre->GetPoint(), IsNear({50, 30}));
    // This is the point of the outline at 45 degrees: 50 + 10 * cos 45° = 57.071 and 30 + 10 * sin
    // 45° = 37.071. The nearest quadrants, (60, 30) and (50, 40), are both more than 7 units off.
    EXPECT_FALSE(snapAt({57.071, 37.071}, OdDb::kOsModeQuad)) << "the quadrants lie an eighth of a turn away";
}

TEST_F(SnapSearch, ASnapAskedForByNameTakesAnyPointOfTheTouchedEntity)
{
    // The same cursor finds nothing as a running snap. Of the two ends, the one 30 units away wins
    // over the one 70 units away.
    const auto end = snapAt({30, 0}, OdDb::kOsModeEnd, true);
    ASSERT_TRUE(end);
    EXPECT_THAT(end->GetPoint(), IsNear({0, 0}));
    const auto middle = snapAt({30, 0}, OdDb::kOsModeMid, true);
    ASSERT_TRUE(middle);
    EXPECT_THAT(middle->GetPoint(), IsNear({50, 0}));
    EXPECT_FALSE(snapAt({30, 20}, OdDb::kOsModeEnd, true)) << "nothing under the cursor";
}

TEST_F(SnapSearch, AnIntersectionIsFoundWhereALineCrossesALongSplineLaidOnItsCopyAndNowhereElseOnThePair)
{
    const OdDbSplinePtr spline = wave();
    drawing.add(spline);
    drawing.add(wave());
    // The line stands upright from below the wave's lowest y to above its highest, so it crosses
    // the wave once; the assertion on crossing.size() holds the test to that.
    const OdDbLinePtr line = makeLine({25.3, 40}, {25.3, 58});
    drawing.add(line);
    OdGePoint3dArray crossing;
    // The expected point comes from the curves themselves, since a spline through fit points has
    // no round coordinates at x = 25.3.
    ASSERT_EQ(spline->intersectWith(line, OdDb::kOnBothOperands, crossing), eOk);
    ASSERT_EQ(crossing.size(), 1);

    const auto atCrossing = snapAt(crossing[0] + OdGeVector3d(0.1, 0.1, 0), OdDb::kOsModeIntersec);
    ASSERT_TRUE(atCrossing);
    EXPECT_THAT(atCrossing->GetPoint(), IsNear(crossing[0]));
    const std::shared_ptr<const OdGeCurve3d> curve = spline->edges().front().curve;
    // A point well along the wave, away from the line, so that the overlapping pair is all the
    // cursor touches.
    const OdGePoint3d onTheWave = curve->evalPoint(curve->interval().eval(0.7));
    EXPECT_FALSE(snapAt(onTheWave, OdDb::kOsModeIntersec)) << "the spline and its copy run together there";
}

TEST_F(SnapSearch, ALongCurveIsMetOnlyAlongTheStretchesThatPassTheCursor)
{
    const CLuView& view = *document->GetActiveView();
    const OdDbSplinePtr spline = wave();
    const std::shared_ptr<const OdGeCurve3d> curve = spline->edges().front().curve;
    // Measured in pixels, as the distances below are taken between screen points.
    constexpr double kReach = 10;
    const OdGeInterval whole = curve->interval();
    // Two places inside the curve and its very start, where the stretch cannot extend to both
    // sides of the cursor.
    for (const double at : {whole.eval(0.3), whole.eval(0.8), whole.lowerBound()}) {
        SCOPED_TRACE(at);
        const QPointF cursor = view.WorldToScreen(curve->evalPoint(at));
        const std::vector<OdGeInterval> stretches = luStretchesNear(*curve, view, cursor, kReach);
        ASSERT_EQ(stretches.size(), 1u);
        const OdGeInterval& stretch = stretches.front();
        EXPECT_LE(stretch.lowerBound(), at);
        EXPECT_GE(stretch.upperBound(), at);
        EXPECT_LT(stretch.length(), whole.length() / 20) << "a short stretch of the long wave";
        for (const double end : {stretch.lowerBound(), stretch.upperBound()}) {
            // A stretch may stop within reach where the curve itself stops. Any other end has to
            // lie beyond the reach, or a part of the curve near the cursor would have been cut
            // off.
            if (end != whole.lowerBound() && end != whole.upperBound()) {
                EXPECT_GT(QLineF(cursor, view.WorldToScreen(curve->evalPoint(end))).length(), kReach)
                    << "an end of the stretch lies out of reach";
            }
        }
    }
    EXPECT_TRUE(luStretchesNear(*curve, view, pixelOf({50, 10}), kReach).empty()) << "the wave does not pass there";

    // Where the curve passes the cursor twice, both passes are met.
    const OdDbSplinePtr hairpin = makeSpline({{40, 5}, {60, 5}, {70, 8}, {60, 11}, {40, 11}});
    // The legs run at about y = 5 and y = 11, so a cursor at (50, 8) has one some 3 units below
    // and one some 3 units above. The bend near x = 70 has to stay out of reach, or the two
    // stretches would join into one.
    const std::shared_ptr<const OdGeCurve3d> bent = hairpin->edges().front().curve;
    EXPECT_EQ(luStretchesNear(*bent, view, pixelOf({50, 8}), 60).size(), 2u);
}

TEST_F(SnapSearch, AClosedCurveLaidOnItsCopyOrAnArcOfItMeetsItNowhereAtItsSeamWhereALineCrossingThereIsStillMet)
{
    // With the cursor on the seam, the stretches of the closed curve that pass it are its start and its end.
    const struct {
        // The seam is the point where the closed curve starts and ends: for an ellipse, the centre
        // plus the first radius in x, so 20 + 20 = 40 for the narrow one. The arcs begin or finish
        // at that same point.
        const char* name;
        OdDbEntityPtr curve;
        OdDbEntityPtr over;
        TestPoint seam;
    } pairs[] = {
        {"a narrow ellipse", makeEllipse({20, 45}, 20, 3), makeEllipse({20, 45}, 20, 3), {40, 45}},
        {"a round ellipse", makeEllipse({20, 45}, 10, 6), makeEllipse({20, 45}, 10, 6), {30, 45}},
        {"an arc from the seam", makeEllipse({20, 45}, 20, 3), makeEllipse({20, 45}, 20, 3, 0, 1.5), {40, 45}},
        {"an arc to the seam", makeEllipse({20, 45}, 20, 3), makeEllipse({20, 45}, 20, 3, -1.5, 0), {40, 45}},
        {"a closed spline",
         makeSpline({{30, 45}, {20, 50}, {10, 45}, {20, 40}}, true),
         makeSpline({{30, 45}, {20, 50}, {10, 45}, {20, 40}}, true),
         {30, 45}},
    };
    for (const auto& [name, curve, over, seam] : pairs) {
        SCOPED_TRACE(name);
        // The order matters: ids[2] is the line, which is erased first to leave the overlapping
        // pair alone. The line runs diagonally through the seam, 3 units to each side in x and y.
        const OdDbObjectId ids[] = {drawing.add(curve), drawing.add(over),
                                    drawing.add(makeLine({seam.x - 3, seam.y - 3}, {seam.x + 3, seam.y + 3}))};
        const auto crossing = snapAt({seam.x + 0.1, seam.y + 0.1}, OdDb::kOsModeIntersec);
        ASSERT_TRUE(crossing) << "the line crosses both at the seam";
        EXPECT_THAT(crossing->GetPoint(), IsNear({seam.x, seam.y}));

        ids[2].safeOpenObject(OdDb::kForWrite)->erase();
        for (const TestPoint& cursor : {seam, TestPoint{seam.x - 0.1, seam.y + 0.05}})
            EXPECT_FALSE(snapAt(cursor, OdDb::kOsModeIntersec)) << "the two run together there";
        // The drawing is shared by all rows, so curves left behind would be found in the next one.
        for (const OdDbObjectId id : {ids[0], ids[1]})
            id.safeOpenObject(OdDb::kForWrite)->erase();
    }
}

// A curve passes the cursor at both its ends where it is small, or bent back so that its ends lie close together. An
// open curve has no seam to join them across; a closed one that lies all within reach is met whole.
TEST_F(SnapSearch, ACurveWhoseEndsBothPassTheCursorIsMetAtEachEnd)
{
    // The horseshoe's ends are 1.2 units apart, at y = 45.6 and 44.4, so a cursor at (80, 45) is
    // 0.6 from both. It is listed twice to try a crossing at each end.
    const struct {
        const char* name;
        OdDbEntityPtr curve;
        TestPoint crossing;
    } curves[] = {
        {"a horseshoe open near the cursor",
         makeSpline({{80, 45.6}, {74, 51}, {68, 45}, {74, 39}, {80, 44.4}}),
         {80, 45.6}},
        {"the horseshoe at its other end",
         makeSpline({{80, 45.6}, {74, 51}, {68, 45}, {74, 39}, {80, 44.4}}),
         {80, 44.4}},
        {"an ellipse smaller than the aperture", makeEllipse({80, 45}, 0.5, 0.25), {80.5, 45}},
        {"a closed spline smaller than the aperture",
         makeSpline({{80.4, 45}, {80, 45.3}, {79.6, 45}, {80, 44.7}}, true),
         {80.4, 45}},
    };
    for (const auto& [name, curve, crossing] : curves) {
        SCOPED_TRACE(name);
        const OdDbObjectId ids[] = {drawing.add(curve), drawing.add(OdDbEntity::cast(curve->clone()))};
        EXPECT_FALSE(snapAt({80, 45}, OdDb::kOsModeIntersec)) << "the curve and its copy run together";

        // Added after the check above, which needs the curve and its copy alone under the cursor.
        const OdDbObjectId line =
            drawing.add(makeLine({crossing.x - 2, crossing.y - 2}, {crossing.x + 2, crossing.y + 2}));
        const auto found = snapAt({crossing.x - 0.05, crossing.y + 0.05}, OdDb::kOsModeIntersec);
        ASSERT_TRUE(found) << "the line crosses both at the end of the curve";
        EXPECT_THAT(found->GetPoint(), IsNear(crossing));
        for (const OdDbObjectId id : {ids[0], ids[1], line})
            id.safeOpenObject(OdDb::kForWrite)->erase();
    }
}
