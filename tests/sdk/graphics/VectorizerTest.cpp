/*
 * Records drawables into display lists and checks the primitives, pens and extents that come out.
 * The fixture gives each test a fresh drawing; a test fills it, records model space or a single
 * object through a projection onto 1000 by 1000 pixels, and compares the result with values worked
 * out by hand. The width of the field is the zoom: a larger one makes each pixel cover more of the
 * drawing. Nothing is kept between recordings, so a test can change the drawing and simply record
 * again.
 */
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/surfaces/OdDbFace.h"
#include "sdk/entities/surfaces/OdDbPoint.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/graphics/OdGiExtentsCalculator.h"
#include "sdk/graphics/OdGiRecorder.h"
#include "support/sdk/TestDrawing.h"
#include "support/sdk/TestFigures.h"

#include <gmock/gmock.h>

#include <future>
#include <tuple>

using namespace testing;
using Kind = OdGiDisplayList::Kind;

namespace {

constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);

// A drawable whose two passes are functions supplied by the test. World answers whether the
// drawing is complete; where it returns false, perView must be set as well, since calling an empty
// std::function throws.
class Scripted : public OdGiDrawable {
public:
    std::function<bool(OdGiWorldDraw&)> world;
    std::function<void(OdGiViewportDraw&)> perView;

    bool subWorldDraw(OdGiWorldDraw* draw) const override { return world(*draw); }
    void subViewportDraw(OdGiViewportDraw* draw) const override { perView(*draw); }
};

class Vectorizer : public Test {
protected:
    // The default field of 20 units over 1000 pixels makes a pixel 0.02 units. A new recorder is
    // made for each call, so no state carries over from an earlier one.
    OdGiRecorder::Recording record(const OdGiDrawable* drawable, double field = 20) const
    {
        const OdGiProjection projection({.fieldWidth = field, .fieldHeight = field}, {0, 0, 1000, 1000});
        return OdGiRecorder(drawing.database(), projection).record(drawable);
    }
    OdGiDisplayList model(double field = 20) const
    {
        // Model space is itself opened and recorded as one drawable, so its entities arrive in the
        // list as its contents.
        return record(drawing->getModelSpaceId().openObject(), field).list;
    }

    std::vector<QRgb> colors() const
    {
        std::vector<QRgb> result;
        // The list is named in the loop header to keep it alive while its primitives are walked.
        // Before C++23, calling primitives() straight on the result of model() would destroy the
        // list before the first round.
        for (const OdGiDisplayList list = model(); const auto& primitive : list.primitives())
            result.push_back(primitive.pen.color);
        return result;
    }

    /// Where the visible strokes start and end along x.
    std::vector<double> dashEnds(double field = 20) const
    {
        std::vector<double> result;
        for (const OdGiDisplayList list = model(field); const auto& primitive : list.primitives()) {
            // Adds two numbers for a stroke, the x of its first and of its last point, so three
            // dashes give six numbers. Glyphs and fills are passed over.
            if (primitive.kind == Kind::Polyline)
                result.insert(result.end(), {list.pointsOf(primitive).front().x, list.pointsOf(primitive).back().x});
        }
        return result;
    }

    OdDbObjectId addLayer(const OdString& name, int colorIndex)
    {
        OdCmColor color;
        color.setColorIndex(colorIndex);
        const OdDbObjectId layer = drawing.addLayer(name);
        edit<OdDbLayerTableRecord>(layer)->setColor(color);
        return layer;
    }

    // A positive length is a stroke and a negative one a gap. The name is fixed, and each test
    // that needs a linetype calls this once on its own drawing.
    OdDbObjectId addLinetype(std::vector<OdDbLinetypeDash> dashes)
    {
        const auto linetype = OdDbLinetypeTableRecord::createObject();
        linetype->setName("Pattern");
        linetype->setDashes(std::move(dashes));
        return edit<OdDbSymbolTable>(drawing->getLinetypeTableId())->add(linetype);
    }

    TestDrawing drawing;
};

// Matches by position, so both the order and the count of the values must agree, each within 1e-9.
auto Near(std::vector<double> values)
{
    return Pointwise(DoubleNear(1e-9), std::move(values));
}

} // namespace

