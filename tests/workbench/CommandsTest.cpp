/*
 * Plays whole command dialogues, with points, keywords, empty answers and clicks, and compares the
 * entities, variables and history they leave. Many tests are tables of typed steps and expected
 * results, run in a loop that undoes each row, so that the next starts from the same drawing.
 * Snapshots taken beforehand show that an undo or a cancelled command leaves nothing behind. Some
 * answers are wrong on purpose: the command has to refuse them and ask again, and the answer after
 * them is the one that counts.
 */
#include "kernel/commands/LuCommandState.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/views/LuView.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"
#include "workbench/host/CommandGroup.h"

using namespace testing;

namespace {

using Commands = WorkbenchTest;

TEST_F(Commands, DrawCurvesInOneUndoStepEach)
{
    // The rows hold refused answers and run in order. LINE drops the repeated 0,0, undoes 9,9 and
    // takes @0,3 from (4, 0), giving (4, 3). A diameter of 0 is refused and 6 gives radius 3,
    // which the next CIRCLE takes over on Enter. In 3P, 5,0 lies in line with the first two points
    // and is refused. The second ARC has radius 2 from its start, so 9,1 gives just the direction
    // and the arc ends at (3, 1).
    const struct {
        std::vector<UserStep> steps;
        std::vector<EntityMatcher> drawn;
    } cases[] = {
        {{"LINE", "0,0", "0,0", "4,0", "9,9", "Undo", "@0,3", "Close"},
         {IsLine({0, 0}, {4, 0}), IsLine({4, 0}, {4, 3}), IsLine({4, 3}, {0, 0})}},
        {{"CIRCLE", "1,1", "Diameter", "0", "6"}, {IsCircle({1, 1}, 3)}},
        {{"CIRCLE", "2,2", ""}, {IsCircle({2, 2}, 3)}},
        {{"CIRCLE", "2P", "0,0", "4,0"}, {IsCircle({2, 0}, 2)}},
        {{"CIRCLE", "3P", "-1,0", "1,0", "5,0", "0,1"}, {IsCircle({0, 0}, 1)}},
        {{"ARC", "-2,0", "0,2", "2,0"}, {IsArc({0, 0}, 2, {2, 0}, {-2, 0})}},
        {{"ARC", "Center", "1,1", "1,3", "9,1"}, {IsArc({1, 1}, 2, {1, 3}, {3, 1})}},
        {{"SPLINE", "0,0", "2,3", "7,7", "U", "5,1", ""}, {PassesThrough({{0, 0}, {2, 3}, {5, 1}})}},
        {{"RAY", "1,1", "2,2", ""}, {PassesThrough({{1, 1}, {90, 90}})}},
        {{"XLINE", "1,1", "2,1", "1,1", "1,2", ""}, {PassesThrough({{-90, 1}}), PassesThrough({{1, -90}})}},
    };
    const DrawingSnapshot empty = drawing.snapshot();
    for (const auto& [steps, drawn] : cases) {
        play(steps);
        EXPECT_THAT(drawing.entities(), ElementsAreArray(drawn)) << history();
        type("U", "REDO");
        EXPECT_THAT(drawing.entities(), ElementsAreArray(drawn)) << history();
        // Enter accepts the number of steps that UNDO offers. The drawing must be empty again
        // after it, so one step holds all that the row drew, even several lines.
        type("UNDO", "");
        EXPECT_EQ(drawing.snapshot(), empty);
    }
}

// Far out in a view zoomed out by the wheel, with a snap grid too fine to count there, a click draws where it is.
TEST_F(Commands, DrawAtAClickFarOutWhereTheSnapGridIsTooFineToCount)
{
    // At the distance asserted below, counting grid steps overflows: 1e9 / 1e-300 = 1e309, beyond
    // the largest double of about 1.8e308. The click must then keep its own place.
    type("SETVAR", "SNAPUNIT", "1e-300,1e-300");
    database()->set(OdVar::SNAPMODE, true);
    // Object snap is turned off because the circle's click falls on the end of the line drawn
    // before, and a snap to it would hide where the click itself leads.
    odSetVar(OdVar::OSMODE, 0);
    CLuView& view = *document->GetActiveView();
    // Forty halvings of the scale widen the view by 2^40, about 1.1e12 times.
    for (int step = 0; step < 40; ++step)
        view.ZoomAt(0.5, {0, 0});
    const QRectF screen = view.GetScreenExtents();
    const OdGePoint3d far = view.ScreenToWorld(screen.topLeft() + QPointF(5, 5));
    ASSERT_GT(far.asVector().length(), 1e9);
    // The size of one pixel in drawing units. It is huge at this scale, and a click is no finer
    // than the screen, so the tolerance is given in pixels and not as a fixed length.
    const double pixel = view.GetFieldHeight() / screen.height();

    play({"LINE", "0,0", click({far.x, far.y}), ""});
    play({"CIRCLE", "0,0", click({far.x, far.y})});
    const double reach = far.asVector().length();
    EXPECT_THAT(drawing.entities(),
                ElementsAre(IsLine({0, 0}, {far.x, far.y}, 2 * pixel), IsCircle({0, 0}, reach, 2 * pixel)));
}

TEST_F(Commands, SurviveGarbageAndEscapeWithTheDrawingUnchanged)
{
    drawing.withLines({{{0, 0}, {5, 0}}});
    const DrawingSnapshot before = drawing.snapshot();
    for (const char* name : {"LINE", "CIRCLE", "ARC", "RAY", "XLINE", "SPLINE", "POLYLINE", "POLYLINE3D", "RECTANGLE",
                             "ELLIPSE", "ERASE", "UNDO", "ZOOM", "LAYER", "CCS", "MAKEBLOCK", "LAYOUT", "THEME"}) {
        // The callbacks run between the typed steps: the first keeps the prompt before the
        // garbage, the second expects the same prompt after it, and ^C then ends the command.
        std::string first;
        type(
            name, [&] { first = prompt(); }, "<;>", [&] { EXPECT_EQ(prompt(), first) << name; }, "^C");
        // The prompt directly after the echoed garbage would mean that the command asked again
        // without a word, so some complaint has to stand between the two.
        EXPECT_THAT(history(), Not(HasSubstr("<;>\n" + first))) << "No complaint from " << name;
        EXPECT_TRUE(document->GetCommandState()->IsQuiescent()) << name;
        EXPECT_EQ(drawing.snapshot(), before) << name;
    }
}

TEST_F(Commands, ExplodeASplineAndEditIt)
{
    type("SPLINE", "0,0", "3,2", "6,-1", "9,1", "");
    const DrawingSnapshot spline = drawing.snapshot();
    // Editing by control points drops the fit data, which is why Refit has nothing to work from
    // afterwards.
    type("SPLINEDIT", "3,2", "Control");
    EXPECT_FALSE(OdDbSpline::cast(drawing.entities().front())->hasFitData());
    type("SPLINEDIT", "3,2", "Refit");
    EXPECT_THAT(history(), HasSubstr("The spline has no fit points."));

    type("EXPLODE", "ALL", "");
    EXPECT_THAT(drawing.entities(), ElementsAre(RunsBetween({0, 0}, {9, 1})));
    EXPECT_THAT(history(), HasSubstr("1 object(s) exploded into 1."));
    EXPECT_THAT(history(), Not(HasSubstr("could not be exploded")));
    EXPECT_TRUE(OdDbPolyline::cast(drawing.entities().front()));
    // Two undos are enough for the explosion and the change to control points; the refused Refit
    // leaves no step of its own.
    type("U", "U");
    EXPECT_EQ(drawing.snapshot(), spline);

    drawing.addLine({0, 5}, {9, 5});
    type("EXPLODE", "4.5,5", "");
    EXPECT_THAT(history(), HasSubstr("1 could not be exploded."));
    // The history still holds the message of the first explosion, so the count must stay at one.
    EXPECT_EQ(QString::fromStdString(history()).count("exploded into"), 1) << "nothing was exploded the second time";
}

// Layers live in a symbol table and table styles in a dictionary; all are named by one request.
TEST_F(Commands, NameNewLayersAndStylesOnlyWithValidNamesWithoutBlanksAround)
{
    const auto tableStyle = [&](const char* name) {
        // The drawing may have no such dictionary yet; the style then counts as absent.
        const OdDbDictionaryPtr styles = database()->getDictionaryId("ACAD_TABLESTYLE", false).openAs<OdDbDictionary>();
        return styles && styles->has(name);
    };
    const struct {
        const char* command;
        std::vector<UserStep> steps;
        std::function<bool(const char*)> has;
    } cases[] = {
        // A layer's name is asked again until one will do; a style's request ends with its complaint.
        {"LAYER",
         {"LAYER", "New", "a<b", "0", " Walls ", ""},
         [&](const char* name) { return bool(database()->findRecord(OdDb::Table::Layer, name)); }},
        {"TABLESTYLE", {"TABLESTYLE", "New", "a<b", "TABLESTYLE", "New", " Walls "}, tableStyle},
        {"DIMSTYLE",
         {"DIMSTYLE", "Save", "a<b", "DIMSTYLE", "Save", " Walls "},
         [&](const char* name) { return bool(database()->findRecord(OdDb::Table::DimStyle, name)); }},
    };
    for (const auto& [name, steps, has] : cases) {
        play(steps);
        EXPECT_THAT(history(), HasSubstr("\"a<b\" is not a valid name.")) << name;
        EXPECT_TRUE(has("Walls")) << name << history();
        // If a style's request went on after its complaint, the command name typed next would be
        // taken as the style's name. The blanks around "Walls" must not be kept either.
        EXPECT_FALSE(has("TABLESTYLE") || has("DIMSTYLE") || has(" Walls ")) << name;
    }
    EXPECT_THAT(history(), HasSubstr("\"0\" exists already."));
}

TEST_F(Commands, KeepLockedAndFrozenLayersFromErase)
{
    // "LOCKED" is refused because it differs from "locked" in case alone, and "frozen" answers the
    // repeated question. The circle of radius 1 goes on "locked", which is current by then.
    type("LAYER", "New", "locked", "New", "LOCKED", "frozen", "Current", "locked", "", "CIRCLE", "0,0", "1");
    // Freezing is refused while the layer is current. The circle of radius 2 is drawn on it, and
    // the next command makes "0" current before it locks the one layer and freezes the other.
    type("LAYER", "Current", "frozen", "Freeze", "frozen", "", "CIRCLE", "0,0", "2");
    EXPECT_THAT(history(), AllOf(HasSubstr("exists already"), HasSubstr("cannot be frozen")));
    type("LAYER", "Current", "0", "Lock", "locked", "Freeze", "frozen", "", "CIRCLE", "0,0", "3");

    type("ERASE", "ALL", "");
    // The circle of radius 3 on layer "0" was the only one that could be erased.
    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({0, 0}, 1), IsCircle({0, 0}, 2)));
    type("LAYER", "Unlock", "locked", "Thaw", "frozen", "", "ERASE", "ALL", "");
    EXPECT_THAT(drawing.entities(), IsEmpty());
}

