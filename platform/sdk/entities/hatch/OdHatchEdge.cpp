/*
 * Converts a hatch edge between the numbers of a file and a geometric curve. An edge made from a
 * curve derives its numbers in the constructor; a loaded one reads them in describe and then
 * builds its curve through makeCurve. The two directions mirror each other, above all in how
 * angles are turned, so a change to one needs the same change in the other. Numbers that make no
 * curve leave it null, which callers have to test before using it.
 */
#include "sdk/entities/hatch/OdHatchEdge.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeEllipArc2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "sdk/geometry/OdGeMatrix2d.h"
#include "sdk/geometry/OdGeNurbCurve2d.h"

namespace {

/// Squeezes directions across the major axis. It takes an ellipse's parameter to the angle at its centre, and with the
/// inverse ratio back again. The result stays on the same turn.
double squeezed(double angle, double ratio)
{
    // With a ratio of 0.5, 45 degrees becomes atan2(0.354, 0.707), about 26.6 degrees; squeezing
    // that with a ratio of 2 gives 45 again.
    const double turned = std::atan2(ratio * std::sin(angle), std::cos(angle));
    // atan2 loses whole turns, so only the difference is taken from it: 405 degrees becomes about
    // 386.6 and not 26.6, which keeps the sweep of an arc that passes a full turn.
    return angle + std::remainder(turned - angle, kTwoPi);
}

/// Whether a turn from one angle to the other is the whole circle, to a billionth of a degree of the file's.
bool isWholeTurn(double start, double end)
{
    constexpr double kRounding = OdGe::toRadians(1e-9);
    // Equal angles are an empty arc, not a circle. 0 and 360 degrees differ by a whole turn and
    // pass, as do 360 and 0.
    return start != end && std::abs(std::remainder(end - start, kTwoPi)) < kRounding;
}

} // namespace

OdHatchEdge::OdHatchEdge(std::shared_ptr<OdGeCurve2d> curve) : m_curve(std::move(curve))
{
    if (const auto* line = dynamic_cast<const OdGeLineSeg2d*>(m_curve.get())) {
        m_start = line->startPoint();
        m_end = line->endPoint();
    } else if (const auto* arc = dynamic_cast<const OdGeCircArc2d*>(m_curve.get())) {
        // Stored angles count along the direction of travel from the x axis, so for a clockwise
        // arc the angle of its reference vector changes sign: 90 degrees counts as -90.
        const double reference = arc->refVec().angle() * (arc->isClockWise() ? -1 : 1);
        // Normalising the start alone could change the sweep, so the end below is moved by the
        // same amount and may lie beyond a full turn.
        const double start = OdGe::normalizeAngle(reference + arc->startAng());
        // Turned as the start is, the end is the arc's own where the start is too.
        const double end = arc->endAng() + (start - arc->startAng());
        m_kind = Kind::CircularArc;
        m_arc = {arc->center(), {}, arc->radius(), start, end, !arc->isClockWise()};
    } else if (const auto* ellipse = dynamic_cast<const OdGeEllipArc2d*>(m_curve.get())) {
        const double ratio = ellipse->minorRadius() / ellipse->majorRadius();
        m_kind = Kind::EllipticalArc;
        // The curve's angles are parameters and the stored ones are angles at the centre. Both
        // count from the major axis, so no reference angle is added here.
        m_arc = {ellipse->center(),
                 ellipse->majorAxis() * ellipse->majorRadius(),
                 ratio,
                 squeezed(ellipse->startAng(), ratio),
                 squeezed(ellipse->endAng(), ratio),
                 !ellipse->isClockWise()};
    } else if (const auto* spline = dynamic_cast<const OdGeNurbCurve2d*>(m_curve.get())) {
        // Fit points and tangents stay empty, since the knots and control points already describe
        // the curve in full.
        m_kind = Kind::Spline;
        m_spline.degree = spline->degree();
        m_spline.periodic = spline->isPeriodic();
        m_spline.knots = spline->knots();
        m_spline.controlPoints = spline->controlPoints();
        m_spline.weights = spline->weights();
    } else {
        // A null pointer fails all the casts and ends here too.
        throw OdError(eInvalidInput);
    }
}

OdHatchEdge OdHatchEdge::transformed(const OdGeMatrix2d& matrix) const
{
    // The constructor derives kind and numbers afresh from the moved curve. Fit data is not part
    // of the curve, so it has to be carried over by hand.
    OdHatchEdge image(m_curve->transformed(matrix));
    for (const OdGePoint2d& point : m_spline.fitPoints)
        image.m_spline.fitPoints.append(matrix * point);
    // Tangents keep their direction but not their length, so a scaling matrix does not stretch
    // them.
    image.m_spline.startTangent = (matrix * m_spline.startTangent).normal();
    image.m_spline.endTangent = (matrix * m_spline.endTangent).normal();
    return image;
}

void OdHatchEdge::describe(OdDbFiler& filer)
{
    // The kind goes first because it decides which fields follow. An unknown one is read like a
    // circular arc and then gets no curve.
    filer.field(72, m_kind);
    if (m_kind == Kind::Line) {
        filer.field(10, m_start);
        filer.field(11, m_end);
    } else if (m_kind == Kind::Spline) {
        describeSpline(filer);
    } else {
        describeArc(filer);
    }
    if (filer.isLoading())
        m_curve = makeCurve();
}

