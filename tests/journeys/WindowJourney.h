#pragma once

#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/headsup/LuHeadsUpDisplayDlg.h"
#include "dyninput/prompt/LuCustomInputBox.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/kernel/DialogAnswers.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/ShownWindow.h"
#include "support/sdk/TestDrawing.h"
#include "workbench/host/DrawingFiles.h"
#include "workbench/host/Host.h"
#include "workbench/window/MainWindow.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gmock/gmock.h>

/// The window, worked with mouse and key events from the event loop, so that requests really wait.
class WindowJourney : public testing::Test {
protected:
    using Step = std::function<void()>;

    WindowJourney()
    {
        window.show();
        EXPECT_TRUE(waitUntilActive(window));
        // The mouse pointer outlives the window: each test starts with it off the drawing, wherever the last left it.
        QCursor::setPos(window.frameGeometry().bottomRight() + QPoint(1, 1));
        workbench::newDrawing()->GetActiveView()->ZoomWindow({-20, -10, 0}, {20, 10, 0});
    }

    /// Each step is done once the one before has had its effect. A request that still waits long after the last
    /// step fails the test and is cancelled, so that the loop in which it waits can end.
    void work(const std::vector<Step>& steps)
    {
        constexpr int kPauseMs = 5;
        constexpr int kGiveUpMs = 20000;
        QEventLoop loop;
        std::function<void(std::size_t)> schedule = [&](std::size_t next) {
            QTimer::singleShot(kPauseMs, &loop, [&, next] {
                if (next == steps.size())
                    return loop.quit();
                steps[next]();
                schedule(next + 1);
            });
        };
        QTimer giveUp;
        giveUp.callOnTimeout([&] {
            if (giveUp.interval() == kGiveUpMs)
                ADD_FAILURE() << "a request still waits: " << history();
            giveUp.setInterval(kPauseMs);
            QTest::keyClick(window.GetFocusWidget(), Qt::Key_Escape);
        });
        giveUp.start(kGiveUpMs);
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

    /// Where the keyboard is: a value box at the cursor, or else the command line; or a window of its own, such as
    /// the heads-up tool bar, that holds the keyboard with no widget in it focused.
    Step keysToFocus(const char* text)
    {
        return [text] {
            for (const char* typed = text; *typed; ++typed) {
                QWidget* focus =
                    QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
                if (!focus)
                    return ADD_FAILURE() << "nothing takes the keys";
                QTest::keyClick(focus, *typed);
            }
        };
    }

    Step keyToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        return [=] { QTest::keyClick(QApplication::focusWidget(), key, modifiers); };
    }

    /// Time for what waits for the cursor to rest, such as a hovered grip.
    static Step rest(int ms)
    {
        return [ms] { QTest::qWait(ms); };
    }

    /// Where the world point (x, y) lies in the active drawing's view.
    static QPointF pixelOf(double x, double y) { return ACTIVE_DOCUMENT()->GetActiveView()->WorldToScreen({x, y, 0}); }

    Step moveTo(double x, double y)
    {
        return [=] { QTest::mouseMove(ACTIVE_DOCUMENT()->GetViewWidget(), pixelOf(x, y).toPoint()); };
    }

    /// The mouse pointer itself, which a window asks for where it is, and which events sent to a widget leave alone.
    Step pointAt(double x, double y)
    {
        return [=] { QCursor::setPos(ACTIVE_DOCUMENT()->GetViewWidget()->mapToGlobal(pixelOf(x, y).toPoint())); };
    }

    /// A click that starts a command, which then waits in a loop of its own while the next steps go on.
    Step clickToStart(double x, double y)
    {
        return [=] {
            QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
            const QPointF pixel = pixelOf(x, y);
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
        return
            [=] { QTest::mouseClick(ACTIVE_DOCUMENT()->GetViewWidget(), Qt::LeftButton, {}, pixelOf(x, y).toPoint()); };
    }

    /// The mouse as the window system moves it: the widget at the place gets the event, be it a box over the drawing.
    Step moveOver(const QPoint& inView)
    {
        return [=, this] { QTest::mouseMove(window.windowHandle(), windowPosition(inView)); };
    }

    Step clickOver(const QPoint& inView)
    {
        return [=, this] { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, windowPosition(inView)); };
    }

    QPoint windowPosition(const QPoint& inView) const
    {
        return ACTIVE_DOCUMENT()->GetViewWidget()->mapTo(&window, inView);
    }

    /// The centre of the first shown widget of the class over the drawing that the test accepts, in the view.
    template <class Widget>
    static std::optional<QPoint> centreOfShown(const std::function<bool(const Widget&)>& wanted)
    {
        for (const Widget* widget : ACTIVE_DOCUMENT()->GetViewWidget()->findChildren<Widget*>())
            if (widget->isVisible() && wanted(*widget))
                return widget->geometry().center();
        return std::nullopt;
    }

    static OdGePoint3d worldAt(const QPoint& inView)
    {
        return ACTIVE_DOCUMENT()->GetActiveView()->ScreenToWorld(QPointF(inView));
    }

    Step clickTab(const char* bar, int tab)
    {
        return [=, this] {
            QTest::mouseClick(tabs(bar), Qt::LeftButton, {}, tabs(bar)->tabRect(tab).center() - QPoint(10, 0));
        };
    }

    /// A click on the button of a command in the window's tool bar.
    Step clickCommandButton(const char* command)
    {
        return [=, this] {
            const auto* toolbar = window.findChild<QToolBar*>("commands");
            for (QAction* action : toolbar->actions()) {
                if (action->objectName() == command)
                    return QTest::mouseClick(toolbar->widgetForAction(action), Qt::LeftButton);
            }
            ADD_FAILURE() << "no button for " << command;
        };
    }

    QTabBar* tabs(const char* name) const { return window.findChild<QTabBar*>(name); }
    /// The drawing tab that shows the document; -1 for none.
    int drawingTabOf(const CLuDocument* document) const
    {
        QTabBar* drawings = tabs("drawings");
        for (int tab = 0; tab < drawings->count(); ++tab) {
            if (drawings->tabData(tab).toInt() == document->GetNumber())
                return tab;
        }
        return -1;
    }
    /// Asks to close the document's tab, as its close button does.
    Step closeTab(const CLuDocument* document)
    {
        return [=, this] { emit tabs("drawings")->tabCloseRequested(drawingTabOf(document)); };
    }
    static std::string history() { return ACTIVE_DOCUMENT()->GetCommandLine()->GetHistory().toStdString(); }
    /// All that the entities of the active drawing hold. A linetype of ByLayer may be named or left unset: both
    /// mean the same, and a file holds only the second.
    static QStringList modelSpaceLines()
    {
        const OdDbDatabase* database = ACTIVE_DOCUMENT()->GetDatabase();
        const QString inModelSpace = " in #" + database->getModelSpaceId().getHandle().ascii() + ' ';
        const QString byLayer = " 6=#" + database->getLinetypeByLayerId().getHandle().ascii() + ' ';
        return DrawingSnapshot(*database).lines().filter(inModelSpace).replaceInStrings(byLayer, " 6=#0 ");
    }
    static std::vector<OdDbEntityPtr> entities() { return TestDrawing(ACTIVE_DOCUMENT()->GetDatabase()).entities(); }

    workbench::Host host;
    workbench::MainWindow window;
    DialogAnswers dialogs;
};
