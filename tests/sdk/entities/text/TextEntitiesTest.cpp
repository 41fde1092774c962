/*
 * Checks how single-line texts, multi-line notes and attributes are placed, transformed, gripped,
 * exploded, split into columns, undone and carried through DXF files. Two factories build the
 * entities, and many expected figures rest on their numbers: alignment points 30 apart, a text
 * height of 2, and a note 15 wide, turned by 0.5 radians. The usual measure is the bounding
 * corners: a test takes them first, carries them through the matrix itself, changes the entity,
 * and compares the two sets without regard to order. Tests of undo, styles and blocks put their
 * entities into a drawing of their own, since those need a database. File tests write such a
 * drawing, read it into a new database, and compare the entities there with the originals.
 */
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/text/OdGiTextShape.h"
#include "sdk/text/OdMTextLayout.h"
#include "support/sdk/TestDrawing.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using namespace OdDb;

// Gives 15 pairs: aligned, middle and fitted with the baseline alone, then left, center and right
// with four vertical modes each.
std::vector<std::pair<TextHorzMode, TextVertMode>> justifications()
{
    std::vector<std::pair<TextHorzMode, TextVertMode>> all = {
        {kTextAlign, kTextBase}, {kTextMid, kTextBase}, {kTextFit, kTextBase}};
    for (const auto horizontal : {kTextLeft, kTextCenter, kTextRight}) {
        for (const auto vertical : {kTextBase, kTextBottom, kTextVertMid, kTextTop})
            all.emplace_back(horizontal, vertical);
    }
    return all;
}

// Puts the two points 30 apart on one horizontal line. A text stretched between them therefore has
// a rotation of 0 and a length of 30, which the tests below use as plain numbers.
template <class T = OdDbText>
OdSmartPtr<T> newText(TextHorzMode horizontal = kTextLeft, TextVertMode vertical = kTextBase)
{
    const auto text = T::createObject();
    text->setTextString("Hyphen");
    text->setHeight(2);
    text->setPosition({10, 20, 0});
    text->setAlignmentPoint({40, 20, 0});
    text->setHorizontalMode(horizontal);
    text->setVerticalMode(vertical);
    // Comes last because the insertion point depends on the string, height, points and modes set
    // above. A text outside a drawing is not closed for writing, so nothing else here would align
    // it.
    text->adjustAlignment();
    return text;
}

// The width of 15 and the rotation of 0.5 return as literals in the tests of grips, columns and
// explosion, so changing them here means changing those tests too.
OdDbMTextPtr newMText(const OdString& contents = "one two three\\Pfour")
{
    const auto text = OdDbMText::createObject();
    text->setContents(contents);
    text->setTextHeight(2);
    text->setWidth(15);
    text->setLocation({10, 20, 0});
    text->setRotation(0.5);
    return text;
}

// Leaves the entity as it is and moves just the returned points. With a matrix it tells where the
// corners ought to land; without one, where they are now. It serves texts, notes and attributes,
// as they share the call for bounding points.
template <class Text>
OdGePoint3dArray cornersOf(const Text& text, const OdGeMatrix3d& matrix = {})
{
    OdGePoint3dArray corners;
    text->getBoundingPoints(corners);
    for (OdGePoint3d& corner : corners)
        corner.transformBy(matrix);
    return corners;
}

/// In any order.
bool same(const OdGePoint3dArray& first, const OdGePoint3dArray& second)
{
    // Mirroring may change which corner comes first, so the order cannot count. Arrays of
    // different lengths are never the same.
    return std::ranges::is_permutation(first, second, [](auto a, auto b) { return a.distanceTo(b) < 1e-8; });
}

// Scales by 3, then turns by one radian about a slanted axis away from the origin. The text leaves
// the XY plane, so its normal has to change, and lengths triple.
const OdGeMatrix3d kTurned =
    OdGeMatrix3d::rotation(1, OdGeVector3d(1, 2, 3).normal(), {4, 5, 6}) * OdGeMatrix3d::scaling(3);
// The mirror plane stands upright, its normal having no Z part. A flat text therefore stays in its
// plane, and mirroring alone gives no reason to turn its normal.
const OdGeMatrix3d kMirrored = OdGeMatrix3d::mirroring(OdGePlane({1, 1, 0}, OdGeVector3d(1, 2, 0)));

