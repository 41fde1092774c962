/*
 * Drives the formatting toolbar of a simple note, passing control changes on to the tracker or the
 * active editor. The constructor fills the controls first and connects them afterwards, so initial
 * values are not taken for user edits. The connections of the formatting controls are recorded in
 * one list that can be cut and remade as a whole, while the tracker, help and close connections
 * stay outside it. An event filter on the toolbar and its controls steers focus, Enter, Escape and
 * double clicks, and keeps flags for a value field in use and for a confirmed angle.
 */
#include "notes/toolbars/LuDlgSimpleNoteToolbar.h"

#include "controls/colour/LuQtColorComboBox.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/toolbars/LuToolbarWidgets.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbText.h"
#include "widgets/combos/LuQtComboBox.h"
#include "widgets/units/LuQtUnitLineEdit.h"
#include "widgets/units/LuQtUnitSpinBox.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

constexpr int kDefaultHelp = 1158;
// Index of "Top Left" in the table below, after the six single-line placements at 0 to 5. Adding
// or removing a single-line entry has to change this number too.
constexpr int kFirstNoteEntry = 6;
constexpr const char* kAttributeCommand = "EDITIPBLOCKATTRIBUTE";

/// The entries of the justification menu, in menu order: the single-line placements, then the nine of a note.
struct Justification {
    // Marked for translation in the table but stored untranslated; setupAlignmentMenu passes it
    // through tr() when the menu is built.
    const char* text;
    int attachment;
    void (CLuNoteEditorTracker::*slot)();
};

// The order is load-bearing: the menu is built in table order and justificationEntry computes an
// index from the attachment value. The entries must therefore follow the order of the editor's
// constants, with no gaps inside either group.
constexpr Justification kJustifications[] = {
    {QT_TRANSLATE_NOOP("CLuDlgSimpleNoteToolbar", "Left"), CLuNoteEditor::kBaseLeft,
     &CLuNoteEditorTracker::updateLeftAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgSimpleNoteToolbar", "Center"), CLuNoteEditor::kBaseCenter,
     &CLuNoteEditorTracker::updateCenterAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgSimpleNoteToolbar", "Right"), CLuNoteEditor::kBaseRight,
     &CLuNoteEditorTracker::updateRightAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgSimpleNoteToolbar", "Middle"), CLuNoteEditor::kMiddle,
     &CLuNoteEditorTracker::updateMiddleAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgSimpleNoteToolbar", "Align"), CLuNoteEditor::kAligned,
     &CLuNoteEditorTracker::updateAlignAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgSimpleNoteToolbar", "Fit"), CLuNoteEditor::kFit,
     &CLuNoteEditorTracker::updateFitAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgSimpleNoteToolbar", "Top Left"), CLuNoteEditor::kTopLeft,
     &CLuNoteEditorTracker::updateTLAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgSimpleNoteToolbar", "Top Center"), CLuNoteEditor::kTopCenter,
     &CLuNoteEditorTracker::updateTCAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgSimpleNoteToolbar", "Top Right"), CLuNoteEditor::kTopRight,
     &CLuNoteEditorTracker::updateTRAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgSimpleNoteToolbar", "Middle Left"), CLuNoteEditor::kMiddleLeft,
     &CLuNoteEditorTracker::updateMLAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgSimpleNoteToolbar", "Middle Center"), CLuNoteEditor::kMiddleCenter,
     &CLuNoteEditorTracker::updateMCAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgSimpleNoteToolbar", "Middle Right"), CLuNoteEditor::kMiddleRight,
     &CLuNoteEditorTracker::updateMRAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgSimpleNoteToolbar", "Bottom Left"), CLuNoteEditor::kBottomLeft,
     &CLuNoteEditorTracker::updateBLAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgSimpleNoteToolbar", "Bottom Center"), CLuNoteEditor::kBottomCenter,
     &CLuNoteEditorTracker::updateBCAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgSimpleNoteToolbar", "Bottom Right"), CLuNoteEditor::kBottomRight,
     &CLuNoteEditorTracker::updateBRAlignment},
};

