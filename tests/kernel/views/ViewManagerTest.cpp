/*
 * Checks the view manager from the camera to the painted pixels: zooming, clipping, change
 * reports, undo, repainting, draw order, decorations and the viewports of a sheet. Most tests
 * change the drawing or a view, then ask for the drawing image and read the colour at a world
 * point, which makes the manager bring the picture up to date first. Fixtures share a 200 by 100
 * pixel image on black, and the usual window of 20 by 10 units makes a pixel 0.1 units wide. The
 * expected coordinates rest on those sizes.
 */
#include "kernel/views/LuClip.h"
#include "kernel/views/LuEntityLeftOut.h"
#include "kernel/views/LuScene.h"
#include "kernel/views/LuViewManager.h"
#include "kernel/views/LuViewportSnapShot.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/dxf/DxfFixture.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"
#include "support/sdk/TestDrawing.h"
#include "support/sdk/TestFigures.h"

#include <QPainter>

#include <gmock/gmock.h>

using namespace testing;

namespace {

class Views : public Test {
protected:
    Views()
    {
        manager.SetSize({200, 100});
        manager.SetBackgroundColor(Qt::black);
    }

    // Asks the manager on each call, so after a switch of layout or tab it gives the view that is
    // the overall one by then.
    CLuView& view() { return *manager.GetOverallView(); }
    // The view only turns the world point into a pixel. The colour comes from the image of the
    // whole drawing, so it shows whatever was painted last at that place, by any view.
    QColor colorAt(const CLuView& through, double x, double y)
    {
        return manager.GetDrawingImage().pixelColor(through.WorldToScreen({x, y, 0}).toPoint());
    }

    // Declared before the manager, which is built on its database and so has to be destroyed
    // first.
    TestDrawing drawing;
    CLuViewManager manager{drawing.database()};
};

/// A sheet with one viewport, 4 by 4 round (4, 4), that shows a red slab of the model at a tenth of its size.
class Sheet : public Views {
protected:
    Sheet()
    {
        OdCmColor red;
        red.setColorIndex(OdCmEntityColor::kIndexRed);
        edit<OdDbLayerTableRecord>(layer)->setColor(red);
        edit(slab)->setLayer(layer);
        drawing->setCurrentLayout(layout);

        const auto made = OdDbViewport::createObject();
        made->setCenterPoint({4, 4, 0});
        made->setWidth(4);
        made->setHeight(4);
        // A view height of 40 shown on a height of 4 gives a scale of 0.1. The viewport covers 2
        // to 6 on the sheet in x and y.
        made->setViewHeight(40);
        viewport = drawing.add(made, drawing->getPaperSpaceId());
    }

    // Fits 8 units into 100 pixels, so a unit of the sheet takes 12.5 pixels and the whole
    // viewport is in sight.
    void SetUp() override { view().ZoomWindow({0, 0, 0}, {8, 8, 0}); }

    OdDbObjectId layer = drawing.addLayer("Slab");
    // A width of 36 covers y from -18 to 18 in the model, which is 2.2 to 5.8 on the sheet at a
    // tenth of the size. The slab runs past the viewport on the left and right, so only clipping
    // can end it there.
    OdDbObjectId slab = drawing.add(Figures::polyline({{-100, 0}, {100, 0}}, 36));
    OdDbObjectId layout = drawing->createLayout("Plan");
    OdDbObjectId viewport;
};

} // namespace

