/*
 * Runs the units dialog inside a transaction that is committed only when the dialog is accepted;
 * otherwise the command reports a cancel.
 */
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "workbench/dialogs/UnitsDialog.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

int chooseUnits(CLuCommandContext& context)
{
    const CLuDocument& document = *context.GetDocument();
    // Begun before the dialog opens, so that what it writes to the database meanwhile belongs to
    // this transaction.
    OdDbTransaction choices(document.GetDatabase());
    if (UnitsDialog(document).exec() != QDialog::Accepted)
        return LuResult::kCancel;
    choices.commit();
    return LuResult::kNormal;
}

const CommandGroup group("Format", {
                                       {"UNITS", "Units...", "Sets how lengths and angles are written", chooseUnits},
                                   });

} // namespace
} // namespace workbench
