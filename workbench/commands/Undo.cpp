#include "kernel/documents/LuDatabase.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

int undoSteps(CLuCommandContext& context, int count)
{
    const OdStringArray steps = context.GetDatabase()->undoHistory().undoNames(count);
    for (const OdString& name : steps) {
        context.GetDatabase()->undo();
        context.GetUserIO()->PrintMessage(QString("Undid %1").arg(name.toHtmlEscaped()));
    }
    if (steps.empty())
        context.GetUserIO()->PrintMessage("There is nothing to undo.");
    return LuResult::kNormal;
}

int undoOne(CLuCommandContext& context)
{
    return undoSteps(context, 1);
}

int undoSeveral(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    int count = 1;
    const int one = 1;
    io.SetInputFlags(CLuUserIO::kNoZero | CLuUserIO::kNoNegative);
    unlessCancelled(io.GetInt("Specify number of steps to undo", &one, &count));
    return undoSteps(context, count);
}

int redo(CLuCommandContext& context)
{
    CLuDatabase& database = *context.GetDatabase();
    if (!database.hasRedo()) {
        context.GetUserIO()->PrintMessage("There is nothing to redo.");
        return LuResult::kNormal;
    }
    const OdString name = database.undoHistory().redoNames().first();
    database.redo();
    context.GetUserIO()->PrintMessage(QString("Redid %1").arg(name.toHtmlEscaped()));
    return LuResult::kNormal;
}

const CommandGroup
    group("Edit", {
                      {"U", "Undo", "Takes back the last step", undoOne, CLuCommand::kNoUndoStep},
                      {"UNDO", "Undo Several", "Takes back a number of steps", undoSeveral, CLuCommand::kNoUndoStep},
                      {"REDO", "Redo", "Repeats the step that was last taken back", redo, CLuCommand::kNoUndoStep},
                  });

} // namespace
} // namespace workbench
