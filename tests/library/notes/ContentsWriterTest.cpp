/*
 * Checks the string an editor writes for its note, and what else a write changes: height, columns,
 * mask, fields and extended data. Text gets in through readContents, through typing with read, or
 * through glyphs and lines changed directly. It comes out as the string of composeContents, by way
 * of again, or through written, which puts the result into the MText; a test that checks how the
 * MText was changed needs written. Several tests read the written string a second time, so that
 * reader and writer are held to the same codes.
 */
#include "ContentsTestSupport.h"

#include "kernel/fonts/LuTTFDatabase.h"
#include "notes/LuNoteContents.h"
#include "notes/LuStackText.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "support/kernel/DialogAnswers.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

using ContentsWriter = NoteContentsTest;

/// What the editor writes as its contents.
QString again(CLuNoteEditor& editor)
{
    // Composes the string directly, without the reading flag that written sets and without going
    // through the MText's contents.
    return composeContents(editor).contents;
}

TEST_F(ContentsWriter, WritesCodesByDifference)
{
    // Each pair holds the contents read and the contents expected back, which gain one group
    // around the whole. A code appears where the look changes: the editor starts ByLayer, so the
    // first a needs no colour, b gets \C1; and c goes back with \C256;. Heights keep the form they
    // were read in: at 2.5, \H2x; and \H5; both give 5, yet each row comes back as it was.
    const std::pair<const char*, const char*> cases[] = {
        {R"(ab\Pcd)", R"({ab\Pcd})"},
        {R"(a\Lb\lc)", R"({a\Lb\lc})"},
        {R"(a\C1;b\C256;c)", R"({a\C1;b\C256;c})"},
        {R"(a\c16711680;b\C256;c)", R"({a\c16711680;b\C256;c})"},
        {R"(a\H2x;b\H0.5x;c)", R"({a\H2x;b\H0.5x;c})"},
        {R"(a\H5;b\H2.5;c)", R"({a\H5;b\H2.5;c})"},
        {R"(\A1;x{\H0.7x;\S1/2;}y)", R"({\A1;x{\H0.7x;\S1/2;}y})"},
        // Without the code the drawing sets stacks on the baseline, and so it stays.
        {R"(x{\H0.7x;\S1/2;}y)", R"({\A0;x{\H0.7x;\S1/2;}y})"},
        {R"(\W0.5;a\Q15;b\T1.2;c)", R"({\W0.5;a\Q15;b\T1.2;c})"},
        {R"(\{\}\\)", R"({\{\}\\})"},
        // A no-break space, read as its code or as the character, is written as the code.
        {R"(a\~b)", R"({a\~b})"},
        {"a\u00A0b", R"({a\~b})"},
        // A tab after text that no reader takes for a list label needs no group before it.
        {"ab\tc", "{ab\tc}"},
        // Two percent signs make a code only with "c", "d" or "p" after them.
        {"5%%x", "{5%%x}"},
    };
    for (const auto& [contents, expected] : cases) {
        const CLuNoteEditorPtr editor = readContents(contents);
        EXPECT_EQ(again(*editor), expected) << contents;
    }
}

TEST_F(ContentsWriter, WritesParagraphSpacesInTextHeightsAlsoOfASmallText)
{
    // Two heights are needed to catch a fixed factor. If the space were read as 1 x 0.5 but
    // written by dividing by 2.5, the code would come back as 0.2, while at a height of 2.5 the
    // same mistake would not show.
    for (const double height : {0.5, 2.5}) {
        const CLuNoteEditorPtr editor = readContents(R"(\pxb1;ab)", CLuNoteEditor::kMText, height);
        EXPECT_EQ(again(*editor), R"({\pxb1;ab})") << "text height " << height;
    }
}

