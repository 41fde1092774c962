/*
 * Drives a CLuNoteEditor through edits and checks what Undo and Redo leave behind. A test takes an
 * editor from makeEditor, types with read or calls editing methods, and compares text, formats,
 * caret or selection with what it noted before and after. Changes become records on m_undoStack
 * that carry a group number, and Undo and Redo replay a whole group at a time. markNewUndoRecord
 * closes the open group, so where a test calls it, or leaves it out, decides which changes should
 * go back together. The fixture's host stands for the tool bar and the dialogs: it keeps what the
 * editor shows and answers what the editor asks.
 */
#include "NoteTestSupport.h"

#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"

#include <gmock/gmock.h>

#include <array>
#include <functional>
#include <random>

using namespace testing;

namespace {

// Adds readers that turn the state of glyphs and lines into plain values for matchers, and a caret
// move that ends the typing step. All of them are static and keep nothing from one test to the
// next.
class UndoTest : public NoteEditorTest {
protected:
    // font hands back its five attributes through reference parameters, so the four that do not
    // matter here still need variables to land in.
    static bool isBold(const CLuNoteGlyph& glyph)
    {
        OdString typeface;
        bool bold = false;
        bool italic = false;
        int charset = 0;
        int family = 0;
        glyph.giTextStyle().font(typeface, bold, italic, charset, family);
        return bold;
    }
    /// The arrow keys close the typing group as they move the caret.
    static void moveCaret(CLuNoteEditor& editor, int line, int glyph)
    {
        // The caret moves first and the group is closed after it, so the next change starts a
        // group with the caret already in its new place. Calling setMarkerPosition alone is a
        // different case, which some tests use on purpose.
        editor.setMarkerPosition(line, glyph);
        editor.markNewUndoRecord();
    }
    // Gives one value for each entry of m_lines, not for each paragraph. A wrapped paragraph has
    // several entries and would be listed several times, so this suits notes whose paragraphs fit
    // on one line.
    static std::vector<int> alignments(const CLuNoteEditor& editor)
    {
        std::vector<int> values;
        for (const CLuNoteLinePtr& line : editor.m_lines)
            values.push_back(line->lineParaAlignment());
        return values;
    }
    // Like alignments, one value for each line. getIndent answers in text heights while setIndent
    // takes drawing units: at a height of 2.5, setIndent(5) reads back as 2.
    static std::vector<double> indents(const CLuNoteEditor& editor)
    {
        std::vector<double> values;
        for (const CLuNoteLinePtr& line : editor.m_lines)
            values.push_back(line->getIndent());
        return values;
    }
};

// The caret move between the two pieces of typing makes them two groups. Undo therefore goes from
// "abXc" to "abc" to the empty note, and Redo climbs the same two steps.
TEST_F(UndoTest, TakesBackAndRedoesTypingGroupByGroup)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "abc");
    moveCaret(*editor, 0, 2);
    read(*editor, "X");
    ASSERT_THAT(linesOf(*editor), ElementsAre("abXc"));

    editor->Undo();
    EXPECT_THAT(linesOf(*editor), ElementsAre("abc"));
    editor->Undo();
    EXPECT_THAT(linesOf(*editor), ElementsAre(""));
    EXPECT_TRUE(editor->hasRedo());
    editor->Redo();
    EXPECT_THAT(linesOf(*editor), ElementsAre("abc"));
    editor->Redo();
    EXPECT_THAT(linesOf(*editor), ElementsAre("abXc"));
    EXPECT_FALSE(editor->hasRedo());

    // Takes one step back first, so that there is something to redo when the new typing arrives.
    // Without it the check after the typing would hold even if nothing were dropped.
    editor->Undo();
    EXPECT_TRUE(editor->hasRedo());
    read(*editor, "Y");
    EXPECT_FALSE(editor->hasRedo()) << "a new change drops what could be redone";
}

// Repeated presses of one key with no boundary between them must form a single group, and the
// glyphs must come back in text order whichever side of the caret they were taken from.
TEST_F(UndoTest, PutsBackDeletedGlyphsInOneStepWhicheverKeyTookThem)
{
    struct Case {
        const char* name;
        int caret;
        bool backward;
    };
    // Both rows take b, c and d out of "abcdef". Delete from caret 1 takes them in the order b, c,
    // d; Backspace from caret 4 takes d, c, b. The leftover "aef" is the same, but the records lie
    // in opposite order.
    for (const Case& each : {Case{"Delete", 1, false}, Case{"Backspace", 4, true}}) {
        SCOPED_TRACE(each.name);
        const CLuNoteEditorPtr editor = makeEditor();
        read(*editor, "abcdef");
        moveCaret(*editor, 0, each.caret);
        for (int press = 0; press < 3; ++press)
            editor->deleteSelection(true, each.backward, true);
        ASSERT_THAT(linesOf(*editor), ElementsAre("aef"));

        editor->Undo();
        EXPECT_THAT(linesOf(*editor), ElementsAre("abcdef"));
        editor->Redo();
        EXPECT_THAT(linesOf(*editor), ElementsAre("aef"));
        // A second Undo after the Redo shows that replaying forwards leaves the records fit to be
        // replayed backwards again.
        editor->Undo();
        EXPECT_THAT(linesOf(*editor), ElementsAre("abcdef"));
    }
}

// Redo has to end its group by itself. If the next change joined the group just redone, one Undo
// would take back both the joining of the paragraphs and the alignment.
TEST_F(UndoTest, AChangeAfterRedoIsAStepOfItsOwn)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab\ncd");
    moveCaret(*editor, 1, 2);
    editor->setLineParaAlignment(CLuNoteLine::kRight, true);
    // Closes the alignment's group without moving the caret anywhere new, so that the following
    // Undo takes back the alignment and leaves the typing.
    moveCaret(*editor, 1, 2);
    editor->Undo();
    EXPECT_EQ(editor->lineAt(1)->lineParaAlignment(), CLuNoteLine::kNotSet);
    editor->Redo();
    ASSERT_THAT(linesOf(*editor), ElementsAre("ab", "cd"));
    ASSERT_EQ(editor->lineAt(1)->lineParaAlignment(), CLuNoteLine::kRight);
    // Moves the caret without markNewUndoRecord, unlike moveCaret. That leaves Redo as the one
    // thing that can have separated the deletion from the alignment.
    editor->setMarkerPosition(1, 0);
    // At the start of a line, deleting backwards takes the paragraph end of the line above, so
    // "ab" and "cd" become "abcd".
    editor->deleteSelection(true, true, true);
    ASSERT_THAT(linesOf(*editor), ElementsAre("abcd"));

    editor->Undo();
    EXPECT_THAT(linesOf(*editor), ElementsAre("ab", "cd"));
    EXPECT_EQ(editor->lineAt(1)->lineParaAlignment(), CLuNoteLine::kRight)
        << "the redone alignment stays, and the joined paragraph comes back with it";
}

// Two deletions in two groups: first the paragraph end, then the stack. They come back in reverse,
// so the stack is checked while the paragraphs are still joined and the paragraph end after the
// second Undo.
TEST_F(UndoTest, PutsBackADeletedParagraphBreakAndAStackAsItWas)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab\ncd");
    // The stack is a single glyph although its text has three characters. After "cd" it stands at
    // index 2 of the second line, and at index 4 once the lines are joined.
    editor->insert({"1/2", CLuNoteGlyph::kStack, nullptr, CLuNoteInsertion::Source::Typed, false, true, 50});
    moveCaret(*editor, 1, 0);
    editor->deleteSelection(true, true, true);
    ASSERT_THAT(linesOf(*editor), ElementsAre("abcd1/2"));
    editor->SetSel(4, 0, 5, 0);
    editor->markNewUndoRecord();
    editor->deleteSelection(false, false, false);
    ASSERT_THAT(linesOf(*editor), ElementsAre("abcd"));

    editor->Undo();
    ASSERT_THAT(linesOf(*editor), ElementsAre("abcd1/2"));
    const CLuNoteGlyph& stack = *editor->lineAt(0)->glyphAt(4);
    EXPECT_EQ(stack.m_glyphType, CLuNoteGlyph::kStack);
    EXPECT_DOUBLE_EQ(stack.m_stackPercent, 50) << "the stack keeps its own size";
    EXPECT_EQ(stack.m_stackType, L'/');
    editor->Undo();
    EXPECT_THAT(linesOf(*editor), ElementsAre("ab", "cd1/2"));
    // A paragraph end is a glyph of its own line. In "ab" the letters are glyphs 0 and 1 and the
    // end is glyph 2.
    EXPECT_TRUE(editor->lineAt(0)->glyphAt(2)->m_isLineBreak);
}

