/*
 * Runs the note editor's stack, unstack, combine, mask and field commands on small texts and
 * checks the glyphs, caret and undo records they leave. Where a command opens a dialog, a test
 * puts a lambda on the host: it writes its choices through the arguments it is given, and its
 * return value is the user's answer. Positions need care, since SetSel() takes glyph before line
 * and setMarkerPosition() takes line before glyph. A stack or field is a single glyph whatever the
 * length of its text, which is why glyph counts and positions shrink when one is made.
 */
#include "NoteTestSupport.h"

#include "notes/LuAutoStackSettings.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

/// Stacking, unstacking, the background mask and fields, as the tool bar's buttons ask for them.
class StackFieldTest : public NoteEditorTest {
protected:
    // Each call gives a new editor, so the cases of a loop share no glyphs, caret or undo records.
    // They do share the fixture's host, whose counters have to be reset or compared with an
    // earlier value.
    CLuNoteEditorPtr editorWith(const QString& text, int mode = CLuNoteEditor::kMText)
    {
        const CLuNoteEditorPtr editor = makeEditor(mode);
        read(*editor, text);
        return editor;
    }
    // One element per glyph, not per character: the loose letters of "ab" give "a" and "b", while
    // a stack of the same letters gives the one element "ab#".
    static std::vector<std::string> glyphsOf(const CLuNoteEditor& editor, int line = 0)
    {
        std::vector<std::string> texts;
        for (const CLuNoteGlyphPtr& glyph : editor.lineAt(line)->m_glyphs)
            texts.push_back(glyph->textString().toStdString());
        return texts;
    }
};

TEST_F(StackFieldTest, TheSelectionBecomesOneStackSplitAtItsFirstFreeStackCharacter)
{
    // The selection runs from glyph `from` up to but not including glyph `to`, so 1 and 4 in
    // "x1/2y" take in "1/2" and leave both letters outside.
    struct Case {
        const char* text;
        int from;
        int to;
        const char* stack;
        wchar_t type;
    };
    // In "a/b#c" the slash splits, so the later # gains a backslash to remain plain text. In
    // "\/1#2" the slash is already escaped and the # splits instead. The two blanks at the end of
    // "1^2  " are selected but do not reach the stack, and the single backslash in "a\b/c" is
    // doubled.
    for (const Case& row :
         {Case{"x1/2y", 1, 4, "1/2", L'/'}, Case{"a/b#c", 0, 5, "a/b\\#c", L'/'}, Case{"\\/1#2", 0, 5, "\\/1#2", L'#'},
          Case{"1^2  ", 0, 5, "1^2", L'^'}, Case{"a\\b/c", 0, 5, "a\\\\b/c", L'/'}}) {
        const CLuNoteEditorPtr editor = editorWith(row.text);
        // Worked out before Stack() changes the line: the selected glyphs go and one stack comes,
        // so "x1/2y" ends with 5 - 3 + 1 = 3 glyphs.
        const int after = editor->lineAt(0)->glyphCount() - (row.to - row.from) + 1;
        editor->SetSel(row.from, 0, row.to, 0);
        editor->Stack();
        const CLuNoteLine& line = *editor->lineAt(0);
        ASSERT_EQ(line.glyphCount(), after) << row.text;
        const CLuNoteGlyph& stack = *line.glyphAt(row.from);
        EXPECT_EQ(stack.m_glyphType, CLuNoteGlyph::kStack) << row.text;
        EXPECT_EQ(stack.textString(), row.stack) << row.text;
        EXPECT_EQ(stack.m_stackType, row.type) << row.text;
        EXPECT_EQ(stack.m_stackPercent, 70) << row.text;
        EXPECT_EQ(editor->m_cursor.glyph(), row.from + 1) << "the caret stands after the stack";
    }
}

