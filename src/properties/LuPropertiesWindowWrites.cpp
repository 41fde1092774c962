/*
 * Carries edits made in the palette's editors to the listed objects. Each slot finds its editor
 * through sender(), so it works only as the target of a signal. The text and combo box slots turn
 * the input into a variant, open a modeless operation, call ValueModified and write through the
 * editor's SetPropertyValueInternal. Parsing comes first, so rejected text starts no operation.
 * m_objectIds is the shared state: ValueModified can shorten it, and an empty list ends the slots
 * early. The spin box slot stands apart, as it only selects and marks a vertex.
 */
#include "controls/LuModelessOperation.h"
#include "dialogs/blocks/LuDlgDimStyleUserArrow.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/properties/LuPropertyDescription.h"
#include "kernel/properties/LuPropertyType.h"
#include "kernel/properties/LuVariantCollection.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "properties/LuPropertiesWindow.h"
#include "properties/editors/LuPropertiesWindowComboBox.h"
#include "properties/editors/LuPropertiesWindowLineEdit.h"
#include "properties/editors/LuPropertiesWindowSpinBox.h"
#include "sdk/database/OdDbObject.h"

#include <QCoreApplication>

namespace {

constexpr const char* kOperation = "PROPERTY_VALUE";
constexpr int kUserArrowHelp = 1449;

// The properties that choose a dimension's arrowheads.
bool isArrowhead(const QString& editorName)
{
    // The names are compared in the user's language, so a box must carry the translated property
    // name as its object name to be recognised.
    return std::ranges::any_of(
        std::initializer_list<const char*>{"Arrow", "Arrow 1", "Arrow 2"}, [&](const char* name) {
            return editorName.compare(QCoreApplication::translate("property_types", name), Qt::CaseInsensitive) == 0;
        });
}

// A typed angle or direction for the editors that show one; the kind's own parse for the others.
CLuVariant parsed(const QString& text, const QString& editorName, CLuVariant::_Type kind)
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    // Here the object name holds a type identifier instead of a property name, and it decides the
    // parser before the kind does.
    if (editorName == CLuPropertyType::kAngleGUID || editorName == CLuPropertyType::kAngleTotalGUID ||
        editorName == CLuPropertyType::kOrientGUID) {
        if (!document)
            return {};
        const CLuUnitsFormatter units(document->GetDatabase());
        double value = 0;
        const int answer = editorName == CLuPropertyType::kOrientGUID
                               ? units.ParseOrientation(value, text)
                               : units.ParseAngle(value, text, CLuUnitsFormatter::kDrawingSetting,
                                                  editorName == CLuPropertyType::kAngleTotalGUID);
        return answer == LuResult::kNormal ? CLuVariant(value, true) : CLuVariant();
    }
    if (editorName == CLuPropertyType::kTransparencyGUID)
        return CLuPropertiesWindow::ConvertTextToTransparency(text);
    return CLuPropertiesWindow::ConvertTextToVariant(text, kind);
}

} // namespace

void CLuPropertiesWindow::ValueModified()
{
    CLuUIControl::ValueModified();
    // The list may be empty afterwards, which is why the combo box slots test it again after this
    // call.
    RemoveOnLockedLayer(m_objectIds);
}

void CLuPropertiesWindow::LineEditChanged()
{
    auto* edit = qobject_cast<CLuPropertiesWindowLineEdit*>(sender());
    // Text that still matches what was last shown is no edit and must not write.
    if (!edit || edit->text() == edit->lastShownText())
        return;
    const CLuPropertyDescription* description = edit->GetPropertyDesc();
    const auto restore = [edit] { edit->showValue(edit->lastShownText()); };
    if (!description || m_objectIds.empty())
        return restore();

    const CLuVariant context = pointContext(edit->objectName());
    const CLuVariant::_Type declared = description->GetType().GetType();
    // A description that declares no kind takes it from the current value, so the text is parsed
    // as what the property holds now.
    const CLuVariant::_Type kind = declared == CLuVariant::kNone ? firstValue(*description).GetType() : declared;
    const CLuVariant value = parsed(edit->text(), edit->objectName(), kind);
    // A text that is no value writes nothing and says nothing.
    if (value.IsEmpty())
        return restore();

    const CLuModelessOperation announced(kOperation);
    ValueModified();
    bool written = false;
    {
        // Writing can change the field itself; with its signals blocked that does not bring
        // control back into this slot. The block ends before restore runs.
        const QSignalBlocker blocked(edit);
        written = edit->SetPropertyValueInternal(value, context);
    }
    if (written) {
        // The accepted text becomes the new reference, so finishing the field again without a
        // change writes nothing.
        edit->setLastShownText(edit->text());
        m_typedNavigator = context.IsEmpty() ? nullptr : navigatorOf(edit->objectName());
    } else {
        restore();
    }
}

