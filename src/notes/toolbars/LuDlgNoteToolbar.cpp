/*
 * Builds the formatting bar of the note editor, fills its controls from the entity and the active
 * editor, and turns clicks, menu choices and typed numbers into signals for the tracker or calls
 * on the editor. The constructor sets the order: form and menus, text styles, `initControls`,
 * control wiring, tracker connections, event filters. `eventFilter` and `keyPressed` decide
 * whether the keyboard belongs to a number field or to the bar, and keep that in
 * `m_bToolbarControlsFocussed`. Typing in the height box is remembered in `m_bHeightEdited`, so
 * that `clicked_accept` can apply the height before it closes the tracker.
 */
#include "notes/toolbars/LuDlgNoteToolbar.h"

#include "controls/colour/LuQtColorComboBox.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuStyleSheets.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/dialogs/LuMTextParser.h"
#include "sdk/entities/text/OdDbMText.h"
#include "widgets/combos/LuQtFontCombobox.h"
#include "widgets/units/LuQtUnitComboBox.h"
#include "widgets/units/LuQtUnitSpinBox.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QToolButton>

namespace {

constexpr int kDefaultHelp = 1254;

/// The buttons whose pictures the tool bar draws, by the name of the picture.
constexpr std::pair<QToolButton * CLuNoteToolbarForm::*, const char*> kButtonIcons[] = {
    {&CLuNoteToolbarForm::btnTextBold, "mtext_bold"},
    {&CLuNoteToolbarForm::btnTextItalic, "mtext_italic"},
    {&CLuNoteToolbarForm::btnTextUnderline, "mtext_underline"},
    {&CLuNoteToolbarForm::btnTextOverline, "mtext_overline"},
    {&CLuNoteToolbarForm::btnTextStrikethrough, "strikethrough"},
    {&CLuNoteToolbarForm::btnStack, "stack_text"},
    {&CLuNoteToolbarForm::pbAddField, "field_24x"},
    {&CLuNoteToolbarForm::btnMore, "more_16"},
    {&CLuNoteToolbarForm::btnUndo, "back"},
    {&CLuNoteToolbarForm::btnRedo, "redo"},
    {&CLuNoteToolbarForm::btnCopy, "copy"},
    {&CLuNoteToolbarForm::btnCut, "cut"},
    {&CLuNoteToolbarForm::btnPaste, "paste"},
    {&CLuNoteToolbarForm::btnToUppercase, "mtext_uppercase"},
    {&CLuNoteToolbarForm::btnToLowercase, "mtext_lowercase"},
    {&CLuNoteToolbarForm::btnLineSpacing, "line_spacing"},
    {&CLuNoteToolbarForm::btnParaAlignment, "Mtext_center"},
    {&CLuNoteToolbarForm::btnNumberedList, "mtext_new_bullet_list"},
    {&CLuNoteToolbarForm::btnAlignment, "justify_16"},
    {&CLuNoteToolbarForm::btnSpecialChars, "symbol_16"},
};

constexpr std::pair<QLabel * CLuNoteToolbarForm::*, const char*> kLabelIcons[] = {
    {&CLuNoteToolbarForm::label, "oblique_16"},
    {&CLuNoteToolbarForm::label_2, "tracking_16"},
    {&CLuNoteToolbarForm::label_4, "height_16"},
    {&CLuNoteToolbarForm::label_3, "width_16"},
};

} // namespace

// The heights are one list for the whole program, made at the first call and returned by
// reference: what is added while one bar is open, the next bar offers through `initControls`.
std::vector<double>& CLuDlgNoteToolbar::fontHeightList()
{
    static std::vector<double> heights;
    return heights;
}