// What the properties palette's select button runs: the objects chosen join those selected before.
TEST_F(Commands, SelectMoreObjects)
{
    const OdDbObjectId first = drawing.addLine({0, 0}, {1, 0});
    const OdDbObjectId second = drawing.add(makeCircle({5, 5}, 1));
    document->GetSelectionSet()->AddIds({first});
    type("PSELECT", "ALL", "");
    EXPECT_TRUE(document->GetSelectionSet()->IsMember(first));
    EXPECT_TRUE(document->GetSelectionSet()->IsMember(second));

    // Only the circle is picked: the line stays selected from before.
    document->GetSelectionSet()->Clear();
    document->GetSelectionSet()->AddIds({first});
    // A click is given in pixels, so the view has to show the place first. The point (6, 5) lies
    // on the circle's edge, as its centre is (5, 5) and its radius 1.
    zoomTo({-2, -2}, {8, 8});
    type("PSELECT", click({6, 5}), "");
    EXPECT_TRUE(document->GetSelectionSet()->IsMember(first));
    EXPECT_TRUE(document->GetSelectionSet()->IsMember(second));
    EXPECT_EQ(document->GetSelectionSet()->GetCount(), 2);
}

// What the palette's smart select button runs: the objects of one value of a property, in place of the selection.
TEST_F(Commands, SelectObjectsByTheValueOfAProperty)
{
    type("-LAYER", "New", "Wall lines", "");
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 0});
    const OdDbObjectId walled = drawing.addLine({0, 1}, {1, 1});
    const OdDbObjectId circle = drawing.add(makeCircle({5, 5}, 1));
    OdDbEntityPtr(walled.safeOpenObject(OdDb::kForWrite))->setLayer("Wall lines");
    OdDbEntityPtr(circle.safeOpenObject(OdDb::kForWrite))->setColorIndex(1);
    // The linetype is set on this line itself, while the others keep following their layer. That
    // is why CONTINUOUS finds this line alone.
    OdDbEntityPtr(line.safeOpenObject(OdDb::kForWrite))->setLinetype("Continuous");
    const auto selected = [&] {
        const OdDbObjectIdArray ids = document->GetSelectionSet()->GetIds();
        std::vector<OdDbObjectId> sorted(ids.begin(), ids.end());
        // Sorted so that the order of selection does not matter. The expected lists must name the
        // ids in rising order, as the table does.
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    };

    // Values match without regard to case and may hold wildcards, as C* does for the circle. The
    // empty first answer accepts the property offered, which has to be the layer for "wall lines"
    // to find the one line there. The last row finds nothing and must leave the selection empty.
    const struct {
        std::vector<CLuString> answers;
        std::vector<OdDbObjectId> found;
    } cases[] = {
        {{"Kind", "line"}, {line, walled}},   {{"Kind", "C*"}, {circle}}, {{"", "wall lines"}, {walled}},
        {{"Layer", "0"}, {line, circle}},     {{"Color", "1"}, {circle}}, {{"Color", "bylayer"}, {line, walled}},
        {{"LineType", "CONTINUOUS"}, {line}}, {{"Kind", "ARC"}, {}},
    };
    for (const auto& row : cases) {
        // All three are selected beforehand, so a command that added to the selection instead of
        // replacing it would give too many.
        document->GetSelectionSet()->AddIds({line, walled, circle});
        std::vector<UserStep> steps{UserStep("SMARTSELECT")};
        for (const CLuString& answer : row.answers)
            steps.emplace_back(answer);
        play(steps);
        EXPECT_EQ(selected(), row.found) << row.answers.back().toStdString();
    }

    // "red" and "300" are both refused, and BYBLOCK is then taken as a valid value that no object
    // has, so nothing stays selected.
    type("SMARTSELECT", "Color", "red", "300", "BYBLOCK");
    EXPECT_THAT(history(), HasSubstr("A color number from 0 to 256, BYLAYER or BYBLOCK is needed."));
    EXPECT_TRUE(selected().empty());
}