TEST_F(Views, ZoomsToExtentsAndAboutTheCursor)
{
    // An empty drawing has no extents to zoom to.
    EXPECT_FALSE(view().ZoomExtents());
    drawing.add(Figures::circle({30, 40}, 5));
    ASSERT_TRUE(view().queryX<OdAbstractViewPE>()->zoomExtents(&view(), nullptr, 1));
    // The circle spans 25 to 35 by 35 to 45. Its height of 10 fills 100 pixels, so a pixel is 0.1
    // units and the view shows x from 20 to 40. That puts x = 35 at (35 - 20) / 0.1 = 150, and
    // screen y grows downwards from the top at 45.
    EXPECT_EQ(view().WorldToScreenPoint({30, 45, 0}), (OdGsDCPoint{100, 0}));
    EXPECT_EQ(view().WorldToScreenPoint({35, 35, 0}), (OdGsDCPoint{150, 100}));

    // The world point under the given pixel stays where it is while the pixel size halves from 0.1
    // to 0.05.
    view().ZoomAt(2, {150, 100});
    EXPECT_EQ(view().WorldToScreenPoint({35, 35, 0}), (OdGsDCPoint{150, 100}));
    EXPECT_NEAR(view().GetPixelSize({}), 0.05, 1e-12);

    QLineF visible;
    // The view now shows x from 27.5 to 37.5 and y from 35 to 40. The line enters at the left edge
    // and ends at x = 35, which is pixel 150, and y = 36 is (40 - 36) / 0.05 = 80 pixels down.
    EXPECT_TRUE(CLuClip::GetClippedLine(OdGePoint3d(-1e3, 36, 0), OdGePoint3d(35, 36, 0), &view(), visible));
    EXPECT_EQ(visible.toLine(), QLine(0, 80, 150, 80));
    // The bounding box of this line touches the corner of the view at (0, 0), but the line itself
    // passes outside, so a test of boxes would not be enough.
    EXPECT_FALSE(CLuClip::GetClippedLine(QPointF(-5, 0), QPointF(0, -5), &view(), visible));
}

TEST_F(Views, CutsASplineToThePiecesItShows)
{
    const auto arch = OdDbSpline::createObject();
    arch->setFitData({{-5, 0, 0}, {0, 50, 0}, {5, 0, 0}}, 3, 0);
    OdArray<OdDbSplinePtr> pieces;
    // This window lies far to the right of the arch, so there is no piece to return.
    view().ZoomWindow({100, -5, 0}, {120, 5, 0});
    EXPECT_FALSE(CLuClip::GetClippedSplines(arch, &view(), pieces));

    view().ZoomWindow({-10, -5, 0}, {10, 5, 0});
    EXPECT_TRUE(CLuClip::GetClippedSplines(arch, &view(), pieces));
    // The arch climbs out of the window at y = 5 and comes back down to y = 0, so its two feet are
    // visible and its top is not.
    ASSERT_THAT(pieces, SizeIs(2));
    EXPECT_TRUE(pieces[0]->geometry()->startPoint().isEqualTo({-5, 0, 0}));
    // The cut may lie somewhat beyond the edge of the view at y = 5, but it has to stay well short
    // of the peak at 50.
    EXPECT_THAT(pieces[0]->geometry()->endPoint().y, AllOf(Ge(5), Lt(40)));
}

TEST_F(Views, KeepsAUsableCameraWhateverIsAsked)
{
    view().ZoomWindow({0, 0, 0}, {20, 10, 0});
    // None of these factors may leave a trace in the camera: the width is still the 20 of the
    // window above.
    for (const double factor : {0.0, -1.0, 1e300, 1e-300, std::nan("")})
        view().Zoom(factor);
    // A window without a size cannot set a scale, so it only moves the target to its point and
    // keeps the width.
    view().ZoomWindow({3, 3, 0}, {3, 3, 0});
    EXPECT_DOUBLE_EQ(view().GetFieldWidth(), 20);
    EXPECT_TRUE(view().GetTarget().isEqualTo({3, 3, 0}));

    // A width of zero pixels has no proportions to fit the view to. The camera has to come through
    // it, so that the next real size shows the same width of 20 again.
    manager.SetSize({0, 500});
    manager.SetSize({200, 100});
    EXPECT_DOUBLE_EQ(view().GetFieldWidth(), 20);
}