TEST_F(ContentsWriter, NamesTheFaceOfAnOutlineFontThatItsStyleGivesOnlyByItsFile)
{
    // A font code without a face would have its first option read as the face.
    const CLuTTFDatabase& fonts = *CLuTTFDatabase::instance();
    const CLuTTFStyle* installed =
        fonts.findByDescriptor(OdTtfDescriptor("Liberation Sans", false, false, 0, 0), false);
    // The second row dereferences this pointer, so the test stops here on a machine without the
    // font.
    ASSERT_NE(installed, nullptr);
    // A file that matches no font lends its name without the extension as the face; a file that
    // the database knows lends the family name of its font.
    const std::pair<QString, QString> rows[] = {{"no such font.ttf", "no such font"},
                                                {fonts.fileOf(*installed), "Liberation Sans"}};
    for (const auto& [file, face] : rows) {
        const auto table = database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite);
        const OdDbTextStyleTableRecordPtr style = odNew<OdDbTextStyleTableRecord>();
        // The name takes in the file, so that the two rows add two differently named styles to the
        // same table.
        style->setName("By " + file);
        style->setFileName(file);
        const OdDbObjectId styleId = table->add(style);
        // This font code has an empty face and only the option for bold, so the face that is
        // written has to come from the style set below.
        m_entities.push_back(mtextWith("\\f|b1;Bold"));
        m_entities.back()->setDatabaseDefaults(database());
        m_entities.back()->setTextStyle(styleId);
        const CLuNoteEditorPtr editor = openedAsTheTrackerOpens(m_entities.back());
        const QString contents = again(*editor);
        EXPECT_TRUE(contents.contains("\\f" + face + "|b1|")) << contents.toStdString();
        EXPECT_FALSE(contents.contains("\\f|")) << contents.toStdString();
    }
}

TEST_F(ContentsWriter, EscapesABackslashBeforeXUnlessItWasTypedAsTheBreakOfDimensionText)
{
    // Read escaped, the backslash is text in both, or it would be read back, and drawn, as a break.
    for (const int mode : {CLuNoteEditor::kMText, CLuNoteEditor::kDimensionText}) {
        const CLuNoteEditorPtr read = readContents(R"(C:\\Xref)", mode);
        EXPECT_EQ(again(*read), R"({C:\\Xref})") << mode;
    }
    // With pasting on, the backslash and the X arrive as the glyphs that were typed. In dimension
    // text the writer lets them out with a single backslash, where the text read above keeps its
    // two.
    const CLuNoteEditorPtr typed = makeEditor(CLuNoteEditor::kDimensionText);
    typed->m_modes.pasting = true;
    read(*typed, R"(C:\Xref)");
    typed->m_modes.pasting = false;
    EXPECT_EQ(again(*typed), R"({C:\Xref})");
}

TEST_F(ContentsWriter, PassesATypedUnicodeEscapeThroughWhereverItStands)
{
    for (const char* typed : {R"(\U+00B0x)", R"(ab\U+00e9)", R"(\\x)"}) {
        const CLuNoteEditorPtr editor = makeEditor();
        // Pasted, so that the escape stays the glyphs it was typed as.
        editor->m_modes.pasting = true;
        read(*editor, typed);
        editor->m_modes.pasting = false;
        const QString written = again(*editor);
        // Of the three strings only the last holds two backslashes. Both are text and each is
        // doubled, so four are written, while the two Unicode escapes come out just as they were
        // typed.
        EXPECT_EQ(written, "{" + QString(typed).replace(R"(\\)", R"(\\\\)") + "}") << typed;
    }
    // What is no escape keeps its backslash text, or it would be read back as one and lost.
    for (const char* typed : {R"(\U+zzzz)", R"(\U+00Bx)"}) {
        const CLuNoteEditorPtr editor = makeEditor();
        editor->m_modes.pasting = true;
        read(*editor, typed);
        editor->m_modes.pasting = false;
        // An escape needs four hexadecimal digits. The first string has none and the second has
        // three, 00B, before the x, so the backslash is doubled and \U+00Bx is written as
        // {\\U+00Bx}.
        EXPECT_EQ(again(*editor), "{\\" + QString(typed) + "}") << typed;
    }
}

TEST_F(ContentsWriter, LeavesOutTheBreakAfterTheMeasurementOnlyOfADimensionWithItsAlternateUnitsBelow)
{
    // The break is dropped when two things hold together: the flag is on, and \X directly follows
    // <>. The second row meets both; the first lacks the flag, the third has no measurement, and
    // the fourth has a b in between.
    struct Case {
        const char* contents;
        bool alternateBelow;
        const char* written;
    };
    for (const auto& [contents, alternateBelow, written] : {
             Case{R"(<>\Xx)", false, R"({<>\Xx})"},
             Case{R"(<>\Xx)", true, R"({<>x})"},
             Case{R"(a\Xx)", true, R"({a\Xx})"},
             Case{R"(<>b\Xx)", true, R"({<>b\Xx})"},
         }) {
        const CLuNoteEditorPtr editor = readContents(contents, CLuNoteEditor::kDimensionText);
        // Set after the reading, so that the flag can only affect what is written.
        editor->m_dualDiffLine = alternateBelow;
        EXPECT_EQ(again(*editor), written) << contents << (alternateBelow ? " with" : " without") << " alternate units";
    }
}

