#include "kernel/input/LuSnapSearch.h"
#include "kernel/views/LuView.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/Matchers.h"

namespace {

class SnapSearch : public DocumentTest {
protected:
    SnapSearch()
    {
        drawing.addLine({0, 0}, {100, 0});
        drawing.add(makeCircle({50, 30}, 10));
        zoomTo({-10, -10}, {110, 60});
    }

    std::optional<CLuOsnapPoint> snapAt(const TestPoint& cursor, OdDb::OsnapMode mode, bool asked = false) const
    {
        return luFindSnapPoint(*document->GetActiveView(), pixelOf(cursor), CLuOsnapPoint::GetModeBit(mode),
                               OdGePoint3d::kOrigin, asked);
    }
};

} // namespace

TEST_F(SnapSearch, RunningSnapsTakeOnlyPointsUnderTheCursorButCentresAndPerpendiculars)
{
    EXPECT_FALSE(snapAt({30, 0}, OdDb::kOsModeEnd)) << "the end lies far along the line";
    EXPECT_FALSE(snapAt({30, 0}, OdDb::kOsModeMid));
    ASSERT_TRUE(snapAt({0.3, 0}, OdDb::kOsModeEnd));
    EXPECT_THAT(snapAt({0.3, 0}, OdDb::kOsModeEnd)->GetPoint(), IsNear({0, 0}));

    const auto centre = snapAt({60, 30}, OdDb::kOsModeCen);
    ASSERT_TRUE(centre) << "a circle's centre is found from its outline";
    EXPECT_THAT(centre->GetPoint(), IsNear({50, 30}));
    EXPECT_FALSE(snapAt({57.071, 37.071}, OdDb::kOsModeQuad)) << "the quadrants lie an eighth of a turn away";
}

TEST_F(SnapSearch, ASnapAskedForByNameTakesAnyPointOfTheTouchedEntity)
{
    const auto end = snapAt({30, 0}, OdDb::kOsModeEnd, true);
    ASSERT_TRUE(end);
    EXPECT_THAT(end->GetPoint(), IsNear({0, 0}));
    const auto middle = snapAt({30, 0}, OdDb::kOsModeMid, true);
    ASSERT_TRUE(middle);
    EXPECT_THAT(middle->GetPoint(), IsNear({50, 0}));
    EXPECT_FALSE(snapAt({30, 20}, OdDb::kOsModeEnd, true)) << "nothing under the cursor";
}
