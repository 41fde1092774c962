/*
 * Exercises deletion in the note editor, by Backspace, by Delete and by selection, and checks the
 * text, the caret, lists, typing style and undo records that it leaves. Each test makes its own
 * editor, fills it through read(), places a caret or a selection and then calls deleteSelection()
 * directly or through the fixture's key helpers. A paragraph break is a glyph at the end of its
 * line, so deleting it joins two paragraphs, and a list prefix is a glyph at the front. Caret
 * positions are given as line then glyph, but SetSel() takes glyph then line for each end.
 */
#include "NoteTestSupport.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

class DeleteTest : public NoteEditorTest {
protected:
    // Closing the undo record keeps what follows apart from the text typed before, so that a
    // single Undo takes back the deletion and not the typing.
    static void placeCaret(CLuNoteEditor& editor, int line, int glyph)
    {
        editor.setMarkerPosition(line, glyph);
        editor.markNewUndoRecord();
    }
    // The second argument gives the direction, true for backward. The result is the caret's glyph
    // index after the deletion: 2 when "cd" has been joined to "ab".
    static int backspace(CLuNoteEditor& editor) { return editor.deleteSelection(true, true, true); }
    static int deleteKey(CLuNoteEditor& editor) { return editor.deleteSelection(true, false, true); }
    /// A list prefix in front of the line's text.
    static void makeItem(CLuNoteLine& line, int type)
    {
        // setList() only marks the line, and addBullet() puts the prefix glyph in at index 0. From
        // then on the line's text starts at glyph 1, which the selections in the tests have to
        // allow for.
        line.setList(type, false);
        line.addBullet(type);
    }
};

TEST_F(DeleteTest, ChangesNothingBeforeTheStartOrAfterTheEnd)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab\ncd");
    const std::size_t records = editor->m_undoStack.size();
    placeCaret(*editor, 0, 0);
    // The second placeCaret() below closes the record again, yet the size must still match this
    // one at the end: neither key records anything, and closing a record that is already closed
    // adds nothing.
    const std::size_t withBoundary = editor->m_undoStack.size();
    EXPECT_EQ(backspace(*editor), 0);
    placeCaret(*editor, 1, 2);
    EXPECT_EQ(deleteKey(*editor), 2);
    EXPECT_THAT(linesOf(*editor), ElementsAre("ab", "cd"));
    EXPECT_EQ(editor->m_undoStack.size(), withBoundary);
    EXPECT_GT(withBoundary, records);
    EXPECT_EQ(editor->deleteSelection(false, false, false), 2) << "no selection, nothing to delete";
}

TEST_F(DeleteTest, JoinsParagraphsAtALineStartAndAtALineEnd)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab\ncd\nef");
    placeCaret(*editor, 1, 0);
    EXPECT_EQ(backspace(*editor), 2) << "the caret stands where the break was";
    EXPECT_EQ(editor->m_cursor.line(), 0);
    EXPECT_THAT(linesOf(*editor), ElementsAre("abcd", "ef"));

    // Glyph 4 of "abcd" is the break itself, so Delete takes it and the caret keeps its place.
    placeCaret(*editor, 0, 4);
    deleteKey(*editor);
    EXPECT_THAT(linesOf(*editor), ElementsAre("abcdef"));
    EXPECT_EQ(editor->m_cursor.glyph(), 4);
}

TEST_F(DeleteTest, BackspaceAtTheStartOfALaterParagraphJoinsItToTheOneRightBeforeIt)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab\ncd\nef");
    // With three paragraphs, a join to the first one instead of the nearest would show up, which
    // two paragraphs could not reveal.
    placeCaret(*editor, 2, 0);
    backspace(*editor);
    EXPECT_THAT(linesOf(*editor), ElementsAre("ab", "cdef"));
    EXPECT_EQ(editor->m_cursor.line(), 1);
    EXPECT_EQ(editor->m_cursor.glyph(), 2);
}

