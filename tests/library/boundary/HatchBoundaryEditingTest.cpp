/*
 * Checks the hatch utilities on their own, without selection or tracker: loops become curve
 * entities, and edited entities become loops again. The utilities remember which loop an entity
 * came from, and that decides whether it is written back as edges of that loop or as a polyline
 * loop of its own. Each test appends loops to one empty hatch, gets the entities or passes its own
 * to evaluateObject, and compares the loops as plain numbers. Evaluation starts suppressed and has
 * to be allowed before the hatch can change. The last tests fix what the caches and their owner
 * rows keep, and when they are dropped.
 */
#include "boundary/hatch/LuHatchUtilsImpl.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeEllipArc2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

namespace {

using namespace testing;

constexpr int kRed = 1;

/// The loops of a hatch as numbers: its type, and its vertices and bulges or the ends of its edges.
struct LoopShape {
    int type = 0;
    std::vector<TestVertex> vertices;

    // The type has to match exactly, coordinates and bulges within 1e-9.
    bool operator==(const LoopShape& other) const
    {
        const auto same = [](const TestVertex& a, const TestVertex& b) {
            return std::abs(a.x - b.x) < 1e-9 && std::abs(a.y - b.y) < 1e-9 && std::abs(a.bulge - b.bulge) < 1e-9;
        };
        return type == other.type && std::ranges::equal(vertices, other.vertices, same);
    }
};

// GoogleTest finds this by argument-dependent lookup to print failed comparisons, so it must stay
// in the namespace of LoopShape.
void PrintTo(const LoopShape& loop, std::ostream* out)
{
    *out << "type " << loop.type << ":";
    for (const TestVertex& vertex : loop.vertices)
        *out << " (" << vertex.x << ", " << vertex.y << ", " << vertex.bulge << ")";
}

std::vector<LoopShape> shapeOf(const OdDbHatch& hatch)
{
    std::vector<LoopShape> loops;
    for (int loop = 0; loop < hatch.numLoops(); ++loop) {
        LoopShape shape{hatch.loopTypeAt(loop), {}};
        // The polyline bit decides which overload of getLoopAt fits. Bulges are read by vertex
        // index, so there has to be one for each vertex.
        if (shape.type & OdDbHatch::kPolyline) {
            OdGePoint2dArray vertices;
            OdGeDoubleArray bulges;
            hatch.getLoopAt(loop, vertices, bulges);
            for (int index = 0; index < vertices.size(); ++index)
                shape.vertices.push_back({vertices[index].x, vertices[index].y, bulges[index]});
        } else {
            OdDbHatch::EdgeArray edges;
            hatch.getLoopAt(loop, edges);
            // An edge is noted by its start point alone. The circle of radius 1 about (7, 2.5)
            // therefore appears as the single vertex (8, 2.5).
            for (const OdGeCurve2d* edge : edges)
                shape.vertices.push_back({edge->startPoint().x, edge->startPoint().y});
        }
        loops.push_back(shape);
    }
    return loops;
}

class HatchBoundaryEditing : public WorkbenchTest {
protected:
    HatchBoundaryEditing()
    {
        const OdDbObjectId layer = drawing.addLayer("Hatches");
        OdDbLayerTableRecordPtr(layer.safeOpenObject(OdDb::kForWrite))->setColor(OdCmColor::fromIndex(kRed));
        const OdDbHatchPtr made = OdDbHatch::createObject();
        made->setLayer(layer);
        hatchId = drawing.add(made);
    }

    // Opens the hatch afresh for each use. A temporary result is released at the end of its
    // statement, so a write is finished before the next statement opens the hatch again.
    OdDbHatchPtr hatch(OdDb::OpenMode mode = OdDb::kForRead) const { return hatchId.safeOpenObject(mode); }

