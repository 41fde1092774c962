/*
 * Holds curves of each kind to answers worked out from their points alone: differences of nearby
 * points for derivatives, sums of short chords for lengths and areas, dense samples for distances
 * and extents. The looping tests over curve(i) step through the kinds in turn and draw parameters,
 * probes and motions from the same random sequence, so a draw added inside a loop changes the
 * figures of the later passes. The last two tests use a fixed arc and line whose results can be
 * worked out by hand.
 */
#include "RandomFigures.h"

#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeMatrix2d.h"
#include "sdk/geometry/OdGeRay3d.h"

using Curves = RandomFigures;

TEST_F(Curves, DerivativesLengthsAndAreasAgreeWithThePoints)
{
    for (int i = 0; i < 70; ++i) {
        SCOPED_TRACE(i);
        const auto figure = curve(i);
        const double t = paramOn(*figure), h = 1e-6;
        const OdGeCurvePoint before = figure->evaluate(t - h), at = figure->evaluate(t),
                             after = figure->evaluate(t + h);
        EXPECT_CLOSE((after.point - before.point) / (2 * h), at.first, 1e-6);
        EXPECT_CLOSE((after.first - before.first) / (2 * h), at.second, 1e-5);

        // The triangles below fan out from the first sample, so an open curve's area is taken as
        // if a straight chord closed it from its end to its start.
        const OdGePoint3dArray samples = densely(*figure, 10000);
        double length = 0, area = 0;
        for (int k = 1; k < samples.size(); ++k) {
            length += samples[k].distanceTo(samples[k - 1]);
            area += (samples[k - 1] - samples[0]).crossProduct(samples[k] - samples[0]).z / 2;
        }
        EXPECT_NEAR(figure->length(), length, 1e-4);
        EXPECT_NEAR(figure->signedArea(kUp), area, 1e-3);

        const double from = paramOn(*figure);
        EXPECT_NEAR(figure->paramAtLength(from, figure->lengthBetween(from, t)).value(), t, 1e-9);
        EXPECT_FALSE(figure->paramAtLength(figure->interval().lowerBound(), figure->length() + 1e-6));
    }
}

TEST_F(Curves, NoPointIsCloserThanTheClosestOrOutsideTheExtents)
{
    for (int i = 0; i < 280; ++i) {
        SCOPED_TRACE(i);
        // The number of kinds is odd, so each kind comes up with both even and odd i: near the
        // origin and a million units out, where neighbouring doubles are about 1e-10 apart.
        const OdGeMatrix3d place = motion(i % 2 ? 1e6 : 0);
        const auto figure = curve(i)->transformed(place);
        const OdGePoint3d probe = place * point();
        OdGeExtents3d box;
        double nearest = INFINITY;
        for (const OdGePoint3d& sample : densely(*figure)) {
            box.addPoint(sample);
            nearest = std::min(nearest, sample.distanceTo(probe));
        }
        EXPECT_LE(figure->distanceTo(probe), nearest + 1e-9);
        // Samples can fall short of an extreme but not pass it, so the real box must hold theirs
        // almost exactly, and theirs the real one only to 1e-2. Together the checks reject extents
        // that are too small or too loose.
        EXPECT_TRUE(figure->getGeomExtents().contains(box, 1e-9));
        EXPECT_TRUE(box.contains(figure->getGeomExtents(), 1e-2));

        const double t = paramOn(*figure);
        EXPECT_NEAR(figure->paramOf(figure->evalPoint(t)).value_or(-1), t, 1e-7);
        EXPECT_FALSE(figure->isOn(figure->evalPoint(t) + place * kUp * 1e-6));
    }
}

TEST_F(Curves, SamplesStayWithinTheDeviation)
{
    for (int i = 0; i < 70; ++i) {
        const auto figure = curve(i);
        const OdGeDoubleArray params = figure->sampleParams(1e-3);
        EXPECT_LT(params.size(), 1000);
        EXPECT_EQ(OdGeInterval(params.first(), params.last()), figure->interval());
        for (int k = 1; k < params.size(); ++k) {
            const OdGeLineSeg3d chord(figure->evalPoint(params[k - 1]), figure->evalPoint(params[k]));
            ASSERT_LE(chord.distanceTo(figure->evalPoint((params[k - 1] + params[k]) / 2)), 1.05e-3) << i;
        }
        // No finite number of chords brings the deviation of a bent curve down to zero, so
        // something other than the deviation asked for has to bound the count.
        for (double absurd : {0.0, -1.0, double(NAN)})
            EXPECT_LT(figure->sampleParams(absurd).size(), 10000);
    }
}

TEST_F(Curves, SnapFeetAndTangentPointsAreFound)
{
    for (int i = 1; i < 140; ++i) {
        SCOPED_TRACE(i);
        const auto figure = curve(i);
        const double t = paramOn(*figure);
        const auto isT = [&](double param) { return std::abs(param - t) < 1e-7; };
        const OdGeVector3d tangent = figure->tangentAt(t);
        // The probe stands 0.1 to the side of the point at t, so t must be among its feet. Feet
        // elsewhere are ignored; a count of 0 or 2 means this one was missed or given twice.
        EXPECT_EQ(
            std::ranges::count_if(figure->perpendicularParams(figure->evalPoint(t) + tangent.perpVector() * 0.1), isT),
            1);
        if (figure->type() != OdGe::kLineSeg3d) {
            EXPECT_EQ(std::ranges::count_if(figure->tangentParams(figure->evalPoint(t) + tangent * 30), isT), 1);
        }
    }
}