TEST_F(DeleteTest, AnEmptyParagraphDeletedBeforeAnItemComesBackWithoutTheListAfterUndo)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab\n\ncd");
    makeItem(*editor->lineAt(0), CLuNoteLine::kBulleted);
    makeItem(*editor->lineAt(2), CLuNoteLine::kNumbered);
    placeCaret(*editor, 1, 0);
    deleteKey(*editor);
    ASSERT_EQ(editor->lineCount(), 2);
    EXPECT_EQ(editor->lineAt(1)->m_listType, CLuNoteLine::kNumbered) << "the item moves up into the empty paragraph";
    editor->markNewUndoRecord();
    editor->Undo();
    ASSERT_EQ(editor->lineCount(), 3);
    EXPECT_EQ(editor->lineAt(0)->m_listType, CLuNoteLine::kBulleted) << "the list before is not touched";
    EXPECT_EQ(editor->lineAt(1)->m_listType, CLuNoteLine::kNoList);
    EXPECT_EQ(editor->lineAt(2)->m_listType, CLuNoteLine::kNumbered);
    EXPECT_EQ(editor->m_cursor.line(), 1) << "the caret goes back into the empty paragraph";
    editor->Undo();
    EXPECT_EQ(editor->lineAt(0)->m_listType, CLuNoteLine::kBulleted) << "the list before is not touched";
    EXPECT_EQ(editor->lineAt(2)->m_listType, CLuNoteLine::kNumbered);
}

TEST_F(DeleteTest, ADeletionOfASelectionPastTheLinesLeavesTheTextAndTheBoxFollowingIt)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab\ncd");
    editor->updateView();
    const double before = editor->m_frame.fittedWidth();
    // A selection that reaches past the last line selects nothing there is: the deletion takes nothing.
    editor->SetSel(1, 0, 1, 5);
    EXPECT_NO_THROW(editor->deleteSelection(false, false, false));
    EXPECT_THAT(linesOf(*editor), ElementsAre("ab", "cd"));
    editor->clearSelection();
    placeCaret(*editor, 1, 2);
    // The line grows from two glyphs to ten. The box must still be fitted to it, so the deletion
    // that took nothing may not have left the editor in a state where layout no longer follows the
    // text.
    editor->insert({"efghijkl"});
    editor->updateView();
    EXPECT_GT(editor->m_frame.fittedWidth(), before) << "the box is fitted to the longer line";
}

TEST_F(DeleteTest, TakesAnEmptyLastParagraphsFormattingFirstThenItsBreak)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 100);
    read(*editor, "ab\n");
    CLuNoteLine& last = *editor->lineAt(1);
    last.setIndent(5);
    last.setLineParaAlignment(CLuNoteLine::kCenter);
    last.setTabPositions({{10, CLuTabulation::kLeft}});
    placeCaret(*editor, 1, 0);

    // The first Backspace only clears indent, alignment and tabs; the break goes with the second
    // one, when there is no formatting left to take.
    backspace(*editor);
    ASSERT_EQ(editor->lineCount(), 2) << "the paragraph stays";
    EXPECT_EQ(editor->lineAt(1)->getIndent(), 0);
    EXPECT_EQ(editor->lineAt(1)->lineParaAlignment(), CLuNoteLine::kNotSet);
    EXPECT_THAT(editor->lineAt(1)->tabPositions(), IsEmpty());

    backspace(*editor);
    EXPECT_THAT(linesOf(*editor), ElementsAre("ab"));
    // Index 1 is the b. The break that stood behind it is gone and nothing took its place.
    EXPECT_FALSE(editor->lineAt(0)->glyphAt(1)->m_isLineBreak);

    // Two steps are needed although the same key was pressed twice in a row: the first Undo
    // restores the break and the second the formatting.
    editor->Undo();
    editor->Undo();
    ASSERT_EQ(editor->lineCount(), 2);
    // The 5 given to setIndent() is expected back as 2, which is 5 divided by the 2.5 passed to
    // makeEditor().
    EXPECT_DOUBLE_EQ(editor->lineAt(1)->getIndent(), 2);
    EXPECT_EQ(editor->lineAt(1)->lineParaAlignment(), CLuNoteLine::kCenter);
    EXPECT_EQ(editor->lineAt(1)->tabPositions().size(), 1);
}

TEST_F(DeleteTest, TakingAnEmptyParagraphsFormattingRightAfterTypingIsAStepOfItsOwn)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 100);
    read(*editor, "ab\n");
    editor->lineAt(1)->setIndent(5);

    // placeCaret() is left out on purpose of the case: no record is closed between the typing and
    // the key, so the editor itself has to start a new step. Otherwise the Undo below would take
    // the text away too.
    backspace(*editor);
    ASSERT_EQ(editor->lineAt(1)->getIndent(), 0);
    editor->Undo();
    EXPECT_DOUBLE_EQ(editor->lineAt(1)->getIndent(), 2);
    EXPECT_THAT(linesOf(*editor), ElementsAre("ab", "")) << "the typing stays";
}

