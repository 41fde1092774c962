/*
 * Draws entities into boundary harvesters and checks what comes out: curve pieces go to a boundary
 * builder, text boxes to a separate container. The tests count the segments, ask the builder for
 * the boundary round a point, or compare the boxes with the extents of the texts. The builder and
 * the container of the fixture gather over a whole test, so table tests take a fresh builder for
 * each row. The harvesters that treat the text under the pick have no builder here; a small
 * subclass catches what they hand over.
 */
#include "boundary/LuBoundaryCalculator.h"
#include "boundary/LuBoundaryHarvesterStandard.h"
#include "boundary/LuPickedTextHarvester.h"

#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/profiles/AECGeProfile2DBoundary.h"
#include "support/workbench/WorkbenchTest.h"

namespace {

using namespace testing;

/// What the standard harvester gives for entities in the world's XY plane.
class BoundaryHarvester : public WorkbenchTest {
protected:
    // The result is the total in the shared builder, not the count of this call: a second harvest
    // that adds nothing returns the same number as the first.
    unsigned harvest(const std::vector<OdDbObjectId>& ids) { return harvestInto(builder, ids); }
    unsigned harvestInto(AECGe::Profile2DBoundary& into, const std::vector<OdDbObjectId>& ids)
    {
        // The identity matrix makes the world's XY plane the plane of the boundary. Text boxes go
        // to the fixture's container whichever builder is given, so a caller that counts them row
        // by row must clear it.
        CLuBoundaryHarvesterStandard harvester(into, &texts, database(), OdGeMatrix3d());
        harvester.setTol(OdGeTol(1e-5));
        harvester.setDeviation({1e-3, 1e-3, 1e-3, 1e-3, 1e-3});
        for (const OdDbObjectId& id : ids) {
            // The object is set before its entity is drawn, since the pieces are expected to carry
            // the slot of their object's id as metadata.
            harvester.SetObject(id);
            harvester.draw(OdDbEntity::cast(id.openObject()).get());
        }
        return into.numSegments();
    }

    // Has the same tolerance, 1e-5, as the harvester that fills it, so both agree on which points
    // coincide.
    AECGe::Profile2DBoundary builder{OdGeTol(1e-5)};
    CLuProfile2dContainer texts;
};

/// A text harvester that keeps what it is given: segments counted, closed outlines kept.
template <class Harvester>
class Gathering : public Harvester {
public:
    using Harvester::Harvester;

    // The overridden methods are const, which is why the members that record their calls are
    // mutable.
    void processGeometry(FacetModeler::Segment2D&) const override { ++segments; }
    // The contour arrives by reference and is copied into the list, so that it can be examined
    // after the draw has ended.
    void processGeometry(FacetModeler::Contour2D& contour) const override { outlines.push_back(contour); }
    // A profile is taken apart into its contours, so a test sees one flat list however the
    // outlines were handed over.
    void processGeometry(FacetModeler::Profile2D& profile) const override
    {
        for (const FacetModeler::Contour2D& contour : profile)
            outlines.push_back(contour);
    }

    mutable unsigned segments = 0;
    mutable std::vector<FacetModeler::Contour2D> outlines;
};

// Makes a text of height 1, with the rotation in radians. It is not yet in the drawing; the caller
// adds it to get an id.
OdDbTextPtr makeNote(const OdGePoint3d& at, const char* characters, double rotation = 0)
{
    const auto text = OdDbText::createObject();
    text->setPosition(at);
    text->setHeight(1);
    text->setRotation(rotation);
    text->setTextString(characters);
    return text;
}

} // namespace

