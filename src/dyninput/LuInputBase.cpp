/*
 * Answers questions about the boxes of one input, saves and restores them, passes keys on and
 * destroys them, and holds the default rules that an input may override. The yes-or-no questions
 * go through one filter that skips null pointers and placeholders. Saving, restoring and deleting
 * instead take the list entry by entry, so there every pointer has to be valid. Records match
 * boxes only by their place in the list, so the order must not change between saving and
 * restoring.
 */
#include "dyninput/LuInputBase.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/values/OdUnitsFormatter.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>

using namespace LuDynamicInputValues;

namespace {

bool counts(const CLuDynamicInputBox* box)
{
    return box && box->inputType() != Placeholder;
}

// Shown by its input, whether or not the view is on the screen.
bool countsShown(const CLuDynamicInputBox* box)
{
    return counts(box) && !box->isHidden();
}

// The test sees only the state, and an empty list gives false.
template <class Test>
bool anyShown(const std::vector<CLuDynamicInputBox*>& boxes, Test test)
{
    return std::ranges::any_of(boxes,
                               [&](const CLuDynamicInputBox* box) { return countsShown(box) && test(box->state()); });
}

// Locked is left out: such a box holds the cursor but is not the one being typed into.
bool takesKeys(eState state)
{
    return state == Active || state == Typed || state == LockedActive || state == Invalid;
}

} // namespace

bool CLuInputBase::hasStrictLock(const std::vector<CLuDynamicInputBox*>& boxes)
{
    // The qualified name is needed: inside this class the plain one would find the virtual member
    // isLockedStrictly() instead.
    return anyShown(boxes, LuDynamicInputValues::isLockedStrictly);
}

bool CLuInputBase::hasLock(const std::vector<CLuDynamicInputBox*>& boxes)
{
    return anyShown(boxes, holdsTheCursor);
}

bool CLuInputBase::hasBoxOpenForEditing(const std::vector<CLuDynamicInputBox*>& boxes)
{
    return anyShown(boxes, [](eState state) { return state == Typed || state == Invalid; });
}

bool CLuInputBase::hasBoxTakingKeys(const std::vector<CLuDynamicInputBox*>& boxes)
{
    return anyShown(boxes, takesKeys);
}

bool CLuInputBase::hasShownBox(const std::vector<CLuDynamicInputBox*>& boxes)
{
    return std::ranges::any_of(boxes, countsShown);
}

// Hidden boxes count here, unlike in hasBoxTakingKeys, so an index can come back while that one
// says false. The index is into the whole list: a placeholder, a Live box and a Typed box give 2.
int CLuInputBase::activeBoxIndex(const std::vector<CLuDynamicInputBox*>& boxes)
{
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (counts(boxes[i]) && takesKeys(boxes[i]->state()))
            return static_cast<int>(i);
    return -1;
}

// Placeholders get a record too, which keeps record i beside box i for restoreBoxes.
std::vector<CLuDynamicInputSettings> CLuInputBase::settingsOf(const std::vector<CLuDynamicInputBox*>& boxes)
{
    std::vector<CLuDynamicInputSettings> records;
    records.reserve(boxes.size());
    for (const CLuDynamicInputBox* box : boxes) {
        CLuDynamicInputSettings record;
        record.setInputType(box->inputType());
        record.setTextString(box->textString());
        record.setStateBeforeFocusOut(box->state());
        record.setVisiblityBeforeFocusOut(!box->isHidden());
        records.push_back(std::move(record));
    }
    return records;
}

bool CLuInputBase::sendToTypedBox(const std::vector<CLuDynamicInputBox*>& boxes, QKeyEvent* event)
{
    const auto typed = std::ranges::find_if(
        boxes, [](const CLuDynamicInputBox* box) { return countsShown(box) && box->state() == Typed; });
    if (typed == boxes.end())
        return false;
    // The event is handled before sendEvent returns. The result true says that a Typed box was
    // found, not that it accepted the key.
    QCoreApplication::sendEvent(*typed, event);
    return true;
}

