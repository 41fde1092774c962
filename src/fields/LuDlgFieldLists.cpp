#include "fields/LuDlgField.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/fields/LuCustomFieldGeneratorManager.h"
#include "kernel/services/LuApplicationSettings.h"

#include "ui_LuDlgField.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QStandardItemModel>

// The four lists that the user walks from left to right, category, field name, property and format, and what each
// choice refills and shows.

namespace {

QStandardItemModel* modelOf(const QTableView* view)
{
    return view ? qobject_cast<QStandardItemModel*>(view->model()) : nullptr;
}

Qt::SortOrder flipped(Qt::SortOrder order)
{
    return order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
}

} // namespace

// The list views

void CLuDlgField::setTable(QTableView* view)
{
    if (!view || view->model())
        return;
    // Parented to the view, so that it goes with the dialog.
    view->setModel(new QStandardItemModel(view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    QHeaderView* header = view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setStretchLastSection(false);
    header->setSortIndicatorShown(true);
    header->setHighlightSections(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->verticalHeader()->minimumSectionSize());
    QPalette palette = view->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    view->setPalette(palette);
    view->setEnabled(false);
}

void CLuDlgField::FillTable(QTableView* view, Qt::SortOrder order, const QStringList& names, const QString& title)
{
    QStandardItemModel* model = modelOf(view);
    if (!model)
        return;
    model->clear();
    model->setHorizontalHeaderLabels({title});
    const int count = static_cast<int>(names.size());
    for (int row = 0; row < count; ++row) {
        auto* item = new QStandardItem(names[order == Qt::DescendingOrder ? count - 1 - row : row]);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        model->setItem(row, 0, item);
    }
    if (QHeaderView* header = view->horizontalHeader()) {
        const QSignalBlocker quiet(header);
        header->setSortIndicator(0, order);
        header->setSortIndicatorShown(true);
    }
    if (count > 0)
        view->setEnabled(true);
}

QString CLuDlgField::getCurrentTextTable(QTableView* view) const
{
    if (!modelOf(view) || !view->selectionModel())
        return {};
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : rows.first().data().toString();
}

void CLuDlgField::SetTableElementByNumber(QTableView* view, int row)
{
    QStandardItemModel* model = modelOf(view);
    if (!model || row < 0 || row >= model->rowCount())
        return;
    while (row < model->rowCount() - 1 && !(model->item(row)->flags() & Qt::ItemIsEnabled))
        ++row;
    const QModelIndex index = model->index(row, 0);
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

bool CLuDlgField::SetTableElementByText(QTableView* view, const QString& text)
{
    QStandardItemModel* model = modelOf(view);
    if (!model || text.isEmpty())
        return false;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->item(row)->text() == text) {
            const QModelIndex index = model->index(row, 0);
            view->selectionModel()->setCurrentIndex(index,
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            view->scrollTo(index);
            return true;
        }
    }
    SetTableElementByNumber(view, 0);
    return false;
}

bool CLuDlgField::HasElementInTableByText(QTableView* view, const QString& text) const
{
    const QStandardItemModel* model = modelOf(view);
    if (!model || text.isEmpty())
        return false;
    return !model->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty();
}

void CLuDlgField::cleanTable(QTableView* view)
{
    if (QStandardItemModel* model = modelOf(view)) {
        // An emptied list offers no choice to react to. Without this, the chosen row's removal would run the
        // handlers of the list, which may fill the very list that is being emptied.
        const QSignalBlocker quiet(view->selectionModel());
        model->removeRows(0, model->rowCount());
        view->setEnabled(false);
    }
}

void CLuDlgField::SetTableOrder(QTableView* view, Qt::SortOrder order)
{
    QStandardItemModel* model = modelOf(view);
    if (!model || model->rowCount() == 0)
        return;
    const QString current = getCurrentTextTable(view);
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->item(row)->text());
    texts.sort(Qt::CaseSensitive);
    const QString title = model->horizontalHeaderItem(0) ? model->horizontalHeaderItem(0)->text() : QString();
    // The same row is chosen again, so the lists to its right keep what the user chose in them.
    const QSignalBlocker quiet(view->selectionModel());
    FillTable(view, order, texts, title);
    if (!current.isEmpty())
        SetTableElementByText(view, current);
    view->viewport()->update();
}

void CLuDlgField::toggleOrder(QTableView* view, Qt::SortOrder& order)
{
    order = flipped(order);
    SetTableOrder(view, order);
}

void CLuDlgField::SlotColumnClickedCategory(int, Qt::SortOrder)
{
    m_ui->labelWarning->hide();
    toggleOrder(m_ui->tvCategory, m_CategorySortOrder);
}

void CLuDlgField::SlotColumnClickedType(int, Qt::SortOrder)
{
    m_ui->labelWarning->hide();
    toggleOrder(m_ui->tvType, m_TypeSortOrder);
}

void CLuDlgField::SlotColumnClickedProperty(int, Qt::SortOrder)
{
    toggleOrder(m_ui->tvProperty, m_PropertySortOrder);
}

void CLuDlgField::SlotColumnClickedFormat(int, Qt::SortOrder)
{
    toggleOrder(m_ui->tvFormat, m_FormatSortOrder);
}

// Choosing a category and a field name

void CLuDlgField::SlotSelectionChangedCategory(const QItemSelection&, const QItemSelection&)
{
    m_SelectionChanged = true;
    m_ui->labelWarning->hide();
    RemovePreview();
    CategoryChanged(getCurrentTextTable(m_ui->tvCategory));
    SetTableElementByNumber(m_ui->tvType, 0);
}

CLuCustomFieldGenerator* CLuDlgField::customGenerator() const
{
    return CLuCustomFieldGeneratorManager::instance().get(getCurrentTextTable(m_ui->tvCategory));
}

void CLuDlgField::CategoryChanged(const QString& category)
{
    m_SheetSetFormatType = eWidgetVarNone;
    {
        const QSignalBlocker quiet(m_ui->tvType);
        if (CLuCustomFieldGenerator* generator = CLuCustomFieldGeneratorManager::instance().get(category)) {
            generator->setDatabase(m_database.get());
            FillTable(m_ui->tvType, m_TypeSortOrder, generator->fieldNames(), generator->fieldNameTitle());
        } else {
            FillTable(m_ui->tvType, m_TypeSortOrder, m_CategoryMap.value(category), m_NameTitle);
        }
    }
    cleanTable(m_ui->tvFormat);
    cleanTable(m_ui->tvProperty);
    TypeChanged(getCurrentTextTable(m_ui->tvType));
}

void CLuDlgField::SlotSelectionChangedType(const QItemSelection&, const QItemSelection&)
{
    m_SelectionChanged = true;
    m_ui->labelWarning->hide();
    RemovePreview();
    const QString name = getCurrentTextTable(m_ui->tvType);
    TypeChanged(name);
    if (name != tr("Formula"))
        SetTableElementByNumber(m_ui->tvProperty, 0);
}

void CLuDlgField::TypeChanged(const QString& name)
{
    m_SheetNavigationKind = CLuFieldSheetSetModel::eTreeTypeNone;
    ShowDateHelp(false);
    PanelEntitySelect(false);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_ui->lblDwgSheetSet, m_ui->lblSheetSetProp,
                                                           m_ui->cbDwgSheetSetBrowse, m_ui->cbSheetSetProperty,
                                                           m_ui->Btn_BrowseSheetSet, m_ui->lblNavigateSheetTree})
        widget->setVisible(false);
    m_ui->checkHyperLink->hide();
    m_ui->stackedWidget->setCurrentIndex(1);

    if (CLuCustomFieldGenerator* generator = customGenerator()) {
        generator->setFieldName(name);
        FillTable(m_ui->tvProperty, m_PropertySortOrder, generator->propertyNames(), generator->propertyTitle());
        if (generator->refersToEntity()) {
            m_ui->Btn_AddFormat->setEnabled(generator->hasAdditionalFormat());
            for (QWidget* widget : std::initializer_list<QWidget*>{m_ui->Btn_AddFormat, m_ui->Btn_SelectEntity,
                                                                   m_ui->labelEntityType, m_ui->labelEntity})
                widget->show();
        }
        return;
    }

    const QString category = SpecifyCategoryByTypeForAllCase(getCurrentTextTable(m_ui->tvCategory));
    if (category == tr("Date and Time") || category == tr("Document")) {
        m_Options.m_nFlow = eFlowVariable;
        DateTimeDocumentType();
        SetTableElementByNumber(m_ui->tvFormat, 0);
    } else if (category == tr("Entities")) {
        m_Options.m_nFlow = eFlowObjectProperty;
        EntitiesType();
    } else if (category == tr("Others")) {
        m_Options.m_nFlow = eFlowVariable;
        SysVarsType();
    }
    if (m_HasSheetGroupManager)
        sheetSetTypeChanged(category, name);
}

