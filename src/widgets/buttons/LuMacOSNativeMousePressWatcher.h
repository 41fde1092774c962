#pragma once

#include <QObject>

/// Tells whether the left mouse button has been pressed anywhere in the application since it was made.
class CLuMacOSNativeMousePressWatcher : public QObject {
public:
    CLuMacOSNativeMousePressWatcher();

    bool isLeftMouseButtonPressed() const { return m_pressed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_pressed = false;
};