TEST_F(ContentsWriter, KeepsASemicolonOfAStackInsideTheStack)
{
    // A semicolon ends a stack code in the contents, so one that belongs to a half must be written
    // in a way that does not end the code there. The last string already has a backslash before
    // its semicolon.
    for (const QString stacked : {"a;b/c", "1/2;x", "a\\;b/c"}) {
        const CLuNoteEditorPtr editor = makeEditor();
        read(*editor, "q");
        editor->insert({stacked, CLuNoteGlyph::kStack});
        read(*editor, "z");
        const QString written = again(*editor);

        const CLuNoteEditorPtr reread = readContents(written);
        const auto glyphs = glyphsOf(*reread);
        // These are q, the stack and z. A stack that ended at its own semicolon would leave its
        // remainder behind as further glyphs.
        ASSERT_THAT(glyphs, SizeIs(3)) << written.toStdString();
        ASSERT_EQ(glyphs[1]->m_glyphType, CLuNoteGlyph::kStack) << written.toStdString();
        // The halves are compared and not the raw glyph text, so the glyph may hold its semicolon
        // in another form as long as it splits into the same top and bottom.
        const CLuStackParts before = LuStackText::split(stacked, L'/');
        const CLuStackParts after = LuStackText::split(glyphs[1]->m_text, L'/');
        EXPECT_EQ(after.top.toStdString(), before.top.toStdString()) << written.toStdString();
        EXPECT_EQ(after.bottom.toStdString(), before.bottom.toStdString()) << written.toStdString();
        EXPECT_EQ(glyphs[2]->m_text.toStdString(), "z");
    }
}

TEST_F(ContentsWriter, WritesANoteThatIsOneEmptyListItem)
{
    const CLuNoteEditorPtr editor = makeEditor();
    // setList marks the paragraph as a list item and addBullet puts in the label. The label is a
    // single glyph and all that the line holds, so the writer meets an item with neither text nor
    // a paragraph end.
    editor->lineAt(0)->setList(CLuNoteLine::kBulleted, false);
    editor->lineAt(0)->addBullet(CLuNoteLine::kBulleted);
    ASSERT_EQ(editor->lineAt(0)->glyphCount(), 1);
    EXPECT_THAT(again(*editor).toStdString(), HasSubstr("\\U+2022\t"));

    // Below a paragraph, it hands on that paragraph's look.
    EXPECT_EQ(again(*readContents("\\C1;a\\P1.\t")), "{\\C1;a\\P1.\t}");
}

TEST_F(ContentsWriter, WritesTabStopsInTheNotesHeightWhateverItIs)
{
    for (const double height : {0.5, 2.5}) {
        // Four text heights are 2 units in the small note and 10 in the larger one, yet the code
        // has to say 4 in both.
        const CLuNoteEditorPtr editor = readContents(R"(\pxt4;\ta)", CLuNoteEditor::kMText, height);
        EXPECT_THAT(again(*editor).toStdString(), HasSubstr("t4;")) << height;
    }
}

TEST_F(ContentsWriter, GivesANoteWithAFieldGlyphATextFieldThatHoldsTheField)
{
    const CLuNoteEditorPtr editor = readContents("Total: ");
    const OdDbFieldPtr field = odNew<OdDbField>();
    field->setFieldCode("\\AcVar Date");
    // The editor's list gets the field as well as the glyph below, so that the write finds it in
    // both places.
    editor->m_fields.append(field);
    editor->insert({"42", CLuNoteGlyph::kField});
    // insert leaves the cursor behind the new glyph, so the glyph just before the cursor is the
    // one that gets the field.
    editor->lineAt(0)->glyphAt(editor->m_cursor.glyph() - 1)->setField(field);

    written(*editor);
    const OdDbFieldPtr text = m_entities.back()->getField("TEXT");
    ASSERT_TRUE(text);
    // The glyph's text 42 does not appear in the field code. In its place stands the index of the
    // field among the children, and child 0 has to be the very field that was put in.
    EXPECT_EQ(text->getFieldCode(OdDbField::kRawCode), R"({Total: %<\_FldIdx 0>%})");
    ASSERT_EQ(text->childCount(), 1);
    EXPECT_EQ(text->getChild(0), field);
}

