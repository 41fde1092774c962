/*
 * Erases the chosen entities one by one for the ERASE command, testing each id just before it is
 * opened; with nothing chosen the loop does not run and the command still ends normally.
 */
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

int eraseEntities(CLuCommandContext& context)
{
    const OdDbObjectIdArray ids = askEntitiesToEdit(context);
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
