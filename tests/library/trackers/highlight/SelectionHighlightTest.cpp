#include "core/state/LuRefEditSettings.h"
#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/trackers/LuTrackerLayer.h"
#include "kernel/views/LuScene.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/TestFigures.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/highlight/LuSelectionSetHighlightTracker.h"
#include "trackers/highlight/LuWorkingSetHighlightTracker.h"

#include <QPainter>
#include <QPainterPath>
#include <QSignalSpy>
#include <QThreadPool>

#include <functional>
#include <set>

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 30;

/// Frames of a document whose selection is highlighted, and the old composition to hold them against: the drawing
/// painted by views of its own, with the highlight painted alone laid over it.
class HighlightFrames : public DocumentTest {
protected:
    HighlightFrames() { document->GetInputContext()->AddTracker(&highlight); }
    ~HighlightFrames() override { document->GetInputContext()->RemoveTracker(&highlight); }

    /// The drawing painted whole by views of its own.
    QImage plainDrawing() const
    {
        CLuViewManager plainViews(database());
        plainViews.SetSize(document->GetViewManager()->GetSize(), document->GetViewManager()->GetDevicePixelRatio());
        return plainViews.GetDrawingImage().copy();
    }

    /// With the highlight of the selection laid over it as a picture, painted by itself over nothing.
    QImage drawingWithHighlight() const
    {
        CLuViewManager& views = *document->GetViewManager();
        const CLuView& view = *views.GetActiveView();
        std::vector<std::shared_ptr<const OdGiDisplayList>> kept;
        for (const OdDbObjectId id : document->GetSelectionSet()->GetIds()) {
            if (auto list = view.GetScene().FindList(view, id))
                kept.push_back(std::move(list));
        }
        std::vector<const OdGiDisplayList*> lists;
        std::ranges::transform(kept, std::back_inserter(lists), &std::shared_ptr<const OdGiDisplayList>::get);

        QImage image = plainDrawing();
        QImage picture(image.size(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(image.devicePixelRatio());
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            views.Paint(painter, view, lists, CLuViewDrawInfo::kHighlighted);
        }
        QPainter(&image).drawImage(QPoint(), picture);
        return image;
    }

    CLuSelectionSetHighlightTracker highlight{document};
};

/// Enough short lines, some coloured and some dots, that their highlight is kept as a picture from frame to frame, and
/// that it paints them plain itself in place of the drawing.
class SelectionHighlight : public HighlightFrames {
protected:
    SelectionHighlight()
    {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const OdGePoint2d start(-30 + 1.5 * column, -19 + 1.3 * row);
                // The last column holds dots.
                const OdGeVector2d along =
                    column + 1 < kColumns ? OdGeVector2d(0.8, 0.5 + 0.01 * column) : OdGeVector2d();
                const OdDbObjectId line = drawing.addLine(start, start + along);
                if (column % 3 == 0)
                    line.openAs<OdDbEntity>(OdDb::kForWrite)->setColorIndex(1 + row % 7);
            }
        }
    }
};

} // namespace

TEST_F(SelectionHighlight, EachFrameShowsTheDrawingAndTheHighlightAsTheyAreNowPixelForPixel)
{
    const QImage plain = screenshot();
    CLuSelectionSet& selection = *document->GetSelectionSet();
    const OdDbObjectIdArray lines = drawing.entityIds();
    selection.AddIds(lines);

    // The first frame, then those of cursor moves, which keep the picture of the highlight.
    const QImage highlighted = screenshot();
    EXPECT_NE(highlighted, plain);
    EXPECT_EQ(highlighted, drawingWithHighlight());
    for (const TestPoint& point : {TestPoint{1, 1}, TestPoint{5, -3}}) {
        type(moveTo(point));
        EXPECT_EQ(screenshot(), highlighted);
    }

    // A changed drawing, a changed selection and another view are each shown at the next frame, and the picture of
    // the drawing alone, as another window may take it, is always the same as without a highlight.
    const auto expectCurrent = [&](const char* after) {
        EXPECT_EQ(document->GetViewManager()->GetDrawingImage(), plainDrawing()) << after;
        type(moveTo({2, 2}));
        EXPECT_EQ(screenshot(), drawingWithHighlight()) << after;
        type(moveTo({3, 2}));
        EXPECT_EQ(screenshot(), drawingWithHighlight()) << after;
        EXPECT_EQ(document->GetViewManager()->GetDrawingImage(), plainDrawing()) << after;
    };
    lines.first().openAs<OdDbEntity>(OdDb::kForWrite)->transformBy(OdGeMatrix3d::translation({0, 0.7, 0}));
    expectCurrent("a moved line");
    EXPECT_NE(screenshot(), highlighted);

    const QImage beforeRemoval = screenshot();
    selection.RemoveIds(OdDbObjectIdArray(lines.begin(), lines.begin() + kColumns));
    expectCurrent("a row left out of the selection");
    EXPECT_NE(screenshot(), beforeRemoval);

    const QImage beforeZoom = screenshot();
    zoomTo({-20, -12}, {20, 12});
    expectCurrent("a zoom");
    EXPECT_NE(screenshot(), beforeZoom);

    selection.Clear();
    zoomTo({-32, -20}, {32, 20});
    type(moveTo({1, 1}));
    EXPECT_NE(screenshot(), plain) << "The line moved";
    lines.first().openAs<OdDbEntity>(OdDb::kForWrite)->transformBy(OdGeMatrix3d::translation({0, -0.7, 0}));
    EXPECT_EQ(screenshot(), plain);
}

