#include "kernel/documents/LuDocument.h"
#include "kernel/views/LuView.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/layouts/OdDbUcs.h"
#include "sdk/runtime/OdRxClass.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

OdDbUcs askTurned(CLuUserIO& io, OdDbUcs system, const OdGeVector3d& axis)
{
    double angle = 0;
    io.SetInputFlags(CLuUserIO::kNoEmpty);
    unlessCancelled(io.GetAngle("Specify angle of rotation", nullptr, &system.origin, &angle));
    const OdGeMatrix3d turn = OdGeMatrix3d::rotation(angle, axis);
    return {system.origin, turn * system.xAxis, turn * system.yAxis};
}

OdDbUcs askByThreePoints(CLuUserIO& io)
{
    const OdGePoint3d origin = askPoint(io, "Specify origin");
    for (;;) {
        const OdGeVector3d x = askPoint(io, "Specify point on positive X axis", &origin) - origin;
        const OdGeVector3d y = askPoint(io, "Specify point on positive Y side", &origin) - origin;
        if (!x.isZeroLength() && !y.isZeroLength() && !x.isParallelTo(y))
            return OdDbUcs{origin, x, y}.squared();
        io.PrintMessage("The three points must not lie in a row.");
    }
}

OdDbUcs askSystem(CLuUserIO& io, const OdDbUcs& current)
{
    OdGePoint3d origin;
    io.SetKeywords(0, {"World", "Origin", "3Point", "X", "Y", "Z"});
    const CLuString prompt = io.FormatPromptWithDefault("Specify origin", "World");
    if (unlessCancelled(io.GetPoint(prompt, nullptr, nullptr, &origin, nullptr, "World")) == LuResult::kNormal)
        return {origin, current.xAxis, current.yAxis};

    const CLuString option = io.GetEnteredKeyword();
    if (option == "_World")
        return {};
    if (option == "_Origin")
        return {askPoint(io, "Specify origin"), current.xAxis, current.yAxis};
    if (option == "_3Point")
        return askByThreePoints(io);
    return askTurned(io, current, option == "_X" ? current.xAxis : option == "_Y" ? current.yAxis : current.zAxis());
}

int setCoordinateSystem(CLuCommandContext& context)
{
    CLuView* view = context.GetDocument()->GetActiveView();
    const OdAbstractViewPE* protocol = view->queryX<OdAbstractViewPE>();
    protocol->setUcs(view, askSystem(*context.GetUserIO(), protocol->ucs(view)));
    return LuResult::kNormal;
}

const CommandGroup group("Tools",
                         {
                             {"CCS", "Coordinate System",
                              "Moves or turns the coordinate system in which points are given", setCoordinateSystem},
                         });

} // namespace
} // namespace workbench