TEST_F(ContentsWriter, GivesANoteNotYetInTheDrawingATextFieldThatGoesInWithIt)
{
    const CLuNoteEditorPtr editor = readContents("Total: ");
    editor->m_database = database();
    const OdDbFieldPtr field = odNew<OdDbField>();
    field->setFieldCode("\\AcVar Date");
    editor->m_fields.append(field);
    editor->insert({"42", CLuNoteGlyph::kField});
    editor->lineAt(0)->glyphAt(editor->m_cursor.glyph() - 1)->setField(field);
    written(*editor);
    const OdDbMTextPtr note = m_entities.back();
    // The note already has its text field here, but the field has no object id. It gets one, and
    // an owner, when the note is appended to the model space below.
    EXPECT_TRUE(note->getField("TEXT")->objectId().isNull())
        << "a note that never goes into the drawing leaves no field in it";

    database()->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(note);
    const OdDbFieldPtr text = note->getField("TEXT");
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->objectId().isNull());
    EXPECT_EQ(text->ownerId(), note->getFieldDictionary()->objectId()) << "owned by the note's fields";
}

TEST_F(ContentsWriter, TakesTheTextFieldOffTheOwnerOfANoteLeftWithoutFields)
{
    // The definition shows its "TEXT" field rather than the note's contents, so a field the note no longer has must go.
    const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
    // The definition has to be in the drawing before its handle is taken below, since the editor
    // knows its owner by the handle alone.
    database()->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(definition);
    const OdDbFieldPtr old = odNew<OdDbField>();
    old->setFieldCode("Old text");
    definition->setField("TEXT", old);
    const CLuNoteEditorPtr editor = readContents("New text", CLuNoteEditor::kMultilineAttribute);
    editor->m_database = database();
    editor->m_ownerHandle = definition->objectId().getHandle();

    written(*editor);
    // The two checks belong together: the field goes from the definition, while the new text goes
    // into the editor's own MText.
    EXPECT_FALSE(definition->hasFields());
    EXPECT_EQ(OdDbMText::cast(editor->m_entity)->contents(), "{New text}");
}

TEST_F(ContentsWriter, WritesANoteWhoseOwnerIsNoLongerInTheDrawingIntoTheNote)
{
    for (const int mode : {CLuNoteEditor::kMText, CLuNoteEditor::kMultilineAttribute}) {
        const CLuNoteEditorPtr editor = readContents("abc", mode);
        editor->m_ownerHandle = OdDbHandle("FFFFF");
        // Makes sure that the handle leads to nothing; if it met a real object, the test would no
        // longer cover a lost owner.
        ASSERT_TRUE(editor->m_database->getOdDbObjectId(editor->m_ownerHandle, false).isNull());
        // Changes the glyph directly, so that the result xbc differs from the abc that was read
        // and shows that the note was really written.
        editor->lineAt(0)->glyphAt(0)->m_text = "x";
        EXPECT_NO_THROW(written(*editor)) << mode;
        EXPECT_EQ(OdDbMText::cast(editor->m_entity)->contents(), "{xbc}") << mode;
    }
}

TEST_F(ContentsWriter, WritesTheBackgroundMaskAsTheEditorHasIt)
{
    const CLuNoteEditorPtr editor = readContents("a");
    const OdDbMTextPtr mtext = m_entities.back();
    mtext->setBackgroundFill(true);
    // The MText starts with the opposite of what the editor will hold. A writer that set only the
    // colour of the mask and left this switch alone would fail the check below.
    mtext->setUseBackgroundColor(true);
    // The user turned the drawing's background colour off for a colour of the mask's own.
    editor->m_maskOn = true;
    editor->m_maskUseBackground = false;
    editor->m_maskColor = OdCmColor::fromIndex(3);
    editor->m_maskOffset = 1.25;
    written(*editor);
    EXPECT_TRUE(mtext->backgroundFillOn());
    EXPECT_FALSE(mtext->useBackgroundColorOn());
    EXPECT_EQ(mtext->getBackgroundFillColor(), OdCmColor::fromIndex(3));
    EXPECT_DOUBLE_EQ(mtext->getBackgroundScaleFactor(), 1.25);

    // Only the main switch changes for the second write; the colour and the offset of the mask
    // stay set in the editor and must not keep the fill on.
    editor->m_maskOn = false;
    written(*editor);
    EXPECT_FALSE(mtext->backgroundFillOn());
}

TEST_F(ContentsWriter, KeepsEveryParagraphAndColumnBreakAlsoAtTheEnd)
{
    // Breaks at the very end count too: abc\P\P has two paragraph ends with no text after them,
    // and both must survive. In the last row the inner group disappears, and what its closing
    // brace did, ending colour 1, is done by \C256; before the b.
    const std::pair<const char*, const char*> cases[] = {
        {R"(abc\P\P)", R"({abc\P\P})"},           {R"(\P)", R"({\P})"},
        {R"(a\Nb\N\Pc)", R"({a\Nb\N\Pc})"},       {R"(abc\N)", R"({abc\N})"},
        {R"({\C1;a\N}b)", R"({\C1;a\N\C256;b})"},
    };
    for (const auto& [contents, expected] : cases)
        EXPECT_EQ(again(*readContents(contents)), expected) << contents;
}