TEST_F(Vectorizer, ResolvesByLayerByBlockAndLayerZeroInsideBlocks)
{
    const OdDbObjectId block = drawing.addBlock("Part");
    // Left on layer 0 with its colour by layer, this line takes the colour of the layer the
    // reference is on, red. The next one takes the reference's own green, and the third keeps its
    // own layer's blue.
    drawing.addLine({0, 0}, {1, 0}, block);
    edit(drawing.addLine({0, 1}, {1, 1}, block))->setColorIndex(OdCmEntityColor::kIndexByBlock);
    const OdDbObjectId blue = addLayer("Blue", OdCmEntityColor::kIndexBlue);
    edit(drawing.addLine({0, 2}, {1, 2}, block))->setLayer(blue);

    const OdDbObjectId red = addLayer("Red", OdCmEntityColor::kIndexRed);
    const OdDbObjectId reference = drawing.add(Figures::reference(block));
    edit(reference)->setLayer(red);
    edit(reference)->setColorIndex(OdCmEntityColor::kIndexGreen);
    EXPECT_THAT(colors(), ElementsAre(kRed, kGreen, kBlue));

    // The first two lines are on layer 0 and so follow the reference's layer when it is switched
    // off. The third is on a layer of its own and stays.
    edit<OdDbLayerTableRecord>(red)->setIsOff(true);
    EXPECT_THAT(colors(), ElementsAre(kBlue)) << "a layer that is off hides only what is on it";

    edit<OdDbLayerTableRecord>(red)->setIsFrozen(true);
    EXPECT_THAT(colors(), IsEmpty()) << "a frozen layer hides the whole reference";
    // Measuring still finds the reference although its layer is frozen and recording shows nothing
    // of it.
    EXPECT_TRUE(OdGiExtentsCalculator::extentsOf(reference.openObject(), drawing.database()).isValidExtents());
}

// What a block draws ByBlock takes the colour, lineweight and transparency of the reference that shows it, not those
// of the reference's layer, and a nested reference of other properties hands its own on to its contents only.
TEST_F(Vectorizer, ByBlockTakesThePropertiesOfTheReferenceThatShowsIt)
{
    const auto byBlock = [](OdDbObjectId line) {
        edit(line)->setColorIndex(OdCmEntityColor::kIndexByBlock);
        edit(line)->setLineWeight(OdDb::kLnWtByBlock);
        edit(line)->setTransparency(OdCmTransparency(OdCmTransparency::kByBlock));
    };
    const OdDbObjectId inner = drawing.addBlock("Inner");
    byBlock(drawing.addLine({0, 0}, {1, 0}, inner));
    const OdDbObjectId outer = drawing.addBlock("Outer");
    const OdDbObjectId nested = drawing.add(Figures::reference(inner), outer);
    edit(nested)->setColorIndex(OdCmEntityColor::kIndexRed);
    edit(nested)->setLineWeight(OdDb::LineWeight(30));
    edit(nested)->setTransparency(OdCmTransparency::fromAlpha(200));
    // Drawn after the nested reference, this line shows that the nested red, 30 and 200 do not
    // linger: it must come out with the blue, 50 and 100 of the top reference.
    byBlock(drawing.addLine({0, 1}, {1, 1}, outer));

    // Green and 13 belong to the layer only. Either of them in the result would mean that ByBlock
    // had been resolved from the layer instead of the reference.
    const OdDbObjectId thin = addLayer("Thin", OdCmEntityColor::kIndexGreen);
    edit<OdDbLayerTableRecord>(thin)->setLineWeight(OdDb::LineWeight(13));
    const OdDbObjectId top = drawing.add(Figures::reference(outer));
    edit(top)->setLayer(thin);
    edit(top)->setColorIndex(OdCmEntityColor::kIndexBlue);
    edit(top)->setLineWeight(OdDb::LineWeight(50));
    edit(top)->setTransparency(OdCmTransparency::fromAlpha(100));

    std::vector<std::tuple<QRgb, short, int>> pens;
    for (const OdGiDisplayList list = model(); const auto& primitive : list.primitives()) {
        const QRgb color = primitive.pen.color;
        // The alpha is taken apart from the colour, because kRed and kBlue are opaque and would
        // not equal a pen colour with an alpha of 200 or 100.
        pens.emplace_back(qRgb(qRed(color), qGreen(color), qBlue(color)), primitive.pen.lineWeight, qAlpha(color));
    }
    EXPECT_THAT(pens, ElementsAre(std::tuple(kRed, 30, 200), std::tuple(kBlue, 50, 100)));
}