void CLuPropertiesWindow::ComboBoxChanged(int index)
{
    auto* box = qobject_cast<CLuPropertiesWindowComboBox*>(sender());
    if (!box || index < 0)
        return;
    // The summary row stands for the objects' own value, not for a choice.
    const auto* description = reinterpret_cast<const CLuPropertyDescription*>(box->itemData(index).value<quintptr>());
    // An item without data converts to 0, and so to a null description.
    if (!description || m_objectIds.empty())
        return;
    const CLuVariant value = firstValue(*description);
    const CLuVariantCollection* choices = value.GetCollection();
    if (!choices || index >= choices->GetCount())
        return;

    const CLuModelessOperation announced(kOperation);
    ValueModified();
    if (m_objectIds.empty())
        return;
    // A copy, so putting the block name into it below leaves the collection as it was.
    CLuVariantCollectionElement element = choices->GetElement(index);
    // An arrowhead of the user's own is a block of the drawing, chosen in a dialog; cancelling it writes nothing.
    if (isArrowhead(box->objectName()) &&
        QString(element.GetValue().GetString())
                .compare(QCoreApplication::translate("property_values", "Custom arrow"), Qt::CaseInsensitive) == 0) {
        const CLuDocument* document = ACTIVE_DOCUMENT();
        QString block;
        CLuDlgDimStyleUserArrow dialog(document ? document->GetDatabase() : nullptr, block, kUserArrowHelp, nullptr);
        box->SetNestedEventLoopActive(true);
        const int answer = dialog.exec();
        // Reset before the answer is tested, so that cancelling does not leave the flag on.
        box->SetNestedEventLoopActive(false);
        if (answer != 1)
            return;
        element.SetValue(CLuVariant(block));
    }
    box->SetPropertyValueInternal(CLuVariant(element), {});
}

void CLuPropertiesWindow::ComboBoxEditingFinished()
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    auto* box = edit ? qobject_cast<CLuPropertiesWindowComboBox*>(edit->parentWidget()) : nullptr;
    const CLuPropertyDescription* description = box ? box->GetPropertyDesc() : nullptr;
    if (!description || m_objectIds.empty())
        return;
    const CLuVariant value = firstValue(*description);
    const CLuVariantCollection* choices = value.GetCollection();
    if (!choices)
        return;
    const QString typed = edit->text();
    // The box may show an item shortened: what it shows unchanged is that item, not a typed value.
    const int current = box->currentIndex();
    const bool showsItem = current >= 0 && typed == box->itemText(current);
    // Leaving the box while it still shows the objects' value, or the varies text, is no choice.
    if (showsItem && (box->isSummaryItem(current) || current >= choices->GetCount()))
        return;
    int chosen = showsItem ? current : -1;
    // The loop stops at the first match, so of two choices with the same text the earlier one
    // wins.
    for (int at = 0; chosen < 0 && at < choices->GetCount(); ++at)
        if (ConvertVariantToText(choices->GetElement(at).GetValue(), description) == typed)
            chosen = at;
    // Choosing what is already active is no change and must not open an operation.
    if (chosen >= 0 && chosen == choices->GetActiveIndex())
        return;

    CLuVariantCollectionElement element;
    if (chosen >= 0) {
        element = choices->GetElement(chosen);
    } else {
        // The first choice tells the kind to parse as, so an empty collection gives nothing to go
        // by.
        if (choices->IsEmpty())
            return;
        const CLuVariant typedValue = parsed(typed, box->objectName(), choices->GetElement(0).GetValue().GetType());
        // A text that does not parse writes nothing, as in a field.
        if (typedValue.IsEmpty()) {
            UpdateControl(box, description, m_objectIds, value);
            return;
        }
        // -1 marks a typed value with no place in the list.
        element = CLuVariantCollectionElement(-1, typedValue);
    }
    const CLuModelessOperation announced(kOperation);
    ValueModified();
    if (!m_objectIds.empty())
        box->SetPropertyValueInternal(CLuVariant(element), {});
}

void CLuPropertiesWindow::spinBoxChanged(int value)
{
    // Stepping through the points only shows them: it writes nothing and so starts no undo step and drops nothing.
    const auto* spinBox = qobject_cast<const CLuPropertiesWindowSpinBox*>(sender());
    if (!spinBox || m_objectIds.empty())
        return;
    // The box counts from 1 and vertices from 0, so 3 shows vertex 2. A 0 would become -1, which
    // vertexPoint answers with no point, and the marker stays hidden.
    SetVertex(spinBox->objectName(), value - 1);
    drawVertexMarkerOnPolyline(m_objectIds.first().openObject(), value - 1);
}
