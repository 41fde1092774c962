#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/geometry/OdGeDoubleArray.h"

class OdDbCurve;
class OdDbCurvePath;
class OdDbSpline;
using OdDbCurvePtr = OdSmartPtr<OdDbCurve>;

/// An entity that is one continuous curve.
///
/// The parameter is the distance on a line, the angle on an arc, and the segment's index plus a fraction on a
/// polyline. A query for a point, parameter or distance that is not on the curve fails with eInvalidInput; one for an
/// end that the curve does not have fails with eNotApplicable. A class supplies its `path` and gets the queries.
class OdDbCurve : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(OdDbCurve);

    virtual bool isClosed() const { return false; }
    virtual bool isPeriodic() const { return isClosed(); }

    OdResult getStartParam(double& param) const;
    OdResult getEndParam(double& param) const;
    OdResult getStartPoint(OdGePoint3d& point) const;
    OdResult getEndPoint(OdGePoint3d& point) const;

    OdResult getPointAtParam(double param, OdGePoint3d& point) const;
    OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const;
    OdResult getDistAtParam(double param, double& distance) const;
    /// Fails past the end, also on a closed curve.
    OdResult getParamAtDist(double distance, double& param) const;
    OdResult getDistAtPoint(const OdGePoint3d& point, double& distance) const;
    OdResult getPointAtDist(double distance, OdGePoint3d& point) const;
    /// Infinite for a ray or a construction line.
    double length() const;

    OdResult getFirstDeriv(double param, OdGeVector3d& derivative) const;
    OdResult getFirstDeriv(const OdGePoint3d& point, OdGeVector3d& derivative) const;

    /// With `extend`, an open curve is prolonged at both ends as for an intersection.
    OdResult getClosestPointTo(const OdGePoint3d& point, OdGePoint3d& closest, bool extend = false) const;
    /// The point that looks closest to someone who looks along `direction`.
    OdResult getClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& direction, OdGePoint3d& closest,
                               bool extend = false) const;

    /// The area of a planar curve; an open one is closed by a straight line.
    OdResult getArea(double& area) const;
    /// The same shape as a spline in no database.
    virtual OdResult getSpline(OdSmartPtr<OdDbSpline>& spline) const;

    /// Appends the pieces between the cuts, in order. Those of a circle or a whole ellipse run from cut to cut.
    OdResult getSplitCurves(const OdGeDoubleArray& params, OdDbEntityPtrArray& pieces) const;
    OdResult getSplitCurves(const OdGePoint3dArray& points, OdDbEntityPtrArray& pieces) const;
    /// Appends the parallel curves. A positive distance goes to the outside of whatever has one (a closed curve, an
    /// arc, a spline closed by its chord) and to the right of an open polyline, but to the left of a straight curve.
    virtual OdResult getOffsetCurves(double distance, OdDbEntityPtrArray& curves) const = 0;
    /// Moves one end along the prolonged curve to the place closest to a point. It shortens as well as lengthens.
    virtual OdResult extend(bool atStart, const OdGePoint3d& toPoint);
    /// The same shape, run from the other end.
    virtual OdResult reverseCurve() = 0;

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    std::vector<Edge> edges() const override;

    /// The geometry of the curve as it is now.
    virtual OdDbCurvePath path() const = 0;

protected:
    std::vector<Edge> edgesMarked(OdGsMarker marker) const override;
    /// The part between two parameters, the first one smaller.
    virtual OdDbCurvePtr subCurve(double from, double to) const = 0;
    /// The segment of a polyline that a path names; null when it names none.
    std::shared_ptr<const OdGeCurve3d> segmentNamed(const OdDbFullSubentPath& subent) const;
    /// How far, and which way, the curve is extruded.
    virtual OdGeVector3d extrusion() const { return {}; }

    /// A new entity with this one's properties.
    template <class T>
    OdSmartPtr<T> createAlike() const
    {
        OdSmartPtr<T> entity = T::createObject();
        entity->setPropertiesFrom(this);
        return entity;
    }
};
