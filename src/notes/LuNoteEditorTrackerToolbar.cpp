/*
 * Makes the tool bar that suits m_mode and the entity, keeps it in m_toolbar, and carries
 * formatting changes from the tool bar side to the active editor. Control runs both ways: signals
 * of the tracker drive the bar's slots, and after a change updateToolbarItems tells the bar the
 * editor's current style or colour. createToolbar picks and wires the bar and ends in showToolbar,
 * which needs m_toolbar to be set. The update methods do nothing while m_editors is empty;
 * otherwise they change the active editor, mark it dirty and repaint it.
 */
#include "notes/LuNoteEditorTracker.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "notes/toolbars/LuDlgMultiLineToolbar.h"
#include "notes/toolbars/LuDlgNoteToolbar.h"
#include "notes/toolbars/LuDlgNoteToolbarConfig.h"
#include "notes/toolbars/LuDlgSimpleNoteToolbar.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"

#include <QMenu>

// The formatting tool bar: which mode has which, its wiring, and the changes that it asks of the editor.

namespace {

/// Whether a paragraph that the selection touches is a list, whose label removing the formatting takes away.
bool selectionHasList(CLuNoteEditor& editor)
{
    // A bare caret counts as no list, even when it stands in one, because there is no selection
    // that would have to step back over a label.
    if (!editor.hasSelection())
        return false;
    int startGlyph = 0;
    int startLine = 0;
    int endGlyph = 0;
    int endLine = 0;
    editor.GetSel(startGlyph, startLine, endGlyph, endLine);
    for (int line = std::min(startLine, endLine); line <= std::max(startLine, endLine); ++line) {
        if (editor.lineAt(line) && editor.lineAt(line)->m_listType != CLuNoteLine::kNoList)
            return true;
    }
    return false;
}

/// The modes edited with the note tool bar or its configurable twin; single-line text and a multiline attribute have
/// tool bars of their own.
bool usesNoteToolbar(int mode)
{
    return mode != CLuNoteEditorTracker::kSingleLineText && mode != CLuNoteEditorTracker::kSingleLineTextRun &&
           mode != CLuNoteEditorTracker::kMultilineAttribute;
}

} // namespace

// May be null: createToolbar makes nothing when the entity does not suit the mode, so callers test
// the result.
ILuNoteToolbar* CLuNoteEditorTracker::toolbar()
{
    return m_toolbar.get();
}

void CLuNoteEditorTracker::createAttributeToolbar(OdDbEntityPtr& entity, int helpId)
{
    // The concrete pointer is kept beside m_toolbar because connect needs the class that declares
    // the slots.
    auto* made = new CLuDlgMultiLineToolbar(this, entity, helpId);
    m_toolbar.reset(made);
    // updateToolbarItems is overloaded for a style and a colour, so its bare address would be
    // ambiguous. This bar is connected to the style overload alone; a colour that the tracker
    // emits does not reach it from here.
    connect(this, qOverload<OdGiTextStyle>(&CLuNoteEditorTracker::updateToolbarItems), made,
            &CLuDlgMultiLineToolbar::updateControls);
    // One array can hold these pairs because the signals share one type and so do the slots, all
    // without arguments. A further action of that shape needs just a line here; a signal with an
    // argument has to be connected apart, as above.
    const std::pair<void (CLuNoteEditorTracker::*)(), void (CLuDlgMultiLineToolbar::*)()> actions[] = {
        {&CLuNoteEditorTracker::ruler, &CLuDlgMultiLineToolbar::clicked_ruler},
        {&CLuNoteEditorTracker::cut, &CLuDlgMultiLineToolbar::clicked_cut},
        {&CLuNoteEditorTracker::copy, &CLuDlgMultiLineToolbar::clicked_copy},
        {&CLuNoteEditorTracker::paste, &CLuDlgMultiLineToolbar::clicked_paste},
        {&CLuNoteEditorTracker::insert, &CLuDlgMultiLineToolbar::insertField},
        {&CLuNoteEditorTracker::uppercase, &CLuDlgMultiLineToolbar::clicked_upperCase},
        {&CLuNoteEditorTracker::lowercase, &CLuDlgMultiLineToolbar::clicked_lowerCase},
        {&CLuNoteEditorTracker::undo, &CLuDlgMultiLineToolbar::clicked_undo},
        {&CLuNoteEditorTracker::redo, &CLuDlgMultiLineToolbar::clicked_redo},
        {&CLuNoteEditorTracker::underline, &CLuDlgMultiLineToolbar::clicked_underline},
        {&CLuNoteEditorTracker::overline, &CLuDlgMultiLineToolbar::clicked_overline},
        {&CLuNoteEditorTracker::help, &CLuDlgMultiLineToolbar::Help},
    };
    for (const auto& [signal, slot] : actions)
        connect(this, signal, made, slot);
}

