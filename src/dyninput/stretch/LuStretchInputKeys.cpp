/*
 * Handles the keys typed into the input boxes that accompany a grip stretch and keeps each
 * object's related boxes consistent. A Tab press enters through tabRule(), which validates the box
 * and passes the key to validateInputBoxKey(). From there changeStateInternally() derives a
 * dependent value through the line or circle formulas, and updateInputVisibilityOnTab() swaps the
 * boxes on view. The formulas depend on box states such as Typed, so values have to be derived
 * before the boxes being left are locked. m_boxes, m_lockPoint, m_dragBasePoint and m_accepted are
 * the shared state behind these steps.
 */
#include "core/host/LuCustomEvent.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "dyninput/stretch/LuStretchGeometry.h"
#include "dyninput/stretch/LuStretchInput.h"
#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <cmath>
#include <numbers>

using namespace LuDynamicInputValues;

namespace {

// Applied both to angles in radians and to distances in drawing units.
constexpr double kTolerance = 1e-10;
constexpr double kFullTurn = 2 * std::numbers::pi;

// Covers the states in which a box counts as the one in use, including Invalid, so a box with bad
// text is still found as the active one.
bool isEntered(eState state)
{
    return state == Active || state == Typed || state == LockedActive || state == Invalid;
}

// Narrower than isEntered(): a box that is merely Active doesn't cause its partner to be locked
// when it is left.
bool isTypedOrCurrent(eState state)
{
    return state == Typed || state == LockedActive;
}

// Tests the text and not the number, so "-0" counts as negative too.
bool isNegative(const QString& text)
{
    return text.startsWith(u'-');
}

// The parse status is not passed on; callers see only the number.
double lengthOf(const CLuDynamicInputBox& box)
{
    int status = 0;
    return CLuDynamicInputUtils::getLinearText(box.textString(), status);
}

double angleOf(const CLuDynamicInputBox& box)
{
    return CLuDynamicInputUtils::getAngleText(box.textString());
}

/// A length and its change, an angle and its change.
int partnerOf(int type)
{
    // The mapping is symmetric, so applying it twice gives the type back. Types without a partner
    // give None, which callers must test for.
    switch (type) {
    case DimLength:
        return StretchLength;
    case StretchLength:
        return DimLength;
    case DimAngle:
        return StretchAngle;
    case StretchAngle:
        return DimAngle;
    default:
        return None;
    }
}

/// Asks for a tracker update without a cursor move.
void postUpdateRequest(CLuDocument* document)
{
    // The event is posted and not sent, so the trackers update once control is back in the event
    // loop and not in the middle of the key handling. Qt's queue owns the event after posting.
    // Without a main window the request is dropped.
    if (QWidget* receiver = GetLuSystemServices()->GetMainWindow())
        QCoreApplication::postEvent(receiver, new CLuCustomEvent(LuEvent::kUpdateTrackers, document));
}

// Sets only the draw flag and leaves the widget's visibility alone, whereas hide() clears both.
// Like hide() and lock(), it accepts null, so callers can pass the result of a failed lookup
// directly.
void markShown(CLuDynamicInputBox* box)
{
    if (box)
        box->setControlToDraw(true);
}

void hide(CLuDynamicInputBox* box)
{
    if (!box)
        return;
    box->setVisible(false);
    box->setControlToDraw(false);
}

void lock(CLuDynamicInputBox* box)
{
    if (box)
        box->setState(Locked);
}

} // namespace

// The active box and object

int CLuStretchInput::getActive() const
{
    // The index counts over the boxes of all stretched objects, in the order of
    // getInputBoxArray(), and is valid only for that array.
    return activeBoxIndex(getInputBoxArray());
}

// Finds the object whose boxes take the keys. The return value is a flag, 0 for found and -1 for
// none, not a position; id is left untouched when nothing is found.
int CLuStretchInput::getActive(OdDbObjectId& id) const
{
    for (const auto& [object, boxes] : m_boxes) {
        if (hasBoxTakingKeys(boxes)) {
            id = object;
            return 0;
        }
    }
    return -1;
}

