#pragma once

#include <QGuiApplication>
#include <QScreen>

/// Device pixels for each pixel of a widget, as previews reckon before they know which screen they are on.
inline double primaryScreenRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1;
}
