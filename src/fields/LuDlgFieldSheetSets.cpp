/*
 * Builds and previews the codes of sheet-set fields and sets the controls from an existing one. A
 * code comes from the current drawing's sheet or set, from a node of the navigation tree, or from
 * the placeholder list; m_SheetNavigationKind is eTreeTypeNone except for the tree. The sheet tree
 * and the view tree each keep a current model and a chosen item as plain pointers, while
 * m_SheetSetModels owns the models. Choosing a field name runs sheetSetTypeChanged and
 * updateCustomPropCB, which show the right page and lead to a method that hands its code to
 * updatePreviewFieldStr. Combo boxes are refilled with their signals blocked, and the preview is
 * then started by hand.
 */
#include "fields/LuDlgField.h"

#include "fields/LuFieldStrGen.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/fields/LuSheetSetInterface.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/fields/OdFieldEvaluators.h"
#include "sdk/database/sheetsets/OdSmSheetSet.h"

#include "ui_LuDlgField.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStandardItemModel>

// Sheet-set fields: the properties of the current drawing's sheet and sheet set, of a part of a sheet set chosen in
// its navigation tree, and the placeholders of a sheet or view not chosen yet.

CLuString CLuDlgField::m_lastOpenedSheetSet;
// The row chosen when the placeholder list has no current row. It is static, so the dialogs of one
// process share it.
int CLuDlgField::s_lastSheetPlaceholder = 0;

namespace {

// One entry of the tables below: a field name as the list shows it and the word that stands for it
// in a code.
struct FieldRow {
    // The untranslated text. QT_TRANSLATE_NOOP only marks it for translation, and fill()
    // translates it.
    const char* key;
    // Goes into the code as it stands, so a leading blank or ".16.2 " matters.
    // findKeyFromVectorPairs finds the word without either.
    const char* code;
};

// These words are bare because they follow `Component("id").` directly.
const FieldRow kViewFields[] = {
    {QT_TRANSLATE_NOOP("CLuDlgField", "ViewNumberAndTitle"), "NumberAndTitle"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "ViewTitle"), "Title"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "ViewNumber"), "Number"},
};

// An entry with ".16.2" cannot simply be appended: getPropNameFromMap moves that part to the front
// of the whole code.
const FieldRow kSheetSetFields[] = {
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetSetName"), "Name"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetSetDescription"), "Description"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetSetProjectNumber"), ".16.2 ProjectNumber"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetSetProjectName"), ".16.2 ProjectName"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetSetProjectPhase"), ".16.2 ProjectPhase"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetSetProjectMilestone"), ".16.2 ProjectMilestone"},
};

const FieldRow kSheetFields[] = {
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetNumberAndTitle"), "NumberAndTitle"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetTitle"), "Title"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetNumber"), "Number"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetDescription"), "Description"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetRevisionNumber"), ".16.2 RevisionNumber"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetRevisionDate"), ".16.2 RevisionDate"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetIssuePurpose"), ".16.2 IssuePurpose"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetCategory"), ".16.2 Category"},
};

// The field names of the category: properties of the current drawing's sheet, subset and sheet set, and the three
// ways into the tree and the placeholders, whose codes come from there.
const FieldRow kCurrentSheetFields[] = {
    {QT_TRANSLATE_NOOP("CLuDlgField", "CurrentDrawingSheetCategory"), ".16.2 Sheet.Category"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "CurrentDrawingSheetDescription"), " Sheet.Description"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "CurrentDrawingSheetIssuePurpose"), ".16.2 Sheet.IssuePurpose"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "CurrentDrawingSheetNumber"), " Sheet.Number"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "CurrentDrawingSheetNumberAndTitle"), " Sheet.NumberAndTitle"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "CurrentDrawingSheetRevisionDate"), ".16.2 Sheet.RevisionDate"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "CurrentDrawingSheetRevisionNumber"), ".16.2 Sheet.RevisionNumber"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "CurrentDrawingSheetSet"), " SheetSet.Name"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "CurrentDrawingSheetSetDescription"), " SheetSet.Description"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "CurrentDrawingSheetSetProjectMilestone"), ".16.2 SheetSet.ProjectMilestone"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "CurrentDrawingSheetSetProjectName"), ".16.2 SheetSet.ProjectName"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "CurrentDrawingSheetSetProjectNumber"), ".16.2 SheetSet.ProjectNumber"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "CurrentDrawingSheetSetProjectPhase"), ".16.2 SheetSet.ProjectPhase"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "CurrentDrawingSheetSubSet"), " Subset.Name"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "CurrentDrawingSheetTitle"), " Sheet.Title"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "CurrentDrawingSheetCustom"), " Sheet."},
    {QT_TRANSLATE_NOOP("CLuDlgField", "CurrentDrawingSheetSetCustom"), " SheetSet."},
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetSet"), " SheetSet."},
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetSetPlaceholder"), "DSSPlaceholder"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetView"), " SheetSet."},
};

// The rows of the placeholder list, in this order.
const FieldRow kPlaceholderFields[] = {
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetNumberAndTitle"), " ?Sheet.NumberAndTitle"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetTitle"), " ?Sheet.Title"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetNumber"), " ?Sheet.Number"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "DrawingSheetDescription"), " ?Sheet.Description"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "RevisionNumber"), ".16.2 ?Sheet.RevisionNumber"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "RevisionDate"), ".16.2 ?Sheet.RevisionDate"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "IssuePurpose"), ".16.2 ?Sheet.IssuePurpose"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "Category"), ".16.2 ?Sheet.Category"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "Custom"), " ?Sheet."},
    {QT_TRANSLATE_NOOP("CLuDlgField", "ViewNumberAndTitle"), " ?View.NumberAndTitle"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "ViewTitle"), " ?View.Title"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "ViewNumber"), " ?View.Number"},
    {QT_TRANSLATE_NOOP("CLuDlgField", "ViewportScale"), " ?View.ViewportScale"},
};