// Returns the type of the first visible box in use among the object's own boxes, or -1. On failure
// index is also -1, but state keeps what the caller put in. Here index is a position within this
// object's boxes, unlike the result of getActive().
int CLuStretchInput::getActiveControlType(OdDbObjectId id, int& state, int& segment, int& index) const
{
    segment = -1;
    const std::vector<CLuDynamicInputBox*> boxes = getObjectInputBoxArray(id);
    for (std::size_t position = 0; position < boxes.size(); ++position) {
        const CLuDynamicInputBox* box = boxes[position];
        if (box->isHidden() || !isEntered(box->state()))
            continue;
        state = box->state();
        // Only polylines have segments: positions 0 to 3 belong to segment 0 and later ones to
        // segment 1. For other entities segment stays -1.
        if (id.openAs<OdDbPolyline>())
            segment = position < 4 ? 0 : 1;
        index = static_cast<int>(position);
        return box->inputType();
    }
    index = -1;
    return -1;
}

// The outcome is stored in m_skipTabLock; the return value is false on every path. With no active
// object the flag keeps its earlier value.
bool CLuStretchInput::skipTabLockEvent()
{
    OdDbObjectId id;
    if (getActive(id) < 0)
        return false;
    m_skipTabLock = id.openAs<OdDbPolyline>() || id.openAs<OdDbCircle>();
    return false;
}

void CLuStretchInput::getSignOfIptBoxString(CLuString text, bool& positive, bool& notNegative)
{
    // The two results are not opposites. "+5" gives true and true, "-5" gives false and false, and
    // an unsigned "5" gives false and true.
    positive = text.startsWith(u'+');
    notNegative = !text.startsWith(u'-');
}

// Keys

bool CLuStretchInput::validateInputBoxKey(QEvent* event, int key)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    const int active = getActive();
    if (!tracker || active < 0)
        return false;
    // Safe to index because getActive() computed the position over this same array.
    CLuDynamicInputBox* activeBox = getInputBoxArray()[active];

    if (const CLuPointerInput::PointerType marked = CLuPointerInput::pointerTypeOfMarker(key);
        marked != CLuPointerInput::kNoType) {
        // A marker key carries no coordinate, so 0.0 is passed with the marker's type.
        tracker->SetSwitchToPointerInput(true, 0.0, marked);
        activeBox->setVisible(false);
        tracker->updateTracker(event);
        return true;
    }
    if (key == Qt::Key_Comma || key == Qt::Key_Less) {
        // The number has to be read in the unit of the box: angle boxes go through the angle
        // parser, a DimAngleOnly box is read as a plain number, which gives 0 if the text isn't
        // one, and the rest are lengths.
        const int type = activeBox->inputType();
        // The first coordinate is a length in the drawing's units: 1'6" is eighteen inches, not nothing.
        const double value = type == DimAngle || type == StretchAngle ? angleOf(*activeBox)
                             : type == DimAngleOnly                   ? activeBox->textString().toDouble()
                                                                      : lengthOf(*activeBox);
        // A comma continues as pointer input and "<" as polar input, with the typed value as the
        // first coordinate in both.
        if (key == Qt::Key_Comma)
            tracker->SetSwitchToPointerInput(true, value, CLuPointerInput::kNoType);
        else
            tracker->SetSwitchToPolarInput(true, value, CLuPointerInput::kNoType);
        activeBox->setVisible(false);
        tracker->updateTracker(event);
        return true;
    }
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
        return false;

    const std::vector<CLuDynamicInputBox*> all = getInputBoxArray();
    // A lone box handles Tab itself.
    if (all.size() == 1)
        return false;
    // Called for its effect on m_skipTabLock, which takeSkipTabLock() consults on a later key.
    skipTabLockEvent();
    OdDbObjectId id;
    int state = Live;
    int segment = -1;
    int index = -1;
    const int type = getActive(id) < 0 ? -1 : getActiveControlType(id, state, segment, index);
    if (type < 0)
        return false;

    const OdDbEntityPtr entity = id.openAs<OdDbEntity>();
    const bool polyline = OdDbPolyline::cast(entity.get()) != nullptr;
    const bool circle = OdDbCircle::cast(entity.get()) != nullptr;
    // The cast turns a negative setting into a large number, so it takes the path for more than
    // one change box below and not the stepping path.
    const unsigned shown = static_cast<unsigned>(tracker->systemVariables().dynDiVis);
    // With a setting of 0 or 1, Tab has to step through the boxes. A line goes round DimLength,
    // DimAngle, StretchAngle, StretchLength and back to DimLength.
    if (shown <= 1) {
        int next = DimLength;
        if (type == StretchAngle)
            next = StretchLength;
        else if (type == DimAngle)
            next = StretchAngle;
        else if (type == DimLength)
            next = OdDbLine::cast(entity.get())             ? DimAngle
                   : polyline || circle                     ? StretchLength
                   : OdDbBlockReference::cast(entity.get()) ? Distance
                                                            : DimLength;
        // The value is derived before updateInputVisibilityOnTab(), because that locks a typed box
        // as it is left, and the line formulas use a partner only while it is Typed. Passing the
        // box's own state back keeps that state unchanged.
        if (!polyline && !circle) {
            if (const CLuDynamicInputBox* nextBox = CLuDynamicInputUtils::findInputType(next, all))
                changeStateInternally(id, next, 0.0, nextBox->state());
        }
        updateInputVisibilityOnTab(next);
        return true;
    }
    // With more boxes on view nothing is swapped; only the partner is brought up to date. Leaving
    // a typed DimLength locks StretchLength as well, while leaving an untouched one sets it to
    // Live.
    if (partnerOf(type) != None)
        changeStateInternally(id, partnerOf(type), 0.0, isTypedOrCurrent(static_cast<eState>(state)) ? Locked : Live);
    return false;
}

