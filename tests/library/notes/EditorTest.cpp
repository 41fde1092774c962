/*
 * Drives a note editor through its own methods and checks the text, cursor, undo stack, styles and
 * settings it is left with. Most tests take an editor from makeEditor, fill it with read and then
 * edit through insert, insertText or keyPressEvent; lines and glyphs are reached through lineAt
 * and glyphAt. Edits push records on m_undoStack, except while the flags in m_modes say that
 * contents are being read or records replayed. Settings, the drawing's variables and the
 * registered class live outside the editor, which is why some tests use a second editor or put
 * things back.
 */
#include "NoteTestSupport.h"

#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace testing;

namespace {

using EditorTest = NoteEditorTest;

// createObject throws while the class is not registered, so the order matters: it is registered
// again before the test ends, and only then can a second registration be tried.
TEST_F(EditorTest, IsMadeOnlyThroughItsRegisteredClass)
{
    EXPECT_TRUE(CLuNoteEditor::createObject()->isKindOf(OdGiDrawable::desc()));
    CLuNoteEditor::rxUninit();
    EXPECT_THROW(CLuNoteEditor::createObject(), OdError);
    CLuNoteEditor::rxInit();
    EXPECT_THROW(CLuNoteEditor::rxInit(), OdError) << "registering twice is an error";
}

TEST_F(EditorTest, StartsWithTheDrawingsStackAlignmentAndNoSelectionData)
{
    // Written before the editor is created, because the value is looked for in a new editor that
    // has had no other call.
    database()->set(OdVar::TSTACKALIGN, 2);
    const CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
    EXPECT_EQ(editor->m_stackAlignment, 2);
    EXPECT_EQ(editor->m_database, database());
    EXPECT_EQ(editor->m_cursor.selStartGlyph(), 0);
    EXPECT_EQ(editor->m_cursor.selEndLine(), 0);
    EXPECT_EQ(editor->m_maskColor.colorIndex(), 1);
    EXPECT_TRUE(editor->m_relativeHeights);
    EXPECT_TRUE(editor->m_indentsInTextHeights);
    EXPECT_FALSE(editor->hasUndo());
    EXPECT_FALSE(editor->hasRedo());
}

// With one style in the array the default can be read but the current one cannot, so the current
// style sits at a later index. A negative index throws as well and does not wrap round.
TEST_F(EditorTest, StylesOutsideTheArrayThrow)
{
    const CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
    EXPECT_THROW(editor->getDefaultOdGiTextStyle(), OdError_InvalidIndex);
    editor->m_styles.append(OdGiTextStyle());
    EXPECT_NO_THROW(editor->getDefaultOdGiTextStyle());
    EXPECT_THROW(editor->getCurrentOdGiTextStyle(), OdError_InvalidIndex);
    EXPECT_THROW(editor->styleAt(-1), OdError_InvalidIndex);
}

// The second editor has had no settings applied, so whatever it shows after restoreSettings must
// have come through the tracker. A table cell restores the rest, such as the height history, but
// leaves its mask offset of 1.1 alone instead of taking 2.25.
TEST_F(EditorTest, SettingsGoToTheTrackerAndComeBack)
{
    const CLuNoteEditorPtr editor = makeEditor();
    editor->applySettings({false, true, false, true, true, true, false, 2.25, {1, 2, 3}, "2.5;5", 4});
    editor->saveSettings();
    const CLuNoteEditorPtr other = makeEditor();
    other->restoreSettings();
    EXPECT_EQ(other->settings(), editor->settings());
    EXPECT_EQ(other->m_maskOffset, 2.25);
    EXPECT_EQ(other->m_settings.selectionColor, OdCmColor(1, 2, 3));

    const CLuNoteEditorPtr cell = makeEditor(CLuNoteEditor::kTableCell);
    cell->m_maskOffset = 1.1;
    cell->restoreSettings();
    EXPECT_EQ(cell->m_maskOffset, 1.1) << "a table cell keeps its own mask offset";
    EXPECT_EQ(cell->m_settings.heightHistory, "2.5;5");
}

// The five lines give three words: the blank line is dropped and the second "gusset" merged with
// the first. Spaces are not trimmed, so " kerf" and "kerf" are different words, and the space
// sorts before the letters. A dictionary that does not exist leaves the list empty and raises no
// error.
TEST_F(EditorTest, ReadsEachWordOfTheCustomDictionaryOnce)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("custom.dic");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("gusset\n\nkerf\ngusset\n kerf\n");
    // Closing writes out what is still buffered, so the editor finds the whole file.
    file.close();