// Runs once for each of two fields, because a field put back at the end of m_fields would look
// right for the second one and wrong for the first.
TEST_F(UndoTest, GivesADeletedFieldGlyphItsOwnFieldBackInItsPlaceAmongTheFields)
{
    // The note's fields are kept in the order of their glyphs, which is the order in which they are written.
    for (const int deleted : {0, 1}) {
        const CLuNoteEditorPtr editor = makeEditor();
        const OdDbFieldPtr first = OdDbField::createObject();
        const OdDbFieldPtr second = OdDbField::createObject();
        for (const OdDbFieldPtr& field : {first, second}) {
            // The field joins the note's list, then its glyph is inserted, then the two are
            // linked. The insertion leaves the caret behind the new glyph, so the glyph to link is
            // the one at the caret's index less one.
            editor->m_fields.append(field);
            editor->insert({"42", CLuNoteGlyph::kField});
            editor->lineAt(0)->glyphAt(editor->m_cursor.glyph() - 1)->setField(field);
        }
        // Backspace takes the glyph before the caret, so caret deleted + 1 removes the glyph at
        // index deleted.
        moveCaret(*editor, 0, deleted + 1);
        editor->deleteSelection(true, true, true);
        ASSERT_EQ(editor->lineAt(0)->glyphCount(), 1);
        EXPECT_EQ(editor->m_fields, (OdDbFieldArray{deleted == 0 ? second : first})) << deleted;

        EXPECT_NO_THROW(editor->Undo());
        ASSERT_EQ(editor->lineAt(0)->glyphCount(), 2);
        EXPECT_EQ(editor->lineAt(0)->glyphAt(0)->getField(), first) << deleted;
        EXPECT_EQ(editor->lineAt(0)->glyphAt(1)->getField(), second) << deleted;
        // With the first field deleted the list holds only the second. Simply appending the
        // returning field would give second, first, so Undo has to find its place from the order
        // of the glyphs.
        EXPECT_EQ(editor->m_fields, (OdDbFieldArray{first, second})) << deleted;
        editor->Redo();
        EXPECT_EQ(editor->lineAt(0)->glyphAt(0)->getField(), deleted == 0 ? second : first) << deleted;
    }
}

// Covers the edges of the stack: replay with nothing recorded, boundaries set twice in a row, and
// a group that holds nothing but a selection.
TEST_F(UndoTest, DoesNothingWithoutRecordsAndDropsGroupsOfOnlyASelection)
{
    const CLuNoteEditorPtr editor = makeEditor();
    // An arbitrary value that the editor would overwrite if it refreshed the tool bar. It is still
    // there after both calls only if neither Undo nor Redo got as far as a refresh.
    host.shownList = -7;
    editor->Undo();
    editor->Redo();
    EXPECT_EQ(host.shownList, -7) << "nothing is refreshed when nothing is taken back";

    read(*editor, "ab");
    editor->markNewUndoRecord();
    // Read after the first boundary, which raised the number because typing came before it. The
    // second boundary has no change behind it and must leave the number alone.
    const int group = editor->m_undoGroup;
    editor->markNewUndoRecord();
    EXPECT_EQ(editor->m_undoGroup, group) << "a boundary without a change between raises the number once";
    ASSERT_EQ(editor->m_undoStack.size(), 4u);
    // The selection that closes the typing still bears the typing's number, one below the current
    // group. The next record already bears the new number, so it makes a group of nothing but a
    // selection.
    EXPECT_EQ(editor->m_undoStack[2].type, MainMTextStruct::kSelection);
    EXPECT_EQ(editor->m_undoStack[2].group, group - 1);
    EXPECT_EQ(editor->m_undoStack[3].group, group);

    editor->Undo();
    EXPECT_THAT(linesOf(*editor), ElementsAre("")) << "the selection's group goes, and the typing below with it";
    // Nothing is left to take back by now, and a surplus Undo must leave the empty note as it is.
    editor->Undo();
    EXPECT_THAT(linesOf(*editor), ElementsAre(""));
}

// The first part checks which edge of the frame stays put when the width changes; the second
// checks that replay moves the frame and the width together and without drift.
TEST_F(UndoTest, KeepsAWidthChangeRightThroughAlternatingUndoAndRedo)
{
    struct Case {
        int attachment;
        OdGePoint3d origin;
        OdGePoint3d corner;
    };
    // The width grows by 20, from 40 to 60. Attachment 1 keeps the left edge and moves the right
    // one to 60, attachment 2 moves each edge by 10 to -10 and 50, and attachment 3 keeps the
    // right edge at 40 and moves the left one to -20.
    for (const Case& each :
         {Case{1, {0, 0, 0}, {60, -10, 0}}, Case{2, {-10, 0, 0}, {50, -10, 0}}, Case{3, {-20, 0, 0}, {40, -10, 0}}}) {
        SCOPED_TRACE(each.attachment);
        const CLuNoteEditorPtr editor = makeEditor();
        editor->m_attachment = each.attachment;
        editor->m_definedHeight = 10;
        editor->m_frame.setCorners({0, 0, 0}, {40, -10, 0});
        editor->updateEditorWidth(40, 60);
        EXPECT_TRUE(editor->m_frame.topLeft().isEqualTo(each.origin));
        EXPECT_TRUE(editor->m_frame.bottomRight().isEqualTo(each.corner));
    }

    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "a");
    editor->m_attachment = 2;
    editor->m_definedHeight = 10;
    // The editor is put by hand into the state at the end of a drag: the frame is already 60 wide
    // around its middle, and m_dragStartValue holds the width it had before.
    editor->m_frame.setCorners({-10, 0, 0}, {50, -10, 0});
    editor->m_dragStartValue = 40;
    editor->m_definedWidth = editor->m_width = 60;
    // The record takes its old width from m_dragStartValue and its new one from m_definedWidth, so
    // both must be set before this call.
    editor->createWidthUndoRecord();
    // One round would not show a frame shift that adds up, or old and new values that change
    // places during replay. From the second round on, either would miss 0 on the left or 50 on the
    // right.
    for (int round = 0; round < 3; ++round) {
        editor->Undo();
        EXPECT_DOUBLE_EQ(editor->m_definedWidth, 40);
        EXPECT_TRUE(editor->m_frame.topLeft().isEqualTo({0, 0, 0}));
        editor->Redo();
        EXPECT_DOUBLE_EQ(editor->m_definedWidth, 60);
        EXPECT_TRUE(editor->m_frame.bottomRight().isEqualTo({50, -10, 0}));
    }
}

// One command over several paragraphs gives them all the same value, but each may have had another
// one before. The record has to keep the old value for each paragraph, not one for the whole
// selection.
TEST_F(UndoTest, GivesEveryParagraphBackItsOwnAlignmentAndIndent)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 100);
    read(*editor, "a\nb\nc");
    for (int index = 0; index < 3; ++index) {
        // These setters work on the line itself, beneath the editor's commands. The indents of 0,
        // 2.5 and 5 units read back as 0, 1 and 2 text heights.
        editor->lineAt(index)->setLineParaAlignment(CLuNoteLine::kLeft + index);
        editor->lineAt(index)->setIndent(2.5 * index);
    }
    editor->markNewUndoRecord();
    editor->SetSel(1, 2, 0, 0);
    editor->setLineParaAlignment(CLuNoteLine::kJustified, true);
    EXPECT_THAT(alignments(*editor), Each(CLuNoteLine::kJustified));
    editor->Undo();
    EXPECT_THAT(alignments(*editor), ElementsAre(CLuNoteLine::kLeft, CLuNoteLine::kCenter, CLuNoteLine::kRight));

    // A ruler drag over a selection made upwards changes the lines as it goes, and one Undo takes it back.
    editor->SetSel(1, 1, 0, 0);
    // Must come before the first setIndent. The drag changes the lines before anything is
    // recorded, so by the time setLineIndent makes the record the lines already hold dragged
    // values; what is remembered here serves as the old values instead.
    editor->rememberParagraphsBeforeDrag();
    editor->setIndent(10);
    editor->setIndent(12.5);
    editor->setLineIndent(12.5, true);
    editor->markNewUndoRecord();
    EXPECT_THAT(indents(*editor), ElementsAre(5, 5, 2));
    editor->Undo();
    EXPECT_THAT(indents(*editor), ElementsAre(0, 1, 2));
    editor->Redo();
    EXPECT_THAT(indents(*editor), ElementsAre(5, 5, 2));

    // What the drag found serves its own record only: a later change records what the paragraphs have then.
    editor->markNewUndoRecord();
    editor->setLineIndent(0, true);
    editor->markNewUndoRecord();
    editor->Undo();
    // The expected 5, 5, 2 is what the paragraphs had just before this change. Had the remembered
    // values outlived the drag's record, Undo would give 0, 1, 2 here.
    EXPECT_THAT(indents(*editor), ElementsAre(5, 5, 2));
}

