// The characters that change the layout of the boxes as they are typed, and the keys that start typing.

#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "dyninput/pointer/LuPointerInputBoxes.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/units/LuUnitsFormatter.h"

#include <QCoreApplication>
#include <QKeyEvent>

using namespace LuDynamicInputValues;
using namespace LuPointerInputBoxes;
using PointerType = CLuPointerInput::PointerType;

namespace {

// Changes the layout of the boxes while the user types, and opens boxes for the first key.
// validateInputBoxKey() judges a mark or separator, sets a new pointer type, has the typed text
// put back into the new boxes, and ends in finishSwitch() and setNext(), which move the focus.
// processEvent() and inputMethodEvent() choose a layout for input that arrives from outside the
// boxes and pass it to the current one. The switchTo functions fill a layout from a given value or
// text. Index, type and text are read before setPointerType(), since m_inputBoxes may hold other
// boxes afterwards.
constexpr double kZeroAngle = 1e-10;

// Waiting for keys with nothing typed yet: Typed is left out, so "#", "*" and "@" work as marks
// only ahead of a value.
bool isEditableState(eState state)
{
    return state == Active || state == LockedActive;
}

bool readsAsNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

/// While the focus moves between boxes of one layout, the tracker is not to take that as the user leaving them.
void moveFocusInternally(CLuDynamicInputTracker& tracker, CLuDynamicInputBox& box)
{
    // setFocus() can deliver the focus events before it returns, so the flag has to be up around
    // the call and down right after it.
    tracker.SetInternalSwitch(true);
    box.setFocus(Qt::OtherFocusReason);
    tracker.SetInternalSwitch(false);
}

/// The switches as a typed separator leaves them.
void switchTracker(CLuDynamicInputTracker& tracker, bool toPointer, bool toPolar)
{
    // Going to coordinates drops keyword entry; going to polar keeps that switch as it was.
    tracker.setPendingSwitches(toPointer, toPolar, !toPointer && tracker.GetSwitchToKeywordInput());
}

} // namespace

// The boxes step back for a running command that hides them, for hovering and for a tooltip. A
// tooltip does not count while a switch to coordinate or polar entry is under way.
bool CLuPointerInput::givesWay(const CLuDynamicInputTracker& tracker)
{
    const bool switching = tracker.GetSwitchToPointerInput() || tracker.GetSwitchToPolarInput();
    return tracker.hideTrackerWithInCommand() || tracker.IsInsideHover() || (tracker.hasToolTipInfo() && !switching);
}

// A selection always takes free text; a string request does so only if its flags allow arbitrary
// input.
bool CLuPointerInput::isFreeTextRequest() const
{
    if (m_nPointerType == kSelection)
        return true;
    const CLuRequest* request = m_pDocument ? m_pDocument->GetUserIO()->GetRequest() : nullptr;
    return m_nPointerType == kString && request && (request->flags & CLuUserIO::kArbitraryInput);
}

// Null when the layout has no such box. Ask again after setPointerType() instead of keeping the
// pointer.
CLuDynamicInputBox* CLuPointerInput::firstOfType(eInputType type) const
{
    const int index = findInputType(type);
    return index < 0 ? nullptr : m_inputBoxes[index];
}

CLuPointerInput::PointerType CLuPointerInput::pointerTypeOfMarker(int key)
{
    switch (key) {
    case '#':
        return kAbsolute;
    case '@':
        return kRelative;
    case '*':
        return kWorld;
    default:
        return kNoType;
    }
}

