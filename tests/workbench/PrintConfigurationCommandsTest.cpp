/*
 * Drives the PRINTCONFIGURATION command, together with PLOT and PAGELAYOUT, and checks what it
 * leaves in the command history, in the .cfg files of the print settings folder and in the
 * CLuPlotCfgMap store. The fixture creates the sheet "Plan" on A4 and makes it current, since the
 * command acts on the current layout. Tests then change the sheet's own media behind the back of a
 * saved configuration, so that the paper width, 297 or 420 mm, tells which of the two was used.
 * Plotted pages are measured with pdfinfo, and the screen picture by counting pixels.
 */
#include "kernel/documents/LuLayouts.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuViewManager.h"
#include "printing/LuPlotCfgMap.h"
#include "printing/LuPlotMedia.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "support/workbench/WorkbenchTest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace testing;

namespace {

constexpr const char* kA3 = "ISO_A3_(420.00_x_297.00_MM)";
constexpr const char* kA4 = "ISO_A4_(297.00_x_210.00_MM)";

class PrintConfigurationCommands : public WorkbenchTest {
protected:
    PrintConfigurationCommands()
    {
        // The layout must exist before setMedia, which opens it through this member.
        layout = database()->createLayout("Plan");
        setMedia(kA4);
        database()->setCurrentLayout(layout);
    }

    // Changes the sheet's own page setup directly, without a command, so a configuration saved
    // earlier keeps its media. The name must be one that FindMedia knows for the PDF device,
    // because its result is dereferenced.
    void setMedia(const char* name)
    {
        const auto sheet = layout.openAs<OdDbLayout>(OdDb::kForWrite);
        // The setup is edited as a local object and reaches the sheet through setPageSetup below;
        // without that call the new media would be lost.
        OdDbPlotSettings::PageSetup setup = sheet->pageSetup();
        LuPlotDevices::ApplyMedia(setup, LuPlotDevices::kPdf, *LuPlotDevices::FindMedia(LuPlotDevices::kPdf, name));
        setup.paperUnits = OdDbPlotSettings::kMillimeters;
        sheet->setPageSetup(setup);
    }

    QString mediaOfLayout() const { return layout.openAs<OdDbLayout>()->getCanonicalMediaName(); }
    static QString file(const QString& name)
    {
        return QDir(GetLuSystemServices()->GetPrintSettingsFolder()).filePath(name);
    }

    /// The width and height of the page of a PDF file, in millimetres, as pdfinfo reads them.
    static QSizeF pageOf(const QString& path)
    {
        QProcess info;
        info.start("pdfinfo", {path});
        info.waitForFinished();
        const auto match = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")
                               .match(QString::fromUtf8(info.readAllStandardOutput()));
        constexpr double kPointsPerMillimetre = 72 / 25.4;
        // pdfinfo reports points, 72 to the inch: a width of 841.89 pts divided by 72 / 25.4 gives
        // 297 mm. If pdfinfo cannot run or prints no page size, nothing matches and the result is
        // an invalid QSizeF of -1 by -1, which fails the width checks.
        return match.hasMatch()
                   ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) / kPointsPerMillimetre
                   : QSizeF();
    }

    OdDbObjectId layout;
    QTemporaryDir output;
};

TEST_F(PrintConfigurationCommands, PageSetupOfASheetWithAConfigurationSaysItSetsTheSheetsOwnSettings)
{
    type("PRINTCONFIGURATION", "Save", "Small sheets");
    // Save has tied the sheet to "Small sheets", so the A3 chosen here goes to the sheet's own
    // settings. The media is typed in its readable form and is stored under its canonical name,
    // kA3.
    type("PAGELAYOUT", "PDF", "iso a3 (420.00 x 297.00 mm)", "0", "Layout", "1:1", "");
    EXPECT_THAT(history(), AllOf(HasSubstr("Sheet \"Plan\" prints with the print configuration \"Small sheets\". "
                                           "These are its own settings"),
                                 HasSubstr(QStringLiteral("Sheet \"Plan\" prints with \"Small sheets\"; its own "
                                                          "settings are on %1.")
                                               .arg(kA3)
                                               .toStdString())));
    EXPECT_THAT(history(), Not(HasSubstr("prints on")));
    EXPECT_EQ(mediaOfLayout(), kA3);
    // The configuration is read back from the store to show that PAGELAYOUT did not write through
    // to it: it still holds the A4 it was saved with.
    CLuPlotCfgMap::PrintConfig kept;
    ASSERT_TRUE(CLuPlotCfgMap::Instance()->getConfigSettings("Small sheets", &kept));
    EXPECT_EQ(kept.m_paperName, kA4);
}

