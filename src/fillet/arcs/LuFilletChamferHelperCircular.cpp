/*
 * Joins a line, ray or construction line to an arc or circle in the same plane. All checks come
 * first, so a refused pair stays unchanged; then one of the candidate touches is chosen, the arc
 * is added, and the two curves are trimmed to the touching points. The direction from the first
 * defining point to the second decides what counts as ahead, left and start in the trimming.
 */
#include "fillet/LuFilletChamferHelper.h"
#include "fillet/LuGeometry.h"
#include "fillet/arcs/LuTangentArcs.h"
#include "sdk/geometry/OdGePlane.h"

using namespace LuTangentArcs;

namespace {

bool liesInPlaneOf(const OdDbCurve& curve, const OdGePoint3d& start, const OdGePoint3d& end)
{
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    const auto isInPlane = [&](const OdGePoint3d& point) {
        return plane.isOn(point,
                          OdGeTol(LuGeometry::FixTolerance(OdGeContext::gTol.equalPoint(), point.asVector().length())));
    };
    // The order matters: the plane is filled by getPlane before the two points are tested against
    // it.
    return curve.getPlane(plane, planarity) == eOk && planarity == OdDb::kPlanar && isInPlane(start) && isInPlane(end);
}

} // namespace

void CLuFilletChamferHelper::FilletLinearCircular(OdDbCurvePtr linear, OdDbCurvePtr circular,
                                                  const OdGePoint3d& pointLinear, const OdGePoint3d& pointCircular)
{
    const double tolerance = OdGeContext::gTol.equalPoint();
    const auto [start, end] = LuGeometry::DefiningPoints(*linear);
    if (!liesInPlaneOf(*circular, start, end))
        return write_message(tr("Two entities are non coplanar."));
    const auto* arcOrCircle = dynamic_cast<const OdDbCircularCurve*>(circular.get());
    if (start.isEqualTo(end) || !arcOrCircle || arcOrCircle->radius() <= tolerance)
        return write_message(tr("Cannot fillet between these two entities."));

    const OdGeCircArc3d circle = arcOrCircle->geometry();
    const Line line{start, (end - start).normal()};
    const bool sharp = m_dRadius <= tolerance;
    const std::vector<Touch> touches =
        betweenCircleAndLine(circle, line, pointCircular, pointLinear, sharp ? 0 : m_dRadius);
    if (touches.empty())
        return ReportNoValidFillet();
    const auto wayTo = [&](const Touch& touch) {
        return touch.center.distanceTo(pointLinear) + touch.center.distanceTo(pointCircular);
    };
    // The candidate whose centre has the shorter total way to both picks wins; on a tie within the
    // tolerance the first one stays.
    const Touch& touch = wayTo(touches.front()) > wayTo(touches.back()) + tolerance ? touches.back() : touches.front();

    // Coinciding touching points would leave an arc without length. At a sharp corner they are
    // expected to coincide, so that case is exempt.
    if (!sharp && touch.onFirst.isEqualTo(touch.onSecond))
        return ReportNoValidFillet();
    if (!sharp)
        CreateDbArc(shorterArc(touch, m_dRadius, circle.normal()), linear, circular);
    if (!m_nTrimMode)
        return;

    // Each curve keeps the part that goes on from the fillet, or at a sharp corner the part that was picked.
    const OdGeVector3d fromCircle = touch.center - circle.center();
    const bool ahead = line.direction.dotProduct(fromCircle) >= -tolerance;
    const bool inside = fromCircle.length() <= circle.radius() + tolerance;
    // Take a circle of radius 5 at the origin, a line along +X through it and a fillet of radius 1
    // above the line on the right. Outside, its centre is at x = 5.92, so inside differs from
    // ahead and the line keeps its far end; inside, it is at x = 3.87 and the line keeps its
    // start.
    const bool lineKeepsStart = sharp ? line.direction.dotProduct(touch.center - pointLinear) > 0 : inside == ahead;
    const OdGeVector3d fromLine = (sharp ? OdGePoint3d(pointCircular) : touch.center) - start;
    const bool left = line.direction.crossProduct(fromLine).dotProduct(circle.normal()) >= -tolerance;

    TrimLinear(linear, touch.onSecond, lineKeepsStart);
    TrimCircular(OdDbArc::cast(circular), touch.onFirst, left != ahead);
}

bool CLuFilletChamferHelper::TrimCircular(OdDbArcPtr arc, const OdGePoint3d& point, bool atEnd)
{
    // The first argument of extend selects the start, hence the negation. A circle arrives here as
    // a null arc and stays whole.
    return arc && arc->extend(!atEnd, point) == eOk;
}
