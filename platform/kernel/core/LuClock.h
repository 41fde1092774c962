#pragma once

#include <cstdint>
#include <functional>

/// Milliseconds since some moment in the past.
std::int64_t luGetTickCount();

/// Replaces the clock for a scope, so that a test decides how long a gesture takes.
class CLuClockOverride {
public:
    explicit CLuClockOverride(std::function<std::int64_t()> clock);
    CLuClockOverride(const CLuClockOverride&) = delete;
    CLuClockOverride& operator=(const CLuClockOverride&) = delete;
    ~CLuClockOverride();

private:
    std::function<std::int64_t()> m_previous;
};
