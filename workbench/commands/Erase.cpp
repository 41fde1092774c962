#include "kernel/selection/LuSelectionSet.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

int eraseEntities(CLuCommandContext& context)
{
    CLuSelectionSet selection(context.GetDocument());
    unlessCancelled(context.GetUserIO()->DoSSGet(CLuUserIO::kInteractive, &selection, {}, {}, nullptr,
                                                 CLuSelectionSet::kRejectLocked));
    const OdDbObjectIdArray ids = selection.GetIds();
    selection.Clear();
    for (const OdDbObjectId id : ids) {
        // Erasing one entity may take others with it.
        if (id.isValid())
            odCheck(id.safeOpenObject(OdDb::kForWrite)->erase());
    }
    return LuResult::kNormal;
}

const CommandGroup group("Modify",
                         {
                             {"ERASE", "Erase", "Removes entities", eraseEntities, CLuCommand::kUsesSelection},
                         });

} // namespace
} // namespace workbench
