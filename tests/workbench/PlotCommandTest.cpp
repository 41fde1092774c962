/*
 * Runs PLOT and PREVIEW as typed commands and checks the file, the messages and what the drawing
 * keeps afterwards. The fixture makes a layout with a PDF device and A3 paper current, so that
 * empty answers fall back on it. Plots go to a temporary folder, where the tests also look for
 * files that should not be there. Failures matter as much as success here: a refused plot may not
 * damage an earlier file, stamp the drawing or change the layout's own setup.
 */
#include "kernel/documents/LuLayouts.h"
#include "kernel/views/LuViewManager.h"
#include "printing/LuPlotMedia.h"
#include "printing/LuPlotPage.h"
#include "printing/LuPlotPreview.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbSummaryInfo.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "support/sdk/FileSizeLimit.h"
#include "support/workbench/WorkbenchTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

namespace {

class PlotCommand : public WorkbenchTest {
protected:
    PlotCommand()
    {
        layout = database()->createLayout("Plan");
        {
            // The setup is edited as a copy and has to be set back to count. The layout is closed
            // at the end of this block, before it is made current.
            const auto sheet = layout.openAs<OdDbLayout>(OdDb::kForWrite);
            OdDbPlotSettings::PageSetup setup = sheet->pageSetup();
            setup.device = LuPlotDevices::kPdf;
            setup.mediaName = "ISO_A3_(420.00_x_297.00_MM)";
            setup.paperWidth = 420;
            setup.paperHeight = 297;
            setup.paperUnits = OdDbPlotSettings::kMillimeters;
            sheet->setPageSetup(setup);
        }
        database()->setCurrentLayout(layout);
    }

    // Five bytes are enough to hold the "%PDF-" that a PDF file begins with. A file that cannot be
    // opened gives an empty array, so the comparison fails with a readable message.
    static QByteArray startOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.read(5) : QByteArray();
    }

    OdDbObjectId layout;
    QTemporaryDir folder;
};

TEST_F(PlotCommand, PlotsTheCurrentLayoutToAPdfFileInOneScriptRun)
{
    const QString path = folder.filePath("plan.pdf");
    // The answers are layout, device, media and file. The empty ones take the current layout and
    // its media.
    type("PLOT", "", "PDF", "", path);
    EXPECT_EQ(startOf(path), "%PDF-");
    EXPECT_THAT(history(), HasSubstr("Plotted to plan.pdf."));
}

// The disk takes the page only as it goes out, where the file is closed; it refuses the rest.
TEST_F(PlotCommand, APlotThatTheDiskRefusesSaysSoAndLeavesTheFileThatWasThere)
{
    const QString path = folder.filePath("plan.pdf");
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("%PDF-1.4 an earlier plot");
    }
    {
        // The limit holds only inside this block, so reading the results is not affected. The
        // earlier file has 24 bytes and fits below it, while the new plot does not.
        const FileSizeLimit full(100);
        ASSERT_TRUE(full.limited());
        type("PLOT", "", "PDF", "", path);
    }
    EXPECT_THAT(history(), HasSubstr("Cannot write"));
    EXPECT_THAT(history(), Not(HasSubstr("Plotted to")));
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "%PDF-1.4 an earlier plot");
    // Hidden files are listed too, so a partly written temporary file left behind would be found.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList("plan.pdf"));
}

// As a layout that another program's printer named has it.
TEST_F(PlotCommand, OffersTheDevicesMediaNearestTheLayoutsPaperWhereTheDeviceLacksItsOwn)
{
    {
        const auto sheet = layout.openAs<OdDbLayout>(OdDb::kForWrite);
        OdDbPlotSettings::PageSetup setup = sheet->pageSetup();
        setup.device = "Plotter 9.pc3";
        setup.mediaName = "Roll_420_Landscape";
        // One millimetre off A3 on each side, and with a media name that the PDF device does not
        // have. Only the size can lead to the A3 media offered as the default.
        setup.paperWidth = 419;
        setup.paperHeight = 298;
        sheet->setPageSetup(setup);
    }
    const QString path = folder.filePath("plan.pdf");
    type("PLOT", "", "PDF", "", path);
    EXPECT_THAT(history(), HasSubstr("Media <ISO_A3_(420.00_x_297.00_MM)>:"));
    EXPECT_EQ(startOf(path), "%PDF-") << history();
}

