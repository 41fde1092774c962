/*
 * Edits the attribute values of one picked block reference through the library's attribute dialog.
 * A picking loop supplies a reference that has attributes, and editAttributesOf then takes one of
 * two ways. In a script the dialog is never shown: its table is filled from typed answers and its
 * OK button is clicked by code. Otherwise the same dialog is run again and again, since it also
 * closes to let the user pick a value or edit a multi-line text, and one transaction spans all
 * those rounds.
 */
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "textdialogs/attributes/LuDlgAttEditValue.h"
#include "textdialogs/attributes/LuMultiLineAttributeEdits.h"
#include "widgets/edits/LuOneLineTextEdit.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableWidget>

#include <optional>

namespace workbench {
namespace {

constexpr unsigned kAttributeEditorHelp = 1306;

OdDbBlockReferencePtr askReferenceWithAttributes(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuSelectionSet picked(context.GetDocument());
    picked.AddClassFilter(OdDbBlockReference::desc());
    for (;;) {
        OdGePoint3d point;
        bool byPoint = false;
        const int result = unlessCancelled(io.DoEntsel("Select a block", &picked, nullptr, point, byPoint));
        // A normal result with nothing picked also ends the loop; the caller takes the null as a
        // quiet end of the command.
        if (result != LuResult::kNormal || picked.GetIds().empty())
            return nullptr;
        const OdDbBlockReferencePtr reference = picked.GetIds().first().openAs<OdDbBlockReference>();
        // An iterator that is done at once means a reference without attributes, for which the
        // editor would have no rows.
        if (reference && !reference->attributeIterator()->done())
            return reference;
        io.PrintMessage("That block has no attributes.");
        // The set is used again in the next round. Without clearing it, the refused block could
        // still be first and be tested once more.
        picked.Clear();
    }
}

/// A value picked in the drawing for the panel.
void pickValue(CLuUserIO& io, CLuDlgAttEditValue& dialog, int request)
{
    double value = 0;
    // The results of these picks are compared directly, without unlessCancelled. Anything but
    // kNormal leaves the panel's value alone and leads back to the dialog.
    if (request == CLuDlgAttEditValue::kPickRotation) {
        if (io.GetAngle("Specify rotation angle", nullptr, nullptr, &value) == LuResult::kNormal)
            dialog.setRotation(value);
        return;
    }
    // Rotation has returned above, so of the three pick requests only height and width can get
    // here.
    const bool height = request == CLuDlgAttEditValue::kPickHeight;
    if (io.GetDist(height ? "Specify height" : "Specify width", nullptr, nullptr, &value) != LuResult::kNormal)
        return;
    if (height)
        dialog.setHeight(value);
    else
        dialog.setWidth(value);
}

/// In a script each value is typed in turn, Enter keeping it, and OK writes them.
int typeValues(CLuUserIO& io, CLuDlgAttEditValue& dialog)
{
    // The dialog's widgets are found by object name. If "tableWidget" or "buttonBox" is renamed in
    // the dialog, findChild returns null and this function breaks at run time, not when compiled.
    const auto* table = dialog.findChild<QTableWidget*>("tableWidget");
    for (int row = 0; row < table->rowCount(); ++row) {
        // Column 3 holds the edit field and column 1 the tag. A row whose field is of another kind
        // or disabled is passed over and keeps its value.
        auto* edit = qobject_cast<CLuOneLineTextEdit*>(table->indexWidget(table->model()->index(row, 3)));
        if (!edit || !edit->isEnabled())
            continue;
        const CLuString present = edit->toPlainText();
        const CLuString tag = table->item(row, 1)->text();
        CLuString value;
        unlessCancelled(
            io.GetString(true, io.FormatPromptWithDefault("Enter value for " + tag, present), present, &value));
        // An unchanged answer is not written back, so the field gets no needless change.
        if (value != present)
            edit->setPlainText(value);
    }
    // Clicking the button runs the same handlers as a person's OK, although the dialog was never
    // shown.
    dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    return LuResult::kNormal;
}

/// The attribute editor on one picked reference, with its property panel when `advanced`. Cancel takes every change
/// back with the command.
int editAttributesOf(CLuCommandContext& context, bool advanced)
{
    const OdDbBlockReferencePtr reference = askReferenceWithAttributes(context);
    if (!reference)
        return LuResult::kNormal;
    CLuUserIO& io = *context.GetUserIO();
    if (!answersInDialogs(context)) {
        CLuDlgAttEditValue dialog(reference, kAttributeEditorHelp, 0, false, false, nullptr);
        return typeValues(io, dialog);
    }
    CLuDlgAttEditValue dialog(reference, kAttributeEditorHelp, 0, false, advanced, nullptr);
    // Cancel leaves the drawing as it was, unmodified: putting the values back would be a change of its own.
    std::optional<OdDbTransaction> transaction;
    // A reference outside a database has nothing to open a transaction on, hence the optional.
    if (OdDbDatabase* database = reference->database())
        transaction.emplace(database);
    // A multi-line value is edited in place, as the library's own attribute editor hands it over.
    CLuMultiLineAttributeEdits handedOver;
    // The dialog object outlives each exec, so entries made before a pick are still there when it
    // opens again.
    for (;;) {
        switch (const int result = dialog.exec()) {
        case QDialog::Accepted:
            // Only this branch commits. After Cancel the transaction ends uncommitted when the
            // function returns, and handedOver, declared later, is destroyed before it.
            if (transaction)
                transaction->commit();
            handedOver.restore(true);
            return LuResult::kNormal;
        case QDialog::Rejected:
            dialog.undoChanges();
            handedOver.restore(false);
            return LuResult::kCancel;
        case CLuDlgAttEditValue::kEditMultiLine:
            handedOver.edit(context, dialog.m_multiLineAttributeId, dialog);
            dialog.updateMap();
            break;
        case CLuDlgAttEditValue::kPickHeight:
        case CLuDlgAttEditValue::kPickRotation:
        case CLuDlgAttEditValue::kPickWidth:
            // The exec result doubles as the request, so pickValue can tell the three cases apart.
            pickValue(io, dialog, result);
            break;
        default:
            break;
        }
    }
}

// The two commands differ only in the property panel, and in a script not even in that, as typed
// values pass over the flag.
int editAttributes(CLuCommandContext& context)
{
    return editAttributesOf(context, true);
}

int editAttributeValues(CLuCommandContext& context)
{
    return editAttributesOf(context, false);
}

const CommandGroup group("Modify", {
                                       {"EATTEDIT", "Edit Attributes",
                                        "Edits the values and text properties of a block's attributes in a dialog",
                                        editAttributes},
                                       {"ATTEDIT", "Edit Attribute Values",
                                        "Edits the values of a block's attributes in a dialog", editAttributeValues},
                                   });

} // namespace
} // namespace workbench