TEST_F(DeleteTest, KeepsAListPrefixUnlessItAloneIsSelected)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "abc");
    makeItem(*editor->lineAt(0), CLuNoteLine::kBulleted);
    // The glyphs are the prefix, a, b and c, so this range covers the prefix and two letters. The
    // prefix survives because text is selected with it, leaving two glyphs.
    editor->SetSel(0, 0, 3, 0);
    editor->deleteSelection(false, false, false);
    ASSERT_EQ(editor->lineAt(0)->glyphCount(), 2);
    EXPECT_EQ(editor->lineAt(0)->glyphAt(0)->m_glyphType, CLuNoteGlyph::kListPrefix);
    EXPECT_EQ(editor->lineAt(0)->m_listType, CLuNoteLine::kBulleted);

    editor->markNewUndoRecord();
    // Now the prefix is all that is selected, and deleting it ends the list.
    editor->SetSel(0, 0, 1, 0);
    editor->deleteSelection(false, false, false);
    EXPECT_THAT(linesOf(*editor), ElementsAre("c"));
    EXPECT_EQ(editor->lineAt(0)->m_listType, CLuNoteLine::kNoList);
    // The search stops at the first list record, so the check of its type below also needs
    // makeItem() to have recorded nothing.
    const auto list = std::ranges::find_if(
        editor->m_undoStack, [](const MainMTextStruct& record) { return record.type == MainMTextStruct::kList; });
    ASSERT_NE(list, editor->m_undoStack.end()) << "the prefix is recorded as the end of the list";
    EXPECT_EQ(list->list.newType, CLuNoteLine::kNoList);
}

TEST_F(DeleteTest, TheNextItemStartsWhereADeletedFirstPrefixStood)
{
    for (const int type :
         {int(CLuNoteLine::kNumbered), int(CLuNoteLine::kLowerLetters), int(CLuNoteLine::kUpperLetters)}) {
        SCOPED_TRACE(type);
        const CLuNoteEditorPtr editor = makeEditor();
        read(*editor, "one\ntwo");
        makeItem(*editor->lineAt(0), type);
        editor->lineAt(1)->setList(type, false);
        // setBulletInc() is given the number of the item before, and the line must then report a
        // different one, as the next check confirms. This line has no prefix glyph, since only
        // setList() was called for it.
        editor->lineAt(1)->setBulletInc(editor->lineAt(0)->bulletInc());
        ASSERT_NE(editor->lineAt(1)->bulletInc(), editor->lineAt(0)->bulletInc());
        // A copy is taken now because the deletion changes the first line.
        const QString first = editor->lineAt(0)->bulletInc();

        editor->SetSel(0, 0, 1, 0);
        editor->deleteSelection(false, false, false);
        EXPECT_EQ(editor->lineAt(1)->bulletInc(), first);
    }
}

TEST_F(DeleteTest, TypingGoesOnInTheStyleOfWhatWasDeleted)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "a");
    OdGiTextStyle big = arial(6);
    editor->insert({"b", CLuNoteGlyph::kCharacter, &big});
    // The current color is made to differ from that of the b, so finding 5 afterwards shows that
    // it came from the deleted glyph and was not there all along.
    editor->m_currentColor = OdCmColor::fromIndex(1);
    editor->lineAt(0)->glyphAt(1)->m_color = OdCmColor::fromIndex(5);
    placeCaret(*editor, 0, 2);
    backspace(*editor);
    EXPECT_DOUBLE_EQ(editor->getCurrentOdGiTextStyle().textSize(), 6);
    EXPECT_EQ(editor->m_currentColor.colorIndex(), 5);
    EXPECT_DOUBLE_EQ(host.shownStyle.textSize(), 6) << "the tool bar shows it";
}