TEST_F(BoundaryHarvester, LeavesOutWhatCannotLieInThePlane)
{
    struct Row {
        const char* name;
        OdDbEntityPtr entity;
        unsigned segments;
    };
    // The normal leans 45 degrees from Z, so the circle would appear in the plane as an ellipse;
    // no segment is expected of it.
    const auto tilted = [] {
        auto circle = makeCircle({0, 0}, 2);
        circle->setNormal(OdGeVector3d(1, 0, 1).normal());
        return circle;
    };
    const auto raised = [] {
        auto circle = makeCircle({0, 0}, 2);
        circle->setCenter({0, 0, 7});
        return circle;
    };
    // Four points joined in an open row give three pieces. All three are expected, although two of
    // them climb and a single line that climbs gives none.
    const auto climbing = [] {
        const auto polyline = OdDb3dPolyline::createObject();
        polyline->appendPoint({0, 0, 0});
        polyline->appendPoint({5, 0, 0});
        polyline->appendPoint({5, 5, 3});
        polyline->appendPoint({0, 5, -2});
        return polyline;
    };
    // Height alone does not rule an entity out: the raised line and circle are level, and count as
    // if they lay in the plane. The circle counts as two segments, not one.
    const Row rows[] = {
        {"a 3D polyline off any plane", climbing(), 3},
        {"a line along Z", makeLine({0, 0, 0}, {0, 0, 5}), 0},
        {"a line that climbs", makeLine({0, 0, 0}, {5, 0, 1}), 0},
        {"a raised line", makeLine({0, 0, 3}, {5, 0, 3}), 1},
        {"a tilted circle", tilted(), 0},
        {"a raised circle", raised(), 2},
        {"a hatch", OdDbHatch::createObject(), 0},
    };
    for (const Row& row : rows) {
        // A new builder for each row keeps the count to that row's entity; with a shared one the
        // numbers would add up.
        AECGe::Profile2DBoundary fresh(OdGeTol(1e-5));
        EXPECT_EQ(harvestInto(fresh, {drawing.add(row.entity)}), row.segments) << row.name;
    }
}

TEST_F(BoundaryHarvester, TagsPiecesWithTheirObjectAndPutsTextBoxesApart)
{
    const OdDbObjectId square = drawing.add(makeRectangle({0, 0}, {10, 10}));
    const auto text = OdDbText::createObject();
    text->setPosition({2, 2, 0});
    text->setHeight(1);
    text->setTextString("NOTE");
    const OdDbObjectId textId = drawing.add(text);
    harvest({square, textId});
    ASSERT_EQ(texts.size(), 1u);
    // The slot of the object's id, cast to the metadata type, is the link from a piece back to its
    // entity. The square is checked in the same way at the end.
    EXPECT_EQ(texts[0].metadataAt(0), reinterpret_cast<FacetModeler::Metadata>(textId.slot()));
    OdGeExtents2d box;
    texts[0].getGeomExtens(box);
    EXPECT_LT(box.minPoint().y, 2) << "a quarter of the height below the baseline";
    EXPECT_GT(box.maxPoint().x, 4);
    // The box is the text's ink grown on every side by a quarter of the ink's height.
    OdGeExtents3d ink;
    ASSERT_EQ(text->getGeomExtents(ink), eOk);
    // An ink height of 1, for instance, gives a margin of 0.25 on all four sides, the left and
    // right ones included, since the width plays no part.
    const double margin = (ink.maxPoint().y - ink.minPoint().y) / 4;
    EXPECT_TRUE(texts[0].isClosed());
    EXPECT_NEAR(box.minPoint().x, ink.minPoint().x - margin, 1e-9);
    EXPECT_NEAR(box.minPoint().y, ink.minPoint().y - margin, 1e-9);
    EXPECT_NEAR(box.maxPoint().x, ink.maxPoint().x + margin, 1e-9);
    EXPECT_NEAR(box.maxPoint().y, ink.maxPoint().y + margin, 1e-9);
    const auto atEither = [](double value, double low, double high) {
        return std::abs(value - low) < 1e-9 || std::abs(value - high) < 1e-9;
    };
    // Extents alone would also fit a slanted shape that touches all four sides, so every vertex
    // must have both its x and its y on a side of the box.
    for (unsigned vertex = 0; vertex < texts[0].numVerts(); ++vertex) {
        const OdGePoint2d corner = texts[0].getPointAt(vertex);
        EXPECT_TRUE(atEither(corner.x, box.minPoint().x, box.maxPoint().x) &&
                    atEither(corner.y, box.minPoint().y, box.maxPoint().y))
            << "vertex " << vertex << " is a corner of the box";
    }
    FacetModeler::Profile2D found;
    // The point (1, 1) lies in the square but clear of the text. Had the text box gone into the
    // builder, it would come back as a second contour, an island.
    ASSERT_EQ(builder.getBoundary({1, 1}, 0, false, found), FacetModeler::erOk);
    EXPECT_EQ(found.size(), 1u) << "the text is no island of the builder";
    EXPECT_EQ(found[0].metadataAt(0), reinterpret_cast<FacetModeler::Metadata>(square.slot()));
}

