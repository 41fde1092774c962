// How a value box routes the keys, input methods and focus changes that reach it: some keys belong to the command
// line, some switch or lock boxes, some accept the request, the rest is typing.

#include "core/host/LuCustomEvent.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/LuInputBase.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/completion/LuAutocompleteHandler.h"
#include "dyninput/completion/LuAutocompleteOptions.h"
#include "dyninput/completion/LuAutocompleteProxyModel.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/database/values/OdUnitsFormatter.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/geometry/OdGeConstants.h"
#include "trackers/tables/LuTableEditQuery.h"
#include "widgets/units/LuUnitText.h"

#include <QApplication>
#include <QCursor>
#include <QInputMethodEvent>
#include <QItemSelection>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <utility>

using namespace LuDynamicInputValues;

namespace {

/// The modal window that stands above the widget, so that no key of the user's reaches the widget; null when there
/// is none or the widget lies in it.
QWidget* modalWindowAbove(const QWidget& widget)
{
    // Walks from the widget up through its parents. Without a modal window the loop does not run
    // and the null pointer itself is returned, so a caller tests just one result.
    QWidget* modal = QApplication::activeModalWidget();
    for (const QWidget* within = &widget; modal && within; within = within->parentWidget())
        if (within == modal)
            return nullptr;
    return modal;
}

// Typed and Invalid are left out on purpose: event() keeps shortcut keys for the text in those
// states and gives them to the application in these two.
bool isEditableState(eState state)
{
    return state == Active || state == LockedActive;
}

/// Blanks belong to the typed text rather than ending it, as the running evaluation reads it, or else the request.
bool whiteSpaceIgnored()
{
    return CLuDynamicInputUtils::answerParser().IsWhiteSpaceIgnored();
}

/// An expression in parentheses takes blanks until its parentheses balance and the cursor has passed the last one.
bool expressionGoesOn(const QString& text, int cursor)
{
    // With "(1+2" the counts differ, so a blank is typed. With "(1+2)" the last parenthesis is at
    // 4: a cursor at 4 still types a blank, a cursor at 5 ends the expression.
    return text.count(u'(') != text.count(u')') || cursor <= text.lastIndexOf(u')');
}

// The text of the entry up to its first blank; whatever follows the blank is for display and never
// reaches the box or the answer.
QString suggestionName(const QModelIndex& index)
{
    return index.data(Qt::DisplayRole).toString().section(u' ', 0, 0);
}

/// An angle of more than a whole turn, less the whole turns above one: 450 degrees become 90, and 720 become 360,
/// as a full turn itself stays what it is.
double withinOneTurn(double angle)
{
    // Negative angles, and anything up to and including a full turn, come back unchanged. The
    // negated test sends a NaN the same way.
    if (!(angle > kTwoPi))
        return angle;
    const double rest = std::fmod(angle, kTwoPi);
    return rest > 0 ? rest : kTwoPi;
}

/// What the user does to a box, and its painting: all that a box without a tracker leaves undone. Its life as an
/// object goes on, so that it can still be deleted later.
bool isUserFacing(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Paint:
    case QEvent::Show:
    case QEvent::Hide:
        return true;
    default:
        return false;
    }
}

// A container that is not null implies a handler, which is why filterCompletionKeys uses the
// handler without a test of its own once it has the container.
CLuAutocompleteContainer* completionContainer()
{
    CLuAutocompleteHandler* handler = CLuAutocompleteHandler::getInstance();
    return handler ? handler->getAutocompleteContainer() : nullptr;
}

} // namespace

// The event is posted, not sent, so the trackers are updated after the current handler is done
// with the box. The event queue owns and deletes the event; without a main window nothing is
// created.
void CLuDynamicInputBox::postUpdateRequest() const
{
    if (QWidget* receiver = GetLuSystemServices()->GetMainWindow())
        QCoreApplication::postEvent(receiver, new CLuCustomEvent(LuEvent::kUpdateTrackers, m_document));
}

// The key is delivered at once and stays the caller's. Without a frame or a focus widget in it the
// key is dropped, and callers treat it as used up all the same.
void CLuDynamicInputBox::sendToCommandLine(QKeyEvent* key) const
{
    const CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame();
    if (QWidget* commandLine = frame ? frame->GetFocusWidget() : nullptr)
        QCoreApplication::sendEvent(commandLine, key);
}