    /// A rectangle of four line edges, and a full circle of one edge.
    void withLinesAndCircle()
    {
        hatch(OdDb::kForWrite)
            ->appendLoop(OdDbHatch::kExternal,
                         OdDbHatch::EdgeArray{new OdGeLineSeg2d({0, 0}, {10, 0}), new OdGeLineSeg2d({10, 0}, {10, 5}),
                                              new OdGeLineSeg2d({10, 5}, {0, 5}), new OdGeLineSeg2d({0, 5}, {0, 0})});
        hatch(OdDb::kForWrite)->appendLoop(OdDbHatch::kOutermost, OdDbHatch::EdgeArray{new OdGeCircArc2d({7, 2.5}, 1)});
    }

    // Repeated calls return the same cached entities until the entry is dropped or rebuilt, so an
    // edit made through one call is what evaluateObject(hatchId) later reads.
    OdDbEntityPtrArray boundaryOf()
    {
        OdDbEntityPtrArray loops;
        utils.getBoundaryLoops(hatchId, false, loops);
        return loops;
    }

    OdDbObjectId hatchId;
    CLuHatchUtilsImpl utils;
};

TEST_F(HatchBoundaryEditing, ShowEdgeLoopsAsAClosedPolylineAndACircleInTheLayersColour)
{
    withLinesAndCircle();
    OdDbEntityPtrArray loops;
    utils.createBoundaryLoops(hatch(), true, false, loops);

    ASSERT_EQ(loops.size(), 2);
    EXPECT_THAT(loops[0], IsPolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, kClosedCurve));
    EXPECT_THAT(loops[1], IsCircle({7, 2.5}, 1));
    for (const OdDbEntityPtr& loop : loops) {
        EXPECT_EQ(loop->colorIndex(), kRed);
        // A null id shows that the entities are not in the database.
        EXPECT_FALSE(loop->objectId());
    }
    // One row for each entity made from an edge loop.
    EXPECT_EQ(utils.loopOwners().size(), 2);
    EXPECT_EQ(utils.primaryCache().at(hatchId).size(), 2);
}

TEST_F(HatchBoundaryEditing, PlaceTheEntitiesInTheHatchsPlane)
{
    // The plane faces down, so loop coordinates differ from world coordinates: planeToWorld takes
    // (2, 1, 0) to (-2, 1, 0).
    hatch(OdDb::kForWrite)->setNormal(-OdGeVector3d::kZAxis);
    hatch(OdDb::kForWrite)->setElevation(3);
    hatch(OdDb::kForWrite)->appendLoop(OdDbHatch::kExternal, {{0, 0}, {4, 0}, {4, 4}}, {});
    // Two bulges of 1 are two half turns, so these vertices describe a circle about (2, 1) of
    // radius 1.
    hatch(OdDb::kForWrite)->appendLoop(OdDbHatch::kOutermost, {{1, 1}, {3, 1}}, {1, 1});
    // These two lines do not close, so the entity is only checked to run from (1, 1) to (2, 2).
    hatch(OdDb::kForWrite)
        ->appendLoop(OdDbHatch::kDefault,
                     OdDbHatch::EdgeArray{new OdGeLineSeg2d({1, 1}, {2, 1}), new OdGeLineSeg2d({2, 1}, {2, 2})});
    OdDbEntityPtrArray loops;
    utils.createBoundaryLoops(hatch(), false, false, loops);

    ASSERT_EQ(loops.size(), 3);
    const OdDbPolylinePtr polyline = OdDbPolyline::cast(loops[0]);
    ASSERT_TRUE(polyline);
    EXPECT_DOUBLE_EQ(polyline->elevation(), 3);
    EXPECT_THAT(polyline->normal(), IsNear({0, 0, -1}));
    EXPECT_THAT(loops[1], IsCircle(OdGeMatrix3d::planeToWorld(-OdGeVector3d::kZAxis) * OdGePoint3d(2, 1, 0), 1));
    EXPECT_THAT(loops[2], RunsBetween(OdGeMatrix3d::planeToWorld(-OdGeVector3d::kZAxis) * OdGePoint3d(1, 1, 0),
                                      OdGeMatrix3d::planeToWorld(-OdGeVector3d::kZAxis) * OdGePoint3d(2, 2, 0)));
    // The first flag was false, so the result was not kept.
    EXPECT_TRUE(utils.primaryCache().empty());
}