// Recalculates the value before setting the state. Only lines and circles have formulas; on other
// entities just the state changes. The double parameter is not used.
void CLuStretchInput::changeStateInternally(OdDbObjectId id, int inputType, double, eState state)
{
    const OdDbEntityPtr entity = id.openAs<OdDbEntity>();
    const bool line = OdDbLine::cast(entity.get()) != nullptr;
    const bool circle = OdDbCircle::cast(entity.get()) != nullptr;
    for (CLuDynamicInputBox* box : getObjectInputBoxArray(id)) {
        if (box->inputType() != inputType)
            continue;
        double unused = 0.0;
        if (line)
            calculateValueForLine(id, inputType, unused);
        else if (circle)
            calculateValueForCircle(id, inputType, unused);
        box->setState(state);
    }
}

// nextType is both read and written, but only when the setting is 1; with 0 the boxes are swapped
// and it stays as passed in.
void CLuStretchInput::updateInputVisibilityOnTab(int& nextType)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    OdDbObjectId id;
    if (!tracker || m_boxes.empty() || getActive(id) < 0)
        return;
    const OdDbEntityPtr entity = id.openAs<OdDbEntity>();
    const bool polyline = OdDbPolyline::cast(entity.get()) != nullptr;
    const unsigned shown = static_cast<unsigned>(tracker->systemVariables().dynDiVis);

    if (shown == 0) {
        const std::vector<CLuDynamicInputBox*> all = getInputBoxArray();
        const std::size_t count = all.size();
        // One box is on view at a time, so the first visible one is the box being left. Most
        // entities wrap from the last box to the first. A polyline wraps one box earlier: with 8
        // boxes, position 6 leads to 0 and position 7 has no successor.
        for (std::size_t index = 0; index < count; ++index) {
            if (all[index]->isHidden())
                continue;
            std::optional<std::size_t> successor;
            if (!polyline)
                successor = index + 1 < count ? index + 1 : 0;
            else if (index + 2 < count)
                successor = index + 1;
            else if (index + 2 == count)
                successor = 0;
            // A polyline never shows its absolute angle: the box after it stands in.
            if (polyline && successor && all[*successor]->inputType() == DimAngle)
                successor = *successor + 1 < count ? std::optional(*successor + 1) : std::nullopt;
            // A visible box without a successor is passed over, and the search goes on with the
            // next visible one.
            if (!successor)
                continue;
            CLuDynamicInputBox* next = all[*successor];
            markShown(next);
            next->resize(0, 0);
            next->setVisible(true);
            hide(all[index]);
            postUpdateRequest(m_document);
            return;
        }
        return;
    }
    if (shown != 1)
        return;

    // The object's own boxes: with several objects stretched, positions over all of them would reach another's.
    const std::vector<CLuDynamicInputBox*> own = getObjectInputBoxArray(id);
    // Gives null for a position outside the object's boxes, which markShown() and hide() ignore,
    // so the fixed positions used for polylines can't run past the array.
    const auto at = [&own](int position) {
        return position >= 0 && position < static_cast<int>(own.size()) ? own[position] : nullptr;
    };
    int state = Live;
    int segment = -1;
    int position = -1;
    const int type = getActiveControlType(id, state, segment, position);

    if (OdDbLine::cast(entity.get())) {
        const auto box = [&own](int boxType) { return CLuDynamicInputUtils::findInputType(boxType, own); };
        const auto stateOf = [&box](int boxType) { return box(boxType) ? box(boxType)->state() : NoState; };
        // Leaving a typed box locks it with its partner, and the other pair follows a lock of its own.
        const auto turn = [&](int left, int lockedWith, int partnerLocked, int follows, int show, int next) {
            // Leaving a typed DimLength locks StretchLength and DimLength; if DimAngle is already
            // Locked, StretchAngle is locked too. Then StretchAngle is shown and DimLength hidden.
            // The box shown lies two steps ahead in the Tab order, so a pair on view moves along
            // one box at a time.
            if (isTypedOrCurrent(stateOf(left))) {
                lock(box(lockedWith));
                lock(box(left));
                if (stateOf(partnerLocked) == Locked)
                    lock(box(follows));
            }
            markShown(box(show));
            hide(box(left));
            nextType = next;
        };
        switch (type) {
        case DimLength:
            turn(DimLength, StretchLength, DimAngle, StretchAngle, StretchAngle, DimAngle);
            break;
        case DimAngle:
            turn(DimAngle, StretchAngle, DimLength, StretchLength, StretchLength, StretchAngle);
            break;
        case StretchLength:
            turn(StretchLength, DimLength, StretchAngle, DimAngle, DimAngle, DimLength);
            break;
        case StretchAngle:
            turn(StretchAngle, DimAngle, StretchLength, DimLength, DimLength, StretchLength);
            break;
        default:
            break;
        }
    } else if (polyline) {
        const int count = static_cast<int>(own.size());
        // The lower bound of 0 matters because position is -1 when no box is in use, and the
        // search would then start before the array.
        const bool lengthFollows =
            std::any_of(own.begin() + std::max(position, 0), own.end(),
                        [](const CLuDynamicInputBox* box) { return box->inputType() == DimLength; });
        const auto swap = [&](int show, int hidden) {
            markShown(at(show));
            hide(at(hidden));
        };
        // With lengths at 0 and 4, angle changes at 1 and 5 and length changes at 2 and 6 of eight
        // boxes, the pair on view moves from 0 and 1 to 1 and 2, 2 and 4, 4 and 5, 5 and 6, 6 and
        // 0, then back to 0 and 1. With four boxes only 0, 1 and 2 take part.
        switch (type) {
        case DimLength:
            if (position == 0)
                swap(2, 0);
            else if (count >= 5)
                swap(6, 4);
            nextType = StretchAngle;
            break;
        case StretchAngle:
            if ((position == 5 && count >= 5) || (position == 1 && count <= 4))
                swap(0, 1);
            if (position != 0 && lengthFollows) {
                if (count >= 5)
                    swap(4, 1);
            } else if (count >= 5) {
                swap(0, 5);
            }
            nextType = StretchLength;
            break;
        case StretchLength:
            // Has to run before the swap below. From position 6 with no length following, box 2 is
            // shown here and hidden again there, which leaves box 6 hidden and box 1 shown.
            if (position == 6 && count >= 5)
                swap(2, 6);
            if (position != 0 && lengthFollows)
                swap(count >= 5 ? 5 : 1, 2);
            else
                swap(1, 2);
            nextType = DimLength;
            break;
        default:
            break;
        }
    } else {
        // For other entities no box is shown or hidden; only nextType is turned one step further.
        if (nextType == StretchAngle)
            nextType = StretchLength;
        else if (nextType == DimAngle)
            nextType = StretchAngle;
        else if (nextType != DimLength)
            nextType = DimLength;
    }
    postUpdateRequest(m_document);
}

