#pragma once

/// The application option that offers the dimension palette for selected and new dimensions. It is one switch for
/// everything that depends on it: the palette's icon appears only while it is on, and the heads-up tool bar makes
/// room for that icon. On until the user turns it off.
bool LuIsDimensionPaletteOn();
void LuSetDimensionPaletteOn(bool on);