const char* const kPreferenceGroup = "GroupDlgField";
const char* const kHyperlinkKey = "IsSSMAssHChecked";
// Serves as the display text to translate, as the word in the code, and as the item data that
// selects the scale formats.
const char* const kViewportScale = "ViewportScale";
// Appended to a placeholder's code when the link box is checked, as there is no sheet yet whose
// path and name a link could give.
const char* const kPlaceholderLink = " \\href \"?href###0\"";

// Translates the names while filling, so later lookups have to use translated names too. Earlier
// content is replaced.
template <std::size_t N>
void fill(CLuDlgField::SheetSetFields& table, const FieldRow (&rows)[N])
{
    table.clear();
    for (const FieldRow& row : rows)
        table.emplace_back(CLuDlgField::tr(row.key), QLatin1String(row.code));
}

// The pointer leads into `table` and is valid until the table is filled again. It is null for a
// name that is not listed, which callers take for a custom property or an empty code.
const QString* codeOf(const CLuDlgField::SheetSetFields& table, const QString& name)
{
    for (const auto& [display, code] : table) {
        if (display == name)
            return &code;
    }
    return nullptr;
}

/// The display name of the code word, written bare, after a blank or after ".16.2 ".
QString findKeyFromVectorPairs(const CLuDlgField::SheetSetFields& table, const QString& word)
{
    // "Sheet.Title" finds " Sheet.Title", "Sheet.Category" finds ".16.2 Sheet.Category", and
    // "Title" finds itself.
    for (const auto& [display, code] : table) {
        if (code == word || code == ' ' + word || code == ".16.2 " + word)
            return display;
    }
    // The viewport scale of a real view is in no table, because updateSheetSetPropCB offers it
    // only for some views. The result is empty for other unknown words.
    return word == QLatin1String(kViewportScale) ? CLuDlgField::tr(kViewportScale) : QString();
}

/// Chooses the remembered text in the combo box, or types it into its edit field when no item has it; an empty
/// remembered text chooses the first item. Then remembers what the box shows.
void getUpdateSSCustomPropertyCBText(QComboBox* combo, QString& last)
{
    const int found = combo->findText(last, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        combo->setCurrentIndex(found);
    else if (!last.isEmpty())
        combo->setEditText(last);
    else if (combo->count() > 0)
        combo->setCurrentIndex(0);
    // `last` refers to a member of the dialog, so the next visit to the same kind of property
    // starts from this text.
    last = combo->currentText();
}

// "Sheet.Title" shows in a link as the sheet's drawing, then the view (for a view) and the sheet.
OdString hyperlinkOf(CLuFieldSheetSetTreeItem& item)
{
    // With drawing "a.dwg", view "V" and sheet "S" a view gives ` \href "a.dwg#V,S##1"` and a
    // sheet ` \href "a.dwg#,S##1"`. The comma stays when there is no view.
    const bool view = item.getTreeItemType() == CLuFieldSheetSetTreeItem::eTreeItemSheetView;
    return " \\href \"" + item.getSheetDwgPath() + '#' + (view ? item.getSheetViewName() : OdString()) + ',' +
           item.getSheetName() + "##1\"";
}

} // namespace

// Set-up

void CLuDlgField::buildSheetSetFields(QStringList& all)
{
    // The tree state is reset before the test below, so that it is defined without a sheet set
    // manager as well.
    m_SheetNavigationKind = CLuFieldSheetSetModel::eTreeTypeNone;
    m_SheetViewItem = nullptr;
    m_SheetSetItem = nullptr;
    m_SheetViewModel = nullptr;
    m_SheetSetModel = nullptr;
    if (!m_HasSheetGroupManager)
        return;
    fill(m_SheetViewFields, kViewFields);
    fill(m_SheetSetFields, kSheetSetFields);
    fill(m_SheetFields, kSheetFields);
    fill(m_CurrentSheetFields, kCurrentSheetFields);
    QStringList names;
    for (const auto& [display, code] : m_CurrentSheetFields)
        names.append(display);
    // Only the list of names is sorted; m_CurrentSheetFields keeps its order, and lookups in it go
    // by name.
    names.sort(Qt::CaseSensitive);
    all.append(names);
    m_CategoryMap.insert(tr("DrawingSheetSet"), names);

    fill(m_SheetPlaceholderFields, kPlaceholderFields);
    auto* model = qobject_cast<QStandardItemModel*>(m_ui->twSheetPlaceholder->model());
    if (!model)
        return;
    model->clear();
    // Rows follow the order of the table, and the flags leave out editing.
    for (int row = 0; row < static_cast<int>(m_SheetPlaceholderFields.size()); ++row) {
        auto* item = new QStandardItem(m_SheetPlaceholderFields[static_cast<std::size_t>(row)].first);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        model->setItem(row, 0, item);
    }
    m_ui->twSheetPlaceholder->setEnabled(true);
}

