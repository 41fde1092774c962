/*
 * Drives the real main window with Qt's mouse and key events to check that double clicks enter and
 * leave a viewport and that clicks inside draw in its model. A test builds a list of steps and
 * work() runs them in turn; positions are passed as functions, because the view they depend on
 * changes while the steps run. What has to be seen midway is stored in locals by steps of their
 * own and checked after the run.
 */
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/views/LuSheetSpace.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "support/kernel/DialogAnswers.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/ShownWindow.h"
#include "support/sdk/TestDrawing.h"
#include "support/workbench/WindowSteps.h"
#include "workbench/host/DrawingFiles.h"
#include "workbench/host/Host.h"
#include "workbench/window/MainWindow.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

using namespace testing;

namespace {

using Step = WindowStep;

/// The window on the first sheet of a new drawing, whose one floating viewport shows a circle of the model.
class SheetSpaceWindow : public Test {
protected:
    SheetSpaceWindow()
    {
        // The window has to be active before keys are sent, as typed() falls back on the active
        // window when no widget has the focus.
        window.show();
        EXPECT_TRUE(waitUntilActive(window));
        document = workbench::newDrawing();
        TestDrawing(document->GetDatabase()).add(makeCircle({0, 0}, 20));
        view = document->GetViewWidget();
        // Tab 0 is the model, so 1 is the first sheet. The circle is already there when the sheet
        // is first shown, and the longer pause gives the switch time to finish.
        work({[this] { window.findChild<QTabBar*>("layouts")->setCurrentIndex(1); }, pause(20)});
    }

    /// Each step once the one before has had its effect, as a person's next key or click comes.
    void work(const std::vector<Step>& steps) const
    {
        // The callback turns a request left open into a failure and cancels the commands, so
        // nothing keeps waiting for input.
        runWindowSteps(steps, [this] {
            ADD_FAILURE() << "a request still waits";
            document->GetCommandState()->CancelAll();
        });
    }

    static Step pause(int rounds = 4) { return pauseForEvents(rounds); }

    Step doubleClickAt(std::function<QPoint()> where) const
    {
        // The function is captured by value, since the step outlives this call, and is asked for
        // the point only when the step runs.
        return [this, where] {
            const QPoint at = where();
            QTest::mouseMove(view, at);
            // As a person's: the first press and release, then the second press, which Qt reports as a double click.
            QTest::mouseClick(view, Qt::LeftButton, {}, at);
            QTest::mouseDClick(view, Qt::LeftButton, {}, at);
        };
    }

    Step clickAt(std::function<QPoint()> where) const
    {
        return [this, where] {
            const QPoint at = where();
            QTest::mouseMove(view, at);
            QTest::mouseClick(view, Qt::LeftButton, {}, at);
        };
    }

    std::vector<Step> typed(const std::string& text) const
    {
        std::vector<Step> keys;
        for (const char character : text) {
            keys.emplace_back([character] {
                // The focus is looked up at each key press because it can move from one widget to
                // another between keys.
                QWidget* focus =
                    QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
                QTest::keyClick(focus, character);
            });
        }
        return keys;
    }

    OdDbObjectId floating() const
    {
        const auto layout = document->GetDatabase()->currentLayoutId().openAs<OdDbLayout>();
        for (const OdDbObjectId id : layout->getViewportArray()) {
            if (id != layout->overallVportId())
                return id;
        }
        // A null id stands for a sheet without a floating viewport; the test asserts against it
        // before using the id.
        return {};
    }
    QPoint onPaper(const OdGePoint3d& point) const
    {
        return document->GetViewManager()->GetOverallView()->WorldToScreen(point).toPoint();
    }
    // This is right for the model only while a viewport is entered; on the sheet the active view
    // is another one.
    QPoint inModel(const OdGePoint3d& point) const { return document->GetActiveView()->WorldToScreen(point).toPoint(); }
    OdDbObjectId current() const { return LuSheetSpace::CurrentViewport(*document->GetDatabase()); }

    // Members are destroyed in reverse order, so the host outlives the window. The two pointers at
    // the end own nothing.
    workbench::Host host;
    workbench::MainWindow window;
    DialogAnswers dialogs;
    CLuDocument* document = nullptr;
    QWidget* view = nullptr;
};

TEST_F(SheetSpaceWindow, DoubleClicksEnterAViewportAndLeaveItAndClicksInsideDrawInItsModel)
{
    ASSERT_TRUE(floating());
    const auto middle = [this] { return onPaper(floating().openAs<OdDbViewport>()->centerPoint()); };
    // Five paper units left of the frame: a viewport 100 wide centred at x = 50 gives x = -5.
    const auto outside = [this] {
        const OdDbViewportPtr viewport = floating().openAs<OdDbViewport>();
        return onPaper(viewport->centerPoint() - OdGeVector3d(viewport->width() / 2 + 5, 0, 0));
    };
    // The null id and the true flag are values that fail the checks, so a step that never ran
    // cannot pass for success.
    OdDbObjectId entered;
    bool waitingAfterEntering = true;
    std::vector<Step> steps = {doubleClickAt(middle), pause(), [&] {
                                   entered = current();
                                   waitingAfterEntering = document->GetCommandState()->IsBusy();
                               }};
    for (Step& key : typed("line\r"))
        steps.push_back(std::move(key));
    // Both points are worked out after the viewport is entered. Worked out while the list is
    // built, they would go through the sheet's view.
    steps.push_back(clickAt([this] { return inModel({-10, 5, 0}); }));
    steps.push_back(clickAt([this] { return inModel({10, 5, 0}); }));
    // This Enter ends LINE, and the pause lets it finish before the double click outside is sent.
    for (Step& key : typed("\r"))
        steps.push_back(std::move(key));
    steps.push_back(pause());
    steps.push_back(doubleClickAt(outside));
    steps.push_back(pause());
    // It starts as a valid id so that the null expected at the end can only come from the step.
    OdDbObjectId afterLeaving = floating();
    steps.emplace_back([&] { afterLeaving = current(); });
    work(steps);

    EXPECT_EQ(entered, floating());
    EXPECT_FALSE(waitingAfterEntering) << "no selection box waits for a corner";
    const auto model = TestDrawing(document->GetDatabase()).entities();
    ASSERT_EQ(model.size(), 2u);
    const auto line = OdDbLine::cast(model.back());
    ASSERT_TRUE(line);
    // A pixel is a little of the model at this scale.
    EXPECT_THAT(line->startPoint(), IsNear({-10, 5}, 0.5));
    EXPECT_THAT(line->endPoint(), IsNear({10, 5}, 0.5));
    EXPECT_FALSE(afterLeaving);
}

} // namespace