// The model's limits and those of the current sheet are held by the drawing, where LIMITS and SETVAR put them; the
// layout's own copy is brought up to date only when the sheet is left or the drawing saved.
TEST_F(PlotCommand, TheLimitsPlottedAreThoseJustGivenToTheModelOrTheCurrentSheet)
{
    const struct {
        const char* layout;
        const char* variable;
        QRectF limits;
    } cases[] = {
        {"Plan", "PLIMMAX", QRectF(0, 0, 60, 40)},
        {"Model", "LIMMAX", QRectF(0, 0, 100, 80)},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.layout);
        type("SHEET", "Set", each.layout);
        // Only the upper corner is set, as the lower one is at the origin already. The layout's
        // own copy is still the old one at this point, so the plot area shows which copy was read.
        type("SETVAR", each.variable, QString("%1,%2").arg(each.limits.width()).arg(each.limits.height()));
        const auto shown = database()->currentLayoutId().openAs<OdDbLayout>();
        ASSERT_EQ(shown->getLayoutName(), each.layout) << history();
        // On the sheet's paper, which the model has no device for.
        OdDbPlotSettings::PageSetup setup = layout.openAs<OdDbLayout>()->pageSetup();
        setup.type = OdDbPlotSettings::kLimits;
        // The setup is passed beside the layout, so the model can be tried on the sheet's paper
        // without storing that setup in it.
        const LuPlotPages::Outcome outcome = LuPlotPages::PageOf(*shown, setup);
        ASSERT_TRUE(outcome.page) << outcome.error.toStdString();
        EXPECT_EQ(outcome.page->plotArea, each.limits);
    }
}

TEST_F(PlotCommand, NamesWhatItCannotPlotAndWritesNothing)
{
    type("PLOT", "Elevation");
    type("PLOT", "Plan", "Plotter 9");
    type("PLOT", "Plan", "PDF", "Napkin");
    EXPECT_THAT(history(),
                AllOf(HasSubstr("There is no layout \"Elevation\"."), HasSubstr("There is no device \"Plotter 9\"."),
                      HasSubstr("The device \"PDF\" has no media \"Napkin\".")));

    // All three names are accepted despite their case and spaces. The run is refused for the
    // device alone, which produces no output.
    type("PLOT", "plan", "none", "ISO A4 (297.00 x 210.00 MM)");
    EXPECT_THAT(history(), HasSubstr("The device None prints nothing."));
    EXPECT_TRUE(folder.isValid());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    // Plotting with another device and media leaves the layout's own.
    EXPECT_EQ(layout.openAs<OdDbLayout>()->getPlotCfgName(), LuPlotDevices::kPdf);
    EXPECT_EQ(layout.openAs<OdDbLayout>()->getCanonicalMediaName(), "ISO_A3_(420.00_x_297.00_MM)");
}

TEST_F(PlotCommand, StampsTheDrawingOnlyWhenThePageIsWritten)
{
    // Building the fixture changed the drawing, so it is marked as saved first. Otherwise the
    // checks for changes below could not tell a plot's effect from that.
    database()->undoHistory().markSaved();
    const OdDbDate never = oddbGetSummaryInfo(database()).plotDate;
    // The folder "missing" does not exist, so the file cannot be made, and the plot date has to
    // stay as it was.
    type("PLOT", "", "PDF", "", folder.filePath("missing/plan.pdf"));
    EXPECT_THAT(history(), HasSubstr("Cannot write"));
    EXPECT_EQ(oddbGetSummaryInfo(database()).plotDate, never);
    EXPECT_FALSE(database()->IsModified());

    type("PLOT", "", "PDF", "", folder.filePath("plan.pdf"));
    EXPECT_THAT(history(), HasSubstr("Plotted to plan.pdf."));
    EXPECT_GT(oddbGetSummaryInfo(database()).plotDate, never);
    // The new plot date alone does not count as a change that needs saving.
    EXPECT_FALSE(database()->IsModified());
}

