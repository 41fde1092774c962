/*
 * Chooses how a cloud's outline is made and draws the rectangular and elliptical ones from the
 * user's answers. The linetype is settled first, then one creating method is called for the cloud
 * type. Picked points are brought into the working plane, at the height of the first point, before
 * a polyline is made. A method returns false on a cancel, and the curve is assigned only when an
 * outline is ready.
 */
#include "boundary/clouds/LuCloudBase.h"
#include "boundary/clouds/LuCloudLinetype.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGePlane.h"
#include "trackers/previews/ellipses/LuElasticEllipseStandardTracker.h"
#include "trackers/previews/rectangles/LuElasticRectangCornerPointTracker.h"

#include <QCoreApplication>

namespace {

using Data = CLOUDLINE_COMMAND_DATA;

CLuString tr(const char* text)
{
    return QCoreApplication::translate("CLuCommandCloud", text);
}

/// The answer, or nothing after a cancel. Other answers ask again.
std::optional<OdGePoint3d> askPoint(CLuUserIO& io, const char* prompt, const OdGePoint3d* base = nullptr,
                                    CLuEdInputTracker* preview = nullptr)
{
    for (;;) {
        OdGePoint3d point;
        const int result = io.GetPoint(io.FormatPrompt(tr(prompt)), nullptr, base, &point, preview);
        if (result == LuResult::kNormal)
            return point;
        if (result == LuResult::kCancel)
            return std::nullopt;
    }
}

struct WorkingPlane {
    OdGeVector3d x;
    OdGeVector3d y;
    OdGeVector3d normal;
};

// The origin is dropped: the height of an outline comes from its first picked point, and only the
// directions from here.
WorkingPlane workingPlaneOf(CLuCommandContext& context)
{
    OdGePoint3d origin;
    WorkingPlane plane;
    context.GetDatabase()->GetWorkingPlane().getCoordSystem(origin, plane.x, plane.y);
    plane.normal = plane.x.crossProduct(plane.y);
    return plane;
}

} // namespace

// The object matters for kObject alone. The settings may change even if the outline is cancelled
// later, because the linetype is prepared before any question is asked.
bool CLuCloudBase::createCurve(CLuCommandContext* context, OdDbCurvePtr& curve, CLOUDLINE_COMMAND_DATA& data,
                               OdSmartPtr<OdDbObject> object)
{
    if (!context)
        return false;
    CLuCloudLinetype::prepare(*context->GetDatabase(), data);
    switch (data.m_nCloudType) {
    case Data::kRectangular:
        return createRectangleCurve(context, curve);
    case Data::kElliptical:
        return createEllipseCurve(context, curve);
    case Data::kFreehand:
        return createFreeHandCurve(context, curve);
    case Data::kObject:
        return convertEntityIntoCloud(object, context, curve);
    }
    return false;
}

bool CLuCloudBase::createRectangleCurve(CLuCommandContext* context, OdDbCurvePtr& curve)
{
    CLuUserIO& io = *context->GetUserIO();
    const auto first = askPoint(io, "Specify first corner");
    if (!first)
        return false;
    CLuElasticRectangCornerPointTracker preview(nullptr, context->GetDocument(), *first, {}, 0, 0, 0, 0, 0, 0, 0);
    const auto opposite = askPoint(io, "Specify opposite corner", nullptr, &preview);
    if (!opposite)
        return false;

    const WorkingPlane plane = workingPlaneOf(*context);
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(plane.normal);
    if (opposite->z != first->z)
        io.PrintMessage(tr("Cloud created on plane with elevation of first corner."));
    // Split along the plane's axes, the diagonal loses its height. On the world's XY plane,
    // corners (0, 0, 0) and (4, 3, 2) give u = (4, 0, 0) and v = (0, 3, 0), so all four corners
    // stay at height 0.
    const OdGeVector3d diagonal = *opposite - *first;
    const OdGeVector3d u = plane.x * diagonal.dotProduct(plane.x);
    const OdGeVector3d v = plane.y * diagonal.dotProduct(plane.y);
    // The order is first, up v, across, and back down, and the bulge direction below depends on
    // it.
    const OdGePoint3d corners[] = {*first, *first + v, *first + u + v, *first + u};
    // With the opposite corner up and to the right, u cross v points along the normal and the
    // corners run clockwise, which gives false. Up and to the left they run counterclockwise,
    // which gives true.
    m_bIsBulgePositive = !u.crossProduct(v).isCodirectionalTo(plane.normal);

    const OdDbPolylinePtr rectangle = OdDbPolyline::createObject();
    rectangle->setDatabaseDefaults(context->GetDatabase(), true);
    for (const OdGePoint3d& corner : corners) {
        const OdGePoint3d inPlane = toPlane * corner;
        rectangle->addVertexAt(rectangle->numVerts(), {inPlane.x, inPlane.y});
    }
    rectangle->setNormal(plane.normal);
    // The vertices carry only x and y, so the height of the first corner has to be stored
    // separately.
    rectangle->setElevation((toPlane * *first).z);
    rectangle->setClosed(true);
    // The rectangle itself goes to the caller, so the member gets its own copy.
    m_pTempCurve = OdDbCurve::cast(rectangle->clone());
    curve = rectangle;
    return true;
}

