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
        key(code, Qt::ControlModifier, QString(QChar(code).toLower()));
        expected.push_back(action);
    }
    key(Qt::Key_F1, {});
    expected.push_back(CLuNoteEditorAction::Help);
    EXPECT_EQ(host.actions, expected);
    key(Qt::Key_Q, Qt::ControlModifier, "q");
    EXPECT_EQ(linesOf(*editor), std::vector<std::string>{"one two three"});
}

TEST_F(KeyCombination, CtrlBackspaceAndCtrlDeleteTakeAWholeWord)
{
    g_iIndexOfLine = 0;
    g_iIndexOfMarker = 7;
    key(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(linesOf(*editor), std::vector<std::string>{"one  three"});
    g_iIndexOfMarker = 0;
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_THAT(linesOf(*editor)[0], testing::Not(testing::HasSubstr("one")));
    EXPECT_THAT(linesOf(*editor)[0], testing::HasSubstr("three"));
}

} // namespace
