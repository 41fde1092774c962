/*
 * Exercises CLuDimDataController, which reads and writes the settings of a selection of
 * dimensions, against real dimensions in a test drawing. The fixture's builders add dimensions,
 * on() hands their ids to the controller, and the tests then compare the controller's answers with
 * the dimension variables and the notes in the drawn picture. The selection stays in the
 * controller, so a plain call on it acts on whatever on() or setDimensionIds() set last. Later
 * tests turn a selection into a CLuDimItem record and apply such a record to the ids it carries.
 */
#include "dimensions/palette/LuDimDataController.h"
#include "dimensions/palette/LuDimItem.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/kernel/DocumentTest.h"

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

namespace {

using namespace testing;
using Ids = CLuDimDataController::DimIds;

// U+00D8 is the letter O with stroke, not the separate diameter sign U+2300; comparisons with the
// controller's texts depend on this exact character.
const QString kDiameter = QString(QChar(0x00D8));

class DimDataController : public DocumentTest {
protected:
    /// A horizontal dimension of length 10.
    OdDbObjectId linear(double y = 0, const std::function<void(OdDbDimension&)>& with = {})
    {
        const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
        dimension->setXLine1Point({0, y, 0});
        dimension->setXLine2Point({10, y, 0});
        // The dimension line runs 5 above the measured points, so undisturbed text sits near (5, y
        // + 5). The value of y only keeps several dimensions apart; the measurement stays 10.
        dimension->setDimLinePoint({5, y + 5, 0});
        // An empty std::function tests false, so callers may omit the callback. It runs before the
        // dimension is added to the drawing, so its settings are there from the start.
        if (with)
            with(*dimension);
        return drawing.add(dimension);
    }

    OdDbObjectId radial(const std::function<void(OdDbDimension&)>& with = {})
    {
        const OdDbRadialDimensionPtr dimension = OdDbRadialDimension::createObject();
        dimension->setCenter({0, 0, 0});
        dimension->setChordPoint({5, 0, 0});
        if (with)
            with(*dimension);
        return drawing.add(dimension);
    }

    OdDbObjectId diametric()
    {
        const OdDbDiametricDimensionPtr dimension = OdDbDiametricDimension::createObject();
        dimension->setChordPoint({5, 0, 0});
        dimension->setFarChordPoint({-5, 0, 0});
        return drawing.add(dimension);
    }

    /// An angle at the origin, from the x axis to `degrees`.
    OdDbObjectId angular(double degrees, const std::function<void(OdDbDimension&)>& with = {})
    {
        const double radians = degrees * std::numbers::pi / 180;
        const OdDb3PointAngularDimensionPtr dimension = OdDb3PointAngularDimension::createObject();
        dimension->setCenterPoint({0, 0, 0});
        dimension->setXLine1Point({10, 0, 0});
        dimension->setXLine2Point({10 * std::cos(radians), 10 * std::sin(radians), 0});
        // The arc point lies on the bisector, inside the wanted angle. This picks that angle and
        // not the rest of the turn: for 45 degrees it sits at 22.5 degrees.
        dimension->setArcPoint({8 * std::cos(radians / 2), 8 * std::sin(radians / 2), 0});
        if (with)
            with(*dimension);
        return drawing.add(dimension);
    }

    // The second argument also opens erased dimensions, which the tests need to check that an
    // erased one was left alone.
    OdDbDimensionPtr read(const OdDbObjectId& id) const { return id.openAs<OdDbDimension>(OdDb::kForRead, true); }
    // Edits the dimension directly, past the controller, to set up a state that the controller
    // must then notice. The selection is not touched.
    void change(const OdDbObjectId& id, const std::function<void(OdDbDimension&)>& edit)
    {
        edit(*id.openAs<OdDbDimension>(OdDb::kForWrite));
    }

    // Returns the controller so that a call can be chained. The selection outlasts the statement:
    // later lines that use the controller directly still work on these ids.
    CLuDimDataController& on(const Ids& ids)
    {
        controller.setDimensionIds(ids);
        return controller;
    }

    /// The first note of the dimension's picture, as the palette finds it.
    OdSmartPtr<OdDbMText> pictureNote(const OdDbObjectId& id) const
    {
        // The picture can hold a second note below the dimension line and a plain text; both are
        // fetched here and dropped. The result is null when no first note was found, so tests
        // assert it before use.
        OdSmartPtr<OdDbMText> first;
        OdSmartPtr<OdDbMText> other;
        OdSmartPtr<OdDbText> text;
        controller.getMtextEntityFromDimension(id, first, other, text);
        return first;
    }

