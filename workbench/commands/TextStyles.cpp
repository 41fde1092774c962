#include "dialogs/textstyles/LuDlgTextStyle.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/services/LuSystemServices.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

int manageTextStyles(CLuCommandContext& context)
{
    CLuDlgTextStyle manager(context.GetDatabase(), context.GetUserIO(), GetLuSystemServices()->GetMainWindow());
    return manager.exec() == QDialog::Accepted ? LuResult::kNormal : LuResult::kCancel;
}

const CommandGroup group("Format", {{"STYLE", "Text Styles...",
                                     "Creates, renames, deletes and activates text styles, and sets their fonts",
                                     manageTextStyles}});

} // namespace
} // namespace workbench