// Type, index, text and kind of box are noted first, because finishSwitch() needs them as they
// were on entry, after the layout has changed. A key with no meaning in the active box returns
// false and leaves the layout alone.
bool CLuPointerInput::validateInputBoxKey(QEvent* event, int key)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    const int index = getActive();
    if (!tracker || m_inputBoxes.empty() || index < 0)
        return false;
    auto* keyEvent = dynamic_cast<QKeyEvent*>(event);
    const int type = m_nPointerType;
    CLuDynamicInputBox* active = m_inputBoxes[index];
    const eInputType activeType = active->inputType();
    const eInputType firstType = m_inputBoxes.front()->inputType();
    const CLuString typed = active->text();
    const bool activeWasAngle = activeType == Angle;
    const bool freeText = isFreeTextRequest();

    switch (key) {
    case '#':
    case '*': {
        const bool absolute = key == '#';
        if (!isEditableState(active->state()) || (activeType != CoordX && activeType != Distance))
            return false;
        // The same mark a second time changes nothing.
        if (firstType == (absolute ? AbsoluteMark : WorldMark))
            return true;
        setPointerType(pointerTypeOfMarker(key));
        m_bTypedSwitch = true;
        return finishSwitch(key, type, index, activeWasAngle, freeText);
    }
    case '@': {
        // Must come before setPointerType(): it records each box's state and keeps the old boxes
        // at hand for setRelativeAngleState().
        const std::vector<CLuDynamicInputBox*> oldBoxes = getInputBoxesToUpdate();
        if (!isEditableState(active->state()) ||
            (activeType != CoordX && activeType != Distance && activeType != Angle))
            return false;
        // The marks add up: the first "@" gives a relative layout, the second turns it into
        // relative polar, and a third changes nothing.
        if (firstType != RelativeMark) {
            setPointerType(kRelative);
        } else if (type != kRelativePolar) {
            m_bPolar = true;
            setPointerType(kRelativePolar);
            m_bTypedSwitch = true;
            setRelativeAngleState(oldBoxes);
            return finishSwitch(key, type, index, activeWasAngle, freeText);
        } else {
            return true;
        }
        m_bTypedSwitch = true;
        return finishSwitch(key, type, index, activeWasAngle, freeText);
    }
    case ',': {
        // A comma closes a value, so there has to be a typed one.
        if (active->state() != Typed)
            return false;
        const bool valueLayout = type == kAngle || type == kDistance || type == kPolar || startsWithMark(type);
        if (valueLayout) {
            // In the Y box of "@3,4" a comma just moves on. In a distance or angle box it means
            // that coordinates are being typed after all.
            if (activeType != Distance && activeType != Angle && !freeText)
                return finishSwitch(key, type, index, activeWasAngle, freeText);
            // True means that the boxes are already aligned, shown and focused, so only the step
            // to the next one is left.
            if (switchToCartesianEntry(keyEvent, typed, index))
                return setNext();
            return finishSwitch(key, type, index, activeWasAngle, freeText);
        }
        if (freeText) {
            if (switchToCartesianEntry(keyEvent, typed, index))
                return setNext();
            return finishSwitch(key, type, index, activeWasAngle, freeText);
        }
        // In the remaining layouts the comma moves on only if the text reads as a length in the
        // drawing's units.
        double distance = 0;
        const CLuUnitsFormatter* formatter = m_pDocument->GetDatabase()->GetUnitsFormatter();
        if (formatter->ParseDistance(distance, typed) != LuResult::kNormal)
            return false;
        return finishSwitch(key, type, index, activeWasAngle, freeText);
    }
    case '<': {
        if (active->state() != Typed)
            return false;
        bool result = false;
        // In these layouts the number before "<" becomes the distance: "5<" typed in X leaves 5 in
        // the first polar box.
        const bool pointLayout = type == kDistance || type == kPoint3d || type == kPoint || startsWithMark(type);
        if (pointLayout || freeText) {
            if (switchToPolarEntry(keyEvent, typed, index, freeText, result))
                return finishSwitch(key, type, index, activeWasAngle, freeText);
            return result;
        }
        if (type == kAngle) {
            // The text is about to become a distance, so one that is no plain number is cleared
            // and the key refused.
            if (!readsAsNumber(typed)) {
                active->clear();
                return false;
            }
            if (switchToPolarEntry(keyEvent, typed, index, freeText, result))
                return finishSwitch(key, type, index, activeWasAngle, freeText);
            return result;
        }
        int status = LuResult::kError;
        const double angle = CLuDynamicInputUtils::getAngleText(typed, &status);
        // An angle of zero counts only when written as a plain number: "0" passes through
        // readsAsNumber(), while "0d" passes neither test.
        if ((status == LuResult::kNormal && std::abs(angle) > kZeroAngle) || readsAsNumber(typed))
            return finishSwitch(key, type, index, activeWasAngle, freeText);
        return false;
    }
    default:
        return false;
    }
}

