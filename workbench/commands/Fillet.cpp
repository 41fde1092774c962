#include "fillet/LuFilletEngine.h"
#include "fillet/LuGeometry.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuUserIO.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/CornerCommand.h"
#include "workbench/host/SplineFillets.h"

namespace workbench {
namespace {

int segmentCount(const OdDbCurve& polyline)
{
    double end = 0;
    polyline.getEndParam(end);
    return static_cast<int>(end);
}

int segmentAt(const OdDbCurve& polyline, OdGePoint3d point)
{
    double param = 0;
    polyline.getClosestPointTo(OdGePoint3d(point), point);
    polyline.getParamAtPoint(point, param);
    return std::min(static_cast<int>(param), segmentCount(polyline) - 1);
}

/// Rounding a corner inside a polyline renumbers the segments after it, to which dimensions may refer.
void filletOwnCorner(CLuFilletEngine& engine, const OdDbCurvePtr& polyline)
{
    constexpr int kFarthestApart = 2;

    const int count = segmentCount(*polyline);
    const int first = segmentAt(*polyline, engine.m_pickPoints[0]);
    const int second = segmentAt(*polyline, engine.m_pickPoints[1]);
    engine.FilletEntities();
    const int added = segmentCount(*polyline) - count;
    if (added != 0 && std::abs(first - second) <= kFarthestApart)
        CLuFilletEngine::recomputeAssociativePolylinePoints(polyline, first, second, count + 1, added);
}

void filletPair(CLuDocument* document, OdDbBlockTableRecord* block, const OdDbObjectIdArray& ids,
                const OdGePoint3dArray& picks)
{
    if (filletEllipseOrSpline(document, block, ids, picks))
        return;
    CLuFilletEngine engine(document, block);
    engine.m_ids = ids;
    engine.m_pickPoints = picks;
    const auto first = ids[0].openAs<OdDbCurve>();
    if (!first || !ids[1].openAs<OdDbCurve>())
        engine.write_message(CLuFilletEngine::tr("Cannot fillet between these two entities."));
    else if (ids[0] == ids[1] && LuGeometry::IsPolyline(first))
        filletOwnCorner(engine, first);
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
