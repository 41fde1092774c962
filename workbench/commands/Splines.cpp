/*
 * Explodes entities, refits splines or reduces them to control vertices, and converts polylines to
 * splines. The explode and spline-edit handlers are reached through the command group, while the
 * conversion has external linkage for use by another command. Exploding gathers the parts of an
 * entity first and replaces the entity only when there are some, so one that yields nothing stays
 * in the drawing. The spline geometry itself is worked out by CLuSplineUtils.
 */
#include "boundary/splines/LuSplineUtils.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/selection/LuSelectionSet.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "workbench/commands/SplineConversion.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

/// Samples a knot span this often, and keeps those where the curve has turned.
constexpr int kExplodeSamples = 8;

/// Into the block that holds the original; answers how many entities took its place.
int replaceByParts(const OdDbEntityPtr& entity, const OdArray<OdRxObjectPtr>& parts)
{
    // The block is opened for write because it receives the parts.
    const OdSmartPtr<OdDbBlockTableRecord> owner =
        OdDbBlockTableRecord::cast(entity->ownerId().safeOpenObject(OdDb::kForWrite));
    int added = 0;
    // A part that is not an entity cannot go into a block; it is skipped and not counted.
    for (const OdRxObjectPtr& part : parts) {
        if (const OdDbEntityPtr piece = OdDbEntity::cast(part)) {
            owner->appendOdDbEntity(piece);
            ++added;
        }
    }
    // The caller opened the entity for read only, and erasing needs write access.
    entity->upgradeOpen();
    odCheck(entity->erase());
    return added;
}

int explodeEntities(CLuCommandContext& context)
{
    CLuSplineUtils splines;
    int refused = 0;
    int exploded = 0;
    int made = 0;
    for (const OdDbObjectId id : askEntitiesToEdit(context)) {
        // An id that does not open as an entity enters neither the exploded nor the refused count.
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
        if (!entity)
            continue;
        OdArray<OdRxObjectPtr> parts;
        // Splines are broken up by CLuSplineUtils, other entities by their own explode. Both paths
        // fill the same array, and an empty one means refusal, whatever the cause.
        if (OdDbSpline::cast(entity)) {
            splines.ExplodeSpline(entity, parts, true, kExplodeSamples);
        } else if (OdDbEntityPtrArray pieces; entity->explode(pieces) == eOk && !pieces.empty()) {
            for (const OdDbEntityPtr& piece : pieces)
                parts.append(piece);
        }
        if (parts.empty()) {
            ++refused;
        } else {
            made += replaceByParts(entity, parts);
            ++exploded;
        }
    }
    // Two entities giving 4 and 3 parts, with a third refused, print "2 object(s) exploded into
    // 7." and "1 could not be exploded."
    if (exploded > 0)
        context.GetUserIO()->PrintMessage(QString("%1 object(s) exploded into %2.").arg(exploded).arg(made));
    if (refused > 0)
        context.GetUserIO()->PrintMessage(QString("%1 could not be exploded.").arg(refused));
    return LuResult::kNormal;
}

int editSpline(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    OdDbSplinePtr spline;
    // A wrong pick asks again with a fresh selection set; a result other than kNormal, such as an
    // empty answer, ends the command with nothing changed.
    while (!spline) {
        CLuSelectionSet picked(context.GetDocument());
        OdGePoint3d point;
        bool byPoint = false;
        if (unlessCancelled(io.DoEntsel("Select spline", &picked, nullptr, point, byPoint)) != LuResult::kNormal)
            return LuResult::kNormal;
        // Opened for write at once, since both options below alter the spline in place.
        spline = OdDbSpline::cast(picked.GetIds().first().openObject(OdDb::kForWrite));
        if (!spline)
            io.PrintMessage("That is not a spline.");
    }
    io.SetKeywords(CLuUserIO::kNoEmpty, {"Refit", "Control"});
    CLuString keyword;
    unlessCancelled(io.GetKeyword("Enter an option", {}, &keyword));
    // Refitting works from fit points, so a spline without them is turned away before FitSpline is
    // called.
    if (keyword == "_Refit" && !spline->hasFitData()) {
        io.PrintMessage("The spline has no fit points.");
        return LuResult::kNormal;
    }
    odCheck(keyword == "_Refit" ? CLuSplineUtils::FitSpline(spline) : CLuSplineUtils::SplineToControlVertices(spline));
    return LuResult::kNormal;
}

const CommandGroup
    group("Modify",
          {
              {"EXPLODE", "Explode", "Breaks entities into their parts", explodeEntities, CLuCommand::kUsesSelection},
              {"SPLINEDIT", "Edit Spline", "Refits a spline, or keeps only its control vertices", editSpline},
          });

} // namespace

int convertPolylinesToSplines(CLuCommandContext& context)
{
    // The active block is open for write throughout the conversion, which is handed it together
    // with the ids.
    const OdSmartPtr<OdDbBlockTableRecord> space =
        OdDbBlockTableRecord::cast(context.GetDatabase()->GetActiveBlockId().safeOpenObject(OdDb::kForWrite));
    OdDbObjectIdArray ids = askEntitiesToEdit(context);
    // Filled in by the conversion through a reference; both messages depend on it.
    int converted = 0;
    if (CLuSplineUtils().convertPolylineToSpline(space, ids, converted) && converted == 0)
        context.GetUserIO()->PrintMessage("Only spline-fit polylines can be turned into splines.");
    context.GetUserIO()->PrintMessage(QString("%1 converted to splines.").arg(converted));
    return LuResult::kNormal;
}

} // namespace workbench
