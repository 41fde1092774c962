/*
 * Runs the commands that set the color, linetype and lineweight given to new entities. Each
 * handler reads the current value from a drawing variable, offers it as the starting choice of a
 * shared prompt and writes the answer back to the same variable. The database is the only state
 * they share, and the write comes last, after the prompt has returned.
 */
#include "core/prompts/LuColorPrompt.h"
#include "core/prompts/LuLinetypePrompt.h"
#include "core/prompts/LuLineweightPrompt.h"
#include "kernel/documents/LuDatabase.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

int setColor(CLuCommandContext& context)
{
    OdCmColor color = context.GetDatabase()->get(OdVar::CECOLOR);
    unlessCancelled(GetColor(context.GetUserIO(), color, true, true, "Specify color", true, false));
    context.GetDatabase()->set(OdVar::CECOLOR, color);
    return LuResult::kNormal;
}

int setLineweight(CLuCommandContext& context)
{
    auto lineweight = static_cast<OdDb::LineWeight>(context.GetDatabase()->get(OdVar::CELWEIGHT));
    context.GetUserIO()->PrintMessage("Current lineweight: " + lw2string(lineweight, odGetVar(OdVar::LWUNITS)));
    // A normal result alone does not end the request: the prompt also has to set `chosen`, or it
    // is put again. A result other than kNormal leaves CELWEIGHT as it was.
    for (bool chosen = false; !chosen;) {
        const int result = GetLineweight(context.GetUserIO(), true, "Specify lineweight", lineweight, chosen);
        if (unlessCancelled(result) != LuResult::kNormal)
            return LuResult::kNormal;
    }
    context.GetDatabase()->set(OdVar::CELWEIGHT, static_cast<std::int16_t>(lineweight));
    return LuResult::kNormal;
}

int setLinetype(CLuCommandContext& context)
{
    OdDbLinetypeTableRecordPtr linetype;
    // Every round starts again from the current linetype, since the prompt may leave the pointer
    // null. Leaving the loop thus guarantees a record whose id can be stored.
    while (!linetype) {
        linetype = context.GetDatabase()->get(OdVar::CELTYPE).safeOpenObject();
        unlessCancelled(GetLinetype(&context, linetype, true, "Specify linetype", "Specify linetypes to list",
                                    "There is no linetype \"%1\".", {}, true));
    }
    context.GetDatabase()->set(OdVar::CELTYPE, linetype->objectId());
    return LuResult::kNormal;
}

const CommandGroup group("Format", {
                                       {"COLOR", "Color", "Sets the color of new entities", setColor},
                                       {"LINETYPE", "Linetype",
                                        "Sets the linetype of new entities, loading it if need be", setLinetype},
                                       {"LWEIGHT", "Lineweight", "Sets the lineweight of new entities", setLineweight},
                                   });

} // namespace
} // namespace workbench
