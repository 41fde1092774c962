#include "notes/LuNoteEditorTracker.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"

// The editing shortcuts of the application's menus, while a text is edited in place.

namespace {

enum class Shortcut {
    SelectAll,
    Copy,
    Paste,
    Cut,
    Delete,
    InsertField,
    EditField,
    FindReplace,
    Undo,
    Redo,
    Bold,
    Italic,
    Overline,
    Underline,
    Help
};

std::optional<Shortcut> shortcutOf(const QKeySequence& sequence)
{
    static const std::pair<const char*, Shortcut> table[] = {
        {"Ctrl+A", Shortcut::SelectAll}, {"Ctrl+C", Shortcut::Copy},        {"Ctrl+V", Shortcut::Paste},
        {"Ctrl+X", Shortcut::Cut},       {"Delete", Shortcut::Delete},      {"Ctrl+F", Shortcut::InsertField},
        {"Ctrl+E", Shortcut::EditField}, {"Ctrl+R", Shortcut::FindReplace}, {"Ctrl+Z", Shortcut::Undo},
        {"Ctrl+Y", Shortcut::Redo},      {"Ctrl+Shift+Z", Shortcut::Redo},  {"Ctrl+B", Shortcut::Bold},
        {"Ctrl+I", Shortcut::Italic},    {"Ctrl+O", Shortcut::Overline},    {"Ctrl+U", Shortcut::Underline},
        {"Ctrl+?", Shortcut::Help},
    };
    for (const auto& [text, shortcut] : table) {
        if (QKeySequence(text, QKeySequence::NativeText) == sequence)
            return shortcut;
    }
    return std::nullopt;
}

/// The tracker's signal that has the tool bar carry out the shortcut's action.
void (CLuNoteEditorTracker::*toolbarAction(Shortcut shortcut))()
{
    switch (shortcut) {
    case Shortcut::Copy:
        return &CLuNoteEditorTracker::copy;
    case Shortcut::Paste:
        return &CLuNoteEditorTracker::paste;
    case Shortcut::Cut:
        return &CLuNoteEditorTracker::cut;
    case Shortcut::InsertField:
        return &CLuNoteEditorTracker::insert;
    case Shortcut::EditField:
        return &CLuNoteEditorTracker::edit;
    case Shortcut::Bold:
        return &CLuNoteEditorTracker::bold;
    case Shortcut::Italic:
        return &CLuNoteEditorTracker::italic;
    case Shortcut::Overline:
        return &CLuNoteEditorTracker::overline;
    case Shortcut::Underline:
        return &CLuNoteEditorTracker::underline;
    case Shortcut::Help:
        return &CLuNoteEditorTracker::help;
    default:
        return nullptr;
    }
}

} // namespace

void CLuNoteEditorTracker::executeShortcut(QKeySequence keySequence)
{
    if (m_editors.empty())
        return;
    CLuNoteEditor& editor = *getActiveEditor();
    if (const std::optional<Shortcut> shortcut = shortcutOf(keySequence)) {
        switch (*shortcut) {
        case Shortcut::SelectAll:
            editor.selectAll();
            break;
        case Shortcut::Delete:
            editor.deleteForward();
            break;
        case Shortcut::Undo:
            editor.Undo();
            break;
        case Shortcut::Redo:
            editor.Redo();
            break;
        case Shortcut::FindReplace:
            updateFindReplace();
            break;
        case Shortcut::InsertField:
            updateInsertField();
            break;
        case Shortcut::EditField:
            updateEditField();
            break;
        default:
            if (const auto action = toolbarAction(*shortcut); action && m_toolbar) {
                (this->*action)();
                break;
            }
            // Without a tool bar the clipboard, formatting and help actions have nothing to carry them out.
            if (m_document)
                m_document->GetUserIO()->PrintMessage(tr("%1 is not available in the note editor yet.")
                                                          .arg(keySequence.toString(QKeySequence::NativeText)));
            break;
        }
        return;
    }
    // A shifted key that the menus caught types its character, when it is one: Shift+Left or Shift+Delete are none.
    if (keySequence.count() != 1)
        return;
    const int combined = keySequence[0];
    const int key = combined & ~int(Qt::KeyboardModifierMask);
    if (!(combined & Qt::ShiftModifier) || key >= Qt::Key_Escape)
        return;
    QChar character(static_cast<char16_t>(key & 0xFFFF));
    if (QKeySequence(combined & ~int(Qt::ShiftModifier)).toString() == ";")
        character = ':';
    if (character.isPrint())
        editor.insert({QString(character)});
}
