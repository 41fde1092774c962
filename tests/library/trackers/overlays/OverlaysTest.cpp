/*
 * Drives the on-screen trackers in a live drawing view and checks the pixels, the state or the
 * queued commands that result. The Overlays fixture zooms to a fixed stretch of the world, so a
 * test can name a world point and read the pixel it falls on; trackers given to install stay
 * registered with the document's input context until the fixture's destructor takes them out
 * again. Hyperlinks builds on that fixture: it attaches links to entities as extended data and
 * feeds hand-made mouse events to a tracker, Update first and DoAction only when the tracker
 * claims the click. Those tests read the outcome from the input queue, the active document, the
 * command line or a substitute web browser. Several tests change state that does not belong to the
 * fixture, such as the theme, the preferences or the URL handlers, and put it back before they
 * end.
 */
#include "core/state/LuPLineVertexHistory.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/core/LuColor.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuActionRecorder.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuAnswer.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/input/LuOsnapPoint.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/trackers/LuTrackerLayer.h"
#include "kernel/ui/LuThemeColors.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/data/OdDbMLeader.h"
#include "sdk/runtime/commands/OdEdCommand.h"
#include "support/kernel/DialogAnswers.h"
#include "support/sdk/TestFigures.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/links/LuHyperlinkTracker.h"
#include "trackers/overlays/LuActionRecorderTracker.h"
#include "trackers/overlays/LuBasePointTracker.h"
#include "trackers/overlays/LuClickTracker.h"
#include "trackers/overlays/LuGrVecsTracker.h"
#include "trackers/overlays/LuMLeaderTracker.h"
#include "trackers/overlays/LuPointMarkers.h"
#include "trackers/overlays/LuPrintAreaTracker.h"
#include "trackers/overlays/LuRubberTrackers.h"
#include "trackers/overlays/LuViewportFrameTracker.h"
#include "workbench/host/DrawingFiles.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextBrowser>

#include <functional>

namespace {

// Owns the trackers that a test shows through install. The input context is given plain pointers,
// so a tracker has to live at least as long as it is registered there.
class Overlays : public WorkbenchTest {
protected:
    // World points in the tests are chosen to lie inside this frame, up to {60, 35}. A narrower
    // frame would push some of them off the image, where no pixel can be read.
    Overlays() { zoomTo({-64, -40}, {64, 40}); }

    /// Shown in the view for the rest of the test.
    template <class Tracker>
    Tracker& install(std::unique_ptr<Tracker> tracker)
    {
        // The reference is taken before the pointer is moved from. It stays valid when m_installed
        // grows, because the vector moves the owning pointers and not the trackers themselves.
        Tracker& installed = *tracker;
        document->GetInputContext()->AddTracker(tracker.get());
        m_installed.push_back(std::move(tracker));
        return installed;
    }

    /// The pixels of the drawing area in one colour.
    int count(const QColor& color) const
    {
        // One screenshot serves the whole count. The comparison is exact, so a pixel blended with
        // its neighbour at the edge of a line is not counted; callers therefore compare against a
        // baseline or a generous minimum rather than an exact number.
        const QImage shot = screenshot();
        int pixels = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x)
                pixels += shot.pixelColor(x, y) == color;
        }
        return pixels;
    }

    // Unregisters the trackers while they still exist: the body of a destructor runs before
    // m_installed is destroyed, and before the base class's own destructor. Without this the input
    // context would be left with pointers to freed trackers.
    ~Overlays() override
    {
        for (const auto& tracker : m_installed)
            document->GetInputContext()->RemoveTracker(tracker.get());
    }

private:
    std::vector<std::unique_ptr<CLuTracker>> m_installed;
};

TEST_F(Overlays, AVectorDrawnTwiceIsErasedWhateverItsDirection)
{
    const OdGePoint3d a(0, 0, 0);
    const OdGePoint3d b(10, 5, 0);
    struct Line {
        int color;
        OdGePoint3d from, to;
        int highlight;
    };
    // Each row adds two vectors and tells how many remain: 0 when the second cancels the first, 2
    // when both stay. Colours 1 and 3 cancel each other, and so do 256 and 300, but 5 does not
    // cancel 256 and 1 does not cancel -1. A different highlight also keeps both. Ends that differ
    // by 1e-12 count as the same point, while a difference of 0.001 makes another vector.
    const struct {
        std::vector<Line> added;
        std::size_t shown;
    } cases[] = {
        {{{1, a, b, 0}, {1, a, b, 0}}, 0},
        {{{1, a, b, 0}, {1, b, a, 0}}, 0},
        {{{1, a, b, 0}, {3, a, b, 0}}, 0},
        {{{1, a, b, 0}, {-1, a, b, 0}}, 2},
        {{{1, a, b, 0}, {1, a, b, 1}}, 2},
        {{{256, a, b, 0}, {300, b, a, 0}}, 0},
        {{{5, a, b, 0}, {256, a, b, 0}}, 2},
        {{{1, a, b, 0}, {1, a, OdGePoint3d(10, 5 + 1e-12, 0), 0}}, 0},
        {{{1, a, b, 0}, {1, a, OdGePoint3d(10, 5.001, 0), 0}}, 2},
        // Ends off the drawing's plane, as a 3D view gives them.
        {{{1, OdGePoint3d(0, 0, 0.123456789), OdGePoint3d(10, 5, 7.987654321), 0},
          {1, OdGePoint3d(10, 5, 7.987654321), OdGePoint3d(0, 0, 0.123456789), 0}},
         0},
    };
    const CLuView* view = document->GetActiveView();
    for (const auto& [added, shown] : cases) {
        // A new tracker for each row, since a vector left over from an earlier row could cancel
        // one of this row's.
        CLuGrVecsTracker vectors;
        for (const Line& line : added)
            vectors.AddVector(view, line.color, line.from, line.to, line.highlight);
        EXPECT_EQ(vectors.GetVectors(view).size(), shown);
    }
}

TEST_F(Overlays, AVectorIsDrawnInItsIndexColourTheBackgroundsComplementOrTheTrackersAndDashedWhenHighlighted)
{
    CLuView* view = document->GetActiveView();
    const CLuTrackerContext context(document.get(), view);
    // The expected colours come from the context rather than from constants, so the test holds for
    // whatever background and tracker colour are set.
    const QColor background = LuColor::unpack(context.GetBackgroundColor());
    // A negative index other than -1 gives the colour of its magnitude, so -3 is seen as green.
    // Only -1 asks for the complement of the background: on a background of (30, 40, 50) that is
    // (225, 215, 205). Index 256 takes the trackers' colour.
    const struct {
        int color;
        QColor seen;
    } rows[] = {
        {1, Qt::red},
        {-3, Qt::green},
        {-1, QColor(255 - background.red(), 255 - background.green(), 255 - background.blue())},
        {256, LuColor::unpack(context.GetTrackerColor())},
    };
    // Both ends have the same world y, so the vector lies along one row of pixels and the scan
    // below can follow it at a fixed y.
    const QPoint from = pixelOf({-20, 10}).toPoint();
    const QPoint to = pixelOf({20, 10}).toPoint();
    for (const auto& row : rows) {
        for (const int highlight : {0, 1}) {
            CLuGrVecsTracker vectors;
            vectors.AddVector(view, row.color, {-20, 10, 0}, {20, 10, 0}, highlight);
            // The vector is drawn on a transparent canvas of its own instead of the view. A pixel
            // with alpha 0 is then certainly a gap, which could not be told from the background in
            // a screenshot.
            QImage canvas(document->GetViewManager()->GetSize(), QImage::Format_ARGB32);
            canvas.fill(Qt::transparent);
            QPainter painter(&canvas);
            CLuTrackerContext painting(document.get(), view, &painter);
            vectors.DrawTracker(&painting, document->GetInputContext()->GetHitTestInfo());
            painter.end();
            // Pixels that are neither blank nor exactly the expected colour go into neither count,
            // so a line in the wrong colour fails the check on inked.
            int inked = 0;
            int blank = 0;
            for (int x = from.x(); x <= to.x(); ++x) {
                const QColor pixel = canvas.pixelColor(x, from.y());
                if (pixel.alpha() == 0)
                    ++blank;
                else if (pixel == row.seen)
                    ++inked;
            }
            // A dashed line still has to show more than a third of its length in the exact colour.
            // If it runs from x = 100 to x = 400, more than 100 pixels must match.
            EXPECT_GT(inked, (to.x() - from.x()) / 3) << row.color << " " << highlight;
            // Works in both directions: a highlighted vector must have gaps, and a plain one must
            // not have a single blank pixel from end to end.
            EXPECT_EQ(blank > 0, highlight != 0) << row.color << " " << highlight;
        }
    }
}

