#include "textdialogs/attributes/LuMultiLineAttributeEdits.h"

#include "core/host/LuORVELQTGate.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuNoteEditorChoice.h"
#include "kernel/services/LuSystemServices.h"
#include "notes/LuNoteEditor.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/entities/text/OdDbMText.h"
#include "textdialogs/attributes/LuDlgAttEditValue.h"
#include "textdialogs/notes/LuDlgMText.h"

namespace {

constexpr unsigned kNoteDialogHelp = 1254;

/// The link by which the note editor knows the attribute whose text it edits on a copy.
const OdString kAttributeLinkApplication = "PE_ATTDEFXDATA";
const OdString kAttributeLinkKey = "ATTDEFHandle";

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
    // Setting a fill colour gives up the drawing's background colour, so the choice between them comes after it.
    note->setBackgroundFillColor(copy.getBackgroundFillColor());
    note->setUseBackgroundColor(copy.useBackgroundColorOn());
    note->setBackgroundScaleFactor(copy.getBackgroundScaleFactor());
    attribute.setMTextAttribute(note);
}

} // namespace

void CLuMultiLineAttributeEdits::hide(const OdDbAttributePtr& attribute)
{
    if (!m_wasVisible.try_emplace(attribute->objectId(), attribute->visibility() == OdDb::kVisible).second)
        return;
    m_held.push_back(attribute);
    attribute->setVisibility(OdDb::kInvisible);
}

void CLuMultiLineAttributeEdits::restore(bool accepted) const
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

void CLuMultiLineAttributeEdits::edit(CLuCommandContext& context, OdDbObjectId id, CLuDlgAttEditValue& values)
{
    const OdDbAttributePtr attribute = OdDbAttribute::cast(id.openObject(OdDb::kForWrite));
    if (!attribute || !attribute->isMTextAttribute())
        return;
    hide(attribute);
    const OdDbMTextPtr copy = OdDbMText::cast(attribute->getMTextAttribute()->clone());
    linkToAttribute(*copy, *attribute);
    if (!editCopy(context, copy))
        return;
    applyCopy(*attribute, *copy);
    values.updateValues();
}
