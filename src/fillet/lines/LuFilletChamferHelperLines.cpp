/*
 * Applies fillets and chamfers to lines, rays and construction lines, both as plain 2D geometry
 * and as drawing entities. The geometry methods work on the caller's pointers and swap in trimmed
 * entities, while ProcessDbLines finds the common plane, has CLuCornerMaker build the corner there
 * and carries the outcome back to the world. TrimLinear cuts an entity at a given point and
 * replaces it where the cut changes its type.
 */
#include "fillet/LuFilletChamferHelper.h"

#include "fillet/LuGeometry.h"
#include "fillet/lines/LuCornerMaker.h"
#include "sdk/entities/curves/OdDbCurveFactory.h"
#include "sdk/entities/curves/OdDbRay.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/geometry/OdGeLine2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/geometry/OdGeRay2d.h"

using LuLines::Corner;

namespace {

/// A line, ray or construction line in the coordinates of a plane that holds it.
LuLines::LinearPtr inPlane(const OdDbCurve* curve, const OdGePlane& plane)
{
    // A curve that is neither a construction line nor a ray is taken as a segment between its
    // defining points, so the caller must have made sure that it is straight.
    const auto [start, end] = LuGeometry::DefiningPoints(*curve);
    if (OdDbXline::cast(curve))
        return std::make_unique<OdGeLine2d>(plane.paramOf(start), plane.paramOf(end));
    if (OdDbRay::cast(curve))
        return std::make_unique<OdGeRay2d>(plane.paramOf(start), plane.paramOf(end));
    return std::make_unique<OdGeLineSeg2d>(plane.paramOf(start), plane.paramOf(end));
}

/// Gives the caller the trimmed entities, if there are any, and the result.
int handOver(Corner& corner, OdGeLinearEnt2d*& line1, OdGeLinearEnt2d*& line2)
{
    // Ownership of the trimmed entities passes to the caller. The old ones are not deleted
    // although their pointers are overwritten, so a caller that owns them must keep pointers of
    // its own. Without a trim both pointers stay as they were.
    if (corner.first.kept) {
        line1 = corner.first.kept.release();
        line2 = corner.second.kept.release();
    }
    return corner.result;
}

template <class Successor>
OdSmartPtr<Successor> createLike(const OdDbCurve* curve)
{
    const OdSmartPtr<Successor> successor = Successor::createObject();
    // This brings over the properties but no geometry, which the caller has to set.
    successor->setPropertiesFrom(curve);
    return successor;
}

} // namespace

int CLuFilletChamferHelper::FilletGeLines(OdGeLinearEnt2d*& line1, OdGeLinearEnt2d*& line2, const OdGePoint2d& pick1,
                                          const OdGePoint2d& pick2, OdGeCircArc2d& arc) const
{
    Corner corner = line1 && line2 ? CLuCornerMaker(*this, kFillet).make(*line1, *line2, pick1, pick2) : Corner();
    // Without a fillet arc the caller gets one of radius 0 at the first corner point, so the
    // result code has to tell a sharp corner from a failure.
    arc = corner.arc.value_or(OdGeCircArc2d(corner.first.point, 0));
    return handOver(corner, line1, line2);
}

int CLuFilletChamferHelper::ChamferGeLines(OdGeLinearEnt2d*& line1, OdGeLinearEnt2d*& line2, const OdGePoint2d& pick1,
                                           const OdGePoint2d& pick2, OdGeLineSeg2d& chamfer) const
{
    Corner corner = line1 && line2 ? CLuCornerMaker(*this, kChamfer).make(*line1, *line2, pick1, pick2) : Corner();
    // Unlike the arc of a fillet, the chamfer keeps its old value when nothing was built.
    if (corner.isBuilt())
        chamfer.set(corner.first.point, corner.second.point);
    return handOver(corner, line1, line2);
}

int CLuFilletChamferHelper::TrimLinearEnts(OdGeLinearEnt2d*& line1, OdGeLinearEnt2d*& line2, const OdGePoint2d& point1,
                                           const OdGePoint2d& point2, const OdGeVector2d& keep1,
                                           const OdGeVector2d& keep2)
{
    // The corner is put together from points and directions to keep, without any fillet or
    // chamfer. Both line pointers must be set, as they are dereferenced at once.
    Corner corner{.first = {point1, keep1}, .second = {point2, keep2}};
    LuLines::trim(corner, *line1, *line2);
    return handOver(corner, line1, line2);
}

