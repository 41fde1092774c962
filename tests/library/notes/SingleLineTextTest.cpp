/*
 * Checks how an editor for single-line text reads the string of a Text in the drawing and writes
 * its lines back, one Text for a line. editorForText() puts a Text into the drawing and binds an
 * editor to it; the tests fill the editor with parseTextString() or read(), then call
 * markClosing() and buildTextString(), in that order. A last line that holds something goes back
 * into the edited Text, and the lines above it become new Texts. That is why many tests search the
 * drawing's entities by string instead of looking at the edited Text alone.
 */
#include "ContentsTestSupport.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGeConstants.h"

#include "support/sdk/Matchers.h"

#include <gmock/gmock.h>

#include <map>

using namespace testing;

namespace {

class SingleLineText : public NoteContentsTest {
protected:
    /// A Text in the drawing at (10, 20), 2.5 high, and an editor bound to it.
    CLuNoteEditorPtr editorForText(const QString& string)
    {
        text = odNew<OdDbText>();
        text->setDatabaseDefaults(database());
        text->setPosition({10, 20, 0});
        text->setHeight(2.5);
        text->setTextString(string);
        database()->AppendToActiveBlock(text);
        CLuNoteEditorPtr editor = editorFor(text, CLuNoteEditor::kSingleLineText);
        // The style is handed over once, here. A test that gives the Text another style later has
        // to set it on the editor as well.
        editor->m_textStyleId = text->textStyle();
        editor->m_modes.reading = true;
        return editor;
    }

    /// The Texts of model space, by their strings, with their positions.
    std::vector<std::pair<std::string, OdGePoint3d>> texts() const
    {
        std::vector<std::pair<std::string, OdGePoint3d>> all;
        for (const OdDbEntityPtr& entity : TestDrawing(database()).entities()) {
            if (const OdDbTextPtr each = OdDbText::cast(entity))
                all.emplace_back(each->textString().toStdString(), each->position());
        }
        return all;
    }