// Lists the known sheet sets and sets the link box before the signals are connected, so neither
// starts a preview.
void CLuDlgField::setupSheetSetWidgets()
{
    setAllOpenedDrawingSheetSet();
    if (!m_HasSheetGroupManager)
        return;
    m_ui->Btn_BrowseSheetSet->setMaximumWidth(28);
    // The property names are long; the box shows them whole.
    m_ui->cbSheetSetProperty->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (QComboBox* combo : {m_ui->cbSheetSetCustomProp, m_ui->cbDwgSheetSetBrowse})
        combo->setStyleSheet("QComboBoxListView {color: #000000; background: #ffffff;}");
    // An edited sheet-set field keeps its own link.
    CLuSystemServices* services = GetLuSystemServices();
    // The link box is checked when no preference was stored, as the default is 1.
    if (services && !(m_EditResult && m_Options.m_nFlow == eFlowSheetSet))
        m_ui->checkHyperLink->setChecked(services->GetPreferences()->ReadInt(kPreferenceGroup, kHyperlinkKey, 1) != 0);

    connect(m_ui->cbSheetSetCustomProp, &QComboBox::currentTextChanged, this, &CLuDlgField::cbCustomPropIndexChanged);
    connect(m_ui->cbSheetSetCustomProp, &QComboBox::editTextChanged, this, &CLuDlgField::cbCustomPropIndexChanged);
    connect(m_ui->cbDwgSheetSetBrowse, &QComboBox::currentTextChanged, this, &CLuDlgField::cbSheetSetIndexChanged);
    // Changing the property and switching the link box both rebuild the same code, and the slot
    // ignores its number.
    connect(m_ui->cbSheetSetProperty, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLuDlgField::cbSheetSetPropIndexChanged);
    connect(m_ui->Btn_BrowseSheetSet, &QPushButton::clicked, this, &CLuDlgField::onSheetSetBrowseBtnClicked);
    connect(m_ui->checkHyperLink, &QCheckBox::stateChanged, this, &CLuDlgField::cbSheetSetPropIndexChanged);
    connect(m_ui->sheetNavigationTree, &QTreeView::clicked, this, &CLuDlgField::onTreeItemClicked);
}

void CLuDlgField::setAllOpenedDrawingSheetSet()
{
    CLuSheetSetInterface* sheetSets = GetLuSheetSetInterface();
    if (!m_HasSheetGroupManager || !sheetSets)
        return;
    std::vector<CLuString> paths = sheetSets->GetOpenedSheetSetPaths();
    // The set used last is offered again even if it is no longer open, provided that its file
    // still exists.
    if (!m_lastOpenedSheetSet.isEmpty() && std::find(paths.begin(), paths.end(), m_lastOpenedSheetSet) == paths.end() &&
        QFileInfo::exists(m_lastOpenedSheetSet))
        paths.push_back(m_lastOpenedSheetSet);
    // In edit mode the sets are only listed, so that the tree stays free for the set that the
    // edited field names.
    for (const CLuString& path : paths)
        generateSheetNavigationTree(path, nullptr, m_IsEditMode);
    if (m_IsEditMode)
        return;
    const int last = m_ui->cbDwgSheetSetBrowse->findData(QString(m_lastOpenedSheetSet));
    if (last >= 0 && last != m_ui->cbDwgSheetSetBrowse->currentIndex()) {
        // The slot is called by hand, once, after the index is set. It does nothing while no tree
        // kind is chosen.
        const QSignalBlocker quiet(m_ui->cbDwgSheetSetBrowse);
        m_ui->cbDwgSheetSetBrowse->setCurrentIndex(last);
        cbSheetSetIndexChanged(m_ui->cbDwgSheetSetBrowse->currentText());
    }
}

// Shows or hides the controls of the tree page together. The link box is hidden in both cases,
// because whether it applies depends on the chosen property, and getPropNameFromMap shows it
// again.
void CLuDlgField::drawingSheetSetTypeSelected(bool visible)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{m_ui->lblDwgSheetSet, m_ui->lblSheetSetProp,
                                                           m_ui->cbDwgSheetSetBrowse, m_ui->cbSheetSetProperty,
                                                           m_ui->Btn_BrowseSheetSet, m_ui->lblNavigateSheetTree})
        widget->setVisible(visible);
    m_ui->checkHyperLink->hide();
}

// Opening and choosing sheet sets