// Three steps on the first paragraph: a stop at 10, a drag to 20, a stop at 30. Each record must
// hold the stops that stood when its own step began.
TEST_F(UndoTest, TakesBackATabDragAndALaterChangeOfStopsEachToWhatWasThereBefore)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 100);
    read(*editor, "a\nb");
    // Builds an array of one left stop. Stops read back in the numbers they were set with, unlike
    // indents, so the same helper serves both for setting and for comparing.
    const auto stopsAt = [](double position) { return CLuTabulationArray{{position, CLuTabulation::kLeft}}; };
    editor->setMarkerPosition(0, 1);
    editor->setLineTab(stopsAt(10), true);
    editor->markNewUndoRecord();
    // A drag of the stop from 10 to 20, and then a stop at 30 from the tool bar.
    editor->rememberParagraphsBeforeDrag();
    // Moves the stop with index 0 on the line itself, as a drag does. The setLineTab after it
    // makes the record, with the stops remembered before the drag as the old ones.
    editor->modifyTab(0, 20);
    editor->setLineTab(stopsAt(20), true);
    editor->markNewUndoRecord();
    editor->setLineTab(stopsAt(30), true);
    editor->markNewUndoRecord();

    editor->Undo();
    EXPECT_EQ(editor->lineAt(0)->tabPositions(), stopsAt(20)) << "not the stops from before the drag";
    editor->Undo();
    EXPECT_EQ(editor->lineAt(0)->tabPositions(), stopsAt(10));
    EXPECT_TRUE(editor->lineAt(1)->tabPositions().empty());
}

// Setting a stop on a selection changes just the paragraphs that lack it. Undo must not simply
// remove the stop from the whole selection, or paragraphs 1 and 2 would lose one that was theirs.
TEST_F(UndoTest, TakesAStopOffOnlyTheParagraphsThatDidNotHaveItAlready)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 100);
    read(*editor, "a\nb\nc");
    const CLuTabulationArray atTen{{10, CLuTabulation::kLeft}};
    editor->lineAt(1)->setTabPositions(atTen);
    editor->lineAt(2)->setTabPositions(atTen);
    editor->markNewUndoRecord();
    // The ruler's click over the three paragraphs, selected upwards.
    editor->SetSel(1, 2, 0, 0);
    editor->setTab(CLuTabulation::kLeft, 10);
    editor->markNewUndoRecord();
    // The two paragraphs that already had the stop must still have exactly one, so setting it
    // again neither doubles it nor takes it off.
    for (int index = 0; index < 3; ++index)
        ASSERT_EQ(editor->lineAt(index)->tabPositions(), atTen) << index;

    editor->Undo();
    EXPECT_TRUE(editor->lineAt(0)->tabPositions().empty());
    EXPECT_EQ(editor->lineAt(1)->tabPositions(), atTen) << "a paragraph keeps the stop it had before";
    EXPECT_EQ(editor->lineAt(2)->tabPositions(), atTen);
}

// Undo has to write the old values back as they were, without passing them through the limits and
// defaults a setter applies, since a note that was read in can hold values no setter would
// produce.
TEST_F(UndoTest, GivesAParagraphBackTheMarginsAndSpacingItHadExactly)
{
    // Each row gives the one paragraph of a note something a setter would not set, and changes it.
    struct Case {
        // give puts the unusual value into the line directly, and change then runs an ordinary
        // command over it. A width of 0 stands for a note without a width.
        const char* name;
        double width;
        std::function<void(CLuNoteLine&)> give;
        std::function<void(CLuNoteEditor&)> change;
    };
    const std::vector<Case> cases{
        {"a first line that hangs out of the frame", 100,
         [](CLuNoteLine& line) { line.setIndentsAsRead(-2.5, std::nullopt, std::nullopt); },
         [](CLuNoteEditor& editor) { editor.setLineIndent(5, true); }},
        {"a left margin read into a note without a width", 0,
         [](CLuNoteLine& line) { line.setIndentsAsRead(std::nullopt, 7.5, std::nullopt); },
         [](CLuNoteEditor& editor) { editor.setLineLeftMargin(5, true); }},
        {"the factor of a paragraph without spacing of its own", 100,
         [](CLuNoteLine& line) { line.m_lineSpacingValue = 2; },
         [](CLuNoteEditor& editor) { editor.setLineSpacing(kLineSpacingExactly, 3, true); }},
    };
    // The raw m_lineSpacingValue is read here because the last row sets that factor while the
    // paragraph has no spacing type of its own. The vectors are compared with plain equality, so
    // even a tiny rounding on the way back fails.
    const auto formatOf = [](const CLuNoteLine& line) {
        return std::vector<double>{line.getIndent(), line.getLeft(), line.getRight(), line.m_lineSpacingValue};
    };
    for (const Case& row : cases) {
        const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, row.width);
        read(*editor, "a");
        row.give(*editor->lineAt(0));
        // Noted after give and before the boundary, so it holds the unusual value that Undo must
        // reproduce.
        const std::vector<double> before = formatOf(*editor->lineAt(0));
        editor->markNewUndoRecord();
        row.change(*editor);
        editor->markNewUndoRecord();
        editor->Undo();
        EXPECT_EQ(formatOf(*editor->lineAt(0)), before) << row.name;
    }

    // A paragraph end deleted over a selection comes back with the format of the paragraph after it, not with the
    // indent of the one before, which in a note without a width pushed the right margin out.
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 0);
    read(*editor, "ab\ncd");
    // Gives the first paragraph an indent that the second lacks, so that a returning paragraph
    // built from the wrong neighbour can be told apart.
    editor->lineAt(0)->setIndentsAsRead(2.5, std::nullopt, std::nullopt);
    const std::vector<double> second = formatOf(*editor->lineAt(1));
    editor->markNewUndoRecord();
    editor->SetSel(1, 0, 1, 1);
    editor->deleteSelection(true, true, true);
    editor->markNewUndoRecord();
    editor->Undo();
    ASSERT_THAT(linesOf(*editor), ElementsAre("ab", "cd"));
    EXPECT_EQ(formatOf(*editor->lineAt(1)), second) << "no right margin of its own";
}

// Each command must open its own group even though the typing's group has not been closed. If it
// joined that group, the first Undo would empty the note along with the format.
TEST_F(UndoTest, TakesBackASpacingOrIndentChangeMadeRightAfterTypingWithoutTheTypedText)
{
    // The tool bar's spacing menus and the ruler's markers change the paragraph while the typed word's step is still
    // open.
    const std::vector<std::pair<const char*, std::function<void(CLuNoteEditor&)>>> changes{
        {"line spacing", [](CLuNoteEditor& editor) { editor.setLineSpacing(kLineSpacingMultiple, 2, true); }},
        {"space before", [](CLuNoteEditor& editor) { editor.setLineParaSpacing(2, -1, true); }},
        {"space after", [](CLuNoteEditor& editor) { editor.setLineParaSpacing(-1, 2, true); }},
        {"first line indent", [](CLuNoteEditor& editor) { editor.setLineIndent(2, true); }},
        {"left margin", [](CLuNoteEditor& editor) { editor.setLineLeftMargin(2, true); }},
        {"right margin", [](CLuNoteEditor& editor) { editor.setLineRightMargin(2, true); }},
    };
    const auto paragraphOf = [](const CLuNoteEditor& editor) {
        const CLuNoteLine& line = *editor.lineAt(0);
        return std::vector<double>{line.lineSpacingFactor(), line.spaceBefore(), line.spaceAfter(),
                                   line.getIndent(),         line.getLeft(),     line.getRight()};
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 20);
        read(*editor, "abc");
        const std::vector<double> typed = paragraphOf(*editor);
        // No boundary before this call, which is the point of the test. The one after it merely
        // closes the step.
        change(*editor);
        editor->markNewUndoRecord();
        const std::vector<double> changed = paragraphOf(*editor);
        // Makes sure the command had an effect. If it had none, the comparison with typed after
        // Undo would prove nothing.
        ASSERT_NE(changed, typed);

        editor->Undo();
        EXPECT_THAT(linesOf(*editor), ElementsAre("abc"));
        EXPECT_EQ(paragraphOf(*editor), typed);
        editor->Undo();
        EXPECT_THAT(linesOf(*editor), ElementsAre(""));
        // The first Redo brings the text back and the second the format. The format can only be
        // replayed once its paragraph has its text again.
        editor->Redo();
        editor->Redo();
        EXPECT_THAT(linesOf(*editor), ElementsAre("abc"));
        EXPECT_EQ(paragraphOf(*editor), changed);
    }
}

