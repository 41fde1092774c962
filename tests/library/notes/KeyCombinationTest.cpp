/*
 * Sends key presses straight to a note editor's key handler and checks the actions reported to the
 * host or the text left in the lines. One fixture starts from multiline text with three words, for
 * the Ctrl combinations. The other starts from an empty dimension text, where a typed backslash
 * and X turn into a line break. Both attach the host as tracker before the first key goes in. The
 * undo checks depend on how keys are grouped into records, so the order of typing, caret moves and
 * undo matters there.
 */
#include "NoteTestSupport.h"

#include <QKeyEvent>

#include <gmock/gmock.h>

namespace {

class KeyCombination : public NoteEditorTest {
protected:
    KeyCombination() : editor(makeEditor(CLuNoteEditor::kMText, 2.5, 0))
    {
        editor->m_tracker = &host;
        read(*editor, "one two three");
    }
    // Also checks that the editor reports the key as handled, so a combination without an action
    // must still be accepted.
    void key(int code, Qt::KeyboardModifiers modifiers, const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, code, modifiers, text);
        EXPECT_TRUE(editor->keyPressEvent(&event));
    }

    CLuNoteEditorPtr editor;
};

TEST_F(KeyCombination, CtrlAndALetterRunTheActionOfItsMenuEntryAndTypeNothing)
{
    const std::pair<Qt::Key, CLuNoteEditorAction> table[] = {
        {Qt::Key_B, CLuNoteEditorAction::Bold},       {Qt::Key_I, CLuNoteEditorAction::Italic},
        {Qt::Key_U, CLuNoteEditorAction::Underline},  {Qt::Key_O, CLuNoteEditorAction::Overline},
        {Qt::Key_C, CLuNoteEditorAction::Copy},       {Qt::Key_X, CLuNoteEditorAction::Cut},
        {Qt::Key_V, CLuNoteEditorAction::Paste},      {Qt::Key_F, CLuNoteEditorAction::InsertField},
        {Qt::Key_R, CLuNoteEditorAction::FindReplace}};
    std::vector<CLuNoteEditorAction> expected;
    for (const auto& [code, action] : table) {
        // The event carries the small letter as its text, so an editor that overlooked Ctrl would
        // type it and fail the check of the line below.
        key(code, Qt::ControlModifier, QString(QChar(code).toLower()));
        expected.push_back(action);
    }
    key(Qt::Key_F1, {});
    expected.push_back(CLuNoteEditorAction::Help);
    EXPECT_EQ(host.actions, expected);
    // Q has no entry in the table: the key is accepted, yet no q may reach the text.
    key(Qt::Key_Q, Qt::ControlModifier, "q");
    EXPECT_EQ(linesOf(*editor), std::vector<std::string>{"one two three"});
}

