/*
 * Rounds or sharpens the corner between two arcs or circles and trims the arcs to it. Pairs with a
 * circle go through appendCircleFillet, pairs of arcs through getArcTan2Arcs. Where an arc takes
 * part and the working radius is zero, the nearest meeting point of the whole circles serves as
 * the corner instead. The arcs are then changed in place by one of the updateArc overloads, which
 * differ in what decides the end that moves: the fillet alone, the fillet and the pick, or the
 * corner and the pick. Circles are never trimmed.
 */
#include "fillet/LuFilletChamferHelper.h"
#include "fillet/LuFilletEngine.h"
#include "fillet/arcs/LuTangentArcs.h"
#include "kernel/geometry/LuCurvesHelper.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"

using LuTangentArcs::directionAt;
using LuTangentArcs::kZero;

namespace {

/// From the start of an arc to its point nearest to another.
double lengthTo(const OdDbArc& arc, const OdGePoint3d& point)
{
    const OdGeCircArc3d geometry = arc.geometry();
    return geometry.lengthBetween(geometry.startAng(), geometry.closestParamTo(point));
}

/// The way out of a fillet at the end that lies at a point; none when neither does.
std::optional<OdGeVector3d> wayOut(const OdDbArc& fillet, const OdGePoint3d& tangent)
{
    const OdGeCircArc3d geometry = fillet.geometry();
    // The tolerance is fitted to the tangent's distance from the origin and to the radius, as
    // coordinates far out carry larger rounding errors.
    const OdGeTol tolerance = LuCurvesHelper::NormalizeGeometricTolerance(
        OdGeContext::gTol,
        OdGeExtents3d(OdGePoint3d::kOrigin, OdGePoint3d(tangent.asVector().length(), fillet.radius(), 0)));
    // An arc runs from start to end, so the way out is against its direction at the start and
    // along it at the end.
    if (geometry.startPoint().isEqualTo(tangent, tolerance))
        return -directionAt(geometry, tangent);
    if (geometry.endPoint().isEqualTo(tangent, tolerance))
        return directionAt(geometry, tangent);
    return std::nullopt;
}

/// Of the places where two whole circles meet, the one with the least distance; of two equal ones, the second.
template <class Distance>
std::optional<OdGePoint3d> nearestMeeting(const OdDbCurve& curve, const OdDbCurve& other, Distance distanceOf)
{
    OdGePoint3dArray points;
    if (curve.intersectWith(&other, OdDb::kExtendBoth, points) != eOk || points.empty())
        return std::nullopt;
    // A single entry is both first and last, so it needs no case of its own.
    return distanceOf(points.first()) < distanceOf(points.last()) ? points.first() : points.last();
}

} // namespace

void CLuFilletEngine::updateArc(OdDbArcPtr arc, OdDbArcPtr fillet, const OdGePoint3d& tangent)
{
    const OdGeVector3d forward = directionAt(fillet->geometry(), tangent);
    // The way out of the fillet is against its direction in the first half and along it in the
    // second. If the arc runs that same way at the tangent, its part after the tangent is kept:
    // extend gets true and moves the start.
    const bool atFilletStart = lengthTo(*fillet, tangent) < fillet->length() / 2 - kZero;
    arc->extend(directionAt(arc->geometry(), tangent).dotProduct(atFilletStart ? -forward : forward) > 0, tangent);
}

void CLuFilletEngine::updateArc(OdDbArcPtr arc, OdDbArcPtr fillet, const OdGePoint3d& tangent, const OdGePoint3d& pick)
{
    constexpr OdGeTol kSmooth(1e-6);

    const std::optional<OdGeVector3d> out = wayOut(*fillet, tangent);
    if (!out)
        return;
    // A tangent off the arc is reached by growing, and the half that holds the pick tells which
    // end moves. A tangent on the arc trims it only where arc and fillet run smoothly into each
    // other; otherwise the arc stays as it is.
    if (double param = 0; arc->getParamAtPoint(tangent, param) != eOk)
        arc->extend(lengthTo(*arc, pick) - arc->length() / 2 < -kZero, tangent);
    else if (const OdGeVector3d forward = directionAt(arc->geometry(), tangent); forward.isParallelTo(*out, kSmooth))
        arc->extend(forward.dotProduct(*out) > 0, tangent);
}