TEST_F(StackFieldTest, ASelectionWithoutAStackCharacterAsksTheDialogAndASpreadOneIsRefused)
{
    const CLuNoteEditorPtr editor = editorWith("ab");
    // Both variables are captured by reference, so setting `accept` later changes the answer of
    // the callback already installed, and `offered` holds the text of the latest request.
    QString offered;
    int accept = 0;
    host.stackDialog = [&](CLuNoteEditor&, CLuNoteGlyph* glyph, bool properties) {
        EXPECT_TRUE(properties);
        // A null glyph would read "none", so the empty text expected further down shows that the
        // dialog was handed a real glyph with nothing in it.
        offered = glyph ? QString(glyph->textString()) : QString("none");
        return accept;
    };
    editor->SetSel(0, 0, 2, 0);
    editor->Stack();
    // "ab" has no character to split at, so a # is put at its end before the dialog sees it.
    // Cancelling must leave the two letters as separate glyphs.
    EXPECT_EQ(offered, "ab#");
    EXPECT_THAT(glyphsOf(*editor), ElementsAre("a", "b")) << "cancelled";

    accept = 1;
    editor->SetSel(0, 0, 2, 0);
    editor->Stack();
    EXPECT_THAT(glyphsOf(*editor), ElementsAre("ab#"));
    EXPECT_EQ(editor->lineAt(0)->glyphAt(0)->m_glyphType, CLuNoteGlyph::kStack);

    // With nothing selected, the dialog is asked for a new stack at the caret.
    const CLuNoteEditorPtr unselected = editorWith("ab");
    // The two requests above have already been counted, so the count starts again from zero.
    host.dialogsRun = 0;
    accept = 0;
    unselected->Stack();
    EXPECT_EQ(host.dialogsRun, 1);
    EXPECT_EQ(offered, "");

    for (const int mode : {int(CLuNoteEditor::kMText), int(CLuNoteEditor::kTableCell)}) {
        const CLuNoteEditorPtr twoLines = editorWith("1/\n2", mode);
        host.dialogsRun = 0;
        twoLines->SetSel(0, 0, 1, 1);
        twoLines->Stack();
        EXPECT_THAT(linesOf(*twoLines), ElementsAre("1/", "2")) << mode;
        EXPECT_EQ(host.dialogsRun, 0) << mode;
    }
}

TEST_F(StackFieldTest, UnstackingGivesBackThePlainCharactersInTheirCase)
{
    // Selected either way.
    for (const bool backwards : {false, true}) {
        const CLuNoteEditorPtr editor = editorWith("x");
        editor->insert({"a\\#b", CLuNoteGlyph::kStack});
        // Switched on only after the stack is in, so that the small a and b found afterwards say
        // something about unstacking and not about the insertion.
        editor->m_settings.autoCaps = true;
        if (backwards)
            editor->SetSel(2, 0, 1, 0);
        else
            editor->SetSel(1, 0, 2, 0);
        editor->OnUnstack();
        // The backslash only escaped the # within the stack; as a plain glyph the # stands without
        // it.
        EXPECT_THAT(glyphsOf(*editor), ElementsAre("x", "a", "#", "b")) << backwards;
        // What is put in once the stack has come apart is new text again, which AutoCaps capitalises.
        editor->SetSel(0, 0, 0, 0);
        editor->setMarkerPosition(0, 4);
        editor->insert({"c"});
        EXPECT_THAT(glyphsOf(*editor), ElementsAre("x", "a", "#", "b", "C")) << backwards;
        // The type is checked as well as the text, because a stack with a one-character text would
        // look the same in the list above.
        EXPECT_TRUE(std::ranges::none_of(editor->lineAt(0)->m_glyphs, [](const CLuNoteGlyphPtr& glyph) {
            return glyph->m_glyphType == CLuNoteGlyph::kStack;
        })) << backwards;
    }

    // Only a stack comes apart: a field under the selection keeps its field.
    const CLuNoteEditorPtr field = editorWith("");
    field->m_fields.append(OdDbField::createObject());
    field->insert({"42", CLuNoteGlyph::kField});
    field->SetSel(0, 0, 1, 0);
    field->OnUnstack();
    EXPECT_EQ(field->lineAt(0)->glyphAt(0)->m_glyphType, CLuNoteGlyph::kField);
}

TEST_F(StackFieldTest, CombinedParagraphsComeBackNeitherCapitalisedNorStacked)
{
    CLuAutoStackSettings{false, false, true, false}.save();
    const CLuNoteEditorPtr editor = editorWith("1/2\nx");
    editor->m_settings.autoCaps = true;
    editor->selectAll();
    editor->onCombineParagraph();
    // The two lines are joined by one blank. The x stays small although AutoCaps is on, and the
    // slash between digits does not make a stack.
    EXPECT_THAT(linesOf(*editor), ElementsAre("1/2 x"));
    EXPECT_TRUE(std::ranges::none_of(editor->lineAt(0)->m_glyphs, [](const CLuNoteGlyphPtr& glyph) {
        return glyph->m_glyphType == CLuNoteGlyph::kStack;
    }));
}