bool CLuDynamicInputBox::leavesKeysToTheEditedTable() const
{
    return m_document && IsTableEditActive(m_document) && !m_document->GetCommandState()->IsCommandActive();
}

// Qt runs this before event(), and the order of the tests matters: the awaited modal window, other
// watched objects, a missing tracker, the mouse, an edited table, the suggestion list, and then
// the box's own keys. True ends the event here; false lets it go on to event() and
// keyPressEvent().
bool CLuDynamicInputBox::eventFilter(QObject* watched, QEvent* event)
{
    // The awaited window is watched for this one event. The zero timer lets its hiding finish
    // before the keyword list is tried again, and false lets the window handle the event itself.
    if (watched == m_modalAwaited && event->type() == QEvent::Hide) {
        watched->removeEventFilter(this);
        m_modalAwaited = nullptr;
        QTimer::singleShot(0, this, &CLuDynamicInputBox::slot_timerShowKeywordList);
        return false;
    }
    if (watched != this)
        return CLuQtUnitLineEdit::eventFilter(watched, event);
    // A box that outlives its tracker stays inert.
    CLuDynamicInputTracker* owner = tracker();
    if (!owner)
        return isUserFacing(event->type());
    if (LuDynamicInputMouse::isMouseEvent(*event))
        return m_mouse.route(*static_cast<QMouseEvent*>(event), m_document ? m_document->GetViewWidget() : nullptr,
                             [this] { return takesPressForEditing(); });

    // Null for anything but a press, so key releases run past the tests below and reach event().
    auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    if (key && leavesKeysToTheEditedTable()) {
        sendToCommandLine(key);
        return true;
    }
    // Has to come before filterKeyPress even when it returns false, because it cuts an untouched
    // suggestion off the text that the accept check then reads.
    if (key && filterCompletionKeys(key))
        return true;
    // An event let through here is not yet accepted: event() makes the same check for keys and
    // ignores them.
    if (!owner->validateTracker())
        return false;
    if (event->type() == QEvent::Enter) {
        moveFromUnderTheCursor();
        return false;
    }
    return key && filterKeyPress(key);
}

bool CLuDynamicInputBox::takesPressForEditing() const
{
    // Invalid counts too, since a refused text is still being put right. An Active box has no
    // typing to protect.
    return hasFocus() && (m_state == Typed || m_state == LockedActive || m_state == Invalid);
}

// The flag is cleared at each key that gets here, so it tells whether the latest one deleted
// something. slot_handleSelectionChanged reads it and then offers nothing, or the suggestion would
// return as fast as the user deletes it.
bool CLuDynamicInputBox::filterCompletionKeys(QKeyEvent* key)
{
    m_keysDeleted = false;
    // Example: "LI" was typed and "LINE" offered with "NE" selected. Enter, Return or Space cuts
    // the text at the selection's start, 2, and "LI" is answered. Other keys leave m_tailSuggested
    // as it is, as the exchange is not reached.
    const bool ends = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
    // Only a suggestion that the user moved to is taken; one that was merely offered goes with what was typed.
    if (ends && std::exchange(m_tailSuggested, false) && hasSelectedText() && selectionEnd() == text().size()) {
        const QSignalBlocker quiet(this);
        setText(text().left(selectionStart()));
    }
    CLuAutocompleteHandler* handler = CLuAutocompleteHandler::getInstance();
    CLuAutocompleteContainer* container = completionContainer();
    if (!m_autoCompletionAttached || !container)
        return false;

    // While the menu counts as shown, slot_handleSelectionChanged puts no suggestion into the
    // text, so a key press ends that condition first.
    container->setMenuShown(false);
    const bool listShown = handler->isAutoCompleteListVisible();
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // An open list uses these keys up. Otherwise Tab would change boxes and Up and Down would
        // go to the command line, as filterKeyPress has it.
        if (listShown && container->listView()) {
            QCoreApplication::sendEvent(container->listView(), key);
            return true;
        }
        break;
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Closing the list does not use the key up: the same press goes on to filterKeyPress and
        // accepts or escapes there.
        if (listShown) {
            tracker()->dropSavedState();
            container->hideList();
        }
        container->popWidgetFromAutocomplete(this);
        break;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        m_keysDeleted = true;
        break;
    default:
        break;
    }
    return false;
}