TEST_F(PlotCommand, WhatIsDrawnAfterAPlotIsUndoneStepByStep)
{
    type("PLOT", "", "PDF", "", folder.filePath("plan.pdf"));
    ASSERT_THAT(history(), HasSubstr("Plotted to plan.pdf."));
    // Taken after the plot, so that two undos, one for the circle and one for the line, must lead
    // back exactly here. Any extra step made by the plot would upset that count.
    const DrawingSnapshot plotted = drawing.snapshot();
    type("LINE", "0,0", "10,0", "");
    type("CIRCLE", "5,5", "2");
    const DrawingSnapshot drawn = drawing.snapshot();
    ASSERT_NE(drawn, plotted);

    type("U");
    EXPECT_THAT(history(), HasSubstr("Undid CIRCLE"));
    type("U");
    EXPECT_EQ(drawing.snapshot(), plotted);
    type("REDO");
    type("REDO");
    EXPECT_EQ(drawing.snapshot(), drawn);
}

TEST_F(PlotCommand, AWindowToPlotIsShownWhilePlottingIsSetUpAndTheViewComesBack)
{
    database()->setCurrentLayout(LuLayouts::Find(*database(), "Model"));
    // The line runs from -30 to 30 and so sticks out of the window, which spans -20 to 20.
    drawing.addLine({-30, 0}, {30, 0});
    zoomTo({-100, -60}, {100, 60});
    type("PAGELAYOUT", "PDF", "", "0", "Window", "-20,-10", "20,10", "1:1", "");
    ASSERT_EQ(database()->currentLayoutId().openAs<OdDbLayout>()->plotType(), OdDbPlotSettings::kWindow);
    const QPointF corner = pixelOf({-20, -10});
    const QImage before = screenshot();

    double shownWidth = 0;
    QColor inside;
    QColor outside;
    // The function runs while PLOT waits for the device, which is when the window is shown. What
    // it measures is kept for checking after the cancel has ended the command.
    type(
        "PLOT", "",
        [&] {
            shownWidth = pixelOf({20, 0}).x() - pixelOf({-20, 0}).x();
            const QImage shot = screenshot();
            inside = shot.pixelColor(pixelOf({10, 5}).toPoint());
            outside = shot.pixelColor(pixelOf({10, 15}).toPoint());
        },
        "^C");
    // The window, 40 units across, takes up half the width of the view. The point (10, 5) lies in
    // it and keeps its colour; (10, 15) is above its top at 10 and must look different.
    EXPECT_NEAR(shownWidth, document->GetViewManager()->GetSize().width() / 2.0, 1);
    EXPECT_EQ(inside, before.pixelColor(pixelOf({10, 5}).toPoint()));
    EXPECT_NE(outside, inside);
    // The pixel position shows that the zoom is back, and the whole image that no shading is left.
    EXPECT_EQ(pixelOf({-20, -10}), corner);
    EXPECT_EQ(screenshot(), before);
}

TEST_F(PlotCommand, PreviewOpensAWindowOnTheLayoutsPage)
{
    type("PREVIEW", "Elevation");
    EXPECT_THAT(history(), HasSubstr("There is no layout \"Elevation\"."));
    type("PREVIEW", "");
    // The preview is a window of its own, so it is looked for among the top-level widgets. Only a
    // visible one counts, since a closed one may still exist.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto preview = std::find_if(windows.begin(), windows.end(), [](QWidget* window) {
        return qobject_cast<CLuPlotPreview*>(window) && window->isVisible();
    });
    ASSERT_NE(preview, windows.end());
    EXPECT_EQ((*preview)->windowTitle(), "Preview of Plan");

    // Escape closes it, as it does a dialog.
    const QPointer<QWidget> shown = *preview;
    QTest::keyClick(shown, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!shown || !shown->isVisible());
    // A preview that survived Escape is closed, so that it does not stay open into other tests.
    if (shown)
        shown->close();
}

} // namespace
