/*
 * Turns the commands of the menus, keys and tool bars into calls on the active editor, signals or
 * dialogs. The slots that work on the active editor fetch it afresh at each call and take it as
 * present; switching the true-size display is the one action here that goes through every editor.
 * Settings such as the selection colour and the spelling options live in the editor, so a dialog
 * starts from the editor's value and hands back a new one only when accepted. The spelling slots
 * rely on the word and position that the editor kept from its last report.
 */
#include "notes/LuNoteEditorTracker.h"

#include "kernel/services/LuSystemServices.h"
#include "notes/dialogs/LuDlgNoteFindReplace.h"
#include "notes/dialogs/LuDlgSpellOption.h"
#include "notes/toolbars/LuDlgToolbar.h"
#include "sdk/database/variables/OdVar.h"
#include "widgets/colour/LuQtColorPicker.h"

#include <QFile>
#include <QTextStream>

// The editing actions that the menus, keys and tool bars trigger: most forward to the editor or the tool bar.

namespace {

// Tells an index from a colour triple by length alone: the shortest triple, "0,0,0", already has
// five characters.
constexpr int kColourIndexTextLength = 3;

} // namespace

// The two names are compared first, whatever their case, because they are longer than an index and
// would otherwise be split as a triple and yield the current colour.
OdCmColor CLuNoteEditorTracker::selectionColorFromText(const QString& text, const OdCmColor& current)
{
    if (text.compare("ByLayer", Qt::CaseInsensitive) == 0)
        return OdCmEntityColor(OdCmEntityColor::kByLayer);
    if (text.compare("ByBlock", Qt::CaseInsensitive) == 0)
        return OdCmEntityColor(OdCmEntityColor::kByBlock);
    if (text.size() > kColourIndexTextLength) {
        const QStringList parts = text.split(',');
        if (parts.size() != 3)
            return current;
        // Blanks around the parts are allowed, and each part keeps its low eight bits: "255,
        // 128,0" gives 255, 128, 0, while a part of 300 becomes 44.
        return OdCmEntityColor(static_cast<std::uint8_t>(parts[0].trimmed().toInt() & 0xFF),
                               static_cast<std::uint8_t>(parts[1].trimmed().toInt() & 0xFF),
                               static_cast<std::uint8_t>(parts[2].trimmed().toInt() & 0xFF));
    }
    return OdCmColor::fromIndex(text.toInt() & 0xFFFF);
}

QWidget* CLuNoteEditorTracker::dialogParent() const
{
    // What counts is that the tool bar exists, not that it is visible. The cast gives both
    // branches of the conditional one pointer type.
    return m_toolbar ? static_cast<QWidget*>(m_toolbar.get()) : GetLuSystemServices()->GetMainWindow();
}

void CLuNoteEditorTracker::onCombineParagraph()
{
    getActiveEditor()->onCombineParagraph();
}

void CLuNoteEditorTracker::onRemoveCharacterFormatting()
{
    updateStyles(CLuNoteEditor::kRemoveCharacterFormatting);
}

void CLuNoteEditorTracker::onRemoveParagraphFormatting()
{
    // The undo record has to be marked before updateStyles changes the text; marked later, it
    // would follow the change it is meant to precede.
    getActiveEditor()->markNewUndoRecord();
    updateStyles(CLuNoteEditor::kRemoveParagraphFormatting);
}

void CLuNoteEditorTracker::onRemoveAllFormatting()
{
    getActiveEditor()->markNewUndoRecord();
    updateStyles(CLuNoteEditor::kRemoveAllFormatting);
}

void CLuNoteEditorTracker::updateWysiwyg()
{
    // Each editor flips its own state instead of taking over the active one's, so editors that
    // differ before the call still differ after it.
    for (const CLuNoteEditorPtr& editor : m_editors) {
        editor->setWysiwyg(!editor->getWysiwyg());
        // This reads the state just set: the actual rotation is applied only when the display has
        // been switched on.
        if (editor->getWysiwyg())
            editor->setEditorActualRotation(editor->m_actualRotation);
        editor->setDirty(true);
        editor->updateWYSIWYG(false);
        editor->saveSettings();
    }
}