void CLuDlgField::generateSheetNavigationTree(const CLuString& path, OdDbDatabase* database, bool registerOnly)
{
    // An empty path stands for the sheet set that the drawing belongs to.
    CLuString file = path;
    if (file.isEmpty() && database)
        file = OdSmSheetSet::pathOfDrawing(*database);
    CLuFieldSheetSetModel* model = nullptr;
    if (!file.isEmpty()) {
        // The known models are compared by native separators, so on Windows "C:/a.dst" finds a set
        // listed as "C:\a.dst" and is not opened twice.
        const CLuString native = QDir::toNativeSeparators(file);
        for (const auto& known : m_SheetSetModels) {
            if (known->getSheetSetFilePath() == native)
                model = known.get();
        }
    }
    // Owns a newly opened model until it moves into the list below. `model` points to the same
    // object and stays valid after the move.
    std::unique_ptr<CLuFieldSheetSetModel> opened;
    if (!model) {
        // The file that the drawing names, so that the model knows the path that its fields are to write.
        opened = std::make_unique<CLuFieldSheetSetModel>(file, database);
        // A file that does not open is dropped, and the tree goes back to the model that the
        // current kind showed. Without one there is nothing to show.
        if (!opened->isTreeModelValid()) {
            // Another file of that name may be listed already; the tree returns to the set it showed.
            opened.reset();
            model = m_SheetNavigationKind == CLuFieldSheetSetModel::eTreeTypeViews    ? m_SheetViewModel
                    : m_SheetNavigationKind == CLuFieldSheetSetModel::eTreeTypeSheets ? m_SheetSetModel
                                                                                      : nullptr;
            if (!model)
                return;
        } else {
            model = opened.get();
        }
    }
    // The first model found serves both trees until another is chosen for one of them.
    if (!m_SheetSetModel)
        m_SheetSetModel = model;
    if (!m_SheetViewModel)
        m_SheetViewModel = model;
    if (opened) {
        {
            // Adding to an empty box changes its current entry. The slot would then look for this
            // model in m_SheetSetModels, where it is put only afterwards.
            const QSignalBlocker quiet(m_ui->cbDwgSheetSetBrowse);
            m_ui->cbDwgSheetSetBrowse->addItem(model->getSheetSetName(), QString(model->getSheetSetFilePath()));
        }
        m_SheetSetModels.push_back(std::move(opened));
    }
    // Registering takes no model away from a tree that shows one already, such as that of an edited field.
    if (registerOnly)
        return;
    // Searched by path, because two sheet sets may have the same name.
    const int entry = m_ui->cbDwgSheetSetBrowse->findData(QString(model->getSheetSetFilePath()));
    {
        const QSignalBlocker quiet(m_ui->cbDwgSheetSetBrowse);
        m_ui->cbDwgSheetSetBrowse->setCurrentIndex(entry);
    }
    // Called directly, since setting the index is silent and would send no signal anyway if the
    // entry was current already.
    cbSheetSetIndexChanged(model->getSheetSetName());
}

// Shows the set chosen in the box in the tree of the current kind and starts the preview for its
// item. Without a tree kind, or when no model has this name and path, nothing changes.
void CLuDlgField::cbSheetSetIndexChanged(const QString& name)
{
    if (m_SheetNavigationKind == CLuFieldSheetSetModel::eTreeTypeNone)
        return;
    const QString path = m_ui->cbDwgSheetSetBrowse->currentData().toString();
    CLuFieldSheetSetModel* model = nullptr;
    for (const auto& known : m_SheetSetModels) {
        if (known->getSheetSetName() == name && known->getSheetSetFilePath() == path)
            model = known.get();
    }
    if (!model)
        return;
    // One model can serve both trees, so its root is switched to the wanted kind before the view
    // gets it.
    model->setRootNode(m_SheetNavigationKind);
    m_ui->sheetNavigationTree->setModel(model);
    const bool sheets = m_SheetNavigationKind == CLuFieldSheetSetModel::eTreeTypeSheets;
    (sheets ? m_SheetSetModel : m_SheetViewModel) = model;
    // A reference to the member, so that the assignment below changes the chosen item of the right
    // tree.
    CLuFieldSheetSetTreeItem*& item = sheets ? m_SheetSetItem : m_SheetViewItem;
    // An item of another sheet set cannot stay chosen, so the set's own node takes its place. An
    // item of this set is kept.
    if (!item || item->parentRootNode() != model->getSheetSetNode())
        item = model->getSheetSetNode();
    updateSheetSetPropCB(item);
    cbSheetSetPropIndexChanged(0);
}

// A cancelled choice and a missing main frame both give an empty path, which leaves the tree as it
// is. A chosen file is opened and shown at once.
void CLuDlgField::onSheetSetBrowseBtnClicked()
{
    const CLuSystemServices* services = GetLuSystemServices();
    CLuApplicationFrame* frame = services ? services->GetMainFrame() : nullptr;
    const CLuString chosen =
        frame ? frame->ChooseFile(tr("Open Drawing Sheet Set"), {}, tr("Drawing Sheet Set (*.dst)"), false)
              : CLuString();
    if (!chosen.isEmpty())
        generateSheetNavigationTree(QDir::toNativeSeparators(chosen), nullptr, false);
}

// Null while no tree is in use, which callers have to test.
CLuFieldSheetSetModel* CLuDlgField::sheetSetModelOfKind() const
{
    switch (m_SheetNavigationKind) {
    case CLuFieldSheetSetModel::eTreeTypeSheets:
        return m_SheetSetModel;
    case CLuFieldSheetSetModel::eTreeTypeViews:
        return m_SheetViewModel;
    default:
        return nullptr;
    }
}

// The chosen node that goes with sheetSetModelOfKind, also null while no tree is in use.
CLuFieldSheetSetTreeItem* CLuDlgField::sheetSetItemOfKind() const
{
    switch (m_SheetNavigationKind) {
    case CLuFieldSheetSetModel::eTreeTypeSheets:
        return m_SheetSetItem;
    case CLuFieldSheetSetModel::eTreeTypeViews:
        return m_SheetViewItem;
    default:
        return nullptr;
    }
}

void CLuDlgField::onTreeItemClicked(const QModelIndex& index)
{
    // The cast below has no check of its own and relies on the tree model keeping its item in the
    // index.
    if (!index.isValid() || !index.model())
        return;
    auto* item = static_cast<CLuFieldSheetSetTreeItem*>(index.internalPointer());
    if (m_SheetNavigationKind == CLuFieldSheetSetModel::eTreeTypeViews)
        m_SheetViewItem = item;
    else if (m_SheetNavigationKind == CLuFieldSheetSetModel::eTreeTypeSheets)
        m_SheetSetItem = item;
    else
        return;
    // The property box has to be filled for the new item first, because the preview reads its
    // text.
    updateSheetSetPropCB(item);
    cbSheetSetPropIndexChanged(0);
}

