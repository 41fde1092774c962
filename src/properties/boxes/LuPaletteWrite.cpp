/*
 * Decides whether an editor's value goes through the properties palette, and writes it there if
 * so. The result of WriteThroughPalette tells the caller whether to use its own way of writing.
 */
#include "properties/boxes/LuPaletteWrite.h"

#include "kernel/services/LuSystemServices.h"
#include "properties/LuPropertiesWindow.h"

#include <QCoreApplication>

bool WritesThroughPalette(const CLuPropertiesWidget& editor)
{
    // An editor can stand outside a palette and have no window; a palette with an empty selection
    // counts the same.
    const CLuPropertiesWindow* window = editor.GetPropertiesWindow();
    return window && !window->GetSelectedEntities().empty();
}

void ReportChoiceOutlivedItsEditor()
{
    GetLuSystemServices()->WriteMessage(
        "\n" + QCoreApplication::translate("CLuPaletteWrite",
                                           "The value chosen was not applied: the properties palette "
                                           "was refreshed while its dialog was open."));
}

CLuPaletteWrite WriteThroughPalette(CLuPropertiesWidget& editor, const CLuVariant& value)
{
    if (!WritesThroughPalette(editor))
        return CLuPaletteWrite::NotThroughPalette;
    return editor.SetPropertyValueInternal(value, CLuVariant()) ? CLuPaletteWrite::Written : CLuPaletteWrite::Refused;
}
