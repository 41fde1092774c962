/*
 * Builds dimensions of several kinds in a fresh drawing, lets them close so that their picture
 * block is drawn, and compares the lines, arcs, texts and arrowheads in that block with
 * coordinates worked out by hand. A test sets geometry and style variables while the dimension is
 * open for writing, closes it by release() or by leaving the scope, and only then reopens it by
 * its id to sort the block's entities by kind. Expected positions are sums of the style's default
 * sizes, mainly 0.18 for text height, arrowhead and extension overrun, 0.09 for the gap and for
 * half a text's height, and 0.0625 for the extension offset. The later tests cover when a picture
 * is redrawn, kept, undone or refused, and not just what it looks like.
 */
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDmUtil.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbArcDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimensionLarge.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/surfaces/OdDbPoint.h"
#include "sdk/entities/surfaces/OdDbSolid.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/runtime/OdError.h"
#include "support/sdk/TestDrawing.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

using OdDb::kForWrite;

// An absolute tolerance, used for lengths in drawing units and for angles in radians alike. It is
// tight because the expected values come from the same plain arithmetic; the one test that
// compares the extents of turned text allows 1e-6 instead.
constexpr double kTolerance = 1e-9;

/// The entities of a dimension's picture, sorted by kind, in the world.
struct Picture {
    // This list and the ones below keep the order in which the block holds its entities. Tests
    // rely on it: index 0 is taken for the piece or arrowhead at the first measured point, index 1
    // for the one at the second.
    std::vector<OdDbLinePtr> lines;
    std::vector<OdDbMTextPtr> texts;
    std::vector<OdDbSolidPtr> solids;
    std::vector<OdDbBlockReferencePtr> references;
    std::vector<OdDbPolylinePtr> polylines;
    std::vector<OdDbArcPtr> arcs;
    std::vector<OdDbPointPtr> points;

    // A dimension without a picture block leaves all the lists empty instead of failing here.
    // Tests therefore assert a list's size before they index into it.
    explicit Picture(const OdDbDimension& dimension)
    {
        const auto block = dimension.dimBlockId().openAs<OdDbBlockTableRecord>();
        if (!block)
            return;
        // An entity goes into the first list whose cast succeeds, so none is counted twice. A kind
        // that has no list is passed over without notice, which means a new kind of entity in a
        // picture needs a branch here before a test can see it.
        for (const OdDbObjectId id : block->entityIds()) {
            const auto entity = id.openAs<OdDbEntity>();
            if (const auto line = OdDbLine::cast(entity))
                lines.push_back(line);
            else if (const auto text = OdDbMText::cast(entity))
                texts.push_back(text);
            else if (const auto solid = OdDbSolid::cast(entity))
                solids.push_back(solid);
            else if (const auto reference = OdDbBlockReference::cast(entity))
                references.push_back(reference);
            else if (const auto polyline = OdDbPolyline::cast(entity))
                polylines.push_back(polyline);
            else if (const auto arc = OdDbArc::cast(entity))
                arcs.push_back(arc);
            else if (const auto point = OdDbPoint::cast(entity))
                points.push_back(point);
        }
    }

    /// The lines that lie on the infinite line through a point in a direction.
    std::vector<OdDbLinePtr> linesOn(const OdGePoint3d& through, const OdGeVector3d& direction) const
    {
        std::vector<OdDbLinePtr> found;
        // The unit normal of the line within the drawing plane: direction (0.6, 0.8, 0) gives
        // (-0.8, 0.6, 0). Since it is normalized, the direction may have any length, such as (1,
        // 1, 0), but it must not be zero or run along z.
        const OdGeVector3d across = OdGeVector3d::kZAxis.crossProduct(direction).normal();
        for (const OdDbLinePtr& line : lines) {
            // The dot product is an end's distance from the infinite line. Both ends are tested
            // because a line that merely starts on it, such as a leader going off at an angle,
            // would otherwise be found too.
            if (std::abs((line->startPoint() - through).dotProduct(across)) < kTolerance &&
                std::abs((line->endPoint() - through).dotProduct(across)) < kTolerance)
                found.push_back(line);
        }
        // Pieces of a broken line all lie on the same infinite line, so the number found tells
        // whether a text interrupts it: two pieces with a gap, one when it is whole.
        return found;
    }
};

// The indexes follow the arrowhead's layout as the tests read it: 0 and 1 are the two ends of the
// base, 2 is the tip. The status of getPointAt is dropped, so an index out of range shows up only
// as a wrong point.
OdGePoint3d corner(const OdDbSolidPtr& solid, int index)
{
    OdGePoint3d point;
    solid->getPointAt(index, point);
    return point;
}

// Google Test builds a new fixture for each test, so blocks, layers and dimensions made by one
// test are not there for the next.
class DimensionPicture : public testing::Test {
protected:
    /// A rotated dimension of the x distance from (0, 0) to (length, 0), its line at y = 20; `configure` sets its
    /// variables before it closes.
    OdDbObjectId horizontal(double length, const std::function<void(OdDbRotatedDimension&)>& configure = {})
    {
        // The local pointer keeps the dimension open until this function returns. Only then does
        // it close and get its picture, so the returned id can be read at once by the caller,
        // while a picture asked for inside `configure` would come too early.
        const auto dimension = OdDbRotatedDimension::createObject();
        dimension->setXLine1Point({0, 0, 0});
        dimension->setXLine2Point({length, 0, 0});
        dimension->setDimLinePoint({length / 2, 20, 0});
        // The dimension joins the drawing before `configure` runs, so a variable that refers to a
        // block of the drawing, such as an arrowhead, is set on a dimension that already belongs
        // to it.
        const OdDbObjectId id = drawing.add(dimension);
        // The default argument is an empty std::function, and calling one throws
        // std::bad_function_call, hence the test before the call.
        if (configure)
            configure(*dimension);
        return id;
    }

    // Opens for reading. In Picture(*opened(id)) the temporary pointer lives until the end of the
    // full expression, long enough for the constructor to walk the block; the Picture then holds
    // pointers of its own to the entities.
    static OdDbDimensionPtr opened(OdDbObjectId id) { return id.openAs<OdDbDimension>(); }

    static double shownWidth(OdDbObjectId id)
    {
        const Picture picture(*opened(id));
        // The -1 cannot be a real width, so a caller that asserts a width above 0 also catches a
        // picture with no text or with several.
        return picture.texts.size() == 1 ? picture.texts.front()->actualWidth() : -1;
    }

    static OdString shownText(OdDbObjectId id)
    {
        const Picture picture(*opened(id));
        // A picture with no text or with two gives this marker, so a failed comparison reports the
        // wrong count instead of indexing past the end of the list.
        return picture.texts.size() == 1 ? picture.texts.front()->contents() : OdString("(not one text)");
    }

    TestDrawing drawing;
};

TEST_F(DimensionPicture, ShowsTheMeasurementAsTheStyleFormatsIt)
{
    // One row for each formatting rule: the measured length, the variables to set and the text
    // contents expected, inline format codes included. `configure` takes the base class, which
    // still converts to the function of a rotated dimension that horizontal() asks for.
    const struct {
        const char* what;
        double length;
        std::function<void(OdDbDimension&)> configure;
        const char* shown;
    } cases[] = {
        {"defaults", 10, [](OdDbDimension&) {}, "10.0000"},
        {"decimals", 10, [](OdDbDimension& d) { d.setDimdec(2); }, "10.00"},
        {"linear factor, no trailing zeros", 10,
         [](OdDbDimension& d) {
             // The factor applies before formatting: 10 * 2.5 = 25.0000, and the 8 in DIMZIN then
             // drops the trailing zeros together with the decimal point.
             d.setDimlfac(2.5);
             d.setDimzin(8);
         },
         "25"},
        {"rounded", 10.3,
         [](OdDbDimension& d) {
             // Rounds to the nearest multiple of 0.5, so 10.3 becomes 10.5. The number of decimals
             // is applied afterwards and pads it to 10.50.
             d.setDimrnd(0.5);
             d.setDimdec(2);
         },
         "10.50"},
        {"no leading zero", 0.5,
         [](OdDbDimension& d) {
             // The 4 drops only the leading zero. The trailing one stays, so 0.50 becomes .50 and
             // not .5.
             d.setDimzin(4);
             d.setDimdec(2);
         },
         ".50"},
        {"suffix with place holder", 10,
         [](OdDbDimension& d) {
             d.setDimdec(1);
             // The measurement replaces the place holder, so text can stand on both sides of it.
             // The next row has no place holder, and there the measurement comes first with the
             // suffix directly behind it.
             d.setDimpost("ca. <> mm");
         },
         "ca. 10.0 mm"},
        {"suffix alone", 10,
         [](OdDbDimension& d) {
             d.setDimdec(1);
             d.setDimpost("mm");
         },
         "10.0mm"},
        {"decimal comma", 10,
         [](OdDbDimension& d) {
             d.setDimdec(1);
             d.setDimdsep(',');
         },
         "10,0"},
        {"architectural", 30,
         [](OdDbDimension& d) {
             // Architectural units read the length as inches: 30 is 2 feet and 6 inches. With no
             // fraction left over, the precision has nothing to show.
             d.setDimlunit(4);
             d.setDimdec(2);
         },
         "2'-6\""},
        {"own text around the measurement", 10,
         [](OdDbDimension& d) {
             d.setDimdec(0);
             // Only the place holder is replaced. The paragraph code \P passes through into the
             // text's contents, where it breaks the line.
             d.setDimensionText("<> max\\Pall round");
         },
         "10 max\\Pall round"},
        {"tolerance", 10,
         [](OdDbDimension& d) {
             // The measurement keeps its own one decimal while the deviations use DIMTDEC's two.
             // DIMTFAC becomes the relative height in \H0.5x, the \S code stacks the pair, and the
             // lower deviation is given as a positive 0.25 but shown with a minus.
             d.setDimdec(1);
             d.setDimtol(true);
             d.setDimtp(0.1);
             d.setDimtm(0.25);
             d.setDimtdec(2);
             d.setDimtfac(0.5);
         },
         "\\A1;10.0{\\H0.5x;\\S+0.10^-0.25;}"},
        {"symmetrical tolerance, its zeros suppressed, at the bottom", 10,
         [](OdDbDimension& d) {
             d.setDimdec(1);
             d.setDimtol(true);
             // Equal deviations collapse into one value behind the plus-minus code %%p. The 12 in
             // DIMTZIN is 4 + 8, so 0.500 loses its leading and trailing zeros and becomes .5, and
             // DIMTOLJ 0 gives the alignment code \A0.
             d.setDimtp(0.5);
             d.setDimtm(0.5);
             d.setDimtdec(3);
             d.setDimtzin(12);
             d.setDimtolj(0);
         },
         "\\A0;10.0{\\H1x;%%p.5}"},
        {"deviations of one sign", 10,
         [](OdDbDimension& d) {
             d.setDimdec(0);
             d.setDimtol(true);
             // DIMTM counts downwards, so -0.1 lies above the measurement and is shown as +0.1. A
             // sign fixed in the format would print it wrongly.
             d.setDimtp(0.2);
             d.setDimtm(-0.1);
             d.setDimtdec(1);
         },
         "\\A1;10{\\H1x;\\S+0.2^+0.1;}"},
        {"limits in place of the measurement, within the suffix", 10,
         [](OdDbDimension& d) {
             // The stack holds 10 + 0.1 = 10.1 over 10 - 0.2 = 9.8 and takes the place holder's
             // place, so the suffix follows it once. DIMTDEC sets the decimals of both limits,
             // which is why DIMDEC is left alone here.
             d.setDimlim(true);
             d.setDimtp(0.1);
             d.setDimtm(0.2);
             d.setDimtdec(1);
             d.setDimpost("<> mm");
         },
         "{\\H1x;\\S10.1^9.8;} mm"},
        {"alternate units", 1,
         [](OdDbDimension& d) {
             // The alternate value uses the style's default factor: 1 * 25.4 with DIMALTD's one
             // decimal, set in brackets behind the main value.
             d.setDimdec(2);
             d.setDimalt(true);
             d.setDimaltd(1);
         },
         "1.00 [25.4]"},
        {"alternate units in their own suffix, rounded", 1,
         [](OdDbDimension& d) {
             d.setDimdec(2);
             d.setDimalt(true);
             d.setDimaltd(0);
             // The converted value is rounded, not the measurement: 25.4 goes to the nearest
             // multiple of 5, which is 25. In DIMAPOST the place holder is [], and the outer
             // brackets still enclose the whole.
             d.setDimaltrnd(5);
             d.setDimapost("ca. [] mm");
         },
         "1.00 [ca. 25 mm]"},
        {"alternate units architectural", 10,
         [](OdDbDimension& d) {
             d.setDimdec(0);
             d.setDimalt(true);
             // A factor of 1 keeps the 10, so the row tests the unit format alone: ten inches make
             // no whole foot, and the result is just 10 with the inch mark.
             d.setDimaltf(1);
             d.setDimaltu(6);
             d.setDimaltd(0);
         },
         "10 [10\"]"},
        {"suffix with its own line", 10,
         [](OdDbDimension& d) {
             d.setDimdec(0);
             d.setDimpost("<> mm\\Pnext");
         },
         "10 mm\\Pnext"},
        {"own text", 10, [](OdDbDimension& d) { d.setDimensionText("Fixed"); }, "Fixed"},
    };
    // The trace adds the row's name to a failure. Without it the failed comparison would not say
    // which of the rows was running.
    for (const auto& [what, length, configure, shown] : cases) {
        SCOPED_TRACE(what);
        const OdDbObjectId id = horizontal(length, configure);
        EXPECT_EQ(shownText(id), shown);
    }
    // A single blank means no text at all. That differs from an empty string, which stands for the
    // plain measurement.
    const OdDbObjectId blank = horizontal(10, [](OdDbDimension& d) { d.setDimensionText(" "); });
    EXPECT_TRUE(Picture(*opened(blank)).texts.empty());
}

