#pragma once

#include <QRgb>

/// How a primitive looks, with nothing left to look up in the drawing.
struct OdGiPen {
    /// The alpha holds the transparency, also for the foreground.
    QRgb color = qRgb(255, 255, 255);
    /// In hundredths of a millimetre.
    short lineWeight = 0;
    /// The colour is black or white, whichever stands out from the background.
    bool isForeground = true;
    /// The colour is the background's, whatever else the pen says.
    bool isBackground = false;

    bool operator==(const OdGiPen&) const = default;
};
