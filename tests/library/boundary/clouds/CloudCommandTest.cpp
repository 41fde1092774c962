#include "CloudTest.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuAnswer.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "support/sdk/DrawingSnapshot.h"
#include "support/sdk/TestDrawing.h"
#include "support/sdk/TestFigures.h"

#include <QFile>
#include <QTemporaryDir>

using namespace testing;

namespace {

using Data = CLOUDLINE_COMMAND_DATA;
using CloudCommand = CloudTest;

/// The points of the drawing's clouds, in the world, through the references of those that are blocks.
std::vector<OdGePoint3d> cloudPointsIn(const std::vector<OdDbEntityPtr>& entities)
{
    std::vector<OdGePoint3d> points;
    for (const OdDbEntityPtr& entity : entities) {
        OdDbEntityPtrArray parts{entity};
        if (OdDbBlockReference::cast(entity)) {
            parts.clear();
            odCheck(entity->explode(parts));
        }
        for (const OdDbEntityPtr& part : parts)
            if (const OdDbPolylinePtr polyline = OdDbPolyline::cast(part))
                for (int index = 0; index < polyline->numVerts(); ++index) {
                    OdGePoint3d point;
                    polyline->getPointAt(index, point);
                    points.push_back(point);
                }
    }
    return points;
}

TEST_F(CloudCommand, DrawsARectangleCloudOfTheRadiusAndRefusesOneThatDoesNotFit)
{
    type("CLOUD", "Radius", "1", "Rectangular", "0,0", "10,5");
    ASSERT_EQ(drawing.entities().size(), 1u);
    const OdDbPolylinePtr cloud = lastCloud();
    EXPECT_EQ(cloud->numVerts(), 15);
    EXPECT_THAT(cloud, IsPolyline({{0, 0.875, -0.5},
                                   {0, 2.875, -0.5},
                                   {0, 4.875, -0.5},
                                   {1.875, 5, -0.5},
                                   {3.875, 5, -0.5},
                                   {5.875, 5, -0.5},
                                   {7.875, 5, -0.5},
                                   {9.875, 5, -0.5},
                                   {10, 3.125, -0.5},
                                   {10, 1.125, -0.5},
                                   {9.125, 0, -0.5},
                                   {7.125, 0, -0.5},
                                   {5.125, 0, -0.5},
                                   {3.125, 0, -0.5},
                                   {1.125, 0, -0.5}},
                                  kClosedCurve));
    EXPECT_THAT(recordOf(cloud), ElementsAre("1001 PE_CLOUD", "1000 Rectangular", "1070 0", "1070 0", "1070 0",
                                             "1040 1", "1011 10,0,0", "1011 10,5,0", "1011 0,5,0", "1011 0,0,0"));

    type("CLOUD", "Radius", "6", "Rectangular", "0,0", "10,5");
    EXPECT_THAT(history(), HasSubstr("Cannot create cloud of specified radius. Value is too large."));
    type("CLOUD", "Radius", "0.001", "", "0,0", "10,5");
    EXPECT_THAT(history(), HasSubstr("Cannot create cloud of specified radius. Please increase the value."));
    EXPECT_EQ(drawing.entities().size(), 1u);

    // The radius stays for the next cloud, whether or not that one could be made.
    EXPECT_EQ(CLuCloudBase::cloud_settings.at(document.get()).m_dRadius, 0.001);
}

TEST_F(CloudCommand, TakesTheRectangleInTheWorkingPlaneAtTheFirstCornersElevation)
{
    type("CLOUD", "Radius", "1", "Rectangular", "0,0,3", "-10,5,7");
    EXPECT_THAT(history(), HasSubstr("Cloud created on plane with elevation of first corner."));
    const OdDbPolylinePtr cloud = lastCloud();
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->elevation(), 3);
    // Drawn clockwise from the first corner, so the arcs bulge the other way round.
    EXPECT_DOUBLE_EQ(cloud->getBulgeAt(0), 0.5);
    EXPECT_THAT(recordOf(cloud),
                ElementsAre(_, _, _, _, "1070 1", _, "1011 -10,0,3", "1011 -10,5,3", "1011 0,5,3", "1011 0,0,3"));
}

TEST_F(CloudCommand, EscapeAtEitherCornerOfARectangleMakesNothing)
{
    const auto before = drawing.snapshot();
    type("CLOUD", "Radius", "1", "Rectangular", "^C");
    type("CLOUD", "Rectangular", "0,0", "^C");
    EXPECT_EQ(drawing.snapshot(), before) << history();
    type("CLOUD", "Freehand", "0,0", "10,0", "^C");
    EXPECT_EQ(drawing.snapshot(), before) << history();
    EXPECT_THAT(history(), Not(HasSubstr("Cannot create cloud"))) << "Escape is no failure to report";
    type("CLOUD", "Rectangular", "0,0", "10,5");
    EXPECT_TRUE(lastCloud()) << "the command still works";
}

