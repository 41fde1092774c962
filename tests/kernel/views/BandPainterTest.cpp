/*
 * Checks that a drawing painted in bands on several threads equals, pixel for pixel, the same
 * drawing painted by one painter. The fixture fills a drawing with a dense grid of overlapping
 * entities and hands it to a view manager. One test goes through the manager's own redraw with
 * different thread counts; the others take the scene's display lists and give them to OdGiPainter
 * and CLuBandPainter directly. The thread count is that of Qt's global pool, so each change to it
 * is set back after painting. Before comparing, the tests ask Pays(), as equality would prove
 * nothing if the work were not shared.
 */
#include "kernel/views/LuBandPainter.h"
#include "kernel/views/LuScene.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/images/OdDbRasterImage.h"
#include "sdk/entities/images/OdDbRasterImageDef.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/sdk/TestDrawing.h"
#include "support/sdk/TestFigures.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <set>

using namespace testing;

namespace {

// 48 by 48 cells give 2304 entities on a square of 480 units.
constexpr int kColumns = 48;
constexpr double kCell = 10;
constexpr double kSide = kColumns * kCell;

/// Thousands of entities of seven kinds in a grid, in many colours, some translucent, some dashed and some wide,
/// under shapes that cross the whole of it: where two threads painted a pixel, or none did, or one painted out of
/// turn, a translucent or overlapping colour would show it.
class BandPainter : public Test {
protected:
    BandPainter()
    {
        drawing->set(OdVar::LWDISPLAY, true);
        // The block and the linetype come first, because the cells refer to them by id.
        const OdDbObjectId mark = addMark();
        const OdDbObjectId dashes = addDashes();
        for (int number = 0; number < kColumns * kColumns; ++number) {
            // The integer division gives the row: number 50 is column 2, row 1, with its centre at
            // (25, 15).
            const OdGePoint2d center((number % kColumns + 0.5) * kCell, (number / kColumns + 0.5) * kCell);
            OdDbEntityPtr entity = cellEntity(number % 7, center, number * 0.37, mark);
            // Stays within 1 to 254. As 37 and 254 share no factor, 254 entities in a row get 254
            // different colours.
            entity->setColorIndex(1 + number * 37 % 254);
            if (number % 3 == 0)
                entity->setTransparency(OdCmTransparency::fromPercent(20 + number % 60));
            // Weights of 0, 50, 100 and 150 in turn; LWDISPLAY is switched on above so that they
            // show.
            if (number % 5 == 0)
                entity->setLineWeight(static_cast<OdDb::LineWeight>(number % 4 * 50));
            if (number % 11 == 0)
                entity->setLinetype(dashes);
            drawing.add(entity);
        }
        // Comes last, so that the large shapes follow the cells in the drawing's order and overlap
        // them.
        addAcross();
    }

    // Paints the present view with the pool limited to the given number of threads. The limit
    // belongs to the whole process, so the old one is put back. The deep copy keeps the result
    // apart from the manager's image, which the next call paints again.
    QImage paint(int threads)
    {
        const int before = QThreadPool::globalInstance()->maxThreadCount();
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
        manager.Redraw();
        QImage image = manager.GetDrawingImage().copy();
        QThreadPool::globalInstance()->setMaxThreadCount(before);
        return image;
    }