    const CLuNoteEditorPtr editor = makeEditor();
    // Set before the load, since loadCustomDictionaryItems takes the path from this variable.
    odSetVar(OdVar::DCTCUST, OdString(path));
    editor->loadCustomDictionaryItems();
    EXPECT_THAT(editor->m_customWords, ElementsAre(" kerf", "gusset", "kerf"));

    const CLuNoteEditorPtr missing = makeEditor();
    odSetVar(OdVar::DCTCUST, OdString(folder.filePath("none.dic")));
    missing->loadCustomDictionaryItems();
    EXPECT_THAT(missing->m_customWords, IsEmpty());
}

// createUndoRecord is called after the glyph has changed. The state after is copied from the glyph
// itself, while the state before is rebuilt from the style, colour and text passed in.
TEST_F(EditorTest, AGlyphRecordKeepsTheGlyphBeforeAndAfter)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab");
    const std::size_t typed = editor->m_undoStack.size();
    CLuNoteGlyph& b = *editor->lineAt(0)->glyphAt(1);
    const OdGiTextStyle before = b.giTextStyle();
    OdGiTextStyle underlined = before;
    underlined.setUnderlined(true);
    b.setGiTextStyle(underlined);
    b.m_text = "B";
    editor->createUndoRecord(CLuNoteEditor::kUpperCase, &b, before, b.m_color, 0, 1, "b");
    ASSERT_EQ(editor->m_undoStack.size(), typed + 1);
    const MainMTextStruct& record = editor->m_undoStack.back();
    EXPECT_EQ(record.type, MainMTextStruct::kGlyphProperties);
    EXPECT_EQ(record.property.before->textString(), "b");
    EXPECT_FALSE(record.property.before->m_underline);
    EXPECT_EQ(record.property.after->textString(), "B");
    EXPECT_EQ(record.property.index, 1);
    EXPECT_NE(record.property.before.get(), &b) << "a record keeps copies, never the text's own glyphs";

    // For a change of case the passed text is the old one; for bold the text has not changed, so
    // the argument is ignored and the glyph's present "B" is recorded.
    editor->createUndoRecord(CLuNoteEditor::kBold, &b, before, b.m_color, 0, 1, "ignored");
    EXPECT_EQ(editor->m_undoStack.back().property.before->textString(), "B");

    // While records are being replayed no new one may be added, so the stack stays at the two
    // records added above.
    editor->m_modes.replaying = true;
    editor->createUndoRecord(CLuNoteEditor::kBold, &b, before, b.m_color, 0, 1, {});
    EXPECT_EQ(editor->m_undoStack.size(), typed + 2);
}

TEST_F(EditorTest, ATabRecordWithoutASelectionCoversTheCaretLine)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "a\nb\nc");
    editor->m_cursor.setLine(1);
    editor->createParagraphLineTabsUndoRecord({{1, 0}}, {}, 0, 2);
    EXPECT_EQ(editor->m_undoStack.back().tabs.firstLine, 1);
    EXPECT_EQ(editor->m_undoStack.back().tabs.lastLine, 1);
    editor->SetSel(0, 0, 1, 2);
    editor->createParagraphLineTabsUndoRecord({{1, 0}}, {}, 0, 2);
    EXPECT_EQ(editor->m_undoStack.back().tabs.lastLine, 2);
}

// Each character has a record of its own with its index, 0 to 2, but the three share a group and
// so belong to one undo step.
TEST_F(EditorTest, TypingIsOneUndoGroupAndFillsTheRecordsInOrder)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "abc");
    ASSERT_EQ(editor->m_undoStack.size(), 3u);
    for (int index = 0; index < 3; ++index) {
        const MainMTextStruct& record = editor->m_undoStack[index];
        EXPECT_EQ(record.type, MainMTextStruct::kInsertGlyph);
        EXPECT_EQ(record.group, editor->m_undoStack[0].group);
        EXPECT_EQ(record.inserted.index, index);
        EXPECT_EQ(record.inserted.glyph->textString(), QString("abc")[index]);
    }
    EXPECT_TRUE(editor->m_dirty);

    const CLuNoteEditorPtr reading = makeEditor();
    reading->m_modes.reading = true;
    // Cleared first, so that a set flag after the read could only come from the read itself.
    reading->m_dirty = false;
    read(*reading, "abc");
    EXPECT_FALSE(reading->hasUndo()) << "reading the contents is not an edit";
    EXPECT_FALSE(reading->m_dirty);
}