TEST_F(Overlays, VectorsAreDrawnUntilTheViewChanges)
{
    auto& vectors = install(std::make_unique<CLuGrVecsTracker>());
    CLuView* view = document->GetActiveView();
    // Being installed only gets the tracker drawn. It hears of changes to the view as a reactor,
    // and that is registered separately.
    view->AddReactor(&vectors);
    vectors.AddVector(view, 1, {-20, 10, 0}, {20, 10, 0}, 0);
    // A vector whose two ends coincide leaves no ink, as the check at {30, 20} shows.
    vectors.AddVector(view, 1, {30, 20, 0}, {30, 20, 0}, 0);
    // Clear with a null view leaves this view's vectors in place: the first one is still seen in
    // the next check.
    vectors.Clear(nullptr);
    EXPECT_TRUE(isInkNear({0, 10}));
    EXPECT_FALSE(isInkNear({30, 20}));

    {
        // The change object lives only for this block, so the change is over before the vectors
        // are looked at again.
        const CLuViewChange change(*view);
        view->Zoom(2);
    }
    EXPECT_TRUE(vectors.GetVectors(view).empty());
    EXPECT_FALSE(isInkNear({0, 10}));
    // Has to come before the fixture's destructor frees the tracker, or the view would keep a
    // pointer to it.
    view->RemoveReactor(&vectors);
}

// Also those in the foreground colour, and when the view itself changes.
TEST_F(Overlays, VectorsAreForgottenOnARedrawOrARegenerationOfAnyViewOrAChangeOfTheirOwn)
{
    CLuViewManager& views = *document->GetViewManager();
    CLuView* view = document->GetActiveView();
    // The first two refreshes go through the view manager and reach the tracker as its reactor.
    // The last calls the tracker's own handler directly, so it does not depend on the
    // registration.
    const std::pair<const char*, std::function<void(CLuGrVecsTracker&)>> refreshes[] = {
        {"redraw", [&](CLuGrVecsTracker&) { views.Redraw(); }},
        {"regeneration", [&](CLuGrVecsTracker&) { views.Regen(); }},
        {"view changed", [&](CLuGrVecsTracker& vectors) { vectors.OnWorldToEyeChanged(view); }},
    };
    for (const auto& [refresh, run] : refreshes) {
        CLuGrVecsTracker vectors;
        views.AddReactor(&vectors);
        // One vector for each way of choosing a colour: an index of its own, the trackers' colour
        // and the background's complement. All three have to go.
        vectors.AddVector(view, 1, {-20, 10, 0}, {20, 10, 0}, 0);
        vectors.AddVector(view, 256, {-20, 12, 0}, {20, 12, 0}, 0);
        vectors.AddVector(view, -1, {-20, 14, 0}, {20, 14, 0}, 0);
        run(vectors);
        EXPECT_TRUE(vectors.GetVectors(view).empty()) << refresh;
        // The tracker is a local of this loop, so it must leave the manager's reactors before the
        // end of the pass destroys it.
        views.RemoveReactor(&vectors);
    }
}

TEST_F(Overlays, AVectorTowardAFarPointKeepsItsDirection)
{
    auto& vectors = install(std::make_unique<CLuGrVecsTracker>());
    CLuView* view = document->GetActiveView();
    // The direction rises 1 for every 10 across, so the line passes through {40, 4}. If each
    // coordinate were cut off at the same limit, it would rise at 45 degrees and pass through {30,
    // 30} instead.
    vectors.AddVector(view, 1, {0, 0, 0}, {1e13, 1e12, 0}, 0);
    EXPECT_TRUE(isInkNear({40, 4}));
    EXPECT_FALSE(isInkNear({30, 30}));
}

TEST_F(Overlays, MarkersAndRubberShapesKeepToTheirPoints)
{
    auto& base = install(std::make_unique<CLuBasePointTracker>(OdGePoint3d(10, 10, 0)));
    EXPECT_TRUE(isInkNear({10, 10}));
    // Moving the point must also clear the old mark, which is why {10, 10} is looked at again.
    base.SetPoint({-30, 0, 0});
    EXPECT_FALSE(isInkNear({10, 10}));
    EXPECT_TRUE(isInkNear({-30, 0}));

    // The last vertex follows the cursor; a lone vertex is one point, and no vertex draws nothing.
    auto& polygon = install(std::make_unique<CLuPolygonTracker>(OdGePoint3dArray{{20, -20, 0}, {30, -20, 0}}));
    // The edge now runs from {20, -20} to {30, -30}, so its middle is at {25, -25}.
    type(moveTo({30, -30}));
    EXPECT_TRUE(isInkNear({25, -25}));
    EXPECT_EQ(polygon.GetVertices().last(), OdGePoint3d(30, -30, 0));
    auto& empty = install(std::make_unique<CLuPolygonTracker>(OdGePoint3dArray()));
    type(moveTo({0, 30}));
    // The cursor replaces the last vertex and never adds one: a polygon that starts with no
    // vertices still has none after a move.
    EXPECT_TRUE(empty.GetVertices().empty());

    // A rubber rectangle has its four edges, and nothing across it.
    install(std::make_unique<CLuRectTracker>(OdGePoint3d(-50, -30, 0)));
    // The rectangle spans x from -50 to -30 and y from -30 to -10. The four points below are the
    // middles of its edges, ten units from its corners. That matters because the polygon is still
    // installed and its last vertex follows the cursor to {-30, -10} as well.
    type(moveTo({-30, -10}));
    const QImage shot = screenshot();
    const QRgb ink =
        LuColor::unpack(CLuTrackerContext(document.get(), document->GetActiveView()).GetTrackerColor()).rgb();
    for (const TestPoint edge : {TestPoint{-50, -20}, {-40, -10}, {-30, -20}, {-40, -30}}) {
        EXPECT_TRUE(isInkNear(edge)) << edge.x << "," << edge.y;
        EXPECT_EQ(shot.pixel(pixelOf(edge).toPoint()), ink) << "in the trackers' colour";
    }
    EXPECT_FALSE(isInkNear({-40, -20}));
}