// The values that follow from each other

void CLuStretchInput::calculateValueForLine(OdDbObjectId id, int inputType, double&)
{
    // Derives the box of the given type from its typed partner and returns without writing when
    // the line or the box isn't there. Some branches also rewrite the partner, so that the pair
    // agrees.
    const OdSmartPtr<OdDbLine> line = id.openAs<OdDbLine>();
    if (!line)
        return;
    const std::vector<CLuDynamicInputBox*> own = getObjectInputBoxArray(id);
    CLuDynamicInputBox* target = CLuDynamicInputUtils::findInputType(inputType, own);
    if (!target)
        return;
    CLuDynamicInputBox* length = CLuDynamicInputUtils::findInputType(DimLength, own);
    CLuDynamicInputBox* angle = CLuDynamicInputUtils::findInputType(DimAngle, own);
    CLuDynamicInputBox* lengthChange = CLuDynamicInputUtils::findInputType(StretchLength, own);
    CLuDynamicInputBox* angleChange = CLuDynamicInputUtils::findInputType(StretchAngle, own);

    const OdGePoint3d start = line->startPoint();
    const OdGePoint3d end = line->endPoint();
    const double lineLength = start.distanceTo(end);
    OdGePoint3d fixed = start;
    OdGeVector3d dragged;
    OdGeVector3d towardsCursor;
    // The end that isn't dragged is the fixed one, and both directions are measured from it. If
    // the base point matches neither end, the start point serves as the fixed end for the cursor
    // distance.
    if (m_dragBasePoint.isEqualTo(start) || m_dragBasePoint.isEqualTo(end)) {
        fixed = m_dragBasePoint.isEqualTo(start) ? end : start;
        dragged = m_dragBasePoint - fixed;
        towardsCursor = m_lockPoint - fixed;
    }
    const CLuDatabase* database = m_document ? m_document->GetDatabase() : nullptr;
    const LuStretchGeometry::AngleFrame frame =
        database ? LuStretchGeometry::AngleFrame::of(database->GetWorkingPlane()) : LuStretchGeometry::AngleFrame();
    // Folds an angle above half a turn onto the other side, so 270 degrees becomes 90. Both angles
    // are folded alike, which keeps their comparison within 0 to half a turn.
    const auto folded = [](double angle) { return angle <= std::numbers::pi ? angle : kFullTurn - angle; };
    const double draggedAngle = folded(dragged.isZeroLength() ? 0.0 : frame.angleOf(dragged));
    const double cursorAngle = folded(towardsCursor.isZeroLength() ? 0.0 : frame.angleOf(towardsCursor));
    const double cursorDistance = m_lockPoint.distanceTo(fixed);
    const bool accepting = m_accepted;

    // The absolute angle from a typed change, turned the way the cursor has gone.
    const auto angleFromChange = [&] {
        // For a dragged angle of 1.0 and a typed change of 0.2, a cursor angle of 1.3 gives 1.2. A
        // cursor angle of 0.7 gives 1.0 + (2π - 0.2), about 7.08, which is the direction 0.8. A
        // leading minus reverses which cursor side turns back. Within the tolerance the change is
        // simply added.
        const double change = angleOf(*angleChange);
        const bool same = std::abs(cursorAngle - draggedAngle) <= kTolerance;
        const bool turnsBack = isNegative(angleChange->textString()) ? cursorAngle > draggedAngle && !same
                                                                     : draggedAngle > cursorAngle && !same;
        angle->setValue(turnsBack ? draggedAngle + (kFullTurn - change) : draggedAngle + change, true);
    };

    switch (inputType) {
    case DimLength: {
        if (!lengthChange || lengthChange->state() != Typed)
            return;
        const double change = lengthOf(*lengthChange);
        // A locked length takes precedence over the line's real length. It is read before any
        // write, because target is this same box when DimLength is asked for.
        const double base =
            length && (length->state() == Locked || length->state() == LockedActive) ? lengthOf(*length) : lineLength;
        const double previous = lengthChange->previousValue();
        if (!isNegative(lengthChange->textString())) {
            // The cursor decides between growing and shrinking. On a line of 10 with a typed 3, a
            // cursor distance of 12 gives 13 and one of 8 gives 7. A previous value of 0 takes the
            // first branch whatever the cursor does. With any other previous value and a cursor
            // exactly at the line's length, nothing is written.
            if (cursorDistance > lineLength || previous == 0.0) {
                const double result = std::abs(base + change);
                target->setValue(result, true);
                lengthChange->setValue(std::abs(lineLength - result), true);
            } else if (cursorDistance < lineLength) {
                const double result = base - change;
                lengthChange->setValue(std::abs(result - lineLength), true);
                target->setValue(result, true);
            }
        } else {
            if (cursorDistance < lineLength || previous == 0.0) {
                // With a change of -3 on a line of 10 and the cursor at 8, the preview uses 3 and
                // gives 13, while accepting keeps -3 and gives 7. The branch for a cursor beyond
                // the length mirrors this: 7 in preview, 13 on accepting.
                const double e = cursorDistance < lineLength && !accepting ? std::abs(change) : change;
                const double result = base + e;
                lengthChange->setValue(std::abs(result - lineLength), true);
                target->setValue(result, true);
            } else if (cursorDistance > lineLength) {
                const double e = accepting ? change : std::abs(change);
                const double result = std::abs(base - e);
                target->setValue(result, true);
                lengthChange->setValue(std::abs(lineLength - result), true);
            }
        }
        break;
    }
    case DimAngle:
        // In this case angle is the target found above, so it can't be null inside
        // angleFromChange().
        if (angleChange && angleChange->state() == Typed)
            angleFromChange();
        break;
    case StretchLength: {
        // Also settles the absolute angle from a typed angle change, before the early return that
        // depends on the length's state.
        if (angleChange && angleChange->state() == Typed && angle)
            angleFromChange();
        if (!length || length->state() != Typed)
            return;
        // Number and sign are taken from the box first, because the branches below write a new
        // value back into it.
        const double typed = lengthOf(*length);
        const bool negative = isNegative(length->textString());
        // For a line of 10, a typed 12 gives a change of 2 in preview and -2 on accepting. A typed
        // value of -4 becomes a length of 4 with a change of 6 in preview; on accepting, the
        // length stays -4 and the change is 14.
        if (!negative && !accepting) {
            target->setValue(std::abs(typed - lineLength), true);
            length->setValue(std::abs(typed), true);
        } else if (!negative) {
            target->setValue(lineLength - typed, true);
        } else if (!accepting) {
            length->setValue(std::abs(typed), true);
            target->setValue(lineLength + typed, true);
        } else {
            length->setValue(typed, true);
            target->setValue(lineLength - typed, true);
        }
        break;
    }
    case StretchAngle: {
        if (!angle || angle->state() != Typed)
            return;
        const double typed = angleOf(*angle);
        // On accepting, or with a leading minus, the typed angle itself becomes the change.
        // Otherwise the change is the distance from the dragged angle: 1.5 typed against 1.0 gives
        // 0.5.
        if (accepting || isNegative(angle->textString())) {
            target->setValue(typed, true);
        } else {
            angle->setValue(typed, true);
            target->setValue(std::abs(typed - draggedAngle), true);
        }
        break;
    }
    default:
        break;
    }
}

