/*
 * Moves, copies, turns and scales the entities a user selects. For MOVE, ROTATE and SCALE,
 * transform gets a selection and a base point through askEdit, and the function given as its
 * template argument turns the remaining answers into one matrix that is then applied to the whole
 * selection. COPY has its own loop, because it keeps one selection and one base point for several
 * second points and may need many matrices for each. The questions that fix a matrix show a
 * preview tracker built on the same ids and base point.
 */
#include "core/editing/LuAssignToActiveLayer.h"
#include "core/editing/LuCopyCommands.h"
#include "core/editing/LuTransformSelection.h"
#include "core/selection/LuSelectionRequests.h"
#include "kernel/documents/LuDatabase.h"
#include "layouts/LuViewportTransformations.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "trackers/previews/transform/LuSelectionSetRotateTracker.h"
#include "trackers/previews/transform/LuSelectionSetScaleTracker.h"
#include "trackers/previews/transform/LuSelectionSetTranslateTracker.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <optional>
#include <set>

namespace workbench {
namespace {

/// Asks how the entities are to be transformed, once the base point is known.
using AskMatrix = OdGeMatrix3d (*)(CLuCommandContext& context, const OdDbObjectIdArray& ids, const OdGePoint3d& base);

// The matrix is a pure shift, so only the difference between the two points counts and the base
// point need not lie on an entity.
OdGeMatrix3d askDestination(CLuCommandContext& context, const OdDbObjectIdArray& ids, const OdGePoint3d& base)
{
    CLuSelectionSetTranslateTracker preview(context.GetDocument(), ids, base, 1, true);
    OdGePoint3d destination;
    context.GetUserIO()->SetInputFlags(CLuUserIO::kNoEmpty);
    unlessCancelled(context.GetUserIO()->GetPoint("Specify destination", nullptr, &base, &destination, &preview));
    // From base (2,3,0) to destination (5,3,0) everything shifts by (3,0,0).
    return OdGeMatrix3d::translation(destination - base);
}

// Turns about the Z axis of the user's coordinate system, through the base point, so that entities
// stay in the user's plane even when that plane is tilted in the world.
OdGeMatrix3d askRotation(CLuCommandContext& context, const OdDbObjectIdArray& ids, const OdGePoint3d& base)
{
    const OdGeMatrix3d axes = context.GetDatabase()->GetUserToWorld();
    CLuSelectionSetRotateTracker preview(context.GetDocument(), ids, base, 0, axes.getCsXAxis(), axes.getCsZAxis(),
                                         false);
    double angle = 0;
    context.GetUserIO()->SetInputFlags(CLuUserIO::kNoEmpty);
    unlessCancelled(context.GetUserIO()->GetAngle("Specify rotation angle", nullptr, &base, &angle, nullptr, &preview));
    // With world axes, base (1,0,0) and a quarter turn, the point (2,0,0) lands on (1,1,0).
    return OdGeMatrix3d::rotation(angle, axes.getCsZAxis(), base);
}

// The factor is either given directly or derived from two lengths, a reference and the length it
// is to become.
OdGeMatrix3d askScaling(CLuCommandContext& context, const OdDbObjectIdArray& ids, const OdGePoint3d& base)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuSelectionSetScaleTracker preview(context.GetDocument(), ids, base, 1);
    // An empty result means the Reference keyword was chosen, and the two lengths are asked for
    // instead.
    if (const std::optional<double> factor = askLengthOr(io, "Specify scale factor", {"Reference"}, base, &preview))
        return OdGeMatrix3d::scaling(*factor, base);