/// The menu entry that shows an attachment; the first for one that is none.
int justificationEntry(int attachment)
{
    // With the nine constants consecutive, kMiddleCenter lies 4 past kTopLeft and gives 6 + 4 =
    // 10, its row in the table.
    if (attachment >= CLuNoteEditor::kTopLeft && attachment <= CLuNoteEditor::kBottomRight)
        return kFirstNoteEntry + attachment - CLuNoteEditor::kTopLeft;
    // Single-line placements start the table, so their offset from kBaseLeft is already the index:
    // kFit, the sixth, gives 5.
    if (attachment >= CLuNoteEditor::kBaseLeft && attachment <= CLuNoteEditor::kFit)
        return attachment - CLuNoteEditor::kBaseLeft;
    return 0;
}

// Pointers to members let the table exist before any form does; replaceIcons applies them to this
// toolbar's own form.
constexpr std::pair<QToolButton * CLuSimpleNoteToolbarForm::*, const char*> kButtonIcons[] = {
    {&CLuSimpleNoteToolbarForm::pbAddField, "field_24x"},
    {&CLuSimpleNoteToolbarForm::btnMore, "more_16"},
    {&CLuSimpleNoteToolbarForm::btnUndo, "back"},
    {&CLuSimpleNoteToolbarForm::btnRedo, "redo"},
    {&CLuSimpleNoteToolbarForm::btnCopy, "copy"},
    {&CLuSimpleNoteToolbarForm::btnCut, "cut"},
    {&CLuSimpleNoteToolbarForm::btnPaste, "paste"},
    {&CLuSimpleNoteToolbarForm::btnToUppercase, "mtext_uppercase"},
    {&CLuSimpleNoteToolbarForm::btnToLowercase, "mtext_lowercase"},
    {&CLuSimpleNoteToolbarForm::btnAlignment, "justify_16"},
};

constexpr std::pair<QLabel * CLuSimpleNoteToolbarForm::*, const char*> kLabelIcons[] = {
    {&CLuSimpleNoteToolbarForm::label_4, "height_16"},
    {&CLuSimpleNoteToolbarForm::label_2, "rotate"},
    {&CLuSimpleNoteToolbarForm::label_3, "oblique_16"},
    {&CLuSimpleNoteToolbarForm::label_5, "width_16"},
};

} // namespace

