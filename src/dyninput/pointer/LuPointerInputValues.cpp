// The values that the boxes show while the cursor moves, and the point that typed and locked values give.

#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "dyninput/pointer/LuPointerInputBoxes.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/geometry/OdGeConstants.h"

using namespace LuDynamicInputValues;
using namespace LuPointerInputBoxes;

namespace {

constexpr double kFullTurnTolerance = 1e-10;

// Lengths follow the drawing's own settings throughout, whereas radiansText fixes the unit format
// and precision and so keeps the number plain.
CLuString distanceText(const CLuUnitsFormatter& formatter, double value)
{
    CLuString text;
    formatter.FormatDistance(text, CLuUnitsFormatter::kDrawingSetting, CLuUnitsFormatter::kDrawingSetting,
                             CLuUnitsFormatter::kDrawingSetting, value);
    return text;
}

/// A box of an angle takes radians as a plain number and shows them in the drawing's angular units.
CLuString radiansText(const CLuUnitsFormatter& formatter, double radians, int precision)
{
    CLuString text;
    formatter.FormatDistance(text, kDecimalUnits, precision, CLuUnitsFormatter::kDrawingSetting, radians);
    return text;
}

/// A box's value as a length in the drawing's units; text that cannot be read counts as 0.
double lengthOf(const CLuDynamicInputBox& box)
{
    int status = LuResult::kError;
    return CLuDynamicInputUtils::getLinearText(box.answerText(), status);
}

// Reads the box's text, not its answerText as lengthOf does. The result is used as radians:
// getPolarLockPoint hands it on to pointAt, which takes its cosine and sine.
double angleOf(const CLuDynamicInputBox& box)
{
    return CLuDynamicInputUtils::getAngleText(box.text());
}

// Steps from the origin in the XY plane and keeps the origin's z. From (1, 2, 5), a distance of 2
// at an angle of pi/2 gives (1, 4, 5).
OdGePoint3d pointAt(const OdGePoint3d& origin, double distance, double angle)
{
    return OdGePoint3d(origin.x + distance * std::cos(angle), origin.y + distance * std::sin(angle), origin.z);
}

// A zero vector has no direction and comes back unchanged. A length multiplied by it is still
// zero, so the lock point then falls on the point it is measured from.
OdGeVector3d directionOf(const OdGeVector3d& vector)
{
    return vector.isZeroLength() ? vector : vector.normal();
}

/// A value that the user is typing or correcting. Updates reach the boxes while a box is typed into whenever a
/// transparent command runs, and the cursor must not write over the keys.
bool isBeingTyped(const CLuDynamicInputBox& box)
{
    return (box.state() == Typed || box.state() == Invalid) && !isTextLike(box.inputType());
}

} // namespace

// The values are written before the boxes are made visible, so that they do not appear with the
// numbers of an earlier cursor position.
void CLuPointerInput::fillControlValues()
{
    writeLiveValues();
    setVisiblity(true);
}