TEST_F(Views, ReportsABracketOfChangesOnceAndGoesBackToASnapshot)
{
    struct Counter : CLuViewReactor {
        void OnWorldToEyeChanged(const CLuView*) override { ++changes; }
        int changes = 0;
    } counter;
    // Held until the end of the test and declared after the counter, so it is destroyed before the
    // counter is.
    const auto registration = view().GetReactors().subscribe(&counter);
    CLuViewportSnapShot before;
    before.InitializeFromView(&view());
    {
        // While this object lives the reactors hear nothing. Its end reports both moves as one
        // change, which is why the count is 0 inside the block and 1 after it.
        const CLuViewChange change(view());
        view().Dolly({1, 2, 0});
        // A quarter turn takes the view from above, along z, to the front, along negative y.
        view().Orbit(kHalfPi, 0);
        EXPECT_EQ(counter.changes, 0);
    }
    EXPECT_EQ(counter.changes, 1);
    EXPECT_TRUE(view().GetViewDirection().isEqualTo({0, -1, 0}));

    // The snapshot was taken before the bracket, so it has to bring back both the target and the
    // direction.
    before.ApplyToView(&view());
    CLuViewportSnapShot after;
    after.InitializeFromView(&view());
    EXPECT_EQ(after, before);
}

TEST_F(Views, StoresTheCameraWithoutTouchingUndo)
{
    drawing->startUndoRecord();
    // This is the one change that undo may take back. The zoom after it falls within the same undo
    // record and still has to survive.
    edit<OdDbViewportTableRecord>(drawing->activeViewportId())->setElevation(5);
    view().ZoomWindow({0, 0, 0}, {20, 10, 0});
    drawing->undo();
    EXPECT_TRUE(view().GetTarget().isEqualTo({10, 5, 0})) << "undoing a viewport's setting does not move the view";

    drawing->undoHistory().markSaved();
    drawing->startUndoRecord();
    view().Zoom(2);
    // The undone elevation can still be redone, which shows that the zoom recorded nothing: a new
    // change in the history would have dropped the redo. It does not count as a modification of
    // the saved drawing either.
    EXPECT_TRUE(drawing->hasRedo());
    EXPECT_FALSE(drawing->hasUndo());
    EXPECT_FALSE(drawing->undoHistory().isModified());

    CLuViewManager reopened(drawing.database());
    reopened.SetSize({200, 100});
    // A second manager on the same database starts from the stored camera. The zoom by 2 left 10
    // by 5 units around (10, 5), so the top right corner is (15, 7.5).
    EXPECT_EQ(reopened.GetActiveView()->WorldToScreenPoint({15, 7.5, 0}), (OdGsDCPoint{200, 0}));
    reopened.GetActiveView()->Zoom(0.5);
    EXPECT_NEAR(view().GetFieldWidth(), 20, 1e-9) << "a change to the viewport object reaches the view";
}

TEST_F(Views, PaintsAgainOnlyWhenThePictureHasChanged)
{
    int staleCalls = 0;
    manager.SetStaleCallback([&] { ++staleCalls; });
    view().ZoomWindow({-10, -5, 0}, {10, 5, 0});
    // The cache key of a QImage changes when its pixels do, so an equal key later means that
    // nothing was painted again.
    const qint64 first = manager.GetDrawingImage().cacheKey();

    // Neither a pick, nor a variable that does not show, nor a layer without entities makes the
    // picture stale.
    view().GetScene().Pick(view(), {5, 5}, 3);
    drawing->set(OdVar::FILLETRAD, 2);
    drawing.addLayer("Unused");
    EXPECT_EQ(manager.GetDrawingImage().cacheKey(), first);
    EXPECT_EQ(staleCalls, 0);

    // Adding the line and setting its weight are two changes, but no image is asked for between
    // them and the callback runs only once.
    edit(drawing.addLine({-9, 0.05}, {9, 0.05}))->setLineWeight(OdDb::kLnWt211);
    EXPECT_EQ(staleCalls, 1);
    // The point lies 0.2 units, or 2 pixels, above the line. A thin line does not reach it, while
    // the 2.11 mm weight does once LWDISPLAY is on.
    EXPECT_EQ(colorAt(view(), 0, 0.25), Qt::black);
    drawing->set(OdVar::LWDISPLAY, true);
    EXPECT_EQ(colorAt(view(), 0, 0.25), Qt::white);
}

