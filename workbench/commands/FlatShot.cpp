#include "insertion/LuInsertCommands.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

/// The solids of the current space as the view sees them, hidden edges left out, laid flat where the user says.
int flatShot(CLuCommandContext& context)
{
    CLuDatabase& database = *context.GetDatabase();
    OdArray<OdSmartPtr<OdDbEntity>> entities;
    if (CLuInsertCommands::FlatShot(&context, database.GetActiveBlockId().safeOpenObject(), context.GetDocument(),
                                    "There is no solid in view to flatten.", entities) == 0)
        return LuResult::kNormal;

    const OdGePoint3d point = askPoint(*context.GetUserIO(), "Specify insertion point");
    const OdGeMatrix3d placement = OdGeMatrix3d::translation(point.asVector());
    for (const OdSmartPtr<OdDbEntity>& entity : entities) {
        odCheck(entity->transformBy(placement));
        database.AppendToActiveBlock(entity);
    }
    return LuResult::kNormal;
}

const CommandGroup group("Draw", {{"FLATSHOT", "Flat Shot",
                                   "Draws the solids as the view sees them, hidden edges left out, flat on the ground",
                                   flatShot}});

} // namespace
} // namespace workbench
