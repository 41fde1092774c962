/*
 * Drives the dynamic input of the offset and ellipse commands through a real document, with mouse
 * moves and keys played in while a point request waits. A preview tracker works out the offset
 * from the cursor and the system variables, the dynamic-input tracker holds that data, and the
 * offset input shows it in a box or a label. Accepting the box sends a point that answers the
 * waiting request. In most tests the steps call the update by hand after a mouse move, because the
 * dynamic-input tracker is not registered with the document; without that call the box does not
 * reflect the latest cursor position. The ellipse tests read their results back from the same
 * tracker.
 */
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/ellipse/LuDynamicEllipseTracker.h"
#include "dyninput/offset/LuDynamicOffsetTracker.h"
#include "dyninput/offset/LuOffsetInput.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/Matchers.h"

#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>

using namespace LuDynamicInputValues;

namespace {

/// A document with a drawing area and its dynamic input, in which the offset command previews a curve.
class OffsetInput : public DocumentTest {
protected:
    // The order matters: the document gets its view first, the system variables are set before the
    // tracker reads them, and the inputs are created last. A test that changes DYNMODE later has
    // to call updateSystemVariables again. With an OFFSETDIST of -1 the distance follows the
    // cursor; a positive value fixes it.
    OffsetInput()
    {
        area.resize(1280, 800);
        document->SetViewWidget(&area);
        odSetVar(OdVar::DYNMODE, 3);
        odSetVar(OdVar::OFFSETDIST, -1.0);
        tracker.Init(document);
        tracker.updateSystemVariables(document);
        tracker.createInputs(document);
    }
    // Runs while the document of the base fixture still exists, which both calls need. The members
    // are destroyed only after this body.
    ~OffsetInput() override
    {
        tracker.DeInit();
        CLuDynamicInputTracker::eraseTracker(document);
    }

    CLuOffsetInput& input() { return *tracker.offsetInput(); }
    // Gives null until an input box has been made. Steps that use the result directly rely on an
    // update, made by hand or by the registered tracker, having run first.
    CLuDynamicInputBox* box() { return input().inputBoxes().empty() ? nullptr : input().inputBoxes().front(); }
    // Asks for the box's own hidden flag. The drawing area is not on screen in most tests, and
    // isVisible would be false for any child of it, even for a box that the input has shown.
    bool boxShown() { return box() && !box()->isHidden(); }

    /// What the offset input does at an update of the dynamic-input tracker.
    void updateInput()
    {
        // The context is built afresh for each update, so that it takes the view that is active
        // now; the hit-test information is the one the document's input context holds after the
        // last mouse event.
        CLuTrackerContext context(document, document->GetActiveView());
        input().UpdateInputBox(&context, document->GetInputContext()->GetHitTestInfo());
    }

    /// Runs a through-point request with the preview of the curve, as the offset command does.
    std::optional<OdGePoint3d> askThroughPoint(CLuDynamicOffsetTracker& preview, std::vector<UserStep> steps)
    {
        OdGePoint3d answer;
        // Starts as an error, so a command that never gets as far as the request counts as
        // unanswered.
        int result = LuResult::kError;
        runAsCommand(
            [&] {
                // As the offset command does, once it has started.
                preview.startTracker();
                CLuUserIO::Trackers trackers{&preview};
                result =
                    io()->GetPoint("Specify through point", nullptr, nullptr, &answer, nullptr, {}, false, &trackers);
                return result;
            },
            steps);
        // Stopped outside the command, so that this also happens after a cancelled request.
        preview.stopTracker();
        return result == LuResult::kNormal ? std::optional(answer) : std::nullopt;
    }

    // The sixth argument asks for a preview on both sides. The seventh makes a fixed distance
    // appear as a painted label; the circle tests build their trackers directly with false there,
    // to get a box for a fixed distance. It makes no such difference while the distance follows
    // the cursor.
    static CLuDynamicOffsetTracker previewOf(const OdDbCurvePtr& curve, bool bothSides = false)
    {
        return {curve, curve, OdGeMatrix3d::kIdentity, 0, true, bothSides, true, 1, 1};
    }

    // Returns its argument, so that a curve can be made, added to the drawing and passed to a
    // preview in one expression.
    OdDbCurvePtr appended(const OdDbCurvePtr& curve)
    {
        database()->AppendToActiveBlock(curve);
        return curve;
    }

