/*
 * Checks how a note's formatted contents become lines and glyphs in the editor. Most tests hand a
 * string of codes to readContents, then look at the text through textOf and at the style, colour
 * or type of single glyphs through glyphsOf. In the expected texts a bar stands for the end of a
 * paragraph. Tests with fields or xdata build the entity themselves, attach the data and only then
 * call parseTextString, because the reader chooses its source from what the entity holds at that
 * moment. The last tests cover reading one argument from a stream, and empty contents.
 */
#include "ContentsTestSupport.h"

#include "notes/LuNoteContents.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/geometry/OdGeConstants.h"

#include <QTextStream>

#include <gmock/gmock.h>

using namespace testing;

namespace {

using ContentsReader = NoteContentsTest;

TEST_F(ContentsReader, GivesGroupsTheirStyleLevelByLevel)
{
    const CLuNoteEditorPtr editor = readContents(R"({\C1;red}\PPlain)");
    EXPECT_EQ(textOf(*editor), "red|Plain");
    // A paragraph end is a glyph too: red takes 0 to 2, the end is 3, and the P of Plain is 4.
    const auto glyphs = glyphsOf(*editor);
    EXPECT_EQ(glyphs[0]->m_color, OdCmColor::fromIndex(1));
    EXPECT_TRUE(glyphs[4]->m_color.isByLayer());

    const CLuNoteEditorPtr nested = readContents(R"({\C1;a{\C3;b}c}d)");
    const auto colors = glyphsOf(*nested);
    EXPECT_EQ(colors[0]->m_color, OdCmColor::fromIndex(1));
    EXPECT_EQ(colors[1]->m_color, OdCmColor::fromIndex(3));
    EXPECT_EQ(colors[2]->m_color, OdCmColor::fromIndex(1)) << "the inner group gives back the outer one's colour";
    EXPECT_TRUE(colors[3]->m_color.isByLayer()) << "the outer group gives back the colour from before it";

    // The second closing brace has no group to end and must not upset the reader. The third ends
    // none either, but takes back the colour 3 set outside any group, so c is by layer.
    const CLuNoteEditorPtr surplus = readContents(R"({\C1;a}}\C3;b}c)");
    const auto after = glyphsOf(*surplus);
    ASSERT_THAT(after, SizeIs(3));
    EXPECT_EQ(after[1]->m_color, OdCmColor::fromIndex(3));
    EXPECT_TRUE(after[2]->m_color.isByLayer()) << "a surplus closing brace gives back the look outside every group";
}

TEST_F(ContentsReader, GivesAStackItsSizeAndTheTextAfterItsGroupTheSizeBefore)
{
    // The factor 0.7 would make the text 2.5 * 0.7 = 1.75 high. Directly before a stack it is
    // taken as the stack's percentage instead, so the glyph keeps height 2.5 and gets 70 percent.
    const CLuNoteEditorPtr editor = readContents(R"(x{\H0.7x;\S1/2;}y)");
    const auto glyphs = glyphsOf(*editor);
    ASSERT_THAT(glyphs, SizeIs(3));
    EXPECT_EQ(glyphs[1]->m_glyphType, CLuNoteGlyph::kStack);
    EXPECT_EQ(glyphs[1]->m_text, "1/2");
    EXPECT_DOUBLE_EQ(glyphs[1]->m_textStyle.textSize(), 2.5);
    EXPECT_DOUBLE_EQ(glyphs[1]->m_stackPercent, 70);
    EXPECT_DOUBLE_EQ(glyphs[2]->m_textStyle.textSize(), 2.5);
    EXPECT_TRUE(editor->isEditorHasStack()) << "so that the writer writes the stack alignment";

    // Text between the stack and the brace keeps the group's size; the text after the brace has the size from before
    // the group, as the drawing draws it.
    const CLuNoteEditorPtr grouped = readContents(R"({\H0.7x;\S1/2;abc}d)");
    const auto after = glyphsOf(*grouped);
    // Glyph 0 is the stack, 1 to 3 are abc at 1.75, and 4 is the d after the brace.
    EXPECT_DOUBLE_EQ(after[1]->m_textStyle.textSize(), 1.75);
    EXPECT_DOUBLE_EQ(after[4]->m_textStyle.textSize(), 2.5);
}

TEST_F(ContentsReader, NeverDividesAStackByAHeightFactorOfZero)
{
    // An empty height, an absolute 0 and a factor of 0 are all passed over. The full height is
    // found by dividing by the factor, so a zero let through would give a height or percentage
    // that is not finite.
    for (const char* contents : {R"({\H;\S1/2;}x)", R"({\H0;\S1/2;}x)", R"({\H0x;\S1/2;}x)"}) {
        const CLuNoteEditorPtr editor = readContents(contents);
        const auto glyphs = glyphsOf(*editor);
        ASSERT_THAT(glyphs, SizeIs(2)) << contents;
        EXPECT_DOUBLE_EQ(glyphs[0]->m_textStyle.textSize(), 2.5) << contents;
        EXPECT_DOUBLE_EQ(glyphs[1]->m_textStyle.textSize(), 2.5) << contents;
        EXPECT_TRUE(std::isfinite(glyphs[0]->m_stackPercent)) << contents;
    }
}

TEST_F(ContentsReader, ReadsHeightsAbsoluteAndRelative)
{
    // The X that marks a factor may be a capital: 2 * 2.5 = 5.
    const CLuNoteEditorPtr relative = readContents(R"(a\H2X;b)");
    EXPECT_DOUBLE_EQ(glyphsOf(*relative)[1]->m_textStyle.textSize(), 5);
    EXPECT_TRUE(relative->m_relativeHeights);
    // An infinite factor is ignored, so c keeps the absolute height 2, and the heights of this
    // note do not count as relative.
    const CLuNoteEditorPtr absolute = readContents(R"(a\H2;b\Hinfx;c)");
    EXPECT_DOUBLE_EQ(glyphsOf(*absolute)[2]->m_textStyle.textSize(), 2);
    EXPECT_FALSE(absolute->m_relativeHeights);
}

TEST_F(ContentsReader, ReadsCharacterCodes)
{
    // Each code stays in force for the text after it, so d still has all that was set for c, with
    // the font on top.
    const CLuNoteEditorPtr editor =
        readContents(R"(\Q350;a\Q80;b\c16711680;\W0.5;\T1.2;\L\O\Kc\fArial|b1|i0|c0|p34;d)");
    const auto glyphs = glyphsOf(*editor);
    // Angles above the half turn are read as negative: 350 - 360 = -10 degrees. 80 stays as it is.
    EXPECT_NEAR(glyphs[0]->m_textStyle.obliquingAngle(), -10 * kPi / 180, 1e-12);
    EXPECT_NEAR(glyphs[1]->m_textStyle.obliquingAngle(), 80 * kPi / 180, 1e-12);
    const OdGiTextStyle& c = glyphs[2]->m_textStyle;
    // The number is 255 * 65536. Blue is in the highest of the three bytes and red in the lowest,
    // so this is pure blue and not red.
    EXPECT_EQ(glyphs[2]->m_color, OdCmColor(0, 0, 255));
    EXPECT_EQ(c.xScale(), 0.5);
    EXPECT_EQ(c.trackingPercent(), 1.2);
    EXPECT_TRUE(c.isUnderlined() && c.isOverlined() && c.isStriked());
    const OdTtfDescriptor& font = glyphs[3]->m_textStyle.ttfDescriptor();
    EXPECT_EQ(font.typeface(), QString("Arial"));
    EXPECT_TRUE(font.isBold());
    EXPECT_FALSE(font.isItalic());
    EXPECT_EQ(font.pitchAndFamily(), 34);
}

TEST_F(ContentsReader, DecodesEscapesAndDropsUnknownCodes)
{
    const std::pair<const char*, const char*> cases[] = {
        {R"(\\\{\}a)", "\\{}a"},
        {R"(50%%d %%p%%c)", "50\u00B0 \u00B1\u2300"},
        {R"(%%C%%%c)", "%%C%%%c"},
        {R"({100%}x)", "100%x"},
        {R"(50%\Pa)", "50%|a"},
        {R"(\U+00E9t\u+00e9)", "\u00E9t\u00E9"},
        {R"(\U00E9)", "0E9"},
        // A column break ends the paragraph in the editor, which shows one column.
        {R"(a\Nb\Zc)", "a|bc"},
        {"a\nb", "a|b"},
        {R"(a\~b)", "a\u00A0b"},
        // "^" and a letter for a control character, as the drawing reads them; not across a code.
        {"a^Ib^Jc^ d^Me^2", "a\tb|c^de^2"},
        {R"(1.5^\II)", "1.5^I"},
        {"a^I", "a\t"},
        {"a^", "a^"},
    };
    for (const auto& [contents, text] : cases)
        EXPECT_EQ(textOf(*readContents(contents)), text) << contents;
}

TEST_F(ContentsReader, KeepsASurrogatePairAsOneGlyphAndCarriesALoneOne)
{
    const CLuNoteEditorPtr paired = readContents(R"(\U+D83D\U+DE00x)");
    // Two codes of four digits make one character outside the basic plane, which has to be a
    // single glyph so that the caret cannot stand in its middle.
    const auto pair = glyphsOf(*paired);
    ASSERT_THAT(pair, SizeIs(2));
    EXPECT_EQ(pair[0]->m_text, QString::fromUcs4(U"\U0001F600"));
    // A pair typed into the text, last in it.
    const CLuNoteEditorPtr last = readContents(QString::fromUcs4(U"x\U0001F600"));
    const auto end = glyphsOf(*last);
    ASSERT_THAT(end, SizeIs(2));
    EXPECT_EQ(end[1]->m_text, QString::fromUcs4(U"\U0001F600"));
    // The x is no second half for the pair, so the first half becomes a glyph of its own and the x
    // is not swallowed.
    const CLuNoteEditorPtr alone = readContents(R"(\U+D83Dx)");
    const auto lone = glyphsOf(*alone);
    ASSERT_THAT(lone, SizeIs(2));
    EXPECT_EQ(lone[0]->m_text, QString(QChar(0xD83D)));
}

TEST_F(ContentsReader, ReadsTheFirstParagraphCodesUnitAndItsItems)
{
    // The x says that the numbers are in text heights, here 2. The first line starts at 3 - 3 = 0
    // and the others at 3 heights, or 6 units. Indents are kept in heights, hence the factor in
    // the checks, but tabs are kept in units: 4, 8 and 12 become 8, 16 and 24.
    const CLuNoteEditorPtr editor = readContents(R"(\pxi-3,l3,t4,D.8,c12;a)", CLuNoteEditor::kMText, 2);
    const CLuNoteLine& line = *editor->lineAt(0);
    EXPECT_TRUE(editor->m_indentsInTextHeights);
    EXPECT_NEAR(line.getIndent() * 2, 0, 1e-9);
    EXPECT_NEAR(line.getLeft() * 2, 6, 1e-9);
    EXPECT_EQ(line.tabPositions(),
              (CLuTabulationArray{
                  {8, CLuTabulation::kLeft}, {16, CLuTabulation::kDecimalPoint}, {24, CLuTabulation::kCenter}}));
    // Only the first paragraph code decides the unit. It has no x here, so the x of the second
    // paragraph changes nothing.
    EXPECT_FALSE(readContents(R"(\pl3;a\P\pxl1;b)")->m_indentsInTextHeights);
    EXPECT_EQ(readContents(R"(\pqd;a)")->lineAt(0)->lineParaAlignment(), CLuNoteLine::kDistributed);
}

// The drawing takes a paragraph number beyond any real text, or none at all, as 0: so does the editor, which would
// otherwise lay the paragraph out nowhere.
TEST_F(ContentsReader, TakesAParagraphNumberThatIsNoneOrBeyondAnyTextAsZero)
{
    // The strings go through first-line, left and right indent, line spacing, space before and
    // after, and tabs. The value 1e30 is finite but too large for a place in any text, so testing
    // for finite numbers alone would let it through.
    for (const char* contents :
         {R"(\pxinan;ab)", R"(\pxlinf;ab)", R"(\pxr-inf;ab)", R"(\pxi1e30;ab)", R"(\pxsenan;a\Pb)", R"(\pxsminf;a\Pb)",
          R"(\pxbinf,anan;a\Pb)", R"(\pxtnan,inf;a	b)"}) {
        const CLuNoteEditorPtr editor = readContents(contents);
        // The lines are laid out again so that the glyph positions checked below come from the
        // numbers just read.
        editor->recalculateLines();
        const CLuNoteLine& line = *editor->lineAt(0);
        EXPECT_EQ(line.getIndent(), 0) << contents;
        EXPECT_EQ(line.getLeft(), 0) << contents;
        EXPECT_EQ(line.getRight(), 0) << contents;
        EXPECT_EQ(line.lineSpacingFactor(), 0) << contents;
        EXPECT_EQ(line.spaceBefore() + line.spaceAfter(), 0) << contents;
        for (const CLuTabulation& tab : line.tabPositions()) {
            EXPECT_EQ(tab.position, 0) << contents;
        }
        for (const CLuNoteGlyph* glyph : glyphsOf(*editor)) {
            EXPECT_TRUE(std::isfinite(glyph->m_position.x) && std::isfinite(glyph->m_position.y)) << contents;
        }
    }
}

TEST_F(ContentsReader, StartsTheFirstLineAtALeftIndentReadAlone)
{
    const CLuNoteEditorPtr editor = readContents(R"(\pxl3;a)", CLuNoteEditor::kMText, 1);
    EXPECT_NEAR(editor->lineAt(0)->getLeft(), 3, 1e-9);
    // The first-line indent is given relative to the left one but kept from the frame's edge. With
    // none given it is 3 + 0 = 3, and not 0.
    EXPECT_NEAR(editor->lineAt(0)->getIndent(), 3, 1e-9) << "the drawing shows the first line at 3";
}

TEST_F(ContentsReader, MakesAListOfALabelBeforeATab)
{
    // The label and its tab become one prefix glyph at the start of the line. The counter is kept
    // without its full stop, and m_parsedCounter marks it as taken from the text.
    const CLuNoteEditorPtr numbered = readContents("1.\tItem");
    const CLuNoteLine& line = *numbered->lineAt(0);
    EXPECT_EQ(line.m_listType, CLuNoteLine::kNumbered);
    EXPECT_EQ(line.bulletInc(), "1");
    EXPECT_TRUE(line.m_parsedCounter);
    EXPECT_EQ(textOf(*numbered), "1.\tItem");
    EXPECT_EQ(line.glyphAt(0)->m_glyphType, CLuNoteGlyph::kListPrefix);

    const CLuNoteEditorPtr lettered = readContents("aa.\tx");
    EXPECT_EQ(lettered->lineAt(0)->m_listType, CLuNoteLine::kLowerLetters);
    EXPECT_EQ(lettered->lineAt(0)->bulletInc(), "aa") << "the whole label is the counter";
    const CLuNoteEditorPtr capitals = readContents("AB.\tx");
    EXPECT_EQ(capitals->lineAt(0)->m_listType, CLuNoteLine::kUpperLetters);
    EXPECT_EQ(capitals->lineAt(0)->bulletInc(), "AB");

    for (const char* bullet : {"\u2022\tItem", "\u00B7\tItem"}) {
        const CLuNoteEditorPtr bulleted = readContents(QString::fromUtf8(bullet));
        EXPECT_EQ(bulleted->lineAt(0)->m_listType, CLuNoteLine::kBulleted) << bullet;
        EXPECT_EQ(textOf(*bulleted), bullet) << "the bullet is kept as it was";
    }
    // After a bullet the blanks before the text go; after a number they are the text's own.
    EXPECT_EQ(textOf(*readContents(QString::fromUtf8("\u2022\t  Item"))), "\u2022\tItem");
    EXPECT_EQ(textOf(*readContents("1.\t  Item")), "1.\t  Item");

    // A table cell has no lists, so the label stays ordinary text and its tab turns into a blank.
    const CLuNoteEditorPtr cell = readContents("1.\tItem", CLuNoteEditor::kTableCell);
    EXPECT_EQ(cell->lineAt(0)->m_listType, CLuNoteLine::kNoList);
    EXPECT_EQ(textOf(*cell), "1. Item");

    // The codes stand before the bullet, so they would apply to the prefix as well. They are taken
    // off it but stay on the text that follows.
    const CLuNoteEditorPtr decorated = readContents(QString::fromUtf8("\\L\\O\\K\u2022\tItem"));
    const CLuNoteGlyph& prefix = *decorated->lineAt(0)->glyphAt(0);
    ASSERT_EQ(prefix.m_glyphType, CLuNoteGlyph::kListPrefix);
    EXPECT_FALSE(prefix.m_textStyle.isUnderlined() || prefix.m_textStyle.isOverlined() ||
                 prefix.m_textStyle.isStriked())
        << "a bullet is drawn plain whatever the text after it";
    EXPECT_TRUE(decorated->lineAt(0)->glyphAt(1)->m_textStyle.isOverlined());
}

TEST_F(ContentsReader, TellsWhetherTheCaretsListItemGoesOnFromTheItemBeforeIt)
{
    struct Case {
        const char* contents;
        int caretLine;
        bool goesOn;
    };
    // Going on means having the next counter after the last item of the same kind. A plain
    // paragraph or an item of another kind between them does not break the run: b follows a across
    // 1. After 1 only 2 would go on, so 5 does not. A number with only a bullet before it counts
    // as going on, and so does the first item of the text, even at 3.
    for (const auto& [contents, caretLine, goesOn] : {
             Case{"1.\ta\\Px\\P2.\tb", 2, true},
             Case{"1.\ta\\P5.\tb", 1, false},
             Case{"a.\ta\\P1.\tb\\Pb.\tc", 2, true},
             Case{"\u2022\ta\\P2.\tb", 1, true},
             Case{"3.\ta", 0, true},
         }) {
        const CLuNoteEditorPtr editor = readContents(QString::fromUtf8(contents));
        // The answer is for the line with the caret, so the cursor has to be put there first.
        editor->m_cursor.setLine(caretLine);
        EXPECT_EQ(editor->IsBulletStart(), goesOn) << contents;
    }
}

TEST_F(ContentsReader, KeepsTextThatOnlyLooksLikeALabel)
{
    // Each text has a tab, and most a full stop before it, but what precedes the tab is not a lone
    // counter: there are other words, two numbers, a letter mixed with a digit, text before an
    // earlier tab, or no closing full stop.
    for (const char* text : {"see note.\tx", "NOTE 1.\tx", "1 2.\tx", "A1.\tx", "x\t1.\ty", "1.2\tx"}) {
        const CLuNoteEditorPtr editor = readContents(text);
        EXPECT_EQ(editor->lineAt(0)->m_listType, CLuNoteLine::kNoList) << text;
        EXPECT_EQ(textOf(*editor), text) << "nothing of it is lost";
    }
}

TEST_F(ContentsReader, TakesALabelOnlyAtTheStartOfItsParagraph)
{
    // The colour code starts a new run of text, and in that run the label does come first. It is
    // the place in the paragraph that counts, where ab stands before it.
    const CLuNoteEditorPtr editor = readContents("ab{\\C1;1.\tx}");
    EXPECT_EQ(editor->lineAt(0)->m_listType, CLuNoteLine::kNoList);
    EXPECT_EQ(textOf(*editor), "ab1.\tx");
}

TEST_F(ContentsReader, ShowsEachFieldAsOneGlyphWithItsChild)
{
    // The contents hold the text as last shown, but the field attached below is what gets read, so
    // the 42 does not have to match anything.
    const OdDbMTextPtr mtext = mtextWith("Total: 42 and ");
    const OdDbFieldPtr first = odNew<OdDbField>();
    first->setFieldCode("\\AcVar Date");
    const OdDbFieldPtr empty = odNew<OdDbField>();
    empty->setFieldCode("\\AcVar Nothing");
    // The number after _FldIdx is a place in this array, so the order here decides which child
    // each mark stands for.
    const OdDbFieldArray children = {first, empty};
    const OdDbFieldPtr text = odNew<OdDbField>();
    text->setFieldCode("Total: %<\\_FldIdx 0>% and %<\\_FldIdx 1>%", OdDbField::kTextField, &children);
    mtext->setField("TEXT", text);

    const CLuNoteEditorPtr editor = editorFor(mtext);
    editor->parseTextString();
    const auto glyphs = glyphsOf(*editor);
    const auto fields = std::count_if(glyphs.begin(), glyphs.end(), [](const CLuNoteGlyph* glyph) {
        return glyph->m_glyphType == CLuNoteGlyph::kField;
    });
    EXPECT_EQ(fields, 2);
    ASSERT_THAT(editor->m_fields, SizeIs(2));
    // The editor keeps the children themselves and not copies, in the order of their marks.
    EXPECT_EQ(editor->m_fields[0], text->getChild(0));
    EXPECT_EQ(editor->m_textField, text);
    EXPECT_THAT(textOf(*editor), HasSubstr("Total: "));
    EXPECT_THAT(textOf(*editor), EndsWith(" and ----")) << "an empty value shows as four dashes";
}

TEST_F(ContentsReader, GivesAFieldTheLookThatTheCodesBeforeItSet)
{
    const OdDbMTextPtr mtext = mtextWith("a42");
    const OdDbFieldPtr child = odNew<OdDbField>();
    child->setFieldCode("\\AcVar Date");
    const OdDbFieldArray children = {child};
    const OdDbFieldPtr text = odNew<OdDbField>();
    // Both codes come before the mark, so the field's glyph has height 2 * 2.5 = 5 and colour 1,
    // as a letter in its place would.
    text->setFieldCode("a\\H2x;\\C1;%<\\_FldIdx 0>%", OdDbField::kTextField, &children);
    mtext->setField("TEXT", text);

    const CLuNoteEditorPtr editor = editorFor(mtext);
    editor->parseTextString();
    const CLuNoteGlyph* field = glyphsOf(*editor).back();
    ASSERT_EQ(field->m_glyphType, CLuNoteGlyph::kField);
    EXPECT_DOUBLE_EQ(field->m_textStyle.textSize(), 5);
    EXPECT_EQ(field->m_color.colorIndex(), 1);
}

TEST_F(ContentsReader, KeepsFieldMarksThatStartNoFieldAsTextWithTheirCodes)
{
    // A typed "%<" before the field, and a "%<" ... ">%" of typed text after it, for which the note has no field.
    const OdDbMTextPtr mtext = mtextWith("");
    const OdDbFieldPtr date = odNew<OdDbField>();
    date->setFieldCode("\\AcVar Nothing");
    const OdDbFieldArray children = {date};
    const OdDbFieldPtr text = odNew<OdDbField>();
    // Only the mark with _FldIdx names a child. The codes inside the last pair of marks still
    // work, so its \P ends the paragraph between c and d.
    text->setFieldCode("%<x %<\\_FldIdx 0>% %<c\\Pd>%", OdDbField::kTextField, &children);
    mtext->setField("TEXT", text);

    const CLuNoteEditorPtr editor = editorFor(mtext);
    editor->parseTextString();
    EXPECT_EQ(textOf(*editor), "%<x ---- %<c|d>%");
    ASSERT_THAT(editor->m_fields, SizeIs(1));
}

TEST_F(ContentsReader, ReadsTheContentsOfANoteWhoseTextFieldIsErased)
{
    const OdDbMTextPtr mtext = mtextWith("now");
    const OdDbFieldPtr text = odNew<OdDbField>();
    text->setFieldCode("before");
    mtext->setField("TEXT", text);
    // The field is still attached but erased, so its text "before" must not appear. The reader
    // falls back to the contents and leaves m_textField null.
    ASSERT_EQ(text->erase(), eOk);
    const CLuNoteEditorPtr editor = editorFor(mtext);
    editor->parseTextString();
    EXPECT_EQ(textOf(*editor), "now");
    EXPECT_FALSE(editor->m_textField);
}

TEST_F(ContentsReader, EndsAKeptStackGroupAtItsSemicolon)
{
    // The xdata of a multiline attribute definition keeps the text without its braces.
    const OdDbMTextPtr mtext = mtextWith("x");
    const OdDbFieldPtr text = odNew<OdDbField>();
    text->setFieldCode("x");
    mtext->setField("TEXT", text);
    // Contents and field both say only x, so the three glyphs found below can come from nowhere
    // but this xdata, which goes first for a multiline attribute.
    mtext->setXData(OdResBufBuilder()
                        .add(OdResBuf::kDxfRegAppName, OdString("PE_ATTDEFXDATA_MTEXTCONTENT"))
                        .add(OdResBuf::kDxfXdAsciiString, OdString("MTEXTCONTENT"))
                        .add(OdResBuf::kDxfXdAsciiString, OdString("a\\H0.7x;\\S1/2;b"))
                        .first());
    const CLuNoteEditorPtr editor = editorFor(mtext, CLuNoteEditor::kMultilineAttribute);
    editor->parseTextString();
    const auto glyphs = glyphsOf(*editor);
    ASSERT_THAT(glyphs, SizeIs(3));
    EXPECT_EQ(glyphs[1]->m_glyphType, CLuNoteGlyph::kStack);
    // Without a brace nothing else ends the factor 0.7. If it ran on, b would be read at 1.75 and,
    // after one more edit, at 1.225.
    EXPECT_DOUBLE_EQ(glyphs[2]->m_textStyle.textSize(), 2.5) << "not 70 % of it, shrinking again at every edit";
}

// Dimension text read from its dimension's field shows the measurement as the dimension's own, so that it is written
// back as the measurement and follows the geometry; the text of any other owner, and with no measurement, is text.
TEST_F(ContentsReader, ReadsTheMeasurementInTheFieldTextOfADimensionAsTheDimensionsOwn)
{
    struct Case {
        bool dimension;
        const char* measurement;
        long placeholders;
    };
    // The measurement is looked for in the field's text, and where it is found it becomes one
    // placeholder glyph. An empty measurement would match at any place, so it must yield none, and
    // an attribute gets none even though its text has the same number.
    for (const Case& row : {Case{true, "12.50", 1}, Case{true, "", 0}, Case{false, "12.50", 0}}) {
        SCOPED_TRACE(std::string(row.dimension ? "dimension " : "attribute ") + row.measurement);
        const OdDbEntityPtr owner = row.dimension ? OdDbEntityPtr(OdDbRotatedDimension::createObject())
                                                  : OdDbEntityPtr(OdDbAttributeDefinition::createObject());
        // The owner has to be in the database before its handle is read, for only then does it
        // have one. The editor is given nothing but that handle to find the owner and its field.
        database()->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(owner);
        const OdDbFieldPtr text = odNew<OdDbField>();
        text->setFieldCode("Length 12.50 mm", OdDbField::kTextField);
        owner->setField("TEXT", text);

        m_entities.push_back(mtextWith("12.50"));
        const CLuNoteEditorPtr editor = editorFor(m_entities.back(), CLuNoteEditor::kDimensionText);
        editor->m_database = database();
        editor->m_ownerHandle = owner->objectId().getHandle();
        editor->m_measurementText = row.measurement;
        editor->m_modes.reading = true;
        editor->parseTextString();
        editor->m_modes.reading = false;
        EXPECT_EQ(editor->m_textField, text);
        // The text reads the same in all three cases. Only the glyph types tell a measurement from
        // typed digits.
        EXPECT_EQ(textOf(*editor), "Length 12.50 mm");
        const auto glyphs = glyphsOf(*editor);
        EXPECT_EQ(
            std::count_if(glyphs.begin(), glyphs.end(),
                          [](const CLuNoteGlyph* glyph) { return glyph->m_glyphType == CLuNoteGlyph::kPlaceholder; }),
            row.placeholders);
    }
}

TEST_F(ContentsReader, ReadsAnArgumentUpToItsEnd)
{
    QString text = "12.5;rest";
    // The closing character is taken from the stream but left out of the value, so reading goes on
    // right after it.
    QTextStream stream(&text);
    EXPECT_EQ(CLuNoteEditor::getTagValue(stream, ';'), "12.5");
    EXPECT_EQ(stream.readAll(), "rest");
    QString field = "\\_FldIdx 0>%tail";
    QTextStream fieldStream(&field);
    // For a percent sign the argument ends only at ">%". The ">" stays in the value and the "%" is
    // consumed.
    EXPECT_EQ(CLuNoteEditor::getTagValue(fieldStream, '%'), "\\_FldIdx 0>");
    EXPECT_EQ(fieldStream.readAll(), "tail");
    QString value = "a%b>%";
    QTextStream valueStream(&value);
    // The first percent sign has no ">" before it, so it belongs to the value.
    EXPECT_EQ(CLuNoteEditor::getTagValue(valueStream, '%'), "a%b>");
    QString open = "a%b";
    QTextStream openStream(&open);
    // With no end in sight the whole rest is the value, and the reading stops at the end of the
    // stream.
    EXPECT_EQ(CLuNoteEditor::getTagValue(openStream, '%'), "a%b");
}

TEST_F(ContentsReader, LeavesAnEditorEmptyForEmptyContents)
{
    const CLuNoteEditorPtr editor = readContents("");
    EXPECT_THAT(glyphsOf(*editor), IsEmpty());
    // Reading must leave the layout switched on even when there was nothing to read, or text typed
    // later would not be laid out.
    EXPECT_TRUE(editor->m_layout.enabled());
}

} // namespace