TEST_F(SelectionHighlight, ShowsASelectionTakenAgainAsItWasAndAsTheViewIsNowAfterAZoomMeanwhile)
{
    CLuSelectionSet& selection = *document->GetSelectionSet();
    const OdDbObjectIdArray lines = drawing.entityIds();
    selection.AddIds(lines);
    const QImage highlighted = screenshot();

    // As a request takes the selection: emptied, then given the same entities.
    selection.Clear();
    selection.AddIds(lines);
    EXPECT_EQ(screenshot(), highlighted);
    type(moveTo({1, 1}));
    EXPECT_EQ(screenshot(), highlighted);

    selection.Clear();
    zoomTo({-20, -12}, {20, 12});
    selection.AddIds(lines);
    EXPECT_EQ(screenshot(), drawingWithHighlight());
    EXPECT_NE(screenshot(), highlighted);

    selection.Clear();
    lines.first().openAs<OdDbEntity>(OdDb::kForWrite)->transformBy(OdGeMatrix3d::translation({0, 0.7, 0}));
    selection.AddIds(lines);
    EXPECT_EQ(screenshot(), drawingWithHighlight());

    // As many entities, but not the same.
    zoomTo({-32, -20}, {32, 20});
    selection.Clear();
    selection.AddIds(OdDbObjectIdArray(lines.begin(), lines.end() - 1));
    const QImage allButLast = screenshot();
    selection.Clear();
    selection.AddIds(OdDbObjectIdArray(lines.begin() + 1, lines.end()));
    EXPECT_EQ(screenshot(), drawingWithHighlight());
    EXPECT_NE(screenshot(), allButLast);
}

namespace {

/// The highlight of the selection, telling how often it handed over its drawables.
class CountedHighlight : public CLuSelectionSetHighlightTracker {
public:
    using CLuSelectionSetHighlightTracker::CLuSelectionSetHighlightTracker;

    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override
    {
        ++draws;
        CLuSelectionSetHighlightTracker::DrawRQTracker(context, hit);
    }

    mutable int draws = 0;
};

/// The lines of the highlight's frames, and a circle whose chords follow the zoom.
class HighlightThroughZooms : public SelectionHighlight {
protected:
    HighlightThroughZooms()
    {
        document->GetInputContext()->RemoveTracker(&highlight);
        document->GetInputContext()->AddTracker(&counted);
        {
            OdDbCirclePtr circle = OdDbCircle::createObject();
            circle->setCenter({0, 0, 0});
            circle->setRadius(4);
            drawing.add(circle);
        }
        document->GetSelectionSet()->AddIds(drawing.entityIds());
        screenshot();
    }
    ~HighlightThroughZooms() override { document->GetInputContext()->RemoveTracker(&counted); }

    /// How often the highlight handed over its drawables for the frame after `change`, which must look as a highlight
    /// installed afresh does.
    int drawsForFrameAfter(const std::function<void()>& change)
    {
        const int before = counted.draws;
        change();
        const QImage shown = screenshot();
        const int draws = counted.draws - before;
        document->GetInputContext()->RemoveTracker(&counted);
        document->GetInputContext()->AddTracker(&counted);
        EXPECT_EQ(shown, screenshot());
        return draws;
    }

    CountedHighlight counted{document};
};

} // namespace

TEST_F(HighlightThroughZooms, KeepsItsListsThroughAZoomAPanOrARedrawAndShowsThemAsTheViewIsNow)
{
    const QImage whole = screenshot();
    const auto updateTrackers = [&] { document->GetInputContext()->ProcessMessage(LuEvent::kUpdateTrackers); };
    // Out by a half and back, and a pan: every list still suits the view.
    EXPECT_EQ(drawsForFrameAfter([&] { zoomTo({-48, -30}, {48, 30}); }), 0);
    EXPECT_EQ(drawsForFrameAfter(updateTrackers), 0);
    EXPECT_EQ(drawsForFrameAfter([&] { document->GetViewManager()->Redraw(); }), 0);
    EXPECT_EQ(drawsForFrameAfter([&] {
                  zoomTo({-32, -20}, {32, 20});
                  updateTrackers();
              }),
              0);
    EXPECT_EQ(screenshot(), whole);
    EXPECT_EQ(drawsForFrameAfter([&] {
                  updateTrackers();
                  zoomTo({-30, -20}, {34, 20});
              }),
              0);
    EXPECT_NE(screenshot(), whole);
    // A pan that leaves columns out of the view, and back: other entities stand in for the drawing.
    EXPECT_EQ(drawsForFrameAfter([&] { zoomTo({-16, -20}, {48, 20}); }), 0);
    EXPECT_EQ(drawsForFrameAfter([&] { zoomTo({-32, -20}, {32, 20}); }), 0);
    EXPECT_EQ(screenshot(), whole);
}

