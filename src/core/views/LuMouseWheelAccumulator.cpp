#include "core/views/LuMouseWheelAccumulator.h"

CLuMouseWheelAccumulator* CLuMouseWheelAccumulator::instance()
{
    static CLuMouseWheelAccumulator accumulator;
    return &accumulator;
}

int CLuMouseWheelAccumulator::getAccumulatedDelta(int delta, enumInterface counter)
{
    return static_cast<unsigned>(counter) < m_sums.size() ? m_sums[counter] += delta : 0;
}

void CLuMouseWheelAccumulator::setAccumulatedDelta(int value, enumInterface counter)
{
    if (static_cast<unsigned>(counter) < m_sums.size())
        m_sums[counter] = value;
}
