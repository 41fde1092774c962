#pragma once

#include "dyninput/LuDynamicInputMouse.h"
#include "dyninput/LuDynamicInputValues.h"
#include "widgets/units/LuQtUnitLineEdit.h"

#include <QPixmap>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class CLuDocument;
class CLuDynamicInputTracker;
class CLuInputBase;
struct OdGePoint3d;
class QItemSelection;
class QModelIndex;
class QToolButton;

/// The value box that dynamic input shows next to the cursor: one line for a coordinate, length, angle, number, text
/// or keyword. It keeps how far the user has come with it (its state), looks accordingly, sizes itself to its text and
/// hands keys, focus changes and the accepted request to the input that owns it. The input creates, places, shows and
/// deletes it; its Qt parent is the document's view widget. Other code finds boxes under the cursor by the object name
/// "CLuDynamicInputBox".
class CLuDynamicInputBox : public CLuQtUnitLineEdit {
    Q_OBJECT

public:
    CLuDynamicInputBox(CLuDocument* document, CLuInputBase* input, CLuQtUnitLineEdit::UnitType unitType,
                       LuDynamicInputValues::eInputType inputType, LuDynamicInputValues::eInputMode mode);
    ~CLuDynamicInputBox() override;

    // State and look

    /// Sets the state as the owner does, keeping what the state, the value and the text go back to (see previousState).
    void setState(LuDynamicInputValues::eState state);
    LuDynamicInputValues::eState state() const { return m_state; }
    void setPreviousState(LuDynamicInputValues::eState state) { m_previousState = state; }
    /// The state that Escape brings back. In a typed box: the state from before its entry, the typing and the refusals
    /// along it, began. In a refused box: Typed when the text refused had been typed, else the state from before the
    /// entry. Outside an entry: the state before the last change.
    LuDynamicInputValues::eState previousState() const { return m_previousState; }
    void setEditable(bool editable);
    bool editable() const { return m_editable; }
    /// Shows the buttons of the state, and rebuilds the look when it is out of date.
    void updateControl();
    /// The look is rebuilt at the next refresh.
    void invalidate() { m_lookDirty = true; }
    void updateIcons();
    /// Rebuilds the style sheet, the font and the colours of the buttons from the tracker's preferences.
    void updatePreferences();
    void createIcons();
    /// A picture of the box as it is shown; empty while it is hidden.
    virtual QPixmap pixmap();

    // Text and value

    /// Shows a value that the owner computed. A locked or refused entry is not overwritten, except in angle boxes.
    void setTextString(const QString& text);
    QString textString() const { return text(); }
    /// Shows a value typed in another box at the drawing's precision, and keeps it exactly for the answer for as long
    /// as the user leaves the text as it is shown.
    void setCarriedValue(double value);
    /// The text to answer with: the exact carried value while the box still shows it, else the shown text.
    QString answerText() const;
    /// Keyword boxes only: the suggestion that stands for the typed text.
    void setDynamicText(const QString& text);
    /// The suggestion of a keyword box, else the shown text.
    QString getDynamicText() const;
    void setPreviousValue(double value);
    double previousValue() const { return m_previousValue; }
    void setSignedValue(double value) { m_signedValue = value; }
    double signedValue() const { return m_signedValue; }
    void setGreaterThanPI(bool greater) { m_greaterThanPi = greater; }
    bool isGreaterThanPI() const { return m_greaterThanPi; }
    void setLessThanPI(bool less) { m_lessThanPi = less; }
    bool isLessThanPI() const { return m_lessThanPi; }
    /// The typed text is a keyword of the request rather than a value.
    bool keywordEntered() const { return m_keywordEntered; }
    /// The text is the program's, not typing, so that it opens no list of suggestions.
    void setTextSetByProgram(bool set) { m_textSetByProgram = set; }

    // Size and place

    /// Fits the width to the text and the shown buttons.
    void resizeControl();
    void resizeLineEditToContents();
    /// Where the box stands when centred on a world point: its top left corner and its rectangle in the view widget.
    void calcInputBoxPosition(const OdGePoint3d& point, QPoint& position, QRect& rectangle);
    void alignInputBoxes();
    /// Asks for a tracker update once the running handler has returned.
    void updateView();

    // Switches

    /// The unit check of the base; always off for text.
    void setControlValidation(bool validate);
    void setInputType(LuDynamicInputValues::eInputType type) { m_inputType = type; }
    LuDynamicInputValues::eInputType inputType() const { return m_inputType; }
    void setInputMode(LuDynamicInputValues::eInputMode mode) { m_inputMode = mode; }
    LuDynamicInputValues::eInputMode inputMode() const { return m_inputMode; }
    /// The owner paints the box into the view itself.
    void setControlToDraw(bool draw) { m_drawIntoView = draw; }
    bool canDrawControl() const { return m_drawIntoView; }
    void setVisiblityBeforeFocusOut(bool visible) { m_visibleBeforeFocusOut = visible; }
    bool VisiblityBeforeFocusOut() const { return m_visibleBeforeFocusOut; }
    void setStateBeforeFocusOut(LuDynamicInputValues::eState state) { m_stateBeforeFocusOut = state; }
    LuDynamicInputValues::eState stateBeforeFocusOut() const { return m_stateBeforeFocusOut; }
    /// The box has given up its keys to the drawing area.
    void setFocusWhenCursorOnGA(bool given) { m_keysToDrawingArea = given; }
    bool getFocusWhenCursorOnGA() const { return m_keysToDrawingArea; }

