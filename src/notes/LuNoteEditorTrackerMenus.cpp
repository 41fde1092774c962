/*
 * Menu entries are picked by a table per mode, the More menu flags, the selection and the
 * clipboard, and each carries the name of a slot. A triggered entry goes to runMenuSlot, which
 * calls that slot by name, or falls back to the entry's shortcut, or tells the user that it is not
 * available. A right click comes in through handleContextMenuEvent and the tool bar through
 * toolBarMoreMenu. The builders use the active editor at once, so one must exist before a menu is
 * asked for.
 */
#include "notes/LuNoteEditorTracker.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "notes/clipboard/LuNoteClipboard.h"
#include "sdk/entities/text/OdDbMText.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>

// The editor's context menu and the More menu of its tool bars. Both are built anew at every request from the
// active editor's mode and state, so that their check marks and enabled states are those of the moment.

namespace {

// The tracker's event handling looks for its open menus under this same name, to hide them on
// Escape or a left press, so the two texts must stay alike.
constexpr const char* kMenuName = "NoteContextMenus";

/// Which entries a mode offers: a mode that the menus do not know is taken as a note.
struct ModeEntries {
    bool pasteSpecial;
    bool symbol;
    bool importText;
    bool paragraph;
    bool autoCaps;
    bool characterSet;
    bool combineAndRemove;
    // Has an effect only together with combineAndRemove, whose submenu holds these entries.
    bool paragraphRemoval;
    bool backgroundMask;
    bool stack;
    // Unlike the other flags, this one does not leave the entry out but greys it.
    bool wysiwygEnabled;
    bool opaqueBackground;
    bool ruler;
};

ModeEntries entriesOf(int mode)
{
    // The values are matched to the fields by position, so a new field needs a value at the same
    // place in each row. The single-line row, for one, turns on just wysiwygEnabled and
    // opaqueBackground.
    switch (mode) {
    case CLuNoteEditorTracker::kSingleLineText:
        return {false, false, false, false, false, false, false, false, false, false, true, true, false};
    case CLuNoteEditorTracker::kDimensionText:
        return {true, true, true, false, true, true, true, false, false, false, true, false, false};
    case CLuNoteEditorTracker::kTableCell:
        return {true, true, true, false, true, true, true, false, false, true, false, false, false};
    case CLuNoteEditorTracker::kMultilineAttribute:
        return {false, false, true, false, true, false, true, false, true, false, true, true, true};
    default:
        return {true, true, true, true, true, true, true, true, true, true, true, true, true};
    }
}

struct CharacterSet {
    const char* name;
    // Added untranslated after the translated name; it tells the two Chinese entries apart.
    const char* suffix;
    // Compared with the character set of the current font to place the check mark.
    int number;
    const char* slot;
};

// Hebrew and Arabic carry the character-set numbers of their fonts, which fit the byte that a font keeps.
const CharacterSet kCharacterSets[] = {
    {QT_TRANSLATE_NOOP("CLuNoteEditorTracker", "Central Europe"), "", 238, "onCentralEurope"},
    {QT_TRANSLATE_NOOP("CLuNoteEditorTracker", "Cyrillic"), "", 204, "onCyrille"},
    {QT_TRANSLATE_NOOP("CLuNoteEditorTracker", "Hebrew"), "", 177, "onHebrew"},
    {QT_TRANSLATE_NOOP("CLuNoteEditorTracker", "Arabic"), "", 178, "onArabic"},
    {QT_TRANSLATE_NOOP("CLuNoteEditorTracker", "Baltic"), "", 186, "onBaltic"},
    {QT_TRANSLATE_NOOP("CLuNoteEditorTracker", "Greek"), "", 161, "onGreek"},
    {QT_TRANSLATE_NOOP("CLuNoteEditorTracker", "Turkish"), "", 162, "onTurkish"},
    {QT_TRANSLATE_NOOP("CLuNoteEditorTracker", "Vietnamese"), "", 163, "onVietanamese"},
    {QT_TRANSLATE_NOOP("CLuNoteEditorTracker", "Japanese"), "", 128, "onJapanese"},
    {QT_TRANSLATE_NOOP("CLuNoteEditorTracker", "Korean"), "", 129, "onKorean"},
    {QT_TRANSLATE_NOOP("CLuNoteEditorTracker", "Chinese"), " GB2312", 134, "onCHINESE_GB2312"},
    {QT_TRANSLATE_NOOP("CLuNoteEditorTracker", "Chinese"), " BIGS", 136, "onCHINESE_BIGS"},
    {QT_TRANSLATE_NOOP("CLuNoteEditorTracker", "Western"), "", 0, "onWestern"},
    {QT_TRANSLATE_NOOP("CLuNoteEditorTracker", "Thai"), "", 222, "onThai"},
};

bool hasStackCharacter(const CLuNoteGlyph& glyph)
{
    // Finds one of the four characters anywhere in the glyph's text. The ^ must not come first in
    // the brackets, where it would turn the class into its opposite.
    return glyph.m_text.contains(QRegularExpression("[/#^~]"));
}

} // namespace

