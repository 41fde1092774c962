#pragma once

#include "properties/LuPropertiesWidget.h"

/// How a palette variant of a box writes: through the property when the palette lists objects, and as the tool bar
/// box would otherwise. A write that the palette refused is not made another way.
enum class CLuPaletteWrite { Written, Refused, NotThroughPalette };

CLuPaletteWrite WriteThroughPalette(CLuPropertiesWidget& editor, const CLuVariant& value);

/// Whether the editor's choice goes through the palette: it is in a palette that lists objects.
bool WritesThroughPalette(const CLuPropertiesWidget& editor);

/// Says on the command line that a value accepted in a dialog of a palette editor was not written: the palette made its
/// editors anew while the dialog ran, and with them went the property that the value was for.
void ReportChoiceOutlivedItsEditor();
