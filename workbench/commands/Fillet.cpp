/*
 * Fills a CornerCommand with callbacks and lets its run carry out the command. The radius lives in
 * the drawing variable FILLETRAD: the option writes it and the settings text reads it, while the
 * pair and polyline callbacks hand the engine only the entities and picks.
 */
#include "fillet/LuFilletEngine.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuUserIO.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/CornerCommand.h"
#include "workbench/host/SplineFillets.h"

namespace workbench {
namespace {

// Needs at least two ids, as both are indexed without a check. A true result from
// filletEllipseOrSpline ends the work; only other pairs reach the engine, and there both ids must
// open as curves.
void filletPair(CLuDocument* document, OdDbBlockTableRecord* block, const OdDbObjectIdArray& ids,
                const OdGePoint3dArray& picks)
{
    if (filletEllipseOrSpline(document, block, ids, picks))
        return;
    CLuFilletEngine engine(document, block);
    engine.m_ids = ids;
    engine.m_pickPoints = picks;
    if (!ids[0].openAs<OdDbCurve>() || !ids[1].openAs<OdDbCurve>())
        engine.write_message(CLuFilletEngine::tr("Cannot fillet between these two entities."));
    else
        engine.FilletEntities();
}

int fillet(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    CornerCommand command;
    command.options = {
        {"Radius",
         [&] { database.set(OdVar::FILLETRAD, askSize(io, "Specify radius", database.get(OdVar::FILLETRAD))); }}};
    command.settings = [&] { return "Radius = " + sizeText(io, database.get(OdVar::FILLETRAD)); };
    // The callbacks live in command, which is destroyed before the locals that they refer to.
    command.pair = std::bind_front(filletPair, context.GetDocument());
    command.polyline = [&](OdDbBlockTableRecord* block, OdDbObjectId id) {
        CLuFilletEngine engine(context.GetDocument(), block);
        engine.m_polylineId = id;
        engine.FilletPolyline();
    };
    return command.run(context);
}

const CommandGroup group("Modify",
                         {{"FILLET", "Fillet", "Rounds the corner of two curves, or those of a polyline", fillet}});

} // namespace
} // namespace workbench
