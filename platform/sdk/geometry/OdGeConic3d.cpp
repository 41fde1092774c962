/*
 * Holds a conic arc as a frame, two semi-axes and a range of angles, and answers for circles and
 * ellipses alike in the coordinates of that frame. Angles enter through setAngles, which keeps the
 * sweep between zero and one turn; the other methods rely on that. Tangent queries find directions
 * first and then pass them through paramsOnArc, which moves them to the arc's own turn and drops
 * those off the arc. Where a transformation gives no ellipse, the spline form takes over.
 */
#include "sdk/geometry/OdGeConic3d.h"

#include "sdk/geometry/OdGeEllipArc3d.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"

namespace {

/// Angles that differ by less are the same but for rounding.
constexpr double kSameAngle = 1e-12;

} // namespace

OdGeConic3d::OdGeConic3d(const OdGePlane& frame, double xRadius, double yRadius, double start, double end)
    : m_frame(frame), m_xRadius(std::abs(xRadius)), m_yRadius(std::abs(yRadius))
{
    setAngles(start, end);
}

void OdGeConic3d::setAngles(double start, double end)
{
    constexpr double kManyTurns = 16 * kTwoPi;
    if (!std::isfinite(end - start))
        throw OdError(eInvalidInput);
    // From 350 to 10 degrees the sweep is 20 and the end becomes 370. An end behind the start by
    // mere rounding gives zero, not a full turn.
    const double sweep =
        end < start - kSameAngle ? OdGe::sweepBetween(start, end) : std::clamp(end - start, 0.0, kTwoPi);
    m_start = std::abs(start) > kManyTurns ? OdGe::normalizeAngle(start) : start;
    // The given end is kept as it is when nothing was changed, since start + (end - start) can
    // round to another number.
    m_end = m_start == start && sweep == end - start ? end : m_start + sweep;
}

double OdGeConic3d::paramOfAngle(double angle) const
{
    const double param = m_start + OdGe::normalizeAngle(angle - m_start);
    // Off the arc, the turn that lies nearer to one of the ends wins, so that clamping picks the
    // right end. On an arc from 0 to 90 degrees, 350 is 260 past the end but 10 before the start,
    // and becomes -10.
    return param - m_end > m_start + kTwoPi - param ? param - kTwoPi : param;
}

OdGeDoubleArray OdGeConic3d::paramsOnArc(std::initializer_list<double> angles) const
{
    OdGeDoubleArray params;
    for (double angle : angles) {
        const double param = paramOfAngle(angle);
        if (interval().contains(param, kSameAngle))
            params.append(interval().clamp(param));
    }
    std::ranges::sort(params);
    return params;
}

bool OdGeConic3d::isInside(const OdGePoint3d& point, const OdGeTol& tol) const
{
    const OdGePoint2d local = m_frame.paramOf(point);
    const double a = m_xRadius - tol.equalPoint(), b = m_yRadius - tol.equalPoint();
    return a > 0 && b > 0 && std::hypot(local.x / a, local.y / b) < 1;
}

OdGeCurvePoint OdGeConic3d::evaluate(double param) const
{
    const OdGeVector3d u = m_frame.xAxis() * m_xRadius, v = m_frame.yAxis() * m_yRadius;
    const double cosine = std::cos(param), sine = std::sin(param);
    const OdGeVector3d spoke = u * cosine + v * sine;
    // The second derivative is the spoke turned round; toNurbs relies on this to get the spoke
    // back.
    return {center() + spoke, v * cosine - u * sine, -spoke};
}

bool OdGeConic3d::isClosed(const OdGeTol& tol) const
{
    const double gap = kTwoPi - sweep();
    // The limit of half a turn keeps a tiny arc, whose whole circle fits within the tolerance,
    // from counting as closed when it has hardly any sweep.
    return gap <= kSameAngle || (gap < kPi && gap * std::max(m_xRadius, m_yRadius) <= tol.equalPoint());
}

OdGeDoubleArray OdGeConic3d::breakParams() const
{
    constexpr double kSliver = 1e-6;
    OdGeDoubleArray params{m_start};
    // Cuts at the multiples of a quarter turn, leaving out those within a sliver of an end. An arc
    // from 30 to 200 degrees gives 30, 90, 180, 200.
    for (double quarter = std::ceil((m_start + kSliver) / kHalfPi); quarter * kHalfPi < m_end - kSliver; ++quarter)
        params.append(quarter * kHalfPi);
    params.append(m_end);
    return params;
}

OdGeDoubleArray OdGeConic3d::tangentParams(const OdGePoint3d& from) const
{
    if (m_xRadius == 0 || m_yRadius == 0 || isInside(from))
        return {};
    // Stretching the curve to the unit circle keeps its tangents.
    const OdGePoint2d local = m_frame.paramOf(from);
    const OdGeVector2d spoke(local.x / m_xRadius, local.y / m_yRadius);
    // A point on the curve is its own point of tangency. Returning here also keeps the argument of
    // acos below 1.
    if ((spoke.length() - 1) * std::max(m_xRadius, m_yRadius) <= OdGeContext::gTol.equalPoint())
        return paramsOnArc({spoke.angle()});
    // From twice the radius away the spread is acos(1/2), so the tangents touch 60 degrees to
    // either side.
    const double spread = std::acos(1 / spoke.length());
    return paramsOnArc({spoke.angle() - spread, spoke.angle() + spread});
}

