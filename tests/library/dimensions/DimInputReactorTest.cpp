#include "dimensions/LuDimInputReactor.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/solids/OdDb3dSolid.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/kernel/DocumentTest.h"

namespace {

using namespace testing;

/// What the reactor had recorded after one point request.
struct Recorded {
    int result = 0;
    bool snapped = false;
    CLuDimensionCalculator::CAssocPointInfo info;
};

class DimInputReactor : public DocumentTest {
protected:
    /// Asks for one point per answer while the reactor listens, and records after each.
    std::vector<Recorded> pointsFor(std::vector<UserStep> steps, std::size_t requests)
    {
        std::vector<Recorded> recorded;
        runAsCommand(
            [&] {
                document->GetInputContext()->AddReactor(&reactor);
                for (std::size_t i = 0; i < requests; ++i) {
                    OdGePoint3d point;
                    Recorded r;
                    r.result = document->GetUserIO()->GetPoint("Point", nullptr, nullptr, &point);
                    r.snapped = reactor.IsOsnapSelected();
                    r.info.m_point = point;
                    reactor.FillAssocPointInfo(r.info);
                    recorded.push_back(r);
                }
                document->GetInputContext()->RemoveReactor(&reactor);
                return int(LuResult::kNormal);
            },
            steps);
        return recorded;
    }