// Selecting from glyph 1 up to 4 covers "bcd", the end not included. Each of the three glyphs
// leaves its own deletion record, which undo needs to bring them back.
TEST_F(EditorTest, TypingOverASelectionReplacesItAndRecordsWhatWent)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "abcdef");
    editor->SetSel(1, 0, 4, 0);
    ASSERT_TRUE(editor->hasSelection());
    editor->insert({"X"});
    EXPECT_THAT(linesOf(*editor), ElementsAre("aXef"));
    EXPECT_FALSE(editor->hasSelection());
    const auto deletions = std::ranges::count_if(editor->m_undoStack, [](const MainMTextStruct& record) {
        return record.type == MainMTextStruct::kDeleteGlyph;
    });
    EXPECT_EQ(deletions, 3);
}

// The result follows the rule of OdGiDrawable: false asks for a further pass for each viewport,
// true says that nothing more is to be drawn. A closing editor returns true and so is spared that
// pass as well.
TEST_F(EditorTest, DrawsItsLinesAndCaretButNothingWhileClosing)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "ab");
    RecordingDraw draw;
    EXPECT_FALSE(editor->subWorldDraw(&draw)) << "the frame follows in the pass of each view";
    EXPECT_THAT(draw.texts, SizeIs(2));
    EXPECT_THAT(draw.lines, SizeIs(3)) << "the caret";
    editor->markClosing();
    RecordingDraw closing;
    EXPECT_TRUE(editor->subWorldDraw(&closing));
    EXPECT_THAT(closing.texts, IsEmpty());
}

} // namespace

namespace {

// Slant 0.2, width factor 0.8 and mirroring belong to the text entity, so they have to be carried
// into the glyph styles for the editor to show them. Mirroring in x makes the style backward and
// leaves upside down unset. The default and the current style start out equal.
TEST_F(EditorTest, SingleLineTextTakesItsSlantWidthAndMirroringIntoTheStyles)
{
    const OdDbTextPtr text = OdDbText::createObject();
    text->setOblique(0.2);
    text->setWidthFactor(0.8);
    text->mirrorInX(true);
    const CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
    // createObject gives an editor bound to nothing, so mode and entity are filled in by hand
    // before fillGiTextStyle, which depends on both.
    editor->m_mode = CLuNoteEditor::kSingleLineText;
    editor->m_entity = text;
    editor->fillGiTextStyle(3);
    ASSERT_EQ(editor->m_styles.size(), 2);
    const OdGiTextStyle style = editor->getCurrentOdGiTextStyle();
    EXPECT_EQ(style.textSize(), 3);
    EXPECT_EQ(style.obliquingAngle(), 0.2);
    EXPECT_EQ(style.xScale(), 0.8);
    EXPECT_TRUE(style.isBackward());
    EXPECT_FALSE(style.isUpsideDown());
    EXPECT_EQ(editor->getDefaultOdGiTextStyle(), style);

    const OdDbMTextPtr note = OdDbMText::createObject();
    const CLuNoteEditorPtr notes = CLuNoteEditor::createObject();
    notes->m_mode = CLuNoteEditor::kMText;
    notes->m_entity = note;
    notes->fillGiTextStyle(2);
    EXPECT_FALSE(notes->getCurrentOdGiTextStyle().isBackward()) << "a note is never mirrored";
    EXPECT_EQ(notes->getCurrentOdGiTextStyle().textSize(), 2);
}

TEST_F(EditorTest, GivesTheViewportBackItsWireframeOnlyWhenTheEditTookItAway)
{
    const CLuNoteEditorPtr editor = makeEditor();
    // Opens the viewport anew at each call, so it reads what the drawing holds now and not a value
    // kept from before.
    const auto renderMode = [this] {
        return OdDbViewportTableRecord::cast(database()->activeViewportId().openObject())->renderMode();
    };
    // A remembered mode of 0 leaves the viewport at 0; a remembered 1 is written back to it.
    editor->m_previousRenderMode = 0;
    editor->setPreviousRenderMode();
    EXPECT_EQ(renderMode(), 0);
    editor->m_previousRenderMode = 1;
    editor->setPreviousRenderMode();
    EXPECT_EQ(renderMode(), 1);
}

// "a<>b<>" becomes five glyphs: a, the placeholder, b, and then < and > as plain characters. The
// placeholder shows "12.50" but is read back as "<>", so the measured value never replaces the
// mark in the contents.
TEST_F(EditorTest, DimensionTextShowsItsMeasurementAsOnePlaceholder)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kDimensionText);
    // Given before the contents are read, as the placeholder takes its text from here.
    editor->m_measurementText = "12.50";
    read(*editor, "a<>b<>");
    const CLuNoteLine& line = *editor->lineAt(0);
    ASSERT_EQ(line.glyphCount(), 5);
    EXPECT_EQ(line.glyphAt(1)->glyphType(), CLuNoteGlyph::kPlaceholder);
    EXPECT_EQ(line.glyphAt(1)->textString(), "12.50");
    EXPECT_EQ(line.getSelectionText(0, 5).toStdString(), "a<>b<>") << "only the first pair is the measurement";
    EXPECT_EQ(line.glyphAt(3)->glyphType(), CLuNoteGlyph::kCharacter);
}

} // namespace

