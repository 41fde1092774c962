/*
 * Runs a corner command whose sizes live in the drawing's own CHAMFER and CHAMMODE variables. The
 * option callbacks ask for new values and store them there, and the settings text reads them back.
 * CornerCommand drives the dialogue and is given callbacks for a pair of entities and for a whole
 * polyline, each of which builds a fresh engine. No size is handed to the engine here, only what
 * to work on.
 */
#include "fillet/LuChamferEngine.h"
#include "fillet/LuFilletChamferHelper.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/CornerCommand.h"

namespace workbench {
namespace {

constexpr auto kTwoDistances = CLuFilletChamferHelper::kTwoDistances;
constexpr auto kLengthAndAngle = CLuFilletChamferHelper::kLengthAndAngle;

// Both answers are in hand before the first variable is written, so an exception out of either
// question leaves the old settings whole. Giving distances also switches the method to them.
void askDistances(CLuUserIO& io, CLuDatabase& database)
{
    const double first = askSize(io, "Specify first distance", database.get(OdVar::CHAMFERA));
    // The default is the distance just given, not the stored CHAMFERB: after 5 for the first, 5 is
    // offered even if CHAMFERB holds 3.
    const double second = askSize(io, "Specify second distance", first);
    database.set(OdVar::CHAMFERA, first);
    database.set(OdVar::CHAMFERB, second);
    database.set(OdVar::CHAMMODE, kTwoDistances);
}

void askLengthAndAngle(CLuUserIO& io, CLuDatabase& database)
{
    const double length = askSize(io, "Specify length on the first line", database.get(OdVar::CHAMFERC));
    const double current = database.get(OdVar::CHAMFERD);
    // Starts at the current angle, so a request that leaves it untouched stores the same value
    // again.
    double angle = current;
    io.SetInputFlags(CLuUserIO::kNoNegative);
    unlessCancelled(io.GetAngle("Specify angle from the first line", &current, nullptr, &angle));
    database.set(OdVar::CHAMFERC, length);
    database.set(OdVar::CHAMFERD, angle);
    database.set(OdVar::CHAMMODE, kLengthAndAngle);
}

// Switches only the method; the distances, length and angle stay stored for either choice.
void askMethod(CLuUserIO& io, CLuDatabase& database)
{
    CLuString answer;
    io.SetKeywords(0, {"Distance", "Angle"});
    const bool byDistances = database.get(OdVar::CHAMMODE) == kTwoDistances;
    unlessCancelled(io.GetKeyword("Specify method", byDistances ? "_Distance" : "_Angle", &answer));
    database.set(OdVar::CHAMMODE, answer == "_Distance" ? kTwoDistances : kLengthAndAngle);
}

// Shows only the pair of values that the current method uses.
QString settingsText(const CLuUserIO& io, const CLuDatabase& database)
{
    if (database.get(OdVar::CHAMMODE) == kTwoDistances) {
        return QString("Distances = %1, %2")
            .arg(sizeText(io, database.get(OdVar::CHAMFERA)), sizeText(io, database.get(OdVar::CHAMFERB)));
    }
    constexpr int kAsSet = CLuUnitsFormatter::kDrawingSetting;
    CLuString angle;
    io.GetUnitsFormatter()->FormatAngle(angle, kAsSet, kAsSet, kAsSet, false, database.get(OdVar::CHAMFERD));
    return QString("Length = %1, Angle = %2").arg(sizeText(io, database.get(OdVar::CHAMFERC)), QString(angle));
}

int chamfer(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    CornerCommand command;
    // The callbacks hold references to this call's locals, so the command must not outlive it.
    command.options = {{"Distance", [&] { askDistances(io, database); }},
                       {"Angle", [&] { askLengthAndAngle(io, database); }},
                       {"Method", [&] { askMethod(io, database); }}};
    command.settings = [&] { return settingsText(io, database); };
    command.pair = [&](OdDbBlockTableRecord* block, const OdDbObjectIdArray& ids, const OdGePoint3dArray& picks) {
        CLuChamferEngine engine(context.GetDocument(), block);
        engine.m_ids = ids;
        engine.m_points = picks;
        engine.ChamferEntities();
    };
    command.polyline = [&](OdDbBlockTableRecord* block, OdDbObjectId id) {
        CLuChamferEngine engine(context.GetDocument(), block);
        engine.m_polylineId = id;
        engine.ChamferPolyline();
    };
    return command.run(context);
}

const CommandGroup group("Modify",
                         {
                             {"CHAMFER", "Chamfer", "Bevels the corner of two lines, or those of a polyline", chamfer},
                         });

} // namespace
} // namespace workbench