TEST_F(HighlightThroughZooms, HandsItsDrawablesOverAgainWhereAZoomOrAChangeBeforeTheFrameCallsForIt)
{
    const OdDbObjectIdArray entities = drawing.entityIds();
    CLuSelectionSet& selection = *document->GetSelectionSet();
    // In by four, so that the circle is recorded again with finer chords.
    EXPECT_EQ(drawsForFrameAfter([&] { zoomTo({-8, -5}, {8, 5}); }), 1);
    EXPECT_EQ(drawsForFrameAfter([&] {
                  zoomTo({-9, -5}, {7, 5});
                  entities.last().openAs<OdDbEntity>(OdDb::kForWrite)->setColorIndex(3);
              }),
              1);
    EXPECT_EQ(drawsForFrameAfter([&] {
                  zoomTo({-8, -5}, {8, 5});
                  selection.RemoveIds(OdDbObjectIdArray(entities.end() - 1, entities.end()));
              }),
              1);
    EXPECT_EQ(drawsForFrameAfter([&] {
                  selection.AddIds(OdDbObjectIdArray(entities.end() - 1, entities.end()));
                  zoomTo({-32, -20}, {32, 20});
              }),
              1);
    EXPECT_EQ(drawsForFrameAfter([&] {
                  odSetVar(OdVar::HIGHLIGHT, std::int16_t(0));
                  document->GetInputContext()->ProcessMessage(LuEvent::kUpdateTrackers);
              }),
              1);
    EXPECT_EQ(screenshot(), plainDrawing());
}

TEST_F(HighlightFrames, ShowsAnEntityOfTheModelHighlightedOnlyWithinTheViewportsThatShowIt)
{
    const OdDbObjectId line = drawing.addLine({-100, -99}, {100, 101});
    const OdDbObjectId sheet = database()->createLayout("Plan");
    database()->setCurrentLayout(sheet);
    const OdDbObjectId paper = OdDbLayoutPtr(sheet.safeOpenObject())->getBlockTableRecordId();
    // A rectangular viewport, and one clipped by a circle, each showing the line cross it from corner to corner.
    const OdDbObjectId circle = drawing.add(Figures::circle({14, 5}, 3), paper);
    for (const auto& [center, clip] : {std::pair(OdGePoint2d(5, 5), OdDbObjectId()), {{14, 5}, circle}}) {
        const auto viewport = OdDbViewport::createObject();
        viewport->setCenterPoint(OdGePoint3d(center));
        viewport->setWidth(7);
        viewport->setHeight(7);
        viewport->setViewCenter({0, 0});
        viewport->setViewHeight(20);
        const OdDbObjectId id = drawing.add(viewport, paper);
        if (clip)
            id.openAs<OdDbViewport>(OdDb::kForWrite)->setNonRectClipEntityId(clip);
    }
    document->GetViewManager()->GetOverallView()->ZoomWindow({-1, -1, 0}, {21, 11, 0});
    const QImage plain = screenshot();
    document->GetSelectionSet()->AddIds({line});
    const QImage highlighted = screenshot();

    std::vector<const CLuView*> floating;
    for (const CLuView* view : document->GetViewManager()->GetViews()) {
        if (view != document->GetViewManager()->GetOverallView())
            floating.push_back(view);
    }
    ASSERT_EQ(floating.size(), 2U);
    // A pixel all of whose neighbours lie outside every viewport's outline.
    const auto outside = [&](int x, int y) {
        return std::ranges::none_of(floating, [&](const CLuView* view) {
            const QPainterPath outline = view->GetOutline();
            for (const QPointF& corner : {QPointF(x - 1, y - 1), QPointF(x + 2, y - 1), QPointF(x - 1, y + 2),
                                          QPointF(x + 2, y + 2), QPointF(x + 0.5, y + 0.5)}) {
                if (outline.contains(corner))
                    return true;
            }
            return false;
        });
    };
    std::vector<QPoint> strays;
    int changedWithin = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (highlighted.pixel(x, y) == plain.pixel(x, y))
                continue;
            if (outside(x, y))
                strays.emplace_back(x, y);
            else
                ++changedWithin;
        }
    }
    EXPECT_GT(changedWithin, 100) << "the line is highlighted in both viewports";
    EXPECT_THAT(strays, testing::IsEmpty()) << "and nowhere else on the sheet";
}

