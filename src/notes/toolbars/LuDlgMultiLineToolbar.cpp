/*
 * Builds the small tool bar of a block attribute's text and keeps its buttons in step with the
 * note editor. A click on underline or overline changes the working style `m_textStyle` and emits
 * it with a formatting code to the tracker; `updateControls` then sets the buttons from that
 * style, or from the selected text when there is a selection. The ruler, the field and the options
 * menu bypass the style. The wiring of the editing controls is kept in `m_controlConnections`, so
 * that `updateControls` can take it away and make it again, while the connections of help, accept
 * and the tracker stay untouched.
 */
#include "notes/toolbars/LuDlgMultiLineToolbar.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "notes/LuNoteEditorTracker.h"
#include "sdk/entities/text/OdDbMText.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

constexpr int kDefaultHelp = 1254;
/// The field dialog opens on the block's placeholders for an attribute.
constexpr int kAttributeFieldMode = 1;
constexpr QSize kButton{27, 24};
constexpr QSize kIcon{16, 16};

} // namespace

CLuDlgMultiLineToolbar::CLuDlgMultiLineToolbar(CLuNoteEditorTracker* tracker, OdDbEntityPtr& entity, int helpId)
    : CLuDlgToolbar(tracker, helpId == 0 ? kDefaultHelp : helpId), m_pEntity(entity)
{
    setupUi();
    initControls();
    m_bControlsFocussed = false;
    // Both start out grey, whatever `initControls` has just set; the next `updateControls` takes
    // their state from the editor.
    btnUndo->setEnabled(false);
    btnRedo->setEnabled(false);
    rulerCheckBox->setEnabled(true);

    // `initControls` returns without wiring when there is no editor, so the controls are connected
    // here in any case.
    connectSignals();
    if (m_pTracker) {
        // Signal and slot both come in two forms, and `qOverload` pairs them: the style with its
        // code, or the code alone.
        connect(this, qOverload<OdGiTextStyle, int>(&CLuDlgMultiLineToolbar::currentStyleChanged), m_pTracker,
                qOverload<OdGiTextStyle, int>(&CLuNoteEditorTracker::updateStyles));
        connect(this, qOverload<int>(&CLuDlgMultiLineToolbar::currentStyleChanged), m_pTracker,
                qOverload<int>(&CLuNoteEditorTracker::updateStyles));
    }
    connect(helpPushButton, &QToolButton::clicked, this, &CLuDlgMultiLineToolbar::Help);
    connect(closePushButton, &QToolButton::clicked, this, &CLuDlgMultiLineToolbar::clicked_accept);
    // The bar watches itself as well, so that `eventFilter` also sees its own Close and Leave
    // events.
    for (QObject* watched : std::initializer_list<QObject*>{btnTextUnderline, btnTextOverline, btnUndo, btnRedo,
                                                            rulerCheckBox, pbAddField, btnMore, this})
        watched->installEventFilter(this);

    // The cast gives null for an entity that is no multiline text; that case and an empty text
    // share the second title.
    const OdDbMTextPtr mtext = OdDbMText::cast(m_pEntity);
    setWindowTitle(mtext && !mtext->contents().isEmpty() ? tr("Edit Multiline Block Attribute")
                                                         : tr("Multiline Block Attribute Formatting"));
    setAttribute(Qt::WA_MouseTracking);
    setWindowFlags(windowFlags() | Qt::Tool);

    const std::pair<QToolButton*, const char*> icons[] = {
        {btnUndo, "back"},
        {btnRedo, "redo"},
        {btnTextUnderline, "mtext_underline"},
        {btnTextOverline, "mtext_overline"},
        {pbAddField, "field_24x"},
        {btnMore, "more_16"},
    };
    for (const auto& [button, name] : icons)
        button->setIcon(loadIcon(name));
    setAcceptAndHelpIcons(closePushButton, helpPushButton);
}

CLuDlgMultiLineToolbar::~CLuDlgMultiLineToolbar()
{
    disconnectSignals();
}

