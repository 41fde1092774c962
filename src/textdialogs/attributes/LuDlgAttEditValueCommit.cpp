#include "textdialogs/attributes/LuDlgAttEditValue.h"

#include "ui_LuDlgAttEditValue.h"

#include "core/attributes/LuFieldHelper.h"
#include "kernel/documents/LuActionRecorder.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "widgets/edits/LuOneLineTextEdit.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

const char* const kContext = "CLuDlgAttEditValue";
constexpr int kPanelMargin = 9;
constexpr int kTableMargin = 5;
constexpr int kSplitterOverlap = 14;
constexpr int kPanelSlack = 20;
constexpr int kDialogHeight = 545;

QString translated(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

bool hasDrawing()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document && document->GetDatabase();
}

CLuPreferences& preferences()
{
    return *GetLuSystemServices()->GetPreferences();
}

} // namespace

void CLuDlgAttEditValue::updateValues()
{
    if (m_attributeIds.empty())
        return;
    for (int row = 0; row < m_attributeIds.size(); ++row) {
        CLuOneLineTextEdit* edit = editOfRow(row);
        const OdDbAttributePtr attribute = m_attributeIds[row].safeOpenObject();
        if (!edit || !attribute->isMTextAttribute())
            continue;
        CLuString text;
        FormatMtextString(attribute->getMTextAttribute(), attribute, text);
        // Only the row that was handed over changed; the others are shown again without counting as edits.
        const QSignalBlocker quiet(row == m_multiLineRow ? nullptr : edit);
        edit->setPlainText(text);
        edit->setToolTip(text);
        edit->setProperty("styleclass", "noBorder");
        edit->setStyleSheet(kMultiLineStyle);
        edit->setEnabled(false);
    }
    if (!m_bAdvancedMode)
        return;
    on_updateProperties();
    PropertiesMap::iterator entry = m_propertiesMap.end();
    OdDbObjectId id;
    getCurrentItemIter(entry, id);
    const int row = m_attributeIds.indexOf(id);
    if (entry != m_propertiesMap.end() && isRowWritable(row)) {
        if (const OdDbAttributePtr attribute = writableAttribute(row))
            updateAttributeProperties(entry, attribute);
    }
}

void CLuDlgAttEditValue::updateOnelineEdit(OdDbAttributePtr attribute, int row)
{
    CLuOneLineTextEdit* edit = editOfRow(row);
    if (!edit || !attribute)
        return;
    if (!attribute->isMTextAttribute() && isRowWritable(row))
        edit->setTextFromLine(attribute, 0);
    CLuString text;
    FormatMtextString(attribute->getMTextAttribute(), attribute, text);
    if (attribute->isMTextAttribute()) {
        edit->setPlainText(text);
    } else {
        // With its fields as fields: shown as plain text, the next write would turn them into their values.
        edit->clear();
        edit->setText(OdDbTextPtr(attribute));
    }
    edit->setToolTip(text);
    edit->setProperty("styleclass", "noBorder");
    QTableWidget& table = *m_ui->tableWidget;
    table.setIndexWidget(table.model()->index(row, kValueColumn), edit);
    if (m_bAdvancedMode)
        on_updateProperties();
}

void CLuDlgAttEditValue::selectRow(int row)
{
    QTableWidget& table = *m_ui->tableWidget;
    {
        const QSignalBlocker quiet(table);
        table.clearSelection();
    }
    if (QTableWidgetItem* item = table.item(row, kIdColumn)) {
        table.setCurrentItem(item);
        item->setSelected(true);
    }
}

void CLuDlgAttEditValue::cellFocusIn(QObject* object)
{
    const int row = rowOfEdit(object);
    QTableWidget& table = *m_ui->tableWidget;
    if (row >= 0)
        table.scrollTo(table.model()->index(row, kValueColumn), QAbstractItemView::EnsureVisible);
    if (auto* edit = qobject_cast<CLuOneLineTextEdit*>(object)) {
        edit->selectAll();
        edit->setProperty("styleclass", "noBorder");
    }
    if (m_bAdvancedMode && row >= 0)
        selectRow(row);
}

void CLuDlgAttEditValue::cellFocusOut(QObject* object)
{
    auto* edit = qobject_cast<CLuOneLineTextEdit*>(object);
    if (!edit)
        return;
    QTextCursor cursor = edit->textCursor();
    cursor.clearSelection();
    edit->setTextCursor(cursor);
    edit->setProperty("styleclass", "noBorder");
    // The edit's own row: a click on another row's caption moves the current row while this edit keeps the focus.
    if (m_bAdvancedMode)
        writeRow(rowOfEdit(edit));
}

