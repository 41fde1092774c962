/*
 * Turns hand-made snap records into stored point references with Calculator::fillPointRef, then
 * checks both what was stored and what it evaluates to. The fixture's snapped() builds the record,
 * filled() converts it or gives null when it is refused, and the inherited evaluate() works the
 * point out again from the reference and the present geometry. The fixture leaves the base class's
 * default in force, so no follower is installed: where a test edits an entity after filling, the
 * new point comes from evaluation alone. Segment indices in the geometry calls start at 0, while
 * edge markers start at 1, so segment 2 is stored as edge 3.
 */
#include "library/dimensions/AssociationTest.h"

#include "kernel/geometry/LuGeomUtils.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/solids/OdDb3dSolid.h"
#include "sdk/entities/surfaces/OdDbPoint.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeConstants.h"

namespace {

using namespace testing;

// Each test runs on a fresh fixture, so one that edits the shared polyline does not disturb the
// others.
class AssociationReferences : public AssociationTest {
protected:
    /// The record of a point snapped on the entity at the end of the path.
    static Calculator::CAssocPointInfo snapped(OdDb::OsnapMode mode, const OdDbObjectIdArray& path,
                                               const TestPoint& point, OdGsMarker marker = 0)
    {
        Calculator::CAssocPointInfo info;
        info.m_osnapMode = mode;
        info.m_mainEntity.objectIds() = path;
        // Marker 0 means that no edge was picked and leaves the sub-entity at its default;
        // fillPointRef then has to find the segment from the point, as most polyline cases here
        // expect.
        if (marker)
            info.m_mainEntity.subentId() = OdDbSubentId(OdDb::kEdgeSubentType, marker);
        // The transform is taken from the same path as the ids, so a point inside nested blocks is
        // recorded with the placements that lead to it. This runs for an empty path too, before
        // fillPointRef has a chance to refuse the record.
        info.m_mainEntity.m_transform = CLuGeomUtils::GetTransform(path);
        info.m_point = point;
        return info;
    }

    /// A new reference filled from the record; null when it was refused.
    static OdDbOsnapPointRefPtr filled(const Calculator::CAssocPointInfo& info, OdDbOsnapPointRefPtr lastRef = {})
    {
        // fillPointRef works on an object that already exists and reports refusal by returning
        // false; turning that into null lets a test check for refusal and read the result through
        // one value.
        OdDbOsnapPointRefPtr reference = OdDbOsnapPointRef::createObject();
        return Calculator::fillPointRef(reference, info, lastRef) ? reference : nullptr;
    }

