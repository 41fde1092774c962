// Where the values typed or locked into an object's stretch boxes put the dragged grip, instead of the cursor. While
// the boxes are drawn a typed (not yet locked) box still follows the cursor with the value it had; once the user
// accepts, the typed text counts.

#include "dyninput/stretch/LuStretchInput.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/stretch/LuStretchGeometry.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"

#include <numbers>

using namespace LuDynamicInputValues;
using LuStretchGeometry::AngleFrame;

namespace {

// One full turn in radians, used to turn an angle measured one way round into the same direction
// measured the other way.
constexpr double kFullTurn = 2 * std::numbers::pi;

// Angles in the boxes are measured in the working plane of the document's input manager. Without a
// document or database the default frame is returned before the input context is touched.
AngleFrame angleFrameOf(const CLuDocument* document)
{
    if (!document || !document->GetDatabase())
        return {};
    return AngleFrame::of(document->GetInputContext()->GetInputPointManager()->GetWorkingPlane());
}

bool onScreen(const CLuDynamicInputBox* box)
{
    return box && box->isVisible();
}

/// How a box's value counts: while the boxes are drawn a typed box holds the value it had before the typing.
struct BoxReading {
    // Callers pass m_accepted here, so one reading object serves both phases of a drag: drawing
    // the boxes and taking the final values.
    bool accepting = false;

    // Only the state Typed is held back. A locked box is read from its text in both phases.
    bool holdsPreviousValue(const CLuDynamicInputBox& box) const { return !accepting && box.state() == Typed; }

    /// The box's text as a distance; its previous value when the text cannot be read.
    double distance(const CLuDynamicInputBox& box) const
    {
        if (holdsPreviousValue(box))
            return box.previousValue();
        int status = LuResult::kError;
        const double value = CLuDynamicInputUtils::getLinearText(box.text(), status);
        return status == LuResult::kNormal ? value : box.previousValue();
    }

    /// The box's text as an angle, measured the way round that the box shows it; its previous value when the text
    /// cannot be read.
    double angle(const CLuDynamicInputBox& box) const
    {
        // Starting from the previous value covers both the held-back box and a text that fails to
        // parse, as only a successful parse replaces it.
        double value = box.previousValue();
        if (!holdsPreviousValue(box)) {
            int status = LuResult::kError;
            const double typed = CLuDynamicInputUtils::getAngleText(box.text(), &status);
            if (status == LuResult::kNormal)
                value = typed;
        }
        // The flip applies to the previous value as well as to typed text. With the box showing
        // the larger side, a text of 90 degrees (pi/2) becomes 3*pi/2, that is 270 degrees.
        return box.isGreaterThanPI() ? kFullTurn - value : value;
    }
};

/// A locked length or angle of a line pulls its twin among the boxes into the lock with it.
void lockLinePartners(const std::vector<CLuDynamicInputBox*>& boxes, const CLuDynamicInputBox& box, int divisions)
{
    // Partners are tied only for the settings 0 and 1; with other values the boxes lock
    // independently.
    if (divisions != 0 && divisions != 1)
        return;
    if (!LuDynamicInputValues::isLockedStrictly(box.state()))
        return;
    const auto lock = [&](eInputType type, eState state) {
        CLuDynamicInputBox* partner = CLuDynamicInputUtils::findInputType(type, boxes);
        // A partner that is already LockedActive keeps that state, so the box in use is not
        // demoted to plain Locked.
        if (partner && partner->state() != LockedActive)
            partner->setState(state);
    };
    switch (box.inputType()) {
    case DimLength:
        lock(StretchLength, Locked);
        break;
    case StretchLength:
        // The one pairing that depends on the setting: with 1 the total length becomes Locked,
        // with 0 it becomes LockedActive. The other three pairs use Locked for both settings.
        lock(DimLength, divisions == 1 ? Locked : LockedActive);
        break;
    case StretchAngle:
        lock(DimAngle, Locked);
        break;
    case DimAngle:
        lock(StretchAngle, Locked);
        break;
    default:
        break;
    }
}

} // namespace