TEST_F(Views, LeavesAnEntityOutWhileSomethingStandsInForItAndShowsItAgainAfterTheLastScope)
{
    view().ZoomWindow({-10, -5, 0}, {10, 5, 0});
    const OdDbObjectId across = drawing.addLine({-9, 0}, {9, 0});
    drawing.addLine({0, -4}, {0, 4});
    ASSERT_EQ(colorAt(view(), 5, 0), Qt::white);
    int staleCalls = 0;
    manager.SetStaleCallback([&] { ++staleCalls; });
    {
        // Scopes for the same entity nest: the end of the inner one must not bring the line back
        // while this one lasts.
        const CLuEntityLeftOut outer(manager, across);
        EXPECT_EQ(staleCalls, 1);
        EXPECT_TRUE(manager.IsLeftOut(across));
        EXPECT_EQ(colorAt(view(), 5, 0), Qt::black);
        EXPECT_EQ(colorAt(view(), 0, 2), Qt::white) << "the others are drawn";
        {
            const CLuEntityLeftOut inner(manager, across);
        }
        EXPECT_EQ(colorAt(view(), 5, 0), Qt::black) << "until the last scope ends";
        // The scope affects the painting only, so a pick on the missing line still finds it.
        EXPECT_EQ(view().GetScene().Pick(view(), view().WorldToScreen({5, 0, 0}), 3).size(), 1u)
            << "it can still be picked";
    }
    EXPECT_FALSE(manager.IsLeftOut(across));
    EXPECT_EQ(colorAt(view(), 5, 0), Qt::white);
}

TEST(DrawOrder, PaintsTheEntitiesOfAFileInTheOrderThatItGives)
{
    // A red band across and a green one up, which was sent to the back.
    const auto band = [](const char* color) {
        return QByteArray("100 AcDbEntity|8 0|62 ") + color + "|100 AcDbPolyline|90 2|43 4|";
    };
    // The order is reached through handles: block record 1F owns dictionary A0, whose
    // ACAD_SORTENTS entry is table A1. That table gives B2 the sort handle 1, below B1, so B2 is
    // painted first even though it comes second in the file.
    const dxf::Loaded drawing = dxf::load(
        dxf::header("AC1032") +
        dxf::section("TABLES", "0 TABLE|2 BLOCK_RECORD|0 BLOCK_RECORD|5 1F|102 {ACAD_XDICTIONARY|360 A0|102 }|"
                               "100 AcDbSymbolTableRecord|100 AcDbBlockTableRecord|2 *Model_Space|0 ENDTAB") +
        dxf::section("ENTITIES", "0 LWPOLYLINE|5 B1|" + band("1") + "10 -5|20 0|10 5|20 0|0 LWPOLYLINE|5 B2|" +
                                     band("3") + "10 0|20 -5|10 0|20 5") +
        dxf::section("OBJECTS", "0 DICTIONARY|5 C|100 AcDbDictionary|"
                                "0 DICTIONARY|5 A0|330 1F|100 AcDbDictionary|3 ACAD_SORTENTS|350 A1|"
                                "0 SORTENTSTABLE|5 A1|330 A0|100 AcDbSortentsTable|330 1F|331 B2|5 1"));
    ASSERT_EQ(drawing.warnings, "");
    CLuViewManager manager{drawing.database()};
    manager.SetSize({200, 100});
    manager.SetBackgroundColor(Qt::black);
    CLuView& view = *manager.GetOverallView();
    view.ZoomWindow({-10, -5, 0}, {10, 5, 0});
    // The bands are 4 wide and cross at the origin, so the colour there tells which one was
    // painted last.
    const auto colorAtCentre = [&] { return manager.GetDrawingImage().pixelColor(view.WorldToScreen({}).toPoint()); };
    EXPECT_EQ(colorAtCentre(), Qt::red);

    edit(drawing.id("B1"))->erase();
    EXPECT_EQ(colorAtCentre(), Qt::green);
    // An erased object opens only when asked for as such, which is what the second argument does.
    drawing.id("B1").safeOpenObject(OdDb::kForWrite, true)->erase(false);
    EXPECT_EQ(colorAtCentre(), Qt::red) << "an entity that comes back keeps its place";
}