CLuDlgNoteToolbar::CLuDlgNoteToolbar(CLuNoteEditorTracker* tracker, OdDbEntityPtr& entity, int helpId)
    : CLuDlgToolbar(tracker, helpId == 0 ? kDefaultHelp : helpId), m_pEntity(entity)
{
    ui.setupUi(this);
    ui.btnStack->setCheckable(true);
    const OdDbMTextPtr mtext = OdDbMText::cast(m_pEntity);
    // The parser instance is reached through static calls and lives as long as this bar: the
    // destructor destroys it.
    CLuMTextParser::createInstance(mtext, OdSmartPtr<CLuDocument>(document()));

    setupSpecialCharsMenu();
    setupParaAlignmentMenu();
    setupParagraphMenu();
    setupAlignmentMenu();
    setupBulletMenu(nullptr, false);

    if (mtext)
        ui.colorComboBox->setColor(mtext->color(), mtext->layerId());
    fillTextStyleCombobox();
    selectEntityStyle();
    // Styles of attached drawings are written "drawing|style" and cannot be given to a note here.
    for (int row = ui.textStylecomboBox->count() - 1; row >= 0; --row) {
        // Rows go from last to first, so that a removal does not shift a row still to be looked
        // at. In "plan|Notes" the separator is at index 4 and the row goes; a name that begins
        // with the separator stays.
        if (ui.textStylecomboBox->itemText(row).indexOf('|') > 0)
            ui.textStylecomboBox->removeItem(row);
    }
    if (ui.textStylecomboBox->hasFocus())
        ui.textStylecomboBox->clearFocus();
    ui.btnUndo->setEnabled(false);
    ui.btnRedo->setEnabled(false);

    // In the text of a dimension or a table cell the ruler, lists, paragraph alignment and line
    // spacing are not on offer.
    if (CLuNoteEditor* active = activeEditor();
        active && (active->m_mode == CLuNoteEditor::kDimensionText || active->m_mode == CLuNoteEditor::kTableCell)) {
        ui.rulerCheckBox->setEnabled(false);
        ui.btnNumberedList->setEnabled(false);
        updateAlignmentButtons();
        ui.btnParaAlignment->setEnabled(false);
        ui.btnLineSpacing->setEnabled(false);
    }
    // The controls get their first values before the wiring, so that filling a list is not taken
    // for a choice by the user.
    initControls(document());
    connectSignals();

    // These connections are not in `m_controlConnections`, so `disconnectSignals` leaves them
    // standing.
    if (m_pTracker) {
        connect(this, qOverload<OdGiTextStyle, int>(&CLuDlgNoteToolbar::currentStyleChanged), m_pTracker,
                qOverload<OdGiTextStyle, int>(&CLuNoteEditorTracker::updateStyles));
        connect(this, &CLuDlgNoteToolbar::updateStyleName, m_pTracker, &CLuNoteEditorTracker::updateStyleName);
        connect(this, qOverload<int>(&CLuDlgNoteToolbar::currentStyleChanged), m_pTracker,
                qOverload<int>(&CLuNoteEditorTracker::updateStyles));
        // The tracker is the context object of the lambda, so Qt drops the connection when the
        // tracker is destroyed, and the captured pointer is not used after that.
        connect(this, &CLuDlgNoteToolbar::updateAlignment, m_pTracker,
                [tracker = m_pTracker](int attachment) { tracker->updateAlignment(attachment, 0.0, 0.0); });
    }
    connect(ui.helpToolButton, &QToolButton::clicked, this, &CLuDlgNoteToolbar::Help);
    connect(ui.closeToolButton, &QToolButton::clicked, this, &CLuDlgNoteToolbar::clicked_accept);

    installFilters();
    ui.colorComboBox->SetVARIESString({});
    ui.fontComboBox->SetVARIESString({});
    ui.heightComboBox->SetVARIESString({});
    m_bFontListKeyNavigation = false;
    installEventFilter(this);

    setWindowTitle(mtext && !mtext->contents().isEmpty() ? tr("Edit Note") : tr("Note Formatting"));
    setFocus(Qt::OtherFocusReason);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    // Input methods stay on for the bar but off for the height box and for the line edit inside
    // it, which receives the typing.
    ui.heightComboBox->setAttribute(Qt::WA_InputMethodEnabled, false);
    if (QLineEdit* edit = ui.heightComboBox->lineEdit())
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    // A tool window stays above the main window that owns it.
    setWindowFlags(windowFlags() | Qt::Tool);
    // Without keyboard tracking a box reports a value when the entry is finished, not at each key:
    // typing 15 does not first apply 1.
    for (CLuQtUnitSpinBox* box : {ui.widthSpinBox, ui.obliqueSpinBox, ui.trackSpinBox})
        box->setKeyboardTracking(false);
    CLuUtils::SetStyleSheet(this, objectName());
    replaceIcons();
}