    // Four segments over five vertices: 0 runs along y = 0, 1 goes up x = 10, 2 is a half circle
    // about (5, 10) with radius 5 that passes over (5, 15), and 3 goes up x = 0 from 10 to 20.
    // Many expected numbers below depend on this shape, so a changed vertex means working them out
    // again.
    const OdDbObjectId polyline = drawing.add(makePolyline({{0, 0}, {10, 0}, {10, 10, 1}, {0, 10}, {0, 20}}));
};

// One row of the end-point table: the mode and point that go in, then the mode, one-based edge and
// parameter that must be stored. The stored mode can differ from the picked one.
struct PolylineEnd {
    OdDb::OsnapMode picked;
    TestPoint point;
    OdDb::OsnapMode stored;
    OdGsMarker edge;
    double param;
};

TEST_F(AssociationReferences, NameAPolylinesEndByTheSegmentThatEndsOrStartsThere)
{
    // Ends of straight segments are expected at parameter 1.0, but the one on the arc segment is
    // compared with an angle, so it is read from the arc itself instead of being written as a
    // number.
    const double arcStart = [&] {
        OdGeCircArc3d arc;
        read<OdDbPolyline>(polyline)->getArcSegAt(2, arc);
        return arc.startAng();
    }();
    // (10, 0) belongs to two segments, and the mode decides between them: End names edge 1, which
    // ends there, at parameter 1, and Start names edge 2, which begins there, at parameter 0. No
    // segment ends at (0, 0), so End is stored there as the Start of edge 1.
    for (const auto& [picked, point, stored, edge, param] : std::vector<PolylineEnd>{
             {OdDb::kOsModeEnd, {10, 0}, OdDb::kOsModeEnd, 1, 1.0},
             {OdDb::kOsModeEnd, {0, 0}, OdDb::kOsModeStart, 1, 0.0},
             {OdDb::kOsModeStart, {10, 0}, OdDb::kOsModeStart, 2, 0.0},
             {OdDb::kOsModeEnd, {0, 10}, OdDb::kOsModeEnd, 3, arcStart},
             {OdDb::kOsModeEnd, {0, 20}, OdDb::kOsModeEnd, 4, 1.0},
         }) {
        const OdDbOsnapPointRefPtr reference = filled(snapped(picked, {polyline}, point));
        ASSERT_TRUE(reference) << point.x << "," << point.y;
        EXPECT_EQ(reference->osnapType(), stored) << point.x << "," << point.y;
        EXPECT_EQ(reference->mainEntity().subentId(), OdDbSubentId(OdDb::kEdgeSubentType, edge));
        EXPECT_DOUBLE_EQ(reference->nearPointParam(), param);
        // The picked point is not copied into the reference, which keeps the origin; the position
        // must come from the mode, edge and parameter.
        EXPECT_EQ(reference->point(), OdGePoint3d::kOrigin);
    }
}

// A round trip: each point is put into a reference and must come out of evaluate() again. As the
// reference holds the entity, mode, edge and parameter, a wrong segment or a parameter measured in
// the wrong direction shows up as a different point.
TEST_F(AssociationReferences, GiveBackThePointTheyWereFilledFrom)
{
    const OdDbObjectId line = drawing.addLine({1, 1}, {9, 5});
    const OdDbObjectId arc = drawing.add(makeArc({0, 0}, 4, 0.2, 2.5));
    const OdDbObjectId circle = drawing.add(makeCircle({20, 0}, 3));
    const OdDbObjectId block = drawing.addBlock("B");
    const OdDbObjectId inner = drawing.addLine({0, 0}, {2, 0}, block);
    const OdDbBlockReferencePtr placed = OdDbBlockReference::createObject();
    placed->setBlockTableRecord(block);
    placed->setPosition({30, 30, 0});
    // The quarter turn makes a skipped rotation visible: the inner line's end (2, 0) turns to (0,
    // 2) and lands at (30, 32), where moving alone would give (32, 30).
    placed->setRotation(kHalfPi);
    const OdDbObjectId reference = drawing.add(placed);
    // Its arc segment runs clockwise, from (10, 10) down round to (0, 10).
    const OdDbObjectId clockwise = drawing.add(makePolyline({{0, 0}, {10, 0}, {10, 10, -1}, {0, 10}}));
    // And this one's from (24, 0) down round to (28, 0), starting at a half turn.
    const OdDbObjectId below = drawing.add(makePolyline({{20, 0}, {24, 0, 1}, {28, 0}}));
    const OdDbPointPtr node = OdDbPoint::createObject();
    node->setPosition({3, 4, 0});
    const OdDbObjectId point = drawing.add(node);

    // The path runs from the outermost block reference to the entity, and the point is in drawing
    // coordinates, after all placements. The marker stays 0 unless the row says which edge was
    // picked.
    struct Case {
        OdDb::OsnapMode mode;
        OdDbObjectIdArray path;
        TestPoint point;
        OdGsMarker marker = 0;
    };
    // The Near rows on arcs cover the cases where an angle can go astray: a counter-clockwise arc
    // at angle 2.0, a clockwise one at -1.0, and one that starts at a half turn and is picked at
    // its lowest point, (26, -2).
    for (const auto& [mode, path, point, marker] : std::vector<Case>{
             {OdDb::kOsModeEnd, {line}, {9, 5}},
             {OdDb::kOsModeEnd, {line}, {1, 1}},
             {OdDb::kOsModeStart, {arc}, {4 * std::cos(0.2), 4 * std::sin(0.2)}},
             {OdDb::kOsModeMid, {line}, {5, 3}},
             {OdDb::kOsModeNear, {line}, {3, 2}},
             {OdDb::kOsModeNear, {arc}, {4 * std::cos(1.0), 4 * std::sin(1.0)}},
             {OdDb::kOsModeQuad, {circle}, {20, 3}},
             {OdDb::kOsModeCen, {circle}, {20, 0}},
             {OdDb::kOsModeEnd, {polyline}, {10, 10}},
             {OdDb::kOsModeMid, {polyline}, {10, 5}, 2},
             {OdDb::kOsModeNear, {polyline}, {5 + 5 * std::cos(2.0), 10 + 5 * std::sin(2.0)}},
             {OdDb::kOsModeEnd, {reference, inner}, {30, 32}},
             {OdDb::kOsModeNear, {reference, inner}, {30, 31}},
             {OdDb::kOsModeEnd, {clockwise}, {0, 10}},
             {OdDb::kOsModeStart, {clockwise}, {10, 10}},
             {OdDb::kOsModeNear, {clockwise}, {5 + 5 * std::cos(-1.0), 10 + 5 * std::sin(-1.0)}},
             {OdDb::kOsModeNear, {below}, {26, -2}},
             {OdDb::kOsModeEnd, {point}, {3, 4}},
         }) {
        const OdDbOsnapPointRefPtr stored = filled(snapped(mode, path, point, marker));
        ASSERT_TRUE(stored) << mode << " at " << point.x << "," << point.y;
        EXPECT_THAT(evaluate(stored), Optional(IsNear(point))) << mode << " at " << point.x << "," << point.y;
    }
}

// A line in a block placed, turned, inside another block that is placed and turned: the inner placement acts first.
TEST_F(AssociationReferences, PlaceAPointInNestedBlocksByTheInnerPlacementFirst)
{
    // Places a block with a quarter turn; without an owner the reference goes where drawing.add
    // puts it by default, which the outer block here relies on.
    const auto placed = [&](OdDbObjectId block, const TestPoint& at, OdDbObjectId owner = {}) {
        const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(block);
        reference->setPosition({at.x, at.y, 0});
        reference->setRotation(kHalfPi);
        return drawing.add(reference, owner);
    };
    const OdDbObjectId inner = drawing.addBlock("Inner");
    const OdDbObjectId line = drawing.addLine({0, 0}, {2, 0}, inner);
    const OdDbObjectId outer = drawing.addBlock("Outer");
    const OdDbObjectId innerReference = placed(inner, {5, 0}, outer);
    const OdDbObjectId outerReference = placed(outer, {30, 30});
    // Outermost first, the order in which the transforms are multiplied. Taken the other way
    // round, (2, 0) would go to (30, 32) and then to (-27, 30).
    const OdDbObjectIdArray path{outerReference, innerReference, line};

    // (2, 0) goes to (5, 2) in the outer block, and on to (28, 35) in the drawing.
    EXPECT_THAT(CLuGeomUtils::GetTransform(path) * OdGePoint3d(2, 0, 0), IsNear({28, 35}));
    const OdDbOsnapPointRefPtr stored = filled(snapped(OdDb::kOsModeEnd, path, {28, 35}));
    ASSERT_TRUE(stored);
    EXPECT_THAT(evaluate(stored), Optional(IsNear({28, 35})));
}

TEST_F(AssociationReferences, KeepAPointOnTheEdgeOfASolidWhereItWasPicked)
{
    const OdDb3dSolidPtr box = OdDb3dSolid::createObject();
    box->createBox(4, 4, 4);
    const OdDbObjectId solid = drawing.add(box);
    const OdDbEntity::Edge edge = read<OdDb3dSolid>(solid)->edges().at(3);
    const OdGeCurve3d& curve = *edge.curve;
    const double start = curve.interval().lowerBound();
    // Three tenths along the parameter range is neither an end nor the middle, so only a stored
    // parameter on the right edge can give the point back.
    const OdGePoint3d picked = curve.evalPoint(start + 0.3 * (curve.interval().upperBound() - start));

    const OdDbOsnapPointRefPtr stored = filled(snapped(OdDb::kOsModeNear, {solid}, picked, edge.marker));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->mainEntity().subentId(), OdDbSubentId(OdDb::kEdgeSubentType, edge.marker));
    EXPECT_THAT(evaluate(stored), Optional(IsNear(picked)));
    // The reference is not filled again after the move; it must find the same edge by its marker
    // and give the point 10 further along x.
    write<OdDbEntity>(solid)->transformBy(OdGeMatrix3d::translation({10, 0, 0}));
    EXPECT_THAT(evaluate(stored), Optional(IsNear(picked + OdGeVector3d(10, 0, 0))));
}

