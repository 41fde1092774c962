#include "core/selection/LuSelectionRequests.h"

#include "kernel/commands/LuCommandContext.h"
#include "kernel/input/LuUserIO.h"

namespace {

using Classes = OdArray<const OdRxClass*>;

template <class Request>
int fill(OdEdCommandContext* context, CLuHighlightArray& ids, const Classes& classes, Request request)
{
    ids.clear();
    CLuUserIO* io = GetLuUserIO(context);
    if (!io)
        return LuResult::kError;
    CLuSelectionSet* set = ids.GetSelectionSet();
    set->SetHighlight(true);
    for (const OdRxClass* accepted : classes)
        set->AddClassFilter(accepted);

    io->SetInputFlags(0);
    const int result = request(*io, set);
    if (result == LuResult::kNormal)
        ids.append(set->GetIds());
    return result == LuResult::kNone ? LuResult::kNormal : result;
}

} // namespace

int GetLuSelectionSetIds(OdEdCommandContext* context, CLuHighlightArray& ids, const CLuString& prompt, int options,
                         const Classes& classes)
{
    return fill(context, ids, classes, [&](CLuUserIO& io, CLuSelectionSet* set) {
        return io.DoSSGet(CLuUserIO::kInteractive, set, io.FormatPrompt(prompt), {}, nullptr, options);
    });
}

int GetLuEntselIds(OdEdCommandContext* context, CLuHighlightArray& ids, const CLuString& prompt, const Classes& classes)
{
    return fill(context, ids, classes, [&](CLuUserIO& io, CLuSelectionSet* set) {
        OdGePoint3d pickPoint;
        bool byPoint = false;
        return io.DoEntsel(io.FormatPrompt(prompt), set, nullptr, pickPoint, byPoint);
    });
}

int GetLuEntselIds(OdEdCommandContext* context, CLuHighlightArray& ids, const CLuString& prompt,
                   const OdRxClass* accepted)
{
    return GetLuEntselIds(context, ids, prompt, accepted ? Classes{accepted} : Classes());
}