namespace {

constexpr QSize kCrowdedView(240, 160);
constexpr int kCrowdSide = 32;
constexpr int kDash = 4;
constexpr int kGap = 3;
/// As many as there are places in a dash period, ten pixels apart, so that some fall on dashes and some between.
constexpr int kDots = 7;

/// A crowd of 1,024 short lines in a view so small that each has fewer pixels to itself than a dash period's square,
/// and beside it a long level line, a long red upright one, one rising and one falling slant and dots, which are
/// selected with it, and
/// a line that never is. A unit of the drawing is about a pixel.
class CrowdedSelectionHighlight : public HighlightFrames {
protected:
    CrowdedSelectionHighlight()
    {
        document->GetViewManager()->SetSize(kCrowdedView);
        zoomTo({0, 0}, {kCrowdedView.width(), kCrowdedView.height()});
        for (int row = 0; row < kCrowdSide; ++row) {
            for (int column = 0; column < kCrowdSide; ++column) {
                const OdGePoint2d start(4 + 4 * column, 20 + 4 * row);
                crowd.append(drawing.addLine(start, start + OdGeVector2d::polar(0.3 * (row + column), 2)));
            }
        }
        level = drawing.addLine({140, 120}, {230, 120});
        upright = drawing.addLine({215, 20}, {215, 100});
        upright.openAs<OdDbEntity>(OdDb::kForWrite)->setColorIndex(1);
        slanting = drawing.addLine({140, 30}, {190, 80});
        falling = drawing.addLine({145, 115}, {175, 85});
        for (int dot = 0; dot < kDots; ++dot)
            dots.append(drawing.addLine({150.0 + 10 * dot, 140}, {150.0 + 10 * dot, 140}));
        drawing.addLine({140, 150}, {230, 150});
    }

    void selectAll()
    {
        document->GetSelectionSet()->AddIds(crowd);
        document->GetSelectionSet()->AddIds(dots);
        document->GetSelectionSet()->AddIds({level, upright, slanting, falling});
    }

    /// The most that a channel of a pixel differs by. A highlight of a few entities is painted straight onto the
    /// frame, not onto a picture of its own laid over it, which rounds its edges differently by a level or two.
    static int largestDifference(const QImage& a, const QImage& b)
    {
        int largest = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb one = a.pixel(x, y);
                const QRgb other = b.pixel(x, y);
                largest = std::max({largest, std::abs(qRed(one) - qRed(other)), std::abs(qGreen(one) - qGreen(other)),
                                    std::abs(qBlue(one) - qBlue(other))});
            }
        }
        return largest;
    }

    /// How many pixels show something in one image and nothing in the other.
    static int inkedInOnlyOne(const QImage& a, const QImage& b)
    {
        const QRgb background = a.pixel(0, 0);
        int only = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x)
                only += (a.pixel(x, y) == background) != (b.pixel(x, y) == background);
        }
        return only;
    }

    /// The device pixels of a level or upright line, from a little after its start to a little before its end, on
    /// the row or column of the plain drawing that shows it.
    std::vector<QPoint> pixelsOf(OdDbObjectId line, const QImage& plain) const
    {
        const auto entity = line.openAs<OdDbLine>();
        const double ratio = plain.devicePixelRatio();
        const QPoint start = (pixelOf(entity->startPoint()) * ratio).toPoint();
        const QPoint end = (pixelOf(entity->endPoint()) * ratio).toPoint();
        const QPoint step = (end - start) / std::max(std::abs((end - start).x()), std::abs((end - start).y()));
        const QPoint across(step.y(), step.x());
        const QPoint middle = (start + end) / 2;
        const QRgb ink = plain.pixel(middle);
        QPoint shown = middle;
        for (const QPoint& beside : {middle - across, middle + across}) {
            if (plain.pixel(beside) == ink)
                shown = beside;
        }
        const QPoint offset = shown - middle;
        std::vector<QPoint> pixels;
        const int margin = 2 * qCeil(ratio);
        for (QPoint pixel = start + margin * step; pixel != end - margin * step; pixel += step)
            pixels.push_back(pixel + offset);
        return pixels;
    }

    /// The lengths of the runs of dashes and of gaps along the pixels, where each pixel must show the line's own
    /// colour or the glow's, leaving out the runs cut by the ends.
    static std::vector<int> runsAlong(const std::vector<QPoint>& pixels, const QImage& frame, QRgb line, QRgb glow)
    {
        std::vector<int> runs;
        for (std::size_t index = 0; index < pixels.size(); ++index) {
            const QRgb shown = frame.pixel(pixels[index]);
            EXPECT_TRUE(shown == line || shown == glow) << "at " << pixels[index].x() << ", " << pixels[index].y();
            if (index == 0 || (shown == line) != (frame.pixel(pixels[index - 1]) == line))
                runs.push_back(0);
            ++runs.back();
        }
        return runs.size() > 2 ? std::vector(runs.begin() + 1, runs.end() - 1) : std::vector<int>();
    }

    OdDbObjectIdArray crowd;
    OdDbObjectId level;
    OdDbObjectId upright;
    OdDbObjectId slanting;
    OdDbObjectId falling;
    OdDbObjectIdArray dots;
};

} // namespace

