/*
 * Drives the previews that move, scale and turn a block reference during insertion, and the INSERT
 * and QINSERT commands that lead to the same result. A tracker takes a cursor either straight
 * through setValue or from the input point manager through Update, and the outcome is read from
 * its block reference. Two rules run through the tests: the point the block is inserted by stays
 * in its place while the block is scaled or turned, and the attribute follows the block's
 * transform. A cursor from which no finite placement follows has to leave the last good one in
 * force.
 */
#include "PreviewTest.h"
#include "kernel/editing/LuDynamicBlockGrips.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "trackers/previews/insertion/LuElasticQInsertAngleTracker.h"
#include "trackers/previews/insertion/LuElasticQInsertScaleUniformTracker.h"

#include <QKeyEvent>

using namespace testing;

namespace {

using Grip = CLuDynamicBlockGrips::Grip;

/// A block "FLAG" with a line and an attribute at (1, 0) of its own coordinates; it may have insertion grips.
class InsertionPreviews : public PreviewTest {
protected:
    InsertionPreviews()
    {
        blockId = drawing.addBlock("FLAG");
        drawing.addLine({0, 0}, {2, 0}, blockId);
        const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
        definition->setTag("NUMBER");
        definition->setTextString("7");
        definition->setPosition({1, 0, 0});
        drawing.add(definition, blockId);
    }

    // Changes the block's own record, so the tests call it before they build a tracker on the
    // block.
    void giveGrips(const std::vector<Grip>& grips)
    {
        CLuDynamicBlockGrips::Write(*blockId.openAs<OdDbBlockTableRecord>(OdDb::kForWrite), grips);
    }

    static OdDbAttributePtr attributeOf(const CLuElasticQInsertTracker& tracker)
    {
        // The block has a single attribute definition, so the first attribute is the one wanted.
        // Null means that the reference came without attributes.
        const OdDbObjectIteratorPtr attributes = tracker.GetBlockRef(OdDb::kForRead)->attributeIterator();
        return attributes->done() ? nullptr : OdDbAttributePtr(attributes->entity());
    }

    /// Where a point of the block is seen, in user coordinates.
    OdGePoint3d placed(const CLuElasticQInsertTracker& tracker, const TestPoint& inBlock) const
    {
        return toWorld().inverse() * (tracker.GetBlockRef(OdDb::kForRead)->blockTransform() * OdGePoint3d(inBlock));
    }

    void expectAttributeOnItsPlace(const CLuElasticQInsertTracker& tracker) const
    {
        // An attribute has a position of its own beside the reference's transform, so it could lag
        // behind the block. It belongs where the block's (1, 0) is seen, the position of its
        // definition. A failed ASSERT leaves only this method, and the calling test goes on.
        const OdDbAttributePtr attribute = attributeOf(tracker);
        ASSERT_TRUE(attribute);
        EXPECT_THAT(toWorld().inverse() * attribute->position(), IsNear(placed(tracker, {1, 0})));
    }

    /// The rotation that turns the block's x axis onto that of the coordinate system.
    double alongTheXAxis() const { return CLuElasticQInsertTracker::AngleToRotation(database()->GetWorkingPlane(), 0); }

    void releaseCtrl()
    {
        // The event carries no modifier, as Ctrl is already up when its release is reported. It
        // goes to the input context and not to a tracker, so the caller adds the tracker there
        // first.
        const QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        document->GetInputContext()->ProcessKeyEvent(release);
    }