void CLuDynamicInputBox::moveFromUnderTheCursor()
{
    // Used without a null test: eventFilter calls this only after it has found a tracker.
    const CLuDynamicInputTracker* owner = tracker();
    if ((input() && input()->staysUnderTheCursor()) || owner->isControlOpenedForEditing())
        return;
    // In the view's coordinates. A prompt at (200, 100) gives (200, 70) and, with the final
    // offset, a box at (210, 80). Without a prompt place the offset is taken from the cursor;
    // without a view the box stays where it is.
    QPoint place;
    if (owner->getPromptLocation(place))
        place.ry() -= 30;
    else if (const QWidget* view = m_document ? m_document->GetViewWidget() : nullptr)
        place = view->mapFromGlobal(QCursor::pos());
    else
        return;
    move(place + QPoint(10, 10));
}

// Returns true when the key is used up. With false it goes on to keyPressEvent, which decides
// whether it counts as typing.
bool CLuDynamicInputBox::filterKeyPress(QKeyEvent* key)
{
    if ((input() && input()->leavesKeysToTheCommandLine()) || key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
        isHidden()) {
        // The history of the command line, or no box to type into.
        sendToCommandLine(key);
        return true;
    }
    // keyPressEvent ignores the key under the same flag, and Qt then offers it to the parent
    // widget.
    if (m_keysToDrawingArea)
        return false;

    const QString typed = key->text();
    // Keeps the owner from being asked twice about one marker. A box already Typed skips the first
    // question and comes to the one at the end of the method.
    bool ownerAsked = false;
    if (typed == "#" || typed == "*" || typed == "@") {
        if (m_inputType != RelativeMark && m_state != Typed) {
            ownerAsked = true;
            if (filterMarkerKey(key, typed.at(0).unicode()))
                return true;
        }
    } else if (typed == "," || typed == "<") {
        // The value has to be readable before a separator may leave it. Only an X coordinate is
        // refused on the spot, with its text selected for overtyping; for other boxes the owner
        // decides in validateInputBoxKey.
        validateValue();
        if (!isValid() && m_inputType == CoordX) {
            setState(Invalid);
            selectAll();
            return true;
        }
        if (filterMarkerKey(key, typed.at(0).unicode()))
            return true;
    } else if (key->key() == Qt::Key_Space) {
        if (key->modifiers() & Qt::ShiftModifier) {
            key->setAccepted(false);
            return false;
        }
        // Space is Enter unless a blank belongs to the text: inside an unfinished expression, or
        // in a String box while blanks are ignored. A text that starts with a parenthesis is
        // judged by the expression alone, whatever the type of the box.
        const QString shown = text();
        const bool typesBlank = shown.startsWith(u'(') ? expressionGoesOn(shown, cursorPosition())
                                                       : m_inputType == String && whiteSpaceIgnored();
        if (!typesBlank)
            return filterAccept(key);
    }

    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return filterTab(key);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return filterAccept(key);
    case Qt::Key_Escape:
        if (filterEscape())
            return true;
        break;
    default:
        break;
    }

    // Layouts that need a modifier for these characters still reach the owner.
    if (!ownerAsked && (typed == "@" || typed == "#" || typed == "*") && m_inputType != RelativeMark && input())
        return input()->validateInputBoxKey(key, typed.at(0).unicode());
    return false;
}

// When there is no owner or it declines, the caller goes on and the character may still be typed.
// Only a marker that was taken asks for an update and realigns the boxes.
bool CLuDynamicInputBox::filterMarkerKey(QKeyEvent* key, int marker)
{
    if (!input() || !input()->validateInputBoxKey(key, marker))
        return false;
    postUpdateRequest();
    realignPointerBoxes();
    return true;
}