TEST_F(CrowdedSelectionHighlight, DashesWhatTheEntitiesCoverInTheHighlightsColoursAlongLinesOfEveryDirection)
{
    const QImage plain = screenshot();
    selectAll();
    const QImage frame = screenshot();
    const QImage old = drawingWithHighlight();
    EXPECT_NE(frame, old);
    EXPECT_EQ(inkedInOnlyOne(frame, old), 0) << "The highlight marks where it did, and only there";
    EXPECT_EQ(document->GetViewManager()->GetDrawingImage(), plainDrawing());

    for (const OdDbObjectId line : {level, upright}) {
        const std::vector<QPoint> pixels = pixelsOf(line, plain);
        ASSERT_GT(pixels.size(), 60U);
        const QRgb ink = plain.pixel(pixels.front());
        const QPoint across = pixels[1].x() == pixels[0].x() ? QPoint(1, 0) : QPoint(0, 1);
        const QRgb glow = old.pixel(pixels[pixels.size() / 2] + across);
        EXPECT_NE(glow, plain.pixel(pixels.front() + across));
        const std::vector<int> runs = runsAlong(pixels, frame, ink, glow);
        ASSERT_GT(runs.size(), 10U);
        const bool startsWithDash = frame.pixel(pixels.front()) != ink;
        for (std::size_t index = 0; index < runs.size(); ++index)
            EXPECT_EQ(runs[index], (index % 2 == 0) == startsWithDash ? kDash : kGap) << index;
    }

    // Along each slanting line, the brightest pixel of each column shows the white line in dashes or the dark glow,
    // on either diagonal.
    const auto dashedAlong = [&](const TestPoint& start, int rise, int steps) {
        const QPoint from = pixelOf(start).toPoint();
        std::vector<bool> dashed;
        for (int step = 0; step < steps; ++step) {
            int brightest = 0;
            int shown = 0;
            const int middle = from.y() - rise * step;
            for (int y = middle - 2; y <= middle + 2; ++y) {
                if (qRed(plain.pixel(from.x() + step, y)) > brightest) {
                    brightest = qRed(plain.pixel(from.x() + step, y));
                    shown = qRed(frame.pixel(from.x() + step, y));
                }
            }
            dashed.push_back(shown > 128);
        }
        return dashed;
    };
    for (const auto& [start, rise, steps] : {std::tuple(TestPoint{145, 35}, 1, 40), {{148, 112}, -1, 25}}) {
        SCOPED_TRACE(rise > 0 ? "rising" : "falling");
        const std::vector<bool> dashed = dashedAlong(start, rise, steps);
        const auto dashes = std::ranges::count(dashed, true);
        EXPECT_GT(dashes, steps / 4);
        EXPECT_LT(dashes, steps * 3 / 4);
        int runs = 0;
        for (std::size_t index = 1; index < dashed.size(); ++index)
            runs += dashed[index] && !dashed[index - 1];
        EXPECT_GE(runs, steps / 5);
    }

    const QRect aroundDots(pixelOf({150, 140}).toPoint() - QPoint(3, 3), QSize(10 * kDots, 7));
    EXPECT_EQ(frame.copy(aroundDots), old.copy(aroundDots)) << "A dot is shown whole";
}

TEST_F(CrowdedSelectionHighlight, FollowsTheDrawingAndTheSelectionAndKeepsTheOldLookWhereTheEntitiesAreFewer)
{
    const QImage plain = screenshot();
    selectAll();
    const QImage crowded = screenshot();

    level.openAs<OdDbEntity>(OdDb::kForWrite)->transformBy(OdGeMatrix3d::translation({0, -10, 0}));
    const QImage moved = screenshot();
    EXPECT_NE(moved, crowded);
    EXPECT_NE(moved, drawingWithHighlight());
    EXPECT_EQ(inkedInOnlyOne(moved, drawingWithHighlight()), 0) << "The line marked where it is now";
    EXPECT_EQ(moved.pixel(pixelOf({185, 120}).toPoint()), plain.pixel(0, 0)) << "and no longer where it was";

    // Without the crowd, the selection's dashes run along each line again.
    document->GetSelectionSet()->RemoveIds(crowd);
    EXPECT_LE(largestDifference(screenshot(), drawingWithHighlight()), 2);
    document->GetSelectionSet()->AddIds(crowd);
    EXPECT_EQ(screenshot(), moved);

    // So they do where the view shows only a corner of the crowd.
    zoomTo({100, 20}, {220, 100});
    EXPECT_LE(largestDifference(screenshot(), drawingWithHighlight()), 2);
    zoomTo({0, 0}, {kCrowdedView.width(), kCrowdedView.height()});
    EXPECT_EQ(screenshot(), moved);
}

