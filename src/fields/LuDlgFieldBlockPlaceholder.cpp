#include "fields/LuDlgField.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/editing/LuCustBlockUtils.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"

#include "ui_LuDlgField.h"

// Block placeholders: a field inside a block definition that shows a property of each reference to the block, once
// the block is inserted. It can be built only while the block is open in the block editor.

namespace {

const char* const kNothing = "----";
const char* const kPlaceholderObject = "\\AcObjProp.16.2 Object(?BlockRefId).";

/// The kind of value that a block reference's property gives the additional format options.
CLuVariant::_Type valueTypeOf(CLuDlgField::EBlockPropertyType kind)
{
    switch (kind) {
    case CLuDlgField::eBlockPropText:
    case CLuDlgField::eBlockPropLineweight:
        return CLuVariant::kString;
    case CLuDlgField::eBlockPropReal:
    case CLuDlgField::eBlockPropAngle:
        return CLuVariant::kDouble;
    case CLuDlgField::eBlockPropPoint:
        return CLuVariant::kPoint;
    default:
        return CLuVariant::kNone;
    }
}

} // namespace

void CLuDlgField::BlockPlaceholderType()
{
    m_Options.m_nFlow = eFlowBlockPlaceholder;
    if (!m_EditBlockMode)
        return;
    const CLuCustBlockUtils* blocks = CLuCustBlockUtils::Get();
    m_ui->labelEntity->setText(tr("Block name: "));
    m_ui->labelEntityType->setText(blocks ? QString(blocks->GetEditedBlockName()) : QString());
    m_ui->labelEntity->show();
    m_ui->labelEntityType->show();
    m_ui->Btn_AddFormat->show();
    m_ui->Btn_AddFormat->setEnabled(false);
    cleanTable(m_ui->tvFormat);
    FillTable(m_ui->tvProperty, m_PropertySortOrder, m_BlockPropertyNativeNames.keys(), m_BlockPropertyTitle);
}

void CLuDlgField::blockPlaceholderFormats(const QString& property)
{
    if (!m_EditBlockMode)
        return;
    const QStringList none = {tr("(none)")};
    const QStringList* formats = &none;
    const EBlockPropertyType kind = m_BlockPropertyTypes.value(property, eBlockPropNone);
    m_Options.m_eType = valueTypeOf(kind);
    m_ui->Btn_AddFormat->setEnabled(kind != eBlockPropNone && kind != eBlockPropText && kind != eBlockPropLineweight);
    switch (kind) {
    case eBlockPropText:
        formats = &m_TextCaseFormats;
        break;
    case eBlockPropReal:
    case eBlockPropPoint:
        formats = &m_UnitFormats;
        break;
    case eBlockPropLineweight:
        formats = &m_LineweightFormats;
        break;
    case eBlockPropAngle:
        formats = &m_AngleFormats;
        break;
    default:
        break;
    }
    FillTable(m_ui->tvFormat, m_FormatSortOrder, *formats, m_FormatTitle);
}

void CLuDlgField::BlockPlaceholder()
{
    if (!m_EditBlockMode)
        return;
    m_ui->lblPreview->setText(kNothing);
    m_ui->lblPreview->setToolTip(kNothing);
    enableOk(false);
    m_pField = OdDbField::createObject();
    m_pField->setEvaluationOption(OdDbField::kAutomatic);

    QString property = getCurrentTextTable(m_ui->tvProperty);
    if (property.isEmpty())
        return;
    // The list shows the block reference's own names; an object picked for an object field would give many of them,
    // "Position" or "Name", its own native names, which are no rows of this list.
    if (!m_BlockPropertyNativeNames.contains(property))
        m_SelectedEntity.getPropertyUserNameToNativeName(property);
    const auto native = m_BlockPropertyNativeNames.constFind(property);
    if (native == m_BlockPropertyNativeNames.cend())
        return;
    const CLuFieldStrGen::EObject kind = GetFormatOfEntity(getCurrentTextTable(m_ui->tvFormat), property);
    // A refresh starts from a fresh record: the flow and the value's kind are the placeholder's again.
    m_Options.m_nFlow = eFlowBlockPlaceholder;
    m_Options.m_eType = valueTypeOf(m_BlockPropertyTypes.value(property, eBlockPropNone));
    const OdString code =
        kPlaceholderObject + *native +
        joinFormat(CLuFieldStrGen::getFieldFormat(kind), FilterAdditionalFormat(kind, m_Options.m_eType));
    const std::pair<const char*, QString> data[] = {
        {"ObjectPropertyName", *native},
        {"ObjectPropertyOptionString", "1"},
        {"ObjectPropertyUnresolvedId", "?BlockRefId"},
    };
    if (m_pField->setFieldCode(code) != eOk)
        return;
    for (const auto& [key, value] : data) {
        if (m_pField->setTextData(key, value) != eOk)
            return;
    }
    // The placeholder waits for its block reference: a sound one evaluates and keeps its value until then.
    const bool evaluated = m_pField->evaluate(OdDbField::kOnDemand, m_database.get()) == eOk;
    enableOk(evaluated);
    m_Options.m_bAvailable = evaluated;
    if (!evaluated)
        return;
    m_Options.m_strProperty = *native;
    m_Options.m_strFormat = m_pField->getFormat();
    m_Options.m_strFieldCode = m_pField->getFieldCode(OdDbField::kRawCode);
    m_Options.m_pField = m_pField;
    m_Options.m_eObject = kind;
    const QString shown = tr(m_pField->getFieldCode(OdDbField::kEvaluatedText).toUtf8().constData());
    m_ui->lblPreview->setText(shown);
    m_ui->lblPreview->setToolTip(shown);
    m_ui->lineFieldString->setPlainText("%<" + m_pField->getFieldCode(OdDbField::kExpandedCode) + ">%");
    fitFieldStringContentToBox();
}