TEST_F(PrintConfigurationCommands, ASheetPrintsWithTheConfigurationItUsesAndKeepsItsOwnSettings)
{
    type("PRINTCONFIGURATION", "Save", "Small sheets");
    EXPECT_TRUE(QFile::exists(file("Small sheets.cfg")));
    // From here the sheet's own media is A3 and the configuration's is A4, so the plotted page
    // shows which one PLOT took.
    setMedia(kA3);

    const QString path = output.filePath("plan.pdf");
    type("PLOT", "", "", "", path);
    EXPECT_THAT(history(), HasSubstr(QStringLiteral("Media <%1>").arg(kA4).toStdString()));
    const QSizeF a4 = pageOf(path);
    EXPECT_NEAR(a4.width(), 297, 0.5);
    EXPECT_NEAR(a4.height(), 210, 0.5);
    // Plotting with the configuration must not copy its media into the sheet.
    EXPECT_EQ(mediaOfLayout(), kA3);

    // "Own" ends the use of the configuration. The next plot goes to the same path, so the width
    // of 420 read there comes from the newer page.
    type("PRINTCONFIGURATION", "Own");
    type("PLOT", "", "", "", path);
    EXPECT_NEAR(pageOf(path).width(), 420, 0.5);
    type("PRINTCONFIGURATION", "Use", "Small sheets");
    type("PRINTCONFIGURATION", "List");
    EXPECT_THAT(history(), AllOf(HasSubstr("Print configurations: Small sheets."),
                                 HasSubstr("Sheet \"Plan\" prints with \"Small sheets\".")));
}

/// How many pixels wide the paper is across the middle of the picture: those that are not the desk round it.
int paperPixelsAcross(const QImage& image)
{
    // The leftmost pixel of the middle row stands for the desk. The caller has to leave desk
    // visible there; if the paper reached that edge, the comparison below would have the wrong
    // reference and the count would mean nothing.
    const QRgb desk = image.pixel(0, image.height() / 2);
    int paper = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, image.height() / 2);
        // The shadow is darker than the desk, the paper lighter.
        paper += qGray(pixel) > qGray(desk);
    }
    return paper;
}

TEST_F(PrintConfigurationCommands, ASheetIsShownOnThePaperItPrintsOn)
{
    // Saves A4 under the name, releases the sheet from it, and then gives the sheet A3 of its own,
    // so that "Use" and "Own" switch between two widths.
    type("PRINTCONFIGURATION", "Save", "Small sheets");
    type("PRINTCONFIGURATION", "Own");
    setMedia(kA3);
    CLuViewManager& views = *document->GetViewManager();
    views.SetSize(QSize(600, 400));
    // Well round the paper, so that the desk shows on both sides.
    OdGiCamera camera;
    // Fitting 1200 by 900 units into 600 by 400 pixels takes at least 2.25 units a pixel, so A3 is
    // at most about 187 pixels wide and A4 about 132. The difference is far above the tolerance of
    // 3.
    camera.fit(OdGeExtents3d(OdGePoint3d(-400, -300, 0), OdGePoint3d(800, 600, 0)));
    views.GetOverallView()->SetCamera(camera);
    const int a3 = paperPixelsAcross(views.GetDrawingImage());
    // Without this a picture that shows no paper would give 0, and the comparisons below would
    // hold for 0 against 0.
    ASSERT_GT(a3, 100);

    type("PRINTCONFIGURATION", "Use", "Small sheets");
    EXPECT_NEAR(paperPixelsAcross(views.GetDrawingImage()), a3 * 297.0 / 420, 3);
    type("PRINTCONFIGURATION", "Own");
    EXPECT_NEAR(paperPixelsAcross(views.GetDrawingImage()), a3, 1);
}

