#include "core/editing/LuTransformSelection.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "trackers/grips/LuGripPointSetEx.h"
#include "trackers/grips/LuGripTracker.h"
#include "trackers/grips/modes/LuMultiModesGripTracker.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <set>

namespace workbench {
namespace {

using Mode = CLuGripTracker::GripEditMode;

struct ModeText {
    Mode mode;
    const char* name;
    const char* prompt;
};

/// Enter or the space bar goes on to the next.
constexpr ModeText kModes[] = {
    {CLuGripTracker::kStretch, "STRETCH", "Specify stretch point"},
    {CLuGripTracker::kMove, "MOVE", "Specify move point"},
    {CLuGripTracker::kRotate, "ROTATE", "Specify rotation point"},
    {CLuGripTracker::kScale, "SCALE", "Specify scale point"},
    {CLuGripTracker::kMirror, "MIRROR", "Specify second point"},
};

/// The ids of the objects whose grips are dragged, each once; for a group grip, its members.
OdDbObjectIdArray draggedObjects(const CLuGripPointExArray& grips)
{
    OdDbObjectIdArray ids;
    for (const CLuGripPointExPtr& grip : grips) {
        if (!ids.contains(grip->GetEntityId()))
            ids.append(grip->GetEntityId());
    }
    return ids;
}

/// Moves the dragged grips of each object by the displacement, within the command's undo step. A dragged group
/// moves whole; its members are moved here, as the first change of one takes the group's grip from the set.
void stretch(CLuGripPointSetEx& grips, const OdDbObjectIdArray& ids, const OdGeVector3d& displacement)
{
    std::set<OdDbObjectId> objects;
    std::set<OdDbObjectId> members;
    for (const OdDbObjectId id : ids) {
        if (const OdSmartPtr<OdDbGroup> group = id.openAs<OdDbGroup>()) {
            const OdDbObjectIdArray all = group->allEntityIds();
            members.insert(all.begin(), all.end());
        } else {
            objects.insert(id);
        }
    }
    for (const OdDbObjectId id : members) {
        if (const OdSmartPtr<OdDbEntity> entity = id.openAs<OdDbEntity>(OdDb::kForWrite))
            entity->transformBy(OdGeMatrix3d::translation(displacement));
    }
    for (const OdDbObjectId id : objects) {
        if (members.contains(id))
            continue;
        if (const OdSmartPtr<OdDbEntity> entity = id.openAs<OdDbEntity>(OdDb::kForWrite))
            grips.MoveGripPointsAt(entity, id, displacement);
    }
}

/// The grip edit that a click on a grip starts: the first answer is the base point, the next where it goes.
int editGrips(CLuCommandContext& context)
{
    CLuDocument* document = context.GetDocument();
    CLuUserIO& io = *context.GetUserIO();
    OdGePoint3d base = askPoint(io, "Specify base point");
    CLuGripPointSetEx* grips = CLuGripPointSetEx::GetInstance(document);
    const CLuGripPointExArray dragged = grips ? grips->GetActiveGrips() : CLuGripPointExArray();
    if (dragged.empty()) {
        io.PrintMessage("No grip is being edited.");
        return LuResult::kNormal;
    }

    for (int index = 0;; index = (index + 1) % std::size(kModes)) {
        const ModeText& mode = kModes[index];
        io.PrintMessage(QString("** %1 **").arg(mode.name));
        CLuGripTracker preview(document, dragged, base, mode.mode);
        const CLuKeywordArray shown = {"Base", "eXit"};
        // The grip-options menu puts the edit back into stretching with "_STRETCH".
        const CLuKeywordArray taken = {"Base", "eXit", "STretch"};
        // Ctrl chooses among the modes of a grip that has several, and so does the right-click menu.
        CLuMultiModesGripTracker gripModes(document, shown, taken, mode.mode);
        CLuUserIO::Trackers trackers{&gripModes};
        io.SetKeywords(0, taken);
        OdGePoint3d point;
        const int result =
            unlessCancelled(io.GetPoint(mode.prompt, nullptr, &base, &point, &preview, {}, true, &trackers));
        // Enter goes on to the next mode.
        if (result == LuResult::kKeyword && !io.GetEnteredKeyword().isEmpty()) {
            if (io.GetEnteredKeyword().compare("_eXit", Qt::CaseInsensitive) == 0)
                return LuResult::kNormal;
            if (io.GetEnteredKeyword().compare("_Base", Qt::CaseInsensitive) == 0)
                base = askPoint(io, "Specify base point");
            // The next round is the stretch mode, which comes first.
            index = io.GetEnteredKeyword().compare("_STretch", Qt::CaseInsensitive) == 0 ? -1 : index - 1;
            continue;
        }
        if (result != LuResult::kNormal)
            continue;

        // The document's grip set may have gone while the point was asked for.
        grips = CLuGripPointSetEx::GetInstance(document);
        if (!grips)
            return LuResult::kCancel;
        if (mode.mode == CLuGripTracker::kStretch) {
            stretch(*grips, draggedObjects(dragged), point - base);
        } else {
            OdGePoint3d origin;
            OdGeVector3d xAxis;
            OdGeVector3d yAxis;
            preview.GetWorkingPlane().getCoordSystem(origin, xAxis, yAxis);
            OdGeMatrix3d matrix;
            CLuGripTracker::GetModeTransform(mode.mode, base, point - base, xAxis, matrix);
            TransformSelectionSet(context.GetDatabase(), document->GetSelectionSet()->GetIds(), matrix, false);
        }
        return LuResult::kNormal;
    }
}

const CommandGroup
    group("Modify", {{"SNAPGRIP", "", "Edits the objects at their grips", editGrips, CLuCommand::kKeepsSelection}});

} // namespace
} // namespace workbench