void CLuDlgAttEditValue::writeRow(int row)
{
    CLuOneLineTextEdit* edit = editOfRow(row);
    const OdDbAttributePtr attribute = writableAttribute(row);
    if (edit && attribute && !attribute->isMTextAttribute())
        edit->setTextFromLine(attribute, 0);
}

void CLuDlgAttEditValue::cellTextChanged(QObject* object)
{
    const int row = rowOfEdit(object);
    if (row >= 0)
        m_ui->tableWidget->resizeRowToContents(row);
    if (!m_bAdvancedMode || row < 0 || row >= m_attributeIds.size())
        return;
    const auto entry = m_propertiesMap.find(m_attributeIds[row]);
    if (entry == m_propertiesMap.end())
        return;
    entry->m_nModifiedMask |= kValue;
    if (QPushButton* apply = applyButton())
        apply->setEnabled(true);
    m_ui->cbApplyValue->setEnabled(true);
}

void CLuDlgAttEditValue::focusValueAfter(int row)
{
    // A multi-line value, or one on a locked layer, takes no focus: the next value that does comes instead, so that
    // Return never sticks before such a row.
    const int rows = m_ui->tableWidget->rowCount();
    for (int step = 1; step < rows; ++step) {
        CLuOneLineTextEdit* next = editOfRow((row + step) % rows);
        if (next && next->isEnabled()) {
            next->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

bool CLuDlgAttEditValue::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_ui->tableWidget || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    const int rows = m_ui->tableWidget->rowCount();
    if (rows == 0) {
        on_buttonBox_accepted();
        return true;
    }
    for (int row = 0; row < rows; ++row) {
        if (CLuOneLineTextEdit* edit = editOfRow(row); edit && edit->hasFocus()) {
            focusValueAfter(row);
            break;
        }
    }
    return true;
}

void CLuDlgAttEditValue::multiLineBlockAttribute()
{
    const QWidget* button = qobject_cast<QWidget*>(sender());
    if (!button)
        return;
    m_multiLineRow = button->property("tableRow").toInt();
    if (m_multiLineRow == -1 || m_multiLineRow >= m_attributeIds.size())
        return;
    m_multiLineAttributeId = m_attributeIds[m_multiLineRow];
    if (m_bAdvancedMode) {
        selectRow(m_multiLineRow);
        if (QPushButton* apply = applyButton())
            apply->setEnabled(true);
        m_ui->cbApplyValue->setEnabled(true);
    }
    setResult(kEditMultiLine);
    hide();
}

bool CLuDlgAttEditValue::IsValidInputs()
{
    // The figures belong to the attribute the panel shows. With none shown (no attribute is listed) they are only
    // the panel's first values, which nothing writes, and must not keep the dialog from closing.
    PropertiesMap::iterator shown = m_propertiesMap.end();
    OdDbObjectId id;
    getCurrentItemIter(shown, id);
    if (shown == m_propertiesMap.end())
        return true;

    struct Check {
        CLuQtUnitLineEdit* edit;
        const char* empty;
        const char* wrong;
        std::function<bool(const CLuQtUnitLineEdit&)> accepts;
        bool showsError;
    };
    const auto within = [](double least, double most, bool includesLeast) {
        return [=](const CLuQtUnitLineEdit& edit) {
            const double value = edit.getValue();
            return (includesLeast ? value >= least : value > least) && value <= most;
        };
    };
    const auto valid = [](const CLuQtUnitLineEdit& edit) { return edit.isValid(); };
    const std::vector<Check> checks{
        {m_ui->leSpacing, "Spacing field cannot be empty.",
         "Spacing value must be greater than 0 and less or equal to 100.<br>Please correct and try again.",
         within(0, kMostSpacing, false), true},
        {m_ui->leObliqueAngle, "Oblique angle field cannot be empty.",
         "Oblique angle value must be greater than or equal to -85 and less than or equal to 85.",
         within(-kMostOblique, kMostOblique, true), true},
        {m_ui->leHeight, "Height field cannot be empty.", "Height value must be greater than 0.", valid, true},
        {m_ui->leRotation, "Rotation field cannot be empty.", "Rotation value is invalid.",
         [](const CLuQtUnitLineEdit&) { return true; }, false},
        {m_ui->leWidth, "Width field cannot be empty.", "Width value must be greater than or equal to 0.", valid, true},
    };
    for (const Check& check : checks) {
        CLuQtUnitLineEdit& edit = *check.edit;
        const QString text = edit.text();
        if (text.isEmpty()) {
            warn(translated(check.empty));
        } else if (text == "-" || !check.accepts(edit)) {
            if (check.showsError)
                edit.setPalette(m_errorPalette);
            warn(translated(check.wrong));
            if (check.showsError)
                edit.selectAll();
        } else {
            continue;
        }
        edit.setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void CLuDlgAttEditValue::on_buttonBox_accepted()
{
    if (m_bAdvancedMode) {
        if (!IsValidInputs())
            return;
        keepPanelShown(!m_ui->frame->isHidden());
        if (QPushButton* apply = applyButton(); apply && apply->isEnabled())
            commitData();
        accept();
        return;
    }
    CLuDocument* document = ACTIVE_DOCUMENT();
    CLuActionRecorder* recorder = document ? document->GetActionRecorder() : nullptr;
    const bool recording = recorder && recorder->IsRecording();
    for (int row = 0; row < m_attributeIds.size(); ++row) {
        const OdDbAttributePtr attribute = writableAttribute(row);
        CLuOneLineTextEdit* edit = editOfRow(row);
        if (!attribute || !edit || attribute->isMTextAttribute())
            continue;
        const OdString before = attribute->textString();
        edit->setProperty("styleclass", "noBorder");
        edit->setTextFromLine(attribute, 0);
        const OdString after = attribute->textString();
        if (!m_bSkipActionRecord && recording && after != before) {
            recorder->AddAction(LuActionKind::kAttributeValue,
                                {m_pBlockReference->getDbHandle(), m_pBlockReference->isA(),
                                 CLuString(attribute->tag()), CLuString(after)});
        }
    }
    accept();
}

void CLuDlgAttEditValue::on_Apply()
{
    if (!IsValidInputs() || !hasDrawing())
        return;
    commitData();
    if (QPushButton* apply = applyButton())
        apply->setEnabled(false);
    for (QCheckBox* box : {m_ui->cbApplyProperties, m_ui->cbApplyValue}) {
        box->setEnabled(false);
        box->setChecked(false);
    }
    m_cloneIdMap.clear();
    initializeCloneIdMap();
}

void CLuDlgAttEditValue::commitData()
{
    if (!hasDrawing())
        return;
    for (const OdDbObjectIteratorPtr each = m_pBlockReference->attributeIterator(); !each->done(); each->step()) {
        const auto entry = m_propertiesMap.find(each->objectId());
        if (entry == m_propertiesMap.end())
            continue;
        if (entry->m_nApplyValueToAll || entry->m_nApplyPropertiesToAll) {
            if (const OdDbAttributePtr source = OdDbAttribute::cast(each->objectId().openObject()))
                updateAllInstances(entry, source);
        }
        entry->m_nModifiedMask = 0;
        entry->m_nApplyValueToAll = 0;
        entry->m_nApplyPropertiesToAll = 0;
    }
}

void CLuDlgAttEditValue::updateAllInstances(PropertiesMap::iterator entry, OdDbAttributePtr source)
{
    const OdDbBlockTableRecordPtr block = m_pBlockReference->blockTableRecord().openAs<OdDbBlockTableRecord>();
    if (!block)
        return;
    OdDbObjectIdArray references;
    block->getBlockReferenceIds(references, true);
    const bool value = entry->m_nApplyValueToAll && (entry->m_nModifiedMask & kValue);
    for (const OdDbObjectId& id : references) {
        const OdDbBlockReferencePtr reference = id.openAs<OdDbBlockReference>();
        if (!reference || id == m_pBlockReference->objectId())
            continue;
        CLuString lastTag;
        int tagCount = 0;
        for (const OdDbObjectIteratorPtr each = reference->attributeIterator(); !each->done(); each->step()) {
            // Each attribute counts in the run of its tag, also one on a locked layer that is not written.
            const OdDbAttributePtr candidate = OdDbAttribute::cast(each->objectId().openObject());
            if (!candidate || !IsValidAttribute(entry, candidate, lastTag, tagCount))
                continue;
            const OdDbAttributePtr attribute = OdDbAttribute::cast(each->objectId().openObject(OdDb::kForWrite));
            if (!attribute)
                break;
            if (value)
                CLuFieldHelper::setFieldsFromString(attribute, CLuString(source->textString()));
            if (entry->m_nApplyPropertiesToAll)
                updateAttributeProperties(entry, attribute);
            break;
        }
    }
}

bool CLuDlgAttEditValue::IsValidAttribute(PropertiesMap::iterator entry, OdDbAttributePtr candidate, CLuString& lastTag,
                                          int& tagCount)
{
    const CLuString tag = candidate->tag();
    const OdDbObjectIdArray definitions = definitionsTagged(tag);
    const int pairing = lastTag == tag ? tagCount : 0;
    tagCount = lastTag == tag ? tagCount + 1 : 1;
    lastTag = tag;
    if (pairing < definitions.size())
        return definitions[pairing] == entry->m_attDefId;
    // Without a definition only the same tag is the same attribute; anything else would overwrite a stranger.
    const OdDbAttributePtr own = entry.key().openAs<OdDbAttribute>();
    return own && own->tag() == candidate->tag();
}

int CLuDlgAttEditValue::exec()
{
    if (!m_bAdvancedMode) {
        for (QWidget* widget : std::initializer_list<QWidget*>{m_ui->cbApplyProperties, m_ui->cbApplyValue, m_ui->frame,
                                                               m_ui->tbShowHide, m_ui->line})
            widget->hide();
        if (QPushButton* apply = applyButton()) {
            m_ui->buttonBox->removeButton(apply);
            delete apply;
        }
        m_ui->tableWidget->hideColumn(kIdColumn);
        for (int index = 0; index < m_ui->splitter->count(); ++index)
            m_ui->splitter->handle(index)->setEnabled(false);
        m_ui->splitter->setStyleSheet("QSplitter::handle { background-color: transparent }");
        return CLuDialog::exec();
    }

    const QString name = objectName();
    const bool keepsData = !name.isEmpty() && !(windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    const QString group = kDialogGroup + name;
    if (keepsData) {
        const int panelWidth = preferences().ReadInt(group, "listWidth");
        const int tableWidth = preferences().ReadInt(group, "tableWidth");
        const OdResBufPtr geometry = preferences().Read(group, "geometry");
        const QByteArray bytes =
            geometry && geometry->restype() == CLuPreferences::kBinary ? geometry->getBinaryChunk() : QByteArray();
        if (bytes.isEmpty())
            adjustPosition(parentWidget());
        else
            restoreGeometry(bytes);
        if (panelWidth || tableWidth) {
            // The kept geometry holds the panel already: laying it out again must not widen the dialog each time.
            const QSize kept = size();
            updateGeometry(tableWidth, panelWidth);
            if (!bytes.isEmpty())
                resize(kept);
        } else {
            setMinimumWidth(static_cast<int>(m_dTableWidth) + m_ui->frame->minimumWidth() + kPanelSlack);
            resize(minimumWidth(), kDialogHeight);
        }
    }
    const int result = CLuDialog::exec();
    if (result != -1 && keepsData) {
        preferences().Write(group, "listWidth", OdResBuf::newRb(OdResBuf::kRtInt32, m_ui->frame->width()));
        preferences().Write(group, "tableWidth",
                            OdResBuf::newRb(OdResBuf::kRtInt32, m_ui->tableWidget->width() - kTableMargin));
        preferences().Write(group, "geometry", OdResBuf::newRb(CLuPreferences::kBinary, saveGeometry()));
    }
    return result;
}

void CLuDlgAttEditValue::updateGeometry(double tableWidth, double panelWidth)
{
    QWidget& table = *m_ui->tableWidget;
    QWidget& panel = *m_ui->frame;
    if (panelWidth > 0)
        panel.resize(static_cast<int>(panelWidth), panel.height());
    if (tableWidth > 0)
        table.resize(static_cast<int>(tableWidth) + kTableMargin, table.height());
    const int panelSpace = panel.width() + kPanelMargin;
    int width = this->width();
    if (m_bShowProperties) {
        width += panelSpace;
    } else {
        width -= panelSpace;
        setMinimumWidth(static_cast<int>(m_dScaleFactor * m_dTableWidth));
    }
    showPanel(m_bShowProperties);
    m_ui->splitter->setSizes({table.width() - kSplitterOverlap, m_bShowProperties ? panelSpace : 0});
    resize(width, height());
    if (m_bShowProperties)
        setMinimumWidth(static_cast<int>(m_dTableWidth) + panel.minimumWidth() + kPanelSlack);
    for (int index = 0; index < m_ui->splitter->count(); ++index)
        m_ui->splitter->handle(index)->setEnabled(m_bShowProperties);
}

void CLuDlgAttEditValue::showPanel(bool shown)
{
    m_ui->frame->setVisible(shown);
    m_ui->line->setVisible(shown);
}

bool CLuDlgAttEditValue::keptPanelShown() const
{
    return preferences().ReadInt(kDialogGroup + objectName(), "showProperties", 1) != 0;
}

void CLuDlgAttEditValue::keepPanelShown(bool shown) const
{
    preferences().Write(kDialogGroup + objectName(), "showProperties",
                        OdResBuf::newRb(OdResBuf::kRtInt32, static_cast<std::int32_t>(shown)));
}

void CLuDlgAttEditValue::on_showHide()
{
    m_bShowProperties = !!m_ui->frame->isHidden();
    m_ui->tbShowHide->setToolTip(m_bShowProperties ? translated("Hide Properties") : translated("Show Properties"));
    updateGeometry(0, 0);
}