// A paragraph end that is replayed is a new glyph, so its flags have to be set again. In dimension
// text a wrong m_isDimLineBreak would change what is written, though the lines on the screen look
// the same.
TEST_F(UndoTest, AParagraphEndThatComesBackInDimensionTextIsNoLineSeparator)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kDimensionText);
    read(*editor, "ab");
    editor->markNewUndoRecord();
    editor->setMarkerPosition(0, 1);
    editor->insertLine(false);
    editor->markNewUndoRecord();
    editor->Undo();
    editor->Redo();
    // Used after both ways the end can return, by Redo of the insertion and by Undo of a deletion.
    // A failed ASSERT_TRUE leaves only this lambda: it keeps a null glyph from being read, but the
    // test goes on.
    const auto endsPlainly = [&] {
        EXPECT_THAT(linesOf(*editor), ElementsAre("a", "b"));
        const CLuNoteGlyph* end = editor->lineAt(0)->glyphAt(1);
        ASSERT_TRUE(end && end->m_isLineBreak);
        EXPECT_FALSE(end->m_isDimLineBreak) << "it would be written as the dimension's \\X";
    };
    endsPlainly();
    // Deleted and given back.
    editor->setMarkerPosition(1, 0);
    editor->markNewUndoRecord();
    editor->deleteSelection(true, true, true);
    ASSERT_THAT(linesOf(*editor), ElementsAre("ab"));
    editor->markNewUndoRecord();
    editor->Undo();
    endsPlainly();
}

// Deleting a selection straight after typing must be a step of its own, and its positions refer to
// lines as they were wrapped. One Undo has to give back the typed text with the same line breaks,
// not an empty note.
TEST_F(UndoTest, PutsBackASelectionDeletedRightAfterTypingInAWrappedNote)
{
    // Ends every line with a bar, so two texts with the same letters but wrapped at other places
    // compare as different.
    const auto textOf = [](const CLuNoteEditor& editor) {
        std::string text;
        for (const std::string& line : linesOf(editor))
            text += line + "|";
        return text;
    };
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 30);
    read(*editor, "one two three four five six\nseven eight nine ten eleven twelve");
    editor->recalculateLines();
    // Two paragraphs on more than three lines means that wrapping took place. Without it the
    // selection would never cross a line break made by the layout.
    ASSERT_GT(editor->lineCount(), 3);
    const std::string before = textOf(*editor);
    // From the middle of the first paragraph to the middle of the last line, with no step closed since the typing.
    const int last = editor->lineCount() - 1;
    editor->SetSel(5, 0, 3, last);
    editor->deleteSelection(false, false, false);
    ASSERT_NE(textOf(*editor), before);

    editor->Undo();
    EXPECT_EQ(textOf(*editor), before);
}

// Lines take indents and margins in drawing units, but the record keeps text heights. A value
// replayed without converting would be off by the factor 2.5: 5 heights handed over as units would
// come back as 2.
TEST_F(UndoTest, GivesARemovedParagraphFormatBackInTextHeights)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 100);
    read(*editor, "ab");
    CLuNoteLine& line = *editor->lineAt(0);
    line.setIndent(5 * 2.5);
    line.setLeft(2 * 2.5);
    line.setLineParaAlignment(CLuNoteLine::kRight);
    editor->markNewUndoRecord();
    // drawGlyphs takes the line index, the first glyph, the index behind the last glyph and the
    // kind of change. This call goes to the line directly, so the record comes from there and not
    // from a command of the editor.
    line.drawGlyphs(0, 0, 2, CLuNoteEditor::kRemoveParagraphFormatting);
    ASSERT_EQ(line.getIndent(), 0);

    editor->Undo();
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->getIndent(), 5);
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->getLeft(), 2);
    EXPECT_EQ(editor->lineAt(0)->lineParaAlignment(), CLuNoteLine::kRight);
    editor->Redo();
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->getIndent(), 0);
    EXPECT_EQ(editor->lineAt(0)->lineParaAlignment(), CLuNoteLine::kNotSet);
}

// Turning a paragraph end into a space changes a glyph and a paragraph at once, so one record
// holds both. Its format has to be in text heights already when the line hands it over.
TEST_F(UndoTest, RedoesAParagraphFormatThatTheLineGaveInTextHeights)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 100);
    read(*editor, "ab\ncd");
    editor->lineAt(0)->setIndent(5 * 2.5);
    editor->markNewUndoRecord();
    // In "ab" glyph 2 is the paragraph end, and the range from 2 to 3 covers just that glyph.
    // Turning it into a space joins the paragraphs.
    editor->lineAt(0)->drawGlyphs(0, 2, 3, CLuNoteEditor::kBreakToSpace);
    ASSERT_EQ(editor->m_undoStack.back().type, MainMTextStruct::kGlyphAndParagraph);
    // The indent was set as 12.5 units, so 5 shows that the record was converted when it was made,
    // not when it was replayed.
    EXPECT_DOUBLE_EQ(editor->m_undoStack.back().lineAndGlyph.newIndent, 5);

    editor->Undo();
    EXPECT_THAT(linesOf(*editor), ElementsAre("ab", "cd")) << "the paragraphs part again";
    EXPECT_TRUE(editor->lineAt(0)->glyphAt(2)->m_isLineBreak);
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->getIndent(), 5);
    editor->Redo();
    EXPECT_EQ(editor->lineAt(0)->glyphAt(2)->m_text, " ");
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->getIndent(), 5);
}

// An angle beyond a full turn is brought back within one before it is recorded: 7 less 2 pi is
// about 0.717. The entity, the glyphs, the text direction and both rotation members have to follow
// it in both directions.
TEST_F(UndoTest, TurnsASingleLineTextWithinOneTurnAndBack)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kSingleLineText);
    const OdDbTextPtr text = OdDbText::createObject();
    text->setTextString("ab");
    editor->m_entity = text.get();
    // The normal along z puts the text in the xy plane, so the directions expected below are
    // simply the cosine and sine of the angle.
    editor->m_entityNormal = OdGeVector3d::kZAxis;
    read(*editor, "ab");
    editor->m_actualRotation = 0.5;
    editor->updateSimpleNoteAngle(7);
    EXPECT_DOUBLE_EQ(editor->m_undoStack.back().newTextRotation, 7 - 2 * M_PI);
    EXPECT_DOUBLE_EQ(editor->m_undoStack.back().oldTextRotation, 0.5);
    EXPECT_DOUBLE_EQ(editor->m_actualRotation, 7 - 2 * M_PI);
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->glyphAt(1)->m_rotation, 7 - 2 * M_PI);
    // The step from the first glyph to the second shows the direction the layout really used,
    // which the m_rotation of a glyph alone would not.
    const OdGeVector3d along = editor->lineAt(0)->glyphAt(1)->m_position - editor->lineAt(0)->glyphAt(0)->m_position;
    EXPECT_TRUE(along.isCodirectionalTo({std::cos(7 - 2 * M_PI), std::sin(7 - 2 * M_PI), 0}))
        << "the glyphs are laid out along the new angle";
    const std::size_t records = editor->m_undoStack.size();

    editor->Undo();
    EXPECT_DOUBLE_EQ(editor->m_actualRotation, 0.5);
    EXPECT_DOUBLE_EQ(editor->m_rotation, 0.5);
    EXPECT_TRUE(editor->m_textDirection.isEqualTo({std::cos(0.5), std::sin(0.5), 0})) << "the text runs along it";
    // At most as many records as before are allowed, since Undo may take records off the stack but
    // must not push one for the turn it makes itself.
    EXPECT_LE(editor->m_undoStack.size(), records) << "turning back records nothing";
    editor->Redo();
    EXPECT_DOUBLE_EQ(editor->m_actualRotation, 7 - 2 * M_PI);
}

// Glyph 1 is changed twice within one group, first to bold and then in colour. Undo has to end at
// the look before the first change, although the colour was recorded when the glyph was already
// bold.
TEST_F(UndoTest, RestylesGlyphsBackAndForth)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab");
    editor->markNewUndoRecord();
    OdGiTextStyle bold = arial(2.5);
    bold.setFont("Arial", true, false, 0, 34);
    editor->lineAt(0)->drawGlyphs(0, 0, 2, bold, CLuNoteEditor::kBold);
    // The colour is written to the glyph beforehand, and the drawGlyphs call that follows is told
    // by kColor which property is meant.
    editor->lineAt(0)->glyphAt(1)->m_color = OdCmColor::fromIndex(3);
    editor->lineAt(0)->drawGlyphs(0, 1, 2, CLuNoteEditor::kColor);
    ASSERT_TRUE(isBold(*editor->lineAt(0)->glyphAt(0)));

    editor->Undo();
    for (int index = 0; index < 2; ++index)
        EXPECT_FALSE(isBold(*editor->lineAt(0)->glyphAt(index)));
    editor->Redo();
    for (int index = 0; index < 2; ++index)
        EXPECT_TRUE(isBold(*editor->lineAt(0)->glyphAt(index)));
}

