#pragma once

#include <QString>

/// The application settings that steer the heads-up tool bar, kept in the preferences.
namespace LuHeadsUpSettings {

bool isDisplayOn();
void setDisplayOn(bool on);
/// How long the cursor may stay away before the tool bar hides, in milliseconds.
int hideDelay();
void setHideDelay(int milliseconds);
/// The application shows its dimension palette for selected dimensions.
bool isDimensionPaletteOn();
void setDimensionPaletteOn(bool on);
/// The style sheet of the tool bar's lists: a hovered row turns grey, a dark grey in a dark theme, where the light one
/// would leave its text unreadable.
QString listStyleSheet();

} // namespace LuHeadsUpSettings
