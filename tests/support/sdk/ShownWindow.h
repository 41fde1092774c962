#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

/// QTest's waits for a window look first, and then sleep 10 ms before they look again, though the window system's
/// answer to a show or an activation, as the offscreen platform gives it, is already waiting among the events: every
/// fixture that shows a window slept so. These handle the events that wait before they look, and wait as QTest does
/// only where the window still is not there.
[[nodiscard]] inline bool waitUntilActive(QWidget& widget)
{
    if (!widget.isActiveWindow())
        QCoreApplication::processEvents();
    return QTest::qWaitForWindowActive(&widget);
}

[[nodiscard]] inline bool waitUntilExposed(QWidget& widget)
{
    const QWindow* window = widget.window()->windowHandle();
    if (!window || !window->isExposed())
        QCoreApplication::processEvents();
    return QTest::qWaitForWindowExposed(&widget);
}
