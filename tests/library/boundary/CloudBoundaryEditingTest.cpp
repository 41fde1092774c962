/*
 * Checks that the outline a cloud was drawn along can be read back from its record, edited, and
 * laid out as a cloud again on the same polyline object. An editing test makes a cloud with the
 * engine, changes the entity that getBoundaryLoops gave, allows evaluation and calls
 * evaluateObject, then reads the polyline and its extended data. The edit reaches the cloud
 * through the cache of the utilities, so it must be made on the entity handed out last. Other
 * tests cover damaged records, erased clouds, the two caches, the REVCLOUDGRIPS variable and the
 * way the tracker picks up a selected cloud.
 */
#include "boundary/clouds/LuCloudRecord.h"
#include "boundary/grips/LuObjectGripTracker.h"
#include "boundary/grips/LuRevCloudUtilsImpl.h"
#include "kernel/selection/LuSelectionSet.h"
#include "library/boundary/clouds/CloudTest.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbCircle.h"

namespace {

using namespace testing;
using Data = CLOUDLINE_COMMAND_DATA;

constexpr int kGreen = 3;

class CloudBoundaryEditing : public CloudTest {
protected:
    // Draws a cloud around a 10 by 5 rectangle. The outline starts upwards, so vertex 2 is the
    // corner (10, 5) that the edits move. The green colour is there to show whether an edit keeps
    // it.
    OdDbObjectId rectangularCloud(bool reversed)
    {
        CloudEngine engine;
        Data settings = cloudSettings(Data::kRectangular);
        settings.m_bReverseArcs = reversed;
        settings.m_color = OdCmColor::fromIndex(kGreen);
        const OdDbPolylinePtr outline = makePolyline({{0, 0}, {0, 5}, {10, 5}, {10, 0}}, kClosedCurve);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_EQ(runCloud(engine, outline, settings, false), LuResult::kNormal);
        return lastCloud()->objectId();
    }

    // The ellipse spans x from 22 to 38, clear of the rectangular cloud, so one test can use both.
    OdDbObjectId ellipticalCloud()
    {
        CloudEngine engine;
        const OdDbEllipsePtr outline = makeEllipse({30, 0}, 8, 4);
        EXPECT_EQ(runCloud(engine, outline, cloudSettings(Data::kElliptical), true), LuResult::kNormal);
        return lastCloud()->objectId();
    }

    // Every call on a live cloud builds a new entity and puts it in the primary cache, which is
    // why true is expected each time. An entity from an earlier call is no longer the one that
    // evaluateObject reads.
    OdDbEntityPtr boundaryOf(OdDbObjectId cloud)
    {
        OdDbEntityPtrArray loops;
        EXPECT_TRUE(utils.getBoundaryLoops(cloud, false, loops));
        EXPECT_EQ(loops.size(), 1);
        return loops.empty() ? OdDbEntityPtr() : loops[0];
    }

    static OdDbPolylinePtr cloudOf(OdDbObjectId id) { return id.safeOpenObject(); }

    /// The side of the arcs: the sign of the first bulge.
    static bool bulgesOutward(OdDbObjectId id) { return cloudOf(id)->getBulgeAt(0) > 0; }

    // Counts the items of group code 1011, the world points of the extended data. A polygon
    // outline has one for each corner, so the rectangle gives 4.
    static int outlinePoints(OdDbObjectId id)
    {
        const std::vector<std::string> items = recordOf(cloudOf(id));
        return static_cast<int>(
            std::ranges::count_if(items, [](const std::string& item) { return item.starts_with("1011"); }));
    }

