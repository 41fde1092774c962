/*
 * Checks how long a grip's dimensions live and who points at them, between the grip code that
 * makes them and the dynamic input that shows them. RecordingInput keeps the bare pointers of the
 * lists it is handed, while CountedDimension knows which dimensions are alive. A list must
 * therefore be replaced or emptied before its dimensions are deleted. Later tests use the same
 * recorder to lock a point or to reset the base point of a drag.
 */
#include "kernel/input/LuUserIO.h"
#include "kernel/trackers/LuDraggingPreview.h"
#include "library/trackers/grips/GripTest.h"
#include "trackers/grips/LuDynamicInputGrips.h"
#include "trackers/grips/LuGripTracker.h"

#include <set>

using namespace testing;

namespace {

/// Dynamic input as the grips see it: it remembers the lists it was handed and checks that what it holds lives.
class RecordingInput : public CLuDynamicInputGrips {
public:
    using CLuDynamicInputGrips::CLuDynamicInputGrips;

    void updateHoverGripDimensions(const OdDbDimDataPtrArray& dimensions) override { hover = take(dimensions); }
    void updateHotGripDimensions(const OdDbDimDataPtrArray& dimensions) override
    {
        hot = take(dimensions);
        ++hotLists;
    }
    bool getStretchLockPoint(OdDbObjectId, OdGePoint3d& point) override
    {
        if (lock)
            point = *lock;
        return lock.has_value();
    }
    void DrawTemporaryObjects(OdDbEntityPtr entity) override { shown.append(entity); }
    bool IsBasePointReset() const override { return reset; }

    /// Whether every pointer that it holds now points at live data.
    bool holdsOnlyLiveData() const
    {
        // Compares addresses without following them, so a pointer to a deleted dimension can be
        // tested too.
        const auto lives = [](const OdDbDimData* data) { return CountedDimension::alive().contains(data); };
        return std::ranges::all_of(hover, lives) && std::ranges::all_of(hot, lives);
    }

    std::vector<const OdDbDimData*> hover;
    std::vector<const OdDbDimData*> hot;
    int hotLists = 0;
    std::optional<OdGePoint3d> lock;
    bool reset = false;
    OdDbEntityPtrArray shown;

private:
    std::vector<const OdDbDimData*> take(const OdDbDimDataPtrArray& dimensions)
    {
        // Runs before the new list replaces the old one, so a dimension deleted while it was still
        // on the old list shows up here.
        EXPECT_TRUE(holdsOnlyLiveData());
        return {dimensions.begin(), dimensions.end()};
    }
};

class GripDimensions : public GripTest {
protected:
    GripDimensions()
    {
        // The line and the input are set up by their initialisers before this body runs, so the
        // click finds a line to select, and selecting it gives it its grips.
        type(click({5, 0}));
        const OdDbGripDataPtr& end = grips().GetGripsOfEntity(line)[1]->GetGripData();
        const auto makeOne = [](OdDbGripData*, OdDbObjectId, double, OdDbDimDataPtrArray& dimensions) {
            dimensions.append(new CountedDimension);
        };
        end->hoverDimensions = makeOne;
        end->hotGripDimensions = makeOne;
    }

    const OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    RecordingInput input{document.get()};
};

} // namespace

TEST_F(GripDimensions, DynamicInputLetsGoOfHoverDimensionsBeforeTheyGo)
{
    type(moveTo({10, 0}), hoverElapsed());
    EXPECT_EQ(input.hover.size(), 1);
    EXPECT_TRUE(input.holdsOnlyLiveData());

    type(moveTo({3, 4}));
    EXPECT_THAT(input.hover, IsEmpty());
    EXPECT_THAT(CountedDimension::alive(), IsEmpty());
}

TEST_F(GripDimensions, EachHotDimensionIsDeletedOnceAndDynamicInputNeverHoldsADeletedOne)
{
    const auto duringTheDrag = [&] {
        EXPECT_EQ(input.hot.size(), 1);
        EXPECT_TRUE(input.holdsOnlyLiveData());
        // makeOne adds a new dimension whenever it is called, so a count of one means that the
        // former ones are gone by now.
        EXPECT_EQ(CountedDimension::alive().size(), 1);
    };
    type(click({10, 0}), moveTo({11, 1}), moveTo({12, 2}), duringTheDrag, click({12, 2}));
    EXPECT_THAT(input.hot, IsEmpty());
    EXPECT_GT(input.hotLists, 2);
    EXPECT_THAT(CountedDimension::alive(), IsEmpty());
    EXPECT_FALSE(input.shown.empty());
}

TEST_F(GripDimensions, TheDragFollowsAPointThatDynamicInputLocks)
{
    input.lock = OdGePoint3d(20, 0, 0);
    const auto duringTheDrag = [&] {
        // The cursor is at (12, 3), but the end of the line goes to the locked (20, 0).
        EXPECT_THAT(io()->GetDraggingPreview()->GetClone(line), IsLine({0, 0}, {20, 0}));
    };
    type(click({10, 0}), moveTo({12, 3}), duringTheDrag, "^C");
    EXPECT_THAT(line.openAs<OdDbLine>(), IsLine({0, 0}, {10, 0}));
}

TEST_F(GripDimensions, AResetBasePointGoesToTheDraggedGripOrElseToTheLastPoint)
{
    input.reset = true;
    database()->set(OdVar::LASTPOINT, OdGePoint3d(3, 4, 0));
    // A drag whose grips are all warm again: with a locked point there is no dragged grip to take the base from.
    CLuGripTracker preview(document.get(), grips().GetGripsOfEntity(line), {10, 0, 0}, CLuGripTracker::kStretch);
    input.lock = OdGePoint3d(20, 0, 0);
    preview.setValue({12, 3, 0});
    // The locked point holds back the reset, so the base stays at the (10, 0) that the tracker was
    // made with; once the lock is lifted, the next update takes LASTPOINT.
    EXPECT_EQ(preview.GetBasePoint(), OdGePoint3d(10, 0, 0));
    EXPECT_THAT(input.shown, SizeIs(1)) << "the line sat out the update";
    input.lock.reset();
    preview.setValue({12, 3, 0});
    EXPECT_EQ(preview.GetBasePoint(), OdGePoint3d(3, 4, 0));
}

TEST_F(GripDimensions, TheCopyThatADragShowsIsFoundByTheObjectsId)
{
    // This line is not selected, so the drag makes no copy of it.
    const OdDbObjectId other = drawing.addLine({0, 5}, {10, 5});
    const auto duringTheDrag = [&] {
        EXPECT_THAT(CLuGripTracker::GetPreviewCopy(document.get(), line), IsLine({0, 0}, {12, 2}));
        EXPECT_EQ(CLuGripTracker::GetPreviewCopy(document.get(), other), nullptr) << "not dragged";
        EXPECT_EQ(CLuGripTracker::GetPreviewCopy(nullptr, line), nullptr);
    };
    type(click({10, 0}), moveTo({12, 2}), duringTheDrag, "^C");
    EXPECT_EQ(CLuGripTracker::GetPreviewCopy(document.get(), line), nullptr) << "the drag is over";
}