// Goes from the item up to the root and expands each node on the way. Expanding the item alone
// would not open its parents.
void CLuDlgField::expandTreeToCurrent(CLuFieldSheetSetModel* model, CLuFieldSheetSetTreeItem* item)
{
    if (!model)
        return;
    for (; item && item->getTreeItemType() != CLuFieldSheetSetTreeItem::eTreeItemRoot; item = item->getParent()) {
        const QModelIndex index = model->newModelIndex(item, item->itemIndexInParent());
        if (index.isValid())
            m_ui->sheetNavigationTree->expand(index);
    }
}

// The panels of a field name

void CLuDlgField::sheetSetTypeChanged(const QString& category, const QString& name)
{
    const bool sheetSet = category == tr("DrawingSheetSet");
    if (sheetSet) {
        m_Options.m_nFlow = eFlowSheetSet;
        // The text formats are put in place before updateCustomPropCB, whose preview reads the
        // chosen format row.
        updateFormatTableForSheetSet({});
        updateCustomPropCB(name);
    } else {
        m_ui->lblSheetPlaceholderCustom->hide();
        m_ui->leSheetPlaceholderCustom->hide();
    }
    m_ui->lbl_SSMPlaceblocker->setVisible(sheetSet);
    m_ui->lbl_SSMPlaceblocker2->setVisible(sheetSet);
    if (m_SheetNavigationKind == CLuFieldSheetSetModel::eTreeTypeNone) {
        drawingSheetSetTypeSelected(false);
        // drawingSheetSetTypeSelected has just hidden the link box. A placeholder gets it back
        // unless it is a custom property or a viewport scale, to whose codes no link is added.
        if (name == tr("DrawingSheetSetPlaceholder")) {
            const QString placeholder = getCurrentTextTable(m_ui->twSheetPlaceholder);
            m_ui->checkHyperLink->setVisible(placeholder != tr("Custom") && placeholder != tr(kViewportScale));
        }
    }
}

// Sets the tree kind from the field name and shows the matching page: 3 for custom properties, 4
// for the tree, 5 for the placeholders. Other names keep the page and only get a new preview.
void CLuDlgField::updateCustomPropCB(const QString& fieldName)
{
    if (fieldName == tr("DrawingSheetSet"))
        m_SheetNavigationKind = CLuFieldSheetSetModel::eTreeTypeSheets;
    else if (fieldName == tr("DrawingSheetView"))
        m_SheetNavigationKind = CLuFieldSheetSetModel::eTreeTypeViews;
    else
        m_SheetNavigationKind = CLuFieldSheetSetModel::eTreeTypeNone;
    m_ui->lblSheetPlaceholderCustom->hide();
    m_ui->leSheetPlaceholderCustom->hide();

    const bool ofSheetSet = fieldName == tr("CurrentDrawingSheetSetCustom");
    if (ofSheetSet || fieldName == tr("CurrentDrawingSheetCustom")) {
        QComboBox* combo = m_ui->cbSheetSetCustomProp;
        {
            // Clearing and filling would otherwise start a preview for each intermediate text.
            const QSignalBlocker quiet(combo);
            combo->clear();
            combo->clearEditText();
            if (CLuSheetSetInterface* sheetSets = GetLuSheetSetInterface()) {
                for (const auto& [name, value] : sheetSets->GetCustomProperties(m_database.get(), ofSheetSet))
                    combo->addItem(name);
            }
            // Sheet and sheet set each remember their own property name.
            getUpdateSSCustomPropertyCBText(combo, ofSheetSet ? m_SheetSetCustomProperty : m_SheetCustomProperty);
        }
        m_ui->stackedWidget->setCurrentIndex(3);
        updateSheetSetPreview();
    } else if (m_SheetNavigationKind != CLuFieldSheetSetModel::eTreeTypeNone) {
        drawingSheetSetTypeSelected(true);
        m_ui->stackedWidget->setCurrentIndex(4);
        // The empty path makes this open the set of the current drawing.
        generateSheetNavigationTree({}, m_database.get(), false);
    } else if (fieldName == tr("DrawingSheetSetPlaceholder")) {
        m_ui->stackedWidget->setCurrentIndex(5);
        // With a row already current the selection would not change, so its slot is called by
        // hand.
        if (!m_ui->twSheetPlaceholder->currentIndex().isValid())
            SetTableElementByNumber(m_ui->twSheetPlaceholder, s_lastSheetPlaceholder);
        else
            SlotSelectionChangedSheetPlaceholders({}, {});
    } else {
        updateSheetSetPreview();
    }
}

// The word for the viewport scale brings up the scale formats, and other words, the empty one too,
// the text cases.
void CLuDlgField::updateFormatTableForSheetSet(const QString& key)
{
    const EWidgetVarType kind = key == QLatin1String(kViewportScale) ? eWidgetVarScale : eWidgetVarText;
    // When the kind stays the same the list is not refilled, so the chosen format survives a
    // change of property.
    if (kind == m_SheetSetFormatType)
        return;
    m_SheetSetFormatType = kind;
    // The refill selects the first row silently; the callers read the row afterwards and build the
    // preview themselves.
    const QSignalBlocker quiet(m_ui->tvFormat->selectionModel());
    FillTable(m_ui->tvFormat, m_FormatSortOrder, kind == eWidgetVarScale ? m_ScaleFormats : m_TextCaseFormats,
              m_FormatTitle);
    SetTableElementByNumber(m_ui->tvFormat, 0);
}