TEST_F(BoundaryHarvester, CutsConstructionLinesToTheViewAndSkipsEmptyTexts)
{
    const auto xline = [](double y) {
        const auto made = OdDbXline::createObject();
        made->setBasePoint({0, y, 0});
        made->setUnitDir(OdGeVector3d::kXAxis);
        return made;
    };
    const auto empty = [] {
        const auto made = OdDbText::createObject();
        made->setPosition({2, 2, 0});
        made->setHeight(1);
        return made;
    };
    struct Row {
        const char* name;
        OdDbEntityPtr entity;
        unsigned segments;
        unsigned boxes;
    };
    // The line at y = 0 crosses the view and is cut to one segment; the one at 1e9 never meets it
    // and gives nothing. The last row has no string set, so there is no ink to put a box round.
    const Row rows[] = {
        {"a level construction line across the view", xline(0), 1, 0},
        {"a level construction line far above the view", xline(1e9), 0, 0},
        {"a text without characters", empty(), 0, 0},
    };
    for (const Row& row : rows) {
        AECGe::Profile2DBoundary fresh(OdGeTol(1e-5));
        // The container belongs to the fixture and outlives the row, so it is emptied before the
        // boxes of the next row are counted.
        texts.clear();
        EXPECT_EQ(harvestInto(fresh, {drawing.add(row.entity)}), row.segments) << row.name;
        EXPECT_EQ(texts.size(), row.boxes) << row.name;
    }
}

// A construction line is cut where it crosses the view, wherever along it its base point lies: two of them close a
// rectangle with two lines across.
TEST_F(BoundaryHarvester, CutsAConstructionLineToTheViewWhereverItsBasePointLies)
{
    // One base point lies within the rectangle's width, the others far off to its left and right,
    // so a cut measured from the base point instead of the view would show.
    for (const double base : {-1e4, 3.0, 1e4}) {
        const auto xline = [&](double y) {
            const auto made = OdDbXline::createObject();
            made->setBasePoint({base, y, 0});
            made->setUnitDir(OdGeVector3d::kXAxis);
            return made;
        };
        AECGe::Profile2DBoundary fresh(OdGeTol(1e-5));
        // The upright lines at x = 0 and x = 10 run past the construction lines at y = 0 and y =
        // 5, so the area has to be found from crossings, not from shared end points. It measures
        // 10 by 5, hence 50.
        harvestInto(fresh, {drawing.add(xline(0)), drawing.add(xline(5)), drawing.addLine({0, -1}, {0, 6}),
                            drawing.addLine({10, -1}, {10, 6})});
        FacetModeler::Profile2D found;
        ASSERT_EQ(fresh.getBoundary({5, 2.5}, 0, false, found), FacetModeler::erOk) << "base at " << base;
        ASSERT_EQ(found.size(), 1u) << "base at " << base;
        // The sign of the area tells the direction of the contour, which does not matter here, so
        // the size alone is compared.
        EXPECT_NEAR(std::abs(found[0].signedArea()), 50, 1e-9) << "base at " << base;
    }
}

TEST_F(BoundaryHarvester, TakesOnlyTheTextOfADimension)
{
    const auto dimension = OdDbRotatedDimension::createObject();
    dimension->setDatabaseDefaults(database());
    dimension->setXLine1Point({0, 0, 0});
    dimension->setXLine2Point({100, 0, 0});
    dimension->setDimLinePoint({50, 20, 0});
    const OdDbObjectId id = drawing.add(dimension);
    // The dimension's block holds its graphics, the measurement among them, so it is built before
    // the harvest.
    ASSERT_EQ(dimension->recomputeDimBlock(), eOk);
    EXPECT_EQ(harvest({id}), 0u) << "no dimension line, extension line or arrowhead";
    ASSERT_EQ(texts.size(), 1u);
    OdGeExtents2d box;
    texts[0].getGeomExtens(box);
    // The dimension line lies at y = 20 and its middle at x = 50, so a box that reaches above 20
    // and spans 50 is that of the measurement.
    EXPECT_GT(box.maxPoint().y, 20) << "the measurement sits on the dimension line";
    EXPECT_LT(box.minPoint().x, 50);
    EXPECT_GT(box.maxPoint().x, 50);
}