// The base case: with no variable set, this pins the default sizes and the order of the pieces
// that the other tests build on.
TEST_F(DimensionPicture, DrawsExtensionLinesDimensionLineAndArrowheads)
{
    const OdDbObjectId id = horizontal(100);
    const OdDbDimensionPtr dimension = opened(id);
    const Picture picture(*dimension);

    // Imperial defaults: offset 0.0625, extension 0.18, text 0.18 high and centred on the broken line, gap 0.09.
    for (const double x : {0.0, 100.0}) {
        const auto extension = picture.linesOn({x, 0, 0}, OdGeVector3d::kYAxis);
        ASSERT_EQ(extension.size(), 1u);
        // The line starts 0.0625 away from the measured point at y = 0 and runs 0.18 past the
        // dimension line at y = 20, which gives 20.18.
        EXPECT_NEAR(extension[0]->startPoint().y, 0.0625, kTolerance);
        EXPECT_NEAR(extension[0]->endPoint().y, 20.18, kTolerance);
    }
    ASSERT_EQ(picture.texts.size(), 1u);
    const OdDbMTextPtr text = picture.texts[0];
    EXPECT_TRUE(text->location().isEqualTo({50, 20, 0}));
    EXPECT_EQ(text->attachment(), OdDbMText::kMiddleCenter);
    EXPECT_NEAR(text->textHeight(), 0.18, kTolerance);
    // Drawing also stores the place it chose for the text in the dimension itself, though no text
    // position was set here.
    EXPECT_TRUE(dimension->textPosition().isEqualTo({50, 20, 0}));

    const auto pieces = picture.linesOn({0, 20, 0}, OdGeVector3d::kXAxis);
    ASSERT_EQ(pieces.size(), 2u);
    // The break reaches a gap beyond each side of the text. The width is read from the drawn text,
    // so the check does not depend on the metrics of the font in use.
    const double halfGap = text->actualWidth() / 2 + 0.09;
    EXPECT_NEAR(pieces[0]->startPoint().x, 0, kTolerance);
    EXPECT_NEAR(pieces[0]->endPoint().x, 50 - halfGap, kTolerance);
    EXPECT_NEAR(pieces[1]->startPoint().x, 50 + halfGap, kTolerance);
    EXPECT_NEAR(pieces[1]->endPoint().x, 100, kTolerance);

    // The usual arrowheads, tips on the extension lines, pointing outwards.
    ASSERT_EQ(picture.solids.size(), 2u);
    // The tip lies on the extension line at x = 0 and the base at x = 0.18, towards the middle, so
    // the arrowhead points outwards. The second one mirrors it, with its base at 99.82.
    EXPECT_TRUE(corner(picture.solids[0], 2).isEqualTo({0, 20, 0}));
    EXPECT_NEAR(corner(picture.solids[0], 0).x, 0.18, kTolerance);
    EXPECT_TRUE(corner(picture.solids[1], 2).isEqualTo({100, 20, 0}));
    EXPECT_NEAR(corner(picture.solids[1], 0).x, 100 - 0.18, kTolerance);
    // A closed filled arrowhead is three times as long as it is wide.
    EXPECT_NEAR(std::abs(corner(picture.solids[0], 0).y - corner(picture.solids[0], 1).y), 0.18 / 3, kTolerance);

    // Extension lines of a fixed length run that far below the dimension line, wherever the measured points lie.
    const Picture fixed(*opened(horizontal(100, [](OdDbDimension& d) {
        // Measured back from the dimension line, a length of 5 starts the extension line at 20 - 5
        // = 15 instead of 0.0625. The overrun of 0.18 at the other end is unaffected.
        d.setDimfxlon(true);
        d.setDimfxl(5);
    })));
    for (const double x : {0.0, 100.0}) {
        const auto extension = fixed.linesOn({x, 0, 0}, OdGeVector3d::kYAxis);
        ASSERT_EQ(extension.size(), 1u);
        EXPECT_NEAR(extension[0]->startPoint().y, 15, kTolerance);
        EXPECT_NEAR(extension[0]->endPoint().y, 20.18, kTolerance);
    }
}

// DIMTAD decides on which side of the line the text stands, DIMJUST where along it. The table
// varies the first, the loop after it the second.
TEST_F(DimensionPicture, PlacesTheTextAsTadAndJustAsk)
{
    const struct {
        int tad;
        int just;
        double x;
        double y;
        // Two pieces when the text sits on the line and breaks it, one when it stands clear of it.
        // Clear of it, the text's middle lies 0.18 off the line: a gap of 0.09 and half its height
        // of 0.18.
        size_t linePieces;
    } cases[] = {
        {0, 0, 50, 20, 2},
        {1, 0, 50, 20 + 0.09 + 0.09, 1},
        {4, 0, 50, 20 - 0.09 - 0.09, 1},
        {2, 0, 50, 20 + 0.09 + 0.09, 1}, // outside: away from the measured points
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "DIMTAD " << each.tad << " DIMJUST " << each.just);
        const OdDbObjectId id = horizontal(100, [&](OdDbDimension& d) {
            d.setDimtad(each.tad);
            d.setDimjust(each.just);
        });
        const auto& [tad, just, x, y, linePieces] = each;
        const Picture picture(*opened(id));
        ASSERT_EQ(picture.texts.size(), 1u);
        EXPECT_NEAR(picture.texts[0]->location().x, x, kTolerance);
        EXPECT_NEAR(picture.texts[0]->location().y, y, kTolerance);
        EXPECT_EQ(picture.linesOn({0, 20, 0}, OdGeVector3d::kXAxis).size(), linePieces);
    }

    // Next to the first or second extension line, two arrowheads from it.
    for (const int just : {1, 2}) {
        const OdDbObjectId id = horizontal(100, [&](OdDbDimension& d) { d.setDimjust(just); });
        const Picture picture(*opened(id));
        ASSERT_EQ(picture.texts.size(), 1u);
        const double half = picture.texts[0]->actualWidth() / 2;
        // Two arrowheads are 2 * 0.18 = 0.36, and half the text's width leads on to its middle. No
        // further gap is added, and the value 2 mirrors the position from the end at x = 100.
        EXPECT_NEAR(picture.texts[0]->location().x, just == 1 ? 0.36 + half : 100 - 0.36 - half, kTolerance);
    }
}

// Values 3 and 4 take the text off the dimension line and set it upright at the first or second
// extension line.
TEST_F(DimensionPicture, PutsTheTextAlongAnExtensionLineWhereJustAsks)
{
    for (const int just : {3, 4}) {
        SCOPED_TRACE(just);
        const Picture picture(*opened(horizontal(100, [&](OdDbDimension& d) { d.setDimjust(just); })));
        ASSERT_EQ(picture.texts.size(), 1u);
        const OdDbMTextPtr text = picture.texts[0];
        const double x = just == 3 ? 0 : 100;
        // Reading upwards beside the extension line, beyond the dimension line, which it leaves whole.
        EXPECT_TRUE(text->direction().isEqualTo(OdGeVector3d::kYAxis));
        // The text reads upwards, so its upper side faces left. It therefore stands to the left of
        // both extension lines, at x = -0.18 and x = 99.82, and not mirrored at the second one.
        EXPECT_NEAR(text->location().x, x - 0.09 - 0.09, kTolerance);
        // Counted up from the line: the overrun of 0.18, a gap of 0.09, then half the width, since
        // the text's width now runs along y.
        EXPECT_NEAR(text->location().y, 20 + 0.18 + 0.09 + text->actualWidth() / 2, kTolerance);
        EXPECT_EQ(picture.linesOn({0, 20, 0}, OdGeVector3d::kXAxis).size(), 1u);
        // The extension line goes on under the text.
        double reach = 0;
        // More than one line may lie along x, so the farthest end counts. If none were found, the
        // reach would stay 0 and the check below would fail.
        for (const OdDbLinePtr& line : picture.linesOn({x, 0, 0}, OdGeVector3d::kYAxis))
            reach = std::max(reach, line->endPoint().y);
        EXPECT_NEAR(reach, 20 + 0.18 + 0.09 + text->actualWidth(), kTolerance);
    }
}

