#include "fields/LuDlgField.h"
#include "notes/LuNoteFieldDialog.h"

// The note editor's way into the field dialog.

std::optional<int> RunNoteFieldDialog(QWidget* parent, OdDbFieldPtr& field, bool existing, int dialogMode)
{
    CLuDlgField dialog(parent, existing ? field.get() : nullptr, static_cast<CLuDlgField::EMode>(dialogMode));
    if (existing && !dialog.GetResultOfEditMode())
        return std::nullopt;
    return CLuDlgField::FieldProcess(dialog, field);
}