// Offers the properties that suit the type of the item: built-in ones first, then custom ones. For
// a subset or view group the box stays empty, and cbSheetSetPropIndexChanged hides it.
void CLuDlgField::updateSheetSetPropCB(CLuFieldSheetSetTreeItem* item)
{
    if (!item)
        return;
    m_ui->lblSheetSetProp->show();
    m_ui->cbSheetSetProperty->show();
    m_ui->lblSpacer->hide();
    QComboBox* combo = m_ui->cbSheetSetProperty;
    // Kept across the refill, so that going from one sheet to the next keeps the same property
    // chosen. If the new item lacks it, the first one is taken.
    const QString remembered = combo->currentText();
    const QSignalBlocker quiet(combo);
    combo->clear();
    const SheetSetFields* table = nullptr;
    bool custom = false;
    switch (item->getTreeItemType()) {
    case CLuFieldSheetSetTreeItem::eTreeItemSheetSet:
        table = &m_SheetSetFields;
        custom = true;
        break;
    case CLuFieldSheetSetTreeItem::eTreeItemSheet:
        table = &m_SheetFields;
        custom = true;
        break;
    case CLuFieldSheetSetTreeItem::eTreeItemSheetView:
        table = &m_SheetViewFields;
        break;
    default:
        break;
    }
    if (table) {
        for (const auto& [display, code] : *table)
            combo->addItem(display);
    }
    if (custom) {
        for (const auto& [name, value] : item->getCustomPropList())
            combo->addItem(name);
    }
    // This is the only entry with item data; for the others the data reads as an empty text, which
    // leads to the text formats.
    if (item->getTreeItemType() == CLuFieldSheetSetTreeItem::eTreeItemSheetView && item->isViewAssociatedToViewport())
        combo->addItem(tr(kViewportScale), QLatin1String(kViewportScale));
    const int found = combo->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(found >= 0 ? found : 0);
}

// Returns the word to append for the chosen property, may put a version prefix in front of `code`,
// and shows or hides the link box to match.
QString CLuDlgField::getPropNameFromMap(const SheetSetFields& table, OdString& code)
{
    const QString chosen = m_ui->cbSheetSetProperty->currentText();
    if (chosen == tr(kViewportScale))
        return m_ui->cbSheetSetProperty->currentData().toString();
    const QString* word = codeOf(table, chosen);
    // A name outside the table is a custom property: it stands in the code as it is and gets no
    // link.
    if (!word) {
        m_ui->checkHyperLink->hide();
        return chosen;
    }
    m_ui->checkHyperLink->show();
    if (!word->contains(".16.2"))
        return *word;
    // For ` Database("p").SheetSet("g").` and ".16.2 ProjectName", `code` becomes `.16.2
    // Database("p").SheetSet("g").` and the result is "ProjectName".
    code = ".16.2" + code;
    return word->section(' ', 1);
}

// The codes and the preview

void CLuDlgField::cbSheetSetPropIndexChanged(int)
{
    if (getCurrentTextTable(m_ui->tvType) == tr("DrawingSheetSetPlaceholder")) {
        SlotSelectionChangedSheetPlaceholders({}, {});
        return;
    }
    // Has to run before the format row is read below, since it may replace the whole list.
    updateFormatTableForSheetSet(m_ui->cbSheetSetProperty->currentData().toString());
    CLuFieldSheetSetModel* model = sheetSetModelOfKind();
    CLuFieldSheetSetTreeItem* item = sheetSetItemOfKind();
    if (!model || !item || !model->getSheetSetNode())
        return;
    // Names the set by file and id. For a sheet with the id "g7" it goes on as
    // `Component("g7").Title`.
    OdString code = " Database(\"" + model->getSheetSetFilePath() + "\").SheetSet(\"" +
                    model->getSheetSetNode()->getObjectGid() + "\").";
    const auto type = item->getTreeItemType();
    const bool linked =
        type == CLuFieldSheetSetTreeItem::eTreeItemSheet || type == CLuFieldSheetSetTreeItem::eTreeItemSheetView;
    switch (type) {
    case CLuFieldSheetSetTreeItem::eTreeItemSheetSet: {
        // The result is stored before it is appended, because the call itself may change `code`.
        const QString property = getPropNameFromMap(m_SheetSetFields, code);
        code += property;
        // Only now, as getPropNameFromMap has shown the box for a built-in property, while a sheet
        // set has no link.
        m_ui->checkHyperLink->hide();
        break;
    }
    // These nodes offer nothing but their name, so the property box gives way to a spacer until
    // updateSheetSetPropCB brings it back.
    case CLuFieldSheetSetTreeItem::eTreeItemSubset:
    case CLuFieldSheetSetTreeItem::eTreeItemViewGroup:
        m_ui->checkHyperLink->hide();
        m_ui->lblSheetSetProp->hide();
        m_ui->cbSheetSetProperty->hide();
        m_ui->lblSpacer->show();
        code += "Component(\"" + item->getObjectGid() + "\").Name";
        break;
    case CLuFieldSheetSetTreeItem::eTreeItemSheet:
    case CLuFieldSheetSetTreeItem::eTreeItemSheetView: {
        code += "Component(\"" + item->getObjectGid() + "\").";
        const QString property = getPropNameFromMap(
            type == CLuFieldSheetSetTreeItem::eTreeItemSheet ? m_SheetFields : m_SheetViewFields, code);
        code += property;
        break;
    }
    default:
        return;
    }
    const QString format = getCurrentTextTable(m_ui->tvFormat);
    code = m_SheetSetFormatType == eWidgetVarScale ? CLuFieldStrGen::getScaleText(code, format)
                                                   : CLuFieldStrGen::getText(code, format, true);
    // isVisibleTo asks whether the box was hidden on purpose. isVisible would also be false as
    // long as the dialog itself is not on screen, and the link would be lost.
    if (linked && !code.isEmpty() && m_ui->checkHyperLink->isVisibleTo(this) && m_ui->checkHyperLink->isChecked())
        code += hyperlinkOf(*item);
    expandTreeToCurrent(model, item);
    m_ui->sheetNavigationTree->clearSelection();
    // Setting the current index sends no clicked signal, so onTreeItemClicked does not start this
    // again.
    m_ui->sheetNavigationTree->setCurrentIndex(model->newModelIndex(item, item->itemIndexInParent()));
    updatePreviewFieldStr(code);
}