TEST_F(CrowdedSelectionHighlight, GivesTheDrawingBackItsOwnOrderWhenTheSelectionEnds)
{
    // A line drawn after the red upright one, over it, which the upright one's stand-in covers while it is selected.
    const OdDbObjectId over = drawing.addLine({200, 60}, {230, 60});
    over.openAs<OdDbEntity>(OdDb::kForWrite)->setColorIndex(3);
    const QImage plain = plainDrawing();
    const QPoint crossing = pixelOf({215, 60}).toPoint();
    ASSERT_NE(plain.pixel(crossing), plain.pixel(pixelOf({215, 50}).toPoint())) << "the green line lies over the red";

    selectAll();
    screenshot();
    ASSERT_GT(document->GetViewManager()->CountStandInPaints().all, 0U);
    document->GetSelectionSet()->Clear();
    EXPECT_EQ(screenshot(), plain);
    EXPECT_EQ(document->GetViewManager()->GetDrawingImage(), plain);
}

TEST_F(CrowdedSelectionHighlight, TakesItsLookFromTheCountThatLeavesEachEntityLessThanADashPeriodsSquare)
{
    constexpr int kPeriodSquare = (kDash + kGap) * (kDash + kGap);
    const int crowding = (kCrowdedView.width() * kCrowdedView.height() + kPeriodSquare - 1) / kPeriodSquare;
    ASSERT_LT(crowding, crowd.size());
    for (const auto& [count, crowded] : {std::pair(crowding - 1, false), std::pair(crowding, true)}) {
        SCOPED_TRACE(count);
        CLuSelectionSet& selection = *document->GetSelectionSet();
        selection.Clear();
        selection.AddIds(OdDbObjectIdArray(crowd.begin(), crowd.begin() + count));
        // The first frame of so few paints them straight; the next keeps a picture of them over stand-ins.
        screenshot();
        const std::size_t before = document->GetViewManager()->CountStandInPaints().all;
        const QImage frame = screenshot();
        ASSERT_EQ(document->GetViewManager()->CountStandInPaints().all, before + 1);
        const QImage old = drawingWithHighlight();
        EXPECT_EQ(inkedInOnlyOne(frame, old), 0);
        if (crowded)
            EXPECT_GT(largestDifference(frame, old), 64) << "dashed on the device's pixels";
        else
            EXPECT_LE(largestDifference(frame, old), 2) << "dashed along each line";
    }
}

TEST_F(CrowdedSelectionHighlight, MarksTheSamePixelsOnADeviceOfMorePixelsThanTheView)
{
    for (const double ratio : {2.0, 1.5}) {
        SCOPED_TRACE(ratio);
        document->GetSelectionSet()->Clear();
        document->GetViewManager()->SetSize(kCrowdedView, ratio);
        zoomTo({0, 0}, {kCrowdedView.width(), kCrowdedView.height()});
        const QImage plain = screenshot();
        ASSERT_EQ(plain.size(), kCrowdedView * ratio);
        selectAll();
        const QImage frame = screenshot();
        const QImage old = drawingWithHighlight();
        const auto inkedAround = [&](const QImage& image, const QPointF& pixel) {
            const QPoint device = (pixel * ratio).toPoint();
            for (int y = device.y() - 1; y <= device.y() + 1; ++y) {
                for (int x = device.x() - 1; x <= device.x() + 1; ++x) {
                    if (image.pixel(x, y) != plain.pixel(0, 0))
                        return true;
                }
            }
            return false;
        };
        for (const OdDbObjectId dot : dots) {
            const QPointF at = pixelOf(dot.openAs<OdDbLine>()->startPoint());
            EXPECT_TRUE(inkedAround(plain, at) && inkedAround(frame, at)) << "a dot at " << at.x() << ", " << at.y();
        }
        EXPECT_GT(largestDifference(frame, old), 64) << "The entities crowd the view as at one pixel for each";
        EXPECT_EQ(inkedInOnlyOne(frame, old), 0) << "The highlight marks where it did, and only there";
        EXPECT_EQ(document->GetViewManager()->GetDrawingImage(), plainDrawing());
        // Dashes as long in the view's pixels as at one device pixel for each: on whole ones where the ratio is whole.
        for (const OdDbObjectId line : {level, upright}) {
            const std::vector<QPoint> pixels = pixelsOf(line, plain);
            ASSERT_GT(double(pixels.size()), 60 * ratio);
            std::set<QRgb> shown;
            for (const QPoint& pixel : pixels)
                shown.insert(frame.pixel(pixel));
            ASSERT_EQ(shown.size(), 2U) << "a dash and a glow";
            const QRgb ink = plain.pixel(pixels.front());
            const auto distance = [&](QRgb colour) {
                return std::abs(qRed(colour) - qRed(ink)) + std::abs(qGreen(colour) - qGreen(ink)) +
                       std::abs(qBlue(colour) - qBlue(ink));
            };
            const QRgb dash = distance(*shown.begin()) < distance(*shown.rbegin()) ? *shown.begin() : *shown.rbegin();
            const QRgb glow = dash == *shown.begin() ? *shown.rbegin() : *shown.begin();
            const std::vector<int> runs = runsAlong(pixels, frame, dash, glow);
            ASSERT_GT(runs.size(), 10U);
            const bool firstIsDash = frame.pixel(pixels.front()) != dash;
            int periods = 0;
            int length = 0;
            for (std::size_t index = 0; index < runs.size(); ++index) {
                const double expected = ((index % 2 == 0) == firstIsDash ? kDash : kGap) * ratio;
                EXPECT_GE(runs[index], std::floor(expected)) << index;
                EXPECT_LE(runs[index], std::ceil(expected)) << index;
                if (index % 2 == 1) {
                    ++periods;
                    length += runs[index - 1] + runs[index];
                }
            }
            EXPECT_NEAR(double(length) / periods, (kDash + kGap) * ratio, 0.5);
        }
        if (ratio != std::round(ratio))
            continue;
        const QRect aroundDots(((pixelOf({150, 140}) - QPointF(3, 3)) * ratio).toPoint(), QSize(10 * kDots, 7) * ratio);
        EXPECT_EQ(frame.copy(aroundDots), old.copy(aroundDots)) << "A dot is shown whole, on whole pixels";
    }
}