// The marker of the vertex that the properties palette stands at, drawn by the host's own tracker.
TEST_F(Overlays, TheMarkedVertexIsCrossedWhileThePaletteIsOpenAndForgottenOnceItIsClosedOrTheSelectionChanges)
{
    // Casting to a reference throws std::bad_cast if the stack of that name is of another type, so
    // the test stops here instead of going on with a wrong object.
    auto& history = dynamic_cast<CLuPLineVertexHistory&>(*database()->GetHistoryStack(CLuPLineVertexHistory::kName));
    const auto mark = [&](const OdGePoint3d& point) {
        CLuPLineVertexInfo record;
        record.point = point;
        record.marked = true;
        history.Push(&record);
    };
    // The stack is tested for being empty before its top is read. An empty stack and a top record
    // without the mark both count as forgotten.
    const auto marked = [&] { return !history.IsEmpty() && history.Top()->marked; };
    // The cross's arms reach twice the snap marker's size from the vertex along the diagonals.
    const int reach = 2 * CLuOsnapPoint::GetOsnapSize();
    // The background is sampled straight to the right of the vertex, in the gap between two
    // diagonal arms. With a snap size of 5 the reach is 10: the pixels at (0, 0), (10, 10) and
    // (-10, 10) must differ from the sample at (10, 0), and the one at (12, 12), just past the end
    // of an arm, must equal it.
    const auto crossedAt = [&](const TestPoint& vertex) {
        const QPoint centre = pixelOf(vertex).toPoint();
        const QImage shot = screenshot();
        const QRgb background = shot.pixel(centre + QPoint(reach, 0));
        return shot.pixel(centre) != background && shot.pixel(centre + QPoint(reach, reach)) != background &&
               shot.pixel(centre + QPoint(-reach, reach)) != background &&
               shot.pixel(centre + QPoint(reach + 2, reach + 2)) == background;
    };

    // OPMSTATE is the variable that tells whether the palette is open; the mark is drawn only
    // while it is 1.
    odSetVar(OdVar::OPMSTATE, std::int16_t(1));
    mark({20, 10, 0});
    EXPECT_TRUE(crossedAt({20, 10}));
    EXPECT_TRUE(marked());
    odSetVar(OdVar::OPMSTATE, std::int16_t(0));
    // The image is thrown away. The screenshot is taken so that the view is painted once with the
    // palette closed before the mark is looked at.
    screenshot();
    EXPECT_FALSE(marked()) << "a closed palette forgets its vertex";
    // Opening the palette again must not bring the old vertex back, so the record has to be really
    // forgotten and not just hidden while the palette is closed.
    odSetVar(OdVar::OPMSTATE, std::int16_t(1));
    EXPECT_FALSE(crossedAt({20, 10}));

    mark({-20, 10, 0});
    EXPECT_TRUE(crossedAt({-20, 10}));
    // No screenshot is taken between this and the check: the change of selection has to drop the
    // mark by itself, without waiting for a paint.
    document->GetSelectionSet()->Select({drawing.addLine({0, 0}, {5, 5})});
    EXPECT_FALSE(marked()) << "another selection forgets it too";
}

TEST_F(Overlays, ARubberShapeRunsTowardAPointFarBeyondAnyPixel)
{
    // Farther off than a whole pixel can count: the edge still leaves the cursor toward the point.
    const OdGePoint3d farRight(1e13, -30, 0);
    install(std::make_unique<CLuRectTracker>(farRight));
    // The cursor has the same y as the far corner, so the rectangle is flattened to a line that
    // starts at x = -40 and runs right. It must cross {-20, -30} and leave {-55, -30}, on the
    // other side of the cursor, bare.
    type(moveTo({-40, -30}));
    EXPECT_TRUE(isInkNear({-20, -30}));
    EXPECT_FALSE(isInkNear({-55, -30}));

    // The edges go straight down from {20, 20} and come back up to the cursor at {20, 30}. Ink
    // above the cursor, at {20, 36}, would mean that the far vertex had been taken to lie on the
    // wrong side.
    install(std::make_unique<CLuPolygonTracker>(OdGePoint3dArray{{20, 20, 0}, {20, -1e13, 0}, {20, 30, 0}}));
    type(moveTo({20, 30}));
    EXPECT_TRUE(isInkNear({20, 0}));
    EXPECT_FALSE(isInkNear({20, 36}));
}

TEST_F(Overlays, AnEdgeOfARubberPolygonTowardAFarPointKeepsItsDirection)
{
    // Held to the pixels that the view counts, the far point would lie at 45 degrees.
    install(std::make_unique<CLuPolygonTracker>(OdGePoint3dArray{{0, 0, 0}, {1e13, 1e12, 0}, {0, 0, 0}}));
    type(moveTo({0, 0}));
    EXPECT_TRUE(isInkNear({40, 4}));
    EXPECT_FALSE(isInkNear({30, 30}));
}

TEST_F(Overlays, TheLastPointIsMarkedWhereItLiesAndAFarOneMarksNothingInTheView)
{
    // The bare view is the reference for the whole test. The cursor is not moved in between, so
    // any difference from it comes from the marker.
    const QImage bare = screenshot();
    auto& marker = install(std::make_unique<CLuLastPointTracker>());
    // A tracker whose m_pPoint is null draws nothing.
    EXPECT_EQ(screenshot(), bare);
    marker.m_pPoint = std::make_unique<OdGePoint3d>(10, 10, 0);
    EXPECT_NE(screenshot(), bare);
    // Farther off than a whole pixel can count, on one axis or both.
    for (const OdGePoint3d& far : {OdGePoint3d(1e13, 10, 0), OdGePoint3d(10, -1e300, 0), OdGePoint3d(-1e13, 1e13, 0)}) {
        SCOPED_TRACE(far.x);
        marker.m_pPoint = std::make_unique<OdGePoint3d>(far);
        // Whole images are compared, so a far point that was wrapped or cut off to some place
        // inside the view would be found wherever it landed.
        EXPECT_EQ(screenshot(), bare);
    }
}

// A circle of the snap marker's size in its colour, crossed by four ticks that reach half that size inside and out.
TEST_F(Overlays, TheLastPointMarkIsACircleCrossedByFourTicksInTheSnapMarkersColour)
{
    auto& marker = install(std::make_unique<CLuLastPointTracker>());
    marker.m_pPoint = std::make_unique<OdGePoint3d>(10, 10, 0);
    const QImage shot = screenshot();
    const QPoint p = pixelOf({10, 10}).toPoint();
    // With a size s of 10, h is 5: the circle has radius 10, and each tick runs from 5 to 15
    // pixels away from the point.
    const int s = CLuOsnapPoint::GetOsnapSize();
    const int h = s / 2;
    const QRgb ink = LuColor::unpack(CLuOsnapPoint::GetOsnapColor()).rgb();
    // Allows one pixel either way, because a point on the circle at 45 degrees has to be rounded
    // to whole pixels. The tick ends lie on the axes and are checked exactly.
    const auto inkedNear = [&](const QPoint& at) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (shot.pixel(at + QPoint(dx, dy)) == ink)
                    return true;
            }
        }
        return false;
    };
    // The offset along each axis of the circle's points at 45 degrees: for s = 10 it is 7.07,
    // rounded to 7.
    const int diagonal = static_cast<int>(std::lround(s / std::sqrt(2.0)));
    for (const QPoint& onCircle : {QPoint(diagonal, diagonal), QPoint(-diagonal, -diagonal),
                                   QPoint(diagonal, -diagonal), QPoint(-diagonal, diagonal)})
        EXPECT_TRUE(inkedNear(p + onCircle)) << "circle at " << onCircle.x() << "," << onCircle.y();
    for (const QPoint& tickEnd : {QPoint(s + h, 0), QPoint(-s - h, 0), QPoint(0, s + h), QPoint(0, -s - h)}) {
        EXPECT_EQ(shot.pixel(p + tickEnd), ink) << "tick at " << tickEnd.x() << "," << tickEnd.y();
        // Scales the tick's end to three pixels farther out. For s = 10 an end at 15 becomes 15 *
        // 18 / 15 = 18, which must be free of ink.
        EXPECT_NE(shot.pixel(p + tickEnd * (s + h + 3) / (s + h)), ink)
            << "beyond " << tickEnd.x() << "," << tickEnd.y();
    }
    EXPECT_NE(shot.pixel(p), ink) << "the ticks stop short of the point";
}