// A dialog id of 0 selects the default help topic for the base class. The order of the body
// matters: widgets must exist before they are filled, and filling comes before connectSignals.
CLuDlgSimpleNoteToolbar::CLuDlgSimpleNoteToolbar(CLuNoteEditorTracker* tracker, OdDbEntityPtr& entity, int dialogId)
    : CLuDlgToolbar(tracker, dialogId == 0 ? kDefaultHelp : dialogId), m_pEntity(entity)
{
    ui.setupUi(this);
    setupAlignmentMenu();
    prepareAngleBox();
    {
        // Adding items can change the combo box's current index. The blocker silences that signal
        // until the end of this scope, where the previous state returns.
        const QSignalBlocker blocker(ui.textStylecomboBox);
        fillTextStyleCombobox();
    }
    // Runs before connectSignals, so the values set here do not reach styleChanged, textColor or
    // the spin box slots as if the user had entered them.
    initControls(document());
    // Undo and redo start disabled; enableUndo and enableRedo switch them later.
    ui.btnUndo->setEnabled(false);
    ui.btnRedo->setEnabled(false);
    connectSignals();

    if (m_pTracker) {
        // Both the signal and the tracker's slot are overloaded, so qOverload has to name the
        // parameter list on each side. A mismatch between the two fails at compile time.
        connect(this, qOverload<OdGiTextStyle, int>(&CLuDlgSimpleNoteToolbar::currentStyleChangedSimpleNote),
                m_pTracker, qOverload<OdGiTextStyle, int>(&CLuNoteEditorTracker::updateStyleSimpleNote));
        connect(this, qOverload<int>(&CLuDlgSimpleNoteToolbar::currentStyleChangedSimpleNote), m_pTracker,
                qOverload<int>(&CLuNoteEditorTracker::updateStyleSimpleNote));
        connect(this, qOverload<int>(&CLuDlgSimpleNoteToolbar::currentStyleChanged), m_pTracker,
                qOverload<int>(&CLuNoteEditorTracker::updateStyles));
        connect(this, qOverload<OdGiTextStyle, int>(&CLuDlgSimpleNoteToolbar::currentStyleChanged), m_pTracker,
                qOverload<OdGiTextStyle, int>(&CLuNoteEditorTracker::updateStyles));
        connect(this, &CLuDlgSimpleNoteToolbar::angleChangedSimpleNote, m_pTracker,
                &CLuNoteEditorTracker::updateSimpleNoteAngle);
        // The tracker is the context object, so the connection ends when the tracker is destroyed
        // and the captured pointer is not used after that.
        connect(this, &CLuDlgSimpleNoteToolbar::updateAlignment, m_pTracker,
                [tracker = m_pTracker](int attachment) { tracker->updateAlignment(attachment, 0.0, 0.0); });
        connect(this, &CLuDlgSimpleNoteToolbar::updateStyleName, m_pTracker, &CLuNoteEditorTracker::updateStyleName);
    }
    // These four connections are not recorded in m_controlConnections, so disconnectSignals leaves
    // help, close and the two edit fields working.
    connect(ui.helpPushButton, &QToolButton::clicked, this, &CLuDlgSimpleNoteToolbar::Help);
    connect(ui.closePushButton, &QToolButton::clicked, this, &CLuDlgSimpleNoteToolbar::clicked_accept);
    connect(ui.lineEditHeight, &QLineEdit::editingFinished, this, &CLuDlgSimpleNoteToolbar::heightKillFocus);
    connect(ui.lineEditAngle, &QLineEdit::editingFinished, this, &CLuDlgSimpleNoteToolbar::angleKillFocus);

    installFilters();
    setWindowTitleForText();
    setFocus(Qt::OtherFocusReason);
    for (QWidget* widget : std::initializer_list<QWidget*>{this, ui.lineEditHeight, ui.lineEditAngle})
        widget->setAttribute(Qt::WA_InputMethodEnabled, true);
    // A tool window stays above the main window that owns it.
    setWindowFlags(windowFlags() | Qt::Tool);
    // With keyboard tracking off, valueChanged waits until the entry is finished. Typing 15 then
    // reports 15 once, not 1 and then 15, and the text is not restyled for a half-typed number.
    ui.obliqueSpinBox->setKeyboardTracking(false);
    ui.widthSpinBox->setKeyboardTracking(false);
    m_bAngleConfirmed = false;
    replaceIcons();
}

CLuDlgSimpleNoteToolbar::~CLuDlgSimpleNoteToolbar()
{
    // Cuts the recorded connections while this object is still complete. The child widgets are
    // deleted later, in the base destructor, and must not call slots of this class by then.
    disconnectSignals();
}

CLuNoteEditor* CLuDlgSimpleNoteToolbar::getNoteEditor() const
{
    // The editor is looked up on each call, not cached, and the result is null without a tracker,
    // so callers have to test it.
    return m_pTracker ? m_pTracker->getActiveEditor() : nullptr;
}

void CLuDlgSimpleNoteToolbar::setEntity(OdDbEntityPtr entity)
{
    // Replaces the entity alone. The window title is derived from the entity and stays as it is
    // until setWindowTitleForText runs again.
    m_pEntity = std::move(entity);
}

void CLuDlgSimpleNoteToolbar::prepareAngleBox()
{
    // Without a database the format falls back to 0, which is decimal degrees.
    const CLuDatabase* drawing = database();
    auto units = OdUnitsFormatter::AUnits(drawing ? int(drawing->get(OdVar::AUNITS)) : 0);
    // A rotation is no bearing: surveyor's units show it in degrees, minutes and seconds.
    if (units == OdUnitsFormatter::kSurveyors)
        units = OdUnitsFormatter::kDegMinSec;
    if (const CLuDocument* document = this->document())
        ui.lineEditAngle->setContext(document->GetUserIO());
    ui.lineEditAngle->setUnitType(CLuQtUnitLineEdit::UnitType::kAngle);
    ui.lineEditAngle->options().angleUnits = units;
    ui.lineEditAngle->options().keepExactValue = true;
}