double OdGeConic3d::signedArea(const OdGeVector3d& normal) const
{
    // The area between arc and chord: pi/2 for half a unit circle, pi for the whole. It is
    // negative when the given normal faces the other way.
    return m_xRadius * m_yRadius * (sweep() - std::sin(sweep())) / 2 * m_frame.normal().dotProduct(normal.normal());
}

OdGeExtents3d OdGeConic3d::getGeomExtents() const
{
    OdGeExtents3d extents;
    extents.addPoint(startPoint()).addPoint(endPoint());
    for (int axis = 0; axis < 3; ++axis) {
        // Along one world axis the curve moves as X cos t + Y sin t, which peaks in the direction
        // of (X, Y) and is lowest opposite. Only peaks within the sweep widen the box.
        const OdGeVector2d reach(m_frame.xAxis()[axis] * m_xRadius, m_frame.yAxis()[axis] * m_yRadius);
        if (reach == OdGeVector2d::kIdentity)
            continue;
        for (double angle : {reach.angle(), reach.angle() + kPi}) {
            if (OdGe::normalizeAngle(angle - m_start) <= sweep())
                extents.addPoint(evalPoint(angle));
        }
    }
    return extents;
}

OdGeDoubleArray OdGeConic3d::sampleParams(double deviation) const
{
    constexpr double kFinestStep = kTwoPi / 4096;
    constexpr double kCoarsestStep = kTwoPi / 8;
    // A chord over the angle s strays from a circle by about r s²/8. For radius 1 and deviation
    // 0.01, s is 0.283 and a full circle takes 23 steps.
    const double wanted = std::sqrt(8 * deviation / std::max(m_xRadius, m_yRadius));
    // Written so that a NaN, as from a negative deviation, falls to the finest step.
    const double step = wanted > kFinestStep ? std::min(wanted, kCoarsestStep) : kFinestStep;
    const int steps = std::max(1, int(std::ceil(sweep() / step)));
    OdGeDoubleArray params;
    params.reserve(steps + 1);
    for (int i = 0; i <= steps; ++i)
        params.append(interval().eval(double(i) / steps));
    return params;
}

OdGeCurve3d& OdGeConic3d::reverseParam()
{
    // With the second axis turned over, the angle t becomes -t. An arc from 30 to 90 degrees now
    // runs from 270 to 330, beginning at the old end.
    m_frame.set(center(), m_frame.xAxis(), -m_frame.yAxis());
    const double start = OdGe::normalizeAngle(-m_end);
    setAngles(start, start + sweep());
    return *this;
}

OdGeCurve3dPtr OdGeConic3d::transformed(const OdGeMatrix3d& matrix) const
{
    const OdGeVector3d u = matrix * (m_frame.xAxis() * m_xRadius), v = matrix * (m_frame.yAxis() * m_yRadius);
    if (const auto ellipse = OdGeEllipArc3d::fromConjugateAxes(matrix * center(), u, v, m_start, m_end))
        return ellipse->copy();
    return toNurbs().transformed(matrix);
}

OdGeCurve3dPtr OdGeConic3d::subCurve(double from, double to) const
{
    // On a closed curve a smaller `to` means crossing the seam: 270 to 90 degrees becomes 270 to
    // 450. An open arc has no way round, so its ends are swapped.
    if (to < from && !isClosed())
        std::swap(from, to);
    OdGeCurve3dPtr part = copy();
    static_cast<OdGeConic3d&>(*part).setAngles(from, to);
    return part;
}

OdGeNurbCurve3d OdGeConic3d::toNurbs() const
{
    if (sweep() <= kSameAngle)
        return {1, OdGeKnotVector(), {startPoint(), endPoint()}};

    // No span exceeds a quarter turn, beyond which the cosine weights would shrink towards zero.
    // The small allowance stops rounding from adding a span.
    const int spans = std::max(1, int(std::ceil(sweep() / kHalfPi - kSameAngle)));
    const double halfStep = sweep() / spans / 2;
    OdGeDoubleArray knots{m_start, m_start, m_start}, weights{1};
    OdGePoint3dArray points{startPoint()};
    for (int span = 1; span <= spans; ++span) {
        const double end = interval().eval(double(span) / spans);
        const OdGeVector3d spoke = -evaluate(end - halfStep).second;
        // The middle control point is where the end tangents meet: for the first quarter of a unit
        // circle, (0.707, 0.707) / 0.707 = (1, 1). Its weight is the same cosine.
        points.append({center() + spoke / std::cos(halfStep), evalPoint(end)});
        weights.append({std::cos(halfStep), 1});
        knots.append({end, end});
    }
    knots.append(m_end);
    // The sine and cosine of a full turn round, so the first point is copied to make the ends meet
    // exactly.
    if (isClosed())
        points.last() = startPoint();
    return {2, knots, points, weights};
}
