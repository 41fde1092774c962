/*
 * Adds a start and an end angle to the circle held by the base class. The setters normalize both
 * angles, so the end may be the smaller number, and geometry() restores a rising interval for the
 * methods that need points or parameters. Loading writes the angles directly and normalizes them
 * afterwards.
 */
#include "sdk/entities/curves/OdDbArc.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/entities/curves/OdDbPlaneImage.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbArc, OdDbCurve, "AcDbArc", "ARC");

namespace {

// Must match the order in which getGripPoints appends, as moveGripPointsAt uses these values as
// indexes.
enum Grip { kStartGrip, kEndGrip, kMiddleGrip, kCenterGrip };

} // namespace

void OdDbArc::setStartAngle(double angle)
{
    assertWriteEnabled();
    m_startAngle = OdGe::normalizeAngle(angle);
}

void OdDbArc::setEndAngle(double angle)
{
    assertWriteEnabled();
    m_endAngle = OdGe::normalizeAngle(angle);
}

void OdDbArc::setFrom(const OdGeCircArc3d& arc)
{
    setNormal(arc.normal());
    setCenter(arc.center());
    setRadius(arc.radius());
    // The arc counts its angles from its own reference vector. With that vector at 30 degrees, a
    // start of 10 is stored as 40.
    const double reference = arc.refVec().angleOnPlane({arc.center(), arc.normal()});
    setStartAngle(reference + arc.startAng());
    setEndAngle(reference + arc.endAng());
}

OdGeCircArc3d OdDbArc::geometry() const
{
    // From 350 to 20 degrees the sweep is 30, so the interval is 350 to 380 and its middle lies at
    // 5, not at 185.
    return arcBetween(m_startAngle, m_startAngle + OdGe::sweepBetween(m_startAngle, m_endAngle));
}

OdResult OdDbArc::extend(bool atStart, const OdGePoint3d& toPoint)
{
    // A point on the axis through the centre has no direction in the plane, so it gives no angle.
    if ((toPoint - center()).orthoProject(normal()).isZeroLength())
        return eInvalidInput;
    assertWriteEnabled();
    (atStart ? m_startAngle : m_endAngle) = angleOf(toPoint);
    return eOk;
}

OdResult OdDbArc::reverseCurve()
{
    OdGeCircArc3d reversed = geometry();
    reversed.reverseParam();
    setFrom(reversed);
    // Reversing turns the normal over, and the thickness runs along it. The changed sign keeps the
    // extrusion on the same side.
    setThickness(-thickness());
    return eOk;
}

void OdDbArc::transformCircle(const OdGeMatrix3d& matrix, const OdDbPlaneImage& image)
{
    // Taken before the base class changes the normal, to find where the old zero direction ends
    // up.
    const OdGeVector3d reference = matrix * normal().perpVector();
    OdDbCircularCurve::transformCircle(matrix, image);
    const double turn = reference.angleOnPlane({center(), normal()});
    // Mirroring reverses the sense of the angles, so 10 to 80 becomes -80 to -10 before the turn
    // is added.
    const double start = image.mirrored ? -m_endAngle : m_startAngle;
    const double end = image.mirrored ? -m_startAngle : m_endAngle;
    setStartAngle(turn + start);
    setEndAngle(turn + end);
}

OdResult OdDbArc::getGripPoints(OdGePoint3dArray& points) const
{
    const OdGeCircArc3d arc = geometry();
    points.append({arc.startPoint(), arc.endPoint(), arc.evalPoint(arc.interval().eval(0.5)), center()});
    return eOk;
}

OdResult OdDbArc::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    constexpr int kGripsOnArc = 3;
    // Moving the centre, or all three grips on the arc, shifts it whole, even out of its plane.
    if (indexes.contains(kCenterGrip) || indexes.size() == kGripsOnArc) {
        setCenter(center() + offset);
        return eOk;
    }

    OdGePoint3dArray grips;
    getGripPoints(grips);
    for (const int index : indexes)
        grips[index] += offset.orthoProject(normal());
    OdGeCircArc3d arc;
    OdGe::ErrorCondition status = OdGe::kOk;
    arc.set(grips[kStartGrip], grips[kMiddleGrip], grips[kEndGrip], status);
    if (status != OdGe::kOk)
        return eDegenerateGeometry;

    // The arc stays in its plane: if it now bends the other way, its ends change places.
    const bool turnedOver = arc.normal().dotProduct(normal()) < 0;
    // The centre is set before the angles because angleOf measures from it.
    setCenter(arc.center());
    setRadius(arc.radius());
    setStartAngle(angleOf(grips[turnedOver ? kEndGrip : kStartGrip]));
    setEndAngle(angleOf(grips[turnedOver ? kStartGrip : kEndGrip]));
    return eOk;
}

void OdDbArc::describe(OdDbFiler& filer)
{
    describeCircle(filer);
    filer.subclass("AcDbArc");
    m_startInFile.describeDegrees(filer, 50, m_startAngle);
    m_endInFile.describeDegrees(filer, 51, m_endAngle);
    if (filer.isLoading()) {
        m_startAngle = OdGe::normalizeAngle(m_startAngle);
        m_endAngle = OdGe::normalizeAngle(m_endAngle);
    }
}
