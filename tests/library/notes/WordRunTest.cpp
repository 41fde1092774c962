/*
 * Checks which glyphs doubleClickSel() takes as a run, both for a double click and for deleting
 * forwards, which its last argument tells apart. The call gets a character and an index, works on
 * the line the cursor stands on, and returns a half-open range through start and end. A run that
 * uses up a wrapped line ends in the next one, and end is then an index in that next line.
 */
#include "NoteTestSupport.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

using WordRunTest = NoteEditorTest;

TEST_F(WordRunTest, ADoubleClickTakesTheRunOfTheClickedCharacterAndTheSpacesAfterIt)
{
    struct Case {
        const char* text;
        int clicked;
        int start;
        int end;
    };
    // The caller passes the clicked glyph's character and the index after it.
    for (const Case& each :
         {Case{"abc def", 1, 0, 4}, Case{"abc, def", 1, 0, 3}, Case{"abc,, def", 3, 3, 6}, Case{"abc   def", 4, 0, 6},
          Case{"  ab", 0, 0, 2}, Case{"don't go", 2, 0, 6}, Case{"x 'tis", 2, 2, 6},
          Case{"\u00e9t\u00e9 \u2192\u2192 x", 5, 4, 7}, Case{"1.5 m", 3, 2, 4}}) {
        SCOPED_TRACE(each.text);
        const CLuNoteEditorPtr editor = makeEditor();
        read(*editor, QString::fromUtf8(each.text));
        editor->m_cursor.setLine(0);
        const QString text = QString::fromUtf8(each.text);
        int start = -1;
        int end = -1;
        ASSERT_TRUE(editor->doubleClickSel(static_cast<wchar_t>(text[each.clicked].unicode()), each.clicked + 1, &start,
                                           &end, false));
        EXPECT_EQ(start, each.start);
        EXPECT_EQ(end, each.end);
    }
}

TEST_F(WordRunTest, DeletingForwardsTakesTheRunFromTheCaretOn)
{
    struct Case {
        const char* text;
        int caret;
        int start;
        int end;
    };
    // The caller passes the character after the caret and the caret itself.
    for (const Case& each :
         {Case{"abc   def", 3, 3, 6}, Case{"abc def", 1, 1, 4}, Case{"a,, b", 1, 1, 4}, Case{"ab  ", 2, 2, 4}}) {
        SCOPED_TRACE(each.text);
        const CLuNoteEditorPtr editor = makeEditor();
        const QString text = QString::fromUtf8(each.text);
        read(*editor, text);
        editor->m_cursor.setLine(0);
        int start = -1;
        int end = -1;
        ASSERT_TRUE(
            editor->doubleClickSel(static_cast<wchar_t>(text[each.caret].unicode()), each.caret, &start, &end, true));
        EXPECT_EQ(start, each.start);
        EXPECT_EQ(end, each.end);
    }
}

TEST_F(WordRunTest, ARunThatReachesTheEndOfAWrappedLineGoesOnToTheNext)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 12);
    read(*editor, "abc defgh ijk");
    editor->recalculateLines();
    ASSERT_GT(editor->lineCount(), 1);
    editor->m_cursor.setLine(0);
    const int count = editor->lineAt(0)->glyphCount();
    ASSERT_EQ(editor->lineAt(0)->glyphAt(count - 1)->m_text, " ");
    int start = -1;
    int end = -1;
    ASSERT_TRUE(editor->doubleClickSel(L' ', count, &start, &end, false));
    // The blank was the last glyph of its line, so the run stops at the very start of the next
    // line: 0, and not count.
    EXPECT_EQ(end, 0);

    // Deleting forwards takes the word from the caret on, and its spaces, into the next line.
    ASSERT_TRUE(editor->doubleClickSel(L'b', 1, &start, &end, true));
    EXPECT_EQ(start, 1) << "forwards, a word is not extended back";
    // Here end is smaller than start, because the two count in different lines.
    EXPECT_EQ(end, 0);
    editor->m_cursor.setLine(editor->lineCount() - 2);
    ASSERT_TRUE(editor->doubleClickSel(editor->lineAt(editor->m_cursor.line())->glyphAt(0)->m_text[0].unicode(), 0,
                                       &start, &end, true));
    EXPECT_EQ(end, 0) << "the line before the last goes on into the last";

    editor->m_cursor.setLine(editor->lineCount() - 1);
    const int lastCount = editor->lineAt(editor->m_cursor.line())->glyphCount();
    ASSERT_TRUE(editor->doubleClickSel(L'i', 0, &start, &end, true));
    EXPECT_EQ(end, lastCount) << "the last line has no next one";
    // One further than the index after the last glyph, so there is no clicked glyph and the call
    // refuses.
    EXPECT_FALSE(editor->doubleClickSel(L'k', lastCount + 1, &start, &end, false));
}

} // namespace
