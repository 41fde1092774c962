#pragma once

#include "dyninput/LuDynamicInputValues.h"

#include <memory>
#include <optional>
#include <vector>

class CLuDynamicInputBox;
class CLuDynamicInputTracker;
class CLuString;
class CLuUnitsFormatter;
class QEvent;
class QKeyEvent;

/// What a value box knows of the input that owns it: the box asks it about keys, hands it the accepted request and
/// tells it of keywords. Every input of dynamic input derives from it, and knows the tracker of its document, which
/// made it and owns it; an input made without one does nothing that needs it. An input is always deleted as itself,
/// never through this base.
class CLuInputBase {
public:
    /// The tracker of the input's document; null for an input made on its own.
    CLuDynamicInputTracker* tracker() const { return m_tracker; }
    /// Expires with the input, so that a box that outlives it can tell.
    std::weak_ptr<CLuInputBase* const> lifetime() const { return m_lifetime; }

    /// What `accept` did with the request.
    enum AcceptResult : int {
        /// Nothing: the box goes back to Live and the key goes on to the line edit.
        kNotAccepted = 0,
        /// The request was answered, or the key otherwise used up.
        kAnswered = 1,
        /// The request was not answered; text boxes get their text before typing back.
        kRefused = 2,
    };

    /// True when the input took the key, which the box then does not type. `key` is the event's key, or '@', '#' or
    /// '*' when that is the character it typed.
    virtual bool validateInputBoxKey(QEvent* event, int key) = 0;
    /// Turns the boxes into the answer of the waiting request; an AcceptResult.
    virtual int accept() = 0;
    /// The text of a box changed, and the box has noted whether it is a keyword of the request.
    virtual void updateInputForKeyword() = 0;
    /// The cursor follows a value that the user locked.
    virtual bool isLockedStrictly() = 0;

    // Where the boxes of one input differ from the others. A box asks its input, whose kind it does not know; each
    // answer has the rule of most boxes as its default.

    /// What a box does with Tab, once the input has had its say.
    enum class TabRule : int {
        /// The box checks its value and lets the focus move on to the next box, which locks the value.
        kMoveOn,
        /// The box takes back the value it had before typing and stays current.
        kStay,
        /// The input has dealt with the box: the key goes on to the line edit after a tracker update.
        kPassOn,
    };
    virtual TabRule tabRule(CLuDynamicInputBox& box, QKeyEvent* key);
    /// Whether a text that the box cannot read in its units still answers the request, as the command line reads it
    /// itself. The input may first give the box back a value that it can read.
    virtual bool acceptsUnreadText(CLuDynamicInputBox& box);
    /// Whether leaving the box, by the keyboard or by a click, locks what it holds.
    virtual bool locksOnLeaving(const CLuDynamicInputBox& box);
    /// Whether a typed box that the right button leaves pauses the updates of the input's boxes.
    virtual bool pausesWhenLeftForAMenu() const { return false; }
    /// Whether a key with Shift held makes the box typed, as the key alone does.
    virtual bool typesShiftedKeys() const { return true; }
    /// Whether the keys typed into the box belong to the command line.
    virtual bool leavesKeysToTheCommandLine() const { return false; }
    /// Whether the box stays where it is when the cursor comes onto it, rather than moving out of its way.
    virtual bool staysUnderTheCursor() const { return false; }
    /// Whether Escape in a typed box gives it back the value it had before the typing.
    virtual bool restoresOnEscape() const { return true; }
    /// Whether the box suggests commands while a command name is typed into it.
    virtual bool suggestsCommands() const { return false; }

protected:
    explicit CLuInputBase(CLuDynamicInputTracker* tracker = nullptr) : m_tracker(tracker) {}
    CLuInputBase(const CLuInputBase&) = delete;
    CLuInputBase& operator=(const CLuInputBase&) = delete;
    ~CLuInputBase() = default;

    // Walks over the boxes of an input that every input needs. All of them pass over placeholders.

    /// A shown box is Locked or LockedActive.
    static bool hasStrictLock(const std::vector<CLuDynamicInputBox*>& boxes);
    /// A shown box holds the cursor: Typed, Locked, LockedActive or Invalid.
    static bool hasLock(const std::vector<CLuDynamicInputBox*>& boxes);
    /// A shown box is Typed or Invalid.
    static bool hasBoxOpenForEditing(const std::vector<CLuDynamicInputBox*>& boxes);
    /// A shown box is Active, Typed, LockedActive or Invalid.
    static bool hasBoxTakingKeys(const std::vector<CLuDynamicInputBox*>& boxes);
    static bool hasShownBox(const std::vector<CLuDynamicInputBox*>& boxes);
    /// The first box that is Active, Typed, LockedActive or Invalid; -1 for none.
    static int activeBoxIndex(const std::vector<CLuDynamicInputBox*>& boxes);
    /// One record a box, in the boxes' order.
    static std::vector<CLuDynamicInputSettings> settingsOf(const std::vector<CLuDynamicInputBox*>& boxes);
    /// Hands the key to the first shown Typed box; false when there is none.
    static bool sendToTypedBox(const std::vector<CLuDynamicInputBox*>& boxes, QKeyEvent* event);
    /// Hides every box, last first, and deletes it once its own handlers have returned; empties the list.
    static void hideAndDeleteLater(std::vector<CLuDynamicInputBox*>& boxes);
    /// Hides and deletes every box at once; empties the list.
    static void deleteNow(std::vector<CLuDynamicInputBox*>& boxes);
    /// Puts saved records back into the boxes they were taken from, each into the box of its place and kind; nothing
    /// when the boxes are no longer the ones that were saved. With `allLive` every box comes back Live. A box that was
    /// waiting for typing becomes current again, the last of them with the focus.
    static void restoreBoxes(const std::vector<CLuDynamicInputBox*>& boxes,
                             const std::vector<CLuDynamicInputSettings>& records, bool allLive);
    /// An angle written in the drawing's angle units, as the plain number of radians that an angle box takes back;
    /// none without a formatter or when the text does not read as an angle.
    static std::optional<CLuString> angleAsRadians(const CLuUnitsFormatter* formatter, const CLuString& text);
    /// A restored box that was waiting for typing, or held what the user was typing, becomes current again and takes
    /// the focus, its text selected; its state stays, so that the cursor does not write over a typed value.
    static void takeFocusIfWaiting(CLuDynamicInputBox& box);
    /// A new request starts without the switches between box layouts that the last one asked for, unless the tracker
    /// keeps them.
    static void clearPendingSwitches(CLuDynamicInputTracker& tracker);
    /// The lock rule of the boxes on an object's dimensions: a typed or locked value is locked on leaving, but not
    /// while the boxes switch to coordinates or polar values, nor in boxes that a command described.
    static bool locksAsADimension(const CLuDynamicInputTracker* tracker, const CLuDynamicInputBox& box);

private:
    CLuDynamicInputTracker* m_tracker;
    std::shared_ptr<CLuInputBase* const> m_lifetime = std::make_shared<CLuInputBase* const>(this);
};