TEST_F(CloudCommand, EscapeAtTheChoiceOfOutlineEndsTheCommandBeforeAnyOutlineIsAsked)
{
    type("CLOUD", "Radius", "1", "Rectangular", "^C");
    // What is typed next is a command of its own, not a corner of the cloud.
    type("CLOUD", "^C", "LINE", "0,0", "10,0", "");
    ASSERT_EQ(drawing.entities().size(), 1u) << history();
    EXPECT_THAT(drawing.entities().front(), IsLine({0, 0}, {10, 0}));
    EXPECT_THAT(history(), Not(HasSubstr("Requires a point")));
}

TEST_F(CloudCommand, MakesACloudABlockInsertedAtTheMiddleOfTheCloud)
{
    type("CLOUD", "Block", "Radius", "1", "Rectangular", "10,10", "30,20");
    // Back to plain clouds, for the commands that follow.
    type("CLOUD", "Block", "^C");
    const std::string told = history();
    EXPECT_EQ(told.substr(told.rfind("Block: "), 9), "Block: No");
    ASSERT_EQ(drawing.entities().size(), 1u) << history();
    const OdDbBlockReferencePtr reference = OdDbBlockReference::cast(drawing.entities().front());
    ASSERT_TRUE(reference);
    EXPECT_THAT(reference->position(), IsNear({20, 15, 0}, 1e-9));
    OdGeExtents3d extents;
    odCheck(reference->getGeomExtents(extents));
    EXPECT_THAT(extents.center(), IsNear({20, 15, 0}, 1e-9));
}

// In a working plane that stands upright, the first corner's elevation is its height above that plane, not its z.
TEST_F(CloudCommand, TakesTheElevationOfTheFirstCornerInATiltedWorkingPlane)
{
    const OdDbObjectPtr viewport = database()->activeViewportId().openObject(OdDb::kForWrite);
    viewport->queryX<OdAbstractViewPE>()->setUcs(viewport, {{0, 0, 0}, OdGeVector3d::kXAxis, OdGeVector3d::kZAxis});
    // In the working plane's own coordinates; (0, 0, 3) is (0, -3, 0) in the world.
    type("CLOUD", "Radius", "1", "Rectangular", "0,0,3", "10,5,3");
    const OdDbPolylinePtr cloud = lastCloud();
    ASSERT_TRUE(cloud);
    EXPECT_TRUE(cloud->normal().isEqualTo(-OdGeVector3d::kYAxis));
    EXPECT_DOUBLE_EQ(cloud->elevation(), 3);
    for (int i = 0; i < cloud->numVerts(); ++i) {
        OdGePoint3d point;
        cloud->getPointAt(i, point);
        EXPECT_NEAR(point.y, -3, 1e-9) << "vertex " << i;
    }
}

TEST_F(CloudCommand, AsksForAnEllipseByAnAxisAndTheOtherHalfAxis)
{
    const struct {
        const char* distance;
        TestPoint major;
        double ratio;
    } cases[] = {{"2", {5, 0}, 0.4}, {"8", {0, -8}, 0.625}, {"5", {0, -5}, 1}};
    for (const auto& [distance, major, ratio] : cases) {
        CloudEngine engine;
        OdDbCurvePtr curve;
        ask(
            [&] {
                OdStaticRxObject<CLuCommandContext> context(document.get());
                return engine.createEllipseCurve(&context, curve) ? LuResult::kNormal : LuResult::kCancel;
            },
            // A point straight above the start gives no axis in the working plane either.
            "0,0", "0,0", "0,0,5", "10,0", distance);
        EXPECT_THAT(history(), HasSubstr("End point cannot be the same as the start point."));
        const OdDbEllipsePtr ellipse = OdDbEllipse::cast(engine.getTempCurve());
        ASSERT_TRUE(ellipse) << distance;
        EXPECT_THAT(ellipse->center(), IsNear({5, 0}));
        EXPECT_THAT(OdGePoint3d::kOrigin + ellipse->majorAxis(), IsNear(major));
        EXPECT_NEAR(ellipse->radiusRatio(), ratio, 1e-12);
        EXPECT_TRUE(ellipse->isClosed()) << "the whole ellipse, whichever axis is the major one";
        EXPECT_THAT(engine.center(), IsNear({5, 0}));
        ASSERT_TRUE(OdDbPolyline::cast(curve));
        EXPECT_TRUE(curve->isClosed());
    }
}