void CLuFilletChamferHelper::ProcessDbLines(Operation operation, OdDbCurvePtr first, OdDbCurvePtr second,
                                            const OdGePoint3d& pick1, const OdGePoint3d& pick2)
{
    const CLuCornerMaker maker(*this, operation);
    if (!LuGeometry::IsBothLinear(first, second)) {
        return write_message(maker.isFillet() ? tr("Cannot fillet between these two entities.")
                                              : tr("Cannot chamfer between these two entities."));
    }

    const auto [start1, end1] = LuGeometry::DefiningPoints(*first);
    const auto [start2, end2] = LuGeometry::DefiningPoints(*second);
    // Parallel lines are sorted out before the plane is sought, so a chamfer gets the message that
    // fits. Only a fillet can go on, as a cap, and not from a construction line, which has no end
    // to put it at.
    if ((end1 - start1).isParallelTo(end2 - start2)) {
        if (!maker.isFillet())
            return write_message(tr("Lines are parallel."));
        if (OdDbXline::cast(first))
            return write_message(tr("The first entity must be a line or a ray for cap filleting."));
    }

    OdGePlane plane;
    if (!LuGeometry::GetPlane(start1, end1, start2, end2, plane, nullptr, OdGeContext::gTol))
        return write_message(tr("Lines are non coplanar."));
    // The plane is turned before anything is projected, since lines, picks and the new arc must
    // all share its final coordinates.
    if (FacesAway(plane.normal()))
        plane.set(plane.pointOnPlane(), -plane.normal());

    const Corner corner =
        maker.make(*inPlane(first, plane), *inPlane(second, plane), plane.paramOf(pick1), plane.paramOf(pick2));
    if (!corner.isBuilt())
        return maker.report(corner.result);

    maker.append(corner, plane, first, second);
    // make trims under this same test, so the kept parts are there to be read. They are in plane
    // coordinates and need the transform to the world.
    if (maker.trims()) {
        const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(plane);
        LuGeometry::ApplyChangesToDb(*corner.first.kept, toWorld, first);
        LuGeometry::ApplyChangesToDb(*corner.second.kept, toWorld, second);
    }
}

bool CLuFilletChamferHelper::TrimLinear(OdDbCurvePtr curve, const OdGePoint3d& point, bool atEnd) const
{
    if (const OdDbLinePtr line = OdDbLine::cast(curve)) {
        if (atEnd)
            line->setEndPoint(point);
        else
            line->setStartPoint(point);
    } else if (const OdDbRayPtr ray = OdDbRay::cast(curve); ray && !atEnd) {
        ray->setBasePoint(point);
    } else if (ray) {
        // A ray cut at its far end is no longer endless, so a line from its base point to the cut
        // takes its place.
        const OdDbLinePtr successor = createLike<OdDbLine>(ray);
        successor->setNormal(m_worldToPlane.getCsZAxis());
        successor->setStartPoint(ray->basePoint());
        successor->setEndPoint(point);
        ray->handOverTo(successor);
    } else if (const OdDbXlinePtr xline = OdDbXline::cast(curve)) {
        const OdDbRayPtr successor = createLike<OdDbRay>(xline);
        successor->setBasePoint(point);
        // The ray runs away from the part cut off: a construction line along plus X, cut at its
        // end at (5,0), leaves a ray from (5,0) towards minus X.
        successor->setUnitDir(atEnd ? -xline->unitDir() : xline->unitDir());
        xline->handOverTo(successor);
    } else {
        // Other curves are left untouched, and false tells the caller so.
        return false;
    }
    return true;
}

OdDbCurvePtr CLuFilletChamferHelper::ConvertLinearGeToDb(const OdGeLinearEnt2d& entity)
{
    // The new curve stays in plane coordinates; moving it to the world is left to the caller.
    return oddbCreateCurve(entity.lifted());
}