void CLuDlgField::PanelEntitySelect(bool show)
{
    PanelAddOptional(show);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_ui->Btn_SelectEntity, m_ui->labelEntityType, m_ui->labelEntity})
        widget->setVisible(show);
}

void CLuDlgField::PanelAddOptional(bool show)
{
    m_ui->Btn_AddFormat->setVisible(show);
    m_ui->Btn_AddFormat->setEnabled(m_SelectedEntity.entity() != nullptr);
}

void CLuDlgField::ShowDateHelp(bool show)
{
    m_ui->labelCustomDate->setVisible(show);
    m_ui->leCustomDateFormat->setVisible(show);
    m_ui->teHelpDate->setVisible(show);
    m_ui->tvProperty->setVisible(!show);
}

QString CLuDlgField::SpecifyCategoryByTypeForAllCase(const QString& category) const
{
    const QString all = tr("All");
    if (category != all)
        return category;
    const QString name = getCurrentTextTable(m_ui->tvType);
    const QStringList fixed = {tr("Date and Time"), tr("Document"), tr("Entities"), tr("Others"),
                               tr("DrawingSheetSet")};
    for (auto each = m_CategoryMap.cbegin(); each != m_CategoryMap.cend(); ++each) {
        if (each.key() == all || !each.value().contains(name))
            continue;
        return fixed.contains(each.key()) ? each.key() : all;
    }
    return all;
}