// Refreshes the boxes from m_currentPoint. Placeholders, boxes that were strictly locked before
// they lost the focus and boxes being typed into keep their text; the others get a value that
// depends on their type. Without a tracker, document or database nothing is written.
void CLuPointerInput::writeLiveValues()
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker || !m_pDocument || !m_pDocument->GetDatabase())
        return;
    const CLuDatabase& database = *m_pDocument->GetDatabase();
    const CLuUnitsFormatter& formatter = *database.GetUnitsFormatter();
    const CLuInputPointManager& points = *m_pDocument->GetInputContext()->GetInputPointManager();
    const OdGePlane plane = points.GetWorkingPlane();
    const OdGeVector3d normal = plane.xAxis().crossProduct(plane.yAxis());
    const bool relative = isRelativeCoords();
    const bool pointRequest = tracker->m_bPointRequestActive;
    const CLuString defaultValue = CLuString(tracker->defaultvalue());

    // The base point and the origin in the system in which the cursor point is kept.
    const bool cursorInWorld = points.GetBasePoint() && tracker->systemVariables().dynPiFormat == 0;
    // Brings a world point into the system of m_currentPoint, so that differences and distances
    // are taken within one system. getPolarLockPoint makes the same test to convert the cursor the
    // other way; the two conditions have to stay alike.
    const auto shown = [&](const OdGePoint3d& world) { return cursorInWorld ? world : formatter.toUser(world); };
    const OdGePoint3d* base = points.GetBasePoint();
    const OdGePoint3d last = formatter.toUser(database.get(OdVar::LASTPOINT));
    const OdGePoint3d origin = shown(plane.pointOnPlane());
    const OdGePoint3d& cursor = m_currentPoint;

    // The loop runs over a copy of the list, so a change to m_inputBoxes while a text is being set
    // does not invalidate the iteration. Only the pointers are copied, not the boxes.
    for (CLuDynamicInputBox* box : std::vector(m_inputBoxes)) {
        const eInputType type = box->inputType();
        if (type == Placeholder || LuDynamicInputValues::isLockedStrictly(box->stateBeforeFocusOut()) ||
            isBeingTyped(*box))
            continue;
        switch (type) {
        case CoordX:
        case CoordY:
        case CoordZ: {
            // CoordX, CoordY and CoordZ have to stay consecutive, since their difference is the
            // axis index 0, 1 or 2. With relative coordinates, a cursor x of 12 and a last point x
            // of 10 show 2.
            const int axis = type - CoordX;
            box->setTextString(distanceText(formatter, cursor[axis] - (relative ? last[axis] : 0.0)));
            break;
        }
        case RelativeMark:
        case AbsoluteMark:
        case WorldMark:
            box->setTextString({});
            break;
        case String:
        case Keyword:
        case Selection:
            // These boxes hold text and take nothing from the cursor: their own text is written
            // back. That is left out while an input method is active, which may still be composing
            // in the box.
            if (!tracker->m_bInputMethodActive)
                box->setTextString(box->text());
            box->setControlValidation(false);
            break;
        case Distance: {
            // A relative distance runs from the base point, or from the last point when there is
            // no base; an absolute one runs from the working plane's origin. A default value stays
            // in the box unless a point is being requested with a base point set or a scale
            // command is running.
            OdGePoint3d from = last;
            if (defaultValue.isEmpty() || (base && pointRequest) || tracker->IsInsideScaleCommand()) {
                if (base)
                    from = shown(*base);
            } else {
                break;
            }
            box->setTextString(distanceText(formatter, cursor.distanceTo(relative ? from : origin)));
            break;
        }
        case Real:
            // Here the distance needs a base point; there is no fallback to the last point. A
            // default value gives way only when that base belongs to an active point request, and
            // a tracker that is answered from its boxes is left alone.
            if ((defaultValue.isEmpty() || (base && pointRequest)) &&
                tracker->trackerType() != CLuDynamicInputTracker::kAnsweredFromBoxes && base)
                box->setTextString(distanceText(formatter, cursor.distanceTo(shown(*base))));
            break;
        case Angle:
        case Orientation: {
            // The test at the top of the loop looks at the state before the focus was lost. An
            // angle box that is strictly locked now has to be caught separately.
            if (LuDynamicInputValues::isLockedStrictly(box->state()))
                break;
            // A default takes precedence over the cursor, and an orientation without one starts at
            // 0. This applies only to the angle and orientation pointer types; for the others the
            // text is cleared, so the angle is measured from the cursor.
            CLuString given = defaultValue;
            if (type == Orientation && given.isEmpty())
                given = "0";
            if (m_nPointerType != kAngle && m_nPointerType != kOrientation)
                given.clear();
            if (!given.isEmpty() && !(base && pointRequest)) {
                // The default is written in the drawing's angular units, which need not be degrees.
                double radians = 0;
                // Text that the formatter cannot parse as an angle is read as a plain number of
                // degrees, so 90 becomes about 1.5708 radians.
                if (formatter.ParseAngle(radians, given) != LuResult::kNormal)
                    radians = OdGe::toRadians(given.toDouble());
                box->setTextString(radiansText(formatter, radians, kRadiansPrecision));
                break;
            }
            const OdGePoint3d from = base ? shown(*base) : last;
            // The angle runs counterclockwise from the x axis, with z as the reference that tells
            // the two sides apart: a cursor straight above the start point gives pi/2, one
            // straight below gives 3pi/2.
            double angle = OdGeVector3d::kXAxis.angleTo(cursor - (relative ? from : origin), OdGeVector3d::kZAxis);
            // For an elliptical arc the angle measured above is replaced by one around the
            // ellipse's centre, whatever the base point or the last point is.
            if (tracker->IsInsideEllipticalArcCommand()) {
                OdGePoint3d centre;
                OdGePoint3d axisEnd;
                OdGeVector3d axis;
                tracker->getEllipseData(centre, axisEnd, axis);
                angle = OdGeVector3d::kXAxis.angleTo(cursor - centre, OdGeVector3d::kZAxis);
                double unused = 0;
                if (formatter.ParseAngle(unused, {}) != LuResult::kNormal)
                    angle -= OdGeVector3d::kXAxis.angleTo(directionOf(axis), normal);
                angle = OdGe::normalizeAngle(angle);
            }
            if (std::abs(std::ceil(OdGe::toDegrees(angle)) - 360) < kFullTurnTolerance)
                angle = 0;
            if (database.get(OdVar::ANGDIR) && m_bTypedSwitch)
                angle = kTwoPi - angle;
            box->setTextString(radiansText(formatter, angle, kRadiansPrecision));
            break;
        }
        default:
            break;
        }
    }
}