TEST_F(Commands, TakePointsInTheCoordinateSystem)
{
    // With the origin at (10, 0) and a quarter turn about Z, the X axis points along the world's
    // Y, so 2,0 comes to (10, 2).
    type("CCS", "Origin", "10,0", "CCS", "Z", "90", "LINE", "0,0", "2,0", "");
    // The origin is (1, 1), X runs towards (0, 1) and Y towards (1, 0), so both axes are reversed
    // and 2,3 comes to (1 - 2, 1 - 3) = (-1, -2).
    type("CCS", "World", "CCS", "3Point", "1,1", "0,1", "1,0", "LINE", "0,0", "2,3", "");
    // The undo takes back the change made by the empty answer, so the reversed system holds again
    // and 1,0 comes to (0, 1).
    type("CCS", "", "U", "CIRCLE", "1,0", "1");
    EXPECT_THAT(drawing.entities(),
                ElementsAre(IsLine({10, 0}, {10, 2}), IsLine({1, 1}, {-1, -2}), IsCircle({0, 1}, 1)));
}

TEST_F(Commands, TurnTheCoordinateSystemOfTheViewTheyAreInToASide)
{
    type("CCS", "FRont");
    // UCSORTHOVIEW speaks for the model, PUCSORTHOVIEW for the sheet shown. Layout2 therefore has
    // no side after Layout1 was turned to the left, and going back brings the left side again.
    EXPECT_EQ(database()->get(OdVar::UCSORTHOVIEW), OdDb::kFrontView);
    type("SHEET", "Set", "Layout1", "CCS", "LEft", "SHEET", "Set", "Layout2");
    EXPECT_EQ(database()->get(OdVar::PUCSORTHOVIEW), OdDb::kNonOrthoView);
    type("SHEET", "Set", "Layout1");
    EXPECT_EQ(database()->get(OdVar::PUCSORTHOVIEW), OdDb::kLeftView);

    // A named system looks from no side, even with the axes of one.
    type("CCS", "NAmed", "Save", "Side");
    EXPECT_EQ(database()->get(OdVar::PUCSORTHOVIEW), OdDb::kNonOrthoView);
    EXPECT_TRUE(database()->get(OdVar::PUCSNAME));
    type("U");
    EXPECT_EQ(database()->get(OdVar::PUCSORTHOVIEW), OdDb::kLeftView);
    type("SHEET", "Set", "Model");
    EXPECT_EQ(database()->get(OdVar::UCSORTHOVIEW), OdDb::kFrontView);
}

