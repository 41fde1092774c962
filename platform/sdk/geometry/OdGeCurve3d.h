#pragma once

#include "sdk/geometry/OdGeDoubleArray.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/geometry/OdGeInterval.h"
#include "sdk/geometry/OdGePlane.h"

#include <memory>
#include <optional>
#include <vector>

class OdGeCurve3d;
class OdGeNurbCurve3d;

using OdGeCurve3dPtr = std::unique_ptr<OdGeCurve3d>;

/// A point of a curve with the first two derivatives there.
struct OdGeCurvePoint {
    OdGePoint3d point;
    OdGeVector3d first;
    OdGeVector3d second;
};

/// A point that two curves share, with its parameter on each.
template <class Point>
struct OdGeIntersection {
    Point point;
    double param = 0;
    double otherParam = 0;
};
using OdGeIntersection3d = OdGeIntersection<OdGePoint3d>;

/// A curve in space. Curves are values without caches, so several threads may read one at once. A point tolerance is
/// widened where coordinates are so large that rounding exceeds it.
class OdGeCurve3d {
public:
    virtual ~OdGeCurve3d() = default;

    virtual OdGe::EntityId type() const = 0;
    virtual OdGeCurve3dPtr copy() const = 0;

    // Parameters and points

    virtual OdGeInterval interval() const = 0;
    /// Lines and arcs also answer beyond their interval.
    virtual OdGeCurvePoint evaluate(double param) const = 0;
    virtual OdGePoint3d evalPoint(double param) const { return evaluate(param).point; }
    /// The unit direction of travel, also where the first derivative vanishes. Zero only on a curve of no length.
    OdGeVector3d tangentAt(double param) const;
    /// These two throw eNotApplicable at an unbounded end.
    OdGePoint3d startPoint() const;
    OdGePoint3d endPoint() const;
    virtual bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const = 0;
    /// The finite ends, and the parameters between them that part the curve into smooth, simple spans.
    virtual OdGeDoubleArray breakParams() const;

    // Points near the curve

    virtual double closestParamTo(const OdGePoint3d& point, bool extend = false) const;
    OdGePoint3d closestPointTo(const OdGePoint3d& point, bool extend = false) const
    {
        return evalPoint(closestParamTo(point, extend));
    }
    double distanceTo(const OdGePoint3d& point) const { return point.distanceTo(closestPointTo(point)); }
    /// Nothing for a point off the curve. The seam of a closed curve gives the start.
    std::optional<double> paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return paramOf(point, tol).has_value();
    }
    /// Where a line from the point meets the curve at right angles, in curve order.
    virtual OdGeDoubleArray perpendicularParams(const OdGePoint3d& from) const;
    /// Where a line from the point touches the curve, as seen along the curve's normal, in curve order.
    virtual OdGeDoubleArray tangentParams(const OdGePoint3d& from) const;

    // Measures

    /// Infinite for a line or ray.
    double length() const { return lengthBetween(interval().lowerBound(), interval().upperBound()); }
    /// Negative when `to` lies before `from`.
    virtual double lengthBetween(double from, double to) const;
    /// The parameter a signed distance along the curve from another. Nothing past either end, even of a closed curve.
    std::optional<double> paramAtLength(double from, double length, const OdGeTol& tol = OdGeContext::gTol) const;
    /// Between a bounded curve and its chord; positive when the two run counter-clockwise about `normal`.
    virtual double signedArea(const OdGeVector3d& normal) const;
    /// The tight box. Invalid for an unbounded curve.
    virtual OdGeExtents3d getGeomExtents() const;
    /// A plane that holds the curve (a straight one lies in many), or nothing.
    virtual std::optional<OdGePlane> plane(const OdGeTol& tol = OdGeContext::gTol) const = 0;

    // Sampling, of bounded curves. Both ends are included.

    /// The vertices of a polyline that stays within `deviation`. Their number is capped, whatever is asked for.
    virtual OdGeDoubleArray sampleParams(double deviation) const;
    OdGePoint3dArray samplePoints(double deviation) const;
    /// Evenly spaced in the parameter.
    void appendSamplePoints(int count, OdGePoint3dArray& points) const;

    // Intersection

    /// In the order of this curve's parameter. A tangency is one point; a stretch that the curves share gives none.
    std::vector<OdGeIntersection3d> intersectWith(const OdGeCurve3d& other, OdGe::Extend extend = OdGe::kExtendNone,
                                                  const OdGeTol& tol = OdGeContext::gTol) const;

    // Changes and derived curves

    virtual OdGeCurve3d& reverseParam() = 0;
    /// Throws eCannotScaleNonUniformly or eDegenerateGeometry when the image is not a curve of the same class.
    virtual OdGeCurve3d& transformBy(const OdGeMatrix3d& matrix) = 0;
    /// The image under any affine matrix: a circular arc may become elliptical, and a flattened arc a spline.
    virtual OdGeCurve3dPtr transformed(const OdGeMatrix3d& matrix) const;
    /// The part between two parameters. On a closed curve, `to` before `from` runs across the seam; on an open
    /// one their order does not matter.
    virtual OdGeCurve3dPtr subCurve(double from, double to) const = 0;
    /// The pieces from start to end. Parameters that are repeated, at an end or outside the curve are ignored.
    std::vector<OdGeCurve3dPtr> splitAt(OdGeDoubleArray params) const;
    /// The exact spline form. Throws eNotApplicable for an unbounded curve.
    virtual OdGeNurbCurve3d toNurbs() const = 0;
    /// The parallel curve to the right of the direction of travel as seen from the tip of `normal` (so outside a
    /// counter-clockwise loop), or to the left for a negative distance. Ellipses and splines give splines, without
    /// the parts that would come nearer than the distance. Empty when nothing is left.
    virtual std::vector<OdGeCurve3dPtr> offset(double distance, const OdGeVector3d& normal) const;

protected:
    OdGeCurve3d() = default;
    OdGeCurve3d(const OdGeCurve3d&) = default;
    OdGeCurve3d& operator=(const OdGeCurve3d&) = default;

    /// As paramAtLength, for a length that is known to end on the curve.
    virtual double advance(double from, double length) const;
};