bool CLuNoteEditor::canPaste()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // An empty clipboard may give no data object at all, which counts as nothing to paste.
    return data && (data->hasFormat(LuNoteClipboard::kFormat) || data->hasText() || data->hasHtml() || data->hasUrls());
}

bool CLuNoteEditor::handleContextMenuEvent(QContextMenuEvent* event)
{
    // A missing event, a point that has no pixel in the view, or a missing document all end in a
    // null view below, so that one test covers them.
    const std::optional<QPoint> pixel = event ? viewPixelAt(event->globalPos()) : std::nullopt;
    const CLuDocument* holder = pixel ? document() : nullptr;
    const CLuView* view = holder ? holder->GetActiveView() : nullptr;
    if (!view || !m_tracker)
        return true;
    // The point must lie in the active view. Outside it no menu opens, yet the event still counts
    // as used.
    if (view->GetScreenExtents().contains(QPointF(*pixel)))
        m_tracker->showEditorMenu();
    return true;
}

// The entries

QAction* CLuNoteEditorTracker::addMenuEntry(QMenu& menu, const QString& text, const char* slot, const QString& shortcut,
                                            bool enabled)
{
    QAction* action = menu.addAction(text);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    action->setEnabled(enabled);
    // The lambda keeps the slot pointer, not a copy of its text, so callers must pass a string
    // that outlives the menu, such as a literal. The shortcut is copied.
    connect(action, &QAction::triggered, this, [this, slot, shortcut] { runMenuSlot(slot, shortcut); });
    return action;
}

QAction* CLuNoteEditorTracker::addCheckEntry(QMenu& menu, const QString& text, const char* slot, bool checked)
{
    QAction* action = addMenuEntry(menu, text, slot);
    action->setCheckable(true);
    // Setting the mark emits toggled but not triggered, so building a menu never runs the slot.
    action->setChecked(checked);
    return action;
}

void CLuNoteEditorTracker::runMenuSlot(const char* slot, const QString& shortcut)
{
    // The meta-object lists methods by full signature: "updateUndo" is looked up as
    // "updateUndo()". Only a slot or invokable method that can be called without arguments is
    // found, and looking first spares the warning that invokeMethod prints for an unknown name.
    const QByteArray signature = QByteArray(slot) + "()";
    if (metaObject()->indexOfMethod(signature.constData()) >= 0 &&
        QMetaObject::invokeMethod(this, slot, Qt::DirectConnection))
        return;
    // An entry with a key does what the key does; the key's own handling says when that is not built.
    if (!shortcut.isEmpty())
        return executeShortcut(QKeySequence(shortcut));
    // Cancel has no shortcut to fall back on, so without a slot of that name it ends up here and
    // leaves the edit as Escape does.
    if (qstrcmp(slot, "OnCancel") == 0)
        return alertMessageBox();
    if (m_document) {
        const QString name = QString::fromLatin1(slot);
        m_document->GetUserIO()->PrintMessage(tr("%1 is not available in the note editor yet.").arg(name));
    }
}