void CLuDlgSimpleNoteToolbar::installFilters()
{
    // A spin box and the line edit inside it are separate objects that receive their own events,
    // so both are watched.
    const QList<QObject*> watched{ui.lineEditHeight,
                                  ui.lineEditAngle,
                                  ui.obliqueSpinBox,
                                  ui.widthSpinBox,
                                  ui.textStylecomboBox,
                                  ui.colorComboBox,
                                  ui.pbAddField,
                                  ui.btnMore,
                                  ui.btnUndo,
                                  ui.btnRedo,
                                  ui.btnCopy,
                                  ui.btnCut,
                                  ui.btnPaste,
                                  ui.btnToUppercase,
                                  ui.btnToLowercase,
                                  ui.btnAlignment,
                                  ui.helpPushButton,
                                  ui.obliqueSpinBox->findChild<QLineEdit*>(),
                                  ui.widthSpinBox->findChild<QLineEdit*>()};
    for (QObject* object : watched) {
        // findChild gives null when a spin box has no inner line edit, hence the test.
        if (object)
            object->installEventFilter(this);
    }
    // The toolbar filters its own events as well, which is why eventFilter has to tell itself
    // apart from the controls.
    installEventFilter(this);
}

void CLuDlgSimpleNoteToolbar::replaceIcons()
{
    for (const auto& [member, name] : kButtonIcons)
        (ui.*member)->setIcon(loadIcon(name));
    // A label takes a pixmap and not an icon, so the icon is rendered at the toolbar's icon size
    // first.
    for (const auto& [member, name] : kLabelIcons)
        (ui.*member)->setPixmap(loadIcon(name).pixmap(LuToolbarWidgets::kIcon));
    setAcceptAndHelpIcons(ui.closePushButton, ui.helpPushButton);
}

void CLuDlgSimpleNoteToolbar::setWindowTitleForText()
{
    // The cast yields null for an entity that is not single-line text; that case and an empty
    // string both get the formatting title.
    const OdDbTextPtr text = OdDbText::cast(m_pEntity);
    setWindowTitle(text && !text->textString().isEmpty() ? tr("Edit SimpleNote") : tr("SimpleNote Formatting"));
    const CLuDocument* document = this->document();
    // The attribute title needs a running command to compare and an entity that is an attribute;
    // otherwise the title set above stands.
    if (!document || !document->GetCommandState() || !OdDbAttribute::cast(m_pEntity))
        return;
    QString command = document->GetCommandState()->GetCommandName();
    // One leading underscore, the prefix for a command's global name, is dropped, so
    // "_EDITIPBLOCKATTRIBUTE" matches as well. Case is ignored in the comparison.
    if (command.startsWith('_'))
        command.remove(0, 1);
    if (command.compare(kAttributeCommand, Qt::CaseInsensitive) == 0)
        setWindowTitle(tr("Edit Block Attribute"));
}

void CLuDlgSimpleNoteToolbar::connectSignals()
{
    // Qt keeps duplicate connections, so connecting twice without this would run every slot twice
    // per click. Cutting the old set first makes a repeated call harmless.
    disconnectSignals();
    auto& made = m_controlConnections;
    // Connects a button to a slot without parameters and records the handle, so that
    // disconnectSignals can find it.
    const auto clicked = [this, &made](QAbstractButton* button, void (CLuDlgSimpleNoteToolbar::*slot)()) {
        made.push_back(connect(button, &QAbstractButton::clicked, this, slot));
    };
    made.push_back(connect(ui.textStylecomboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                           &CLuDlgSimpleNoteToolbar::styleChanged));
    made.push_back(connect(ui.colorComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                           &CLuDlgSimpleNoteToolbar::textColor));
    clicked(ui.pbAddField, &CLuDlgSimpleNoteToolbar::insertField);
    clicked(ui.btnUndo, &CLuDlgSimpleNoteToolbar::clicked_undo);
    clicked(ui.btnRedo, &CLuDlgSimpleNoteToolbar::clicked_redo);
    clicked(ui.btnCopy, &CLuDlgSimpleNoteToolbar::clicked_copy);
    clicked(ui.btnCut, &CLuDlgSimpleNoteToolbar::clicked_cut);
    clicked(ui.btnPaste, &CLuDlgSimpleNoteToolbar::clicked_paste);
    clicked(ui.btnToUppercase, &CLuDlgSimpleNoteToolbar::clicked_upperCase);
    clicked(ui.btnToLowercase, &CLuDlgSimpleNoteToolbar::clicked_lowerCase);
    clicked(ui.btnMore, &CLuDlgSimpleNoteToolbar::clicked_More);
    made.push_back(connect(ui.obliqueSpinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                           &CLuDlgSimpleNoteToolbar::clicked_Oblique));
    made.push_back(connect(ui.widthSpinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                           &CLuDlgSimpleNoteToolbar::clicked_Width));
    clicked(ui.btnAlignment, &CLuDlgSimpleNoteToolbar::popupAlignmentMenu);
}