TEST_F(Views, DecoratesAnEntityOverTheDrawing)
{
    const OdDbObjectId line = drawing.addLine({-9, 0}, {9, 0});
    view().ZoomWindow({-10, -5, 0}, {10, 5, 0});
    const auto colorsAlong = [&](CLuViewDrawInfo::DrawDecoration decoration) {
        // The copy shares its pixels with the manager's image until the painter writes to it. The
        // manager's picture stays as it was, and each decoration starts from the same plain
        // drawing.
        QImage image = manager.GetDrawingImage();
        QPainter painter(&image);
        manager.Paint(painter, view(), manager.Record(view(), line), decoration);
        std::set<QRgb> colors;
        // The line runs from pixel 10 to 190 on row 50, so this range keeps clear of its ends.
        for (int x = 20; x < 180; ++x)
            colors.insert(image.pixel(x, 50));
        return colors;
    };
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_THAT(colorsAlong(CLuViewDrawInfo::kPlain), ElementsAre(white));
    EXPECT_THAT(colorsAlong(CLuViewDrawInfo::kFaded), ElementsAre(Ne(white)));
    EXPECT_THAT(colorsAlong(CLuViewDrawInfo::kHighlighted), AllOf(Contains(white), Contains(Ne(white))));
}

/// What the scene painted is handed out again, as long as the entity has not changed since.
TEST_F(Views, RecordsAnEntityAsItIsNow)
{
    const OdDbObjectId line = drawing.addLine({-9, 0}, {9, 0});
    view().ZoomWindow({-10, -5, 0}, {10, 5, 0});
    // Painting lets the scene record the line, so that the first comparison below is with a list
    // it has kept.
    manager.GetDrawingImage();
    const auto pointsOf = [&](const OdGiDisplayList& list) {
        std::vector<OdGePoint3d> points;
        for (const auto& primitive : list.primitives())
            std::ranges::copy(list.pointsOf(primitive), std::back_inserter(points));
        return points;
    };
    // Recording from the open object instead of the id does not go through what the scene has
    // kept, so it serves as the measure for the other way.
    const auto fresh = [&] { return pointsOf(manager.Record(view(), line.openObject().get())); };
    EXPECT_EQ(pointsOf(manager.Record(view(), line)), fresh());

    edit<OdDbLine>(line)->setEndPoint({9, 3, 0});
    EXPECT_THAT(pointsOf(manager.Record(view(), line)), AllOf(Contains(OdGePoint3d(9, 3, 0)), Eq(fresh())));
    edit(line)->erase();
    // An erased entity gives an empty list, not the last one recorded for it.
    EXPECT_THAT(manager.Record(view(), line).primitives(), IsEmpty());
}

/// Lines highlighted together over the drawing. A large highlight glows through a mask and a small one draws its thin
/// lines at each step, so `crowd` lines beyond the view are painted with them to take the first way.
class Highlights : public Views {
protected:
    QImage highlighted(const std::vector<OdDbObjectId>& entities, int crowd)
    {
        std::vector<OdGiDisplayList> recorded;
        for (const OdDbObjectId entity : entities)
            recorded.push_back(manager.Record(view(), entity));
        const OdGiDisplayList beyond = manager.Record(view(), far);
        // Pointers are taken only after `recorded` is complete, because a growing vector moves its
        // elements and would leave them dangling.
        std::vector<const OdGiDisplayList*> lists;
        for (const OdGiDisplayList& list : recorded)
            lists.push_back(&list);
        // The same list is repeated `crowd` times. It lies outside the view, so it raises the
        // number of lines without marking a pixel.
        lists.insert(lists.end(), crowd, &beyond);

        QImage image = manager.GetDrawingImage();
        QPainter painter(&image);
        manager.Paint(painter, view(), lists, CLuViewDrawInfo::kHighlighted);
        return image;
    }

    static constexpr int kCrowd = 1000;
    OdDbObjectId far = drawing.addLine({500, 500}, {501, 500});
};