// Writes DXF and reads it into a fresh database, so nothing can pass from the old drawing to the
// new one except through the file. The temporary folder is deleted on return, so reading must be
// finished by then.
TestDrawing savedAndOpened(const TestDrawing& drawing, DwgVersion version)
{
    const QTemporaryDir folder;
    drawing->writeFile(folder.filePath("text.dxf"), kDxf, version);
    const OdDbDatabasePtr database = OdDbDatabase::createObject();
    EXPECT_TRUE(database->readFile(folder.filePath("text.dxf")).empty());
    return TestDrawing(database);
}

// Works out the insertion point from the measured string and compares it with what the alignment
// gave.
TEST(Text, IsPlacedByEachOfItsJustifications)
{
    OdGiTextStyle style;
    style.setTextSize(2);
    const OdGiTextExtents natural = textExtentsBox(style, "Hyphen");
    const double width = natural.advance.x;
    // Heights above the baseline at which the alignment point lies, indexed by vertical mode:
    // baseline, bottom, middle, top. For top, the baseline lies 2 below the alignment point, at y
    // = 18; for bottom it lies above that point by the font's depth below the line.
    const double levels[] = {0, -2 * style.getFont()->getBelow(), 1, 2};

    for (const auto& [horizontal, vertical] : justifications()) {
        SCOPED_TRACE(testing::Message() << horizontal << ", " << vertical);
        const auto text = newText(horizontal, vertical);
        // The horizontal mode counts half widths: left takes 0, center 1 and right 2. With a width
        // of 10, the text would start at x = 40, 35 or 30. A left text that is not on the baseline
        // thus starts from the alignment point, not from the position.
        OdGePoint3d expected(40 - width * static_cast<int>(horizontal) / 2, 20 - levels[vertical], 0);
        // The middle mode centers on the ink as drawn, which for "Hyphen" with its descenders need
        // not be half the text height. Across, it still uses half of the advance.
        if (horizontal == kTextMid)
            expected = {40 - width / 2, 20 - natural.ink.center().y, 0};
        else if (horizontal > kTextRight || text->isDefaultAlignment())
            expected = {10, 20, 0};
        EXPECT_TRUE(text->position().isEqualTo(expected));
        // Both stretched modes fill the 30 units between the points, by different means. Were the
        // natural width 10, an aligned text would grow to a height of 6 at a width factor of 1,
        // while a fitted one would keep height 2 and take a width factor of 3.
        EXPECT_NEAR(text->height(), horizontal == kTextAlign ? 2 * 30 / width : 2, 1e-9);
        EXPECT_NEAR(text->widthFactor(), horizontal == kTextFit ? 30 / width : 1, 1e-9);
    }
}

TEST(Text, FollowsTurningMirroringAndUnevenScaling)
{
    for (const auto& [horizontal, vertical] : justifications()) {
        for (const auto& matrix :
             {kTurned, kMirrored, kMirrored * kTurned, OdGeMatrix3d::scaling(OdGeScale3d(2, 5, 1))}) {
            const auto text = newText(horizontal, vertical);
            text->setOblique(0.2);
            // Must be taken before the transformation, which changes the text itself. The slant is
            // set earlier still, so that both sides of the comparison have it.
            const OdGePoint3dArray expected = cornersOf(text, matrix);
            ASSERT_EQ(text->transformBy(matrix), eOk);
            EXPECT_TRUE(same(cornersOf(text), expected)) << horizontal << ", " << vertical;
        }
    }
    const auto text = newText();
    text->transformBy(kMirrored);
    // A mirrored flat text keeps facing up, rather than being given a normal that points down.
    EXPECT_TRUE(text->normal().isEqualTo(OdGeVector3d::kZAxis));
    // A scale of zero in X and Y would leave the text no extent, so the call has to report an
    // error.
    EXPECT_NE(text->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(0, 0, 1))), eOk);
}

