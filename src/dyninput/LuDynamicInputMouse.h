#pragma once

class QEvent;
class QMouseEvent;
class QWidget;

/// The mouse over the widgets that dynamic input shows on a drawing, its value boxes and its prompt. Such a widget
/// keeps only the presses meant for its own editing; every other press, release and move reaches the drawing's view
/// at the same place of the screen, as if the widget were not there.
namespace LuDynamicInputMouse {

/// A press, a release, a double click or a move.
bool isMouseEvent(const QEvent& event);

/// Sends a mouse event that reached a widget over the drawing on to `view`, where it lies on the screen. False
/// without a view.
bool passToView(const QMouseEvent& event, QWidget* view);

/// Follows one press of a widget over the drawing to its release: the moves while a button is held and the release
/// go where the press went, and every move without a button goes to the view.
class Router {
public:
    /// True when the event is the view's and was sent there. `keepsPress` says whether the widget takes a press (or
    /// a double click) for itself; it is asked only for those.
    template <class KeepsPress>
    bool route(const QMouseEvent& event, QWidget* view, KeepsPress keepsPress)
    {
        if (startsPress(event))
            m_pressKept = keepsPress();
        if (!belongsToView(event))
            return false;
        passToView(event, view);
        return true;
    }

private:
    static bool startsPress(const QMouseEvent& event);
    bool belongsToView(const QMouseEvent& event) const;

    bool m_pressKept = false;
};

} // namespace LuDynamicInputMouse