// True is returned only for a comma in the second box of a polar layout, where everything but
// setNext() is done here. False leaves the aligning and the focus to finishSwitch().
bool CLuPointerInput::switchToCartesianEntry(QKeyEvent* /*event*/, const CLuString& typed, int index)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    const int type = m_nPointerType;
    // The first value is copied now, since its box may not be in the next layout.
    const CLuDynamicInputBox* source = firstOfType(CoordX) ? firstOfType(CoordX) : firstOfType(Distance);
    const CLuString first = source ? CLuString(source->text()) : CLuString();

    if (startsWithMark(type)) {
        // The type stays the same and only m_bPolar changes, so m_bForceUpdate is raised before
        // the type is set again.
        m_bPolar = false;
        m_bForceUpdate = true;
        setPointerType(type);
    } else {
        setPointerType(type == kPoint3d || tracker->Is3dPoint() ? kPoint3d : kPoint);
    }

    // A comma in the angle box of polar entry: the distance becomes X, the angle Y, and Z follows.
    if (type == kPolar && index == 1 && m_inputBoxes.size() >= 2) {
        // For "5<30," X gets 5 and is locked, Y gets 30 as typed text and the focus, and the
        // caller's setNext() goes on to Z.
        switchTracker(*tracker, true, false);
        AlignInputBoxes(m_startPos);
        setVisiblity(true);
        m_inputBoxes[0]->setText(first);
        m_inputBoxes[0]->setState(Locked);
        m_inputBoxes[1]->setText(typed);
        m_inputBoxes[1]->setState(Typed);
        moveFocusInternally(*tracker, *m_inputBoxes[1]);
        return true;
    }

    m_bTypedSwitch = true;
    switchTracker(*tracker, true, false);
    if (startsWithMark(type)) {
        m_bPolar = false;
        // The first box holds the mark. Live keeps it from counting as the box being worked in.
        m_inputBoxes.front()->setState(Live);
    }
    // For "@5<30," X takes back 5 and is locked, and 30 goes into the box at index. For "@5," both
    // are the same box, so the Typed state set below replaces Locked.
    if (index != 0 && !first.isEmpty()) {
        if (CLuDynamicInputBox* target = firstOfType(CoordX) ? firstOfType(CoordX) : firstOfType(Distance)) {
            target->setText(first);
            target->setState(Locked);
        }
    }
    // The new layout may have fewer boxes than the old one.
    if (index < static_cast<int>(m_inputBoxes.size())) {
        CLuDynamicInputBox* box = m_inputBoxes[index];
        box->setText(typed);
        box->setState(Typed);
        // Layouts with a mark get their focus in finishSwitch(), where the tracker is told that
        // the move is internal.
        if (!startsWithMark(type))
            box->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

// True means that the layout was changed and the caller has to run finishSwitch(). False means
// that nothing is left to do and result holds the value to return.
bool CLuPointerInput::switchToPolarEntry(QKeyEvent* event, const CLuString& typed, int index, bool freeText,
                                         bool& result)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    const int type = m_nPointerType;
    CLuDynamicInputBox* active = m_inputBoxes[index];

    if (active->inputType() != Angle) {
        // Only a first value can turn into a distance; "<" in the Y or Z box is refused unless the
        // request takes free text.
        if (active->inputType() != CoordX && active->inputType() != Distance && !freeText) {
            result = false;
            return false;
        }
        if (startsWithMark(type)) {
            m_bPolar = true;
            m_bForceUpdate = true;
            setPointerType(type);
        } else {
            setPointerType(kPolar);
        }
        m_bTypedSwitch = true;
        switchTracker(*tracker, false, true);
        if (startsWithMark(type))
            m_inputBoxes.front()->setState(Live);
        // The text goes back in at the same index, so a number typed in X after a mark is now the
        // distance after that mark.
        if (index < static_cast<int>(m_inputBoxes.size())) {
            m_inputBoxes[index]->setText(typed);
            m_inputBoxes[index]->setState(Typed);
        }
        return true;
    }

    if (!startsWithMark(type)) {
        // An angle request that gets "distance<": the distance is given, the angle comes next.
        tracker->SetSwitchToPolarInput(true, typed.toDouble(), kNoType);
        active->setVisible(false);
        tracker->updateTracker(event);
        result = true;
        return false;
    }
    // Behind a mark an angle box means that the layout is polar already, so "<" only moves on, and
    // only from an angle that can be read.
    int status = LuResult::kError;
    const double angle = CLuDynamicInputUtils::getAngleText(typed, &status);
    if ((status == LuResult::kNormal && std::abs(angle) > kZeroAngle) || readsAsNumber(typed))
        result = setNext();
    else
        result = false;
    return false;
}

