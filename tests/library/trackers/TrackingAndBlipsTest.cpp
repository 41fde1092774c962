/*
 * Checks two trackers: the line that tracking lays along an axis through a base point, and the
 * blips that picks leave on the screen. Tests either register a tracker of their own for simulated
 * mouse input and count the pixels it draws on a transparent image, or work in the workbench and
 * look at the screenshot. The fixture sets one zoom before each test, so that drawing points fall
 * at known pixels.
 */
#include "core/prompts/LuColorPrompt.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/aids/LuBlipTracker.h"
#include "trackers/aids/LuTrackingTracker.h"

#include <QPainter>
#include <optional>

using namespace testing;

namespace {

class TrackingAndBlips : public WorkbenchTest {
protected:
    /// Ten pixels to the unit.
    TrackingAndBlips() { zoomTo({-64, -40}, {64, 40}); }

    /// Updates the tracker with the cursor over a point.
    void hover(CLuTracker& tracker, const TestPoint& point)
    {
        // The tracker is registered for one move and taken out again, because it is a local of the
        // test and the input context would otherwise go on using it after the test.
        document->GetInputContext()->AddTracker(&tracker);
        play({moveTo(point)});
        document->GetInputContext()->RemoveTracker(&tracker);
    }

    bool isBlipAt(const QPoint& pixel) const
    {
        // The patch is centred on the pixel, so (3, 3) is the middle and (0, 3), (6, 3) and (3, 0)
        // are ends of arms. Comparing pixels with one another keeps the check free of actual
        // colours.
        const QImage patch = screenshot().copy(QRect(pixel - QPoint(3, 3), QSize(7, 7)));
        // The arms of a cross, and nothing at its corners.
        return patch.pixel(0, 3) == patch.pixel(6, 3) && patch.pixel(3, 0) != patch.pixel(0, 0) &&
               patch.pixel(0, 3) != patch.pixel(0, 0) && patch.pixel(6, 6) == patch.pixel(0, 0);
    }

    QRgb trackerColor() const
    {
        return toQRgb(CLuTrackerContext(document, document->GetActiveView()).GetTrackerColor());
    }

    /// Those of one colour, when one is given.
    int inkedPixels(const CLuTracker& tracker, std::optional<QRgb> color = {}) const
    {
        // A transparent start lets alpha alone tell what was drawn. Where a colour is given, its
        // alpha is forced to 255 before the comparison, so only opaque pixels of that colour
        // count.
        QImage image(document->GetViewManager()->GetSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        CLuTrackerContext context(document, document->GetActiveView(), &painter);
        tracker.DrawTracker(&context, document->GetInputContext()->GetHitTestInfo());
        painter.end();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) != 0 && (!color || image.pixel(x, y) == (*color | 0xff000000));
        }
        return inked;
    }
};

TEST_F(TrackingAndBlips, TheTrackingLineTakesTheAxisNearTheBaseAndTurnsRoundFarAway)
{
    CLuTrackingTracker tracker({0, 0, 0});
    EXPECT_EQ(inkedPixels(tracker), 0);
    hover(tracker, {0, 0});
    EXPECT_TRUE(tracker.GetDirection().isZeroLength());

    // One tracker runs through the rows in order, so a row's result can rest on the direction left
    // by the row before. At (0.3, -0.5) the longer offset is downwards, which gives -Y; (0.5, 30)
    // is far off and keeps X although its Y offset is sixty times the other.
    const struct {
        TestPoint cursor;
        OdGeVector3d direction;
    } cases[] = {
        {{0.3, -0.5}, -OdGeVector3d::kYAxis},
        {{0.5, 0.5}, OdGeVector3d::kYAxis},
        {{-0.4, 0.1}, -OdGeVector3d::kXAxis},
        // Far away the axis stays, and only turns round, also straight above or beside the base.
        {{30, 2}, OdGeVector3d::kXAxis},
        {{0.5, 30}, OdGeVector3d::kXAxis},
        {{30, 0.5}, OdGeVector3d::kXAxis},
        {{-30, 25}, -OdGeVector3d::kXAxis},
    };
    for (const auto& [cursor, direction] : cases) {
        hover(tracker, cursor);
        EXPECT_TRUE(tracker.GetDirection().isEqualTo(direction)) << PrintToString(OdGePoint3d(cursor));
    }
    // The last row left the direction at -X, so (-4, 7) drops onto the line at (-4, 0), and a
    // distance of 2.5 is laid off to (-2.5, 0).
    EXPECT_THAT(tracker.GetTrackingPoint(OdGePoint3d(-4, 7, 0)), IsNear({-4, 0}));
    EXPECT_THAT(tracker.GetTrackingPoint(2.5), IsNear({-2.5, 0}));
    EXPECT_GT(inkedPixels(tracker), 200);
    EXPECT_EQ(inkedPixels(tracker, trackerColor()), inkedPixels(tracker)) << "the line has the trackers' colour";
}