TEST_F(ContentsWriter, AColumnBreakDeletedAndUndoneIsAColumnBreakAgain)
{
    const CLuNoteEditorPtr editor = readContents(R"(ab\Ncd)");
    // The marker stands at the start of the second line, so the deletion takes the column break
    // before it and joins the two lines to abcd.
    editor->setMarkerPosition(1, 0);
    editor->deleteSelection(true, true, true);
    ASSERT_EQ(again(*editor), "{abcd}");
    // The break has to return as \N, not as the \P of an ordinary paragraph end.
    editor->Undo();
    EXPECT_EQ(again(*editor), R"({ab\Ncd})");
    editor->Redo();
    EXPECT_EQ(again(*editor), "{abcd}");
}

TEST_F(ContentsWriter, WritesAListLabelPlainWhateverItsItemIs)
{
    // The drawing draws a label as the paragraph's start; an underlined, overlined or struck item must not draw its
    // lines through its label.
    struct Lines {
        // A pointer to the setter lets one loop body test the three kinds of line; on and off are
        // the codes that start and end the same kind.
        void (OdGiTextStyle::*set)(bool);
        const char* on;
        const char* off;
    };
    for (const auto& [set, on, off] :
         {Lines{&OdGiTextStyle::setUnderlined, "\\L", "\\l"}, Lines{&OdGiTextStyle::setOverlined, "\\O", "\\o"},
          Lines{&OdGiTextStyle::setStriked, "\\K", "\\k"}}) {
        const CLuNoteEditorPtr editor = readContents("ab\\Pcd");
        for (const int index : {0, 1}) {
            CLuNoteLine& line = *editor->lineAt(index);
            line.setList(CLuNoteLine::kBulleted, false);
            line.addBullet(CLuNoteLine::kBulleted);
            // The label takes the look of the text it was made for.
            for (int at = 0; at < line.glyphCount(); ++at) {
                if (!line.glyphAt(at)->m_isLineBreak)
                    (line.glyphAt(at)->m_textStyle.*set)(true);
            }
        }
        const QString contents = again(*editor);
        // The order must be label, on, ab, off, label, on, cd. That makes two codes that switch
        // the line on and a single one that switches it off, before the second label; after cd the
        // note ends and nothing needs switching off.
        EXPECT_EQ(contents.count(on), 2) << contents.toStdString();
        EXPECT_EQ(contents.count(off), 1) << contents.toStdString();
        EXPECT_LT(contents.indexOf("\\U+2022"), contents.indexOf(on)) << contents.toStdString();
        EXPECT_LT(contents.indexOf(off), contents.lastIndexOf("\\U+2022")) << contents.toStdString();
        EXPECT_LT(contents.lastIndexOf("\\U+2022"), contents.lastIndexOf(on)) << contents.toStdString();
    }
}

TEST_F(ContentsWriter, KeepsTextThatWasReadAsNoListLabelFromBecomingOne)
{
    // The codes that kept a label from being read as one are not written back: a paragraph code, which goes to the
    // paragraph's start, a colour that changes nothing, and an empty group. A list paragraph keeps its label.
    for (const char* contents : {"a.\tItem\\Px\\pi1;a.\tb", "x\\C256;a.\tb", "1{}.\tb", "\\U+2022{}\tb", "1.\t2.\tb"}) {
        const CLuNoteEditorPtr editor = readContents(contents);
        const std::string read = textOf(*editor);
        const QString written = again(*editor);
        // From here on this name hides the helper again, just as read hides the fixture's typing
        // method, so neither can be called in the rest of the loop body.
        const CLuNoteEditorPtr again = readContents(written);
        EXPECT_EQ(textOf(*again), read) << contents << " written " << written.toStdString();
        // The joined text can be the same although its start was taken for a label, so the list
        // type of each paragraph is compared as well.
        for (int index = 0; index < editor->lineCount(); ++index) {
            EXPECT_EQ(again->lineAt(index)->m_listType, editor->lineAt(index)->m_listType)
                << contents << " written " << written.toStdString() << " paragraph " << index;
        }
    }
}