// Undoing a change of text style gives the glyphs their style back, the editor the drawing's style of that name, and
// new text the style it had.
TEST_F(UndoTest, GivesBackTheTextStyleOfRestyledGlyphsAndTheStyleForNewText)
{
    const auto table = database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite);
    const OdDbTextStyleTableRecordPtr record = odNew<OdDbTextStyleTableRecord>();
    record->setName("Titles");
    const OdDbObjectId titles = table->add(record);
    const OdDbObjectId standard = database()->getTextStyleStandardId();
    ASSERT_NE(titles, standard);

    const CLuNoteEditorPtr editor = makeEditor();
    // The editor needs the drawing to look up a style by name. Its id for new text starts at the
    // standard style, which is the one Undo should bring back.
    editor->m_database = database();
    editor->m_textStyleId = standard;
    OdGiTextStyle plain = arial(2.5);
    plain.setStyleName("Standard");
    // Entry 1 of m_styles is the style for new text. It is set before the typing so that the
    // glyphs carry the name "Standard" from the start.
    editor->m_styles[1] = plain;
    read(*editor, "ab");
    editor->markNewUndoRecord();
    OdGiTextStyle bold = arial(2.5);
    bold.setFont("Arial", true, false, 0, 34);
    bold.setStyleName("Titles");
    // This form of drawGlyphs is given no style and takes the editor's current one, so entry 1 and
    // m_textStyleId are switched before the call.
    editor->m_styles[1] = bold;
    editor->m_textStyleId = titles;
    editor->lineAt(0)->drawGlyphs(0, 0, 2, CLuNoteEditor::kTextStyle);
    editor->markNewUndoRecord();
    ASSERT_TRUE(isBold(*editor->lineAt(0)->glyphAt(1)));

    editor->Undo();
    EXPECT_FALSE(isBold(*editor->lineAt(0)->glyphAt(1)));
    EXPECT_EQ(editor->m_textStyleId, standard);
    EXPECT_EQ(editor->getCurrentOdGiTextStyle().styleName(), OdString("Standard"));
    EXPECT_FALSE(host.shownStyle.ttfDescriptor().isBold()) << "the tool bar shows what is typed next";
    editor->Redo();
    EXPECT_TRUE(isBold(*editor->lineAt(0)->glyphAt(1)));
    EXPECT_EQ(editor->m_textStyleId, titles);
    EXPECT_EQ(editor->getCurrentOdGiTextStyle().styleName(), OdString("Titles"));
    EXPECT_TRUE(host.shownStyle.ttfDescriptor().isBold());
}

// A glyph given back another size moves the glyphs after it as it did before the change.
TEST_F(UndoTest, LaysOutAgainTheGlyphsAfterOneGivenBackItsSize)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "abc");
    editor->markNewUndoRecord();
    // Lays the line out once before the positions are noted, so that both sets of positions come
    // from the same kind of layout.
    editor->recalculateLines();
    const auto positions = [&editor] {
        std::vector<double> xs;
        for (const CLuNoteGlyphPtr& glyph : editor->lineAt(0)->m_glyphs)
            xs.push_back(glyph->m_position.x);
        return xs;
    };
    const std::vector<double> before = positions();
    editor->lineAt(0)->drawGlyphs(0, 0, 1, arial(10), CLuNoteEditor::kTextHeight);
    editor->markNewUndoRecord();
    editor->recalculateLines();
    const std::vector<double> big = positions();
    ASSERT_GT(big[1], before[1] + 1) << "the big a pushes b on";

    editor->Undo();
    // A tolerance of 1e-9 allows for rounding when the positions are added up again, and is far
    // below the shift of more than 1 that the larger glyph causes.
    EXPECT_THAT(positions(), Pointwise(DoubleNear(1e-9), before));
    editor->Redo();
    EXPECT_THAT(positions(), Pointwise(DoubleNear(1e-9), big));
}

// Redo puts the caret back where it stood when the look of the whole note was changed, wherever it went since.
TEST_F(UndoTest, RedoingAChangeOfTheWholeNotePutsTheCaretBackWhereItWas)
{
    struct Change {
        const char* name;
        int mode;
        std::function<void(CLuNoteEditor&)> make;
    };
    const Change changes[] = {
        {"justification", CLuNoteEditor::kMText,
         [](CLuNoteEditor& editor) { editor.createAlignmentUndoRecord(5, 0, 1); }},
        {"background mask", CLuNoteEditor::kMText, [](CLuNoteEditor& editor) { editor.OnBackgroundMask(nullptr); }},
        {"rotation", CLuNoteEditor::kSingleLineText, [](CLuNoteEditor& editor) { editor.updateSimpleNoteAngle(1); }},
    };
    // Answers the mask dialog as a user would who switches the mask on with an offset of 1.5.
    // Without an accepted answer there would be no change to undo.
    host.maskDialog = [](bool& maskOn, bool&, double& offset, OdCmColor&) {
        maskOn = true;
        offset = 1.5;
        return 1; // accepted
    };
    for (const auto& [name, mode, make] : changes) {
        const CLuNoteEditorPtr editor = makeEditor(mode);
        const OdDbTextPtr text = OdDbText::createObject();
        // Only the rotation row edits a single-line text, and turning it needs an entity and a
        // normal.
        if (mode == CLuNoteEditor::kSingleLineText) {
            text->setTextString("abcd");
            editor->m_entity = text.get();
            editor->m_entityNormal = OdGeVector3d::kZAxis;
        }
        // The first change of the edit: no selection below it puts the caret back.
        editor->m_modes.reading = true;
        read(*editor, "abcd");
        editor->m_modes.reading = false;
        editor->setMarkerPosition(0, 1);
        make(*editor);
        ASSERT_TRUE(editor->hasUndo()) << name;

        editor->Undo();
        // Takes the caret away to 3, so that finding it at 1 after Redo can only come from the
        // record.
        editor->setMarkerPosition(0, 3);
        editor->Redo();
        EXPECT_EQ(editor->m_cursor.line(), 0) << name;
        EXPECT_EQ(editor->m_cursor.glyph(), 1) << name;
    }
}

// A selection made backwards comes back with its ends in text order; which end the caret was
// dragged from is not kept.
TEST_F(UndoTest, GivesTheSelectionBackInTheOrderOfTheText)
{
    OdGiTextStyle bold = arial(2.5);
    bold.setFont("Arial", true, false, 0, 34);
    // Made forwards and made backwards, on one line and over two.
    const std::array<std::array<int, 4>, 4> selections = {{{1, 0, 3, 0}, {3, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 1, 0}}};
    for (const auto& [startGlyph, startLine, endGlyph, endLine] : selections) {
        const CLuNoteEditorPtr editor = makeEditor();
        read(*editor, "abcd\nef");
        editor->markNewUndoRecord();
        editor->SetSel(startGlyph, startLine, endGlyph, endLine);
        editor->drawLines(bold, CLuNoteEditor::kBold);
        editor->markNewUndoRecord();
        editor->Undo();
        std::array<int, 4> restored{};
        editor->GetSel(restored[0], restored[1], restored[2], restored[3]);
        // Lines are compared first, and glyphs only when the lines are equal. A larger start glyph
        // on an earlier line is still forwards.
        const bool backwards = startLine > endLine || (startLine == endLine && startGlyph > endGlyph);
        const std::array<int, 4> expected = backwards ? std::array{endGlyph, endLine, startGlyph, startLine}
                                                      : std::array{startGlyph, startLine, endGlyph, endLine};
        EXPECT_EQ(restored, expected) << startGlyph << " " << startLine << " " << endGlyph << " " << endLine;
    }
}

// When the whole note is selected, undoing a change of size also sets the height of the MText
// entity and the default style, and not just that of the glyphs.
TEST_F(UndoTest, SizesTheWholeNoteOnceWhenEverythingWasSelected)
{
    const CLuNoteEditorPtr editor = makeEditor();
    const OdDbMTextPtr note = OdDbMText::createObject();
    // 9 is neither the old size nor the new one, so a height of 2.5 afterwards shows that Undo
    // wrote it.
    note->setTextHeight(9);
    editor->m_entity = note.get();
    read(*editor, "ab");
    editor->markNewUndoRecord();
    OdGiTextStyle big = arial(5);
    editor->lineAt(0)->drawGlyphs(0, 0, 2, big, CLuNoteEditor::kTextHeight);
    // The selection is made after the change and before Undo. It is the state of the selection at
    // replay that the test depends on.
    editor->SetSel(0, 0, 2, 0);
    ASSERT_TRUE(editor->isSelectAll());

    editor->Undo();
    EXPECT_DOUBLE_EQ(note->textHeight(), 2.5);
    EXPECT_DOUBLE_EQ(editor->getDefaultOdGiTextStyle().textSize(), 2.5);
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->glyphAt(1)->giTextStyle().textSize(), 2.5);
}