TEST_F(CrowdedSelectionHighlight, IsTheSameOnEveryThreadAsOnOne)
{
    // Enough that painting them plain is shared out.
    for (int row = 0; row < kCrowdSide; ++row) {
        for (int column = 0; column < kCrowdSide; ++column) {
            const OdGePoint2d start(5 + 4 * column, 21 + 4 * row);
            crowd.append(drawing.addLine(start, start + OdGeVector2d::polar(1.1 * (row - column), 2.5)));
        }
    }
    // And so many dots of several colours that their lists are asked about in more than one part.
    for (int row = 0; row < 40; ++row) {
        for (int column = 0; column < 55; ++column) {
            const OdGePoint2d at(2.3 + 4.3 * column, 1.7 + 3.9 * row);
            crowd.append(drawing.addLine(at, at + OdGeVector2d(0.1, 0.1)));
            crowd.last().openAs<OdDbEntity>(OdDb::kForWrite)->setColorIndex(1 + (row + column) % 6);
        }
    }
    // And wide lines, whose glow and dashes are painted along them, across the rows that the threads share out.
    for (const double x : {30.0, 100.0, 180.0}) {
        crowd.append(drawing.add(Figures::polyline({{x, 3}, {x + 30, 80}, {x + 4, 157}}, 1.5)));
        crowd.last().openAs<OdDbEntity>(OdDb::kForWrite)->setColorIndex(2);
    }
    selectAll();
    const QImage withinView = screenshot();
    // And dots just past each side of the view, whose pixels lie outside the picture: they may change only the pixels
    // beside them, however the dots are written.
    const double right = kCrowdedView.width() + 0.6;
    const double top = kCrowdedView.height() + 0.6;
    OdDbObjectIdArray pastEdges;
    std::vector<QPointF> pastPixels;
    for (const OdGePoint2d at :
         {OdGePoint2d(-0.6, 61.3), OdGePoint2d(right, 120.3), OdGePoint2d(67.3, -0.6), OdGePoint2d(69.3, top)}) {
        pastPixels.push_back(pixelOf({at.x, at.y}));
        ASSERT_FALSE(QRectF(QPointF(), kCrowdedView).contains(pastPixels.back()))
            << "at " << pastPixels.back().x() << ", " << pastPixels.back().y();
        pastEdges.append(drawing.addLine(at, at + OdGeVector2d(0.1, 0.1)));
    }
    document->GetSelectionSet()->AddIds(pastEdges);
    const CLuViewManager& views = *document->GetViewManager();
    const CLuViewManager::StandInPaints before = views.CountStandInPaints();
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    pool.setMaxThreadCount(std::max(threads, 4));
    const QImage shared = screenshot();
    EXPECT_EQ(views.CountStandInPaints().onThreads, before.onThreads + 1) << "painted on threads";

    // Painted anew, not taken back from the last frame.
    pool.setMaxThreadCount(1);
    document->GetInputContext()->RemoveTracker(&highlight);
    document->GetInputContext()->AddTracker(&highlight);
    const QImage alone = screenshot();
    pool.setMaxThreadCount(threads);
    EXPECT_EQ(views.CountStandInPaints().all, before.all + 2) << "painted anew";
    EXPECT_EQ(views.CountStandInPaints().onThreads, before.onThreads + 1) << "on one thread";
    EXPECT_EQ(shared, alone);
    std::vector<QPoint> strays;
    for (int y = 0; y < shared.height(); ++y) {
        for (int x = 0; x < shared.width(); ++x) {
            const bool beside = std::ranges::any_of(pastPixels, [&](const QPointF& pixel) {
                return std::max(std::abs(pixel.x() - x), std::abs(pixel.y() - y)) <= 3;
            });
            if (!beside && shared.pixel(x, y) != withinView.pixel(x, y))
                strays.emplace_back(x, y);
        }
    }
    EXPECT_THAT(strays, testing::IsEmpty()) << "The dots past the edges changed pixels away from them";
    EXPECT_NE(alone, drawingWithHighlight()) << "The dashes lie over the pixels";
}

