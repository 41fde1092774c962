#include "core/attributes/LuAttributeValues.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "textdialogs/attributes/LuDlgAttEditValue.h"
#include "textdialogs/notes/LuDlgMText.h"

#include <optional>

// The values of a new reference's attributes, asked for in the attribute editor's simple mode.

namespace {

constexpr unsigned kAttributeEditorHelp = 1306;
constexpr unsigned kNoteDialogHelp = 1254;

/// Edits a multi-line value in the note dialog, on a copy that goes in only when the user accepts it.
void editMultiLine(CLuUserIO& io, OdDbObjectId id, CLuDlgAttEditValue& values)
{
    const OdDbAttributePtr attribute = OdDbAttribute::cast(id.openObject(OdDb::kForWrite));
    if (!attribute || !attribute->isMTextAttribute())
        return;
    const OdDbMTextPtr copy = OdDbMText::cast(attribute->getMTextAttribute()->clone());
    CLuDlgMText note(io.GetDocument(), &io, copy, kNoteDialogHelp, GetLuSystemServices()->GetMainWindow(), false);
    if (note.exec() != QDialog::Accepted)
        return;
    // A value with fields keeps them; its text follows them.
    if (!attribute->hasFields())
        attribute->setTextString(copy->contents());
    values.updateValues();
}

int askInDialog(OdDbBlockReferencePtr reference, CLuUserIO* io)
{
    // The first value has the focus, as the user types it first.
    CLuDlgAttEditValue values(reference, kAttributeEditorHelp, 0, false, false, GetLuSystemServices()->GetMainWindow());
    // Cancel takes back every value written meanwhile, the multi-line ones too.
    std::optional<OdDbTransaction> transaction;
    if (OdDbDatabase* database = reference->database())
        transaction.emplace(database);
    for (;;) {
        const int result = values.exec();
        if (result == QDialog::Accepted) {
            if (transaction)
                transaction->commit();
            return LuResult::kNormal;
        }
        if (result == QDialog::Rejected)
            return LuResult::kError;
        if (result == CLuDlgAttEditValue::kEditMultiLine && io)
            editMultiLine(*io, values.m_multiLineAttributeId, values);
    }
}

[[maybe_unused]] const bool offered = [] {
    SetAttributeValuesDialog(askInDialog);
    return true;
}();

} // namespace
