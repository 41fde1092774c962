#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/selection/LuSelectionSet.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/runtime/commands/OdEdCommand.h"
#include "textdialogs/tolerances/LuDlgTolerances.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

/// The frame's text from the tolerance dialog, or from a script's lines up to an empty one; false when cancelled.
bool editText(CLuCommandContext& context, const OdDbFcfPtr& frame)
{
    if (answersInDialogs(context)) {
        CLuDlgTolerances dialog(frame);
        return dialog.exec() == QDialog::Accepted;
    }
    QStringList lines;
    for (;;) {
        CLuString line;
        unlessCancelled(context.GetUserIO()->GetString(true, "Enter tolerance line", {}, &line));
        if (line.isEmpty())
            break;
        lines << line;
    }
    if (!lines.isEmpty()) {
        frame->upgradeOpen();
        frame->setText(lines.join('\n'));
    }
    return true;
}

/// A new feature control frame, written in the dialog and placed at a point in the working plane.
int placeTolerance(CLuCommandContext& context)
{
    CLuDatabase& database = *context.GetDatabase();
    const OdDbFcfPtr frame = OdDbFcf::createObject();
    frame->setDatabaseDefaults(&database);
    if (!editText(context, frame))
        throw OdEdCancel();
    if (QString(frame->text()).isEmpty())
        return LuResult::kNormal;
    const OdGePlane plane = database.GetWorkingPlane();
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    plane.getCoordSystem(origin, xAxis, yAxis);
    frame->setOrientation(plane.normal(), xAxis);
    frame->setLocation(askPoint(*context.GetUserIO(), "Enter tolerance location"));
    database.AppendToActiveBlock(frame);
    return LuResult::kNormal;
}

/// The text of a frame that is picked, in the same dialog.
int editTolerance(CLuCommandContext& context)
{
    CLuSelectionSet picked(context.GetDocument());
    picked.AddClassFilter(OdDbFcf::desc());
    OdGePoint3d point;
    bool byPoint = false;
    const int result = unlessCancelled(context.GetUserIO()->DoEntsel("Select a tolerance", &picked, nullptr, point,
                                                                     byPoint, CLuSelectionSet::kRejectLocked));
    if (result != LuResult::kNormal || picked.GetIds().empty())
        return LuResult::kNormal;
    const OdDbFcfPtr frame = picked.GetIds().first().openAs<OdDbFcf>();
    if (!frame)
        return LuResult::kNormal;
    return editText(context, frame) ? LuResult::kNormal : LuResult::kCancel;
}

const CommandGroup
    group("Dimension",
          {
              {"TOLERANCE", "Tolerance", "Places a geometric tolerance written in its dialog", placeTolerance},
              {"TOLERANCEEDIT", "Edit tolerance", "Edits a geometric tolerance in its dialog", editTolerance},
          });

} // namespace
} // namespace workbench