// The format lists by the kind of value

void CLuDlgField::DateTimeDocumentType()
{
    cleanTable(m_ui->tvProperty);
    switch (m_FieldVarTypes.value(getCurrentTextTable(m_ui->tvType), eWidgetVarNone)) {
    case eWidgetVarText:
        FillTable(m_ui->tvFormat, m_FormatSortOrder, m_TextCaseFormats, m_FormatTitle);
        break;
    case eWidgetVarDate:
        FillTable(m_ui->tvFormat, m_FormatSortOrder, m_DateFormats, m_FormatTitle);
        ShowDateHelp(true);
        break;
    case eWidgetVarFileSize:
        FillTable(m_ui->tvFormat, m_FormatSortOrder, m_FileSizeFormats, m_FormatTitle);
        break;
    case eWidgetVarFileName:
        m_ui->stackedWidget->setCurrentIndex(2);
        FillTable(m_ui->tvFormat, m_FormatSortOrder, m_TextCaseFormats, m_FormatTitle);
        break;
    default:
        cleanTable(m_ui->tvFormat);
    }
}

void CLuDlgField::SysVarsType()
{
    cleanTable(m_ui->tvFormat);
    if (m_database)
        FillTable(m_ui->tvProperty, m_PropertySortOrder, m_SysVarNames, m_PropertyTitle);
}

QString CLuDlgField::sysVarInternalName(const QString& shown)
{
    const CLuApplicationSettings* settings = GetLuApplicationSettings();
    return settings ? QString(settings->GetSysVarInternalName(shown)) : shown;
}

QString CLuDlgField::sysVarDisplayName(const QString& internal)
{
    const CLuApplicationSettings* settings = GetLuApplicationSettings();
    return settings ? QString(settings->GetSysVarDisplayName(internal)) : internal;
}

CLuDlgField::EWidgetVarType CLuDlgField::sysVarKind(const QString& name) const
{
    return m_SysVarTypes.value(sysVarInternalName(name), eWidgetVarNone);
}