// On a line the picked point outweighs the picked mode: End at the first point is stored as Start,
// and Start at the last point as End. A point entity takes End as Node and refuses Start.
TEST_F(AssociationReferences, StoreWhichEndOfACurveWasPicked)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    EXPECT_EQ(filled(snapped(OdDb::kOsModeEnd, {line}, {0, 0}))->osnapType(), OdDb::kOsModeStart);
    EXPECT_EQ(filled(snapped(OdDb::kOsModeStart, {line}, {10, 0}))->osnapType(), OdDb::kOsModeEnd);
    EXPECT_EQ(filled(snapped(OdDb::kOsModeEnd, {line}, {10, 0}))->osnapType(), OdDb::kOsModeEnd);

    const OdDbPointPtr dot = OdDbPoint::createObject();
    dot->setPosition({3, 3, 0});
    const OdDbObjectId point = drawing.add(dot);
    EXPECT_EQ(filled(snapped(OdDb::kOsModeEnd, {point}, {3, 3}))->osnapType(), OdDb::kOsModeNode);
    EXPECT_FALSE(filled(snapped(OdDb::kOsModeStart, {point}, {3, 3})));
    for (const OdDb::OsnapMode refused : {OdDb::kOsModeNode, OdDb::kOsModeIns, OdDb::kOsModeApint, OdDb::kOsModePar})
        EXPECT_FALSE(filled(snapped(refused, {line}, {5, 0}))) << refused;
    EXPECT_FALSE(filled(snapped(OdDb::kOsModeEnd, {}, {5, 0})));
}

