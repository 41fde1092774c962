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
    const int projected =
        CLuInsertCommands::FlatShot(&context, database.GetActiveBlockId().safeOpenObject(), context.GetDocument(),
                                    "There is no solid in view to flatten.", entities);
    if (projected == 0)
        return LuResult::kNormal;

    // The picture's base point is the lower left corner of what it shows, and goes to the point picked.
    OdGeExtents3d covered;
    for (const OdSmartPtr<OdDbEntity>& entity : entities) {
        OdGeExtents3d extents;
        if (entity->getGeomExtents(extents) == eOk)
            covered.addExt(extents);
    }
    const OdGePoint3d base = covered.isValidExtents() ? covered.minPoint() : OdGePoint3d::kOrigin;

    CLuUserIO& io = *context.GetUserIO();
    const OdGePoint3d point = askPoint(io, "Specify insertion point");
    const OdGeMatrix3d placement = OdGeMatrix3d::translation(point - base);
    for (const OdSmartPtr<OdDbEntity>& entity : entities) {
        odCheck(entity->transformBy(placement));
        database.AppendToActiveBlock(entity);
    }
    io.PrintMessage(QString("Flat shot of %1 object(s): %2 edge(s) drawn.").arg(projected).arg(entities.size()));
    return LuResult::kNormal;
}

const CommandGroup group("Draw", {{"FLATSHOT", "Flat Shot",
                                   "Draws the solids as the view sees them, hidden edges left out, flat on the ground",
                                   flatShot}});

} // namespace
} // namespace workbench