TEST_F(Commands, SaveAndRestoreACoordinateSystemOnlyByANameThatIsThere)
{
    // An empty name is asked again, not saved; an unknown one is said so and asked again.
    type("CCS", "FRont", "CCS", "NAmed", "Save", "", "Side", "CCS", "World");
    EXPECT_FALSE(database()->findRecord(OdDb::Table::Ucs, ""));
    const OdDbObjectId side = database()->findRecord(OdDb::Table::Ucs, "Side");
    ASSERT_TRUE(side) << history();
    // "Nowhere" gets a message and the empty answer none, and the request goes on after both until
    // "Side" is given.
    type("CCS", "NAmed", "Restore", "Nowhere", "", "Side");
    EXPECT_THAT(history(), HasSubstr("Cannot find a coordinate system named \"Nowhere\"."));
    EXPECT_THAT(history(), Not(HasSubstr("named \"\"."))) << "an empty name is looked for";
    EXPECT_EQ(database()->get(OdVar::UCSNAME), side) << history();
    // In the front system Y points up along the world's Z, so the axes were restored along with
    // the name.
    EXPECT_EQ(database()->get(OdVar::UCSYDIR), OdGeVector3d(0, 0, 1));
}

// What the drawing holds for paper space before any sheet is shown is the first sheet's once it is shown.
TEST_F(Commands, ShowASheetForTheFirstTimeWithThePaperSpaceElevationSetBefore)
{
    type("PELEVATION", "5", "PUCSORTHOVIEW", "3", "SHEET", "Set", "Layout1");
    EXPECT_EQ(database()->get(OdVar::PELEVATION), 5.0);
    EXPECT_EQ(database()->get(OdVar::PUCSORTHOVIEW), OdDb::kFrontView);
    // The elevation is now set while the sheet is shown, and it must still be read after the model
    // has become current again.
    type("PELEVATION", "7", "SHEET", "Set", "Model");
    EXPECT_EQ(database()->get(OdVar::PELEVATION), 7.0);
}