QMenu* CLuNoteEditorTracker::newMenu(const QString& title, const char* name)
{
    // The tracker is the parent, which is how its event handling finds the menu among its
    // children. QMenu::addMenu takes no ownership, so submenus remain the tracker's children too.
    auto* menu = new QMenu(title, this);
    menu->setObjectName(name);
    // The menu is deleted once it closes, so no pointer to it may be kept beyond that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}

QMenu* CLuNoteEditorTracker::paragraphAlignmentMenu(QMenu*)
{
    QMenu* menu = newMenu(tr("Paragraph Alignment"), kMenuName);
    const CLuNoteEditor& editor = *getActiveEditor();
    // A note without lines has no cursor line to ask, so 0 is used.
    const int alignment = editor.lineCount() > 0 ? editor.lineAt(editor.m_cursor.line())->lineParaAlignment() : 0;
    const std::pair<const char*, const char*> entries[] = {{QT_TR_NOOP("Left"), "onParagraphAlignment_Left"},
                                                           {QT_TR_NOOP("Center"), "onParagraphAlignment_Center"},
                                                           {QT_TR_NOOP("Right"), "onParagraphAlignment_Right"},
                                                           {QT_TR_NOOP("Justify"), "onParagraphAlignment_Justify"}};
    // Counts up from kLeft as the loop walks the table, so the entries must stand in the order of
    // the line's alignment values.
    int value = CLuNoteLine::kLeft;
    for (const auto& [text, slot] : entries)
        addCheckEntry(*menu, tr(text), slot, alignment == value++);
    return menu;
}

int CLuNoteEditorTracker::currentCharacterSet() const
{
    return getActiveEditor()->getCurrentOdGiTextStyle().ttfDescriptor().charSet();
}

QMenu* CLuNoteEditorTracker::characterMenu(QMenu*)
{
    QMenu* menu = newMenu(tr("Character Set"), "ContextMenu");
    const int current = currentCharacterSet();
    // The numbers in the table all differ, so at most one entry is checked; a font with a set that
    // is not listed, such as 2, leaves all of them unchecked.
    for (const CharacterSet& set : kCharacterSets)
        addCheckEntry(*menu, tr(set.name) + QLatin1String(set.suffix), set.slot, set.number == current);
    return menu;
}

QMenu* CLuNoteEditorTracker::editorSettingsMenu(QMenu*)
{
    QMenu* menu = newMenu(tr("Editor Settings"), kMenuName);
    const ModeEntries entries = entriesOf(m_mode);
    QAction* wysiwyg = addCheckEntry(*menu, tr("Always Display WYSIWYG"), "updateWysiwyg", m_settings.wysiwyg);
    // Table cells are the one mode in which this entry shows but cannot be chosen.
    wysiwyg->setEnabled(entries.wysiwygEnabled);
    if (m_moreMenuFlags[kShowToolbarEntry]) {
        // Single-line text has a tool bar setting of its own; the other modes share one.
        const bool shown = m_mode == kSingleLineText ? m_settings.simpleNoteToolbar : m_settings.noteToolbar;
        addCheckEntry(*menu, tr("Show Toolbar"), "updateToolbar", shown);
    }
    if (entries.opaqueBackground)
        addCheckEntry(*menu, tr("Opaque Background"), "updateBackground", m_settings.opaqueBackground);
    if (entries.ruler)
        addCheckEntry(*menu, tr("Show Ruler"), "updateRuler", m_settings.ruler);
    menu->addSeparator();
    addMenuEntry(*menu, tr("Text Highlight Color..."), "updateTextColor");
    return menu;
}

void CLuNoteEditorTracker::setToolBarMoreMenuConfig(bool* flags)
{
    // Reads as many flags as m_moreMenuFlags holds, so the caller's array must be at least that
    // long. A null pointer leaves the flags as they are.
    if (flags)
        std::copy(flags, flags + m_moreMenuFlags.size(), m_moreMenuFlags.begin());
}

// The field and stack entries

void CLuNoteEditorTracker::addFieldEntry(QMenu& menu)
{
    // Adds one field entry at most: editing when the selection starts with a field that can be
    // found in the entity, inserting when no field is concerned.
    CLuNoteEditor& editor = *getActiveEditor();
    const QPoint at = m_document && m_document->GetViewWidget()
                          ? m_document->GetViewWidget()->mapFromGlobal(QCursor::pos())
                          : QPoint();
    const auto insertField = [&] { addMenuEntry(menu, tr("Insert Field..."), "updateInsertField", "Ctrl+F"); };
    const bool onObject = editor.notifySpecialObjectEvent(false, at, false, false, false, true, false);
    if (!onObject || !editor.hasSelection())
        return insertField();
    const CLuNoteEditor::SelectionRange range = editor.selectionInOrder();
    const CLuNoteGlyphArray glyphs =
        editor.lineAt(range.startLine)->getSelectedGlyphs(range.startGlyph, std::max(range.endGlyph, range.startGlyph));
    if (glyphs.empty() || glyphs.first()->m_glyphType != CLuNoteGlyph::kField)
        return insertField();
    const OdDbMTextPtr mtext = OdDbMText::cast(m_entity);
    const OdDbFieldPtr textField = mtext ? mtext->getField("TEXT") : OdDbFieldPtr();
    // The glyph is a field, but the entity is no multiline text or has no text field to edit, so
    // neither entry is added.
    if (!textField)
        return;
    CLuNoteGlyph* glyph = nullptr;
    CLuNoteLine* line = nullptr;
    if (editor.getFieldUnderCursor(textField, glyph, line) && glyph && glyph->getField())
        addMenuEntry(menu, tr("Edit Field..."), "updateEditField", "Ctrl+E");
}

CLuNoteEditorTracker::StackEntries CLuNoteEditorTracker::stackEntriesFor(const CLuNoteEditor& editor, int mode)
{
    // Stack is offered for several glyphs with a stack character among them, Unstack for a single
    // stacked glyph. Glyphs 4 to 7 with a slash in them give Stack, and a stack alone at 4 to 5
    // gives Unstack.
    if (!editor.hasSelection())
        return StackEntries::None;
    const CLuNoteEditor::SelectionRange range = editor.selectionInOrder();
    if (range.startLine == range.endLine) {
        bool stacked = false;
        bool stackCharacter = false;
        const CLuNoteGlyphArray glyphs =
            editor.lineAt(range.startLine)->getSelectedGlyphs(range.startGlyph, range.endGlyph);
        for (const CLuNoteGlyphPtr& glyph : glyphs) {
            if (glyph->m_glyphType == CLuNoteGlyph::kField) {
                // A field rules out both entries: clearing this prevents Stack, and Unstack needs
                // a lone stacked glyph, which a selection with a field in it is not.
                stackCharacter = false;
                break;
            }
            if (glyph->m_glyphType == CLuNoteGlyph::kStack)
                stacked = true;
            else if (hasStackCharacter(*glyph))
                stackCharacter = true;
        }
        // The end glyph is exclusive, so a difference of 1 is a single glyph. A stack character
        // selected alone has nothing to stack and gives None.
        const bool one = range.endGlyph == range.startGlyph + 1;
        if (stacked && !stackCharacter && one)
            return StackEntries::Unstack;
        if (!stacked && stackCharacter && !one)
            return StackEntries::Stack;
        return StackEntries::None;
    }
    // A selection over several lines can be stacked in table cells only.
    if (mode != kTableCell)
        return StackEntries::None;
    CLuNoteGlyphArray glyphs;
    for (int index = range.startLine; index <= range.endLine; ++index) {
        const CLuNoteLine& line = *editor.lineAt(index);
        // Each line after the first must be a wrapped one; otherwise the selection is more than
        // one run of text.
        if (index > range.startLine && !line.isWrappedLine(index))
            return StackEntries::None;
        const int from = index == range.startLine ? range.startGlyph : 0;
        const int to = index == range.endLine ? range.endGlyph : line.glyphCount();
        glyphs.append(line.getSelectedGlyphs(from, to));
    }
    bool stackCharacter = false;
    for (const CLuNoteGlyphPtr& glyph : glyphs) {
        // Unstack is never offered over several lines, so an existing stack rules the selection
        // out just as a field does.
        if (glyph->m_glyphType == CLuNoteGlyph::kField || glyph->m_glyphType == CLuNoteGlyph::kStack)
            return StackEntries::None;
        stackCharacter = stackCharacter || hasStackCharacter(*glyph);
    }
    return stackCharacter ? StackEntries::Stack : StackEntries::None;
}

// The menus

QMenu* CLuNoteEditorTracker::buildContextMenu()
{
    // Flags given to setToolBarMoreMenuConfig last only in the configurable mode. In the others
    // this turns every entry back on, for later More menus as well.
    if (m_mode != kConfigurableMText)
        m_moreMenuFlags.fill(true);
    const ModeEntries entries = entriesOf(m_mode);
    CLuNoteEditor& editor = *getActiveEditor();
    const bool selected = editor.hasSelection();
    // Asked once, so that Paste and the three special pastes agree within one menu.
    const bool paste = CLuNoteEditor::canPaste();

    QMenu* menu = newMenu({}, kMenuName);
    addMenuEntry(*menu, tr("Select All"), "updateSelectAll", "Ctrl+A");
    addMenuEntry(*menu, tr("Undo"), "updateUndo", "Ctrl+Z", editor.hasUndo());
    addMenuEntry(*menu, tr("Redo"), "updateRedo", "Ctrl+Y", editor.hasRedo());
    menu->addSeparator();
    addMenuEntry(*menu, tr("Cut"), "updateCut", "Ctrl+X", selected);
    addMenuEntry(*menu, tr("Copy"), "updateCopy", "Ctrl+C", selected);
    addMenuEntry(*menu, tr("Paste"), "updatePaste", "Ctrl+V", paste);
    if (entries.pasteSpecial) {
        QMenu* special = newMenu(tr("Paste Special"), kMenuName);
        addMenuEntry(*special, tr("Paste without Character Formatting"), "updatePasteWithoutCharFormat", {}, paste);
        addMenuEntry(*special, tr("Paste without Paragraph Formatting"), "updatePasteWithoutParaFormat", {}, paste);
        addMenuEntry(*special, tr("Paste without Any Formatting"), "updatePasteWithoutAnyFormat", {}, paste);
        menu->addMenu(special);
    }
    menu->addSeparator();
    addFieldEntry(*menu);
    if (m_mode == kSingleLineText)
        menu->addSeparator();
    if (entries.symbol)
        addSymbolMenu(*menu);
    if (entries.importText) {
        addMenuEntry(*menu, tr("Import Text..."), "updateImportText");
        menu->addSeparator();
    }
    if (entries.paragraph) {
        menu->addMenu(paragraphAlignmentMenu(menu));
        addMenuEntry(*menu, tr("Paragraph Options..."), "updateParagraph");
        if (addBulletMenu(*menu))
            menu->addSeparator();
    }
    addMenuEntry(*menu, tr("Find and Replace..."), "updateFindReplace", "Ctrl+R");
    QMenu* changeCase = newMenu(tr("Change Case"), kMenuName);
    addMenuEntry(*changeCase, tr("UPPERCASE"), "updateUpperCase", "Ctrl+Shift+U", selected);
    addMenuEntry(*changeCase, tr("lowercase"), "updateLowerCase", "Ctrl+Shift+L", selected);
    menu->addMenu(changeCase);
    // Both must agree: the mode has to offer the entry and the flags must not have turned it off.
    if (entries.autoCaps && m_moreMenuFlags[kAutoCapsEntry])
        addCheckEntry(*menu, tr("AutoCAPS"), "updateAutoCaps", m_settings.autoCaps);
    if (entries.characterSet && m_moreMenuFlags[kCharacterSetEntry])
        menu->addMenu(characterMenu(menu));
    menu->addSeparator();
    if (entries.combineAndRemove) {
        addMenuEntry(*menu, tr("Combine Paragraphs"), "onCombineParagraph", {}, selected);
        QMenu* removal = newMenu(tr("Remove Formatting"), kMenuName);
        addMenuEntry(*removal, tr("Remove Character Formatting"), "onRemoveCharacterFormatting", {}, selected);
        if (entries.paragraphRemoval) {
            addMenuEntry(*removal, tr("Remove Paragraph Formatting"), "onRemoveParagraphFormatting", {}, selected);
            addMenuEntry(*removal, tr("Remove All Formatting"), "onRemoveAllFormatting", {}, selected);
        }
        menu->addMenu(removal);
    }
    if (entries.backgroundMask)
        addMenuEntry(*menu, tr("Background Mask..."), "OnBackgroundMask");
    if (entries.stack) {
        // Depends on the selection at this moment; with nothing to stack or unstack, the
        // separators are left out along with the entries.
        const StackEntries stack = stackEntriesFor(editor, m_mode);
        if (stack != StackEntries::None) {
            menu->addSeparator();
            if (stack == StackEntries::Stack) {
                addMenuEntry(*menu, tr("Stack"), "Stack");
            } else {
                addMenuEntry(*menu, tr("Unstack"), "OnUnstack");
                addMenuEntry(*menu, tr("Stack Properties"), "StackProperties");
            }
            menu->addSeparator();
        }
    }
    menu->addSeparator();
    menu->addMenu(editorSettingsMenu(menu));
    addMenuEntry(*menu, tr("Help"), "OnHelp", "F1");
    addMenuEntry(*menu, tr("Cancel"), "OnCancel");
    return menu;
}

QMenu* CLuNoteEditorTracker::buildMoreMenu()
{
    QMenu* menu = newMenu({}, kMenuName);
    // The flags are used as they stand, since nothing here resets them as buildContextMenu does.
    if (m_moreMenuFlags[kFindEntry])
        addMenuEntry(*menu, tr("Find and Replace..."), "updateFindReplace", "Ctrl+R");
    // The mode tests in this menu spell out what entriesOf holds for the same entries, so a change
    // to that table has to be made here as well.
    if (m_mode != kSingleLineText && m_moreMenuFlags[kAutoCapsEntry])
        addCheckEntry(*menu, tr("AutoCAPS"), "updateAutoCaps", m_settings.autoCaps);
    if (m_mode != kSingleLineText && m_mode != kMultilineAttribute && m_moreMenuFlags[kCharacterSetEntry])
        menu->addMenu(characterMenu(menu));
    menu->addSeparator();
    menu->addMenu(editorSettingsMenu(menu));
    if (m_mode != kSingleLineText && m_mode != kDimensionText && m_mode != kTableCell)
        addMenuEntry(*menu, tr("Background Mask.."), "OnBackgroundMask");
    return menu;
}

bool CLuNoteEditorTracker::editorMenu(QContextMenuEvent*)
{
    showEditorMenu();
    return true;
}

void CLuNoteEditorTracker::showEditorMenu()
{
    // popup returns at once, while the menu is still open; the chosen entry runs later from the
    // event loop.
    buildContextMenu()->popup(QCursor::pos());
}

bool CLuNoteEditorTracker::toolBarMoreMenu()
{
    buildMoreMenu()->popup(QCursor::pos());
    return true;
}