TEST_F(StackFieldTest, CombiningThatFailsLeavesAutoCapsAsItWas)
{
    /// Fails as the glyphs that go back in are made.
    class HostFailingOnGlyphs : public TestNoteHost {
    public:
        bool isHebrewSupportEnabled() const override { throw OdError(eNotApplicable); }
    };
    const CLuNoteEditorPtr editor = editorWith("a\nb");
    editor->m_settings.autoCaps = true;
    editor->selectAll();
    HostFailingOnGlyphs failing;
    // Swapped in only once the text has been read and selected with the working host, so that the
    // failure falls inside the combining.
    editor->m_tracker = &failing;
    EXPECT_THROW(editor->onCombineParagraph(), OdError);
    // The editor holds a bare pointer and outlives `failing`, which is destroyed first at the end
    // of the test, so the fixture's host has to be back in place before then.
    editor->m_tracker = &host;
    // Combining must not capitalise what it puts back, so if it turns the setting off for that
    // time, it has to restore it on the way out of an exception too.
    EXPECT_TRUE(editor->m_settings.autoCaps);
}

TEST_F(StackFieldTest, AStackTakesItsKindFromItsFirstStackCharacterThatIsNotEscaped)
{
    // In "1\/2#3" the slash is escaped and the # decides. In "1\/2" the escaped slash is the only
    // candidate and still decides, so a stack glyph gets a kind even then. "/2" shows that nothing
    // needs to stand before the character.
    const std::pair<const char*, wchar_t> stacks[] = {{"1/2", L'/'},
                                                      {"1#2", L'#'},
                                                      {"1^2", L'^'},
                                                      {"/2", L'/'},
                                                      {"1\\/2#3", L'#'},
                                                      {"1\\/2", L'/'},
                                                      // All escaped: the last, after which no candidate follows.
                                                      {"1\\/2\\#3", L'#'},
                                                      {"1\\^2\\/3\\~4", L'~'}};
    for (const auto& [text, kind] : stacks) {
        const CLuNoteEditorPtr editor = editorWith("");
        editor->insert({text, CLuNoteGlyph::kStack});
        EXPECT_EQ(editor->lineAt(0)->glyphAt(0)->m_stackType, kind) << text;
    }
}

TEST_F(StackFieldTest, StackPropertiesAreRecordedOnlyWhenTheDialogIsConfirmed)
{
    const CLuNoteEditorPtr editor = editorWith("");
    editor->insert({"1/2", CLuNoteGlyph::kStack});
    CLuNoteGlyph& stack = *editor->lineAt(0)->glyphAt(0);
    // Counted after the insertion, so that only records made by the dialog can change the number.
    const std::size_t records = editor->m_undoStack.size();
    int answer = 0;
    // Changes the glyph and the alignment whatever the answer, so whether a record is made must
    // depend on the answer and not on whether something was altered.
    host.stackDialog = [&](CLuNoteEditor& on, CLuNoteGlyph* glyph, bool) {
        glyph->m_stackType = L'^';
        on.m_stackAlignment = 2;
        return answer;
    };
    editor->m_dirty = false;
    editor->OnStackProp(&stack);
    EXPECT_EQ(editor->m_undoStack.size(), records);
    EXPECT_FALSE(editor->m_dirty);

    answer = 1;
    // Both values are set by hand, so the record must show / to ^ and 1 to 2 whatever the
    // cancelled run left behind.
    editor->m_stackAlignment = 1;
    stack.m_stackType = L'/';
    editor->OnStackProp(&stack);
    // This refers to an element inside the undo stack, so it is read only before Undo(), which may
    // change that stack.
    const MainMTextStruct& record = editor->m_undoStack.back();
    EXPECT_EQ(record.type, MainMTextStruct::kGlyphProperties);
    EXPECT_EQ(record.property.before->m_stackType, L'/');
    EXPECT_EQ(record.property.after->m_stackType, L'^');
    EXPECT_EQ(record.oldStackAlignment, 1);
    EXPECT_EQ(record.newStackAlignment, 2);
    EXPECT_TRUE(editor->m_dirty);

    editor->Undo();
    // Fetched from the line again instead of through `stack`, since undoing may put another glyph
    // object in its place.
    EXPECT_EQ(editor->lineAt(0)->glyphAt(0)->m_stackType, L'/');
    EXPECT_EQ(editor->m_stackAlignment, 1);

    // From the toolbar the dialog is about the selected stack, also where it opens the line.
    const CLuNoteGlyph* asked = nullptr;
    host.stackDialog = [&](CLuNoteEditor&, CLuNoteGlyph* glyph, bool) {
        asked = glyph;
        return 0;
    };
    // Selected backwards, which leaves the caret end at glyph 0 with nothing before it. The stack
    // must be found from the selection, not from the glyph before the caret.
    editor->SetSel(1, 0, 0, 0);
    editor->StackProperties(nullptr);
    EXPECT_EQ(asked, editor->lineAt(0)->glyphAt(0));
}

