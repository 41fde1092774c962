#include "library/dimensions/AssociationTest.h"

#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/geometry/OdGeConstants.h"

namespace {

using namespace testing;

using AssociationPoints = AssociationTest;

TEST_F(AssociationPoints, FollowTheEndsOfALineAndLeaveTheOtherSlotsAtTheirDefaults)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId association =
        associate(addDimension(), {snap(OdDb::kOsModeStart, {line}), snap(OdDb::kOsModeEnd, {line})});
    double scale = -1;
    EXPECT_THAT(pointsOf(association, &scale),
                ElementsAre(IsNear({0, 0}), IsNear({10, 0}), IsNear({0, 0}), IsNear({0, 0})));
    EXPECT_EQ(scale, 0);

    write<OdDbLine>(line)->setEndPoint({0, 10, 0});
    EXPECT_THAT(pointsOf(association), ElementsAre(IsNear({0, 0}), IsNear({0, 10}), _, _));
}

TEST_F(AssociationPoints, DropTheSlotsOfErasedGeometryAndThenTheAssociation)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId dimension = addDimension();
    const OdDbObjectId association =
        associate(dimension, {snap(OdDb::kOsModeStart, {line}), snap(OdDb::kOsModeEnd, {line})});

    write<OdDbObject>(line)->erase();
    pointsOf(association);
    EXPECT_TRUE(association.isErased());
    EXPECT_FALSE(read<OdDbObject>(dimension)->hasPersistentReactor(association));

    // The same for points tied to the segments of a polyline.
    const OdDbObjectId polyline = drawing.add(makePolyline({{0, 0}, {4, 0, 1}, {8, 0}}));
    const OdDbObjectId onSegments = addDimension();
    const OdDbObjectId tied = associate(
        onSegments, {snap(OdDb::kOsModeMid, {polyline}, 0, 1), snap(OdDb::kOsModeNear, {polyline}, kHalfPi, 2)});
    EXPECT_THAT(pointsOf(tied), ElementsAre(IsNear({2, 0}), IsNear({6, -2}), _, _));
    write<OdDbObject>(polyline)->erase();
    pointsOf(tied);
    EXPECT_TRUE(tied.isErased());
    EXPECT_FALSE(read<OdDbObject>(onSegments)->hasPersistentReactor(tied));
}

TEST_F(AssociationPoints, LetGoOfGeometryInsideAnErasedBlockReference)
{
    const OdDbObjectId block = drawing.addBlock("B");
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0}, block);
    const OdDbBlockReferencePtr placed = OdDbBlockReference::createObject();
    placed->setBlockTableRecord(block);
    placed->setPosition({5, 5, 0});
    const OdDbObjectId reference = drawing.add(placed);
    const OdDbObjectId association = associate(
        addDimension(), {snap(OdDb::kOsModeStart, {reference, line}), snap(OdDb::kOsModeEnd, {reference, line})});
    EXPECT_THAT(pointsOf(association), ElementsAre(IsNear({5, 5}), IsNear({15, 5}), _, _));

    // The line lives on in the block, but no longer where the dimension saw it.
    write<OdDbObject>(reference)->erase();
    pointsOf(association);
    EXPECT_TRUE(association.isErased());
}

TEST_F(AssociationPoints, KeepTheGeometryThatAnotherSlotStillNames)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId association =
        associate(addDimension(), {snap(OdDb::kOsModeStart, {line}), snap(OdDb::kOsModeEnd, {line})});

    Calculator::RemoveSnapPointRef(1, association.safeOpenObject(OdDb::kForWrite));
    const OdDbDimAssocPtr kept = association.safeOpenObject();
    EXPECT_EQ(kept->assocFlag(), OdDbDimAssoc::kFirstPointRef);
    EXPECT_TRUE(read<OdDbObject>(line)->hasPersistentReactor(association));

    Calculator::RemoveSnapPointRef(0, association.safeOpenObject(OdDb::kForWrite));
    EXPECT_TRUE(association.isErased());

    // Whichever slot goes first.
    const OdDbObjectId other =
        associate(addDimension(), {snap(OdDb::kOsModeStart, {line}), snap(OdDb::kOsModeEnd, {line})});
    Calculator::RemoveSnapPointRef(0, other.safeOpenObject(OdDb::kForWrite));
    EXPECT_EQ(OdDbDimAssocPtr(other.safeOpenObject())->assocFlag(), OdDbDimAssoc::kSecondPointRef);
    EXPECT_TRUE(read<OdDbObject>(line)->hasPersistentReactor(other));

    // An association that a damaged file hangs on something other than a dimension or a leader is left alone.
    const OdDbObjectId owner = drawing.addLine({0, 5}, {10, 5});
    const OdDbObjectId stray = associate(owner, {snap(OdDb::kOsModeStart, {line})});
    Calculator::RemoveSnapPointRef(0, stray.safeOpenObject(OdDb::kForWrite));
    EXPECT_EQ(OdDbDimAssocPtr(stray.safeOpenObject())->assocFlag(), OdDbDimAssoc::kFirstPointRef);
    EXPECT_TRUE(read<OdDbObject>(line)->hasPersistentReactor(stray));
    EXPECT_FALSE(read<OdDbObject>(line)->hasPersistentReactor(association));
}