    // The Text made by the latest editorForText() call. A second call replaces it here, but the
    // earlier Text stays in the drawing, so tests that list the drawing's Texts in a loop erase
    // the old ones first.
    OdDbTextPtr text;
};

TEST_F(SingleLineText, KeepsAnEscapedPercentSignOneGlyphSoThatItStaysOne)
{
    const CLuNoteEditorPtr editor = editorForText("50%%%d %%%%%%c");
    editor->parseTextString();
    EXPECT_EQ(textOf(*editor), "50%%%d %%%%%%c");
    // Each "%%%" is one glyph: 5, 0, the sign, d, the space, two more signs and c make eight.
    EXPECT_THAT(glyphsOf(*editor), SizeIs(8));
    editor->markClosing();
    editor->buildTextString();
    EXPECT_EQ(text->textString(), "50%%%d %%%%%%c") << "not a degree sign and a diameter sign";

    // Within what a note would read as a code, too: a Text has none.
    const CLuNoteEditorPtr coded = editorForText(R"(\pq%%%ox;\S%%%k;)");
    coded->parseTextString();
    coded->markClosing();
    coded->buildTextString();
    EXPECT_EQ(text->textString(), R"(\pq%%%ox;\S%%%k;)") << "not an overline and a strike-through";
}

TEST_F(SingleLineText, WritesAnEscapedLineFeedBackAsItsEscapeNotAsALineOfTheFile)
{
    const CLuNoteEditorPtr editor = editorForText(R"( \U+000ARC \U+00E9)");
    editor->parseTextString();
    editor->markClosing();
    editor->buildTextString();
    // The two escapes fare differently: U+00E9 comes back as the letter itself, while U+000A stays
    // six characters of escape plus its backslash, so the string holds no real line feed.
    EXPECT_EQ(text->textString(), " \\U+000ARC \u00E9");
}

TEST_F(SingleLineText, KeepsAFieldMarkThatStartsNoFieldAsTextAndAFieldCodeReadAsText)
{
    // A "%<" typed before the field of a Text that has one.
    CLuNoteEditorPtr editor = editorForText("");
    const OdDbFieldPtr child = odNew<OdDbField>();
    child->setFieldCode("\\AcVar Nothing");
    const OdDbFieldArray children = {child};
    const OdDbFieldPtr field = odNew<OdDbField>();
    // The first "%<" opens nothing, and the inner code points to the child field by its index, 0.
    field->setFieldCode("%<x %<\\_FldIdx 0>%", OdDbField::kTextField, &children);
    text->setField("TEXT", field);
    editor->parseTextString();
    // The stray mark stays as it was typed, and four dashes stand where the child field is.
    EXPECT_EQ(textOf(*editor), "%<x ----");

    // A Text without fields shows a field code as it stands.
    editor = editorForText("a %<\\AcVar Date>%");
    editor->parseTextString();
    EXPECT_EQ(textOf(*editor), "a %<\\AcVar Date>%");
    editor->markClosing();
    editor->buildTextString();
    // Writing must not turn the text into a field either, although it looks like the code of one.
    EXPECT_FALSE(text->hasFields());
    EXPECT_EQ(text->textString(), "a %<\\AcVar Date>%");
}

TEST_F(SingleLineText, WritesEveryLineOneBelowTheOtherWhereverTheCaretIs)
{
    // In the world's coordinates and in a coordinate system moved away from them.
    for (const OdGePoint3d& origin : {OdGePoint3d::kOrigin, OdGePoint3d(100, 50, 0)}) {
        const OdDbObjectPtr viewport = database()->activeViewportId().openObject(OdDb::kForWrite);
        viewport->queryX<OdAbstractViewPE>()->setUcs(viewport, {origin});
        // Clears out what the previous turn wrote; otherwise the second turn would find the first
        // three Texts beside its own. An entity has to be open for writing before it can be
        // erased.
        for (const OdDbEntityPtr& entity : TestDrawing(database()).entities()) {
            entity->upgradeOpen();
            entity->erase();
        }
        const CLuNoteEditorPtr editor = editorForText("");
        read(*editor, "A\nB\nC");
        const double pitch = editor->lineAt(0)->m_lineHeight;
        ASSERT_GT(pitch, 0);
        // Moves the caret to the very start, away from the last line, so that a placement reckoned
        // from the caret would show.
        editor->m_cursor.setLine(0);
        editor->m_cursor.setGlyph(0);
        editor->markClosing();
        editor->buildTextString();
        // The same world positions are expected in both turns, though the second has its origin at
        // (100, 50). With a pitch of 4 the lines would stand at y 20, 16 and 12.
        EXPECT_THAT(texts(),
                    UnorderedElementsAre(Pair("A", OdGePoint3d(10, 20, 0)), Pair("B", OdGePoint3d(10, 20 - pitch, 0)),
                                         Pair("C", OdGePoint3d(10, 20 - 2 * pitch, 0))))
            << "coordinates from " << origin.x << ", " << origin.y;
    }
}

TEST_F(SingleLineText, GivesTheTextsOfNewLinesTheStyleJustificationAndMirroringOfTheEditedOne)
{
    const auto table = database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite);
    const OdDbTextStyleTableRecordPtr record = odNew<OdDbTextStyleTableRecord>();
    record->setName("Titles");
    record->setFont("Liberation Serif", false, false, 0, 34);
    const OdDbObjectId style = table->add(record);

    const CLuNoteEditorPtr editor = editorForText("");
    text->mirrorInX(true);
    text->setTextStyle(style);
    text->setHorizontalMode(OdDb::kTextCenter);
    text->setVerticalMode(OdDb::kTextTop);
    text->setAlignmentPoint({10, 20, 0});
    // The start of a justified Text follows from its alignment point, so this comes after the
    // style, the modes and the point are set.
    text->adjustAlignment(database());
    // The editor holds the style and the attachment in fields of its own, so both are brought into
    // line with the changed Text.
    editor->m_textStyleId = style;
    editor->m_attachment = CLuNoteEditor::kTopCenter;
    read(*editor, "A\nB");
    editor->markClosing();
    editor->buildTextString();