void CLuNoteEditorTracker::createSimpleNoteToolbar(OdDbEntityPtr& entity, int helpId)
{
    auto* made = new CLuDlgSimpleNoteToolbar(this, entity, helpId);
    m_toolbar.reset(made);
    connect(this, qOverload<OdGiTextStyle>(&CLuNoteEditorTracker::updateToolbarItems), made,
            qOverload<OdGiTextStyle>(&CLuDlgSimpleNoteToolbar::updateControls));
    connect(this, qOverload<OdCmColor>(&CLuNoteEditorTracker::updateToolbarItems), made,
            qOverload<OdCmColor>(&CLuDlgSimpleNoteToolbar::updateControls));
    // Signals missing from this table, such as ruler, bold and italic, are not connected to the
    // simple bar here.
    const std::pair<void (CLuNoteEditorTracker::*)(), void (CLuDlgSimpleNoteToolbar::*)()> actions[] = {
        {&CLuNoteEditorTracker::cut, &CLuDlgSimpleNoteToolbar::clicked_cut},
        {&CLuNoteEditorTracker::copy, &CLuDlgSimpleNoteToolbar::clicked_copy},
        {&CLuNoteEditorTracker::paste, &CLuDlgSimpleNoteToolbar::clicked_paste},
        {&CLuNoteEditorTracker::insert, &CLuDlgSimpleNoteToolbar::insertField},
        {&CLuNoteEditorTracker::uppercase, &CLuDlgSimpleNoteToolbar::clicked_upperCase},
        {&CLuNoteEditorTracker::lowercase, &CLuDlgSimpleNoteToolbar::clicked_lowerCase},
        {&CLuNoteEditorTracker::undo, &CLuDlgSimpleNoteToolbar::clicked_undo},
        {&CLuNoteEditorTracker::redo, &CLuDlgSimpleNoteToolbar::clicked_redo},
        {&CLuNoteEditorTracker::overline, &CLuDlgSimpleNoteToolbar::clicked_overline},
        {&CLuNoteEditorTracker::strikethrough, &CLuDlgSimpleNoteToolbar::clicked_strikeThrough},
        {&CLuNoteEditorTracker::underline, &CLuDlgSimpleNoteToolbar::clicked_underline},
        {&CLuNoteEditorTracker::help, &CLuDlgSimpleNoteToolbar::Help},
    };
    for (const auto& [signal, slot] : actions)
        connect(this, signal, made, slot);
    made->clearComboFocus();
}

void CLuNoteEditorTracker::addSymbolMenu(QMenu& menu)
{
    // The cast gives null both without a tool bar and with one of another class. The configurable
    // bar passes it, since it derives from CLuDlgNoteToolbar.
    auto* noteToolbar = qobject_cast<CLuDlgNoteToolbar*>(m_toolbar.get());
    if (!noteToolbar)
        return;
    // It goes with the context menu; its entries insert through the tool bar.
    auto* symbols = new QMenu(tr("Symbol"), &menu);
    symbols->setObjectName("NoteContextMenus");
    noteToolbar->setupSpecialCharsMenu(symbols, &menu, true);
}

// Returns false and leaves the menu as it was when the tool bar is not a note tool bar, so the
// caller can tell whether list entries were added.
bool CLuNoteEditorTracker::addBulletMenu(QMenu& menu)
{
    auto* noteToolbar = qobject_cast<CLuDlgNoteToolbar*>(m_toolbar.get());
    if (!noteToolbar)
        return false;
    // The tool bar's own list menu, built anew for the caret's paragraph, serves its button too.
    noteToolbar->setupBulletMenu(&menu);
    return true;
}