TEST_F(PrintConfigurationCommands, TheListSurvivesTheStoreAndRenameAndDeleteFollowTheFiles)
{
    type("PRINTCONFIGURATION", "Save", "Draft");
    type("PRINTCONFIGURATION", "Save", "Final");
    // "Final" is taken, so this rename is refused and must leave "Draft" as it was; the next one,
    // to a free name, still finds it.
    type("PRINTCONFIGURATION", "Rename", "Draft", "Final");
    type("PRINTCONFIGURATION", "Rename", "Draft", "Check");
    EXPECT_TRUE(QFile::exists(file("Check.cfg")));
    EXPECT_FALSE(QFile::exists(file("Draft.cfg")));
    type("PRINTCONFIGURATION", "Delete", "Final");

    // Written at once: a store read anew from the folder has the same list.
    CLuPlotCfgMap::Destroy();
    EXPECT_THAT(CLuPlotCfgMap::Instance()->getLoadedConfigs(), ElementsAre("Check"));
    // "Final" was saved last and so was the one "Plan" printed with. After its deletion the sheet
    // has no configuration name, also in the store that was read anew.
    EXPECT_EQ(CLuPlotCfgMap::Instance()->getConfigName("Plan"), "");
    EXPECT_THAT(history(), AllOf(HasSubstr("A print configuration named \"Final\" exists already."),
                                 HasSubstr("\"Draft\" is now \"Check\"."),
                                 HasSubstr("\"Final\" is no longer listed; sheets that printed with it print with "
                                           "their own settings.")));
}

TEST_F(PrintConfigurationCommands, RefusesNamesThatAreNoFileOfTheFolderAndOnesNotSaved)
{
    // A name becomes a file name in the settings folder, so one with a slash or a backslash is
    // refused. "../Elsewhere" would otherwise land beside the folder, which is where the check
    // below looks.
    type("PRINTCONFIGURATION", "Save", "../Elsewhere");
    type("PRINTCONFIGURATION", "Save", "a\\b");
    type("PRINTCONFIGURATION", "Use", "Missing");
    type("PRINTCONFIGURATION", "Delete", "Missing");
    EXPECT_THAT(history(), AllOf(HasSubstr("\"../Elsewhere\" cannot name a print configuration."),
                                 HasSubstr("\"a\\b\" cannot name a print configuration."),
                                 HasSubstr("There is no print configuration \"Missing\".")));
    EXPECT_FALSE(QFile::exists(QDir(GetLuSystemServices()->GetPrintSettingsFolder()).filePath("../Elsewhere.cfg")));
    EXPECT_THAT(CLuPlotCfgMap::Instance()->getLoadedConfigs(), IsEmpty());
}

TEST_F(PrintConfigurationCommands, TheModelAndTheSheetsUseOnlyConfigurationsOfTheirOwnKind)
{
    type("PRINTCONFIGURATION", "Save", "Sheets");
    // Save and Use act on the current layout. "Sheets" was saved while "Plan" was current, so it
    // is of the sheet kind, and "Model only" becomes one of the model.
    database()->setCurrentLayout(LuLayouts::Find(*database(), "Model"));
    type("PRINTCONFIGURATION", "Save", "Model only");
    type("PRINTCONFIGURATION", "Use", "Sheets");
    EXPECT_THAT(history(), HasSubstr("\"Sheets\" is a print configuration of a sheet, not of the model."));
    // The refused "Use" must leave the earlier choice in place rather than clear it; the same is
    // checked for the sheet below.
    EXPECT_EQ(CLuPlotCfgMap::Instance()->getConfigName("Model"), "Model only");

    database()->setCurrentLayout(layout);
    type("PRINTCONFIGURATION", "Use", "Model only");
    EXPECT_THAT(history(), HasSubstr("\"Model only\" is a print configuration of the model, not of a sheet."));
    EXPECT_EQ(CLuPlotCfgMap::Instance()->getConfigName("Plan"), "Sheets");
}

} // namespace