// Works from the partner box whatever its state, unlike the line version, which requires it to be
// Typed. A hidden target is left alone.
void CLuStretchInput::calculateValueForCircle(OdDbObjectId id, int inputType, double&)
{
    const OdSmartPtr<OdDbCircle> circle = id.openAs<OdDbCircle>();
    if (!circle)
        return;
    const std::vector<CLuDynamicInputBox*> own = getObjectInputBoxArray(id);
    CLuDynamicInputBox* target = CLuDynamicInputUtils::findInputType(inputType, own);
    if (!target || target->isHidden())
        return;
    const double radius = circle->radius();
    if (inputType == StretchLength) {
        const CLuDynamicInputBox* radiusBox = CLuDynamicInputUtils::findInputType(DimLength, own);
        if (!radiusBox)
            return;
        // The change is the size of the difference: for a radius of 5, a typed 3 gives 2 and a
        // typed 8 gives 3.
        const double typed = std::abs(lengthOf(*radiusBox));
        target->setValue(typed <= radius + kTolerance ? radius - typed : typed - radius, true);
    } else if (inputType == DimLength) {
        CLuDynamicInputBox* changeBox = CLuDynamicInputUtils::findInputType(StretchLength, own);
        if (!changeBox)
            return;
        const double change = lengthOf(*changeBox);
        // The cursor decides the direction. With a radius of 5 and a change of 2, a cursor outside
        // the circle gives 7 and one inside gives 3. Inside, a change of 7 gives a radius of 2,
        // and the change box is rewritten to 3 to match.
        if (m_lockPoint.distanceTo(circle->center()) > radius + kTolerance) {
            target->setValue(radius + change, true);
        } else {
            target->setValue(std::abs(radius - change), true);
            changeBox->setValue(radius - target->getValue(), true);
        }
    }
}

