/*
 * Adds wheel deltas up in one shared object, a sum for each interface, and turns whole notches
 * into a zoom factor.
 */
#include "core/views/LuMouseWheelAccumulator.h"

#include "sdk/database/variables/OdVar.h"

#include <cstdlib>

CLuMouseWheelAccumulator* CLuMouseWheelAccumulator::instance()
{
    static CLuMouseWheelAccumulator accumulator;
    return &accumulator;
}

int CLuMouseWheelAccumulator::getAccumulatedDelta(int delta, enumInterface counter)
{
    // The cast turns a negative number into a huge one, so a single comparison rejects both ends.
    return static_cast<unsigned>(counter) < m_sums.size() ? m_sums[counter] += delta : 0;
}

void CLuMouseWheelAccumulator::setAccumulatedDelta(int value, enumInterface counter)
{
    if (static_cast<unsigned>(counter) < m_sums.size())
        m_sums[counter] = value;
}

double TakeWheelZoomFactor(int delta, CLuMouseWheelAccumulator::enumInterface counter)
{
    constexpr int kNotch = 120;
    if (odGetVar(OdVar::ZOOMWHEEL) == 1)
        delta = -delta;
    CLuMouseWheelAccumulator* accumulator = CLuMouseWheelAccumulator::instance();
    int sum = accumulator->getAccumulatedDelta(delta, counter);
    double factor = 1;
    // With ZOOMFACTOR 60 a step is 0.9. A sum of 300 takes two notches, giving 1 / 0.81 or about
    // 1.235, and leaves 60 for the next event.
    const double step = 1 - odGetVar(OdVar::ZOOMFACTOR) / 600.0;
    while (std::abs(sum) >= kNotch) {
        factor *= sum > 0 ? 1 / step : step;
        sum += sum > 0 ? -kNotch : kNotch;
    }
    accumulator->setAccumulatedDelta(sum, counter);
    return factor;
}