// The counterpart with the last paragraph left out of the selection. The glyphs get their size
// back, but the height of the entity stays at 9.
TEST_F(UndoTest, KeepsTheNoteHeightWhenAllButTheLastParagraphWasSized)
{
    const CLuNoteEditorPtr editor = makeEditor();
    const OdDbMTextPtr note = OdDbMText::createObject();
    note->setTextHeight(9);
    editor->m_entity = note.get();
    read(*editor, "ab\ncd\nef");
    editor->markNewUndoRecord();
    OdGiTextStyle big = arial(5);
    editor->lineAt(0)->drawGlyphs(0, 0, 2, big, CLuNoteEditor::kTextHeight);
    editor->lineAt(1)->drawGlyphs(1, 0, 2, big, CLuNoteEditor::kTextHeight);
    editor->SetSel(0, 0, 2, 1);
    ASSERT_FALSE(editor->isSelectAll());

    editor->Undo();
    EXPECT_DOUBLE_EQ(note->textHeight(), 9) << "the last paragraph was not part of it";
    EXPECT_DOUBLE_EQ(editor->lineAt(1)->glyphAt(1)->giTextStyle().textSize(), 2.5);
}

// Everything is selected here too, but the change undone is one of weight. The sizes that the
// glyph records carry along must not be taken for a new height of the note.
TEST_F(UndoTest, KeepsTheNoteHeightWhenEverythingWasMadeBoldAndBack)
{
    const CLuNoteEditorPtr editor = makeEditor();
    const OdDbMTextPtr note = OdDbMText::createObject();
    note->setTextHeight(2.5);
    editor->m_entity = note.get();
    read(*editor, "ab");
    OdGiTextStyle small = arial(1);
    // Makes glyph 1 smaller in a step of its own. Undoing the bold replays a record for this glyph
    // with size 1, the value that could wrongly end up as the note's height.
    editor->lineAt(0)->drawGlyphs(0, 1, 2, small, CLuNoteEditor::kTextHeight);
    editor->markNewUndoRecord();
    OdGiTextStyle bold = arial(2.5);
    bold.setFont("Arial", true, false, 0, 34);
    editor->SetSel(0, 0, 2, 0);
    editor->drawLines(bold, CLuNoteEditor::kBold);
    editor->markNewUndoRecord();
    ASSERT_TRUE(editor->isSelectAll());

    editor->Undo();
    EXPECT_DOUBLE_EQ(note->textHeight(), 2.5) << "not the size of the small glyph";
    EXPECT_DOUBLE_EQ(editor->getDefaultOdGiTextStyle().textSize(), 2.5);
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->glyphAt(0)->giTextStyle().textSize(), 2.5);
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->glyphAt(1)->giTextStyle().textSize(), 1);
    EXPECT_FALSE(isBold(*editor->lineAt(0)->glyphAt(1)));
}

// Three settings that are not glyphs, each in its own group, are undone in reverse and redone in
// order. They differ in which values the caller passes and which the record reads from the editor.
TEST_F(UndoTest, ReplaysTheSettingsOfTheTextAndTheStyleForNewText)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab");
    editor->markNewUndoRecord();
    editor->m_attachment = 1;
    // The 5 is the new attachment, while 0.5 and 0.8 are the old rotation and width factor. The
    // old attachment is read from m_attachment, which is why it is set to 1 just before.
    editor->createAlignmentUndoRecord(5, 0.5, 0.8);
    editor->markNewUndoRecord();
    editor->m_maskOn = true;
    editor->m_maskOffset = 1.5;
    // The arguments are the old mask settings and the new ones are read from the editor, so
    // m_maskOn and m_maskOffset have to be changed before this call.
    editor->createBackgroundMaskUndoRecord(false, false, 1.25, OdCmColor::fromIndex(2));
    editor->markNewUndoRecord();
    OdGiTextStyle big = arial(7);
    // The other way round: the arguments are the new style and colour and the old ones are read
    // from the editor, so the record is made before the current style is changed.
    editor->createPropertyUndoRecord(big, OdCmColor::fromIndex(4));
    editor->m_styles[1] = big;
    editor->m_currentColor = OdCmColor::fromIndex(4);

    editor->Undo();
    EXPECT_DOUBLE_EQ(editor->getCurrentOdGiTextStyle().textSize(), 2.5);
    editor->Undo();
    EXPECT_FALSE(editor->m_maskOn);
    EXPECT_DOUBLE_EQ(editor->m_maskOffset, 1.25);
    EXPECT_EQ(editor->m_maskColor.colorIndex(), 2);
    editor->Undo();
    // The editor does not apply a justification to itself alone but passes it to the host, whose
    // list of calls shows exactly what was asked for.
    ASSERT_EQ(host.alignments.size(), 1u);
    EXPECT_EQ(host.alignments[0].attachment, 1);
    EXPECT_DOUBLE_EQ(host.alignments[0].rotation, 0.5);
    EXPECT_DOUBLE_EQ(host.alignments[0].widthFactor, 0.8);

    editor->Redo();
    ASSERT_EQ(host.alignments.size(), 2u);
    EXPECT_EQ(host.alignments[1].attachment, 5);
    EXPECT_DOUBLE_EQ(host.alignments[1].rotation, 0.0) << "a justification is redone unrotated";
    EXPECT_DOUBLE_EQ(host.alignments[1].widthFactor, 1.0);
    editor->Redo();
    EXPECT_TRUE(editor->m_maskOn);
    EXPECT_TRUE(editor->m_maskShown);
    EXPECT_DOUBLE_EQ(editor->m_maskOffset, 1.5);
    editor->Redo();
    EXPECT_DOUBLE_EQ(editor->getCurrentOdGiTextStyle().textSize(), 7);
    EXPECT_EQ(editor->m_currentColor.colorIndex(), 4);
}

// Undo and Redo work on the range of paragraphs that was selected, but the empty one in the middle
// was skipped when the list was made. Redo has to skip it again.
TEST_F(UndoTest, RedoListsOnlyTheParagraphsThatTheListWasGivenTo)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "One\n\nTwo");
    const auto kinds = [&editor] {
        std::vector<int> values;
        for (const CLuNoteLinePtr& line : editor->m_lines)
            values.push_back(line->m_listType);
        return values;
    };
    ASSERT_EQ(editor->lineCount(), 3);
    editor->selectAll();
    editor->setList(CLuNoteLine::kNumbered, false);
    const std::vector<int> listed = kinds();
    // The texts include the prefixes, so comparing them also checks the numbers, which the list
    // types alone would not show.
    const std::vector<std::string> shown = linesOf(*editor);
    ASSERT_EQ(listed, (std::vector<int>{CLuNoteLine::kNumbered, CLuNoteLine::kNoList, CLuNoteLine::kNumbered}));

    editor->Undo();
    // Three entries also show that the list was a step of its own. Had the typing gone with it,
    // one empty line would be left.
    EXPECT_EQ(kinds(), std::vector<int>(3, CLuNoteLine::kNoList));
    editor->Redo();
    EXPECT_EQ(kinds(), listed) << "the empty paragraph stays out of the list";
    EXPECT_EQ(linesOf(*editor), shown) << "and the count runs on across it";
}

// Undo and Redo put the caret back between the letters it stood between when the list was made, its prefix counted
// where the line has one.
TEST_F(UndoTest, UndoingAndRedoingAListPutsTheCaretBetweenTheSameLetters)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "abc");
    editor->setMarkerPosition(0, 1);
    editor->setList(CLuNoteLine::kNumbered, false);
    ASSERT_EQ(editor->lineAt(0)->glyphAt(0)->m_glyphType, CLuNoteGlyph::kListPrefix);

    editor->Undo();
    ASSERT_EQ(editor->lineAt(0)->glyphCount(), 3);
    EXPECT_EQ(editor->m_cursor.line(), 0);
    EXPECT_EQ(editor->m_cursor.glyph(), 1) << "between a and b";
    editor->Redo();
    ASSERT_EQ(editor->lineAt(0)->glyphAt(0)->m_glyphType, CLuNoteGlyph::kListPrefix);
    EXPECT_EQ(editor->m_cursor.glyph(), 2) << "between a and b, after the prefix";
}

// The first change of an edit has no selection below it to put the caret back: the list's own record does.
TEST_F(UndoTest, UndoingAListMadeFirstPutsTheCaretBetweenTheSameLetters)
{
    // Before the first letter, between two, and after the last.
    for (const int caret : {1, 0, 3}) {
        SCOPED_TRACE(caret);
        const CLuNoteEditorPtr editor = makeEditor();
        // Typing while reading leaves no records, which makes the list the lowest entry on the
        // stack.
        editor->m_modes.reading = true;
        read(*editor, "abc");
        editor->m_modes.reading = false;
        editor->setMarkerPosition(0, caret);
        editor->setList(CLuNoteLine::kNumbered, false);
        ASSERT_EQ(editor->lineAt(0)->glyphAt(0)->m_glyphType, CLuNoteGlyph::kListPrefix);

        editor->Undo();
        ASSERT_EQ(editor->lineAt(0)->glyphCount(), 3);
        EXPECT_EQ(editor->m_cursor.line(), 0);
        EXPECT_EQ(editor->m_cursor.glyph(), caret);
    }
}

