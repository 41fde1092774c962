#pragma once

/// Hears of what happens to the drawing area as a whole. The view manager does not own it.
class CLuDeviceReactor {
public:
    virtual ~CLuDeviceReactor() = default;

    /// A redraw was asked for, which clears temporary marks. An edit of the drawing is not one.
    virtual void RedrawStarted() {}
    virtual void RegenStarted() {}
    virtual void SizeChanged() {}
    /// Other views are shown now, as when another layout is made current.
    virtual void ViewsChanged() {}
};