TEST_F(Curves, ReversingSplittingAndConvertingKeepTheShape)
{
    for (int i = 0; i < 70; ++i) {
        SCOPED_TRACE(i);
        const auto figure = curve(i);
        const auto reversed = figure->copy();
        reversed->reverseParam();
        EXPECT_CLOSE(reversed->startPoint(), figure->endPoint(), 1e-12);
        EXPECT_NEAR(reversed->signedArea(kUp), -figure->signedArea(kUp), 1e-9);
        EXPECT_NEAR(figure->toNurbs().length(), figure->length(), 1e-9);

        const double a = paramOn(*figure), b = paramOn(*figure);
        // Only a and b cut: the second a repeats a cut, the lower bound would split off nothing
        // and 1e9 lies beyond the end. Two cuts leave three pieces.
        const auto pieces = figure->splitAt({a, b, a, figure->interval().lowerBound(), 1e9});
        ASSERT_EQ(pieces.size(), 3u);
        OdGeNurbCurve3d joined = pieces[1]->toNurbs();
        // Starts from the middle piece, adds the last one back to front, then the first, which
        // belongs before both, so joinWith has to turn and place the pieces itself.
        joined.joinWith(pieces[2]->toNurbs().reverseParam()).joinWith(pieces[0]->toNurbs());
        EXPECT_NEAR(joined.length(), figure->length(), 1e-9);
        EXPECT_NEAR(joined.signedArea(kUp), figure->signedArea(kUp), 1e-8);
        if (figure->isClosed()) {
            // Whichever of a and b is larger, one of the two calls runs from the higher to the
            // lower and must pass through the seam.
            EXPECT_NEAR(figure->subCurve(a, b)->length() + figure->subCurve(b, a)->length(), figure->length(), 1e-9);
        }
    }
}

TEST_F(Curves, AffineImagesHoldTheImagesOfThePoints)
{
    for (int i = 0; i < 70; ++i) {
        SCOPED_TRACE(i);
        const auto figure = curve(i);
        const OdGeMatrix3d matrix = OdGeMatrix3d::scaling(OdGeScale3d(2, -0.5, i % 2)) * motion(5);
        const auto image = figure->transformed(matrix);
        EXPECT_TRUE(image->isOn(matrix * figure->evalPoint(paramOn(*figure))));
        if (!figure->isClosed()) {
            EXPECT_CLOSE(image->endPoint(), matrix * figure->endPoint(), 1e-10);
        }
    }
    EXPECT_THROW(OdGeCircArc3d().transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1))), OdError);
    // Flattened to y = 0, the unit circle becomes its diameter of 2 run there and back, hence 4.
    EXPECT_NEAR(OdGeCircArc3d().transformed(OdGeMatrix3d::scaling(OdGeScale3d(1, 0, 1)))->length(), 4, 1e-9);
}

TEST_F(Curves, ArcsComeFromThreePointsOrABulge)
{
    OdGe::ErrorCondition status;
    for (int i = 0; i < 100; ++i) {
        const OdGePoint3dArray p = points(3);
        const OdGeCircArc3d arc = OdGeCircArc3d().set(p[0], p[1], p[2], status);
        ASSERT_EQ(status, OdGe::kOk);
        const auto bulged = OdGeCircArc2d::fromBulge(p[0].convert2d(), p[2].convert2d(), arc.bulge()).value();
        EXPECT_TRUE(bulged.isOn(p[1].convert2d(), 1e-8));
        EXPECT_CLOSE(arc.endPoint(), p[2], 1e-9);
        EXPECT_EQ(bulged.isClockWise(), (p[1] - p[0]).crossProduct(p[2] - p[0]).z < 0);
    }
    OdGeCircArc3d().set({0, 0, 0}, {1, 1, 0}, {3, 3, 0}, status);
    EXPECT_EQ(status, OdGe::kCollinearPoints);
}

TEST_F(Curves, ClockwiseArcsCountTheirAnglesClockwise)
{
    OdGeCircArc2d arc({1, 1}, 2, 0, kHalfPi, OdGeVector2d::kXAxis, true);
    // A quarter turn clockwise from the x axis points down: (1, 1) + 2 * (0, -1) = (1, -1).
    EXPECT_CLOSE(arc.endPoint(), OdGePoint2d(1, -1), 1e-12);
    arc.transformBy(OdGeMatrix2d().setCoordSystem({}, {1, 0}, {0, -1}));
    EXPECT_FALSE(arc.isClockWise());
    EXPECT_CLOSE(arc.copy()->endPoint(), OdGePoint2d(1, 1), 1e-12);
    EXPECT_EQ(arc.transformed(OdGeMatrix2d().setCoordSystem({}, {2, 0}, {0, 1}))->type(), OdGe::kEllipArc2d);
}

TEST_F(Curves, AnUnboundedLineSplitsIntoRaysAndSegments)
{
    const OdGeLine3d line({}, OdGeVector3d(2, 0, 0));
    // Parameters measure distance although the direction given is 2 long: the cuts fall at x = 1
    // and x = 3, whatever their order in the list, and the middle piece has length 2.
    const auto pieces = line.splitAt({3, 1});
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_TRUE(pieces[0]->isOn({-50, 0, 0}));
    EXPECT_EQ(pieces[1]->length(), 2);
    EXPECT_EQ(pieces[2]->type(), OdGe::kRay3d);
    EXPECT_FALSE(line.getGeomExtents().isValidExtents());
    EXPECT_THROW(line.startPoint(), OdError);
}
