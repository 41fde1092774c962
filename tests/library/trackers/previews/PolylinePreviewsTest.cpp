/*
 * Checks what the polyline previews draw for the next segment, mostly from a table of previews,
 * cursors and expected vertices. A preview gets the id of a source polyline and the values its way
 * of drawing needs; it shows the polyline with the new segment, followed by what its parent
 * preview shows. The third number of a vertex is its bulge, the tangent of a quarter of the arc's
 * angle: 1 is a half circle, a negative value runs clockwise and zero is straight. The drawing
 * itself has to stay as it was.
 */
#include "PreviewTest.h"
#include "trackers/previews/polylines/Lu3DPolyTracker.h"
#include "trackers/previews/polylines/LuElasticPlineAngleCenterTracker.h"
#include "trackers/previews/polylines/LuElasticPlineAngleRadiusTracker.h"
#include "trackers/previews/polylines/LuElasticPlineAngleTracker.h"
#include "trackers/previews/polylines/LuElasticPlineArcBuldgeTracker.h"
#include "trackers/previews/polylines/LuElasticPlineArcRadiusTracker.h"
#include "trackers/previews/polylines/LuElasticPlineArcTracker.h"
#include "trackers/previews/polylines/LuElasticPlineCenterAngleTracker.h"
#include "trackers/previews/polylines/LuElasticPlineCenterLengthTracker.h"
#include "trackers/previews/polylines/LuElasticPlineCenterTracker.h"
#include "trackers/previews/polylines/LuElasticPlineConstantIndependentTracker.h"
#include "trackers/previews/polylines/LuElasticPlineEndAngleTracker.h"
#include "trackers/previews/polylines/LuElasticPlineLengthTracker.h"
#include "trackers/previews/polylines/LuElasticPlinePreviewTracker.h"

using namespace testing;

namespace {

class PolylinePreviews : public PreviewTest {
protected:
    // The preview is given the address of the fixture's parent, so it must not outlive the test.
    template <class Tracker, class... Arguments>
    std::shared_ptr<CLuEdInputTracker> make(OdDbObjectId id, const Arguments&... arguments)
    {
        return std::make_shared<Tracker>(&parent, document, id, arguments...);
    }

    struct Case {
        std::shared_ptr<CLuEdInputTracker> preview;
        TestPoint cursor;
        std::vector<TestVertex> shown;
    };

    /// For a polyline whose only vertex is (1,0).
    std::vector<Case> casesFor(OdDbObjectId id)
    {
        // This preview and the next three serve several rows each, so a later row also meets the
        // state that an earlier cursor left behind.
        const auto tangent = make<CLuElasticPlineArcTracker>(id, planeVector(1, 0), world({1, 0}));
        // The end lies 2 from the start, towards the cursor. A cursor on the start, (1, 0), gives
        // no direction, and its row expects the same end as the row before, so the order of the
        // two matters.
        const auto chord = make<CLuElasticPlineAngleRadiusTracker>(id, kHalfPi, world({1, 0}), 2.0);
        // The arc runs counterclockwise from (1, 0) about the origin. A cursor below ends it after
        // 270 degrees, with a bulge of tan(67.5°), which is 1 / kQuarter.
        const auto center = make<CLuElasticPlineCenterTracker>(id, plane({0, 0}), planeVector(-1, 0));
        // With radius 1, a chord of 1 spans 60 degrees and has the bulge tan(15°), a chord of 2 is
        // the diameter and gives a half circle, and a chord of 3 fits no such circle and stays
        // straight.
        const auto radius = make<CLuElasticPlineArcRadiusTracker>(id, 1.0, plane({1, 0}));
        return {
            {make<CLuElasticPlinePreviewTracker>(id), {4, 4}, {{1, 0}}},
            {make<CLuElasticPlineConstantTracker>(id), {4, 5}, {{1, 0}, {4, 5}}},
            {make<CLuElasticPlineLengthTracker>(id, planeVector(2, 0)), {1, 3}, {{1, 0}, {4, 0}}},
            {tangent, {2, 1}, {{1, 0, kQuarter}, {2, 1}}},
            {tangent, {1, -1}, {{1, 0, -1}, {1, -1}}},
            {tangent, {6, 0}, {{1, 0}, {6, 0}}},
            {tangent, {-4, 0}, {{1, 0}, {-4, 0}}},
            {make<CLuElasticPlineAngleTracker>(id, -kHalfPi), {7, 2}, {{1, 0, -kQuarter}, {7, 2}}},
            {make<CLuElasticPlineAngleCenterTracker>(id, kHalfPi, plane({1, 0})), {0, 0}, {{1, 0, kQuarter}, {0, 1}}},
            {chord, {1, 5}, {{1, 0, kQuarter}, {1, 2}}},
            {chord, {1, 0}, {{1, 0, kQuarter}, {1, 2}}},
            {make<CLuElasticPlineEndAngleTracker>(id, plane({1, 0}), plane({0, 0})),
             {0, 3},
             {{1, 0, kQuarter}, {0, 1, kQuarter}}},
            {center, {0, 5}, {{1, 0, kQuarter}, {0, 1}}},
            {center, {0, -5}, {{1, 0, 1 / kQuarter}, {0, -1}}},
            {center, {5, 0}, {{1, 0}, {1, 0}}},
            {make<CLuElasticPlineCenterAngleTracker>(id, plane({1, 1}), planeVector(0, 1)),
             {1, 5},
             {{1, 0, kQuarter}, {2, 1}}},
            {make<CLuElasticPlineCenterLengthTracker>(id, plane({0, 0}), planeVector(-1, 0)),
             {-5, 0},
             {{1, 0, 1}, {-1, 0}}},
            {radius, {2, 0}, {{1, 0, std::tan(kPi / 12)}, {2, 0}}},
            {radius, {3, 0}, {{1, 0, 1}, {3, 0}}},
            {radius, {4, 0}, {{1, 0}, {4, 0}}},
        };
    }