TEST_F(Overlays, TheActiveViewportIsFramedInItsOwnColourOrInTheDarkLooksPanelColour)
{
    database()->setCurrentLayout(database()->createLayout("Sheet"));
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({4, 4, 0});
    viewport->setWidth(4);
    viewport->setHeight(3);
    viewport->setColorIndex(OdCmEntityColor::kIndexGreen);
    viewport->setOn();
    drawing.add(viewport, database()->getPaperSpaceId());
    // Lets go of the viewport that was opened for writing before CVPORT makes it the current one.
    viewport = nullptr;
    database()->set(OdVar::CVPORT, 2);

    const QColor green = Qt::green;
    // The viewport's border is green itself, so its pixels are counted before the tracker is
    // there. Only an increase over this number shows that a frame was drawn.
    const int greenAlone = count(green);
    install(std::make_unique<CLuViewportFrameTracker>());
    type(moveTo({1, 1}));
    EXPECT_GT(count(green), greenAlone);

    GetLuSystemServices()->SetDarkTheme(true);
    const QColor panel = CLuUtils::GetOlvaneColor(CLuUtils::UIOlvaneBackgroundColorRole);
    EXPECT_GT(count(panel), 100);
    // In the dark look the frame takes the panel's colour instead, so green has to fall back to no
    // more than it was without the tracker.
    EXPECT_LE(count(green), greenAlone);
    // The theme belongs to the system services and not to this drawing, so it is set back for
    // whatever runs afterwards.
    GetLuSystemServices()->SetDarkTheme(false);
}

TEST_F(Overlays, AViewportIsFramedInItsLayersColourOrInTheTrackersWhereItsOwnIsTheBackground)
{
    const QImage bare = screenshot();
    install(std::make_unique<CLuViewportFrameTracker>());
    EXPECT_EQ(screenshot(), bare) << "a model view alone in the drawing area needs no frame";

    database()->setCurrentLayout(database()->createLayout("Sheet"));
    const OdDbObjectId layer = drawing.addLayer("Frames");
    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setColor(OdCmColor::fromIndex(OdCmEntityColor::kIndexRed));
    // Unlike in the test above, the pointer is kept after CVPORT is set, because the viewport's
    // colour is changed once more further down.
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({4, 4, 0});
    viewport->setWidth(4);
    viewport->setHeight(3);
    viewport->setOn();
    drawing.add(viewport, database()->getPaperSpaceId());
    viewport->setLayer(layer);
    // The viewport has no colour of its own here, so the red that is counted below can only come
    // from the layer.
    viewport->setColorIndex(OdCmEntityColor::kIndexByLayer);
    database()->set(OdVar::CVPORT, 2);

    type(moveTo({1, 1}));
    EXPECT_GT(count(Qt::red), 100) << "by layer";

    const CLuTrackerContext context(document.get(), document->GetActiveView());
    const QColor tracker = LuColor::unpack(context.GetTrackerColor());
    // Other things in the view may use the trackers' colour too, so their pixels are counted
    // first, while the frame is still red.
    const int trackerAlone = count(tracker);
    const QColor background = LuColor::unpack(context.GetBackgroundColor());
    // Given as red, green and blue rather than as an index, so that it equals the background
    // exactly, whatever the background is.
    viewport->setColor(OdCmEntityColor(background.red(), background.green(), background.blue()));
    EXPECT_GT(count(tracker), trackerAlone + 100) << "a frame the colour of the background would not be seen";
    viewport = nullptr;
}

TEST_F(Overlays, TheBasePointIsCrossedInTheTrackersColour)
{
    install(std::make_unique<CLuBasePointTracker>(OdGePoint3d(10, 10, 0)));
    const QColor trackers = LuColor::unpack(CLuTrackerContext(document, document->GetActiveView()).GetTrackerColor());
    const QPoint at = pixelOf({10, 10}).toPoint();
    // The cross covers the point itself, whereas the mark of the last point leaves its centre
    // free.
    EXPECT_EQ(screenshot().pixelColor(at), trackers);
}

TEST_F(Overlays, TheRecordingMarkStandsBesideTheCursorWhileRecordingOrWhenTheIndicatorIsOn)
{
    install(std::make_unique<CLuActionRecorderTracker>());
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    // The mark is expected when either condition holds. The second row, with both off, shows that
    // it also goes away again after the first row has shown it.
    const struct {
        bool recording;
        int indicator;
        bool marked;
    } cases[] = {{true, 0, true}, {false, 0, false}, {false, 1, true}, {true, 1, true}};
    for (const auto& [recording, indicator, marked] : cases) {
        document->GetActionRecorder()->SetRecording(recording);
        preferences.Write("ActionRecorder", "Indicator", OdResBuf::newRb(OdResBuf::kRtInt32, indicator));
        type(moveTo({0, 0}));
        const QImage shown = screenshot();
        // World points map to logical pixels while the image counts device pixels, so positions
        // and offsets are both scaled. With a ratio of 2, a cursor at (200, 150) is at (400, 300)
        // in the image and the middle of the disc at (430, 270).
        const QPointF cursor = pixelOf({0, 0}) * shown.devicePixelRatio();
        // A red disc of ten pixels, fifteen to the right of the cursor and as far above it.
        const QPoint centre = (cursor + QPointF(15, -15) * shown.devicePixelRatio()).toPoint();
        EXPECT_EQ(shown.pixelColor(centre) == QColor(Qt::red), marked) << recording << " " << indicator;
        // The mirrored spot left of the cursor must never be red, which rules out an image that is
        // red all over or a disc on the wrong side.
        const QPoint left = (cursor + QPointF(-15, -15) * shown.devicePixelRatio()).toPoint();
        EXPECT_NE(shown.pixelColor(left), QColor(Qt::red));
    }
    // Recording is stopped and the preference reset. The preference is held by the system
    // services, so the last row's value would otherwise outlive this test.
    document->GetActionRecorder()->SetRecording(false);
    preferences.Write("ActionRecorder", "Indicator", nullptr);
}

