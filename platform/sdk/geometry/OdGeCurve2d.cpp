/*
 * Gives plane curves their operations by running them on the curve in space behind them and
 * dropping z from the results. Edits in place go through editLifted and keep the type of curve.
 * Operations that may change the type return a new curve, which fromAbove flattens and wraps in
 * the matching plane class.
 */
#include "sdk/geometry/OdGeCurve2d.h"

#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeEllipArc2d.h"
#include "sdk/geometry/OdGeLine2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "sdk/geometry/OdGeMatrix2d.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGeNurbCurve2d.h"
#include "sdk/geometry/OdGeRay2d.h"

namespace {

OdGeMatrix3d lift(const OdGeMatrix2d& matrix)
{
    // The z axis stays as it is, so a mirror in the plane is a mirror in space as well. A
    // counter-clockwise circle then gets a normal along -z and reads as clockwise.
    return OdGeMatrix3d().setCoordSystem(OdGePoint3d(matrix * OdGePoint2d::kOrigin),
                                         OdGeVector3d(matrix * OdGeVector2d::kXAxis),
                                         OdGeVector3d(matrix * OdGeVector2d::kYAxis), OdGeVector3d::kZAxis);
}

void appendFlattened(const OdGePoint3dArray& points, OdGePoint2dArray& flat)
{
    for (const OdGePoint3d& point : points)
        flat.append(point.convert2d());
}

template <class Curve2d>
OdGeCurve2dPtr viewOf(const OdGeCurve3d& curve)
{
    // The cast is unchecked: the caller must have matched the type first. The view holds its own
    // copy, so the source may go away.
    return std::make_unique<Curve2d>(static_cast<decltype(std::declval<Curve2d>().lifted())>(curve));
}

} // namespace

OdGeCurve2dPtr OdGeCurve2d::fromAbove(const OdGeCurve3d& curve)
{
    // The type is read only after flattening, because a tilted circle is no longer a circle when
    // seen from above.
    const OdGeCurve3dPtr flat = curve.transformed(OdGeMatrix3d::scaling(OdGeScale3d(1, 1, 0)));
    switch (flat->type()) {
    case OdGe::kLine3d:
        return viewOf<OdGeLine2d>(*flat);
    case OdGe::kRay3d:
        return viewOf<OdGeRay2d>(*flat);
    case OdGe::kLineSeg3d:
        return viewOf<OdGeLineSeg2d>(*flat);
    case OdGe::kCircArc3d:
        return viewOf<OdGeCircArc2d>(*flat);
    case OdGe::kEllipArc3d:
        return viewOf<OdGeEllipArc2d>(*flat);
    default:
        return std::make_unique<OdGeNurbCurve2d>(flat->toNurbs());
    }
}

OdGePoint2dArray OdGeCurve2d::samplePoints(double deviation) const
{
    OdGePoint2dArray points;
    appendFlattened(lifted().samplePoints(deviation), points);
    return points;
}

void OdGeCurve2d::appendSamplePoints(int count, OdGePoint2dArray& points) const
{
    OdGePoint3dArray samples;
    lifted().appendSamplePoints(count, samples);
    appendFlattened(samples, points);
}

std::vector<OdGeIntersection2d> OdGeCurve2d::intersectWith(const OdGeCurve2d& other, OdGe::Extend extend,
                                                           const OdGeTol& tol) const
{
    std::vector<OdGeIntersection2d> hits;
    // The parameters pass through unchanged, as both views share them with their curves in space.
    for (const OdGeIntersection3d& hit : lifted().intersectWith(other.lifted(), extend, tol))
        hits.push_back({hit.point.convert2d(), hit.param, hit.otherParam});
    return hits;
}

OdGeCurve2d& OdGeCurve2d::reverseParam()
{
    editLifted().reverseParam();
    return *this;
}

OdGeCurve2d& OdGeCurve2d::transformBy(const OdGeMatrix2d& matrix)
{
    // A circle under uneven scaling throws here, since it can't turn into an ellipse in place;
    // transformed() can return one.
    editLifted().transformBy(lift(matrix));
    return *this;
}

OdGeCurve2dPtr OdGeCurve2d::transformed(const OdGeMatrix2d& matrix) const
{
    return fromAbove(*lifted().transformed(lift(matrix)));
}

std::vector<OdGeCurve2dPtr> OdGeCurve2d::offset(double distance) const
{
    std::vector<OdGeCurve2dPtr> curves;
    // One curve can give none, as when a circle shrinks away.
    for (const OdGeCurve3dPtr& curve : lifted().offset(distance, OdGeVector3d::kZAxis))
        curves.push_back(fromAbove(*curve));
    return curves;
}
