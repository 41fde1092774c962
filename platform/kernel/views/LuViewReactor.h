#pragma once

class CLuView;

/// Hears of the changes to one view, which does not own it.
class CLuViewReactor {
public:
    virtual ~CLuViewReactor() = default;

    /// The view was panned, zoomed or turned, or its pixels changed. Inside a change bracket, once at its end.
    virtual void OnWorldToEyeChanged(const CLuView*) {}
};