TEST_F(Commands, MakeABlockThatLooksTheSame)
{
    const DrawingSnapshot before = drawing.withLines({{{3, 3}, {5, 3}}, {{9, 9}, {9, 12}}}).snapshot();
    // The base point is 3,3, and the pick at 4,3 hits the first line alone. The second line stays,
    // so the drawing holds that line and the new reference.
    type("MAKEBLOCK", "Pin", "3,3", "4,3", "");

    ASSERT_THAT(drawing.entities(), SizeIs(2));
    OdDbEntityPtrArray parts;
    // Exploding gives the parts where the reference shows them, so a wrong base point or insertion
    // point would appear as a moved line.
    ASSERT_EQ(OdDbBlockReferencePtr(drawing.entities().back())->explode(parts), eOk);
    EXPECT_THAT(parts, ElementsAre(IsLine({3, 3}, {5, 3})));
    EXPECT_THAT(history(), HasSubstr("Block \"Pin\" defined of 1 object(s), which a reference to it replaces."));
    type("U");
    EXPECT_EQ(drawing.snapshot(), before);
}

// The picture of a solid seen from above, away from the view's centre, starts at the point picked.
TEST_F(Commands, FlatShotPutsThePicturesLowerLeftCornerAtThePointPickedAndSaysWhatItDrew)
{
    type("BOX", "0,0", "10,5", "3");
    zoomTo({20, 10}, {60, 40});
    type("FLATSHOT", "70,0");
    std::vector<OdDbEntityPtr> drawn = drawing.entities();
    ASSERT_GT(drawn.size(), 1u) << history();
    OdGeExtents3d covered;
    // Entity 0 is the solid itself, so the picture starts at index 1. The 10 by 5 outline seen
    // from above, put at (70, 0), reaches to (80, 5).
    for (std::size_t index = 1; index < drawn.size(); ++index) {
        OdGeExtents3d extents;
        ASSERT_EQ(drawn[index]->getGeomExtents(extents), eOk);
        covered.addExt(extents);
    }
    EXPECT_THAT(covered.minPoint(), IsNear({70, 0}));
    EXPECT_THAT(covered.maxPoint(), IsNear({80, 5}));
    EXPECT_THAT(history(),
                HasSubstr(QString("Flat shot of 1 object(s): %1 edge(s) drawn.").arg(drawn.size() - 1).toStdString()));
}

