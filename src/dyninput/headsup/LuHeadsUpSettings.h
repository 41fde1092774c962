#pragma once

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
/// Below 2 a light theme, from 2 on a dark one.
int themeIndex();

} // namespace LuHeadsUpSettings
