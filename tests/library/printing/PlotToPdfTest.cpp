#include "printing/LuPlotPage.h"
#include "printing/LuPlotter.h"

#include "kernel/services/LuSystemServices.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbViewTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/plotstyles/OdPsTableFile.h"
#include "support/sdk/TestDrawing.h"
#include "support/sdk/TestFigures.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr double kTolerance = 0.2;
constexpr int kDotsPerInch = 508;
constexpr double kPixelsPerMillimetre = kDotsPerInch / 25.4;
const QString kA3 = QStringLiteral("ISO_A3_(420.00_x_297.00_MM)");

/// A sheet on A3 in millimetres, 5 mm margins, printed as a layout at 1:1, as the PDF device lays it out.
class PlotToPdf : public testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty() ||
            QStandardPaths::findExecutable("pdfinfo").isEmpty() ||
            QStandardPaths::findExecutable("pdfimages").isEmpty())
            FAIL() << "Reading the printed pages needs pdftoppm, pdfinfo and pdfimages (poppler-utils, which "
                      "scripts/setup installs).";
        ASSERT_TRUE(folder.isValid());
        layoutId = drawing->createLayout("Plan");
        OdDbPlotSettings::PageSetup setup = layout()->pageSetup();
        setup.device = LuPlotDevices::kPdf;
        setup.mediaName = kA3;
        setup.paperWidth = 420;
        setup.paperHeight = 297;
        setup.leftMargin = setup.bottomMargin = setup.rightMargin = setup.topMargin = 5;
        setup.paperUnits = OdDbPlotSettings::kMillimeters;
        setup.type = OdDbPlotSettings::kLayout;
        layout(OdDb::kForWrite)->setPageSetup(setup);
        // The sheet's own viewport comes first.
        addViewport({200, 140}, 400, 280, 280, {0, 0});
    }

    OdDbLayoutPtr layout(OdDb::OpenMode mode = OdDb::kForRead) const { return layoutId.openAs<OdDbLayout>(mode); }
    OdDbObjectId sheetBlock() const { return layout()->getBlockTableRecordId(); }

    OdDbObjectId addViewport(const OdGePoint2d& centre, double width, double height, double viewHeight,
                             const OdGePoint2d& viewCentre)
    {
        const OdDbViewportPtr viewport = OdDbViewport::createObject();
        viewport->setCenterPoint({centre.x, centre.y, 0});
        viewport->setWidth(width);
        viewport->setHeight(height);
        viewport->setViewHeight(viewHeight);
        viewport->setViewCenter(viewCentre);
        return drawing.add(viewport, sheetBlock());
    }

    void change(const std::function<void(OdDbPlotSettings::PageSetup&)>& changing)
    {
        OdDbPlotSettings::PageSetup setup = layout()->pageSetup();
        changing(setup);
        layout(OdDb::kForWrite)->setPageSetup(setup);
    }

    QString plot()
    {
        const QString file = folder.filePath("plan.pdf");
        const QString error = CLuPlotter::WritePdf(*layout(), file);
        EXPECT_EQ(error, QString());
        return file;
    }

    /// The page size that the file declares, in millimetres.
    static QSizeF pageSizeOf(const QString& file)
    {
        QProcess info;
        info.start("pdfinfo", {file});
        info.waitForFinished();
        const QString output = QString::fromUtf8(info.readAllStandardOutput());
        EXPECT_EQ(output.count(QRegularExpression("^Pages:\\s+1$", QRegularExpression::MultilineOption)), 1);
        const auto match = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(output);
        constexpr double kPointsPerMillimetre = 72 / 25.4;
        return match.hasMatch()
                   ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) / kPointsPerMillimetre
                   : QSizeF();
    }

    /// The page as pdftoppm renders it, in grey.
    QImage render(const QString& file) const
    {
        const QString stem = folder.filePath("page");
        QProcess::execute("pdftoppm", {"-gray", "-singlefile", "-r", QString::number(kDotsPerInch), file, stem});
        return QImage(stem + ".pgm");
    }

    struct Ink {
        double from = 0;
        double to = 0;
        double length() const { return to - from; }
    };

    /// Where the ink lies along a row or a column of the page, from the first dark pixel to the last, between two
    /// distances in millimetres from the page's left or upper edge. A viewport's frame lies outside them.
    static Ink inkAlong(const QImage& page, double at, bool row, double from, double to)
    {
        const int line = int(std::lround(at * kPixelsPerMillimetre));
        const int end = std::min(row ? page.width() : page.height(), int(std::lround(to * kPixelsPerMillimetre)));
        int first = -1;
        int last = -1;
        for (int index = int(std::lround(from * kPixelsPerMillimetre)); index < end; ++index) {
            const QRgb pixel = row ? page.pixel(index, line) : page.pixel(line, index);
            if (qGray(pixel) < 128) {
                first = first < 0 ? index : first;
                last = index;
            }
        }
        return first < 0 ? Ink() : Ink{first / kPixelsPerMillimetre, (last + 1) / kPixelsPerMillimetre};
    }

    /// The length of a line that runs along a row or a column. Its round ends reach out by half its width.
    static double lengthOfLine(const QImage& page, double at, bool row, double from, double to)
    {
        const Ink along = inkAlong(page, at, row, from, to);
        const Ink across = inkAlong(page, (along.from + along.to) / 2, !row, at - 2, at + 2);
        return along.length() - across.length();
    }

    TestDrawing drawing{OdDb::kMetric};
    QTemporaryDir folder;
    OdDbObjectId layoutId;
};

