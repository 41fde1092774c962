#include "boundary/LuBoundaryCalculator.h"
#include "boundary/LuBoundaryHarvesterStandard.h"

#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/profiles/AECGeProfile2DBoundary.h"
#include "support/workbench/WorkbenchTest.h"

namespace {

using namespace testing;

/// What the standard harvester gives for entities in the world's XY plane.
class BoundaryHarvester : public WorkbenchTest {
protected:
    unsigned harvest(const std::vector<OdDbObjectId>& ids) { return harvestInto(builder, ids); }
    unsigned harvestInto(AECGe::Profile2DBoundary& into, const std::vector<OdDbObjectId>& ids)
    {
        CLuBoundaryHarvesterStandard harvester(into, &texts, database(), OdGeMatrix3d());
        harvester.setTol(OdGeTol(1e-5));
        harvester.setDeviation({1e-3, 1e-3, 1e-3, 1e-3, 1e-3});
        for (const OdDbObjectId& id : ids) {
            harvester.SetObject(id);
            harvester.draw(OdDbEntity::cast(id.openObject()).get());
        }
        return into.numSegments();
    }

    AECGe::Profile2DBoundary builder{OdGeTol(1e-5)};
    CLuProfile2dContainer texts;
};

} // namespace

TEST_F(BoundaryHarvester, LeavesOutWhatCannotLieInThePlane)
{
    struct Row {
        const char* name;
        OdDbEntityPtr entity;
        unsigned segments;
    };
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
    const auto climbing = [] {
        const auto polyline = OdDb3dPolyline::createObject();
        polyline->appendPoint({0, 0, 0});
        polyline->appendPoint({5, 0, 0});
        polyline->appendPoint({5, 5, 3});
        polyline->appendPoint({0, 5, -2});
        return polyline;
    };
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
    EXPECT_EQ(texts[0].metadataAt(0), reinterpret_cast<FacetModeler::Metadata>(textId.slot()));
    OdGeExtents2d box;
    texts[0].getGeomExtens(box);
    EXPECT_LT(box.minPoint().y, 2) << "a quarter of the height below the baseline";
    EXPECT_GT(box.maxPoint().x, 4);
    // The box is the text's ink grown on every side by a quarter of the ink's height.
    OdGeExtents3d ink;
    ASSERT_EQ(text->getGeomExtents(ink), eOk);
    const double margin = (ink.maxPoint().y - ink.minPoint().y) / 4;
    EXPECT_TRUE(texts[0].isClosed());
    EXPECT_NEAR(box.minPoint().x, ink.minPoint().x - margin, 1e-9);
    EXPECT_NEAR(box.minPoint().y, ink.minPoint().y - margin, 1e-9);
    EXPECT_NEAR(box.maxPoint().x, ink.maxPoint().x + margin, 1e-9);
    EXPECT_NEAR(box.maxPoint().y, ink.maxPoint().y + margin, 1e-9);
    const auto atEither = [](double value, double low, double high) {
        return std::abs(value - low) < 1e-9 || std::abs(value - high) < 1e-9;
    };
    for (unsigned vertex = 0; vertex < texts[0].numVerts(); ++vertex) {
        const OdGePoint2d corner = texts[0].getPointAt(vertex);
        EXPECT_TRUE(atEither(corner.x, box.minPoint().x, box.maxPoint().x) &&
                    atEither(corner.y, box.minPoint().y, box.maxPoint().y))
            << "vertex " << vertex << " is a corner of the box";
    }
    FacetModeler::Profile2D found;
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
    const Row rows[] = {
        {"a level construction line across the view", xline(0), 1, 0},
        {"a level construction line far above the view", xline(1e9), 0, 0},
        {"a text without characters", empty(), 0, 0},
    };
    for (const Row& row : rows) {
        AECGe::Profile2DBoundary fresh(OdGeTol(1e-5));
        texts.clear();
        EXPECT_EQ(harvestInto(fresh, {drawing.add(row.entity)}), row.segments) << row.name;
        EXPECT_EQ(texts.size(), row.boxes) << row.name;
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
    ASSERT_EQ(dimension->recomputeDimBlock(), eOk);
    EXPECT_EQ(harvest({id}), 0u) << "no dimension line, extension line or arrowhead";
    ASSERT_EQ(texts.size(), 1u);
    OdGeExtents2d box;
    texts[0].getGeomExtens(box);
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
    EXPECT_EQ(harvest({direct}), 1u);

    const OdDbObjectId block = drawing.addBlock("B");
    auto inner = makeLine({0, 1}, {5, 1});
    inner->setLayer(layer);
    drawing.add(inner, block);
    const auto reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    EXPECT_EQ(harvest({drawing.add(reference)}), 1u) << "nothing more from the block";
}

TEST_F(BoundaryHarvester, ReportsTheExplodeTypeUnlessAskedForTheDisplay)
{
    CLuBoundaryHarvesterStandard harvester(builder, &texts, database(), OdGeMatrix3d());
    EXPECT_EQ(harvester.regenType(), kOdGiForExplode);
    harvester.setStandardDrawMode(true);
    EXPECT_EQ(harvester.regenType(), kOdGiStandardDisplay);
    harvester.drawInStandardDisplay(makeLine({0, 0}, {1, 0}).get());
    EXPECT_EQ(harvester.regenType(), kOdGiStandardDisplay);
}

TEST_F(BoundaryHarvester, AsksOnTheCommandLineAboveAThousand)
{
    CLuBoundaryCalculator calculator;
    EXPECT_TRUE(calculator.WarningPrompt(1000));
    const auto askFor = [&](unsigned count) {
        return [&calculator, count] { return int(calculator.WarningPrompt(count)); };
    };
    EXPECT_EQ(ask(askFor(1001), "No"), 0);
    EXPECT_THAT(history(), HasSubstr("1001 selected,"));
    EXPECT_EQ(ask(askFor(1001), "Yes"), 1);
    EXPECT_EQ(ask(askFor(1001), "^C"), 0);
    // The box asks only above the limit, and names the limit.
    odSetVar(OdVar::HPOBJWARNING, 500);
    EXPECT_TRUE(calculator.WarningDialog(500));
    EXPECT_FALSE(calculator.WarningDialog(0));
    EXPECT_TRUE(dialogs.messages().empty());
    dialogs.press(QMessageBox::Cancel);
    EXPECT_FALSE(calculator.WarningDialog(501));
    dialogs.press(QMessageBox::Ok);
    EXPECT_TRUE(calculator.WarningDialog(800));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_THAT(dialogs.messages()[1].toStdString(), StartsWith("More then 500 hatch boundary objects"));
    calculator.ShowWarnings(false);
    EXPECT_TRUE(calculator.WarningPrompt(5000));
    EXPECT_TRUE(calculator.WarningDialog(0));
}
