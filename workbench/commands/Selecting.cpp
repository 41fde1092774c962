#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/selection/LuSelectionSet.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

/// Adds the objects that the user selects to those selected already, so that the properties palette lists them.
int selectMore(CLuCommandContext& context)
{
    CLuSelectionSet* selection = context.GetDocument()->GetSelectionSet();
    if (!selection)
        return LuResult::kError;
    // A request takes what is selected without asking: the selection is set aside while the user chooses more.
    const OdDbObjectIdArray before = selection->GetIds();
    selection->Clear();
    CLuSelectionSet chosen(context.GetDocument());
    const int answer = context.GetUserIO()->DoSSGet(CLuUserIO::kInteractive, &chosen, {}, {}, nullptr, 0);
    OdDbObjectIdArray ids = chosen.GetIds();
    chosen.Clear();
    selection->AddIds(before);
    if (answer == LuResult::kNormal)
        selection->AddIds(ids);
    return unlessCancelled(answer);
}

/// Selecting by the values of properties needs a dialog that is not there yet.
int smartSelect(CLuCommandContext& context)
{
    context.GetUserIO()->PrintMessage(QObject::tr("Selecting by properties is not available."));
    return LuResult::kError;
}

const CommandGroup group("Tools", {
                                      {"PSELECT", "Select", "Adds objects to the selection", selectMore,
                                       CLuCommand::kKeepsSelection | CLuCommand::kNoUndoStep},
                                      {"SMARTSELECT", "", "Selects objects by their properties (not available)",
                                       smartSelect, CLuCommand::kKeepsSelection | CLuCommand::kNoUndoStep},
                                  });

} // namespace
} // namespace workbench
