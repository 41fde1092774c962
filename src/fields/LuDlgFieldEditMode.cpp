#include "fields/LuDlgField.h"
#include "fields/LuDlgFieldOpFilename.h"

#include "ui_LuDlgField.h"

#include <QSignalBlocker>

// An existing field read back into the dialog: its category, field name, property and format chosen in the lists.

namespace {

struct StoredFormat {
    const char* stored;
    const char* row;
};

// Stored whole. The file sizes belong here too, or a field in kilobytes would reopen, and be written back, in bytes.
const StoredFormat kWholeFormats[] = {
    {"", QT_TRANSLATE_NOOP("CLuDlgField", "(none)")},
    {"%lu2%qf2816", QT_TRANSLATE_NOOP("CLuDlgField", "(none)")},
    {"%lu2%qf2816:1", QT_TRANSLATE_NOOP("CLuDlgField", "#:1")},
    {"1:%lu2%ct1%qf2816", QT_TRANSLATE_NOOP("CLuDlgField", "1:#")},
    {"1\\\" = %lu2%zs12%ct9[0.0833333333333333]'", QT_TRANSLATE_NOOP("CLuDlgField", "1\" = #'")},
    {"%lu4%pr8%ct2%qf2816 = 1'", QT_TRANSLATE_NOOP("CLuDlgField", "#\" = 1'")},
    {"%lu4%pr8%ct2%qf2816 = 1'-0\\\"", QT_TRANSLATE_NOOP("CLuDlgField", "#\" = 1'-0\"")},
    {"%sn", QT_TRANSLATE_NOOP("CLuDlgField", "Use scale name")},
    {"%ld%by1", QT_TRANSLATE_NOOP("CLuDlgField", "Bytes")},
    {"%.2f%by2", QT_TRANSLATE_NOOP("CLuDlgField", "KBytes")},
    {"%.2f%by3", QT_TRANSLATE_NOOP("CLuDlgField", "MBytes")},
};

/// A format that a row writes whole, a scale's or a file size's: it holds no additional codes of its own.
bool isWholeFormat(const OdString& format)
{
    return std::any_of(std::begin(kWholeFormats), std::end(kWholeFormats),
                       [&](const StoredFormat& whole) { return format == QLatin1String(whole.stored); });
}

/// The digit right after the code word, or -1.
int digitAfter(const QString& format, const char* word)
{
    const int at = format.indexOf(QLatin1String(word));
    if (at < 0)
        return -2;
    const int next = at + static_cast<int>(qstrlen(word));
    return next < format.size() && format[next].isDigit() ? format[next].digitValue() : -1;
}

} // namespace

QString CLuDlgField::GetTableFormat(const OdString& format)
{
    for (const StoredFormat& whole : kWholeFormats) {
        if (format == QLatin1String(whole.stored))
            return tr(whole.row);
    }
    if (const int digit = digitAfter(format, "%fn"); digit != -2) {
        m_ui->stackedWidget->setCurrentIndex(2);
        const std::pair<QRadioButton*, bool> options[] = {
            {nullptr, false}, {m_ui->rbPath, false}, {m_ui->rbFile, false}, {m_ui->rbPathAndFile, false},
            {nullptr, false}, {nullptr, false},      {m_ui->rbFile, true},  {m_ui->rbPathAndFile, true}};
        if (digit >= 0 && digit < static_cast<int>(std::size(options)) && options[digit].first) {
            options[digit].first->setChecked(true);
            m_ui->checkFileExtension->setChecked(options[digit].second);
        }
    }
    const char* const units[] = {"Scientific",    "Decimal",    "Engineering",
                                 "Architectural", "Fractional", "Current units"};
    if (const int digit = digitAfter(format, "%lu"); digit >= 1 && digit <= 6)
        return tr(units[digit - 1]);
    const char* const cases[] = {"Upper case", "Lower case", "First capital", "Title case"};
    if (const int digit = digitAfter(format, "%tc"); digit >= 1 && digit <= 4)
        return tr(cases[digit - 1]);
    const char* const angles[] = {"Decimal degrees", "Deg/min/sec",      "Grads",
                                  "Radians",         "Surveyor's units", "Current units"};
    if (const int digit = digitAfter(format, "%au"); digit != -2 && digit <= 5)
        return tr(angles[std::max(digit, 0)]);
    if (format.contains("%fn"))
        return tr("(none)");
    if (format.contains("%lw1"))
        return tr("Millimeters");
    if (format.contains("%lw2"))
        return tr("Inches");
    return {};
}