TEST_F(PlotToPdf, TwoViewportsPrintTheModelAtTheirOwnScalesOnOneA3Page)
{
    // At 1:2 and at 1:1, each showing one 100 mm line of the model.
    addViewport({100, 100}, 150, 100, 200, {0, 0});
    addViewport({300, 150}, 150, 200, 200, {1000, 0});
    drawing.addLine({-50, 0}, {50, 0});
    drawing.addLine({1000, -50}, {1000, 50});

    const QString file = plot();
    const QSizeF size = pageSizeOf(file);
    EXPECT_NEAR(size.width(), 420, kTolerance);
    EXPECT_NEAR(size.height(), 297, kTolerance);

    // The sheet's origin lies on the paper's printable corner, 5 mm from the paper's edges.
    const QImage page = render(file);
    EXPECT_NEAR(page.width() / kPixelsPerMillimetre, 420, kTolerance);
    EXPECT_NEAR(lengthOfLine(page, 297 - 105, true, 35, 175), 50, kTolerance);
    EXPECT_NEAR(lengthOfLine(page, 305, false, 50, 235), 100, kTolerance);

    // Lines, not a picture of them.
    QProcess images;
    images.start("pdfimages", {"-list", file});
    images.waitForFinished();
    EXPECT_EQ(QString::fromUtf8(images.readAllStandardOutput()).trimmed().count('\n'), 1) << "only the heading";
}