TEST_F(CloudCommand, RefusesAFreehandChainThatCrossesItselfAndAsksForItAgain)
{
    const auto asks = [this](const char* request) {
        return [this, request] { EXPECT_THAT(prompt(), StartsWith(request)); };
    };
    type("CLOUD", "Freehand", "0,0", "10,10", "10,0", "0,10", "", asks("Specify start point"), "^C");
    EXPECT_THAT(history(), HasSubstr("Self-intersecting curves cannot be used to create Cloud entity."));
    EXPECT_TRUE(drawing.entities().empty());

    type("CLOUD", "Freehand", "0,0", "Undo", asks("Specify next point"), "^C");
    EXPECT_THAT(history(), HasSubstr("All segments already undone."));
}

// Enter goes back to the start point only while the chain has no more than it; after that it ends the chain, and the
// prompt no longer says otherwise.
TEST_F(CloudCommand, OffersEnterToGoBackOnlyWhileTheChainHasJustItsStartPoint)
{
    const auto offersGoingBack = [this](bool offered) {
        return [this, offered] {
            EXPECT_THAT(prompt(), StartsWith("Specify next point"));
            EXPECT_EQ(prompt().find("Enter to go back") != std::string::npos, offered) << prompt();
        };
    };
    type("CLOUD", "Freehand", "0,0", offersGoingBack(true), "10,0", offersGoingBack(false), "10,10",
         offersGoingBack(false), "Undo", offersGoingBack(false), "Undo", offersGoingBack(true), "^C");
}

TEST_F(CloudCommand, HandsBackAFreehandChainAsGivenAndCentresItsExtents)
{
    CloudEngine engine;
    OdDbCurvePtr curve;
    ask(
        [&] {
            OdStaticRxObject<CLuCommandContext> context(document.get());
            return engine.createFreeHandCurve(&context, curve) ? LuResult::kNormal : LuResult::kCancel;
        },
        "0,0", "10,0", "10,6", "");
    EXPECT_THAT(OdDbPolylinePtr(curve), IsPolyline({{0, 0}, {10, 0}, {10, 6}}));
    EXPECT_THAT(engine.center(), IsNear({5, 3}));
    // Counter-clockwise, so the arcs bulge outward; the outline is a copy of its own.
    EXPECT_TRUE(engine.getIsBulgePositive());
    EXPECT_NE(engine.getTempCurve().get(), curve.get());
    EXPECT_THAT(OdDbPolylinePtr(engine.getTempCurve()), IsPolyline({{0, 0}, {10, 0}, {10, 6}}));
}

// The arcs' side follows the chain's turns, of which the last point's is not counted; where the others cancel out, as
// they do in this outline, which runs counter-clockwise, they bulge as for a chain that turns left.
TEST_F(CloudCommand, TakesAFreehandChainWhoseCountedTurnsCancelOutAsTurningLeft)
{
    CloudEngine engine;
    engine.setIsBulgePositive(false);
    OdDbCurvePtr curve;
    ask(
        [&] {
            OdStaticRxObject<CLuCommandContext> context(document.get());
            return engine.createFreeHandCurve(&context, curve) ? LuResult::kNormal : LuResult::kCancel;
        },
        "3,5", "4,0", "10,9", "7,8", "2,10", "");
    ASSERT_TRUE(curve) << history();
    EXPECT_EQ(engine.iBulgeCounter({{3, 5, 0}, {4, 0, 0}, {10, 9, 0}, {7, 8, 0}, {2, 10, 0}}, OdGeVector3d::kZAxis), 0);
    EXPECT_TRUE(engine.getIsBulgePositive());
}

