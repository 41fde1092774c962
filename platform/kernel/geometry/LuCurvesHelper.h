#pragma once

#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeLineSeg3d.h"

class OdDb2dPolyline;
class OdDb3dPolyline;
class OdDbCurve;
class OdDbPolyline;
class OdDbEllipse;
class OdDbSpline;
class OdGeCircArc2d;
class OdGeEllipArc3d;
class OdGeExtents2d;

/// Conversions between curve entities and geometric curves, and small edits of the latter. All in world coordinates.
namespace LuCurvesHelper {

/// Adds to the box. False, with the box as it was, for something empty or endless.
bool GetDbObjectExtents(const OdDbEntity* entity, OdGeExtents3d& extents);

/// Adds the box of the arc itself, not of its whole circle. False, with the box as it was, for an arc of no size.
bool GetGeObjectExtents(const OdGeCircArc3d& arc, OdGeExtents3d& extents);
bool GetGeObjectExtents(const OdGeCircArc2d& arc, OdGeExtents2d& extents);

/// The point tolerance grows with a box that is larger than a unit, and never shrinks.
OdGeTol NormalizeGeometricTolerance(const OdGeTol& tol, const OdGeExtents3d& extents);
OdGeTol NormalizeGeometricTolerance(const OdGeTol& tol, const OdGeExtents2d& extents);

/// False for no entity, or a spline that has no geometry yet.
bool ConvertToGeObject(const OdDbCircularCurve* arcOrCircle, OdGeCircArc3d& curve);
bool ConvertToGeObject(const OdDbEllipse* ellipse, OdGeEllipArc3d& curve);
bool ConvertToGeObject(const OdDbSpline* spline, OdGeNurbCurve3d& curve);

enum Converted : int { kNothing = 0, kArc = 1, kCircle = 2 };

/// Makes an arc or a circle in no database; nothing of a curve that has no length.
Converted ConvertToDbObject(const OdGeCircArc3d& curve, OdDbArcPtr& arc, OdDbCirclePtr& circle, const OdGeTol& tol);
/// The same of a curve given in the coordinates of the plane that has the normal and lies at the elevation along it.
/// The arc or circle has that normal, also when the curve runs clockwise.
Converted ConvertToDbObject(const OdGeCircArc2d& curve, const OdGeVector3d& normal, OdDbArcPtr& arc,
                            OdDbCirclePtr& circle, const OdGeTol& tol, double elevation);
/// These two give an existing entity the shape.
bool ConvertToDbObject(const OdGeEllipArc3d& curve, OdDbEllipse* ellipse);
bool ConvertToDbObject(const OdGeNurbCurve3d& curve, OdDbSpline* spline);

/// The curve with one end moved along its line or circle to the place closest to a point.
OdGeLineSeg3d ExtendGeObjectTo(const OdGeLineSeg3d& segment, const OdGePoint3d& point, bool atEnd);
OdGeCircArc3d ExtendGeObjectTo(const OdGeCircArc3d& arc, const OdGePoint3d& point, bool atEnd);

/// The bulge of the arc about its own normal, so negative only with `reverse`.
double GetBulgeAngle(const OdGeCircArc3d& arc, bool reverse);

// Curves far from the origin lose digits in every intersection. These bring them near it, and give the tolerance that
// suits their size.

/// The global tolerance, grown for an entity larger than a unit.
OdGeTol GetNormalizedTolerance(const OdSmartPtr<OdDbEntity>& entity);
/// For comparing two entities: the coarser of their two tolerances.
OdGeTol GetEffectiveTolerance(const OdGeTol& first, const OdGeTol& second);
/// Moves the entity in place so that its extents are centred on the origin; `transform` is that move. False, with
/// the identity, for an object that is no entity or has no extents.
bool GetNormalizedEntity(const OdSmartPtr<OdDbObject>& object, OdGeMatrix3d& transform);
/// Copies of the entities, moved together so that their extents are centred on the origin; `matrix` takes the copies
/// back where the originals are.
void normalizeEntities(const OdArray<OdRxObjectPtr>& entities, OdArray<OdRxObjectPtr>& normalized,
                       OdGeMatrix3d& matrix);

/// Parts the curves into groups whose members meet end to end, each group in the order of the given list and the
/// groups in the order of their first members. A closed curve makes a group of its own.
void groupCurvesByConnectivity(const OdArray<OdRxObjectPtr>& curves, OdArray<OdArray<OdRxObjectPtr>>& groups);
/// Each parameter at which the polyline passes through the point, in ascending order; a vertex that two segments
/// share is one pass, but the start of a closed polyline is also its end. Appends to `params`.
void GetDbObjectParamsByPoint(const OdDbPolyline* polyline, const OdGePoint3d& point, OdGeDoubleArray& params,
                              const OdGeTol& tol);
void GetDbObjectParamsByPoint(const OdDb2dPolyline* polyline, const OdGePoint3d& point, OdGeDoubleArray& params,
                              const OdGeTol& tol);
void GetDbObjectParamsByPoint(const OdDb3dPolyline* polyline, const OdGePoint3d& point, OdGeDoubleArray& params,
                              const OdGeTol& tol);

/// Whether two stretches of the curve meet anywhere but where one follows the other.
bool IsSelfIntersectingCurve(const OdDbCurve* curve, const OdGeTol& tol);

// The side of a curve. Positive is to the left of the way the curve runs, seen from the tip of its own normal (that of
// its plane; a curve in no plane is seen against `direction`). A point off the curve's plane is first brought onto it
// along `direction`, as the eye sees it.

/// 0 without a curve, or when no point of the curve can be found.
double GetSignedDistance(const OdDbCurve* curve, const OdGePoint3d& point, const OdGeVector3d& direction);
/// The distance that the curve's own offset takes for a signed distance as above: the offset of lines goes to their
/// left, that of circles, arcs, ellipses and polylines to their outside or right.
double GetOffsetDistanceByObjectType(const OdDbCurve* curve, double signedDistance);

} // namespace LuCurvesHelper
