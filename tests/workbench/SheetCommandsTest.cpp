/*
 * Types sheet and viewport commands as a user would and checks what they leave in the drawing. The
 * fixture's helpers read sheets, the current sheet and viewports back from the database, while
 * message texts are checked through the command history and the dialogs. Showing a sheet for the
 * first time makes viewports on it, so tests that add their own count after the switch. The undo
 * tests compare snapshots of the whole drawing, taken before the commands and after they are
 * undone.
 */
#include "kernel/documents/LuLayouts.h"
#include "kernel/views/LuSheet.h"
#include "printing/LuPlotMedia.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/entities/OdDbViewport.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

using namespace testing;

namespace {

class SheetCommands : public WorkbenchTest {
protected:
    /// The sheets by tab.
    std::vector<std::string> sheets() const
    {
        // The tab number comes first in the pair, so that plain sorting puts the names in tab
        // order; the name decides between equal tabs.
        std::vector<std::pair<int, std::string>> tabs;
        const auto layouts = database()->getLayoutDictionaryId().openAs<OdDbDictionary>();
        for (const auto& entry : layouts->entries()) {
            const auto layout = entry.object.id().openAs<OdDbLayout>();
            // The dictionary holds the model's layout beside the sheets, and it is left out of the
            // list.
            if (!layout->isModel())
                tabs.emplace_back(layout->getTabOrder(), layout->getLayoutName().toStdString());
        }
        std::ranges::sort(tabs);
        std::vector<std::string> names;
        for (const auto& [tab, name] : tabs)
            names.push_back(name);
        return names;
    }
    std::string current() const
    {
        return database()->currentLayoutId().openAs<OdDbLayout>()->getLayoutName().toStdString();
    }
    // The list includes the paper's own viewport, so a sheet with one view of the model gives two.
    // Tests rely on its order: newly made viewports come last.
    std::vector<OdDbViewportPtr> viewportsOf(const char* sheet) const
    {
        std::vector<OdDbViewportPtr> viewports;
        const auto layout = LuLayouts::Find(*database(), sheet).openAs<OdDbLayout>();
        for (const OdDbObjectId id : layout->getViewportArray())
            viewports.push_back(id.openAs<OdDbViewport>());
        return viewports;
    }
};

TEST_F(SheetCommands, EveryOptionOfSheetWorksFromTheCommandLine)
{
    type("SHEET", "New", "Plan");
    type("SHEET", "Rename", "Layout1", "Ground floor");
    // From Layout1 and Layout2, the new Plan moves to the front and the renamed sheet follows it.
    // The copy is given tab 9, past the end, and lands last.
    type("SHEET", "Move", "Plan", "1");
    type("SHEET", "Copy", "Plan", "Plan copy", "9");
    EXPECT_THAT(sheets(), ElementsAre("Plan", "Ground floor", "Layout2", "Plan copy"));
    EXPECT_THAT(history(), AllOf(HasSubstr("<New layout>"), HasSubstr("<Rename layout(s)>"),
                                 HasSubstr("<Move or copy layout(s)>")));

    type("SHEET", "Set", "Plan");
    EXPECT_EQ(current(), "Plan");
    EXPECT_THAT(history(), HasSubstr("<Switching to: Plan>"));
    EXPECT_EQ(viewportsOf("Plan").size(), 2);

    // Plan is current when it is deleted, so another sheet has to take over. That is Plan copy,
    // the last one, and not the neighbour Ground floor.
    type("SHEET", "Delete", "Plan");
    EXPECT_THAT(sheets(), ElementsAre("Ground floor", "Layout2", "Plan copy"));
    EXPECT_EQ(current(), "Plan copy");
}

TEST_F(SheetCommands, ARefusedNameIsToldAndChangesNothing)
{
    type("SHEET", "Rename", "Layout1", "Layout2");
    // The bar in the new name is one of the characters listed in the message, so no copy is made.
    type("SHEET", "Copy", "Layout1", "a|b", "1");
    EXPECT_THAT(dialogs.messages(), ElementsAre("Name \"Layout2\" already in use.",
                                                "The following characters are not valid in Sheet names: "
                                                "<>/\\\":;?*|,=`"));
    EXPECT_THAT(sheets(), ElementsAre("Layout1", "Layout2"));
}

TEST_F(SheetCommands, ViewportMakesOneOrAnArrangementOnTheCurrentSheet)
{
    // The model is still shown here, where the command answers with a message.
    type("VIEWPORT");
    EXPECT_THAT(history(), HasSubstr("Viewports are made on a sheet"));

    type("SHEET", "Set", "Layout1");
    // Counted after the switch, since showing the sheet makes viewports of its own. The new ones
    // then start at this index.
    const std::size_t made = viewportsOf("Layout1").size();
    type("VIEWPORT", "0,0", "30,12");
    // The frame runs from 0,20 to 30,32. The large viewport takes the right half, x 15 to 30, with
    // its centre at 22.5,26. The left half is split at y 26, which puts the centres at 7.5,23 and
    // 7.5,29.
    type("VIEWPORT", "Three", "Right", "0,20", "30,32");
    const std::vector<OdDbViewportPtr> viewports = viewportsOf("Layout1");
    // Stops the test on a wrong count, because the lines below index up to made + 3.
    ASSERT_EQ(viewports.size(), made + 4);
    EXPECT_TRUE(viewports[made]->centerPoint().isEqualTo({15, 6, 0}));
    EXPECT_TRUE(viewports[made + 1]->centerPoint().isEqualTo({22.5, 26, 0}));
    EXPECT_TRUE(viewports[made + 2]->centerPoint().isEqualTo({7.5, 23, 0}));
    EXPECT_TRUE(viewports[made + 3]->centerPoint().isEqualTo({7.5, 29, 0}));
}

TEST_F(SheetCommands, RotatingAViewportTurnsItsViewWithTheFrame)
{
    type("SHEET", "Set", "Layout1");
    type("VIEWPORT", "6,3", "14,7");
    const OdDbViewportPtr viewport = viewportsOf("Layout1").back();
    const double twist = viewport->twistAngle();
    const int entities = database()->getPaperSpaceId().openAs<OdDbBlockTableRecord>()->entityIds().size();

    // The point 6,5 lies on the left edge of the frame and picks the viewport, and the empty
    // answer ends the selection. The base point 10,5 is the centre of the frame, so a quarter turn
    // leaves it in place.
    type("ROTATE", "6,5", "", "10,5", "90");
    EXPECT_NEAR(viewport->twistAngle(), twist + M_PI / 2, 1e-9);
    const auto boundary = viewport->nonRectClipEntityId().openAs<OdDbEntity>();
    ASSERT_TRUE(boundary);
    // The one entity added is the boundary that clips the viewport, which carries the turned
    // frame.
    EXPECT_EQ(database()->getPaperSpaceId().openAs<OdDbBlockTableRecord>()->entityIds().size(), entities + 1);
}

TEST_F(SheetCommands, UndoingEverythingAfterAnEmptySheetWasMadeCurrentGivesBackTheDrawing)
{
    // Taken before the sheet is first shown, so undoing has to remove the viewports made by the
    // switch as well.
    const DrawingSnapshot before = drawing.snapshot();
    type("SHEET", "Set", "Layout1");
    ASSERT_EQ(viewportsOf("Layout1").size(), 2);
    // Counted before the empty step is begun. If that step used up one of the undos, UNDO would
    // stop one short and the snapshots would differ.
    const std::string steps = std::to_string(database()->undoHistory().undoNames().size());
    // As a toolbar control does when a value is chosen again: a step is begun, and nothing changes in it.
    database()->startUndoRecord("Modify Property");

    type("UNDO", steps.c_str());
    EXPECT_EQ(drawing.snapshot(), before) << history();
    type("REDO");
    EXPECT_EQ(viewportsOf("Layout1").size(), 2);
    type("U");
    EXPECT_EQ(drawing.snapshot(), before) << history();
}

/// A sheet that has its viewports keeps them as they are when it is shown again. The switch itself is a change that
/// the file keeps, the current sheet, and is undone as one step, which gives back the drawing as it was saved.
TEST_F(SheetCommands, ShowingASheetThatHasItsViewportsChangesNoneAndIsUndoneToTheSavedDrawing)
{
    // One call can run several commands in a row. Going back to the model at the end makes the
    // later Set a real switch. The sheet then has the two viewports from being shown and the four
    // typed here.
    type("SHEET", "Set", "Layout1", "VIEWPORT", "Four", "20,20", "200,150", "SHEET", "Set", "Model");
    // Centres and sizes as text, so that a single comparison covers number, order and geometry,
    // and a failure prints readable values.
    const auto frames = [&] {
        std::vector<std::string> each;
        for (const OdDbViewportPtr& viewport : viewportsOf("Layout1")) {
            const OdGePoint3d centre = viewport->centerPoint();
            each.push_back(std::to_string(centre.x) + "," + std::to_string(centre.y) + " " +
                           std::to_string(viewport->width()) + "x" + std::to_string(viewport->height()));
        }
        return each;
    };
    const std::vector<std::string> shown = frames();
    ASSERT_EQ(shown.size(), 6u) << history();
    // Marks this point of the history as saved, so that isModified tells below whether U came back
    // exactly here.
    database()->undoHistory().markSaved();
    const DrawingSnapshot saved = drawing.snapshot();

    type("SHEET", "Set", "Layout1");
    EXPECT_EQ(current(), "Layout1");
    EXPECT_EQ(frames(), shown) << "no viewport made again";
    type("U");
    EXPECT_EQ(current(), "Model");
    EXPECT_FALSE(database()->undoHistory().isModified());
    EXPECT_EQ(drawing.snapshot(), saved);
}

TEST_F(SheetCommands, ANewSheetIsSetUpOnTheFallbackDeviceAndShowsItsPaperAtItsSize)
{
    database()->set(OdVar::MEASUREMENT, OdDb::kMetric);
    // Sheet limits with the shape of the paper but another size, which a new sheet takes from the drawing.
    database()->set(OdVar::PLIMMIN, OdGePoint2d(0, 0));
    // 297 by 210 has nearly the same proportions as 420 by 297, so a paper wrongly sized from
    // these limits would look right in shape and is caught by its size.
    database()->set(OdVar::PLIMMAX, OdGePoint2d(297, 210));
    type("SHEET", "New", "Plan");
    type("SHEET", "Set", "Plan");
    // No Set follows for Elevation, yet it is expected to be current and to have its viewports:
    // LAYOUT New shows the sheet it makes.
    type("LAYOUT", "New", "Elevation");

    for (const char* name : {"Plan", "Elevation"}) {
        const auto layout = LuLayouts::Find(*database(), name).openAs<OdDbLayout>();
        EXPECT_EQ(layout->getPlotCfgName(), LuPlotDevices::Names().front()) << name;
        EXPECT_EQ(layout->getCanonicalMediaName(), "ISO_A3_(420.00_x_297.00_MM)") << name;
        const OdGeExtents3d paper = CLuSheet::Of(*layout).paper;
        EXPECT_NEAR(paper.maxPoint().x - paper.minPoint().x, 420, 1e-9) << name;
        EXPECT_NEAR(paper.maxPoint().y - paper.minPoint().y, 297, 1e-9) << name;
        EXPECT_EQ(viewportsOf(name).size(), 2) << name;
    }
    EXPECT_EQ(current(), "Elevation");
}

// The drawing holds the limits of the model and of the current sheet, which SETVAR and LIMITS change alone: a layout
// asked for them gave back a copy of its own that only leaving the sheet brings up to date.
TEST_F(SheetCommands, TheShownSheetsLayoutHasTheLimitsTypedAndGivesTheDrawingThoseItIsGiven)
{
    // The model and a sheet keep their limits in different variables, so both pairs go through the
    // same steps.
    const struct {
        const char* sheet;
        const char* minName;
        const char* maxName;
        OdVariable<OdGePoint2d> min;
        OdVariable<OdGePoint2d> max;
    } cases[] = {{"Model", "LIMMIN", "LIMMAX", OdVar::LIMMIN, OdVar::LIMMAX},
                 {"Layout1", "PLIMMIN", "PLIMMAX", OdVar::PLIMMIN, OdVar::PLIMMAX}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.sheet);
        type("SHEET", "Set", each.sheet);
        type("SETVAR", each.minName, "-5,-4", "SETVAR", each.maxName, "40,30");
        // Opened for writing because the limits are set through the same object further down.
        const auto shown = database()->currentLayoutId().openAs<OdDbLayout>(OdDb::kForWrite);
        ASSERT_EQ(shown->getLayoutName(), each.sheet);
        EXPECT_EQ(shown->limits(), OdGeExtents3d(OdGePoint3d(-5, -4, 0), OdGePoint3d(40, 30, 0))) << history();

        // The other direction: what the layout is given has to reach the drawing's variables at
        // once, without leaving the sheet.
        shown->setLimits({1, 2}, {61, 42});
        EXPECT_EQ(database()->get(each.min), OdGePoint2d(1, 2)) << "what LIMITS, the grid and a file take";
        EXPECT_EQ(database()->get(each.max), OdGePoint2d(61, 42));
    }
    // Each keeps its own when the other is shown.
    type("SHEET", "Set", "Layout2");
    // With Layout2 shown, neither layout is current, so the values come from what each kept when
    // it was left.
    for (const char* sheet : {"Model", "Layout1"}) {
        EXPECT_EQ(LuLayouts::Find(*database(), sheet).openAs<OdDbLayout>()->limits(),
                  OdGeExtents3d(OdGePoint3d(1, 2, 0), OdGePoint3d(61, 42, 0)))
            << sheet;
    }
}

// A drawing whose scale list lacks its current scale, as one written by another program may, still shows its sheets
// and takes new viewports, which show the drawing's scale.
TEST_F(SheetCommands, ASheetOfADrawingWithoutItsCurrentScaleInItsListShowsAndTakesViewports)
{
    const auto scales = database()->getScaleListDictionaryId().openAs<OdDbDictionary>(OdDb::kForWrite);
    for (const auto& entry : scales->entries())
        scales->remove(entry.name);
    // Confirms that emptying the list leaves the drawing without a current scale object, the state
    // that the rest of the test depends on.
    ASSERT_FALSE(database()->cannoscale());

    type("SHEET", "Set", "Layout1");
    ASSERT_EQ(current(), "Layout1") << history();
    const size_t made = viewportsOf("Layout1").size();
    EXPECT_GE(made, 2u) << "the paper's viewport and a first one onto the model";
    type("VIEWPORT", "0,0", "30,12");
    EXPECT_EQ(viewportsOf("Layout1").size(), made + 1) << history();
    // Looks through the whole history, so a failure reported while switching counts as well as one
    // from VIEWPORT.
    EXPECT_THAT(history(), Not(HasSubstr("failed")));
}

} // namespace