// A box counts when its state holds the cursor and it is visible; once the tracker has tooltip
// information, hidden boxes count as well. Placeholders never do. A length or angle locked on a
// dimension is enough even if no box qualifies.
bool CLuPointerInput::isLocked() const
{
    const CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker)
        return false;
    const bool anyShown = tracker->hasToolTipInfo();
    for (const CLuDynamicInputBox* box : m_inputBoxes) {
        if (box->inputType() != Placeholder && (anyShown || !box->isHidden()) && holdsTheCursor(box->state()))
            return true;
    }
    return tracker->isDimensionLengthLocked() || tracker->isDimensionAngleLocked();
}

// Looks at the boxes alone; the dimension locks that isLocked accepts play no part.
bool CLuPointerInput::isLockedStrictly()
{
    return hasStrictLock(m_inputBoxes);
}

// Gives the point that the locked values lead to. When nothing is locked it returns false and
// leaves the caller's point as it was. fromText matters only to the polar calculation, and pointer
// types without coordinates take the input point that the manager already has.
bool CLuPointerInput::getLockPoint(OdGePoint3d& point, bool fromText)
{
    if (!isLocked())
        return false;
    switch (m_nPointerType) {
    case kAbsolute:
    case kRelative:
    case kWorld:
    case kRelativePolar: {
        const int distance = findInputType(Distance);
        point = distance > 0 ? getPolarLockPoint(fromText) : getCartesianLockPoint(false);
        break;
    }
    case kPoint3d:
    case kPoint:
        point = getCartesianLockPoint(false);
        break;
    case kPolar:
        point = getPolarLockPoint(fromText);
        break;
    default:
        point = m_pDocument->GetInputContext()->GetInputPointManager()->GetInputPoint();
    }
    return true;
}

