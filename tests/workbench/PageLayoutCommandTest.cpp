#include "kernel/documents/LuLayouts.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "support/workbench/WorkbenchTest.h"

using namespace testing;

namespace {

class PageLayoutCommand : public WorkbenchTest {
protected:
    PageLayoutCommand() { type("SHEET", "Set", "Layout1"); }

    OdDbLayoutPtr sheet() const { return database()->currentLayoutId().openAs<OdDbLayout>(); }
};

TEST_F(PageLayoutCommand, SetsUpTheCurrentSheetInOneStep)
{
    const DrawingSnapshot before = drawing.snapshot();
    type("PAGELAYOUT", "pdf", "iso a4 (297.00 x 210.00 mm)", "90", "Window", "0,0", "100,50", "1:2", "Yes");

    const OdDbPlotSettings::PageSetup& setup = sheet()->pageSetup();
    EXPECT_EQ(setup.device, "PDF");
    EXPECT_EQ(setup.mediaName, "ISO_A4_(297.00_x_210.00_MM)");
    EXPECT_EQ(setup.paperWidth, 297);
    EXPECT_EQ(setup.rotation, OdDbPlotSettings::k90degrees);
    EXPECT_EQ(setup.type, OdDbPlotSettings::kWindow);
    EXPECT_TRUE(setup.windowMax.isEqualTo({100, 50}));
    EXPECT_EQ(setup.scalePaperUnits, 1);
    EXPECT_EQ(setup.scaleDrawingUnits, 2);
    EXPECT_FALSE(setup.options & OdDbPlotSettings::kUseStandardScale);
    EXPECT_TRUE(setup.options & OdDbPlotSettings::kPlotCentered);
    EXPECT_THAT(history(), HasSubstr("Sheet \"Layout1\" prints on ISO_A4_(297.00_x_210.00_MM)."));

    type("PAGELAYOUT", "", "", "", "Extents", "Fit", "");
    EXPECT_EQ(sheet()->pageSetup().stdScaleType, OdDbPlotSettings::kScaleToFit);
    EXPECT_EQ(sheet()->pageSetup().mediaName, "ISO_A4_(297.00_x_210.00_MM)");

    type("U", "U");
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(PageLayoutCommand, TellsWhatItCannotSetAndChangesNothing)
{
    const DrawingSnapshot before = drawing.snapshot();
    type("PAGELAYOUT", "Plotter 9");
    type("PAGELAYOUT", "PDF", "Napkin");
    type("PAGELAYOUT", "PDF", "", "45");
    type("PAGELAYOUT", "PDF", "", "0", "View", "Front");
    type("PAGELAYOUT", "PDF", "", "0", "Layout", "1:0");
    EXPECT_THAT(history(),
                AllOf(HasSubstr("The device \"Plotter 9\" cannot be set."),
                      HasSubstr("The media \"Napkin\" cannot be set."),
                      HasSubstr("A rotation of 45 degrees cannot be set."),
                      HasSubstr("The view \"Front\" cannot be set."), HasSubstr("The scale \"1:0\" cannot be set.")));
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(PageLayoutCommand, AnEmptySheetAsksForItsPageSetupWhenThePreferenceIsOn)
{
    GetLuSystemServices()->GetPreferences()->Write("Layouts", "PageSetupForNewLayouts",
                                                   OdResBuf::newRb(OdResBuf::kRtInt32, 1).get());
    type("SHEET", "New", "Plan");
    type("SHEET", "Set", "Plan", "List");
    // The sheets of this host print with print configurations, so their command is the one asked.
    EXPECT_THAT(history(), HasSubstr("Specify print configuration option"));
    EXPECT_THAT(history(), HasSubstr("Sheet \"Plan\" prints with its own settings."));
}

} // namespace