// Dispatches on the class of the object and leaves the geometry to the matching method. True with
// an unchanged point is the answer for an object that cannot be opened or has no method here, so a
// caller must put a usable point in before the call. For circles and ellipses the result is true
// whatever happened; lines, polylines and block references pass on their own result.
bool CLuStretchInput::getLockPoint(OdDbObjectId id, OdGePoint3d& point)
{
    const OdDbObjectPtr object = id.openObject();
    if (!object)
        return true;
    if (OdDbLine::cast(object.get()))
        return getLineLockPoint(id, point);
    if (OdDbCircle::cast(object.get())) {
        getCircleLockPoint(id, point);
        return true;
    }
    if (OdDbPolyline::cast(object.get()))
        return getPolylineLockPoint(id, point);
    if (OdDbEllipse::cast(object.get())) {
        getEllipseLockPoint(id, point);
        return true;
    }
    if (OdDbBlockReference::cast(object.get()))
        return getDynBlockLockPoint(id, point);
    return true;
}

bool CLuStretchInput::getLineLockPoint(OdDbObjectId id, OdGePoint3d& point)
{
    const CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker)
        return false;
    const OdSmartPtr<OdDbLine> line = id.openAs<OdDbLine>();
    if (!line)
        return false;
    const OdGePoint3d start = line->startPoint();
    const OdGePoint3d end = line->endPoint();
    // The end that stays put is the one the grip is not on. If the drag began at neither end, for
    // instance at the middle of the line, the start point counts as fixed.
    const OdGePoint3d fixed = m_dragBasePoint.isEqualTo(start) ? end : start;
    const double length = start.distanceTo(end);
    const AngleFrame frame = angleFrameOf(m_document);
    const BoxReading reading{m_accepted};
    const int divisions = tracker->systemVariables().dynDiVis;

    const std::vector<CLuDynamicInputBox*> boxes = getObjectInputBoxArray(id);
    CLuDynamicInputBox* lengthBox = CLuDynamicInputUtils::findInputType(DimLength, boxes);
    CLuDynamicInputBox* angleBox = CLuDynamicInputUtils::findInputType(DimAngle, boxes);
    // Without the accept, the line follows the cursor; with it, it keeps what it had when the drag began.
    const double freeLength = m_accepted ? length : fixed.distanceTo(m_lockPoint);
    // The same rule for the angle: the direction from the fixed end to the original grip after the
    // accept, to the cursor before it.
    const double freeAngle = frame.angleOf(m_accepted ? m_dragBasePoint - fixed : m_lockPoint - fixed);

    // The first visible Typed box decides the point and ends the method. Each box before it, and
    // that box itself, gets the chance to lock its partner first, even while hidden, so the order
    // of the boxes affects which locks are set.
    for (CLuDynamicInputBox* box : boxes) {
        if (!box || box->inputType() == Placeholder)
            continue;
        lockLinePartners(boxes, *box, divisions);
        if (!onScreen(box) || box->state() != Typed)
            continue;

        double distance = freeLength;
        // After the accept a hidden length box counts too; while drawing, a hidden one leaves the
        // free length in force.
        if (lengthBox && (onScreen(lengthBox) || m_accepted)) {
            distance = reading.distance(*lengthBox);
        } else if (!lengthBox && !angleBox && divisions == 0 && m_accepted) {
            const CLuDynamicInputBox* change = CLuDynamicInputUtils::findInputType(StretchLength, boxes);
            distance = change ? reading.distance(*change) + length : 0.0;
        }
        // Unlike the length, the angle box must be visible even after the accept; otherwise the
        // free angle is used.
        const double angle = onScreen(angleBox) ? reading.angle(*angleBox) : freeAngle;
        point = fixed + frame.direction(angle) * distance;
        return true;
    }

    // Reached when no visible box is Typed: locks then set the point, and the cursor supplies
    // whatever is not locked.
    double distance = freeLength;
    if (lengthBox && LuDynamicInputValues::isLockedStrictly(lengthBox->state())) {
        // A locked text was read when it was locked.
        int status = LuResult::kError;
        distance = CLuDynamicInputUtils::getLinearText(lengthBox->text(), status);
    } else if (lengthBox) {
        // An unlocked length box follows the cursor even after the accept, so the free length
        // survives only where the line has no such box.
        distance = fixed.distanceTo(m_lockPoint);
    }
    double angle = freeAngle;
    if (angleBox)
        angle = LuDynamicInputValues::isLockedStrictly(angleBox->state()) ? reading.angle(*angleBox)
                                                                          : frame.angleOf(m_lockPoint - fixed);
    OdGeVector3d direction = frame.direction(angle);
    // An angle box that is neither visible nor able to be drawn gives the user no say over the
    // direction, so the line keeps its original one, from the fixed end to where the grip was.
    if (angleBox && !angleBox->isVisible() && !angleBox->canDrawControl())
        direction = (m_dragBasePoint - fixed).normal();
    point = fixed + direction * distance;
    return true;
}

