#include "kernel/geometry/LuCurvesHelper.h"

#include "sdk/entities/curves/OdDbCurveFactory.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/geometry/OdGeEllipArc3d.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"

namespace LuCurvesHelper {

bool GetDbObjectExtents(const OdDbEntity* entity, OdGeExtents3d& extents)
{
    OdGeExtents3d box;
    if (!entity || entity->getGeomExtents(box) != eOk)
        return false;
    extents.addExt(box);
    return true;
}

OdGeTol NormalizeGeometricTolerance(const OdGeTol& tol, const OdGeExtents3d& extents)
{
    const double size = extents.isValidExtents() ? extents.diagonal().length() : 0;
    return {tol.equalPoint() * std::max(size, 1.0), tol.equalVector()};
}

bool ConvertToGeObject(const OdDbCircularCurve* arcOrCircle, OdGeCircArc3d& curve)
{
    if (!arcOrCircle)
        return false;
    curve = arcOrCircle->geometry();
    return true;
}

bool ConvertToGeObject(const OdDbEllipse* ellipse, OdGeEllipArc3d& curve)
{
    if (!ellipse)
        return false;
    curve = ellipse->geometry();
    return true;
}

bool ConvertToGeObject(const OdDbSpline* spline, OdGeNurbCurve3d& curve)
{
    if (!spline || spline->isNull())
        return false;
    curve = *spline->geometry();
    return true;
}

Converted ConvertToDbObject(const OdGeCircArc3d& curve, OdDbArcPtr& arc, OdDbCirclePtr& circle, const OdGeTol& tol)
{
    if (!(curve.length() > tol.equalPoint()))
        return kNothing;
    if (curve.isClosed(tol)) {
        circle = oddbCreateCurve(OdGeCircArc3d(curve.center(), curve.normal(), curve.radius()));
        return kCircle;
    }
    arc = OdDbArc::createObject();
    arc->setFrom(curve);
    return kArc;
}

bool ConvertToDbObject(const OdGeEllipArc3d& curve, OdDbEllipse* ellipse)
{
    return ellipse && ellipse->setFrom(curve) == eOk;
}

bool ConvertToDbObject(const OdGeNurbCurve3d& curve, OdDbSpline* spline)
{
    return spline && spline->setFrom(curve) == eOk;
}

OdGeLineSeg3d ExtendGeObjectTo(const OdGeLineSeg3d& segment, const OdGePoint3d& point, bool atEnd)
{
    const OdGePoint3d moved = segment.closestPointTo(point, true);
    return atEnd ? OdGeLineSeg3d(segment.startPoint(), moved) : OdGeLineSeg3d(moved, segment.endPoint());
}

OdGeCircArc3d ExtendGeObjectTo(const OdGeCircArc3d& arc, const OdGePoint3d& point, bool atEnd)
{
    const double kept = atEnd ? arc.startAng() : arc.endAng();
    const double moved = arc.closestParamTo(point, true);
    double sweep = std::remainder(atEnd ? moved - kept : kept - moved, kTwoPi);
    // An arc that is trimmed away altogether must not come back as a whole turn.
    if (std::abs(sweep) * arc.radius() <= OdGeContext::gTol.equalPoint())
        sweep = 0;
    else if (sweep < 0)
        sweep += kTwoPi;

    OdGeCircArc3d result = arc;
    result.setAngles(atEnd ? kept : kept - sweep, atEnd ? kept + sweep : kept);
    return result;
}

double GetBulgeAngle(const OdGeCircArc3d& arc, bool reverse)
{
    return arc.bulge(reverse ? -arc.normal() : arc.normal());
}

} // namespace LuCurvesHelper