TEST_F(HatchBoundaryEditing, KeepTheHatchWhileEvaluationIsSuppressedAndFollowTheEditsOnceAllowed)
{
    withLinesAndCircle();
    const std::vector<LoopShape> before = shapeOf(*hatch());
    OdDbPolyline::cast(boundaryOf()[0])->setPointAt(2, {12, 7});
    utils.evaluateObject(hatchId);
    EXPECT_EQ(shapeOf(*hatch()), before);
    // The suppressed evaluation also threw the edit away, so it is made once more below.
    EXPECT_THAT(boundaryOf()[0], IsPolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, kClosedCurve));

    OdDbPolyline::cast(boundaryOf()[0])->setPointAt(2, {12, 7});
    utils.ignoreObjectEvaluation(false);
    utils.evaluateObject(hatchId);
    // The edited polyline came from an edge loop, so it goes back as edges: its type is 1, without
    // the polyline bit 2.
    EXPECT_THAT(shapeOf(*hatch()),
                ElementsAre(LoopShape{1, {{0, 0}, {10, 0}, {12, 7}, {0, 5}}}, LoopShape{16, {{8, 2.5}}}));
    // A rebuilt hatch that is not associative has no seed points.
    EXPECT_EQ(hatch()->numSeedPoints(), 0);
}

TEST_F(HatchBoundaryEditing, ShowATwoVertexPolylineLoopOfHalfTurnsAsACircle)
{
    struct Case {
        OdGePoint2dArray vertices;
        OdGeDoubleArray bulges;
        bool circle;
    };
    // The vertices (1, 1) and (5, 1) give the centre (3, 1) and radius 2. Both bulges must be 1 in
    // size, whatever their signs; 0.5 or a third vertex leaves a polyline.
    const std::vector<Case> cases{
        {{{1, 1}, {5, 1}}, {1, 1}, true},
        {{{1, 1}, {5, 1}}, {1, -1}, true},
        {{{1, 1}, {5, 1}}, {-1, -1}, true},
        {{{1, 1}, {5, 1}}, {1, 0.5}, false},
        {{{1, 1}, {5, 1}, {3, 4}}, {1, 1, 1}, false},
    };
    for (const Case& shape : cases) {
        SCOPED_TRACE(testing::PrintToString(shape.bulges));
        const OdDbHatchPtr written = hatch(OdDb::kForWrite);
        // The first round finds no loop to remove.
        if (written->numLoops() > 0)
            written->removeLoopAt(0);
        written->appendLoop(OdDbHatch::kExternal, shape.vertices, shape.bulges);
        const OdDbEntityPtrArray loops = boundaryOf();
        ASSERT_EQ(loops.size(), 1);
        if (shape.circle) {
            EXPECT_THAT(loops[0], IsCircle({3, 1}, 2));
        } else {
            EXPECT_TRUE(OdDbPolyline::cast(loops[0]));
        }
        // A polyline loop is written back whole, so none of its entities is tied to a loop.
        EXPECT_TRUE(utils.loopOwners().empty());
        // Without this the next round would get the cached entities of this case.
        utils.removeBoundaryLoops(hatchId, false);
    }
}

TEST_F(HatchBoundaryEditing, LetGoOfTheSourcesOfARebuiltHatchButKeepItAssociative)
{
    withLinesAndCircle();
    const OdDbObjectId source = drawing.addLine({0, 0}, {10, 0});
    hatch(OdDb::kForWrite)->setAssociative(true);
    hatch(OdDb::kForWrite)->setAssocObjIdsAt(0, {source});
    // The hatch is made a reactor of its source by hand, so that the test can see the tie being
    // cut.
    source.safeOpenObject(OdDb::kForWrite)->addPersistentReactor(hatchId);
    // Fills the cache; evaluateObject is given only the id and takes the entities from there.
    boundaryOf();
    utils.ignoreObjectEvaluation(false);
    utils.evaluateObject(hatchId);

    EXPECT_FALSE(source.safeOpenObject()->hasPersistentReactor(hatchId));
    EXPECT_TRUE(hatch()->associative());
    // Unlike a hatch that is not associative, this one gets a seed point.
    ASSERT_EQ(hatch()->numSeedPoints(), 1);
    EXPECT_THAT(hatch()->getSeedPointAt(0), IsNear({0, 0}));
}