TEST_F(Overlays, AMultileaderBeingEditedIsShownInTheActiveViewOnly)
{
    const OdDbObjectId sheet = database()->createLayout("Plan");
    database()->setCurrentLayout(sheet);
    // The viewport is added to the paper space block of this new sheet, so the document has two
    // views: the sheet itself and the one through the viewport.
    const OdDbObjectId paper = OdDbLayoutPtr(sheet.safeOpenObject())->getBlockTableRecordId();
    const auto viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({5, 5, 0});
    viewport->setWidth(7);
    viewport->setHeight(7);
    drawing.add(viewport, paper);

    const OdSmartPtr<OdDbMLeader> leader = OdDbMLeader::createObject();
    leader->setDatabaseDefaults(database());
    const CLuMLeaderTracker tracker(leader.get());
    std::vector<bool> shown;
    for (CLuView* view : document->GetViewManager()->GetViews()) {
        // There is no painter: the tracker draws into a layer, and whether that layer is empty
        // tells if anything was drawn. Each view gets its own layer, so one view's drawing cannot
        // count for the next.
        CLuTrackerLayer layer;
        CLuTrackerContext context(document, view, nullptr, &layer);
        tracker.DrawRQTracker(&context, nullptr);
        shown.push_back(!layer.IsEmpty());
        EXPECT_EQ(!layer.IsEmpty(), view->IsActiveView());
    }
    // The comparison in the loop would also hold if no view were active and nothing were drawn.
    // This count rules that out.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), true), 1);
    EXPECT_EQ(shown.size(), 2U);
}

TEST_F(Overlays, AClickTrackerTakesOutOnlyItsFirstEntry)
{
    std::vector<CLuTracker*> list;
    CLuTracker other;
    {
        CLuClickTracker clicks(&list);
        list.push_back(&other);
        list.push_back(&clicks);
        // The list was empty and two entries were pushed, so the third is the one that the
        // constructor put in front.
        ASSERT_EQ(list.size(), 3U);
        OdGePoint3d point;
        // The list goes to GetPoint together with the request, so the tracker is part of the input
        // cycle when the click answers it.
        ask([&] { return io()->GetPoint("Point", nullptr, nullptr, &point, nullptr, {}, true, &list); }, click({1, 1}));
        EXPECT_TRUE(clicks.WasClicked());
    }
    // The destructor has run by now. It took out the entry from the constructor and left the two
    // that were pushed later, with the other tracker now first.
    EXPECT_EQ(list, (std::vector<CLuTracker*>{&other, list.back()}));
    // A null list is accepted: the tracker is then in no list and reports no click.
    const CLuClickTracker unlisted(nullptr);
    EXPECT_FALSE(unlisted.WasClicked());
}

/// A print window of the world as plot settings keep it, in the display coordinates of the current viewport.
std::pair<OdGePoint3d, OdGePoint3d> printWindow(const CLuView& view, const TestPoint& min, const TestPoint& max)
{
    // The corners are converted with the view's transform at the moment of the call. After a zoom
    // the same world window has other display coordinates and has to be converted again.
    const OdGeMatrix3d toView = CLuView::WorldToView(view.GetViewportId());
    return {toView * OdGePoint3d(min.x, min.y, 0), toView * OdGePoint3d(max.x, max.y, 0)};
}

TEST_F(Overlays, ThePrintAreaShadesAllButItsWindowAndGivesTheViewBack)
{
    const QImage before = screenshot();
    const auto colourAt = [this](const TestPoint& at) { return screenshot().pixelColor(pixelOf(at).toPoint()); };
    const QColor paper = colourAt({5, 5});
    const CLuView& view = *document->GetActiveView();
    const QPointF corner = pixelOf({-20, -10});
    QColor modelShade;
    {
        // The second argument decides whether the view is given back when the tracker is
        // destroyed: with true it returns to where it was, with false it stays where the tracker
        // left it.
        CLuPrintAreaTracker tracker(document.get(), true);
        // Corners in either order leave the same window.
        const auto [min, max] = printWindow(view, {-20, -10}, {20, 10});
        tracker.setWindowData(max, min);
        // Points one unit inside opposite corners of the window are tested along with one near the
        // middle, so a window that is too small would show.
        for (const TestPoint inside : {TestPoint{5, 5}, TestPoint{19, 9}, TestPoint{-19, -9}})
            EXPECT_EQ(colourAt(inside), paper) << inside.x << "," << inside.y;
        modelShade = colourAt({30, 5});
        // One point above, below and left of the window, and one near the corner of the view: the
        // shade has to cover all sides in a single colour.
        for (const TestPoint outside : {TestPoint{5, 20}, TestPoint{5, -20}, TestPoint{-30, 5}, TestPoint{60, 35}})
            EXPECT_EQ(colourAt(outside), modelShade) << outside.x << "," << outside.y;
        EXPECT_NE(modelShade, paper);
        EXPECT_EQ(pixelOf({-20, -10}), corner) << "the view stays where it was";
        // Nothing is drawn on the window's own edges: its first and last pixels across and down are still paper.
        const QImage shot = screenshot();
        const QPoint topLeft = pixelOf({-20, 10}).toPoint();
        const QPoint bottomRight = pixelOf({20, -10}).toPoint();
        const QPoint middle = pixelOf({5, 5}).toPoint();
        // The window takes the pixels from its left or top edge up to, but not including, the
        // opposite edge, hence the -1. If it runs from x = 220 to x = 420, its last pixel is 419.
        for (const QPoint edge : {QPoint(topLeft.x(), middle.y()), QPoint(bottomRight.x() - 1, middle.y()),
                                  QPoint(middle.x(), topLeft.y()), QPoint(middle.x(), bottomRight.y() - 1)})
            EXPECT_EQ(shot.pixelColor(edge), paper) << edge.x() << "," << edge.y();

        // Outside model space the shade has another colour, while the window itself stays clear.
        tracker.setIfModelSpace(false);
        EXPECT_NE(colourAt({30, 5}), modelShade);
        EXPECT_EQ(colourAt({5, 5}), paper);

        // Brought into view, the window fills half the view's width, centred.
        tracker.setMoveToWindow(true);
        tracker.setWindowData(min, max);
        const QSize area = document->GetViewManager()->GetSize();
        // In a view 1000 pixels wide, the window's 40 units must now take 500 pixels, with the
        // origin, its middle, at x = 500.
        EXPECT_NEAR(pixelOf({20, 0}).x() - pixelOf({-20, 0}).x(), area.width() / 2.0, 1);
        EXPECT_NEAR(pixelOf({0, 0}).x(), area.width() / 2.0, 1);
        // Without the zoom out, the window fills the whole width of the view instead of half of
        // it.
        tracker.setZoom(false);
        tracker.MoveScreenPostion();
        EXPECT_NEAR(pixelOf({20, 0}).x() - pixelOf({-20, 0}).x(), area.width(), 1);
    }
    EXPECT_EQ(pixelOf({-20, -10}), corner) << "the view as it was before the preview";
    EXPECT_EQ(screenshot(), before) << "no shade once the tracker is gone";

    // A position saved on the way comes back when asked for.
    {
        CLuPrintAreaTracker tracker(document.get(), false);
        CLuView& zoomed = *document->GetActiveView();
        {
            const CLuViewChange change(zoomed);
            zoomed.Zoom(3);
        }
        // The position to be restored is deliberately not the one at which the tracker was
        // created, so going back to the start would not pass.
        const QPointF saved = pixelOf({-20, -10});
        tracker.SaveScreenPosition();
        {
            const CLuViewChange change(zoomed);
            zoomed.Zoom(0.25);
        }
        tracker.RestoreScreenPosition();
        EXPECT_EQ(pixelOf({-20, -10}), saved);
        tracker.setZoom(true);
        tracker.setMoveToWindow(false);
        // With moving turned off, even a window whose two corners coincide leaves the view alone.
        tracker.setWindowData({}, {});
        EXPECT_EQ(pixelOf({-20, -10}), saved) << "a window is not moved to unless asked";
        tracker.FixViewArea();
        EXPECT_EQ(pixelOf({-20, -10}), saved);
    }
    // The tracker above was made not to give the view back, so the view is still zoomed in.
    // Starting again from the first frame makes corner a fair comparison at the end: any
    // difference is then due to the tracker below.
    zoomTo({-64, -40}, {64, 40});

    // Without keeping the view, the view stays at the window.
    {
        CLuPrintAreaTracker tracker(document.get(), false);
        tracker.setMoveToWindow(true);
        tracker.setZoom(false);
        const auto [min, max] = printWindow(view, {-20, -10}, {20, 10});
        tracker.setWindowData(min, max);
    }
    EXPECT_NE(pixelOf({-20, -10}), corner);
}

