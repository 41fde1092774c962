#include "core/attributes/LuAttributeValues.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "textdialogs/attributes/LuDlgAttEditValue.h"
#include "textdialogs/attributes/LuMultiLineAttributeEdits.h"

#include <optional>

// The values of a new reference's attributes, asked for in the attribute editor's simple mode.

namespace {

constexpr unsigned kAttributeEditorHelp = 1306;

int askInDialog(OdDbBlockReferencePtr reference, CLuUserIO* io, CLuCommandContext* given)
{
    std::optional<CLuCommandContext> own;
    if (!given && io)
        own.emplace(io->GetDocument());
    CLuCommandContext* context = given ? given : own ? &*own : nullptr;

    // The first value has the focus, as the user types it first.
    CLuDlgAttEditValue values(reference, kAttributeEditorHelp, 0, false, false, GetLuSystemServices()->GetMainWindow());
    // Cancel takes back every value written meanwhile, the multi-line ones and the link's registration too.
    std::optional<OdDbTransaction> transaction;
    if (OdDbDatabase* database = reference->database())
        transaction.emplace(database);
    CLuMultiLineAttributeEdits handedOver;
    for (;;) {
        const int result = values.exec();
        if (result == QDialog::Accepted) {
            if (transaction)
                transaction->commit();
            handedOver.restore(true);
            return LuResult::kNormal;
        }
        if (result == QDialog::Rejected) {
            handedOver.restore(false);
            return LuResult::kError;
        }
        if (result == CLuDlgAttEditValue::kEditMultiLine && context)
            handedOver.edit(*context, values.m_multiLineAttributeId, values);
    }
}

[[maybe_unused]] const bool offered = [] {
    SetAttributeValuesDialog(askInDialog);
    return true;
}();

} // namespace