bool CLuDynamicInputBox::filterTab(QKeyEvent* key)
{
    CLuInputBase* owner = input();
    // Without an owner the box behaves as for kMoveOn.
    switch (owner ? owner->tabRule(*this, key) : CLuInputBase::TabRule::kMoveOn) {
    case CLuInputBase::TabRule::kStay:
        // Staying gives up a typed value for the previous one and selects the text, so that the
        // next key replaces it.
        if (m_state == Typed)
            setValue(m_previousValue, true);
        setState(Active);
        selectAll();
        return true;
    case CLuInputBase::TabRule::kPassOn:
        postUpdateRequest();
        return false;
    case CLuInputBase::TabRule::kMoveOn:
        break;
    }
    // Moving on requires a valid value. A lone "." is refused by name, even where the check lets
    // it pass. True keeps the focus in the refused box.
    validateValue();
    if (!isValid() || text() == ".") {
        setState(Invalid);
        selectAll();
        return true;
    }
    postUpdateRequest();
    realignPointerBoxes();
    // The focus moves on to the next box, whose focus-in and this box's focus-out lock the value.
    return false;
}

// Three chances in turn: the unit check, the hexadecimal reading of an Integer box, and the
// owner's word. Without an owner the first two decide.
bool CLuDynamicInputBox::passesAcceptCheck()
{
    validateValue();
    if (isValid())
        return true;
    // Only the success flag counts; the number read is thrown away. "1F" fails as a decimal but
    // passes here, as does "FFFFFFFF", while nine digits such as "1FFFFFFFF" overflow 32 bits and
    // fail.
    bool hexadecimal = false;
    if (m_inputType == Integer && (text().toUInt(&hexadecimal, 16), hexadecimal))
        return true;
    CLuInputBase* owner = input();
    return owner && owner->acceptsUnreadText(*this);
}

bool CLuDynamicInputBox::filterAccept(QKeyEvent*)
{
    if (!passesAcceptCheck()) {
        setState(Invalid);
        selectAll();
        return true;
    }
    // Becomes null if accept() deletes the box, so that the answered case can tell before it
    // touches a member.
    const QPointer<CLuDynamicInputBox> alive(this);
    switch (input() ? input()->accept() : int(CLuInputBase::kNotAccepted)) {
    // False lets the key go on to keyPressEvent, where the line edit gets its ordinary Return
    // handling.
    case CLuInputBase::kNotAccepted:
        setState(Live);
        return false;
    case CLuInputBase::kAnswered:
        // The box stays typed for its owner, but its entry is over: typing on begins the next one. An answer that ended
        // the request may have taken its boxes with it.
        if (alive)
            m_lockedText.reset();
        return true;
    case CLuInputBase::kRefused:
        // Nothing typed, nothing to give back: the text shown stays.
        if (keepsTextOnLock(m_inputType) && m_lockedText)
            setText(*m_lockedText);
        // Set after the text is given back, because a state that is not an entry lets go of the
        // kept text.
        setState(Active);
        return true;
    default:
        return false;
    }
}

bool CLuDynamicInputBox::filterEscape()
{
    // When any of these holds, Escape is not used up here and goes on to keyPressEvent.
    if ((m_state != Typed && m_state != Invalid) || (input() && !input()->restoresOnEscape()) ||
        staysUnlockedOnLeaving(m_inputType))
        return false;
    setValue(m_previousValue, true);
    // Going back to Invalid would mark the restored value as refused, so Active takes its place.
    // If the state gone back to is Typed, the box is still an entry and a second Escape passes
    // through here again.
    if (m_previousState == Invalid)
        m_previousState = Active;
    setState(m_previousState);
    resizeControl();
    return true;
}

bool CLuDynamicInputBox::event(QEvent* event)
{
    CLuDynamicInputTracker* owner = tracker();
    if (!owner && isUserFacing(event->type()))
        return false;
    if (!owner)
        return CLuQtUnitLineEdit::event(event);
    const QEvent::Type type = event->type();
    // An ignored key is offered to the parent widget, so it is not lost when the tracker is no
    // longer valid.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && !owner->validateTracker()) {
        event->ignore();
        return false;
    }
    // Qt sends this before a shortcut fires. If it is accepted, the key arrives as an ordinary
    // press; if ignored, the shortcut may run. Undo is noted in either case.
    if (type == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo)) {
            // The last relative polar answer is taken back with the drawing's step.
            owner->takeBackRelativePolarAnswer();
        }
        // A current box leaves shortcuts to the application; any other takes the key itself.
        if (isEditableState(m_state))
            event->ignore();
        else
            event->accept();
        return true;
    }
    return CLuQtUnitLineEdit::event(event);
}

void CLuDynamicInputBox::typeByUser()
{
    changeState(Typed, Typist::kUser);
}