void OdHatchEdge::describeArc(OdDbFiler& filer)
{
    filer.field(10, m_arc.center);
    if (m_kind == Kind::EllipticalArc) {
        filer.field(11, m_arc.majorAxis);
        // The ratio is multiplied by the major radius, so an error in it grows with the ellipse:
        // 1e-6 at a radius of 1e6 moves the minor radius by 1.
        filer.exact(40, m_arc.radiusOrRatio);
    } else {
        filer.field(40, m_arc.radiusOrRatio);
    }
    m_startInFile.describeDegrees(filer, 50, m_arc.startAngle);
    m_endInFile.describeDegrees(filer, 51, m_arc.endAngle);
    filer.field(73, m_arc.counterClockwise);
}

void OdHatchEdge::describeSpline(OdDbFiler& filer)
{
    // Derived from the weights for saving. The value loaded into it is dropped, as the weights
    // themselves tell whether the spline is rational.
    bool rational = !m_spline.weights.empty();
    filer.field(94, m_spline.degree);
    filer.field(73, rational);
    filer.field(74, m_spline.periodic);
    describeControlPoints(filer);
    // Older versions are written without fit data, but loading goes on to look for it in any
    // version.
    if (filer.version() < OdDb::kDwgR2010 && !filer.isLoading())
        return;

    // The loop's count of sources has the same code as this count, which some programs leave out.
    filer.list(filer.isFile() && filer.isLoading() ? OdDbFiler::kUnstored : 97, 11, m_spline.fitPoints);
    // Loading has filled the list by now, so the same test holds for reading and writing.
    if (!m_spline.fitPoints.empty()) {
        filer.field(12, m_spline.startTangent);
        filer.field(13, m_spline.endTangent);
    }
}

void OdHatchEdge::describeControlPoints(OdDbFiler& filer)
{
    if (!filer.isFile() || filer.isLoading()) {
        filer.list(95, 40, m_spline.knots);
        filer.list(96, 10, m_spline.controlPoints);
        filer.list(OdDbFiler::kUnstored, 42, m_spline.weights);
        return;
    }
    // A file has both counts first, and each weight after its point.
    int knotCount = m_spline.knots.size();
    int pointCount = m_spline.controlPoints.size();
    filer.field(95, knotCount);
    filer.field(96, pointCount);
    filer.exact([&] { filer.list(OdDbFiler::kUnstored, 40, m_spline.knots); });
    for (int index = 0; index < pointCount; ++index) {
        filer.field(10, m_spline.controlPoints[index]);
        // A spline that is not rational has no weights, so its points are written alone.
        if (index < m_spline.weights.size())
            filer.exact(42, m_spline.weights[index]);
    }
}

OdGeCurve2dPtr OdHatchEdge::makeCurve() const
{
    switch (m_kind) {
    case Kind::Line:
        return std::make_unique<OdGeLineSeg2d>(m_start, m_end);
    case Kind::CircularArc: {
        if (m_arc.radiusOrRatio <= 0)
            return nullptr;
        const double start = m_arc.startAngle;
        // Angles of 360 and 0 degrees become 360 and 720, a full circle in the direction of travel
        // instead of a sweep backwards.
        const double end = isWholeTurn(start, m_arc.endAngle) ? start + kTwoPi : m_arc.endAngle;
        return std::make_unique<OdGeCircArc2d>(m_arc.center, m_arc.radiusOrRatio, start, end, OdGeVector2d::kXAxis,
                                               !m_arc.counterClockwise);
    }
    case Kind::EllipticalArc:
        return makeEllipticalArc();
    case Kind::Spline:
        return makeSpline();
    }
    return nullptr;
}

OdGeCurve2dPtr OdHatchEdge::makeEllipticalArc() const
{
    const double ratio = m_arc.radiusOrRatio;
    const double radius = m_arc.majorAxis.length();
    // The product is tested as well, since two finite factors can overflow.
    if (ratio <= 0 || m_arc.majorAxis.isZeroLength() || !std::isfinite(radius * ratio))
        return nullptr;
    const double start = squeezed(m_arc.startAngle, 1 / ratio);
    const double end =
        isWholeTurn(m_arc.startAngle, m_arc.endAngle) ? start + kTwoPi : squeezed(m_arc.endAngle, 1 / ratio);
    const OdGeVector2d major = m_arc.majorAxis / radius;
    // Turning the minor axis to the other side lets the angles grow along a clockwise arc: with
    // the major axis at (1, 0) it is (0, -1).
    const OdGeVector2d minor = m_arc.counterClockwise ? major.perpVector() : -major.perpVector();
    return std::make_unique<OdGeEllipArc2d>(m_arc.center, major, minor, radius, radius * ratio, start, end);
}

OdGeCurve2dPtr OdHatchEdge::makeSpline() const
{
    auto spline = std::make_unique<OdGeNurbCurve2d>();
    if (spline->set(m_spline.degree, m_spline.knots, m_spline.controlPoints, m_spline.weights, m_spline.periodic) ==
        eOk)
        return spline;

    // Knots and control points that are refused leave the fit points as the second source of the
    // curve. If interpolation fails too, the edge has none.
    OdGeFitData fit{{}, OdGeVector3d(m_spline.startTangent), OdGeVector3d(m_spline.endTangent)};
    for (const OdGePoint2d& point : m_spline.fitPoints)
        fit.points.append(OdGePoint3d(point));
    OdGeNurbCurve3d fitted;
    return fitted.interpolate(fit) == eOk ? std::make_unique<OdGeNurbCurve2d>(fitted) : nullptr;
}
