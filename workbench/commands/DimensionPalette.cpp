#include "dimensionpalette/LuDimPaleteManager.h"
#include "dimensionpalette/LuDimWidgetIcon.h"
#include "dimensionpalette/LuQtWidgetDimPallet.h"
#include "kernel/input/LuUserIO.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

/// Shows the dimension palette for the dimensions that its icon offers, and waits until it hides: the icon runs it
/// while another command waits, so that the palette's edits happen inside a request of their own.
int showDimensionPalette(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    IDimPalette* palette = CLuDimPaleteManager::getInstance()->getDimPalInterface();
    if (!palette) {
        io.PrintMessage(QObject::tr("The dimension palette is not running."));
        return LuResult::kError;
    }
    palette->showDimPalette();
    const LuQtWidgetDimPallet* shown = LuQtWidgetDimPallet::existingPalette();
    if (!shown || !shown->isVisible())
        return LuResult::kNormal;
    io.WaitForTrackers({}, nullptr);
    return LuResult::kNormal;
}

const CommandGroup group("Dimension",
                         {
                             {"DIMPAL", "", "Shows the dimension palette for the offered dimensions",
                              showDimensionPalette, CLuCommand::kTransparent | CLuCommand::kKeepsSelection, "_DIMPAL"},
                         });

} // namespace
} // namespace workbench