    CLuDimInputReactor reactor{document};
};

TEST_F(DimInputReactor, FreshRecordIsEmpty)
{
    CLuDimensionCalculator::CAssocPointInfo info;
    reactor.FillAssocPointInfo(info);
    EXPECT_FALSE(reactor.IsOsnapSelected());
    EXPECT_TRUE(info.m_mainEntity.objectIds().empty());
    EXPECT_TRUE(info.m_intersectEntity.objectIds().empty());
    EXPECT_EQ(info.m_osnapMode, 0);
    EXPECT_EQ(info.m_lastPoint, OdGePoint3d::kOrigin);
    EXPECT_TRUE(info.m_mainEntity.m_transform.isEqualTo(OdGeMatrix3d::kIdentity));
}

TEST_F(DimInputReactor, RecordsBothLinesOfACrossingAndNoTieForAPointThatDidNotSnap)
{
    const OdDbObjectId rising = drawing.addLine({0, 0}, {10, 10});
    const OdDbObjectId falling = drawing.addLine({0, 10}, {10, 0});
    database()->set(OdVar::LASTPOINT, OdGePoint3d(1, 2, 0));

    const auto recorded = pointsFor({"INT", "5.2,5.1", "^C", "30,30"}, 3);
    ASSERT_EQ(recorded.size(), 3u);

    const Recorded& crossing = recorded[0];
    EXPECT_EQ(crossing.result, LuResult::kNormal);
    EXPECT_TRUE(crossing.snapped);
    EXPECT_EQ(crossing.info.m_osnapMode, OdDb::kOsModeIntersec);
    EXPECT_EQ(crossing.info.m_lastPoint, OdGePoint3d(1, 2, 0)) << "the last point when the request began";
    const OdDbObjectIdArray both{crossing.info.m_mainEntity.objectIds().last(),
                                 crossing.info.m_intersectEntity.objectIds().last()};
    EXPECT_THAT(both, UnorderedElementsAre(rising, falling));

    // A cancelled request records nothing.
    EXPECT_EQ(recorded[1].result, LuResult::kCancel);
    EXPECT_TRUE(recorded[1].snapped);
    EXPECT_EQ(recorded[1].info.m_osnapMode, OdDb::kOsModeIntersec);

    // A point that nothing snapped is tied to nothing, not to the lines of the earlier snap.
    EXPECT_EQ(recorded[2].result, LuResult::kNormal);
    EXPECT_FALSE(recorded[2].snapped);
    EXPECT_EQ(recorded[2].info.m_osnapMode, 0) << "a record filled without a snap names none";
}

TEST_F(DimInputReactor, TiesASnapOnASolidToTheEdgeUnderThePoint)
{
    const OdDb3dSolidPtr box = OdDb3dSolid::createObject();
    box->createBox(10, 10, 10);
    const OdDbObjectId id = drawing.add(box);
    const auto recorded = pointsFor({"MID", "0,-5,5"}, 1);
    ASSERT_EQ(recorded.size(), 1u);
    ASSERT_TRUE(recorded[0].snapped);
    ASSERT_FALSE(recorded[0].info.m_mainEntity.objectIds().empty());
    EXPECT_EQ(recorded[0].info.m_mainEntity.objectIds().last(), id);
    const OdDbSubentId part = recorded[0].info.m_mainEntity.subentId();
    EXPECT_EQ(part.type(), OdDb::kEdgeSubentType);
    EXPECT_NE(part.index(), 0);
}

// The other entity of a crossing stays recorded through a crossing that names none and through a snap of one entity.
TEST_F(DimInputReactor, KeepsTheOtherEntityOfACrossingUntilACrossingNamesAnother)
{
    const OdDbObjectId rising = drawing.addLine({0, 0}, {10, 10});
    const OdDbObjectId falling = drawing.addLine({0, 10}, {10, 0});
    const OdDbObjectId level = drawing.addLine({0, 5}, {10, 5});
    CLuInputPointManager& points = *document->GetInputContext()->GetInputPointManager();
    const auto otherAfter = [&](const CLuOsnapPoint& snap) {
        points.SetOsnapPoint(snap);
        reactor.CheckOsnapSelected(nullptr);
        CLuDimensionCalculator::CAssocPointInfo info;
        reactor.FillAssocPointInfo(info);
        const OdDbObjectIdArray& ids = info.m_intersectEntity.objectIds();
        return ids.empty() ? OdDbObjectId() : ids.last();
    };
    EXPECT_EQ(
        otherAfter({OdDb::kOsModeIntersec, {5, 5, 0}, OdDbFullSubentPath({rising}), OdDbFullSubentPath({falling})}),
        falling);
    EXPECT_EQ(otherAfter({OdDb::kOsModeIntersec, {5, 5, 0}, OdDbFullSubentPath({level})}), falling);
    EXPECT_EQ(otherAfter({OdDb::kOsModeEnd, {0, 5, 0}, OdDbFullSubentPath({level})}), falling);
    EXPECT_EQ(otherAfter({OdDb::kOsModeIntersec, {5, 5, 0}, OdDbFullSubentPath({level}), OdDbFullSubentPath({rising})}),
              rising);
}

// A snap that a tracker marks itself has no mode, and ties the point to nothing; the end of a nested-entity request is
// checked as a point's is.
TEST_F(DimInputReactor, CountsASnapWithoutAModeAndAPickedEntityWithoutOneAsNoSnap)
{
    const OdDbObjectId rising = drawing.addLine({0, 0}, {10, 10});
    const OdDbObjectId falling = drawing.addLine({0, 10}, {10, 0});
    CLuInputPointManager& points = *document->GetInputContext()->GetInputPointManager();
    points.SetOsnapPoint(
        {OdDb::kOsModeIntersec, {5, 5, 0}, OdDbFullSubentPath({rising}), OdDbFullSubentPath({falling})});
    reactor.CheckOsnapSelected(nullptr);
    ASSERT_TRUE(reactor.IsOsnapSelected());
    points.SetOsnapPoint({OdDb::OsnapMode(0), {5, 5, 0}, OdDbFullSubentPath({rising})});
    reactor.CheckOsnapSelected(nullptr);
    EXPECT_FALSE(reactor.IsOsnapSelected());
    CLuDimensionCalculator::CAssocPointInfo info;
    reactor.FillAssocPointInfo(info);
    EXPECT_EQ(info.m_osnapMode, 0);

    // A snapped point, then an entity picked at a typed point that nothing snaps.
    std::vector<bool> snapped;
    runAsCommand(
        [&] {
            document->GetInputContext()->AddReactor(&reactor);
            OdGePoint3d point;
            document->GetUserIO()->GetPoint("Point", nullptr, nullptr, &point);
            snapped.push_back(reactor.IsOsnapSelected());
            CLuSelectionSet picked(document);
            OdGeMatrix3d transform;
            OdDbObjectIdArray containers;
            document->GetUserIO()->DoNentsel("Entity", &picked, nullptr, point, transform, containers);
            snapped.push_back(reactor.IsOsnapSelected());
            document->GetInputContext()->RemoveReactor(&reactor);
            return int(LuResult::kNormal);
        },
        {"INT", "5.2,5.1", "2,2"});
    EXPECT_THAT(snapped, ElementsAre(true, false));
}

// A snap whose path names the solid alone is tied to the edge under the point all the same.
TEST_F(DimInputReactor, FindsTheEdgeOfASolidUnderAPointThatTheSnapDoesNotName)
{
    const OdDb3dSolidPtr box = OdDb3dSolid::createObject();
    box->createBox(10, 10, 10);
    const OdDbObjectId solid = drawing.add(box);
    document->GetInputContext()->GetInputPointManager()->SetOsnapPoint(
        {OdDb::kOsModeMid, {0, -5, 5}, OdDbFullSubentPath({solid})});
    reactor.CheckOsnapSelected(nullptr);
    CLuDimensionCalculator::CAssocPointInfo info;
    info.m_point = {0, -5, 5};
    reactor.FillAssocPointInfo(info);
    const OdDbSubentId part = info.m_mainEntity.subentId();
    ASSERT_EQ(part.type(), OdDb::kEdgeSubentType);
    const std::vector<OdDbEntity::Edge> edges = solid.openAs<OdDb3dSolid>()->edges();
    const auto edge = std::find_if(edges.begin(), edges.end(),
                                   [&](const OdDbEntity::Edge& each) { return each.marker == part.index(); });
    ASSERT_NE(edge, edges.end());
    const OdGeInterval range = edge->curve->interval();
    EXPECT_TRUE(edge->curve->evalPoint((range.lowerBound() + range.upperBound()) / 2).isEqualTo({0, -5, 5}));
}

// A solid in a block placed turned and away from the origin: the point is taken back into the solid's own space
// before its edge is looked for, so the edge found is the one snapped to.
TEST_F(DimInputReactor, TiesASnapOnASolidInABlockToTheEdgeUnderThePoint)
{
    const OdDbObjectId block = drawing.addBlock("Box");
    const OdDb3dSolidPtr box = OdDb3dSolid::createObject();
    box->createBox(10, 10, 10);
    const OdDbObjectId solid = drawing.add(box, block);
    const OdDbBlockReferencePtr placed = OdDbBlockReference::createObject();
    placed->setBlockTableRecord(block);
    placed->setPosition({50, 0, 0});
    placed->setRotation(kHalfPi);
    drawing.add(placed);

    // The middle of the edge along x at y = -5, z = 5 of the box, turned about z and moved.
    const auto recorded = pointsFor({"MID", "55,0,5"}, 1);
    ASSERT_EQ(recorded.size(), 1u);
    ASSERT_TRUE(recorded[0].snapped);
    ASSERT_FALSE(recorded[0].info.m_mainEntity.objectIds().empty());
    EXPECT_EQ(recorded[0].info.m_mainEntity.objectIds().last(), solid);
    const OdDbSubentId part = recorded[0].info.m_mainEntity.subentId();
    ASSERT_EQ(part.type(), OdDb::kEdgeSubentType);
    const std::vector<OdDbEntity::Edge> edges = solid.openAs<OdDb3dSolid>()->edges();
    const auto edge = std::find_if(edges.begin(), edges.end(),
                                   [&](const OdDbEntity::Edge& each) { return each.marker == part.index(); });
    ASSERT_NE(edge, edges.end());
    const OdGeInterval range = edge->curve->interval();
    EXPECT_TRUE(edge->curve->evalPoint((range.lowerBound() + range.upperBound()) / 2).isEqualTo({0, -5, 5}));
}

} // namespace
