#pragma once

#include "properties/LuPropertiesWidget.h"

/// How a palette variant of a box writes: through the property when the palette lists objects, and as the tool bar
/// box would otherwise. A write that the palette refused is not made another way.
enum class CLuPaletteWrite { Written, Refused, NotThroughPalette };

CLuPaletteWrite WriteThroughPalette(CLuPropertiesWidget& editor, const CLuVariant& value);