// Node and Ins are refused on a line but kept on a block reference, and End is not turned into
// Start or Node there. The parameter stays 0.
TEST_F(AssociationReferences, KeepAnySnapOnABlockReferenceAsItIs)
{
    const OdDbObjectId block = drawing.addBlock("B");
    const OdDbBlockReferencePtr placed = OdDbBlockReference::createObject();
    placed->setBlockTableRecord(block);
    const OdDbObjectId reference = drawing.add(placed);
    for (const OdDb::OsnapMode mode : {OdDb::kOsModeNode, OdDb::kOsModeIns, OdDb::kOsModeEnd}) {
        const OdDbOsnapPointRefPtr stored = filled(snapped(mode, {reference}, {0, 0}));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->osnapType(), mode);
        EXPECT_EQ(stored->nearPointParam(), 0);
    }
}

TEST_F(AssociationReferences, NameTheArcSegmentOfACentre)
{
    // The arc is segment 2, so its edge index is 3.
    EXPECT_EQ(filled(snapped(OdDb::kOsModeCen, {polyline}, {5, 10}))->mainEntity().subentId().index(), 3);
    EXPECT_THAT(evaluate(filled(snapped(OdDb::kOsModeCen, {polyline}, {5, 10}))), Optional(IsNear({5, 10})));
    // Where no arc segment has its centre the index runs past the last segment, round to the first, which is
    // straight and has no centre.
    const OdDbOsnapPointRefPtr nowhere = filled(snapped(OdDb::kOsModeCen, {polyline}, {50, 50}));
    EXPECT_EQ(nowhere->mainEntity().subentId().index(), 6);
    EXPECT_EQ(evaluate(nowhere), std::nullopt);
}

