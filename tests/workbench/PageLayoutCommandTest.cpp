/*
 * Types the PAGELAYOUT command's answers in order and checks the page setup that the current
 * layout ends up with. The layout is opened afresh after each command, so the checks see what was
 * stored. Much of the code is about limits, which exist twice: in the layout's own record and, for
 * the sheet being shown, in the drawing's variables. Limits that match the old paper must move to
 * the new one, while limits of the drafter's own stay. The last tests cover what showing a sheet
 * for the first time asks and fills in.
 */
#include "kernel/documents/LuLayouts.h"
#include "kernel/input/LuRequest.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuSheet.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

using namespace testing;

namespace {

class PageLayoutCommand : public WorkbenchTest {
protected:
    // The command works on the current layout, so a paper sheet is made current before any test
    // body runs. Snapshots taken in the tests therefore already include this switch.
    PageLayoutCommand() { type("SHEET", "Set", "Layout1"); }

    // Opens whichever layout is current at the time of the call, for reading only. After SHEET Set
    // the same call gives another layout.
    OdDbLayoutPtr sheet() const { return database()->currentLayoutId().openAs<OdDbLayout>(); }
    // Changes the layout's own copy of the limits and leaves the drawing's PLIMMIN and PLIMMAX
    // alone. Tests use that to make the two copies differ.
    void limitSheet(const OdGePoint2d& min, const OdGePoint2d& max) const
    {
        database()->currentLayoutId().openAs<OdDbLayout>(OdDb::kForWrite)->setLimits(min, max);
    }
};

TEST_F(PageLayoutCommand, SetsUpTheCurrentSheetInOneStep)
{
    const DrawingSnapshot before = drawing.snapshot();
    // The answers are device, media, rotation, area, the window's two corners, scale and whether
    // to centre. Names are matched whatever their case, and a typed space stands for the
    // underscore in the media's name.
    type("PAGELAYOUT", "pdf", "iso a4 (297.00 x 210.00 mm)", "90", "Window", "0,0", "100,50", "1:3", "Yes");

    const OdDbPlotSettings::PageSetup& setup = sheet()->pageSetup();
    EXPECT_EQ(setup.device, "PDF");
    EXPECT_EQ(setup.mediaName, "ISO_A4_(297.00_x_210.00_MM)");
    EXPECT_EQ(setup.paperWidth, 297);
    EXPECT_EQ(setup.rotation, OdDbPlotSettings::k90degrees);
    EXPECT_EQ(setup.type, OdDbPlotSettings::kWindow);
    EXPECT_TRUE(setup.windowMax.isEqualTo({100, 50}));
    EXPECT_EQ(setup.scalePaperUnits, 1);
    EXPECT_EQ(setup.scaleDrawingUnits, 3);
    // 1:3 is not among the standard scales, so it is kept as the pair 1 and 3 and the standard
    // scale flag has to be off.
    EXPECT_FALSE(setup.options & OdDbPlotSettings::kUseStandardScale);
    EXPECT_TRUE(setup.options & OdDbPlotSettings::kPlotCentered);
    EXPECT_THAT(history(), HasSubstr("Sheet \"Layout1\" prints on ISO_A4_(297.00_x_210.00_MM)."));

    // An empty answer keeps the value in force, so the media is still A4 afterwards although only
    // area and scale were given.
    type("PAGELAYOUT", "", "", "", "Extents", "Fit", "");
    EXPECT_EQ(sheet()->pageSetup().stdScaleType, OdDbPlotSettings::kScaleToFit);
    EXPECT_EQ(sheet()->pageSetup().mediaName, "ISO_A4_(297.00_x_210.00_MM)");

    // One undo for each of the two PAGELAYOUT commands. If a command left more than one step, two
    // would not bring the first state back.
    type("U", "U");
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(PageLayoutCommand, ANewDrawingsSheetGetsADeviceAndMediaOfOursWhenFirstShown)
{
    // The fixture's SHEET Set was the first showing of this sheet, so the device and media are
    // already filled in here without any PAGELAYOUT.
    const OdDbPlotSettings::PageSetup& setup = sheet()->pageSetup();
    EXPECT_EQ(setup.device, "None");
    EXPECT_EQ(setup.mediaName, "ANSI_A_(11.00_x_8.50_Inches)");
    EXPECT_EQ(setup.paperUnits, OdDbPlotSettings::kInches);
    // Accepting every default must work, which means that the values filled in have to be ones
    // that the command itself accepts.
    type("PAGELAYOUT", "", "", "", "", "", "");
    EXPECT_THAT(history(), Not(HasSubstr("cannot be set")));
    EXPECT_THAT(history(), HasSubstr("Sheet \"Layout1\" prints on ANSI_A_(11.00_x_8.50_Inches)."));
}

TEST_F(PageLayoutCommand, ADeviceOfAnotherProgramIsOfferedAsTheOneASheetFallsBackTo)
{
    {
        const OdDbLayoutPtr layout = sheet();
        // The helper opens the layout for reading, so it has to be upgraded before the setup can
        // be written. The block ends before the command runs, so the layout is not still held open
        // by the test.
        layout->upgradeOpen();
        OdDbPlotSettings::PageSetup setup = layout->pageSetup();
        setup.device = "Plotter 9";
        layout->setPageSetup(setup);
    }
    type("PAGELAYOUT", "", "", "", "", "", "");
    // The unknown device is not offered as the default. None takes its place, and the empty answer
    // stores it.
    EXPECT_THAT(history(), HasSubstr("Device [None/PDF] <None>"));
    EXPECT_THAT(history(), Not(HasSubstr("cannot be set")));
    EXPECT_EQ(sheet()->pageSetup().device, "None");
}

TEST_F(PageLayoutCommand, AStandardScaleIsTakenByItsName)
{
    // The values are paper units over drawing units. A quarter inch to the foot is 0.25 / 12 =
    // 1/48, and one and a half inches to the foot is 1.5 / 12 = 1/8. The answers also vary the
    // spaces at the ends and around the equals sign, and leave out the inches after the foot.
    const struct {
        const char* answer;
        OdDbPlotSettings::StdScaleType type;
        double value;
    } scales[] = {
        {"1:50", OdDbPlotSettings::k1_50, 0.02},
        {" 2:1 ", OdDbPlotSettings::k2_1, 2},
        {R"(1/4" = 1'-0")", OdDbPlotSettings::k1_4in_1ft, 1.0 / 48},
        {R"(1 1/2"=1')", OdDbPlotSettings::k1and1_2in_1ft, 1.0 / 8},
    };
    // Typed on the command line, a space does not end the answer, so a name with spaces can be typed as it reads.
    bool spacesAllowed = false;
    // The function stands in the place of the scale answer, so it runs while that question is
    // waiting and can look at the request. The cancel then ends the command before anything is
    // set.
    type(
        "PAGELAYOUT", "pdf", "", "", "Layout", [&] { spacesAllowed = io()->GetRequest()->allowSpaces; }, "^C");
    EXPECT_TRUE(spacesAllowed);
    for (const auto& scale : scales) {
        type("PAGELAYOUT", "pdf", "", "", "Layout", scale.answer, "");
        const OdDbPlotSettings::PageSetup& setup = sheet()->pageSetup();
        EXPECT_EQ(setup.stdScaleType, scale.type) << scale.answer;
        EXPECT_DOUBLE_EQ(setup.stdScale, scale.value) << scale.answer;
        EXPECT_TRUE(setup.options & OdDbPlotSettings::kUseStandardScale) << scale.answer;
    }
    // "11/2\"" is no "1 1/2\"", and a ratio that is no standard scale is a custom one.
    type("PAGELAYOUT", "pdf", "", "", "Layout", R"(11/2"=1')", "");
    EXPECT_THAT(history(), HasSubstr(R"(The scale "11/2"=1'" cannot be set.)"));
    type("PAGELAYOUT", "pdf", "", "", "Layout", "1:7", "");
    EXPECT_FALSE(sheet()->pageSetup().options & OdDbPlotSettings::kUseStandardScale);
    EXPECT_EQ(sheet()->pageSetup().scaleDrawingUnits, 7);
}

TEST_F(PageLayoutCommand, LimitsOnThePaperMoveToANewPaperAndTheSheetKeepsItsScale)
{
    const auto limitsAre = [this](const OdGePoint2d& min, const OdGePoint2d& max) {
        const OdGeExtents3d limits = sheet()->limits();
        return limits.minPoint().isEqualTo(OdGePoint3d(min), 1e-9) &&
               limits.maxPoint().isEqualTo(OdGePoint3d(max), 1e-9);
    };
    type("PAGELAYOUT", "pdf", "iso a3 (420.00 x 297.00 mm)", "0", "Layout", "1:1", "");
    // Limits on the paper: the sheet's margins put its corner off the origin.
    const OdDbPlotSettings::PageSetup& a3 = sheet()->pageSetup();
    // The origin of the sheet lies inside the paper, moved in by the margins and the plot origin.
    // With a plot origin of 0 and a left margin of 10, the paper's corner would be at x = -10.
    const OdGePoint2d corner(-a3.plotOrigin.x - a3.leftMargin, -a3.plotOrigin.y - a3.bottomMargin);
    limitSheet(corner, corner + OdGeVector2d(420, 297));
    // Makes sure that the limits worked out by hand are the paper that CLuSheet computes. Without
    // that match the command would rightly leave them alone, and the checks below would not test a
    // move.
    ASSERT_TRUE(limitsAre({CLuSheet::Of(*sheet()).paper.minPoint().x, CLuSheet::Of(*sheet()).paper.minPoint().y},
                          {CLuSheet::Of(*sheet()).paper.maxPoint().x, CLuSheet::Of(*sheet()).paper.maxPoint().y}));

    // A4 has A3's shape, so limits left at A3 would print the sheet at 1/1.414: a 100 mm line 71 mm long.
    type("PAGELAYOUT", "", "iso a4 (297.00 x 210.00 mm)", "", "", "1:1", "");
    const CLuSheet a4 = CLuSheet::Of(*sheet());
    EXPECT_NEAR(a4.unitsPerMillimetre, 1, 1e-9);
    EXPECT_NEAR(a4.paper.maxPoint().x - a4.paper.minPoint().x, 297, 1e-9);
    EXPECT_TRUE(
        limitsAre({a4.paper.minPoint().x, a4.paper.minPoint().y}, {a4.paper.maxPoint().x, a4.paper.maxPoint().y}));

    // Limits of the drafter's own stay.
    limitSheet({0, 0}, {50, 80});
    type("PAGELAYOUT", "", "iso a3 (420.00 x 297.00 mm)", "", "", "1:1", "");
    EXPECT_TRUE(limitsAre({0, 0}, {50, 80}));
}

// LIMITS and SETVAR give the current sheet's limits to the drawing alone, and a new paper is to keep or move those.
TEST_F(PageLayoutCommand, ANewPaperMovesTheLimitsTypedForTheSheetOnlyWhenTheyAreItsPaper)
{
    const auto typeLimits = [this](const OdGePoint2d& min, const OdGePoint2d& max) {
        const auto text = [](const OdGePoint2d& point) {
            // Seventeen significant digits bring a double back exactly from text. With fewer, a
            // typed corner might miss the paper's by more than the comparison allows and count as
            // the drafter's own.
            return QString("%1,%2").arg(point.x, 0, 'g', 17).arg(point.y, 0, 'g', 17);
        };
        type("SETVAR", "PLIMMIN", text(min), "SETVAR", "PLIMMAX", text(max));
    };
    // Compares the drawing's variables and not the layout's copy, since the variables are what the
    // typed limits changed.
    const auto limitsAre = [this](const std::pair<OdGePoint2d, OdGePoint2d>& limits) {
        return OdGePoint2d(database()->get(OdVar::PLIMMIN)).isEqualTo(limits.first, 1e-9) &&
               OdGePoint2d(database()->get(OdVar::PLIMMAX)).isEqualTo(limits.second, 1e-9);
    };
    type("PAGELAYOUT", "pdf", "iso a3 (420.00 x 297.00 mm)", "0", "Layout", "1:1", "");
    const auto a3 = CLuSheet::Of(sheet()->pageSetup()).PaperLimits();
    const std::pair<OdGePoint2d, OdGePoint2d> own{{0, 0}, {50, 80}};

    const struct {
        const char* typed;
        bool onPaper;
    } cases[] = {{"the paper", true}, {"limits of the drafter's own", false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.typed);
        // The pass before ended on A4, so each one starts by going back to A3.
        type("PAGELAYOUT", "", "iso a3 (420.00 x 297.00 mm)", "", "", "1:1", "");
        // The sheet's own copy is left with the other limits, as a sheet not left since has it.
        const auto& [ownMin, ownMax] = each.onPaper ? own : a3;
        limitSheet(ownMin, ownMax);
        // The two copies disagree on purpose. In the first pass the drawing has the A3 paper and
        // the layout 50 x 80; in the second it is the other way round. A command that judged by
        // the layout's copy would leave the limits in the first pass and move them in the second,
        // failing both.
        const auto& [typedMin, typedMax] = each.onPaper ? a3 : own;
        typeLimits(typedMin, typedMax);
        ASSERT_TRUE(limitsAre(each.onPaper ? a3 : own)) << history();

        type("PAGELAYOUT", "", "iso a4 (297.00 x 210.00 mm)", "", "", "1:1", "");
        EXPECT_TRUE(limitsAre(each.onPaper ? CLuSheet::Of(sheet()->pageSetup()).PaperLimits() : own)) << history();
    }
}

// The model's limits are the drawing's LIMMIN and LIMMAX, which LIMITS, the grid, printing and a file all read: a
// new paper moved only a copy of the model's that nothing reads.
TEST_F(PageLayoutCommand, ANewPaperMovesTheModelsLimitsWhenTheyAreItsPaper)
{
    // Replaces the sheet that the fixture made current, so the helper that opens the current
    // layout now opens the model's.
    type("SHEET", "Set", "Model");
    const auto limitsAre = [this](const std::pair<OdGePoint2d, OdGePoint2d>& limits) {
        return OdGePoint2d(database()->get(OdVar::LIMMIN)).isEqualTo(limits.first, 1e-9) &&
               OdGePoint2d(database()->get(OdVar::LIMMAX)).isEqualTo(limits.second, 1e-9);
    };
    type("PAGELAYOUT", "pdf", "iso a3 (420.00 x 297.00 mm)", "0", "Layout", "1:1", "");
    const auto [min, max] = CLuSheet::Of(sheet()->pageSetup()).PaperLimits();
    database()->set(OdVar::LIMMIN, min);
    database()->set(OdVar::LIMMAX, max);
    // A scale of 1 says that limits and paper agree at the start. The same check after the change
    // to A4 would fail if the limits had stayed at A3 size.
    ASSERT_EQ(CLuSheet::LimitsScale(*sheet()), 1.0);

    type("PAGELAYOUT", "", "iso a4 (297.00 x 210.00 mm)", "", "", "1:1", "");
    const auto a4 = CLuSheet::Of(sheet()->pageSetup()).PaperLimits();
    EXPECT_TRUE(limitsAre(a4)) << history();
    EXPECT_EQ(CLuSheet::LimitsScale(*sheet()), 1.0);
}

TEST_F(PageLayoutCommand, LimitsMovedToANewPaperStayWithTheSheetWhenAnotherIsShown)
{
    type("PAGELAYOUT", "pdf", "iso a3 (420.00 x 297.00 mm)", "0", "Layout", "1:1", "");
    const CLuSheet a3 = CLuSheet::Of(*sheet());
    database()->set(OdVar::PLIMMIN, OdGePoint2d(a3.paper.minPoint().x, a3.paper.minPoint().y));
    database()->set(OdVar::PLIMMAX, OdGePoint2d(a3.paper.maxPoint().x, a3.paper.maxPoint().y));
    type("PAGELAYOUT", "", "iso a4 (297.00 x 210.00 mm)", "", "", "1:1", "");
    const OdGePoint2d max = sheet()->sheetSettings().limitsMax;
    // Both copies have to move together. Leaving a sheet writes the drawing's variables back into
    // its layout, so an old A3 value left in PLIMMAX would undo the move at the next switch.
    EXPECT_EQ(OdGePoint2d(database()->get(OdVar::PLIMMAX)), max) << "what LIMITS and the grid use";

    // Going to another sheet and back takes the limits through that round trip: stored on leaving,
    // read again on return.
    type("SHEET", "Set", "Layout2", "SHEET", "Set", "Layout1");
    EXPECT_TRUE(sheet()->limits().maxPoint().isEqualTo(OdGePoint3d(max), 1e-9)) << history();
}

TEST_F(PageLayoutCommand, TellsWhatItCannotSetAndChangesNothing)
{
    const DrawingSnapshot before = drawing.snapshot();
    // Each run gets one question further before its answer is refused: device, media, rotation,
    // view, scale. The answers accepted before that must not be stored, which the snapshot at the
    // end checks for all five at once.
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
    // The preference has to be on before the sheet is first shown, as that is when the question is
    // asked. Making the sheet does not ask it.
    GetLuSystemServices()->GetPreferences()->Write("Layouts", "PageSetupForNewLayouts",
                                                   OdResBuf::newRb(OdResBuf::kRtInt32, 1).get());
    type("SHEET", "New", "Plan");
    // "List" answers the question that showing the sheet brings up, so it would not be used if
    // nothing were asked.
    type("SHEET", "Set", "Plan", "List");
    // The sheets of this host print with print configurations, so their command is the one asked.
    EXPECT_THAT(history(), HasSubstr("Specify print configuration option"));
    EXPECT_THAT(history(), HasSubstr("Sheet \"Plan\" prints with its own settings."));
}

TEST_F(PageLayoutCommand, ASheetThatNamesItsMediaKeepsItsLimitsAndIsAskedNothing)
{
    GetLuSystemServices()->GetPreferences()->Write("Layouts", "PageSetupForNewLayouts",
                                                   OdResBuf::newRb(OdResBuf::kRtInt32, 1).get());
    type("SHEET", "New", "Plan");
    {
        // As a drawing from elsewhere may hold it: a device and media, but no paper size.
        const auto plan = LuLayouts::Find(*database(), "Plan").openAs<OdDbLayout>(OdDb::kForWrite);
        OdDbPlotSettings::PageSetup setup = plan->pageSetup();
        setup.device = "PDF";
        setup.mediaName = "ISO_A4_(297.00_x_210.00_MM)";
        plan->setPageSetup(setup);
        plan->setLimits({0, 0}, {50, 80});
    }
    type("SHEET", "Set", "Plan");
    EXPECT_EQ(sheet()->getLayoutName(), "Plan");
    // The width is looked up from the media's name, since the setup held none. Filling it in must
    // neither move the limits of 50 x 80 nor count the sheet as one without a page setup.
    EXPECT_EQ(sheet()->pageSetup().paperWidth, 297);
    EXPECT_EQ(sheet()->limits(), OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(50, 80, 0)));
    EXPECT_THAT(history(), Not(HasSubstr("Specify print configuration option")));
}

} // namespace