// Works in user coordinates and converts to the world on return. Ortho mode comes first, then a
// locked dimension length or angle, and the coordinates from the boxes are used only when none of
// these applies.
OdGePoint3d CLuPointerInput::getCartesianLockPoint(bool /*fromText*/)
{
    const CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker || !m_pDocument)
        return OdGePoint3d::kOrigin;
    const CLuDatabase& database = *m_pDocument->GetDatabase();
    const CLuUnitsFormatter& formatter = *database.GetUnitsFormatter();
    const CLuInputPointManager& points = *m_pDocument->GetInputContext()->GetInputPointManager();

    // Worked out in the user's coordinates, in which the boxes show the cursor point.
    OdGePoint3d typed;
    for (const CLuDynamicInputBox* box : m_inputBoxes) {
        const eInputType type = box->inputType();
        if (type != CoordX && type != CoordY && type != CoordZ)
            continue;
        // While a box is being typed into, its text may be half a number, so its previous value
        // stands in. The other boxes are read from their text, and a coordinate that has no box
        // stays 0.
        const bool typing = box->state() == Typed || box->state() == Invalid;
        typed[type - CoordX] = typing ? box->previousValue() : lengthOf(*box);
    }
    const OdGePoint3d last = formatter.toUser(database.get(OdVar::LASTPOINT));
    // Relative coordinates are offsets: (2, 3) typed after a last point of (10, 5) means (12, 8).
    if (isRelativeCoords())
        typed += last.asVector();

    const OdGeVector3d towardsCursor = directionOf(m_currentPoint - last);
    // In ortho mode the cursor gives the direction and a box only the length. Of several typed or
    // strictly locked boxes the last in the list decides; with none the length is 0 and the result
    // is the last point.
    if (database.get(OdVar::ORTHOMODE) && points.GetOrthoPoint()) {
        double length = 0;
        for (const CLuDynamicInputBox* box : m_inputBoxes) {
            if (box->inputType() != Placeholder &&
                (box->state() == Typed || LuDynamicInputValues::isLockedStrictly(box->state())))
                length = lengthOf(*box);
        }
        return formatter.toWorld(last + length * towardsCursor);
    }
    // With only the length locked, the cursor still steers the direction: from (0, 0), a cursor at
    // (3, 4) and a length of 10 give (6, 8).
    if (tracker->isDimensionLengthLocked() && !tracker->isDimensionAngleLocked())
        return formatter.toWorld(last + tracker->dimensionLength() * towardsCursor);
    if (tracker->isDimensionAngleLocked()) {
        // With the angle locked, the length is the locked one or else the cursor's present
        // distance from the last point, so the point slides along a fixed ray.
        const double length =
            tracker->isDimensionLengthLocked() ? tracker->dimensionLength() : last.distanceTo(m_currentPoint);
        return formatter.toWorld(pointAt(last, length, tracker->dimensionAngle()));
    }
    return formatter.toWorld(typed);
}

// Combines the first distance box and the first angle box into a world point. Values typed or
// locked in the boxes come before the dimension locks. With fromText set, the text of a box counts
// even while it is being typed.
OdGePoint3d CLuPointerInput::getPolarLockPoint(bool fromText)
{
    const CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker || !m_pDocument)
        return OdGePoint3d::kOrigin;
    const CLuDatabase& database = *m_pDocument->GetDatabase();
    const CLuUnitsFormatter& formatter = *database.GetUnitsFormatter();
    const CLuInputPointManager& points = *m_pDocument->GetInputContext()->GetInputPointManager();
    const CLuDynamicInputBox* distanceBox = firstOfType(Distance);
    const CLuDynamicInputBox* angleBox = firstOfType(Angle);

    // A missing box counts as 0. A box being typed into gives its previous value unless fromText
    // asks for the current text; the function passed in decides whether that text is read as a
    // length or an angle.
    const auto valueOf = [&](const CLuDynamicInputBox* box, double (*read)(const CLuDynamicInputBox&)) {
        if (!box)
            return 0.0;
        const bool typing = box->state() == Typed || box->state() == Invalid;
        return typing && !fromText ? box->previousValue() : read(*box);
    };
    const double length = valueOf(distanceBox, lengthOf);
    double angle = valueOf(angleBox, angleOf);
    // ANGDIR makes angles run clockwise, while pointAt expects them counterclockwise: pi/6 becomes
    // 11pi/6. An angle of 0 becomes a full turn, which is the same direction.
    if (database.get(OdVar::ANGDIR))
        angle = kTwoPi - angle;
    const bool typed = fromText || std::any_of(m_inputBoxes.begin(), m_inputBoxes.end(), [](const auto* box) {
                           return box->state() == Typed || box->state() == Invalid;
                       });

    // The polar point is worked out in the world, turned by the angle of the user's x axis.
    const bool cursorInWorld = points.GetBasePoint() && tracker->systemVariables().dynPiFormat == 0;
    const OdGePoint3d cursor = cursorInWorld ? m_currentPoint : formatter.toWorld(m_currentPoint);
    // Stays in world coordinates, unlike the last point in getCartesianLockPoint, because
    // everything below is added up in the world.
    const OdGePoint3d last = database.get(OdVar::LASTPOINT);
    if (database.get(OdVar::ORTHOMODE) && points.GetOrthoPoint()) {
        double ortho = 0;
        for (const CLuDynamicInputBox* box : m_inputBoxes) {
            if (box->inputType() != Placeholder &&
                (box->state() == Typed || LuDynamicInputValues::isLockedStrictly(box->state())))
                ortho = lengthOf(*box);
        }
        return last + ortho * directionOf(cursor - last);
    }

    const OdGePoint3d from = isRelativeCoords() ? last : OdGePoint3d::kOrigin;
    const OdGeVector3d userX = database.GetUserToWorld() * OdGeVector3d::kXAxis;
    // Angles in the boxes are measured from the user's x axis, pointAt measures from the world's.
    // If the user's axis is turned by 30 degrees, a typed 45 has to be drawn at 75.
    const double offset = OdGeVector3d::kXAxis.angleTo(userX, OdGeVector3d::kZAxis);
    const bool lengthLocked = distanceBox && LuDynamicInputValues::isLockedStrictly(distanceBox->state());
    const bool angleLocked = angleBox && LuDynamicInputValues::isLockedStrictly(angleBox->state());

    // This amounts to: something was typed, or length and angle are both strictly locked. Both box
    // values then apply and the cursor has no say. The branches below can therefore assume that
    // nothing is being typed and at most one of the two is locked.
    if ((lengthLocked && (angleLocked || typed)) || (!lengthLocked && typed))
        return pointAt(from, length, angle + offset);
    if (lengthLocked)
        return from + length * directionOf(cursor - from);
    // Only the direction is fixed, so the point keeps the cursor's distance: with a cursor at (3,
    // 4) from (0, 0) it lies 5 units along the locked angle.
    if (angleLocked)
        return pointAt(from, from.distanceTo(cursor), angle + offset);
    if (tracker->isDimensionLengthLocked() && !tracker->isDimensionAngleLocked())
        return from + tracker->dimensionLength() * directionOf(cursor - from);
    if (tracker->isDimensionAngleLocked()) {
        const double reach = tracker->isDimensionLengthLocked() ? tracker->dimensionLength() : from.distanceTo(cursor);
        return pointAt(from, reach, tracker->dimensionAngle() + offset);
    }
    return OdGePoint3d::kOrigin;
}