namespace {

/// A model view over a line of the model and one of the paper, with a reference edit whose working set holds both.
class HighlightedSets : public WorkbenchTest {
protected:
    HighlightedSets()
    {
        working.AddIds({model, paper});
        edit.SetWorkingSet(&working);
        database()->GetHistoryStack(CLuRefEditSettings::kStackName)->Push(&edit);
    }
    ~HighlightedSets() override { database()->GetHistoryStack(CLuRefEditSettings::kStackName)->Pop(); }

    /// Whether the tracker hands anything over to be drawn in the active view.
    bool handsOver(const CLuTracker& tracker) const
    {
        CLuTrackerLayer layer;
        CLuTrackerContext context(document, document->GetActiveView(), nullptr, &layer);
        const CLuHitTestInfo hit(document, {});
        tracker.DrawRQTracker(&context, &hit);
        return !layer.IsEmpty();
    }

    const OdDbObjectId model = drawing.addLine({0, 0}, {4, 0});
    const OdDbObjectId paper = drawing.addLine({0, 2}, {4, 2}, database()->getPaperSpaceId());
    CLuSelectionSet working{document};
    CLuRefEditSettings edit;
};

} // namespace

TEST_F(HighlightedSets, TheWorkingSetShowsWhatLiesInTheSpaceOfTheView)
{
    CLuWorkingSetHighlightTracker tracker(document);
    EXPECT_TRUE(handsOver(tracker));
    working.RemoveIds({model});
    EXPECT_FALSE(handsOver(tracker)) << "a line of the paper in a view of the model";
}

TEST_F(HighlightedSets, TheSelectionsHighlightLeavesTheWorkingSetOutAndFollowsTheSetting)
{
    CLuSelectionSetHighlightTracker tracker(document);
    working.SetHighlight(true);
    EXPECT_FALSE(handsOver(tracker)) << "the working set is the reference edit's own";
    document->GetSelectionSet()->AddIds({model});
    const struct {
        int highlight;
        bool drawn;
    } settings[] = {{1, true}, {0, false}, {2, false}};
    for (const auto& [highlight, drawn] : settings) {
        odSetVar(OdVar::HIGHLIGHT, highlight);
        EXPECT_EQ(handsOver(tracker), drawn) << highlight;
    }
    odSetVar(OdVar::HIGHLIGHT, 1);
    document->GetSelectionSet()->SetHighlight(false);
    EXPECT_FALSE(handsOver(tracker)) << "a set that is not to be highlighted";
    document->GetSelectionSet()->SetHighlight(true);

    const OdDbObjectId layer = model.openAs<OdDbEntity>()->layerId();
    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    EXPECT_TRUE(handsOver(tracker)) << "a selected object on a locked layer";
    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(false);
}

TEST_F(HighlightedSets, TheWorkingSetIsDrawnAnewOnlyWhenTheTrackersAreToldTo)
{
    CLuWorkingSetHighlightTracker tracker(document);
    QSignalSpy redrawn(document->GetInputContext(), &CLuInputContext::repaintNeeded);
    const struct {
        CLuHitTestInfo::Event event;
        int redraws;
    } events[] = {
        {{.type = CLuHitTestInfo::Type::Message, .message = LuEvent::kUpdateTrackers}, 1},
        {{.type = CLuHitTestInfo::Type::Message, .message = LuEvent::kGripHoverElapsed}, 0},
        {{.type = CLuHitTestInfo::Type::Move}, 0},
    };
    for (const auto& [event, redraws] : events) {
        redrawn.clear();
        CLuHitTestInfo hit(document, event);
        tracker.Update(nullptr, &hit);
        EXPECT_EQ(redrawn.size(), redraws) << int(event.type) << " " << event.message;
    }
}