void CLuDynamicInputBox::typeByUserAndTakeTheFocus()
{
    if (m_state == Typed) {
        // filterAccept drops the kept text once an answer is taken, although the box stays Typed.
        // The text is recorded again here, before this key changes it; one still held is left
        // alone.
        keepTextToGoBackTo();
        return;
    }
    // The state goes first: focusInEvent leaves a Typed box as it is but would turn a Live one
    // Active.
    typeByUser();
    setFocus(Qt::OtherFocusReason);
    activateWindow();
}

// Gets the keys that the event filter let through. Where a key counts as typing, the state changes
// before the base edits the text, because on_textChanged looks for keywords only in a Typed or
// LockedActive box.
void CLuDynamicInputBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (m_keysToDrawingArea || (key == Qt::Key_Space && (modifiers & Qt::ShiftModifier))) {
        event->ignore();
        return;
    }
    // Shifted keys skip the probe below and count as typing outright, unless the owner says it
    // does not type them.
    if ((modifiers & Qt::ShiftModifier) && (!input() || input()->typesShiftedKeys())) {
        typeByUser();
        CLuQtUnitLineEdit::keyPressEvent(event);
        event->accept();
        return;
    }
    // Combinations with Control edit or copy through the base without making the box Typed here.
    if (modifiers & Qt::ControlModifier) {
        CLuQtUnitLineEdit::keyPressEvent(event);
        return;
    }

    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Shift:
        CLuQtUnitLineEdit::keyPressEvent(event);
        return;
    // Code 0 is what Qt reports when text comes without a known key, as from a compose sequence,
    // so it counts as typing.
    case Qt::Key_Backspace:
    case 0:
        typeByUser();
        CLuQtUnitLineEdit::keyPressEvent(event);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CLuQtUnitLineEdit::keyPressEvent(event);
        event->accept();
        return;
    case Qt::Key_Space:
        // Where blanks are ignored, Space goes on to the probe like any other character and can
        // begin the typing.
        if (!whiteSpaceIgnored()) {
            CLuQtUnitLineEdit::keyPressEvent(event);
            event->accept();
            return;
        }
        break;
    // These keys put no text into an empty line edit, so the probe would miss them; they are named
    // here instead.
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
        typeByUserAndTakeTheFocus();
        CLuQtUnitLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }

    // Only a key that types something makes the box Typed.
    QLineEdit probe(m_document ? m_document->GetViewWidget() : nullptr);
    // The throwaway line edit gets a copy, so the original event keeps its accepted flag. "5"
    // leaves "5" in the probe and begins the typing; a function key leaves it empty and goes no
    // further.
    QKeyEvent copy(event->type(), key, modifiers, event->text(), event->isAutoRepeat(), event->count());
    QCoreApplication::sendEvent(&probe, &copy);
    if (probe.text().isEmpty())
        return;
    typeByUserAndTakeTheFocus();
    CLuQtUnitLineEdit::keyPressEvent(event);
}

void CLuDynamicInputBox::inputMethodEvent(QInputMethodEvent* event)
{
    // Composed text begins the typing as a key does: Escape then brings back what the box showed before it.
    typeByUser();
    CLuQtUnitLineEdit::inputMethodEvent(event);
    // Text still being composed is not part of text(), so it is added for the measuring: with "12"
    // in the box and "3" being composed, the width is taken for "123".
    const QString composed = event->commitString().isEmpty() ? text() + event->preeditString() : event->commitString();
    if (!event->preeditString().isEmpty())
        if (CLuDynamicInputTracker* owner = tracker())
            owner->m_bInputMethodActive = true;
    resize(widthFor(composed, false), height());
    realignPointerBoxes();
}

void CLuDynamicInputBox::focusInEvent(QFocusEvent* event)
{
    // A focus that returns from a popup, such as the box's own menu, leaves the state alone.
    if (event->reason() != Qt::PopupFocusReason) {
        raise();
        // Reached by keyboard, a locked box stays locked and becomes the current one, its text
        // selected for overtyping. A click on it falls to the next branch, which gives up the
        // lock.
        if (m_state == Locked && event->reason() != Qt::MouseFocusReason) {
            setState(LockedActive);
            selectAll();
        } else if (m_state != LockedActive && m_state != Typed && m_state != Invalid) {
            // What the user typed, valid or not, stays typed: as Active the next cursor move would write over it.
            const CLuDynamicInputTracker* owner = tracker();
            const bool typing = owner && (owner->GetSwitchToKeywordInput() || owner->GetInternalSwitch());
            setState(typing ? Typed : Active);
        }
    }
    m_editable = true;
    updateIcons();
    if (m_lookDirty)
        updatePreferences();
    // Takes back the read-only setting that focusOutEvent made when the box was left.
    setReadOnly(false);
    CLuQtUnitLineEdit::focusInEvent(event);
}