CLuDlgNoteToolbar::~CLuDlgNoteToolbar()
{
    disconnectSignals();
    CLuMTextParser::destroyInstance();
}

void CLuDlgNoteToolbar::installFilters()
{
    QList<QObject*> watched;
    if (QLineEdit* edit = ui.heightComboBox->lineEdit())
        watched.append(edit);
    watched.append(
        {ui.heightComboBox,    ui.obliqueSpinBox,  ui.trackSpinBox,    ui.widthSpinBox,     ui.fontComboBox,
         ui.textStylecomboBox, ui.btnTextBold,     ui.btnTextItalic,   ui.btnTextUnderline, ui.btnTextStrikethrough,
         ui.btnTextOverline,   ui.colorComboBox,   ui.rulerCheckBox,   ui.pbAddField,       ui.btnMore,
         ui.btnUndo,           ui.btnRedo,         ui.btnCopy,         ui.btnCut,           ui.btnPaste,
         ui.btnToUppercase,    ui.btnToLowercase,  ui.btnNumberedList, ui.btnAlignment,     ui.btnSpecialChars,
         ui.helpToolButton,    ui.btnParaAlignment});
    if (auto* list = qobject_cast<QListView*>(ui.fontComboBox->view()))
        watched.append(list);
    // A click into a spin box lands on the line edit inside it, so that edit is watched beside the
    // box; `isValueField` looks for the same edits.
    for (CLuQtUnitSpinBox* box : {ui.obliqueSpinBox, ui.trackSpinBox, ui.widthSpinBox})
        watched.append(box->findChild<QLineEdit*>());
    for (QObject* object : watched) {
        if (object)
            object->installEventFilter(this);
    }
}

void CLuDlgNoteToolbar::replaceIcons()
{
    for (const auto& [member, name] : kButtonIcons)
        (ui.*member)->setIcon(loadIcon(name));
    for (const auto& [member, name] : kLabelIcons)
        (ui.*member)->setPixmap(loadIcon(name).pixmap(QSize(16, 16)));
    setAcceptAndHelpIcons(ui.closeToolButton, ui.helpToolButton);
}

void CLuDlgNoteToolbar::showEvent(QShowEvent* event)
{
    CLuDlgToolbar::showEvent(event);
    // A long height shows its beginning when the cursor stands at 0.
    if (QLineEdit* edit = ui.heightComboBox->lineEdit())
        edit->setCursorPosition(0);
    ui.fontComboBox->clearFocus();
}

