/*
 * Checks properties that should hold for any kind of curve, by comparing the answers of different
 * queries with one another instead of with prepared results. Each test runs once per entry of a
 * table: it builds a fresh curve through the entry's factory, often gives it a random placement,
 * and then cross-checks it. Most comparisons go through two helpers, one that finds a point by its
 * share of the length and one that measures to the nearest point, so they do not depend on how a
 * kind counts its parameter. The random numbers start from a constant seed, so a failing round
 * comes back on the next run.
 */
#include "sdk/database/OdDbGripData.h"
#include "sdk/geometry/OdGePlane.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/TestDrawing.h"

#include <random>

namespace {

using namespace testing;

// One row of the table. It holds a factory and not a curve, because the tests change what they
// get; a lambda without captures converts to the plain function pointer.
struct Kind {
    const char* name;
    OdDbCurvePtr (*make)();
};

// GoogleTest finds this overload by the type of its argument and uses it to print the parameter.
// The printed name also becomes the suffix of the test name, so names in the table must be unique
// and made of letters and digits.
void PrintTo(const Kind& kind, std::ostream* out)
{
    *out << kind.name;
}

// The third number is the bulge of the segment that starts at the vertex: the tangent of a quarter
// of the arc's angle, positive for counterclockwise. 0.5 gives an arc of about 106 degrees that
// swells out of this counterclockwise outline, and -0.3 one that dents it.
const std::vector<TestVertex> kBulged{{0, 0}, {6, 0, 0.5}, {8, 4}, {4, 7, -0.3}, {-1, 5}};
const std::vector<TestPoint> kWave{{0, 0}, {3, 2}, {6, 1}, {9, 4}};
const std::vector<TestPoint> kBlob{{0, 0}, {6, -1}, {8, 4}, {2, 6}};

const Kind kKinds[] = {
    {"Line",
     []() -> OdDbCurvePtr {
         return makeLine({1, 2}, {7, 5});
     }},
    {"Circle",
     []() -> OdDbCurvePtr {
         return makeCircle({3, 3}, 4);
     }},
    {"ArcAcrossZero",
     []() -> OdDbCurvePtr {
         // The end angle is smaller than the start angle, so the arc runs from 5 through a full
         // turn to 2 radians, a sweep of 2 + 6.283 - 5 = 3.283.
         return makeArc({3, 3}, 4, 5, 2);
     }},
    {"Ellipse",
     []() -> OdDbCurvePtr {
         return makeEllipse({3, 3}, 5, 3);
     }},
    {"EllipticalArc",
     []() -> OdDbCurvePtr {
         // This one also passes angle zero, with a sweep of 2 + 6.283 - 4 = 4.283 radians.
         return makeEllipse({3, 3}, 5, 3, 4, 2);
     }},
    {"Spline", []() -> OdDbCurvePtr { return makeSpline(kWave); }},
    {"ClosedSpline", []() -> OdDbCurvePtr { return makeSpline(kBlob, kClosedCurve); }},
    {"Polyline", []() -> OdDbCurvePtr { return makePolyline(kBulged); }},
    {"ClosedPolyline", []() -> OdDbCurvePtr { return makePolyline(kBulged, kClosedCurve); }},
    {"Polyline2d", []() -> OdDbCurvePtr { return make2dPolyline(kBulged); }},
    {"ClosedPolyline2d", []() -> OdDbCurvePtr { return make2dPolyline(kBulged, kClosedCurve); }},
    {"Polyline3d", []() -> OdDbCurvePtr { return make3dPolyline(kWave); }},
    {"ClosedPolyline3d", []() -> OdDbCurvePtr { return make3dPolyline(kBlob, kClosedCurve); }},
};

constexpr int kRounds = 20;

// The fraction is a share of the length, not of the parameter range, so 0.5 is halfway along
// whatever the kind. A failure is recorded with EXPECT, since ASSERT cannot be used in a function
// that returns a value; the caller then goes on with a default point.
OdGePoint3d pointAtFraction(const OdDbCurve& curve, double fraction)
{
    OdGePoint3d point;
    EXPECT_EQ(curve.getPointAtDist(fraction * curve.length(), point), eOk);
    return point;
}

double distanceFrom(const OdDbCurve& curve, const OdGePoint3d& point)
{
    OdGePoint3d closest;
    EXPECT_EQ(curve.getClosestPointTo(point, closest), eOk);
    return closest.distanceTo(point);
}

// GoogleTest builds a new fixture for each test and each kind, so the generator starts over every
// time and no test depends on which others ran before it.
class AnyCurve : public TestWithParam<Kind> {
protected:
    double random(double from, double to) { return std::uniform_real_distribution(from, to)(m_generator); }
    // Braces are evaluated from left to right, so the three draws fall to x, y and z in that
    // order.
    OdGeVector3d randomVector() { return {random(-10, 10), random(-10, 10), random(-10, 10)}; }