void CLuDlgSimpleNoteToolbar::disconnectSignals()
{
    for (const QMetaObject::Connection& connection : m_controlConnections)
        disconnect(connection);
    m_controlConnections.clear();
}

// The justification menu

void CLuDlgSimpleNoteToolbar::setupAlignmentMenu()
{
    // Makes a repeated call replace the menu instead of leaving another one behind as a child. Its
    // actions and their connections go with it, and deleting null on the first call does nothing.
    delete m_pAlignmentMenu;
    m_pAlignmentMenu = new QMenu(this);
    m_pAlignmentMenu->setObjectName("NoteContextMenus");
    ui.btnAlignment->setMenu(m_pAlignmentMenu);
    const CLuNoteEditor* active = activeEditor();
    const int attachment = active ? active->m_attachment : CLuNoteEditor::kNoAttachment;
    for (const Justification& entry : kJustifications) {
        // Actions are appended in table order with no separators, so an action's position equals
        // its table index. refreshAlignmentMenu relies on that.
        QAction* action = m_pAlignmentMenu->addAction(tr(entry.text));
        action->setCheckable(true);
        action->setChecked(attachment == entry.attachment);
        // Aligned and fitted text is placed by two points, which this menu cannot ask for.
        action->setEnabled(entry.attachment != CLuNoteEditor::kAligned && entry.attachment != CLuNoteEditor::kFit);
        // The entries call the tracker directly and bypass the toolbar's signals; without a
        // tracker they are shown but do nothing.
        if (m_pTracker)
            connect(action, &QAction::triggered, m_pTracker, entry.slot);
    }
}

void CLuDlgSimpleNoteToolbar::refreshAlignmentMenu()
{
    if (!m_pAlignmentMenu)
        return;
    const QList<QAction*> entries = m_pAlignmentMenu->actions();
    // The actions belong to no exclusive group, so Qt does not untick the old entry when another
    // is picked. All are cleared before the current one is set.
    for (QAction* entry : entries)
        entry->setChecked(false);
    const CLuNoteEditor* active = activeEditor();
    const int index = justificationEntry(active ? active->m_attachment : CLuNoteEditor::kNoAttachment);
    // Guards against a menu with fewer actions than the table has rows.
    if (index < entries.size())
        entries[index]->setChecked(true);
}

void CLuDlgSimpleNoteToolbar::popupAlignmentMenu()
{
    if (m_pAlignmentMenu)
        m_pAlignmentMenu->popup(QCursor::pos());
}

// Keys and the mouse

bool CLuDlgSimpleNoteToolbar::isValueEdit(const QObject* watched) const
{
    // The null test comes first because findChild may also return null, and a null object would
    // then compare equal to a missing inner edit.
    return watched && (watched == ui.lineEditHeight || watched == ui.lineEditAngle ||
                       watched == ui.obliqueSpinBox->findChild<QLineEdit*>() ||
                       watched == ui.widthSpinBox->findChild<QLineEdit*>());
}

// Returning true swallows the event, and false lets the control handle it. Mouse events are
// settled here; other types go to filterKeysAndClosing.
bool CLuDlgSimpleNoteToolbar::eventFilter(QObject* watched, QEvent* event)
{
    const bool spinBox = watched == ui.obliqueSpinBox || watched == ui.widthSpinBox;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press in a value field marks the controls as in use, while a press on a combo box or a
        // button clears the mark. A press on a spin box's own frame or on the toolbar leaves it
        // unchanged.
        if (isValueEdit(watched)) {
            m_bControlsFocussed = true;
        } else if (watched == ui.textStylecomboBox || watched == ui.colorComboBox) {
            m_bControlsFocussed = false;
            // The toolbar takes the focus first, and the press still reaches the combo box because
            // the filter returns false.
            setFocus(Qt::OtherFocusReason);
        } else if (spinBox) {
            setFocus(Qt::OtherFocusReason);
        } else if (watched != this) {
            m_bControlsFocussed = false;
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (spinBox)
            setFocus(Qt::OtherFocusReason);
        return false;
    case QEvent::MouseButtonDblClick:
        // The event is swallowed afterwards; otherwise the line edit's own double click handling
        // would narrow the selection to one word.
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && isValueEdit(watched))
            edit->selectAll();
        // A double click on a button is one click: its second press does not reach the button.
        return watched != this;
    default:
        return filterKeysAndClosing(watched, event, spinBox);
    }
}