TEST_F(AssociationPoints, RefuseTheModesThatMeanNothingOnACurve)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    for (const OdDb::OsnapMode mode : {OdDb::kOsModeNode, OdDb::kOsModeIns, OdDb::kOsModeApint, OdDb::kOsModePar,
                                       static_cast<OdDb::OsnapMode>(0), static_cast<OdDb::OsnapMode>(99)}) {
        const OdDbObjectId association = associate(addDimension(), {snap(mode, {line})});
        double scale = 1;
        pointsOf(association, &scale);
        EXPECT_TRUE(association.isErased()) << mode;
        EXPECT_EQ(scale, 0);
    }
    // A centre on a line has none either, where an ellipse has its own.
    EXPECT_EQ(evaluate(snap(OdDb::kOsModeCen, {line})), std::nullopt);
    const OdDbObjectId ellipse = drawing.add(makeEllipse({3, 4}, 5, 2));
    EXPECT_THAT(evaluate(snap(OdDb::kOsModeCen, {ellipse})), Optional(IsNear({3, 4})));
    write<OdDbEntity>(ellipse)->transformBy(OdGeMatrix3d::translation({1, 1, 0}));
    EXPECT_THAT(evaluate(snap(OdDb::kOsModeCen, {ellipse})), Optional(IsNear({4, 5})));
}

TEST_F(AssociationPoints, FindTheMiddleHalfwayAlongTheCurveAsItIsNow)
{
    const OdDbObjectId arc = drawing.add(makeArc({0, 0}, 10, 0, kHalfPi));
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId polyline = drawing.add(makePolyline({{0, 0}, {4, 0, 1}, {8, 0}, {8, 6}}));
    const OdDbOsnapPointRefPtr onArc = snap(OdDb::kOsModeMid, {arc});
    EXPECT_THAT(evaluate(onArc), Optional(IsNear({10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4)})));
    write<OdDbArc>(arc)->setEndAngle(kPi);
    EXPECT_THAT(evaluate(onArc), Optional(IsNear({0, 10})));

    EXPECT_THAT(evaluate(snap(OdDb::kOsModeMid, {line})), Optional(IsNear({5, 0})));
    // The arc segment bulges by a half turn below its chord; the last segment is straight.
    EXPECT_THAT(evaluate(snap(OdDb::kOsModeMid, {polyline}, 0, 2)), Optional(IsNear({6, -2})));
    EXPECT_THAT(evaluate(snap(OdDb::kOsModeMid, {polyline}, 0, 3)), Optional(IsNear({8, 3})));
    // A segment number past the last, left by vertices taken away since, counts on round the vertices.
    EXPECT_THAT(evaluate(snap(OdDb::kOsModeMid, {polyline}, 0, 5)), Optional(IsNear({2, 0})));
    EXPECT_THAT(evaluate(snap(OdDb::kOsModeMid, {polyline}, 0, 6)), Optional(IsNear({6, -2})));
}

