#pragma once

#include "sdk/database/OdDbFullSubentPath.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGePoint2d.h"

#include <span>
#include <vector>

class OdGeCurve3d;
class OdGiDrawable;
class OdGiTextStyle;
class QImage;

/// A planar chain of lines and arcs, which may have width. Points are in the plane system of the normal.
struct OdGiPolyline {
    struct Vertex {
        OdGePoint2d point;
        double bulge = 0;
        double startWidth = 0;
        double endWidth = 0;
    };

    std::span<const Vertex> vertices;
    OdGeVector3d normal = OdGeVector3d::kZAxis;
    double elevation = 0;
    bool closed = false;
    /// The dashes of the linetype run on round the vertices instead of starting anew at each.
    bool continuousLinetype = false;
};

/// The primitives that a drawable emits, in the coordinates of the current model transformation.
class OdGiGeometry {
public:
    virtual ~OdGiGeometry() = default;

    /// With a `firstMarker`, the segments are marked from it upwards. Thickness extrudes along the normal.
    virtual void polyline(std::span<const OdGePoint3d> points, const OdGeVector3d* normal = nullptr,
                          OdGsMarker firstMarker = 0) = 0;
    void worldLine(const OdGePoint3d& from, const OdGePoint3d& to)
    {
        const OdGePoint3d ends[] = {from, to};
        polyline(ends);
    }
    /// Filled when the traits say so.
    virtual void polygon(std::span<const OdGePoint3d> points) = 0;
    /// Segment s is marked s + 1.
    virtual void pline(const OdGiPolyline& polyline) = 0;
    /// Any curve: a segment, an arc, an ellipse, a spline, a ray or an endless line.
    virtual void curve(const OdGeCurve3d& curve) = 0;
    /// A point, shown as the drawing's point mode asks.
    virtual void point(const OdGePoint3d& position, const OdGeVector3d& normal) = 0;
    /// The area inside an odd number of the loops, always filled.
    virtual void filledArea(const std::vector<OdGePoint3dArray>& loops) = 0;
    /// One line of text from the left end of its baseline. Unless `raw`, its %% and \U+ codes are decoded.
    virtual void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                      const OdString& text, const OdGiTextStyle& style, bool raw = false) = 0;
    /// A picture over the parallelogram whose lower left corner is `origin` and whose sides are `width` and `height`.
    virtual void image(const QImage& picture, const OdGePoint3d& origin, const OdGeVector3d& width,
                       const OdGeVector3d& height) = 0;

    /// Draws another drawable inside this one; its ByBlock traits are the current ones. A block draws its entities.
    virtual void draw(const OdGiDrawable* drawable) = 0;

    virtual void pushModelTransform(const OdGeMatrix3d& matrix) = 0;
    virtual void popModelTransform() = 0;
    virtual OdGeMatrix3d getModelToWorldTransform() const = 0;

    /// The same as `polyline` and `polygon`, in the eye coordinates of the view being drawn.
    virtual void polylineEye(std::span<const OdGePoint3d> points) = 0;
    virtual void polygonEye(std::span<const OdGePoint3d> points) = 0;
};

/// Applies a model transformation for a scope.
class OdGiModelTransform {
public:
    OdGiModelTransform(OdGiGeometry& geometry, const OdGeMatrix3d& matrix) : m_geometry(geometry)
    {
        m_geometry.pushModelTransform(matrix);
    }
    OdGiModelTransform(const OdGiModelTransform&) = delete;
    OdGiModelTransform& operator=(const OdGiModelTransform&) = delete;
    ~OdGiModelTransform() { m_geometry.popModelTransform(); }

private:
    OdGiGeometry& m_geometry;
};