TEST_F(PlotToPdf, ViewportsAtTwoScalesPrintInTheLineweightOfTheStyleTable)
{
    // Red lines of the model at 1:2 and at 1:1; the sheet's colour-dependent table prints red 2 mm wide, whatever the
    // viewport's scale, where the line's own weight would print 0.25 mm.
    const CLuString styles = GetLuSystemServices()->GetPrintStyleFolder();
    const auto restore = qScopeGuard([&] { GetLuSystemServices()->SetPrintStyleFolder(styles); });
    GetLuSystemServices()->SetPrintStyleFolder(folder.path());
    drawing->set(OdVar::PSTYLEMODE, true);
    OdPsPlotStyleTable table(true);
    OdPsPlotStyleData wide;
    constexpr int kTwoMillimetres = 26;
    wide.setLineweight(kTwoMillimetres);
    ASSERT_EQ(table.getLineweightAt(kTwoMillimetres - 1), 2.0);
    table.getPlotStyleAt(OdCmEntityColor::kIndexRed - 1)->setData(wide);
    QFile pens(folder.filePath("Pens.ctb"));
    ASSERT_TRUE(pens.open(QIODevice::WriteOnly));
    pens.write(OdPsTableFile::write(table));
    pens.close();
    change([](auto& setup) { setup.styleSheet = "Pens.ctb"; });

    addViewport({100, 100}, 150, 100, 200, {0, 0});
    addViewport({300, 150}, 150, 200, 200, {1000, 0});
    for (const OdDbObjectId line : {drawing.addLine({-50, 0}, {50, 0}), drawing.addLine({1000, -50}, {1000, 50})}) {
        const auto entity = line.openAs<OdDbEntity>(OdDb::kForWrite);
        entity->setColorIndex(OdCmEntityColor::kIndexRed);
        entity->setLineWeight(OdDb::LineWeight(25));
    }

    const QString file = plot();
    EXPECT_NEAR(pageSizeOf(file).width(), 420, kTolerance);
    const QImage page = render(file);
    EXPECT_NEAR(lengthOfLine(page, 297 - 105, true, 35, 175), 50, kTolerance);
    EXPECT_NEAR(inkAlong(page, 105, false, 297 - 105 - 3, 297 - 105 + 3).length(), 2.0, kTolerance);
    EXPECT_NEAR(lengthOfLine(page, 305, false, 50, 235), 100, kTolerance);
    EXPECT_NEAR(inkAlong(page, 297 - 155, true, 305 - 3, 305 + 3).length(), 2.0, kTolerance);

    // Without its table the sheet prints the lines' own weight.
    change([](auto& setup) { setup.styleSheet.clear(); });
    EXPECT_NEAR(inkAlong(render(plot()), 105, false, 297 - 105 - 3, 297 - 105 + 3).length(), 0.25, kTolerance);
}

TEST_F(PlotToPdf, AViewportClippedByAnOutlinePrintsOnlyWhatLiesInside)
{
    // At 1:1 a model line of 180 mm crosses a viewport of 200 mm, 35 mm above its centre. The page lies 5 mm off
    // the sheet; the viewport's frame is left out of the measure.
    const OdDbObjectId viewport = addViewport({200, 140}, 200, 100, 100, {0, 0});
    drawing.addLine({-90, 35}, {90, 35});
    const double row = 297 - 180;
    EXPECT_NEAR(lengthOfLine(render(plot()), row, true, 110, 300), 180, kTolerance);

    // Clipped by a circle of 80 mm across, the viewport shrinks to the square round it; the line is cut where it
    // meets the circle, not at the square's sides 80 mm apart.
    const OdDbObjectId circle = drawing.add(Figures::circle({200, 140}, 40), sheetBlock());
    viewport.openAs<OdDbViewport>(OdDb::kForWrite)->setNonRectClipEntityId(circle);
    const Ink ink = inkAlong(render(plot()), row, true, 110, 300);
    // The circle's own line crosses the row at a slant.
    constexpr double kCircleLine = 1;
    EXPECT_NEAR(ink.length(), 2 * std::sqrt(40 * 40 - 35 * 35), kCircleLine);
    EXPECT_NEAR((ink.from + ink.to) / 2, 205, kCircleLine);
}

TEST_F(PlotToPdf, TheModelStaysInsideARectangularViewport)
{
    // At 1:1 a model line twice as long as the viewport is wide; the frame's sides print at 155 and 255 mm.
    addViewport({200, 140}, 100, 100, 100, {0, 0});
    drawing.addLine({-100, 0}, {100, 0});
    const QImage page = render(plot());
    const double row = 297 - 145;
    EXPECT_GT(inkAlong(page, row, true, 160, 250).length(), 89);
    EXPECT_EQ(inkAlong(page, row, true, 255.4, 270).length(), 0);
    EXPECT_EQ(inkAlong(page, row, true, 140, 154.6).length(), 0);
}