// From a caret that stands after a glyph of another style: a deleted selection leaves its own style to type in, as
// Backspace does, while Delete leaves the style of the glyph before the caret.
TEST_F(DeleteTest, TypingGoesOnInTheStyleOfADeletedSelectionAndAfterDeleteInTheOneBeforeTheCaret)
{
    // The a has size 2.5 and color 1, the b size 6 and color 5. Both rows delete the b from a
    // caret between the two, so only the way of deleting decides which style is left to type in.
    const struct {
        const char* name;
        bool selection;
        double size;
        int color;
    } rows[] = {{"a selection", true, 6, 5}, {"Delete", false, 2.5, 1}};
    for (const auto& row : rows) {
        const CLuNoteEditorPtr editor = makeEditor();
        read(*editor, "a");
        OdGiTextStyle big = arial(6);
        editor->insert({"b", CLuNoteGlyph::kCharacter, &big});
        editor->lineAt(0)->glyphAt(0)->m_color = OdCmColor::fromIndex(1);
        editor->lineAt(0)->glyphAt(1)->m_color = OdCmColor::fromIndex(5);
        placeCaret(*editor, 0, 1);
        // The tool bar has to show the style of the a to begin with, or the 6 expected in the
        // first row would prove nothing.
        ASSERT_DOUBLE_EQ(host.shownStyle.textSize(), 2.5) << row.name;
        if (row.selection) {
            editor->SetSel(1, 0, 2, 0);
            editor->deleteSelection(false, false, false);
        } else {
            deleteKey(*editor);
        }
        EXPECT_THAT(linesOf(*editor), ElementsAre("a")) << row.name;
        EXPECT_DOUBLE_EQ(editor->getCurrentOdGiTextStyle().textSize(), row.size) << row.name;
        EXPECT_EQ(editor->m_currentColor.colorIndex(), row.color) << row.name;
        EXPECT_DOUBLE_EQ(host.shownStyle.textSize(), row.size) << row.name << ": the tool bar shows it";
    }
}

TEST_F(DeleteTest, GroupsRunsOfOneKeyAndStartsAGroupForTheOther)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "abcdef");
    // From glyph 4 the two Backspaces take d and then c, leaving "abef" with the caret at 2, and
    // Delete takes the e.
    placeCaret(*editor, 0, 4);
    backspace(*editor);
    backspace(*editor);
    const int backspaces = editor->m_undoStack.back().group;
    deleteKey(*editor);
    EXPECT_GT(editor->m_undoStack.back().group, backspaces);
    EXPECT_EQ(editor->m_undoStack.back().type, MainMTextStruct::kDeleteGlyphForward);
    EXPECT_THAT(linesOf(*editor), ElementsAre("abf"));

    // The first Undo returns only the e, and the next returns c and d together, because one key's
    // run shares a group.
    editor->Undo();
    EXPECT_THAT(linesOf(*editor), ElementsAre("abef"));
    editor->Undo();
    EXPECT_THAT(linesOf(*editor), ElementsAre("abcdef"));
}

// The paragraph that is left goes on with the number of the first item the selection reached into, not with the
// list's first number.
TEST_F(DeleteTest, ASelectionIntoANumberedListLeavesAnItemWithTheNumberOfTheFirstItemItReached)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "abc\ndef\nghi\njkl");
    for (int line = 1; line < 4; ++line)
        makeItem(*editor->lineAt(line), CLuNoteLine::kNumbered);
    editor->recalculateLines();
    // The list counts from 5 here.
    editor->lineAt(1)->setBulletInc("5");
    editor->lineAt(2)->setBulletInc("6");
    editor->lineAt(3)->setBulletInc("7");
    // The number is read back from the line instead of being compared with "5", because the text
    // passed to setBulletInc() is not necessarily what bulletInc() returns.
    const QString reached = editor->lineAt(1)->bulletInc();
    editor->SetSel(1, 0, 2, 3);
    editor->deleteSelection(false, false, false);
    EXPECT_THAT(linesOf(*editor), ElementsAre("akl"));
    EXPECT_EQ(editor->lineAt(0)->m_listType, CLuNoteLine::kNumbered);
    EXPECT_EQ(editor->lineAt(0)->bulletInc(), reached);
}