void CLuNoteEditorTracker::updateRuler()
{
    // Slots connected directly have run by the time the emit returns, so the save after it
    // includes what they changed.
    emit ruler();
    getActiveEditor()->saveSettings();
}

void CLuNoteEditorTracker::updateSelectAll()
{
    getActiveEditor()->selectAll();
}

void CLuNoteEditorTracker::updateSpellCheck()
{
    getActiveEditor()->toggleSpellCheck();
}

void CLuNoteEditorTracker::updatePasteWithoutCharFormat()
{
    pasteWith({.withoutFormat = true});
}

void CLuNoteEditorTracker::updatePasteWithoutParaFormat()
{
    pasteWith({.withoutParagraphFormat = true});
}

void CLuNoteEditorTracker::updatePasteWithoutAnyFormat()
{
    pasteWith({.withoutFormat = true, .withoutParagraphFormat = true});
}

void CLuNoteEditorTracker::pasteWith(CLuNotePasteOptions options)
{
    // As the tool bar's Paste does, which is where the menu's Paste goes: an edit without one pastes nothing.
    if (!m_toolbar)
        return;
    CLuNoteEditor& editor = *getActiveEditor();
    editor.PasteClipBoardItems(options);
    editor.setDirty(true);
}

void CLuNoteEditorTracker::updateAutoCaps()
{
    getActiveEditor()->toggleAutoCaps();
}

void CLuNoteEditorTracker::updateToolbar()
{
    // The editor's choice is toggled even in a mode without a tool bar; only the showing depends
    // on one.
    const bool shown = getActiveEditor()->toggleToolbar();
    if (m_toolbar)
        m_toolbar->setVisible(shown);
}

void CLuNoteEditorTracker::updateBackground()
{
    getActiveEditor()->toggleOpaqueBackground();
}

// Sends a key's action to the same slot that the menu entry calls, so both take one path. An
// action without a case does nothing.
void CLuNoteEditorTracker::runAction(CLuNoteEditorAction action)
{
    switch (action) {
    case CLuNoteEditorAction::Help:
        return OnHelp();
    case CLuNoteEditorAction::Bold:
        return updateBold();
    case CLuNoteEditorAction::Italic:
        return updateItalic();
    case CLuNoteEditorAction::Underline:
        return updateUnderline();
    case CLuNoteEditorAction::Overline:
        return updateOverline();
    case CLuNoteEditorAction::Copy:
        return updateCopy();
    case CLuNoteEditorAction::Cut:
        return updateCut();
    case CLuNoteEditorAction::Paste:
        return updatePaste();
    case CLuNoteEditorAction::InsertField:
        return updateInsertField();
    case CLuNoteEditorAction::FindReplace:
        return updateFindReplace();
    }
}

void CLuNoteEditorTracker::updateFindReplace()
{
    CLuDlgNoteFindReplace* dialog = getActiveEditor()->findReplaceDialog();
    if (!dialog)
        return;
    // The dialog belongs to the editor and may still be open from before, so its controls are
    // brought up to date before it is shown and raised. It is shown without waiting: the slot
    // returns while it stays open.
    dialog->findBtnTxtChanged(true);
    dialog->initControls();
    dialog->updateFindEditCtrl();
    dialog->updateControls();
    dialog->show();
    dialog->raise();
}

void CLuNoteEditorTracker::updateTextColor()
{
    CLuNoteEditor& editor = *getActiveEditor();
    CLuQtColorPicker picker(dialogParent(), QColor(Qt::black), false, false);
    picker.setWriteForeground(false);
    picker.setColor(editor.m_settings.selectionColor);
    if (picker.exec() != QDialog::Accepted)
        return;
    // The picker answers with text, and the current colour goes along as the fallback for a text
    // of more than three characters that is neither a name nor a triple.
    editor.setSelectionColor(selectionColorFromText(picker.getActualColor(), editor.m_settings.selectionColor));
}

void CLuNoteEditorTracker::OnBackgroundMask()
{
    getActiveEditor()->OnBackgroundMask(dialogParent());
}

