/*
 * Checks how CLuHatchLoopUtils writes HatchLoop records into a hatch. AppendLoops works out from
 * the extents of the records which loop lies inside which, gives each its level and empties the
 * list; AppendLoop writes one record at a level that the caller names. The tests build records
 * from rectangles, loose edges or drawing objects, then read the hatch back through loopsOf, which
 * pairs each loop's type with its box. The types are sums of bits: external 1, polyline 2, derived
 * 4, text box 8 and outermost 16.
 */
#include "boundary/hatch/LuHatchLoopUtils.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "sdk/geometry/OdGeNurbCurve2d.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

#include <algorithm>

namespace {

using namespace testing;

// The type replaces the default and is not added to it, so a caller that passes its own has to
// include the polyline bit.
HatchLoop polylineRecord(const TestPoint& corner, const TestPoint& opposite, int type = OdDbHatch::kPolyline)
{
    HatchLoop record;
    record.polyline = makeRectangle(corner, opposite);
    record.loopType = type;
    return record;
}

// The box is 3d, lying at height 0, so that it can be compared with the 3d points of the tests.
struct Written {
    int type = 0;
    OdGeExtents3d box;
};

/// The loops of the hatch, with the box of each.
std::vector<Written> loopsOf(const OdDbHatch& hatch)
{
    std::vector<Written> loops;
    for (int loop = 0; loop < hatch.numLoops(); ++loop) {
        OdGeExtents2d box;
        // The hatch has one getLoopAt for vertices and bulges and another for edges, and the
        // polyline bit tells which of them fits the loop.
        if (hatch.loopTypeAt(loop) & OdDbHatch::kPolyline) {
            OdGePoint2dArray vertices;
            OdGeDoubleArray bulges;
            hatch.getLoopAt(loop, vertices, bulges);
            box = CLuHatchLoopUtils().calculateExtents(vertices, bulges);
        } else {
            OdDbHatch::EdgeArray edges;
            hatch.getLoopAt(loop, edges);
            box = CLuHatchLoopUtils().calculateExtents(edges);
        }
        loops.push_back({hatch.loopTypeAt(loop), {OdGePoint3d(box.minPoint()), OdGePoint3d(box.maxPoint())}});
    }
    return loops;
}

// Finds a loop by its lower left corner, because the writer may store loops in another order than
// the records came in. Gives -1 if no loop starts there, and the first match if several do.
int typeOfLoopAt(const OdDbHatch& hatch, const TestPoint& corner)
{
    for (const Written& loop : loopsOf(hatch)) {
        if (loop.box.minPoint().isEqualTo(corner))
            return loop.type;
    }
    return -1;
}

TEST(HatchLoopWriter, NestBoxesInWhicheverOrderTheyCome)
{
    const std::vector<TestPoint> corners{{0, 0}, {5, 5}, {10, 10}, {12, 12}};
    // Has to start sorted: next_permutation then visits all 24 orders and reports false when it
    // returns to this one.
    std::vector<int> order{0, 1, 2, 3};
    do {
        std::vector<HatchLoop> records;
        // The opposite corner mirrors the first in a square of 30, so corner 5 goes with 25 and
        // corner 10 with 20. Each box then lies wholly inside the one before.
        for (const int box : order)
            records.push_back(polylineRecord(corners[box], {30.0 - corners[box].x, 30.0 - corners[box].y}));
        const OdDbHatchPtr hatch = OdDbHatch::createObject();
        EXPECT_EQ(CLuHatchLoopUtils().AppendLoops(hatch, records), 0);
        // The writer consumes the records, so the list must be built again for each order.
        EXPECT_TRUE(records.empty());
        EXPECT_EQ(hatch->numLoops(), 4);
        // Each of these polyline loops brings a seed point, although none of them is derived.
        EXPECT_EQ(hatch->numSeedPoints(), 4);
        // The outer box is external, 1 + 2 = 3. The first island is outermost, 16 + 2 = 18.
        // Whatever lies deeper keeps the polyline bit alone, 2.
        EXPECT_EQ(typeOfLoopAt(*hatch, corners[0]), 3);
        EXPECT_EQ(typeOfLoopAt(*hatch, corners[1]), 18);
        EXPECT_EQ(typeOfLoopAt(*hatch, corners[2]), 2);
        EXPECT_EQ(typeOfLoopAt(*hatch, corners[3]), 2);
    } while (std::ranges::next_permutation(order).found);
}

TEST(HatchLoopWriter, LetLoopsThatHoldNoOtherStandSideBySide)
{
    // The third box overlaps the other two but lies inside neither, and overlap is not nesting, so
    // all three are external.
    std::vector<HatchLoop> records{polylineRecord({0, 0}, {4, 4}), polylineRecord({10, 0}, {14, 4}),
                                   polylineRecord({2, 2}, {12, 3})};
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    CLuHatchLoopUtils().AppendLoops(hatch, records);
    EXPECT_THAT(loopsOf(*hatch), Each(Field(&Written::type, 3)));
}

TEST(HatchLoopWriter, MakeTheLaterOfTwoEqualLoopsTheOuterOne)
{
    // The second box is 1e-12 taller. That is too little to count as larger, but enough to
    // recognise it by afterwards.
    std::vector<HatchLoop> records{polylineRecord({0, 0}, {4, 4}), polylineRecord({0, 0}, {4, 4 + 1e-12})};
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    CLuHatchLoopUtils().AppendLoops(hatch, records);
    ASSERT_EQ(hatch->numLoops(), 2);
    EXPECT_EQ(hatch->loopTypeAt(0), 3);
    EXPECT_EQ(hatch->loopTypeAt(1), 18);
    // The check is finer than the 1e-12 between the boxes, so only the later record can pass as
    // the first loop. Doubles near 4 are about 9e-16 apart, which leaves room for it.
    EXPECT_NEAR(loopsOf(*hatch)[0].box.maxPoint().y, 4 + 1e-12, 1e-15);
}

TEST(HatchLoopWriter, CountARecordWithoutExtentsInsideTheOthers)
{
    // Has neither polyline nor edges, so its box is not valid.
    HatchLoop nothing;
    nothing.loopType = OdDbHatch::kExternal;
    std::vector<HatchLoop> records{nothing, polylineRecord({0, 0}, {4, 4}), nothing};
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    CLuHatchLoopUtils().AppendLoops(hatch, records);
    // The blank records are not written. Placed before and after the rectangle, they also must not
    // push it down a level: it stays external.
    ASSERT_EQ(hatch->numLoops(), 1);
    EXPECT_EQ(hatch->loopTypeAt(0), OdDbHatch::kExternal | OdDbHatch::kPolyline);
}

TEST(HatchLoopWriter, ClearTheTextAndOuterBitsThatAHatchWithoutSourcesCannotUse)
{
    // The 17 sets both the external and the outermost bit. Nesting decides which of the two a loop
    // gets, so the inner one ends with outermost alone, and the outer one loses its text box bit.
    std::vector<HatchLoop> records{polylineRecord({0, 0}, {10, 10}, OdDbHatch::kPolyline | OdDbHatch::kTextbox),
                                   polylineRecord({2, 2}, {4, 4}, OdDbHatch::kPolyline | 17)};
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    CLuHatchLoopUtils().AppendLoops(hatch, records);
    EXPECT_EQ(typeOfLoopAt(*hatch, {0, 0}), OdDbHatch::kExternal | OdDbHatch::kPolyline);
    EXPECT_EQ(typeOfLoopAt(*hatch, {2, 2}), OdDbHatch::kOutermost | OdDbHatch::kPolyline);
}

TEST(HatchLoopWriter, GiveTheHatchCopiesOfTheEdges)
{
    // These curves live on the stack, while a hatch deletes the edges it holds. Handing over their
    // addresses would end in deleting them, hence the copies checked below.
    OdGeLineSeg2d bottom({0, 0}, {4, 0});
    // Runs from (4,0) over (2,2) to (0,0) and so closes the loop that the line begins.
    OdGeCircArc2d top({2, 0}, 2, 0, kPi);
    HatchLoop record;
    record.edges = {&bottom, &top};
    record.loopType = OdDbHatch::kDefault;
    std::vector<HatchLoop> records{record};
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    EXPECT_EQ(CLuHatchLoopUtils().AppendLoop(hatch, records[0], CLuHatchLoopUtils::kOuter),
              CLuHatchLoopUtils::kWritten);

    OdDbHatch::EdgeArray edges;
    hatch->getLoopAt(0, edges);
    ASSERT_EQ(edges.size(), 2);
    EXPECT_NE(edges[0], &bottom);
    EXPECT_NE(edges[1], &top);
    EXPECT_THAT(edges[1]->endPoint(), IsNear({0, 0}));
    // The record names no kind at all; the external bit comes from the level kOuter.
    EXPECT_EQ(hatch->loopTypeAt(0), OdDbHatch::kExternal);
    // A loop of edges that is not derived gets no seed point, unlike the polyline loops above.
    EXPECT_EQ(hatch->numSeedPoints(), 0);
}

// A hatch keeps one seed point for each derived loop, in their order: a derived loop of edges brings its own.
TEST(HatchLoopWriter, GiveADerivedLoopOfEdgesItsSeedPoint)
{
    OdGeLineSeg2d bottom({0, 0}, {4, 0});
    OdGeCircArc2d top({2, 0}, 2, 0, kPi);
    HatchLoop record;
    record.edges = {&bottom, &top};
    record.loopType = OdDbHatch::kDerived | OdDbHatch::kTextbox;
    // Lies inside the half disc, which is 2 high above its middle.
    record.seedPoint = {2, 1};
    std::vector<HatchLoop> records{record};
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    CLuHatchLoopUtils().AppendLoops(hatch, records);

    ASSERT_EQ(hatch->numLoops(), 1);
    EXPECT_EQ(hatch->loopTypeAt(0), OdDbHatch::kExternal | OdDbHatch::kDerived) << "the record's other bits stay out";
    ASSERT_EQ(hatch->numSeedPoints(), 1);
    EXPECT_THAT(hatch->getSeedPointAt(0), IsNear({2, 1}));
}

TEST(HatchLoopWriter, RefuseAPolylineRecordWithoutItsPolylineUnlessEdgesStandIn)
{
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    HatchLoop empty;
    empty.loopType = OdDbHatch::kPolyline;
    // The polyline bit is set but there is neither a polyline nor an edge to write. The result
    // says so, and the hatch is left without a loop.
    EXPECT_EQ(CLuHatchLoopUtils().AppendLoop(hatch, empty, CLuHatchLoopUtils::kOuter), CLuHatchLoopUtils::kNotWritten);
    EXPECT_EQ(hatch->numLoops(), 0);

    OdGeCircArc2d circle({0, 0}, 1);
    HatchLoop withEdges;
    withEdges.loopType = OdDbHatch::kPolyline;
    withEdges.edges = {&circle};
    EXPECT_EQ(CLuHatchLoopUtils().AppendLoop(hatch, withEdges, CLuHatchLoopUtils::kOuter), CLuHatchLoopUtils::kWritten);
    // Written as edges, the loop loses the polyline bit of its record. Had the bit stayed, readers
    // would ask for vertices that are not there.
    EXPECT_EQ(hatch->loopTypeAt(0), OdDbHatch::kExternal);
}

TEST(HatchLoopWriter, MeasureEdgesAndBulgedVertices)
{
    OdGeLineSeg2d line({0, 0}, {2, 1});
    OdGeKnotVector knots(OdGeDoubleArray{0, 0, 0, 1, 1, 1});
    OdGeNurbCurve2d spline(2, knots, {{0, 0}, {1, 5}, {2, 0}});
    CLuHatchLoopUtils utils;
    // A null edge in the list is skipped.
    const OdGeExtents2d ofLine = utils.calculateExtents({&line, nullptr});
    EXPECT_THAT(ofLine.minPoint(), IsNear({0, 0}));
    EXPECT_THAT(ofLine.maxPoint(), IsNear({2, 1}));
    // The box is that of the control points and not of the curve, which rises only to 2.5. The
    // extents of a spline may thus be too large.
    EXPECT_THAT(utils.calculateExtents({&spline}).maxPoint(), IsNear({2, 5}));
    // No edges give extents that are not valid, so they need a check before their corners are
    // used.
    EXPECT_FALSE(utils.calculateExtents({}).isValidExtents());

    // Two half turns over a chord of 2 make a circle of radius 1 around (1,0). Its box reaches y =
    // -1 and y = 1, although both vertices have y = 0.
    const OdGeExtents2d circle = utils.calculateExtents({{0, 0}, {2, 0}}, {1.0, 1.0});
    EXPECT_THAT(circle.minPoint(), IsNear({0, -1}));
    EXPECT_THAT(circle.maxPoint(), IsNear({2, 1}));
    // An empty bulge list means straight sides.
    const OdGeExtents2d flat = utils.calculateExtents({{0, 0}, {2, 0}}, {});
    EXPECT_THAT(flat.maxPoint(), IsNear({2, 0}));
}

class HatchLoopWriterInDrawing : public WorkbenchTest {
protected:
    OdDbObjectId addText(const TestPoint& at)
    {
        const OdDbTextPtr text = OdDbText::createObject();
        text->setPosition(at);
        text->setHeight(1);
        text->setTextString("Note");
        return drawing.add(text);
    }
};

TEST_F(HatchLoopWriterInDrawing, BoxEveryTextOfADerivedLoopInsteadOfTheLoop)
{
    HatchLoop record = polylineRecord({0, 0}, {20, 20}, OdDbHatch::kPolyline | OdDbHatch::kDerived);
    const OdDbObjectId line = drawing.addLine({0, 0}, {20, 0});
    const OdDbObjectId erased = drawing.addLine({0, 20}, {20, 20});
    OdDbEntityPtr(erased.safeOpenObject(OdDb::kForWrite))->erase();
    // Two live texts, a live line and an erased one: the ids among which the writer has to tell
    // texts from other sources.
    record.objectIds = {addText({2, 2}), erased, line, addText({2, 10})};

    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    drawing.add(hatch);
    EXPECT_EQ(CLuHatchLoopUtils().AppendLoop(hatch, record, CLuHatchLoopUtils::kOuter), CLuHatchLoopUtils::kWritten);
    // One box for each text. The 20 by 20 polyline is not written, the derived bit goes with it,
    // and so there is no seed point either.
    ASSERT_EQ(hatch->numLoops(), 2);
    EXPECT_EQ(hatch->loopTypeAt(0), OdDbHatch::kExternal | OdDbHatch::kTextbox);
    EXPECT_EQ(hatch->loopTypeAt(1), OdDbHatch::kExternal | OdDbHatch::kTextbox);
    EXPECT_EQ(hatch->numSeedPoints(), 0);
    // AppendLoop changes the record: the erased id is taken out of the four, while the line stays
    // although it adds no box.
    EXPECT_EQ(record.objectIds.size(), 3);

    // One text is enough to stand for the loop.
    HatchLoop single = polylineRecord({0, 0}, {20, 20}, OdDbHatch::kPolyline | OdDbHatch::kDerived);
    single.objectIds = {line, addText({2, 2})};
    const OdDbHatchPtr another = OdDbHatch::createObject();
    drawing.add(another);
    CLuHatchLoopUtils().AppendLoop(another, single, CLuHatchLoopUtils::kFirstIsland);
    ASSERT_EQ(another->numLoops(), 1);
    // The text box takes the level of the call, here the first island, so the bit is outermost and
    // not external.
    EXPECT_EQ(another->loopTypeAt(0), OdDbHatch::kOutermost | OdDbHatch::kTextbox);
    EXPECT_EQ(another->numSeedPoints(), 0);
}

TEST_F(HatchLoopWriterInDrawing, DropTheErasedSourcesOfADerivedLoopThatAHatchFollows)
{
    HatchLoop record = polylineRecord({0, 0}, {20, 20}, OdDbHatch::kPolyline | OdDbHatch::kDerived);
    const OdDbObjectId kept = drawing.addLine({0, 0}, {20, 0});
    const OdDbObjectId erased = drawing.addLine({0, 20}, {20, 20});
    OdDbEntityPtr(erased.safeOpenObject(OdDb::kForWrite))->erase();
    record.objectIds = {erased, kept};

    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    drawing.add(hatch);
    // The hatch now follows its sources, so their ids are stored with the loop and have to be live
    // ones.
    hatch->setAssociative(true);
    CLuHatchLoopUtils().AppendLoop(hatch, record, CLuHatchLoopUtils::kFirstIsland);
    ASSERT_EQ(hatch->numLoops(), 1);
    // With no text among the sources the loop stays derived and keeps its polyline.
    EXPECT_EQ(hatch->loopTypeAt(0), OdDbHatch::kOutermost | OdDbHatch::kPolyline | OdDbHatch::kDerived);
    const OdGeExtents3d box = loopsOf(*hatch)[0].box;
    EXPECT_TRUE(box.minPoint().isEqualTo({0, 0, 0}) && box.maxPoint().isEqualTo({20, 20, 0}))
        << "the polyline's outline";
    OdDbObjectIdArray sources;
    hatch->getAssocObjIdsAt(0, sources);
    EXPECT_THAT(sources, ElementsAre(kept));
    // A derived loop needs its seed point, or those of later loops would be counted wrongly.
    EXPECT_EQ(hatch->numSeedPoints(), 1);
}

} // namespace