// The box sets only how far the point lies from the centre; the cursor sets the direction. Without
// a circle or a radius box the point stays as the caller passed it, and the result is still true.
bool CLuStretchInput::getCircleLockPoint(OdDbObjectId id, OdGePoint3d& point)
{
    const OdSmartPtr<OdDbCircle> circle = id.openAs<OdDbCircle>();
    const CLuDynamicInputBox* radiusBox = getInputBox(id, DimLength, -1);
    if (!circle || !radiusBox)
        return true;
    const double value = BoxReading{m_accepted}.distance(*radiusBox);
    // Zero, negative and vanishingly small radii fall back to the circle's present one: with a
    // radius of 4, a text of 0 or -5 gives 4.
    const double radius = value <= 1e-10 ? circle->radius() : value;
    const OdGePoint3d centre = circle->center();
    point = centre + (m_lockPoint - centre).normal() * radius;
    return true;
}

// Works like the circle, with the distance from the centre to the dragged axis point taken from
// the box and the direction from the cursor.
bool CLuStretchInput::getEllipseLockPoint(OdDbObjectId id, OdGePoint3d& point)
{
    const OdSmartPtr<OdDbEllipse> ellipse = id.openAs<OdDbEllipse>();
    const CLuDynamicInputBox* distanceBox = getInputBox(id, DimLengthOnly, -1);
    if (!ellipse || !distanceBox)
        return true;
    const double value = BoxReading{m_accepted}.distance(*distanceBox);
    const OdGePoint3d centre = ellipse->center();
    // The sign is dropped, so -5 counts as 5. There is no fallback for zero, which places the
    // point on the centre.
    point = centre + (m_lockPoint - centre).normal() * std::abs(value);
    return true;
}

// The grip may be a vertex between two segments, each with its own group of boxes. The method
// first picks the side whose boxes count, then measures from the far end of that side's segment.
bool CLuStretchInput::getPolylineLockPoint(OdDbObjectId id, OdGePoint3d& point)
{
    const OdSmartPtr<OdDbPolyline> polyline = id.openAs<OdDbPolyline>();
    if (!polyline)
        return false;
    bool oneStraight = false;
    bool twoStraight = false;
    OdGeVector3d direction;
    double length = 0.0;
    OdGePoint3d fixed;
    CheckPlineSegmentsForArc(polyline, oneStraight, twoStraight, direction, length, fixed, 0);

    const std::vector<CLuDynamicInputBox*> boxes = getObjectInputBoxArray(id);
    // -1 means no visible box so far, 0 the first segment's group and 1 the second's. The value is
    // also used to look up the length and angle boxes below.
    int side = -1;
    bool typed = false;
    for (std::size_t index = 0; index < boxes.size(); ++index) {
        const CLuDynamicInputBox* box = boxes[index];
        if (!onScreen(box) || box->inputType() == Placeholder)
            continue;
        if (box->state() == Typed) {
            // Indexes 0 to 3 form the first group and later ones the second: a typed box at index
            // 5 selects side 1. Placeholders are skipped but still take up an index, so the layout
            // of the array must not change on its own.
            side = index > 3 ? 1 : 0;
            typed = true;
            break;
        }
        // A visible box that is not typed only settles for side 0; the search goes on because a
        // typed box further along takes precedence.
        if (side < 0)
            side = 0;
    }
    if (side < 0)
        return false;

    // With straight segments on both sides, the fixed end found above may belong to the other one,
    // so it is replaced by the neighbour on the chosen side.
    if (twoStraight) {
        const int vertex = LuStretchGeometry::vertexAt(*polyline, m_dragBasePoint);
        polyline->getPointAt(
            LuStretchGeometry::neighbourVertex(vertex, side, polyline->numVerts(), polyline->isClosed()), fixed);
    }

    const BoxReading reading{m_accepted};
    const CLuDynamicInputBox* lengthBox = getInputBox(id, DimLength, side);
    // Nothing typed: the point stays on the direction the segment had, from its fixed end towards
    // the original grip, at the box's length. Without a length box it falls on the fixed end.
    if (!typed) {
        point = fixed + direction * (lengthBox ? reading.distance(*lengthBox) : 0.0);
        return true;
    }

    const AngleFrame frame = angleFrameOf(m_document);
    const CLuDynamicInputBox* angleBox = getInputBox(id, DimAngle, side);
    // The cursor is the default for distance and angle alike. A missing box means the original
    // grip position after the accept, and a box that is visible, or accepted, overrides both.
    double distance = fixed.distanceTo(m_lockPoint);
    if (!lengthBox && m_accepted)
        distance = fixed.distanceTo(m_dragBasePoint);
    else if (lengthBox && (onScreen(lengthBox) || m_accepted))
        distance = reading.distance(*lengthBox);
    double angle = frame.angleOf(m_lockPoint - fixed);
    if (!angleBox && m_accepted)
        angle = frame.angleOf(m_dragBasePoint - fixed);
    else if (angleBox && (onScreen(angleBox) || m_accepted))
        angle = reading.angle(*angleBox);
    point = fixed + frame.direction(angle) * distance;
    return true;
}

