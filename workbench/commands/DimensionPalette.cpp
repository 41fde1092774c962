#include "dimensionpalette/LuDimPaleteManager.h"
#include "dimensionpalette/LuDimPalletTracker.h"
#include "dimensionpalette/LuDimWidgetIcon.h"
#include "dimensionpalette/LuQtWidgetDimPallet.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/input/LuWaitingRequest.h"
#include "workbench/host/CommandGroup.h"

#include <QSignalBlocker>

namespace workbench {
namespace {

/// The palette takes no keys: an answer typed while it waits belongs to the request it interrupted. The palette and its
/// icon go, as they do when a command starts, and the answer goes back to that request.
void handBack(CLuDocument& document, const CLuAnswer& answer)
{
    if (LuQtWidgetDimPallet* shown = LuQtWidgetDimPallet::existingPalette(); shown && shown->isVisible()) {
        // Hidden loudly, it would cancel the request that is to take the answer.
        const QSignalBlocker quietly(shown);
        shown->hidePalette(false);
    }
    if (CLuDimPalletTracker* tracker = CLuDimPaleteManager::getInstance()->getTracker())
        tracker->hideWidgetIcon();
    document.GetInputQueue()->PushFront({answer});
}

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
    const CLuAnswer answer = CLuWaitingRequest(io, {.kind = CLuRequest::Kind::Tracked}).Next();
    if (answer.kind != CLuAnswer::Kind::Cancel)
        handBack(*context.GetDocument(), answer);
    return LuResult::kNormal;
}

const CommandGroup group("Dimension",
                         {
                             {"DIMPAL", "", "Shows the dimension palette for the offered dimensions",
                              showDimensionPalette, CLuCommand::kTransparent | CLuCommand::kKeepsSelection, "_DIMPAL"},
                         });

} // namespace
} // namespace workbench
