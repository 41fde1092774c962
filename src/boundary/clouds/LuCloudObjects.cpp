/*
 * Turns a picked object into the outline of a cloud and erases the original. A marked cloud is
 * copied as it is, ellipses, splines and circles go through the flattening methods, and polylines
 * are brought into lightweight form and closed. The picked object is erased only after its
 * replacement exists, so a failed conversion does not remove it from the drawing.
 */
#include "boundary/clouds/LuCloudBase.h"
#include "boundary/clouds/LuCloudRecord.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuUserIO.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGePlane.h"

#include <QCoreApplication>

namespace {

constexpr double kWholeCircleBulge = 1e-10;

/// A lightweight polyline of the same shape, in no database; null for one that is not flat.
OdDbPolylinePtr lightweightCopy(const OdDbCurve& curve)
{
    const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->setPropertiesFrom(&curve);
    if (const OdDb2dPolylinePtr flat = OdDb2dPolyline::cast(&curve)) {
        // The conversion works on a clone, which keeps the picked polyline out of it.
        const OdDbEntityPtr copy = OdDbEntity::cast(flat->clone());
        return polyline->convertFrom(copy, false) == eOk ? polyline : OdDbPolylinePtr();
    }
    const OdDb3dPolylinePtr spatial = OdDb3dPolyline::cast(&curve);
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    // Only kPlanar will do, so a polyline whose points do not settle on one plane is refused along
    // with one that is not flat.
    if (!spatial || spatial->getPlane(plane, planarity) != eOk || planarity != OdDb::kPlanar)
        return nullptr;
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(plane.normal());
    const OdGePoint3dArray points = spatial->points();
    for (const OdGePoint3d& point : points) {
        const OdGePoint3d inPlane = toPlane * point;
        // The vertices get no bulge, so the sides stay straight.
        polyline->addVertexAt(polyline->numVerts(), {inPlane.x, inPlane.y});
    }
    polyline->setNormal(plane.normal());
    if (!points.empty())
        polyline->setElevation((toPlane * points.first()).z);
    polyline->setClosed(spatial->isClosed());
    return polyline;
}

OdArray<OdGePoint3d> verticesOf(const OdDbPolyline& polyline)
{
    OdArray<OdGePoint3d> points;
    for (int index = 0; index < polyline.numVerts(); ++index) {
        OdGePoint3d point;
        polyline.getPointAt(index, point);
        points.append(point);
    }
    return points;
}

/// A polyline of at most two vertices whose segments are half circles.
bool isCircleInPolylineForm(const OdDbPolyline& polyline)
{
    // A bulge is the tangent of a quarter of the arc's angle, so a half circle has tan 45° = 1, or
    // -1 when it runs clockwise.
    if (polyline.numVerts() > 2)
        return false;
    for (int index = 0; index < polyline.numVerts(); ++index)
        if (std::abs(std::abs(polyline.getBulgeAt(index)) - 1) > kWholeCircleBulge)
            return false;
    return true;
}

} // namespace

// Returns false when nothing was converted, and throws for an object that is not a curve. On
// success the curve holds an outline that is separate from the picked object.
bool CLuCloudBase::convertEntityIntoCloud(OdSmartPtr<OdDbObject> object, CLuCommandContext* context,
                                          OdDbCurvePtr& curve)
{
    CLuUserIO* io = context ? context->GetUserIO() : nullptr;
    if (!object) {
        if (io)
            io->PrintMessage(QCoreApplication::translate("CLuCommandCloud", "Nothing selected"));
        return false;
    }
    const OdDbCurvePtr picked = OdDbEntityPtr(object); // throws for an object that is no curve
    // Stands for ellipses, splines and picked circles, which thus keep their true shape here while
    // the curve gets the flattened one. The polyline branches replace it.
    m_pTempCurve = OdDbCurve::cast(picked->clone());

    const OdDbPolylinePtr lightweight = OdDbPolyline::cast(picked);
    // Must come before the general polyline branch, which would close the cloud and work out its
    // bulge direction again.
    if (lightweight && CLuCloudRecord::isMarked(lightweight)) {
        m_pTempCurve = OdDbCurve::cast(lightweight->clone());
        curve = OdDbCurve::cast(lightweight->clone());
        lightweight->erase(true);
        return true;
    }

    if (OdDbEllipse::cast(picked) || OdDbSpline::cast(picked)) {
        OdDbPolylinePtr flattened;
        if (ExplodeSplineOrEllipse(picked, flattened) != 0) {
            printErrorMessage(true, RTCloud::eInvalidInput);
            return false;
        }
        curve = flattened;
        // The direction is taken from the flattened vertices, so it fits the polyline that is
        // handed back and not the parameter direction of the source.
        m_bIsBulgePositive = iBulgeCounter(verticesOf(*flattened), flattened->normal()) >= 0;
        picked->erase(true);
        return true;
    }

    if (OdDbCircle::cast(picked)) {
        if (ExplodeCircle(curve, picked) != 0)
            return false;
        picked->erase(true);
        return true;
    }

    const bool otherPolyline = OdDb2dPolyline::cast(picked) || OdDb3dPolyline::cast(picked);
    if (!lightweight && !otherPolyline)
        return false;
    // A lightweight polyline is used directly and not as a copy, so closing it below acts on the
    // picked entity itself.
    const OdDbPolylinePtr working = lightweight ? lightweight : lightweightCopy(*picked);
    if (!working || working->numVerts() < 2) {
        printErrorMessage(true, RTCloud::eInvalidInput);
        return false;
    }
    working->setClosed(true);

    // At least two vertices were checked above and at most two here, so vertices 0 and 1 both
    // exist.
    if (isCircleInPolylineForm(*working)) {
        OdGePoint3d first;
        OdGePoint3d second;
        working->getPointAt(0, first);
        working->getPointAt(1, second);
        // The centre keeps the polyline's elevation.
        const OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setDatabaseDefaults(context->GetDatabase(), true);
        // The two vertices are the ends of a diameter: (0, 0) and (10, 0) give the centre (5, 0)
        // and the radius 5.
        circle->setCenter(first + (second - first) / 2);
        circle->setRadius(first.distanceTo(second) / 2);
        circle->setNormal(working->normal());
        // ExplodeCircle uses the circle's object id and database, so the circle has to be in the
        // drawing while it runs. It is erased straight afterwards, whatever the result.
        context->GetDatabase()->AppendToActiveBlock(circle);
        m_pTempCurve = circle;
        const int result = ExplodeCircle(curve, circle);
        circle->erase(true);
        if (result != 0)
            return false;
        // Changed only after success; from here on the settings describe the outline as a circle.
        m_settings.m_nObjectKind = CLOUDLINE_COMMAND_DATA::kCircle;
        picked->erase(true);
        return true;
    }

    m_bIsBulgePositive = iBulgeCounter(verticesOf(*working), working->normal()) >= 0;
    // Cloned after closing, so both copies are closed, and neither depends on the picked entity
    // that is erased next.
    m_pTempCurve = OdDbCurve::cast(working->clone());
    curve = OdDbCurve::cast(working->clone());
    picked->erase(true);
    return true;
}
