/*
 * Draws parallels to picked curves: the command asks for a distance once, then repeatedly asks for
 * a curve and a point and adds the resulting curves to the active block. The distance passes from
 * the first question to the loop through the OFFSETDIST variable, where -1 means Through. In that
 * mode the point's own distance from the curve is the offset; with a fixed distance the point only
 * chooses the side.
 */
#include "dyninput/offset/LuDynamicOffsetTracker.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/geometry/LuCurves.h"
#include "kernel/geometry/LuCurvesHelper.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "kernel/views/LuView.h"
#include "sdk/database/variables/OdVar.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <cmath>

namespace workbench {
namespace {

/// The value of OFFSETDIST by which each offset goes through a picked point.
constexpr double kThrough = -1;

bool isThrough(double distance)
{
    return std::abs(distance - kThrough) <= 1e-10;
}

/// Asks for the distance, Through or a length, and keeps it in OFFSETDIST.
int askDistance(CLuUserIO& io)
{
    const double current = odGetVar(OdVar::OFFSETDIST);
    const CLuString shown = isThrough(current) ? CLuString("Through") : io.GetUnitsFormatter()->distanceText(current);
    io.SetKeywords(0, {"Through"});
    io.SetInputFlags(CLuUserIO::kNoZero | CLuUserIO::kNoNegative);
    // Starting from the current value means that an answer which leaves this untouched writes the
    // same setting back.
    double distance = current;
    const int result = unlessCancelled(
        io.GetDist(io.FormatPromptWithDefault("Specify offset distance", shown), &current, nullptr, &distance));
    if (result == LuResult::kKeyword)
        distance = kThrough;
    odSetVar(OdVar::OFFSETDIST, distance);
    return LuResult::kNormal;
}

/// The curve to offset; null for Enter.
OdDbCurvePtr askCurve(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    for (;;) {
        CLuSelectionSet picked(context.GetDocument());
        OdGePoint3d point;
        bool byPoint = false;
        const int result = unlessCancelled(io.DoEntsel("Select object to offset", &picked, nullptr, point, byPoint));
        if (result != LuResult::kNormal || picked.GetIds().empty())
            return nullptr;
        // The cast gives null for an object that is not a curve, so the loop asks again with a
        // fresh selection set.
        if (OdDbCurvePtr curve = OdDbCurve::cast(picked.GetIds().first().openObject()))
            return curve;
        io.PrintMessage("That object cannot be offset.");
    }
}

/// The side, or the point the offset goes through, with the preview following the cursor. Nothing for Enter.
std::optional<OdGePoint3d> askSide(CLuUserIO& io, const OdDbCurvePtr& curve, bool through)
{
    // A fixed distance is previewed on the cursor's side as it is, and the box gives way to a label.
    CLuDynamicOffsetTracker preview(curve, curve, OdGeMatrix3d::kIdentity, LuCurves::kOffsetAsCurve, true, false, true,
                                    1, 1);
    preview.startTracker();
    // Stops the preview on every way out, an exception included. It is declared after the tracker,
    // so it is destroyed first, while its reference still holds.
    struct Stop {
        CLuDynamicOffsetTracker& preview;
        ~Stop() { preview.stopTracker(); }
    } stop{preview};

    CLuUserIO::Trackers trackers{&preview};
    OdGePoint3d point;
    const CLuString prompt = through ? "Specify through point" : "Specify point on side to offset";
    const int result = unlessCancelled(io.GetPoint(prompt, nullptr, nullptr, &point, nullptr, {}, false, &trackers));
    if (result != LuResult::kNormal)
        return std::nullopt;
    return point;
}

int offset(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    askDistance(io);
    while (const OdDbCurvePtr curve = askCurve(context)) {
        const double fixed = odGetVar(OdVar::OFFSETDIST);
        const std::optional<OdGePoint3d> point = askSide(io, curve, isThrough(fixed));
        if (!point)
            break;
        const CLuView* view = context.GetDocument()->GetActiveView();
        // Which side counts as positive is judged along the line of sight; without an active view,
        // the drawing is taken as seen from above.
        const OdGeVector3d sight = view ? view->GetViewDirection() : -OdGeVector3d::kZAxis;
        const double side = LuCurvesHelper::GetSignedDistance(curve, *point, sight);
        // With a fixed distance of 5 and a point at -2.3, copysign gives -5: the length is kept
        // and only the sign is taken from the point. In Through mode the same point gives -2.3.
        const double distance = isThrough(fixed) ? side : std::copysign(fixed, side);

        OdArray<OdRxObjectPtr> parallels;
        if (!LuCurves::offsetCurve(curve, LuCurvesHelper::GetOffsetDistanceByObjectType(curve, distance),
                                   LuCurves::kOffsetAsCurve, parallels, true)) {
            io.PrintMessage("The object cannot be offset by that distance.");
            // A failed offset ends only this turn; the next curve is asked for with the same
            // distance.
            continue;
        }
        // One curve can yield several pieces, and each takes the source's properties before it
        // joins the block.
        for (const OdRxObjectPtr& parallel : parallels) {
            if (const OdDbEntityPtr entity = OdDbEntity::cast(parallel)) {
                entity->setPropertiesFrom(curve);
                context.GetDatabase()->AppendToActiveBlock(entity);
            }
        }
    }
    return LuResult::kNormal;
}

const CommandGroup group("Modify", {{"OFFSET", "Offset", "Draws a curve parallel to another", offset}});

} // namespace
} // namespace workbench