void CLuNoteEditorTracker::toolbarFollowsActiveEditor()
{
    auto* simple = qobject_cast<CLuDlgSimpleNoteToolbar*>(m_toolbar.get());
    if (!simple)
        return;
    // With a simple tool bar in place an active editor must exist, as its entity is read at once.
    simple->setEntity(getActiveEditor()->m_entity);
    simple->refreshAlignmentMenu();
}

// The entity has to match the mode: kSingleLineText wants an OdDbText, the other modes an
// OdDbMText. On a mismatch the method returns with m_toolbar unchanged and shows nothing.
void CLuNoteEditorTracker::createToolbar(OdDbEntityPtr& entity, int helpId)
{
    // Settled before the OdDbMText test below, which a single-line text would fail.
    if (m_mode == kSingleLineText) {
        if (OdDbText::cast(entity)) {
            createSimpleNoteToolbar(entity, helpId);
            showToolbar();
        }
        return;
    }
    if (!OdDbMText::cast(entity))
        return;
    if (m_mode == kMultilineAttribute) {
        createAttributeToolbar(entity, helpId);
        showToolbar();
        return;
    }
    // Two of the modes that usesNoteToolbar turns away have returned by now, so this stops
    // kSingleLineTextRun, which gets no tool bar here.
    if (!usesNoteToolbar(m_mode))
        return;
    // Both branches end as a CLuDlgNoteToolbar pointer, so the wiring below serves the
    // configurable bar as well.
    auto* made = m_mode == kConfigurableMText ? new CLuDlgNoteToolbarConfig(this, entity, helpId)
                                              : new CLuDlgNoteToolbar(this, entity, helpId);
    m_toolbar.reset(made);
    connect(this, qOverload<OdGiTextStyle>(&CLuNoteEditorTracker::updateToolbarItems), made,
            qOverload<OdGiTextStyle>(&CLuDlgNoteToolbar::updateControls));
    connect(this, qOverload<OdCmColor>(&CLuNoteEditorTracker::updateToolbarItems), made,
            qOverload<OdCmColor>(&CLuDlgNoteToolbar::updateControls));
    const std::pair<void (CLuNoteEditorTracker::*)(), void (CLuDlgNoteToolbar::*)()> actions[] = {
        {&CLuNoteEditorTracker::ruler, &CLuDlgNoteToolbar::clicked_ruler},
        {&CLuNoteEditorTracker::cut, &CLuDlgNoteToolbar::clicked_cut},
        {&CLuNoteEditorTracker::copy, &CLuDlgNoteToolbar::clicked_copy},
        {&CLuNoteEditorTracker::paste, &CLuDlgNoteToolbar::clicked_paste},
        {&CLuNoteEditorTracker::insert, &CLuDlgNoteToolbar::insertField},
        {&CLuNoteEditorTracker::edit, &CLuDlgNoteToolbar::editField},
        {&CLuNoteEditorTracker::uppercase, &CLuDlgNoteToolbar::clicked_upperCase},
        {&CLuNoteEditorTracker::lowercase, &CLuDlgNoteToolbar::clicked_lowerCase},
        {&CLuNoteEditorTracker::paragraph, &CLuDlgNoteToolbar::clicked_paragraph},
        {&CLuNoteEditorTracker::undo, &CLuDlgNoteToolbar::clicked_undo},
        {&CLuNoteEditorTracker::redo, &CLuDlgNoteToolbar::clicked_redo},
        {&CLuNoteEditorTracker::bold, &CLuDlgNoteToolbar::clicked_bold},
        {&CLuNoteEditorTracker::italic, &CLuDlgNoteToolbar::clicked_italic},
        {&CLuNoteEditorTracker::overline, &CLuDlgNoteToolbar::clicked_overline},
        {&CLuNoteEditorTracker::strikethrough, &CLuDlgNoteToolbar::clicked_strikeThrough},
        {&CLuNoteEditorTracker::underline, &CLuDlgNoteToolbar::clicked_underline},
        {&CLuNoteEditorTracker::paragraphAlignment_Left, &CLuDlgNoteToolbar::clicked_alignLeft},
        {&CLuNoteEditorTracker::paragraphAlignment_Center, &CLuDlgNoteToolbar::clicked_alignCenter},
        {&CLuNoteEditorTracker::paragraphAlignment_Right, &CLuDlgNoteToolbar::clicked_alignRight},
        {&CLuNoteEditorTracker::paragraphAlignment_Justify, &CLuDlgNoteToolbar::clicked_alignJustify},
        {&CLuNoteEditorTracker::help, &CLuDlgNoteToolbar::Help},
    };
    for (const auto& [signal, slot] : actions)
        connect(this, signal, made, slot);

    parseHeightComboHistory(m_settings.heightHistory);
    made->clearComboFocus();
    showToolbar();
}

