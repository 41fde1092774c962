#include "kernel/documents/LuCommandLine.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "support/kernel/DialogAnswers.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/TestDrawing.h"
#include "workbench/host/DrawingFiles.h"
#include "workbench/host/Host.h"
#include "workbench/window/MainWindow.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

using namespace testing;

namespace {

/// The window, worked with mouse and key events from the event loop, so that requests really wait.
class Drafting : public Test {
protected:
    using Step = std::function<void()>;

    Drafting()
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // The mouse pointer outlives the window: each test starts with it off the drawing, wherever the last left it.
        QCursor::setPos(window.frameGeometry().bottomRight() + QPoint(1, 1));
        workbench::newDrawing()->GetActiveView()->ZoomWindow({-20, -10, 0}, {20, 10, 0});
    }

    /// Each step is done once the one before has had its effect.
    void work(const std::vector<Step>& steps)
    {
        constexpr int kPauseMs = 5;
        QEventLoop loop;
        std::function<void(std::size_t)> schedule = [&](std::size_t next) {
            QTimer::singleShot(kPauseMs, &loop, [&, next] {
                if (next == steps.size())
                    return loop.quit();
                steps[next]();
                schedule(next + 1);
            });
        };
        schedule(0);
        loop.exec();
    }

    Step keys(const char* text)
    {
        return [this, text] { QTest::keyClicks(window.GetFocusWidget(), text); };
    }

    Step key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        return [=, this] { QTest::keyClick(window.GetFocusWidget(), key, modifiers); };
    }

    /// Where the keyboard is: a value box at the cursor, or else the command line.
    Step keysToFocus(const char* text)
    {
        return [text] {
            for (const char* typed = text; *typed; ++typed)
                QTest::keyClick(QApplication::focusWidget(), *typed);
        };
    }

    Step keyToFocus(Qt::Key key)
    {
        return [key] { QTest::keyClick(QApplication::focusWidget(), key); };
    }

    Step moveTo(double x, double y)
    {
        return [=] {
            const QPointF pixel = ACTIVE_DOCUMENT()->GetActiveView()->WorldToScreen({x, y, 0});
            QTest::mouseMove(ACTIVE_DOCUMENT()->GetViewWidget(), pixel.toPoint());
        };
    }

    /// A click that starts a command, which then waits in a loop of its own while the next steps go on.
    Step clickToStart(double x, double y)
    {
        return [=] {
            QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
            const QPointF pixel = ACTIVE_DOCUMENT()->GetActiveView()->WorldToScreen({x, y, 0});
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
                QCoreApplication::postEvent(view,
                                            new QMouseEvent(type, pixel, QPointF(view->mapToGlobal(pixel.toPoint())),
                                                            Qt::LeftButton, held, Qt::NoModifier));
            }
        };
    }

    Step click(double x, double y)
    {
        return [=] {
            const QPointF pixel = ACTIVE_DOCUMENT()->GetActiveView()->WorldToScreen({x, y, 0});
            QTest::mouseClick(ACTIVE_DOCUMENT()->GetViewWidget(), Qt::LeftButton, {}, pixel.toPoint());
        };
    }

    Step clickTab(const char* bar, int tab)
    {
        return [=, this] {
            QTest::mouseClick(tabs(bar), Qt::LeftButton, {}, tabs(bar)->tabRect(tab).center() - QPoint(10, 0));
        };
    }

    QTabBar* tabs(const char* name) const { return window.findChild<QTabBar*>(name); }
    static std::vector<OdDbEntityPtr> entities() { return TestDrawing(ACTIVE_DOCUMENT()->GetDatabase()).entities(); }

    workbench::Host host;
    workbench::MainWindow window;
    DialogAnswers dialogs;
};

TEST_F(Drafting, DrawsWithAnEndSnapSelectsErasesAndUndoes)
{
    work({keys("line 0,0 10,0  "), keys(" -5,5 "), click(9.9, 0.05), key(Qt::Key_Escape)});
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

TEST_F(Drafting, SwitchesOrthoOnInsideACommandAndKeepsItThroughUndo)
{
    work({keys("line 0,0 "), key(Qt::Key_F8), click(8, 2), key(Qt::Key_Return)});
    EXPECT_THAT(entities(), ElementsAre(IsLine({0, 0}, {8, 0}, 0.05)));
    work({keys("u ")});
    EXPECT_THAT(entities(), IsEmpty());
    EXPECT_TRUE(ACTIVE_DOCUMENT()->GetDatabase()->get(OdVar::ORTHOMODE));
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

TEST_F(Drafting, LeavesAWaitingCommandForAnotherTab)
{
    work({keys("line 0,0 1,1 "), key(Qt::Key_N, Qt::ControlModifier), keys("circle 0,0 "), clickTab("drawings", 0)});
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

} // namespace