// Leaves placeholders and tree nodes to their own methods and builds the code here only for the
// current drawing's sheet, subset and set.
void CLuDlgField::updateSheetSetPreview()
{
    const QString name = getCurrentTextTable(m_ui->tvType);
    if (name == tr("DrawingSheetSetPlaceholder")) {
        SlotSelectionChangedSheetPlaceholders({}, {});
        return;
    }
    if (m_SheetNavigationKind != CLuFieldSheetSetModel::eTreeTypeNone) {
        cbSheetSetPropIndexChanged(0);
        return;
    }
    const QString* word = codeOf(m_CurrentSheetFields, name);
    OdString code = word ? *word : QString();
    // The table holds just the beginning for these two: " Sheet." and the name "Material" give "
    // Sheet.Material".
    if (name == tr("CurrentDrawingSheetCustom") || name == tr("CurrentDrawingSheetSetCustom"))
        code += m_ui->cbSheetSetCustomProp->currentText();
    updatePreviewFieldStr(CLuFieldStrGen::getText(code, getCurrentTextTable(m_ui->tvFormat), true));
}

void CLuDlgField::cbCustomPropIndexChanged(const QString&)
{
    updateSheetSetPreview();
}

// Also called by hand with empty selections, since it reads the current row and not its arguments.
void CLuDlgField::SlotSelectionChangedSheetPlaceholders(const QItemSelection&, const QItemSelection&)
{
    m_SelectionChanged = true;
    const QString placeholder = getCurrentTextTable(m_ui->twSheetPlaceholder);
    const bool scale = placeholder == tr(kViewportScale);
    // The format list has to fit the placeholder before its row is read, as in
    // cbSheetSetPropIndexChanged.
    updateFormatTableForSheetSet(scale ? QLatin1String(kViewportScale) : QLatin1String());
    if (placeholder == tr("Custom")) {
        m_ui->lblSheetPlaceholderCustom->show();
        m_ui->leSheetPlaceholderCustom->show();
        m_ui->checkHyperLink->hide();
        SlotSheetPlaceholderCustomChanged(m_ui->leSheetPlaceholderCustom->text());
        return;
    }
    m_ui->lblSheetPlaceholderCustom->hide();
    m_ui->leSheetPlaceholderCustom->hide();
    const QString* word = codeOf(m_SheetPlaceholderFields, placeholder);
    const OdString code = word ? *word : QString();
    const QString format = getCurrentTextTable(m_ui->tvFormat);
    if (scale) {
        m_ui->checkHyperLink->hide();
        updatePreviewFieldStr(CLuFieldStrGen::getScaleText(code, format));
        return;
    }
    m_ui->checkHyperLink->show();
    OdString field = CLuFieldStrGen::getText(code, format, true);
    // The link is added only to an existing code, so that an empty one still shows as nothing to
    // evaluate.
    if (!field.isEmpty() && m_ui->checkHyperLink->isChecked())
        field += kPlaceholderLink;
    updatePreviewFieldStr(field);
}

// Typing "Zone" gives the code " ?Sheet.Zone". A custom placeholder never gets a link.
void CLuDlgField::SlotSheetPlaceholderCustomChanged(const QString& text)
{
    const QString* custom = codeOf(m_SheetPlaceholderFields, tr("Custom"));
    const OdString code = (custom ? *custom : QString()) + text;
    updatePreviewFieldStr(CLuFieldStrGen::getText(code, getCurrentTextTable(m_ui->tvFormat), true));
}

// An existing field read back

