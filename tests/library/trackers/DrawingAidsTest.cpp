#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "sdk/database/layouts/OdDbAbstractViewportData.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/aids/LuGridTracker.h"

namespace {

class DrawingAids : public WorkbenchTest {
protected:
    /// Ten pixels to the unit.
    DrawingAids() { zoomTo({-64, -40}, {64, 40}); }

    void setAids(const OdDbViewportAids& aids)
    {
        const OdDbObjectPtr viewport = database()->activeViewportId().safeOpenObject(OdDb::kForWrite);
        viewport->queryX<OdDbAbstractViewportData>()->setAids(viewport, aids);
    }
    static OdDbViewportAids gridOf(double x, double y)
    {
        return {.gridOn = true, .gridIncrement = {x, y}, .ucsIconVisible = false};
    }
};

/// A status bar that keeps the last message it was given.
class StatusMessages : public CLuApplicationFrame {
public:
    StatusMessages() { GetLuSystemServices()->SetMainFrame(this); }
    ~StatusMessages() override { GetLuSystemServices()->SetMainFrame(nullptr); }
    StatusMessages(const StatusMessages&) = delete;
    StatusMessages& operator=(const StatusMessages&) = delete;

    std::optional<std::string> last;

private:
    void SetStatusMessage(const CLuString& message) override { last = message.toStdString(); }
    void ShowCoordinates(const OdGePoint3d&, bool, const OdGePoint3d*) override {}
    QWidget* GetMainWindow() const override { return nullptr; }
    QWidget* GetFocusWidget() const override { return nullptr; }
    bool IsHistoryShown() const override { return false; }
    void ShowHistory(bool) override {}
    int GetVisibleHistoryLines() const override { return 10; }
    CLuString ChooseFile(const CLuString&, const CLuString&, const CLuString&, bool) override { return {}; }
};

} // namespace

TEST_F(DrawingAids, TheGridCoversTheViewOrStopsOnTheLimits)
{
    OdDbViewportAids aids = gridOf(5, 4);
    aids.snapBase = {1, 0};
    setAids(aids);
    EXPECT_TRUE(isInkNear({-59, -36}));
    EXPECT_TRUE(isInkNear({61, 36}));
    EXPECT_FALSE(isInkNear({5, 4}));

    database()->set(OdVar::LIMMIN, {1, 0});
    database()->set(OdVar::LIMMAX, {11, 8});
    aids.gridDisplay = 0;
    setAids(aids);
    EXPECT_TRUE(isInkNear({1, 0}));
    EXPECT_TRUE(isInkNear({11, 8}));
    EXPECT_FALSE(isInkNear({16, 8}));
    EXPECT_FALSE(isInkNear({1, -4}));
}

TEST_F(DrawingAids, TheGridIsLeftOutWhenItsDotsAreTooCloseOrTooMany)
{
    struct Case {
        double x, y;
        bool tooDense, drawn;
    };
    for (const auto& [x, y, tooDense, drawn] :
         {Case{0.99, 0.99, true, false}, {1.01, 0.5, false, true}, {2, 0.001, false, false}, {2, 0, false, false}}) {
        SCOPED_TRACE(testing::Message() << x << " by " << y);
        setAids(gridOf(x, y));
        EXPECT_EQ(CLuGridTracker::IsGridTooDense(document->GetActiveView()), tooDense);
        EXPECT_EQ(isInkNear({10 * x, 0}), drawn);
    }
}

TEST_F(DrawingAids, TheStatusBarSaysWhenTheGridIsTooDenseUntilItIsNot)
{
    StatusMessages status;
    setAids(gridOf(0.5, 0.5));
    screenshot();
    EXPECT_EQ(status.last, "Grid too dense to display");
    setAids(gridOf(5, 4));
    screenshot();
    EXPECT_EQ(status.last, "");
    setAids(gridOf(0.5, 0.5));
    screenshot();
    OdDbViewportAids off = gridOf(5, 4);
    off.gridOn = false;
    setAids(off);
    screenshot();
    EXPECT_EQ(status.last, "Grid too dense to display") << "a grid switched off leaves the status bar alone";
}

TEST_F(DrawingAids, TheIconFollowsTheOriginAndCanBeSwitchedOff)
{
    type("CCS", "20,10");
    EXPECT_TRUE(isInkNear({23, 10}));
    EXPECT_TRUE(isInkNear({20, 13}));
    EXPECT_FALSE(isInkNear({3, 0}));

    setAids({.ucsIconAtOrigin = false});
    EXPECT_FALSE(isInkNear({23, 10}));
    const QImage inCorner = screenshot();
    setAids({.ucsIconVisible = false});
    EXPECT_NE(screenshot(), inCorner);
}