    CLuDimDataController controller;
};

// Tolerance

TEST_F(DimDataController, WritesEachToleranceDisplayAndReadsItBack)
{
    // What each display means in dimension variables: dimtol and dimlim are flags, while the box
    // of a basic dimension is a negative dimgap.
    struct Row {
        int display;
        bool dimtol;
        bool dimlim;
        bool boxed;
    };
    for (const Row& row : {Row{CLuDimDataController::kNone, false, false, false},
                           Row{CLuDimDataController::kSymmetrical, true, false, false},
                           Row{CLuDimDataController::kDeviation, true, false, false},
                           Row{CLuDimDataController::kLimits, false, true, false},
                           Row{CLuDimDataController::kBasic, false, false, true}}) {
        // The limits differ on purpose. Symmetrical and deviation both set only dimtol, so the
        // read-back tells them apart by whether dimtp and dimtm are equal, and writing symmetrical
        // has to make them so.
        const OdDbObjectId id = linear(0, [](OdDbDimension& dimension) {
            dimension.setDimtp(0.2);
            dimension.setDimtm(0.1);
        });
        // Starting from the boxed state makes the other rows prove that the negative gap is taken
        // back. Only the sign may change; the size stays 0.09.
        on({id}).setToleranceDisplay(CLuDimDataController::kBasic);
        controller.setToleranceDisplay(row.display);
        const OdDbDimensionPtr dimension = read(id);
        EXPECT_EQ(dimension->dimtol(), row.dimtol) << row.display;
        EXPECT_EQ(dimension->dimlim(), row.dimlim) << row.display;
        EXPECT_EQ(dimension->dimgap() < 0, row.boxed) << row.display;
        EXPECT_DOUBLE_EQ(std::fabs(dimension->dimgap()), 0.09) << row.display;
        EXPECT_EQ(controller.getToleranceDisplay(), row.display);
    }
}

TEST_F(DimDataController, BasicOnAZeroGapDrawsABoxAndGoesBackToNoGap)
{
    const OdDbObjectId id = linear(0, [](OdDbDimension& dimension) { dimension.setDimgap(0); });
    on({id}).setToleranceDisplay(CLuDimDataController::kBasic);
    EXPECT_EQ(controller.getToleranceDisplay(), CLuDimDataController::kBasic);
    EXPECT_LT(read(id)->dimgap(), 0);

    controller.setToleranceDisplay(CLuDimDataController::kNone);
    EXPECT_EQ(read(id)->dimgap(), 0.0);
    EXPECT_EQ(controller.getToleranceDisplay(), CLuDimDataController::kNone);
}

// Equal limits read as symmetrical, so a deviation with equal limits is kept apart by raising the
// lower one by 1e-8: 0.25 becomes 0.25000001.
TEST_F(DimDataController, KeepsTheLimitsOfADeviationApartAndOfASymmetricalTogether)
{
    const OdDbObjectId quarter = linear(0, [](OdDbDimension& dimension) {
        dimension.setDimtp(0.25);
        dimension.setDimtm(0.25);
    });
    const OdDbObjectId zero = linear(20);

    on({quarter}).setToleranceDisplay(CLuDimDataController::kDeviation);
    EXPECT_DOUBLE_EQ(read(quarter)->dimtm(), 0.25000001);
    EXPECT_EQ(controller.getToleranceDisplay(), CLuDimDataController::kDeviation);
    // Under a deviation the upper limit changes alone; under a symmetrical tolerance, further
    // down, the same call writes both.
    controller.setToleranceLimitUpper(0.3);
    EXPECT_DOUBLE_EQ(read(quarter)->dimtp(), 0.3);
    EXPECT_DOUBLE_EQ(read(quarter)->dimtm(), 0.25000001);

    on({zero}).setToleranceDisplay(CLuDimDataController::kDeviation);
    EXPECT_DOUBLE_EQ(read(zero)->dimtm(), 1e-08);
    // The 1e-8 is a marker inside the drawing only: the getter reports the lower limit as 0.
    EXPECT_EQ(controller.getToleranceLimitLower(), 0.0);

    controller.setToleranceDisplay(CLuDimDataController::kSymmetrical);
    EXPECT_EQ(read(zero)->dimtm(), read(zero)->dimtp());
    controller.setToleranceLimitUpper(0.3);
    EXPECT_DOUBLE_EQ(read(zero)->dimtp(), 0.3);
    EXPECT_DOUBLE_EQ(read(zero)->dimtm(), 0.3);
}

// Begins with the answers for an empty selection: the precisions and the text offset give -1,
// while the limit, the justification and the priority give 0.
TEST_F(DimDataController, AnswersForTheSelectionAsAWhole)
{
    EXPECT_EQ(on({}).getToleranceDisplay(), CLuDimDataController::kNoDimension);
    EXPECT_EQ(controller.getTolerancePrecision(), -1);
    EXPECT_EQ(controller.getUnitPrecision(), -1);
    EXPECT_EQ(controller.getOffsetText(), -1);
    EXPECT_EQ(controller.getToleranceLimitUpper(), 0.0);
    EXPECT_FALSE(controller.getCenterDimension());
    EXPECT_EQ(controller.getTextJustification(), 0);
    EXPECT_EQ(controller.getToleranceDisplayPriority(), 0);

    // Sets both flags at once, a state that none of the displays writes. dimtol is then read
    // before dimlim, and a negative gap goes before both. With dimtp 0.1 and dimtm left at 0, the
    // limits differ, so the flags read as a deviation.
    const auto both = [](OdDbDimension& dimension) {
        dimension.setDimtol(true);
        dimension.setDimlim(true);
        dimension.setDimtp(0.1);
    };
    const OdDbObjectId toleranceWins = linear(0, both);
    const OdDbObjectId boxWins = linear(20, [&](OdDbDimension& dimension) {
        both(dimension);
        dimension.setDimgap(-0.5);
    });
    const OdDbObjectId plain = linear(40);
    EXPECT_EQ(controller.getSelectedToleranceIndex(toleranceWins), CLuDimDataController::kDeviation);
    EXPECT_EQ(controller.getSelectedToleranceIndex(boxWins), CLuDimDataController::kBasic);

    // Three dimensions answer kSeveral even though they show the same display.
    // isToleranceDisplaySame is the call that compares them.
    on({plain, plain, plain});
    EXPECT_EQ(controller.getToleranceDisplay(), CLuDimDataController::kSeveral);
    int last = -7;
    // A false result means that no difference was found: isToleranceDisplaySame answers true when
    // the displays vary. In both cases the argument receives the display of the last dimension.
    // The other calls named this way that are tested below answer in the same sense.
    EXPECT_FALSE(controller.isToleranceDisplaySame(last));
    EXPECT_EQ(last, CLuDimDataController::kNone);

    on({boxWins, plain, toleranceWins});
    EXPECT_TRUE(controller.isToleranceDisplaySame(last));
    EXPECT_EQ(last, CLuDimDataController::kDeviation);
    // The priority is not simply that of the last dimension: the box of the first one prevails
    // over the deviation at the end.
    EXPECT_EQ(controller.getToleranceDisplayPriority(), CLuDimDataController::kBasic);
}

TEST_F(DimDataController, WritesATolerancePrecisionOutOfRangeAsNone)
{
    const OdDbObjectId id = linear();
    // The valid range is 0 to 8. Values outside it become 0 and are not clamped to the nearest
    // end, so 9 gives 0, not 8.
    for (const auto& [given, written] : {std::pair{9, 0}, {-1, 0}, {8, 8}, {3, 3}}) {
        on({id}).setTolerancePrecision(given);
        EXPECT_EQ(read(id)->dimtdec(), written) << given;
    }
}

// Unit precision and placement

TEST_F(DimDataController, GivesAngularDimensionsTheirOwnUnitPrecision)
{
    const OdDbObjectId angle = angular(45);
    const OdDbObjectId length = linear();
    // One call writes a different variable for each kind: dimadec for the angle, dimdec for the
    // length.
    on({angle, length}).setUnitPrecision(3);
    EXPECT_EQ(read(angle)->dimadec(), 3);
    EXPECT_EQ(read(length)->dimdec(), 3);
    // The dimension is drawn again at once.
    ASSERT_TRUE(pictureNote(length));
    EXPECT_EQ(pictureNote(length)->contents(), "10.000");
    EXPECT_TRUE(controller.isUnitPrecisionBeEnabled());
    // Degrees against decimal lengths.
    EXPECT_TRUE(controller.isUnitPrecisionSame());
    // The units count in the comparison as well as the digits. With dimaunit 2 and three digits on
    // both, no difference is reported; two digits on the angle bring it back.
    change(angle, [](OdDbDimension& dimension) { dimension.setDimaunit(2); });
    EXPECT_FALSE(controller.isUnitPrecisionSame());
    change(angle, [](OdDbDimension& dimension) { dimension.setDimadec(2); });
    EXPECT_TRUE(controller.isUnitPrecisionSame());
    EXPECT_FALSE(on({angle, angle}).isUnitPrecisionBeEnabled());
    EXPECT_FALSE(on({}).isUnitPrecisionBeEnabled());
}

// An erased dimension is skipped when writing, and an offset of -1 means that nothing is to be
// changed.
TEST_F(DimDataController, MovesTheTextOfDimensionsInTheDrawingOnlyAndKeepsItForNone)
{
    const OdDbObjectId kept = linear();
    const OdDbObjectId erased = linear(20);
    erased.openObject(OdDb::kForWrite)->erase();
    on({kept, erased}).setOffsetText(2);
    EXPECT_EQ(read(kept)->dimtmove(), 2);
    EXPECT_EQ(read(erased)->dimtmove(), 0);
    // An erased last dimension is still read.
    EXPECT_EQ(controller.getOffsetText(), 0);
    controller.setOffsetText(-1);
    EXPECT_EQ(read(kept)->dimtmove(), 2);
}

TEST_F(DimDataController, PutsTheTextBackOnlyWhereTheDimensionHasAPlaceForIt)
{
    const OdDbObjectId moved = linear(0, [](OdDbDimension& dimension) {
        dimension.setTextPosition({20, 20, 0});
        dimension.useSetTextPosition();
        dimension.setTextRotation(0.5);
    });
    const OdDbObjectId circle = radial([](OdDbDimension& dimension) { dimension.setTextRotation(0.5); });
    // The moved dimension comes last in the selection, and its text stands away from its default
    // place.
    EXPECT_FALSE(on({circle, moved}).getCenterDimension());

    controller.setCenterDimension();
    EXPECT_TRUE(controller.getCenterDimension());
    EXPECT_EQ(read(circle)->textRotation(), 0.5);
    // The default place is by the middle of the dimension line at (5, 5, 0). The margin of 1
    // leaves room for the text's offset from the line.
    EXPECT_LT(read(moved)->textPosition().distanceTo({5, 5, 0}), 1.0);

    // Centring is offered as long as some selected dimension can take it, and also for an empty
    // selection. Only radial and diametric dimensions together turn it off.
    EXPECT_TRUE(on({}).isCenterOffsetEnabled());
    EXPECT_TRUE(on({circle, moved}).isCenterOffsetEnabled());
    EXPECT_FALSE(on({circle, diametric()}).isCenterOffsetEnabled());
}

TEST_F(DimDataController, AttachesTheTextOfTheDimensionsAndOfTheirPictures)
{
    const OdDbObjectId first = linear();
    const OdDbObjectId second = linear(20);
    on({first, second}).setTextJustification(OdDbMText::kTopLeft);
    for (const OdDbObjectId& id : {first, second}) {
        EXPECT_EQ(read(id)->textAttachment(), OdDbMText::kTopLeft);
        // Both the dimension and the note in its picture must carry the attachment, since the
        // picture is what is seen on screen.
        ASSERT_TRUE(pictureNote(id));
        EXPECT_EQ(pictureNote(id)->attachment(), OdDbMText::kTopLeft);
    }
    EXPECT_FALSE(controller.isTextJustificationSame());

    on({second}).setTextJustification(OdDbMText::kBottomRight);
    // With differing justifications the answer here is that of the first dimension, unlike
    // getOffsetText, which reads the last. The true result below reports the difference.
    EXPECT_EQ(on({first, second}).getTextJustification(), OdDbMText::kTopLeft);
    EXPECT_TRUE(controller.isTextJustificationSame());
}

// A note is placed by its attachment point, so changing the attachment alone would shift the text.
// The insertion point has to move with it for the box to stay the same.
TEST_F(DimDataController, AttachedTextStaysWhereItWasDrawn)
{
    const OdDbObjectId id = linear();
    // The box is measured before the setter runs, because the setter changes the picture.
    const OdGeExtents3d before = [&] {
        OdGeExtents3d box;
        pictureNote(id)->getGeomExtents(box);
        return box;
    }();
    on({id}).setTextJustification(OdDbMText::kBottomLeft);
    OdGeExtents3d after;
    pictureNote(id)->getGeomExtents(after);
    EXPECT_LT(after.minPoint().distanceTo(before.minPoint()), 1e-6);
    EXPECT_LT(after.maxPoint().distanceTo(before.maxPoint()), 1e-6);
}

// All three settings made here must go: the fixed text becomes empty, dimdec returns from 7 to 4,
// and the attachment becomes middle centre.
TEST_F(DimDataController, DefaultsClearTheOverridesAndCentreTheText)
{
    const OdDbObjectId id = linear(0, [](OdDbDimension& dimension) {
        dimension.setDimensionText("fixed");
        dimension.setDimdec(7);
        dimension.setTextAttachment(OdDbMText::kTopRight);
    });
    on({id}).applyDefaults();
    const OdDbDimensionPtr dimension = read(id);
    EXPECT_TRUE(dimension->dimensionText().isEmpty());
    EXPECT_EQ(dimension->dimdec(), 4);
    EXPECT_EQ(dimension->textAttachment(), OdDbMText::kMiddleCenter);
    EXPECT_FALSE(dimension->dimensionStyle().isNull());
}

// One unsuitable id spoils the whole selection, be it an erased dimension or a line. An empty
// selection is not valid either.
TEST_F(DimDataController, AcceptsOnlyDimensionsThatAreInTheDrawing)
{
    const OdDbObjectId kept = linear();
    const OdDbObjectId erased = linear(20);
    erased.openObject(OdDb::kForWrite)->erase();
    EXPECT_FALSE(on({}).isValidDimensions());
    EXPECT_TRUE(on({kept}).isValidDimensions());
    EXPECT_FALSE(on({kept, erased}).isValidDimensions());
    EXPECT_FALSE(on({kept, drawing.addLine({0, 0}, {1, 1})}).isValidDimensions());
}

// A text containing <> still shows the measurement, so "<> mm" is no fixed text, and neither is an
// empty one. A single such dimension makes the answer false.
TEST_F(DimDataController, ToldWhenEveryDimensionShowsAFixedText)
{
    const auto withText = [&](const char* text) {
        return linear(0, [text](OdDbDimension& dimension) { dimension.setDimensionText(text); });
    };
    EXPECT_TRUE(on({withText("a"), withText("b")}).isDimensionsOverride());
    EXPECT_FALSE(on({withText("a"), withText("")}).isDimensionsOverride());
    EXPECT_FALSE(on({withText("a"), withText("<> mm")}).isDimensionsOverride());
    EXPECT_FALSE(on({}).isDimensionsOverride());
}

// The texts around the measurement

TEST_F(DimDataController, SplitsDimpostIntoItsFourTexts)
{
    // The layout is above\Pbefore<>after\Xbelow, optionally inside one pair of parentheses.
    // Without <> the whole text counts as the suffix, as in "mm". An opening parenthesis with no
    // closing one stays part of the text: "(Typ\P<>" gives "(Typ" above. Blanks next to <> are
    // kept here.
    struct Row {
        const char* dimpost;
        const char* above;
        const char* before;
        const char* after;
        const char* below;
        bool parentheses;
    };
    for (const Row& row : {
             Row{"Typ\\PMax <> mm\\XREF", "Typ", "Max ", " mm", "REF", false},
             Row{"mm", "", "", "mm", "", false},
             Row{"<> mm", "", "", " mm", "", false},
             Row{"(Typ\\P<>\\XREF)", "Typ", "", "", "REF", true},
             Row{"(<> mm)", "", "", " mm", "", true},
             Row{"(Typ\\P<>", "(Typ", "", "", "", false},
             Row{"", "", "", "", "", false},
         }) {
        // The outputs start as "x" so that a text which is absent from dimpost must be cleared and
        // not just left untouched.
        CLuString above = "x", before = "x", after = "x", below = "x";
        bool parentheses = false;
        controller.breakDimPost(CLuString(row.dimpost), above, before, after, below, parentheses);
        EXPECT_THAT((std::vector<QString>{above, before, after, below}),
                    ElementsAre(row.above, row.before, row.after, row.below))
            << row.dimpost;
        EXPECT_EQ(parentheses, row.parentheses) << row.dimpost;
    }
    // Parentheses alone do not make a dimpost: with four empty texts the result is empty, not
    // "(<>)".
    EXPECT_EQ(controller.recomputDimpost({}, {}, {}, {}, true), "");
    EXPECT_EQ(controller.recomputDimpost({}, "Typ ", {}, {}, true), "(Typ <>)");
    EXPECT_EQ(controller.recomputDimpost("Typ", "Max ", " mm", "REF", false), "Typ\\PMax <> mm\\XREF");
}

// Each call replaces one part of dimpost and must carry over the parts already written. Writing
// puts a blank between prefix or suffix and the value, and the getters take it off again, so "Max"
// is stored as "Max " but read as "Max".
TEST_F(DimDataController, WritesTheFourTextsIntoDimpostAndThePicture)
{
    const OdDbObjectId id = linear();
    on({id}).addTextAbove("Typ");
    controller.addTextBefore("Max");
    controller.addTextAfter("mm");
    controller.addTextBelow("REF");
    controller.setParanthesis(true);
    EXPECT_EQ(read(id)->dimpost(), "(Typ\\PMax <> mm\\XREF)");
    EXPECT_EQ(controller.getTextBefore(), "Max");
    EXPECT_EQ(controller.getTextAfter(), "mm");
    EXPECT_EQ(controller.getTextAbove(), "Typ");
    EXPECT_EQ(controller.getTextBelow(), "REF");
    EXPECT_TRUE(controller.getParenthesis());
    OdSmartPtr<OdDbMText> first;
    OdSmartPtr<OdDbMText> below;
    OdSmartPtr<OdDbText> text;
    controller.getMtextEntityFromDimension(id, first, below, text);
    ASSERT_TRUE(first && below);
    // \X splits the picture into two notes. The parentheses enclose the whole dimpost, so the
    // opening one lands in the first note and the closing one in the second.
    EXPECT_EQ(first->contents(), "(Typ\\PMax 10.0000 mm");
    EXPECT_EQ(below->contents(), "REF)");

    controller.addTextAfter("");
    // Clearing the suffix also removes the blank that came with it.
    EXPECT_EQ(read(id)->dimpost(), "(Typ\\PMax <>\\XREF)");
}

TEST_F(DimDataController, GivesThePrefixABlankUnlessItEndsInTheDimensionsSymbol)
{
    struct Row {
        bool onRadial;
        const char* prefix;
        const char* dimpost;
    };
    // R is the radial dimension's own symbol and stands right against the value. On a linear
    // dimension it is ordinary text and gets the blank.
    for (const Row& row : {Row{true, "R", "R<>"}, Row{true, "Typ", "Typ <>"}, Row{false, "R", "R <>"}}) {
        const OdDbObjectId id = row.onRadial ? radial() : linear();
        on({id}).addTextBefore(row.prefix);
        EXPECT_EQ(read(id)->dimpost(), row.dimpost) << row.prefix;
    }
    const OdDbObjectId circle = diametric();
    on({circle}).addTextBefore(CLuString(kDiameter));
    EXPECT_EQ(read(circle)->dimpost(), kDiameter + "<>");
}

TEST_F(DimDataController, ShowsTheSymbolOfARadiusOrDiameterUnlessDimpostGivesAPrefix)
{
    const OdDbObjectId circle = radial();
    // Removing the xdata takes away the overrides stored there, so the symbol expected next cannot
    // come from a dimpost of the dimension itself.
    change(circle, [](OdDbDimension& dimension) { dimension.setXData(nullptr); });
    EXPECT_EQ(on({circle}).getTextBefore(), "R");
    EXPECT_EQ(on({diametric()}).getTextBefore(), kDiameter);

    const OdDbObjectId prefixed = radial([](OdDbDimension& dimension) { dimension.setDimpost("Typ <>"); });
    EXPECT_EQ(on({prefixed}).getTextBefore(), "Typ");
    // A dimpost without <> is a suffix only, so it gives no prefix and the symbol R is still
    // reported.
    const OdDbObjectId suffixed = radial([](OdDbDimension& dimension) { dimension.setDimpost("mm"); });
    EXPECT_EQ(on({suffixed}).getTextBefore(), "R");
}

TEST_F(DimDataController, PutsParenthesesAroundWhatTheDimensionShows)
{
    const OdDbObjectId id = linear();
    on({id}).setParanthesis(true);
    EXPECT_EQ(read(id)->dimpost(), "(<>)");
    controller.setParanthesis(false);
    // Taking the parentheses off leaves "<>", which shows the plain measurement just as an empty
    // dimpost would.
    EXPECT_EQ(read(id)->dimpost(), "<>");

    // Once a fixed text replaces the measurement, the parentheses go around that text.
    // getOverideText returns it without them.
    change(id, [](OdDbDimension& dimension) { dimension.setDimensionText("abc"); });
    controller.setParanthesis(true);
    EXPECT_EQ(read(id)->dimensionText(), "(abc)");
    EXPECT_EQ(controller.getOverideText(), "abc");
    EXPECT_TRUE(controller.getParenthesis());
}

TEST_F(DimDataController, WritesAnOverrideTextInTheParenthesesItHad)
{
    struct Row {
        const char* current;
        const char* given;
        bool parentheses;
        const char* written;
    };
    // Parentheses already around the current text win over the argument: "(old)" with false still
    // gives "(abc)". An empty text is written empty even when parentheses are asked for, so the
    // measurement returns without them.
    for (const Row& row : {Row{"(old)", "abc", false, "(abc)"}, Row{"old", "abc", false, "abc"},
                           Row{"old", "", true, ""}, Row{"", "abc", true, "(abc)"}}) {
        const OdDbObjectId id = linear(0, [&](OdDbDimension& dimension) { dimension.setDimensionText(row.current); });
        on({id}).setOverideText(row.given, row.parentheses);
        EXPECT_EQ(read(id)->dimensionText(), row.written) << row.current << " " << row.given;
    }
    // "<>" stands for the measurement itself, so it is not reported as an override.
    const OdDbObjectId measured = linear(0, [](OdDbDimension& dimension) { dimension.setDimensionText("<>"); });
    EXPECT_EQ(on({measured}).getOverideText(), "");
}

TEST_F(DimDataController, KeepsEachDimensionsOwnTextWhereTheFieldVaries)
{
    const OdDbObjectId a = linear(0, [](OdDbDimension& dimension) { dimension.setDimpost("A\\P<>"); });
    const OdDbObjectId b = linear(20, [](OdDbDimension& dimension) {
        dimension.setDimpost("B\\P<>");
        dimension.setDimensionText("abc");
    });
    const OdDbObjectId c = linear(40);
    // initDimensionMap records the texts of each selected dimension. It has to run before the
    // marker is written, because the marker means "keep what was recorded for this dimension".
    on({a, b, c}).initDimensionMap();
    EXPECT_TRUE(controller.isAboveTextSame());

    controller.addTextAbove(CLuDimDataController::variesMarker());
    // A suffix that is not the marker goes to all three, while the texts above stay as recorded:
    // A, B and none.
    controller.addTextAfter("mm");
    EXPECT_EQ(read(a)->dimpost(), "A\\P<> mm");
    EXPECT_EQ(read(b)->dimpost(), "B\\P<> mm");
    EXPECT_EQ(read(c)->dimpost(), "<> mm");
    EXPECT_FALSE(controller.isSuffixTextSame());

    controller.setOverideText(CLuDimDataController::variesMarker(), true);
    // This dimension had no override, so keeping its own text leaves it empty; parentheses are not
    // added around nothing.
    EXPECT_EQ(read(a)->dimensionText(), "");
    EXPECT_EQ(read(b)->dimensionText(), "(abc)");

    // Without a record, a dimension keeps the text it shows, once in its parentheses.
    const OdDbObjectId d = linear(60, [](OdDbDimension& dimension) { dimension.setDimensionText("(one)"); });
    const OdDbObjectId e = linear(80, [](OdDbDimension& dimension) { dimension.setDimensionText("two"); });
    on({d, e}).setOverideText(CLuDimDataController::variesMarker(), false);
    EXPECT_EQ(read(d)->dimensionText(), "(one)");
    EXPECT_EQ(read(e)->dimensionText(), "two");

    // With this one dimension selected and nothing recorded anew, the marker is written as
    // ordinary text.
    on({a}).addTextAbove(CLuDimDataController::variesMarker());
    EXPECT_EQ(read(a)->dimpost(), CLuDimDataController::variesMarker() + "\\P<> mm");
}

TEST_F(DimDataController, KeepsTheRadiusSignOfItsOwnWhereThePrefixVaries)
{
    const OdDbObjectId circle = radial();
    const OdDbObjectId typical = linear(0, [](OdDbDimension& dimension) { dimension.setDimpost("Typ <>"); });
    // Reads the picture afresh at each call, so it can be compared before and after the change.
    const auto shown = [&] { return pictureNote(circle)->contents(); };
    const OdString before = shown();
    on({circle, typical}).initDimensionMap();
    // Confirms that the prefixes do vary, the radius sign against Typ; otherwise the marker would
    // not be the right text to pass.
    ASSERT_TRUE(controller.isPrefixTextSame());
    controller.addTextBefore(CLuDimDataController::variesMarker());
    EXPECT_EQ(read(typical)->dimpost(), "Typ <>");
    // The sign stays against the value, as the radius showed it.
    EXPECT_EQ(shown(), before);
}

// Samples and labels

TEST_F(DimDataController, ListsPrecisionSamplesInTheDimensionsUnits)
{
    struct Row {
        bool angular;
        int units;
        std::vector<const char*> firstThree;
    };
    // Units that the list does not know fall back for lengths: 0 and 9 give plain decimals. For
    // angles an unknown unit gives no samples, as checked after the loop.
    for (const Row& row : {
             Row{false, 1, {"0E+01", "0.0E+01", "0.00E+01"}},
             Row{false, 2, {"0", "0.0", "0.00"}},
             Row{false, 0, {"0", "0.0", "0.00"}},
             Row{false, 9, {"0", "0.0", "0.00"}},
             Row{false, 3, {"0'-0\"", "0'-0\"", "0'-00\""}},
             Row{false, 8, {"0'-0\"", "0'-0\"", "0'-00\""}},
             Row{false, 6, {"0'-0\"", "0'-0 1/2\"", "0'-0 1/4\""}},
             Row{false, 7, {"0", "0 1/2", "0 1/4"}},
             Row{true, 0, {"0", "0.0", "0.00"}},
             Row{true, 1, {"0d", "0d00'", "0d00'00\""}},
             Row{true, 2, {"0g", "0.0g", "0.00g"}},
             Row{true, 3, {"0r", "0.0r", "0.00r"}},
         }) {
        const auto units = [&](OdDbDimension& dimension) {
            row.angular ? dimension.setDimaunit(row.units) : dimension.setDimlunit(row.units);
        };
        // The list starts with one entry to show that samples are appended. The size of 10 is that
        // entry plus nine samples, for precisions 0 to 8.
        QStringList samples{"kept"};
        on({row.angular ? angular(30, units) : linear(0, units)}).getUnitPrecisionList(samples);
        ASSERT_EQ(samples.size(), 10) << row.units;
        EXPECT_THAT((std::vector<QString>{samples[1], samples[2], samples[3]}),
                    ElementsAre(row.firstThree[0], row.firstThree[1], row.firstThree[2]))
            << row.angular << " " << row.units;
        EXPECT_EQ(samples.front(), "kept");
    }
    QStringList samples;
    on({angular(30, [](OdDbDimension& dimension) { dimension.setDimaunit(4); })}).getUnitPrecisionList(samples);
    EXPECT_TRUE(samples.isEmpty());
    // A unit that no angle has, as a damaged drawing may give, offers no empty entries.
    on({angular(30, [](OdDbDimension& dimension) { dimension.setDimaunit(7); })}).getUnitPrecisionList(samples);
    EXPECT_TRUE(samples.isEmpty());
    // With no dimension selected, decimal samples are listed; the last has eight decimals, for
    // precision 8.
    on({}).getUnitPrecisionList(samples);
    EXPECT_EQ(samples.last(), "0.00000000");
    QStringList architectural;
    on({linear(0, [](OdDbDimension& dimension) { dimension.setDimlunit(4); })}).getUnitPrecisionList(architectural);
    // Each step of precision halves the fraction, from 1/2 at precision 1 to 1/256 at precision 8.
    EXPECT_EQ(architectural.last(), "0'-0 1/256\"");
}

TEST_F(DimDataController, NamesPrecisionsDisplaysAndJustifications)
{
    // No selection is needed for these names. An index outside the range falls back to a default:
    // "0" for a precision, "None" for a display and "Middle Center" for a justification.
    EXPECT_EQ(controller.getPrecisionString(3), "0.000");
    EXPECT_EQ(controller.getPrecisionString(-1), "0");
    EXPECT_EQ(controller.getPrecisionString(9), "0");
    EXPECT_EQ(controller.getToleranceDisplayString(2), "Deviation");
    EXPECT_EQ(controller.getToleranceDisplayString(5), "None");
    EXPECT_EQ(controller.getTextJustificationString(9), "Bottom Right");
    EXPECT_EQ(controller.getTextJustificationString(0), "Middle Center");
}

// The measurement

TEST_F(DimDataController, FormatsTheMeasurementAndItsLimitsInTheDimensionsUnits)
{
    const OdDbObjectId id = linear(0, [](OdDbDimension& dimension) {
        dimension.setDimdec(1);
        dimension.setDimtm(0.1);
        dimension.setDimtp(0.2);
    });
    EXPECT_DOUBLE_EQ(on({id}).getDimensionMeasurementDouble(), 10.0);
    // A precision of -1 means the dimension's own, here one decimal; 3 overrides it for this call.
    EXPECT_EQ(controller.getDimensionMeasurementString(-1), "10.0");
    EXPECT_EQ(controller.getDimensionMeasurementString(3), "10.000");
    CLuString lower, upper;
    // The limits are the measurement less dimtm and plus dimtp: 10 - 0.1 = 9.9 and 10 + 0.2 =
    // 10.2.
    controller.getDimensionLimitsValues(lower, upper, -1);
    EXPECT_EQ(lower, "9.9");
    EXPECT_EQ(upper, "10.2");

    const OdDbObjectId angle = angular(45.5, [](OdDbDimension& dimension) {
        dimension.setDimaunit(1);
        dimension.setDimadec(2);
    });
    // Half a degree is 30 minutes, so 45.5 reads as 45 degrees 30 minutes in unit 1. In unit 0,
    // below, it stays a decimal number.
    EXPECT_EQ(on({angle}).getDimensionMeasurementString(-1), QString("45") + QChar(0x00B0) + "30'");
    change(angle, [](OdDbDimension& dimension) { dimension.setDimaunit(0); });
    EXPECT_EQ(controller.getDimensionMeasurementString(1), QString("45.5%1").arg(QChar(0x00B0)));
}

// The palette shows the measurement as the drawing does: with the decimal separator of the dimension's style or of its
// own override.
TEST_F(DimDataController, WritesTheMeasurementWithTheDimensionsDecimalSeparator)
{
    // The comma is set on the style, so the first two dimensions pick it up without an override.
    // The third sets a blank of its own, which wins over the style and gives "10 00".
    drawing->getDimStyleStandardId().openAs<OdDbDimStyleTableRecord>(OdDb::kForWrite)->setDimdsep(',');
    const OdDbObjectId length = linear(0, [](OdDbDimension& dimension) { dimension.setDimdec(1); });
    const OdDbObjectId angle = angular(45.5, [](OdDbDimension& dimension) {
        dimension.setDimaunit(0);
        dimension.setDimadec(1);
    });
    const OdDbObjectId ownSeparator = linear(0, [](OdDbDimension& dimension) {
        dimension.setDimdec(2);
        dimension.setDimdsep(' ');
    });
    const struct {
        OdDbObjectId id;
        QString shown;
    } cases[] = {{length, "10,0"}, {angle, QString("45,5") + QChar(0x00B0)}, {ownSeparator, "10 00"}};
    for (const auto& [id, shown] : cases)
        EXPECT_EQ(on({id}).getDimensionMeasurementString(-1), shown);
}

TEST_F(DimDataController, NamesAFullTurnInTheDrawingsAngularUnits)
{
    // The units come from the drawing's AUNITS and AUPREC, not from a selected dimension. A full
    // turn is 400 grads, or 6.28 radians at two decimals; as a bearing it points east like angle
    // zero, hence "N 90d E".
    for (const auto& [units, text] : {std::pair{0, "360"}, {1, "360d"}, {2, "400g"}, {3, "6.28r"}, {4, "N 90d E"}}) {
        database()->set(OdVar::AUNITS, std::int16_t(units));
        database()->set(OdVar::AUPREC, std::int16_t(2));
        EXPECT_EQ(controller.getOda2PIString(), text) << units;
    }
}

TEST_F(DimDataController, ComparesTheValuesAsShownOrTheFixedTexts)
{
    const auto lengthOf = [&](double length, const char* text = "") {
        return linear(0, [=](OdDbDimension& dimension) {
            // dimlfac multiplies the drawn length of 10, so a factor of length / 10 makes the
            // dimension show the wanted value without moving its points.
            dimension.setDimlfac(length / 10);
            dimension.setDimensionText(text);
        });
    };
    const OdDbObjectId a = lengthOf(10.004);
    const OdDbObjectId b = lengthOf(10.001);
    change(b, [](OdDbDimension& dimension) { dimension.setDimdec(2); });
    // Both lengths are compared at the precision set on b, the last dimension: two decimals give
    // 10.00 for each, three give 10.004 against 10.001.
    EXPECT_FALSE(on({a, b}).isMeasurementValueDifferent());
    change(b, [](OdDbDimension& dimension) { dimension.setDimdec(3); });
    EXPECT_TRUE(controller.isMeasurementValueDifferent());

    // Equal fixed texts count as equal although the lengths behind them are 1 and 2. A fixed text
    // against a measurement counts as different even at equal lengths.
    EXPECT_FALSE(on({lengthOf(1, "x"), lengthOf(2, "x")}).isMeasurementValueDifferent());
    EXPECT_TRUE(on({lengthOf(1, "x"), lengthOf(1)}).isMeasurementValueDifferent());
}

// Records

TEST_F(DimDataController, RecordsTheLastDimensionsSettings)
{
    // The caller owns the returned record, hence the unique_ptr. An empty selection still gives a
    // record, equal to a default one, and not null.
    std::unique_ptr<CLuDimItem> none(on({}).getCurrentData());
    const CLuDimItem defaults;
    EXPECT_TRUE(*none == &defaults);

    const OdDbObjectId id = linear(0, [](OdDbDimension& dimension) {
        dimension.setDimpost("Typ\\PMax <> mm\\XREF");
        dimension.setDimtol(true);
        dimension.setDimtp(0.2);
        dimension.setDimtm(0.1);
        dimension.setDimtmove(2);
    });
    // The radial dimension comes first and has no influence: the record describes the last one
    // selected.
    std::unique_ptr<CLuDimItem> item(on({radial(), id}).getCurrentData());
    EXPECT_EQ(item->getToleranceDisplay(), CLuDimItem::kDeviation);
    EXPECT_EQ(item->getTextBefore(), "Max");
    EXPECT_EQ(item->getTextBelow(), "REF");
    EXPECT_EQ(item->getOffsetText(), 2);
    EXPECT_DOUBLE_EQ(item->getDimensionValue(), 10.0);
    EXPECT_DOUBLE_EQ(item->getToleranceLimitLower(), 0.1);
    EXPECT_DOUBLE_EQ(item->getToleranceLimitUpper(), 0.2);
    // The name and the ids are not filled in; a caller that wants to apply the record must set the
    // ids itself.
    EXPECT_TRUE(item->getItemName().isEmpty());
    EXPECT_TRUE(item->getDimIds().empty());

    const OdDbObjectId circle = radial();
    change(circle, [](OdDbDimension& dimension) { dimension.setXData(nullptr); });
    item.reset(on({circle}).getCurrentData());
    // getTextBefore shows R for such a radius, but the record holds only a prefix that was really
    // given. Otherwise applying it elsewhere would write the symbol as text.
    EXPECT_EQ(item->getTextBefore(), "");
}

TEST_F(DimDataController, AppliesEverySettingOfARecordButTheCentring)
{
    const OdDbObjectId id = linear(0, [](OdDbDimension& dimension) {
        dimension.setDimtol(true);
        dimension.setDimtp(0.2);
        dimension.setDimtm(0.1);
        dimension.setDimpost("Old\\P<>");
    });
    CLuDimItem item;
    item.setToleranceDisplay(CLuDimItem::kLimits);
    item.setTolerancePrecision(3);
    item.setUnitPrecision(4);
    item.addTextAbove("Typ");
    item.addTextBefore("Max");
    item.addTextAfter("mm");
    item.addTextBelow("REF");
    item.setParenthesis(true);
    item.setOffsetText(2);
    item.setTextJustification(7);
    item.setDimIds({id});
    // The dimensions come from the record's own ids; nothing has been selected in the controller
    // so far. The selection is set afterwards, for the getters only.
    controller.updateDimensionIDSByItem(item);

    controller.setDimensionIds({id});
    EXPECT_EQ(controller.getToleranceDisplay(), CLuDimItem::kLimits);
    EXPECT_EQ(controller.getTolerancePrecision(), 3);
    EXPECT_EQ(controller.getUnitPrecision(), 4);
    EXPECT_EQ(read(id)->dimpost(), "(Typ\\PMax <> mm\\XREF)");
    EXPECT_EQ(controller.getOffsetText(), 2);
    EXPECT_EQ(read(id)->textAttachment(), 7);
    const std::unique_ptr<CLuDimItem> applied(controller.getCurrentData());
    // Centring is the one setting that is not applied, so it is copied from the result before the
    // records are compared as wholes.
    item.setCenterDimension(applied->getCenterDimension());
    EXPECT_TRUE(*applied == &item) << "the record reads back as it was applied";
}

TEST_F(DimDataController, AppliesARecordWithTheLimitsAsRecorded)
{
    const OdDbObjectId id = linear(0, [](OdDbDimension& dimension) {
        dimension.setDimtol(true);
        dimension.setDimtp(0.2);
        dimension.setDimtm(0.1);
        dimension.setTextPosition({20, 20, 0});
        dimension.useSetTextPosition();
    });
    CLuDimItem item;
    item.setToleranceDisplay(CLuDimItem::kDeviation);
    item.setToleranceLimitLower(0.2);
    item.setToleranceLimitUpper(0.5);
    // 12 lies outside 0 to 8, so dimdec is expected to become 0 and not 8.
    item.setUnitPrecision(12);
    item.addTextAfter("mm");
    item.setCenterDimension(true);
    item.setDimIds({id});
    controller.updateDimensionIDSByItem(item);

    const OdDbDimensionPtr dimension = read(id);
    EXPECT_DOUBLE_EQ(dimension->dimtp(), 0.5);
    EXPECT_DOUBLE_EQ(dimension->dimtm(), 0.2);
    EXPECT_EQ(dimension->dimdec(), 0);
    EXPECT_EQ(dimension->dimpost(), "<> mm");
    // The record asks for centring, yet the text must stay where it was placed at (20, 20).
    EXPECT_FALSE(dimension->isUsingDefaultTextPosition());

    // Makes both limits 0.5 under a deviation, so the lower one is again raised by 1e-8 to keep
    // the display from reading as symmetrical.
    item.setToleranceLimitLower(0.5);
    controller.updateDimensionIDSByItem(item);
    EXPECT_DOUBLE_EQ(read(id)->dimtm(), 0.50000001);

    // A symmetrical record with two limits, edited by hand in its file, stays symmetrical.
    item.setToleranceDisplay(CLuDimItem::kSymmetrical);
    item.setToleranceLimitLower(0.1);
    item.setToleranceLimitUpper(0.3);
    controller.updateDimensionIDSByItem(item);
    controller.setDimensionIds({id});
    EXPECT_EQ(controller.getToleranceDisplay(), CLuDimItem::kSymmetrical);
    // Of the two limits recorded, 0.1 and 0.3, the upper one is used for both.
    EXPECT_DOUBLE_EQ(read(id)->dimtm(), 0.3);
}

} // namespace