// Adds what the link tests share: entities with links, linked drawings on disk, and a way to put a
// mouse event to the tracker directly.
class Hyperlinks : public Overlays {
protected:
    // Extended data is filed under an application name, which has to be registered in the database
    // before an object can carry data for it.
    Hyperlinks() { database()->newRegApp("PE_URL"); }

    OdDbObjectId addLinkedLine(const OdString& address, OdDbObjectId block = {})
    {
        const OdDbObjectId line = drawing.addLine({-10, 0}, {10, 0}, block);
        link(line, address);
        return line;
    }
    static void link(OdDbObjectId object, const OdString& address)
    {
        // The application name has to come first, since the values after it belong to that
        // application. The string that follows is the address.
        object.safeOpenObject(OdDb::kForWrite)
            ->setXData(OdResBufBuilder()
                           .add(OdResBuf::kDxfRegAppName, "PE_URL")
                           .add(OdResBuf::kDxfXdAsciiString, address)
                           .first());
    }

    /// A line whose variable field links to the sheet of that name in the drawing at the address.
    void addSheetLinkedLine(const QString& address, const char* sheet, const char* code = R"(%<\AcVar Filename>%)")
    {
        // The link is stored twice: the line holds the address and, as a second string, the
        // sheet's name after a comma, such as ",Detail"; the field inside it holds the address
        // only.
        const OdDbObjectId line = drawing.addLine({-10, 0}, {10, 0});
        line.safeOpenObject(OdDb::kForWrite)
            ->setXData(OdResBufBuilder()
                           .add(OdResBuf::kDxfRegAppName, "PE_URL")
                           .add(OdResBuf::kDxfXdAsciiString, OdString(address))
                           .add(OdResBuf::kDxfXdAsciiString, OdString(QString(",") + sheet))
                           .first());
        const OdDbFieldPtr field = OdDbField::createObject();
        field->setFieldCode(code, OdDbField::kTextField);
        // A text field wraps its code as a child field. The link goes on that child, not on the
        // outer text field.
        field->getChild(0, OdDb::kForWrite)
            ->setXData(OdResBufBuilder()
                           .add(OdResBuf::kDxfRegAppName, "PE_URL")
                           .add(OdResBuf::kDxfXdAsciiString, OdString(address))
                           .first());
        line.safeOpenObject(OdDb::kForWrite)->setField("TEXT", field);
    }
    /// Saves a new drawing with a sheet of that name at the path, and closes it.
    static void saveDrawingWithSheet(const QString& path, const char* sheet)
    {
        CLuDocument* other = workbench::newDrawing();
        other->GetDatabase()->createLayout(sheet);
        workbench::saveDrawing(*other, path);
        // A failed ASSERT leaves only this helper, not the test that called it; it may be used
        // here because the function returns void.
        ASSERT_TRUE(workbench::closeDrawing(*other));
    }
    static std::string sheetOf(CLuDocument* shown)
    {
        return shown->GetDatabase()->currentLayoutId().openAs<OdDbLayout>()->getLayoutName().toStdString();
    }

    /// An event at a world point, as the tracker cycle gives it.
    bool follow(CLuHyperlinkTracker& tracker, const TestPoint& at, Qt::KeyboardModifiers modifiers,
                CLuHitTestInfo::Type type = CLuHitTestInfo::Type::Press)
    {
        // The cursor is moved to the place before the event is built, so that the input point and
        // the event agree on where it is.
        document->GetInputContext()->GetInputPointManager()->MoveTo(pixelOf(at));
        CLuTrackerContext context(document.get(), document->GetActiveView());
        const bool press = type == CLuHitTestInfo::Type::Press;
        CLuHitTestInfo hit(document.get(), {.type = type,
                                            .pixel = pixelOf(at),
                                            .inDrawingArea = true,
                                            .button = press ? Qt::LeftButton : Qt::NoButton,
                                            .buttons = press ? Qt::LeftButton : Qt::NoButton,
                                            .modifiers = modifiers});
        tracker.Update(&context, &hit);
        // Update looks for the link and decides whether the click is claimed; only then is
        // DoAction called. The result is true when the tracker both claimed the event and acted on
        // it.
        return tracker.IsEager() && tracker.DoAction(&context, &hit);
    }
    /// Whether the tracker claims the next click after a move to a world point.
    bool isEagerAfterMove(CLuHyperlinkTracker& tracker, const TestPoint& at, Qt::KeyboardModifiers modifiers)
    {
        // The result of follow is ignored on purpose: for a move, only the claim that Update
        // leaves behind matters.
        follow(tracker, at, modifiers, CLuHitTestInfo::Type::Move);
        return tracker.IsEager();
    }
};

TEST_F(Hyperlinks, ADrawingLinkIsOpenedWithItsAddressAsOneArgument)
{
    // The name contains line breaks and words that would be commands by themselves. It has to
    // reach the queue as one entry; split at its line breaks, it would answer several prompts.
    const OdString address = "plan\n_ERASE\nALL\n\nx.dwg";
    addLinkedLine(address);
    CLuHyperlinkTracker tracker;
    // Without the Control key the link is found but not followed, so the address is known while
    // the result is false.
    EXPECT_FALSE(follow(tracker, {0, 0}, {}));
    EXPECT_TRUE(tracker.HasLink());
    EXPECT_EQ(tracker.GetAddress(), CLuString(address));

    ASSERT_TRUE(follow(tracker, {0, 0}, Qt::ControlModifier));
    CLuInputQueue* queue = document->GetInputQueue();
    // Checked before Poll, which takes entries out: the command and the address have to be the
    // only two.
    ASSERT_EQ(queue->GetSize(), 2);
    EXPECT_EQ(queue->Poll()->text, CLuString("_OPEN"));
    EXPECT_EQ(queue->Poll()->text, CLuString(address));

    // The same tracker is used away from the line, so the link it had found must be dropped and
    // not remembered.
    EXPECT_FALSE(follow(tracker, {0, 20}, Qt::ControlModifier));
    EXPECT_FALSE(tracker.HasLink());
}

TEST_F(Hyperlinks, OpensEveryKindOfDrawingInTheApplicationWhateverTheCaseOfItsExtension)
{
    for (const char* address : {"a.dwg", "b.DXF", "c.dxb", "d.Dxb"}) {
        SCOPED_TRACE(address);
        // All the lines are drawn at the same place. The earlier ones are erased so that the link
        // under the cursor is this row's.
        for (const OdDbObjectId id : drawing.entityIds())
            id.safeOpenObject(OdDb::kForWrite)->erase();
        addLinkedLine(address);
        CLuHyperlinkTracker tracker;
        ASSERT_TRUE(follow(tracker, {0, 0}, Qt::ControlModifier));
        CLuInputQueue* queue = document->GetInputQueue();
        ASSERT_EQ(queue->GetSize(), 2);
        EXPECT_EQ(queue->Poll()->text, CLuString("_OPEN"));
        EXPECT_EQ(queue->Poll()->text, CLuString(address));
    }
}