TEST_F(PlotToPdf, LineweightsPrintAtTheirWidth)
{
    addViewport({200, 140}, 100, 100, 100, {0, 0});
    const OdDbObjectId line = drawing.addLine({0, -40}, {0, 40});
    line.openAs<OdDbEntity>(OdDb::kForWrite)->setLineWeight(OdDb::LineWeight(100));

    const QImage page = render(plot());
    EXPECT_NEAR(inkAlong(page, 297 - 145, true, 160, 250).length(), 1.0, kTolerance);

    change([](auto& setup) { setup.options &= ~OdDbPlotSettings::kPrintLineweights; });
    EXPECT_LT(inkAlong(render(plot()), 297 - 145, true, 160, 250).length(), 0.2);
}

TEST_F(PlotToPdf, AWindowScaledToFitFillsThePrintableWidth)
{
    drawing.addLine({10, 25}, {90, 25}, sheetBlock());
    change([](auto& setup) {
        setup.type = OdDbPlotSettings::kWindow;
        setup.windowMin = {0, 0};
        setup.windowMax = {100, 50};
        setup.stdScaleType = OdDbPlotSettings::kScaleToFit;
    });

    // 410 mm of printable width for 100 units, 205 mm of height for 50: 4.1 mm a unit, centred on the page.
    const QImage page = render(plot());
    const Ink line = inkAlong(page, 297 / 2.0, true, 0, 420);
    EXPECT_NEAR(lengthOfLine(page, 297 / 2.0, true, 0, 420), 80 * 4.1, kTolerance);
    EXPECT_NEAR((line.from + line.to) / 2, 210, kTolerance);
}

TEST_F(PlotToPdf, AnArchitectsScaleIsInchesOnPaperWhateverThePapersUnits)
{
    drawing.addLine({0, 25}, {200, 25}, sheetBlock());
    const auto window = [](OdDbPlotSettings::PageSetup& setup) {
        setup.type = OdDbPlotSettings::kWindow;
        setup.windowMin = {-10, 0};
        setup.windowMax = {210, 50};
        setup.options |= OdDbPlotSettings::kUseStandardScale | OdDbPlotSettings::kPlotCentered;
    };
    const struct {
        OdDbPlotSettings::StdScaleType scale;
        OdDbPlotSettings::PlotPaperUnits units;
        double millimetresPerUnit;
    } cases[] = {
        {OdDbPlotSettings::k1_4in_1ft, OdDbPlotSettings::kMillimeters, 25.4 / 48},
        {OdDbPlotSettings::k1_4in_1ft, OdDbPlotSettings::kInches, 25.4 / 48},
        {OdDbPlotSettings::k1and1_2in_1ft, OdDbPlotSettings::kMillimeters, 25.4 / 8},
        {OdDbPlotSettings::k1ft_1ft, OdDbPlotSettings::kMillimeters, 25.4},
        {OdDbPlotSettings::k1_2, OdDbPlotSettings::kMillimeters, 0.5},
        {OdDbPlotSettings::k1_100, OdDbPlotSettings::kInches, 0.254},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(OdDbPlotSettings::stdScaleName(each.scale).toUtf8()) + " " +
                     std::to_string(each.units));
        change([&](auto& setup) {
            window(setup);
            setup.paperUnits = each.units;
            setup.stdScaleType = each.scale;
            setup.stdScale = OdDbPlotSettings::stdScaleValue(each.scale);
        });
        const LuPlotPages::Outcome outcome = LuPlotPages::PageOf(*layout(), layout()->pageSetup());
        ASSERT_TRUE(outcome.page) << outcome.error.toStdString();
        EXPECT_NEAR(outcome.page->millimetresPerUnit, each.millimetresPerUnit, 1e-12);
    }

    // A quarter inch to the foot on millimetre paper: 200 inches of drawing print as 200 / 48 inches.
    change([&](auto& setup) {
        window(setup);
        setup.paperUnits = OdDbPlotSettings::kMillimeters;
        setup.stdScaleType = OdDbPlotSettings::k1_4in_1ft;
        setup.stdScale = OdDbPlotSettings::stdScaleValue(OdDbPlotSettings::k1_4in_1ft);
    });
    EXPECT_NEAR(lengthOfLine(render(plot()), 297 / 2.0, true, 0, 420), 200 * 25.4 / 48, kTolerance);
}

