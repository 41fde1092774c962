#include "files/LuDlgDwgTemplates.h"
#include "journeys/WindowJourney.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuInputQueue.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gmock/gmock.h>

using namespace testing;

namespace {

using Drafting = WindowJourney;

TEST_F(Drafting, DrawsWithAnEndSnapSelectsErasesAndUndoes)
{
    work({keys("l 0,0 10,0  "), keys(" -5,5 "), click(9.9, 0.05), key(Qt::Key_Escape)});
    const auto both = ElementsAre(IsLine({0, 0}, {10, 0}), IsLine({-5, 5}, {10, 0}));
    EXPECT_THAT(entities(), both);

    const QImage plain = ACTIVE_DOCUMENT()->GetViewWidget()->grab({0, 0, 600, 250}).toImage();
    work({click(4, 2)});
    EXPECT_EQ(ACTIVE_DOCUMENT()->GetSelectionSet()->GetCount(), 1);
    EXPECT_NE(ACTIVE_DOCUMENT()->GetViewWidget()->grab({0, 0, 600, 250}).toImage(), plain);

    work({key(Qt::Key_Delete)});
    EXPECT_THAT(entities(), ElementsAre(IsLine({0, 0}, {10, 0})));
    work({key(Qt::Key_Z, Qt::ControlModifier)});
    EXPECT_THAT(entities(), both);
}

/// What a new user does first: a bracket drawn with the boxes at the cursor, rounded, cut, hatched, marked with a
/// cloud, copied twice and moved; all of it taken back and done again, saved and opened.
TEST_F(Drafting, DrawsABracketTakesItAllBackDoesItAgainAndOpensItsFile)
{
    ACTIVE_DOCUMENT()->GetActiveView()->ZoomWindow({-10, -10, 0}, {70, 50, 0});
    const DrawingSnapshot empty = TestDrawing(ACTIVE_DOCUMENT()->GetDatabase()).snapshot();
    const auto polylineOf = [](const OdDbEntityPtr& entity) { return OdDbPolyline::cast(entity); };

    // The plate, typed into the box at the cursor.
    work({moveTo(30, 45), keysToFocus("rectangle 0,0 @60,40 ")});
    ASSERT_THAT(entities(), ElementsAre(IsPolyline({{0, 0}, {0, 40}, {60, 40}, {60, 0}}, kClosedCurve)));

    // Two holes, typed into the box at the cursor.
    work({moveTo(30, 45), keysToFocus("circle 15,20 6 "), moveTo(31, 45), keysToFocus("circle 45,20 6 ")});
    ASSERT_THAT(entities(), ElementsAre(_, IsCircle({15, 20}, 6), IsCircle({45, 20}, 6)));

    // The top corners rounded, the lower right one cut.
    work({moveTo(30, 45), keysToFocus("fillet r 5 "), click(5, 40), click(0, 35)});
    work({moveTo(30, 45), keysToFocus("fillet "), click(55, 40), click(60, 35)});
    work({moveTo(30, 45), keysToFocus("chamfer d 4 4 "), click(56, 0), click(60, 5)});
    constexpr double kQuarterTurn = 0.41421356;
    ASSERT_THAT(
        entities()[0],
        IsPolyline({{0, 0}, {0, 35, -kQuarterTurn}, {5, 40}, {55, 40, -kQuarterTurn}, {60, 35}, {60, 4}, {56, 0}},
                   kClosedCurve))
        << history();

    // The left hole made larger through the box at its right quadrant grip.
    work({click(15, 26), moveTo(21, 20), clickToStart(21, 20), moveTo(23, 20.5), moveTo(24, 20.2), keysToFocus("8"),
          keyToFocus(Qt::Key_Return), key(Qt::Key_Escape), [] {}});
    ASSERT_THAT(entities(), ElementsAre(_, IsCircle({15, 20}, 8), IsCircle({45, 20}, 6)));

    // The plate hatched round its holes by a point picked inside it.
    work({moveTo(30, 45), keysToFocus("hatch "), click(30, 33), key(Qt::Key_Return)});
    ASSERT_EQ(entities().size(), 4u) << history();
    const OdDbHatchPtr hatch = OdDbHatch::cast(entities()[3]);
    ASSERT_TRUE(hatch);
    EXPECT_EQ(hatch->numLoops(), 3) << "the outline and the two holes";

    // A rectangular cloud round the right hole, its corners typed.
    work({moveTo(30, 45), keysToFocus("cloud r 37,11 53,29 ")});
    ASSERT_EQ(entities().size(), 5u);
    const OdDbPolylinePtr cloud = polylineOf(entities()[4]);
    ASSERT_TRUE(cloud);
    OdGeExtents3d cloudBox;
    ASSERT_EQ(cloud->getGeomExtents(cloudBox), eOk);
    EXPECT_THAT(cloudBox.minPoint(), IsNear({37, 11}, 1));
    EXPECT_THAT(cloudBox.maxPoint(), IsNear({53, 29}, 1));

    // The right hole, picked between two lines of the hatch, copied twice beside the plate, and the first copy moved
    // down.
    work({click(50.454, 22.5), moveTo(30, 45), keysToFocus("copy 45,20 80,20 100,20  ")});
    ASSERT_EQ(entities().size(), 7u) << history();
    EXPECT_THAT(entities()[5], IsCircle({80, 20}, 6));
    EXPECT_THAT(entities()[6], IsCircle({100, 20}, 6));
    work({click(84.243, 24.243), moveTo(30, 45), keysToFocus("move 0,0 0,-15 ")});
    EXPECT_THAT(entities()[5], IsCircle({80, 5}, 6)) << history();
    const DrawingSnapshot bracket = TestDrawing(ACTIVE_DOCUMENT()->GetDatabase()).snapshot();
    const auto stepsDone = ACTIVE_DOCUMENT()->GetDatabase()->undoHistory().undoNames().size();

    // Everything taken back gives the empty drawing, everything done again the bracket.
    work({moveTo(30, 45), keysToFocus("undo 100 ")});
    EXPECT_THAT(entities(), IsEmpty());
    EXPECT_EQ(TestDrawing(ACTIVE_DOCUMENT()->GetDatabase()).snapshot(), empty);
    std::vector<Step> redoAll{moveTo(30, 45)};
    for (auto step = stepsDone; step > 0; --step)
        redoAll.push_back(keysToFocus("redo "));
    work(redoAll);
    EXPECT_EQ(TestDrawing(ACTIVE_DOCUMENT()->GetDatabase()).snapshot(), bracket);

    // Saved and opened again: the same entities.
    const QTemporaryDir folder;
    const QString file = folder.filePath("bracket.dxf");
    const auto chooseFile = [&] {
        dialogs.operate<QFileDialog>([&](QFileDialog& dialog) {
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText(file);
            static_cast<QDialog&>(dialog).accept();
        });
    };
    const QStringList saved = modelSpaceLines();
    ASSERT_EQ(saved.size(), 7);
    chooseFile();
    work({moveTo(30, 45), keysToFocus("save ")});
    ASSERT_TRUE(QFileInfo::exists(file));
    work({moveTo(30, 45), keysToFocus("close ")});
    ASSERT_EQ(GetLuSystemServices()->GetDocuments()->GetDocumentCount(), 1) << "an empty drawing in its place";
    ASSERT_THAT(entities(), IsEmpty());
    chooseFile();
    work({moveTo(30, 45), keysToFocus("open ")});
    EXPECT_EQ(QDir::cleanPath(ACTIVE_DOCUMENT()->GetDatabase()->GetFilePath()), QDir::cleanPath(file));
    const QStringList opened = modelSpaceLines();
    ASSERT_EQ(opened.size(), saved.size());
    for (qsizetype line = 0; line < saved.size(); ++line)
        EXPECT_EQ(opened[line].toStdString(), saved[line].toStdString());
}

TEST_F(Drafting, SwitchesOrthoOnInsideACommandAndKeepsItThroughUndo)
{
    work({keys("line 0,0 "), key(Qt::Key_F8), click(8, 2), key(Qt::Key_Return)});
    EXPECT_THAT(entities(), ElementsAre(IsLine({0, 0}, {8, 0}, 0.05)));
    work({keys("u ")});
    EXPECT_THAT(entities(), IsEmpty());
    EXPECT_TRUE(ACTIVE_DOCUMENT()->GetDatabase()->get(OdVar::ORTHOMODE));
}

TEST_F(Drafting, DrawsALineOfATypedLengthTabAndAngle)
{
    work({keys("line 1,1 "), moveTo(4, 3), moveTo(5, 4), keysToFocus("5"), keyToFocus(Qt::Key_Tab), moveTo(6, 3),
          keysToFocus("30"), keyToFocus(Qt::Key_Return), key(Qt::Key_Escape)});
    EXPECT_THAT(entities(), ElementsAre(IsLine({1, 1}, {1 + 5 * std::cos(kPi / 6), 1 + 2.5}))) << history();
}

TEST_F(Drafting, RecallsEarlierLines)
{
    work({keys("circle 0,0 2 "), keys(" 5,0 "), key(Qt::Key_Up), key(Qt::Key_Up), key(Qt::Key_Return)});
    EXPECT_THAT(entities(), ElementsAre(IsCircle({0, 0}, 2), IsCircle({5, 0}, 2)));
}

TEST_F(Drafting, ChangesACirclesRadiusThroughTheBoxAtItsGrip)
{
    QString focused;
    const Step lookAtTheFocus = [&] {
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    work({keys("circle 0,0 8 "), click(5.657, 5.657), moveTo(8, 0), clickToStart(8, 0), moveTo(9, 0.5), moveTo(9, 0.2),
          lookAtTheFocus, keysToFocus("5"), keyToFocus(Qt::Key_Return), key(Qt::Key_Escape), [] {}});
    EXPECT_EQ(focused, "CLuDynamicInputBox") << "the radius box takes the keys";
    EXPECT_THAT(entities(), ElementsAre(IsCircle({0, 0}, 5)));
}

TEST_F(Drafting, TypesCommandsIntoTheBoxAtTheCursor)
{
    QString focused;
    const Step lookAtTheFocus = [&] {
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    work({moveTo(3, 3), keysToFocus("c"), lookAtTheFocus, keysToFocus("ircle 0,0 2 "), [] {}});
    EXPECT_EQ(focused, "CLuDynamicInputBox") << "the box at the cursor takes the keys";
    EXPECT_THAT(entities(), ElementsAre(IsCircle({0, 0}, 2)));
    work({clickTab("layouts", 1), moveTo(3, 3), keysToFocus("u "), [] {}});
    EXPECT_EQ(tabs("layouts")->currentIndex(), 0);
}

TEST_F(Drafting, GivesTheKeysBackToTheCommandLineWhenTheBoxThatHadThemGoes)
{
    auto* box = new QLineEdit(ACTIVE_DOCUMENT()->GetViewWidget());
    box->show();
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);
    delete box;
    EXPECT_EQ(QApplication::focusWidget(), window.GetFocusWidget());
    work({moveTo(3, 3), keysToFocus("circle 0,0 2 ")});
    EXPECT_THAT(entities(), ElementsAre(IsCircle({0, 0}, 2))) << "no key was lost";
}

TEST_F(Drafting, PassesKeysTypedAtTheHeadsUpToolBarOnToTheMainWindow)
{
    // The tool bar comes only while the mouse pointer is over the drawing, where a real click leaves it.
    work({keys("line 0,0 10,0  "), pointAt(5, 0), click(5, 0), [] {}});
    auto* toolBar = window.findChild<CLuHeadsUpDisplayDlg*>();
    ASSERT_TRUE(toolBar && toolBar->isVisible());
    work({[toolBar] { QTest::keyClick(toolBar, Qt::Key_U, Qt::NoModifier); }, keysToFocus(" ")});
    EXPECT_THAT(entities(), IsEmpty()) << history();
}

TEST_F(Drafting, ChangesNeitherTheDrawingNorItsUndoListWhileTheCursorMoves)
{
    work({keys("line 0,0 10,0  "), keys("circle 5,5 2 ")});
    const OdDbDatabase* database = ACTIVE_DOCUMENT()->GetDatabase();
    std::optional<DrawingSnapshot> before;
    OdStringArray undoSteps;
    const Step remember = [&] {
        before = DrawingSnapshot(*database);
        undoSteps = database->undoHistory().undoNames();
    };
    const Step compare = [&] {
        EXPECT_EQ(DrawingSnapshot(*database), *before) << history();
        EXPECT_EQ(database->undoHistory().undoNames(), undoSteps) << history();
    };
    const auto wander = [&](std::vector<Step> steps) {
        for (const TestPoint& point :
             std::initializer_list<TestPoint>{{1, 1}, {5, 0}, {7, 5}, {9.9, 0}, {3, 4}, {-4, 2}})
            steps.push_back(moveTo(point.x, point.y));
        return steps;
    };

    // Idle, over the entities and beside them; drawing a line with the boxes at the cursor; offsetting the line.
    work(wander({remember}));
    work({compare});
    std::vector<Step> drawing = wander({keys("line 2,2 "), remember});
    drawing.insert(drawing.end(), {keysToFocus("3"), moveTo(4, 4), compare, key(Qt::Key_Escape), key(Qt::Key_Escape)});
    work(drawing);
    std::vector<Step> offsetting = wander({keys("offset t "), click(5, 0), remember});
    offsetting.insert(offsetting.end(), {compare, key(Qt::Key_Escape), key(Qt::Key_Escape)});
    work(offsetting);

    // Hovering the grips of the selected circle, and dragging one.
    std::vector<Step> gripping = wander({click(5, 7), remember, moveTo(7, 5)});
    gripping.insert(gripping.end(), {clickToStart(7, 5), moveTo(8, 5.5), moveTo(9, 4), moveTo(6, 6), compare,
                                     key(Qt::Key_Escape), key(Qt::Key_Escape), [] {}});
    work(gripping);
    work({compare});
}

// A tip at the cursor, a hovered grip's or a snap's, stands in for the boxes there; what is typed under it still
// reaches the command, from the first key on.
TEST_F(Drafting, KeepsTheFirstKeyTypedUnderATipAtTheCursor)
{
    // Longer than a grip waits before it counts as hovered.
    constexpr int kHoverRestMs = 700;
    work({keys("line 0,0 10,0  "), keys("circle 20,0 3 ")});

    work({moveTo(5, 5), keysToFocus("chamfer d "), moveTo(20, 3), keysToFocus("4 "), moveTo(20, 3), keysToFocus("6 "),
          key(Qt::Key_Escape)});
    EXPECT_EQ(ACTIVE_DOCUMENT()->GetDatabase()->get(OdVar::CHAMFERA), 4.0) << history();
    EXPECT_EQ(ACTIVE_DOCUMENT()->GetDatabase()->get(OdVar::CHAMFERB), 6.0) << history();

    // Points, with the coordinate boxes shown at each request and, at 0, only once typing starts; the second one
    // is typed into the length box, whose comma turns it into coordinates.
    const auto pointerBoxes = odGetVar(OdVar::DYNPIVIS);
    for (const int shown : {1, 0}) {
        odSetVar(OdVar::DYNPIVIS, shown);
        work({moveTo(5, 5), keysToFocus("line "), moveTo(20, 3), keysToFocus("5,5 "), keysToFocus("7,5 "),
              key(Qt::Key_Escape)});
    }
    odSetVar(OdVar::DYNPIVIS, pointerBoxes);
    const auto typedLine = IsLine({5, 5}, {12, 10});
    EXPECT_THAT(entities(), ElementsAre(_, _, typedLine, typedLine)) << history();

    work({click(5, 0), moveTo(10, 0), rest(kHoverRestMs), keysToFocus("erase ")});
    EXPECT_THAT(entities(), ElementsAre(IsCircle({20, 0}, 3), typedLine, typedLine)) << history();
}

// Keys that reach the command line while a box at the cursor is being typed in, as the random walk sends them: with
// only the dimension boxes on, "5" goes into the length box, and Enter and Escape sent to the command line are that
// box's, which take the length, or give it up and end the command.
TEST_F(Drafting, TakesEnterAndEscapeOnTheCommandLineForTheBoxBeingTyped)
{
    const auto kinds = odGetVar(OdVar::DYNMODE);
    odSetVar(OdVar::DYNMODE, 2);
    work({keys("line 0,0 "), moveTo(8, 0), keys("5"), key(Qt::Key_Return), key(Qt::Key_Escape)});
    work({keys("line 0,0 "), moveTo(0, 8), keys("7"), key(Qt::Key_Escape), key(Qt::Key_Escape)});
    odSetVar(OdVar::DYNMODE, kinds);
    EXPECT_THAT(entities(), ElementsAre(IsLine({0, 0}, {5, 0}))) << history();
}

// A box or a prompt at the cursor keeps only what is meant for its own editing; the rest of the mouse is the
// drawing's, as if the box were not there.
TEST_F(Drafting, TakesClicksAndMovesOverTheBoxesAndThePromptAtTheCursorForTheDrawing)
{
    // Each step looks for its widget when it runs, as the widgets come and go with the requests.
    std::optional<QPoint> over;
    const auto find = [&]<class Widget>(std::function<bool(const Widget&)> wanted) -> Step {
        return [&, wanted] { over = centreOfShown<Widget>(wanted); };
    };
    const auto moveOverIt = [&] {
        return [&] {
            if (over)
                moveOver (*over)();
        };
    };
    const auto clickOnIt = [&] {
        return [&] {
            if (over)
                clickOver (*over)();
        };
    };
    OdGePoint3d cursor;
    std::vector<OdGePoint3d> targets;
    const Step lookAtTheCursor = [&] {
        cursor = ACTIVE_DOCUMENT()->GetInputContext()->GetInputPointManager()->GetCursorPoint();
        if (over)
            targets.push_back(worldAt(*over));
    };

    work({keys("line 0,0 "), moveTo(6, 3), moveTo(7, 3), find(std::function([](const CLuDynamicInputBox& box) {
              return box.inputType() == LuDynamicInputValues::DimAngle;
          })),
          moveOverIt(), lookAtTheCursor, clickOnIt(), key(Qt::Key_Escape)});
    ASSERT_EQ(targets.size(), 1u) << "the line shows its angle in a box";
    EXPECT_THAT(cursor, IsNear(targets[0], 0.05)) << "a move over the box";
    ASSERT_EQ(entities().size(), 1u) << history();
    EXPECT_THAT(entities()[0], IsLine({0, 0}, targets[0], 0.05)) << "a click on the box";

    work(
        {moveTo(12, 2), keysToFocus("circle 10,0 "), moveTo(12, 1), moveTo(12, 2),
         find(std::function([](const CLuCustomInputBox& box) { return box.toPlainText().contains("Specify radius"); })),
         moveOverIt(), lookAtTheCursor, clickOnIt(), [] {}});
    ASSERT_EQ(targets.size(), 2u) << "the radius is asked at the cursor";
    EXPECT_THAT(cursor, IsNear(targets[1], 0.05)) << "a move over the prompt";
    ASSERT_EQ(entities().size(), 2u) << history();
    EXPECT_THAT(entities()[1], IsCircle({10, 0}, targets[1].distanceTo({10, 0, 0}), 0.05)) << "a click on the prompt";
}

TEST_F(Drafting, BringsTheHeadsUpToolBarToAPickAfterAGripEdit)
{
    work({keys("line -15,-5 -5,-5  "), keys("circle 0,0 8 "), click(5.657, 5.657), moveTo(8, 0), clickToStart(8, 0),
          moveTo(9, 0.5), moveTo(9, 0.2), keysToFocus("5"), keyToFocus(Qt::Key_Return), key(Qt::Key_Escape), [] {}});
    ASSERT_THAT(entities(), ElementsAre(_, IsCircle({0, 0}, 5)));
    auto* toolBar = window.findChild<CLuHeadsUpDisplayDlg*>();
    ASSERT_TRUE(toolBar);
    EXPECT_FALSE(toolBar->isVisible()) << "nothing is selected";
    work({moveTo(-10, -4), click(-10, -5), [] {}});
    ASSERT_EQ(ACTIVE_DOCUMENT()->GetSelectionSet()->GetCount(), 1);
    ASSERT_TRUE(toolBar->isVisible());
    const QPoint pick = ACTIVE_DOCUMENT()->GetViewWidget()->mapToGlobal(pixelOf(-10, -5).toPoint());
    EXPECT_LT((toolBar->geometry().center() - pick).manhattanLength(), 400) << "beside the pick";
}

TEST_F(Drafting, LeavesAWaitingCommandForAnotherTab)
{
    // The new drawing starts from the first template that the chooser offers; the keys wait for it.
    dialogs.operate<CLuDlgDwgTemplates>([](CLuDlgDwgTemplates& chooser) {
        chooser.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    work({keys("line 0,0 1,1 "), key(Qt::Key_N, Qt::ControlModifier)});
    work({keys("circle 0,0 "), clickTab("drawings", 0)});
    EXPECT_EQ(tabs("drawings")->count(), 2);
    EXPECT_THAT(entities(), ElementsAre(IsLine({0, 0}, {1, 1})));

    work({keys("circle "), clickTab("layouts", 1), [] {}});
    EXPECT_FALSE(ACTIVE_DOCUMENT()->GetDatabase()->IsModelLayoutActive());
    work({keys("u ")});
    EXPECT_EQ(tabs("layouts")->currentIndex(), 0);
}

TEST_F(Drafting, ClosesADrawingInTheMiddleOfARequest)
{
    dialogs.press(QMessageBox::Discard);
    work({keys("line 0,0 1,1 "), [this] { emit tabs("drawings")->tabCloseRequested(0); }, keys("circle 0,0 1 ")});
    EXPECT_EQ(GetLuSystemServices()->GetDocuments()->GetDocumentCount(), 1);
    EXPECT_EQ(tabs("drawings")->count(), 1);
    EXPECT_THAT(entities(), ElementsAre(IsCircle({0, 0}, 1)));
}

// A drawing closed while a command waits in it closes only once the command has ended: closing the other as well
// before then closes the last two drawings, and the window keeps one to work in.
TEST_F(Drafting, KeepsADrawingWhenTheLastTwoCloseWhileOneStillEndsItsCommand)
{
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* first = ACTIVE_DOCUMENT();
    CLuDocument* second = workbench::newDrawing();
    work({clickTab("drawings", drawingTabOf(first)), keys("circle "), rest(50),
          [&] {
              closeTab(first)();
              EXPECT_TRUE(first->GetCommandState()->IsBusy()) << "the command has yet to end";
              closeTab(second)();
          },
          key(Qt::Key_Escape), [] {}});

    ASSERT_EQ(documents.GetDocumentCount(), 1);
    ASSERT_TRUE(ACTIVE_DOCUMENT());
    EXPECT_EQ(tabs("drawings")->count(), 1);
    work({keys("circle 0,0 1 ")});
    EXPECT_THAT(entities(), ElementsAre(IsCircle({0, 0}, 1))) << "the command line works in the drawing kept";
}

// Closing the drawing in view while another, closed already, still waits for its command to end goes on in one that
// stays open, not in the one that is about to close.
TEST_F(Drafting, GoesOnInADrawingThatStaysWhenTheOneInViewClosesBesideOneStillClosing)
{
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* kept = ACTIVE_DOCUMENT();
    CLuDocument* closing = workbench::newDrawing();
    CLuDocument* inView = workbench::newDrawing();
    work({clickTab("drawings", drawingTabOf(closing)), keys("circle "), rest(50),
          [&] {
              closeTab(closing)();
              EXPECT_TRUE(closing->GetCommandState()->IsBusy()) << "the command has yet to end";
              clickTab("drawings", drawingTabOf(inView))();
              closeTab(inView)();
              EXPECT_EQ(ACTIVE_DOCUMENT(), kept) << "the drawing that stays is the one in view";
          },
          key(Qt::Key_Escape), [] {}});

    ASSERT_EQ(documents.GetDocumentCount(), 1);
    EXPECT_EQ(ACTIVE_DOCUMENT(), kept);
}

TEST_F(Drafting, QuitsOnlyWhenChangesAreSavedOrGivenUp)
{
    const QTemporaryDir folder;
    work({keys("circle 0,0 1 ")});
    dialogs.press(QMessageBox::Cancel);
    EXPECT_FALSE(window.close());

    dialogs.press(QMessageBox::Save);
    dialogs.operate<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(window.close());

    dialogs.press(QMessageBox::Save);
    dialogs.operate<QFileDialog>([&](QFileDialog& dialog) {
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(folder.filePath("kept"));
        static_cast<QDialog&>(dialog).accept();
    });
    EXPECT_TRUE(window.close());
    const TestDrawing kept(CLuDatabase::LoadFile(folder.filePath("kept.dxf")));
    EXPECT_THAT(kept.entities(), ElementsAre(IsCircle({0, 0}, 1)));
}

TEST_F(Drafting, CopiesWithCtrlCInOneDrawingAndPastesWithCtrlVInAnother)
{
    work({keys("circle 0,0 2 "), keys("l -5,-5 5,-5  "), click(2, 0), click(0, -5),
          key(Qt::Key_C, Qt::ControlModifier)});
    ASSERT_THAT(history(), HasSubstr("2 object(s) copied to the clipboard."));
    const CLuDocument* source = ACTIVE_DOCUMENT();

    workbench::newDrawing()->GetActiveView()->ZoomWindow({-20, -10, 0}, {20, 10, 0});
    ASSERT_NE(ACTIVE_DOCUMENT(), source);
    work({key(Qt::Key_V, Qt::ControlModifier), click(0, 0)});
    EXPECT_THAT(entities(), UnorderedElementsAre(IsCircle({5, 5}, 2), IsLine({0, 0}, {10, 0}))) << history();
}

} // namespace