    /// Whether the overall view's drawing is large enough to be shared out among the threads.
    bool isShared(int threads)
    {
        const int before = QThreadPool::globalInstance()->maxThreadCount();
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
        // Sized in device pixels, as the manager's own picture is: 600 by 397 at a ratio of 2
        // becomes 1200 by 794.
        QImage image(manager.GetSize() * manager.GetDevicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(manager.GetDevicePixelRatio());
        // Called for its effect, the image being dropped: the scene is brought up to date before
        // its lists are looked up.
        manager.GetDrawingImage();
        CLuView& view = *manager.GetViews().back();
        const auto lists = view.GetScene().FindLists(view, view.GetScreenExtents());
        // Asked while the pool still has the given limit, and nothing is painted into the image.
        const bool shared = CLuBandPainter(image, view.GetProjection(), {}).Pays(lists.size());
        QThreadPool::globalInstance()->setMaxThreadCount(before);
        return shared;
    }

    // Switches to a new layout that shows the grid through two viewports, so that clipped content
    // is painted in bands as well.
    void showSheet()
    {
        const OdDbObjectId layout = drawing->createLayout("Plan");
        // The circle's radius of 3.5 is less than half the viewport's side of 8, so the clip cuts
        // off more than the corners.
        drawing->setCurrentLayout(layout);
        // One rectangular viewport, and one clipped by a circle, each showing the whole grid.
        const OdDbObjectId circle = drawing.add(Figures::circle({14, 5}, 3.5), drawing->getPaperSpaceId());
        for (const auto& [center, clip] : {std::pair(OdGePoint2d(5, 5), OdDbObjectId()), {{14, 5}, circle}}) {
            const auto viewport = OdDbViewport::createObject();
            viewport->setCenterPoint(OdGePoint3d(center));
            viewport->setWidth(8);
            viewport->setHeight(8);
            viewport->setViewCenter({kSide / 2, kSide / 2});
            // 504 units, which leaves a margin of 12 above and below the grid.
            viewport->setViewHeight(kSide * 1.05);
            const OdDbObjectId id = drawing.add(viewport, drawing->getPaperSpaceId());
            // The clip is set through the viewport's id, once both the viewport and the circle are
            // in the drawing.
            if (clip)
                edit<OdDbViewport>(id)->setNonRectClipEntityId(clip);
        }
        // Passes through both viewports, at (5, 2.5) in the first and at (14, 7) inside the circle
        // of the second.
        const OdDbObjectId across = drawing.addLine({0, 0}, {20, 10}, drawing->getPaperSpaceId());
        edit(across)->setColorIndex(3);
        manager.GetOverallView()->ZoomWindow({-1, -1, 0}, {21, 11, 0});
    }

    TestDrawing drawing;
    // Declared after the drawing, so that it is made from a finished database and destroyed before
    // that database goes.
    CLuViewManager manager{drawing.database()};

private:
    OdDbObjectId addMark()
    {
        const OdDbObjectId block = drawing.addBlock("Mark");
        drawing.add(Figures::polyline({{-0.4, -0.4}, {0.4, -0.4}, {0.4, 0.4}, {-0.4, 0.4}, {-0.4, -0.4}}), block);
        const OdDbHatchPtr solid = OdDbHatch::createObject();
        solid->appendLoop(OdDbHatch::kExternal, {{-0.2, -0.2}, {0.2, -0.2}, {0.2, 0.2}, {-0.2, 0.2}}, {});
        drawing.add(solid, block);
        return block;
    }

    OdDbObjectId addDashes()
    {
        const auto pattern = OdDbLinetypeTableRecord::createObject();
        pattern->setName("Dashes");
        // A dash of 2 and, as the negative length says, a gap of 1. The pattern repeats every 3
        // units, four times along a cell's line of 12.
        pattern->setDashes({{.length = 2}, {.length = -1}});
        return edit<OdDbSymbolTable>(drawing->getLinetypeTableId())->add(pattern);
    }

    // Makes one of the seven kinds for a cell, turned by the angle where the kind has a direction;
    // the circle and the block reference ignore it. The entity is not yet in the drawing, so the
    // caller can still give it its colour, weight and linetype before adding it.
    static OdDbEntityPtr cellEntity(int kind, const OdGePoint2d& center, double angle, OdDbObjectId mark)
    {
        // 6 units, more than half a cell, so neighbours overlap and a wrong painting order changes
        // pixels.
        const double radius = 0.6 * kCell;
        // A point on the circle around the centre, the turn in radians counted from the cell's
        // angle. Turns of 0 and pi are opposite ends; 0, 2 and 4 make a nearly even triangle.
        const auto rim = [&](double turn) { return OdGePoint3d(center + OdGeVector2d::polar(angle + turn, radius)); };
        switch (kind) {
        case 0: {
            const OdDbLinePtr line = OdDbLine::createObject();
            line->setStartPoint(rim(0));
            line->setEndPoint(rim(std::numbers::pi));
            return line;
        }
        case 1:
            return Figures::circle(center, radius);
        case 2: {
            const OdDbArcPtr arc = OdDbArc::createObject();
            arc->setCenter(OdGePoint3d(center));
            arc->setRadius(radius);
            arc->setStartAngle(angle);
            arc->setEndAngle(angle + 4);
            return arc;
        }
        case 3:
            return Figures::polyline({rim(0).convert2d(), rim(2).convert2d(), rim(4).convert2d()}, 0.8);
        case 4: {
            const OdDbTextPtr text = OdDbText::createObject();
            // Starts on the rim opposite the angle and runs along the angle, so the text crosses
            // its cell.
            text->setPosition(rim(std::numbers::pi));
            text->setHeight(0.5 * kCell);
            text->setRotation(angle);
            text->setTextString("Bay 7");
            return text;
        }
        case 5: {
            const OdDbHatchPtr hatch = OdDbHatch::createObject();
            hatch->appendLoop(OdDbHatch::kExternal, {rim(0).convert2d(), rim(2).convert2d(), rim(4).convert2d()}, {});
            return hatch;
        }
        default:
            return Figures::reference(mark, center, kCell);
        }
    }

    /// A translucent fill over all of the grid, a picture over half of it, and lines from corner to corner.
    void addAcross()
    {
        const OdDbHatchPtr veil = OdDbHatch::createObject();
        // The slanted edges pass through many rows, and so through the borders between bands.
        veil->appendLoop(OdDbHatch::kExternal, {{0, kSide / 3}, {kSide, 0}, {kSide, kSide}, {kSide / 4, kSide}}, {});
        veil->setColorIndex(5);
        veil->setTransparency(OdCmTransparency::fromPercent(50));
        drawing.add(veil);

        // Each of its 144 pixels has a colour of its own, so a shifted or repeated row would show.
        // The largest values, 15 * 16 = 240 and 8 * 28 = 224, still fit a colour channel.
        QImage picture(16, 9, QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 16, y * 28, 200));
        }
        // The file must exist before load() below, which reads it by name.
        picture.save(m_folder.filePath("picture.png"));
        const OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
        const OdDbObjectId definitionId = OdDbRasterImageDef::createImageDictionary(drawing.database())
                                              .openAs<OdDbDictionary>(OdDb::kForWrite)
                                              ->setAt("picture", definition);
        definition->setSourceFileName(m_folder.filePath("picture.png"));
        definition->load();
        const OdDbRasterImagePtr image = OdDbRasterImage::createObject();
        // The axes, (12, 9.6) and (-9.6, 24), are neither level nor at right angles, so the
        // picture is painted skewed and its pixels meet a band's edge at a slant.
        image->setOrientation({kSide / 5, kSide / 7, 0}, {kSide / 40, kSide / 50, 0}, {-kSide / 50, kSide / 20, 0});
        image->setImageDefId(definitionId);
        image->setTransparency(OdCmTransparency::fromPercent(30));
        drawing.add(image);