void CLuNoteEditorTracker::showToolbar()
{
    // The size is settled first because the width is handed to adjustToolbar. Both steps run even
    // when the setting below keeps the bar hidden.
    m_toolbar->adjustSize();
    m_toolbar->adjustToolbar(m_toolbar->width(), m_useLastToolbarPosition);
    // Single-line text has a setting of its own; the other modes, a multiline attribute included,
    // follow noteToolbar.
    if (!(m_mode == kSingleLineText ? m_settings.simpleNoteToolbar : m_settings.noteToolbar))
        return;
    m_toolbar->show();
    // A window manager gives the keyboard to the window it has just shown. It belongs to the drawing, where the text
    // is typed: a table cell's bar goes when Tab moves on to the next cell, and keys typed on meanwhile would go with
    // it.
    if (m_document && m_document->GetViewWidget())
        m_document->GetViewWidget()->activateWindow();
}

void CLuNoteEditorTracker::hideToolbar()
{
    // The bar is hidden, not destroyed: toolbar() still returns it and its connections stay.
    if (m_toolbar)
        m_toolbar->hide();
}

// Applies a style to the selection and makes it the typing style. The style is taken by value
// because loadStyleRec works on this copy, not on the caller's object.
void CLuNoteEditorTracker::updateStyles(OdGiTextStyle style, int code)
{
    if (m_editors.empty())
        return;
    CLuNoteEditor& editor = *getActiveEditor();
    style.loadStyleRec(m_document ? m_document->GetDatabase() : nullptr);
    editor.UnwrapLine(false);
    // Without a selection the change concerns what is typed next, so it gets an undo record of its
    // own. That is made before setTypingStyle, while the editor still has its previous typing
    // style.
    if (!editor.hasSelection()) {
        editor.markNewUndoRecord();
        editor.UnwrapLine(false);
        editor.createPropertyUndoRecord(style, editor.m_currentColor);
    }
    // Undo keeps the current style in m_styles[1]; with fewer than two entries there is no such
    // slot to set.
    if (editor.m_styles.size() > 1)
        editor.setTypingStyle(style);
    // A drag in progress formats the text once it ends.
    if (!editor.m_shiftDown && !editor.m_mousePressed)
        editor.drawLines(style, code);
    // The bar gets the style that the editor now reports, not the argument, so it shows what
    // really took effect.
    emit updateToolbarItems(editor.getCurrentOdGiTextStyle());
    editor.setDirty(true);
    editor.update();
}

// Takes no style: the values to apply are already the editor's current ones, and the code tells
// drawLines which property is meant. The two codes that remove formatting also reset lists and
// spacing.
void CLuNoteEditorTracker::updateStyles(int code)
{
    if (m_editors.empty())
        return;
    CLuNoteEditor& editor = *getActiveEditor();
    editor.UnwrapLine(false);
    // A colour change makes no property record here, even without a selection.
    if (code != CLuNoteEditor::kColor && !editor.hasSelection()) {
        editor.markNewUndoRecord();
        editor.UnwrapLine(false);
        editor.createPropertyUndoRecord(editor.getCurrentOdGiTextStyle(), editor.m_currentColor);
    }
    editor.recalculateLines();
    if (code == CLuNoteEditor::kRemoveParagraphFormatting || code == CLuNoteEditor::kRemoveAllFormatting) {
        editor.UnwrapLine(false);
        // The selection steps back over the list labels that go; where none goes it keeps all of its text, or the
        // last character and paragraph of a wholly selected note would keep their formatting.
        const bool labelsGo = selectionHasList(editor);
        // labelsGo has to be read before this call, which takes the lists away and would leave
        // none to find.
        editor.setList(CLuNoteLine::kNoList, false);
        auto* noteToolbar = qobject_cast<CLuDlgNoteToolbar*>(m_toolbar.get());
        if (noteToolbar && labelsGo)
            noteToolbar->updateSelectionWithBullets(false);
        editor.setLineSpacing(kLineSpacingNone, 0.0, true);
        editor.setLineParaSpacing(0.0, 0.0, true);
        // The lines are laid out again after the list and spacing changes, so that drawLines works
        // on the new layout.
        editor.recalculateLines();
        editor.drawLines(code);
        // Closes the undo group, so that the next change is undone apart from this removal.
        editor.IncrementUndoGroupNum();
    } else {
        editor.drawLines(code);
    }
    emit updateToolbarItems(editor.getCurrentOdGiTextStyle());
    // The style signal carries no colour, so bars connected to the colour overload need this
    // second one.
    emit updateToolbarItems(editor.m_currentColor);
    editor.setDirty(true);
    editor.update();
}

