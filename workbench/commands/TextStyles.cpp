#include "dialogs/textstyles/LuDlgTextStyle.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDrawingTables.h"
#include "kernel/services/LuSystemServices.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

int manageTextStyles(CLuCommandContext& context)
{
    CLuDlgTextStyle manager(context.GetDatabase(), context.GetUserIO(), GetLuSystemServices()->GetMainWindow());
    if (manager.exec() != QDialog::Accepted)
        return LuResult::kCancel;
    // A table's rows fit its texts as their styles were when it was laid out; its texts draw the styles as they are.
    LuRemakeTables(*context.GetDatabase(), [](const OdDbTable&) { return true; });
    return LuResult::kNormal;
}

const CommandGroup group("Format", {{"STYLE", "Text Styles...",
                                     "Creates, renames, deletes and activates text styles, and sets their fonts",
                                     manageTextStyles}});

} // namespace
} // namespace workbench