TEST_F(CloudCommand, EndsAFreehandChainByEnterOrCloseAndRefusesTooFewPointsOrPointsInARow)
{
    const struct {
        std::vector<UserStep> steps;
        bool made;
        bool closed;
        const char* told;
    } cases[] = {
        {{"CLOUD", "Radius", "1", "Freehand", "0,0", "10,0", "10,10", "Close"}, true, true, ""},
        {{"CLOUD", "Freehand", "0,0", "10,0", "10,10", "0,10", ""}, true, false, ""},
        // Back to the start point, so the first point is gone.
        {{"CLOUD", "Freehand", "50,50", "", "0,0", "10,0", "10,10", ""}, true, false, ""},
        // Undo takes the second point back.
        {{"CLOUD", "Freehand", "0,0", "50,50", "Undo", "10,0", "10,10", ""}, true, false, ""},
        // A side straight up, which has no slope.
        {{"CLOUD", "Freehand", "0,0", "0,10", "10,10", ""}, true, false, ""},
        // A side that ends just short of another, across it from the rest of the chain, crosses nothing.
        {{"CLOUD", "Freehand", "0,0", "10,0", "10,5", "5,5", "5,0.05", "0,0.05", "Close"}, true, true, ""},
        {{"CLOUD", "Freehand", "0,0", "10,0", ""}, false, false, "as atleast three non-collinear points"},
        {{"CLOUD", "Freehand", "0,0", "10,0", "20,0", ""}, false, false, "as at least three non-collinear points"},
        {{"CLOUD", "Freehand", "0,0", "0,10", "0,20", ""}, false, false, "as at least three non-collinear points"},
    };
    for (const auto& [steps, made, closed, told] : cases) {
        play(steps);
        EXPECT_THAT(history(), HasSubstr(told));
        ASSERT_EQ(drawing.entities().size(), made ? 1u : 0u) << history();
        if (made) {
            EXPECT_EQ(lastCloud()->isClosed(), closed);
            EXPECT_EQ(recordOf(lastCloud())[1], "1000 Freehand");
            // The outline is recorded as it was given: the point that was taken back is not among them.
            EXPECT_THAT(recordOf(lastCloud()), Not(Contains("1011 50,50,0")));
        }
        type("U");
    }
}

TEST_F(CloudCommand, MakesACloudABlockThatStaysInPlaceUnderATurnedSystem)
{
    type("CCS", "3Point", "3,-2,0", "5,-1,0", "2,1,0");
    type("CLOUD", "Block", "Radius", "1", "Rectangular", "0,0", "10,5");
    ASSERT_EQ(drawing.entities().size(), 1u);
    const OdDbBlockReferencePtr reference = OdDbBlockReference::cast(drawing.entities().front());
    ASSERT_TRUE(reference);
    EXPECT_THAT(recordOf(reference), ElementsAre("1001 PE_CLOUD", "1000 Rectangular", "1041 1", _, _, _, _));

    const OdDbBlockTableRecordPtr block = reference->blockTableRecord().safeOpenObject();
    EXPECT_TRUE(block->isAnonymous());
    const OdDbEntityPtr inside = block->newIterator()->entity();
    EXPECT_EQ(inside->colorIndex(), 0);
    EXPECT_EQ(inside->lineWeight(), OdDb::kLnWtByBlock);
    EXPECT_EQ(inside->linetypeId(), database()->getLinetypeByBlockId());

    // The same cloud without the block, for comparison.
    type("CLOUD", "Block", "", "0,0", "10,5");
    const std::vector<OdDbEntityPtr> entities = drawing.entities();
    ASSERT_EQ(entities.size(), 2u);
    const std::vector<OdGePoint3d> inBlock = cloudPointsIn({entities[0]});
    const std::vector<OdGePoint3d> plain = cloudPointsIn({entities[1]});
    ASSERT_EQ(inBlock.size(), plain.size());
    ASSERT_FALSE(plain.empty());
    for (std::size_t index = 0; index < plain.size(); ++index)
        EXPECT_THAT(inBlock[index], IsNear(plain[index], 1e-9));
}

