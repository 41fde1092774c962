#pragma once

#include "dyninput/LuDynamicInputValues.h"

#include <QColor>
#include <QString>

struct CLuDynPreferences;

/// The colours and frame of a value box in one state, worked out from the user's preferences. The box turns it into
/// its style sheet; nothing here knows a widget.
struct LuDynamicInputBoxLook {
    QColor text;
    QColor background;
    QColor border;
    int borderWidth = 1;
    int leftPadding = 0;
    /// Of the background in the states that show the drawing through the box, in percent.
    int opacity = 100;
    /// Active, Typed and LockedActive boxes are opaque; the others let the drawing through.
    bool opaque = false;

    /// `viewBackground` is the colour of the drawing area, which a placeholder takes for everything.
    static LuDynamicInputBoxLook of(LuDynamicInputValues::eState state, LuDynamicInputValues::eInputType type,
                                    const CLuDynPreferences& preferences, const QColor& viewBackground, int opacity);
    QString styleSheet() const;
    /// The colour of the angle marker and the degree sign: red while the box takes keys.
    QString markerColorName(LuDynamicInputValues::eState state) const;
};