        for (const auto& [from, to] : {std::pair(OdGePoint2d(0, 0), OdGePoint2d(kSide, kSide)),
                                       {{kSide, 0}, {0, kSide}},
                                       {{kSide / 2, 0}, {kSide / 2 + 1, kSide}}}) {
            const OdDbObjectId line = drawing.addLine(from, to);
            edit(line)->setLineWeight(OdDb::LineWeight(70));
            edit(line)->setTransparency(OdCmTransparency::fromPercent(40));
        }
        // An endless line, which may paint in every band, from the image's first row to its last.
        const OdDbXlinePtr upright = OdDbXline::createObject();
        upright->setBasePoint({kSide / 3, 0, 0});
        // A direction of unit length, leaning 1 in 20: over the grid's height of 480 it moves 24
        // units sideways.
        upright->setUnitDir(OdGeVector3d(0.05, 1, 0).normal());
        drawing.add(upright);
    }

    // Holds the picture's file, and removes it with the fixture.
    QTemporaryDir m_folder;
};

/// Of the same size, else all of the larger.
std::size_t pixelsThatDiffer(const QImage& one, const QImage& other)
{
    // Pixels of unlike sizes cannot be paired, so the result is a count that cannot pass for equal
    // unless both are empty.
    if (one.size() != other.size())
        return std::max(one.width() * one.height(), other.width() * other.height());
    std::size_t differ = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x)
            differ += one.pixel(x, y) != other.pixel(x, y);
    }
    return differ;
}