    // A separate instance with its own caches. It starts with evaluation suppressed, so a test
    // that wants an edit written must first call ignoreObjectEvaluation(false).
    CLuRevCloudUtilsImpl utils;
};

TEST_F(CloudBoundaryEditing, GiveARectangularCloudItsOutlineAsAClosedPolyline)
{
    const OdDbObjectId cloud = rectangularCloud(false);
    const OdDbEntityPtr boundary = boundaryOf(cloud);
    EXPECT_THAT(boundary, IsPolyline({{0, 0}, {0, 5}, {10, 5}, {10, 0}}, kClosedCurve));
    // The second request gives a different entity, yet the cache still has one entry: the new
    // entity replaced the old one.
    EXPECT_NE(boundary.get(), boundaryOf(cloud).get());
    EXPECT_EQ(utils.primaryCache().size(), 1);
}

TEST_F(CloudBoundaryEditing, GiveAnEllipticalCloudAWholeEllipse)
{
    const OdDbEllipsePtr boundary = OdDbEllipse::cast(boundaryOf(ellipticalCloud()));
    ASSERT_TRUE(boundary);
    EXPECT_THAT(boundary->center(), IsNear({30, 0}));
    EXPECT_THAT(boundary->majorAxis(), IsNear({8, 0}));
    // The half axes are 8 and 4, hence 4 / 8.
    EXPECT_DOUBLE_EQ(boundary->radiusRatio(), 0.5);
    EXPECT_TRUE(boundary->isClosed());
}

TEST_F(CloudBoundaryEditing, KeepTheSideAndSettingsOfAReversedCloudThroughEveryEdit)
{
    // Both clouds go through the same utilities, the ellipse first, so settings left over from its
    // edit would show in the reversed rectangle.
    const OdDbObjectId ellipse = ellipticalCloud();
    const OdDbObjectId cloud = rectangularCloud(true);
    const bool outward = bulgesOutward(cloud);
    const int arcs = cloudOf(cloud)->numVerts();
    utils.ignoreObjectEvaluation(false);

    OdDbEllipse::cast(boundaryOf(ellipse))->setCenter({32, 1, 0});
    utils.evaluateObject(ellipse);
    // The centre moves to (32, 1) and the half axis stays 8, so the right end lies at (40, 1).
    EXPECT_THAT(cloudOf(ellipse), PassesThrough({{40, 1}}, 0.6));

    // Two rounds, so that the second one starts from a record written by the first. The outline
    // grows from a length of 30 to about 34.5 and then 39.4, which is why more arcs are expected
    // each time.
    for (const TestVertex corner : {TestVertex{12, 7}, TestVertex{14, 9}}) {
        OdDbPolyline::cast(boundaryOf(cloud))->setPointAt(2, {corner.x, corner.y});
        utils.evaluateObject(cloud);
        EXPECT_EQ(bulgesOutward(cloud), outward);
        // Still four points: the record is replaced, not added to.
        EXPECT_EQ(outlinePoints(cloud), 4);
        EXPECT_GT(cloudOf(cloud)->numVerts(), arcs);
        EXPECT_EQ(cloudOf(cloud)->colorIndex(), kGreen);
        const auto record = CLuCloudRecord::of(cloudOf(cloud));
        ASSERT_TRUE(record);
        EXPECT_TRUE(record->reverse);
        EXPECT_DOUBLE_EQ(record->radius, 1);
    }
    EXPECT_THAT(boundaryOf(cloud), IsPolyline({{0, 0}, {0, 5}, {14, 9}, {10, 0}}, kClosedCurve));
}

TEST_F(CloudBoundaryEditing, RecordThePolygonOutlineAfterAnEllipticalEditThatCouldNotBeMade)
{
    const OdDbObjectId ellipse = ellipticalCloud();
    const OdDbObjectId cloud = rectangularCloud(false);
    utils.ignoreObjectEvaluation(false);

    // Too small for arcs of radius 1: the ellipse is flattened, but no cloud is laid along it.
    OdDbEllipse::cast(boundaryOf(ellipse))->set({30, 0, 0}, OdGeVector3d::kZAxis, {0.5, 0, 0}, 0.5, 0, kTwoPi);
    utils.evaluateObject(ellipse);
    EXPECT_EQ(dialogs.messages().last(), "Value is too large.");

    // The elliptical edit failed halfway. This edit of a rectangle must still be recorded as a
    // polygon, with nothing taken over from the ellipse.
    OdDbPolyline::cast(boundaryOf(cloud))->setPointAt(2, {14, 9});
    utils.evaluateObject(cloud);
    EXPECT_EQ(outlinePoints(cloud), 4);
    EXPECT_THAT(boundaryOf(cloud), IsPolyline({{0, 0}, {0, 5}, {14, 9}, {10, 0}}, kClosedCurve));
}

TEST_F(CloudBoundaryEditing, KeepACloudAtItsElevationThroughAnEdit)
{
    // The first corner has z = 3, which puts the whole cloud at that elevation.
    type("CLOUD", "Radius", "1", "Rectangular", "0,0,3", "10,5");
    const OdDbObjectId cloud = lastCloud()->objectId();
    ASSERT_DOUBLE_EQ(cloudOf(cloud)->elevation(), 3);

    const OdDbPolylinePtr boundary = OdDbPolyline::cast(boundaryOf(cloud));
    ASSERT_TRUE(boundary);
    EXPECT_DOUBLE_EQ(boundary->elevation(), 3);
    boundary->setPointAt(2, {14, 9});
    utils.ignoreObjectEvaluation(false);
    utils.evaluateObject(cloud);
    EXPECT_DOUBLE_EQ(cloudOf(cloud)->elevation(), 3);
    // The arcs swing to the side of the outline, so the cloud is only expected to pass within 1 of
    // the moved corner.
    EXPECT_THAT(cloudOf(cloud), PassesThrough({{14, 9, 3}}, 1.0));
}

TEST_F(CloudBoundaryEditing, LeaveTheCloudWhileEvaluationIsSuppressed)
{
    const OdDbObjectId cloud = rectangularCloud(false);
    const OdDbEntityPtr boundary = boundaryOf(cloud);
    const int arcs = cloudOf(cloud)->numVerts();
    OdDbPolyline::cast(boundary)->setPointAt(2, {14, 9});
    utils.evaluateObject(cloud);
    EXPECT_EQ(cloudOf(cloud)->numVerts(), arcs);
    // The suppressed evaluation drops the edit: the cache holds the recorded outline again.
    EXPECT_THAT(utils.primaryCache().at(cloud)[0], IsPolyline({{0, 0}, {0, 5}, {10, 5}, {10, 0}}, kClosedCurve));
}

TEST_F(CloudBoundaryEditing, GiveNoBoundaryForARecordThatIsCutShortOrOfTheWrongItems)
{
    const OdDbObjectId cloud = rectangularCloud(false);
    // Starts a record with the application name, the shape, three integers and a real. Each case
    // then adds its own damaged tail.
    const auto head = [](const char* shape) {
        return OdResBufBuilder()
            .add(OdResBuf::kDxfRegAppName, CLuCloudRecord::kApplication)
            .add(OdResBuf::kDxfXdAsciiString, shape)
            .add(OdResBuf::kDxfXdInteger16, 0)
            .add(OdResBuf::kDxfXdInteger16, 0)
            .add(OdResBuf::kDxfXdInteger16, 1)
            .add(OdResBuf::kDxfXdReal, 1.0);
    };
    const std::vector<std::pair<const char*, OdResBufPtr>> records{
        {"a real among the points", head("Rectangular")
                                        .add(OdResBuf::kDxfXdWorldXCoord, OdGePoint3d(10, 0, 0))
                                        .add(OdResBuf::kDxfXdReal, 2.0)
                                        .add(OdResBuf::kDxfXdWorldXCoord, OdGePoint3d(0, 0, 0))
                                        .first()},
        {"an ellipse without its axis and centre", head("Elliptical").add(OdResBuf::kDxfXdReal, 0.5).first()},
    };
    for (const auto& [damage, record] : records) {
        SCOPED_TRACE(damage);
        OdDbPolylinePtr(cloud.safeOpenObject(OdDb::kForWrite))->setXData(record);
        OdDbEntityPtrArray loops;
        utils.getBoundaryLoops(cloud, false, loops);
        // A cloud without a usable record gives one null entity and not an empty array, so a
        // caller has to test the element as well as the size.
        ASSERT_EQ(loops.size(), 1);
        EXPECT_FALSE(loops[0]);
    }
}

TEST_F(CloudBoundaryEditing, KeepTheKindOfACloudMadeFromACircleThroughAnEdit)
{
    CloudEngine engine;
    Data settings = cloudSettings(Data::kObject, 2);
    settings.m_nObjectKind = Data::kCircle;
    ASSERT_EQ(runCloud(engine, makeCircle({50, 50}, 10), settings, true), LuResult::kNormal);
    const OdDbObjectId cloud = lastCloud()->objectId();
    OdDbCircle::cast(boundaryOf(cloud))->setRadius(20);
    utils.ignoreObjectEvaluation(false);
    utils.evaluateObject(cloud);
    utils.ignoreObjectEvaluation(true);

    // An item reads as its group code and value: 1000 is a string and 1041 a distance, here the
    // new radius.
    const std::vector<std::string> items = recordOf(cloudOf(cloud));
    EXPECT_THAT(items, Contains("1000 Circle"));
    EXPECT_THAT(items, Contains("1041 20"));
    EXPECT_THAT(boundaryOf(cloud), IsCircle({50, 50}, 20));
}

TEST_F(CloudBoundaryEditing, KeepTheBoundariesOfCloudsOfOtherDrawingsApart)
{
    const OdDbObjectId cloud = rectangularCloud(false);
    OdDbEntityPtrArray secondary;
    // The first flag keeps the result in a cache and the second picks the secondary one.
    utils.createBoundaryLoops(cloudOf(cloud), true, true, secondary);
    ASSERT_EQ(utils.secondaryCache().size(), 1);
    boundaryOf(cloud);
    OdDbEntityPtr(cloud.safeOpenObject(OdDb::kForWrite))->erase();

    // A cloud that has gone is answered from what was kept of it.
    OdDbEntityPtrArray loops;
    // False means that nothing was built. The array is filled all the same, with the very entity
    // that was cached.
    EXPECT_FALSE(utils.getBoundaryLoops(cloud, true, loops));
    EXPECT_EQ(loops[0].get(), secondary[0].get());
    OdDbEntityPtrArray primary;
    EXPECT_FALSE(utils.getBoundaryLoops(cloud, false, primary));
    ASSERT_EQ(primary.size(), 1);
    EXPECT_TRUE(primary[0]);

    // A null id together with the secondary flag empties the secondary cache and leaves the
    // primary one alone.
    EXPECT_FALSE(utils.getBoundaryLoops(OdDbObjectId::kNull, true, loops));
    EXPECT_TRUE(utils.secondaryCache().empty());
    EXPECT_EQ(utils.primaryCache().size(), 1);
}

TEST_F(CloudBoundaryEditing, GiveNoBoundaryWhileCloudGripsAreOff)
{
    const OdDbObjectId cloud = rectangularCloud(false);
    odSetVar(OdVar::REVCLOUDGRIPS, 0);
    OdDbEntityPtrArray loops;
    utils.getBoundaryLoops(cloud, false, loops);
    ASSERT_EQ(loops.size(), 1);
    EXPECT_FALSE(loops[0]);
    // With the grips off, even an allowed evaluation must leave the arcs as they are.
    const int arcs = cloudOf(cloud)->numVerts();
    utils.ignoreObjectEvaluation(false);
    utils.evaluateObject(cloud);
    EXPECT_EQ(cloudOf(cloud)->numVerts(), arcs);
}

TEST_F(CloudBoundaryEditing, DropTheEntryOfAPolylineThatIsNoLongerACloud)
{
    const OdDbObjectId cloud = rectangularCloud(false);
    boundaryOf(cloud);
    utils.removeObject(cloud);
    // The polyline still carries its cloud record, so removeObject keeps the entry.
    EXPECT_EQ(utils.primaryCache().size(), 1);
    // Extended data with nothing after the application name removes what that application had
    // stored, so the polyline stops being a cloud.
    OdDbPolylinePtr(cloud.safeOpenObject(OdDb::kForWrite))
        ->setXData(OdResBufBuilder().add(OdResBuf::kDxfRegAppName, CLuCloudRecord::kApplication).first());
    utils.removeObject(cloud);
    EXPECT_TRUE(utils.primaryCache().empty());

    OdDbEntityPtrArray loops;
    EXPECT_FALSE(utils.getBoundaryLoops(OdDbObjectId::kNull, true, loops));
    // A null id leaves the array empty, unlike a cloud without a boundary, which gives one null
    // element.
    EXPECT_TRUE(loops.empty());
}

TEST_F(CloudBoundaryEditing, ReachASelectedCloudThroughTheTrackerButDrawOnlyHatches)
{
    const OdDbObjectId cloud = rectangularCloud(false);
    document->GetSelectionSet()->AddIds({cloud});
    const CLuObjectGripTracker* tracker = CLuObjectGripTracker::GetTracker(document);
    ASSERT_TRUE(tracker->GetBoundaries().contains(cloud));
    EXPECT_THAT(tracker->GetBoundaries().at(cloud)[0], IsPolyline({{0, 0}, {0, 5}, {10, 5}, {10, 0}}, kClosedCurve));

    // Deselected before the variable changes, so that the next selection has to ask for the
    // boundary anew.
    document->GetSelectionSet()->Clear();
    odSetVar(OdVar::REVCLOUDGRIPS, 0);
    document->GetSelectionSet()->AddIds({cloud});
    // The tracker makes no entry at all for a cloud without a boundary.
    EXPECT_TRUE(tracker->GetBoundaries().empty());
}

} // namespace