void CLuDlgField::SetupEditMode()
{
    m_EditResult = false;
    if (!m_IsEditMode)
        return;
    OdString code = m_pField->getFieldCode(OdDbField::kExpandedCode);
    m_EditedFieldCode = code;
    m_Options.m_nFlow = static_cast<EFlow>(CLuDlgFieldOpFilename::getCodeTypeFlow(code));
    // The field's additional codes are offered again, and kept, from its own format.
    additionalFormatOfFlow() = m_pField->getFormat();

    if (m_Options.m_nFlow == eFlowSheetSet) {
        m_Options.m_bUpdate = true;
        m_EditResult = readSheetSetField();
        return;
    }
    // Block placeholders are not read back: the dialog offers no flow for them, as only a block editor makes them.
    QString category;
    QString name;
    QString property;
    QString format;
    if (m_Options.m_nFlow == eFlowObjectProperty) {
        category = tr("Entities");
        name = tr("Entity");
        if (!readObjectField(property, format))
            return;
    } else if (m_Options.m_nFlow == eFlowFormula) {
        category = tr("Entities");
        name = tr("Formula");
        if (!readFormulaField(format))
            return;
    } else if (m_Options.m_nFlow != eFlowVariable || !readVariableField(category, name, property, format)) {
        return;
    }
    if (!SetTableElementByText(m_ui->tvCategory, category) || !SetTableElementByText(m_ui->tvType, name))
        return;
    if (const QString owner = SpecifyCategoryByTypeForAllCase(category); owner != category) {
        if (!SetTableElementByText(m_ui->tvCategory, owner) || !SetTableElementByText(m_ui->tvType, name))
            return;
    }
    StartUpdateComboBoxes();
    if (m_SelectedEntity.entity())
        SlotSelectionChangedType();
    if (m_ErasedEntityState == 1) {
        m_ui->lineFieldString->setPlainText(m_EditedFieldCode);
        m_ui->labelWarning->show();
        m_ui->lblPreview->setText(tr("The entity referenced by the field has been erased."));
        m_Options.m_bUpdate = true;
        m_EditResult = true;
        return;
    }
    if (m_Options.m_nFlow == eFlowObjectProperty)
        m_SelectedEntity.getPropertyNativeNameToUserName(property);
    if (!property.isEmpty() && !SetTableElementByText(m_ui->tvProperty, property))
        return;
    const bool date = name == tr("Command Variable") ? sysVarKind(property) == eWidgetVarDate
                                                     : m_FieldVarTypes.value(name) == eWidgetVarDate;
    if (date && !HasElementInTableByText(m_ui->tvFormat, format)) {
        // A pattern that no row has, or none at all, is kept as it was read, and no row stands for it.
        m_IsCustomDateFormat = true;
        {
            const QSignalBlocker quiet(m_ui->leCustomDateFormat);
            m_ui->leCustomDateFormat->setText(format);
        }
        const QSignalBlocker quiet(m_ui->tvFormat->selectionModel());
        m_ui->tvFormat->selectionModel()->clear();
    } else if (!format.isEmpty() && !HasElementInTableByText(m_ui->tvFormat, format) &&
               property == tr("Transparency")) {
        // A transparency is shown as text: a units row read back stands for the text case at its place.
        SetTableElementByText(m_ui->tvFormat, SetCorrectFormat(format));
    } else if (!format.isEmpty() && !HasElementInTableByText(m_ui->tvFormat, format)) {
        m_IsCustomDateFormat = true;
        const QSignalBlocker quiet(m_ui->leCustomDateFormat);
        m_ui->leCustomDateFormat->setText(format);
    } else if (!format.isEmpty()) {
        SetTableElementByText(m_ui->tvFormat, format);
    }
    if (m_Options.m_nFlow == eFlowVariable || m_Options.m_nFlow == eFlowObjectProperty) {
        const OdString stored = m_pField->getFormat();
        m_EditedFormat = stored;
        m_EditedOptions =
            isWholeFormat(stored) ? OdString() : CLuDlgFieldOpFilename::ExtractAdditionalFormat(stored).getResult();
        m_EditedChoice = QStringList{getCurrentTextTable(m_ui->tvType), getCurrentTextTable(m_ui->tvProperty),
                                     getCurrentTextTable(m_ui->tvFormat)};
    }
    m_Options.m_bUpdate = true;
    UpdatePreview();
    m_EditResult = true;
}

bool CLuDlgField::readVariableField(QString& category, QString& name, QString& property, QString& format)
{
    OdString code = m_EditedFieldCode;
    const OdString variable = cutAcVarCode(code);
    const OdString stored = m_pField->getFormat();
    category = tr("All");
    if (variable.toLower() == variable && m_SysVarTypes.contains(variable.toUpper())) {
        name = tr("Command Variable");
        property = sysVarDisplayName(variable.toUpper());
        // A date variable's pattern is a row of the format list itself.
        format = stored.isEmpty() ? QString() : GetTableFormat(stored);
        if (format.isEmpty())
            format = stored;
        return true;
    }
    // A custom property is listed under its key, and a document field under its display name.
    const QString customPrefix = "CustomDP.";
    if (variable.startsWith(customPrefix)) {
        name = variable.mid(customPrefix.size());
        if (!m_CustomPropertyNames.contains(name))
            return false;
    } else {
        name = m_DocumentFieldNames.key(variable, variable);
    }
    if (stored.isEmpty()) {
        // A date without a pattern has no row: "(none)" would become its pattern and show instead of the date.
        format = m_FieldVarTypes.value(name) == eWidgetVarDate ? QString() : tr("(none)");
        return true;
    }
    format = GetTableFormat(stored);
    if (format.isEmpty()) {
        format = stored;
        const QSignalBlocker quiet(m_ui->leCustomDateFormat);
        m_ui->leCustomDateFormat->setText(stored);
    }
    return true;
}