void CLuFilletEngine::updateArc(OdDbArcPtr arc, const OdGePoint3d& point, const OdGePoint3d& pick)
{
    // A point off the circle stands for its place on the circle, as seen from the centre.
    const OdGePoint3d onCircle = OdGeCircArc3d(arc->center(), arc->normal(), arc->radius()).closestPointTo(point);
    // An arc that has to grow does so at the end nearer to the point, even when it was picked at that very end.
    const double toPoint = lengthTo(*arc, onCircle);
    double param = 0;
    const bool grows = arc->getParamAtPoint(onCircle, param) != eOk;
    // Without growth the picked side survives: on an arc of length 10 with the point at 4, a pick
    // at 7 moves the start to 4, and a pick at 2 moves the end there.
    arc->extend(grows ? toPoint < arc->length() / 2 : lengthTo(*arc, pick) - toPoint >= -kZero, onCircle);
}

OdDbArcPtr CLuFilletEngine::appendCircleFillet(const Pick& first, const Pick& second, OdGePoint3d& tangent1)
{
    // Arcs are widened to whole circles, so the tangent may lie outside the picked arc; updateArc
    // copes with that later.
    const auto circleOf = [](const Pick& pick) {
        const OdGeCircArc3d curve = OdSmartPtr<OdDbCircularCurve>(pick.curve)->geometry();
        return OdGeCircArc3d(curve.center(), curve.normal(), curve.radius());
    };
    OdDbArcPtr fillet;
    OdGePoint3d tangent2;
    if (getArcTan2Circles(circleOf(first), circleOf(second), first.point, second.point, m_dRadius, fillet, tangent1,
                          tangent2) != kBuilt)
        reportNoValidFillet(m_dRadius);
    // A radius of exactly 0 counts as built but yields no arc, so a null result can also come
    // without a message.
    if (fillet) {
        updateProperties(fillet, first.curve, second.curve, m_pDatabase);
        m_pBlock->appendOdDbEntity(fillet);
    }
    return fillet;
}

void CLuFilletEngine::filletCircles(OdDbCirclePtr first, OdDbCirclePtr second, const OdGePoint3d& point1,
                                    const OdGePoint3d& point2)
{
    // Circles have no ends to trim, so a request for a sharp corner leaves nothing to do.
    const bool sharpCornerAsked = m_pHitTestInfo && m_pHitTestInfo->IsShiftKeyDown();
    if (OdGePoint3d tangent; !sharpCornerAsked)
        appendCircleFillet({first, point1}, {second, point2}, tangent);
}

void CLuFilletEngine::filletArcCircle(OdDbArcPtr arc, OdDbCirclePtr circle, const OdGePoint3d& pointOnArc,
                                      const OdGePoint3d& pointOnCircle)
{
    if (std::abs(workingRadius()) > kZero) {
        OdGePoint3d tangent;
        const OdDbArcPtr fillet = appendCircleFillet({arc, pointOnArc}, {circle, pointOnCircle}, tangent);
        if (fillet && m_bTrim)
            updateArc(arc, fillet, tangent, pointOnArc);
        return;
    }

    const auto corner =
        nearestMeeting(*circle, *arc, [&](const OdGePoint3d& point) { return point.distanceTo(pointOnArc); });
    if (!corner)
        reportNoValidFillet(0);
    else if (m_bTrim)
        updateArc(arc, *corner, pointOnArc);
}

void CLuFilletEngine::filletArcs(OdDbArcPtr first, OdDbArcPtr second, const OdGePoint3d& point1,
                                 const OdGePoint3d& point2)
{
    if (std::abs(workingRadius()) > kZero) {
        OdGeCircArc3d geometry;
        OdGePoint3d tangent1;
        OdGePoint3d tangent2;
        // When no fillet fits, getArcTan2Arcs has already written the message, so none is added
        // here.
        if (getArcTan2Arcs(first->geometry(), second->geometry(), point1, point2, m_dRadius, geometry, tangent1,
                           tangent2) != kBuilt)
            return;
        const OdDbArcPtr fillet = makeHelper().CreateDbArc(geometry, first, second);
        if (fillet && m_bTrim) {
            updateArc(first, fillet, tangent1);
            updateArc(second, fillet, tangent2);
        }
        return;
    }

    // Both arcs are trimmed to the corner, so both picks count: a meeting at distances 3 and 4
    // wins over one at 2 and 6.
    const auto corner = nearestMeeting(
        *first, *second, [&](const OdGePoint3d& point) { return point.distanceTo(point1) + point.distanceTo(point2); });
    if (!corner) {
        reportNoValidFillet(0);
    } else if (m_bTrim) {
        updateArc(first, *corner, point1);
        updateArc(second, *corner, point2);
    }
}