// The common end of a typed switch. Integers, reals, keywords and strings without free text have
// one fixed layout, so they leave before any box is touched.
bool CLuPointerInput::finishSwitch(int key, int typeOnEntry, int index, bool activeWasAngle, bool freeText)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (typeOnEntry == kString && !freeText)
        return false;
    if (typeOnEntry == kInteger || typeOnEntry == kReal || typeOnEntry == kKeyword)
        return false;

    // The boxes are placed and shown before any of them gets the focus, as a hidden widget cannot
    // take it at once.
    AlignInputBoxes(m_startPos);
    setVisiblity(true);
    const bool inRange = index >= 0 && index < static_cast<int>(m_inputBoxes.size());
    if ((key == ',' || key == '<') && m_bTypedSwitch && inRange) {
        if (startsWithMark(typeOnEntry) || freeText)
            moveFocusInternally(*tracker, *m_inputBoxes[index]);
        // A box that was hidden takes the focus only as it is shown, as if entered afresh; what was typed in the free
        // text box is still typed, so that leaving the box locks it.
        if (!startsWithMark(typeOnEntry))
            m_inputBoxes[index]->setState(Typed);
    }
    // A second "@" typed in an angle box lands here: the focus returns to the box at the same
    // place in the new layout.
    if (activeWasAngle && m_nPointerType == kRelativePolar && inRange)
        m_inputBoxes[index]->setFocus(Qt::OtherFocusReason);
    return setNext();
}

// Moves to the box after the active one and adds a Z box when the row is at its end. False means
// that there is nowhere to go and the focus has not moved.
bool CLuPointerInput::setNext()
{
    const int active = getActive();
    int next = active + 1;
    const int count = static_cast<int>(m_inputBoxes.size());
    // A placeholder stays last in the row. With X, Y and a placeholder and Y active, next is 2 and
    // count is 3, so Z is inserted at 2 and the placeholder moves to 3.
    const bool beforePlaceholder = next == count - 1 && findInputType(Placeholder) >= 0;
    if (next == count || beforePlaceholder) {
        // There is one Z box at most, so a separator typed after it does nothing.
        if (findInputType(CoordZ) >= 0)
            return false;
        // A separator after the last coordinate asks for a third one.
        CLuDynamicInputBox* box = makeBox(LuUnitType::kDistance, CoordZ);
        if (beforePlaceholder)
            m_inputBoxes.insert(m_inputBoxes.begin() + next, box);
        else
            m_inputBoxes.push_back(box);
        box->setVisible(true);
        align();
    }
    // Marks and dimension lengths are not typed into: they go Live and the step leads to the box
    // behind them, which may lie past the end and is checked next.
    if (next < static_cast<int>(m_inputBoxes.size()) &&
        (isMark(m_inputBoxes[next]->inputType()) || m_inputBoxes[next]->inputType() == DimLength)) {
        m_inputBoxes[next]->setState(Live);
        next = active + 2;
    }
    if (next < 0 || next >= static_cast<int>(m_inputBoxes.size()))
        return false;
    m_inputBoxes[next]->setState(Active);
    m_inputBoxes[next]->setFocus(Qt::OtherFocusReason);
    return true;
}

// An index outside the row is ignored.
void CLuPointerInput::setActive(int index)
{
    if (index < 0 || index >= static_cast<int>(m_inputBoxes.size()))
        return;
    m_inputBoxes[index]->setState(Active);
    m_inputBoxes[index]->setFocus(Qt::OtherFocusReason);
}