// A null document is allowed and is passed on as a null drawing and a null context.
void CLuDlgNoteToolbar::initControls(CLuDocument* document)
{
    CLuDatabase* drawing = document ? document->GetDatabase() : nullptr;
    if (CLuNoteEditor* active = activeEditor(); active && active->m_styles.size() > 1)
        m_textStyle = active->styleAt(1);
    CLuUserIO* context = document ? document->GetUserIO() : nullptr;
    for (CLuQtUnitSpinBox* box : {ui.obliqueSpinBox, ui.trackSpinBox, ui.widthSpinBox}) {
        box->setUnitType(CLuQtUnitSpinBox::UnitType::kDecimal);
        box->setContext(context);
    }
    // Oblique rests at 0, tracking and width at 1; one step moves them by 1, 0.05 and 0.1, so a
    // step up takes tracking from 1 to 1.05.
    ui.obliqueSpinBox->setDefaultValue(0.0);
    ui.trackSpinBox->setDefaultValue(1.0);
    ui.widthSpinBox->setDefaultValue(1.0);
    ui.obliqueSpinBox->setSingleStep(1.0);
    ui.trackSpinBox->setSingleStep(0.05);
    ui.widthSpinBox->setSingleStep(0.1);
    ui.fontComboBox->loadFonts(true, false);
    if (const CLuNoteEditor* active = activeEditor())
        ui.rulerCheckBox->setChecked(active->m_settings.ruler);
    populateFontHeightCombo(drawing);
    // The loop runs on a copy, so it stays valid even if `addHeight` changes the shared list.
    for (const double height : std::vector<double>(fontHeightList()))
        addHeight(height);
    m_bNumbered = m_bLowercase = m_bUppercase = m_bBulleted = false;
    updateControls(m_textStyle);
}

void CLuDlgNoteToolbar::connectSignals()
{
    disconnectSignals();
    auto& made = m_controlConnections;
    // Connects a control if `connectsControl` allows it and keeps the connection for
    // `disconnectSignals`; being generic, it takes the combo boxes and spin boxes as well as the
    // buttons.
    const auto link = [this, &made](auto* control, auto signal, auto slot) {
        if (connectsControl(control))
            made.push_back(connect(control, signal, this, slot));
    };
    const auto clicked = [&link](QAbstractButton* button, void (CLuDlgNoteToolbar::*slot)()) {
        link(button, &QAbstractButton::clicked, slot);
    };
    const auto indexChanged = qOverload<int>(&QComboBox::currentIndexChanged);
    const auto valueChanged = qOverload<double>(&QDoubleSpinBox::valueChanged);
    link(ui.fontComboBox, indexChanged, &CLuDlgNoteToolbar::fontChanged);
    link(ui.fontComboBox, qOverload<int>(&QComboBox::highlighted), &CLuDlgNoteToolbar::fontHighlighted);
    link(ui.textStylecomboBox, indexChanged, &CLuDlgNoteToolbar::styleChanged);
    link(ui.heightComboBox, indexChanged, &CLuDlgNoteToolbar::setCurrentHeight);
    link(ui.colorComboBox, indexChanged, &CLuDlgNoteToolbar::textColor);
    clicked(ui.btnTextBold, &CLuDlgNoteToolbar::clicked_bold);
    clicked(ui.btnTextItalic, &CLuDlgNoteToolbar::clicked_italic);
    clicked(ui.btnTextOverline, &CLuDlgNoteToolbar::clicked_overline);
    clicked(ui.btnTextStrikethrough, &CLuDlgNoteToolbar::clicked_strikeThrough);
    clicked(ui.btnTextUnderline, &CLuDlgNoteToolbar::clicked_underline);
    clicked(ui.rulerCheckBox, &CLuDlgNoteToolbar::clicked_ruler);
    clicked(ui.btnUndo, &CLuDlgNoteToolbar::clicked_undo);
    clicked(ui.btnRedo, &CLuDlgNoteToolbar::clicked_redo);
    clicked(ui.btnCopy, &CLuDlgNoteToolbar::clicked_copy);
    clicked(ui.btnCut, &CLuDlgNoteToolbar::clicked_cut);
    clicked(ui.btnPaste, &CLuDlgNoteToolbar::clicked_paste);
    clicked(ui.btnToUppercase, &CLuDlgNoteToolbar::clicked_upperCase);
    clicked(ui.btnToLowercase, &CLuDlgNoteToolbar::clicked_lowerCase);
    clicked(ui.btnMore, &CLuDlgNoteToolbar::clicked_More);
    clicked(ui.pbAddField, &CLuDlgNoteToolbar::insertField);
    clicked(ui.btnAlignment, &CLuDlgNoteToolbar::popupAlignmentMenu);
    clicked(ui.btnNumberedList, &CLuDlgNoteToolbar::popupBulletMenu);
    clicked(ui.btnParaAlignment, &CLuDlgNoteToolbar::popupParaAlignmentMenu);
    clicked(ui.btnLineSpacing, &CLuDlgNoteToolbar::popupParagraphMenu);
    link(ui.obliqueSpinBox, valueChanged, &CLuDlgNoteToolbar::clicked_Oblique);
    link(ui.trackSpinBox, valueChanged, &CLuDlgNoteToolbar::clicked_Tracking);
    link(ui.widthSpinBox, valueChanged, &CLuDlgNoteToolbar::clicked_Width);
    clicked(ui.btnStack, &CLuDlgNoteToolbar::clicked_doStack);
}