    /// Types into the distance box and presses Return.
    UserStep typeDistance(const char* text)
    {
        // The step runs later and keeps only the pointer, so the text must live at least as long
        // as the steps; the callers pass string literals.
        return [this, text] {
            updateInput();
            ASSERT_TRUE(boxShown());
            // As the user types it: the box does not format it.
            box()->setText(text);
            // Setting the text does not by itself mark it as the user's. The state has to be set
            // too, as real typing would do.
            box()->setState(Typed);
            // The acceptance must report an answer at once; the waiting request then picks it up
            // after the step.
            EXPECT_EQ(input().accept(), CLuInputBase::kAnswered);
        };
    }

    QWidget area;
    // Declared after the area, so it is destroyed before the widget that its boxes are placed on.
    CLuDynamicInputTracker tracker;
};

TEST_F(OffsetInput, ATypedDistanceAnswersWithThePointAtThatDistanceOnTheCursorsSide)
{
    // The line lies on the x axis, so the cursor at (4, 1) is at distance 1 and its foot on the
    // line is (4, 0). Typing 2.5 moves the answer from that foot to (4, 2.5).
    CLuDynamicOffsetTracker preview = previewOf(appended(makeLine({0, 0}, {10, 0})));
    std::string shown;
    const auto answer = askThroughPoint(preview, {moveTo({4, 1}),
                                                  [&] {
                                                      updateInput();
                                                      ASSERT_TRUE(boxShown());
                                                      // Copied out here, because the box is shown for the
                                                      // pending request only and the check comes after it.
                                                      shown = box()->textString().toStdString();
                                                  },
                                                  [&] {
                                                      typeDistance("2.5")();
                                                      // Later previews do not change the answer.
                                                      EXPECT_TRUE(input().isAccepted());
                                                      // Offers a distance of 9 after the acceptance. The
                                                      // tracker must keep 2.5, or a preview made between
                                                      // the acceptance and the reading of the answer could
                                                      // move the point.
                                                      tracker.setOffsetData({}, {}, 9, false, false, true);
                                                      OdGePoint3d middle, onOffset;
                                                      double distance = 0;
                                                      bool a, b, c;
                                                      tracker.getOffsetData(middle, onOffset, distance, a, b, c);
                                                      EXPECT_EQ(distance, 2.5);
                                                  }});
    EXPECT_EQ(shown, "1.0000");
    ASSERT_TRUE(answer);
    EXPECT_THAT(*answer, IsNear({4, 2.5}));

    // Below the line the box shows the distance without its sign.
    CLuDynamicOffsetTracker again = previewOf(appended(makeLine({0, 0}, {10, 0})));
    // The typed number is a magnitude and the side comes from the cursor: at y = -1.5, typing 3
    // gives y = -3.
    const auto below = askThroughPoint(again, {moveTo({4, -1.5}), typeDistance("3")});
    ASSERT_TRUE(below);
    EXPECT_THAT(*below, IsNear({4, -3}));
}

TEST_F(OffsetInput, KeysTypedIntoTheBoxAtTheCursorAnswerTheRequest)
{
    // The dynamic-input tracker follows the document's events, as in the window.
    document->GetInputContext()->AddTracker(&tracker);
    // Takes the tracker out again even when an assertion leaves the test early. Otherwise the
    // document would still refer to a tracker that the fixture is about to destroy.
    const auto removed = qScopeGuard([&] { document->GetInputContext()->RemoveTracker(&tracker); });
    CLuDynamicOffsetTracker preview = previewOf(appended(makeLine({0, 0}, {10, 0})));
    const auto answer = askThroughPoint(preview, {moveTo({4, 1}), [&] {
                                                      ASSERT_TRUE(boxShown());
                                                      EXPECT_EQ(box()->textString(), "1.0000");
                                                      // The box already holds "1.0000". With everything
                                                      // selected, the first key replaces it instead of
                                                      // being inserted into it.
                                                      box()->selectAll();
                                                      QTest::keyClicks(box(), "2.5");
                                                      QTest::keyClick(box(), Qt::Key_Return);
                                                  }});
    ASSERT_TRUE(answer);
    EXPECT_THAT(*answer, IsNear({4, 2.5}));
}

TEST_F(OffsetInput, TheBoxStandsInTheMiddleOfTheGapUnlessTheCursorIsThere)
{
    // The placement depends on where the real mouse cursor is over the area, so here the area is
    // put on the screen.
    area.show();
    CLuDynamicOffsetTracker preview = previewOf(appended(makeLine({-10, 0}, {10, 0})));
    // The line is at y = 0 and the cursor of the request at y = 4, so the middle of the gap is (4,
    // 2).
    const QPoint gap = pixelOf({4, 2}).toPoint();
    QRect placed, underCursor;
    QPoint beside;
    askThroughPoint(preview, {moveTo({4, 4}),
                              [&] {
                                  // Parks the real cursor well away from the gap, so that it does
                                  // not push the box aside in the first placement.
                                  QCursor::setPos(area.mapToGlobal(pixelOf({4, 8}).toPoint()));
                                  updateInput();
                                  placed = box()->geometry();
                                  QCursor::setPos(area.mapToGlobal(gap));
                                  updateInput();
                                  underCursor = box()->geometry();
                                  QPoint prompt;
                                  // Worked out in the step, while the prompt still stands. With a
                                  // prompt at (500, 300) the box is expected at (510, 280);
                                  // without one it goes 10 pixels right and down of the cursor.
                                  beside = (tracker.getPromptLocation(prompt) ? prompt - QPoint(0, 30) : gap) +
                                           QPoint(10, 10);
                              },
                              "^C"});
    // Allows for rounding to whole pixels when a box is centred on a point.
    EXPECT_LE((placed.center() - gap).manhattanLength(), 2);
    // Beside the prompt, or the cursor when there is none.
    EXPECT_EQ(underCursor.topLeft(), beside);
    EXPECT_FALSE(underCursor.contains(gap));
}

TEST_F(OffsetInput, TheBoxGoesWhenTheMouseLeavesTheDrawingArea)
{
    CLuDynamicOffsetTracker preview = previewOf(appended(makeLine({0, 0}, {10, 0})));
    // Both flags start with the value that would fail the test, so a step that never runs cannot
    // pass unnoticed.
    bool shownInside = false, shownOutside = true;
    askThroughPoint(preview, {moveTo({4, 1}),
                              [&] {
                                  updateInput();
                                  shownInside = boxShown();
                                  // Tells the input context that the mouse has left. The box
                                  // reacts at the next update, not at this call.
                                  document->GetInputContext()->ProcessLeave();
                                  updateInput();
                                  shownOutside = boxShown();
                              },
                              "^C"});
    EXPECT_TRUE(shownInside);
    EXPECT_FALSE(shownOutside);
}

TEST_F(OffsetInput, TheAnswerIsInTheUsersCoordinatesAndKeepsTheTypedDigits)
{
    CLuView* view = document->GetActiveView();
    // With the user's origin at (10, 3), the world point (4, 2.375) reads (-6, -0.625) in user
    // coordinates. An answer that mixes up the two systems would land far from the expected point.
    view->queryX<OdAbstractViewPE>()->setUcs(view, {OdGePoint3d(10, 3, 0)});
    // With no decimals, 2.375 would be displayed as 2. The expected answer therefore shows that
    // the typed value is used and not its formatted display.
    database()->set(OdVar::LUPREC, std::int16_t(0));
    CLuDynamicOffsetTracker preview = previewOf(appended(makeLine({0, 0}, {10, 0})));
    const auto answer = askThroughPoint(preview, {moveTo({4, 1}), typeDistance("2.375")});
    ASSERT_TRUE(answer);
    EXPECT_THAT(*answer, IsNear({4, 2.375}));
}

TEST_F(OffsetInput, UnreadableTextMarksTheBoxAndSendsNothing)
{
    CLuDynamicOffsetTracker preview = previewOf(appended(makeLine({0, 0}, {10, 0})));
    const auto answer = askThroughPoint(preview, {moveTo({4, 1}),
                                                  [&] {
                                                      updateInput();
                                                      box()->setText("two");
                                                      box()->setState(Typed);
                                                      input().accept();
                                                      EXPECT_EQ(box()->state(), Invalid);
                                                      // Nothing has been queued, so the request is still
                                                      // waiting and the last step has to cancel it. That
                                                      // is why no answer comes back.
                                                      EXPECT_EQ(document->GetInputQueue()->GetSize(), 0);
                                                      EXPECT_FALSE(input().isAccepted());
                                                  },
                                                  "^C"});
    EXPECT_FALSE(answer);
}

TEST_F(OffsetInput, ThePreviewShowsTheOffsetCurveAndAConnectorFromTheCurve)
{
    CLuDynamicOffsetTracker preview = previewOf(appended(makeLine({0, 0}, {10, 0})));
    // Taken after the line has been added, so that the line belongs to both snapshots.
    const DrawingSnapshot before = drawing.snapshot();
    QImage shown;
    // The picture is taken with the cursor at (4, 2). The later move to the other side makes the
    // preview build a new offset before the drawing is compared.
    askThroughPoint(preview, {moveTo({4, 2}), [&] { shown = screenshot(); }, moveTo({6, -3}), "^C"});
    // Previewing changes nothing in the drawing.
    EXPECT_EQ(drawing.snapshot(), before);
    // The point (4, 8) lies clear of the line, the offset curve and the connector, so its colour
    // serves as the background. The offset curve runs at y = 2 and is met at (8, 2).
    const QColor background = shown.pixelColor(pixelOf({4, 8}).toPoint());
    EXPECT_NE(shown.pixelColor(pixelOf({8, 2}).toPoint()), background);
    // The connector is grey whatever the curve's colour.
    EXPECT_EQ(shown.pixelColor(pixelOf({4, 1}).toPoint()), QColor(127, 127, 127));
    // Also between the two curves, but away from the connector at x = 4: the gap itself is not
    // filled.
    EXPECT_EQ(shown.pixelColor(pixelOf({8, 1}).toPoint()), background);
}

// Pointer input alone (DYNMODE 1) is enough for the preview; with dynamic input off there is none.
TEST_F(OffsetInput, ThePreviewNeedsOnlySomeDynamicInput)
{
    const std::pair<int, bool> modes[] = {{0, false}, {1, true}, {2, true}};
    for (const auto& [mode, previewed] : modes) {
        odSetVar(OdVar::DYNMODE, mode);
        // The tracker works with the values it has read, so a new DYNMODE counts only after this
        // call.
        tracker.updateSystemVariables(document);
        CLuDynamicOffsetTracker preview = previewOf(appended(makeLine({0, 0}, {10, 0})));
        bool made = false;
        askThroughPoint(preview, {moveTo({4, 2}), [&] { made = !preview.entities().empty(); }, "^C"});
        EXPECT_EQ(made, previewed) << "DYNMODE " << mode;
    }
}

// A distance typed before the focus went to another window is still there when the box is placed again.
TEST_F(OffsetInput, ATypedDistanceComesBackAfterTheFocusWasAway)
{
    CLuDynamicOffsetTracker preview = previewOf(appended(makeLine({0, 0}, {10, 0})));
    askThroughPoint(preview, {moveTo({4, 2}),
                              [&] {
                                  updateInput();
                                  box()->setText("2.5");
                                  box()->setState(Typed);
                                  tracker.saveState();
                                  // Leaves the box as it would be once the typing is forgotten.
                                  // The cursor is at distance 2, so without the saved state the
                                  // next update would show 2 instead of the typed 2.5.
                                  box()->setState(Live);
                                  updateInput();
                                  // The restored value is formatted like any other the box shows,
                                  // which is why the text differs from the one set above.
                                  EXPECT_EQ(box()->textString(), "2.5000");
                                  EXPECT_EQ(box()->state(), Typed);
                              },
                              "^C"});
}

TEST_F(OffsetInput, AnInwardOffsetOfACirclePastItsCentreShowsNothing)
{
    // An inward offset takes the distance from the radius: 1 - 1.5 = -0.5 leaves no circle to
    // draw. The preview still reports the distance, negative because the cursor is inside, but has
    // no entities and gets no box.
    odSetVar(OdVar::OFFSETDIST, 1.5);
    CLuDynamicOffsetTracker preview = previewOf(appended(makeCircle({0, 0}, 1)));
    askThroughPoint(preview, {moveTo({0.2, 0.1}),
                              [&] {
                                  updateInput();
                                  EXPECT_FALSE(boxShown());
                                  EXPECT_TRUE(preview.entities().empty());
                                  EXPECT_LT(preview.distance(), -1);
                              },
                              "^C"});

    // Here 1 - 0.5 leaves a circle of radius 0.5, so the box appears. It shows the distance
    // without its sign.
    odSetVar(OdVar::OFFSETDIST, 0.5);
    const OdDbCurvePtr circle = appended(makeCircle({0, 0}, 1));
    CLuDynamicOffsetTracker inside(circle, circle, OdGeMatrix3d::kIdentity, 0, true, false, false, 1, 1);
    std::string shown;
    askThroughPoint(inside, {moveTo({0.2, 0.1}),
                             [&] {
                                 updateInput();
                                 ASSERT_TRUE(boxShown());
                                 shown = box()->textString().toStdString();
                             },
                             "^C"});
    EXPECT_EQ(shown, "0.5000");

    // Coming in from outside, the box of the outward offset does not stay behind, nor answer for it.
    odSetVar(OdVar::OFFSETDIST, 1.5);
    const OdDbCurvePtr ring = appended(makeCircle({0, 0}, 1));
    // At (3, 0) the offset goes outward to a radius of 2.5 and has a box. Moving inside turns it
    // into the impossible inward offset, within the same request and with the same tracker.
    CLuDynamicOffsetTracker across(ring, ring, OdGeMatrix3d::kIdentity, 0, true, false, false, 1, 1);
    bool shownOutside = false, shownInside = true;
    askThroughPoint(across, {moveTo({3, 0}),
                             [&] {
                                 updateInput();
                                 shownOutside = boxShown();
                             },
                             moveTo({0.2, 0.1}),
                             [&] {
                                 updateInput();
                                 shownInside = boxShown();
                                 // Accepting must do nothing now, or the distance left from the
                                 // outward offset would answer for a curve that does not exist.
                                 input().accept();
                                 EXPECT_EQ(document->GetInputQueue()->GetSize(), 0);
                             },
                             "^C"});
    EXPECT_TRUE(shownOutside);
    EXPECT_FALSE(shownInside);
}

TEST_F(OffsetInput, AFixedDistanceIsPaintedAsALabelWhenTheCommandAsksForOne)
{
    odSetVar(OdVar::OFFSETDIST, 2.0);
    // The cursor will be at y = 3, but the fixed distance puts the offset curve at y = 2. The
    // middle of the gap is therefore at y = 1 and does not follow the cursor.
    CLuDynamicOffsetTracker preview = previewOf(appended(makeLine({-10, 0}, {10, 0})));
    // Paints onto an image with the size of the drawing area, so that the pixels given by pixelOf
    // can be looked up in it directly.
    const auto paint = [&] {
        QImage image(1280, 800, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CLuTrackerContext context(document, document->GetActiveView(), &painter);
        input().DrawInputBox(&context, document->GetInputContext()->GetHitTestInfo());
        return image;
    };
    QImage labelled;
    askThroughPoint(preview, {moveTo({4, 3}),
                              [&] {
                                  updateInput();
                                  EXPECT_FALSE(boxShown());
                                  // Painted within the step, because the label belongs to the
                                  // pending request and to the data of the update just made.
                                  labelled = paint();
                              },
                              "^C"});
    // The label stands in the middle of the gap, at (4, 1).
    const QPoint middle = pixelOf({4, 1}).toPoint();
    EXPECT_NE(labelled.pixelColor(middle), QColor(Qt::white));
    EXPECT_EQ(labelled.pixelColor(middle + QPoint(0, 200)), QColor(Qt::white));
}

TEST_F(OffsetInput, TheDistanceFollowsTheCursorOrTheFixedDistanceOnEitherSide)
{
    const OdDbCurvePtr line = appended(makeLine({0, 0}, {10, 0}));
    CLuDynamicOffsetTracker preview = previewOf(line, true);
    // Kept only to compare addresses: the same address after the next move means that the entity
    // was kept and not built again.
    const OdDbEntity* first = nullptr;
    askThroughPoint(preview,
                    {moveTo({4, 1}),
                     [&] {
                         EXPECT_NEAR(preview.distance(), 1, 1e-9);
                         ASSERT_EQ(preview.entities().size(), 1);
                         first = preview.entities()[0].get();
                         // Both sides are previewed, each at its own distance.
                         ASSERT_EQ(preview.oppositeEntities().size(), 1);
                         // The opposite side lies at distance -1, so its line starts at (0, -1).
                         EXPECT_THAT(OdDbLine::cast(preview.oppositeEntities()[0])->startPoint(), IsNear({0, -1}));
                     },
                     moveTo({7, 1}),
                     [&] {
                         // Along the curve at the same distance, the offset is not made again.
                         EXPECT_EQ(preview.entities()[0].get(), first);
                     },
                     moveTo({4, -1}), [&] { EXPECT_NEAR(preview.distance(), -1, 1e-9); }, "^C"});

    odSetVar(OdVar::OFFSETDIST, 2.0);
    CLuDynamicOffsetTracker fixed = previewOf(line);
    // The cursor only chooses the side. At y = 0.3 the distance is 2 and at y = -5 it is -2,
    // however near or far the cursor is.
    askThroughPoint(fixed, {moveTo({4, 0.3}), [&] { EXPECT_NEAR(fixed.distance(), 2, 1e-9); }, moveTo({4, -5}),
                            [&] { EXPECT_NEAR(fixed.distance(), -2, 1e-9); }, "^C"});
}

TEST_F(OffsetInput, ABlankRoutedToTheInputAcceptsTheShownDistance)
{
    CLuDynamicOffsetTracker preview = previewOf(appended(makeLine({0, 0}, {10, 0})));
    const auto answer = askThroughPoint(preview, {moveTo({4, 1.5}), [&] {
                                                      updateInput();
                                                      QKeyEvent letter(QEvent::KeyPress, Qt::Key_T, {}, "T");
                                                      // The input takes the letter but does not put it
                                                      // into the distance box; it asks for keyword entry
                                                      // through a flag on the tracker.
                                                      EXPECT_TRUE(input().processEvent(&letter));
                                                      EXPECT_TRUE(tracker.GetSwitchToKeywordInput());
                                                      // Lowered by hand, so that the blank that follows is
                                                      // judged as a key for the distance box and not in
                                                      // the middle of a switch to keywords.
                                                      tracker.SetSwitchToKeywordInput(false);
                                                      QKeyEvent blank(QEvent::KeyPress, Qt::Key_Space, {}, " ");
                                                      // Nothing has been typed, so the blank accepts the
                                                      // distance that follows the cursor, 1.5, and the
                                                      // answer is (4, 1.5).
                                                      EXPECT_TRUE(input().processEvent(&blank));
                                                  }});
    ASSERT_TRUE(answer);
    EXPECT_THAT(*answer, IsNear({4, 1.5}));
}

// A keyword of the request typed into the distance box goes on as keyword entry, with what was typed; a distance
// stays in the box.
TEST_F(OffsetInput, AKeywordTypedIntoTheDistanceBoxGoesOnAsKeywordEntry)
{
    CLuDynamicOffsetTracker preview = previewOf(appended(makeLine({0, 0}, {10, 0})));
    std::vector<std::pair<bool, QString>> seen;
    // Runs its own command instead of the shared helper, because the request needs keywords, and
    // these have to be set before GetPoint starts.
    runAsCommand(
        [&] {
            preview.startTracker();
            CLuUserIO::Trackers trackers{&preview};
            io()->SetKeywords(0, CLuKeywordArray{"Exit", "Undo"});
            OdGePoint3d answer;
            return io()->GetPoint("Specify through point [Exit/Undo]", nullptr, nullptr, &answer, nullptr, {}, false,
                                  &trackers);
        },
        {moveTo({4, 1}),
         [&] {
             updateInput();
             ASSERT_TRUE(boxShown());
             for (const char* typed : {"3", "Exit"}) {
                 box()->setText(typed);
                 box()->setState(Typed);
                 // Decides by the text in the box: "3" reads as a distance and stays, while "Exit"
                 // matches a keyword of the request and raises the flag.
                 input().updateInputForKeyword();
                 const CLuPointerInput* pointer = tracker.pointerInput();
                 // Records the flag together with the text that arrived in the pointer input. An
                 // input that is absent or has no box counts as empty text.
                 seen.emplace_back(tracker.GetSwitchToKeywordInput(),
                                   pointer && !pointer->boxes().empty() ? pointer->boxes().front()->text() : "");
                 // The flag stays up until it is cleared, and would otherwise spoil the next pass.
                 tracker.SetSwitchToKeywordInput(false);
             }
         },
         "^C"});
    preview.stopTracker();
    // Guards the indexing below, and fails when the step ended before both texts had been tried.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].first) << "a distance";
    EXPECT_TRUE(seen[1].first) << "a keyword";
    EXPECT_EQ(seen[1].second, "Exit");
}

TEST_F(OffsetInput, MarkersSwitchToCoordinateEntry)
{
    CLuDynamicOffsetTracker preview = previewOf(appended(makeLine({0, 0}, {10, 0})));
    const std::pair<int, CLuPointerInput::PointerType> markers[] = {{Qt::Key_NumberSign, CLuPointerInput::kAbsolute},
                                                                    {Qt::Key_At, CLuPointerInput::kRelative},
                                                                    {Qt::Key_Asterisk, CLuPointerInput::kWorld}};
    askThroughPoint(preview, {moveTo({4, 1}),
                              [&] {
                                  for (const auto& [key, pointerType] : markers) {
                                      // Taking a marker hides the box, so it has to be brought
                                      // back before the next one is tried.
                                      updateInput();
                                      // True means that the input has taken the key, which then
                                      // does not reach the box as text.
                                      EXPECT_TRUE(input().validateInputBoxKey(nullptr, key));
                                      EXPECT_TRUE(tracker.GetSwitchToPointerInput());
                                      EXPECT_EQ(tracker.GetPointerInputPrefix(), pointerType);
                                      EXPECT_FALSE(boxShown());
                                      tracker.SetSwitchToPointerInput(false);
                                  }
                                  // Other keys are the box's.
                                  updateInput();
                                  EXPECT_FALSE(input().validateInputBoxKey(nullptr, Qt::Key_5));
                              },
                              "^C"});
}

TEST_F(OffsetInput, ACommaOrALessThanAfterATypedDistanceSwitchesToCoordinatesOrPolarEntry)
{
    CLuDynamicOffsetTracker preview = previewOf(appended(makeLine({0, 0}, {10, 0})));
    // Puts the box into the state after a typed 5 and then offers it a key. The box is shown
    // explicitly, as the switch made by an earlier key hides it.
    const auto typedThen = [&](int key) {
        updateInput();
        box()->setVisible(true);
        box()->setText("5");
        box()->setState(Typed);
        return input().validateInputBoxKey(nullptr, key);
    };
    askThroughPoint(preview, {moveTo({4, 1}),
                              [&] {
                                  updateInput();
                                  // Nothing typed yet: the separator is the box's.
                                  EXPECT_FALSE(input().validateInputBoxKey(nullptr, Qt::Key_Comma));
                                  EXPECT_TRUE(typedThen(Qt::Key_Comma));
                                  EXPECT_TRUE(tracker.GetSwitchToPointerInput());
                                  EXPECT_FALSE(boxShown());
                                  tracker.SetSwitchToPointerInput(false);
                                  // The typed 5 becomes the length of a polar entry, so a
                                  // different flag is raised than for the comma.
                                  EXPECT_TRUE(typedThen(Qt::Key_Less));
                                  EXPECT_TRUE(tracker.GetSwitchToPolarInput());
                              },
                              "^C"});
}

TEST_F(OffsetInput, SavedStatesAreRestoredOnlyOneForOne)
{
    CLuDynamicOffsetTracker preview = previewOf(appended(makeLine({0, 0}, {10, 0})));
    askThroughPoint(preview, {moveTo({4, 1}),
                              [&] {
                                  updateInput();
                                  std::vector<CLuDynamicInputSettings> saved = input().getInputBoxes();
                                  ASSERT_EQ(saved.size(), 1);
                                  saved[0].setTextString("7");
                                  saved[0].setStateBeforeFocusOut(Typed);
                                  // Two states for one box cannot be matched up, so the whole list
                                  // is ignored and the box keeps the distance of the cursor.
                                  input().updateState({saved[0], saved[0]});
                                  EXPECT_EQ(box()->textString(), "1.0000");
                                  // The same state alone fits the single box and is restored with
                                  // its text, formatted to "7.0000", and its typed state.
                                  input().updateState(saved);
                                  EXPECT_EQ(box()->textString(), "7.0000");
                                  EXPECT_EQ(box()->state(), Typed);
                              },
                              "^C"});
}

// The distance box is made again in place of the old one, and goes with its input: none is left on the view to send
// keys to an input that is no more. Without a view there is none.
TEST_F(OffsetInput, ItsBoxNeedsAViewIsMadeAgainInPlaceOfTheOldOneAndGoesWithTheInput)
{
    // An input of the test's own instead of the tracker's, so that the test decides when it is
    // destroyed.
    auto own = std::make_unique<CLuOffsetInput>(&tracker);
    own->CreateInputBox(document);
    // The document is given first; the box itself is made when the type asks for one.
    own->setOffsetType(CLuOffsetInput::kDistanceBox);
    ASSERT_EQ(own->inputBoxes().size(), 1U);
    // A QPointer becomes null when its widget is destroyed. It thus shows that the old box is
    // really gone, not merely hidden or dropped from the list.
    const QPointer<CLuDynamicInputBox> first = own->inputBoxes().front();
    // The type does not change in the next call, so the box is made again only because an update
    // is forced.
    own->setForceUpdate(true);
    own->setOffsetType(CLuOffsetInput::kDistanceBox);
    ASSERT_EQ(own->inputBoxes().size(), 1U);
    EXPECT_FALSE(first);

    const QPointer<CLuDynamicInputBox> second = own->inputBoxes().front();
    own.reset();
    // Checked right after the reset with no event loop in between: the box must go together with
    // its input and not at some later time.
    EXPECT_FALSE(second);

    // A document without a view, as one that closes, has no place for a box.
    document->SetViewWidget(nullptr);
    CLuOffsetInput viewless(&tracker);
    viewless.CreateInputBox(document);
    viewless.setOffsetType(CLuOffsetInput::kDistanceBox);
    EXPECT_TRUE(viewless.inputBoxes().empty());
    // Gives the document its view back, so that the fixture is torn down in the state its
    // constructor set up.
    document->SetViewWidget(&area);
}

// Without a box being typed in, no key is the offset input's: a marker goes on to the pointer input or the command
// line.
TEST_F(OffsetInput, AKeyIsNotTakenWhenNoBoxIsTypedIn)
{
    // No type is set, so this input has no box, and the marker that would otherwise switch to
    // coordinate entry is left for others.
    CLuOffsetInput own(&tracker);
    own.CreateInputBox(document);
    EXPECT_FALSE(own.validateInputBoxKey(nullptr, Qt::Key_NumberSign));
    EXPECT_FALSE(tracker.GetSwitchToPointerInput());
}

/// An ellipse whose first axis runs from the origin to (0, 4).
class DynamicEllipse : public OffsetInput {
protected:
    DynamicEllipse() : ellipse({0, 0, 0}, {0, 4, 0}, {0, 4, 0}) {}

    // The mouse move is played first, so that the document knows the new position; the ellipse is
    // then updated directly, outside any command. The tracker of the fixture is not passed in, yet
    // the tests find the results in it.
    void moveCursor(const TestPoint& to)
    {
        play({moveTo(to)});
        CLuTrackerContext context(document, document->GetActiveView());
        CLuHitTestInfo hit(document, {});
        ellipse.Update(&context, &hit);
    }

    CLuDynamicEllipseTracker ellipse;
};

TEST_F(DynamicEllipse, TheOtherAxisFollowsTheCursor)
{
    OdGePoint3d centre, axisEnd;
    OdGeVector3d axis;

    // Twice as far as the first axis: that one is the minor axis.
    moveCursor({8, 0});
    EXPECT_TRUE(tracker.IsInsideEllipseCommand());
    // The first axis is 4 long and the cursor is 8 away, so the ratio of minor to major axis is 4
    // / 8 = 0.5.
    EXPECT_NEAR(ellipse.ellipse()->radiusRatio(), 0.5, 1e-12);
    tracker.getEllipseData(centre, axisEnd, axis);
    // The matcher compares points, so vectors are added to the origin first. Direction and sign
    // count as well as length.
    EXPECT_THAT(OdGePoint3d::kOrigin + (axisEnd - centre), IsNear(TestPoint(8, 0, 0)));
    EXPECT_THAT(OdGePoint3d::kOrigin + axis, IsNear(TestPoint(-8, 0, 0)));

    // Nearer: the first axis is the major one, and the ratio is inverted.
    moveCursor({2, 0});
    // The same number from the inverse division: the cursor is now 2 away and the first axis is
    // the longer one, 2 / 4 = 0.5.
    EXPECT_NEAR(ellipse.ellipse()->radiusRatio(), 0.5, 1e-12);
    tracker.getEllipseData(centre, axisEnd, axis);
    EXPECT_THAT(OdGePoint3d::kOrigin + axis, IsNear(TestPoint(2, 0, 0)));

    // On the centre nothing changes.
    moveCursor({0, 0});
    tracker.getEllipseData(centre, axisEnd, axis);
    // An axis of length zero makes no ellipse, so the tracker keeps what the cursor at (2, 0) gave
    // it.
    EXPECT_THAT(OdGePoint3d::kOrigin + axis, IsNear(TestPoint(2, 0, 0)));

    // Stopping also ends the ellipse state in the dynamic-input tracker, which the first update
    // had switched on.
    ellipse.stopTracker();
    EXPECT_FALSE(tracker.IsInsideEllipseCommand());
}

TEST_F(DynamicEllipse, AFirstAxisThatMakesNoEllipseLeavesTheDataAlone)
{
    // Gives the tracker known data, an axis of (-8, 0, 0), so that any change made by the cases
    // below can be seen.
    moveCursor({8, 0});
    const struct {
        TestPoint axisEnd;
        // The first case has an axis without length; the second has one along z, at right angles
        // to the plane the cursor moves in.
        OdGeVector3d direction;
    } cases[] = {{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 4}, {0, 0, 4}}};
    for (const auto& c : cases) {
        CLuDynamicEllipseTracker degenerate(OdGePoint3d::kOrigin, c.axisEnd, c.direction);
        CLuTrackerContext context(document, document->GetActiveView());
        CLuHitTestInfo hit(document, {});
        // Neither case may throw, since the update runs on mouse moves.
        EXPECT_NO_THROW(degenerate.Update(&context, &hit));
        OdGePoint3d centre, axisEnd;
        OdGeVector3d axis;
        tracker.getEllipseData(centre, axisEnd, axis);
        EXPECT_THAT(OdGePoint3d::kOrigin + axis, IsNear(TestPoint(-8, 0, 0)));
    }
}

} // namespace
