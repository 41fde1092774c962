#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuEdInputTracker.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/entities/OdDbViewport.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/requests/LuUserIOTracker.h"

using namespace testing;

namespace {

/// A preview that notes the points it is given and how often it is asked for what to draw.
class NotingPreview : public CLuEdInputTracker {
public:
    void setValue(const OdGePoint3d& point) override { points.push_back(point); }
    OdGiDrawable* drawable() override
    {
        ++drawn;
        return this;
    }
    bool IsDrawInAllViewports() const override { return inAllViewports; }

    std::vector<OdGePoint3d> points;
    int drawn = 0;
    bool inAllViewports = false;
};

class UserIOTracker : public WorkbenchTest {
protected:
    /// A sheet with two viewports side by side.
    UserIOTracker()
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
        for (CLuView* view : document->GetViewManager()->GetViews()) {
            if (view->IsPaperSpaceView())
                sheet = view;
            else
                viewports.push_back(view);
        }
    }

    /// The views in which the preview is drawn: "sheet", "1" and "2" for the viewports.
    std::vector<std::string> drawnIn(NotingPreview& preview)
    {
        std::vector<std::string> views;
        const CLuUserIOTracker tracker(&preview);
        const auto drawIn = [&](CLuView* view, const std::string& name) {
            const int before = preview.drawn;
            CLuTrackerContext context(document.get(), view);
            tracker.DrawRQTracker(&context, document->GetInputContext()->GetHitTestInfo());
            if (preview.drawn > before)
                views.push_back(name);
        };
        drawIn(sheet, "sheet");
        drawIn(viewports[0], "1");
        drawIn(viewports[1], "2");
        return views;
    }

    CLuView* sheet = nullptr;
    std::vector<CLuView*> viewports;
};

} // namespace

TEST_F(UserIOTracker, APreviewIsDrawnInTheSheetOrInTheActiveViewportOrInEveryViewportItAsksFor)
{
    ASSERT_TRUE(sheet);
    ASSERT_EQ(viewports.size(), 2u);
    type(moveTo({5, 4}));
    const struct {
        int current;
        bool inAllViewports;
        std::vector<std::string> views;
    } rows[] = {
        {1, false, {"sheet"}}, {1, true, {"sheet"}}, {2, false, {"1"}}, {2, true, {"1", "2"}}, {3, false, {"2"}},
    };
    for (const auto& row : rows) {
        database()->set(OdVar::CVPORT, row.current);
        NotingPreview preview;
        preview.inAllViewports = row.inAllViewports;
        EXPECT_EQ(drawnIn(preview), row.views) << row.current << " " << row.inAllViewports;
    }
}

TEST_F(UserIOTracker, APreviewThatIsOffFollowsTheCursorAndIsDrawnNowhere)
{
    NotingPreview preview;
    preview.EnablePreview(false);
    preview.inAllViewports = true;
    CLuUserIOTracker tracker(&preview);
    document->GetInputContext()->AddTracker(&tracker);
    type(moveTo({5, 4}), moveTo({6, 4}));
    document->GetInputContext()->RemoveTracker(&tracker);
    EXPECT_GE(preview.points.size(), 2u);
    EXPECT_EQ(preview.drawn, 0);
    EXPECT_THAT(drawnIn(preview), IsEmpty());
}
