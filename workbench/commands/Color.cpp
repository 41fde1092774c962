/*
 * Lets the user pick CECOLOR in a modal picker and stores the choice in the database. The picker
 * gives its choice back as text, so colorOf turns that text into an OdCmColor before the variable
 * is written. A picker that is not accepted leaves the variable as it was.
 */
#include "kernel/documents/LuDatabase.h"
#include "widgets/colour/ColorText.h"
#include "widgets/colour/LuQtColorPicker.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

OdCmColor colorOf(const QString& chosen)
{
    if (const auto color = LuColorText::parse(chosen))
        return OdCmColor(color->red(), color->green(), color->blue());
    if (chosen.compare("ByLayer", Qt::CaseInsensitive) == 0)
        return OdCmColor::kByLayer;
    if (chosen.compare("ByBlock", Qt::CaseInsensitive) == 0)
        return OdCmColor::kByBlock;
    // Whatever text is left is read as a color index: "30" becomes fromIndex(30).
    return chosen == CLuQtColorPicker::tr("None") ? OdCmColor(OdCmColor::kNone) : OdCmColor::fromIndex(chosen.toInt());
}

int chooseColor(CLuCommandContext& context)
{
    CLuQtColorPicker picker(nullptr, {}, false, false);
    picker.setWriteForeground(false);
    picker.setColor(context.GetDatabase()->get(OdVar::CECOLOR));
    if (picker.exec() != QDialog::Accepted)
        return LuResult::kCancel;
    context.GetDatabase()->set(OdVar::CECOLOR, colorOf(picker.getActualColor()));
    return LuResult::kNormal;
}

const CommandGroup group("Format", {{"COLORDLG", "Color...", "Chooses the color of new entities", chooseColor}});

} // namespace
} // namespace workbench