TEST_F(StackFieldTest, TheMaskTakesTheDrawingsBackgroundWhenAskedAndIsRecorded)
{
    const CLuNoteEditorPtr editor = editorWith("ab");
    // The callback below never touches its colour argument, so this colour can reach the mask only
    // by way of the background choice.
    editor->m_backgroundColor = OdCmColor(33, 40, 48);
    host.maskDialog = [](bool& on, bool& background, double& offset, OdCmColor&) {
        on = background = true;
        offset = 1.25;
        return 1;
    };
    editor->OnBackgroundMask(nullptr);
    EXPECT_TRUE(editor->m_maskOn);
    EXPECT_TRUE(editor->m_maskShown);
    EXPECT_EQ(editor->m_maskColor, OdCmColor(33, 40, 48));
    EXPECT_EQ(editor->m_maskOffset, 1.25);
    // Refers into the undo stack, so it is read before the next mask command adds to that stack.
    const MainMTextStruct& on = editor->m_undoStack.back();
    EXPECT_EQ(on.type, MainMTextStruct::kBackgroundMask);
    EXPECT_FALSE(on.mask.oldOn);
    EXPECT_TRUE(on.mask.newOn);

    host.maskDialog = [](bool& on, bool&, double&, OdCmColor&) {
        on = false;
        return 1;
    };
    editor->OnBackgroundMask(nullptr);
    EXPECT_FALSE(editor->m_maskShown);
    EXPECT_TRUE(editor->m_undoStack.back().mask.oldOn);

    // Asks for the mask but returns 0, so the choice written through the reference must not reach
    // the editor.
    host.maskDialog = [](bool& on, bool&, double&, OdCmColor&) {
        on = true;
        return 0;
    };
    editor->OnBackgroundMask(nullptr);
    EXPECT_FALSE(editor->m_maskOn) << "cancelled";
}

TEST_F(StackFieldTest, AnInsertedFieldShowsItsValueOrAMarkAndReplacesTheSelection)
{
    const CLuNoteEditorPtr editor = editorWith("abc");
    int answer = -5002;
    host.fieldDialog = [&](OdDbFieldPtr& field, bool existing) {
        EXPECT_FALSE(existing);
        // The code is set before the answer is given, so with the first answer a field that
        // already has its code must still leave neither glyph nor entry in m_fields.
        field->setFieldCode("\\AcVar Nothing");
        return answer;
    };
    editor->OnInsertField(0);
    EXPECT_THAT(glyphsOf(*editor), ElementsAre("a", "b", "c"));
    EXPECT_THAT(editor->m_fields, IsEmpty());

    answer = 5100;
    editor->SetSel(1, 0, 2, 0);
    editor->OnInsertField(0);
    // The selected b gives way to one glyph. Its field has no value to show, so the mark "----"
    // stands for it.
    EXPECT_THAT(glyphsOf(*editor), ElementsAre("a", "----", "c"));
    const CLuNoteGlyph& field = *editor->lineAt(0)->glyphAt(1);
    EXPECT_EQ(field.m_glyphType, CLuNoteGlyph::kField);
    ASSERT_THAT(editor->m_fields, SizeIs(1));
    // Compares addresses: the glyph and the editor's list must share one field object, not hold
    // equal copies.
    EXPECT_EQ(field.m_field.get(), editor->m_fields[0].get());
}

TEST_F(StackFieldTest, AChildIsFoundAmongItsParentsChildrenEvenOutsideADatabase)
{
    const CLuNoteEditorPtr editor = editorWith("");
    OdDbFieldArray children;
    for (int index = 0; index < 2; ++index) {
        children.append(OdDbField::createObject());
        // Both children get the same code, so a search that compared codes would answer 0 for
        // either of them. The 1 expected for the second shows that the object itself is looked
        // for.
        children.last()->setFieldCode("\\AcVar Date");
    }
    const OdDbFieldPtr parent = OdDbField::createObject();
    // The parent's code names its children by their position in the array, 0 and 1, so the array
    // is passed along with the code.
    parent->setFieldCode("%<\\_FldIdx 0>% %<\\_FldIdx 1>%", OdDbField::kTextField, &children);
    ASSERT_EQ(parent->childCount(), 2);
    EXPECT_EQ(editor->getFieldIndex(parent, parent->getChild(0)), 0);
    EXPECT_EQ(editor->getFieldIndex(parent, parent->getChild(1)), 1);
    EXPECT_EQ(editor->getFieldIndex(parent, OdDbField::createObject()), -1) << "another parent's child";
    EXPECT_EQ(editor->getFieldIndex(nullptr, parent->getChild(0)), -1);
}

} // namespace