bool CLuDlgField::readSheetSetField()
{
    // Sets the controls so that they give the edited field again. False means that a row, the
    // sheet set or its part was not found.
    if (!m_HasSheetGroupManager)
        return false;
    const OdFieldEvaluators::CodeParts parts = OdFieldEvaluators::partsOf(m_EditedFieldCode);
    const OdString& argument = parts.argument;
    const OdString stored = m_pField->getFormat();
    // A field without a format belongs to the "(none)" row.
    const QString format = stored.isEmpty() ? tr("(none)") : GetTableFormat(stored);
    if (!SetTableElementByText(m_ui->tvCategory, tr("DrawingSheetSet")))
        return false;
    // Runs after the type and property are chosen in each branch, because those choices may refill
    // the format list and select its first row.
    const auto chooseFormat = [&] {
        if (!format.isEmpty())
            SetTableElementByText(m_ui->tvFormat, format);
    };

    if (argument.startsWith('?')) {
        QString placeholder = findKeyFromVectorPairs(m_SheetPlaceholderFields, argument);
        // No row has "?Sheet.Zone", so it is read as a custom property, and the text after the 7
        // characters of "?Sheet." is "Zone".
        const bool custom = placeholder.isEmpty() && argument.startsWith(QLatin1String("?Sheet."));
        if (custom) {
            placeholder = tr("Custom");
            m_ui->leSheetPlaceholderCustom->setText(argument.mid(7));
        }
        if (placeholder.isEmpty())
            return false;
        // Set before the type is chosen, since the preview that follows reads the link box.
        m_ui->checkHyperLink->setChecked(!parts.hyperlink.isEmpty());
        if (!SetTableElementByText(m_ui->tvType, tr("DrawingSheetSetPlaceholder")))
            return false;
        SetTableElementByText(m_ui->twSheetPlaceholder, placeholder);
        chooseFormat();
        return true;
    }

    // Captures the file, the id of the set, the id of the component if there is one, and the
    // property. In `Database("p.dst").SheetSet("g1").Component("g7").Title` these are p.dst, g1,
    // g7 and Title.
    static const QRegularExpression kNamed(
        R"re(^Database\("(.*)"\)\.SheetSet\("([^"]*)"\)\.(?:Component\("([^"]*)"\)\.)?(.+)$)re");
    const QRegularExpressionMatch named = kNamed.match(argument);
    if (!named.hasMatch()) {
        // A property of the drawing's own sheet or set; a name that no row has is a custom property.
        QString name = findKeyFromVectorPairs(m_CurrentSheetFields, argument);
        if (name.isEmpty() || name == tr("DrawingSheetSet") || name == tr("DrawingSheetView")) {
            // "SheetSet.Client" chooses the custom row of the set and remembers "Client", which
            // updateCustomPropCB then puts into its box. Only the first dot separates, so
            // "Sheet.A.B" gives "A.B".
            const bool ofSet = argument.startsWith(QLatin1String("SheetSet."));
            if (!ofSet && !argument.startsWith(QLatin1String("Sheet.")))
                return false;
            name = ofSet ? tr("CurrentDrawingSheetSetCustom") : tr("CurrentDrawingSheetCustom");
            (ofSet ? m_SheetSetCustomProperty : m_SheetCustomProperty) = argument.section('.', 1);
        }
        if (!SetTableElementByText(m_ui->tvType, name))
            return false;
        chooseFormat();
        return true;
    }

    // A part of a sheet set: the set is opened, the tree that holds the part shown and the part chosen in it.
    generateSheetNavigationTree(named.captured(1), nullptr, true);
    // The call above returns nothing, so finding the path in the list is the test that the set was
    // opened.
    CLuFieldSheetSetModel* model = nullptr;
    for (const auto& known : m_SheetSetModels) {
        if (known->getSheetSetFilePath() == QDir::toNativeSeparators(named.captured(1)))
            model = known.get();
    }
    if (!model)
        return false;
    const OdString component = named.captured(3);
    model->setRootNode(CLuFieldSheetSetModel::eTreeTypeSheets);
    CLuFieldSheetSetTreeItem* item = model->getSheetSetNode();
    auto kind = CLuFieldSheetSetModel::eTreeTypeSheets;
    // Another sheet set may now be stored under the same path, so the id has to match as well.
    if (!item || item->getObjectGid() != named.captured(2))
        return false;
    if (!component.isEmpty()) {
        item = model->getNodeWithObjectId(component);
        // A part that is not found among the sheets is looked for once more among the views, and
        // `kind` records which tree holds it.
        if (!item) {
            model->setRootNode(CLuFieldSheetSetModel::eTreeTypeViews);
            kind = CLuFieldSheetSetModel::eTreeTypeViews;
            item = model->getNodeWithObjectId(component);
        }
        if (!item)
            return false;
    }
    const bool sheets = kind == CLuFieldSheetSetModel::eTreeTypeSheets;
    (sheets ? m_SheetSetModel : m_SheetViewModel) = model;
    (sheets ? m_SheetSetItem : m_SheetViewItem) = item;
    m_ui->checkHyperLink->setChecked(!parts.hyperlink.isEmpty());
    if (!SetTableElementByText(m_ui->tvType, sheets ? tr("DrawingSheetSet") : tr("DrawingSheetView")))
        return false;
    // The drawing's own set may have been shown meanwhile: the field's is chosen again.
    {
        const QSignalBlocker quiet(m_ui->cbDwgSheetSetBrowse);
        m_ui->cbDwgSheetSetBrowse->setCurrentIndex(
            m_ui->cbDwgSheetSetBrowse->findData(QString(model->getSheetSetFilePath())));
    }
    (sheets ? m_SheetSetItem : m_SheetViewItem) = item;
    // Shows the tree again. The item set just before stays chosen because it belongs to this set.
    cbSheetSetIndexChanged(model->getSheetSetName());
    // Subsets and view groups also land on the view table, which has no effect: their code takes
    // the name and ignores the property box.
    const SheetSetFields& table =
        item->getTreeItemType() == CLuFieldSheetSetTreeItem::eTreeItemSheetSet ? m_SheetSetFields
        : item->getTreeItemType() == CLuFieldSheetSetTreeItem::eTreeItemSheet  ? m_SheetFields
                                                                               : m_SheetViewFields;
    const QString property = findKeyFromVectorPairs(table, named.captured(4));
    {
        const QSignalBlocker quiet(m_ui->cbSheetSetProperty);
        // A property that the table does not list is a custom one and stands in the box under its
        // own name.
        m_ui->cbSheetSetProperty->setCurrentText(property.isEmpty() ? named.captured(4) : property);
    }
    // The property decides the format list first: a viewport scale has formats of its own.
    cbSheetSetPropIndexChanged(0);
    // Comes after the format list has settled, as choosing it earlier could pick a row from the
    // wrong list.
    chooseFormat();
    return true;
}