TEST_F(TrackingAndBlips, TrackingProjectsOntoTheLine)
{
    CLuTrackingTracker tracker({1, 1, 0});
    hover(tracker, {1.5, 1.2});
    EXPECT_THAT(tracker.GetTrackingPoint(2.5), IsNear({3.5, 1}));
    EXPECT_THAT(tracker.GetTrackingPoint(OdGePoint3d(4, 7, 0)), IsNear({4, 1}));
}

TEST_F(TrackingAndBlips, PicksLeaveBlipsUntilTheViewChanges)
{
    const auto blipAt = [this](const TestPoint& point) { return isBlipAt(pixelOf(point).toPoint()); };

    database()->set(OdVar::BLIPMODE, false);
    type(click({1, 1}), moveTo({30, 30}), key(Qt::Key_Escape));
    EXPECT_FALSE(blipAt({1, 1}));

    database()->set(OdVar::BLIPMODE, true);
    type(click({1, 1}), moveTo({30, 30}), key(Qt::Key_Escape), click({-20, 10}), moveTo({30, 30}), key(Qt::Key_Escape));
    EXPECT_TRUE(blipAt({1, 1}));
    EXPECT_TRUE(blipAt({-20, 10}));

    zoomTo({-50, -40}, {70, 40});
    EXPECT_FALSE(blipAt({1, 1}));
    EXPECT_FALSE(blipAt({-20, 10}));
}

TEST_F(TrackingAndBlips, TheBlipsOfASheetGoWhenItIsZoomedAndThoseOfTheModelWhenTheSheetIsShown)
{
    database()->set(OdVar::BLIPMODE, true);
    type(click({1, 1}), moveTo({30, 30}), key(Qt::Key_Escape));
    // Kept from before the layout changes, because pixelOf goes by the sheet's view afterwards.
    const QPoint inModel = pixelOf({1, 1}).toPoint();
    ASSERT_TRUE(isBlipAt(inModel));

    database()->setCurrentLayout(database()->createLayout("Sheet"));
    type(moveTo({1, 1}));
    EXPECT_FALSE(isBlipAt(inModel));

    const QPoint onSheet = pixelOf({1, 1}).toPoint();
    type(click({1, 1}), moveTo({3, 3}), key(Qt::Key_Escape));
    ASSERT_TRUE(isBlipAt(onSheet));
    type("ZOOM", "In");
    EXPECT_FALSE(isBlipAt(onSheet)) << history();
}

TEST_F(TrackingAndBlips, ABlipIsACrossAtItsPixel)
{
    CLuBlipTracker blips;
    EXPECT_EQ(inkedPixels(blips), 0);
    document->GetInputContext()->AddTracker(&blips);
    database()->set(OdVar::BLIPMODE, true);
    type(click({1, 1}), key(Qt::Key_Escape));
    document->GetInputContext()->RemoveTracker(&blips);
    const QPoint pixel = pixelOf({1, 1}).toPoint();
    ASSERT_EQ(blips.GetBlips().size(), 1);
    EXPECT_EQ(blips.GetBlips()[0], (OdGsDCPoint{pixel.x(), pixel.y()}));
    EXPECT_EQ(inkedPixels(blips), 21);
    EXPECT_EQ(inkedPixels(blips, trackerColor()), 21) << "in the trackers' colour";
    // Blips are kept as device pixels and would be out of place once the view changes, so the
    // start of a redraw drops them.
    blips.RedrawStarted();
    EXPECT_EQ(inkedPixels(blips), 0);
}

} // namespace
