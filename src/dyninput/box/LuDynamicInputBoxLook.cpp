/*
 * Builds a box's colours in layers, each later step overriding the earlier ones: preferences, then
 * state, then contrast, then the placeholder. The result is a plain value that styleSheet() turns
 * into Qt style sheet text.
 */
#include "dyninput/box/LuDynamicInputBoxLook.h"

#include "dyninput/LuDynamicInputSettingsCache.h"
#include "kernel/core/LuColor.h"

using namespace LuDynamicInputValues;

namespace {

bool takesKeys(eState state)
{
    return state == Active || state == Typed || state == LockedActive;
}

QColor complement(const QColor& color)
{
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue());
}

} // namespace

LuDynamicInputBoxLook LuDynamicInputBoxLook::of(eState state, eInputType type, const CLuDynPreferences& preferences,
                                                const QColor& viewBackground, int opacity)
{
    LuDynamicInputBoxLook look;
    look.background = LuColor::unpack(preferences.backgroundColor);
    look.text = LuColor::unpack(preferences.textColor);
    look.border = LuColor::unpack(preferences.borderColor);
    look.opacity = opacity;
    look.opaque = takesKeys(state);
    if (look.opaque)
        look.background = Qt::white;
    if (state == Typed)
        look.text = Qt::black;
    if (state == Invalid) {
        look.background = Qt::white;
        look.border = Qt::red;
        look.borderWidth = 2;
    }
    // Comes after the state colours because they can cause the clash: white preferred text in an
    // Active box meets the white background and turns black.
    if (look.background == look.text)
        look.text = complement(look.text);
    // Stays last, since the contrast step would otherwise make a placeholder's text visible again.
    if (type == Placeholder)
        look.text = look.background = look.border = viewBackground;
    return look;
}

QString LuDynamicInputBoxLook::styleSheet() const
{
    if (opaque)
        return QString("QLineEdit{color: %1; background-color: %2; border: %3px solid %4; padding-left: %5px}")
            .arg(text.name(), background.name())
            .arg(borderWidth)
            .arg(border.name())
            .arg(leftPadding);
    // In %5% only %5 is a marker and the final sign stays, so an opacity of 70 gives 70%.
    return QString(
               "QLineEdit{color: %1; background-color: rgba(%2,%3,%4,%5%); border: %6px solid %7; padding-left: %8px}")
        .arg(text.name())
        .arg(background.red())
        .arg(background.green())
        .arg(background.blue())
        .arg(opacity)
        .arg(borderWidth)
        .arg(border.name())
        .arg(leftPadding);
}

QString LuDynamicInputBoxLook::markerColorName(eState state) const
{
    return state == Active || state == LockedActive ? QString("red") : text.name();
}
