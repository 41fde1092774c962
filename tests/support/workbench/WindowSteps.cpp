#include "support/workbench/WindowSteps.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

/// Long enough for any one step of a busy machine; a request still waiting then waits for nothing.
constexpr int kGiveUpAfterMilliseconds = 20000;
/// The pause between two steps, in which the window takes in the last one.
constexpr int kBetweenStepsMilliseconds = 5;

} // namespace

void runWindowSteps(const std::vector<WindowStep>& steps, const std::function<void()>& giveUp)
{
    QTimer stopWaiting;
    stopWaiting.setSingleShot(true);
    stopWaiting.callOnTimeout(giveUp);
    stopWaiting.start(kGiveUpAfterMilliseconds);
    QEventLoop loop;
    std::function<void(std::size_t)> next = [&](std::size_t index) {
        QTimer::singleShot(kBetweenStepsMilliseconds, &loop, [&, index] {
            if (index == steps.size())
                return loop.quit();
            steps[index]();
            next(index + 1);
        });
    };
    next(0);
    loop.exec();
    QApplication::processEvents();
}

WindowStep pauseForEvents(int rounds)
{
    return [rounds] {
        for (int round = 0; round < rounds; ++round)
            QApplication::processEvents();
    };
}