TEST_F(KeyCombination, CtrlBackspaceAndCtrlDeleteTakeAWholeWord)
{
    editor->m_cursor.setLine(0);
    // Glyph 7 stands right behind "two", so the word goes and the blanks on both its sides stay.
    editor->m_cursor.setGlyph(7);
    key(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(linesOf(*editor), std::vector<std::string>{"one  three"});
    editor->m_cursor.setGlyph(0);
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_THAT(linesOf(*editor)[0], testing::Not(testing::HasSubstr("one")));
    EXPECT_THAT(linesOf(*editor)[0], testing::HasSubstr("three"));
}

TEST_F(KeyCombination, CtrlDeleteTakesTheWordFromTheCaretOnAndLeavesWhatStandsBeforeIt)
{
    struct Case {
        int caret;
        const char* left;
    };
    // The word goes together with the blank behind it. From caret 5, inside "two", "wo " is taken
    // and the remaining t meets "three"; from 12 the last e goes, and at 13, the end, nothing
    // does.
    for (const Case& row : {Case{0, "two three"}, Case{4, "one three"}, Case{5, "one tthree"}, Case{12, "one two thre"},
                            Case{13, "one two three"}}) {
        editor = makeEditor(CLuNoteEditor::kMText, 2.5, 0);
        editor->m_tracker = &host;
        read(*editor, "one two three");
        editor->m_cursor.setLine(0);
        editor->m_cursor.setGlyph(row.caret);
        key(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(linesOf(*editor), std::vector<std::string>{row.left}) << row.caret;
        EXPECT_EQ(editor->m_cursor.glyph(), row.caret);
    }
}

TEST_F(KeyCombination, CtrlZTakesBackWhatWasTypedAndCtrlYGivesItAgain)
{
    editor->m_cursor.setLine(0);
    editor->m_cursor.setGlyph(13);
    // Parts the loaded text from the s typed next, so that one Ctrl+Z takes back the s alone.
    editor->markNewUndoRecord();
    key(Qt::Key_S, {}, "s");
    ASSERT_EQ(linesOf(*editor), std::vector<std::string>{"one two threes"});
    key(Qt::Key_Z, Qt::ControlModifier, "z");
    EXPECT_EQ(linesOf(*editor), std::vector<std::string>{"one two three"});
    key(Qt::Key_Y, Qt::ControlModifier, "y");
    EXPECT_EQ(linesOf(*editor), std::vector<std::string>{"one two threes"});
}

} // namespace

namespace {

class DimensionTextKeys : public NoteEditorTest {
protected:
    DimensionTextKeys() : editor(makeEditor(CLuNoteEditor::kDimensionText, 2.5, 0)) { editor->m_tracker = &host; }
    // Sends one event for each character, with the capital as key code, as Qt numbers its letter
    // keys, and the character as written for text. Whether the editor handled the key is not
    // checked.
    void type(const QString& text, Qt::KeyboardModifiers modifiers = {})
    {
        for (const QChar character : text) {
            QKeyEvent event(QEvent::KeyPress, character.toUpper().unicode(), modifiers, QString(character));
            editor->keyPressEvent(&event);
        }
    }
    // Joins the glyphs of all lines with nothing between them, so a new line shows just through
    // its break glyph, as "|".
    std::string written() const
    {
        std::string all;
        for (int line = 0; line < editor->lineCount(); ++line) {
            for (const CLuNoteGlyphPtr& glyph : editor->lineAt(line)->m_glyphs)
                all += glyph->m_isDimLineBreak ? std::string("|") : glyph->m_text.toStdString();
        }
        return all;
    }

    CLuNoteEditorPtr editor;
};

} // namespace

TEST_F(DimensionTextKeys, ABackslashAndACapitalXBreakTheLineWhereTheyWouldStand)
{
    editor->m_settings.autoCaps = false;
    type("a\\X");
    EXPECT_EQ(written(), "a|");
    EXPECT_EQ(editor->lineCount(), 2);
    type("b\\x");
    EXPECT_EQ(written(), "a|b\\x") << "a small x is typed";
}

TEST_F(DimensionTextKeys, WithAutoCapsASmallXBreaksTooUnlessShiftIsHeld)
{
    // AutoCAPS types capitals, and with Shift held small letters: the x counts as what it shows.
    struct Case {
        bool shiftHeld;
        std::string written;
    };
    for (const Case& row : {Case{false, "|"}, Case{true, "\\x"}}) {
        editor = makeEditor(CLuNoteEditor::kDimensionText, 2.5, 0);
        editor->m_tracker = &host;
        editor->m_settings.autoCaps = true;
        type("\\");
        // No press of the Shift key itself is sent, so the editor's record of it is set by hand.
        editor->m_shiftDown = row.shiftHeld;
        type("x", row.shiftHeld ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(written(), row.written) << row.shiftHeld;
    }
}

TEST_F(DimensionTextKeys, OneUndoTakesTheTypingWithItsBreakAndGivesNoBackslashBack)
{
    editor->m_settings.autoCaps = false;
    type("a\\X");
    editor->Undo();
    EXPECT_EQ(written(), "");
}

// Once caret moves lie over the typing, the X cannot join the backslash's record. Undo therefore
// goes in two steps, from "a|" to "a" and then to "a\".
TEST_F(DimensionTextKeys, ABackslashTypedBeforeOtherChangesComesBackByUndo)
{
    editor->m_settings.autoCaps = false;
    type("a\\");
    // The caret goes away and back, so that other records lie over the backslash's typing.
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, {});
    editor->keyPressEvent(&left);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, {});
    editor->keyPressEvent(&right);
    type("X");
    ASSERT_EQ(written(), "a|");
    editor->Undo();
    EXPECT_EQ(written(), "a") << "the break goes";
    editor->Undo();
    EXPECT_EQ(written(), "a\\") << "the backslash, taken with a record of its own, comes back";
}
