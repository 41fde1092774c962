#include "fields/LuDlgField.h"

#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDatabase.h"
#include "notes/LuNoteFieldDialog.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/text/OdDbMText.h"
#include "widgets/edits/LuOneLineFieldDialog.h"

// Fields in texts: the runs of the dialog for the text editors below it, and the text field of a note.

namespace {

/// A note's text field or its place cannot be had as the copy needs them.
constexpr OdResult kCannotCopyTextField = static_cast<OdResult>(294);

} // namespace

std::optional<int> RunNoteFieldDialog(QWidget* parent, OdDbFieldPtr& field, bool existing, int dialogMode)
{
    CLuDlgField dialog(parent, existing ? field.get() : nullptr, static_cast<CLuDlgField::EMode>(dialogMode));
    if (existing && !dialog.GetResultOfEditMode())
        return std::nullopt;
    return CLuDlgField::FieldProcess(dialog, field);
}

OdDbFieldPtr RunFieldDialogForEdit(QWidget* parent, OdDbField* field, const std::function<void(bool aside)>& aside)
{
    CLuDlgField dialog(parent, field, CLuDlgField::eModeNormal);
    if (CLuDlgField::execWithPicks(dialog, aside) != QDialog::Accepted)
        return {};
    return dialog.getField();
}

bool CLuDlgField::hasFieldsInMText(OdSmartPtr<OdDbMText> note)
{
    return note && note->getField("TEXT");
}

bool CLuDlgField::checkFieldInMText(OdSmartPtr<OdDbMText>)
{
    return false;
}

OdResult CLuDlgField::copyFieldsInMText(CLuCommandContext* context, OdSmartPtr<OdDbMText> source,
                                        OdSmartPtr<OdDbMText> target)
{
    if (!source || !target)
        return eNullEntityPointer;
    const OdDbFieldPtr from = source->getField("TEXT");
    if (!from)
        return eOk;
    if (target->isDBRO())
        target->upgradeOpen();
    target->setDatabaseDefaults(source->database());

    if (!target->getField("TEXT")) {
        // A note of no drawing goes into the current space of the command's drawing first.
        if (!target->isDBRO()) {
            const CLuDatabase* drawing = context ? context->GetDatabase() : nullptr;
            const OdDbBlockTableRecordPtr space =
                drawing ? drawing->GetActiveBlockId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)
                        : OdDbBlockTableRecordPtr();
            if (!space || space->appendOdDbEntity(target).isNull())
                return kCannotCopyTextField;
            if (!target->isWriteEnabled())
                target->upgradeOpen();
        }
        const OdDbFieldPtr copy = OdDbField::cast(from->clone());
        if (!copy)
            return kCannotCopyTextField;
        target->setField("TEXT", copy);
    }

    // The children keep their numbers, so every mark of the code names the same field as before.
    OdDbFieldArray children;
    for (int index = 0; index < from->childCount(); ++index) {
        const OdDbFieldPtr original = from->getChild(index);
        const OdDbFieldPtr child = original ? OdDbField::cast(original->clone()) : OdDbFieldPtr();
        if (!child)
            return kCannotCopyTextField;
        children.append(child);
    }
    const OdDbFieldPtr to = target->getField("TEXT", OdDb::kForWrite);
    if (!to)
        return kCannotCopyTextField;
    return to->setFieldCode(from->getFieldCode(OdDbField::kRawCode), OdDbField::kTextField, &children);
}