// Looks at the records themselves. The expected caret is the one after the change: with the caret
// at 1, adding a prefix gives 2 and taking one away gives 0.
TEST_F(UndoTest, AListRecordKeepsTheCaretAfterThePrefix)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab");
    // Sets the glyph index on the cursor directly. Making a record does not change the line, so
    // the caret and the missing list stay the same for the calls below.
    editor->m_cursor.setGlyph(1);
    editor->createBulletsUndoRecord(CLuNoteLine::kNumbered, 0, 0, CLuNoteLine::kNoList, false, -1, -1, -1, -1);
    EXPECT_EQ(editor->m_undoStack.back().positionGlyph, 2) << "adding a list puts a prefix before the caret";
    editor->createBulletsUndoRecord(CLuNoteLine::kNoList, 0, 0, CLuNoteLine::kBulleted, false, -1, -1, -1, -1);
    EXPECT_EQ(editor->m_undoStack.back().positionGlyph, 0);
    EXPECT_EQ(editor->m_undoStack.back().list.oldType, CLuNoteLine::kBulleted);
    // The fifth argument marks a list that came from typing and selects the kTypedList type. With
    // 0 as the old type the record asks the line, which still has no list.
    editor->createBulletsUndoRecord(CLuNoteLine::kNumbered, 0, 0, 0, true, -1, -1, -1, -1);
    EXPECT_EQ(editor->m_undoStack.back().type, MainMTextStruct::kTypedList);
    EXPECT_EQ(editor->m_undoStack.back().list.oldType, CLuNoteLine::kNoList) << "0 stands for the line's own";

    // The two calls below do not ask for a typed list, so a record from either would replace
    // kTypedList at the top of the stack. Both flags have to hold back recording on their own.
    editor->m_modes.replaying = true;
    editor->createBulletsUndoRecord(CLuNoteLine::kNumbered, 0, 0, 0, false, -1, -1, -1, -1);
    editor->m_modes.replaying = false;
    editor->m_modes.reading = true;
    editor->createBulletsUndoRecord(CLuNoteLine::kNumbered, 0, 0, 0, false, -1, -1, -1, -1);
    EXPECT_EQ(editor->m_undoStack.back().type, MainMTextStruct::kTypedList) << "nothing while replaying or reading";
}

} // namespace

namespace {

/// The text of each paragraph, its special glyphs and sizes, with its alignment, indents, margins, stops and spacing:
/// what Undo must give back.
std::vector<std::string> stateOf(const CLuNoteEditor& editor)
{
    std::vector<std::string> paragraphs(1);
    for (int index = 0; index < editor.lineCount(); ++index) {
        const CLuNoteLine& line = *editor.lineAt(index);
        for (const CLuNoteGlyphPtr& glyph : line.m_glyphs) {
            // The prefix text is left out; the list type goes into the format part instead.
            if (glyph->m_glyphType == CLuNoteGlyph::kListPrefix)
                continue;
            paragraphs.back() += glyph->m_isLineBreak ? std::string("|") : glyph->m_text.toStdString();
            // Plain characters of size 2.5 appear as bare text. Stacks, fields and glyphs of
            // another size get their type and size added, so a stack cannot be mistaken for the
            // same letters typed singly.
            if (glyph->m_glyphType != CLuNoteGlyph::kCharacter || glyph->m_textStyle.textSize() != 2.5)
                paragraphs.back() +=
                    QString("<%1 %2>").arg(glyph->m_glyphType).arg(glyph->m_textStyle.textSize()).toStdString();
        }
        // A line that does not end in a paragraph break is one that wrapped, so its text runs on
        // into the same entry. The format is read from the paragraph's last line, and the last
        // line of the note has no break to wait for.
        const bool ends = line.glyphCount() > 0 && line.glyphAt(line.glyphCount() - 1)->m_isLineBreak;
        if (ends || index + 1 == editor.lineCount()) {
            paragraphs.back() += QString(" a%1 i%2 l%3 r%4 t%5 b%6 s%7/%8 L%9")
                                     .arg(line.lineParaAlignment())
                                     .arg(line.getIndent())
                                     .arg(line.getLeft())
                                     .arg(line.getRight())
                                     .arg(line.tabPositions().size())
                                     .arg(line.spaceBefore())
                                     .arg(int(line.lineSpacingType()))
                                     .arg(line.m_lineSpacingValue)
                                     .arg(line.m_listType)
                                     .toStdString();
            paragraphs.emplace_back();
        }
    }
    return paragraphs;
}

// Checks each step alone by Undo and Redo, and then the whole edit down to the start and up again.
// The second part finds records that work right after their change but not from the bottom of the
// stack.
TEST_F(UndoTest, UndoingEveryStepOfARandomEditGivesTheTextBackAndRedoingGivesTheEditBack)
{
    // Cases 0 to 15 and the default make 17 actions. A new case has to raise this number, or it is
    // never drawn or pushes out the default.
    constexpr int kActions = 17;
    for (const double width : {0.0, 40.0}) {
        for (unsigned seed = 1; seed <= 16; ++seed) {
            SCOPED_TRACE(testing::Message() << "width " << width << ", seed " << seed);
            const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, width);
            read(*editor, "The 1/2 quick brown fox\njumps 3/4 over\nthe lazy dog");
            // Two stacks to take apart.
            for (const auto& [line, glyph] : {std::pair(0, 4), std::pair(1, 6)}) {
                editor->SetSel(glyph, line, glyph + 3, line);
                editor->Stack();
            }
            editor->clearSelection();
            editor->recalculateLines();
            // Drops the records of the preparation, so that undoing everything ends at the
            // prepared text and not at an empty note.
            editor->m_undoStack.clear();
            editor->m_undoGroup = 0;
            const std::vector<std::string> start = stateOf(*editor);

            // The sequence of this generator is laid down by the C++ standard, so a seed named in
            // a failure gives the same edit again. The remainder in below keeps it so, since the
            // results of the standard distributions may differ between libraries.
            std::mt19937 random(seed);
            const auto below = [&random](int limit) { return limit <= 0 ? 0 : int(random() % unsigned(limit)); };
            // Where a caret may stand: not after the end of a paragraph.
            const auto anywhere = [&](int& line, int& glyph) {
                line = below(editor->lineCount());
                const CLuNoteLine& chosen = *editor->lineAt(line);
                // On "ab" with its paragraph end, three glyphs allow carets 0 to 2, the last one
                // before the end. On a wrapped line or the last one there is no such end, so one
                // more place is allowed behind the last glyph.
                glyph = below(chosen.glyphCount() + (chosen.isCurrentLineWrapped() || line + 1 == editor->lineCount()));
            };
            for (int step = 0; step < 30; ++step) {
                int line = 0;
                int glyph = 0;
                anywhere(line, glyph);
                editor->clearSelection();
                editor->setMarkerPosition(line, glyph);
                editor->markNewUndoRecord();
                const std::vector<std::string> before = stateOf(*editor);
                const int action = below(kActions);
                int endLine = 0;
                int endGlyph = 0;
                anywhere(endLine, endGlyph);
                // Actions from 6 on work on a selection, whose end may lie before its start or on
                // it. Below 6 they work at the caret, except action 3, which selects for itself.
                const bool selects = action >= 6;
                if (selects) {
                    editor->SetSel(glyph, line, endGlyph, endLine);
                    editor->markNewUndoRecord();
                }
                switch (action) {
                case 0:
                    read(*editor, "xy");
                    break;
                case 1:
                    editor->deleteSelection(true, true, true);
                    break;
                case 2:
                    editor->deleteSelection(true, false, true);
                    break;
                case 3: {
                    editor->SetSel(glyph, line, endGlyph, endLine);
                    editor->markNewUndoRecord();
                    editor->deleteSelection(false, false, false);
                    break;
                }
                case 4:
                    editor->setLineParaAlignment(1 + below(4), true);
                    break;
                case 5:
                    editor->insertLine(false);
                    break;
                case 6:
                    editor->setLineIndent(2.5 * below(4), true);
                    break;
                case 7:
                    editor->setTab(below(3), 5.0 * (1 + below(4)));
                    break;
                case 8:
                    editor->setLineParaSpacing(below(3), -1.0, true);
                    break;
                case 9:
                    editor->onCombineParagraph();
                    break;
                case 10:
                    editor->setLineLeftMargin(2.5 * below(4), true);
                    break;
                case 11:
                    editor->setLineRightMargin(2.5 * below(4), true);
                    break;
                case 12:
                    editor->setLineSpacing(1 + below(3), 1 + below(3), true);
                    break;
                case 13:
                    editor->Stack();
                    break;
                case 14:
                    // Narrows the selection to the single glyph at the caret, since a stack is one
                    // glyph. Often there is none there, and the step may then change nothing.
                    editor->SetSel(glyph, line, glyph + 1, line);
                    editor->OnUnstack();
                    break;
                case 15:
                    editor->drawLines(below(2) ? CLuNoteEditor::kUpperCase : CLuNoteEditor::kLowerCase);
                    break;
                default: {
                    OdGiTextStyle larger = editor->getCurrentOdGiTextStyle();
                    larger.setTextSize(5);
                    editor->drawLines(larger, CLuNoteEditor::kTextHeight);
                    break;
                }
                }
                editor->markNewUndoRecord();
                const std::vector<std::string> after = stateOf(*editor);
                // An edit that changed nothing may leave nothing to undo: Undo would take back the one before.
                if (after == before)
                    continue;
                editor->Undo();
                const std::vector<std::string> undoneState = stateOf(*editor);
                const bool undone = undoneState == before;
                editor->Redo();
                const bool redone = stateOf(*editor) == after;
                if (!undone || !redone) {
                    // Prints the states before, after and undone for the first step that fails.
                    // The break leaves the loop over the steps, and the checks of the whole edit
                    // below still run.
                    ADD_FAILURE() << "step " << step << " action " << action << " at " << line << "," << glyph << " to "
                                  << endLine << "," << endGlyph << (undone ? "" : " undo") << (redone ? "" : " redo")
                                  << "\n"
                                  << testing::PrintToString(before) << "\n"
                                  << testing::PrintToString(after) << "\n"
                                  << testing::PrintToString(undoneState);
                    break;
                }
            }
            const std::vector<std::string> edited = stateOf(*editor);

            // The limit keeps the test from running forever if an Undo fails to use up its group
            // and hasUndo stays true.
            for (int guard = 0; editor->hasUndo() && guard < 200; ++guard)
                editor->Undo();
            EXPECT_EQ(stateOf(*editor), start);
            for (int guard = 0; editor->hasRedo() && guard < 200; ++guard)
                editor->Redo();
            EXPECT_EQ(stateOf(*editor), edited);
        }
    }
}