    // The start value agrees with the default named in the prompt. The reference is a divisor
    // below, hence kPositive.
    double reference = 1;
    io.SetInputFlags(kPositive);
    unlessCancelled(
        io.GetDist(io.FormatPromptWithDefault("Specify reference length", "1"), &reference, &base, &reference));
    // This second preview starts from the reference length where the first one had 1, as the
    // distance now asked for is a length and not a factor.
    CLuSelectionSetScaleTracker measured(context.GetDocument(), ids, base, reference);
    double length = 1;
    io.SetInputFlags(kPositive);
    unlessCancelled(io.GetDist("Specify new length", nullptr, &base, &length, nullptr, &measured));
    // A reference of 4 and a new length of 10 scale by 2.5.
    return OdGeMatrix3d::scaling(length / reference, base);
}

// The answers transform needs, gathered before anything changes. The ids are not empty, as askEdit
// returns nothing for an empty selection.
struct Edit {
    OdDbObjectIdArray ids;
    OdGeMatrix3d matrix;
};

/// Nothing when the user selects nothing.
std::optional<Edit> askEdit(CLuCommandContext& context, AskMatrix askMatrix)
{
    // Lives until the last question is answered; the returned Edit holds an ordinary id array.
    CLuHighlightArray ids(context.GetDocument());
    unlessCancelled(GetLuSelectionSetIds(&context, ids, "Specify entities", CLuSelectionSet::kRejectLocked, {}));
    if (ids.empty())
        return std::nullopt;
    // The base point is an argument of askMatrix, so it is asked for before the destination, angle
    // or factor.
    return Edit{ids, askMatrix(context, ids, askPoint(*context.GetUserIO(), "Specify base point"))};
}

/// Viewports of a sheet that are moved or turned take their view and their clip boundary with them; the
/// boundaries then do not move a second time as entities of the selection.
template <AskMatrix askMatrix, bool turnsViewports = false>
int transform(CLuCommandContext& context)
{
    const std::optional<Edit> edit = askEdit(context, askMatrix);
    if (!edit)
        return LuResult::kNormal;
    // A copy, because the filter below takes ids out of it while edit->ids must still name the
    // viewports.
    OdDbObjectIdArray others = edit->ids;
    if (turnsViewports) {
        CLuViewportTransformations::FilterViewportsAndViewportClips(others);
        std::set<OdDbObjectId> turned;
        // The set lets each viewport through once, even if its id is listed twice. Without it a
        // shift of (3,0,0) would carry such a viewport to (6,0,0).
        for (const OdDbObjectId viewport : CLuViewportTransformations::GetViewportIds(edit->ids)) {
            if (turned.insert(viewport).second)
                CLuViewportTransformations::TransformViewport(viewport, edit->matrix);
        }
    }
    // Nothing is left here when the selection held only viewports and their boundaries.
    if (!others.empty())
        TransformSelectionSet(context.GetDatabase(), others, edit->matrix, false);
    return LuResult::kNormal;
}

/// A hatch that is not copied does not follow the copies of its boundary.
OdDbObjectIdArray hatchesOn(const OdDbObjectIdArray& ids)
{
    // An associative hatch is a persistent reactor of its boundary entities, so it is found from
    // them even when it was not selected. One that reacts to two selected lines can be listed
    // twice.
    OdDbObjectIdArray reactors;
    for (const OdDbObjectId id : ids)
        reactors.append(id.safeOpenObject()->getPersistentReactors());
    // Reactors can be objects of other kinds, which do not open as a hatch and are dropped.
    reactors.removeIf([](OdDbObjectId id) { return !id.openAs<OdDbHatch>(); });
    return reactors;
}

/// The second point of a copy, or nothing when the user asks for an array. A further copy also takes Enter or Exit,
/// which end the command.
struct SecondPoint {
    // The point has meaning only with Kind::Point; the other kinds leave it at its default.
    enum class Kind { Point, Array, End } kind;
    OdGePoint3d point;
};

SecondPoint askSecondPoint(CLuCommandContext& context, const OdDbObjectIdArray& ids, const OdGePoint3d& base,
                           bool further)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuSelectionSetTranslateTracker preview(context.GetDocument(), ids, base, 1, true);
    if (!further) {
        // For the first copy Array is the only keyword, so a missing point can mean nothing else.
        const auto second = askPointOr(io, "Specify second point", {"Array"}, &base, &preview);
        return second ? SecondPoint{SecondPoint::Kind::Point, *second} : SecondPoint{SecondPoint::Kind::Array, {}};
    }
    OdGePoint3d second;
    io.SetKeywords(CLuUserIO::kDashedRubberBand, {"Array", "Exit"});
    const int result = unlessCancelled(
        io.GetPoint(io.FormatPromptWithDefault("Specify second point", "Exit"), nullptr, &base, &second, &preview));
    if (result == LuResult::kNormal)
        return {SecondPoint::Kind::Point, second};
    // Enter and Exit both come here, and whatever is not Array ends the command.
    return {io.GetEnteredKeyword() == "_Array" ? SecondPoint::Kind::Array : SecondPoint::Kind::End, {}};
}

