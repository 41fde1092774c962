/*
 * Numbers the polyline types for 2D and 3D separately, so they must not be mixed: a quadratic
 * spline is 2 in one and 1 in the other.
 */
#pragma once

namespace OdDb {

enum Poly2dType : int { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
enum Poly3dType : int { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };

} // namespace OdDb

/// The numbers of a POLYLINE record.
namespace OdDbPolylineRecord {

// Single bits that add up in one number: a closed 3D polyline has 8 + 1 = 9.
enum Flags : int {
    kClosed = 1,
    kCurveFit = 2,
    kSplineFit = 4,
    k3dPolyline = 8,
    kPolygonMesh = 16,
    kClosedInN = 32,
    kPolyFaceMesh = 64,
};

enum Smoothing : int { kNotSmoothed = 0, kQuadratic = 5, kCubic = 6 };

} // namespace OdDbPolylineRecord
