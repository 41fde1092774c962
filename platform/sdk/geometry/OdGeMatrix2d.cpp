/*
 * Builds, combines and inverts plane transforms held as two rows of three, whose columns are the
 * images of the x axis, the y axis and the origin.
 */
#include "sdk/geometry/OdGeMatrix2d.h"

namespace {

/// Takes the x axis to `xAxis`, keeps right angles and leaves `center` where it is.
OdGeMatrix2d similarity(const OdGeVector2d& xAxis, const OdGePoint2d& center)
{
    // The right-hand factor acts first and brings the centre to the origin. Scaling by 2 about (1,
    // 1) takes (3, 1) to (2, 0) and then to (5, 1).
    return OdGeMatrix2d().setCoordSystem(center, xAxis, xAxis.perpVector()) *
           OdGeMatrix2d::translation(-center.asVector());
}

} // namespace

OdGeMatrix2d OdGeMatrix2d::translation(const OdGeVector2d& step)
{
    return {{{1, 0, step.x}, {0, 1, step.y}}};
}

OdGeMatrix2d OdGeMatrix2d::scaling(double factor, const OdGePoint2d& center)
{
    return similarity({factor, 0}, center);
}

OdGeMatrix2d& OdGeMatrix2d::setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis,
                                           const OdGeVector2d& yAxis)
{
    return *this = {{{xAxis.x, yAxis.x, origin.x}, {xAxis.y, yAxis.y, origin.y}}};
}

OdGeMatrix2d OdGeMatrix2d::operator*(const OdGeMatrix2d& first) const
{
    return OdGeMatrix2d().setCoordSystem(*this * (first * OdGePoint2d::kOrigin), *this * (first * OdGeVector2d::kXAxis),
                                         *this * (first * OdGeVector2d::kYAxis));
}

OdGeMatrix2d OdGeMatrix2d::inverse() const
{
    const double d = det();
    if (!std::isnormal(d))
        throw OdError(eDegenerateGeometry);
    const OdGeMatrix2d linear{{{entry[1][1] / d, -entry[0][1] / d, 0}, {-entry[1][0] / d, entry[0][0] / d, 0}}};
    // Undoes the translation before the linear part. With scales 2 and 4 and translation (6, 8),
    // the point (8, 12) goes to (2, 4) and then to (1, 1).
    return linear * translation({-entry[0][2], -entry[1][2]});
}