// First brings up the layout that the key calls for, then gives the key to the first shown box
// being worked in. False means that the boxes give way or that no such box is there.
bool CLuPointerInput::processEvent(QKeyEvent* event)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker)
        return true;
    // A key typed where the boxes give way would open a box that the next update hides, and be lost with it.
    if (givesWay(*tracker))
        return false;
    const QString text = event->text();
    const int type = m_nPointerType;
    const int cartesian = tracker->Is3dPoint() ? kPoint3d : kPoint;
    // Coordinate boxes are switched off while a point is wanted, so the key decides what opens: 0
    // to 9 open coordinates, all other keys open text entry.
    if (tracker->systemVariables().dynPiVis == 0 && tracker->m_bPointRequestActive) {
        const bool digit = event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9;
        if (digit && !tracker->GetSwitchToPointerInput()) {
            setVisiblity(false);
            tracker->setPendingSwitches(true, tracker->GetSwitchToPolarInput(), false);
            tracker->m_nPointerInputPrefix = kNoType;
            setupPointer();
            CLuInputPointManager* points = m_pDocument->GetInputContext()->GetInputPointManager();
            // Without a base point there is nothing to measure a distance from, so plain
            // coordinates are opened; with one, the layout from setupPointer() stays.
            if (!points->GetBasePoint()) {
                setPointerType(cartesian);
                openForEdit(true);
            }
            OdGePoint3d grip;
            // The tracker's own cursor point goes first, and the point manager's is used when the
            // tracker has none. It has to be set before fillControlValues() writes the boxes.
            m_currentPoint = tracker->GetCursorPoint(grip) ? grip : points->GetCursorPoint();
            fillControlValues();
        } else if (!digit && !tracker->GetSwitchToKeywordInput()) {
            tracker->SetSwitchToKeywordInput(true);
            // An opening bracket starts an expression, which needs a string box; a selection keeps
            // its type.
            setPointerType(type == kSelection ? kSelection : text == "(" ? kString : kKeyword);
            setVisiblity(true);
            fillControlValues();
        }
    } else if (!tracker->GetSwitchToKeywordInput()) {
        tracker->SetSwitchToKeywordInput(true);
        if (type != kSelection) {
            setPointerType(text == "(" ? kString : kKeyword);
            openForEdit(true);
        }
        fillControlValues();
    }

    for (CLuDynamicInputBox* box : m_inputBoxes) {
        if (!isShown(box) || !isCurrent(box->state()))
            continue;
        // A blank acts as Enter.
        if (text == " ") {
            // A single key that is already a keyword, text for a selection, and text ending in a
            // blank go through the tracker's keyword switch and not into the box as a key.
            accept();
        } else if ((m_pDocument->GetUserIO()->GetRequest() && tracker->isValidKeyword(text)) ||
                   m_nPointerType == kSelection || text.endsWith(' ')) {
            tracker->SetSwitchToKeywordInput(true, text);
        } else {
            QCoreApplication::sendEvent(box, event);
        }
        // Leaves after the first box. accept() or the switch may have changed m_inputBoxes, so the
        // loop must not go on.
        return true;
    }
    return false;
}

// Composed text, as from an input method for Chinese, carries no single key to choose a layout by,
// so it opens keyword entry unless that is already on.
bool CLuPointerInput::inputMethodEvent(QInputMethodEvent* event)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (tracker && !tracker->GetSwitchToKeywordInput()) {
        tracker->SetSwitchToKeywordInput(true);
        setPointerType(kKeyword);
        openForEdit(true);
        fillControlValues();
    }
    for (CLuDynamicInputBox* box : m_inputBoxes) {
        if (isShown(box) && isCurrent(box->state())) {
            QCoreApplication::sendEvent(box, event);
            return true;
        }
    }
    return false;
}

void CLuPointerInput::switchToPointerInput()
{
    const CLuDynamicInputTracker* tracker = this->tracker();
    setPointerType(tracker && tracker->Is3dPoint() ? kPoint3d : kPoint);
}

void CLuPointerInput::switchToPointerInput(double value, PointerType prefix)
{
    const CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker)
        return;
    // A carried value of 5 fills and locks the first box, the second waits for keys, and a third
    // follows the cursor.
    if (prefix == kNoType) {
        switchToPointerInput();
        for (std::size_t index = 0; index < m_inputBoxes.size(); ++index) {
            CLuDynamicInputBox* box = m_inputBoxes[index];
            box->invalidate();
            if (index == 0) {
                box->setCarriedValue(value);
                box->setState(Locked);
            } else if (index == 1) {
                box->setState(Active);
                box->setFocus(Qt::OtherFocusReason);
            } else {
                box->setState(Live);
            }
        }
        return;
    }
    m_bPolar = m_pDocument && m_pDocument->GetInputContext()->GetInputPointManager()->GetBasePoint() &&
               tracker->systemVariables().dynPiFormat == 0;
    setPointerType(prefix);
    // In a layout with a mark, box 0 holds the mark, so box 1 is the first to take a value.
    for (std::size_t index = 0; index < m_inputBoxes.size(); ++index)
        m_inputBoxes[index]->setState(index == 1 ? Active : Live);
}

// Continues "5<": the distance holds 5 and is locked, the angle waits for keys, and further boxes
// stay Live. The value goes in before the state that locks it.
void CLuPointerInput::switchToPolarInput(double value, PointerType /*prefix*/)
{
    setPointerType(kPolar);
    for (std::size_t index = 0; index < m_inputBoxes.size(); ++index) {
        CLuDynamicInputBox* box = m_inputBoxes[index];
        if (index == 0) {
            box->deselect();
            box->setCarriedValue(value);
            box->setState(Locked);
        } else {
            box->setState(index == 1 ? Active : Live);
        }
    }
}