TEST_F(AssociationPoints, TakeTheCrossingNearestTheStoredPositionAlsoBeyondTheEnds)
{
    const OdDbObjectId line = drawing.addLine({-10, 0}, {10, 0});
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 5));
    const OdDbObjectId upright = drawing.addLine({20, 1}, {20, 5});
    const auto crossing = [](OdDbObjectId main, OdDbObjectId other, double param) {
        const OdDbOsnapPointRefPtr reference = snap(OdDb::kOsModeIntersec, {main}, param);
        reference->intersectEntity().objectIds().append(other);
        return reference;
    };
    // On the line, from -10 to 10, the crossings lie at fractions 0.25 and 0.75.
    EXPECT_THAT(evaluate(crossing(line, circle, 0.3)), Optional(IsNear({-5, 0})));
    EXPECT_THAT(evaluate(crossing(line, circle, 0.7)), Optional(IsNear({5, 0})));
    // Beyond both ends: the extended line meets the extended upright at fraction 1.5.
    EXPECT_THAT(evaluate(crossing(line, upright, 1.5)), Optional(IsNear({20, 0})));

    // An arc shortened past the crossing still meets the post where it did, whichever way the post runs.
    const OdDbObjectId arc = drawing.add(makeArc({0, 0}, 10, 0, kHalfPi));
    const OdDbObjectId up = drawing.addLine({8, -20}, {8, 20});
    const OdDbObjectId down = drawing.addLine({8, 20}, {8, -20});
    const double onArc = std::atan2(6.0, 8.0);
    write<OdDbArc>(arc)->setEndAngle(kPi / 6);
    EXPECT_THAT(evaluate(crossing(arc, up, onArc)), Optional(IsNear({8, 6})));
    EXPECT_THAT(evaluate(crossing(arc, down, onArc)), Optional(IsNear({8, 6})));

    // Round an elliptical arc, too, the crossing that a moved post makes on the arc is taken, and one on the
    // ellipse beyond the arc's end where that is where the stored position lies.
    const OdDbObjectId quarter = drawing.add(makeEllipse({0, 0}, 10, 5, 0, kHalfPi));
    const double belowArc = kTwoPi - std::acos(0.8);
    for (const auto& [stored, met] : {std::pair(0.3, TestPoint(8, 3)), std::pair(belowArc, TestPoint(8, -3))}) {
        SCOPED_TRACE(stored);
        EXPECT_THAT(evaluate(crossing(quarter, up, stored)), Optional(IsNear(met)));
    }

    write<OdDbObject>(circle)->erase();
    EXPECT_EQ(evaluate(crossing(line, circle, 0.3)), std::nullopt);
}

struct EllipseAcross {
    const char* name;
    OdGeVector3d normal;
    double ratio;
    double startAngle;
    double endAngle;
    double turn = 0; ///< Of the whole picture about the centre.
};

TEST_F(AssociationPoints, FollowACrossingOnAnEllipseThatTheOtherCurveMovesAlong)
{
    // The crossing is snapped, the other line moved, and the crossing looked for again: whatever way the ellipse
    // runs round, wherever its arc starts and whichever way its axes lie, the stored position finds the crossing on
    // the same side.
    for (const auto& [name, normal, ratio, startAngle, endAngle, turn] : std::vector<EllipseAcross>{
             {"whole", OdGeVector3d::kZAxis, 0.5, 0, kTwoPi},
             {"whole, clockwise", -OdGeVector3d::kZAxis, 0.5, 0, kTwoPi},
             {"round", OdGeVector3d::kZAxis, 1, 0, kTwoPi},
             {"right half", OdGeVector3d::kZAxis, 0.5, -kHalfPi, kHalfPi},
             {"right half, clockwise", -OdGeVector3d::kZAxis, 0.5, -kHalfPi, kHalfPi},
             {"from below to the top", OdGeVector3d::kZAxis, 0.5, 5.5, kHalfPi},
             {"whole, turned", OdGeVector3d::kZAxis, 0.5, 0, kTwoPi, 1},
             {"right half, turned", OdGeVector3d::kZAxis, 0.5, -kHalfPi, kHalfPi, -2},
         }) {
        SCOPED_TRACE(name);
        const OdDbEllipsePtr shape = OdDbEllipse::createObject();
        const OdGeMatrix3d turned = OdGeMatrix3d::rotation(turn, OdGeVector3d::kZAxis);
        shape->set({0, 0, 0}, normal, OdGeVector3d(10, 0, 0).transformBy(turned), ratio, startAngle, endAngle);
        const OdDbObjectId ellipse = drawing.add(shape);
        const double minor = 10 * ratio;
        const auto follow = [&](const TestPoint& from, const TestPoint& to, TestPoint snapped, TestPoint moved) {
            snapped.transformBy(turned);
            moved.transformBy(turned);
            const OdDbObjectId other = drawing.addLine((turned * from).convert2d(), (turned * to).convert2d());
            Calculator::CAssocPointInfo info;
            info.m_osnapMode = OdDb::kOsModeIntersec;
            info.m_mainEntity.objectIds().append(ellipse);
            info.m_intersectEntity.objectIds().append(other);
            info.m_point = snapped;
            OdDbOsnapPointRefPtr reference = OdDbOsnapPointRef::createObject();
            ASSERT_TRUE(Calculator::fillPointRef(reference, info, {}));
            EXPECT_THAT(evaluate(reference), Optional(IsNear(snapped)));
            write<OdDbEntity>(other)->transformBy(OdGeMatrix3d::translation(moved - snapped));
            EXPECT_THAT(evaluate(reference), Optional(IsNear(moved)));
        };
        // A line just below the end of the major axis moves to just above it: the stored position, near a whole
        // turn, must not take the crossing across the centre instead.
        const double across = 10 * std::sqrt(1 - std::pow(0.5 / minor, 2));
        follow({-20, -0.5}, {20, -0.5}, {across, -0.5}, {across, 0.5});
        // A post moves out towards that end: the crossing below the axis stays the one taken.
        follow({8, -20}, {8, 20}, {8, -0.6 * minor}, {9, -std::sqrt(0.19) * minor});
    }
}

