#include "boundary/regions/LuRegionHelper.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/variables/OdVar.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

int makeRegions(CLuCommandContext& context)
{
    const OdDbObjectIdArray ids = askEntitiesToEdit(context);

    OdArray<OdRxObjectPtr> regions, used;
    int rejected3dPolylines = 0;
    const int crossing = LuRegionHelper::createRegions(ids, regions, used, context.GetDocument(), rejected3dPolylines);
    for (const OdRxObjectPtr& region : regions)
        context.GetDatabase()->AppendToActiveBlock(OdDbEntity::cast(region));
    if (!regions.empty() && odGetVar(OdVar::DELOBJ)) {
        for (const OdRxObjectPtr& object : used) {
            const OdDbObjectPtr source = OdDbObject::cast(object);
            source->upgradeOpen();
            source->erase();
        }
    }

    CLuUserIO& io = *context.GetUserIO();
    if (crossing > 0)
        io.PrintMessage(QString("%1 group(s) of curves cross each other and make no region.").arg(crossing));
    if (rejected3dPolylines > 0)
        io.PrintMessage(QString("%1 3D polyline(s) are open or not flat.").arg(rejected3dPolylines));
    io.PrintMessage(QString("%1 region(s) created.").arg(regions.size()));
    return LuResult::kNormal;
}

const CommandGroup group("Draw", {
                                     {"REGION", "Region", "Makes regions of the closed loops among entities",
                                      makeRegions, CLuCommand::kUsesSelection},
                                 });

} // namespace
} // namespace workbench