// The same text position is drawn under DIMTMOVE 0, 1 and 2, so differences between the three
// pictures come from that variable alone.
TEST_F(DimensionPicture, MovesTheDimensionLineWithTheTextOrLeadsToItAsTmoveAsks)
{
    const auto moved = [&](int tmove) {
        return Picture(*opened(horizontal(100, [&](OdDbDimension& d) {
            d.setDimtmove(tmove);
            // Setting a position is not enough: useSetTextPosition() makes the dimension keep it
            // instead of choosing a place of its own when it is drawn.
            d.setTextPosition({30, 40, 0});
            d.useSetTextPosition();
        })));
    };
    // 0: the line goes through the text, which breaks it; the extension lines follow.
    const Picture withLine = moved(0);
    // The line has left y = 20 altogether and passes through the text's height at y = 40, where
    // the text breaks it into two pieces.
    EXPECT_TRUE(withLine.linesOn({0, 20, 0}, OdGeVector3d::kXAxis).empty());
    EXPECT_EQ(withLine.linesOn({0, 40, 0}, OdGeVector3d::kXAxis).size(), 2u);
    double reach = 0;
    for (const OdDbLinePtr& line : withLine.linesOn({0, 0, 0}, OdGeVector3d::kYAxis))
        reach = std::max(reach, line->endPoint().y);
    // The extension lines were stretched to the moved line plus the usual overrun, 40 + 0.18.
    EXPECT_NEAR(reach, 40.18, kTolerance);
    ASSERT_EQ(withLine.texts.size(), 1u);
    EXPECT_TRUE(withLine.texts[0]->location().isEqualTo({30, 40, 0}));

    // 1: a leader from the line to the text; 2: the text alone where it was put.
    const Picture withLeader = moved(1);
    const Picture alone = moved(2);
    EXPECT_EQ(withLeader.linesOn({0, 20, 0}, OdGeVector3d::kXAxis).size(), 1u);
    // Both pictures show the same dimension line, extension lines and text, so a difference of
    // exactly one line is the leader.
    EXPECT_EQ(withLeader.lines.size(), alone.lines.size() + 1);
    // It runs from the middle of the dimension line to a gap before the text's nearer side.
    const auto leader = std::find_if(withLeader.lines.begin(), withLeader.lines.end(), [](const OdDbLinePtr& line) {
        return line->startPoint().isEqualTo({50, 20, 0});
    });
    // The iterator is dereferenced below, so a leader that is not found has to end the test here.
    ASSERT_NE(leader, withLeader.lines.end());
    ASSERT_EQ(withLeader.texts.size(), 1u);
    // The leader comes from x = 50 to a text whose middle is at x = 30, so the nearer side is the
    // right one: half a width and a gap are added to 30.
    EXPECT_TRUE((*leader)->endPoint().isEqualTo({30 + withLeader.texts[0]->actualWidth() / 2 + 0.09, 40, 0}));
    EXPECT_EQ(alone.linesOn({0, 20, 0}, OdGeVector3d::kXAxis).size(), 1u);
    ASSERT_EQ(alone.texts.size(), 1u);
    EXPECT_TRUE(alone.texts[0]->location().isEqualTo({30, 40, 0}));
}

// A block of the user's own is inserted by reference, while the default arrowhead is drawn
// directly as a solid.
TEST_F(DimensionPicture, UsesTheUsersOwnArrowheadBlock)
{
    const OdDbObjectId own = drawing.addBlock("Pointer");
    // The block is drawn in unit size with its tip at the origin and its tail at x = -1. The
    // placement checked below depends on this convention.
    drawing.addLine({-1, 0.3}, {0, 0}, own);
    // DIMBLK alone serves both ends, so two references to the same block are expected.
    const Picture picture(*opened(horizontal(100, [&](OdDbDimension& d) { d.setDimblk(own); })));
    ASSERT_EQ(picture.references.size(), 2u);
    for (const OdDbBlockReferencePtr& reference : picture.references)
        EXPECT_EQ(reference->blockTableRecord(), own);
    // Scaled to the arrowhead's size, its tip at the end of the line.
    const OdGeMatrix3d placement = picture.references[1]->blockTransform();
    // At the second end the block's origin lands on the line's end, and the tail one unit behind
    // it lands 0.18 behind, which shows both the scale and the direction.
    EXPECT_TRUE((placement * OdGePoint3d(0, 0, 0)).isEqualTo({100, 20, 0}));
    EXPECT_TRUE((placement * OdGePoint3d(-1, 0, 0)).isEqualTo({100 - 0.18, 20, 0}));
}

// The measured points form a 3-4-5 triangle: (30, 40) is 50 long with direction (0.6, 0.8), so the
// expected coordinates are exact decimals.
TEST_F(DimensionPicture, AlignsTextWithASlantedLineSoThatItReads)
{
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "measured backwards" : "measured forwards");
        auto dimension = OdDbAlignedDimension::createObject();
        dimension->setXLine1Point(reversed ? OdGePoint3d(30, 40, 0) : OdGePoint3d());
        dimension->setXLine2Point(reversed ? OdGePoint3d() : OdGePoint3d(30, 40, 0));
        // The point lies 10 from the measured line, along its normal (-0.8, 0.6). The middle of
        // the dimension line is therefore (15, 20) + (-8, 6) = (7, 26).
        dimension->setDimLinePoint({-8, 6, 0});
        const OdDbObjectId id = drawing.add(dimension);
        // Switching off DIMTIH lets text inside the extension lines follow the slant. The
        // dimension is still open here, so these settings take part in the first picture.
        dimension->setDimtih(false);
        dimension->setDimtad(1);
        // Closes the dimension so that its picture is drawn. Without this the pointer would hold
        // it open for writing while the next line reads it.
        dimension.release();

        const Picture picture(*opened(id));
        ASSERT_EQ(picture.texts.size(), 1u);
        const OdDbMTextPtr text = picture.texts[0];
        EXPECT_EQ(text->contents(), "50.0000");
        // The direction is the same in both runs. Measured backwards the line runs along (-0.6,
        // -0.8), and a text that followed it would stand upside down.
        EXPECT_TRUE(text->direction().isEqualTo({0.6, 0.8, 0}));
        EXPECT_TRUE(text->location().isEqualTo(OdGePoint3d(7, 26, 0) + OdGeVector3d(-0.8, 0.6, 0) * 0.18));
        EXPECT_EQ(picture.linesOn({-8, 6, 0}, {0.6, 0.8, 0}).size(), 1u);
    }

    // Horizontal text inside, as the imperial style has it, stays on the line and breaks it.
    auto dimension = OdDbAlignedDimension::createObject();
    // The first point is left at its default, the origin, which gives the same slanted line as
    // above.
    dimension->setXLine2Point({30, 40, 0});
    dimension->setDimLinePoint({-8, 6, 0});
    const OdDbObjectId id = drawing.add(dimension);
    dimension->setDimtad(1);
    dimension.release();
    const Picture picture(*opened(id));
    ASSERT_EQ(picture.texts.size(), 1u);
    EXPECT_TRUE(picture.texts[0]->direction().isEqualTo(OdGeVector3d::kXAxis));
    EXPECT_TRUE(picture.texts[0]->location().isEqualTo({7, 26, 0}));
    // DIMTAD still asks for text above the line, yet horizontal text on a slanted line stays at
    // its middle and breaks it in two.
    EXPECT_EQ(picture.linesOn({-8, 6, 0}, {0.6, 0.8, 0}).size(), 2u);
}