// The reason, the mouse buttons and the widgets on the screen decide together what leaving means.
// Several cases return early with the entry kept; locking happens only while the tracker reports
// its inputs visible.
void CLuDynamicInputBox::focusOutEvent(QFocusEvent* event)
{
    CLuDynamicInputTracker* owner = tracker();
    if (!owner)
        return;
    const Qt::FocusReason reason = event->reason();
    // For any other reason, such as a window change or a popup, the state is saved now, before the
    // code below can alter it.
    const bool byUser = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                        reason == Qt::BacktabFocusReason || reason == Qt::OtherFocusReason;
    if (!byUser)
        owner->saveStateAsTheFocusLeaves(CLuDynamicInputTracker::FocusGoesTo::AnotherWindow);
    owner->setFocusOut(false);

    const Qt::MouseButtons buttons = QApplication::mouseButtons();
    // The comparison is exact: a right button held together with another one does not count as a
    // right click.
    if (buttons == Qt::RightButton && m_state == Typed) {
        // A right click on the box itself opens its menu and keeps the entry.
        if (rect().contains(mapFromGlobal(QCursor::pos())))
            return;
        // A box that no request waits for any more holds nothing of a kind.
        if (!requestWaits())
            m_inputType = None;
        setState(Active);
        if (input() && input()->pausesWhenLeftForAMenu())
            owner->setFocusOut(true);
    } else if (buttons == Qt::MiddleButton) {
        // The middle button ends the typing but returns before the locking below, so the box is
        // neither locked nor made read-only.
        if (m_state == Typed)
            setState(Active);
        owner->saveStateAsTheFocusLeaves(CLuDynamicInputTracker::FocusGoesTo::TheView);
        if (!owner->isLockedStrictly())
            owner->SetSwitchToKeywordInput(false);
        return;
    }

    QWidget* view = m_document ? m_document->GetViewWidget() : nullptr;
    if (m_document && m_document->GetActiveView()) {
        const QPoint cursor = QCursor::pos();
        // If a value box is found at this corner, nothing covers it and the three-point test is
        // skipped. Otherwise one point showing neither this box nor the view is enough to return.
        // With a view present this includes null, which Qt gives over another application's
        // window.
        QWidget* atCorner = QApplication::widgetAt(mapToGlobal(rect().topLeft()));
        if (!atCorner || !atCorner->objectName().contains("CLuDynamicInputBox", Qt::CaseInsensitive)) {
            // Another window came over the box.
            for (QWidget* over :
                 {atCorner, QApplication::widgetAt(mapToGlobal(rect().bottomRight())), QApplication::widgetAt(cursor)})
                if (over != this && over != view)
                    return;
        }
    }

    if (owner->checkInputVisibility()) {
        // The application lost its active window while the cursor is off the view: the state is
        // kept, and a box that is not merely Active asks for its window back.
        if (reason == Qt::ActiveWindowFocusReason && QApplication::widgetAt(QCursor::pos()) != view) {
            if (m_state != Active)
                activateWindow();
            CLuQtUnitLineEdit::focusOutEvent(event);
            return;
        }
        if (staysUnlockedOnLeaving(m_inputType)) {
            CLuQtUnitLineEdit::focusOutEvent(event);
            return;
        }
        // Done before the state changes, so that a box about to be locked already shows the angle
        // it will hold. Text that does not parse is left as typed.
        if (isAngleBox(m_inputType) && formatter() &&
            formatter()->database()->get(OdVar::AUNITS) != OdUnitsFormatter::kSurveyors) {
            const LuUnitText angles{formatter(), LuUnitType::kAngle};
            if (const std::optional<double> angle = angles.parse(text())) {
                // The reader brings the angle into one turn; the box takes off only the turns above the first.
                double typed = 0;
                // Example: 400 degrees read with its sign exceeds one turn and becomes 40, while
                // 30 degrees takes the value that parse() gave.
                const bool turns =
                    formatter()->ParseSignedAngle(typed, text(), angles.units) == LuResult::kNormal && typed > kTwoPi;
                setValue(turns ? withinOneTurn(typed) : *angle, true);
            }
        }
        if (reason != Qt::PopupFocusReason) {
            const bool lock = input() ? input()->locksOnLeaving(*this) : m_state == Typed || m_state == Locked;
            const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                    reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
            // Live unless a rule locks it. Without an owner, a Typed box left by Tab becomes
            // Locked and an untouched Active one becomes Live. A mouse click locks a LockedActive
            // box, or a Typed one if the left button alone is down.
            eState next = Live;
            if (lock && !owner->GetSwitchToKeywordInput() && m_inputType != DimLengthOnly &&
                m_inputType != DimAngleOnly && byKeyboard)
                next = Locked;
            else if (reason == Qt::MouseFocusReason && m_state == LockedActive)
                next = Locked;
            else if (reason == Qt::MouseFocusReason && m_state == Typed && buttons == Qt::LeftButton)
                next = Locked;
            setState(next);
        }
        updateIcons();
        if (m_lookDirty)
            updatePreferences();
        // Follows the state change, since the state decides which buttons show and they take part
        // in the width.
        resizeControl();
        m_editable = false;
        setReadOnly(true);
        CLuQtUnitLineEdit::focusOutEvent(event);
        return;
    }

    bool hidList = false;
    if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason) {
        CLuAutocompleteHandler* handler = CLuAutocompleteHandler::getInstance();
        if (handler && handler->isAutoCompleteListVisible()) {
            handler->hideAutoCompleteContainer();
            hidList = true;
        }
        // From here on filterKeyPress and keyPressEvent let keys pass by. Nothing in the focus
        // handlers clears the flag; that takes setFocusWhenCursorOnGA.
        m_keysToDrawingArea = true;
    }
    CLuQtUnitLineEdit::focusOutEvent(event);
    if (reason != Qt::MouseFocusReason)
        return;
    if (QApplication::widgetAt(QCursor::pos()) != view) {
        if (m_state != Active)
            activateWindow();
        return;
    }
    activateWindow();
    // A click that closed the suggestion list did only that, so the state of the box is kept.
    if (!hidList)
        setState(Active);
}