bool CLuStretchInput::takeSkipTabLock()
{
    // Asked before skipTabLockEvent() sets the flag anew, so the caller gets the answer left by
    // the previous key, and the object active now counts for the next one.
    const bool skip = isSkipTabLock();
    skipTabLockEvent();
    return skip;
}

CLuInputBase::TabRule CLuStretchInput::tabRule(CLuDynamicInputBox& box, QKeyEvent* key)
{
    // The boxes that a command described leave Tab to the command's own handling.
    if (const CLuDynamicInputTracker* tracker = this->tracker(); tracker && tracker->hasCustomStretch()) {
        // Drops what was typed by putting the previous value back, and keeps the box Active for
        // the command.
        box.setValue(box.previousValue(), true);
        box.setState(Active);
        return TabRule::kPassOn;
    }
    // Only the refresh of the flag is wanted here; the answer is not used.
    takeSkipTabLock();
    if (box.inputType() == DimLengthOnly || box.inputType() == DimAngleOnly)
        return TabRule::kStay;
    // Validation comes first because the text is parsed to derive other boxes. An invalid box
    // still moves on, but its value isn't carried over to its partner.
    box.validateValue();
    if (box.isValid())
        validateInputBoxKey(key, key->key());
    return TabRule::kMoveOn;
}

bool CLuStretchInput::locksOnLeaving(const CLuDynamicInputBox& box)
{
    // Fetched before the other conditions, so the flag is refreshed even when one of them already
    // rules out locking.
    const bool skip = takeSkipTabLock();
    const CLuDynamicInputTracker* tracker = this->tracker();
    return !skip && locksAsADimension(tracker, box) && !(tracker && tracker->hasCustomStretch());
}