    // Keyed by string, so the order of the entities does not matter. Texts with the same string
    // would fall together into one entry, which is why the lines differ.
    std::map<std::string, OdDbTextPtr> byString;
    for (const OdDbEntityPtr& entity : TestDrawing(database()).entities()) {
        if (const OdDbTextPtr each = OdDbText::cast(entity))
            byString[each->textString().toStdString()] = each;
    }
    ASSERT_THAT(byString, SizeIs(2));
    // These are references into the map. They stay valid when the next lookup adds an entry, as
    // std::map does not move its elements.
    const OdDbTextPtr& first = byString["A"];
    const OdDbTextPtr& second = byString["B"];
    // Looking up a string that no Text has would add a null pointer, which is caught here before
    // it is used.
    ASSERT_TRUE(first && second);
    for (const OdDbTextPtr& each : {first, second}) {
        EXPECT_EQ(each->textStyle(), style);
        EXPECT_EQ(each->horizontalMode(), OdDb::kTextCenter);
        EXPECT_EQ(each->verticalMode(), OdDb::kTextTop);
        EXPECT_TRUE(each->isMirroredInX()) << "it reads backwards";
    }
    EXPECT_TRUE(first->alignmentPoint().isEqualTo({10, 20, 0})) << "the first line stays where the text was";
    EXPECT_NEAR(second->alignmentPoint().x, 10, 1e-9);
    // The bound is 17.5: the second line must lie more than one text height below the first.
    EXPECT_LT(second->alignmentPoint().y, 20 - 2.5) << "the next line is held below it";
}

TEST_F(SingleLineText, MakesTheTextsOfNewLinesAnnotativeByAnAnnotativeStyle)
{
    const OdDbObjectId style = database()->getTextStyleStandardId();
    ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(style, true, true));
    const CLuNoteEditorPtr editor = editorForText("");
    // Makes the edited Text itself annotative first, since it was created without a call for that;
    // the next line confirms it.
    CLuObjectAnnotationContext::SetAnnotativeByStyle(text->objectId());
    ASSERT_TRUE(CLuObjectAnnotationContext::IsAnnotative(text->objectId()));
    read(*editor, "A\nB\nC");
    editor->markClosing();
    editor->buildTextString();

    std::vector<std::pair<std::string, bool>> annotative;
    for (const OdDbEntityPtr& entity : TestDrawing(database()).entities()) {
        if (const OdDbTextPtr each = OdDbText::cast(entity))
            annotative.emplace_back(each->textString().toStdString(),
                                    CLuObjectAnnotationContext::IsAnnotative(each->objectId()));
    }
    // C goes into the edited Text, which was annotative before. The new Texts of A and B must
    // become so through the writing.
    EXPECT_THAT(annotative, UnorderedElementsAre(Pair("A", true), Pair("B", true), Pair("C", true)));
}

TEST_F(SingleLineText, MakesTheTextsOfNewLinesFollowTheirStyleButNotBetweenTwoPoints)
{
    const OdDbObjectId style = database()->getTextStyleStandardId();
    // A row names the justification twice, as the editor's attachment and as the Text's two modes,
    // which have to agree. The last two values are the style's setting and what the new Texts are
    // expected to be.
    const struct {
        const char* justification;
        int attachment;
        OdDb::TextHorzMode horizontal;
        OdDb::TextVertMode vertical;
        bool styleAnnotative;
        bool annotative;
    } rows[] = {
        {"left", CLuNoteEditor::kBaseLeft, OdDb::kTextLeft, OdDb::kTextBase, true, true},
        {"top centre", CLuNoteEditor::kTopCenter, OdDb::kTextCenter, OdDb::kTextTop, true, true},
        {"aligned", CLuNoteEditor::kAligned, OdDb::kTextAlign, OdDb::kTextBase, true, false},
        {"fit", CLuNoteEditor::kFit, OdDb::kTextFit, OdDb::kTextBase, true, false},
        {"left in a plain style", CLuNoteEditor::kBaseLeft, OdDb::kTextLeft, OdDb::kTextBase, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.justification);
        for (const OdDbEntityPtr& entity : TestDrawing(database()).entities()) {
            entity->upgradeOpen();
            entity->erase();
        }
        // Set for every row, on or off, because the rows share one style and it would keep the
        // setting of the row before.
        CLuObjectAnnotationContext::SetAnnotative(style, row.styleAnnotative, true);
        ASSERT_EQ(CLuObjectAnnotationContext::IsAnnotative(style), row.styleAnnotative);
        const CLuNoteEditorPtr editor = editorForText("");
        text->setHorizontalMode(row.horizontal);
        text->setVerticalMode(row.vertical);
        // Aligned and fitted Texts run between two points, so their second one is put 20 to the
        // right of the position; the others are held at a single point.
        text->setAlignmentPoint(row.horizontal == OdDb::kTextAlign || row.horizontal == OdDb::kTextFit
                                    ? OdGePoint3d(30, 20, 0)
                                    : OdGePoint3d(10, 20, 0));
        text->adjustAlignment(database());
        editor->m_attachment = row.attachment;
        read(*editor, "A\nB\nC");
        editor->markClosing();
        editor->buildTextString();

        std::map<std::string, bool> annotative;
        for (const OdDbEntityPtr& entity : TestDrawing(database()).entities()) {
            // The edited Text is left out, so the map holds the new lines A and B but not C.
            if (const OdDbTextPtr each = OdDbText::cast(entity); each && each != text)
                annotative[each->textString().toStdString()] =
                    CLuObjectAnnotationContext::IsAnnotative(each->objectId());
        }
        EXPECT_THAT(annotative, ElementsAre(Pair("A", row.annotative), Pair("B", row.annotative)));
    }
}