// Decides whether the boxes show offsets from the last point. The flag is cleared first, so the
// display and absolute types leave with it off. The point's coordinates are not read: as an
// argument to isRelativeSecondPoint the pointer turns into a bool that says whether there is a
// base.
void CLuPointerInput::setCoords(const OdGePoint3d* point)
{
    m_bRelative = false;
    const CLuDynamicInputTracker* tracker = this->tracker();
    if (m_nPointerType == kDisplay || m_nPointerType == kAbsolute)
        return;
    m_bRelative = m_nPointerType == kRelative || (tracker && isRelativeSecondPoint(*tracker, point));
}

// A non-zero dynPiCoords asks for absolute coordinates and overrules the rest. Otherwise a point
// is relative if it follows a base point, the accepted first corner of a rectangle, or a request
// for an opposite corner.
bool CLuPointerInput::isRelativeSecondPoint(const CLuDynamicInputTracker& tracker, bool hasBase)
{
    if (tracker.systemVariables().dynPiCoords != 0)
        return false;
    return hasBase || (tracker.IsInsideRectangCommand() && tracker.m_bRectangleCornerAccepted) ||
           asksForOppositeCorner(tracker);
}

// The relative polar type is relative by itself, whatever setCoords left in m_bRelative.
bool CLuPointerInput::isRelativeCoords() const
{
    return m_nPointerType == kRelativePolar || m_bRelative;
}

// Returns the index of the first box of the type, or -1 when there is none. 0 is a valid index, so
// the result must not be tested as a bool.
int CLuPointerInput::findInputType(eInputType type) const
{
    const auto found = std::find_if(m_inputBoxes.begin(), m_inputBoxes.end(),
                                    [type](const CLuDynamicInputBox* box) { return box->inputType() == type; });
    return found == m_inputBoxes.end() ? -1 : static_cast<int>(found - m_inputBoxes.begin());
}

void CLuPointerInput::setTextString(CLuString text)
{
    for (CLuDynamicInputBox* box : std::vector(m_inputBoxes)) {
        if (box->inputType() != Placeholder)
            box->setTextString(text);
    }
}

// Unlike setTextString, this changes only the first box that is not a placeholder, and through
// setText.
void CLuPointerInput::setTextForcible(CLuString text)
{
    for (CLuDynamicInputBox* box : std::vector(m_inputBoxes)) {
        if (box->inputType() != Placeholder) {
            box->setText(text);
            return;
        }
    }
}