TEST_F(ContentsWriter, WritesRemovedTabStopsSoThatTheyDoNotComeBack)
{
    CLuNoteEditorPtr editor = readContents(R"(\pxt6;a\Pb)");
    // Paragraph settings carry on into the next paragraph, so b was read with the stop at 6 too.
    // Once its stops are gone it needs the empty \pt;, or the next reading would give it the 6
    // again.
    editor->lineAt(1)->setTabPositions({});
    const QString contents = again(*editor);
    EXPECT_EQ(contents, R"({\pxt6;a\P\pt;b})");
    const CLuNoteEditorPtr read = readContents(contents);
    EXPECT_THAT(read->lineAt(1)->tabPositions(), IsEmpty());
}

TEST_F(ContentsWriter, WritesTheFirstLineIndentWhenOnlyTheLeftOneChanged)
{
    CLuNoteEditorPtr editor = readContents(R"(\pxi2;a\Pb)", CLuNoteEditor::kMText, 2.5);
    CLuNoteLine& second = *editor->lineAt(1);
    // The setters take drawing units, here 2.5 to a text height, and both positions count from the
    // same edge. The code counts the first line from the left indent instead: a first line at 5
    // with a left indent of 3 is written as i2,l3.
    second.setLeft(3 * 2.5);
    second.setIndent(5 * 2.5);
    // Both first lines now stand at 5, so the left indent is all that differs. If the writer
    // therefore left out the i, the second paragraph would take over i5 and its first line would
    // land at 3 + 5 = 8.
    editor->lineAt(0)->setIndent(5 * 2.5);
    const QString contents = again(*editor);
    EXPECT_THAT(contents.toStdString(), HasSubstr(R"(\pi2,l3;)"));
    const CLuNoteEditorPtr read = readContents(contents, CLuNoteEditor::kMText, 2.5);
    // After the reading both getters answer in text heights, hence 5 and 3 without the factor of
    // 2.5.
    EXPECT_NEAR(read->lineAt(1)->getIndent(), 5, 1e-6) << "its first line stays at 5";
    EXPECT_NEAR(read->lineAt(1)->getLeft(), 3, 1e-6);
}

TEST_F(ContentsWriter, WritesDistributedAlignment)
{
    // The distributed setting would carry on into the second paragraph, so the code that ends it
    // has to be written as well.
    const CLuNoteEditorPtr editor = readContents(R"(\pxqd;a\P\pq*;b)");
    EXPECT_EQ(again(*editor), R"({\pxqd;a\P\pq*;b})");
}

TEST_F(ContentsWriter, PutsEachFieldIntoTheFieldCodeWithItsNumber)
{
    const OdDbMTextPtr mtext = mtextWith("Total: 42");
    const OdDbFieldPtr child = odNew<OdDbField>();
    child->setFieldCode("\\AcVar Date");
    const OdDbFieldArray children = {child};
    const OdDbFieldPtr text = odNew<OdDbField>();
    // The number in the code is an index into the array of children passed along with it.
    text->setFieldCode("Total: %<\\_FldIdx 0>%", OdDbField::kTextField, &children);
    mtext->setField("TEXT", text);
    const CLuNoteEditorPtr editor = editorFor(mtext);
    editor->parseTextString();

    const CLuWrittenContents contents = composeContents(*editor);
    // fieldCode and contents are the same text in two forms: one has the index of the field where
    // the other has its evaluated text. The index counts within the fields that are returned with
    // them.
    EXPECT_EQ(contents.fieldCode, R"({Total: %<\_FldIdx 0>%})");
    EXPECT_EQ(contents.contents, "{Total: " + child->getFieldCode(OdDbField::kEvaluatedText) + "}");
    EXPECT_THAT(contents.fields, ElementsAre(child));
}

TEST_F(ContentsWriter, GivesAFieldGlyphWithoutItsFieldNoNumber)
{
    const OdDbMTextPtr mtext = mtextWith("a 1 b 2");
    const OdDbFieldPtr first = odNew<OdDbField>();
    first->setFieldCode("\\AcVar Date");
    const OdDbFieldPtr second = odNew<OdDbField>();
    second->setFieldCode("\\AcVar Date");
    const OdDbFieldArray children = {first, second};
    const OdDbFieldPtr text = odNew<OdDbField>();
    text->setFieldCode("a %<\\_FldIdx 0>% b %<\\_FldIdx 1>%", OdDbField::kTextField, &children);
    mtext->setField("TEXT", text);
    const CLuNoteEditorPtr editor = editorFor(mtext);
    editor->parseTextString();
    for (CLuNoteGlyph* glyph : glyphsOf(*editor)) {
        if (glyph->m_glyphType == CLuNoteGlyph::kField) {
            // Only the first of the two field glyphs loses its field; the loop stops there and
            // leaves the second one whole.
            glyph->m_field = nullptr;
            break;
        }
    }
    const CLuWrittenContents contents = composeContents(*editor);
    // A glyph without its field writes nothing, so the spaces on either side of it meet between a
    // and b. Numbers go to the fields that are written, which moves the second field from index 1
    // to 0.
    EXPECT_EQ(contents.fieldCode, R"({a  b %<\_FldIdx 0>%})") << "the second field is child 0 now";
    EXPECT_THAT(contents.fields, ElementsAre(second));
}