void CLuNoteEditorTracker::OnUnstack()
{
    getActiveEditor()->OnUnstack();
}

void CLuNoteEditorTracker::StackProperties()
{
    getActiveEditor()->StackProperties(dialogParent());
}

void CLuNoteEditorTracker::Stack()
{
    getActiveEditor()->Stack();
}

void CLuNoteEditorTracker::applyCharset(int charset)
{
    getActiveEditor()->applyCharset(charset);
}

// Spelling

void CLuNoteEditorTracker::slot_StartSpellError()
{
    getActiveEditor()->checkSpellingAgain();
}

void CLuNoteEditorTracker::slot_spellSetting()
{
    CLuNoteEditor& editor = *getActiveEditor();
    CLuDlgSpellOption dialog(dialogParent(), editor.m_settings.spellOption);
    if (dialog.exec() != QDialog::Accepted)
        return;
    editor.setSpellOption(dialog.m_nOptions);
}

void CLuNoteEditorTracker::slot_IgnoreAll()
{
    getActiveEditor()->ignoreReportedWordEverywhere();
}

void CLuNoteEditorTracker::slot_addToDictionary()
{
    CLuNoteEditor& editor = *getActiveEditor();
    if (editor.m_spellWord.isEmpty())
        return;
    const CLuString name = odGetVar(OdVar::DCTCUST);
    const CLuString found = name.isEmpty() ? CLuString() : GetLuSystemServices()->FindFile(name);
    // The dictionary is the user's file: a word is added to it, never a file made for it.
    if (!found.isEmpty() && QFile::exists(found)) {
        QFile file(found);
        // Appending keeps the words already there. It would also create a missing file, which is
        // why existence is checked first.
        if (file.open(QIODevice::Append | QIODevice::Text)) {
            QTextStream stream(&file);
            stream.setCodec("UTF-8");
            // The line break comes before the word, so the word gets its own line even when the
            // file's last line has no line end.
            stream << '\n' << QString(editor.m_spellWord);
        }
    }
    // By now the stream has flushed and the file has closed, as both ended with their block, so
    // the reload sees the new word. It also runs when nothing was written.
    editor.reloadCustomDictionary();
}

void CLuNoteEditorTracker::slot_suggestion(const QString& text)
{
    CLuNoteEditor& editor = *getActiveEditor();
    const int line = editor.m_spellLine;
    // The position was kept from an earlier report and the text may have changed since, so the
    // line is checked against the present line count; a negative value means there is no word to
    // replace.
    if (line < 0 || line >= editor.lineCount() || editor.m_spellFirstGlyph < 0)
        return;
    const int first = editor.m_spellFirstGlyph;
    int endGlyph = editor.m_spellEndGlyph;
    // Outside a table cell the word is taken to lie on one line, and the reported end stands.
    int endLine = line;
    if (editor.m_mode == CLuNoteEditor::kTableCell) {
        // A word of a cell may wrap onto the lines below. The walk starts at the word itself: a word before it on
        // the line would end the search early and leave the replaced range short.
        bool ended = false;
        for (int index = line; index < editor.lineCount() && !ended; ++index) {
            const CLuNoteLine& current = *editor.lineAt(index);
            for (int glyph = index == line ? first : 0; glyph < current.glyphCount(); ++glyph) {
                const CLuNoteGlyph& each = *current.glyphAt(glyph);
                if (isSpecialGlyphForSpellCheck(each.glyphType(), each.textString(), editor.m_settings.spellOption,
                                                editor.m_spellLanguage)) {
                    // The break leaves only the inner loop; the flag stops the walk over the
                    // lines.
                    ended = true;
                    break;
                }
                // The end is exclusive, one past the last glyph of the word. If the very first
                // glyph is special, the reported end remains.
                endGlyph = glyph + 1;
                endLine = index;
            }
        }
    }
    // The selection must cover the whole word before the text goes in, since it marks what the
    // suggestion replaces.
    editor.SetSel(first, line, endGlyph, endLine);
    editor.putInAsSpelt(text);
}