TEST_F(AssociationPoints, DrawAPerpendicularFromTheEvaluatedLastPoint)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId post = drawing.addLine({3, 5}, {3, 9});
    const OdDbOsnapPointRefPtr foot = snap(OdDb::kOsModePerp, {line}, 0.5);
    EXPECT_THAT(evaluate(foot), Optional(IsNear({5, 0})));

    foot->setLastPointRef(snap(OdDb::kOsModeStart, {post}));
    EXPECT_THAT(evaluate(foot), Optional(IsNear({3, 0})));
    write<OdDbEntity>(post)->transformBy(OdGeMatrix3d::translation({4, 0, 0}));
    EXPECT_THAT(evaluate(foot), Optional(IsNear({7, 0})));

    // On a polyline the foot lies on the segment snapped to, though the point drawn from has one on each.
    const OdDbObjectId corner = drawing.add(makePolyline({{0, 20}, {10, 20}, {10, 30}}));
    const OdDbObjectId from = drawing.addLine({5, 25}, {5, 28});
    for (const auto& [marker, expected] : std::vector<std::pair<OdGsMarker, TestPoint>>{{1, {5, 20}}, {2, {10, 25}}}) {
        const OdDbOsnapPointRefPtr onSegment = snap(OdDb::kOsModePerp, {corner}, 0.5, marker);
        onSegment->setLastPointRef(snap(OdDb::kOsModeStart, {from}));
        EXPECT_THAT(evaluate(onSegment), Optional(IsNear(expected))) << marker;
    }
}

TEST_F(AssociationPoints, EncodeAPositionAndGiveItBack)
{
    const OdDbObjectId polyline = drawing.add(makePolyline({{0, 0}, {10, 0, 1}, {10, 10}, {0, 10}, {0, 20}}));
    const OdDbPolylinePtr shape = read<OdDbPolyline>(polyline);
    Calculator::CAssocEntityInfo entity;
    entity.objectIds().append(polyline);

    // 30 % along the third segment (segment number 2), which is straight.
    OdDbSubentId subent;
    EXPECT_DOUBLE_EQ(Calculator::GetNearOsnapParam(entity, {7, 10, 0}, subent), 0.3);
    EXPECT_EQ(subent, OdDbSubentId(OdDb::kEdgeSubentType, 3));
    OdResult result = eInvalidInput;
    EXPECT_THAT(Calculator::GetNearOsnapPoint(shape, 0.3, 3, result), IsNear({7, 10}));
    EXPECT_EQ(result, eOk);

    // Round the arc segment, about (10, 5), and at its ends.
    for (const TestPoint& point :
         {TestPoint(15, 5), TestPoint(10 + 5 * std::cos(0.3), 5 + 5 * std::sin(0.3)), TestPoint(10, 0)}) {
        const double param = Calculator::GetNearOsnapParam(entity, point, subent);
        EXPECT_EQ(subent.index(), 2);
        EXPECT_THAT(Calculator::GetNearOsnapPoint(shape, param, subent.index(), result), IsNear(point));
    }
    // Marker 0 names the first segment, as 1 does.
    EXPECT_THAT(Calculator::GetNearOsnapPoint(shape, 0.5, 0, result), IsNear({5, 0}));

    // Carried out of a block reference and back.
    entity.m_transform = OdGeMatrix3d::translation({100, 0, 0}) * OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kZAxis);
    EXPECT_DOUBLE_EQ(Calculator::GetNearOsnapParam(entity, entity.m_transform * OdGePoint3d(7, 10, 0), subent), 0.3);

    // A point a little off a circle stands for the nearest point of the circle, not for its start.
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 5));
    Calculator::CAssocEntityInfo round;
    round.objectIds().append(circle);
    const double param = Calculator::GetNearOsnapParam(round, {0, 5.5, 0}, subent);
    EXPECT_NEAR(param, kHalfPi, 1e-9);
    EXPECT_THAT(Calculator::GetNearOsnapPoint(read<OdDbCircle>(circle), param, 0, result), IsNear({0, 5}));
}