void CLuDynamicInputBox::showEvent(QShowEvent* event)
{
    if (odGetVar(OdVar::DYNMODE) > 0)
        CLuQtUnitLineEdit::showEvent(event);
}

void CLuDynamicInputBox::hideEvent(QHideEvent* event)
{
    // Done in the handler, so that no caller hiding the box has to close the suggestion list
    // itself.
    if (CLuAutocompleteHandler* handler = CLuAutocompleteHandler::getInstance())
        handler->hideAutoCompleteContainer();
    CLuQtUnitLineEdit::hideEvent(event);
}

void CLuDynamicInputBox::on_textChanged(const QString& shown)
{
    // Once a change is signalled, the end of the text no longer counts as an offered suggestion.
    // slot_handleSelectionChanged sets the flag after a change it made with signals blocked.
    m_tailSuggested = false;
    resizeControl();
    if (m_autoCompletionAttached)
        slot_timerEvent();

    // Values that the owner shows in a Live or Active box are not searched for keywords.
    if (m_state == Typed || m_state == LockedActive) {
        QString typed = shown;
        // Trailing blanks do not count for the keyword: "LINE  " is looked up as "LINE". An
        // expression in parentheses keeps its blanks.
        if (!typed.startsWith(u'('))
            while (typed.endsWith(u' '))
                typed.chop(1);
        CLuDynamicInputTracker* owner = tracker();
        const bool ownerLocked = input() && input()->isLockedStrictly();
        m_keywordEntered = owner && !ownerLocked && owner->isValidKeyword(typed);
        // A keyword typed into a value box would fail the unit check, so the check is off for as
        // long as the text is one.
        options().validate = !m_keywordEntered && !isTextLike(m_inputType);
        if (input())
            input()->updateInputForKeyword();
    }
    updateIcons();
    if (m_lookDirty)
        updatePreferences();
}