void CLuPointerInput::switchToKeywordInput(QString text)
{
    if (m_nPointerType != kSelection)
        setPointerType(text.startsWith('(') ? kString : kKeyword);
    const qsizetype length = text.size();
    // "L " becomes "L", and the shorter length shows that the word was finished, not just begun.
    while (text.endsWith(' ') || text.endsWith('\r'))
        text.chop(1);
    const bool completed = text.size() != length;

    // Runs over a copy, because setting text and focus can set off handlers that change
    // m_inputBoxes.
    for (CLuDynamicInputBox* box : std::vector(m_inputBoxes)) {
        if (box->inputType() == Placeholder)
            continue;
        box->setState(Typed);
        box->setTextString(text);
        box->setVisible(true);
        box->setFocus(Qt::OtherFocusReason);
    }
    // The blank that ended the keyword is its Enter.
    if (completed)
        accept();
}

void CLuPointerInput::updateInputForKeyword()
{
    for (const CLuDynamicInputBox* box : m_inputBoxes) {
        if (isShown(box) && box->keywordEntered()) {
            if (CLuDynamicInputTracker* tracker = this->tracker())
                tracker->SetSwitchToKeywordInput(true, box->text());
            // Ends here, as the switch may have replaced the boxes being looped over.
            return;
        }
    }
}

// Carries the distance over from the boxes of the previous layout, which must still exist. It does
// nothing if there was no distance among them.
void CLuPointerInput::setRelativeAngleState(std::vector<CLuDynamicInputBox*> oldBoxes)
{
    const auto old = std::find_if(oldBoxes.begin(), oldBoxes.end(),
                                  [](const CLuDynamicInputBox* box) { return box->inputType() == Distance; });
    if (old == oldBoxes.end())
        return;
    for (CLuDynamicInputBox* box : m_inputBoxes) {
        if (box->inputType() != Distance)
            continue;
        box->setTextString((*old)->textString());
        // Takes the state noted by getInputBoxesToUpdate(), as the old box's present one may have
        // changed when it lost the focus.
        box->setState((*old)->stateBeforeFocusOut());
    }
}

// Notes state and visibility of each box before a change of layout. The vector returned is a copy,
// but its pointers lead to the same boxes.
std::vector<CLuDynamicInputBox*> CLuPointerInput::getInputBoxesToUpdate()
{
    for (CLuDynamicInputBox* box : m_inputBoxes) {
        box->setStateBeforeFocusOut(box->state());
        box->setVisiblityBeforeFocusOut(!box->isHidden());
    }
    return m_inputBoxes;
}

// Empty unless the layout is a single keyword box.
CLuString CLuPointerInput::getCurrentKeywordEntered() const
{
    return m_inputBoxes.size() == 1 && m_inputBoxes.front()->inputType() == Keyword
               ? CLuString(m_inputBoxes.front()->text())
               : CLuString();
}

CLuString CLuPointerInput::GetText() const
{
    return m_inputBoxes.size() == 1 ? CLuString(m_inputBoxes.front()->text()) : CLuString();
}

CLuInputBase::TabRule CLuPointerInput::tabRule(CLuDynamicInputBox& box, QKeyEvent*)
{
    // An emptied box takes the request's default again before the focus moves on.
    if (box.text().isEmpty()) {
        if (const CLuDynamicInputTracker* tracker = this->tracker())
            box.setText(tracker->defaultvalue());
        // The default is not the user's typing, so the box goes Live and not Typed.
        box.setState(Live);
    }
    return TabRule::kMoveOn;
}

bool CLuPointerInput::acceptsUnreadText(CLuDynamicInputBox& box)
{
    // Answers that the command line reads itself: a bare distance, a number, an expression. Unread coordinates would
    // pass only to a plug-in engine that evaluates them, and none runs here.
    const eInputType type = box.inputType();
    return type == Distance || type == Real || type == Integer;
}

bool CLuPointerInput::typesShiftedKeys() const
{
    // Boxes of numbers and coordinates take Shift as a plain modifier.
    const int type = m_nPointerType;
    // The range test rests on the order of the pointer types: a type placed between kPoint3d and
    // kWorld counts as coordinates here.
    const bool plainModifier =
        type == kInteger || type == kAngle || type == kDistance || (type >= kPoint3d && type <= kWorld);
    return !plainModifier;
}
