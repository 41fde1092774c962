/*
 * Steps backward and forward through the database's undo history and reports each step by name,
 * except for a return to a mark, which is reported as a count. The commands for one step and for
 * several share undoSteps and redoSteps. Names are read from the history before the step is taken,
 * because taking it changes what the history lists.
 */
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

int undoSteps(CLuCommandContext& context, int count)
{
    OdDbUndoHistory& history = context.GetDatabase()->undoHistory();
    {
        // A step that a control began and left without a change is no step, but the first undo after it would only
        // close it. Closed here, it vanishes, and each undo below takes back one of the steps named.
        const OdDbUndoHistory::Block closing(history);
    }
    // The loop follows the names returned, not count, so asking for 10 steps when 3 are listed
    // undoes 3.
    const OdStringArray steps = history.undoNames(count);
    for (const OdString& name : steps) {
        context.GetDatabase()->undo();
        // Names are escaped so that characters such as < show as text in the message.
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

int undoToMark(CLuCommandContext& context)
{
    OdDbUndoHistory& history = context.GetDatabase()->undoHistory();
    // Looked up first, as going back to the mark takes it out of the history.
    const bool hasMark = history.undoNames().contains(OdDbUndoHistory::kMarkName);
    // The mark counts as a step of its own: a result of 4 is reported as 3 steps back to the mark.
    // Without a mark the full number is reported.
    const int steps = history.undoToMark();
    CLuUserIO& io = *context.GetUserIO();
    if (steps == 0)
        io.PrintMessage("There is nothing to undo.");
    else if (hasMark)
        io.PrintMessage(QString("Undid %1 step(s) back to the mark").arg(steps - 1));
    else
        io.PrintMessage(QString("Undid everything: %1 step(s)").arg(steps));
    return LuResult::kNormal;
}

int undoSeveral(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    int count = 1;
    const int one = 1;
    // With zero and negative numbers refused and 1 as the default, undoSteps gets a count of at
    // least 1.
    io.SetInputFlags(CLuUserIO::kNoZero | CLuUserIO::kNoNegative);
    io.SetKeywords(0, {"Mark", "Back"});
    const CLuString prompt = io.FormatPrompt("Specify number of steps to undo");
    if (unlessCancelled(io.GetInt(prompt, &one, &count)) == LuResult::kNormal)
        return undoSteps(context, count);

    // The answer was a keyword, and if it is not Back it is Mark.
    if (io.GetEnteredKeyword() == "_Back")
        return undoToMark(context);
    if (!context.GetDatabase()->undoHistory().setMark())
        io.PrintMessage("A mark cannot be set here.");
    return LuResult::kNormal;
}

int redoSteps(CLuCommandContext& context, int count)
{
    CLuDatabase& database = *context.GetDatabase();
    if (!database.hasRedo()) {
        context.GetUserIO()->PrintMessage("There is nothing to redo.");
        return LuResult::kNormal;
    }
    // The count is only an upper limit: asking for 5 with 2 left to redo repeats 2 and stops.
    for (int step = 0; step < count && database.hasRedo(); ++step) {
        // After redo the first name would be that of the following step. The check of hasRedo in
        // the loop ensures there is one to read.
        const OdString name = database.undoHistory().redoNames().first();
        database.redo();
        context.GetUserIO()->PrintMessage(QString("Redid %1").arg(name.toHtmlEscaped()));
    }
    return LuResult::kNormal;
}

int redo(CLuCommandContext& context)
{
    return redoSteps(context, 1);
}

int redoSeveral(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    int count = 1;
    const int one = 1;
    io.SetInputFlags(CLuUserIO::kNoZero | CLuUserIO::kNoNegative);
    unlessCancelled(io.GetInt("Specify number of steps to redo", &one, &count));
    return redoSteps(context, count);
}

const CommandGroup
    group("Edit", {
                      {"U", "Undo", "Takes back the last step", undoOne, CLuCommand::kNoUndoStep},
                      {"UNDO", "Undo Several", "Takes back a number of steps, or back to a mark", undoSeveral,
                       CLuCommand::kNoUndoStep},
                      {"REDO", "Redo", "Repeats the step that was last taken back", redo, CLuCommand::kNoUndoStep},
                      {"REDON", "Redo Several", "Repeats a number of steps that were taken back", redoSeveral,
                       CLuCommand::kNoUndoStep},
                  });

} // namespace
} // namespace workbench
