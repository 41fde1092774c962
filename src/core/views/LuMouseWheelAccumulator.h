#pragma once

#include <array>

/// Collects small wheel deltas across events, until a view has a whole notch to act on.
class CLuMouseWheelAccumulator {
public:
    /// Each interface has a counter of its own. Any other number is ignored.
    enum enumInterface : int { kDrawableWindow = 0, kLastInterface = 4 };

    static CLuMouseWheelAccumulator* instance();

    /// Adds a delta and returns the sum.
    int getAccumulatedDelta(int delta, enumInterface counter);
    void setAccumulatedDelta(int value, enumInterface counter);

private:
    std::array<int, kLastInterface + 1> m_sums{};
};
