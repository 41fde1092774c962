/*
 * Reads a steady millisecond clock unless an override has put its own function into the shared
 * g_clock.
 */
#include "kernel/core/LuClock.h"

#include <chrono>
#include <utility>

namespace {

std::function<std::int64_t()> g_clock;

} // namespace

std::int64_t luGetTickCount()
{
    using namespace std::chrono;
    return g_clock ? g_clock() : duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

CLuClockOverride::CLuClockOverride(std::function<std::int64_t()> clock)
    : m_previous(std::exchange(g_clock, std::move(clock)))
{}

CLuClockOverride::~CLuClockOverride()
{
    // Putting the previous clock back lets overrides nest, provided they end in reverse order.
    g_clock = std::move(m_previous);
}