TEST_F(Highlights, GlowAPixelToEachSideOfAThinLine)
{
    const OdDbObjectId level = drawing.addLine({-9, 0}, {9, 0});
    const OdDbObjectId upright = drawing.addLine({5, -4}, {5, 4});
    view().ZoomWindow({-10, -5, 0}, {10, 5, 0});
    // This pixel is the world point (0, 3), away from both lines.
    const QRgb background = manager.GetDrawingImage().pixel(100, 20);
    const QPoint across = view().WorldToScreen({-5, 0, 0}).toPoint();
    const QPoint along = view().WorldToScreen({5, 2, 0}).toPoint();

    for (const int crowd : {0, kCrowd}) {
        SCOPED_TRACE(crowd);
        const QImage image = highlighted({level, upright}, crowd);
        std::vector<int> marked;
        for (int step = -4; step <= 4; ++step) {
            // A step counts when it is marked both above or below the level line and beside the
            // upright one, so the glow has to reach a pixel out in both directions.
            if (image.pixel(across.x(), across.y() + step) != background &&
                image.pixel(along.x() + step, along.y()) != background)
                marked.push_back(step);
        }
        EXPECT_THAT(marked, ElementsAre(-1, 0, 1));
    }
}

TEST_F(Highlights, GlowAlikeThroughTheMaskAndStepByStep)
{
    const std::vector<OdDbObjectId> entities = {
        drawing.addLine({-9, -4}, {9, 3.5}), drawing.addLine({-8, 4}, {8, 4}), drawing.addLine({-6, -4.5}, {-6, 4.5}),
        drawing.add(Figures::circle({3, 0}, 3.3)), drawing.add(Figures::polyline({{-4, -3}, {0, 2}, {2, -3.7}}))};
    view().ZoomWindow({-10, -5, 0}, {10, 5, 0});
    const QImage plain = manager.GetDrawingImage();
    const QImage stepped = highlighted(entities, 0);
    const QImage masked = highlighted(entities, kCrowd);

    const auto differ = [](QRgb a, QRgb b, int by) {
        return std::abs(qRed(a) - qRed(b)) > by || std::abs(qGreen(a) - qGreen(b)) > by ||
               std::abs(qBlue(a) - qBlue(b)) > by;
    };
    int glowing = 0;
    int unlike = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            // For the glow any difference from the plain picture counts, while the two ways of
            // painting may differ by up to 2 in a colour channel.
            glowing += differ(plain.pixel(x, y), stepped.pixel(x, y), 0);
            unlike += differ(stepped.pixel(x, y), masked.pixel(x, y), 2);
        }
    }
    // Makes sure that there was a glow to compare: two pictures without one would be alike as
    // well.
    EXPECT_GT(glowing, 1000);
    EXPECT_EQ(unlike, 0);
}

TEST_F(Sheet, ShowsTheModelOnlyInsideItsViewport)
{
    // One view is for the paper and one for the viewport.
    ASSERT_THAT(manager.GetViews(), SizeIs(2));
    EXPECT_TRUE(manager.GetActiveView()->IsPaperSpaceView());
    // The point is 1.5 from the centre of the viewport, so it shows y = 15 in the model, inside
    // the slab. The next one, at x = 6.5, is past the edge at 6 and shows the white paper.
    EXPECT_EQ(colorAt(view(), 5.5, 5.5), Qt::red);
    EXPECT_EQ(colorAt(view(), 6.5, 4), Qt::white);

    view().Dolly({3, 0, 0});
    EXPECT_EQ(colorAt(view(), 2.5, 4), Qt::red) << "the viewport moves with the sheet";
    CLuView* floating = manager.GetViewAt(view().WorldToScreen({4, 4, 0}));
    EXPECT_EQ(floating->GetViewportId(), viewport);
    EXPECT_THAT(floating->GetScene().Pick(*floating, view().WorldToScreen({4, 4, 0}), 3), SizeIs(1));
    // The factor is the inverse of the viewport's scale, 1 / 0.1.
    EXPECT_NEAR(floating->GetLinetypeFactor(), 10, 1e-9);

    edit<OdDbLayout>(layout)->setActiveViewportId(viewport);
    EXPECT_EQ(manager.GetActiveView(), floating);
    // Zooming in a floating view changes the scale of the viewport, from 0.1 to 0.2, and leaves
    // its size on the sheet alone.
    floating->Zoom(2);
    EXPECT_NEAR(viewport.openAs<OdDbViewport>()->customScale(), 0.2, 1e-9);
    EXPECT_NEAR(viewport.openAs<OdDbViewport>()->width(), 4, 1e-9);

    const OdDbObjectId circle = drawing.add(Figures::circle({4, 4}, 2), drawing->getPaperSpaceId());
    edit<OdDbViewport>(viewport)->setNonRectClipEntityId(circle);
    // Both points are inside the rectangle and over the slab, so only the circle decides: (5.7,
    // 5.7) is about 2.4 from its centre, beyond the radius of 2, and (5, 5) is about 1.4.
    EXPECT_EQ(colorAt(view(), 5.7, 5.7), Qt::white);
    EXPECT_EQ(colorAt(view(), 5, 5), Qt::red);

    edit<OdDbViewport>(viewport)->setOn(false);
    EXPECT_EQ(colorAt(view(), 5, 5), Qt::white);
}

