/*
 * Shows the linetype manager as a modal dialog over the main window and turns its outcome into the
 * command's result.
 */
#include "dialogs/linetypes/LuDlgLinetypeManager.h"
#include "kernel/core/LuResult.h"
#include "kernel/services/LuSystemServices.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

int manageLinetypes(CLuCommandContext& context)
{
    CLuDlgLinetypeManager manager(context.GetDatabase(), CLuDlgLinetypeManager::displayDetailsPreference(), true,
                                  GetLuSystemServices()->GetMainWindow());
    const int result = manager.exec();
    // Stored before the result is looked at, so the choice of showing details is kept even when
    // the dialog is cancelled.
    CLuDlgLinetypeManager::setDisplayDetailsPreference(manager.getDisplayDetails());
    return result == QDialog::Accepted ? LuResult::kNormal : LuResult::kCancel;
}

const CommandGroup group("Format",
                         {{"LINESTYLE", "Line Styles...",
                           "Loads, renames, deletes and activates linetypes, and sets their scales", manageLinetypes}});

} // namespace
} // namespace workbench