TEST_F(PlotToPdf, AWindowPrintsNothingOfTheDrawingOutsideIt)
{
    // A line through the window and beyond it on both sides, and above the window a viewport showing 20 mm of the
    // model at 1:1, which would still land on the paper.
    drawing.addLine({-100, 25}, {200, 25}, sheetBlock());
    addViewport({50, 150}, 40, 40, 40, {0, 0});
    drawing.addLine({-10, 0}, {10, 0});
    change([](auto& setup) {
        setup.type = OdDbPlotSettings::kWindow;
        setup.windowMin = {0, 0};
        setup.windowMax = {100, 50};
        setup.stdScaleType = OdDbPlotSettings::k1_1;
        setup.stdScale = 1;
        setup.options |= OdDbPlotSettings::kPlotCentered;
    });

    // At 1:1, centred: the window spans 160 to 260 mm across and 123.5 to 173.5 mm down the page.
    const QImage page = render(plot());
    const Ink through = inkAlong(page, 297 / 2.0, true, 0, 420);
    EXPECT_NEAR(through.from, 160, kTolerance);
    EXPECT_NEAR(through.to, 260, kTolerance);
    EXPECT_EQ(inkAlong(page, 297 / 2.0 - 125, true, 0, 420).length(), 0) << "the viewport above the window";

    // Without the window the viewport prints.
    change([](auto& setup) { setup.windowMax = {100, 200}; });
    EXPECT_NEAR(lengthOfLine(render(plot()), 297 / 2.0 - 50, true, 195, 225), 20, kTolerance);
}

TEST_F(PlotToPdf, ExtentsTakeWhatIsDrawnOnTheSheetAndAnOffsetIsInThePapersUnits)
{
    drawing.addLine({10, 20}, {450, 30}, sheetBlock());
    change([](auto& setup) {
        setup.type = OdDbPlotSettings::kExtents;
        setup.stdScaleType = OdDbPlotSettings::k1_2;
        setup.stdScale = 0.5;
        setup.plotOrigin = {15, 25};
    });
    // The line alone: the sheet's own viewport is no part of what is drawn on it.
    const struct {
        OdDbPlotSettings::PlotPaperUnits units;
        QPointF offset;
    } cases[] = {{OdDbPlotSettings::kMillimeters, {15, 25}}, {OdDbPlotSettings::kInches, {15 * 25.4, 25 * 25.4}}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.units);
        change([&](auto& setup) { setup.paperUnits = each.units; });
        const LuPlotPages::Outcome outcome = LuPlotPages::PageOf(*layout(), layout()->pageSetup());
        ASSERT_TRUE(outcome.page) << outcome.error.toStdString();
        EXPECT_NEAR(outcome.page->plotArea.left(), 10, 1e-9);
        EXPECT_NEAR(outcome.page->plotArea.right(), 450, 1e-9);
        EXPECT_NEAR(outcome.page->plotArea.top(), 20, 1e-9);
        EXPECT_NEAR(outcome.page->plotArea.bottom(), 30, 1e-9);
        // From the printable area's corner, 5 mm in from the paper's.
        EXPECT_NEAR(outcome.page->plotOrigin.x(), 5 + each.offset.x(), 1e-9);
        EXPECT_NEAR(outcome.page->plotOrigin.y(), 5 + each.offset.y(), 1e-9);
    }
}