TEST_F(Commands, ZoomInsideAnotherCommandWithoutDisturbingIt)
{
    // The apostrophe runs ZOOM while LINE is waiting for a point. The window's corners must not
    // count as points of the line, so @50,0 still starts from (100, 100) and leads to (150, 100).
    type("LINE", "100,100", "'ZOOM", "Window", "0,0", "8,5", "@50,0", "");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({100, 100}, {150, 100})));
    EXPECT_NEAR(document->GetActiveView()->GetFieldWidth(), 8, 1e-6);

    type("ZOOM", "Extents");
    // A margin of a few percent on each side.
    EXPECT_THAT(pixelOf({100, 100}).x(), AllOf(Gt(1280 * 0.02), Lt(1280 * 0.06)));
    // The bounds are 25.6 and 76.8 pixels of a view 1280 pixels wide.
    EXPECT_THAT(1280 - pixelOf({150, 100}).x(), AllOf(Gt(1280 * 0.02), Lt(1280 * 0.06)));
    // One undo reaches past the zooms and removes the line.
    type("U");
    EXPECT_THAT(drawing.entities(), IsEmpty());
}

TEST_F(Commands, CopyToEachSecondPointUntilEnterUnlessCopyModeAsksForOne)
{
    // An array counts the original, so "3" at 1,0 adds copies at (1, 0) and (2, 0), and "2" at
    // 0,-4 adds one. The point after an array is measured from the base point again. With copy
    // mode 1 the command ends after 5,0, so 9,9 must not give a copy.
    const struct {
        short copyMode;
        std::vector<UserStep> steps;
        std::vector<EntityMatcher> copies;
    } cases[] = {
        {0, {"COPY", "ALL", "", "0,0", "5,0", "0,5", ""}, {IsCircle({5, 0}, 1), IsCircle({0, 5}, 1)}},
        {0, {"COPY", "ALL", "", "0,0", "9,9", "Exit"}, {IsCircle({9, 9}, 1)}},
        {0,
         {"COPY", "ALL", "", "0,0", "Array", "3", "1,0", "Array", "2", "0,-4", "0,5", ""},
         {IsCircle({1, 0}, 1), IsCircle({2, 0}, 1), IsCircle({0, -4}, 1), IsCircle({0, 5}, 1)}},
        {1, {"COPY", "ALL", "", "0,0", "5,0", "9,9"}, {IsCircle({5, 0}, 1)}},
    };
    drawing.add(makeCircle({0, 0}, 1));
    const DrawingSnapshot before = drawing.snapshot();
    for (const auto& [copyMode, steps, copies] : cases) {
        odSetVar(OdVar::COPYMODE, copyMode);
        play(steps);
        EXPECT_TRUE(document->GetCommandState()->IsQuiescent()) << history();
        // The original comes first, as the copies are added behind it in the order they were made.
        std::vector<EntityMatcher> all{IsCircle({0, 0}, 1)};
        all.insert(all.end(), copies.begin(), copies.end());
        EXPECT_THAT(drawing.entities(), ElementsAreArray(all)) << history();
        type("U");
        EXPECT_EQ(drawing.snapshot(), before) << "one undo step";
    }
}

TEST_F(Commands, AreAllListedByHelp)
{
    type("HELP");
    // Goes through the registered groups, so a command added later is checked without a change
    // here. The line start before the name and the blank after it keep a name from being found
    // within a longer one.
    for (const workbench::CommandGroup* group : workbench::CommandGroup::all()) {
        for (const workbench::Command& command : group->commands())
            EXPECT_THAT(history(), HasSubstr(std::string("\n  ") + command.name + ' '));
    }
}

} // namespace