// An entity measured on its own is measured while invisible too, as for zooming to it; what is invisible inside a
// block takes no room in the block's extents.
TEST_F(Vectorizer, MeasuresAnInvisibleEntityAskedAboutButNotTheInvisibleContentsOfABlock)
{
    const OdDbObjectId hidden = drawing.addLine({0, 0}, {1, 0});
    edit(hidden)->setVisibility(OdDb::kInvisible);
    EXPECT_EQ(OdGiExtentsCalculator::extentsOf(hidden.openObject(), drawing.database()),
              OdGeExtents3d({0, 0, 0}, {1, 0, 0}));

    const OdDbObjectId block = drawing.addBlock("Mark");
    drawing.addLine({0, 0}, {1, 1}, block);
    // Were this hidden line measured, the reference would reach to (5, 5) instead of (1, 1).
    edit(drawing.addLine({0, 0}, {5, 5}, block))->setVisibility(OdDb::kInvisible);
    const OdDbObjectId reference = drawing.add(Figures::reference(block));
    EXPECT_EQ(OdGiExtentsCalculator::extentsOf(reference.openObject(), drawing.database()),
              OdGeExtents3d({0, 0, 0}, {1, 1, 0}));
}

TEST_F(Vectorizer, PlacesNestedBlocksAndKnowsWhoDrewWhat)
{
    const OdDbObjectId inner = drawing.addBlock("Inner");
    const OdDbObjectId outer = drawing.addBlock("Outer");
    const OdDbObjectId polyline = drawing.add(Figures::polyline({{0, 0}, {1, 0}, {1, 1}}), inner);
    const OdDbObjectId nested = drawing.add(Figures::reference(inner, {1, 0}, 2), outer);
    drawing.addLine({0, 0}, {0, 1}, outer);
    const OdDbObjectId top = drawing.add(Figures::reference(outer, {0, 10}, 3));

    // The path runs from the outermost reference to the entity, and sides count from 1, so side 2
    // goes from (1, 0) to (1, 1). The nested reference doubles it and moves it by 1 to (3, 0) and
    // (3, 2); the top one triples that and moves it up by 10, giving (9, 10) and (9, 16).
    const OdGiDisplayList side = model().part(OdDbFullSubentPath({top, nested, polyline}, {OdDb::kEdgeSubentType, 2}));
    ASSERT_THAT(side.primitives(), SizeIs(1));
    EXPECT_EQ(side.extents(), OdGeExtents3d({9, 10, 0}, {9, 16, 0}));
}

TEST_F(Vectorizer, SurvivesDrawablesThatContainThemselvesOrMultiply)
{
    Scripted loop;
    // Draws a line and then itself. One line in the result means that the inner call was cut off
    // at once, not after some number of rounds.
    loop.world = [&](OdGiWorldDraw& draw) {
        draw.geometry().worldLine({0, 0, 0}, {1, 0, 0});
        draw.geometry().draw(&loop);
        return true;
    };
    EXPECT_THAT(record(&loop).list.primitives(), SizeIs(1));

    std::array<Scripted, 30> levels;
    std::size_t drawn = 0;
    for (Scripted& level : levels) {
        level.world = [&](OdGiWorldDraw& draw) {
            ++drawn;
            // Each level draws the next one ten times, and the last draws nothing further.
            // Unchecked, that would be 10 to the power of 29 calls at the last level, so the
            // recording has to give up by itself. The levels sit in an array, which makes &level +
            // 1 the next one.
            for (int copy = 0; copy < 10 && &level != &levels.back(); ++copy)
                draw.geometry().draw(&level + 1);
            return true;
        };
    }
    record(levels.data());
    EXPECT_LT(drawn, 10'000'000u);
}

TEST_F(Vectorizer, RunsTheSecondPassForTheViewAndRecoversFromAnError)
{
    Scripted broken;
    // Throws with a transform still pushed and a colour still set. Neither is undone here, so the
    // recorder must clear both before it records anything else.
    broken.world = [](OdGiWorldDraw& draw) -> bool {
        draw.geometry().pushModelTransform(OdGeMatrix3d::scaling(5.0));
        draw.subEntityTraits().setColor(OdCmEntityColor::kIndexRed);
        throw OdError(eInvalidInput);
    };
    Scripted marker;
    marker.world = [](OdGiWorldDraw&) { return false; };
    marker.perView = [](OdGiViewportDraw& draw) {
        // A field of 20 units over 100 pixels gives 5 pixels to the unit, so 10 pixels are 2
        // units. A scaling by 5 left over from the failed drawable would stretch the line to 10.
        draw.geometry().worldLine({}, {10 / draw.viewport().getNumPixelsInUnitSquare({}), 0, 0});
    };

    OdGiRecorder recorder(nullptr, OdGiProjection({.fieldWidth = 20, .fieldHeight = 20}, {0, 0, 100, 100}));
    // The error must stay inside the recorder: if it came out of this call, the test would end
    // here. The same recorder is used again on purpose, as a new one would have nothing to recover
    // from.
    recorder.record(&broken);
    const OdGiRecorder::Recording recording = recorder.record(&marker);
    EXPECT_TRUE(recording.dependsOnView);
    EXPECT_EQ(recording.list.extents(), OdGeExtents3d({0, 0, 0}, {2, 0, 0}));
    EXPECT_TRUE(recording.list.primitives().front().pen.isForeground);
}

