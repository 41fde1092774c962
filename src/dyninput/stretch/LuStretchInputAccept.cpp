// Enter in a stretch box answers the grip edit's point request: with nothing typed the empty answer, else the point at
// which the typed values put the dragged grip. On the way the boxes whose values follow from the typed one are written,
// so that the boxes of the next request agree with the answer.

#include "dyninput/stretch/LuStretchInput.h"

#include "dyninput/LuDrawingSettingsScope.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/stretch/LuStretchGeometry.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

#include <cmath>
#include <numbers>

using namespace LuDynamicInputValues;

namespace {

/// The precision of every coordinate that an answer writes, whatever the drawing shows.
constexpr std::int16_t kAnswerPrecision = 8;
/// The bit of DYNDIGRIP that shows resulting angles; with it, an ellipse distance that cannot be read leaves the grip
/// where the cursor has it.
constexpr int kStrictEllipseDistance = 4;

// Null when there is no document or no database. Both users here take that as nothing to write or
// send, so no caller has to test the database itself.
CLuUnitsFormatter* formatterOf(const CLuDocument* document)
{
    return document && document->GetDatabase() ? document->GetDatabase()->GetUnitsFormatter() : nullptr;
}

/// A value written into a box as the drawing's units show it.
void writeValue(CLuDynamicInputBox* box, const CLuUnitsFormatter* formatter, double value)
{
    // Callers pass the result of getInputBox and formatterOf unchecked, so a kind of object that
    // lacks the box is simply passed over.
    if (!box || !formatter)
        return;
    CLuString text;
    // When formatting fails, the box keeps the text it had instead of being emptied.
    if (formatter->FormatDistance(text, CLuUnitsFormatter::kDrawingSetting, CLuUnitsFormatter::kDrawingSetting,
                                  CLuUnitsFormatter::kDrawingSetting, value) == LuResult::kNormal)
        box->setTextString(text);
}

/// The box's text as a distance, its previous value when the text cannot be read.
double distanceOf(const CLuDynamicInputBox& box)
{
    // The value counts only when the reader reports success. A half-typed text therefore falls
    // back to the box's previous value and does not pass for a distance of zero.
    int status = LuResult::kError;
    const double value = CLuDynamicInputUtils::getLinearText(box.text(), status);
    return status == LuResult::kNormal ? value : box.previousValue();
}

} // namespace

// Works in three steps: answer empty when nothing was entered, let the kind of the active object
// turn its box into m_lockPoint, then send that point. The return value is 1 on each path, even
// when answerWith finds nothing to send.
int CLuStretchInput::accept()
{
    CLuDatabase* database = m_document ? m_document->GetDatabase() : nullptr;
    // The scope lives until the function returns, so the angle texts that the accept steps read
    // and write below all fall under the same angle settings.
    const CLuDrawingSettingsScope counterClockwise = CLuDrawingSettingsScope::neutralAngles(database, false);
    // Must be set before the steps below: getDynBlockLockPoint gives no point unless an accept is
    // running.
    m_accepted = true;

    const std::vector<CLuDynamicInputBox*> all = getInputBoxArray();
    // Relies on the order of eState, where the states after Active count as entered. Placeholders
    // and hidden boxes do not count, so a value in a box the user cannot see never turns an empty
    // answer into a point.
    const bool entered = std::ranges::any_of(all, [](const CLuDynamicInputBox* box) {
        return box && box->inputType() != Placeholder && box->isVisible() && box->state() > Active;
    });
    if (!entered) {
        // With nothing entered, the stretch boxes withdraw their point before the empty string is
        // sent, and m_lockPoint is left as it was.
        if (CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::GetTracker(m_document))
            tracker->setValidStretchPoint(false);
        GetLuSystemServices()->RunCommandTyped(nullptr, OdResBuf::kRtString, L"", OdResBuf::kRtNone);
        return 1;
    }

    OdDbObjectId id;
    int state = Live;
    int segment = -1;
    int index = -1;
    // The one-argument getActive reports success with 0, not with a position; only then are the id
    // and the details of the box valid. Otherwise -1 skips the work per object.
    const int active = getActive(id) == 0 ? getActiveControlType(id, state, segment, index) : -1;
    if (active != -1) {
        const OdDbObjectPtr object = id.openObject();
        if (const OdSmartPtr<OdDbArc> arc = OdDbArc::cast(object.get())) {
            // An arc computes its answer apart and leaves m_lockPoint alone. Without a result,
            // control falls through to the common answer at the end.
            if (std::optional<OdGePoint3d> answer = acceptArc(id, arc, active)) {
                answerWith(*answer);
                return 1;
            }
        } else if (const OdSmartPtr<OdDbCircle> circle = OdDbCircle::cast(object.get())) {
            acceptCircle(id, circle, active);
        } else if (const OdSmartPtr<OdDbEllipse> ellipse = OdDbEllipse::cast(object.get())) {
            acceptEllipse(id, ellipse);
        } else if (const OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(object.get())) {
            acceptPolyline(id, polyline, active, segment);
        } else if (OdDbLine::cast(object.get())) {
            acceptLine(id, active, static_cast<eState>(state));
        } else {
            acceptOther(id, OdDbBlockReference::cast(object.get()) != nullptr);
        }
    }
    // Also reached when a box is locked but none is being entered. The point is then the one the
    // last drawing pass stored from the locked values.
    answerWith(m_lockPoint);
    return 1;
}