    OdDbObjectId blockId;
};

TEST_P(InsertionPreviews, KeepTheBlockByItsBasePointUnderTheCursor)
{
    CLuElasticQInsertTracker tracker(document, blockId, OdGeScale3d(2), alongTheXAxis());
    // Without grips there is nothing to cycle through, and the base point is what follows the
    // cursor.
    EXPECT_THAT(tracker.GetCyclePoints(), IsEmpty());
    tracker.setValue(world({5, 4}));
    EXPECT_THAT(placed(tracker, {0, 0}), IsNear({5, 4}));
    // One unit of the block is 2 in the drawing, so (1, 0) lies at (5 + 2, 4).
    EXPECT_THAT(placed(tracker, {1, 0}), IsNear({7, 4}));
    expectAttributeOnItsPlace(tracker);
    EXPECT_EQ(attributeOf(tracker)->textString(), "7");
}

TEST_P(InsertionPreviews, OfferTheInsertionGripsHeaviestFirstAndCycleWithCtrl)
{
    // The grip of weight 20 is the one with flags of its own, and it must not turn up below
    // although it is the heaviest.
    giveGrips({{{1, 0, 0}, 5}, {{0, 3, 0}, 9}, {{4, 4, 0}, 20, true, false}});
    CLuElasticQInsertTracker tracker(document, blockId, OdGeScale3d::kIdentity, 0);
    document->GetInputContext()->AddTracker(&tracker);

    // The base point leads, weights 9 and 5 follow, and the fourth entry shows that the cycle
    // starts over.
    const std::vector<TestPoint> underTheCursor = {{0, 0}, {0, 3}, {1, 0}, {0, 0}};
    for (const TestPoint& grip : underTheCursor) {
        tracker.setValue(world({10, 10}));
        EXPECT_THAT(placed(tracker, grip), IsNear({10, 10}));
        expectAttributeOnItsPlace(tracker);
        // Moves on to the next point. The coming round sets the same cursor again, so the block
        // has to shift for the new point to lie under it.
        releaseCtrl();
    }
    // The context was given the address of a local object, so it has to let go of it before the
    // test ends.
    document->GetInputContext()->RemoveTracker(&tracker);
    EXPECT_TRUE(tracker.IsCycled());
}

TEST_P(InsertionPreviews, AddNoBasePointWhenAGripLiesOnIt)
{
    giveGrips({{{0, 0, 0}, 1}, {{2, 0, 0}, 3}});
    CLuElasticQInsertTracker tracker(document, blockId, OdGeScale3d::kIdentity, 0);
    std::vector<unsigned> keys;
    for (const auto& candidate : tracker.GetCyclePoints())
        keys.push_back(candidate.key);
    // The keys are the weights of the grips. A base point added to the cycle would make a third
    // entry.
    EXPECT_THAT(keys, ElementsAre(3, 1));
    // The heaviest comes first under the cursor.
    tracker.setValue(world({10, 10}));
    EXPECT_THAT(placed(tracker, {2, 0}), IsNear({10, 10}));
}

TEST_P(InsertionPreviews, ShowTheBlockOnceTheCursorGivesAPoint)
{
    const OdGePoint3d at = world({10, 10});
    CLuElasticQInsertTracker moving(document, blockId, OdGeScale3d::kIdentity, alongTheXAxis());
    CLuElasticQInsertScaleTracker scaling(document, blockId, at, alongTheXAxis(), 1);
    CLuElasticQInsertScaleUniformTracker uniform(document, blockId, at, alongTheXAxis(), 1);
    CLuElasticQInsertAngleTracker turning(document, blockId, OdGeScale3d::kIdentity, at);
    // Each cursor puts the block's line over (10.5, 10): the two scale steps stretch it from x =
    // 10 to 14, the other two leave it between 10 and 12.
    const std::pair<CLuElasticQInsertTracker*, TestPoint> steps[] = {
        {&moving, {10, 10}}, {&scaling, {12, 13}}, {&uniform, {12, 10}}, {&turning, {14, 10}}};
    for (const auto& [step, cursor] : steps) {
        document->GetInputContext()->AddTracker(step);
        // The context knows the tracker by now, but no cursor has come, so the view has to be
        // empty here.
        EXPECT_FALSE(isInkNear(world({10.5, 10}))) << QString(step->GetName()).toStdString();
        step->setValue(world(cursor));
        document->GetInputContext()->RedrawTracker(step);
        EXPECT_TRUE(isInkNear(world({10.5, 10}))) << QString(step->GetName()).toStdString();
        // Takes the ink of this step away; otherwise the next step would fail its check for an
        // empty view.
        document->GetInputContext()->RemoveTracker(step);
    }
}

// Each step of the insertion waits where it was while the cursor gives no finite point, and follows it once it does.
TEST_P(InsertionPreviews, WaitWhereTheyWereWhileTheCursorIsBeyondEveryNumber)
{
    const OdGePoint3d at = world({10, 10});
    CLuElasticQInsertTracker moving(document, blockId, OdGeScale3d::kIdentity, alongTheXAxis());
    CLuElasticQInsertScaleTracker scaling(document, blockId, at, alongTheXAxis(), 1);
    CLuElasticQInsertScaleUniformTracker uniform(document, blockId, at, alongTheXAxis(), 1);
    CLuElasticQInsertAngleTracker turning(document, blockId, OdGeScale3d::kIdentity, at);
    constexpr double kBeyond = std::numeric_limits<double>::infinity();
    // Update is handed no point of its own: the cursor is set in the point manager before each
    // call.
    CLuInputPointManager& points = *document->GetInputContext()->GetInputPointManager();
    CLuTrackerContext context(document, document->GetActiveView());
    CLuHitTestInfo move(document, {.type = CLuHitTestInfo::Type::Move});
    CLuElasticQInsertTracker* const steps[] = {&moving, &scaling, &uniform, &turning};
    for (CLuElasticQInsertTracker* step : steps) {
        const std::string name = QString(step->GetName()).toStdString();
        points.SetInputPoint(world({12, 13}));
        step->Update(&context, &move);
        const OdGeMatrix3d shown = step->GetBlockRef(OdDb::kForRead)->blockTransform();
        // These points go in without world(): in a matrix product, infinity times zero is NaN, and
        // the cursor would no longer be plainly infinite.
        for (const OdGePoint3d beyond : {OdGePoint3d(kBeyond, 0, 0), OdGePoint3d(0, -kBeyond, 0)}) {
            points.SetInputPoint(beyond);
            ASSERT_NO_THROW(step->Update(&context, &move)) << name;
            EXPECT_TRUE(step->GetBlockRef(OdDb::kForRead)->blockTransform().isEqualTo(shown)) << name;
        }
        points.SetInputPoint(world({14, 10}));
        ASSERT_NO_THROW(step->Update(&context, &move)) << name;
        // The cursor (14, 10) is level with the point the block stands on, so its offset in y is
        // zero. Taken as a factor, that zero would flatten the block and make the transform
        // singular.
        EXPECT_FALSE(step->GetBlockRef(OdDb::kForRead)->blockTransform().isSingular()) << name;
        expectAttributeOnItsPlace(*step);
    }
    EXPECT_THAT(placed(moving, {0, 0}), IsNear({14, 10}));
}

// A cursor that is finite but so far out that the scale worked out from its distance overflows leaves the uniform
// scale as it was; no step lets that cursor throw, and the next point within reach scales or turns the block again.
TEST_P(InsertionPreviews, ScaleNotWhileTheCursorIsTooFarOutToWorkTheScaleOut)
{
    const OdGePoint3d at = world({10, 10});
    CLuElasticQInsertScaleTracker scaling(document, blockId, at, alongTheXAxis(), 1);
    CLuElasticQInsertScaleUniformTracker uniform(document, blockId, at, alongTheXAxis(), 1);
    CLuElasticQInsertAngleTracker turning(document, blockId, OdGeScale3d::kIdentity, at);
    CLuInputPointManager& points = *document->GetInputContext()->GetInputPointManager();
    CLuTrackerContext context(document, document->GetActiveView());
    CLuHitTestInfo move(document, {.type = CLuHitTestInfo::Type::Move});
    const std::pair<CLuElasticQInsertTracker*, const char*> steps[] = {
        {&scaling, "scale"}, {&uniform, "uniform scale"}, {&turning, "angle"}};
    for (const auto& [step, name] : steps) {
        // The square of 1e160 is 1e320, past the largest double of about 1.8e308. The coordinates
        // are finite, yet a distance worked out from their squares is not.
        for (const double far : {1e160, 1e300, std::numeric_limits<double>::max()}) {
            // Starts each round from a cursor within reach, so that the transform kept for
            // comparison is a finite one.
            points.SetInputPoint(world({12, 13}));
            step->Update(&context, &move);
            const OdGeMatrix3d shown = step->GetBlockRef(OdDb::kForRead)->blockTransform();
            for (const OdGePoint3d out : {OdGePoint3d(far, far, 0), OdGePoint3d(-far, far / 2, 0)}) {
                points.SetInputPoint(out);
                ASSERT_NO_THROW(step->Update(&context, &move)) << name << " " << far;
                // The plain scale takes its factors from the offsets along the axes and the angle
                // step does not scale at all, so these two may still follow the cursor. For them
                // it is enough not to throw.
                if (step == &uniform) {
                    EXPECT_TRUE(step->GetBlockRef(OdDb::kForRead)->blockTransform().isEqualTo(shown)) << far;
                }
            }
            points.SetInputPoint(world({14, 10}));
            ASSERT_NO_THROW(step->Update(&context, &move)) << name << " " << far;
            EXPECT_FALSE(step->GetBlockRef(OdDb::kForRead)->blockTransform().isSingular()) << name << " " << far;
        }
    }
    expectAttributeOnItsPlace(uniform);
}

TEST_P(InsertionPreviews, ScaleByTheCursorsOffsetAboutThePointInsertedBy)
{
    giveGrips({{{1, 0, 0}, 5}});
    // A factor is the cursor's offset along its axis times the base scale, sign included, and z
    // takes the factor of x: (3, -2) with base 2 gives (6, -4, 6). When either offset is zero, all
    // three fall back to the base scale, so (3, 0) with base 2 gives 2 throughout and not (6, 0,
    // 6).
    const struct {
        TestPoint cursor;
        double baseScale;
        OdGeScale3d factors;
    } cases[] = {
        {{3, -2}, 1, {3, -2, 3}},
        {{3, -2}, 2, {6, -4, 6}},
        {{3, 0}, 2, OdGeScale3d(2)},
        {{0, -5}, 1, OdGeScale3d(1)},
    };
    for (const auto& [cursor, baseScale, factors] : cases) {
        // Inserted by the grip at (1, 0) of the block, which was put at (10, 10).
        CLuElasticQInsertScaleTracker scaling(document, blockId, world({10, 10}) - OdGeVector3d::kXAxis, kHalfPi,
                                              baseScale);
        // Position plus offset is (10, 10) again, the point from which the cursor's offset counts.
        // The 5 is the weight of the grip given above.
        scaling.OverrideInsertionPoint(OdGeVector3d::kXAxis, 5);
        scaling.setValue(world(OdGePoint3d(10, 10, 0) + OdGePoint3d(cursor).asVector()));
        const OdDbBlockReferencePtr reference = scaling.GetBlockRef(OdDb::kForRead);
        EXPECT_TRUE(reference->scaleFactors().isEqualTo(factors)) << testing::PrintToString(OdGePoint3d(cursor));
        // The factors differ from case to case, so the base has to shift each time for the grip to
        // stay put.
        EXPECT_THAT(placed(scaling, {1, 0}), IsNear({10, 10})) << testing::PrintToString(OdGePoint3d(cursor));
        expectAttributeOnItsPlace(scaling);
    }
}

// Inserted by a grip far from the base, a cursor whose factors still count can move the base beyond every number:
// the block then keeps its size and place, and the next cursor within reach scales it again.
TEST_P(InsertionPreviews, ScaleNotWhereTheFactorsWouldPutTheBaseBeyondEveryNumber)
{
    giveGrips({{{4, 0, 0}, 5}});
    CLuElasticQInsertScaleTracker scaling(document, blockId, world({10, 10}) - 4 * OdGeVector3d::kXAxis, kHalfPi, 1);
    scaling.OverrideInsertionPoint(4 * OdGeVector3d::kXAxis, 5);
    scaling.setValue(world({13, 8}));
    const OdGeMatrix3d shown = scaling.GetBlockRef(OdDb::kForRead)->blockTransform();
    ASSERT_TRUE(scaling.GetBlockRef(OdDb::kForRead)->scaleFactors().isEqualTo({3, -2, 3}));

    // A factor of 1e308 is still finite, but the base lies 4 block units from the grip, and 4e308
    // is past the largest double. The factors alone therefore do not tell whether the block can be
    // placed.
    for (const double far : {1e308, -1e308}) {
        ASSERT_NO_THROW(scaling.setValue(world({far, far / 4}))) << far;
        const OdDbBlockReferencePtr reference = scaling.GetBlockRef(OdDb::kForRead);
        EXPECT_TRUE(reference->position().isFinite()) << far;
        EXPECT_TRUE(reference->blockTransform().isEqualTo(shown)) << far;
        expectAttributeOnItsPlace(scaling);
    }
    // The offset (2, 3) counts from (10, 10) as before; nothing of the refused cursors is left in
    // the factors.
    scaling.setValue(world({12, 13}));
    EXPECT_TRUE(scaling.GetBlockRef(OdDb::kForRead)->scaleFactors().isEqualTo({2, 3, 2}));
    EXPECT_THAT(placed(scaling, {4, 0}), IsNear({10, 10}));
}

TEST_P(InsertionPreviews, TurnAboutThePointInsertedBy)
{
    database()->set(OdVar::ANGBASE, 0.0);
    CLuElasticQInsertAngleTracker turning(document, blockId, OdGeScale3d(2), world({10, 10}) - OdGeVector3d::kXAxis);
    turning.OverrideInsertionPoint(OdGeVector3d::kXAxis, 0);
    turning.setValue(world({10, 15}));
    const OdDbBlockReferencePtr reference = turning.GetBlockRef(OdDb::kForRead);
    EXPECT_NEAR(CLuElasticQInsertTracker::RotationToAngle(database()->GetWorkingPlane(), reference->rotation()),
                kHalfPi, kTestTolerance);
    // The cursor is straight above (10, 10), which is a quarter turn. At scale 2 the block's (1,
    // 0) is 2 away from the base, so the base hangs at (10, 10 - 2).
    EXPECT_THAT(toWorld().inverse() * reference->position(), IsNear({10, 8}));
    EXPECT_THAT(placed(turning, {1, 0}), IsNear({10, 10}));
    expectAttributeOnItsPlace(turning);

    turning.setValue(world({10, 0}));
    // Straight down comes back as 270 degrees and not as -90.
    EXPECT_NEAR(CLuElasticQInsertTracker::RotationToAngle(database()->GetWorkingPlane(),
                                                          turning.GetBlockRef(OdDb::kForRead)->rotation()),
                3 * kHalfPi, kTestTolerance);
    expectAttributeOnItsPlace(turning);
}

TEST_P(InsertionPreviews, TurnTowardsTheCursorWhateverTheBaseOfAngles)
{
    // A base of 60 degrees must not shift the result: a cursor straight above still gives 90
    // degrees.
    database()->set(OdVar::ANGBASE, kPi / 3);
    CLuElasticQInsertAngleTracker turning(document, blockId, OdGeScale3d(1), world({10, 10}));
    turning.setValue(world({10, 15}));
    EXPECT_NEAR(CLuElasticQInsertTracker::RotationToAngle(database()->GetWorkingPlane(),
                                                          turning.GetBlockRef(OdDb::kForRead)->rotation()),
                kHalfPi, kTestTolerance);

    // What the preview shows is what either command inserts.
    for (const std::vector<UserStep>& steps : std::vector<std::vector<UserStep>>{
             {"INSERT", "FLAG", "10,10", "", "", "10,20", "42"},
             {"QINSERT", "FLAG", "10,10", "", "10,20", "42"},
         }) {
        play(steps);
        ASSERT_FALSE(drawing.entityIds().empty()) << history();
        // Both commands insert into the same drawing, one after the other, so the reference to
        // look at is the last entity.
        const OdDbBlockReferencePtr reference = drawing.entities().back();
        EXPECT_NEAR(CLuElasticQInsertTracker::RotationToAngle(database()->GetWorkingPlane(), reference->rotation()),
                    kHalfPi, kTestTolerance)
            << history();
    }
}

TEST_P(InsertionPreviews, ScaleUniformlyAboutThePosition)
{
    CLuElasticQInsertScaleUniformTracker scaling(document, blockId, world({1, 1}), 0, 2);
    scaling.setValue(world({4, 5}));
    // The cursor is 3 and 4 away from (1, 1), a distance of 5, and the base scale 2 makes that 10.
    EXPECT_TRUE(scaling.GetBlockRef(OdDb::kForRead)->scaleFactors().isEqualTo(OdGeScale3d(10)));
    EXPECT_THAT(placed(scaling, {0, 0}), IsNear({1, 1}));
    expectAttributeOnItsPlace(scaling);
    // On the position itself the distance is zero. The base scale then stands alone, as a factor
    // of zero would make the block vanish.
    scaling.setValue(world({1, 1}));
    EXPECT_TRUE(scaling.GetBlockRef(OdDb::kForRead)->scaleFactors().isEqualTo(OdGeScale3d(2)));
}

TEST_P(InsertionPreviews, TurnAnglesIntoRotationsAndBack)
{
    const OdGePlane plane = database()->GetWorkingPlane();
    // 4.0 and 6.2 are past half a turn; they must come back as they are and not as negative
    // angles.
    for (const double angle : {0.0, 0.3, kHalfPi, 4.0, 6.2}) {
        const double rotation = CLuElasticQInsertTracker::AngleToRotation(plane, angle);
        EXPECT_NEAR(CLuElasticQInsertTracker::RotationToAngle(plane, rotation), angle, 1e-9);
    }
}

TEST_P(InsertionPreviews, FreezeIntoTheDrawingAndThawOutOfIt)
{
    const DrawingSnapshot before = drawing.snapshot();
    CLuElasticQInsertTracker tracker(document, blockId, OdGeScale3d::kIdentity, 0);
    tracker.setValue(world({3, 3}));
    tracker.DisableUpdate(true);
    // Disabling updates puts the previewed reference itself into the drawing, where it stays at
    // (3, 3) whatever the cursor does.
    ASSERT_EQ(drawing.entityIds().size(), 1);
    EXPECT_EQ(tracker.GetBlockRef(OdDb::kForRead)->objectId(), drawing.entityIds()[0]);

    tracker.setValue(world({8, 8}));
    EXPECT_THAT(placed(tracker, {0, 0}), IsNear({3, 3}));
    EXPECT_FALSE(attributeOf(tracker)->objectId().isNull());

    // Enabling updates takes the reference out again and lets it follow the cursor. The snapshot
    // at the end would show anything left behind, such as the attribute.
    tracker.DisableUpdate(false);
    EXPECT_THAT(drawing.entityIds(), IsEmpty());
    tracker.setValue(world({8, 8}));
    EXPECT_THAT(placed(tracker, {0, 0}), IsNear({8, 8}));
    expectAttributeOnItsPlace(tracker);
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_P(InsertionPreviews, InsertQuicklyByAGripThenScaleAndTurn)
{
    giveGrips({{{2, 0, 0}, 5}});
    // Ctrl switches from the base point to the grip before the point is given. Then (13, 8) is 3
    // to the right of (10, 10) and 2 below it, which makes the factors 3 and -2; (10, 20) gives
    // the rotation, and 42 replaces the attribute's default text.
    type("QINSERT", "FLAG", key(Qt::Key_Control), "10,10", "13,8", "10,20", "42");
    ASSERT_EQ(drawing.entityIds().size(), 1) << history();
    const OdDbBlockReferencePtr reference = drawing.entities()[0];
    EXPECT_TRUE(reference->scaleFactors().isEqualTo({3, -2, 3})) << history();
    const OdGeMatrix3d toUser = toWorld().inverse();
    EXPECT_THAT(toUser * (reference->blockTransform() * OdGePoint3d(2, 0, 0)), IsNear({10, 10}));
    const OdDbAttributePtr attribute = reference->attributeIterator()->entity();
    EXPECT_EQ(attribute->textString(), "42");
    EXPECT_THAT(toUser * attribute->position(), IsNear(toUser * (reference->blockTransform() * OdGePoint3d(1, 0, 0))));
}

TEST_P(InsertionPreviews, KeepTheGripOnThePointWhenEnterKeepsTheScaleOrTheRotation)
{
    giveGrips({{{2, 0, 0}, 5}});
    // An empty answer keeps what the step started with: rotation 0 in both cases, and in the
    // second one scale 1 as well.
    const struct {
        std::vector<UserStep> steps;
        OdGeScale3d factors;
    } cases[] = {
        {{"QINSERT", "FLAG", key(Qt::Key_Control), "10,10", "13,8", "", "42"}, {3, -2, 3}},
        {{"QINSERT", "FLAG", key(Qt::Key_Control), "10,10", "", "", "42"}, OdGeScale3d::kIdentity},
    };
    for (const auto& [steps, factors] : cases) {
        play(steps);
        ASSERT_FALSE(drawing.entityIds().empty()) << history();
        const OdDbBlockReferencePtr reference = drawing.entities().back();
        EXPECT_TRUE(reference->scaleFactors().isEqualTo(factors)) << history();
        EXPECT_THAT(toWorld().inverse() * (reference->blockTransform() * OdGePoint3d(2, 0, 0)), IsNear({10, 10}))
            << history();
        EXPECT_NEAR(reference->rotation(), 0, kTestTolerance) << history();
    }
}

TEST_P(InsertionPreviews, LeaveTheDrawingUnchangedAfterEscape)
{
    const DrawingSnapshot before = drawing.snapshot();
    // Each list is cancelled one prompt later: at the point, the scale, the rotation and the
    // attribute's text. The snapshot is taken once, so a leftover of one run also fails the runs
    // after it.
    for (const std::vector<UserStep>& steps : std::vector<std::vector<UserStep>>{
             {"QINSERT", "FLAG", "^C"},
             {"QINSERT", "FLAG", "1,1", "^C"},
             {"QINSERT", "FLAG", "1,1", "2,2", "^C"},
             {"QINSERT", "FLAG", "1,1", "2,2", "", "^C"},
         }) {
        play(steps);
        EXPECT_EQ(drawing.snapshot(), before) << history();
    }
}

IN_BOTH_SYSTEMS(InsertionPreviews);

} // namespace