TEST_F(SingleLineText, GivesEveryLineTheTurnAndWidthOfTheEditedOneInATurnedCoordinateSystem)
{
    const OdDbObjectPtr viewport = database()->activeViewportId().openObject(OdDb::kForWrite);
    OdGeVector3d xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d yAxis = OdGeVector3d::kYAxis;
    // Both axes turn by the same 30 degrees about Z and so stay at right angles.
    xAxis.rotateBy(kPi / 6, OdGeVector3d::kZAxis);
    yAxis.rotateBy(kPi / 6, OdGeVector3d::kZAxis);
    viewport->queryX<OdAbstractViewPE>()->setUcs(viewport, {{100, 50, 0}, xAxis, yAxis});

    const CLuNoteEditorPtr editor = editorForText("");
    editor->m_actualRotation = editor->m_rotation = 0.5;
    // As the tool bar makes the style narrower.
    editor->m_styles[1].setXScale(0.8);
    read(*editor, "A\nB\nC");
    editor->markClosing();
    editor->buildTextString();

    std::map<std::string, OdDbTextPtr> byString;
    for (const OdDbEntityPtr& entity : TestDrawing(database()).entities()) {
        if (const OdDbTextPtr each = OdDbText::cast(entity))
            byString[each->textString().toStdString()] = each;
    }
    ASSERT_THAT(byString, SizeIs(3));
    const OdDbTextPtr& last = byString["C"];
    ASSERT_EQ(last, text) << "the last line is the edited Text";
    EXPECT_DOUBLE_EQ(last->widthFactor(), 0.8);
    // The remainder folds whole turns away. The expected angle is about -0.0236, and a Text that
    // stores it as about 6.2596 is just as right.
    EXPECT_NEAR(std::remainder(last->rotation() - (0.5 - kPi / 6), 2 * kPi), 0, 1e-9)
        << "not along the user's X, it keeps its own turn";
    for (const char* line : {"A", "B"}) {
        const OdDbTextPtr& each = byString[line];
        ASSERT_TRUE(each) << line;
        EXPECT_NEAR(each->rotation(), last->rotation(), 1e-9) << line;
        EXPECT_DOUBLE_EQ(each->widthFactor(), last->widthFactor()) << line;
    }

    // An edit that leaves nothing typed keeps the string and writes the placement alone, turned as the others.
    const CLuNoteEditorPtr empty = editorForText("Kept");
    empty->m_actualRotation = empty->m_rotation = 0.5;
    // Nothing was parsed or read into this editor, so its one line is empty although the Text
    // holds a string.
    ASSERT_EQ(empty->lineCount(), 1);
    empty->markClosing();
    empty->buildTextString();
    EXPECT_EQ(text->textString(), "Kept");
    // The Text member is now the one with "Kept", while this reference into the map still leads to
    // the C of the first part.
    EXPECT_NEAR(text->rotation(), last->rotation(), 1e-9);
}