// Stops at the first pixel that is not the background, so a row of background alone gives false.
bool isPaintedIn(const QImage& image, int row, QRgb background)
{
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, row) != background)
            return true;
    }
    return false;
}

// Counts distinct pixel values. The tests demand more than 1000, because two blank pictures would
// also be equal.
std::size_t colorsOf(const QImage& image)
{
    std::set<QRgb> colors;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colors.insert(image.pixel(x, y));
    }
    return colors.size();
}

} // namespace

TEST_F(BandPainter, PaintsALargeDrawingOnManyThreadsPixelForPixelAsOnOne)
{
    struct Case {
        const char* shown;
        double devicePixelRatio;
        bool sheet;
    };
    for (const Case& shown : {Case{"the model", 1, false},
                              {"the model at twice the pixels", 2, false},
                              {"a sheet with two viewports", 1, true}}) {
        SCOPED_TRACE(shown.shown);
        // 397 is prime, so at a ratio of 1 the rows cannot be cut into 2, 7 or 13 equal bands:
        // seven of 56 leave 5 over.
        manager.SetSize({600, 397}, shown.devicePixelRatio);
        if (shown.sheet)
            showSheet();
        else
            manager.GetOverallView()->ZoomWindow({-5, -5, 0}, {kSide + 5, kSide + 5, 0});
        ASSERT_TRUE(isShared(7));

        // One thread gives the reference for the runs below.
        const QImage alone = paint(1);
        EXPECT_GT(colorsOf(alone), 1000u) << "the drawing is painted, in many colours";
        if (!shown.sheet) {
            // Taken at the left edge, halfway down: the square drawing in a wide picture leaves
            // empty strips at the sides. The endless line is what reaches the first and last rows
            // in spite of the margin.
            const QRgb background = alone.pixel(0, alone.height() / 2);
            EXPECT_TRUE(isPaintedIn(alone, 0, background) && isPaintedIn(alone, alone.height() - 1, background))
                << "the drawing reaches the first and the last row";
        }
        for (const int threads : {2, 7, 13})
            EXPECT_EQ(pixelsThatDiffer(paint(threads), alone), 0u) << threads << " threads";
    }
}

TEST_F(BandPainter, PassesOverListsThatLieWhollyAboveOrBelowThePicture)
{
    // Enough of them, heavy with points, that they would weigh on the first and the last rows if they were counted.
    manager.SetSize({600, 397});
    manager.GetOverallView()->ZoomWindow({-5, -5, 0}, {kSide + 5, kSide + 5, 0});
    manager.GetDrawingImage();
    CLuView& view = *manager.GetOverallView();
    std::vector<const OdGiDisplayList*> lists = view.GetScene().FindLists(view, view.GetScreenExtents());
    std::vector<OdGiDisplayList> outside;
    // The view covers about -5 to 485 in height, so circles of radius 10 at -480, -240, 960 and
    // 1440 lie wholly outside, 2400 in number.
    for (const double y : {-kSide, -kSide / 2, 2 * kSide, 3 * kSide}) {
        for (int number = 0; number < 600; ++number)
            outside.push_back(manager.Record(view, Figures::circle({number * kSide / 600, y}, kCell).get()));
    }
    // Pointers are taken only now that the vector is full, since push_back could have moved its
    // elements and left earlier pointers dangling.
    for (const OdGiDisplayList& list : outside) {
        const auto bounds = OdGiPainter::boundsOf(list, view.GetProjection(), {});
        ASSERT_TRUE(bounds && (bounds->bottom() < 0 || bounds->top() > manager.GetSize().height()));
        lists.push_back(&list);
    }
    QImage alone(manager.GetSize(), QImage::Format_ARGB32_Premultiplied);
    // Both pictures start from the same opaque black, or translucent paint would differ for that
    // reason alone.
    alone.fill(Qt::black);
    QImage shared = alone.copy();
    {
        // The inner scope ends this painter before the picture is read.
        QPainter painter(&alone);
        OdGiPainter(painter, view.GetProjection(), {}).paint(lists);
    }
    const int before = QThreadPool::globalInstance()->maxThreadCount();
    QThreadPool::globalInstance()->setMaxThreadCount(7);
    // Made after the limit is set, so that both Pays() and Paint() meet a pool of 7 threads.
    CLuBandPainter bands(shared, view.GetProjection(), {});
    ASSERT_TRUE(bands.Pays(lists.size()));
    bands.Paint(lists);
    QThreadPool::globalInstance()->setMaxThreadCount(before);
    EXPECT_GT(colorsOf(shared), 1000u);
    EXPECT_EQ(pixelsThatDiffer(shared, alone), 0u);
}