    // The rightmost factor acts first: perhaps a mirroring, then scaling, turning and shifting.
    // The scaling is the same in all directions, which lets circles and arcs take the matrix
    // through transformBy.
    OdGeMatrix3d randomPlacement()
    {
        // The mirror is drawn even when it is not used, so each placement consumes the same count
        // of random numbers.
        const OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePlane({}, randomVector()));
        return OdGeMatrix3d::translation(randomVector()) * OdGeMatrix3d::rotation(random(0, kTwoPi), randomVector()) *
               OdGeMatrix3d::scaling(random(0.5, 3)) * (random(0, 1) < 0.5 ? mirror : OdGeMatrix3d());
    }

    OdDbCurvePtr placedCurve()
    {
        const OdDbCurvePtr curve = GetParam().make();
        EXPECT_EQ(curve->transformBy(randomPlacement()), eOk);
        return curve;
    }

    /// Each of the two lies on the other.
    void expectImage(const OdDbCurve& original, const OdGeMatrix3d& matrix, const OdDbCurve& image)
    {
        // Both ends are tested exactly and each half at one random place. Testing one direction
        // alone would accept an image that is too long, or one that covers just a part. Neither
        // direction looks at the order of the points, so a curve that runs backwards passes too.
        for (const double fraction : {0.0, random(0, 0.5), random(0.5, 1), 1.0}) {
            EXPECT_LT(distanceFrom(image, matrix * pointAtFraction(original, fraction)), kTestTolerance);
            EXPECT_LT(distanceFrom(original, matrix.inverse() * pointAtFraction(image, fraction)), kTestTolerance);
        }
    }

private:
    std::mt19937 m_generator{7};
};

INSTANTIATE_TEST_SUITE_P(Kinds, AnyCurve, ValuesIn(kKinds), PrintToStringParamName());

TEST_P(AnyCurve, PointsParametersDistancesAndDerivativesAgree)
{
    for (int round = 0; round < kRounds; ++round) {
        const OdDbCurvePtr curve = placedCurve();
        // The ends are avoided because on a closed curve they are the same point, for which both
        // the first and the last parameter would be a right answer.
        const double distance = random(0.01, 0.99) * curve->length();
        double param = 0, paramAgain = 0, distanceAgain = 0;
        OdGePoint3d point, ahead;
        OdGeVector3d derivative;

        // Goes from distance to parameter to point, then back from the point to both numbers.
        // ASSERT is used because each step feeds the next.
        ASSERT_EQ(curve->getParamAtDist(distance, param), eOk);
        ASSERT_EQ(curve->getPointAtParam(param, point), eOk);
        ASSERT_EQ(curve->getParamAtPoint(point, paramAgain), eOk);
        ASSERT_EQ(curve->getDistAtPoint(point, distanceAgain), eOk);
        EXPECT_NEAR(paramAgain, param, kTestTolerance);
        EXPECT_NEAR(distanceAgain, distance, kTestTolerance);

        // A straight step of 1e-6 departs from the curve by about half the second derivative times
        // 1e-12, well below the 1e-9 allowed. A derivative that is wrong by more than about 0.001
        // is therefore noticed.
        constexpr double kStep = 1e-6;
        curve->getFirstDeriv(param, derivative);
        curve->getPointAtParam(param + kStep, ahead);
        EXPECT_THAT(ahead, IsNear(point + derivative * kStep, 1e-9));
    }
}