namespace {

// Overwriting at glyph 1 of "abcdef" puts X in place of b. The selection of three glyphs, "aXc",
// is then replaced by Y, and d must survive. Return at glyph 2 splits "Ydef" into "Yd" and "ef"
// without taking a glyph.
TEST_F(EditorTest, OverwritingReplacesTheNextCharacterOrTheSelectionAlone)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "abcdef");
    editor->m_overwrite = true;
    editor->m_cursor.setGlyph(1);
    editor->insert({"X"});
    EXPECT_THAT(linesOf(*editor), ElementsAre("aXcdef"));

    editor->SetSel(0, 0, 3, 0);
    editor->insert({"Y"});
    EXPECT_THAT(linesOf(*editor), ElementsAre("Ydef")) << "only the selection goes, not the glyph after it";

    editor->m_cursor.setGlyph(2);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    editor->keyPressEvent(&enter);
    EXPECT_THAT(linesOf(*editor), ElementsAre("Yd", "ef")) << "Return ends the paragraph and replaces nothing";
}

// A glyph put back, as by undo, must bring its own properties along and not have them worked out
// again from the editor or the system.
TEST_F(EditorTest, AGlyphThatComesBackKeepsItsStackAndItsOwnField)
{
    const CLuNoteEditorPtr editor = makeEditor();
    const CLuNoteGlyphPtr stack = makeGlyph("1.5~,25", arial(2.5), editor);
    stack->setGlyphType(CLuNoteGlyph::kStack);
    stack->setGlyphStackType(L'~');
    // A comma is chosen so that a separator taken from a system that uses the point would show up
    // as a difference.
    stack->setDecimalSeperator(L',');
    stack->setGlyphStackPercent(50);
    editor->insertText(0, stack, false);
    const CLuNoteGlyph& back = *editor->lineAt(0)->glyphAt(0);
    EXPECT_EQ(back.m_stackPercent, 50);
    EXPECT_EQ(back.m_stackType, L'~');
    EXPECT_EQ(back.m_decimalSeparator, L',') << "not the decimal point of the system";

    const OdDbFieldPtr first = OdDbField::createObject();
    const OdDbFieldPtr second = OdDbField::createObject();
    const CLuNoteGlyphPtr field = makeGlyph("42", arial(2.5), editor);
    field->setGlyphType(CLuNoteGlyph::kField);
    field->setField(first);
    editor->m_fields = {second};
    // The caret returns to the start of the line, so the field goes in ahead of the stack. Its
    // field object likewise lands before the one already in m_fields, giving first, second.
    editor->m_cursor.setGlyph(0);
    editor->insertText(0, field, false);
    EXPECT_EQ(editor->lineAt(0)->glyphAt(0)->getField(), first);
    EXPECT_EQ(editor->m_fields, (OdDbFieldArray{first, second}));

    const CLuNoteEditorPtr empty = makeEditor();
    EXPECT_NO_THROW(empty->insertText(0, field, false)) << "an editor without fields takes it back too";
    EXPECT_EQ(empty->m_fields, (OdDbFieldArray{first}));
}

} // namespace
