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
    cleanTable(m_ui->tvFormat);
    FillTable(m_ui->tvProperty, m_PropertySortOrder, m_BlockPropertyNativeNames.keys(), m_BlockPropertyTitle);
}

void CLuDlgField::blockPlaceholderFormats(const QString& property)
{
    if (!m_EditBlockMode)
        return;
    const QStringList none = {tr("(none)")};
    const QStringList* formats = &none;
    switch (m_BlockPropertyTypes.value(property, eBlockPropNone)) {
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
    m_SelectedEntity.getPropertyUserNameToNativeName(property);
    const auto native = m_BlockPropertyNativeNames.constFind(property);
    if (native == m_BlockPropertyNativeNames.cend())
        return;
    const CLuFieldStrGen::EObject kind = GetFormatOfEntity(getCurrentTextTable(m_ui->tvFormat), property);
    const OdString code = kPlaceholderObject + *native + CLuFieldStrGen::getFieldFormat(kind);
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
    const QString shown = tr(m_pField->getFieldCode(OdDbField::kEvaluatedText).toUtf8().constData());
    m_ui->lblPreview->setText(shown);
    m_ui->lblPreview->setToolTip(shown);
    m_ui->lineFieldString->setPlainText("%<" + m_pField->getFieldCode(OdDbField::kExpandedCode) + ">%");
    fitFieldStringContentToBox();
}