TEST_F(CloudCommand, RefillsTheBlockOfAReferenceOrGivesItANewOne)
{
    const auto blockOf = [](const OdDbBlockReferencePtr& reference) {
        return OdDbBlockTableRecordPtr(reference->blockTableRecord().safeOpenObject());
    };
    const auto contents = [](const OdDbBlockTableRecordPtr& block) {
        OdDbObjectIdArray ids;
        for (OdDbObjectIteratorPtr entity = block->newIterator(); !entity->done(); entity->step())
            ids.append(entity->objectId());
        return ids;
    };
    CloudEngine engine;
    Data settings = cloudSettings(Data::kObject);
    settings.m_strLayer = "Revisions";
    settings.m_nLineWeight = 50;
    settings.m_color = OdCmColor::fromIndex(1);
    settings.m_strLinetype = "Continuous";
    settings.m_linetypeId = database()->getLinetypeContinuousId();
    OdDbBlockReferencePtr reference;
    engine.convertToBlock({drawing.add(makeRectangle({0, 0}, {10, 5}))}, settings, {2, 1, 0}, reference, true);
    ASSERT_TRUE(reference);
    EXPECT_EQ(drawing.entities().size(), 1u);
    EXPECT_EQ(reference->linetype(), "Continuous");
    // The settings' layer is made for the cloud and handed back.
    EXPECT_EQ(reference->layer(), "Revisions");
    EXPECT_EQ(settings.m_layerId, reference->layerId());
    EXPECT_EQ(reference->lineWeight(), OdDb::LineWeight(50));
    EXPECT_EQ(reference->colorIndex(), 1);
    EXPECT_THAT(recordOf(reference), ElementsAre("1001 PE_CLOUD", "1000 Elliptical", "1041 1"));
    const OdDbBlockTableRecordPtr first = blockOf(reference);
    EXPECT_EQ(first->blockScaling(), OdDbBlockTableRecord::kUniform);
    const OdDbObjectIdArray before = contents(first);
    ASSERT_EQ(before.size(), 1u);
    const OdDbEntityPtr inside = before.first().safeOpenObject();
    EXPECT_EQ(inside->layerId(), settings.m_layerId);
    EXPECT_TRUE(inside->transparency().isByBlock());

    // Into the same block: the old contents go, the reference stays where it is.
    engine.convertToBlock({drawing.add(makeRectangle({0, 0}, {4, 4}))}, settings, {9, 9, 0}, reference, false);
    EXPECT_EQ(reference->blockTableRecord(), first->objectId());
    EXPECT_THAT(reference->position(), IsNear({2, 1, 0}));
    const OdDbObjectIdArray refilled = contents(first);
    ASSERT_EQ(refilled.size(), 1u);
    EXPECT_NE(refilled.first(), before.first());
    // The new contents lie about the new base point, which the reference's position now stands for.
    EXPECT_THAT(cloudPointsIn({reference}),
                ElementsAre(IsNear({-7, -8, 0}), IsNear({-3, -8, 0}), IsNear({-3, -4, 0}), IsNear({-7, -4, 0})));

    // A new block for a given reference: the old block keeps what it holds.
    engine.convertToBlock({drawing.add(makeRectangle({0, 0}, {6, 6}))}, settings, {2, 1, 0}, reference, true);
    EXPECT_NE(reference->blockTableRecord(), first->objectId());
    EXPECT_EQ(contents(first), refilled);
    EXPECT_EQ(drawing.entities().size(), 1u);
}

TEST_F(CloudCommand, GivesACopiedCloudBlockABlockOfItsOwnAndTakesItsEntitiesToItsLayer)
{
    type("CLOUD", "Block", "Radius", "1", "Rectangular", "0,0", "10,5");
    type("CLOUD", "Block", "^C");
    const OdDbObjectId original = drawing.entityIds().first();
    type("COPY", "ALL", "", "0,0", "20,0");
    ASSERT_EQ(drawing.entities().size(), 2u);
    const auto blockOf = [](OdDbObjectId reference) {
        return OdDbBlockReferencePtr(reference.safeOpenObject())->blockTableRecord();
    };
    const auto firstEntityOf = [](OdDbObjectId block) {
        return OdDbBlockTableRecordPtr(block.safeOpenObject())->newIterator()->entity();
    };
    const OdDbObjectId copy = drawing.entityIds().last();
    const OdDbObjectId copyBlock = blockOf(copy);
    EXPECT_NE(blockOf(original), copyBlock);
    EXPECT_EQ(firstEntityOf(copyBlock)->isA(), OdDbPolyline::desc());

    // A reference that is its block's only user keeps it.
    const OdDbObjectId layer = drawing.addLayer("Revisions");
    OdDbBlockReferencePtr(copy.safeOpenObject(OdDb::kForWrite))->setLayer(layer);
    EXPECT_EQ(blockOf(copy), copyBlock);
    EXPECT_EQ(firstEntityOf(copyBlock)->layerId(), layer);
    EXPECT_NE(firstEntityOf(blockOf(original))->layerId(), layer);

    // A reference that is no cloud is left alone.
    const OdDbObjectId plain = drawing.addBlock("PLAIN");
    drawing.add(Figures::reference(plain));
    drawing.add(Figures::reference(plain));
    EXPECT_EQ(OdDbBlockReferencePtr(drawing.entityIds().last().safeOpenObject())->blockTableRecord(), plain);
}