/// An array of items from the base point: at the second point's distance each, or fitted so that the last lies there.
std::vector<OdGeMatrix3d> askArray(CLuCommandContext& context, const OdDbObjectIdArray& ids, const OdGePoint3d& base)
{
    CLuUserIO& io = *context.GetUserIO();
    // The count includes the original, so at least 2 items leave at least one copy, and the
    // division by copies below never meets zero.
    constexpr CLuUserIO::CLuRange<int> kItems{.min = 2, .max = 32767};
    int items = 2;
    io.SetInputFlags(CLuUserIO::kNoEmpty);
    unlessCancelled(io.GetInt("Enter number of items to array", nullptr, &items, &kItems));
    const unsigned int copies = items - 1;
    OdGeVector3d step;
    // Choosing Fit asks for the point again, now without keywords and with the preview told to
    // fit.
    for (bool fit = false;; fit = true) {
        CLuSelectionSetTranslateTracker preview(context.GetDocument(), ids, base, copies, !fit);
        const CLuKeywordArray keywords = fit ? CLuKeywordArray() : CLuKeywordArray({"Fit"});
        if (const auto second = askPointOr(io, "Specify second point", keywords, &base, &preview)) {
            // With 5 items and a second point 12 away, the step is 12 and the last item lies at
            // 48; fitted, the step is 3 and the last lies at 12.
            step = fit ? (*second - base) / copies : *second - base;
            break;
        }
    }
    std::vector<OdGeMatrix3d> matrices;
    // Index 0 would be the original's own place, so counting starts at 1.
    for (unsigned int index = 1; index <= copies; ++index)
        matrices.push_back(OdGeMatrix3d::translation(step * index));
    return matrices;
}

// Puts one copy of all the ids into the active block for each matrix. The ids remain the originals
// throughout, so no copy is made from another copy.
void copyEntities(CLuDatabase* database, OdDbObjectIdArray& ids, const std::vector<OdGeMatrix3d>& matrices,
                  bool toCurrentLayer)
{
    for (const OdGeMatrix3d& matrix : matrices) {
        const auto result = static_cast<OdResult>(
            CLuCopyCommands::CopyEntities(database, ids, matrix, database->GetActiveBlockId().safeOpenObject(),
                                          hatchesOn(ids), database->GetWorkingPlane(), toCurrentLayer));
        if (result != eOk)
            throw OdError(result, odResultDescription(result) + ". Nothing was copied.");
    }
}

/// Copies from one base point, a copy or an array at each second point until Enter; COPYMODE 1 makes only one.
int copy(CLuCommandContext& context)
{
    // Kept for the whole command, as each round of the loop below copies these same entities.
    CLuHighlightArray ids(context.GetDocument());
    unlessCancelled(GetLuSelectionSetIds(&context, ids, "Specify entities", CLuSelectionSet::kRejectLocked, {}));
    if (ids.empty())
        return LuResult::kNormal;
    // The copies may go onto the current layer, as the Layer option says.
    CLuAssignToActiveLayer layerOption;
    // The Layer keyword gives no point: its option is asked for and the base point is requested
    // again, as often as the user likes.
    std::optional<OdGePoint3d> base;
    while (!(base = askPointOr(*context.GetUserIO(), "Specify base point", {"Layer"})))
        unlessCancelled(layerOption.PromptAssignToActiveLayer(&context));
    constexpr short kSingleCopy = 1;
    const bool repeats = odGetVar(OdVar::COPYMODE) != kSingleCopy;
    for (bool further = false;; further = true) {
        // The base point stays fixed between rounds. From base (0,0,0), second points (5,0,0) and
        // (8,0,0) put copies 5 and 8 from the original, not 5 and 13.
        const SecondPoint second = askSecondPoint(context, ids, *base, further);
        if (second.kind == SecondPoint::Kind::End)
            break;
        // A single copy is a list of one matrix; the array's questions are asked only when Array
        // was chosen.
        copyEntities(context.GetDatabase(), ids,
                     second.kind == SecondPoint::Kind::Point
                         ? std::vector<OdGeMatrix3d>{OdGeMatrix3d::translation(second.point - *base)}
                         : askArray(context, ids, *base),
                     layerOption.GetAssignToActiveLayer());
        // An array counts as the one copy too.
        if (!repeats)
            break;
    }
    return LuResult::kNormal;
}

// SCALE leaves turnsViewports false, so viewports in its selection are transformed like other
// entities.
const CommandGroup
    group("Modify", {
                        {"MOVE", "Move", "Moves entities", transform<askDestination, true>, CLuCommand::kUsesSelection},
                        {"COPY", "Copy", "Copies entities to another place", copy, CLuCommand::kUsesSelection},
                        {"ROTATE", "Rotate", "Turns entities about a point", transform<askRotation, true>,
                         CLuCommand::kUsesSelection},
                        {"SCALE", "Scale", "Enlarges or reduces entities about a point", transform<askScaling>,
                         CLuCommand::kUsesSelection},
                    });

} // namespace
} // namespace workbench