// Serves objects that describe their stretch through hot grip dimensions of their own. False means
// there is no such custom stretch; otherwise the result is true even if no box was typed and the
// point is untouched. The loop does not stop at a match, so with several typed boxes the last one
// sets the point.
bool CLuStretchInput::get3dSolidsLockPoint(OdDbObjectId id, OdGePoint3d& point)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker || !tracker->hasCustomStretch())
        return false;
    const std::vector<CLuDynamicInputBox*> boxes = getObjectInputBoxArray(id);
    const OdArray<OdDbDimData*>& dimensions = *tracker->getHotGripDimensions();
    for (int index = 0; index < dimensions.size(); ++index) {
        const OdDbDimData* data = dimensions[index];
        if (!data || !data->dimension())
            continue;
        const std::optional<eInputType> type = LuStretchGeometry::customInputType(*data, index);
        const CLuDynamicInputBox* box = type ? CLuDynamicInputUtils::findInputType(*type, boxes) : nullptr;
        if (!box || box->state() != Typed)
            continue;

        // The reading is made as if accepted, so typed text counts at once here. The point lies on
        // the ray from the first extension point through the second, at the typed distance from
        // the first.
        if (const auto* aligned = OdDbAlignedDimension::cast(data->dimension().get()).get()) {
            const OdGePoint3d first = aligned->xLine1Point();
            point = first + (aligned->xLine2Point() - first).normal() * BoxReading{true}.distance(*box);
        } else if (const auto* angular = OdDb3PointAngularDimension::cast(data->dimension().get()).get()) {
            const OdGePoint3d centre = angular->centerPoint();
            OdGeVector3d arm = angular->xLine1Point() - centre;
            const OdGeVector3d normal = angular->normal();
            // A zero arm has no direction to turn and a zero normal gives no axis, so such a
            // dimension is passed over.
            if (arm.isZeroLength() || normal.isZeroLength())
                continue;
            // The radius comes from the second arm, the direction from the first. With the centre
            // at the origin, the first arm along x, the normal along z and the second point 5
            // away, a typed 90 degrees gives (0, 5, 0).
            const double radius = angular->xLine2Point().distanceTo(centre);
            point = centre + arm.normal().rotateBy(CLuDynamicInputUtils::getAngleText(box->text()), normal) * radius;
        }
    }
    return true;
}

// Fills the output arguments for the segments that meet at the drag base point. A null polyline
// gives true with only the length zeroed; segments that cannot be measured give false, with the
// length zeroed and the rest as the caller set it.
bool CLuStretchInput::CheckPlineSegmentsForArc(OdSmartPtr<OdDbPolyline> polyline, bool& oneStraight, bool& twoStraight,
                                               OdGeVector3d& direction, double& length, OdGePoint3d& fixedEnd,
                                               int segment)
{
    length = 0.0;
    if (!polyline)
        return true;
    // Any segment number other than 1 is treated as 0.
    const LuStretchGeometry::VertexSegments found =
        LuStretchGeometry::segmentsAtVertex(*polyline, m_dragBasePoint, segment == 1 ? 1 : 0);
    if (!found.measurable)
        return false;
    oneStraight = found.oneStraight;
    twoStraight = found.twoStraight;
    length = found.length;
    if (found.fixedEnd) {
        fixedEnd = *found.fixedEnd;
        // Points from the fixed end to the grip, so adding a positive distance along it moves
        // outwards. Without a fixed end the caller's own vector is what gets normalised below.
        direction = m_dragBasePoint - fixedEnd;
    }
    direction.normalize();
    return true;
}

// Gives -1 for a null polyline; otherwise the vertex search decides.
int CLuStretchInput::getPlineGripIndex(OdSmartPtr<OdDbPolyline> polyline, OdGePoint3d point)
{
    return polyline ? LuStretchGeometry::vertexAt(*polyline, point) : -1;
}