void CLuDlgField::PropertyChanged(const QString& property)
{
    cleanTable(m_ui->tvFormat);
    const QString category = SpecifyCategoryByTypeForAllCase(getCurrentTextTable(m_ui->tvCategory));
    if (CLuCustomFieldGenerator* generator = customGenerator()) {
        generator->setProperty(property);
        const QStringList formats = generator->formatNames();
        FillTable(m_ui->tvFormat, m_FormatSortOrder, formats, generator->formatTitle());
        m_ui->tvFormat->setEnabled(!formats.isEmpty());
        UpdatePreview();
        return;
    }
    if (category == tr("Entities")) {
        entityFormats(property);
        return;
    }
    if (category != tr("Others"))
        return;
    const QStringList* formats = nullptr;
    switch (sysVarKind(property)) {
    case eWidgetVarText:
        formats = &m_TextCaseFormats;
        break;
    case eWidgetVarReal:
        formats = &m_UnitFormats;
        break;
    case eWidgetVarAngle:
        formats = &m_AngleFormats;
        break;
    case eWidgetVarDate:
        formats = &m_DateFormats;
        break;
    case eWidgetVarPoint:
        formats = &m_PointFormats;
        break;
    case eWidgetVarScale:
        formats = &m_ScaleFormats;
        break;
    default:
        break;
    }
    if (formats) {
        FillTable(m_ui->tvFormat, m_FormatSortOrder, *formats, m_FormatTitle);
        m_ui->tvFormat->setEnabled(!formats->isEmpty());
    }
    UpdatePreview();
}

OdString CLuDlgField::GetFileNameFormat()
{
    m_ui->checkFileExtension->setEnabled(true);
    const bool extension = m_ui->checkFileExtension->isChecked();
    if (m_ui->rbFile->isChecked())
        return extension ? "%fn6" : "%fn2";
    if (m_ui->rbPath->isChecked()) {
        m_ui->checkFileExtension->setEnabled(false);
        return "%fn1";
    }
    if (m_ui->rbPathAndFile->isChecked())
        return extension ? "%fn7" : "%fn3";
    return {};
}

QString CLuDlgField::SetCorrectFormat(const QString& format) const
{
    if (m_TextCaseFormats.contains(format))
        return format;
    const qsizetype position = m_UnitFormats.indexOf(format);
    if (position >= 0 && position < m_TextCaseFormats.size())
        return m_TextCaseFormats[position];
    return m_TextCaseFormats.value(0);
}

// Choosing a property and a format

void CLuDlgField::SlotSelectionChangedProperty(const QItemSelection&, const QItemSelection&)
{
    RemovePreview();
    const QString property = getCurrentTextTable(m_ui->tvProperty);
    {
        const QSignalBlocker quiet(m_ui->tvFormat->selectionModel());
        PropertyChanged(property);
    }
    const auto remembered = m_PropertyFormatMap.constFind(property);
    if (remembered == m_PropertyFormatMap.cend() || !SetTableElementByText(m_ui->tvFormat, *remembered))
        SetTableElementByNumber(m_ui->tvFormat, 0);
}

void CLuDlgField::SlotSelectionChangedFormat(const QItemSelection&, const QItemSelection&)
{
    const QString format = getCurrentTextTable(m_ui->tvFormat);
    const QString name = getCurrentTextTable(m_ui->tvType);
    if (m_FieldVarTypes.value(name, eWidgetVarNone) == eWidgetVarDate) {
        // A pattern that the user typed stays when the field name changes, and its row is chosen if it has one.
        if (!m_ui->leCustomDateFormat->text().isEmpty() && m_SelectionChanged) {
            const QSignalBlocker quiet(m_ui->tvFormat->selectionModel());
            SetTableElementByText(m_ui->tvFormat, m_ui->leCustomDateFormat->text());
        } else {
            const QSignalBlocker quiet(m_ui->leCustomDateFormat);
            m_ui->leCustomDateFormat->setText(format);
        }
    }
    m_SelectionChanged = false;
    // A row chosen stands for the pattern from now on.
    if (!format.isEmpty())
        m_IsCustomDateFormat = false;
    const QString property = getCurrentTextTable(m_ui->tvProperty);
    if (!property.isEmpty() && !format.isEmpty()) {
        m_PropertyFormatMap.insert(property, format);
        applyAreaConversion(property, format);
    }
    refreshCurrentFlow();
}

void CLuDlgField::SlotCustomDateFormatChanged()
{
    UpdatePreview();
}

void CLuDlgField::SlotFileNamePanel()
{
    UpdatePreview();
}
