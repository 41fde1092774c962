#pragma once

#include "sdk/database/OdDbFullSubentPath.h"
#include "sdk/geometry/OdGeMatrix3d.h"

class OdDbCurve;
class OdDbPolyline;
class OdGeCircArc3d;
class OdGeLineSeg3d;

/// Questions about entities that reach beyond one of them.
namespace CLuGeomUtils {

/// From the coordinates of a path's last entity to those in which its first lies; a path that starts with a layout
/// viewport leads onto the sheet.
OdGeMatrix3d GetTransform(const OdDbObjectIdArray& path);

/// A lightweight polyline with the vertices, segments and parameters of a lightweight or 2D polyline, in no database
/// unless it is the lightweight one itself; null for any other curve.
OdSmartPtr<OdDbPolyline> ConvertToStdPolyline(const OdSmartPtr<OdDbCurve>& curve);

/// The stretch of the curve that runs through the point: a polyline's segment, or a line or an arc itself. Fills
/// the arc or the line it is and says which. False when the point lies on no such stretch.
bool GetSegmentAtPoint(const OdSmartPtr<OdDbCurve>& curve, const OdGePoint3d& point, OdGeCircArc3d& arc,
                       OdGeLineSeg3d& line, bool& isArc, bool& isLine);

} // namespace CLuGeomUtils
