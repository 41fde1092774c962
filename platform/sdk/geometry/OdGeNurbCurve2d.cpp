/*
 * Converts between planar control points and the 3D spline that holds the data. Checking of input,
 * knots and weights is left to that spline, so its rules and error codes apply here unchanged.
 */
#include "sdk/geometry/OdGeNurbCurve2d.h"

OdGeNurbCurve2d::OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool periodic)
{
    odCheck(set(degree, knots, controlPoints, weights, periodic));
}

OdResult OdGeNurbCurve2d::set(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                              const OdGeDoubleArray& weights, bool periodic)
{
    OdGePoint3dArray points;
    for (const OdGePoint2d& point : controlPoints)
        points.append(OdGePoint3d(point));
    return editLifted().set(degree, knots, points, weights, periodic);
}

OdGePoint2dArray OdGeNurbCurve2d::controlPoints() const
{
    OdGePoint2dArray points;
    for (const OdGePoint3d& point : lifted().controlPoints())
        points.append(point.convert2d());
    return points;
}

void OdGeNurbCurve2d::getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                                        OdGePoint2dArray& controlPoints, OdGeDoubleArray& weights) const
{
    // Receives the 3D points, which the call below has to put somewhere. The planar ones are then
    // fetched through `this->`, because the parameter hides the method of the same name.
    OdGePoint3dArray inSpace;
    lifted().getDefinitionData(degree, rational, periodic, knots, inSpace, weights);
    controlPoints = this->controlPoints();
}