TEST_F(DeleteTest, ASelectionOverThreeParagraphsLeavesOneWithTheLastOnesList)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "abc\ndef\nghi");
    makeItem(*editor->lineAt(2), CLuNoteLine::kBulleted);
    // The selection runs backwards, from glyph 3 of the last line to glyph 1 of the first. The
    // prefix of "ghi" is glyph 0, so the i is left, and the deletion has to put the two ends in
    // order first.
    editor->SetSel(3, 2, 1, 0);
    editor->deleteSelection(false, false, false);
    EXPECT_THAT(linesOf(*editor), ElementsAre("ai"));
    EXPECT_EQ(editor->lineAt(0)->m_listType, CLuNoteLine::kBulleted);
    EXPECT_EQ(editor->m_cursor.glyph(), 2) << "after the a, behind the prefix the paragraph took";

    // The glyphs were recorded from the end of the selection back to its start.
    std::vector<QString> recorded;
    for (const MainMTextStruct& record : editor->m_undoStack) {
        if (record.type == MainMTextStruct::kDeleteGlyph)
            recorded.push_back(record.deleted.glyph->m_text);
    }
    // The nine records cover letters and breaks only; the item's prefix is not among the deleted
    // glyphs.
    EXPECT_THAT(recorded, ElementsAre("h", "g", "\n", "f", "e", "d", "\n", "c", "b"));

    editor->Undo();
    ASSERT_EQ(editor->lineCount(), 3);
    EXPECT_THAT(linesOf(*editor)[0], "abc");
    EXPECT_THAT(linesOf(*editor)[1], "def");
    EXPECT_THAT(linesOf(*editor)[2], EndsWith("ghi"));
    EXPECT_EQ(editor->lineAt(0)->m_listType, CLuNoteLine::kNoList);
    EXPECT_EQ(editor->lineAt(2)->m_listType, CLuNoteLine::kBulleted);
}

TEST_F(DeleteTest, TypingOverASelectionThatReachesPastTheLinesTypesAtTheCaret)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab\ncd");
    placeCaret(*editor, 0, 1);
    editor->SetSel(1, 0, 4, 5);
    // moveTo() sets the caret and leaves the selection standing, which the next line confirms.
    // Without a selection, insert() would not go through the case this test is about.
    editor->m_cursor.moveTo(0, 1);
    ASSERT_TRUE(editor->hasSelection());
    EXPECT_NO_THROW(editor->insert({"x"}));
    EXPECT_THAT(linesOf(*editor), ElementsAre("axb", "cd"));
    EXPECT_FALSE(editor->hasSelection());
}

// With the caret past the lines too, or past the glyphs of its line, the text goes in at the nearest place within the
// lines: the end of the last line, or the end of the caret's line before its paragraph's break.
TEST_F(DeleteTest, TypingOverASelectionPastTheLinesWithTheCaretPastThemTypesAtTheNearestPlace)
{
    const struct {
        std::array<int, 2> caret;
        std::vector<std::string> after;
    } rows[] = {{{5, 4}, {"ab", "cdx"}}, {{0, 7}, {"abx", "cd"}}};
    for (const auto& row : rows) {
        const CLuNoteEditorPtr editor = makeEditor();
        read(*editor, "ab\ncd");
        placeCaret(*editor, 0, 1);
        editor->SetSel(1, 0, 4, 5);
        editor->m_cursor.moveTo(row.caret[0], row.caret[1]);
        EXPECT_NO_THROW(editor->insert({"x"})) << row.caret[0];
        EXPECT_EQ(linesOf(*editor), row.after) << row.caret[0];
        EXPECT_FALSE(editor->hasSelection()) << row.caret[0];
    }
}

} // namespace

namespace {

TEST_F(DeleteTest, AnItemJoinedToTheParagraphBeforeItIsAnItemAgainAfterUndo)
{
    // The paragraph end deleted with the Delete key, and with a selection that ends before the item's text.
    for (const bool selected : {false, true}) {
        const CLuNoteEditorPtr editor = makeEditor();
        read(*editor, "ab\ncd");
        makeItem(*editor->lineAt(1), CLuNoteLine::kNumbered);
        placeCaret(*editor, 0, 2);
        if (selected) {
            editor->SetSel(2, 0, 1, 1);
            editor->deleteSelection(false, false, false);
        } else {
            deleteKey(*editor);
        }
        ASSERT_THAT(linesOf(*editor), ElementsAre("abcd")) << selected;
        editor->markNewUndoRecord();
        editor->Undo();
        ASSERT_EQ(editor->lineCount(), 2) << selected;
        EXPECT_EQ(editor->lineAt(1)->m_listType, CLuNoteLine::kNumbered) << selected;
        // The three glyphs are the prefix, c and d, so the prefix has to come back exactly once.
        // Were it both restored and created anew, the count would be 4.
        ASSERT_EQ(editor->lineAt(1)->glyphCount(), 3) << selected;
        EXPECT_EQ(editor->lineAt(1)->glyphAt(0)->m_glyphType, CLuNoteGlyph::kListPrefix) << selected;
        editor->Redo();
        EXPECT_THAT(linesOf(*editor), ElementsAre("abcd")) << selected;
    }
}

} // namespace