// Sends two texts for one point: an exact one for the request to read and a rounded one for the
// user to see. The point is taken by value because it is converted in place.
void CLuStretchInput::answerWith(OdGePoint3d point) const
{
    const CLuUnitsFormatter* formatter = formatterOf(m_document);
    if (!formatter)
        return;
    // The request reads an answer in the user's coordinates.
    point = formatter->toUser(point);
    CLuString text;
    {
        // The block ends this scope before the shown text is made. Were it to last longer, the
        // user would also see eight decimals.
        const CLuDrawingSettingsScope precise =
            CLuDrawingSettingsScope::linearPrecision(m_document->GetDatabase(), kAnswerPrecision);
        if (formatter->FormatPoint(text, point) != LuResult::kNormal)
            return;
    }
    // The request reads the point exactly; the user sees it in the drawing's units and precision.
    CLuString shown;
    // The status is not needed here: only the exact text decides whether an answer goes out.
    formatter->FormatPoint(shown, point);
    // A typed point has no brackets, so a text such as (3,4,0) has to become 3,4,0 in both
    // versions.
    for (CLuString* written : {&text, &shown}) {
        written->remove(u'(');
        written->remove(u')');
    }
    if (!text.isEmpty())
        GetLuSystemServices()->SendAnswer(text, nullptr, shown);
}

// Gives a point only for the two boxes an arc has, the angle at an end grip and the radius at the
// middle grip; any other type yields nothing and the caller keeps m_lockPoint.
std::optional<OdGePoint3d> CLuStretchInput::acceptArc(OdDbObjectId id, const OdSmartPtr<OdDbArc>& arc, int active)
{
    if (active == DimAngleOnly) {
        const CLuDynamicInputBox* box = getInputBox(id, DimAngleOnly, -1);
        if (!box)
            return std::nullopt;
        // The text holds no side, so the cursor supplies it. With 30 degrees typed and the cursor
        // below the centre, the angle becomes 360 - 30 = 330 degrees. A cursor level with the
        // centre counts as below.
        double angle = CLuDynamicInputUtils::getAngleText(box->text());
        const OdGePoint3d centre = arc->center();
        // The box shows the angle on the cursor's side of the centre.
        if (m_lockPoint.y <= centre.y)
            angle = 2 * std::numbers::pi - angle;
        // The radius stays that of the arc, so the typed angle only moves the end along the
        // existing circle, at the centre's height.
        const double radius = arc->radius();
        return OdGePoint3d(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), centre.z);
    }
    if (active == DimLengthOnly) {
        const CLuDynamicInputBox* box = getInputBox(id, DimLengthOnly, -1);
        if (!box)
            return std::nullopt;
        int status = LuResult::kError;
        double radius = CLuDynamicInputUtils::getLinearText(box->text(), status);
        // An unreadable, zero or negative radius keeps the present one, so the answer is then the
        // middle of the unchanged arc.
        if (radius <= 1e-10 || status != LuResult::kNormal)
            radius = arc->radius();
        // Works on a copy, since the stored arc must not change before the grip edit has its
        // answer. For radius 5 and a typed 8, the answer is the copy's midpoint, 8 from the same
        // centre.
        const OdSmartPtr<OdDbArc> resized = OdDbArc::createObject();
        resized->copyFrom(arc.get());
        resized->setRadius(radius);
        return CLuDynamicInputUtils::getArcMidPt(resized);
    }
    return std::nullopt;
}

// A typed change is first turned into a full radius and written into the radius box. That has to
// come before getCircleLockPoint, which derives the point from the object's boxes.
void CLuStretchInput::acceptCircle(OdDbObjectId id, const OdSmartPtr<OdDbCircle>& circle, int active)
{
    const CLuDynamicInputBox* change = getInputBox(id, StretchLength, -1);
    if (active == StretchLength && change) {
        const double radius = LuStretchGeometry::changedRadius(circle->radius(), distanceOf(*change), change->text(),
                                                               m_lockPoint.distanceTo(circle->center()));
        writeValue(getInputBox(id, DimLength, -1), formatterOf(m_document), radius);
    }
    getCircleLockPoint(id, m_lockPoint);
}

