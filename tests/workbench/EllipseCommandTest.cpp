#include "dyninput/LuDynamicInputTracker.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

namespace {

using EllipseCommand = WorkbenchTest;

TEST_F(EllipseCommand, DynamicInputMeasuresTheEllipseOnlyWhileItsOtherAxisIsAskedFor)
{
    CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::GetTracker(document);
    ASSERT_TRUE(tracker);
    bool whileAsked = false;
    OdGePoint3d centre, axisEnd;
    OdGeVector3d axis;
    type(
        "ELLIPSE", "0,0", "8,0", moveTo({4, 2}),
        [&] {
            whileAsked = tracker->IsInsideEllipseCommand();
            tracker->getEllipseData(centre, axisEnd, axis);
        },
        "2");
    EXPECT_TRUE(whileAsked);
    EXPECT_THAT(centre, IsNear({4, 0}));
    // The other axis, across the first one, reaches the cursor; the first one is the longer.
    EXPECT_NEAR(centre.distanceTo(axisEnd), 2, 1e-9);
    EXPECT_FALSE(tracker->IsInsideEllipseCommand());
}

} // namespace