void CLuDlgNoteToolbar::disconnectSignals()
{
    for (const QMetaObject::Connection& connection : m_controlConnections)
        disconnect(connection);
    m_controlConnections.clear();
}

bool CLuDlgNoteToolbar::isValueField(const QObject* watched) const
{
    // Without this test a null `watched` would equal the null that `lineEdit` or `findChild`
    // returns when there is no edit, and pass for a value field.
    if (!watched)
        return false;
    if (watched == ui.heightComboBox->lineEdit())
        return true;
    return std::ranges::any_of(
        std::array{ui.obliqueSpinBox, ui.trackSpinBox, ui.widthSpinBox},
        [watched](const CLuQtUnitSpinBox* box) { return watched == box->findChild<QLineEdit*>(); });
}

bool CLuDlgNoteToolbar::eventFilter(QObject* watched, QEvent* event)
{
    // Cleared at each event that passes here; `keyPressed` sets it again for an arrow key in the
    // font list, so it stands until the next event.
    m_bFontListKeyNavigation = false;
    const std::array<QObject*, 3> spinBoxes{ui.obliqueSpinBox, ui.trackSpinBox, ui.widthSpinBox};
    const bool spinBox = std::ranges::find(spinBoxes, watched) != spinBoxes.end();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press in a number's line edit marks the controls as focussed. A press on the rest of a
        // spin box hands the focus to the bar and leaves the mark alone.
        if (isValueField(watched)) {
            m_bToolbarControlsFocussed = true;
        } else if (spinBox) {
            setFocus(Qt::OtherFocusReason);
        } else if (watched != this && watched != ui.heightComboBox && !spinBox && watched != ui.btnParaAlignment &&
                   watched != ui.fontComboBox->view()) {
            // A press on another control clears the mark. The bar itself, the height box, the
            // paragraph alignment button and the font list are excepted above and leave it as it
            // is.
            m_bToolbarControlsFocussed = false;
            if (watched == ui.textStylecomboBox || watched == ui.fontComboBox || watched == ui.colorComboBox)
                setFocus(Qt::OtherFocusReason);
        }
        return false;
    case QEvent::MouseButtonRelease:
        if (spinBox)
            setFocus(Qt::OtherFocusReason);
        return false;
    case QEvent::MouseButtonDblClick:
        if (isValueField(watched)) {
            // `isValueField` accepts nothing but line edits, so the cast holds. The event ends
            // here, as the edit's own handling would select one word instead of the whole number.
            static_cast<QLineEdit*>(watched)->selectAll();
            return true;
        }
        return false;
    default:
        return filterKeysAndClosing(watched, event, spinBox);
    }
}

