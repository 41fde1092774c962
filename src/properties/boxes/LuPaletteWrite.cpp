#include "properties/boxes/LuPaletteWrite.h"

#include "properties/LuPropertiesWindow.h"

CLuPaletteWrite WriteThroughPalette(CLuPropertiesWidget& editor, const CLuVariant& value)
{
    const CLuPropertiesWindow* window = editor.GetPropertiesWindow();
    if (!window || window->GetSelectedEntities().empty())
        return CLuPaletteWrite::NotThroughPalette;
    return editor.SetPropertyValueInternal(value, CLuVariant()) ? CLuPaletteWrite::Written : CLuPaletteWrite::Refused;
}
