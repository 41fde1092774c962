#include "core/attributes/LuAttributeValues.h"
#include "core/host/LuORVELQTGate.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuNoteEditorChoice.h"
#include "kernel/services/LuSystemServices.h"
#include "notes/LuNoteEditor.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "textdialogs/attributes/LuDlgAttEditValue.h"
#include "textdialogs/notes/LuDlgMText.h"

#include <map>
#include <optional>
#include <vector>

// The values of a new reference's attributes, asked for in the attribute editor's simple mode.

namespace {

constexpr unsigned kAttributeEditorHelp = 1306;
constexpr unsigned kNoteDialogHelp = 1254;

/// The link by which the note editor knows the attribute whose text it edits on a copy.
const OdString kAttributeLinkApplication = "PE_ATTDEFXDATA";
const OdString kAttributeLinkKey = "ATTDEFHandle";

/// The multi-line attributes handed over from the dialog: each is hidden while it is edited, so that only the
/// editor's copy shows, and is held open until the dialog closes, when it gets its visibility back.
class HandedOver {
public:
    /// Only the first edit of an attribute hides it: a second one would take the hidden state for its own.
    void hide(const OdDbAttributePtr& attribute)
    {
        if (!m_wasVisible.try_emplace(attribute->objectId(), attribute->visibility() == OdDb::kVisible).second)
            return;
        m_held.push_back(attribute);
        attribute->setVisibility(OdDb::kInvisible);
    }

    /// After OK the multi-line texts are laid out again as well.
    void restore(bool accepted) const
    {
        for (const auto& [id, wasVisible] : m_wasVisible) {
            const OdDbAttributePtr attribute = OdDbAttribute::cast(id.openObject(OdDb::kForWrite));
            if (!attribute)
                continue;
            if (accepted)
                attribute->updateMTextAttribute();
            attribute->setVisibility(wasVisible ? OdDb::kVisible : OdDb::kInvisible);
        }
    }

private:
    std::map<OdDbObjectId, bool> m_wasVisible;
    std::vector<OdDbAttributePtr> m_held;
};

void linkToAttribute(OdDbMText& copy, const OdDbAttribute& attribute)
{
    if (OdDbDatabase* drawing = attribute.database())
        drawing->newRegApp(kAttributeLinkApplication);
    copy.setXData(OdResBufBuilder()
                      .add(OdResBuf::kDxfRegAppName, kAttributeLinkApplication)
                      .add(OdResBuf::kDxfXdAsciiString, kAttributeLinkKey)
                      .add(OdResBuf::kDxfXdAsciiString, attribute.objectId().getHandle().ascii())
                      .first());
}

/// Whether the user accepted the edit of the copy, in place or in the note dialog, as the application is set.
bool editCopy(CLuCommandContext& context, const OdDbMTextPtr& copy)
{
    CLuUserIO& io = *context.GetUserIO();
    if (CLuUtils::isOldNoteEditor()) {
        CLuDlgMText note(context.GetDocument(), &io, copy, kNoteDialogHelp, GetLuSystemServices()->GetMainWindow(),
                         false);
        return note.exec() == QDialog::Accepted;
    }
    io.PrintMessage("\n");
    OdSmartPtr<OdDbEntity> edited = copy;
    return GetNoteEditor(&context, edited, CLuNoteEditor::kMultilineAttribute, 0, {}, nullptr, nullptr, false) !=
           LuResult::kCancel;
}

/// Takes the copy's text and background fill into the attribute; a value with fields keeps them, and its text
/// follows them.
void applyCopy(OdDbAttribute& attribute, const OdDbMText& copy)
{
    if (!attribute.hasFields())
        attribute.setTextString(copy.contents());
    if (!copy.backgroundFillOn())
        return;
    const OdDbMTextPtr note = attribute.getMTextAttribute();
    note->setBackgroundFill(true);
    note->setUseBackgroundColor(copy.useBackgroundColorOn());
    note->setBackgroundFillColor(copy.getBackgroundFillColor());
    note->setBackgroundScaleFactor(copy.getBackgroundScaleFactor());
    attribute.setMTextAttribute(note);
}

/// Edits a multi-line value on a copy that goes in only when the user accepts it.
void editMultiLine(CLuCommandContext& context, OdDbObjectId id, CLuDlgAttEditValue& values, HandedOver& handedOver)
{
    const OdDbAttributePtr attribute = OdDbAttribute::cast(id.openObject(OdDb::kForWrite));
    if (!attribute || !attribute->isMTextAttribute())
        return;
    handedOver.hide(attribute);
    const OdDbMTextPtr copy = OdDbMText::cast(attribute->getMTextAttribute()->clone());
    linkToAttribute(*copy, *attribute);
    if (!editCopy(context, copy))
        return;
    applyCopy(*attribute, *copy);
    values.updateValues();
}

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
    HandedOver handedOver;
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
            editMultiLine(*context, values.m_multiLineAttributeId, values, handedOver);
    }
}

[[maybe_unused]] const bool offered = [] {
    SetAttributeValuesDialog(askInDialog);
    return true;
}();

} // namespace