void CLuDlgMultiLineToolbar::setupUi()
{
    setObjectName("MultiLineToolbar");
    resize(366, 32);
    setContextMenuPolicy(Qt::NoContextMenu);
    setWindowOpacity(1.0);
    setSizeGripEnabled(false);
    auto* grid = new QGridLayout(this);
    grid->setObjectName("gridLayout");
    grid->setHorizontalSpacing(9);
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(9, 4, 9, 4);
    int column = 0;
    // Each call takes the next grid column, so the order of the calls is the order on the bar from
    // left to right; the separator and the check box take theirs from the same counter. The
    // buttons refuse the focus, so that a click does not take the keyboard from the widget that
    // has it.
    const auto button = [this, grid, &column](const char* name, const QString& tip, bool checkable) {
        auto* made = new QToolButton(this);
        made->setObjectName(name);
        made->setFixedSize(kButton);
        made->setFocusPolicy(Qt::NoFocus);
        made->setIconSize(kIcon);
        made->setToolTip(tip);
        made->setCheckable(checkable);
        grid->addWidget(made, 0, column++);
        return made;
    };
    btnUndo = button("btnUndo", tr("Undo"), false);
    btnRedo = button("btnRedo", tr("Redo"), false);
    auto* line = new QFrame(this);
    line->setObjectName("line");
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(line, 0, column++);
    btnTextUnderline = button("btnTextUnderline", tr("Underline"), true);
    btnTextOverline = button("btnTextOverline", tr("Overline"), true);
    btnTextOverline->setLayoutDirection(Qt::LeftToRight);
    rulerCheckBox = new QCheckBox(tr("Ruler"), this);
    rulerCheckBox->setObjectName("rulerCheckBox");
    rulerCheckBox->setToolTip(tr("Show/Hide Ruler"));
    rulerCheckBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    rulerCheckBox->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(rulerCheckBox, 0, column++);
    pbAddField = button("pbAddField", tr("Insert Field"), false);
    btnMore = button("btnMore", tr("Other Options"), false);
    closePushButton = button("closePushButton", tr("Create Multiline Attributes"), false);
    helpPushButton = button("helpPushButton", tr("Help"), false);
}

CLuNoteEditor* CLuDlgMultiLineToolbar::getNoteEditor() const
{
    return activeEditor();
}

void CLuDlgMultiLineToolbar::initControls()
{
    CLuNoteEditor* editor = getNoteEditor();
    if (!editor)
        return;
    // Style 1 is read when the list reaches that far; otherwise `m_textStyle` keeps the value it
    // had.
    if (editor->m_styles.size() > 1)
        m_textStyle = editor->styleAt(1);
    rulerCheckBox->setChecked(editor->m_settings.ruler);
    updateControls(m_textStyle);
}

void CLuDlgMultiLineToolbar::connectSignals()
{
    // The old connections go first: this runs from the constructor and at the end of each
    // `updateControls`, and a second connection would run a slot twice per click.
    disconnectSignals();
    const std::pair<QAbstractButton*, void (CLuDlgMultiLineToolbar::*)()> wiring[] = {
        {btnTextUnderline, &CLuDlgMultiLineToolbar::clicked_underline},
        {btnTextOverline, &CLuDlgMultiLineToolbar::clicked_overline},
        {rulerCheckBox, &CLuDlgMultiLineToolbar::clicked_ruler},
        {btnUndo, &CLuDlgMultiLineToolbar::clicked_undo},
        {btnRedo, &CLuDlgMultiLineToolbar::clicked_redo},
        {btnMore, &CLuDlgMultiLineToolbar::clicked_More},
        {pbAddField, &CLuDlgMultiLineToolbar::insertField},
    };
    for (const auto& [sender, slot] : wiring)
        m_controlConnections.push_back(connect(sender, &QAbstractButton::clicked, this, slot));
}