TEST_F(SingleLineText, PlacesEachLineOfAnAlignedTextBetweenItsOwnTwoPointsBelowTheLast)
{
    const CLuNoteEditorPtr editor = editorForText("");
    text->setHorizontalMode(OdDb::kTextAlign);
    text->setAlignmentPoint({30, 20, 0});
    text->adjustAlignment(database());
    editor->m_attachment = CLuNoteEditor::kAligned;
    read(*editor, "A\nB\nC");
    editor->markClosing();
    editor->buildTextString();

    std::map<std::string, std::pair<OdGePoint3d, OdGePoint3d>> byString;
    for (const OdDbEntityPtr& entity : TestDrawing(database()).entities()) {
        if (const OdDbTextPtr each = OdDbText::cast(entity))
            byString[each->textString().toStdString()] = {each->position(), each->alignmentPoint()};
    }
    ASSERT_THAT(byString, SizeIs(3));
    EXPECT_THAT(byString["A"].first, IsNear({10, 20})) << "the first line stays where the text was";
    EXPECT_THAT(byString["A"].second, IsNear({30, 20}));
    // Starts at the height of A and then takes that of the line just checked, so C has to lie
    // below B and not merely below A.
    double above = 20;
    for (const char* line : {"B", "C"}) {
        const auto& [position, alignment] = byString[line];
        EXPECT_NEAR(position.x, 10, 1e-9) << line;
        EXPECT_LT(position.y, above) << line;
        EXPECT_THAT(alignment, IsNear({position.x + 20, position.y})) << line << " spans the same width";
        above = position.y;
    }
}

TEST_F(SingleLineText, PlacesACentredTextAboutItsAlignmentPointWhateverItsNewLength)
{
    const CLuNoteEditorPtr editor = editorForText("");
    text->setHorizontalMode(OdDb::kTextCenter);
    text->setAlignmentPoint({30, 20, 0});
    text->adjustAlignment(database());
    editor->m_attachment = CLuNoteEditor::kBaseCenter;
    read(*editor, "a wider text");
    editor->markClosing();
    editor->buildTextString();

    // A reference Text that is not added to the drawing. It gets the same style, height, string
    // and centre, and its start is worked out by the library, so the test needs no width of its
    // own.
    const OdDbTextPtr alike = odNew<OdDbText>();
    alike->setDatabaseDefaults(database());
    alike->setPropertiesFrom(text);
    alike->setTextStyle(text->textStyle());
    alike->setHeight(text->height());
    alike->setHorizontalMode(OdDb::kTextCenter);
    alike->setTextString(text->textString());
    alike->setAlignmentPoint({30, 20, 0});
    // Runs last, because the start of a centred Text depends on the string and its height as well
    // as on the point.
    alike->adjustAlignment(database());
    EXPECT_THAT(text->alignmentPoint(), IsNear({30, 20}));
    EXPECT_THAT(text->position(), IsNear(alike->position())) << "its start moves with its length";
}

TEST_F(SingleLineText, WritesNoTextForAnEmptyLastLine)
{
    const CLuNoteEditorPtr editor = editorForText("");
    read(*editor, "A\n");
    ASSERT_EQ(editor->lineCount(), 2);
    editor->markClosing();
    editor->buildTextString();
    // The list must match as a whole, so an empty Text left in the drawing would fail here too.
    EXPECT_THAT(texts(), ElementsAre(Pair("A", OdGePoint3d(10, 20, 0))));
}

TEST_F(SingleLineText, KeepsTheNormalOfATurnedOverTextThatIsTurnedInItsPlane)
{
    const CLuNoteEditorPtr editor = editorForText("");
    text->setNormal(-OdGeVector3d::kZAxis);
    editor->m_hasText = true;
    // The editor is told the turned-over normal separately; setting it on the Text alone would not
    // change this field.
    editor->m_entityNormal = -OdGeVector3d::kZAxis;
    editor->m_actualRotation = 0.5;
    read(*editor, "A");
    editor->markClosing();
    editor->buildTextString();
    EXPECT_TRUE(text->normal().isEqualTo(-OdGeVector3d::kZAxis));
    // The angle is expected as 0.5, with its sign kept, although the normal points down.
    EXPECT_NEAR(text->rotation(), 0.5, 1e-9) << "it takes the editor's rotation";
}