// The display is what the sheet's own viewport shows, a named view what its camera shows.
TEST_F(PlotToPdf, TheDisplayAndANamedViewPlotWhatTheyShow)
{
    const OdDbViewTableRecordPtr north = OdDbViewTableRecord::createObject();
    north->setName("North");
    north->setViewCenter({60, 40});
    north->setViewHeight(50);
    drawing->getViewTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(north);

    const struct {
        OdDbPlotSettings::PlotType type;
        QRectF area;
    } cases[] = {{OdDbPlotSettings::kDisplay, {-200, -140, 400, 280}}, {OdDbPlotSettings::kView, {35, 15, 50, 50}}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.type);
        change([&](auto& setup) {
            setup.type = each.type;
            setup.viewName = "North";
        });
        const LuPlotPages::Outcome outcome = LuPlotPages::PageOf(*layout(), layout()->pageSetup());
        ASSERT_TRUE(outcome.page) << outcome.error.toStdString();
        EXPECT_NEAR(outcome.page->plotArea.left(), each.area.left(), 1e-9);
        EXPECT_NEAR(outcome.page->plotArea.top(), each.area.top(), 1e-9);
        EXPECT_NEAR(outcome.page->plotArea.width(), each.area.width(), 1e-9);
        EXPECT_NEAR(outcome.page->plotArea.height(), each.area.height(), 1e-9);
    }
}

TEST_F(PlotToPdf, ATurnedPlotRunsAcrossTheSheet)
{
    drawing.addLine({0, 25}, {100, 25}, sheetBlock());
    change([](auto& setup) {
        setup.type = OdDbPlotSettings::kWindow;
        setup.windowMin = {-10, 0};
        setup.windowMax = {110, 50};
        setup.options &= ~OdDbPlotSettings::kUseStandardScale;
        setup.options |= OdDbPlotSettings::kPlotCentered;
        setup.rotation = OdDbPlotSettings::k90degrees;
    });

    // Still a lying A3 sheet, with the horizontal line printed upright through its centre at 1:1.
    const QString file = plot();
    EXPECT_NEAR(pageSizeOf(file).width(), 420, kTolerance);
    EXPECT_NEAR(lengthOfLine(render(file), 210, false, 0, 297), 100, kTolerance);
}

TEST_F(PlotToPdf, WhatCannotBePrintedSaysWhyAndLeavesTheFileAlone)
{
    const QString file = folder.filePath("plan.pdf");
    QFile existing(file);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();

    const struct {
        std::function<void(OdDbPlotSettings::PageSetup&)> change;
        const char* error;
    } cases[] = {
        {[](auto& setup) { setup.device = "Plotter 9"; }, "The device \"Plotter 9\" is not known."},
        {[](auto& setup) { setup.mediaName = "Napkin"; }, "The device \"PDF\" has no media \"Napkin\"."},
        {[](auto& setup) { setup.type = OdDbPlotSettings::kExtents; },
         "There is nothing to plot in the extents of the layout."},
        {[](auto& setup) {
             setup.type = OdDbPlotSettings::kView;
             setup.viewName = "North";
         },
         "The view \"North\" to plot does not exist."},
        {[](auto& setup) {
             setup.type = OdDbPlotSettings::kWindow;
             setup.windowMin = setup.windowMax = {3, 3};
         },
         "The area to plot is empty."},
        {[](auto& setup) {
             setup.type = OdDbPlotSettings::kWindow;
             setup.windowMax = {3, 3};
             setup.options &= ~OdDbPlotSettings::kUseStandardScale;
             setup.scaleDrawingUnits = 0;
         },
         "The plot scale must be a positive number."},
    };
    const OdDbPlotSettings::PageSetup original = layout()->pageSetup();
    for (const auto& each : cases) {
        layout(OdDb::kForWrite)->setPageSetup(original);
        change(each.change);
        EXPECT_EQ(CLuPlotter::WritePdf(*layout(), file), each.error);
    }
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "kept");
}

} // namespace