TEST_F(BoundaryHarvester, GivesAFrameItsOutlineAsATextBox)
{
    const auto frame = OdDbFcf::createObject();
    frame->setDatabaseDefaults(database());
    frame->setText("{\\Fgdt;j}%%v0.2");
    frame->setLocation({3, 4, 0});
    const OdDbObjectId id = drawing.add(frame);
    EXPECT_EQ(harvest({id}), 0u) << "the frame's own lines are no boundary";
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].isClosed());
    EXPECT_EQ(texts[0].metadataAt(0), reinterpret_cast<FacetModeler::Metadata>(id.slot()));
    OdGeExtents2d box;
    texts[0].getGeomExtens(box);
    // The frame is placed at x = 3 and extends to the right, so its box starts there or a little
    // to the left; the 1e-9 allows for rounding.
    EXPECT_LE(box.minPoint().x, 3 + 1e-9);
    EXPECT_GT(box.maxPoint().x, 3);
}

TEST_F(BoundaryHarvester, TakesEntitiesOnLayersThatAreOffOnlyAtTheTop)
{
    const OdDbObjectId layer = drawing.addLayer("HIDDEN");
    OdDbLayerTableRecordPtr(layer.safeOpenObject(OdDb::kForWrite))->setIsOff(true);
    auto line = makeLine({0, 0}, {5, 0});
    line->setLayer(layer);
    const OdDbObjectId direct = drawing.add(line);
    // Drawn directly, the line counts although its layer is off.
    EXPECT_EQ(harvest({direct}), 1u);

    const OdDbObjectId block = drawing.addBlock("B");
    auto inner = makeLine({0, 1}, {5, 1});
    inner->setLayer(layer);
    drawing.add(inner, block);
    const auto reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    // The builder still holds the segment of the direct line. A total of 1 therefore means that
    // the line within the block, on the same layer, was left out; had it been taken, the total
    // would be 2.
    EXPECT_EQ(harvest({drawing.add(reference)}), 1u) << "nothing more from the block";
}

// A reference with attributes is harvested as it is shown, where a wide polyline of its block is its outline; without,
// as exploded, where the polyline is its middle line.
TEST_F(BoundaryHarvester, TakesABlockWithAttributesAsShownAndOneWithoutAsExploded)
{
    const OdDbObjectId block = drawing.addBlock("WIDE");
    const OdDbPolylinePtr square = makeRectangle({0, 0}, {10, 10});
    square->setConstantWidth(1);
    drawing.add(square, block);
    // The middle line encloses 10 by 10, that is 100. With a width of 1 the inner edge lies 0.5
    // further in on each side, which leaves 9 by 9, that is 81.
    for (const auto& [withAttribute, area] : {std::pair{false, 100.0}, {true, 81.0}}) {
        const auto reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(block);
        const OdDbObjectId id = drawing.add(reference);
        if (withAttribute) {
            const auto attribute = OdDbAttribute::createObject();
            // The attribute stands far from the square, so its own place cannot affect the
            // boundary found round (5, 5).
            attribute->setPosition({50, 50, 0});
            OdDbBlockReferencePtr(id.safeOpenObject(OdDb::kForWrite))->appendAttribute(attribute);
        }
        AECGe::Profile2DBoundary fresh(OdGeTol(1e-5));
        harvestInto(fresh, {id});
        FacetModeler::Profile2D found;
        ASSERT_EQ(fresh.getBoundary({5, 5}, 0, false, found), FacetModeler::erOk) << "attribute " << withAttribute;
        ASSERT_EQ(found.size(), 1u) << "attribute " << withAttribute;
        EXPECT_NEAR(std::abs(found[0].signedArea()), area, 1e-6) << "attribute " << withAttribute;
    }
}

TEST_F(BoundaryHarvester, ReportsTheExplodeTypeUnlessAskedForTheDisplay)
{
    CLuBoundaryHarvesterStandard harvester(builder, &texts, database(), OdGeMatrix3d());
    EXPECT_EQ(harvester.regenType(), kOdGiForExplode);
    harvester.setStandardDrawMode(true);
    EXPECT_EQ(harvester.regenType(), kOdGiStandardDisplay);
    // Drawing one entity for display must leave the mode that was set before it as it was.
    harvester.drawInStandardDisplay(makeLine({0, 0}, {1, 0}).get());
    EXPECT_EQ(harvester.regenType(), kOdGiStandardDisplay);
}