// Returns true when the key is used up here. Escape is consumed even without a tracker to reject.
bool CLuDlgSimpleNoteToolbar::keyPressed(QObject* watched, QKeyEvent* event)
{
    const bool spinBox = watched == ui.obliqueSpinBox || watched == ui.widthSpinBox;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (m_pTracker)
            m_pTracker->reject();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The flag must be set before the focus moves: losing focus makes the edit emit
        // editingFinished, which runs angleKillFocus, and by then the angle has to count as
        // confirmed.
        if (watched == ui.lineEditAngle)
            m_bAngleConfirmed = true;
        setFocus(Qt::OtherFocusReason);
        // valueChanged stays silent when the number is the same as before, so Enter calls the slot
        // directly and applies the value even then.
        if (watched == ui.obliqueSpinBox)
            clicked_Oblique(ui.obliqueSpinBox->value());
        else if (watched == ui.widthSpinBox)
            clicked_Width(ui.widthSpinBox->value());
        // Enter ends the entry, so the mark set by the mouse press in eventFilter is taken back.
        if (watched == ui.lineEditHeight || watched == ui.lineEditAngle || spinBox)
            m_bControlsFocussed = false;
        setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Consuming the key keeps the spin box from stepping its value. Up moves the cursor one
        // character forward and Down one back, without selecting.
        if (spinBox) {
            // The arrows move through the typed text; stepping is the wheel's and the arrow buttons'.
            if (QLineEdit* edit = static_cast<QWidget*>(watched)->findChild<QLineEdit*>())
                edit->cursorForward(false, event->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
        // Outside the spin boxes the arrows keep their normal effect, such as moving through a
        // combo box's list.
        return false;
    default:
        return false;
    }
}

// Accept and cancel

void CLuDlgSimpleNoteToolbar::clicked_accept()
{
    // A refusal leaves the editor and the toolbar open and unchanged by this method.
    if (!mayAccept())
        return;
    // The tracker is closed first, then the drawing view gets the keyboard back if there is one,
    // and the dialog finishes last.
    m_pTracker->close();
    if (const CLuDocument* document = this->document(); document && document->GetViewWidget())
        document->GetViewWidget()->setFocus(Qt::OtherFocusReason);
    QDialog::accept();
}

void CLuDlgSimpleNoteToolbar::RejectDialog()
{
    // Cancelling is handed to the tracker, the same path as Escape; this method does not close the
    // dialog itself.
    if (m_pTracker)
        m_pTracker->reject();
}

// The small commands

void CLuDlgSimpleNoteToolbar::insertField()
{
    if (CLuNoteEditor* active = activeEditor())
        active->OnInsertField(0);
}

void CLuDlgSimpleNoteToolbar::clicked_upperCase()
{
    // The single argument selects the int overload of the signal, which the constructor connects
    // to the tracker's updateStyles(int).
    emit currentStyleChanged(CLuNoteEditor::kUpperCase);
}

void CLuDlgSimpleNoteToolbar::clicked_lowerCase()
{
    emit currentStyleChanged(CLuNoteEditor::kLowerCase);
}

void CLuDlgSimpleNoteToolbar::clicked_More()
{
    openMoreMenu();
}

void CLuDlgSimpleNoteToolbar::enableUndo(bool on)
{
    ui.btnUndo->setEnabled(on);
}

void CLuDlgSimpleNoteToolbar::enableRedo(bool on)
{
    ui.btnRedo->setEnabled(on);
}

void CLuDlgSimpleNoteToolbar::clearComboFocus()
{
    // Gives up the keyboard focus alone; the selected style stays and no change is signalled.
    ui.textStylecomboBox->clearFocus();
}