// The first two points span one whole axis, and the distance asked for afterwards is half of the
// other. The result is the flattened polyline, while m_pTempCurve keeps the true ellipse.
bool CLuCloudBase::createEllipseCurve(CLuCommandContext* context, OdDbCurvePtr& curve)
{
    CLuUserIO& io = *context->GetUserIO();
    const auto start = askPoint(io, "Specify axis start point");
    if (!start)
        return false;
    const WorkingPlane plane = workingPlaneOf(*context);
    const OdGePlane through(*start, plane.normal);

    OdGeVector3d half;
    for (;;) {
        const auto end = askPoint(io, "Specify axis end point", &*start);
        if (!end)
            return false;
        // A point straight above the start gives no axis either, once it is brought into the plane.
        half = (end->orthoProject(through) - *start) * 0.5;
        // Half the axis serves as a direction and as a divisor's counterpart in the ratio below,
        // so it must have a length.
        if (!end->isEqualTo(*start) && !half.isZeroLength())
            break;
        io.PrintMessage(tr("End point cannot be the same as the start point."));
    }
    // A start at (0, 0) and an end at (10, 0) give a half axis of 5, the centre (5, 0) and the
    // axis end (10, 0).
    const OdGePoint3d center = *start + half;
    const OdGePoint3d axisEnd = center + half;
    CLuElasticEllipseStandardTracker preview(nullptr, context->GetDocument(), center, axisEnd, half);
    double other = 0;
    for (;;) {
        io.SetInputFlags(CLuUserIO::kNoZero | CLuUserIO::kNoNegative);
        const int result = io.GetDist(io.FormatPrompt(tr("Specify other axis end point")), nullptr, &center, &other,
                                      nullptr, &preview);
        if (result == LuResult::kCancel)
            return false;
        // The ratio divides by this distance, so zero must not get through.
        if (result == LuResult::kNormal && other > 0)
            break;
    }

    const double ratio = half.length() / other;
    const OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    // An ellipse is given by its longer half axis and a ratio of at most 1, so the longer one has
    // to be picked. With a half axis of 5, another of 10 gives 0.5 and the perpendicular becomes
    // the major axis; another of 2 gives 2.5, so the drawn axis stays major with the ratio 0.4.
    if (ratio <= 1)
        ellipse->set(center, plane.normal, half.crossProduct(plane.normal).normal() * other, ratio, 0, kTwoPi);
    else
        ellipse->set(center, plane.normal, half, 1 / ratio, 0, kTwoPi);
    OdGeExtents3d extents;
    if (ellipse->getGeomExtents(extents) == eOk)
        m_ptCenter = extents.center();
    // Set before flattening, so it holds the ellipse even if that fails.
    m_pTempCurve = ellipse;

    OdDbPolylinePtr flattened;
    if (ExplodeSplineOrEllipse(ellipse, flattened) != 0)
        return false;
    curve = flattened;
    return true;
}