    ParentPreview parent;
};

TEST_P(PolylinePreviews, ShowTheNextSegmentAndTheParentAndLeaveTheDrawingAlone)
{
    // Both kinds of polyline go in before the snapshot, so that only changes made by the previews
    // count.
    const OdDbObjectIdArray sources{add(makePolyline({{1, 0}})), add(make2dPolyline({{1, 0}}))};
    const DrawingSnapshot before = drawing.snapshot();
    for (const OdDbObjectId source : sources) {
        for (const auto& [preview, cursor, shown] : casesFor(source))
            EXPECT_THAT(shownAt(*preview, cursor), ElementsAre(IsPolyline(shown), PassesThrough({cursor})));
    }
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_P(PolylinePreviews, StillServeTheParentWithoutAPolylineOrAVertex)
{
    // None of these sources has a vertex to draw from, so only the parent's part, which comes
    // last, is checked.
    for (const OdDbObjectId source : {OdDbObjectId(), add(makeCircle({0, 0}, 1)), add(makePolyline({}))}) {
        std::vector<Case> cases = casesFor(source);
        cases.push_back({make<CLuElasticPlineArcBuldgeTracker>(source, 0, world({0, 0}), world({2, 0})), {1, 1}, {}});
        for (const Case& each : cases)
            EXPECT_THAT(shownAt(*each.preview, each.cursor).back(), PassesThrough({each.cursor}));
    }
    // An id of something that is no entity is refused as soon as the preview is made, unlike the
    // null id above.
    EXPECT_THROW(make<CLuElasticPlinePreviewTracker>(drawing.addLayer("no entity")), OdError_NotThatKindOfClass);
}

TEST_P(PolylinePreviews, ContinueWithTheLastBulgeAndEndWidth)
{
    const OdDbPolylinePtr source = makePolyline({{0, 0}, {2, 0, 0.5}});
    // The last segment widens from 1 to 3, and the new one has to carry on with 3 at both ends.
    source->setWidthsAt(1, 1, 3);
    add(source);
    CLuElasticPlineConstantIndependentTracker preview(nullptr, document, source);
    EXPECT_THAT(shownBy(preview), ElementsAre(IsPolyline({{0, 0}, {2, 0, 0.5}, {2, 0, 0.5}})))
        << "before the cursor moves, the segment has no length";

    const OdDbPolylinePtr shown = shownAt(preview, {5, 5}).at(0);
    EXPECT_THAT(shown, IsPolyline({{0, 0}, {2, 0, 0.5}, {5, 5, 0.5}}));
    double start = 0;
    double end = 0;
    shown->getWidthsAt(2, start, end);
    EXPECT_THAT((std::array{start, end}), Each(DoubleNear(3, kTestTolerance)));
}

TEST_P(PolylinePreviews, StayStraightOnTheLineOfAStraightSegmentWhateverTheTangent)
{
    CLuElasticPlineArcTracker preview(nullptr, document, add(makePolyline({{-2, 0}, {0, 0}})), planeVector(0, 1),
                                      world({0, 0}));
    EXPECT_THAT(shownAt(preview, {-1, 1}), ElementsAre(IsPolyline({{-2, 0}, {0, 0, kQuarter}, {-1, 1}})));
    // The upward tangent alone would call for a half circle here, but the cursor lies on the line
    // of the last segment, and that decides.
    EXPECT_THAT(shownAt(preview, {-1, 0}), ElementsAre(IsPolyline({{-2, 0}, {0, 0}, {-1, 0}})));
}

TEST_P(PolylinePreviews, BendASegmentThroughTheCursorHoweverFarRoundItIs)
{
    CLuElasticPlineArcBuldgeTracker preview(nullptr, document, add(makePolyline({{0, 0}, {2, 0}})), 0, world({0, 0}),
                                            world({2, 0}));
    for (const TestPoint& cursor : {TestPoint(-0.5, -1), {-0.5, 1}, {3, -2}, {1, 0.1}, {1, -1}})
        EXPECT_THAT(shownAt(preview, cursor), ElementsAre(PassesThrough({cursor})));
    // No circle passes through three points in a row. These cursors are expected to show a bulge
    // of 1, the same half circle that the last cursor above, (1, -1), gives.
    for (const TestPoint& inRow : {TestPoint(1, 0), {0, 0}, {2, 0}})
        EXPECT_THAT(shownAt(preview, inRow), ElementsAre(IsPolyline({{0, 0, 1}, {2, 0}})));
}

TEST_P(PolylinePreviews, ShowThePlacedVerticesInSpace)
{
    CLu3DPolyTracker preview(&parent, make3dPolyline({world({0, 0}), world({1, 2, 3})})->openVertices(), database());
    // The preview itself draws just the two placed vertices; what reaches the cursor comes from
    // the parent.
    EXPECT_THAT(shownAt(preview, {7, 7}), ElementsAre(RunsBetween({0, 0}, {1, 2, 3}), PassesThrough({{7, 7}})));
}

IN_BOTH_SYSTEMS(PolylinePreviews);

} // namespace