namespace {

TEST_F(DeleteTest, WhatIsTypedOverParagraphsGoesWhereTheSelectionBeganWhicheverListTheParagraphTakes)
{
    // The paragraph takes the list of the last one: the first item's prefix goes, or a prefix comes.
    struct Case {
        int listed;
        const char* typed;
        int list;
    };
    // With the first line listed, the selection takes all of its text and the d, leaving "ef" and
    // no list. With the second listed, the a stays in front and the bullet moves to the joined
    // line.
    for (const Case& row : {Case{0, "Xef", CLuNoteLine::kNoList}, Case{1, "aXef", CLuNoteLine::kBulleted}}) {
        const CLuNoteEditorPtr editor = makeEditor();
        read(*editor, "abc\ndef");
        makeItem(*editor->lineAt(row.listed), CLuNoteLine::kBulleted);
        const int afterPrefix = row.listed == 0 ? 1 : 0;
        editor->SetSel(1, 0, 2 - afterPrefix, 1);
        editor->deleteSelection(false, false, false);
        // The prefix that goes or comes shifts the glyphs of the joined line, so the caret has to
        // shift with them for the X to land between what is left of the two paragraphs.
        editor->insert({"X"});
        EXPECT_THAT(linesOf(*editor), ElementsAre(EndsWith(row.typed))) << row.typed;
        EXPECT_EQ(editor->lineAt(0)->m_listType, row.list) << row.typed;
    }
}

} // namespace

namespace {

TEST_F(DeleteTest, ASelectionUpToTheStartOfAnItemLeavesNoPrefixInsideTheLine)
{
    // As Ctrl+Delete selects at the end of a paragraph before an item: up to glyph 0 of the item's line.
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab\ncd");
    makeItem(*editor->lineAt(1), CLuNoteLine::kNumbered);
    // Takes the b and the break. The end lies in front of the prefix at glyph 0, so the prefix is
    // not selected, and a plain join would leave it between the a and the c.
    editor->SetSel(1, 0, 0, 1);
    editor->deleteSelection(true, false, false);
    ASSERT_THAT(linesOf(*editor), ElementsAre(EndsWith("acd")));
    const CLuNoteLine& joined = *editor->lineAt(0);
    const auto prefixes = std::ranges::count_if(
        joined.m_glyphs, [](const CLuNoteGlyphPtr& glyph) { return glyph->m_glyphType == CLuNoteGlyph::kListPrefix; });
    EXPECT_EQ(prefixes, 1);
    EXPECT_EQ(joined.glyphAt(0)->m_glyphType, CLuNoteGlyph::kListPrefix);
    EXPECT_EQ(joined.m_listType, CLuNoteLine::kNumbered);
}

} // namespace

namespace {

// A selection whose end lies past the lines, or past the glyphs of its line, selects nothing there is: Backspace and
// Delete then take the glyph next to the caret, as typing over such a selection types at the caret, and Undo gives
// the text back as it was.
TEST_F(DeleteTest, ASelectionPastTheLinesDeletesNextToTheCaretAndUndoGivesTheTextBack)
{
    const struct {
        const char* name;
        std::array<int, 4> selection;
        bool backward;
        std::vector<std::string> after;
    } rows[] = {
        {"Backspace, the end past the last line", {1, 0, 4, 5}, true, {"b", "cd"}},
        {"Delete, the end past the last line", {1, 0, 4, 5}, false, {"a", "cd"}},
        {"Backspace, both ends past the last line", {1, 3, 1, 4}, true, {"b", "cd"}},
        {"Backspace, the start past its line's glyphs", {7, 0, 1, 1}, true, {"b", "cd"}},
    };
    for (const auto& row : rows) {
        const CLuNoteEditorPtr editor = makeEditor();
        read(*editor, "ab\ncd");
        placeCaret(*editor, 0, 1);
        const auto [startGlyph, startLine, endGlyph, endLine] = row.selection;
        editor->SetSel(startGlyph, startLine, endGlyph, endLine);
        // The editor still reports a selection although its ends are out of range, so
        // deleteSelection() cannot rely on hasSelection() alone to know that there is something to
        // take.
        ASSERT_TRUE(editor->hasSelection()) << row.name;
        EXPECT_NO_THROW(editor->deleteSelection(true, row.backward, true)) << row.name;
        EXPECT_EQ(linesOf(*editor), row.after) << row.name;
        EXPECT_FALSE(editor->hasSelection()) << row.name;
        editor->Undo();
        EXPECT_THAT(linesOf(*editor), ElementsAre("ab", "cd")) << row.name;
    }
}

} // namespace