/// A band paints its lists a batch at a time: with many more of them than a batch, translucent and overlapping, in the
/// order given, the picture is the one painter's; so it is where the drawing is cut by every edge of the picture.
TEST_F(BandPainter, PaintsABandOfManyBatchesOfListsPixelForPixelAsOnePainter)
{
    struct Case {
        const char* shown;
        OdGePoint3d from;
        OdGePoint3d to;
        std::size_t leastLists;
        bool reachesSides;
    };
    for (const Case& shown :
         {Case{"all of it, each list eight times", {-5, -5, 0}, {kSide + 5, kSide + 5, 0}, 18000, false},
          {"the middle, cut by every edge", {kSide / 4, kSide / 4, 0}, {kSide / 2, kSide / 2, 0}, 2000, true}}) {
        SCOPED_TRACE(shown.shown);
        manager.SetSize({600, 397});
        manager.GetOverallView()->ZoomWindow(shown.from, shown.to);
        manager.GetDrawingImage();
        CLuView& view = *manager.GetOverallView();
        const std::vector<const OdGiDisplayList*> once = view.GetScene().FindLists(view, view.GetScreenExtents());
        std::vector<const OdGiDisplayList*> lists;
        // Adds whole rounds, so the order within a round is kept and the total may pass the
        // minimum. With a list for each of the 2304 cells and 6 large shapes, seven rounds give
        // 16170 and the eighth 18480. The loop needs at least one list to end.
        while (lists.size() < shown.leastLists)
            lists.insert(lists.end(), once.begin(), once.end());

        QImage alone(manager.GetSize(), QImage::Format_ARGB32_Premultiplied);
        alone.fill(Qt::black);
        QImage shared = alone.copy();
        {
            QPainter painter(&alone);
            OdGiPainter(painter, view.GetProjection(), {}).paint(lists);
        }
        const auto paintedInColumn = [&](int x) {
            for (int y = 0; y < alone.height(); ++y) {
                if (alone.pixel(x, y) != qRgb(0, 0, 0))
                    return true;
            }
            return false;
        };
        // Only the middle view fills the width; the whole drawing leaves its sides empty.
        if (shown.reachesSides) {
            EXPECT_TRUE(paintedInColumn(0) && paintedInColumn(alone.width() - 1)) << "the drawing reaches both sides";
        }
        const int before = QThreadPool::globalInstance()->maxThreadCount();
        // Two threads are few, so each band is tall and has many lists to go through.
        QThreadPool::globalInstance()->setMaxThreadCount(2);
        CLuBandPainter bands(shared, view.GetProjection(), {});
        ASSERT_TRUE(bands.Pays(lists.size()));
        bands.Paint(lists);
        QThreadPool::globalInstance()->setMaxThreadCount(before);
        EXPECT_GT(colorsOf(shared), 1000u);
        EXPECT_EQ(pixelsThatDiffer(shared, alone), 0u);
    }
}