void CLuDynamicInputBox::onEditingFinished()
{
    // Brings the unit check back after a keyword had switched it off; text-like boxes stay without
    // it.
    options().validate = !isTextLike(m_inputType);
}

void CLuDynamicInputBox::slot_timerShowKeywordList()
{
    const CLuDynamicInputTracker* owner = tracker();
    if (!owner || !owner->m_bKeywordListPending)
        return;
    // A posted key reaches the box even behind a modal window, and the list would open over that window: it opens
    // once the window has gone.
    if (QWidget* modal = modalWindowAbove(*this)) {
        // eventFilter calls this slot again when the window hides. The test is then repeated, so
        // modal windows lying over one another are waited for in turn.
        m_modalAwaited = modal;
        modal->installEventFilter(this);
        return;
    }
    // The command line opens the keyword list on Down.
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
}

void CLuDynamicInputBox::slot_timerEvent()
{
    CLuAutocompleteContainer* container = completionContainer();
    if (!m_autoCompletionAttached || !container)
        return;
    // The container may be serving another box, or none after popWidgetFromAutocomplete, so this
    // box claims it before the list is filled.
    if (container->servedWidget() != this)
        container->pushWidgetInAutocomplete(this);
    if (!m_textSetByProgram)
        container->displayList(text(), false);
}

void CLuDynamicInputBox::slot_itemEntered(const QModelIndex& index)
{
    // Pointing at an entry lifts the hold that a deletion put on suggestions.
    if (index.isValid())
        m_keysDeleted = false;
}

void CLuDynamicInputBox::slot_handleSelectionChanged(const QItemSelection& selection)
{
    CLuAutocompleteContainer* container = completionContainer();
    if (!m_autoCompletionAttached || !container)
        return;
    if (selection.isEmpty() || selection.indexes().isEmpty()) {
        // Without a selected entry no suggestion may stand for the typed text any more.
        if (m_inputType == Keyword)
            m_dynamicText.clear();
        return;
    }
    const bool byKeyboard = container->isKeyboardSelection();
    // After a deletion nothing is offered, not even for a keyboard selection. With automatic
    // suggestion switched off, a keyboard selection still goes through.
    if (m_keysDeleted || (!LuAutocompleteOptions::isOn(LuAutocompleteOptions::Switch::AutoSuggestion) && !byKeyboard))
        return;

    const QString suggestion = suggestionName(selection.indexes().first());
    const QString typed = container->filterModel()->filterText();
    // An entry that does not start with the typed text cannot complete it in place, so it is kept
    // beside the text, which stays as typed.
    if (!suggestion.startsWith(typed, Qt::CaseInsensitive) && !byKeyboard) {
        setDynamicText(suggestion);
        return;
    }
    m_dynamicText.clear();
    if (container->isMenuShown()) {
        activateWindow();
        return;
    }
    {
        // With signals on, on_textChanged would run and list again for the full suggestion as
        // though the user had typed it.
        const QSignalBlocker quiet(this);
        setText(suggestion);
    }
    // With "LI" typed and "LINE" suggested, the selection starts at 2 and covers "NE", so typing
    // on replaces it.
    setSelection(typed.length(), suggestion.length() - typed.length());
    // An entry chosen by keyboard is the user's own and survives Enter; one that came by itself is
    // cut off by filterCompletionKeys.
    m_tailSuggested = !byKeyboard;
}

void CLuDynamicInputBox::slot_processSearchItem(const QModelIndex& index)
{
    CLuAutocompleteContainer* container = completionContainer();
    // Only a press of the left button chooses an entry here; any other activation is left out.
    if (!m_autoCompletionAttached || !container || QApplication::mouseButtons() != Qt::LeftButton)
        return;
    container->hideList();
    container->popWidgetFromAutocomplete(this);
    container->setMenuShown(false);
    // The list is closed in any case, but only a pointer box runs the chosen entry as a command.
    if (!index.isValid() || !isPointerBox())
        return;
    if (CLuDynamicInputTracker* owner = tracker())
        owner->dropSavedState();
    const QString chosen = suggestionName(index);
    setVisible(false);
    const OdResBufPtr answer = OdResBuf::newRb(OdResBuf::kRtString, OdString(chosen));
    GetLuSystemServices()->RunCommandTyped(answer.get());
}