TEST_F(SingleLineText, GivesTheTextOfANewLineWithAFieldAFieldOfItsOwn)
{
    const CLuNoteEditorPtr editor = editorForText("");
    const OdDbFieldPtr value = odNew<OdDbField>();
    value->setFieldCode("\\AcVar Date");
    editor->m_fields.append(value);
    read(*editor, "Date: ");
    editor->insert({"42", CLuNoteGlyph::kField, nullptr, CLuNoteInsertion::Source::Read});
    // The break puts the field on the first line, which is the one that goes into a new Text and
    // has to take the field along.
    read(*editor, "\nB");
    editor->markClosing();
    editor->buildTextString();

    OdDbTextPtr first;
    for (const OdDbEntityPtr& entity : TestDrawing(database()).entities()) {
        // Two lines were written, so the Text that is not the edited one is that of the first
        // line.
        if (const OdDbTextPtr each = OdDbText::cast(entity); each && each != text)
            first = each;
    }
    ASSERT_TRUE(first);
    const OdDbFieldPtr field = first->getField("TEXT");
    ASSERT_TRUE(field) << "the field of the first line goes with it";
    // The typed part stands in the code as it is, and the field is named by its index among the
    // children, 0 for the first.
    EXPECT_EQ(field->getFieldCode(OdDbField::kRawCode), "Date: %<\\_FldIdx 0>%");
    ASSERT_EQ(field->childCount(), 1);
    EXPECT_EQ(field->getChild(0), value);
    // What the field shows is the text's own string too, which the drawing's file keeps for any program to read.
    EXPECT_EQ(QString(first->textString()).toStdString(),
              QString(field->getFieldCode(OdDbField::kEvaluatedText)).toStdString());
    EXPECT_TRUE(QString(first->textString()).startsWith("Date: ")) << QString(first->textString()).toStdString();
    // "Date: " has six characters, so a longer string shows that a value follows, without naming
    // one that changes from day to day.
    EXPECT_GT(QString(first->textString()).size(), 6) << "with the date";
    EXPECT_FALSE(text->hasFields()) << "the last line has none";
    EXPECT_EQ(text->textString(), "B");
}

TEST_F(SingleLineText, WritesToggleCodesAndLeavesOutThoseThatCancel)
{
    const CLuNoteEditorPtr editor = editorForText("");
    read(*editor, "abc");
    for (int index = 0; index < 2; ++index) {
        OdGiTextStyle underlined = editor->lineAt(0)->glyphAt(index)->m_textStyle;
        underlined.setUnderlined(true);
        editor->lineAt(0)->glyphAt(index)->m_textStyle = underlined;
    }
    // Closing comes first: a line gives its %%U switches as text after this call, but not before
    // it.
    editor->markClosing();
    editor->buildTextString();
    // Between a and b, ending and beginning the underline would cancel out, so the result is not
    // "%%Ua%%U%%Ub%%Uc".
    EXPECT_EQ(text->textString(), "%%Uab%%Uc");
}

TEST_F(SingleLineText, ReadsTheFieldsOfItsTextFieldAndWritesThemBack)
{
    const CLuNoteEditorPtr editor = editorForText("Price: 42");
    const OdDbFieldPtr child = odNew<OdDbField>();
    child->setFieldCode("\\AcVar Date");
    const OdDbFieldArray children = {child};
    const OdDbFieldPtr field = odNew<OdDbField>();
    field->setFieldCode("Price: %<\\_FldIdx 0>%", OdDbField::kTextField, &children);
    text->setField("TEXT", field);

    editor->parseTextString();
    // Reading puts the child into the editor's list, not the field around it; the text before it
    // becomes ordinary glyphs.
    ASSERT_THAT(editor->m_fields, ElementsAre(child));
    // The whole field is one glyph at the end of the text, not the characters "42" that the string
    // held.
    EXPECT_EQ(glyphsOf(*editor).back()->m_glyphType, CLuNoteGlyph::kField);
    EXPECT_TRUE(editor->hasSelection()) << "the whole text is selected";

    editor->markClosing();
    editor->buildTextString();
    const OdDbFieldPtr written = text->getField("TEXT");
    ASSERT_TRUE(written);
    // The code must come back as it was read, with the child again at index 0.
    EXPECT_EQ(written->getFieldCode(OdDbField::kRawCode), "Price: %<\\_FldIdx 0>%");
    EXPECT_EQ(written->childCount(), 1);
    EXPECT_EQ(QString(text->textString()).toStdString(),
              QString(written->getFieldCode(OdDbField::kEvaluatedText)).toStdString())
        << "the string follows the field, not the text it was read with";
}

} // namespace