/// A field link names a sheet of another drawing: it is shown there at once, whether that drawing was open or not,
/// and nothing of it waits in the drawing that holds the link, to switch that one's sheet when the user comes back.
TEST_F(Hyperlinks, AFieldLinkShowsItsSheetInTheDrawingItNamesAndLeavesThisOneAlone)
{
    const QTemporaryDir folder;
    const QString linked = QDir::toNativeSeparators(folder.filePath("detail.dxf"));
    saveDrawingWithSheet(linked, "Detail");
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    // Making and closing the other drawing may have left another document active, and the click
    // has to happen in this one.
    documents.ActivateDocument(document.get());
    // A sheet of the same name here, which a switch gone to the wrong drawing would show.
    database()->createLayout("Detail");
    addSheetLinkedLine(linked, "Detail");
    // Read after the second "Detail" was made, so it is the sheet that has to be still current
    // here once the link has been followed.
    const std::string ownSheet = sheetOf(document.get());
    // The first pass has to open the linked drawing. It is not closed afterwards, so the second
    // pass finds it open.
    for (const bool wasOpen : {false, true}) {
        CLuHyperlinkTracker links;
        ASSERT_TRUE(follow(links, {0, 0}, Qt::ControlModifier)) << wasOpen;
        CLuDocument* shown = ACTIVE_DOCUMENT();
        ASSERT_NE(shown, document.get()) << wasOpen;
        EXPECT_EQ(shown->GetDatabase()->GetFilePath(), linked) << wasOpen;
        EXPECT_EQ(sheetOf(shown), "Detail") << wasOpen;
        EXPECT_EQ(document->GetInputQueue()->GetSize(), 0) << wasOpen;

        // The user goes back, and the next time finds the linked drawing open on its model.
        CLuDatabase* database = shown->GetDatabase();
        // Takes the linked drawing off the sheet, so that the second pass has to switch to it
        // again and cannot pass on what the first one left.
        database->setCurrentLayout(database->getLayoutDictionaryId().openAs<OdDbDictionary>()->getAt("Model"));
        documents.ActivateDocument(document.get());
        // Runs whatever was postponed until this drawing is active again. A switch of sheet
        // waiting here would show in the next check.
        QCoreApplication::processEvents();
        EXPECT_EQ(sheetOf(document.get()), ownSheet) << wasOpen;
        EXPECT_EQ(ACTIVE_DOCUMENT(), document.get()) << wasOpen;
    }
}

/// A command that runs the given work, as if the user did it while the command waits for an answer.
class WaitingCommand : public OdEdCommand {
public:
    explicit WaitingCommand(std::function<void()> meanwhile) : m_meanwhile(std::move(meanwhile)) {}
    OdString groupName() const override { return "TEST"; }
    OdString globalName() const override { return "WAITING"; }
    void execute(OdEdCommandContext*) override { m_meanwhile(); }
    // The tests keep this command on the stack, and the running commands are held through counted
    // pointers. Counting does nothing here, so no pointer tries to delete an object that it does
    // not own.
    void addRef() override {}
    void release() override {}

private:
    std::function<void()> m_meanwhile;
};

/// The linked drawing opens and shows its sheet while a command of the drawing that holds the link waits: that
/// command keeps its drawing, its sheet and its answers, and is still the one running there.
TEST_F(Hyperlinks, OnlyAFieldOfASheetSetOrAVariableNamesTheSheetToShow)
{
    const QTemporaryDir folder;
    const QString linked = QDir::toNativeSeparators(folder.filePath("detail.dxf"));
    saveDrawingWithSheet(linked, "Detail");
    // The address is the same in every row and only the field's code differs. The linked drawing
    // opens each time; what changes is whether it is switched to the sheet.
    const struct {
        const char* code;
        bool showsSheet;
    } rows[] = {
        {R"(%<\AcVar Filename>%)", true},
        {R"(%<\AcSm SheetSet.Name>%)", true},
        {R"(%<\AcSm.16.2 SheetSet.Name>%)", true},
        {R"(%<\AcDiesel $(getvar,dwgname)>%)", false},
    };
    for (const auto& row : rows) {
        CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
        documents.ActivateDocument(document.get());
        for (const OdDbObjectId id : drawing.entityIds())
            id.safeOpenObject(OdDb::kForWrite)->erase();
        addSheetLinkedLine(linked, "Detail", row.code);
        CLuHyperlinkTracker links;
        ASSERT_TRUE(follow(links, {0, 0}, Qt::ControlModifier)) << row.code;
        QCoreApplication::processEvents();
        CLuDocument* shown = ACTIVE_DOCUMENT();
        ASSERT_NE(shown, document.get()) << row.code;
        EXPECT_EQ(sheetOf(shown) == "Detail", row.showsSheet) << row.code;
        // Closes the linked drawing so that the next row opens it afresh. Left open, it would
        // still show the sheet of an earlier row.
        documents.CloseDocument(shown);
    }
}

TEST_F(Hyperlinks, AFieldLinkFollowedWhileACommandWaitsLeavesThatCommandItsDrawing)
{
    const QTemporaryDir folder;
    const QString linked = QDir::toNativeSeparators(folder.filePath("detail.dxf"));
    saveDrawingWithSheet(linked, "Detail");
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    documents.ActivateDocument(document.get());
    database()->createLayout("Detail");
    addSheetLinkedLine(linked, "Detail");
    const std::string ownSheet = sheetOf(document.get());

    // Stays null unless the link was followed: a failed ASSERT inside the lambda leaves only the
    // lambda, and the test itself is then stopped by the check after Run.
    CLuDocument* shown = nullptr;
    WaitingCommand waiting([&] {
        CLuHyperlinkTracker links;
        ASSERT_TRUE(follow(links, {0, 0}, Qt::ControlModifier));
        shown = ACTIVE_DOCUMENT();
        const std::vector<OdEdCommandPtr>& running = document->GetCommandState()->GetRunningCommands();
        // Exactly one running command means that opening the linked drawing neither ended the
        // waiting command nor left another one on top of it in this document.
        ASSERT_EQ(running.size(), 1u);
        EXPECT_EQ(running.front()->globalName(), "WAITING");
        // An entry here would be taken as an answer by the command that waits.
        EXPECT_EQ(document->GetInputQueue()->GetSize(), 0);
    });
    EXPECT_EQ(document->GetCommandState()->Run(&waiting), LuResult::kNormal);
    ASSERT_TRUE(shown);
    ASSERT_NE(shown, document.get());
    EXPECT_EQ(shown->GetDatabase()->GetFilePath(), linked);
    EXPECT_EQ(sheetOf(shown), "Detail");
    EXPECT_TRUE(shown->GetCommandState()->GetRunningCommands().empty());
    EXPECT_EQ(sheetOf(document.get()), ownSheet);
}