TEST_F(Vectorizer, AFaceIsItsVisibleSidesAndShadedASurfaceOfItsDistinctCorners)
{
    struct Row {
        const char* face;
        OdGePoint3d corners[4];
        // Side n runs from corner n to the next one, and side 3 back to corner 0; -1 hides none.
        int hiddenSide;
        // Sides of no length are not drawn. The face folded to a line has corners 1 and 2 alike
        // and corners 3 and 0 alike, which leaves two of its four sides. For the same reason
        // hiding side 2 of a triangle whose last two corners coincide changes nothing.
        std::size_t sides;
        /// None: shaded, it is its sides still.
        std::size_t surfaceCorners;
    };
    const Row rows[] = {
        {"a square", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, -1, 4, 4},
        {"a square with a hidden side", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, 1, 3, 0},
        {"a triangle with its empty side hidden", {{0, 0, 0}, {4, 0, 0}, {0, 4, 3}, {0, 4, 3}}, 2, 3, 3},
        {"a face folded to a line", {{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {0, 0, 0}}, -1, 2, 0},
        {"a point", {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, -1, 0, 0},
        {"a triangle", {{0, 0, 0}, {4, 0, 0}, {0, 4, 3}, {0, 4, 3}}, -1, 3, 3},
        {"a triangle closed on its first corner", {{0, 0, 0}, {4, 0, 0}, {0, 4, 3}, {0, 0, 0}}, -1, 3, 3},
    };
    for (const Row& row : rows) {
        const OdDbFacePtr face = OdDbFace::createObject();
        for (int index = 0; index < 4; ++index)
            face->setVertexAt(index, row.corners[index]);
        if (row.hiddenSide >= 0)
            face->setEdgeVisibleAt(row.hiddenSide, false);
        const OdDbObjectId id = drawing.add(face.get());

        // Serves both recordings: the plain one, and the shaded one of a face that yields no
        // surface. The sides must be the same in either.
        const auto drawsSides = [&](const OdGiDisplayList& list) {
            EXPECT_EQ(list.primitives().size(), row.sides) << row.face;
            EXPECT_TRUE(std::ranges::all_of(list.primitives(), [](const auto& side) {
                return side.kind == Kind::Polyline;
            })) << row.face;
        };
        drawsSides(record(id.openObject()).list);

        const OdGiProjection projection({.fieldWidth = 20, .fieldHeight = 20}, {0, 0, 1000, 1000});
        OdGiRecorder shading(drawing.database(), projection);
        shading.setRegenType(kOdGiHideOrShadeCommand);
        const OdGiDisplayList surface = shading.record(id.openObject()).list;
        // A hidden side that has length, or fewer than three distinct corners, leaves the shaded
        // face as its sides.
        if (!row.surfaceCorners) {
            drawsSides(surface);
            continue;
        }
        ASSERT_EQ(surface.primitives().size(), 1u) << row.face;
        EXPECT_EQ(surface.primitives().front().kind, Kind::Fill) << row.face;
        const auto points = surface.pointsOf(surface.primitives().front());
        ASSERT_EQ(points.size(), row.surfaceCorners) << row.face;
        // In the rows that give a surface the distinct corners come first, so the points can be
        // compared with the row's corners by index even where only three are left.
        for (std::size_t index = 0; index < points.size(); ++index)
            EXPECT_EQ(points[index], row.corners[index]) << row.face << " " << index;
    }
}

TEST_F(Vectorizer, CentresDashesAndDropsThemWhereTheyCannotBeSeen)
{
    const OdDbObjectId linetype = addLinetype({{.length = 2}, {.length = -1}});
    edit(drawing.addLine({0, 0}, {7, 0}))->setLinetype(linetype);
    // The pattern is 3 long and fits into 7 twice, leaving 1. That rest and one dash of 2 are
    // shared between the two ends, so the line starts and stops with a dash of 1.5 and has a whole
    // dash from 2.5 to 4.5 in the middle.
    EXPECT_THAT(dashEnds(), Near({0, 1.5, 2.5, 4.5, 5.5, 7}));
    // At this zoom a pixel is 10 units wide, more than the whole pattern of 3, so the line is
    // drawn solid.
    EXPECT_THAT(dashEnds(1e4), Near({0, 7})) << "far away";

    drawing->set(OdVar::LTSCALE, 2);
    // Doubled, the pattern is 6 and fits once, leaving 1. With a dash of 4 that makes 5, or 2.5 at
    // each end round a gap of 2.
    EXPECT_THAT(dashEnds(), Near({0, 2.5, 4.5, 7}));
    drawing->set(OdVar::LTSCALE, 3);
    EXPECT_THAT(dashEnds(), Near({0, 7})) << "shorter than the pattern";
    drawing->set(OdVar::LTSCALE, 1e-9);
    // The pattern is 3e-9 long and a pixel 1e-10, so the dashes would be wide enough to see. It is
    // their number, over two thousand million along 7 units, that makes the line solid.
    EXPECT_THAT(dashEnds(1e-7), Near({0, 7})) << "too many";
}

TEST_F(Vectorizer, RunsDashesRoundVerticesOnlyWhenAsked)
{
    const OdDbObjectId linetype = addLinetype({{.length = 2}, {.length = -1}});
    const OdDbObjectId polyline = drawing.add(Figures::polyline({{0, 0}, {2, 0}, {4, 0}, {6, 0}}));
    edit(polyline)->setLinetype(linetype);
    // Each segment is 2 long, shorter than the pattern of 3, and so is drawn solid by itself.
    EXPECT_THAT(dashEnds(), Near({0, 2, 2, 4, 4, 6}));

    edit<OdDbPolyline>(polyline)->setPlinegen(true);
    // Taken as one length of 6, the polyline holds the pattern twice: dashes from 0 to 1, 2 to 4
    // and 5 to 6. The check asks only that these ends occur, which allows for further ones where a
    // stroke is split.
    EXPECT_THAT(dashEnds(), IsSupersetOf(std::vector<double>{0, 1, 2, 4, 5, 6}));
}

TEST_F(Vectorizer, SpreadsDashesEvenlyRoundACircle)
{
    const OdDbObjectId linetype = addLinetype({{.length = 2}, {.length = -2}});
    edit(drawing.add(Figures::circle({0, 0}, 2.8)))->setLinetype(linetype);
    // The circle is about 17.6 round, which holds the pattern of 4 four times once it is stretched
    // to fit. Four dashes and four gaps then take an eighth of the circle each. With a dash
    // centred on angle 0, its ends lie at plus and minus kPi / 8; the one opposite gives the
    // negative value.
    const double step = 2.8 * std::cos(kPi / 8);
    // Ten ends are five strokes for four dashes: the circle starts in the middle of a dash, which
    // is therefore drawn as two halves.
    EXPECT_THAT(dashEnds(), AllOf(SizeIs(10), Contains(DoubleNear(step, 0.01)), Contains(DoubleNear(-step, 0.01))));
}

TEST_F(Vectorizer, WritesTheTextsOfALinetypeIntoItsGaps)
{
    const OdDbObjectId linetype =
        addLinetype({{.length = 2}, {.length = -1, .text = "GAS", .scale = 0.2}, {.length = -1}});
    edit(drawing.addLine({0, 0}, {12, 0}))->setLinetype(linetype);

    std::vector<double> starts;
    for (const OdGiDisplayList list = model(); const auto& primitive : list.primitives()) {
        if (primitive.kind == Kind::Glyphs)
            starts.push_back(list.pointsOf(primitive).front().x);
    }
    // The pattern is 4 long and fits into 12 three times, so the line begins with half a dash,
    // from 0 to 1. The gap that carries the text runs from 1 to 2 and the text starts at its end,
    // then again every 4 units.
    EXPECT_THAT(starts, Pointwise(DoubleNear(0.05), std::vector<double>{2, 6, 10}));
}

TEST_F(Vectorizer, MeasuresWidthsArcsAndThickness)
{
    const auto bulged = Figures::polyline({{0, 0}, {2, 0}});
    bulged->setBulgeAt(0, 1);
    const auto wideArc = Figures::polyline({{0, 0}, {2, 0}}, 1);
    wideArc->setBulgeAt(0, -1);
    const auto cylinder = Figures::circle({1, 1}, 1);
    cylinder->setThickness(4);

    // The first polyline has a half width of 1. Its bottom edge y = -1 meets the outer edge x + y
    // = 4 + 1.4142 at x = 6.4142, and its slanted end reaches 0.7071 beyond (0, 4) in both
    // directions. A bulge of 1 is a half circle below the chord, and -1 one above it; half a width
    // of 0.5 widens the latter's radius from 1 to 1.5.
    const std::pair<OdDbEntityPtr, OdGeExtents3d> cases[] = {
        {Figures::polyline({{0, 0}, {4, 0}, {0, 4}}, 2), {{-0.7071, -1, 0}, {6.4142, 4.7071, 0}}},
        {bulged, {{0, -1, 0}, {2, 0, 0}}},
        {wideArc, {{-0.5, 0, 0}, {2.5, 1.5, 0}}},
        {cylinder, {{0, 0, 0}, {2, 2, 4}}},
    };
    for (const auto& [entity, expected] : cases) {
        // These entities are in no drawing, so they are measured with a null database.
        const OdGeExtents3d measured = OdGiExtentsCalculator::extentsOf(entity, nullptr);
        EXPECT_LT(measured.minPoint().distanceTo(expected.minPoint()), 1e-3) << expected.maxPoint().x;
        EXPECT_LT(measured.maxPoint().distanceTo(expected.maxPoint()), 1e-3) << expected.maxPoint().x;
    }
}

// An entity rises by its thickness, whatever it is: one unit as any other, and a negative one goes down.
TEST_F(Vectorizer, RaisesAnEntityByItsThicknessWhateverItIs)
{
    for (const double thickness : {1.0, 0.25, -2.0}) {
        const auto cylinder = Figures::circle({0, 0}, 1);
        cylinder->setThickness(thickness);
        const OdGeExtents3d measured = OdGiExtentsCalculator::extentsOf(cylinder, nullptr);
        // The circle lies at height 0, which stays one end of the range: a thickness of -2 must
        // give -2 to 0, and 0.25 must give 0 to 0.25.
        EXPECT_NEAR(measured.minPoint().z, std::min(thickness, 0.0), 1e-12) << thickness;
        EXPECT_NEAR(measured.maxPoint().z, std::max(thickness, 0.0), 1e-12) << thickness;
    }
}

TEST_F(Vectorizer, KeepsChordsWithinAFractionOfAPixelInScaledBlocks)
{
    const OdDbObjectId block = drawing.addBlock("Ring");
    drawing.add(Figures::circle({0, 0}, 1), block);
    drawing.add(Figures::reference(block, {}, 100));

    for (const double field : {1e4, 200.0, 1.0}) {
        const OdGiDisplayList list = model(field);
        const auto points = list.pointsOf(list.primitives().front());
        // The middle of a chord lies nearer to the centre than the circle does, and the difference
        // is the error that can be seen. The radius is 100 and the centre the origin, so the
        // distance from the origin is enough; 1000 / field turns units into pixels. At a field of
        // 200 the gap must be between 0.01 and 0.06 units.
        const double gapInPixels = (100 - points[0].midpointTo(points[1]).asVector().length()) * 1000 / field;
        // The upper bound catches chords that show as corners, the lower one chords far finer than
        // the zoom calls for.
        EXPECT_THAT(gapInPixels, AllOf(Lt(0.3), Gt(0.05))) << field;
    }
}

// What a block makes into chords itself, as a wide arc, looks the same scaled up or down and seen from as near: about
// as many chords, neither far coarser nor far finer.
TEST_F(Vectorizer, ChordsWhatABlockBendsAsFinelyAtAnyScaleOfItsReference)
{
    const OdDbObjectId block = drawing.addBlock("Bend");
    const auto wideArc = Figures::polyline({{0, 0}, {2, 0}}, 0.5);
    wideArc->setBulgeAt(0, 1);
    drawing.add(wideArc, block);
    const OdDbObjectId reference = drawing.add(Figures::reference(block));
    // The field grows with the scale, 2000 units for a scale of 100, so the block covers the same
    // pixels each time and the number of points should hardly change.
    const auto pointsAt = [&](double scale) {
        edit<OdDbBlockReference>(reference)->setScaleFactors(OdGeScale3d(scale, scale, scale));
        std::size_t count = 0;
        for (const OdGiDisplayList list = model(20 * scale); const auto& primitive : list.primitives())
            count += list.pointsOf(primitive).size();
        return count;
    };
    const double atOne = pointsAt(1);
    // Makes sure that the arc is really cut into chords; with a handful of points the proportions
    // below would say little.
    ASSERT_GT(atOne, 20);
    for (const double scale : {0.01, 100.0})
        EXPECT_THAT(pointsAt(scale), AllOf(Gt(0.75 * atOne), Lt(1.25 * atOne))) << scale;
}

TEST_F(Vectorizer, SizesPointSymbolsByTheDrawingOrByTheView)
{
    const OdDbObjectId point = drawing.add(OdDbPoint::createObject());
    drawing->set(OdVar::PDMODE, 64);
    // With no size set, the symbol takes a twentieth of the field, 2 out of 40, so its recording
    // holds for that view only. A PDSIZE of 3 is in drawing units and frees it from the view.
    EXPECT_DOUBLE_EQ(model(40).extents().diagonal().x, 2);
    EXPECT_TRUE(record(point.openObject()).dependsOnView);

    drawing->set(OdVar::PDSIZE, 3);
    EXPECT_DOUBLE_EQ(model(40).extents().diagonal().x, 3);
    EXPECT_FALSE(record(point.openObject()).dependsOnView);

    const OdDbObjectId measured = drawing.addLayer("DEFPOINTS");
    edit(point)->setLayer(measured);
    EXPECT_EQ(model().pointCount(), 1u) << "the points of dimensions stay dots";
}

TEST_F(Vectorizer, RunsOnSeveralThreadsAtOnce)
{
    const OdDbObjectId block = drawing.addBlock("Ring");
    drawing.add(Figures::circle({0, 0}, 1), block);
    for (int index = 0; index < 500; ++index)
        drawing.add(Figures::reference(block, {double(index), 0}));

    // Both threads only read the drawing, and each has a recorder of its own. Asking the future
    // for its value also brings out an exception thrown in the worker.
    auto worker = std::async(std::launch::async, [&] { return model().pointCount(); });
    const std::size_t here = model().pointCount();
    EXPECT_EQ(worker.get(), here);
}

/// A view takes an entity's extents from what it records, where it can, instead of measuring the entity again: what it
/// takes must be what measuring gives, at every zoom, and where the recording differs it must take nothing.
TEST_F(Vectorizer, MeasuresWhatItRecordsAsTheExtentsCalculatorDoesOrNotAtAll)
{
    const OdDbObjectId ring = drawing.addBlock("Ring");
    drawing.add(Figures::circle({0.3, 0.1}, 1), ring);
    drawing.addLine({-2, 0}, {0.5, 0.7}, ring);
    const OdDbObjectId dashes = addLinetype({{.length = 0.5}, {.length = -0.25}});
    // The arc from 0.3 to 2.9 radians passes over the top of its circle, so its highest point is
    // neither of its ends and measuring the ends alone would fall short.
    const auto arc = [](double radius) {
        const OdDbArcPtr made = OdDbArc::createObject();
        made->setCenter({1.1, 0.7, 0});
        made->setRadius(radius);
        made->setStartAngle(0.3);
        made->setEndAngle(2.9);
        return made;
    };
    const auto line = [] {
        const OdDbLinePtr made = OdDbLine::createObject();
        made->setStartPoint({0.1, 0.2, 0});
        made->setEndPoint({3.3, -1.4, 0});
        return made;
    };
    const auto circle = [] { return Figures::circle({1.1, 0.7}, 2.3); };
    const auto reference = [&] { return Figures::reference(ring, {2, 1}, 1.7); };
    const auto dashedArc = [&] {
        const OdDbArcPtr made = arc(2.3);
        made->setLinetype(dashes);
        return made;
    };
    const auto text = [] {
        const OdDbTextPtr made = OdDbText::createObject();
        made->setPosition({0.2, 0.4, 0});
        made->setHeight(1.3);
        made->setRotation(0.4);
        made->setTextString("Room 1.04");
        return made;
    };
    const auto bulged = [] {
        const auto made = Figures::polyline({{0, 0}, {2, 0.5}, {3, 2}, {1, 3}});
        made->setBulgeAt(0, 0.4);
        made->setBulgeAt(2, -0.7);
        return made;
    };
    const auto wide = [&] {
        const auto made = bulged();
        made->setConstantWidth(0.3);
        return made;
    };
    const auto ellipse = [] {
        const OdDbEllipsePtr made = OdDbEllipse::createObject();
        made->set({1, 1, 0}, OdGeVector3d::kZAxis, {3, 1, 0}, 0.5, 0.2, 4.1);
        return made;
    };
    const auto xline = [] {
        const OdDbXlinePtr made = OdDbXline::createObject();
        made->setBasePoint({1, 2, 0});
        made->setUnitDir(OdGeVector3d(1, 1, 0).normal());
        return made;
    };
    const auto hatch = [] {
        const OdDbHatchPtr made = OdDbHatch::createObject();
        made->appendLoop(OdDbHatch::kExternal, {{0, 0}, {3, 0.2}, {2.5, 2.5}, {0.1, 2}}, {});
        made->setPattern(OdDbHatch::kUserDefined, "_USER", 0.3, 1,
                         {{.angle = 0.3, .basePoint = {0, 0}, .offset = OdGeVector2d::polar(0.3 + kPi / 2, 0.4)}});
        return made;
    };
    const auto thick = [] {
        const auto made = Figures::circle({1, 1}, 1.7);
        made->setThickness(2.5);
        return made;
    };

    // One entity and whether its extents may come from the recording. Each case builds its entity
    // anew, since it is added to the drawing and erased again afterwards.
    struct Case {
        const char* name;
        std::function<OdDbEntityPtr()> make;
        /// The recording is drawn as measuring draws it, so that the extents can be taken from it.
        bool drawnAlike = true;
        // Goes into PDMODE before the entity is drawn, and is set for each case so that no case
        // inherits the mode of the one before.
        int pointMode = 0;
    };
    const Case cases[] = {
        {"line", line},
        {"circle", circle},
        {"arc", [&] { return arc(2.3); }},
        {"polyline with arcs", bulged},
        {"text", text},
        {"reference", reference},
        {"ellipse", ellipse},
        {"endless line", xline},
        {"thick circle", thick},
        {"dashed arc", dashedArc, false},
        {"ruled hatch", hatch, false},
        {"wide polyline with arcs", wide, false},
        {"point drawn as nothing", [] { return OdDbPoint::createObject(); }, false, 1},
    };
    for (const Case& row : cases) {
        drawing->set(OdVar::PDMODE, row.pointMode);
        const OdDbObjectId entity = drawing.add(row.make());
        OdGiExtentsCalculator calculator(drawing.database());
        calculator.draw(entity.openObject());
        // The flag for endlessness is compared along with the box, so an endless line is not taken
        // for the finite piece that gets drawn of it.
        const OdGiRecorder::Extents measured{calculator.extents(), calculator.isEndless()};
        // A pixel is 0.00005, 0.02 and 40 units in turn: from deep inside the entity to where all
        // of it fits into a pixel.
        for (const double field : {0.05, 20.0, 4e4}) {
            const OdGiRecorder::Recording recording = record(entity.openObject(), field);
            EXPECT_EQ(recording.extents.has_value(), row.drawnAlike) << row.name << " at " << field;
            // Where the recording offers no extents, measured stands in and the check passes. Only
            // extents that are offered and differ can fail here; the check above decides whether
            // they had to be offered.
            EXPECT_EQ(recording.extents.value_or(measured), measured) << row.name << " at " << field;
        }
        edit(entity)->erase();
    }

    Scripted askingWhatFor;
    askingWhatFor.world = [](OdGiWorldDraw& draw) {
        // Reaches to 2 when measured and to 1 when recorded, so extents taken from the recording
        // would be too small. Having asked for the purpose is reason enough to offer none.
        const double reach = draw.regenType() == kOdGiForExtents ? 2 : 1;
        const OdGePoint3d ends[] = {{0, 0, 0}, {reach, 0, 0}};
        draw.geometry().polyline(ends);
        return true;
    };
    EXPECT_FALSE(record(&askingWhatFor).extents) << "a drawable that asks what it is drawn for";

    Scripted asWide;
    asWide.world = [](OdGiWorldDraw&) { return false; };
    asWide.perView = [](OdGiViewportDraw& draw) {
        // The line is as long as the view is wide, so what one view records says nothing about the
        // size in another. The cast to a reference throws if the viewport is no OdGiProjection.
        const double width = dynamic_cast<const OdGiProjection&>(draw.viewport()).camera().fieldWidth;
        const OdGePoint3d ends[] = {{0, 0, 0}, {width, 0, 0}};
        draw.geometry().polyline(ends);
    };
    EXPECT_FALSE(record(&asWide).extents) << "a drawable that draws for each view";
}
