#pragma once

#include "kernel/core/LuString.h"

class CLuUserIO;
class OdCmColor;

/// Asks for a colour number, a standard name or a true colour until it has one: LuResult::kNormal, or kCancel with
/// the colour unchanged. With `blackIsZero` the name "black" gives the number 0.
int GetColor(CLuUserIO* io, OdCmColor& color, bool allowByBlock, bool allowByLayer, CLuString prompt, bool showDefault,
             bool blackIsZero);

/// "ByLayer", "3 (green)", "42" or "10,20,30".
CLuString ConvertColorToName(const OdCmColor& color);

/// From the kernel's 0x00BBGGRR to an opaque QRgb.
unsigned int toQRgb(unsigned int color);