// The typed distance is laid off from the centre along the direction the grip had when the drag
// began, so the cursor's own direction has no influence on the answer.
void CLuStretchInput::acceptEllipse(OdDbObjectId id, const OdSmartPtr<OdDbEllipse>& ellipse)
{
    const CLuDynamicInputBox* box = getInputBox(id, DimLengthOnly, -1);
    if (!box)
        return;
    int status = LuResult::kError;
    double distance = CLuDynamicInputUtils::getLinearText(box->text(), status);
    const bool read = status == LuResult::kNormal;
    const OdGePoint3d centre = ellipse->center();
    const OdGeVector3d towardsGrip = (m_dragBasePoint - centre).normal();
    // Without the bit, an unreadable text falls back to the previous value and the sign is
    // dropped, so -5 puts the grip 5 away. With the bit, -5 or 0 sends the grip back to where the
    // drag began.
    if (!(odGetVar(OdVar::DYNDIGRIP) & kStrictEllipseDistance)) {
        if (!read)
            distance = box->previousValue();
        m_lockPoint = centre + towardsGrip * std::abs(distance);
    } else if (read) {
        m_lockPoint = distance <= 1e-10 ? m_dragBasePoint : centre + towardsGrip * std::abs(distance);
    }
}

// Brings the boxes of the active segment into line with the typed one, and only then asks
// getPolylineLockPoint for the point.
void CLuStretchInput::acceptPolyline(OdDbObjectId id, const OdSmartPtr<OdDbPolyline>& polyline, int active, int segment)
{
    const LuStretchGeometry::AngleFrame frame =
        LuStretchGeometry::AngleFrame::of(m_document->GetInputContext()->GetInputPointManager()->GetWorkingPlane());
    // Anything but 1 means the first segment, including the -1 that stands for no segment.
    const int side = segment == 1 ? 1 : 0;
    bool oneStraight = false;
    bool twoStraight = false;
    OdGeVector3d direction;
    double length = 0.0;
    OdGePoint3d fixed;
    CheckPlineSegmentsForArc(polyline, oneStraight, twoStraight, direction, length, fixed, side);

    const CLuUnitsFormatter* formatter = formatterOf(m_document);
    const double angle = frame.angleOf(direction);
    CLuDynamicInputBox* angleBox = getInputBox(id, DimAngle, side);
    // Written in every case, so that the angle box starts from the segment's present direction. A
    // typed change of angle replaces this value just below.
    writeValue(angleBox, formatter, angle);

    // The change is added to the present angle, with a sign worked out from the segment's
    // direction and the direction from the fixed end to the cursor.
    if (const CLuDynamicInputBox* turn = getInputBox(id, StretchAngle, side); active == StretchAngle && turn) {
        const double change = CLuDynamicInputUtils::getAngleText(turn->text());
        if (angleBox)
            writeValue(angleBox, formatter,
                       angle + LuStretchGeometry::signedAngleChange(change, frame, direction, m_lockPoint - fixed));
    }
    // The present length, the typed change and the cursor's distance from the fixed end give the
    // new length, which goes into the length box of the same segment.
    if (const CLuDynamicInputBox* change = getInputBox(id, StretchLength, side); active == StretchLength && change) {
        const double newLength = LuStretchGeometry::changedSegmentLength(
            length, distanceOf(*change), change->text(), change->previousValue(), m_lockPoint.distanceTo(fixed));
        writeValue(getInputBox(id, DimLength, side), formatter, newLength);
    }
    getPolylineLockPoint(id, m_lockPoint);
}

void CLuStretchInput::acceptLine(OdDbObjectId id, int active, eState state)
{
    // A line has two quantities, length and angle, each with a box for the whole and one for the
    // change. `partner` is the change box of the other quantity, `refreshed` its whole, and
    // `followUp` the second box of the active quantity.
    struct Follow {
        eInputType active;
        eInputType partner;
        eInputType refreshed;
        eInputType followUp;
    };
    static constexpr Follow kFollows[] = {
        {DimLength, StretchAngle, DimAngle, StretchLength},
        {DimAngle, StretchLength, DimLength, StretchAngle},
        {StretchLength, StretchAngle, DimAngle, DimLength},
        {StretchAngle, StretchLength, DimLength, DimAngle},
    };
    const auto follow = std::ranges::find(kFollows, active, &Follow::active);
    if (follow != std::end(kFollows)) {
        CLuDynamicInputBox* partner = getInputBox(id, follow->partner, -1);
        // A partner that was typed or locked is the user's own value and stays. Otherwise its
        // change becomes 0 and its whole is locked: with only a length typed, the angle change is
        // 0 and the angle is held.
        if (partner && (partner->state() == Live || partner->state() == Active || partner->state() == Invalid)) {
            writeValue(partner, formatterOf(m_document), 0.0);
            changeStateInternally(id, follow->refreshed, 0.0, Locked);
        }
        // The second box of the same quantity is locked along with a typed value. If the active
        // box was not typed, it goes back to following the cursor.
        changeStateInternally(id, follow->followUp, 0.0, state == Typed ? Locked : Live);
    }
    getLineLockPoint(id, m_lockPoint);
}

void CLuStretchInput::acceptOther(OdDbObjectId id, bool blockReference)
{
    const CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::GetTracker(m_document);
    // Dimensions that the object publishes go before the block's parameter, even for a block
    // reference. With neither of them, m_lockPoint stays as it was.
    const bool ownDimensions = tracker && tracker->hasCustomStretch();
    if (blockReference && !ownDimensions)
        getDynBlockLockPoint(id, m_lockPoint);
    else if (ownDimensions)
        get3dSolidsLockPoint(id, m_lockPoint);
}