TEST_F(CloudCommand, TakesTheDefaultRadiusFromTheDrawingAndAsksForAPositiveOne)
{
    const auto radiusOf = [&] { return CLOUDLINE_COMMAND_DATA(document.get()).m_dRadius; };
    EXPECT_EQ(radiusOf(), 0.5);
    database()->set(OdVar::MEASUREMENT, OdDb::kMetric);
    EXPECT_EQ(radiusOf(), 10.0);

    const OdDbDictionaryPtr named = database()->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    const OdDbXrecordPtr settings = OdDbXrecord::createObject();
    named->setAt("CLOUDSETTINGS", settings);
    EXPECT_EQ(radiusOf(), 10.0);
    settings->setFromRbChain(OdResBufBuilder().add(OdResBuf::kDxfInt16, 3).first());
    EXPECT_EQ(radiusOf(), 10.0);
    settings->setFromRbChain(OdResBufBuilder().add(OdResBuf::kDxfReal, 2.5).add(OdResBuf::kDxfReal, 7.0).first());
    EXPECT_EQ(radiusOf(), 2.5);

    CloudEngine engine;
    Data data = cloudSettings(Data::kFreehand, 2.5);
    OdStaticRxObject<CLuCommandContext> context(document.get());
    engine.setCommandContext(&context);
    EXPECT_EQ(ask([&] { return engine.ObtainNewRadius(data); }, "0", "-3", "2"), LuResult::kNormal);
    const std::string told = history();
    const std::string refusal = "Radius must be positive and nonzero.";
    EXPECT_EQ(told.find(refusal, told.find(refusal) + 1) != std::string::npos, true);
    EXPECT_EQ(data.m_dRadius, 2);
    EXPECT_EQ(engine.getCloudSetting(), data);

    data.m_bReverseArcs = true;
    EXPECT_EQ(ask([&] { return engine.ObtainNewRadius(data); }, "^C"), LuResult::kCancel);
    EXPECT_FALSE(engine.m_bInvertBulge);
    EXPECT_EQ(ask([&] { return engine.ObtainNewRadius(data); }, ""), LuResult::kNormal);
    EXPECT_EQ(data.m_dRadius, 2);
    EXPECT_TRUE(engine.m_bInvertBulge);
}

TEST_F(CloudCommand, ReadsTheDrawingsSettingsWithoutMarkingItChanged)
{
    database()->undoHistory().markSaved();
    const Data data(document.get());
    EXPECT_FALSE(database()->IsModified());
    EXPECT_EQ(data.m_layerId, database()->getLayerZeroId());
    EXPECT_EQ(data.m_strLayer, "0");
    EXPECT_EQ(data.m_strLinetype, "ByLayer");
}

TEST_F(CloudCommand, KeepsTheSettingsOfEachDocumentUntilItCloses)
{
    OdStaticRxObject<CLuCommandContext> context(document.get());
    Data data = CLuCloudBase::initSettings(&context);
    EXPECT_EQ(data, Data(document.get()));
    drawing.addLayer("Later");
    database()->set(OdVar::CLAYER, database()->findRecord(OdDb::Table::Layer, "Later"));
    EXPECT_EQ(CLuCloudBase::initSettings(&context).m_strLayer, "0");
    data.m_dRadius = 7;
    CLuCloudBase::saveSettings(&context, data);
    EXPECT_EQ(CLuCloudBase::initSettings(&context).m_dRadius, 7);

    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    CLuDocument* other = documents->AddDocument(CLuDatabase::Create());
    OdStaticRxObject<CLuCommandContext> otherContext(other);
    EXPECT_NE(CLuCloudBase::initSettings(&otherContext).m_dRadius, 7);
    EXPECT_TRUE(CLuCloudBase::cloud_settings.contains(other));
    documents->CloseDocument(other);
    EXPECT_FALSE(CLuCloudBase::cloud_settings.contains(other));
}

// A command can run in a drawing that is not the one shown, as one typed ahead there does: its settings are that
// drawing's. Taken from the drawing shown, they held its layer, which the cloud went on to use after that drawing
// had closed.
TEST_F(CloudCommand, TakesTheSettingsOfADrawingFromItWhileAnotherIsShown)
{
    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    CLuDatabasePtr metric = CLuDatabase::Create();
    metric->set(OdVar::MEASUREMENT, OdDb::kMetric);
    CLuDocument* other = documents->AddDocument(metric);
    documents->ActivateDocument(document.get());
    ASSERT_NE(database()->get(OdVar::MEASUREMENT), OdDb::kMetric);

    OdStaticRxObject<CLuCommandContext> otherContext(other);
    const Data data = CLuCloudBase::initSettings(&otherContext);
    EXPECT_EQ(data.m_layerId, metric->getLayerZeroId());
    EXPECT_EQ(data.m_dRadius, 10);
    EXPECT_EQ(data, Data(other));

    // What a cloud in it kept of the drawing shown stays that drawing's: the records of the same names are kept.
    drawing.addLayer("Clouds");
    Data shown = Data(document.get());
    shown.m_layerId = database()->findRecord(OdDb::Table::Layer, "Clouds");
    shown.m_strLayer = "Clouds";
    CLuCloudBase::saveSettings(&otherContext, shown);
    EXPECT_TRUE(CLuCloudBase::initSettings(&otherContext).m_layerId.isNull());
    const OdDbObjectId clouds = TestDrawing(OdDbDatabasePtr(metric.get())).addLayer("Clouds");
    CLuCloudBase::saveSettings(&otherContext, shown);
    EXPECT_EQ(CLuCloudBase::initSettings(&otherContext).m_layerId, clouds);
    EXPECT_EQ(CLuCloudBase::initSettings(&otherContext).m_linetypeId, metric->getLinetypeByLayerId());
    documents->CloseDocument(other);
}

} // namespace

