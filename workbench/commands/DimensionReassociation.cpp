/*
 * Lets the user tie selected dimensions to geometry again. For each dimension, the existing ties
 * are loaded first, then the kind of dimension decides which points or curves are asked for, and
 * the answers overwrite single slots. The result is attached as a new association, which is then
 * followed so that the dimension moves onto its geometry. The order of load, ask, attach and
 * follow matters, because loading resets every slot.
 */
#include "dimensions/LuDimAssocFollower.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/selection/LuSelectionSet.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbArcDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbDimAssoc.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "workbench/commands/DimensionAssociations.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

/// What one point of a dimension is asked by; Enter keeps the point as it is tied now.
struct PointPrompt {
    // The position in the association, which need not match the order in which the points are
    // asked for.
    int slot;
    const char* prompt;
};

/// The entity picked for a slot that takes a whole curve, of one of the classes; null for Enter.
template <class... Kinds>
OdDbEntityPtr askCurveOrNext(CLuCommandContext& context, const CLuString& prompt, const CLuString& complaint,
                             OdGePoint3d& picked)
{
    CLuUserIO& io = *context.GetUserIO();
    for (;;) {
        CLuSelectionSet selection(context.GetDocument());
        bool byPoint = false;
        const int result = unlessCancelled(io.DoEntsel(prompt, &selection, nullptr, picked, byPoint));
        if (result == LuResult::kNone)
            return {};
        // An empty pick is not an answer, so the request is put again without a complaint.
        if (result != LuResult::kNormal || selection.GetIds().empty())
            continue;
        const OdDbEntityPtr entity = selection.GetIds().first().openAs<OdDbEntity>();
        // True if the entity casts to at least one of the listed classes.
        if (entity && (Kinds::cast(entity) || ...))
            return entity;
        io.PrintMessage(complaint);
    }
}

/// Asks for each point in turn; a snapped one ties the slot anew, Enter keeps it, any other point unties it.
void askPoints(CLuCommandContext& context, DimensionAssociations& associations,
               std::initializer_list<PointPrompt> prompts)
{
    CLuUserIO& io = *context.GetUserIO();
    for (const auto& [slot, prompt] : prompts) {
        OdGePoint3d point;
        // Clears the input flags before each request, so that Enter is accepted. It gives a result
        // other than kNormal, and the slot is then left alone.
        io.SetInputFlags(0);
        if (unlessCancelled(io.GetPoint(CLuString(prompt) + " <next>", nullptr, nullptr, &point)) == LuResult::kNormal)
            associations.recordSnap(slot, point);
    }
}

// Fills two neighbouring slots from one pick, the start in `firstSlot` and the end in the next: a
// `firstSlot` of 2 fills 2 and 3. Enter leaves both as they were.
void askLine(CLuCommandContext& context, DimensionAssociations& associations, int firstSlot, const CLuString& prompt)
{
    OdGePoint3d picked;
    if (const OdDbLinePtr line = askCurveOrNext<OdDbLine>(context, prompt + " <next>", "That is not a line.", picked)) {
        associations.recordPoint(firstSlot, OdDb::kOsModeStart, line->objectId(), line->startPoint());
        associations.recordPoint(firstSlot + 1, OdDb::kOsModeEnd, line->objectId(), line->endPoint());
    }
}

/// A radius or a diameter: the curve by its centre, and the chord point where the dimension now meets it.
void askCircle(CLuCommandContext& context, DimensionAssociations& associations, const OdGePoint3d& chord)
{
    OdGePoint3d picked;
    const OdDbEntityPtr curve = askCurveOrNext<OdDbCircle, OdDbArc>(context, "Select arc or circle <next>",
                                                                    "That is neither an arc nor a circle.", picked);
    const OdDbCurvePtr measured = OdDbCurve::cast(curve);
    OdGePoint3d onCurve;
    // Enter gives a null curve and ends here with both slots untouched. The last argument of
    // getClosestPointTo extends the curve, so an arc is treated as its full circle: for an arc of
    // radius 5 from 0 to 90 degrees about the origin, a chord point at (-10,0) lands on (-5,0)
    // rather than on an end of the arc.
    if (!measured || measured->getClosestPointTo(chord, onCurve, true) != eOk)
        return;
    // The pick accepts circles and arcs only, so whatever is not a circle can be opened as an arc.
    const OdGePoint3d center = OdDbCircle::cast(curve) ? OdDbCirclePtr(curve)->center() : OdDbArcPtr(curve)->center();
    associations.recordPoint(0, OdDb::kOsModeNear, curve->objectId(), onCurve);
    associations.recordPoint(1, OdDb::kOsModeCen, curve->objectId(), center);
}