// The choice is made from the space between the extension lines, first for text on the line and
// then for text above it, where text and arrowheads are fitted separately.
TEST_F(DimensionPicture, MovesArrowheadsOutsideWhenTheyDoNotFit)
{
    // A length of 0.3 is less than two arrowheads, 0.36, so neither they nor the text have room
    // between the extension lines.
    const OdDbObjectId id = horizontal(0.3);
    const Picture picture(*opened(id));
    ASSERT_EQ(picture.solids.size(), 2u);
    // The tips stay on the extension lines; the arrows come from outside.
    EXPECT_TRUE(corner(picture.solids[0], 2).isEqualTo({0, 20, 0}));
    // The base at x = -0.18 lies outside the tip at 0, so the arrowhead now points inwards, at the
    // measured stretch.
    EXPECT_NEAR(corner(picture.solids[0], 0).x, -0.18, kTolerance);
    EXPECT_NEAR(corner(picture.solids[1], 0).x, 0.3 + 0.18, kTolerance);
    ASSERT_EQ(picture.texts.size(), 1u);
    EXPECT_GT(picture.texts[0]->location().x, 0.3);
    // Beyond the second end, a gap past the piece of line that carries its arrowhead.
    EXPECT_NEAR(picture.texts[0]->location().x, 0.3 + 0.36 + 0.09 + picture.texts[0]->actualWidth() / 2, kTolerance);
    // Each arrowhead has its piece of line, two arrowheads long, outside its extension line; none runs between.
    const auto pieces = picture.linesOn({0, 20, 0}, OdGeVector3d::kXAxis);
    ASSERT_EQ(pieces.size(), 2u);
    // Two arrowheads are 0.36, so the pieces run from -0.36 to 0 and from 0.3 to 0.66.
    EXPECT_NEAR(pieces[0]->startPoint().x, -0.36, kTolerance);
    EXPECT_NEAR(pieces[0]->endPoint().x, 0, kTolerance);
    EXPECT_NEAR(pieces[1]->startPoint().x, 0.3, kTolerance);
    EXPECT_NEAR(pieces[1]->endPoint().x, 0.66, kTolerance);

    // Text on the line keeps the arrowheads inside for as long as the text, its gaps and both arrowheads fit.
    const double width = shownWidth(horizontal(100, [](OdDbDimension& d) { d.setDimensionText("1"); }));
    ASSERT_GT(width, 0);
    // One length lies just above the limit and one just below: text, two gaps and two arrowheads,
    // with 0.09 to spare or 0.01 too little.
    for (const auto& [spare, arrowsInside] : {std::pair(0.09, true), std::pair(-0.01, false)}) {
        SCOPED_TRACE(spare);
        const double length = width + 2 * 0.09 + 2 * 0.18 + spare;
        const Picture fitting(*opened(horizontal(length, [](OdDbDimension& d) { d.setDimensionText("1"); })));
        ASSERT_EQ(fitting.solids.size(), 2u);
        EXPECT_NEAR(corner(fitting.solids[0], 0).x, arrowsInside ? 0.18 : -0.18, kTolerance);
        ASSERT_EQ(fitting.texts.size(), 1u);
        // The text stays in the middle in both runs. When the room runs short by a little, the
        // arrowheads go out first, since the text alone still fits.
        EXPECT_NEAR(fitting.texts[0]->location().x, length / 2, kTolerance);
    }

    // DIMTIX keeps the text between the extension lines even where it has no room, here at the
    // middle of 0.3.
    const Picture forcedInside(*opened(horizontal(0.3, [](OdDbDimension& d) { d.setDimtix(true); })));
    ASSERT_EQ(forcedInside.texts.size(), 1u);
    EXPECT_NEAR(forcedInside.texts[0]->location().x, 0.15, kTolerance);

    // With the text above the line, whichever of text and arrowheads fits stays inside.
    const struct {
        const char* text;
        double length;
        bool textInside;
        bool arrowsInside;
    } cases[] = {
        {"<>", 0.5, false, true},
        {"1", 0.3, true, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        const Picture above(*opened(horizontal(each.length, [&](OdDbDimension& d) {
            d.setDimtad(1);
            d.setDimensionText(each.text);
        })));
        ASSERT_EQ(above.texts.size(), 1u);
        // The text counts as inside when its middle lies before the second extension line.
        // Compared with the flag, one check serves both rows.
        EXPECT_EQ(above.texts[0]->location().x < each.length, each.textInside);
        ASSERT_EQ(above.solids.size(), 2u);
        EXPECT_NEAR(corner(above.solids[0], 0).x, each.arrowsInside ? 0.18 : -0.18, kTolerance);
    }
}

TEST_F(DimensionPicture, UsesArrowheadBlocksMadeOnDemandAndTicks)
{
    // Asks for the id by the arrowhead's name, and the block is made in the drawing if it is not
    // there yet. The ids are then compared with the ones in the picture.
    const OdDbObjectId open = OdDmUtil::getArrowId("Open", drawing.database());
    const OdDbObjectId dot = OdDmUtil::getArrowId("Dot", drawing.database());
    const OdDbObjectId separate = horizontal(100, [&](OdDbDimension& d) {
        // DIMSAH makes the two ends take their own blocks from DIMBLK1 and DIMBLK2.
        d.setDimsah(true);
        d.setDimblk1(open);
        d.setDimblk2(dot);
    });
    Picture picture(*opened(separate));
    ASSERT_EQ(picture.references.size(), 2u);
    EXPECT_TRUE(picture.solids.empty());
    EXPECT_EQ(picture.references[0]->blockTableRecord(), open);
    EXPECT_EQ(picture.references[1]->blockTableRecord(), dot);
    // Pointing outwards at the first end, one arrowhead long.
    const OdGeMatrix3d placement = picture.references[0]->blockTransform();
    // The tail at x = -1 lands at x = 0.18, right of the tip at 0, so the block was turned half
    // round for the first end.
    EXPECT_TRUE((placement * OdGePoint3d(-1, 0, 0)).isEqualTo({0.18, 20, 0}));

    // Has to be asked before the ticked dimension is made, because drawing that one adds the
    // block. It proves that the later lookup finds a block made on demand.
    EXPECT_FALSE(drawing->findRecord(OdDb::Table::Block, "_Oblique"));
    const OdDbObjectId ticked = horizontal(100, [](OdDbDimension& d) {
        // A tick size above 0 replaces the arrowheads by oblique strokes. DIMDLE then lets the
        // dimension line run on past the extension lines, by 0.2 at each end.
        d.setDimtsz(0.1);
        d.setDimdle(0.2);
    });
    picture = Picture(*opened(ticked));
    ASSERT_EQ(picture.references.size(), 2u);
    EXPECT_EQ(picture.references[0]->blockTableRecord(), drawing->findRecord(OdDb::Table::Block, "_Oblique"));
    const auto pieces = picture.linesOn({0, 20, 0}, OdGeVector3d::kXAxis);
    ASSERT_FALSE(pieces.empty());
    // The front piece starts at 0 - 0.2 and the back one ends at 100 + 0.2. Only the outer ends
    // are looked at, however many pieces the text leaves.
    EXPECT_NEAR(pieces.front()->startPoint().x, -0.2, kTolerance);
    EXPECT_NEAR(pieces.back()->endPoint().x, 100.2, kTolerance);
}

TEST_F(DimensionPicture, BoxesABasicDimensionAndSplitsTextAtTheLineBreak)
{
    // A negative gap asks for a box around the text, and its amount still serves as the distance:
    // the frame stands 0.09 off the text.
    const Picture basic(*opened(horizontal(100, [](OdDbDimension& d) { d.setDimgap(-0.09); })));
    ASSERT_EQ(basic.polylines.size(), 1u);
    ASSERT_EQ(basic.texts.size(), 1u);
    OdGeExtents3d box;
    ASSERT_EQ(basic.polylines[0]->getGeomExtents(box), eOk);
    const double halfWidth = basic.texts[0]->actualWidth() / 2 + 0.09;
    EXPECT_NEAR(box.minPoint().x, 50 - halfWidth, kTolerance);
    // The top edge is half the text's height and a gap above the line: 20.18.
    EXPECT_NEAR(box.maxPoint().y, 20 + 0.09 + 0.09, kTolerance);
    // A rectangle: each corner of the box is one of its vertices.
    ASSERT_EQ(basic.polylines[0]->numVerts(), 4u);
    // The vertices are collected first and then searched for each expected corner, so neither the
    // starting vertex nor the direction of the outline matters.
    std::vector<OdGePoint2d> corners;
    for (unsigned index = 0; index < 4; ++index) {
        OdGePoint2d corner;
        basic.polylines[0]->getPointAt(index, corner);
        corners.push_back(corner);
    }
    for (const OdGePoint2d& expected :
         {OdGePoint2d(box.minPoint().x, box.minPoint().y), OdGePoint2d(box.maxPoint().x, box.minPoint().y),
          OdGePoint2d(box.maxPoint().x, box.maxPoint().y), OdGePoint2d(box.minPoint().x, box.maxPoint().y)})
        EXPECT_TRUE(std::any_of(corners.begin(), corners.end(),
                                [&](const OdGePoint2d& corner) { return corner.isEqualTo(expected); }))
            << expected.x << ", " << expected.y;

    const Picture split(*opened(horizontal(100, [](OdDbDimension& d) {
        d.setDimtad(1);
        // The code \X ends the part above the dimension line, and what follows goes below it. This
        // makes two separate texts, neither of which contains the code.
        d.setDimensionText("<>\\Xbelow");
    })));
    ASSERT_EQ(split.texts.size(), 2u);
    EXPECT_EQ(split.texts[0]->contents(), "100.0000");
    EXPECT_GT(split.texts[0]->location().y, 20);
    EXPECT_EQ(split.texts[1]->contents(), "below");
    // The middle of the lower text lies a gap and half a height under the line: 20 - 0.18.
    EXPECT_NEAR(split.texts[1]->location().y, 20 - 0.09 - 0.09, kTolerance);

    // The same break in the style's suffix, around the measurement of a radius.
    auto radius = OdDbRadialDimension::createObject();
    // The centre stays at its default, the origin, so the chord point gives a radius of 10.
    radius->setChordPoint({0, 10, 0});
    const OdDbObjectId id = drawing.add(radius);
    radius->setDimpost("<>\\Xtyp.");
    radius->setDimdec(0);
    radius.release();
    const Picture radial(*opened(id));
    ASSERT_EQ(radial.texts.size(), 2u);
    // The radius sign belongs to the measurement and goes into the first text only, with the part
    // after the break as a text of its own.
    EXPECT_EQ(radial.texts[0]->contents(), "R10");
    EXPECT_EQ(radial.texts[1]->contents(), "typ.");
    EXPECT_LT(radial.texts[1]->location().y, radial.texts[0]->location().y);
}

// The fill hides what passes under the text, up to the gap around it, in the colour of the view's background or in
// the style's fill colour.
TEST_F(DimensionPicture, FillsBehindItsTextWithTheBackgroundOrTheFillColour)
{
    const OdCmColor red = OdCmColor::fromIndex(1);
    const struct {
        int fill;
        bool filled;
        bool background;
    } cases[] = {{0, false, false}, {1, true, true}, {2, true, false}};
    for (const auto& [fill, filled, background] : cases) {
        SCOPED_TRACE(fill);
        // The init-capture turns the structured binding into an ordinary variable of the lambda.
        // Capturing such a binding directly is allowed only since C++20.
        const Picture picture(*opened(horizontal(100, [&, fill = fill](OdDbDimension& d) {
            d.setDimtfill(fill);
            d.setDimtfillclr(red);
            d.setDimgap(0.09);
        })));
        ASSERT_EQ(picture.texts.size(), 1u);
        const OdDbMText& text = *picture.texts[0];
        EXPECT_EQ(text.backgroundFillOn(), filled);
        // With the fill off there is no colour or scale to compare, so the row ends here.
        if (!filled)
            continue;
        // DIMTFILL 1 fills with the view's background and 2 with the colour in DIMTFILLCLR, so the
        // colour is compared only for 2.
        EXPECT_EQ(text.useBackgroundColorOn(), background);
        if (!background) {
            EXPECT_EQ(text.getBackgroundFillColor(), red);
        }
        // A text's fill reaches beyond it by its height times the part of its scale factor above 1.
        EXPECT_NEAR((text.getBackgroundScaleFactor() - 1) * text.textHeight(), 0.09, kTolerance);
    }
}

// Four kinds of dimension share one rule for the distance between the two texts, though their
// lines run in different directions.
TEST_F(DimensionPicture, PutsTheTextAfterALineBreakAGapUnderTheFirstLine)
{
    const OdString twoLines = "<>\\Xbelow";
    // These lambdas hand back an id while the dimension is still open. It closes as the lambda
    // returns, so the picture exists when the caller opens it.
    const auto angle = [&] {
        auto dimension = OdDb3PointAngularDimension::createObject();
        dimension->setCenterPoint({0, 0, 0});
        dimension->setXLine1Point({10, 0, 0});
        dimension->setXLine2Point({0, 10, 0});
        dimension->setArcPoint({5, 5, 0});
        dimension->setDimensionText(twoLines);
        return drawing.add(dimension);
    };
    const auto radius = [&] {
        auto dimension = OdDbRadialDimension::createObject();
        dimension->setChordPoint({6, 8, 0});
        dimension->setDimensionText(twoLines);
        return drawing.add(dimension);
    };
    const auto ordinate = [&] {
        auto dimension = OdDbOrdinateDimension::createObject();
        dimension->setOrigin({1, 1, 0});
        dimension->setDefiningPoint({11, 6, 0});
        dimension->setLeaderEndPoint({11, 12, 0});
        dimension->useXAxis();
        dimension->setDimensionText(twoLines);
        return drawing.add(dimension);
    };
    const struct {
        const char* kind;
        // The makers are lambdas of different types, and std::function lets them share one table.
        std::function<OdDbObjectId()> make;
    } cases[] = {
        {"linear", [&] { return horizontal(100, [&](OdDbDimension& d) { d.setDimensionText(twoLines); }); }},
        {"angular", angle},
        {"radius", radius},
        {"ordinate", ordinate},
    };
    for (const auto& [kind, make] : cases) {
        SCOPED_TRACE(kind);
        const Picture picture(*opened(make()));
        ASSERT_EQ(picture.texts.size(), 2u);
        EXPECT_EQ(picture.texts[1]->contents(), "below");
        // Both lines one text high: half of each and a gap between their middles, straight under.
        const OdGeVector3d direction = picture.texts[0]->direction();
        // Upwards as the text reads, not along y. The ordinate's text stands upright, and its
        // second line lies to the right of the first.
        const OdGeVector3d up = OdGeVector3d::kZAxis.crossProduct(direction);
        const OdGeVector3d apart = picture.texts[0]->location() - picture.texts[1]->location();
        // Half of the upper text, the gap and half of the lower one: 0.09 three times, or 0.27.
        EXPECT_NEAR(apart.dotProduct(up), 0.09 + 0.09 + 0.09, kTolerance);
        // No shift along the reading direction: the second line is centred under the first.
        EXPECT_NEAR(apart.dotProduct(direction), 0, kTolerance);
    }
}

// Text in front of the number on its own line drives out the R, so "R<> mm" shows one R and "Typ
// <>" shows none. Text on an earlier line, or an opening parenthesis alone, leaves the sign in
// place.
TEST_F(DimensionPicture, APrefixOfTheStylesSuffixStandsInThePlaceOfTheRadiusSign)
{
    const struct {
        const char* post;
        const char* shown;
    } cases[] = {
        {"", "R10"},
        {"<> mm", "R10 mm"},
        {"R<> mm", "R10 mm"},
        {"Typ <>", "Typ 10"},
        // A text above is no prefix of the number's line, nor are parentheses round the whole.
        {"Typ\\P<>", "Typ\\PR10"},
        {"Max\\PR<>", "Max\\PR10"},
        {"(<>)", "(R10)"},
        {"(R<> mm)", "(R10 mm)"},
    };
    for (const auto& each : cases) {
        auto radius = OdDbRadialDimension::createObject();
        radius->setChordPoint({0, 10, 0});
        const OdDbObjectId id = drawing.add(radius);
        // The suffix is set after the dimension joined the drawing but before it closes, so the
        // first picture already shows it.
        radius->setDimpost(each.post);
        radius->setDimdec(0);
        radius.release();
        const Picture radial(*opened(id));
        ASSERT_FALSE(radial.texts.empty()) << each.post;
        // Only the first text is compared. The message names the suffix because the loop has no
        // trace of its own.
        EXPECT_EQ(radial.texts[0]->contents(), each.shown) << each.post;
    }
}

// The rotation and the attachment change how the text is anchored, but the place it covers has to
// stay centred on the same point.
TEST_F(DimensionPicture, TurnsAndAttachesTheTextWithoutMovingItsMiddle)
{
    const Picture plain(*opened(horizontal(100)));
    const Picture turned(*opened(horizontal(100, [](OdDbDimension& d) {
        d.setTextRotation(std::numbers::pi / 2);
        d.setTextAttachment(OdDbMText::kTopLeft);
    })));
    ASSERT_EQ(plain.texts.size(), 1u);
    ASSERT_EQ(turned.texts.size(), 1u);
    const OdDbMTextPtr& text = turned.texts[0];
    EXPECT_EQ(text->attachment(), OdDbMText::kTopLeft);
    // Parallel is enough here, since either sense along y counts as a quarter turn.
    EXPECT_TRUE(text->direction().isParallelTo(OdGeVector3d::kYAxis));

    // Turned a quarter about its middle, the text's box has the plain one's width as its height.
    OdGeExtents3d plainBox;
    OdGeExtents3d turnedBox;
    ASSERT_EQ(plain.texts[0]->getGeomExtents(plainBox), eOk);
    ASSERT_EQ(text->getGeomExtents(turnedBox), eOk);
    // With the attachment at the top left the text's location is a corner and no longer its
    // middle. The middle is therefore taken from the extents, for both texts alike.
    const OdGePoint3d plainMiddle = plainBox.minPoint() + (plainBox.maxPoint() - plainBox.minPoint()) / 2;
    const OdGePoint3d turnedMiddle = turnedBox.minPoint() + (turnedBox.maxPoint() - turnedBox.minPoint()) / 2;
    EXPECT_NEAR(turnedMiddle.distanceTo(plainMiddle), 0, 1e-6);
    EXPECT_NEAR(turnedBox.maxPoint().y - turnedBox.minPoint().y, plainBox.maxPoint().x - plainBox.minPoint().x, 1e-6);
    // The value 10 is cast into the enumeration, is no accepted attachment, and is refused by an
    // exception instead of being stored.
    EXPECT_THROW(OdDbRotatedDimension::createObject()->setTextAttachment(OdDbMText::AttachmentPoint(10)), OdError);
}

// The id of the picture block is what tells a redraw from a kept picture: a redraw makes a new
// block and erases the old one.
TEST_F(DimensionPicture, IsDrawnAnewOnlyWhenTheDimensionChanges)
{
    const OdDbObjectId id = horizontal(100);
    const OdDbObjectId first = opened(id)->dimBlockId();
    ASSERT_TRUE(first.isValid());
    id.openAs<OdDbDimension>(kForWrite).release(); // opened and closed, nothing changed
    EXPECT_EQ(opened(id)->dimBlockId(), first);

    // Opens an undo step of its own, so the undo below takes back the change of the point and the
    // redraw that came with it, but not the making of the dimension.
    drawing->startUndoRecord();
    // The temporary pointer closes at the end of this statement, and that close draws the new
    // picture before the next line asks for its id.
    id.openAs<OdDbRotatedDimension>(kForWrite)->setXLine2Point({60, 0, 0});
    const OdDbObjectId second = opened(id)->dimBlockId();
    EXPECT_NE(second, first);
    // The old block is erased, not destroyed. The undo can bring it back under the same id, as the
    // checks after it show.
    EXPECT_TRUE(first.isErased());
    EXPECT_EQ(shownText(id), "60.0000");
    drawing->undo();
    EXPECT_EQ(opened(id)->dimBlockId(), first);
    EXPECT_EQ(shownText(id), "100.0000");

    // A block that a file gives stays until the dimension changes.
    const QTemporaryDir folder;
    auto handmade = OdDbRotatedDimension::createObject();
    handmade->setXLine2Point({10, 0, 0});
    // The block is attached before the dimension joins the drawing. Its single line from (1, 2) to
    // (3, 4) looks like no part of a dimension, so it can be recognised after the file is read.
    handmade->setDimBlockId(drawing.addBlock("*D"));
    drawing.addLine({1, 2}, {3, 4}, handmade->dimBlockId());
    drawing.add(handmade);
    handmade.release();
    // The dimension was released above, so the file is written from its closed state.
    // QTemporaryDir removes the folder with the file in it when the test ends.
    drawing->writeFile(folder.filePath("pictures.dxf"));
    const OdDbDatabasePtr database = OdDbDatabase::createObject();
    // An empty result means that the file was read with nothing to report.
    ASSERT_TRUE(database->readFile(folder.filePath("pictures.dxf")).empty());
    const TestDrawing read(database);
    // The handmade dimension was the last one added before writing, so it is taken as the last
    // entity of the drawing that was read.
    const OdDbObjectId copy = read.entityIds().last();
    // Opened for writing and closed without a change, which must not be enough to replace the
    // block from the file.
    copy.openAs<OdDbDimension>(kForWrite).release();
    const Picture kept(*opened(copy));
    ASSERT_EQ(kept.lines.size(), 1u);
    EXPECT_TRUE(kept.lines[0]->endPoint().isEqualTo({3, 4, 0}));
    // A real change does replace it: the handmade line gives way to a drawn picture with the
    // measurement of 10.
    copy.openAs<OdDbDimension>(kForWrite)->setDimensionText("<> ref");
    EXPECT_EQ(shownText(copy), "10.0000 ref");
}

// A copy that is only drawn, as at another annotation scale, keeps its picture to itself. Drawn again after a change,
// it shows the change, without a block added to the drawing; one that cannot be drawn keeps what it showed.
TEST_F(DimensionPicture, OfACopyThatIsOnlyDrawnFollowsTheCopyWhenDrawnAgain)
{
    const OdDbObjectId id = horizontal(100);
    // The clone is never added to the drawing, so closing it draws nothing. Its picture changes
    // only when recomputeDrawnPicture() is called.
    const OdDbRotatedDimensionPtr copy = opened(id)->clone();
    // Reads the copy's picture by exploding it, which gives the entities it shows without looking
    // for a block in the drawing.
    const auto shown = [&] {
        OdDbEntityPtrArray parts;
        EXPECT_EQ(copy->explode(parts), eOk);
        std::vector<std::string> texts;
        for (const OdDbEntityPtr& part : parts) {
            if (const auto text = OdDbMText::cast(part))
                texts.push_back(text->contents().toStdString());
        }
        return texts;
    };
    // Counts the block table's records, so a block left behind by drawing the copy would show as a
    // higher number.
    const auto blocks = [&] { return drawing->getBlockTableId().openAs<OdDbBlockTable>()->recordIds().size(); };
    const auto blocksBefore = blocks();

    copy->setXLine2Point({60, 0, 0});
    // Changing the geometry only marks the picture as out of date. Drawing it again clears the
    // mark.
    EXPECT_TRUE(copy->isPictureStale());
    ASSERT_EQ(copy->recomputeDrawnPicture(), eOk);
    EXPECT_FALSE(copy->isPictureStale());
    EXPECT_THAT(shown(), testing::ElementsAre("60.0000"));
    copy->setDimensionText("<> ref");
    ASSERT_EQ(copy->recomputeDrawnPicture(), eOk);
    EXPECT_THAT(shown(), testing::ElementsAre("60.0000 ref"));
    EXPECT_EQ(blocks(), blocksBefore);
    EXPECT_EQ(shownText(id), "100.0000") << "the original keeps its own picture";

    // A coordinate that is not a number is refused with a status, and the last good picture with
    // its text stays.
    copy->setXLine2Point({std::numeric_limits<double>::quiet_NaN(), 0, 0});
    EXPECT_EQ(copy->recomputeDrawnPicture(), eInvalidInput);
    EXPECT_THAT(shown(), testing::ElementsAre("60.0000 ref"));
}

// Moving the second point from 100 to 120 changes the measurement and redraws the picture, but a
// position set by the user must survive both.
TEST_F(DimensionPicture, KeepsATextThatTheUserMovedWhereItIsWhenTheDimensionIsDrawnAgain)
{
    // A text all below the line is drawn off the point that places it, which must not follow it there.
    for (const char* own : {"", "\\X<>"}) {
        SCOPED_TRACE(own);
        const OdGePoint3d placed(30, 40, 0);
        // The position and the mark that it is the user's own are set before the first picture, so
        // both pictures start from the same point.
        const OdDbObjectId id = horizontal(100, [&](OdDbDimension& d) {
            d.setDimensionText(own);
            d.setTextPosition(placed);
            d.useSetTextPosition();
        });
        const Picture first(*opened(id));
        ASSERT_EQ(first.texts.size(), 1u);

        id.openAs<OdDbRotatedDimension>(kForWrite)->setXLine2Point({120, 0, 0});
        const Picture again(*opened(id));
        ASSERT_EQ(again.texts.size(), 1u);
        EXPECT_EQ(again.texts[0]->contents(), "120.0000");
        // Compared with the first picture and not with the placed point, because the text below
        // the line is drawn off that point in both.
        EXPECT_TRUE(again.texts[0]->location().isEqualTo(first.texts[0]->location()));
        // The stored position must stay what the user set. If drawing wrote the shifted place
        // back, the text would wander a little further with each redraw.
        EXPECT_TRUE(opened(id)->textPosition().isEqualTo(placed));
    }
}

/// Where an arrowhead's tip is and which way it points, by its corners: tip last, the base's corners first.
std::pair<OdGePoint3d, OdGeVector3d> arrowOf(const OdDbSolidPtr& solid)
{
    const OdGePoint3d tip = corner(solid, 2);
    // The middle of the base. The vector from there to the tip gives the arrowhead's direction,
    // and normalizing it makes the size irrelevant.
    const OdGePoint3d base = corner(solid, 0) + (corner(solid, 1) - corner(solid, 0)) / 2;
    return {tip, (tip - base).normal()};
}

// The chord point (6, 8) is 10 from the centre at the origin, so the ray's direction is (0.6, 0.8)
// and positions along it are easy to check.
TEST_F(DimensionPicture, DrawsARadiusInsideOrOutsideItsCircle)
{
    const auto radius = [&](const OdGePoint3d& text) {
        auto dimension = OdDbRadialDimension::createObject();
        dimension->setChordPoint({6, 8, 0});
        const OdDbObjectId id = drawing.add(dimension);
        dimension->setTextPosition(text);
        dimension->useSetTextPosition();
        // Both switches are turned off so that the text follows the ray, inside the circle and
        // outside it.
        dimension->setDimtih(false);
        dimension->setDimtoh(false);
        return id;
    };
    const OdGeVector3d out(0.6, 0.8, 0);

    // Inside: from the centre to the curve, broken by nothing, the arrowhead pointing out; no centre mark.
    const Picture inside(*opened(radius({3, 4, 0})));
    ASSERT_EQ(inside.texts.size(), 1u);
    EXPECT_EQ(inside.texts[0]->contents(), "R10.0000");
    EXPECT_TRUE(inside.texts[0]->location().isEqualTo({3, 4, 0}));
    EXPECT_TRUE(inside.texts[0]->direction().isEqualTo(out));
    ASSERT_EQ(inside.solids.size(), 1u);
    EXPECT_TRUE(arrowOf(inside.solids[0]).first.isEqualTo({6, 8, 0}));
    EXPECT_TRUE(arrowOf(inside.solids[0]).second.isEqualTo(out));
    ASSERT_EQ(inside.lines.size(), 1u);
    EXPECT_TRUE(inside.lines[0]->startPoint().isEqualTo(OdGePoint3d::kOrigin));
    EXPECT_TRUE(inside.lines[0]->endPoint().isEqualTo({6, 8, 0}));

    // Outside: the arrowhead comes from outside, a leader runs to the text, and the centre is marked.
    const Picture outside(*opened(radius({12, 16, 0})));
    ASSERT_EQ(outside.solids.size(), 1u);
    EXPECT_TRUE(arrowOf(outside.solids[0]).first.isEqualTo({6, 8, 0}));
    EXPECT_TRUE(arrowOf(outside.solids[0]).second.isEqualTo(-out));
    const auto leader = outside.linesOn({6, 8, 0}, out);
    ASSERT_EQ(leader.size(), 1u);
    const double halfWidth = outside.texts[0]->actualWidth() / 2;
    // The leader stops a gap before the nearer end of the text, which reads along the ray. Half
    // its width is therefore measured along `out`.
    EXPECT_TRUE(leader[0]->endPoint().isEqualTo(OdGePoint3d(12, 16, 0) - out * (halfWidth + 0.09)));
    // One line on each axis through the centre makes the mark. The leader does not count, as its
    // direction is that of neither axis.
    EXPECT_EQ(outside.linesOn(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis).size(), 1u);
    EXPECT_EQ(outside.linesOn(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis).size(), 1u);
    // A negative DIMCEN draws centre lines too, a mark's length beyond the mark, whenever the circle is larger than
    // the mark.
    const OdDbObjectId lined = radius({12, 16, 0});
    // The temporary pointer closes at the end of the statement, which redraws the picture with the
    // new centre mark.
    OdDbDimension::cast(lined.openObject(OdDb::kForWrite))->setDimcen(-6);
    const Picture centreLines(*opened(lined));
    const auto across = centreLines.linesOn(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis);
    // Along x these are the mark itself, from -6 to 6, and one centre line on each side. The right
    // one starts at 6 + 6 = 12 and ends at 10 + 6 = 16, past the circle.
    ASSERT_EQ(across.size(), 3u);
    EXPECT_TRUE(std::any_of(across.begin(), across.end(), [](const OdDbLinePtr& line) {
        return line->startPoint().isEqualTo({12, 0, 0}) && line->endPoint().isEqualTo({16, 0, 0});
    }));

    // Horizontal text over an upright ray: the leader stops a gap short of the text's lower edge.
    auto upright = OdDbRadialDimension::createObject();
    upright->setChordPoint({0, 10, 0});
    const OdDbObjectId uprightId = drawing.add(upright);
    upright->setTextPosition({0, 20, 0});
    upright->useSetTextPosition();
    upright->setDimtoh(true);
    upright.release();
    const Picture over(*opened(uprightId));
    const auto rising = std::find_if(over.lines.begin(), over.lines.end(), [](const OdDbLinePtr& line) {
        return line->startPoint().isEqualTo({0, 10, 0});
    });
    ASSERT_NE(rising, over.lines.end());
    // Here the ray meets the text from below, so half its height counts and not half its width: 20
    // - 0.09 - 0.09 = 19.82.
    EXPECT_TRUE((*rising)->endPoint().isEqualTo({0, 20 - 0.09 - 0.09, 0}));
}

TEST_F(DimensionPicture, PlacesARadiusTextOnItsLineAsTadAsks)
{
    const struct {
        int tad;
        // The signed distance of the text's middle from the ray, positive on the upper side as the
        // text reads: nothing on the line, 0.18 above it, -0.18 below.
        double across;
        size_t linePieces;
    } cases[] = {
        {0, 0, 2},
        {1, 0.09 + 0.09, 1},
        {4, -0.09 - 0.09, 1},
    };
    const OdGeVector3d out(0.6, 0.8, 0);
    // The ray's direction turned a quarter to the left, which is upwards for text that reads along
    // the ray.
    const OdGeVector3d up(-0.8, 0.6, 0);
    for (const auto& [tad, across, linePieces] : cases) {
        SCOPED_TRACE(tad);
        auto dimension = OdDbRadialDimension::createObject();
        dimension->setChordPoint({6, 8, 0});
        const OdDbObjectId id = drawing.add(dimension);
        // Keeps the text inside the circle without a position of its own, so it goes to the middle
        // of the radius, at (3, 4).
        dimension->setDimtix(true);
        dimension->setDimtih(false);
        dimension->setDimtad(tad);
        dimension.release();

        const Picture picture(*opened(id));
        ASSERT_EQ(picture.texts.size(), 1u);
        EXPECT_TRUE(picture.texts[0]->direction().isEqualTo(out));
        EXPECT_TRUE(picture.texts[0]->location().isEqualTo(OdGePoint3d(3, 4, 0) + up * across));
        const auto pieces = picture.linesOn(OdGePoint3d::kOrigin, out);
        ASSERT_EQ(pieces.size(), linePieces);
        if (linePieces == 2) {
            // Broken a gap before and after the text.
            const double half = picture.texts[0]->actualWidth() / 2 + 0.09;
            EXPECT_TRUE(pieces[0]->startPoint().isEqualTo(OdGePoint3d::kOrigin));
            // The text's middle is 5 from the centre, so the pieces end and begin at 5 - half and
            // 5 + half, where `half` already includes the gap.
            EXPECT_TRUE(pieces[0]->endPoint().isEqualTo(OdGePoint3d::kOrigin + out * (5 - half)));
            EXPECT_TRUE(pieces[1]->startPoint().isEqualTo(OdGePoint3d::kOrigin + out * (5 + half)));
            EXPECT_TRUE(pieces[1]->endPoint().isEqualTo({6, 8, 0}));
        }
    }
}

TEST_F(DimensionPicture, DrawsADiameterAcrossItsCircle)
{
    auto dimension = OdDbDiametricDimension::createObject();
    dimension->setChordPoint({6, 8, 0});
    // The two points lie opposite each other across the origin, 10 from it on either side, which
    // makes the measurement 20.
    dimension->setFarChordPoint({-6, -8, 0});
    const OdDbObjectId id = drawing.add(dimension);
    dimension->setDimtix(true);
    dimension->setDimdec(1);
    dimension.release();

    const Picture picture(*opened(id));
    ASSERT_EQ(picture.texts.size(), 1u);
    // The code %%c is the diameter sign in a text's contents, and DIMDEC 1 gives the one decimal.
    EXPECT_EQ(picture.texts[0]->contents(), "%%c20.0");
    // Horizontal text at the centre, the line broken around it, an arrowhead out at each end.
    EXPECT_TRUE(picture.texts[0]->location().isEqualTo(OdGePoint3d::kOrigin));
    EXPECT_EQ(picture.linesOn(OdGePoint3d::kOrigin, {0.6, 0.8, 0}).size(), 2u);
    ASSERT_EQ(picture.solids.size(), 2u);
    std::vector<OdGePoint3d> tips;
    for (const OdDbSolidPtr& solid : picture.solids) {
        const auto [tip, pointing] = arrowOf(solid);
        tips.push_back(tip);
        // The direction has length 1 and the tip lies 10 from the centre, so the product is 10
        // only when the arrowhead points straight out. Pointing inwards would give -10.
        EXPECT_NEAR(pointing.dotProduct(tip - OdGePoint3d::kOrigin), 10, kTolerance) << "outwards";
    }
    // The order of the two arrowheads is left open, and the points are compared through isEqualTo
    // because computed coordinates need its tolerance.
    EXPECT_THAT(tips, testing::UnorderedElementsAre(testing::Truly([](const OdGePoint3d& p) {
                                                        return p.isEqualTo({6, 8, 0});
                                                    }),
                                                    testing::Truly([](const OdGePoint3d& p) {
                                                        return p.isEqualTo({-6, -8, 0});
                                                    })));
}

TEST_F(DimensionPicture, JogsALargeRadiusThroughItsJogPoint)
{
    // Other programs write no jog angle of the dimension's own, and draw the jog at the style's.
    for (const double ownAngle : {kPi / 4, 0.0}) {
        SCOPED_TRACE(ownAngle);
        auto dimension = OdDbRadialDimensionLarge::createObject();
        dimension->setCenter({0, 0, 0});
        dimension->setChordPoint({100, 0, 0});
        dimension->setOverrideCenter({80, -10, 0});
        dimension->setJogPoint({90, -5, 0});
        dimension->setJogAngle(ownAngle);
        const OdDbObjectId id = drawing.add(dimension);
        dimension.release();

        const Picture picture(*opened(id));
        ASSERT_EQ(picture.texts.size(), 1u);
        EXPECT_EQ(picture.texts[0]->contents(), "R100.0000");
        // From the stand-in along the radius past the jog point, back across at 45 degrees through it, and on along
        // the ray, broken by the text in the middle of that last piece: the zigzag that other programs draw.
        ASSERT_EQ(picture.lines.size(), 4u);
        EXPECT_TRUE(picture.lines[0]->startPoint().isEqualTo({80, -10, 0}));
        // The jog at 45 degrees through (90, -5) rises 10 from y = -10 to y = 0 and so covers 10
        // in x, from 95 back to 85. The last stretch runs from 85 to 100, with its middle at 92.5.
        EXPECT_TRUE(picture.lines[0]->endPoint().isEqualTo({95, -10, 0}));
        EXPECT_TRUE(picture.lines[1]->endPoint().isEqualTo({85, 0, 0}));
        EXPECT_TRUE(picture.lines[2]->startPoint().isEqualTo({85, 0, 0}));
        EXPECT_TRUE(picture.lines[3]->endPoint().isEqualTo({100, 0, 0}));
        EXPECT_TRUE(picture.texts[0]->location().isEqualTo({92.5, 0, 0}));
        ASSERT_EQ(picture.solids.size(), 1u);
        EXPECT_TRUE(arrowOf(picture.solids[0]).second.isEqualTo(OdGeVector3d::kXAxis));
    }
}

// One angle of 45 degrees is shown in four units: decimal degrees, degrees with minutes, gradians
// (50) and radians (0.7854).
TEST_F(DimensionPicture, DrawsAnAngleOnItsArcInTheStylesAngularUnits)
{
    // DIMAZIN leaves out the leading zero by its first bit and the trailing ones by its second.
    const struct {
        int units;
        int decimals;
        int zeros;
        const char* shown;
    } cases[] = {
        {0, 0, 0, "45°"},     {0, 2, 0, "45.00°"}, {1, 2, 0, "45°0'"}, {2, 1, 0, "50.0g"},
        {3, 4, 0, "0.7854r"}, {3, 4, 1, ".7854r"}, {0, 2, 2, "45°"},   {2, 3, 3, "50g"},
    };
    for (const auto& [units, decimals, zeros, shown] : cases) {
        SCOPED_TRACE(shown);
        auto dimension = OdDb3PointAngularDimension::createObject();
        dimension->setCenterPoint({0, 0, 0});
        // This point lies inside the dimension arc and the next one, about 28.28 from the centre,
        // lies outside it. The two extension lines therefore run in opposite directions.
        dimension->setXLine1Point({4, 0, 0});
        dimension->setXLine2Point({20, 20, 0});
        dimension->setArcPoint({10, 1, 0});
        const OdDbObjectId id = drawing.add(dimension);
        dimension->setDimaunit(units);
        dimension->setDimadec(decimals);
        dimension->setDimazin(zeros);
        dimension.release();

        const Picture picture(*opened(id));
        ASSERT_EQ(picture.texts.size(), 1u);
        // The expected strings hold a degree sign outside ASCII, so they have to be converted from
        // UTF-8 explicitly.
        EXPECT_EQ(picture.texts[0]->contents(), OdString::fromUtf8(shown));
        // The text breaks the arc at the bisector, at the arc point's distance.
        const double radius = std::hypot(10, 1);
        EXPECT_TRUE(
            picture.texts[0]->location().isEqualTo(OdGePoint3d(std::cos(kPi / 8), std::sin(kPi / 8), 0) * radius));
        ASSERT_EQ(picture.arcs.size(), 2u);
        for (const OdDbArcPtr& arc : picture.arcs)
            EXPECT_NEAR(arc->radius(), radius, kTolerance);
        // The first piece starts at the first ray and the second ends at the second ray. The break
        // around the text lies between them.
        EXPECT_NEAR(picture.arcs[0]->startAngle(), 0, kTolerance);
        EXPECT_NEAR(picture.arcs[1]->endAngle(), kPi / 4, kTolerance);
        // The first extension line runs out from its point, past the arc; the second in from its point.
        const auto first = picture.linesOn(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_NEAR(first[0]->startPoint().x, 4.0625, kTolerance);
        EXPECT_NEAR(first[0]->endPoint().x, radius + 0.18, kTolerance);
        const auto second = picture.linesOn(OdGePoint3d::kOrigin, {1, 1, 0});
        ASSERT_EQ(second.size(), 1u);
        // The line starts 0.0625 nearer to the centre than its point and ends 0.18 inside the arc,
        // mirroring the first line with its signs reversed.
        EXPECT_NEAR(second[0]->startPoint().distanceTo(OdGePoint3d::kOrigin), std::hypot(20, 20) - 0.0625, kTolerance);
        EXPECT_NEAR(second[0]->endPoint().distanceTo(OdGePoint3d::kOrigin), radius - 0.18, kTolerance);
        ASSERT_EQ(picture.solids.size(), 2u);
    }
}

TEST_F(DimensionPicture, DrawsAThreePointAngleOnTheSideOfItsArcPoint)
{
    // The measured points lie 10 from the centre, a quarter turn apart.
    const struct {
        // The arc point picks both the radius and which of the two angles is measured: on the near
        // side of the two rays 90 degrees, on the far side the remaining 270.
        OdGePoint3d arcPoint;
        const char* shown;
        double start;
        double end;
        size_t extensionLines;
    } cases[] = {
        {{3, 4, 0}, "90°", 0, kHalfPi, 2},
        {{-3, -4, 0}, "270°", kHalfPi, kTwoPi, 2},
        // An arc point a hair inside or outside the circle through the measured points: the arc meets them, and no
        // extension line is drawn, not even one a hair long.
        {{6, 8 - 1e-12, 0}, "90°", 0, kHalfPi, 0},
        {{6, 8 + 1e-12, 0}, "90°", 0, kHalfPi, 0},
    };
    for (const auto& [arcPoint, shown, start, end, extensionLines] : cases) {
        SCOPED_TRACE(testing::Message() << "arc point " << arcPoint.x << ", " << arcPoint.y);
        auto dimension = OdDb3PointAngularDimension::createObject();
        dimension->setCenterPoint({0, 0, 0});
        dimension->setXLine1Point({10, 0, 0});
        dimension->setXLine2Point({0, 10, 0});
        dimension->setArcPoint(arcPoint);
        const OdDbObjectId id = drawing.add(dimension);
        dimension.release();

        const Picture picture(*opened(id));
        ASSERT_EQ(picture.texts.size(), 1u);
        EXPECT_EQ(picture.texts[0]->contents(), OdString::fromUtf8(shown));
        const double radius = arcPoint.distanceTo(OdGePoint3d::kOrigin);
        // For the far side this is (90 + 360) / 2 = 225 degrees, the direction of the arc point
        // (-3, -4) side and not of the quarter between the rays.
        const double middle = (start + end) / 2;
        EXPECT_TRUE(
            picture.texts[0]->location().isEqualTo(OdGePoint3d(std::cos(middle), std::sin(middle), 0) * radius));
        ASSERT_EQ(picture.arcs.size(), 2u);
        // The remainder folds the difference into the range from -pi to pi, so an end given as 0
        // matches an expected full turn.
        EXPECT_NEAR(std::remainder(picture.arcs[0]->startAngle() - start, kTwoPi), 0, kTolerance);
        EXPECT_NEAR(std::remainder(picture.arcs[1]->endAngle() - end, kTwoPi), 0, kTolerance);
        // Extension lines are the only lines in this picture, so the total is their number and
        // would also reveal one of almost no length.
        EXPECT_EQ(picture.lines.size(), extensionLines);
    }
}

TEST_F(DimensionPicture, BreaksTheArcAroundItsTextOrPutsTheTextOffTheArcWhereItDoesNotFit)
{
    // Makes a quarter-turn angle whose arc passes through both measured points, so the radius
    // alone sets how much room the arc offers.
    const auto quarter = [&](double radius) {
        auto dimension = OdDb3PointAngularDimension::createObject();
        dimension->setCenterPoint({0, 0, 0});
        dimension->setXLine1Point({radius, 0, 0});
        dimension->setXLine2Point({0, radius, 0});
        // (1, 1) has the length of the square root of 2, and dividing by it puts the arc point
        // exactly at the given radius, at 45 degrees.
        dimension->setArcPoint(OdGePoint3d(1, 1, 0) * (radius / std::sqrt(2.0)));
        const OdDbObjectId id = drawing.add(dimension);
        dimension->setDimtih(false);
        dimension.release();
        return Picture(*opened(id));
    };
    // Text along the arc breaks it a gap before and after the text.
    const Picture wide = quarter(10);
    ASSERT_EQ(wide.texts.size(), 1u);
    const double width = wide.texts[0]->actualWidth();
    // Half the width and a gap, turned from a length into an angle by dividing by the radius of
    // 10.
    const double half = (width / 2 + 0.09) / 10;
    ASSERT_EQ(wide.arcs.size(), 2u);
    EXPECT_NEAR(wide.arcs[0]->endAngle(), kPi / 4 - half, kTolerance);
    EXPECT_NEAR(wide.arcs[1]->startAngle(), kPi / 4 + half, kTolerance);

    // The text stays on the arc while the arc holds it, its gaps and both arrowheads; else it goes out beyond it.
    for (const bool fits : {true, false}) {
        SCOPED_TRACE(fits);
        // The limit is the text, two gaps and two arrowheads. The lengths lie half an arrowhead
        // above it and half an arrowhead below it.
        const double length = width + 2 * 0.09 + (fits ? 2.5 : 1.5) * 0.18;
        // A quarter circle has the length radius * pi / 2, so this gives the radius whose arc is
        // as long as wanted.
        const double radius = length / kHalfPi;
        const Picture picture = quarter(radius);
        ASSERT_EQ(picture.texts.size(), 1u);
        // Off the arc, the text's middle lies 0.18 further out: a gap and half the height. The arc
        // is then left in one piece.
        EXPECT_NEAR(picture.texts[0]->location().distanceTo(OdGePoint3d::kOrigin), fits ? radius : radius + 0.18,
                    kTolerance);
        EXPECT_EQ(picture.arcs.size(), fits ? 2u : 1u);
    }
}

TEST_F(DimensionPicture, TakesTheAngleBetweenTwoLinesInWhichTheArcPointLies)
{
    // Two lines that cross at (10, 10) away from all their ends, 60 degrees apart.
    const OdGeVector3d slant(std::cos(kPi / 3), std::sin(kPi / 3), 0);
    // Going round the crossing from 0 degrees, the four sectors span 60, 120, 60 and 120 degrees.
    // The arc point picks the sector and with it the angle where the arc starts.
    const struct {
        OdGeVector3d towardsArc;
        const char* shown;
        double start;
    } cases[] = {
        {{1, 0.2, 0}, "60°", 0},
        {{-1, 0.2, 0}, "120°", kPi / 3},
        {{-1, -0.2, 0}, "60°", kPi},
        {{0.2, -1, 0}, "120°", 4 * kPi / 3},
    };
    for (const auto& [towardsArc, shown, start] : cases) {
        SCOPED_TRACE(shown);
        const OdGePoint3d vertex(10, 10, 0);
        auto dimension = OdDb2LineAngularDimension::createObject();
        // Both lines run from 2 before the crossing to 3 beyond it, so the vertex has to be found
        // by intersecting them and cannot be read from an end.
        dimension->setXLine1Start(vertex - OdGeVector3d::kXAxis * 2);
        dimension->setXLine1End(vertex + OdGeVector3d::kXAxis * 3);
        dimension->setXLine2Start(vertex - slant * 2);
        dimension->setXLine2End(vertex + slant * 3);
        // Normalizing and then multiplying by 8 gives the same arc radius in all four rows, well
        // past the ends of the lines.
        dimension->setArcPoint(vertex + towardsArc.normal() * 8);
        const OdDbObjectId id = drawing.add(dimension);
        dimension.release();

        const Picture picture(*opened(id));
        ASSERT_EQ(picture.texts.size(), 1u);
        EXPECT_EQ(picture.texts[0]->contents(), OdString::fromUtf8(shown));
        ASSERT_FALSE(picture.arcs.empty());
        EXPECT_TRUE(picture.arcs[0]->center().isEqualTo(vertex));
        EXPECT_NEAR(picture.arcs[0]->radius(), 8, kTolerance);
        EXPECT_NEAR(picture.arcs[0]->startAngle(), start, kTolerance);
        // Both lines end short of the arc, so both extension lines reach out to it.
        EXPECT_EQ(picture.lines.size(), 2u);
    }
}

// The text is moved to 135 degrees, outside the measured quarter. The arc must be extended to it
// whether or not its radius changes.
TEST_F(DimensionPicture, FollowsTheTextWithTheArcWhenTheUserMovedIt)
{
    for (const int move : {0, 2}) {
        SCOPED_TRACE(move);
        auto dimension = OdDb3PointAngularDimension::createObject();
        dimension->setCenterPoint({0, 0, 0});
        dimension->setXLine1Point({10, 0, 0});
        dimension->setXLine2Point({0, 10, 0});
        dimension->setArcPoint({5, 5, 0});
        const OdDbObjectId id = drawing.add(dimension);
        dimension->setDimtmove(move);
        dimension->setTextPosition({-6, 6, 0}); // beyond the second line
        dimension->useSetTextPosition();
        dimension.release();

        const Picture picture(*opened(id));
        // With 0 the arc passes through the text, about 8.49 from the centre. With 2 it keeps the
        // arc point's distance of about 7.07.
        const double radius = move == 0 ? std::hypot(6, 6) : std::hypot(5, 5);
        ASSERT_EQ(picture.arcs.size(), 2u);
        EXPECT_NEAR(picture.arcs[0]->radius(), radius, kTolerance);
        // The arc goes on to the text.
        EXPECT_NEAR(picture.arcs[0]->startAngle(), kHalfPi, kTolerance);
        EXPECT_NEAR(picture.arcs[0]->endAngle(), 3 * kPi / 4, kTolerance);
    }
}

TEST_F(DimensionPicture, DrawsAnArcLengthWithItsSymbolAndLeader)
{
    // The measured arc is a quarter of a circle of radius 10, so its length is 15.71 with two
    // decimals. The arc point (9, 9) only sets how far out the dimension arc lies.
    const auto arcLength = [&](int symbol, bool leader) {
        auto dimension = OdDbArcDimension::createObject();
        dimension->setCenterPoint({0, 0, 0});
        dimension->setXLine1Point({10, 0, 0});
        dimension->setXLine2Point({0, 10, 0});
        dimension->setArcPoint({9, 9, 0});
        if (leader) {
            dimension->setHasLeader(true);
            dimension->setLeader1Point({0, 10, 0});
            dimension->setLeader2Point({-5, 15, 0});
        }
        const OdDbObjectId id = drawing.add(dimension);
        dimension->setDimarcsym(symbol);
        dimension->setDimdec(2);
        return id;
    };
    // The escape \U+ takes four hexadecimal digits, 2312 for the arc sign, so what follows it is
    // 15.71 and not part of the code.
    EXPECT_EQ(shownText(arcLength(0, false)), "\\U+231215.71");
    const Picture above(*opened(arcLength(1, false)));
    ASSERT_EQ(above.texts.size(), 1u);
    EXPECT_EQ(above.texts[0]->contents(), "15.71");
    EXPECT_EQ(above.arcs.size(), 3u) << "two of the broken dimension arc and the symbol";
    // The symbol is as wide as the text, a gap over it.
    const auto symbol = std::min_element(above.arcs.begin(), above.arcs.end(),
                                         [](const auto& a, const auto& b) { return a->radius() < b->radius(); });
    OdGePoint3d left;
    OdGePoint3d right;
    // Arcs run counterclockwise, so one that bulges upwards starts at its right end and finishes
    // at its left.
    ASSERT_EQ((*symbol)->getStartPoint(right), eOk);
    ASSERT_EQ((*symbol)->getEndPoint(left), eOk);
    EXPECT_NEAR(left.distanceTo(right), above.texts[0]->actualWidth(), kTolerance);
    // The middle between the symbol's ends lies half the text's height and a gap away from the
    // text's middle.
    EXPECT_NEAR((left + (right - left) / 2).distanceTo(above.texts[0]->location()), 0.09 + 0.09, kTolerance);
    EXPECT_EQ(shownText(arcLength(2, false)), "15.71");

    const Picture led(*opened(arcLength(2, true)));
    EXPECT_EQ(led.linesOn({0, 10, 0}, {-1, 1, 0}).size(), 1u);
    // The dimension arc has two arrowheads and the leader one more.
    EXPECT_EQ(led.solids.size(), 3u);
    // The leader's arrowhead is DIMLDRBLK's.
    const OdDbObjectId dot = OdDmUtil::getArrowId("Dot", drawing.database());
    const OdDbObjectId dotted = arcLength(2, true);
    dotted.openAs<OdDbDimension>(kForWrite)->setDimldrblk(dot);
    const Picture ledByDot(*opened(dotted));
    // Only the leader's arrowhead becomes a block reference. The other two stay solids, as
    // DIMLDRBLK does not concern them.
    ASSERT_EQ(ledByDot.references.size(), 1u);
    EXPECT_EQ(ledByDot.references[0]->blockTableRecord(), dot);
    EXPECT_TRUE(ledByDot.references[0]->position().isEqualTo({0, 10, 0}));
    // Radial extension lines from the measured arc out past the dimension arc.
    const auto first = led.linesOn(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NEAR(first[0]->endPoint().x, std::hypot(9, 9) + 0.18, kTolerance);
}

TEST_F(DimensionPicture, DrawsAnOrdinateWithAJogWhereItsEndLiesAside)
{
    // Measured from the origin (1, 1), the point (11, 6) has the ordinates 10 along x and 5 along
    // y. Without useXAxis() the dimension shows the second.
    const auto ordinate = [&](bool alongX, const OdGePoint3d& end) {
        auto dimension = OdDbOrdinateDimension::createObject();
        dimension->setOrigin({1, 1, 0});
        dimension->setDefiningPoint({11, 6, 0});
        dimension->setLeaderEndPoint(end);
        if (alongX)
            dimension->useXAxis();
        const OdDbObjectId id = drawing.add(dimension);
        dimension->setDimdec(0);
        return id;
    };
    const Picture straight(*opened(ordinate(true, {11, 12, 0})));
    ASSERT_EQ(straight.texts.size(), 1u);
    EXPECT_EQ(straight.texts[0]->contents(), "10");
    ASSERT_EQ(straight.lines.size(), 1u);
    // The leader starts the usual 0.0625 away from the point, and its end straight above needs no
    // jog, so it is a single line.
    EXPECT_TRUE(straight.lines[0]->startPoint().isEqualTo({11, 6.0625, 0}));
    EXPECT_TRUE(straight.lines[0]->endPoint().isEqualTo({11, 12, 0}));
    // Along the leader, beyond its end.
    EXPECT_TRUE(straight.texts[0]->direction().isEqualTo(OdGeVector3d::kYAxis));
    EXPECT_TRUE(straight.texts[0]->location().isEqualTo({11, 12 + 0.09 + straight.texts[0]->actualWidth() / 2, 0}));

    const Picture jogged(*opened(ordinate(false, {20, 8, 0})));
    ASSERT_EQ(jogged.texts.size(), 1u);
    EXPECT_EQ(jogged.texts[0]->contents(), "5");
    ASSERT_EQ(jogged.lines.size(), 3u);
    // The end lies 2 higher than the point, so the leader stays level to two arrowheads before the
    // end, slants to one arrowhead before it, and runs level again to (20, 8).
    EXPECT_TRUE(jogged.lines[0]->endPoint().isEqualTo({20 - 0.36, 6, 0}));
    EXPECT_TRUE(jogged.lines[1]->endPoint().isEqualTo({20 - 0.18, 8, 0}));
    EXPECT_TRUE(jogged.lines[2]->endPoint().isEqualTo({20, 8, 0}));
    EXPECT_GT(jogged.texts[0]->location().x, 20);
}

// DIMTMOVE 0 moves the leader with the text that the user placed, so that the text stands at the leader's end as if
// it was never moved; with 2 the text moves on its own and the leader stays.
TEST_F(DimensionPicture, MovesAnOrdinatesLeaderWithItsTextAsTmoveAsks)
{
    // The place lies aside from the leader's own end at (11, 12), so the two settings give clearly
    // different pictures.
    const OdGePoint3d placed(14, 15, 0);
    const auto ordinate = [&](int tmove) {
        auto dimension = OdDbOrdinateDimension::createObject();
        dimension->setOrigin({1, 1, 0});
        dimension->setDefiningPoint({11, 6, 0});
        dimension->setLeaderEndPoint({11, 12, 0});
        dimension->useXAxis();
        dimension->setTextPosition(placed);
        dimension->useSetTextPosition();
        const OdDbObjectId id = drawing.add(dimension);
        dimension->setDimdec(0);
        dimension->setDimtmove(tmove);
        return id;
    };
    const Picture following(*opened(ordinate(0)));
    ASSERT_EQ(following.texts.size(), 1u);
    // The text is where the user put it under both settings. Only the leader differs.
    EXPECT_TRUE(following.texts[0]->location().isEqualTo(placed));
    ASSERT_FALSE(following.lines.empty());
    // The text of an x ordinate reads upwards, so its half width and the gap are measured along y,
    // down from the text's middle to the leader's end.
    const double reach = 0.09 + following.texts[0]->actualWidth() / 2;
    EXPECT_TRUE(following.lines.back()->endPoint().isEqualTo({14, 15 - reach, 0}))
        << following.lines.back()->endPoint().x << ", " << following.lines.back()->endPoint().y;

    const Picture alone(*opened(ordinate(2)));
    ASSERT_EQ(alone.texts.size(), 1u);
    EXPECT_TRUE(alone.texts[0]->location().isEqualTo(placed));
    // The leader still ends at its own point straight above the measured one, so it has no jog and
    // is one line.
    ASSERT_EQ(alone.lines.size(), 1u);
    EXPECT_TRUE(alone.lines[0]->endPoint().isEqualTo({11, 12, 0}));
}

TEST_F(DimensionPicture, MarksTheDefinitionPointsOnALayerThatIsNotPrinted)
{
    const Picture picture(*opened(horizontal(100)));
    std::vector<OdGePoint3d> points;
    for (const OdDbPointPtr& point : picture.points) {
        points.push_back(point->position());
        EXPECT_EQ(point->layer(), "Defpoints");
    }
    // One point for each of the two measured points and one for the place of the dimension line.
    EXPECT_EQ(points.size(), 3u);
    // The layer is never made by the test itself, so finding it shows that drawing the dimension
    // created it.
    const auto layer = drawing->findRecord(OdDb::Table::Layer, "Defpoints").openAs<OdDbLayerTableRecord>();
    ASSERT_TRUE(layer);
    EXPECT_FALSE(layer->isPlottable());
    // They are no part of what the dimension shows or explodes into.
    OdDbEntityPtrArray parts;
    // Exploding must leave the points out although the picture block holds them, so this looks at
    // the parts and not at the block.
    ASSERT_EQ(opened(horizontal(50))->explode(parts), eOk);
    EXPECT_TRUE(
        std::none_of(parts.begin(), parts.end(), [](const OdDbEntityPtr& part) { return OdDbPoint::cast(part); }));
}

TEST_F(DimensionPicture, AsksForADrawingAndForGeometryItCanPicture)
{
    // A dimension that was never added has no drawing to put a block into, and says so with a
    // status.
    EXPECT_EQ(OdDbRotatedDimension::createObject()->recomputeDimBlock(), eNoDatabase);
    // Two parallel lines make no angle; the dimension keeps no picture rather than a wrong one.
    auto parallel = OdDb2LineAngularDimension::createObject();
    // The first line runs from the default origin to (10, 0), the second from (0, 5) to (10, 5),
    // so they never cross and there is no vertex.
    parallel->setXLine1End({10, 0, 0});
    parallel->setXLine2Start({0, 5, 0});
    parallel->setXLine2End({10, 5, 0});
    drawing.add(parallel);
    EXPECT_EQ(parallel->recomputeDimBlock(), eDegenerateGeometry);
    EXPECT_FALSE(parallel->dimBlockId().isValid());

    // A damaged point or size from a file keeps the picture that the dimension has.
    const OdDbObjectId id = horizontal(10);
    const OdDbObjectId picture = opened(id)->dimBlockId();
    // This pointer stays open for writing until the end of the test. The pictures are therefore
    // asked for by explicit calls, whose status can be checked.
    const auto damaged = id.openAs<OdDbRotatedDimension>(kForWrite);
    damaged->setXLine2Point({std::numeric_limits<double>::quiet_NaN(), 0, 0});
    EXPECT_EQ(damaged->recomputeDimBlock(), eInvalidInput);
    // The point is put right first, so the next refusal can only come from the sizes.
    damaged->setXLine2Point({10, 0, 0});
    // Either value is finite by itself, but the scaled text height, 1e308 * 1e10, overflows to
    // infinity. A check of the single variables would not notice it.
    damaged->setDimscale(1e308);
    damaged->setDimtxt(1e10);
    EXPECT_EQ(damaged->recomputeDimBlock(), eInvalidInput);
    // After two refusals the dimension still refers to the block it was first drawn with.
    EXPECT_EQ(damaged->dimBlockId(), picture);
    // A text with no height, or less, cannot be measured, let alone drawn.
    damaged->setDimscale(1);
    // The NaN is listed besides zero and the negative height because any ordered comparison with
    // it is false, so a plain test for "not above 0" written as height <= 0 would let it through.
    for (const double height : {0.0, -2.5, std::numeric_limits<double>::quiet_NaN()}) {
        damaged->setDimtxt(height);
        EXPECT_EQ(damaged->recomputeDimBlock(), eInvalidInput) << height;
        EXPECT_EQ(damaged->dimBlockId(), picture);
    }
}

} // namespace
