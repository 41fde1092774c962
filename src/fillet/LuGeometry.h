#pragma once

#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/dimensions/OdDbOsnapPointRef.h"
#include "sdk/geometry/OdGeMatrix3d.h"

class OdGeLinearEnt2d;
class OdGeLinearEnt3d;

/// Small geometric functions that filleting and chamfering have in common.
namespace LuGeometry {

/// A point of an associative dimension, with the subentity index that it had when it was noted.
struct TPointRefValue {
    TPointRefValue(OdDbOsnapPointRefPtr pointRef, unsigned index) : m_pPointRef(std::move(pointRef)), m_index(index) {}

    OdDbOsnapPointRefPtr m_pPointRef;
    unsigned m_index;
};

/// With z = 0, and then transformed.
OdGePoint3d point2dTo3d(const OdGePoint2d& point, const OdGeMatrix3d& transform = OdGeMatrix3d::kIdentity);
OdGeVector3d vector2dTo3d(const OdGeVector2d& vector, const OdGeMatrix3d& transform = OdGeMatrix3d::kIdentity);

/// The earlier one of equals.
OdGeVector3d GetLongestVec(const OdGeVector3d& a, const OdGeVector3d& b, const OdGeVector3d& c);
/// The tolerance, raised to what rounding leaves in a figure of that size.
double FixTolerance(const double& tolerance, const double& size);

/// The plane through p0 that holds all four points; false, with the plane unchanged, when there is none.
/// `planarity` may be null.
bool GetPlane(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3,
              OdGePlane& plane, OdDb::Planarity* planarity, const OdGeTol& tol);
bool GetPlane(const OdGeLinearEnt3d& line1, const OdGeLinearEnt3d& line2, OdGePlane& plane, OdDb::Planarity* planarity,
              const OdGeTol& tol);

/// The ends of a curve, or where it has none its points at the parameters 0 and 1.
std::pair<OdGePoint3d, OdGePoint3d> DefiningPoints(const OdDbCurve& curve);
/// The point of a curve that a view shows nearest to a pick, or failing that the closest one in space.
OdGePoint3d SnapOnto(const OdDbCurve& curve, const OdGePoint3d& pick, const OdGeMatrix3d& worldToEye);

/// Each is a line, a ray or a construction line.
bool IsBothLinear(OdDbCurvePtr a, OdDbCurvePtr b);
/// A lightweight or a 2D polyline.
bool IsPolyline(OdDbObjectPtr object);
/// Between its ends.
bool IsPointOnLine(OdDbLinePtr line, OdGePoint3d point);

/// Of a clockwise sweep through the angle; only a sweep whose ends meet has a positive bulge.
double calcBulge(double angle, const OdGePoint3d& start, const OdGePoint3d& end);
/// Measures two angles from a base, and brings a negative one into the first turn.
void normalize(double base, double& a, double& b);

/// At a point of the arc, towards its nearer end.
OdResult getTangent(OdDbArcPtr arc, const OdGePoint3d& point, OdGeVector3d& tangent);
/// The same, after growing the arc to the point at the end nearer to the reference.
OdResult getTangent(const OdGeCircArc3d& arc, const OdGePoint3d& point, const OdGePoint3d& reference,
                    OdGeVector3d& tangent);
/// Along the arc. The second point lies on it; the first may lie on its circle beyond either end.
double getDist(OdDbArcPtr arc, const OdGePoint3d& p1, const OdGePoint3d& p2);

/// Makes a curve the line, ray or construction line that a plane entity is; one of another class hands its id and its
/// properties over to a new one. False for a curve that is in no database.
bool ApplyChangesToDb(const OdGeLinearEnt2d& entity, const OdGeMatrix3d& toWorld, OdDbCurve* curve);

} // namespace LuGeometry