TEST_F(ContentsWriter, SetsContentsLocationWidthAndAttachmentOfTheMText)
{
    const CLuNoteEditorPtr editor = readContents(R"(a\Pb)");
    // Typing the c turns this into an edited note, and that is what lets the write take the height
    // from the lines.
    editor->setMarkerAtEnd();
    read(*editor, "c");
    editor->m_location = {1, 2, 0};
    editor->m_width = 30;
    editor->m_attachment = OdDbMText::kMiddleCenter;
    EXPECT_EQ(written(*editor), R"({a\Pbc})");
    const OdDbMTextPtr mtext = OdDbMText::cast(editor->m_entity);
    EXPECT_EQ(mtext->location(), OdGePoint3d(1, 2, 0));
    EXPECT_EQ(mtext->width(), 30);
    EXPECT_EQ(mtext->attachment(), OdDbMText::kMiddleCenter);
    EXPECT_FALSE(mtext->backgroundFillOn());
    EXPECT_GT(mtext->height(), 0) << "as high as its lines";

    // Its lines run across a vertical note, so they give it no height.
    const CLuNoteEditorPtr vertical = readContents(R"(a\Pb)");
    // A height other than zero has to stand here first, or the 0 expected below would not show
    // that the write had set it.
    OdDbMText::cast(vertical->m_entity)->setHeight(20);
    vertical->setMarkerAtEnd();
    read(*vertical, "c");
    vertical->m_vertical = true;
    written(*vertical);
    EXPECT_EQ(OdDbMText::cast(vertical->m_entity)->height(), 0);
}

// The frame a note was given may be higher than its lines: it keeps that height unless the note is edited.
TEST_F(ContentsWriter, KeepsTheHeightOfANoteOnlyLookedAt)
{
    for (const char* typed : {"", "c"}) {
        const CLuNoteEditorPtr editor = readContents(R"(a\Pb)");
        const OdDbMTextPtr mtext = OdDbMText::cast(editor->m_entity);
        mtext->setHeight(20);
        mtext->setWidth(30);
        editor->setMarkerAtEnd();
        // An empty string goes through the same call as the c but must not count as an edit, so
        // only the second row may lose the height of 20.
        read(*editor, typed);
        written(*editor);
        if (*typed == 0) {
            EXPECT_EQ(mtext->height(), 20) << "only looked at";
        } else {
            EXPECT_GT(mtext->height(), 0) << "as high as its lines";
            EXPECT_LT(mtext->height(), 20) << "as high as its lines";
        }
    }
}

TEST_F(ContentsWriter, KeepsTheOldContentsOfAnEmptiedNoteButEmptiesACell)
{
    const CLuNoteEditorPtr note = readContents("ab");
    note->selectAll();
    note->deleteSelection(false, false, false);
    // The string that comes back is what stands in the MText, and there the old text is still in
    // place.
    EXPECT_EQ(written(*note), "ab");
    const CLuNoteEditorPtr dimension = readContents("<>", CLuNoteEditor::kDimensionText);
    EXPECT_EQ(written(*dimension), "") << "only the measurement: the dimension shows its value";
}

TEST_F(ContentsWriter, LeavesTheGutterOfColumnsAlone)
{
    const CLuNoteEditorPtr editor = readContents("a");
    const OdDbMTextPtr mtext = OdDbMText::cast(editor->m_entity);
    // The columns are set after the reading, so the editor's own width is given separately below.
    // It stands for the width of one column: 12 replaces the 10, and the gutter keeps its 1.5.
    mtext->setColumns({.type = OdDbMText::kStaticColumns, .count = 2, .width = 10, .gutter = 1.5});
    editor->m_width = 12;
    written(*editor);
    EXPECT_EQ(mtext->columns().width, 12);
    EXPECT_EQ(mtext->columns().gutter, 1.5);
}

