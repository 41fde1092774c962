#include "core/host/LuRenderBaseGate.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/entities/OdDbViewport.h"
#include "trackers/aids/LuTripodTracker.h"

#include "sdk/database/layouts/OdDbAbstractViewportData.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/aids/LuGridTracker.h"
#include <QPainter>

namespace {

class DrawingAids : public WorkbenchTest {
protected:
    /// Ten pixels to the unit.
    DrawingAids() { zoomTo({-64, -40}, {64, 40}); }

    // The aids are replaced, not merged: a field the caller leaves out goes back to its default,
    // so a later call undoes what an earlier one set.
    void setAids(const OdDbViewportAids& aids)
    {
        const OdDbObjectPtr viewport = database()->activeViewportId().safeOpenObject(OdDb::kForWrite);
        viewport->queryX<OdDbAbstractViewportData>()->setAids(viewport, aids);
    }
    static OdDbViewportAids gridOf(double x, double y)
    {
        // The icon is switched off so that ink found near a node can only come from the grid.
        return {.gridOn = true, .gridIncrement = {x, y}, .ucsIconVisible = false};
    }
};

/// A status bar that keeps the last message it was given.
class StatusMessages : public CLuApplicationFrame {
public:
    // The service holds this object's address, hence no copies. The destructor leaves no main
    // frame at all; it does not put an earlier one back.
    StatusMessages() { GetLuSystemServices()->SetMainFrame(this); }
    ~StatusMessages() override { GetLuSystemServices()->SetMainFrame(nullptr); }
    StatusMessages(const StatusMessages&) = delete;
    StatusMessages& operator=(const StatusMessages&) = delete;

    // Empty until a first message arrives, which keeps "nothing was said" apart from the empty
    // text that clears the bar.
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

/// Stands in for the host's drawing of the icons, and notes which icon each view was given, in which colour.
class IconGate : public CLuRenderBaseGate {
public:
    // The host's gate is read in the initialiser, before the body installs this one; the other way
    // round the destructor would restore a gate that is being destroyed.
    IconGate() : m_host(GetLuRenderBaseGate()) { SetLuRenderBaseGate(this); }
    ~IconGate() override { SetLuRenderBaseGate(m_host); }
    IconGate(const IconGate&) = delete;
    IconGate& operator=(const IconGate&) = delete;

    struct Drawn {
        const char* icon;
        QRgb color;
        // The names are compared as text, since two equal literals need not share an address.
        bool operator==(const Drawn& other) const { return std::string(icon) == other.icon && color == other.color; }
    };
    // Holds just the latest call. It must be reset before a view is drawn, or an icon of the view
    // before would be taken for this one's.
    std::optional<Drawn> drawn;

private:
    void BeginMultiDraw(CLuTrackerContext*, const OdDbObjectId&, int) override {}
    void EndMultiDraw(CLuTrackerContext*) override {}
    void DrawTripod(CLuTrackerContext*, const OdDbUcs&, QRgb color) override { drawn = Drawn{"tripod", color}; }
    void DrawPaperSpaceIcon(CLuTrackerContext*, QRgb color) override { drawn = Drawn{"paper", color}; }

