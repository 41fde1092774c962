#include "kernel/input/LuInputQueue.h"

#include <QEventLoop>

namespace {

constexpr int kAnswered = 5100;

} // namespace

void CLuInputQueue::Push(const CLuAnswer& answer)
{
    Push(std::vector{answer});
}

void CLuInputQueue::Push(const std::vector<CLuAnswer>& answers)
{
    if (m_ended)
        return;
    m_answers.insert(m_answers.end(), answers.begin(), answers.end());
    emit changed();
}

void CLuInputQueue::PushFront(const std::vector<CLuAnswer>& answers)
{
    if (m_ended)
        return;
    m_answers.insert(m_answers.begin(), answers.begin(), answers.end());
    emit changed();
}

void CLuInputQueue::Drop(int count)
{
    m_answers.erase(m_answers.begin(), m_answers.begin() + std::clamp(count, 0, GetSize()));
}

void CLuInputQueue::End()
{
    m_ended = true;
    m_answers.clear();
    emit changed();
}

std::optional<CLuAnswer> CLuInputQueue::Poll()
{
    // The driver is called through a copy, as what it does may replace it.
    while (m_answers.empty() && !m_ended && m_driver && Driver(m_driver)()) {
    }
    if (m_answers.empty())
        return std::nullopt;
    CLuAnswer answer = std::move(m_answers.front());
    m_answers.pop_front();
    ++m_taken;
    return answer;
}

bool CLuInputQueue::TakeCancels()
{
    const auto count =
        std::erase_if(m_answers, [](const CLuAnswer& answer) { return answer.kind == CLuAnswer::Kind::Cancel; });
    m_taken += static_cast<long long>(count);
    return count > 0;
}

bool CLuInputQueue::WaitUntil(const std::function<bool()>& isOver)
{
    const CountedWait counted(*this);
    const int own = m_waits;
    QEventLoop loop;
    // While a wait begun inside this one goes on, what comes is that one's: an Escape typed for a request made during
    // a search stops the request, not the search. This one is asked again once the inner wait is over.
    const auto askAgain = [&] {
        if (m_waits == own && isOver())
            loop.exit(kAnswered);
    };
    connect(this, &CLuInputQueue::changed, &loop, askAgain);
    connect(this, &CLuInputQueue::woken, &loop, askAgain, Qt::QueuedConnection);
    if (isOver())
        return true;
    // Any other code means that the application is quitting.
    return loop.exec() == kAnswered;
}

CLuInputQueue::CountedWait::CountedWait(CLuInputQueue& queue) : m_queue(queue)
{
    ++m_queue.m_waits;
}

CLuInputQueue::CountedWait::~CountedWait()
{
    // A wait outside this one asks again: what it waits for may have come meanwhile.
    if (--m_queue.m_waits > 0)
        m_queue.Wake();
}

void CLuInputQueue::Wake()
{
    emit woken();
}

std::optional<CLuAnswer> CLuInputQueue::Wait()
{
    const CountedWait counted(*this);
    while (m_answers.empty() && !m_ended && !m_driver) {
        QEventLoop loop;
        connect(this, &CLuInputQueue::changed, &loop, [&loop] { loop.exit(kAnswered); });
        // Any other code means that the application is quitting.
        if (loop.exec() != kAnswered)
            return std::nullopt;
    }
    return Poll();
}
