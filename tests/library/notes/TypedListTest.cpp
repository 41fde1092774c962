#include "NoteTestSupport.h"

#include <QKeyEvent>

namespace {

class TypedList : public NoteEditorTest {
protected:
    TypedList() : editor(makeEditor(CLuNoteEditor::kMText, 2.5, 60)) { read(*editor, "Intro\n"); }

    void key(int code, const QString& text = {}, Qt::KeyboardModifiers modifiers = {})
    {
        QKeyEvent event(QEvent::KeyPress, code, modifiers, text);
        editor->keyPressEvent(&event);
    }
    // Qt's key codes for letters are those of the capitals, so "b" goes out as Qt::Key_B with the
    // text "b"; digits and full stops are the same in both cases.
    void type(const QString& text)
    {
        for (const QChar character : text)
            key(character.toUpper().unicode(), QString(character));
    }
    const CLuNoteLine& line() const { return *editor->lineAt(1); }
    /// The line's text, its list prefix shown as "#".
    std::string text() const
    {
        std::string all;
        for (const CLuNoteGlyphPtr& glyph : line().m_glyphs)
            all += glyph->m_glyphType == CLuNoteGlyph::kListPrefix ? "#" : glyph->m_text.toStdString();
        return all;
    }

    CLuNoteEditorPtr editor;
};

TEST_F(TypedList, ALabelAndTabStartTheListItNames)
{
    struct Case {
        const char* typed;
        int list;
        const char* counter;
    };
    for (const Case& row : {Case{"12.", CLuNoteLine::kNumbered, "12"}, Case{"1.", CLuNoteLine::kNumbered, "1"},
                            Case{"b.", CLuNoteLine::kLowerLetters, "b"}, Case{"B.", CLuNoteLine::kUpperLetters, "B"},
                            Case{"*.", CLuNoteLine::kBulleted, nullptr}}) {
        SCOPED_TRACE(row.typed);
        editor = makeEditor(CLuNoteEditor::kMText, 2.5, 60);
        read(*editor, "Intro\n");
        // Automatic capitals would turn "b." into "B." and so name the other letter list.
        editor->m_settings.autoCaps = false;
        type(row.typed);
        key(Qt::Key_Tab, "\t");
        EXPECT_EQ(line().m_listType, row.list);
        EXPECT_EQ(text(), "#");
        // A bullet has no counter, so its null pointer must stay out of the comparison.
        if (row.counter) {
            EXPECT_EQ(line().bulletInc(), row.counter);
        }
        ASSERT_EQ(line().m_tabs.size(), 1);
        EXPECT_DOUBLE_EQ(line().m_tabs[0].position, 7.5);
        EXPECT_EQ(line().m_tabs[0].kind, CLuTabulation::kLeft);
    }
}

TEST_F(TypedList, AnythingElseBeforeTheTabIsTypedText)
{
    // Two letters, a mix, a lone full stop, a letter before the star and a number without its full
    // stop all name no list, so the Tab stays in the text as a glyph.
    for (const char* typed : {"ab.", "1a.", ".", "x*.", "12"}) {
        SCOPED_TRACE(typed);
        editor = makeEditor(CLuNoteEditor::kMText, 2.5, 60);
        read(*editor, "Intro\n");
        editor->m_settings.autoCaps = false;
        type(typed);
        key(Qt::Key_Tab, "\t");
        EXPECT_EQ(line().m_listType, CLuNoteLine::kNoList);
        EXPECT_EQ(text(), std::string(typed) + "\t");
    }
}

TEST_F(TypedList, OneUndoTakesTheListAwayWithoutTypingTheLabelAgain)
{
    type("1.");
    key(Qt::Key_Tab, "\t");
    ASSERT_EQ(line().m_listType, CLuNoteLine::kNumbered);
    editor->Undo();
    EXPECT_EQ(line().m_listType, CLuNoteLine::kNoList);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(linesOf(*editor)[0], "Intro") << "the text before is untouched";
}

TEST_F(TypedList, ALabelTypedBeforeOtherChangesGoesWithItsOwnUndoRecord)
{
    type("1.");
    // Moving the caret away and back puts selection records over the typing.
    key(Qt::Key_Left);
    key(Qt::Key_Right);
    // Counted after the caret has moved, so that any growth comes from the Tab alone.
    const std::size_t records = editor->m_undoStack.size();
    key(Qt::Key_Tab, "\t");
    ASSERT_EQ(line().m_listType, CLuNoteLine::kNumbered);
    EXPECT_GT(editor->m_undoStack.size(), records) << "the typing stays, and the label's deletion is recorded";
    editor->Undo();
    editor->Undo();
    EXPECT_EQ(line().m_listType, CLuNoteLine::kNoList);
    EXPECT_EQ(text(), "1.") << "the label comes back as it was typed";
}

} // namespace