    CLuRenderBaseGate* m_host;
};

} // namespace

TEST_F(DrawingAids, TheGridCoversTheViewOrStopsOnTheLimits)
{
    OdDbViewportAids aids = gridOf(5, 4);
    // Nodes now lie at x = 1 + 5k and y = 4k: (-59, -36) is k = -12 and -9, (61, 36) is k = 12 and
    // 9. (5, 4) falls between the nodes at x = 1 and x = 6.
    aids.snapBase = {1, 0};
    setAids(aids);
    EXPECT_TRUE(isInkNear({-59, -36}));
    EXPECT_TRUE(isInkNear({61, 36}));
    EXPECT_FALSE(isInkNear({5, 4}));

    database()->set(OdVar::LIMMIN, {1, 0});
    database()->set(OdVar::LIMMAX, {11, 8});
    // With the display at 0 the grid ends on the limits. (16, 8) and (1, -4) are each one step
    // beyond them and would be nodes of an unlimited grid.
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
    // At ten pixels to the unit, 0.99 is 9.9 pixels and too dense, while 1.01 is 10.1 and passes
    // even with rows 5 pixels apart. Rows 0.001 apart would be some 80,000 in a view 80 high, so
    // nothing is drawn though the grid does not count as dense; a step of 0 has to end the same
    // way.
    for (const auto& [x, y, tooDense, drawn] :
         {Case{0.99, 0.99, true, false}, {1.01, 0.5, false, true}, {2, 0.001, false, false}, {2, 0, false, false}}) {
        SCOPED_TRACE(testing::Message() << x << " by " << y);
        setAids(gridOf(x, y));
        EXPECT_EQ(CLuGridTracker::IsGridTooDense(document->GetActiveView()), tooDense);
        EXPECT_EQ(isInkNear({10 * x, 0}), drawn);
    }
}

// 65 rows of nodes from the bottom of the view to its top; the columns bring the count to either side of 512 by 512.
TEST_F(DrawingAids, TheGridIsDrawnUpToItsLimitOfNodesAndNotBeyond)
{
    for (const auto& [columns, drawn] : {std::pair{4032, true}, std::pair{4034, false}}) {
        SCOPED_TRACE(columns);
        // 4032 columns by 65 rows make 262,080 nodes, just under 262,144; 4034 columns make
        // 262,210. Columns stand a third of a pixel apart, yet rows 12.5 pixels apart keep the
        // grid from counting as dense.
        const double step = 128.0 / (columns - 1);
        OdDbViewportAids aids = gridOf(step, 1.25);
        aids.snapBase = {-64, -40};
        setAids(aids);
        EXPECT_FALSE(CLuGridTracker::IsGridTooDense(document->GetActiveView()));
        EXPECT_EQ(isInkNear({-64 + 2000 * step, 0}), drawn);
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
    // The message is brought back first, so that a grid switched off can be seen to leave it
    // standing; after an empty text there would be nothing to tell.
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
    // With the origin left, the icon must still be somewhere: the picture changes once it is made
    // invisible.
    const QImage inCorner = screenshot();
    setAids({.ucsIconVisible = false});
    EXPECT_NE(screenshot(), inCorner);
}

TEST_F(DrawingAids, ASheetShowsThePaperIconWhileItIsWorkedOnAndTheTripodOfItsViewportsWhileOneIs)
{
    database()->setCurrentLayout(database()->createLayout("Sheet"));
    for (const double x : {4.0, 10.0}) {
        OdDbViewportPtr viewport = OdDbViewport::createObject();
        viewport->setCenterPoint({x, 4, 0});
        viewport->setWidth(4);
        viewport->setHeight(3);
        viewport->setOn();
        drawing.add(viewport, database()->getPaperSpaceId());
    }
    IconGate gate;
    const CLuTripodTracker tracker;
    QImage canvas(10, 10, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    const auto iconOf = [&](CLuView* view) {
        // After the reset, an empty result means that the tracker called neither of the two icon
        // functions for this view.
        gate.drawn.reset();
        CLuTrackerContext context(document.get(), view, &painter);
        tracker.DrawTracker(&context, document->GetInputContext()->GetHitTestInfo());
        return gate.drawn;
    };
    CLuView* sheet = nullptr;
    std::vector<CLuView*> viewports;
    for (CLuView* view : document->GetViewManager()->GetViews())
        view->IsPaperSpaceView() ? void(sheet = view) : viewports.push_back(view);
    ASSERT_TRUE(sheet);
    ASSERT_EQ(viewports.size(), 2u);
    const CLuTrackerContext sheetContext(document.get(), sheet);
    const QRgb plain = CLuTripodTracker::GetModelSpaceColor(&sheetContext);
    using Drawn = IconGate::Drawn;

    // 1 makes the sheet itself current; 2 is the first of its viewports, which the assertion below
    // confirms before the icons are compared.
    database()->set(OdVar::CVPORT, 1);
    EXPECT_EQ(iconOf(sheet), (Drawn{"paper", qRgb(0, 0, 255)}));
    EXPECT_EQ(iconOf(viewports[0]), std::nullopt) << "no tripod while the sheet itself is worked on";

    database()->set(OdVar::CVPORT, 2);
    ASSERT_EQ(document->GetActiveView(), viewports[0]);
    EXPECT_EQ(iconOf(sheet), std::nullopt);
    EXPECT_EQ(iconOf(viewports[0]), (Drawn{"tripod", plain}));
    EXPECT_EQ(iconOf(viewports[1]), (Drawn{"tripod", plain})) << "another viewport with the same coordinate system";
}
