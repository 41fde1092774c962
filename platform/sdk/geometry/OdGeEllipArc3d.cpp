/*
 * Builds elliptical arcs, finds the nearest parameter on them and transforms them. When
 * fromConjugateAxes turns the axes, it shifts the angles too, so that the arc still covers the
 * same points.
 */
#include "sdk/geometry/OdGeEllipArc3d.h"

#include "sdk/geometry/OdGeCircArc3d.h"

OdGeEllipArc3d::OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                               double majorRadius, double minorRadius, double startAngle, double endAngle)
    : OdGeConic3d({center, majorAxis, minorAxis}, majorRadius, minorRadius, startAngle, endAngle)
{}

OdGeEllipArc3d::OdGeEllipArc3d(const OdGeCircArc3d& arc) : OdGeConic3d(arc) {}

std::optional<OdGeEllipArc3d> OdGeEllipArc3d::fromConjugateAxes(const OdGePoint3d& center, const OdGeVector3d& u,
                                                                const OdGeVector3d& v, double start, double end)
{
    constexpr double kNegligible = 1e-12;
    // Twice the parameter of the major axis is the angle of this vector. On a circle any axis will do.
    const OdGeVector2d skew(u.lengthSqrd() - v.lengthSqrd(), 2 * u.dotProduct(v));
    // For u = (1, 0, 0) and v = (0, 2, 0), skew is (-3, 0) and shift is pi/2, so v becomes the
    // major axis and -u the minor one.
    const double shift = skew.length() > kNegligible * u.lengthSqrd() ? std::atan2(skew.y, skew.x) / 2 : 0;
    const OdGeVector3d major = u * std::cos(shift) + v * std::sin(shift);
    const OdGeVector3d minor = v * std::cos(shift) - u * std::sin(shift);
    // Written as a negated test so that NaN lengths are turned down along with parallel or zero
    // vectors.
    if (!(minor.length() > kNegligible * major.length()))
        return std::nullopt;

    OdGeEllipArc3d ellipse(center, major, minor, major.length(), std::min(major.length(), minor.length()), start, end);
    if (std::abs(shift) > OdGeContext::gZeroTol.equalVector()) {
        // A whole ellipse that starts at 0 keeps 0 to 2 pi on its new axes, so its starting point
        // may move.
        const bool wholeFromAxis = start == 0 && ellipse.isClosed();
        const double shifted = wholeFromAxis ? 0 : OdGe::normalizeAngle(start - shift);
        ellipse.setAngles(shifted, shifted + ellipse.sweep());
    }
    return ellipse;
}

double OdGeEllipArc3d::closestParamTo(const OdGePoint3d& point, bool extend) const
{
    if (!extend)
        return OdGeConic3d::closestParamTo(point);
    OdGeEllipArc3d whole = *this;
    whole.setAngles(0, kTwoPi);
    return paramOfAngle(whole.closestParamTo(point));
}

OdGeEllipArc3d& OdGeEllipArc3d::transformBy(const OdGeMatrix3d& matrix)
{
    const OdGeCurve3dPtr image = transformed(matrix);
    // The image may be another kind of curve, so the type is checked before the cast. When this
    // throws, the arc is unchanged.
    if (image->type() != type())
        throw OdError(eDegenerateGeometry);
    return *this = static_cast<const OdGeEllipArc3d&>(*image);
}