void CLuNoteEditorTracker::updateStyleSimpleNote(OdGiTextStyle style, int code)
{
    if (m_editors.empty())
        return;
    CLuNoteEditor& editor = *getActiveEditor();
    style.loadStyleRec(m_document ? m_document->GetDatabase() : nullptr);
    // The bar's signals stay cut off while the text changes, so its controls cannot start another
    // change meanwhile. No return may come between here and connectSignals, or the bar would stay
    // dead.
    if (m_toolbar)
        m_toolbar->disconnectSignals();
    // An empty first line has no glyph to carry the new style, so a property record stands for the
    // change.
    if (editor.lineCount() > 0 && editor.lineAt(0)->glyphCount() == 0) {
        editor.markNewUndoRecord();
        editor.createPropertyUndoRecord(style, editor.m_currentColor);
    }
    editor.updateSimpleNote(style, code);
    if (m_toolbar)
        m_toolbar->connectSignals();
    editor.setDirty(true);
    editor.update();
}

// Formats the whole text whatever the user has selected, by selecting everything for a moment and
// then putting the user's selection back.
void CLuNoteEditorTracker::updateStyleSimpleNote(int code)
{
    if (m_editors.empty())
        return;
    CLuNoteEditor& editor = *getActiveEditor();
    // Without lines, lineAt(0) would have nothing to give and the last index below would be -1.
    if (editor.lineCount() == 0)
        return;
    // Read before SetSel below selects everything, after which the answer would no longer tell
    // what the user had selected.
    const bool wholeText = editor.isSelectAll();
    if (code != CLuNoteEditor::kColor && editor.lineAt(0)->glyphCount() == 0) {
        editor.markNewUndoRecord();
        editor.createPropertyUndoRecord(editor.getCurrentOdGiTextStyle(), editor.m_currentColor);
    }
    int startGlyph = 0;
    int startLine = 0;
    int endGlyph = 0;
    int endLine = 0;
    editor.GetSel(startGlyph, startLine, endGlyph, endLine);
    const int last = editor.lineCount() - 1;
    editor.SetSel(0, 0, editor.lineAt(last)->glyphCount(), last);
    // The temporary selection is marked as internal unless the user had selected everything
    // anyway.
    if (!wholeText)
        editor.setInternalSelection(true);
    editor.drawLines(code);
    editor.clearSelection();
    editor.setInternalSelection(false);
    editor.regenerateEditor();
    // Comes after regenerateEditor, with the temporary selection and its mark already gone, so
    // that the user's own selection is what remains.
    editor.SetSel(startGlyph, startLine, endGlyph, endLine);
    editor.setDirty(true);
    editor.update();
}

void CLuNoteEditorTracker::updateSimpleNoteAngle(double angle)
{
    if (m_editors.empty())
        return;
    CLuNoteEditor& editor = *getActiveEditor();
    // Undo and Redo of a rotation call this editor method directly and do not pass through the
    // tracker.
    editor.updateSimpleNoteAngle(angle);
    editor.setDirty(true);
    editor.update();
}

void CLuNoteEditorTracker::updateStyleName(OdGiTextStyle style)
{
    if (m_editors.empty())
        return;
    CLuNoteEditor& editor = *getActiveEditor();
    // Unlike in updateStyles, the style goes on as given, without loadStyleRec, and the tool bar
    // is not told from here.
    editor.updateStyleName(style);
    editor.setDirty(true);
    editor.update();
}
