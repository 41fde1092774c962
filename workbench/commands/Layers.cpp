/*
 * Manages layers through the tool bar's layer box, or by keywords on the command line when that
 * box cannot be used. The command line loop passes each option to a helper that asks for what it
 * needs, makes one change and returns to the prompt. The helpers share no state but the drawing,
 * whose CLAYER variable tells which layer is current.
 */
#include "controls/layers/LuQtDetailedLayerComboBox.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

void listLayers(CLuCommandContext& context)
{
    constexpr int kNameWidth = 24;

    const CLuDatabase& database = *context.GetDatabase();
    // Hidden layers are left out of the list, though askLayer still finds them by name.
    for (const OdDbObjectId id : database.getLayerTableId().openAs<OdDbSymbolTable>()->recordIds()) {
        const OdDbLayerTableRecordPtr layer = id.safeOpenObject();
        if (layer->isHidden())
            continue;
        // Padding comes before escaping, so that it counts the characters of the name and not
        // those of its escapes. "Wall" gets 20 spaces; a name longer than 24 characters is kept
        // whole.
        QString line = "  " + layer->getName().leftJustified(kNameWidth).toHtmlEscaped();
        line += id == database.get(OdVar::CLAYER) ? " current" : "";
        line += layer->isOff() ? " off" : "";
        line += layer->isFrozen() ? " frozen" : "";
        line += layer->isLocked() ? " locked" : "";
        context.GetUserIO()->PrintMessage(line);
    }
}

void addLayer(CLuCommandContext& context)
{
    const OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    // The name is asked for before the next line opens the layer table for writing.
    layer->setName(askNewName(*context.GetUserIO(), "Specify name of new layer", OdDb::Table::Layer));
    context.GetDatabase()->getLayerTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(layer);
}

// Repeats the prompt until the name belongs to a layer, and returns that layer open for writing,
// so callers need no null check.
OdDbLayerTableRecordPtr askLayer(CLuCommandContext& context)
{
    for (;;) {
        const CLuString name = askText(*context.GetUserIO(), "Specify layer name");
        if (const OdDbObjectId layer = context.GetDatabase()->findRecord(OdDb::Table::Layer, name))
            return layer.safeOpenObject(OdDb::kForWrite);
        context.GetUserIO()->PrintMessage(QString("There is no layer \"%1\".").arg(name.EncodeHTML()));
    }
}

void changeLayer(CLuCommandContext& context, const CLuString& option)
{
    CLuDatabase& database = *context.GetDatabase();
    const OdDbLayerTableRecordPtr layer = askLayer(context);
    // The first four branches keep the current layer from being frozen, from both sides: a frozen
    // layer is not made current, and the current one is not frozen. The rest set a flag by
    // comparing the option, so "_Unlock" reaches the last branch and sets locked to false.
    if (option == "_Current" && layer->isFrozen())
        context.GetUserIO()->PrintMessage("A frozen layer cannot be the current one.");
    else if (option == "_Current")
        database.set(OdVar::CLAYER, layer->objectId());
    else if (option == "_Freeze" && layer->objectId() == database.get(OdVar::CLAYER))
        context.GetUserIO()->PrintMessage("The current layer cannot be frozen.");
    else if (option == "_Freeze" || option == "_Thaw")
        layer->setIsFrozen(option == "_Freeze");
    else
        layer->setIsLocked(option == "_Lock");
}

int manageLayersOnTheCommandLine(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    for (;;) {
        CLuString option;
        io.SetKeywords(0, {"?", "New", "Current", "Lock", "Unlock", "Freeze", "Thaw"});
        if (unlessCancelled(io.GetKeyword("Specify option", {}, &option)) != LuResult::kNormal || option.isEmpty())
            return LuResult::kNormal;
        if (option == "_?")
            listLayers(context);
        else if (option == "_New")
            addLayer(context);
        else
            changeLayer(context, option);
    }
}

/// Opens the list of the tool bar's layer box, where layers are switched and chosen; without one, the command line
/// manages them.
int manageLayers(CLuCommandContext& context)
{
    const QWidget* window = GetLuSystemServices()->GetMainWindow();
    auto* box = window ? window->findChild<CLuQtDetailedLayerComboBox*>("layers") : nullptr;
    // Covers a missing main window, a window without a box of that object name, and a box that is
    // not visible.
    if (!box || !box->isVisible())
        return manageLayersOnTheCommandLine(context);
    // The command's result does not depend on what is chosen in the list.
    box->showPopup();
    return LuResult::kNormal;
}

const CommandGroup
    group("Format",
          {
              {"LAYER", "Layers", "Opens the list of layers, to switch their states and choose one", manageLayers},
              {"-LAYER", "", "Lists, adds, locks and freezes layers, and sets the current one; Enter ends it",
               manageLayersOnTheCommandLine},
          });

} // namespace
} // namespace workbench
