/*
 * Checks where a request's preview is drawn and how the rubber band from the base point looks. The
 * first fixture builds a sheet with two viewports and finds the views a preview is drawn in by
 * drawing the tracker in one view after another and watching a counter in the preview. The second
 * draws the line tracker onto an image of its own while a point request is open, then counts inked
 * and empty pixels along the band.
 */
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuEdInputTracker.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/entities/OdDbViewport.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/requests/LuUserIOLineTracker.h"
#include "trackers/requests/LuUserIOTracker.h"

#include <QPainter>

using namespace testing;

namespace {

/// A preview that notes the points it is given and how often it is asked for what to draw.
class NotingPreview : public CLuEdInputTracker {
public:
    void setValue(const OdGePoint3d& point) override { points.push_back(point); }
    // Being asked for the drawable is what counts as being drawn: drawnIn compares this counter
    // before and after a call.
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
        // With a width of 4 the viewports span x from 2 to 6 and from 8 to 12, so they do not
        // overlap.
        for (const double x : {4.0, 10.0}) {
            OdDbViewportPtr viewport = OdDbViewport::createObject();
            viewport->setCenterPoint({x, 4, 0});
            viewport->setWidth(4);
            viewport->setHeight(3);
            viewport->setOn();
            drawing.add(viewport, database()->getPaperSpaceId());
        }
        // The viewports keep the order in which the view manager lists them; the names 1 and 2 in
        // drawnIn rest on that order.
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
        // The same preview serves all three views, so a view is noted only if the counter rose
        // during its own call.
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
    // These checks stop the test early, since drawnIn uses the sheet and the first two viewports
    // without looking.
    ASSERT_TRUE(sheet);
    ASSERT_EQ(viewports.size(), 2u);
    type(moveTo({5, 4}));
    // With CVPORT at 1 the sheet is current, and asking for all viewports changes nothing. At 2 or
    // 3 a viewport is current: the preview appears in that one alone, or in both if it asks for
    // all, and not in the sheet.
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
    // Set so that an empty result comes from the preview being off and not from the choice of
    // viewport.
    preview.inAllViewports = true;
    CLuUserIOTracker tracker(&preview);
    document->GetInputContext()->AddTracker(&tracker);
    type(moveTo({5, 4}), moveTo({6, 4}));
    // The tracker lives on the stack, so it must leave the input context before the test returns.
    document->GetInputContext()->RemoveTracker(&tracker);
    // At least two, one for each cursor move; further updates at the same place do no harm.
    EXPECT_GE(preview.points.size(), 2u);
    EXPECT_EQ(preview.drawn, 0);
    EXPECT_THAT(drawnIn(preview), IsEmpty());
}

namespace {

class RubberBand : public WorkbenchTest {
protected:
    RubberBand() { zoomTo({-20, -12}, {20, 12}); }

    /// The pixels along the band from the base to the cursor that the tracker inks, and those it leaves, while a point
    /// is asked for with that base.
    std::pair<int, int> inkedAndLeft(bool dashed, bool noLine, const OdGePoint3d* base)
    {
        NotingPreview preview;
        // Not handed to the request but drawn by hand below, so the image holds this tracker's ink
        // and nothing of the view.
        const CLuUserIOLineTracker tracker(&preview, base, dashed, noLine);
        int inked = 0;
        int left = 0;
        OdGePoint3d picked;
        ask([&] { return io()->GetPoint("Specify next point", nullptr, base, &picked); }, moveTo({10, 0}),
            [&] {
                QImage canvas(document->GetViewManager()->GetSize(), QImage::Format_ARGB32);
                // A new QImage has undefined pixels; the count below relies on untouched ones
                // having zero alpha.
                canvas.fill(Qt::transparent);
                QPainter painter(&canvas);
                CLuTrackerContext context(document.get(), document->GetActiveView(), &painter);
                tracker.DrawTracker(&context, document->GetInputContext()->GetHitTestInfo());
                painter.end();
                // The band runs from 0,0 to 10,0. Measuring from 1 to 9 keeps rounding at its ends
                // from counting as a gap, and both points lie on one pixel row, so only x has to
                // be stepped.
                const QPoint from = pixelOf({1, 0}).toPoint();
                const QPoint to = pixelOf({9, 0}).toPoint();
                // Any alpha above zero counts as ink, so softened edge pixels do too.
                for (int x = from.x(); x <= to.x(); ++x)
                    ++(qAlpha(canvas.pixel(x, from.y())) > 0 ? inked : left);
            },
            "^C");
        return {inked, left};
    }
};

} // namespace

TEST_F(RubberBand, RunsFromTheBaseSolidOrDashedOrNotAtAll)
{
    const OdGePoint3d base(0, 0, 0);
    const auto [solid, solidGaps] = inkedAndLeft(false, false, &base);
    EXPECT_GT(solid, 0);
    EXPECT_EQ(solidGaps, 0);
    const auto [dashes, gaps] = inkedAndLeft(true, false, &base);
    EXPECT_GT(dashes, 0);
    EXPECT_GT(gaps, 0);
    // Only the inked count matters here; without a line all the measured pixels are left empty.
    EXPECT_EQ(inkedAndLeft(false, true, &base).first, 0) << "no line asked for";
    EXPECT_EQ(inkedAndLeft(false, false, nullptr).first, 0) << "a request without a base";
}