TEST_F(Sheet, KeepsTheDashesOfTheModelAtTheScaleOfTheViewportAsItChanges)
{
    const auto pattern = OdDbLinetypeTableRecord::createObject();
    pattern->setName("Dashes");
    // A dash and a gap of 1 each. At a factor of 10 the pattern repeats every 20 units of the
    // model, at 5 every 10 units, and unscaled every 2.
    pattern->setDashes({{.length = 1}, {.length = -1}});
    const OdDbObjectId dashes = edit<OdDbSymbolTable>(drawing->getLinetypeTableId())->add(pattern);
    const OdDbObjectId line = drawing.addLine({-10, 2}, {10, 2});
    edit<OdDbEntity>(line)->setLinetype(dashes);
    edit<OdDbLayout>(layout)->setActiveViewportId(viewport);
    // Has the scene record the line at the first scale, so that a list kept too long would show up
    // after the zoom.
    manager.GetDrawingImage();
    CLuView* floating = manager.GetActiveView();
    ASSERT_EQ(floating->GetViewportId(), viewport);

    // What the scene keeps against what the view records afresh.
    const auto dashCounts = [&] {
        const auto kept = floating->GetScene().FindList(*floating, line);
        // Recorded from the open object, so the count does not come from the scene.
        const OdGiDisplayList fresh = manager.Record(*floating, line.openObject().get());
        return std::pair(kept ? kept->primitives().size() : 0, fresh.primitives().size());
    };
    const auto atTen = dashCounts();
    EXPECT_EQ(atTen.first, atTen.second);

    floating->Zoom(2);
    const auto atFive = dashCounts();
    EXPECT_EQ(atFive.first, atFive.second);
    EXPECT_GT(atFive.second, atTen.second) << "the dashes follow the viewport's scale";

    // With PSLTSCALE off the scale of the viewport no longer counts and the factor falls from 5 to
    // 1.
    drawing->set(OdVar::PSLTSCALE, false);
    const auto unscaled = dashCounts();
    EXPECT_EQ(unscaled.first, unscaled.second);
    EXPECT_GT(unscaled.second, atFive.second) << "the dashes are five times shorter";
}

TEST_F(Sheet, OverridesAndFreezesLayersForOneViewport)
{
    EXPECT_EQ(colorAt(view(), 4, 4), Qt::red);
    OdCmColor blue;
    blue.setColorIndex(OdCmEntityColor::kIndexBlue);
    // Passing the viewport sets the colour of the layer for that viewport alone; its own colour
    // stays red.
    edit<OdDbLayerTableRecord>(layer)->setColor(blue, viewport);
    EXPECT_EQ(colorAt(view(), 4, 4), Qt::blue);

    edit<OdDbViewport>(viewport)->freezeLayersInViewport({layer});
    EXPECT_EQ(colorAt(view(), 4, 4), Qt::white);

    // On the model tab neither the blue nor the freezing applies, since both belong to the
    // viewport, and the slab is red again.
    drawing->set(OdVar::TILEMODE, true);
    view().ZoomExtents();
    EXPECT_EQ(colorAt(view(), 0, 0), Qt::red);
}
