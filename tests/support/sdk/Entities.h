#pragma once

#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbRay.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

// Entities in no database, made in one line. Angles are in radians.

/// A point that may be written {x, y} or {x, y, z}.
struct TestPoint : OdGePoint3d {
    TestPoint(double x, double y, double z = 0) : OdGePoint3d(x, y, z) {}
    TestPoint(const OdGePoint3d& point) : OdGePoint3d(point) {}
    TestPoint(const OdGePoint2d& point) : OdGePoint3d(point) {}
};

/// A vertex of a polyline: {x, y} or {x, y, bulge}.
struct TestVertex {
    double x = 0;
    double y = 0;
    double bulge = 0;
};

inline constexpr bool kClosedCurve = true;

OdDbLinePtr makeLine(const TestPoint& start, const TestPoint& end);
OdDbRayPtr makeRay(const TestPoint& base, const TestPoint& through);
OdDbXlinePtr makeXline(const TestPoint& base, const TestPoint& through);
OdDbCirclePtr makeCircle(const TestPoint& center, double radius);
OdDbArcPtr makeArc(const TestPoint& center, double radius, double startAngle, double endAngle);
/// With its major axis along x.
OdDbEllipsePtr makeEllipse(const TestPoint& center, double majorRadius, double minorRadius, double startAngle = 0,
                           double endAngle = kTwoPi);
OdDbSplinePtr makeSpline(const std::vector<TestPoint>& fitPoints, bool closed = false);
OdDbPolylinePtr makePolyline(const std::vector<TestVertex>& vertices, bool closed = false);
OdDbPolylinePtr makeRectangle(const TestPoint& corner, const TestPoint& opposite);
OdDb2dPolylinePtr make2dPolyline(const std::vector<TestVertex>& vertices, bool closed = false);
OdDb3dPolylinePtr make3dPolyline(const std::vector<TestPoint>& points, bool closed = false);