    CLuDocument* document() const { return m_document; }
    /// The input that made the box; null once it has gone.
    CLuInputBase* input() const;

    /// The inner buttons, in this order.
    enum Button { kAngleMarker = 0, kDegreeSign = 1, kLockMark = 2 };
    QToolButton* button(Button which) const;

public slots:
    void on_textChanged(const QString& text);
    void onEditingFinished();
    void slot_refereshInput();
    void slot_timerShowKeywordList();
    void slot_timerEvent();
    void slot_itemEntered(const QModelIndex& index);
    void slot_handleSelectionChanged(const QItemSelection& selection);
    void slot_processSearchItem(const QModelIndex& index);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    /// Who sets the box typed: its owner, or the user with a key or composed text.
    enum class Typist { kOwner, kUser };
    void changeState(LuDynamicInputValues::eState state, Typist typist);
    /// As the box is set typed: keeps the text of a text box for a refused answer unless its entry holds one already;
    /// when typing begins rather than goes on, also keeps the value for Escape and sets the prompt and the pointer
    /// boxes where the typing begins.
    void prepareForTyping(Typist typist);
    /// Records, in a text box whose entry holds none yet, the text that a refused answer gives back.
    void keepTextToGoBackTo();
    /// Records the value that Escape brings back, as typing begins.
    void keepValueToGoBackTo(Typist typist);
    /// Records, before the box takes the state `next`, the state that Escape brings back, and that of an entry begun.
    void keepStateToGoBackTo(LuDynamicInputValues::eState next);
    CLuDynamicInputTracker* tracker() const;
    bool isPointerBox() const { return m_inputMode == LuDynamicInputValues::Pointer; }
    bool buttonShown(Button which) const;
    int leftPadding() const;
    int widthFor(const QString& text, bool lockRules) const;
    /// A request of the document waits for its answer, as the hit information of its input point manager says.
    bool requestWaits() const;
    void attachAutoCompletion();
    void detachAutoCompletion();
    void postUpdateRequest() const;
    void realignPointerBoxes() const;

    // Parts of the event filter; each returns whether the event is used up.
    bool filterCompletionKeys(QKeyEvent* key);
    void moveFromUnderTheCursor();
    bool filterKeyPress(QKeyEvent* key);
    bool filterMarkerKey(QKeyEvent* key, int marker);
    bool filterSpace(QKeyEvent* key);
    bool filterTab(QKeyEvent* key);
    bool filterAccept(QKeyEvent* key);
    bool filterEscape();
    /// The box takes a press for itself while it is being typed in: to place the cursor, select, or open its menu.
    bool takesPressForEditing() const;
    bool passesAcceptCheck();
    void sendToCommandLine(QKeyEvent* key) const;
    /// Between commands a key typed while a table's cells are edited is the cells', by way of the command line.
    bool leavesKeysToTheEditedTable() const;
    /// The user's own key or composed text edits the box: it is typed from now on. A box already typed is set typed
    /// again, which leaves what its entry kept to go back to as it is.
    void typeByUser();
    /// A key that moves in or types into the text: a box not yet typed is typed by the user, and takes the keys and
    /// its window so that the rest of the typing comes to it. A box already typed stays so; one whose answer was
    /// taken begins its next entry with this key.
    void typeByUserAndTakeTheFocus();
    void forgetCarriedValue();

    LuDynamicInputValues::eInputMode m_inputMode;
    LuDynamicInputValues::eInputType m_inputType;
    LuDynamicInputValues::eState m_state = LuDynamicInputValues::Live;
    LuDynamicInputValues::eState m_previousState = LuDynamicInputValues::Live;
    /// The state that the box had when typing or a refusal began; a refusal put right goes back to it.
    LuDynamicInputValues::eState m_stateBeforeTyping = LuDynamicInputValues::Live;
    LuDynamicInputValues::eState m_stateBeforeFocusOut = LuDynamicInputValues::NoState;
    /// What a refused answer gives back to a text box (string, keyword or selection): the text it showed as its entry
    /// began. Kept from the first time the box is set typed until the entry ends: its answer taken or refused, or a
    /// state of the box that is not an entry; none while no entry holds one.
    std::optional<QString> m_lockedText;
    QString m_dynamicText;
    /// The shown text of a carried value, and the value written exactly; empty once the user edits the text.
    QString m_carriedShown;
    QString m_carriedExact;
    double m_previousValue = 0.0;
    double m_signedValue = 0.0;
    bool m_editable = false;
    bool m_keywordEntered = false;
    bool m_lookDirty = true;
    bool m_degrees = false;
    bool m_drawIntoView = false;
    bool m_greaterThanPi = false;
    bool m_lessThanPi = false;
    bool m_visibleBeforeFocusOut = false;
    bool m_keysToDrawingArea = false;
    bool m_keysDeleted = false;
    bool m_textSetByProgram = false;
    /// The selected end of the text is a suggestion that came by itself, and the user has not moved to it.
    bool m_tailSuggested = false;
    bool m_autoCompletionAttached = false;
    std::vector<QToolButton*> m_buttons;
    /// The modal window whose closing the keyword list waits for.
    QPointer<QWidget> m_modalAwaited;
    LuDynamicInputMouse::Router m_mouse;
    CLuDocument* m_document;
    std::weak_ptr<CLuInputBase* const> m_input;
};