TEST_F(AssociationPoints, GiveNoPointForWhatADamagedFileHolds)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId polyline = drawing.add(makePolyline({{0, 0}, {4, 0, 1}, {8, 0}}));
    const OdDbObjectId empty = drawing.add(OdDbPolyline::createObject());
    const OdDbObjectId layer = drawing.addLayer("L");
    constexpr double kEndless = std::numeric_limits<double>::infinity();
    for (const OdDbOsnapPointRefPtr& damaged :
         {snap(OdDb::kOsModeNear, {line}, std::numeric_limits<double>::quiet_NaN()),
          snap(OdDb::kOsModeNear, {line}, kEndless), snap(OdDb::kOsModeNear, {polyline}, kEndless, 2),
          snap(OdDb::kOsModeEnd, {empty}), snap(OdDb::kOsModeMid, {empty}), snap(OdDb::kOsModeCen, {empty}),
          snap(OdDb::kOsModeEnd, {layer}), snap(OdDb::kOsModeEnd, {OdDbObjectId::kNull}), snap(OdDb::kOsModeEnd, {}),
          snap(OdDb::kOsModeIntersec, {line}), snap(OdDb::kOsModePerp, {line, line})}) {
        const auto point = evaluate(damaged);
        EXPECT_TRUE(!point || point->isFinite());
    }
    // Markers past the last segment, or below the first, wrap round or count as the first.
    for (const OdGsMarker marker : {OdGsMarker(-5), OdGsMarker(1) << 40, OdGsMarker(7)})
        EXPECT_TRUE(evaluate(snap(OdDb::kOsModeEnd, {polyline}, 0, marker)).has_value()) << marker;
    // The last vertex of an open polyline is a segment of no length, which names a vertex by the stored position.
    EXPECT_THAT(evaluate(snap(OdDb::kOsModeEnd, {polyline}, 0, 3)), Optional(IsNear({8, 0})));
    EXPECT_THAT(evaluate(snap(OdDb::kOsModeEnd, {polyline}, 1, 3)), Optional(IsNear({0, 0})));
    EXPECT_TRUE(evaluate(snap(OdDb::kOsModeEnd, {polyline}, 1e308, 3)).has_value());
}

TEST_F(AssociationPoints, MeasureAnAngleInThePlaneOfItsProjection)
{
    const OdGePlane plane({1, 1, 0}, OdGeVector3d::kZAxis);
    EXPECT_DOUBLE_EQ(luAngle(plane, {2, 1, 0}), 0);
    EXPECT_DOUBLE_EQ(luAngle(plane, {0, 1, 0}), kPi);
    EXPECT_DOUBLE_EQ(luAngle(plane, {1, 0, 0}), 3 * kHalfPi);
    EXPECT_DOUBLE_EQ(luAngle(plane, {1, 0, 7}), luAngle(plane, {1, 0, 0}));
}

TEST_F(AssociationPoints, GiveTheScaleOfTheViewportTheyAreSeenThrough)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setHeight(50);
    viewport->setViewHeight(100);
    viewport->setCenterPoint({100, 50, 0});
    viewport->setViewCenter({5, 0});
    const OdDbObjectId view = drawing.add(viewport);
    const OdDbObjectId association =
        associate(addDimension(), {snap(OdDb::kOsModeStart, {view, line}), snap(OdDb::kOsModeEnd, {view, line})});
    double scale = 0;
    const OdGeMatrix3d toSheet = read<OdDbViewport>(view)->modelToPaper();
    EXPECT_THAT(pointsOf(association, &scale),
                ElementsAre(IsNear(toSheet * OdGePoint3d(0, 0, 0)), IsNear(toSheet * OdGePoint3d(10, 0, 0)), _, _));
    EXPECT_DOUBLE_EQ(scale, 2.0);

    // One point seen through the viewport and one on the layout itself lie in different spaces.
    const OdDbObjectId mixed =
        associate(addDimension(), {snap(OdDb::kOsModeStart, {view, line}), snap(OdDb::kOsModeEnd, {line})});
    pointsOf(mixed, &scale);
    EXPECT_EQ(scale, 0);
}

} // namespace
