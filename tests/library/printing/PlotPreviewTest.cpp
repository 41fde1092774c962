/*
 * Renders the plot preview of a layout into an image and judges it by the grey of chosen pixels.
 * Each test stores a page setup in a layout or takes a new layout as it is, gives the preview a
 * fixed size, and then grabs it or waits for it to paint. Paper shows as pure white on a darker
 * ground, and a refusal as white words without a sheet. Two tests destroy the drawing while the
 * preview still exists.
 */
#include "printing/LuPlotMedia.h"
#include "printing/LuPlotPreview.h"

#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/entities/OdDbViewport.h"
#include "support/sdk/TestDrawing.h"

#include <QImage>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

namespace {

/// The darkest grey in a few pixels round a point.
int darkestAround(const QImage& picture, const QPoint& at)
{
    // A result of 255 means that the whole block of 5 by 5 pixels is white, while a low one needs
    // a single dark pixel, so a thin line may lie a pixel or two off. The point must be at least 2
    // pixels inside the picture.
    int darkest = 255;
    for (int x = at.x() - 2; x <= at.x() + 2; ++x)
        for (int y = at.y() - 2; y <= at.y() + 2; ++y)
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
    return darkest;
}

/// Whether any pixel is white, as the preview's words are on its grey.
bool holdsWhite(const QImage& picture)
{
    // Tells something about the words only where no sheet is drawn, since paper is white too.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) == 255)
                return true;
    return false;
}

TEST(PlotPreview, ShowsThePrintedPageOnItsSheet)
{
    TestDrawing drawing(OdDb::kMetric);
    const OdDbObjectId layout = drawing->createLayout("Plan");
    // The setup is a copy, so the changes below reach the layout with setPageSetup.
    OdDbPlotSettings::PageSetup setup = layout.openAs<OdDbLayout>()->pageSetup();
    setup.device = LuPlotDevices::kPdf;
    setup.mediaName = "ISO_A3_(420.00_x_297.00_MM)";
    setup.paperWidth = 420;
    setup.paperHeight = 297;
    setup.leftMargin = setup.bottomMargin = setup.rightMargin = setup.topMargin = 5;
    setup.paperUnits = OdDbPlotSettings::kMillimeters;
    layout.openAs<OdDbLayout>(OdDb::kForWrite)->setPageSetup(setup);
    const OdDbObjectId sheet = layout.openAs<OdDbLayout>()->getBlockTableRecordId();
    // A horizontal line 5 mm above the printable area's corner, from 20 to 120 mm.
    drawing.addLine({20, 5}, {120, 5}, sheet);

    // 2 pixels a millimetre, with 10 pixels of grey round the sheet.
    CLuPlotPreview preview(layout);
    // The sheet takes 2 x 420 + 20 = 860 by 2 x 297 + 20 = 614 pixels.
    preview.resize(860, 614);
    const QImage picture = preview.grab().toImage();
    // Sheet millimetres run upwards and pixels downwards, hence 297 - y. The line's y of 5 plus
    // the bottom margin of 5 gives 10 on the paper, so (75, 10) is looked up at pixel (160, 584).
    const auto pixelOf = [](double x, double y) { return QPoint(int(10 + 2 * x), int(10 + 2 * (297 - y))); };
    EXPECT_LT(darkestAround(picture, pixelOf(75, 10)), 128) << "the line";
    EXPECT_EQ(darkestAround(picture, pixelOf(200, 150)), 255) << "the paper";
    EXPECT_LT(qGray(picture.pixel(3, 3)), 255) << "the ground";

    setup.mediaName = "Napkin";
    layout.openAs<OdDbLayout>(OdDb::kForWrite)->setPageSetup(setup);
    // The same preview is grabbed again without being told of the new setup, so it has to read the
    // layout when it paints.
    const QImage refused = preview.grab().toImage();
    EXPECT_LT(darkestAround(refused, pixelOf(200, 150)), 255) << "no sheet without media";
    EXPECT_TRUE(holdsWhite(refused)) << "it says why";
}

TEST(PlotPreview, ShowsTheSheetAlsoWhenTheWindowGivesItLessThanAPixelAMillimetre)
{
    TestDrawing drawing(OdDb::kMetric);
    const OdDbObjectId layout = drawing->createLayout("Plan");
    OdDbPlotSettings::PageSetup setup = layout.openAs<OdDbLayout>()->pageSetup();
    setup.device = LuPlotDevices::kPdf;
    setup.mediaName = "ISO_A3_(420.00_x_297.00_MM)";
    setup.paperWidth = 420;
    setup.paperHeight = 297;
    setup.paperUnits = OdDbPlotSettings::kMillimeters;
    layout.openAs<OdDbLayout>(OdDb::kForWrite)->setPageSetup(setup);
    CLuPlotPreview preview(layout);
    // At most 320 / 420, about 0.76 pixels, are left for a millimetre; a scale rounded down to
    // whole pixels would be 0 and show no sheet.
    preview.resize(320, 240);
    EXPECT_EQ(darkestAround(preview.grab().toImage(), {160, 120}), 255) << "the paper";
}

// A preview is a window of its own, which may stay open after its drawing has closed.
TEST(PlotPreview, ShowsNothingOnceItsDrawingHasGone)
{
    // The optional lets the test destroy the drawing midway, while the preview still holds the
    // layout's id.
    std::optional<TestDrawing> drawing(std::in_place, OdDb::kMetric);
    const OdDbObjectId layout = (*drawing)->createLayout("Plan");
    OdDbPlotSettings::PageSetup setup = layout.openAs<OdDbLayout>()->pageSetup();
    setup.device = LuPlotDevices::kPdf;
    setup.mediaName = "ISO_A4_(297.00_x_210.00_MM)";
    setup.paperWidth = 297;
    setup.paperHeight = 210;
    setup.paperUnits = OdDbPlotSettings::kMillimeters;
    layout.openAs<OdDbLayout>(OdDb::kForWrite)->setPageSetup(setup);
    CLuPlotPreview preview(layout);
    preview.resize(320, 240);
    const QImage shown = preview.grab().toImage();
    // Without a sheet to begin with, the comparisons after the reset would prove nothing.
    ASSERT_EQ(darkestAround(shown, {160, 120}), 255) << "the paper";
    drawing.reset();
    const QImage gone = preview.grab().toImage();
    EXPECT_NE(gone, shown);
    // White words crossing the centre do not disturb this, as the darkest pixel counts.
    EXPECT_EQ(darkestAround(gone, {160, 120}), qGray(QColor(Qt::darkGray).rgb())) << "no sheet";
    EXPECT_TRUE(holdsWhite(gone)) << "it says why";
}

TEST(PlotPreview, PaintsAgainWhenItsDrawingGoes)
{
    std::optional<TestDrawing> drawing(std::in_place, OdDb::kMetric);
    CLuPlotPreview preview((*drawing)->createLayout("Plan"));
    preview.resize(320, 240);
    preview.show();
    // A window that is not exposed gets no paint events, so the wait below would be in vain.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    struct Paints : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Adds 1 for a paint event and 0 for others; returning false lets the preview still
            // handle the event.
            count += event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    // Paints left over from showing the window are delivered before the filter is installed, so
    // that they are not counted.
    QCoreApplication::processEvents();
    preview.installEventFilter(&paints);
    drawing.reset();
    // Runs the event loop in steps of 10 ms until the first paint, for about 2 seconds at most.
    // The test itself asks for no repaint, so the preview must do so when the drawing goes.
    for (int waited = 0; paints.count == 0 && waited < 2000; waited += 10)
        QTest::qWait(10);
    EXPECT_GT(paints.count, 0) << "the closed drawing's sheet does not stay shown";
}

} // namespace