TEST_F(BoundaryHarvester, AsksOnTheCommandLineAboveAThousand)
{
    CLuBoundaryCalculator calculator;
    // The limit itself still passes without a question; 1001 is the first count that asks.
    EXPECT_TRUE(calculator.WarningPrompt(1000));
    const auto askFor = [&](unsigned count) {
        // Wraps the call so that it can run while the answers are fed to it, and turns the bool
        // into the int that is compared below: 1 to go on, 0 for No and for Escape alike.
        return [&calculator, count] { return int(calculator.WarningPrompt(count)); };
    };
    EXPECT_EQ(ask(askFor(1001), "No"), 0);
    EXPECT_THAT(history(), HasSubstr("1001 selected,"));
    EXPECT_EQ(ask(askFor(1001), "Yes"), 1);
    EXPECT_EQ(ask(askFor(1001), "^C"), 0);
    // The box asks only above the limit, and names the limit.
    odSetVar(OdVar::HPOBJWARNING, 500);
    EXPECT_TRUE(calculator.WarningDialog(500));
    // A count of zero is refused without a box, as the empty message list on the next line shows.
    EXPECT_FALSE(calculator.WarningDialog(0));
    EXPECT_TRUE(dialogs.messages().empty());
    // The button is chosen before the call, because the call does not return until its box has
    // been answered.
    dialogs.press(QMessageBox::Cancel);
    EXPECT_FALSE(calculator.WarningDialog(501));
    dialogs.press(QMessageBox::Ok);
    EXPECT_TRUE(calculator.WarningDialog(800));
    // Only the counts 501 and 800 opened a box; 500 and 0 did not.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_THAT(dialogs.messages()[1].toStdString(), StartsWith("More then 500 hatch boundary objects"));
    // With warnings off, both calls agree to any count tried here without asking, even to the zero
    // that was refused above.
    calculator.ShowWarnings(false);
    EXPECT_TRUE(calculator.WarningPrompt(5000));
    EXPECT_TRUE(calculator.WarningDialog(0));
}

