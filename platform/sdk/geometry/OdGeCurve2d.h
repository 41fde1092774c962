#pragma once

#include "sdk/geometry/OdGeCurve3d.h"
#include "sdk/geometry/OdGeExtents2d.h"

class OdGeCurve2d;

using OdGeCurve2dPtr = std::unique_ptr<OdGeCurve2d>;
using OdGeIntersection2d = OdGeIntersection<OdGePoint2d>;

/// A curve in the plane: a view of a curve in the xy plane of space, which does the work and has the same parameters.
/// What needs no points (breakParams, sampleParams, lengthBetween, paramAtLength) is asked of `lifted()`.
class OdGeCurve2d {
public:
    virtual ~OdGeCurve2d() = default;

    /// A curve in space as seen from above.
    static OdGeCurve2dPtr fromAbove(const OdGeCurve3d& curve);
    virtual const OdGeCurve3d& lifted() const = 0;

    virtual OdGe::EntityId type() const = 0;
    virtual OdGeCurve2dPtr copy() const = 0;

    OdGeInterval interval() const { return lifted().interval(); }
    OdGePoint2d evalPoint(double param) const { return lifted().evalPoint(param).convert2d(); }
    OdGeVector2d tangentAt(double param) const { return lifted().tangentAt(param).convert2d(); }
    OdGePoint2d startPoint() const { return lifted().startPoint().convert2d(); }
    OdGePoint2d endPoint() const { return lifted().endPoint().convert2d(); }
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const { return lifted().isClosed(tol); }

    double closestParamTo(const OdGePoint2d& point, bool extend = false) const
    {
        return lifted().closestParamTo(OdGePoint3d(point), extend);
    }
    OdGePoint2d closestPointTo(const OdGePoint2d& point, bool extend = false) const
    {
        return evalPoint(closestParamTo(point, extend));
    }
    double distanceTo(const OdGePoint2d& point) const { return lifted().distanceTo(OdGePoint3d(point)); }
    std::optional<double> paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return lifted().paramOf(OdGePoint3d(point), tol);
    }
    bool isOn(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const
    {
        return paramOf(point, tol).has_value();
    }

    double length() const { return lifted().length(); }
    double signedArea() const { return lifted().signedArea(OdGeVector3d::kZAxis); }
    OdGeExtents2d getGeomExtents() const { return OdGeExtents2d(lifted().getGeomExtents()); }
    OdGePoint2dArray samplePoints(double deviation) const;
    void appendSamplePoints(int count, OdGePoint2dArray& points) const;
    std::vector<OdGeIntersection2d> intersectWith(const OdGeCurve2d& other, OdGe::Extend extend = OdGe::kExtendNone,
                                                  const OdGeTol& tol = OdGeContext::gTol) const;

    OdGeCurve2d& reverseParam();
    OdGeCurve2d& transformBy(const OdGeMatrix2d& matrix);
    OdGeCurve2dPtr transformed(const OdGeMatrix2d& matrix) const;
    OdGeCurve2dPtr subCurve(double from, double to) const { return fromAbove(*lifted().subCurve(from, to)); }
    /// To the right of the direction of travel.
    std::vector<OdGeCurve2dPtr> offset(double distance) const;

protected:
    OdGeCurve2d() = default;
    OdGeCurve2d(const OdGeCurve2d&) = default;
    OdGeCurve2d& operator=(const OdGeCurve2d&) = default;

    virtual OdGeCurve3d& editLifted() = 0;
};

/// Gives the plane curve `Self` the curve in space that it stands for.
template <class Self, class Curve3d, OdGe::EntityId kType, class Base = OdGeCurve2d>
class OdGeLifted : public Base {
public:
    OdGeLifted() = default;
    /// The curve must lie in the xy plane.
    explicit OdGeLifted(Curve3d curve) : m_curve(std::move(curve)) {}

    const Curve3d& lifted() const override { return m_curve; }
    OdGe::EntityId type() const override { return kType; }
    OdGeCurve2dPtr copy() const override { return std::make_unique<Self>(static_cast<const Self&>(*this)); }

protected:
    Curve3d& editLifted() override { return m_curve; }

private:
    Curve3d m_curve;
};