TEST_F(HatchBoundaryEditing, MakeAPolylineLoopOfACircleThatWasNoLoopOfTheHatch)
{
    withLinesAndCircle();
    OdDbEntityPtrArray loops = boundaryOf();
    loops.removeAt(1);
    // This circle was not made by the utilities and has no owner row. It is written as a polyline
    // loop of two half turns, from (5 - 2, 3) to (5 + 2, 3).
    loops.append(makeCircle({5, 3}, 2));
    utils.ignoreObjectEvaluation(false);
    utils.evaluateObject(hatchId, loops);
    EXPECT_THAT(shapeOf(*hatch()), ElementsAre(LoopShape{1, {{0, 0}, {10, 0}, {10, 5}, {0, 5}}},
                                               LoopShape{16 | 2, {{3, 3, 1}, {7, 3, 1}}}));
}

TEST_F(HatchBoundaryEditing, GroupEntitiesByTheLoopTheyWereMadeFrom)
{
    hatch(OdDb::kForWrite)
        ->appendLoop(OdDbHatch::kExternal,
                     OdDbHatch::EdgeArray{new OdGeLineSeg2d({0, 0}, {10, 0}), new OdGeCircArc2d({5, 0}, 5, 0, kPi)});
    hatch(OdDb::kForWrite)
        ->appendLoop(OdDbHatch::kOutermost,
                     OdDbHatch::EdgeArray{
                         // The elliptical arc cannot be part of a polyline, so this loop stays
                         // three entities that share loop index 1.
                         new OdGeLineSeg2d({4, 1}, {6, 1}), new OdGeLineSeg2d({6, 1}, {5, 2}),
                         new OdGeEllipArc2d({5, 1.5}, OdGeVector2d::kXAxis, OdGeVector2d::kYAxis, 0.5, 0.25, 0, kPi)});
    const OdDbEntityPtrArray loops = boundaryOf();
    ASSERT_EQ(loops.size(), 4); // the half disc joined; two lines and an ellipse
    EXPECT_EQ(utils.loopOwners().at(loops[1]).second, 1);

    // An entity that belongs to no loop splits the loop it stands in.
    const OdDbEntityPtrArray reordered{loops[0], loops[1], makeCircle({20, 20}, 1), loops[2], loops[3]};
    utils.ignoreObjectEvaluation(false);
    utils.evaluateObject(hatchId, reordered);
    const std::vector<LoopShape> shape = shapeOf(*hatch());
    ASSERT_EQ(shape.size(), 4);
    EXPECT_EQ(shape[0], (LoopShape{1, {{0, 0}, {10, 0}}}));
    // The loops do not follow the order of the entities: the circle becomes loop 1, ahead of the
    // single line that stood before it. The line and the ellipse after the circle then form the
    // loop of two edges.
    EXPECT_EQ(shape[1], (LoopShape{1 | 2, {{19, 20, 1}, {21, 20, 1}}}));
    EXPECT_EQ(shape[2].type, 16);
    EXPECT_EQ(shape[2].vertices.size(), 1);
    EXPECT_EQ(shape[3].type, 16);
    EXPECT_EQ(shape[3].vertices.size(), 2);
}

TEST_F(HatchBoundaryEditing, WriteAClosedPolylineAsAPolylineLoopWhateverLoopStoodThere)
{
    withLinesAndCircle();
    // Both old loops were edge loops, but these rectangles have no owner rows, so both results
    // carry the polyline bit.
    const OdDbEntityPtrArray loops{makeRectangle({0, 0}, {3, 3}), makeRectangle({1, 1}, {2, 2})};
    utils.ignoreObjectEvaluation(false);
    utils.evaluateObject(hatchId, loops);
    EXPECT_THAT(shapeOf(*hatch()), ElementsAre(LoopShape{1 | 2, {{0, 0}, {3, 0}, {3, 3}, {0, 3}}},
                                               LoopShape{16 | 2, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}}));
}