namespace {

// A cloud typed ahead in a drawing that is not the one shown keeps that drawing's own settings, so that once the
// drawing shown has closed the next cloud there is drawn on its own current layer.
TEST_F(CloudCommand, KeepsTheSettingsOfADrawingNotShownItsOwnAfterTheDrawingShownHasClosed)
{
    const OdDbObjectId marks = drawing.addLayer("Marks");
    database()->set(OdVar::CLAYER, marks);
    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    CLuDocument* shown = documents->AddDocument(CLuDatabase::Create());
    documents->ActivateDocument(shown);
    const auto cloudTypedAhead = [&] {
        for (const char* line : {"CLOUD", "Rectangular", "0,0", "10,5"})
            document->GetInputQueue()->Push(CLuAnswer::Typed(line));
        document->GetCommandState()->ProcessInput();
    };
    cloudTypedAhead();
    EXPECT_EQ(CLuCloudBase::cloud_settings.at(document.get()).m_layerId, marks);

    documents->CloseDocument(shown);
    ASSERT_EQ(ACTIVE_DOCUMENT(), document.get());
    cloudTypedAhead();
    const OdDbPolylinePtr cloud = lastCloud();
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->layerId(), marks);
    EXPECT_EQ(CLuCloudBase::cloud_settings.at(document.get()).m_layerId, marks);
}

// A cloud typed ahead in a drawing that is not the one shown is drawn in its own drawing, as part of its command's
// undo step there; the drawing shown is left as it was. Drawn in the one shown, it lay outside the command's
// transaction and undo step, so that neither drawing's undo gave it back as it had been.
TEST_F(CloudCommand, TypedAheadInADrawingNotShownGoesIntoThatDrawingAndItsUndoStep)
{
    const OdDbObjectId marks = drawing.addLayer("Marks");
    database()->set(OdVar::CLAYER, marks);
    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    CLuDocument* shown = documents->AddDocument(CLuDatabase::Create());
    ASSERT_EQ(ACTIVE_DOCUMENT(), shown);
    CLuDatabase& shownDatabase = *shown->GetDatabase();
    // The drawing shown works in an upright plane; the clouds lie flat in their own drawing's.
    const OdDbObjectPtr viewport = shownDatabase.activeViewportId().openObject(OdDb::kForWrite);
    viewport->queryX<OdAbstractViewPE>()->setUcs(viewport, {{0, 0, 0}, OdGeVector3d::kXAxis, OdGeVector3d::kZAxis});
    const TestDrawing shownDrawing{OdDbDatabasePtr(&shownDatabase)};
    const DrawingSnapshot shownAtStart = shownDrawing.snapshot();
    const OdStringArray shownSteps = shownDatabase.undoHistory().undoNames();

    const struct {
        const char* outline;
        std::vector<const char*> points;
    } outlines[] = {{"Rectangular", {"0,0", "10,5"}},
                    {"Elliptical", {"0,0", "10,0", "2"}},
                    {"Freehand", {"0,0", "10,0", "10,6", ""}}};
    for (const auto& [outline, points] : outlines) {
        SCOPED_TRACE(outline);
        const DrawingSnapshot atStart = drawing.snapshot();
        document->GetInputQueue()->Push({CLuAnswer::Typed("CLOUD"), CLuAnswer::Typed(outline)});
        for (const char* point : points)
            document->GetInputQueue()->Push(CLuAnswer::Typed(point));
        document->GetCommandState()->ProcessInput();

        EXPECT_EQ(shownDrawing.snapshot(), shownAtStart);
        EXPECT_EQ(shownDatabase.undoHistory().undoNames(), shownSteps);
        ASSERT_EQ(drawing.entities().size(), 1u);
        const OdDbPolylinePtr cloud = lastCloud();
        ASSERT_TRUE(cloud);
        EXPECT_EQ(cloud->layerId(), marks);
        EXPECT_TRUE(cloud->normal().isEqualTo(OdGeVector3d::kZAxis));
        EXPECT_THAT(recordOf(cloud), Contains("1000 " + std::string(outline)));
        database()->undo();
        EXPECT_EQ(drawing.snapshot(), atStart);
    }

    // Made a block, it is the command's drawing that holds the block and its reference.
    CloudEngine engine;
    OdStaticRxObject<CLuCommandContext> context(document.get());
    engine.setCommandContext(&context);
    Data settings = cloudSettings(Data::kObject);
    settings.m_strLayer = "Revisions";
    OdDbBlockReferencePtr reference;
    engine.convertToBlock({drawing.add(makeRectangle({0, 0}, {10, 5}))}, settings, {2, 1, 0}, reference, true);
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->database(), database());
    EXPECT_EQ(reference->blockTableRecord().database(), database());
    EXPECT_THAT(drawing.entityIds(), ElementsAre(reference->objectId()));
    EXPECT_EQ(settings.m_layerId, database()->findRecord(OdDb::Table::Layer, "Revisions"));
    EXPECT_EQ(shownDrawing.snapshot(), shownAtStart);
    EXPECT_TRUE(shownDatabase.findRecord(OdDb::Table::Layer, "Revisions").isNull());
    documents->CloseDocument(shown);
}

