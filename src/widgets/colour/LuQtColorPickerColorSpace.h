#pragma once

#include <QColor>

/// Colours by hue, saturation and lightness (which the names here call brightness). Channels are rounded down.
class CLuQtColorPickerColorSpace {
public:
    /// Each from 0 to 1.
    struct HSL {
        double h = 0;
        double s = 0;
        double l = 0;
    };

    static QColor HSL_to_RGB(HSL hsl);
    /// A grey has the hue 0.
    static HSL RGB_to_HSL(QColor color);

    // The new value is held to the range 0 to 1.

    static QColor SetHue(QColor color, double hue);
    static QColor SetSaturation(QColor color, double saturation);
    static QColor SetBrightness(QColor color, double lightness);
    static QColor ModifyHue(QColor color, double factor);
    static QColor ModifySaturation(QColor color, double factor);
    static QColor ModifyBrightness(QColor color, double factor);

private:
    static QColor With(QColor color, double HSL::*component, double value);
};