/// A linked drawing that cannot be read is not opened: the drawing that holds the link stays active on its own
/// sheet, with nothing left waiting in it, and its command line says why.
TEST_F(Hyperlinks, AFieldLinkToADrawingThatCannotBeReadLeavesThisOneAsItWasAndSaysWhy)
{
    const QTemporaryDir folder;
    const QString linked = QDir::toNativeSeparators(folder.filePath("broken.dxf"));
    {
        // The file object lives in a block of its own, so the text is written out and the file
        // closed before the drawing is read. The content starts like a DXF file and then breaks
        // off, so it is the reading that fails and not the search for the file.
        QFile broken(linked);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("0\nSECTION\n2\nNOT A DRAWING\n");
    }
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    documents.ActivateDocument(document.get());
    database()->createLayout("Detail");
    addSheetLinkedLine(linked, "Detail");
    const std::string ownSheet = sheetOf(document.get());
    // Taken after the drawing with the link is active and complete, so any later difference is due
    // to the click.
    const std::size_t openBefore = documents.GetAll().size();
    const int linesBefore = document->GetCommandLine()->GetLineCount();

    CLuHyperlinkTracker links;
    ASSERT_TRUE(follow(links, {0, 0}, Qt::ControlModifier));
    // Told once, at the click: no second try waits to tell it again.
    EXPECT_EQ(document->GetInputQueue()->GetSize(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(ACTIVE_DOCUMENT(), document.get());
    EXPECT_EQ(documents.GetAll().size(), openBefore);
    EXPECT_EQ(sheetOf(document.get()), ownSheet);
    EXPECT_GT(document->GetCommandLine()->GetLineCount(), linesBefore);
    // Once and not more: a second attempt would write the same message again.
    EXPECT_EQ(document->GetCommandLine()->GetHistory().count("OPEN failed"), 1);
}

/// A field link whose drawing is not there says so at the click, and leaves the drawing that holds it active on its
/// own sheet with nothing opened or waiting.
TEST_F(Hyperlinks, AFieldLinkToADrawingThatIsNotThereSaysSoAndLeavesThisOneAsItWas)
{
    const QTemporaryDir folder;
    // The folder is new and nothing is written to it, so the name is certain not to exist while
    // the test runs.
    const QString missing = QDir::toNativeSeparators(folder.filePath("gone.dxf"));
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    documents.ActivateDocument(document.get());
    database()->createLayout("Detail");
    addSheetLinkedLine(missing, "Detail");
    const std::string ownSheet = sheetOf(document.get());
    const std::size_t openBefore = documents.GetAll().size();

    // Has to exist before the link is followed, because the message appears during the click and
    // is collected here.
    DialogAnswers answers;
    CLuHyperlinkTracker links;
    ASSERT_TRUE(follow(links, {0, 0}, Qt::ControlModifier));
    // Messages are joined with a separator, so a second one would change the text: this checks the
    // wording and also that it was said once.
    EXPECT_EQ(answers.messages().join("; ").toStdString(), "Hyperlink destination cannot be found.");
    EXPECT_EQ(document->GetInputQueue()->GetSize(), 0);
    EXPECT_EQ(ACTIVE_DOCUMENT(), document.get());
    EXPECT_EQ(documents.GetAll().size(), openBefore);
    EXPECT_EQ(sheetOf(document.get()), ownSheet);
}

TEST_F(Hyperlinks, ClaimTheClickWhileControlIsHeldOverALink)
{
    addLinkedLine("https://example.org/plan");
    CLuHyperlinkTracker tracker;

    // The three moves use one tracker, so the claim has to be worked out again at each move: it
    // needs the key and a link under the cursor, and goes as soon as either is missing.
    EXPECT_TRUE(isEagerAfterMove(tracker, {0, 0}, Qt::ControlModifier));
    EXPECT_FALSE(isEagerAfterMove(tracker, {0, 0}, {}));
    EXPECT_FALSE(isEagerAfterMove(tracker, {0, 20}, Qt::ControlModifier));
    EXPECT_FALSE(follow(tracker, {0, 0}, Qt::ControlModifier, CLuHitTestInfo::Type::Move))
        << "a move does not follow the link";
}

TEST_F(Hyperlinks, InABlockTheLinkIsThatOfTheEntityUnderTheCursor)
{
    const OdDbObjectId block = drawing.addBlock("Plan");
    addLinkedLine("inner.org", block);
    // The block's line runs along y = 0, so placed at {0, 5} it is found at y = 5. The reference
    // has a link of its own, and the one on the line inside has to win over it.
    const OdDbObjectId insert = drawing.add(Figures::reference(block, {0, 5}));
    link(insert, "outer.org");
    CLuHyperlinkTracker tracker;

    EXPECT_TRUE(isEagerAfterMove(tracker, {0, 5}, Qt::ControlModifier));
    EXPECT_EQ(tracker.GetAddress(), CLuString("inner.org"));
}

TEST_F(Hyperlinks, ALinkWithoutAnAddressIsNone)
{
    addLinkedLine("");
    CLuHyperlinkTracker tracker;
    EXPECT_FALSE(isEagerAfterMove(tracker, {0, 0}, Qt::ControlModifier));
    EXPECT_FALSE(tracker.HasLink());
}

/// Stands for the desktop's web browser while it lives, and keeps the last address that it was asked to open.
class WebBrowser {
public:
    // A handler set this way applies to the whole program: addresses with these two schemes go to
    // the setSource slot of m_browser instead of the desktop.
    WebBrowser()
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(scheme, &m_browser, "setSource");
    }
    // The handlers are removed in the body, before m_browser is destroyed, so none of them is left
    // pointing at it.
    ~WebBrowser()
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(scheme);
    }

    std::string opened() const { return m_browser.source().toString().toStdString(); }

private:
    QTextBrowser m_browser;
};

TEST_F(Hyperlinks, ABareHostNameIsOpenedAsAWebAddress)
{
    struct Case {
        const char* address;
        const char* opened;
    };
    // An empty second column means that nothing may reach the browser. Among the bare names,
    // endings of two to five letters, such as "co" and "build", are taken as domains, while those
    // of one letter and of six are not.
    const Case cases[] = {
        {"example.org", "http://example.org"},
        {"www.example.co", "http://www.example.co"},
        {"plans.build", "http://plans.build"},
        {"https://example.org/a.b", "https://example.org/a.b"},
        // The part after the last full stop is too short or too long for a domain.
        {"example.c", ""},
        {"example.corner", ""},
        {"example", ""},
    };
    for (const Case& row : cases) {
        // A new browser for each row, so that an address opened for one row cannot be read as the
        // result of the next.
        const WebBrowser desktop;
        const int result = CLuHyperlinkTracker::openUrl(row.address);
        EXPECT_EQ(desktop.opened(), row.opened) << row.address;
        // The result code is checked only for rows that expect an address to be opened.
        if (*row.opened) {
            EXPECT_EQ(result, LuResult::kNormal) << row.address;
        }
    }
}

TEST_F(Hyperlinks, AnAddressThatTheDesktopDoesNotOpenIsAnError)
{
    QTemporaryFile file;
    // A temporary file gets its name only when it is opened, so this has to come before fileName
    // is used.
    ASSERT_TRUE(file.open());
    // No handler for local files here, so the desktop cannot open the file.
    EXPECT_EQ(CLuHyperlinkTracker::openUrl(file.fileName()), LuResult::kError);
    // Only decimal digits make a number here: leading zeros are accepted, but a letter, a sign or
    // a decimal point is not.
    EXPECT_TRUE(isNumber("007"));
    EXPECT_TRUE(isNumber("0123456789"));
    EXPECT_FALSE(isNumber("12a"));
    EXPECT_FALSE(isNumber(""));
    EXPECT_FALSE(isNumber("-7"));
    EXPECT_FALSE(isNumber("1.5"));
}

} // namespace