/// False for a dimension that cannot be tied to geometry.
bool askTies(CLuCommandContext& context, const OdDbDimension& dimension, DimensionAssociations& associations)
{
    // Each kind of dimension has its own meaning for the slots, so the numbers in these branches
    // must agree with what the association expects for that kind.
    if (OdDbAlignedDimension::cast(&dimension) || OdDbRotatedDimension::cast(&dimension)) {
        askPoints(context, associations,
                  {{0, "Specify first extension line origin"}, {1, "Specify second extension line origin"}});
    } else if (OdDb3PointAngularDimension::cast(&dimension)) {
        // The vertex is asked for first although it sits in slot 2, after the two endpoints.
        askPoints(
            context, associations,
            {{2, "Specify angle vertex"}, {0, "Specify first angle endpoint"}, {1, "Specify second angle endpoint"}});
    } else if (OdDb2LineAngularDimension::cast(&dimension)) {
        // The first line takes slots 0 and 1, the second 2 and 3. Each can be skipped on its own,
        // so one line can be replaced while the other keeps its tie.
        askLine(context, associations, 0, "Select first line");
        askLine(context, associations, 2, "Select second line");
    } else if (const auto* radial = OdDbRadialDimension::cast(&dimension).get()) {
        // The chord point is read from the dimension as it is now, so the new tie stays near where
        // the dimension already meets the curve.
        askCircle(context, associations, radial->chordPoint());
    } else if (const auto* diametric = OdDbDiametricDimension::cast(&dimension).get()) {
        askCircle(context, associations, diametric->chordPoint());
    } else if (OdDbArcDimension::cast(&dimension)) {
        OdGePoint3d picked;
        if (const OdDbArcPtr arc =
                askCurveOrNext<OdDbArc>(context, "Select arc <next>", "That is not an arc.", picked)) {
            OdGePoint3d start;
            OdGePoint3d end;
            arc->getStartPoint(start);
            arc->getEndPoint(end);
            // One pick ties all three points to the same arc, so they are replaced together or, on
            // Enter, not at all.
            associations.recordPoint(0, OdDb::kOsModeStart, arc->objectId(), start);
            associations.recordPoint(1, OdDb::kOsModeEnd, arc->objectId(), end);
            associations.recordPoint(2, OdDb::kOsModeCen, arc->objectId(), arc->center());
        }
    } else if (OdDbOrdinateDimension::cast(&dimension)) {
        askPoints(context, associations, {{0, "Specify feature location"}});
    } else {
        // Nothing has been asked or recorded at this point, so the caller can skip the dimension
        // and leave its association as it is.
        return false;
    }
    return true;
}

/// Ties the selected dimensions to geometry anew, point by point, and moves them onto it.
int reassociate(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    int tied = 0;
    for (const OdDbObjectId id : askEntitiesToEdit(context)) {
        const OdDbDimensionPtr dimension = id.openAs<OdDbDimension>();
        // The selection may hold other entities, which are passed over without a message.
        if (!dimension)
            continue;
        DimensionAssociations associations(context.GetDocument());
        // Must run before the questions, since it overwrites every slot. It is also what makes
        // Enter mean keep: a slot with no new answer still holds a copy of its old reference.
        associations.keepTiesOf(id);
        if (!askTies(context, *dimension, associations)) {
            io.PrintMessage("A dimension of this kind cannot be tied to geometry.");
            continue;
        }
        // The id is null when no slot is tied or DIMASSOC does not ask for associations, and the
        // dimension is then neither moved nor counted. One whose ties were all kept with Enter
        // gets a rebuilt association and does count.
        if (const OdDbDimAssocPtr association = associations.attachTo(id).openAs<OdDbDimAssoc>(OdDb::kForWrite)) {
            // Attaching stores the ties but does not move the dimension; this step brings it onto
            // the geometry.
            CLuDimAssocFollower::Follow(*association);
            ++tied;
        }
    }
    io.PrintMessage(CLuString("%1 dimension(s) tied to geometry.").arg(tied));
    return LuResult::kNormal;
}

const CommandGroup group("Dimension", {
                                          {"DIMREASSOCIATE", "Reassociate", "Ties dimensions to geometry anew",
                                           reassociate, CLuCommand::kUsesSelection},
                                      });

} // namespace
} // namespace workbench