TEST(Text, KeepsItsRotationToTheLastDigitWhenOnlyMoved)
{
    // Worked out again through the direction, 4 degrees would come back as 4.0000000000000009.
    for (int degrees = 0; degrees < 360; ++degrees) {
        const auto text = newText();
        text->setRotation(OdGe::toRadians(degrees));
        const OdGePoint3d position = text->position();
        ASSERT_EQ(text->transformBy(OdGeMatrix3d::translation({5, 7, 0})), eOk);
        // Compared without a tolerance on purpose: a mere move has to hand back the very same
        // double.
        ASSERT_EQ(text->rotation(), OdGe::toRadians(degrees)) << degrees;
        EXPECT_EQ(text->position(), position + OdGeVector3d(5, 7, 0));
    }
    // Turned, it takes its new direction.
    const auto text = newText();
    // The factor on the right acts first, so the text is moved and then turned. The move has no
    // part in the angle, which goes from 0 to 30 degrees.
    text->transformBy(OdGeMatrix3d::rotation(OdGe::toRadians(30), OdGeVector3d::kZAxis) *
                      OdGeMatrix3d::translation({5, 7, 0}));
    EXPECT_NEAR(text->rotation(), OdGe::toRadians(30), 1e-12);
}

TEST(Text, RealignsWhenItClosesAndUndoesThatToo)
{
    TestDrawing drawing;
    const OdDbObjectId id = drawing.add(newText(kTextRight));
    // A right-justified text ends at x = 40, so the distance from here to 40 is its width.
    const double left = id.openAs<OdDbText>()->position().x;
    const auto before = drawing.snapshot();

    drawing->startUndoRecord();
    // The temporary pointer closes the text at the end of the statement, and that closing has to
    // realign it: no call to adjustAlignment follows. The string is twice as long, so the start
    // must lie twice as far from 40.
    id.openAs<OdDbText>(kForWrite)->setTextString("HyphenHyphen");
    EXPECT_NEAR(40 - id.openAs<OdDbText>()->position().x, 2 * (40 - left), 1e-9);
    drawing->undo();
    // The snapshot was taken before the record began, so it shows that undo restores the shifted
    // insertion point along with the string.
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST(Text, StretchesByOneOfTwoGripsAndExplodesIntoItsOutlines)
{
    const auto text = newText(kTextAlign);
    const double height = text->height();
    // Grip 1 is the alignment point, here moved from (40, 20) to (10, 80). The points are then 60
    // apart instead of 30, which doubles the height of an aligned text, and one stands straight
    // above the other, which gives a quarter turn.
    text->moveGripPointsAt({1}, {-30, 60, 0});
    EXPECT_NEAR(text->height(), 2 * height, 1e-9);
    EXPECT_NEAR(text->rotation(), kHalfPi, 1e-9);

    // The outlines stand as high as the text.
    text->setThickness(2);
    OdDbEntityPtrArray parts;
    ASSERT_EQ(text->explode(parts), eOk);
    // Starts empty and grows by the extents of one outline after another, to be compared with
    // those of the text before it was exploded.
    OdGeExtents3d whole;
    OdGeExtents3d extents;
    for (const OdDbEntityPtr& part : parts) {
        part->getGeomExtents(extents);
        whole.addExt(extents);
    }
    text->getGeomExtents(extents);
    EXPECT_TRUE(same({whole.minPoint(), whole.maxPoint()}, {extents.minPoint(), extents.maxPoint()}));
}

TEST(MText, FollowsTransformationsWithItsAbsoluteHeights)
{
    for (const auto& matrix : {kTurned, kMirrored}) {
        // The paragraph indent of 1 and the height of 4 are lengths written inside the contents.
        // When the matrix scales by 3, they have to grow as well, the height to 12, or the corners
        // would not match.
        const auto text = newMText("\\pl1;one {\\H4;two} three");
        const OdGePoint3dArray expected = cornersOf(text, matrix);
        ASSERT_EQ(text->transformBy(matrix), eOk);
        EXPECT_TRUE(same(cornersOf(text), expected));
    }
}

TEST(MText, StaysInPlaceWhenItsAttachmentChanges)
{
    const auto text = newMText();
    const OdGePoint3dArray corners = cornersOf(text);
    // Changes the attachment and moves the location to suit, so the note itself does not shift.
    text->setAttachmentMovingLocation(OdDbMText::kBottomRight);
    EXPECT_TRUE(same(cornersOf(text), corners));
    // Here the order of the corners does count: index 3 is the bottom right one, where the new
    // attachment puts the location.
    EXPECT_TRUE(text->location().isEqualTo(corners[3]));
}

TEST(MText, RewrapsByItsGripAndExplodesIntoTextsThatReadTheSame)
{
    const auto text = newMText("aaaa {\\C1;\\L5%%%%%%d} bbbb \\S1/2;");
    const double height = text->actualHeight();
    // Drags the width grip along the note's own direction, which is turned by 0.5. The full 100
    // therefore goes into the width, 15 + 100 = 115, and the words need fewer lines.
    text->moveGripPointsAt({1}, text->direction() * 100);
    EXPECT_NEAR(text->width(), 115, 1e-9);
    EXPECT_LT(text->actualHeight(), height);

    OdDbEntityPtrArray parts;
    text->explode(parts);
    // The three runs of plain and underlined words come first; the stacked fraction makes up the
    // rest. The checks below rely on the underlined run being the second part.
    ASSERT_EQ(parts.size(), 6);
    // A note shows "%%%" as it stands; a text needs "%%%" for each of those percent signs.
    EXPECT_EQ(OdDbText::cast(parts[1])->textString(), "%%u5" + QString("%%%").repeated(6) + "d");
    // The color was set inside the contents, not on the note, so the part has to take it from its
    // run.
    EXPECT_EQ(parts[1]->colorIndex(), 1);
    EXPECT_NEAR(OdDbText::cast(parts[1])->rotation(), 0.5, 1e-12);
}

// The grip stands at the edge away from where the note is attached, and follows the pointer there.
TEST(MText, WidensByItsWidthGripAsFarAsTheGripIsDraggedOutwardsOnEitherSide)
{
    const struct {
        OdDbMText::AttachmentPoint attachment;
        // The sign tells which way is outwards along the direction of the note: a note attached on
        // the left grows forwards, one attached on the right grows backwards.
        double outwards;
    } cases[] = {{OdDbMText::kTopLeft, 1}, {OdDbMText::kBottomRight, -1}};
    for (const auto& [attachment, outwards] : cases) {
        SCOPED_TRACE(attachment);
        const auto text = newMText();
        text->setAttachment(attachment);
        OdGePoint3dArray points;
        ASSERT_EQ(text->getGripPoints(points), eOk);
        ASSERT_EQ(points.size(), 2);
        EXPECT_TRUE(points[1].isEqualTo(text->location() + text->direction() * (outwards * 15)));
        // Ten units outwards widen the note from 15 to 25 on either side. Were the sign ignored,
        // the note attached on the right would shrink to 5 instead.
        text->moveGripPointsAt({1}, text->direction() * (outwards * 10));
        EXPECT_NEAR(text->width(), 25, 1e-9);
    }
}

// Columns that are no columns leave the note as wide as it was.
TEST(MText, TakesTheWidthOfItsColumnsOnlyWhenItHasColumns)
{
    const auto text = newMText();
    // The columns bring a width of 9, but their type says there are none, so the 15 from newMText
    // has to stay.
    text->setColumns({.type = OdDbMText::kNoColumns, .width = 9});
    EXPECT_EQ(text->width(), 15);
    text->setColumns({.type = OdDbMText::kStaticColumns, .count = 2, .width = 9});
    EXPECT_EQ(text->width(), 9);
}

TEST(MText, ExplodesIntoTextsThatReadThePerCentSignsAndBackslashesItShows)
{
    // A note that shows a per cent sign before a written "\\U+0041", among other per cent signs or alone.
    for (const QString shown : {"50%\\U+0041", "%% 50%\\u+0041", "5% of \\U+0041"}) {
        SCOPED_TRACE(shown.toStdString());
        QString contents = shown;
        // In contents a backslash is written double to be shown once. Doubling it keeps "\\U+0041"
        // as visible characters instead of the letter A. The replacement works on the copy, as the
        // string shown is needed again below.
        const auto note = newMText(contents.replace("\\", "\\\\"));
        // Wide enough for one line, so that wrapping cannot split the note into several texts.
        note->setWidth(100);
        OdDbEntityPtrArray parts;
        note->explode(parts);
        ASSERT_EQ(parts.size(), 1);
        const OdDbTextPtr text = OdDbText::cast(parts[0]);
        ASSERT_TRUE(text);
        // Lists the glyphs a string is drawn with. They are compared by address, which works as
        // both strings are shaped in the same default style.
        const auto glyphs = [](const OdString& string, bool raw) {
            std::vector<const OdGlyph*> found;
            for (const auto& placed : shapeText(OdGiTextStyle(), string, raw).glyphs)
                found.push_back(placed.glyph);
            return found;
        };
        // The text is read with its codes interpreted, the expected string as it stands. The test
        // thus does not prescribe how the signs are escaped, just that the result looks like the
        // note.
        EXPECT_EQ(glyphs(text->textString(), false), glyphs(shown, true)) << text->textString().toStdString();
    }
}

TEST(MText, ExplodesARunInAFontOfItsOwnIntoATextOfAStyleWithThatFont)
{
    // A diameter typed as the letter of a symbol font reads as that letter in any other font.
    TestDrawing drawing;
    // Adds a style to the drawing and returns its id, against which the styles of the exploded
    // texts are checked.
    const auto addStyle = [&](const OdString& name, const OdString& file, bool shapes = false) {
        const OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
        style->setName(name);
        style->setFileName(file);
        style->setIsShapeFile(shapes);
        return OdSmartPtr<OdDbSymbolTable>(drawing->getTextStyleTableId().safeOpenObject(OdDb::kForWrite))->add(style);
    };
    const OdDbObjectId standard = drawing->getTextStyleStandardId();
    // Only a style that names the font fits; a record of shapes from that file is no text style.
    addStyle("GdtShapes", "gdt.shx", true);
    addStyle("Roman", "romans.shx");
    // The file name is in capitals and has its extension, while the contents ask for "gdt" and
    // "gdt.shx". Both must find this style, so neither case nor a left-out extension may matter.
    const OdDbObjectId symbols = addStyle("Symbols", "GDT.shx");
    const struct {
        const char* contents;
        std::map<std::string, OdDbObjectId> styles;
    } cases[] = {
        {"{\\Fgdt;n}12", {{"n", symbols}, {"12", standard}}},
        {"{\\Fgdt.shx;n}12", {{"n", symbols}, {"12", standard}}},
        // No style has the font: the run keeps the note's, as there is no other to give it.
        {"{\\Fnone;n}12", {{"n", standard}, {"12", standard}}},
    };
    for (const auto& [contents, styles] : cases) {
        SCOPED_TRACE(contents);
        const auto note = newMText(contents);
        // Keeps the note on one line, so that a new text begins just where the font changes.
        note->setWidth(100);
        note->setTextStyle(standard);
        drawing.add(note);
        OdDbEntityPtrArray parts;
        ASSERT_EQ(note->explode(parts), eOk);
        // Keyed by string, so the order of the parts does not matter, while a missing or
        // additional text shows up as a difference.
        std::map<std::string, OdDbObjectId> found;
        for (const OdDbEntityPtr& part : parts) {
            if (const OdDbTextPtr text = OdDbText::cast(part))
                found[text->textString().toStdString()] = text->textStyle();
        }
        EXPECT_EQ(found, styles);
    }
}

// A column break stays at the end of the part it closes. A double backslash before N is a shown
// backslash and parts nothing. With fewer breaks than columns, the remaining parts are empty; with
// more, the last part keeps the surplus, so two columns of "one\\Ntwo\\Nthree" give "one\\N" and
// "two\\Nthree".
TEST(MText, PartsItsStaticColumnsAtColumnBreaksAlone)
{
    const struct {
        const char* contents;
        int count;
        std::vector<const char*> parts;
    } cases[] = {
        {"one\\Ntwo", 2, {"one\\N", "two"}},     {"one\\\\Nstill one\\Ntwo", 2, {"one\\\\Nstill one\\N", "two"}},
        {"one\\Ntwo", 3, {"one\\N", "two", ""}}, {"one\\Ntwo\\Nthree", 2, {"one\\N", "two\\Nthree"}},
        {"\\Ntwo", 2, {"\\N", "two"}},
    };
    for (const auto& [contents, count, parts] : cases) {
        const OdDbMTextPtr text = OdDbMText::createObject();
        text->setContents(contents);
        text->setColumns({.type = OdDbMText::kStaticColumns, .count = count, .width = 5});
        std::vector<std::string> found;
        for (const OdString& part : text->columnContents())
            found.push_back(part.toStdString());
        EXPECT_THAT(found, testing::ElementsAreArray(parts)) << contents;
    }
}

// Fixed columns need a break between them, which is put in unless the contents already end in one
// or nothing is to follow. An ending of "\\\\N" merely looks like a break, so one is still added.
// Flowing columns are joined as they are, since their text runs on.
TEST(MText, JoinsTheColumnsOfFilesAsItsTypeAsksFor)
{
    const struct {
        OdDbMText::ColumnType type;
        const char* first;
        const char* further;
        const char* joined;
    } cases[] = {
        {OdDbMText::kStaticColumns, "one\\N", "two", "one\\Ntwo"},
        {OdDbMText::kStaticColumns, "one", "two", "one\\Ntwo"},
        {OdDbMText::kStaticColumns, "one\\\\N", "two", "one\\\\N\\Ntwo"},
        {OdDbMText::kStaticColumns, "", "two", "\\Ntwo"},
        {OdDbMText::kStaticColumns, "one", "", "one"},
        {OdDbMText::kStaticColumns, "one\\N", "", "one\\N"},
        {OdDbMText::kDynamicColumns, "flowing ", "on", "flowing on"},
    };
    for (const auto& [type, first, further, joined] : cases) {
        const OdDbMTextPtr text = OdDbMText::createObject();
        text->setContents(first);
        // Comes before the further contents, as the type decides whether a break is put in.
        text->setColumns({.type = type, .count = 2, .width = 5});
        text->appendColumnContents(further);
        EXPECT_EQ(text->contents().toStdString(), joined);
    }
}

TEST(MText, HasAGripForItsWidthWheneverItWraps)
{
    const struct {
        double width;
        // A width of 0 means that the note does not wrap, so there is no width to drag. The case
        // of 1/7000 shows that any tiny width still counts as wrapping and is not rounded to none.
        int grips;
    } cases[] = {{0, 1}, {1.0 / 7000, 2}, {0.25, 2}, {15, 2}};
    for (const auto& [width, grips] : cases) {
        const auto text = newMText();
        text->setWidth(width);
        OdGePoint3dArray points;
        ASSERT_EQ(text->getGripPoints(points), eOk);
        EXPECT_EQ(points.size(), grips) << width;
    }
}

// In the first case the columns' own height of 3 holds one line, so the text goes on in a second
// column, which takes all that is left. In the second those heights are ignored for the note's 0,
// which sets no limit, so one column is enough. In the third the note's 3 wins over the column's
// 100.
TEST(MText, BreaksFlowingColumnsOfTheirOwnHeightsThereAndAllOthersAtTheHeightOfTheNote)
{
    const struct {
        const char* what;
        OdDbMText::Columns columns;
        double height;
        std::size_t laidOut;
    } cases[] = {
        {"flowing, of their own heights", {.type = OdDbMText::kDynamicColumns, .width = 9, .heights = {3, 3}}, 0, 2},
        {"flowing, as high as the note",
         {.type = OdDbMText::kDynamicColumns, .width = 9, .autoHeight = true, .heights = {3, 3}},
         0,
         1},
        {"fixed", {.type = OdDbMText::kStaticColumns, .count = 2, .width = 9, .heights = {100}}, 3, 2},
    };
    for (const auto& [what, columns, height, laidOut] : cases) {
        // Lines of a height of 2 are more than 3 deep from the second on.
        const auto text = newMText("one\\Ptwo\\Pthree\\Pfour");
        text->setHeight(height);
        text->setColumns(columns);
        // Counts the columns the layout really made, not those asked for.
        EXPECT_EQ(layOutMText(text->contents(), text->frame()).columns.size(), laidOut) << what;
    }
}

TEST(MText, StandsUprightAndReadsForwardsInAStyleThatIsNeither)
{
    TestDrawing drawing;
    const auto style =
        OdDbTextStyleTableRecord::cast(drawing->getTextStyleStandardId().safeOpenObject(OdDb::kForWrite));
    // Both flags are set on the style the note uses, so a layout that copied them into its
    // fragments would fail below.
    style->setIsBackwards(true);
    style->setIsUpsideDown(true);
    const auto text = newMText();
    text->setTextStyle(drawing->getTextStyleStandardId());
    drawing.add(text);
    const OdMTextLayout laidOut = layOutMText(text->contents(), text->frame());
    // Without a fragment the loop would check nothing and still pass.
    ASSERT_FALSE(laidOut.fragments.empty());
    for (const OdMTextLayout::Fragment& fragment : laidOut.fragments) {
        EXPECT_FALSE(fragment.style.isBackward()) << fragment.text.toStdString();
        EXPECT_FALSE(fragment.style.isUpsideDown()) << fragment.text.toStdString();
    }
}

TEST(Attribute, TakesItsDefinitionThroughTheBlockTransformation)
{
    const auto definition = newText<OdDbAttributeDefinition>(kTextCenter, kTextTop);
    definition->setTag("Hyphen");
    definition->setPreset(true);
    definition->setColorIndex(3);
    const auto attribute = OdDbAttribute::createObject();
    ASSERT_EQ(attribute->setAttributeFromBlock(definition, kMirrored * kTurned), eOk);

    // The definition itself is not transformed, so its corners can still be taken here and carried
    // through the same matrix.
    EXPECT_TRUE(same(cornersOf(attribute), cornersOf(definition, kMirrored * kTurned)));
    EXPECT_EQ(attribute->tag(), "Hyphen");
    EXPECT_TRUE(attribute->isPreset());
    EXPECT_EQ(attribute->colorIndex(), 3);
}

// The same definition has extents while it is in no block, loses them once it is added to one, and
// regains them when made constant.
TEST(Attribute, DefinitionIsSeenInABlockOnlyWhenConstant)
{
    TestDrawing drawing;
    const auto definition = newText<OdDbAttributeDefinition>();
    definition->setTag("TAG");
    OdGeExtents3d extents;
    EXPECT_EQ(definition->getGeomExtents(extents), eOk);
    drawing.add(definition, drawing.addBlock("Part"));
    EXPECT_EQ(definition->getGeomExtents(extents), eInvalidExtents);
    definition->setConstant(true);
    EXPECT_EQ(definition->getGeomExtents(extents), eOk);
}

TEST(Attribute, KeepsItsEmbeddedTextInStepAndUndoesChangesToIt)
{
    TestDrawing drawing;
    OdDbObjectId id;
    {
        const auto reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(drawing.addBlock("Part"));
        drawing.add(reference);
        const auto attribute = OdDbAttribute::createObject();
        // The note is handed over to the attribute and is not added to the drawing as an entity of
        // its own.
        attribute->setMTextAttribute(newMText());
        id = reference->appendAttribute(attribute);
    }
    // Taken after the block above has closed the reference and the attribute, so that it shows
    // their finished state.
    const auto before = drawing.snapshot();

    drawing->startUndoRecord();
    // Changes the embedded note directly rather than through a method of the attribute. Undo has
    // to cover this way too.
    id.openAs<OdDbAttribute>(kForWrite)->getMTextAttribute()->setWidth(7);
    {
        const auto attribute = id.openAs<OdDbAttribute>(kForWrite);
        attribute->setTextString("a\\Pb");
        // Taken after the string has changed, as that alters the corners, and before the mirroring
        // that is to be checked.
        const OdGePoint3dArray expected = cornersOf(attribute->getMTextAttribute(), kMirrored);
        attribute->transformBy(kMirrored);
        EXPECT_TRUE(same(cornersOf(attribute->getMTextAttribute()), expected));
        attribute->setHeight(5);
    }
    // Looks at a clone, so the embedded note has to be copied along with its attribute. String and
    // height were set on the attribute and must have reached the note. Mirroring does not scale,
    // so the width is still 7.
    const OdDbMTextPtr embedded = OdDbAttribute::cast(id.openObject()->clone())->getMTextAttribute();
    EXPECT_EQ(embedded->contents(), "a\\Pb");
    EXPECT_EQ(embedded->textHeight(), 5);
    EXPECT_NEAR(embedded->width(), 7, 1e-9);

    drawing->undo();
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST(TextInFiles, KeepsItsPlaceInEveryVersion)
{
    TestDrawing drawing;
    for (const auto& [horizontal, vertical] : justifications()) {
        const auto text = newText(horizontal, vertical);
        // Tilts the texts out of the XY plane, so their normals and planar coordinates have to
        // survive the file as well.
        text->transformBy(kMirrored * kTurned);
        drawing.add(text);
    }
    // At 650 characters, the contents are too long for a single DXF string and have to be put
    // together again from pieces. The umlaut checks the character encoding, which differs between
    // the two versions.
    const auto note = newMText(QString("ä long text^I").repeated(50));
    note->transformBy(kTurned);
    drawing.add(note);

    for (const DwgVersion version : {kDwgR2000, kDwgR2018}) {
        const TestDrawing opened = savedAndOpened(drawing, version);
        // The drawing is written once for each version and compared every time, so saving must not
        // alter the originals.
        const auto originals = drawing.entities();
        const auto copies = opened.entities();
        ASSERT_EQ(copies.size(), originals.size());
        // Stops before the last entity, which is the note and is compared on its own below.
        for (std::size_t index = 0; index + 1 < copies.size(); ++index)
            EXPECT_TRUE(same(cornersOf(OdDbTextPtr(copies[index])), cornersOf(OdDbTextPtr(originals[index])))) << index;
        EXPECT_TRUE(same(cornersOf(OdDbMTextPtr(copies.back())), cornersOf(note)));
    }
}

TEST(TextInFiles, KeepsTheThicknessOfAText)
{
    TestDrawing drawing;
    const auto text = newText();
    text->setThickness(2.5);
    drawing.add(text);
    const TestDrawing opened = savedAndOpened(drawing, kDwgR2018);
    ASSERT_EQ(opened.entities().size(), 1);
    // 2.5 has an exact binary form, so it can be compared without a tolerance.
    EXPECT_EQ(OdDbTextPtr(opened.entities()[0])->thickness(), 2.5);
}

TEST(TextInFiles, KeepsEmbeddedObjectsApartFromItsOwnData)
{
    TestDrawing drawing;
    const auto note = newMText();
    // The columns have unlike heights, and the whole set is compared after reading, so a lost or
    // swapped value would show.
    note->setColumns({.type = OdDbMText::kDynamicColumns, .count = 2, .width = 9, .gutter = 1, .heights = {3, 0}});
    note->setBackgroundFill(true);
    note->setBackgroundFillColor({1, 2, 3});
    drawing.add(note);
    const auto definition = OdDbAttributeDefinition::createObject();
    definition->setTag("NOTE");
    // The prompt and the lock belong to the definition, not to the note embedded in it. They are
    // set so that reading the note's data into the definition, or the other way round, would be
    // noticed.
    definition->setPrompt("Which?");
    definition->setLockPositionInBlock(true);
    definition->setMTextAttribute(newMText());
    drawing.add(definition);

    const TestDrawing opened = savedAndOpened(drawing, kDwgR2018);
    // Entities come back in the order they were added: the note first, then the definition.
    const OdDbMTextPtr noteCopy = opened.entities()[0];
    EXPECT_EQ(noteCopy->columns(), note->columns());
    EXPECT_TRUE(noteCopy->backgroundFillOn());
    EXPECT_EQ(noteCopy->getBackgroundFillColor(), OdCmColor(1, 2, 3));
    EXPECT_TRUE(same(cornersOf(noteCopy), cornersOf(note)));
    const OdDbAttributeDefinitionPtr copy = opened.entities()[1];
    EXPECT_EQ(copy->prompt(), "Which?");
    EXPECT_TRUE(copy->lockPositionInBlock());
    // Ends the test if the embedded note was lost, before the next line goes on to use it.
    ASSERT_TRUE(copy->isMTextAttribute());
    EXPECT_TRUE(same(cornersOf(copy->getMTextAttribute()), cornersOf(definition->getMTextAttribute())));
}

} // namespace