TEST_P(AnyCurve, RefusesWhatIsNotOnIt)
{
    const OdDbCurvePtr curve = GetParam().make();
    double number = 0;
    OdGePoint3d point;
    // The curves are made in the XY plane, so lifting a point along Z takes it off the curve by
    // exactly that amount. The lookup must therefore be stricter than 1e-6.
    EXPECT_EQ(curve->getDistAtPoint(pointAtFraction(*curve, 0.3) + OdGeVector3d(0, 0, 1e-6), number), eInvalidInput);
    // A distance slightly past either end is an error and is not pulled back to the end.
    EXPECT_EQ(curve->getPointAtDist(curve->length() + 1e-6, point), eInvalidInput);
    EXPECT_EQ(curve->getPointAtDist(-1e-6, point), eInvalidInput);
    // NaN compares false with every limit, so a range check that asks just for "too small or too
    // large" would let it through.
    EXPECT_EQ(curve->getPointAtParam(std::nan(""), point), eInvalidInput);
}

TEST_P(AnyCurve, NoPointOfItIsCloserThanTheClosestOrOutsideItsExtents)
{
    for (int round = 0; round < kRounds; ++round) {
        const OdDbCurvePtr curve = placedCurve();
        // The target lies up to 2.5 away from the curve along each axis.
        const OdGePoint3d target = pointAtFraction(*curve, random(0, 1)) + randomVector() / 4;
        const OdGeVector3d sight = randomVector();
        OdGePoint3d looksClosest;
        OdGeExtents3d extents;
        ASSERT_EQ(curve->getClosestPointTo(target, sight, looksClosest), eOk);
        ASSERT_EQ(curve->getGeomExtents(extents), eOk);
        const double least = distanceFrom(*curve, target);
        // Removing the part along the sight leaves the distance as a viewer looking that way sees
        // it. The point closest in this sense may be far from the one closest in space, so the two
        // minima are checked separately.
        const double leastSeen = (looksClosest - target).orthoProject(sight).length();

        // Dividing by 30 with 31 samples includes both ends. No sample may beat the reported
        // minimum, though sampling alone cannot show that the minimum is reached.
        for (int sample = 0; sample <= 30; ++sample) {
            const OdGePoint3d point = pointAtFraction(*curve, sample / 30.0);
            EXPECT_GE(point.distanceTo(target), least - kTestTolerance);
            EXPECT_GE((point - target).orthoProject(sight).length(), leastSeen - kTestTolerance);
            EXPECT_TRUE(extents.contains(point, kTestTolerance));
        }
    }
}

TEST_P(AnyCurve, FollowsAnyTransformation)
{
    for (int round = 0; round < kRounds; ++round) {
        const OdDbCurvePtr curve = placedCurve();
        OdGeMatrix3d matrix = randomPlacement();
        // Odd rounds add a scaling that differs by axis and flips Y. A circle cannot stay a circle
        // under it, which is why the test asks for a transformed copy, whose class may differ, and
        // does not transform the curve itself.
        if (round % 2)
            matrix *= OdGeMatrix3d::scaling(OdGeScale3d(random(1.5, 3), random(-1, -0.5), 1));

        OdDbEntityPtr image;
        ASSERT_EQ(curve->getTransformedCopy(matrix, image), eOk);
        expectImage(*curve, matrix, *OdDbCurvePtr(image));

        double area = 0, imageArea = 0;
        // Just the even rounds scale evenly, and just then does the area grow by the square of the
        // scale: a scale of 2 makes it four times as large. Kinds that report no area are passed
        // over.
        if (round % 2 == 0 && curve->getArea(area) == eOk) {
            EXPECT_EQ(OdDbCurvePtr(image)->getArea(imageArea), eOk);
            EXPECT_NEAR(imageArea, area * matrix.scale() * matrix.scale(), 1e-6);
        }
    }
}

TEST_P(AnyCurve, KeepsLookingUpWhenMirroredInItsPlane)
{
    const OdDbCurvePtr curve = GetParam().make();
    // The normal of the mirror has no Z part, so the curve stays in the XY plane and merely
    // changes its sense of turning. The plane it reports must still face up, not down.
    const OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePlane({1, 1, 0}, OdGeVector3d(2, 1, 0)));
    ASSERT_EQ(curve->transformBy(mirror), eOk);

    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    ASSERT_EQ(curve->getPlane(plane, planarity), eOk);
    EXPECT_THAT(plane.normal(), IsNear({0, 0, 1}));
    // The curve itself has been mirrored by now, so the original is made anew.
    expectImage(*GetParam().make(), mirror, *curve);
}