namespace {

// The caret at the end of such a selection may lie past the lines too, as where an Undo took away the text it stood
// in: Backspace deletes before the nearest place within the lines, and Delete there, at the end of the text, deletes
// nothing, rather than either taking nothing or taking a glyph that is not there.
TEST_F(DeleteTest, ASelectionPastTheLinesWithTheCaretPastThemDeletesBeforeTheNearestPlaceInTheText)
{
    const struct {
        const char* text;
        bool backward;
        std::vector<std::string> after;
        std::array<int, 2> caret;
    } rows[] = {
        {"ab\ncd", true, {"ab", "c"}, {1, 1}},
        {"ab\ncd", false, {"ab", "cd"}, {1, 2}},
        // A text of one line: the nearest line is that one, not one after it.
        {"ab", true, {"a"}, {0, 1}},
        {"ab", false, {"ab"}, {0, 2}},
    };
    for (const auto& row : rows) {
        const CLuNoteEditorPtr editor = makeEditor();
        read(*editor, row.text);
        placeCaret(*editor, 0, 1);
        editor->SetSel(1, 0, 4, 5);
        // Line and glyph are set directly after SetSel(), so the selection remains while the caret
        // is moved out of the text.
        editor->m_cursor.setLine(5);
        editor->m_cursor.setGlyph(4);
        EXPECT_NO_THROW(editor->deleteSelection(true, row.backward, true)) << row.text << row.backward;
        EXPECT_EQ(linesOf(*editor), row.after) << row.text << row.backward;
        EXPECT_FALSE(editor->hasSelection()) << row.text << row.backward;
        EXPECT_EQ(editor->m_cursor.line(), row.caret[0]) << row.text << row.backward;
        EXPECT_EQ(editor->m_cursor.glyph(), row.caret[1]) << row.text << row.backward;
    }
}

// On a line that ends in a paragraph break, the nearest place to a caret past the line's glyphs is before the break,
// where the caret stands at the end of such a line: Backspace takes the glyph before the break and Delete the break.
TEST_F(DeleteTest, ACaretPastTheGlyphsOfALineEndingInABreakDeletesNextToThePlaceBeforeTheBreak)
{
    const struct {
        const char* name;
        const char* text;
        int line;
        bool backward;
        std::vector<std::string> after;
        std::array<int, 2> caret;
    } rows[] = {
        {"Backspace", "ab\ncd", 0, true, {"a", "cd"}, {0, 1}},
        {"Delete", "ab\ncd", 0, false, {"abcd"}, {0, 2}},
        {"Backspace on a line holding only its break", "ab\n\ncd", 1, true, {"ab", "cd"}, {0, 2}},
        {"Delete on a line holding only its break", "ab\n\ncd", 1, false, {"ab", "cd"}, {1, 0}},
    };
    for (const auto& row : rows) {
        const CLuNoteEditorPtr editor = makeEditor();
        read(*editor, row.text);
        placeCaret(*editor, row.line, 0);
        editor->SetSel(0, row.line, 7, row.line);
        // Only the glyph is moved out of range; the caret's line is the one that placeCaret() set.
        editor->m_cursor.setGlyph(7);
        editor->deleteSelection(true, row.backward, true);
        EXPECT_EQ(linesOf(*editor), row.after) << row.name;
        EXPECT_EQ(editor->m_cursor.line(), row.caret[0]) << row.name;
        EXPECT_EQ(editor->m_cursor.glyph(), row.caret[1]) << row.name;
    }
}

} // namespace
