/*
 * Moves chosen entities to another layer, either the current one or that of an entity picked
 * afterwards. Both commands first gather the entities and stop quietly when there are none, then
 * settle on a layer and leave the change and the report to moveToLayer. Nothing is altered until
 * the layer is known.
 */
#include "kernel/documents/LuDatabase.h"
#include "kernel/selection/LuSelectionSet.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

/// Puts the entities on the layer, and says how many moved.
void moveToLayer(CLuUserIO& io, const OdDbObjectIdArray& ids, OdDbObjectId layer)
{
    int moved = 0;
    for (const OdDbObjectId id : ids) {
        const OdDbEntityPtr entity = id.openAs<OdDbEntity>(OdDb::kForWrite);
        // Entities already on the layer are left alone and not counted: of five chosen with two
        // there already, the message reports three. An id that does not open as an entity is
        // passed over.
        if (entity && entity->layerId() != layer) {
            entity->setLayer(layer);
            ++moved;
        }
    }
    const OdDbLayerTableRecordPtr record = layer.safeOpenObject();
    io.PrintMessage(
        QString("%1 object(s) moved to layer \"%2\".").arg(moved).arg(CLuString(record->getName()).EncodeHTML()));
}

// The current layer is read after the selection is made, so it is the one in force at that moment.
int toActiveLayer(CLuCommandContext& context)
{
    const OdDbObjectIdArray ids = askEntitiesToEdit(context);
    if (!ids.empty())
        moveToLayer(*context.GetUserIO(), ids, context.GetDatabase()->get(OdVar::CLAYER));
    return LuResult::kNormal;
}

/// The layer of an entity that the user picks; null for Enter.
OdDbObjectId askDestinationLayer(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    for (;;) {
        // A fresh set for each try, so that nothing from an earlier pick is carried over.
        CLuSelectionSet picked(context.GetDocument());
        OdGePoint3d point;
        bool byPoint = false;
        const int result =
            unlessCancelled(io.DoEntsel("Select object on destination layer", &picked, nullptr, point, byPoint));
        if (result != LuResult::kNormal)
            return {};
        // An empty pick, or an id that does not open as an entity, gives a null pointer and leads
        // to another try.
        if (const OdDbEntityPtr entity =
                picked.GetIds().empty() ? OdDbEntityPtr() : picked.GetIds().first().openAs<OdDbEntity>())
            return entity->layerId();
        io.PrintMessage("Nothing was picked.");
    }
}

int matchLayer(CLuCommandContext& context)
{
    const OdDbObjectIdArray ids = askEntitiesToEdit(context);
    if (ids.empty())
        return LuResult::kNormal;
    const OdDbObjectId layer = askDestinationLayer(context);
    // Enter instead of a pick ends the command normally, with the entities still on their old
    // layers.
    if (!layer)
        return LuResult::kNormal;
    moveToLayer(*context.GetUserIO(), ids, layer);
    return LuResult::kNormal;
}

const CommandGroup group("Format", {
                                       {"TOACTIVELAYER", "Entity to Active Layer",
                                        "Puts the selected entities on the current layer", toActiveLayer,
                                        CLuCommand::kUsesSelection},
                                       {"MATCHLAYER", "Change Entity Layer",
                                        "Puts the selected entities on the layer of an entity that is picked next",
                                        matchLayer, CLuCommand::kUsesSelection},
                                   });

} // namespace
} // namespace workbench