// The linetype that the settings of a drawing not shown name is looked for, and loaded where it is missing, in that
// drawing. Looked for in the drawing shown, it was loaded into that one, and the cloud lost it on its way into its own
// drawing.
TEST_F(CloudCommand, TypedAheadInADrawingNotShownLoadsItsLinetypeThereAndNotIntoTheDrawingShown)
{
    OdStaticRxObject<CLuCommandContext> context(document.get());
    Data settings = CLuCloudBase::initSettings(&context);
    settings.m_strLinetype = "DASHED";
    CLuCloudBase::saveSettings(&context, settings);
    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    CLuDocument* shown = documents->AddDocument(CLuDatabase::Create());
    ASSERT_EQ(ACTIVE_DOCUMENT(), shown);
    const TestDrawing shownDrawing{OdDbDatabasePtr(shown->GetDatabase())};
    const DrawingSnapshot shownAtStart = shownDrawing.snapshot();

    for (const char* line : {"CLOUD", "Rectangular", "0,0", "10,5"})
        document->GetInputQueue()->Push(CLuAnswer::Typed(line));
    document->GetCommandState()->ProcessInput();

    const OdDbPolylinePtr cloud = lastCloud();
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->linetype(), "DASHED");
    EXPECT_EQ(cloud->linetypeId(), database()->findRecord(OdDb::Table::Linetype, "DASHED"));
    EXPECT_EQ(shownDrawing.snapshot(), shownAtStart);
    documents->CloseDocument(shown);
}

TEST_F(CloudCommand, DrawsItsOutlineWhenTheStandardLinetypeFileCannotBeLoaded)
{
    // The standard file defines the linetype with a pattern that cannot be read.
    QTemporaryDir support;
    for (const char* name : {"mm.lin", "inch.lin"}) {
        QFile file(support.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("*BROKEN,Broken __ __\nA,.5,[X\n");
    }
    const QStringList paths = GetLuSystemServices()->GetSearchPaths();
    GetLuSystemServices()->SetSearchPaths({support.path()});

    CloudEngine engine;
    OdStaticRxObject<CLuCommandContext> context(document.get());
    Data data = cloudSettings(Data::kRectangular);
    data.m_strLinetype = "*BROKEN";
    data.m_bOption2 = true;
    OdDbCurvePtr outline;
    const auto made = [&] { return engine.createCurve(&context, outline, data, nullptr) ? 1 : 0; };
    EXPECT_EQ(ask(made, "0,0", "10,5"), 1);
    GetLuSystemServices()->SetSearchPaths(paths);

    EXPECT_THAT(outline, IsPolyline({{0, 0}, {0, 5}, {10, 5}, {10, 0}}, kClosedCurve));
    EXPECT_TRUE(data.m_linetypeId.isNull());
    EXPECT_FALSE(data.m_bOption2);
    EXPECT_EQ(data.m_strLinetype, "*BROKEN");
    EXPECT_TRUE(database()->findRecord(OdDb::Table::Linetype, "BROKEN").isNull());
}

TEST_F(CloudCommand, KeepsTheHeightOfAnOutlineAboveTheOrigin)
{
    type("CCS", "Origin", "0,0,5");
    for (const char* type : {"Freehand", "Elliptical"}) {
        if (type == std::string("Freehand"))
            this->type("CLOUD", "Radius", "1", type, "0,0", "10,0", "10,10", "Close");
        else
            this->type("CLOUD", type, "0,0", "10,0", "3");
        const OdDbPolylinePtr cloud = lastCloud();
        ASSERT_TRUE(cloud) << history();
        EXPECT_DOUBLE_EQ(cloud->elevation(), 5) << type;
        OdGePoint3d point;
        cloud->getPointAt(0, point);
        EXPECT_DOUBLE_EQ(point.z, 5) << type;
        this->type("U");
    }
}

} // namespace
