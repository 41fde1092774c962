#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "support/kernel/DialogAnswers.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/TestDrawing.h"
#include "workbench/host/DrawingFiles.h"
#include "workbench/host/Host.h"
#include "workbench/window/MainWindow.h"

#include <QApplication>
#include <QTest>

#include <gmock/gmock.h>

using namespace testing;

namespace {

/// Keys typed into the window, where the keyboard is, with the pointer over the drawing.
class KeyRouting : public Test {
protected:
    KeyRouting()
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        workbench::newDrawing()->GetActiveView()->ZoomWindow({-20, -10, 0}, {20, 10, 0});
    }

    ~KeyRouting() override { odSetVar(OdVar::DYNMODE, m_dynamicInput); }

    /// Each key once the one before has had its effect: a command that a key starts waits in a loop of its own.
    void typeAfterAnother(const std::vector<std::function<void()>>& keys)
    {
        QEventLoop loop;
        std::function<void(std::size_t)> next = [&](std::size_t index) {
            QTimer::singleShot(5, &loop, [&, index] {
                if (index == keys.size())
                    return loop.quit();
                keys[index]();
                next(index + 1);
            });
        };
        next(0);
        loop.exec();
    }

    std::vector<std::function<void()>> typed(const std::string& text)
    {
        std::vector<std::function<void()>> keys;
        for (const char character : text)
            keys.emplace_back([character] { QTest::keyClick(QApplication::focusWidget(), character); });
        return keys;
    }

    static std::vector<OdDbEntityPtr> entities() { return TestDrawing(ACTIVE_DOCUMENT()->GetDatabase()).entities(); }

    workbench::Host host;
    workbench::MainWindow window;
    DialogAnswers dialogs;

private:
    const short m_dynamicInput = odGetVar(OdVar::DYNMODE);
};

TEST_F(KeyRouting, ReachTheCommandLineWhileDynamicInputIsOff)
{
    QWidget* view = ACTIVE_DOCUMENT()->GetViewWidget();
    QTest::mouseMove(view, view->rect().center());
    std::vector<std::function<void()>> keys{[this] { QTest::keyClick(window.GetFocusWidget(), Qt::Key_F12); }};
    for (auto& key : typed("line 0,0 4,0  "))
        keys.push_back(std::move(key));
    typeAfterAnother(keys);
    EXPECT_LT(odGetVar(OdVar::DYNMODE), 0);
    EXPECT_THAT(entities(), ElementsAre(IsLine({0, 0}, {4, 0})));
}

} // namespace