// The selection was recorded in positions on wrapped lines, but replay first joins the paragraphs.
// The positions must be carried over, and then the text wrapped again as it was.
TEST_F(UndoTest, GivesAWrappedTextBackWhollySelectedAfterAChangeToAllOfIt)
{
    // Select All records the selection with the lines still wrapped; Undo gives it back on joined paragraphs, each
    // taking out only the lines that its own wrapping made, wherever it stands.
    const std::vector<std::pair<const char*, std::function<void(CLuNoteEditor&)>>> changes = {
        {"typed over", [this](CLuNoteEditor& editor) { read(editor, "xy z"); }},
        {"deleted", [](CLuNoteEditor& editor) { editor.deleteSelection(true, false, true); }},
    };
    // In the second text a short line stands above the wrapped paragraph, so line numbers and
    // paragraph numbers already differ where the wrapping begins.
    const std::vector<std::pair<const char*, const char*>> texts = {
        {"the first paragraph wrapped", "bore the thread deg. 0,1\nthe thread bored "},
        {"a wrapped paragraph after a line", "Hole\nbore the thread deg. 0,1\nthe thread bored "},
    };
    for (const int mode : {int(CLuNoteEditor::kTableCell), int(CLuNoteEditor::kMText)}) {
        for (const auto& [layout, text] : texts) {
            for (const auto& [name, change] : changes) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << layout << ", " << name);
                const CLuNoteEditorPtr editor = makeEditor(mode, 2.5, 20);
                read(*editor, text);
                editor->recalculateLines();
                ASSERT_GT(editor->lineCount(), 3) << "the paragraphs wrapped";
                const std::vector<std::string> before = linesOf(*editor);
                editor->selectAll();
                change(*editor);

                editor->Undo();
                EXPECT_EQ(linesOf(*editor), before);
                EXPECT_TRUE(editor->isSelectAll());
                EXPECT_TRUE(editor->isValidSelection());
                // A field put in replaces what is selected: all of it.
                host.fieldDialog = [](OdDbFieldPtr& field, bool) {
                    field->setFieldCode("\\AcVar Nothing");
                    return 5100;
                };
                EXPECT_NO_THROW(editor->OnInsertField(0));
                // A single line with the field alone shows that the restored selection reached
                // every glyph. A selection that fell short would leave some of the old text beside
                // it.
                EXPECT_THAT(linesOf(*editor), ElementsAre("----"));
            }
        }
    }
}

// Uses an editor that never undid anything as the measure, so the expected text, weight and
// selection need not be written out for each change and mode.
TEST_F(UndoTest, RedoAfterAChangeToAllOfAWrappedTextLeavesItAsTheChangeDid)
{
    // Two editors make the same change to the whole text; one takes it back and makes it again. Both then put a field
    // in, which replaces what is selected.
    OdGiTextStyle bold = arial(2.5);
    bold.setFont("Arial", true, false, 0, 34);
    const std::vector<std::pair<const char*, std::function<void(CLuNoteEditor&)>>> changes = {
        {"typed over", [this](CLuNoteEditor& editor) { read(editor, "xy z"); }},
        {"deleted", [](CLuNoteEditor& editor) { editor.deleteSelection(true, false, true); }},
        {"made bold", [&bold](CLuNoteEditor& editor) { editor.drawLines(bold, CLuNoteEditor::kBold); }},
    };
    host.fieldDialog = [](OdDbFieldPtr& field, bool) {
        field->setFieldCode("\\AcVar Nothing");
        return 5100;
    };
    // Lists the weight of the glyphs over all lines, because "made bold" leaves the text as it was
    // and linesOf could not tell whether Redo did anything.
    const auto boldness = [](const CLuNoteEditor& editor) {
        std::vector<bool> bolds;
        for (const CLuNoteLinePtr& line : editor.m_lines)
            for (int index = 0; index < line->glyphCount(); ++index)
                bolds.push_back(isBold(*line->glyphAt(index)));
        return bolds;
    };
    for (const int mode : {int(CLuNoteEditor::kTableCell), int(CLuNoteEditor::kMText)}) {
        // Makes a new editor with the same wrapped text on each call, so that the two compared
        // start out equal and share no records.
        const auto wrapped = [&] {
            CLuNoteEditorPtr editor = makeEditor(mode, 2.5, 20);
            read(*editor, "bore the thread deg. 0,1\nthe thread bored ");
            editor->recalculateLines();
            return editor;
        };
        const std::vector<std::string> before = linesOf(*wrapped());
        ASSERT_GT(before.size(), 3) << "both paragraphs wrapped";
        for (const auto& [name, change] : changes) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << name);
            const CLuNoteEditorPtr once = wrapped();
            const CLuNoteEditorPtr redone = wrapped();
            // The list copies the pointers and not the editors, so the changes reach the two
            // editors named above.
            for (const CLuNoteEditorPtr& editor : {once, redone}) {
                editor->selectAll();
                change(*editor);
            }
            redone->Undo();
            ASSERT_EQ(linesOf(*redone), before);
            redone->Redo();
            EXPECT_FALSE(redone->hasRedo());
            EXPECT_EQ(linesOf(*redone), linesOf(*once));
            EXPECT_EQ(boldness(*redone), boldness(*once));
            EXPECT_EQ(redone->isSelectAll(), once->isSelectAll());

            EXPECT_NO_THROW(once->OnInsertField(0));
            EXPECT_NO_THROW(redone->OnInsertField(0));
            EXPECT_EQ(linesOf(*redone), linesOf(*once)) << "the field goes where it went after the change";
            // The first Undo takes back the field and the second the change, although no boundary
            // was set between them. Putting in a field has to start a step of its own.
            redone->Undo();
            redone->Undo();
            EXPECT_EQ(linesOf(*redone), before) << "and both are taken back";
            EXPECT_TRUE(redone->isSelectAll());
        }
    }
}

} // namespace

namespace {

/// A host that cannot say whether text runs right to left: the editor fails as it makes a glyph.
class HostFailingOnGlyphs : public TestNoteHost {
public:
    // Overrides this one question and leaves the rest to TestNoteHost, so replay gets under way as
    // usual and breaks off at the first glyph it has to make.
    bool isHebrewSupportEnabled() const override { throw OdError(eNotApplicable); }
};

} // namespace

// Checks that an exception in the middle of Redo still clears the replaying flag. While it is set,
// changes make no records, so an editor left in that state could no longer undo what is typed
// afterwards.
TEST_F(UndoTest, AReplayThatFailsLeavesTheEditorRecordingAgain)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab");
    // Undone with the ordinary host, so that there is a step to redo and the failure falls in Redo
    // alone.
    editor->Undo();
    HostFailingOnGlyphs failing;
    editor->m_tracker = &failing;
    EXPECT_THROW(editor->Redo(), OdError) << "the glyph that comes back is made anew";
    // Put back before the test ends: failing was created after the editor and is destroyed before
    // it, and the editor should not be left pointing at it.
    editor->m_tracker = &host;
    EXPECT_FALSE(editor->m_modes.replaying);
}