TEST_F(BoundaryHarvester, TextVariantsLeaveOutOrKeepOnlyTheTextUnderThePick)
{
    const OdDbObjectId left = drawing.add(makeNote({2, 2, 0}, "NOTE"));
    const OdDbObjectId right = drawing.add(makeNote({20, 2, 0}, "MORE"));
    const OdDbObjectId upright = drawing.add(makeNote({40, 0, 0}, "UPRIGHT", kPi / 2));
    // Gives the box of one text as the harvester makes it, with the pick left out of account so
    // that the text cannot be dropped. The rows below recognise texts by these boxes.
    const auto boxOf = [&](OdDbObjectId id) {
        Gathering<CLuHarvesterWithoutPickedText> all(database(), OdGeMatrix3d());
        all.setIgnorePickedText(false);
        all.draw(OdDbEntity::cast(id.openObject()).get());
        EXPECT_EQ(all.outlines.size(), 1u);
        OdGeExtents2d box;
        all.outlines.front().getGeomExtens(box);
        return box;
    };
    const OdGeExtents2d leftBox = boxOf(left);
    const OdGeExtents2d uprightBox = boxOf(upright);
    // Seven characters of height 1 make a box far wider than high, so more than 4 upwards proves
    // that it was turned.
    ASSERT_GT(uprightBox.maxPoint().y - uprightBox.minPoint().y, 4) << "the box turns with its text";
    const OdGePoint2d inLeft = leftBox.center();
    // On the box's left side, half way up.
    const OdGePoint2d onLeftEdge(leftBox.minPoint().x, inLeft.y);
    // Inside the turned box, but outside the box the text would have if it were not turned.
    const OdGePoint2d inUpright(uprightBox.center().x, uprightBox.maxPoint().y - 0.5);
    // Unturned, the text would stand on y = 0 with a height of 1, and its box would reach to about
    // 1.25 with the margin. A probe above 1.5 can therefore hit nothing but the turned box.
    ASSERT_GT(inUpright.y, 1.5) << "the probe is off the box of an unturned text";

    enum Variant { kWithout, kPicked };
    struct Row {
        const char* name;
        Variant variant;
        bool handlePick;
        OdGePoint2d pick;
        std::vector<OdDbObjectId> kept;
        // Expected from the variant without the picked text when it drops one; the variant that
        // keeps the picked text reports false even when the pick hits.
        bool insideText;
    };
    const OdGePoint2d nowhere(10, 30);
    // With the same pick the two variants complement each other: one keeps the texts that the
    // other leaves out. When not looking for the pick, the first keeps all three and the second
    // none. A pick on the edge counts as inside.
    const Row rows[] = {
        {"without: not looking for the pick", kWithout, false, inLeft, {left, right, upright}, false},
        {"without: the pick inside a text", kWithout, true, inLeft, {right, upright}, true},
        {"without: the pick on a box's edge", kWithout, true, onLeftEdge, {right, upright}, true},
        {"without: the pick inside a turned text", kWithout, true, inUpright, {left, right}, true},
        {"without: the pick off every text", kWithout, true, nowhere, {left, right, upright}, false},
        {"picked: the pick inside a text", kPicked, true, inLeft, {left}, false},
        {"picked: the pick inside a turned text", kPicked, true, inUpright, {upright}, false},
        {"picked: the pick off every text", kPicked, true, nowhere, {}, false},
        {"picked: not looking for the pick", kPicked, false, inLeft, {}, false},
    };
    const auto run = [&](auto& harvester, const Row& row) {
        // The mode and the pick point are set before the first draw, as each text is kept or
        // dropped while it is drawn.
        harvester.setIgnorePickedText(row.handlePick);
        harvester.setPickPoint({row.pick.x, row.pick.y, 0});
        for (const OdDbObjectId id : {left, right, upright})
            harvester.draw(OdDbEntity::cast(id.openObject()).get());
        std::vector<OdDbObjectId> kept;
        for (const FacetModeler::Contour2D& outline : harvester.outlines) {
            OdGeExtents2d box;
            outline.getGeomExtens(box);
            // The outlines are matched to texts by their extents. They come in the order of
            // drawing, left, right, upright, which is also the order in the rows, so the lists can
            // be compared directly.
            for (const OdDbObjectId id : {left, right, upright}) {
                if (const OdGeExtents2d own = boxOf(id);
                    box.minPoint().isEqualTo(own.minPoint()) && box.maxPoint().isEqualTo(own.maxPoint()))
                    kept.push_back(id);
            }
        }
        EXPECT_EQ(kept, row.kept) << row.name;
        // An outline that matches no text would not show in the list of kept ones, so the outlines
        // are counted as well.
        EXPECT_EQ(harvester.outlines.size(), row.kept.size()) << row.name;
        EXPECT_EQ(harvester.segments, 0u) << row.name;
        EXPECT_EQ(harvester.isPickInsideText(), row.insideText) << row.name;
    };
    for (const Row& row : rows) {
        if (row.variant == kWithout) {
            Gathering<CLuHarvesterWithoutPickedText> harvester(database(), OdGeMatrix3d());
            run(harvester, row);
        } else {
            Gathering<CLuPickedTextHarvester> harvester(database(), OdGeMatrix3d());
            run(harvester, row);
        }
    }
}

TEST_F(BoundaryHarvester, TextVariantsGiveAFrameNoTextBox)
{
    const auto frame = OdDbFcf::createObject();
    frame->setDatabaseDefaults(database());
    frame->setText("{\\Fgdt;j}%%v0.2");
    frame->setLocation({3, 4, 0});
    drawing.add(frame);
    OdGeExtents3d extents;
    ASSERT_EQ(frame->getGeomExtents(extents), eOk);
    // The pick is put in the middle of the frame, where a box round the frame or its text would be
    // hit.
    const OdGePoint3d middle = extents.center();

    Gathering<CLuHarvesterWithoutPickedText> without(database(), OdGeMatrix3d());
    without.setPickPoint(middle);
    without.draw(frame.get());
    EXPECT_FALSE(without.isPickInsideText()) << "the frame's text is no text under the pick";
    // The sum is tested because the frame's lines may arrive as single segments or as closed
    // outlines.
    EXPECT_GT(without.segments + without.outlines.size(), 0u) << "the frame's own lines are harvested";

    Gathering<CLuPickedTextHarvester> picked(database(), OdGeMatrix3d());
    picked.setPickPoint(middle);
    picked.draw(frame.get());
    // The two variants treat a picked text in opposite ways, so equal counts from both show that
    // neither takes the frame for a text.
    EXPECT_EQ(picked.segments, without.segments);
    EXPECT_EQ(picked.outlines.size(), without.outlines.size()) << "no box for the frame's text";
}