TEST_F(HatchBoundaryEditing, KeepTheHatchsLoopsWhenAnEditedLoopCannotBeWritten)
{
    withLinesAndCircle();
    const std::vector<LoopShape> before = shapeOf(*hatch());
    const OdDbPolylinePtr emptied = makePolyline({{0, 0}, {1, 0}});
    // Leaves the polyline without vertices, so no loop can be made from it.
    emptied->reset(false, 0);
    // The good rectangle comes first, so the test would notice if it were written before the empty
    // one failed.
    const OdDbEntityPtrArray loops{makeRectangle({0, 0}, {3, 3}), emptied};
    utils.ignoreObjectEvaluation(false);
    utils.evaluateObject(hatchId, loops);
    EXPECT_EQ(shapeOf(*hatch()), before);
}

TEST_F(HatchBoundaryEditing, LeaveTheHatchAloneWhenNoEntityGivesALoop)
{
    withLinesAndCircle();
    const std::vector<LoopShape> before = shapeOf(*hatch());
    utils.ignoreObjectEvaluation(false);
    // A single open line closes no loop, and an empty array has none to offer. Neither may strip
    // the hatch of the loops it has.
    utils.evaluateObject(hatchId, OdDbEntityPtrArray{makeLine({0, 0}, {1, 1})});
    utils.evaluateObject(hatchId, OdDbEntityPtrArray{});
    EXPECT_EQ(shapeOf(*hatch()), before);
}

TEST_F(HatchBoundaryEditing, KeepOneCacheEntryForEachHatchUntilItIsDropped)
{
    withLinesAndCircle();
    OdDbEntityPtrArray first;
    EXPECT_TRUE(utils.getBoundaryLoops(hatchId, false, first));
    OdDbEntityPtrArray second;
    // False because the entities came from the cache; the first call had to build them.
    EXPECT_FALSE(utils.getBoundaryLoops(hatchId, false, second));
    EXPECT_EQ(first[0].get(), second[0].get());

    OdDbEntityPtrArray secondary;
    // The result reports primary builds only: this call fills the secondary cache and still
    // returns false.
    EXPECT_FALSE(utils.getBoundaryLoops(hatchId, true, secondary));
    EXPECT_EQ(utils.secondaryCache().size(), 1);
    EXPECT_EQ(utils.loopOwners().size(), 2); // only the primary build owns rows
    EXPECT_FALSE(utils.getBoundaryLoops(OdDbObjectId::kNull, true, secondary));
    EXPECT_TRUE(utils.secondaryCache().empty());

    // A null id without the secondary flag drops nothing.
    utils.removeBoundaryLoops(OdDbObjectId::kNull, false);
    EXPECT_EQ(utils.primaryCache().size(), 1);
    // The entry of an associative hatch survives removeBoundaryLoops; it goes only once the hatch
    // is no longer associative.
    hatch(OdDb::kForWrite)->setAssociative(true);
    utils.removeBoundaryLoops(hatchId, false);
    EXPECT_EQ(utils.primaryCache().size(), 1);
    hatch(OdDb::kForWrite)->setAssociative(false);
    utils.removeBoundaryLoops(hatchId, false);
    EXPECT_TRUE(utils.primaryCache().empty());

    utils.ignoreObjectEvaluation(false);
    utils.getBoundaryLoops(hatchId, false, first);
    utils.getBoundaryLoops(hatchId, true, secondary);
    // A null id with the secondary flag is the full reset: both caches and the owner rows are
    // emptied, and evaluation is suppressed again.
    utils.removeBoundaryLoops(OdDbObjectId::kNull, true);
    EXPECT_TRUE(utils.isEvaluationSuppressed());
    EXPECT_TRUE(utils.primaryCache().empty());
    EXPECT_TRUE(utils.secondaryCache().empty());
    EXPECT_TRUE(utils.loopOwners().empty());
}

TEST_F(HatchBoundaryEditing, RefuseAnObjectThatIsNoEntity)
{
    OdDbEntityPtrArray loops;
    // The layer table is a database object but not an entity, so the request throws instead of
    // returning an empty result.
    EXPECT_THROW(utils.getBoundaryLoops(database()->getLayerTableId(), false, loops), OdError);
}

} // namespace