// True means that the key has been dealt with, false that the control should still get it.
bool CLuDlgNoteToolbar::keyPressed(QObject* watched, QKeyEvent* event)
{
    const std::array<CLuQtUnitSpinBox*, 3> spinBoxes{ui.obliqueSpinBox, ui.trackSpinBox, ui.widthSpinBox};
    const auto spinBox = std::ranges::find(spinBoxes, watched);
    const bool isSpinBox = spinBox != spinBoxes.end();
    switch (event->key()) {
    case Qt::Key_Escape:
        if (watched == ui.heightComboBox || isSpinBox) {
            setFocus(Qt::OtherFocusReason);
            m_bToolbarControlsFocussed = false;
        }
        // Escape is reported as handled wherever it is pressed, since a QDialog that gets it is
        // rejected.
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (watched == ui.heightComboBox) {
            heightChanged();
            m_bToolbarControlsFocussed = false;
        } else if (isSpinBox) {
            // Taking the focus away first makes the box settle its typed text. The slot is then
            // called directly, so that Enter applies the number even when it is unchanged and the
            // box emits no `valueChanged`.
            setFocus(Qt::OtherFocusReason);
            CLuQtUnitSpinBox* box = *spinBox;
            if (box == ui.obliqueSpinBox)
                clicked_Oblique(box->value());
            else if (box == ui.trackSpinBox)
                clicked_Tracking(box->value());
            else
                clicked_Width(box->value());
            box->changeColor();
            m_bToolbarControlsFocussed = false;
        }
        setFocus(Qt::OtherFocusReason);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (watched == ui.fontComboBox->view()) {
            // Notes that the highlight is being moved by key; the false that follows lets the list
            // move it itself.
            m_bFontListKeyNavigation = true;
            return false;
        }
        // Up takes the cursor one character to the right and Down one to the left, without
        // selecting.
        if (isSpinBox) {
            // The arrows move through the typed text; stepping is the wheel's and the arrow buttons'.
            if (QLineEdit* edit = (*spinBox)->findChild<QLineEdit*>())
                edit->cursorForward(false, event->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
        return false;
    default:
        // Other keys in the height box may change its number, so the flag is raised without
        // looking at which key it was.
        if (watched == ui.heightComboBox)
            m_bHeightEdited = true;
        return false;
    }
}

void CLuDlgNoteToolbar::clicked_accept()
{
    if (!mayAccept())
        return;
    // The height must reach the note while the tracker is still open, so it is applied before
    // `close`.
    if (m_bHeightEdited) {
        heightChanged();
        m_bHeightEdited = false;
    }
    m_pTracker->close();
    QDialog::accept();
}

// The small commands

void CLuDlgNoteToolbar::clicked_upperCase()
{
    // Letter case is no part of the text style, so this sends the signal that carries the code
    // alone.
    emit currentStyleChanged(CLuNoteEditor::kUpperCase);
}

void CLuDlgNoteToolbar::clicked_lowerCase()
{
    emit currentStyleChanged(CLuNoteEditor::kLowerCase);
}

void CLuDlgNoteToolbar::insertField()
{
    // The note passes mode 0 where the block attribute's bar passes 1; without an active editor
    // nothing happens.
    if (CLuNoteEditor* active = activeEditor())
        active->OnInsertField(0);
}

void CLuDlgNoteToolbar::editField()
{
    if (CLuNoteEditor* active = activeEditor())
        active->OnEditField();
}

void CLuDlgNoteToolbar::clicked_ruler()
{
    CLuNoteEditor* active = activeEditor();
    if (!active)
        return;
    ui.rulerCheckBox->setChecked(active->toggleRuler());
    active->update();
}

void CLuDlgNoteToolbar::clicked_More()
{
    openMoreMenu();
}

void CLuDlgNoteToolbar::enableUndo(bool on)
{
    ui.btnUndo->setEnabled(on);
}

void CLuDlgNoteToolbar::enableRedo(bool on)
{
    ui.btnRedo->setEnabled(on);
}

void CLuDlgNoteToolbar::clearComboFocus()
{
    ui.textStylecomboBox->clearFocus();
}

// `connectSignals` asks this for each control that it wires, and a false would leave that control
// unconnected; here every control is accepted.
bool CLuDlgNoteToolbar::connectsControl(const QObject*) const
{
    return true;
}