// The editor cannot keep dynamic columns through an edit: an edited note loses them and says so, one that was only
// looked at keeps them and says nothing.
TEST_F(ContentsWriter, RemovesDynamicColumnsOfAnEditedNoteOnlyAndSaysSo)
{
    const OdDbMText::Columns dynamic{.type = OdDbMText::kDynamicColumns, .count = 2, .width = 10, .gutter = 1};
    const struct {
        const char* typed;
        const char* contents;
        int columns;
        int messages;
    } rows[] = {{"", "{a}", OdDbMText::kDynamicColumns, 0}, {"b", "{ab}", OdDbMText::kNoColumns, 1}};
    for (const auto& row : rows) {
        const CLuNoteEditorPtr editor = readContents("a");
        const OdDbMTextPtr mtext = OdDbMText::cast(editor->m_entity);
        mtext->setColumns(dynamic);
        editor->setMarkerAtEnd();
        read(*editor, row.typed);
        // Has to exist before the write, because the message comes up while written runs.
        DialogAnswers answers;
        // The contents are written in both rows, also for the note that was only looked at: its a
        // becomes {a}. The columns and the message are what depends on the edit.
        EXPECT_EQ(written(*editor), row.contents);
        EXPECT_EQ(mtext->columns().type, row.columns) << "typed: " << row.typed;
        ASSERT_THAT(answers.messages(), SizeIs(row.messages)) << "typed: " << row.typed;
        if (row.messages > 0) {
            EXPECT_EQ(answers.messages()[0], "Dynamic property for columns is not supported and was removed.");
        }
    }
}

TEST_F(ContentsWriter, KeepsTheContentsOfAnAttributeDefinitionWithoutGroupBraces)
{
    const CLuNoteEditorPtr editor = readContents(R"(a{\H0.7x;\S1/2;}\{b)", CLuNoteEditor::kMultilineAttribute);
    written(*editor);
    const OdResBufPtr chain = OdDbMText::cast(editor->m_entity)->xData("PE_ATTDEFXDATA_MTEXTCONTENT");
    // Extended data begins with the name of its application, so the tag is the second link of the
    // chain and the text the third.
    ASSERT_TRUE(chain && chain->next() && chain->next()->next());
    EXPECT_EQ(chain->next()->getString(), "MTEXTCONTENT");
    // The braces that form groups are gone, while the escaped one before b is text and stays.
    EXPECT_EQ(chain->next()->next()->getString(), R"(\A0;a\H0.7x;\S1/2;\{b)");

    EXPECT_EQ(withoutGroupBraces("{}"), "");
    EXPECT_EQ(withoutGroupBraces("{\\fArial;{abc}}"), "\\fArial;abc");
    // The first closing brace is escaped and is kept; the second one closes a group and goes,
    // although no opening brace stands before it.
    EXPECT_EQ(withoutGroupBraces("a\\}b}"), "a\\}b");
    EXPECT_EQ(withoutGroupBraces("\\\\{x}"), "\\\\x") << "an escaped backslash escapes nothing after it";
}

TEST_F(ContentsWriter, WritesACellsTextIntoItsOwnNoteAndLeavesATableItDoesNotHaveAlone)
{
    const CLuNoteEditorPtr cell = readContents("a", CLuNoteEditor::kTableCell);
    DialogAnswers answers;
    written(*cell);
    EXPECT_THAT(answers.messages(), SizeIs(0));
    EXPECT_EQ(OdDbMText::cast(cell->m_entity)->contents(), "{a}") << "the cell's own text is written";

    const CLuNoteEditorPtr note = readContents("a");
    note->UpdateTableText(0, 0, false);
    // The missing braces are the proof: a note that had been written would read {a}.
    EXPECT_EQ(OdDbMText::cast(note->m_entity)->contents(), "a") << "nothing happens outside a cell";
}

TEST_F(ContentsWriter, ANoteWrittenBackIsLaidOutAgainAsItIsTypedOn)
{
    // A single-line text of a run writes its result and is then edited on.
    const CLuNoteEditorPtr editor = readContents("a");
    // The frame is narrow for a text 2.5 high, so the words typed below cannot fit on one line. A
    // single line at the end would mean that the layout had stopped following the typing after the
    // write.
    editor->m_width = editor->m_definedWidth = 10;
    editor->recalculateLines();
    written(*editor);
    editor->setMarkerAtEnd();
    read(*editor, " wraps across the width");
    EXPECT_GT(editor->lineCount(), 1) << "the text wraps as it is typed";
}

} // namespace
