/*
 * Builds curves from plain numbers and hands each back through a smart pointer, without adding it
 * to a database. Most functions create an object and set its geometry; the rectangle and the 2D
 * polyline are built on makePolyline, and rays and construction lines share one template.
 */
#include "support/sdk/Entities.h"

namespace {

// Serves both endless curves, which take the same base point and direction. The second point only
// gives the direction, so it must differ from the base.
template <class Line>
OdSmartPtr<Line> makeEndless(const OdGePoint3d& base, const OdGePoint3d& through)
{
    OdSmartPtr<Line> line = Line::createObject();
    line->setBasePoint(base);
    line->setUnitDir(through - base);
    return line;
}

} // namespace

OdDbLinePtr makeLine(const TestPoint& start, const TestPoint& end)
{
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    return line;
}

OdDbRayPtr makeRay(const TestPoint& base, const TestPoint& through)
{
    return makeEndless<OdDbRay>(base, through);
}

OdDbXlinePtr makeXline(const TestPoint& base, const TestPoint& through)
{
    return makeEndless<OdDbXline>(base, through);
}

OdDbCirclePtr makeCircle(const TestPoint& center, double radius)
{
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(center);
    circle->setRadius(radius);
    return circle;
}

OdDbArcPtr makeArc(const TestPoint& center, double radius, double startAngle, double endAngle)
{
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setCenter(center);
    arc->setRadius(radius);
    arc->setStartAngle(startAngle);
    arc->setEndAngle(endAngle);
    return arc;
}

OdDbEllipsePtr makeEllipse(const TestPoint& center, double majorRadius, double minorRadius, double startAngle,
                           double endAngle)
{
    OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    // The curve takes a ratio rather than a second radius: radii 4 and 2 give 0.5. The major
    // radius must therefore not be zero.
    ellipse->set(center, OdGeVector3d::kZAxis, {majorRadius, 0, 0}, minorRadius / majorRadius, startAngle, endAngle);
    return ellipse;
}

OdDbSplinePtr makeSpline(const std::vector<TestPoint>& fitPoints, bool closed)
{
    OdDbSplinePtr spline = OdDbSpline::createObject();
    odCheck(spline->setFitData({fitPoints.begin(), fitPoints.end()}, 3, 0));
    // Closing comes after the fit points are set, since it works on the curve they define.
    if (closed)
        odCheck(spline->makeClosed());
    return spline;
}

OdDbPolylinePtr makePolyline(const std::vector<TestVertex>& vertices, bool closed)
{
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    for (const TestVertex& vertex : vertices)
        polyline->addVertexAt(polyline->numVerts(), {vertex.x, vertex.y}, vertex.bulge);
    polyline->setClosed(closed);
    return polyline;
}

OdDbPolylinePtr makeRectangle(const TestPoint& corner, const TestPoint& opposite)
{
    // Corners (0, 0) and (4, 2) give (0, 0), (4, 0), (4, 2), (0, 2), counterclockwise. Swapping
    // only the x values reverses the direction. The z of both points is ignored.
    return makePolyline(
        {{corner.x, corner.y}, {opposite.x, corner.y}, {opposite.x, opposite.y}, {corner.x, opposite.y}}, kClosedCurve);
}

OdDb2dPolylinePtr make2dPolyline(const std::vector<TestVertex>& vertices, bool closed)
{
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    // Converting a lightweight polyline means vertices, bulges and closing are handled in one
    // place for both kinds.
    makePolyline(vertices, closed)->convertTo(polyline, false);
    return polyline;
}

OdDb3dPolylinePtr make3dPolyline(const std::vector<TestPoint>& points, bool closed)
{
    OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
    for (const TestPoint& point : points)
        polyline->appendPoint(point);
    polyline->setClosed(closed);
    return polyline;
}