TEST_F(AssociationReferences, NameBothSegmentsWhereAPolylineMeetsItself)
{
    // Segments 1 and 2 meet at (10, 10), and the snap was taken on segment 1.
    Calculator::CAssocPointInfo info = snapped(OdDb::kOsModeIntersec, {polyline}, {10, 10}, 2);
    // Only the id is given for the second entity, without an edge, so the segment on that side has
    // to be found from the point.
    info.m_intersectEntity.objectIds().append(polyline);
    const OdDbOsnapPointRefPtr stored = filled(info);
    ASSERT_TRUE(stored);
    // At the shared vertex the picked edge 2 ends up on the intersecting side and the arc, edge 3,
    // becomes the main one. At the true crossing below, the picked edge 1 stays the main one.
    EXPECT_EQ(stored->mainEntity().subentId().index(), 3);
    EXPECT_EQ(stored->intersectEntity().subentId().index(), 2);
    EXPECT_THAT(stored->intersectEntity().objectIds(), ElementsAre(polyline));
    EXPECT_THAT(evaluate(stored), Optional(IsNear({10, 10})));

    // Where it crosses itself, along its first segment and down its last, the second entity is the last segment.
    const OdDbObjectId crossing = drawing.add(makePolyline({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, -5}}));
    Calculator::CAssocPointInfo passes = snapped(OdDb::kOsModeIntersec, {crossing}, {5, 0}, 1);
    passes.m_intersectEntity.objectIds().append(crossing);
    const OdDbOsnapPointRefPtr across = filled(passes);
    ASSERT_TRUE(across);
    EXPECT_EQ(across->mainEntity().subentId().index(), 1);
    EXPECT_EQ(across->intersectEntity().subentId().index(), 4);
    EXPECT_THAT(evaluate(across), Optional(IsNear({5, 0})));
    // The last segment now runs from (5, 5) to (7, -5) and meets y = 0 halfway, at x = 6, so the
    // crossing is worked out anew from the two stored edges.
    write<OdDbPolyline>(crossing)->setPointAt(4, {7, -5});
    EXPECT_THAT(evaluate(across), Optional(IsNear({6, 0})));

    // A crossing with nothing on the other side names only the main entity.
    const OdDbOsnapPointRefPtr alone = filled(snapped(OdDb::kOsModeIntersec, {polyline}, {5, 0}));
    EXPECT_EQ(alone->osnapType(), OdDb::kOsModeIntersec);
    EXPECT_TRUE(alone->intersectEntity().objectIds().empty());
}

TEST_F(AssociationReferences, NameTheSegmentOfAPolylineThatALineCrosses)
{
    // The right end of this line also touches the top of the arc segment at (5, 15), so the two
    // entities meet twice and the reference must keep to the meeting at the picked point.
    const OdDbObjectId line = drawing.addLine({-5, 15}, {5, 15});
    Calculator::CAssocPointInfo info = snapped(OdDb::kOsModeIntersec, {line}, {0, 15});
    info.m_intersectEntity.objectIds().append(polyline);
    const OdDbOsnapPointRefPtr stored = filled(info);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->intersectEntity().subentId().index(), 4);
    EXPECT_THAT(evaluate(stored), Optional(IsNear({0, 15})));

    // Its last segment moved aside, the crossing goes with it, not to the polyline's first segment.
    write<OdDbPolyline>(polyline)->setPointAt(4, {3, 20});
    // The segment from (0, 10) to (3, 20) is at x = 1.5 when it reaches y = 15.
    EXPECT_THAT(evaluate(stored), Optional(IsNear({1.5, 15})));
}

TEST_F(AssociationReferences, RememberWhatAPerpendicularWasDrawnFrom)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    // Without a last-point kind in the record there is nothing to draw the perpendicular from, and
    // the reference is still filled, with a null last reference.
    Calculator::CAssocPointInfo info = snapped(OdDb::kOsModePerp, {line}, {4, 0});
    EXPECT_FALSE(filled(info)->lastPointRef());

    info.m_lastPoint = {4, 7, 0};
    // The kind makes the last point count; fillPointRef then makes a reference of its own that
    // holds (4, 7) directly, unlike the filled references above, whose point stays at the origin.
    info.m_lastPointKind = Calculator::CAssocPointInfo::kHasLastPoint;
    const OdDbOsnapPointRefPtr stored = filled(info);
    ASSERT_TRUE(stored->lastPointRef());
    EXPECT_THAT(stored->lastPointRef()->point(), IsNear({4, 7}));
    EXPECT_THAT(evaluate(stored), Optional(IsNear({4, 0})));

    const OdDbOsnapPointRefPtr given = snap(OdDb::kOsModeEnd, {line});
    // The record still carries its own last point here, so this also shows that a reference passed
    // in takes precedence and is itself kept, not replaced by a new one.
    EXPECT_EQ(filled(info, given)->lastPointRef(), given);
}

} // namespace