void CLuDlgMultiLineToolbar::disconnectSignals()
{
    for (const QMetaObject::Connection& connection : m_controlConnections)
        disconnect(connection);
    m_controlConnections.clear();
}

bool CLuDlgMultiLineToolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close) {
        // The bar ends with its attribute, never by itself.
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::Leave) {
        // Typing goes on in the drawing once the mouse is off the bar.
        if (const CLuDocument* document = this->document(); document && document->GetViewWidget())
            document->GetViewWidget()->activateWindow();
    }
    return CLuDlgToolbar::eventFilter(watched, event);
}

// Shows `style`, or the style at the caret when text is selected, and makes it the working style
// from which the next click toggles.
void CLuDlgMultiLineToolbar::updateControls(OdGiTextStyle style)
{
    // No `currentStyleChanged` leaves the bar while its buttons are set, so showing a style cannot
    // format the text.
    const QSignalBlocker blocker(this);
    disconnectSignals();
    CLuNoteEditor* editor = getNoteEditor();
    if (editor && editor->hasSelection()) {
        const CLuNoteEditor::SelectionRange range = editor->selectionInOrder();
        if (const CLuNoteLine* line = editor->lineAt(editor->m_cursor.line()); line && line->glyphCount() > 0) {
            const int caret = editor->m_cursor.glyph();
            // The caret stands between two glyphs, and the one inside the selection counts: with a
            // selection that starts at glyph 3, a caret at 3 reads glyph 3 and a caret at 7 reads
            // glyph 6. The lookup is then held to the line's last glyph.
            const int index = caret == 0 || caret == range.startGlyph ? caret : caret - 1;
            style = line->glyphAt(std::min(index, line->glyphCount() - 1))->giTextStyle();
        }
    }
    m_textStyle = style;
    btnTextUnderline->setChecked(style.isUnderlined());
    btnTextOverline->setChecked(style.isOverlined());
    if (editor) {
        btnUndo->setEnabled(editor->hasUndo());
        btnRedo->setEnabled(editor->hasRedo());
    }
    connectSignals();
}

void CLuDlgMultiLineToolbar::clicked_underline()
{
    // The style is toggled first and sent with its code; `updateControls` comes last, since with a
    // selection it replaces `m_textStyle` by the style of the text.
    m_textStyle.setUnderlined(!m_textStyle.isUnderlined());
    emit currentStyleChanged(m_textStyle, CLuNoteEditor::kUnderline);
    updateControls(m_textStyle);
}

void CLuDlgMultiLineToolbar::clicked_overline()
{
    m_textStyle.setOverlined(!m_textStyle.isOverlined());
    emit currentStyleChanged(m_textStyle, CLuNoteEditor::kOverline);
    updateControls(m_textStyle);
}

void CLuDlgMultiLineToolbar::clicked_upperCase()
{
    emit currentStyleChanged(CLuNoteEditor::kUpperCase);
}

void CLuDlgMultiLineToolbar::clicked_lowerCase()
{
    emit currentStyleChanged(CLuNoteEditor::kLowerCase);
}

void CLuDlgMultiLineToolbar::insertField()
{
    if (CLuNoteEditor* editor = getNoteEditor())
        editor->OnInsertField(kAttributeFieldMode);
}

void CLuDlgMultiLineToolbar::clicked_More()
{
    openMoreMenu();
}

void CLuDlgMultiLineToolbar::clicked_ruler()
{
    CLuNoteEditor* editor = getNoteEditor();
    if (!editor)
        return;
    // The click has already toggled the box; the state that the editor returns overrides it.
    // `setChecked` emits no `clicked`, so this slot does not run again.
    rulerCheckBox->setChecked(editor->toggleRuler());
    editor->update();
}

void CLuDlgMultiLineToolbar::clicked_accept()
{
    if (!mayAccept())
        return;
    // The tracker is closed before the dialog; a refusal from `mayAccept` holds both back.
    m_pTracker->close();
    QDialog::accept();
}