TEST_P(AnyCurve, HasTheSameShapeReversedAndAsASpline)
{
    const OdDbCurvePtr curve = placedCurve();
    const OdDbCurvePtr reversed = curve->clone();
    OdDbSplinePtr spline;
    ASSERT_EQ(reversed->reverseCurve(), eOk);
    ASSERT_EQ(curve->getSpline(spline), eOk);

    // An empty matrix is the identity, so both results must lie exactly where the curve does.
    expectImage(*curve, {}, *reversed);
    expectImage(*curve, {}, *spline);
    EXPECT_EQ(spline->isClosed(), curve->isClosed());
    if (!curve->isClosed()) {
        // Three tenths from the start of the reversed curve is seven tenths along the original.
        // This checks the order of the points, which expectImage leaves open.
        EXPECT_THAT(pointAtFraction(*reversed, 0.3), IsNear(pointAtFraction(*curve, 0.7)));
    }
}

TEST_P(AnyCurve, SplitsIntoPiecesThatMakeItUp)
{
    for (int round = 0; round < kRounds; ++round) {
        const OdDbCurvePtr curve = placedCurve();
        curve->setColorIndex(3);
        // The two ranges do not overlap, so the first point comes before the second along the
        // curve.
        const OdGePoint3d first = pointAtFraction(*curve, random(0.1, 0.4));
        const OdGePoint3d second = pointAtFraction(*curve, random(0.6, 0.9));
        OdDbEntityPtrArray pieces;
        // The points are handed over in the wrong order on purpose: the split has to sort them
        // along the curve.
        ASSERT_EQ(curve->getSplitCurves(OdGePoint3dArray{second, first}, pieces), eOk);

        // The number of pieces is left open, since a closed curve may come apart differently from
        // an open one; the piece between the two points must exist in either case.
        EXPECT_THAT(pieces, Contains(RunsBetween(first, second)));
        double length = 0;
        for (const OdDbCurvePtr piece : pieces) {
            length += piece->length();
            EXPECT_EQ(piece->colorIndex(), 3);
            EXPECT_LT(distanceFrom(*curve, pointAtFraction(*piece, 0.37)), kTestTolerance);
        }
        // The lengths add up to the whole when the pieces leave no gap and do not overlap.
        EXPECT_NEAR(length, curve->length(), 1e-6);
    }
}

TEST_P(AnyCurve, HasParallelsOnBothSidesAndTheNegativeOneIsInside)
{
    const OdDbCurvePtr curve = GetParam().make();
    for (const double distance : {-0.4, 0.4}) {
        OdDbEntityPtrArray parallels;
        ASSERT_EQ(curve->getOffsetCurves(distance, parallels), eOk);
        ASSERT_EQ(parallels.size(), 1);
        const OdDbCurvePtr parallel = parallels.first();

        // A sharp corner stands off farther than the distance, but no point of the curve is left without a parallel.
        for (int sample = 0; sample <= 40; ++sample)
            EXPECT_GT(distanceFrom(*curve, pointAtFraction(*parallel, sample / 40.0)), 0.4 - 1e-4);
        // The parallel of an ellipse or a spline is in general not a curve of the same kind, so
        // the tolerance of 1e-4 leaves room for an approximation.
        EXPECT_NEAR(distanceFrom(*parallel, pointAtFraction(*curve, 0.1)), 0.4, 1e-4);
        EXPECT_EQ(parallel->isClosed(), curve->isClosed());
        if (curve->isClosed()) {
            // Compares two truth values, so one line demands a shorter parallel for -0.4 and one
            // that is not shorter for 0.4.
            EXPECT_EQ(parallel->length() < curve->length(), distance < 0);
        }
    }
}

TEST_P(AnyCurve, MeetsEveryKindAtTheSamePointsFromEitherSideAndInOrder)
{
    const OdGeMatrix3d placement = randomPlacement();
    const OdDbCurvePtr curve = GetParam().make();
    curve->transformBy(placement);
    int total = 0;
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const OdDbCurvePtr other = kind.make();
        // The turn acts first, within the common plane, and the shared placement follows. Both
        // curves thus stay coplanar, and a kind that meets itself crosses its twin instead of
        // lying on top of it.
        other->transformBy(placement * OdGeMatrix3d::rotation(random(0.5, 3), OdGeVector3d::kZAxis, {4, 2, 0}));
        OdGePoint3dArray points, fromOtherSide;
        curve->intersectWith(other, OdDb::kOnBothOperands, points);
        other->intersectWith(curve, OdDb::kOnBothOperands, fromOtherSide);

        EXPECT_EQ(points.size(), fromOtherSide.size());
        // Starts below any distance, so that a meeting at the very start of the curve counts as
        // ascending.
        double previous = -1;
        for (const OdGePoint3d& point : points) {
            double distance = 0;
            EXPECT_EQ(curve->getDistAtPoint(point, distance), eOk);
            // The exchange stores this distance and returns the one before. Demanding a strict
            // increase checks the order and rules out duplicates at once.
            EXPECT_GT(distance, std::exchange(previous, distance));
            EXPECT_LT(distanceFrom(*other, point), kTestTolerance);
        }
        total += points.size();
    }
    // Without this the test would pass if no pair of the thirteen kinds ever met.
    EXPECT_GT(total, 5);
}