void CLuInputBase::hideAndDeleteLater(std::vector<CLuDynamicInputBox*>& boxes)
{
    // A box's own handler may still be running, so the deletion waits for the event loop, and
    // hiding takes the box off the screen meanwhile.
    for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
        (*box)->setVisible(false);
        (*box)->deleteLater();
    }
    boxes.clear();
}

void CLuInputBase::deleteNow(std::vector<CLuDynamicInputBox*>& boxes)
{
    // The destructors run right here, so no handler of these boxes may be on the call stack.
    for (auto box = boxes.rbegin(); box != boxes.rend(); ++box)
        delete *box;
    boxes.clear();
}

void CLuInputBase::restoreBoxes(const std::vector<CLuDynamicInputBox*>& boxes,
                                const std::vector<CLuDynamicInputSettings>& records, bool allLive)
{
    // Three records for two boxes restore nothing, whereas equal counts with one differing type
    // skip just that box.
    if (records.empty() || records.size() != boxes.size())
        return;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        CLuDynamicInputBox* box = boxes[i];
        const CLuDynamicInputSettings& record = records[i];
        if (box->inputType() != record.inputType())
            continue;
        box->setVisible(record.visiblityBeforeFocusOut());
        box->setState(allLive ? Live : record.stateBeforeFocusOut());
        if (box->inputType() == Angle || box->inputType() == Orientation) {
            box->setUnitType(CLuQtUnitLineEdit::UnitType::kAngle);
            // The box takes radians as a plain number and shows them in the drawing's angle units.
            const CLuUnitsFormatter* units = box->context() ? box->context()->GetUnitsFormatter() : nullptr;
            // When the text cannot be read, the box keeps its present text, though its state and
            // visibility are already restored.
            if (const std::optional<CLuString> radians = angleAsRadians(units, record.textString()))
                box->setTextString(*radians);
        } else {
            // setTextString can leave a Locked or Invalid box untouched, so the saved text goes in
            // directly.
            box->setText(record.textString());
        }
        // Comes after the text, as setting a text drops the selection.
        takeFocusIfWaiting(*box);
    }
}

std::optional<CLuString> CLuInputBase::angleAsRadians(const CLuUnitsFormatter* formatter, const CLuString& text)
{
    double angle = 0.0;
    if (!formatter || formatter->ParseAngle(angle, text) != LuResult::kNormal)
        return std::nullopt;
    CLuString number;
    // Written as a distance because setTextString reads it back with ParseDistance: "90" in a
    // drawing set to degrees becomes about 1.5708.
    if (formatter->FormatDistance(number, OdUnitsFormatter::kDecimal, 6, 0, angle) != LuResult::kNormal)
        return std::nullopt;
    return number;
}

void CLuInputBase::takeFocusIfWaiting(CLuDynamicInputBox& box)
{
    // What the user typed, valid or not, stays typed: as Active the next cursor move would write over it.
    if (!takesKeys(box.state()))
        return;
    box.selectAll();
    box.setFocus(Qt::OtherFocusReason);
}

void CLuInputBase::clearPendingSwitches(CLuDynamicInputTracker& tracker)
{
    // An ambiguous response leaves the switches pending as well.
    if (tracker.IsAmbiguousResponse() || tracker.m_bKeepSwitches)
        return;
    tracker.setPendingSwitches(false, false, false);
}

CLuInputBase::TabRule CLuInputBase::tabRule(CLuDynamicInputBox&, QKeyEvent*)
{
    return TabRule::kMoveOn;
}

bool CLuInputBase::acceptsUnreadText(CLuDynamicInputBox&)
{
    return false;
}

bool CLuInputBase::locksOnLeaving(const CLuDynamicInputBox& box)
{
    // An Active box that was left without typing stays unlocked, and so does a LockedActive one,
    // which locksAsADimension does accept.
    return box.state() == Typed || box.state() == Locked;
}

bool CLuInputBase::locksAsADimension(const CLuDynamicInputTracker* tracker, const CLuDynamicInputBox& box)
{
    const eState state = box.state();
    return (state == Typed || state == Locked || state == LockedActive) && tracker &&
           !tracker->GetSwitchToPointerInput() && !tracker->GetSwitchToPolarInput() && !tracker->isCustomDimInput();
}
