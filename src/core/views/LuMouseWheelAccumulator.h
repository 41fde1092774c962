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

/// The zoom factor of a wheel delta (120 a notch) added to what the counter holds: one step of ZOOMFACTOR per whole
/// notch, inwards for a positive sum unless ZOOMWHEEL turns the wheel round. The rest stays in the counter.
double TakeWheelZoomFactor(int delta, CLuMouseWheelAccumulator::enumInterface counter);