TEST_P(AnyCurve, MovesWholeWhenAllItsGripsMove)
{
    const OdDbCurvePtr curve = GetParam().make();
    const OdDbCurvePtr moved = curve->clone();
    OdGePoint3dArray grips;
    ASSERT_EQ(moved->getGripPoints(grips), eOk);
    OdIntArray all;
    for (int index = 0; index < grips.size(); ++index)
        all.append(index);

    // One shift for all grips at once must not bend or stretch anything, even where grips depend
    // on each other, such as a middle between two ends.
    ASSERT_EQ(moved->moveGripPointsAt(all, {2, -3, 0}), eOk);
    expectImage(*curve, OdGeMatrix3d::translation({2, -3, 0}), *moved);
}

TEST_P(AnyCurve, UndoesEachEditExactly)
{
    TestDrawing drawing;
    const OdDbObjectId id = drawing.add(placedCurve());
    const auto before = drawing.snapshot();
    const std::function<OdResult(OdDbCurve&)> edits[] = {
        [&](OdDbCurve& curve) { return curve.transformBy(randomPlacement()); },
        [](OdDbCurve& curve) { return curve.reverseCurve(); },
        [](OdDbCurve& curve) {
            return curve.moveGripPointsAt({1}, {0.3, 0.2, 0.1});
        },
    };
    // Kept from before the edits and later compared exactly, without a tolerance: undo has to
    // restore the very same numbers.
    const OdGePoint3d point = pointAtFraction(*id.openAs<OdDbCurve>(), 0.3);

    for (const auto& edit : edits) {
        // Each edit gets its own record, so a single undo takes back that edit and the next one
        // starts from the same state.
        drawing->startUndoRecord();
        ASSERT_EQ(edit(*id.openAs<OdDbCurve>(OdDb::kForWrite)), eOk);
        // Shows that the edit changed something; otherwise the comparison after undo would prove
        // nothing.
        EXPECT_NE(drawing.snapshot(), before);
        drawing->undo();
        EXPECT_EQ(drawing.snapshot(), before);
        EXPECT_EQ(pointAtFraction(*id.openAs<OdDbCurve>(), 0.3), point);
    }
}

} // namespace

TEST_P(AnyCurve, HasGripDataInTheSameOrderAsItsCloneAndMovesWholeByThem)
{
    // A polyline moves within its plane, so the curve stays where it is made.
    const OdDbCurvePtr curve = GetParam().make();
    const OdDbCurvePtr copy = curve->clone();
    OdDbGripDataPtrArray own;
    OdDbGripDataPtrArray copied;
    // Calling through the base class picks the form of getGripPoints that fills grip data instead
    // of plain points.
    ASSERT_EQ(static_cast<const OdDbEntity&>(*curve).getGripPoints(own, 1, 5, OdGeVector3d::kZAxis, 0), eOk);
    ASSERT_EQ(static_cast<const OdDbEntity&>(*copy).getGripPoints(copied, 1, 5, OdGeVector3d::kZAxis, 0), eOk);
    ASSERT_EQ(own.size(), copied.size());
    ASSERT_FALSE(own.empty());
    OdArray<void*> all;
    for (int index = 0; index < own.size(); ++index) {
        EXPECT_THAT(copied[index]->gripPoint, IsNear(own[index]->gripPoint));
        // The handles passed on are those of the copy that is moved, while the original stays put
        // for the comparison.
        all.append(copied[index]->appData);
    }
    ASSERT_EQ(static_cast<OdDbEntity&>(*copy).moveGripPointsAt(all, {2, -3, 0}, 0), eOk);
    expectImage(*curve, OdGeMatrix3d::translation({2, -3, 0}), *copy);
}
