/*
 * Builds the field dialog and fills its lists of categories, field names, properties and formats
 * from the active drawing. The constructor wires the widgets first, then has Setup build the
 * catalogue, and only then selects rows, so that the selection slots find their lists in place. A
 * dialog opened without a field creates one and returns to the last choice; one opened with a
 * field goes into edit mode instead. The last choice lives in static members, written when the
 * dialog closes by either button and shared by later dialogs in the same run. Translated names
 * serve as keys in most of the lookup tables, with separate maps leading back to the native names.
 */
#include "fields/LuDlgField.h"

#include "fields/LuDBVariables.h"
#include "fields/LuFieldStrGen.h"
#include "fields/LuFieldVariableKinds.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/editing/LuCustBlockUtils.h"
#include "kernel/fields/LuCustomFieldGeneratorManager.h"
#include "kernel/services/LuApplicationFlags.h"
#include "kernel/services/LuApplicationSettings.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/objects/OdDbSummaryInfo.h"
#include "sdk/runtime/OdRxDynamicLinker.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"

#include "ui_LuDlgField.h"

#include <QHeaderView>
#include <QStandardItemModel>

// Construction and the catalogue of categories, field names and formats. The dialog builds all of it once, from the
// drawing that is active when it opens.

QPair<QString, QString> CLuDlgField::m_LastUsedCategoryType;
// Outlives the dialog: saveSettings writes it and restoreLastChoice reads it in the next one.
QString CLuDlgField::s_lastProperty;
QMap<QString, QString> CLuDlgField::m_PropertyFormatMap;

namespace {

// The names are only marked for translation here and stay in their native form, because
// buildOptionKinds needs both forms to map the shown name back to the native one.
const char* const kDateFields[] = {
    QT_TRANSLATE_NOOP("CLuDlgField", "CreateDate"), QT_TRANSLATE_NOOP("CLuDlgField", "Date"),
    QT_TRANSLATE_NOOP("CLuDlgField", "PlotDate"), QT_TRANSLATE_NOOP("CLuDlgField", "SaveDate")};
const char* const kDocumentFields[] = {
    QT_TRANSLATE_NOOP("CLuDlgField", "Author"),   QT_TRANSLATE_NOOP("CLuDlgField", "Comments"),
    QT_TRANSLATE_NOOP("CLuDlgField", "Filename"), QT_TRANSLATE_NOOP("CLuDlgField", "Filesize"),
    QT_TRANSLATE_NOOP("CLuDlgField", "Keywords"), QT_TRANSLATE_NOOP("CLuDlgField", "LastSavedBy"),
    QT_TRANSLATE_NOOP("CLuDlgField", "Subject"),  QT_TRANSLATE_NOOP("CLuDlgField", "Title")};

// One row of the block property table. The display name, once translated, is the key in both
// lookup maps; the native name and the kind are what those maps return.
struct BlockProperty {
    const char* displayName;
    const char* nativeName;
    CLuDlgField::EBlockPropertyType kind;
};

// The display names must stay distinct, also after translation, since a repeated key would replace
// the earlier entry. For example, "Color" leads to the native name TrueColor and the text kind.
const BlockProperty kBlockProperties[] = {
    {QT_TRANSLATE_NOOP("CLuDlgField", "Block Unit"), "InsUnits", CLuDlgField::eBlockPropText},
    {QT_TRANSLATE_NOOP("CLuDlgField", "Color"), "TrueColor", CLuDlgField::eBlockPropText},
    {QT_TRANSLATE_NOOP("CLuDlgField", "Layer"), "Layer", CLuDlgField::eBlockPropText},
    {QT_TRANSLATE_NOOP("CLuDlgField", "LineStyle"), "Linetype", CLuDlgField::eBlockPropText},
    {QT_TRANSLATE_NOOP("CLuDlgField", "LineScale"), "LinetypeScale", CLuDlgField::eBlockPropReal},
    {QT_TRANSLATE_NOOP("CLuDlgField", "Lineweight"), "Lineweight", CLuDlgField::eBlockPropLineweight},
    {QT_TRANSLATE_NOOP("CLuDlgField", "Material"), "Material", CLuDlgField::eBlockPropText},
    {QT_TRANSLATE_NOOP("CLuDlgField", "Name"), "EffectiveName", CLuDlgField::eBlockPropText},
    {QT_TRANSLATE_NOOP("CLuDlgField", "Entity name"), "ObjectName", CLuDlgField::eBlockPropText},
    {QT_TRANSLATE_NOOP("CLuDlgField", "Plot style"), "PlotStyleName", CLuDlgField::eBlockPropText},
    {QT_TRANSLATE_NOOP("CLuDlgField", "Position"), "InsertionPoint", CLuDlgField::eBlockPropPoint},
    {QT_TRANSLATE_NOOP("CLuDlgField", "Rotation"), "Rotation", CLuDlgField::eBlockPropAngle},
    {QT_TRANSLATE_NOOP("CLuDlgField", "Scale X"), "XEffectiveScaleFactor", CLuDlgField::eBlockPropReal},
    {QT_TRANSLATE_NOOP("CLuDlgField", "Scale Y"), "YEffectiveScaleFactor", CLuDlgField::eBlockPropReal},
    {QT_TRANSLATE_NOOP("CLuDlgField", "Scale Z"), "ZEffectiveScaleFactor", CLuDlgField::eBlockPropReal},
    {QT_TRANSLATE_NOOP("CLuDlgField", "Transparency"), "EntityTransparency", CLuDlgField::eBlockPropText},
    {QT_TRANSLATE_NOOP("CLuDlgField", "Unit factor"), "InsUnitsFactor", CLuDlgField::eBlockPropReal},
};

// The format lists that only the dialog shows. The date patterns are never translated.
const char* const kLineweights[] = {QT_TRANSLATE_NOOP("CLuDlgField", "Millimeters"),
                                    QT_TRANSLATE_NOOP("CLuDlgField", "Inches")};
const char* const kDatePatterns[] = {"d-MMM-yy",
                                     "d MMMM yyy",
                                     "dd.MM.yyyy",
                                     "dd/MM/yyyy",
                                     "dddd, MMMM d, yyyy",
                                     "M/d/yy",
                                     "M/d/yyyy",
                                     "M.d.yyyy",
                                     "MM-yy",
                                     "MMM.d, yy",
                                     "MMMM d, yyyy",
                                     "MMMM yy",
                                     "M/d/yyyy h:mm: tt",
                                     "M/d/yyyy h:mm:ss tt",
                                     "yy.MM.dd",
                                     "yyyy-MM-dd",
                                     "yyyy/MM/dd",
                                     "yyyy-M-d",
                                     "h:mm tt",
                                     "h:mm:ss tt",
                                     "HH:mm",
                                     "HH:mm:ss",
                                     "%#x",
                                     "%#c",
                                     "%x",
                                     "%c",
                                     "%X"};

// The array is taken by reference so that its length is deduced: a name added to a table is picked
// up without a count to maintain, and a bare pointer does not compile.
template <std::size_t N>
QStringList translated(const char* const (&texts)[N])
{
    // Translation happens at the call, not at static initialisation, so the translator installed
    // by then is the one used.
    QStringList list;
    for (const char* text : texts)
        list.append(CLuDlgField::tr(text));
    return list;
}

// The three parts are inserted as HTML without escaping. The dashes rely on this, as they contain
// entities.
QString hintRow(const QString& code, const QString& dashes, const QString& word)
{
    return "<tr><td>" + code + "</td><td>" + dashes + "</td><td>" + word + "</td></tr>";
}

// Builds the help text shown beside the date formats. The constructor calls it while initialising
// members, before the widgets exist, so it must not use them.
QString dateFormatHints()
{
    const QString longDashes = QString("&nbsp;-").repeated(11) + "&nbsp;";
    const QString shortDashes = QString("&nbsp;-").repeated(8) + "&nbsp;";
    const auto tr = [](const char* text) { return CLuDlgField::tr(text); };
    QString hints = "<b>" + tr("Hints") + "</b><table>";
    // The empty row at the end of each group only adds space between date letters, time letters
    // and separators.
    hints += hintRow("M", longDashes, tr("month")) + hintRow("d", longDashes, tr("day")) +
             hintRow("y", longDashes, tr("year")) + "<tr></tr>";
    hints += hintRow("h", longDashes, tr("hour")) + hintRow("m", longDashes, tr("minute")) +
             hintRow("tt", longDashes, tr("am or pm")) + "<tr></tr>";
    for (const char* separator : {",", ".", "/"})
        hints += hintRow(separator, longDashes, tr("separator"));
    hints += "</table><br><table><caption><b>" + tr("Month example:") + "</b></caption>";
    // Shows one month in four forms. The two numeric forms are the same in every language and are
    // not translated.
    hints += hintRow("M", shortDashes, "9") + hintRow("MM", shortDashes, "09") +
             hintRow("MMM", shortDashes, tr("Sep")) + hintRow("MMMM", shortDashes, tr("September"));
    return hints + "</table>";
}

// Compares the start of the product name without regard to case, so an edition "abc" matches "ABC
// Pro". With the no-edition flag set, or without resources, the answer is no for every edition.
bool productStartsWith(const char* edition)
{
    if (GetLuApplicationFlags()->Has(CLuApplicationFlags::kNoEdition))
        return false;
    const CLuResources* resources = GetLuResources();
    return resources && resources->GetProductName().startsWith(QLatin1String(edition), Qt::CaseInsensitive);
}

} // namespace

// The order of the steps matters: widgets, edit block mode, tables, connections, catalogue, then
// the selection of rows. A null field asks for a new one; Setup creates it.
CLuDlgField::CLuDlgField(QWidget* parent, OdDbField* field, EMode mode)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_FormatTitle(tr("Format")), m_DateFormatHints(dateFormatHints()), m_PropertyTitle(tr("Property")),
      m_CategoryTitle(tr("Category")), m_NameTitle(tr("Name")), m_BlockPropertyTitle(tr("Block reference property")),
      m_ui(std::make_unique<Ui_CLuDlgField>()), m_Mode(mode), m_pField(field)
{
    // The drawing is fixed here for the life of the dialog. With no active document the database
    // is null, and Setup stops early.
    const CLuDocument* document = ACTIVE_DOCUMENT();
    m_database = document ? document->GetDatabase() : nullptr;

    m_ui->setupUi(this);
    setMinimumSize(530, 600);

    // A disabled list still shows its current row, without highlight colours.
    QPalette palette = m_ui->tvProperty->palette();
    palette.setBrush(QPalette::Disabled, QPalette::Highlight, palette.brush(QPalette::Disabled, QPalette::Base));
    palette.setBrush(QPalette::Disabled, QPalette::HighlightedText, palette.brush(QPalette::Disabled, QPalette::Text));
    for (QTableView* view : {m_ui->tvProperty, m_ui->tvFormat, m_ui->tvType, m_ui->tvCategory})
        view->setPalette(palette);

    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &CLuDlgField::accept);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &CLuDlgField::reject);
    // The button box returns null for a button it was not given, so a form without Help is
    // accepted.
    if (QPushButton* help = m_ui->buttonBox->button(QDialogButtonBox::Help))
        connect(help, &QPushButton::clicked, this, &CLuDialog::Help);
    connect(m_ui->Btn_SelectEntity, &QToolButton::clicked, this, &CLuDlgField::SlotSpecifyEntityClicked);
    for (QPushButton* options : {m_ui->Btn_AddFormat, m_ui->Btn_AddFormat_2})
        connect(options, &QPushButton::clicked, this, &CLuDlgField::SlotOptionsClicked);
    connect(m_ui->leCustomDateFormat, &QLineEdit::textChanged, this, &CLuDlgField::SlotCustomDateFormatChanged);
    connect(m_ui->pbFormulaCount, &QPushButton::clicked, this, &CLuDlgField::SlotFormulaCountClicked);
    connect(m_ui->pbFormulaAverage, &QPushButton::clicked, this, &CLuDlgField::SlotFormulaAverageClicked);
    connect(m_ui->pbFormulaCell, &QPushButton::clicked, this, &CLuDlgField::SlotFormulaCellClicked);
    connect(m_ui->pbFormulaSum, &QPushButton::clicked, this, &CLuDlgField::SlotFormulaSumClicked);
    connect(m_ui->ptextFormulaEdit, &QPlainTextEdit::textChanged, this, &CLuDlgField::SlotTextChanged);
    connect(m_ui->pbFormulaEvaluate, &QPushButton::clicked, this, &CLuDlgField::SlotEvaluateClicked);
    for (QAbstractButton* option : std::initializer_list<QAbstractButton*>{m_ui->checkFileExtension, m_ui->rbFile,
                                                                           m_ui->rbPath, m_ui->rbPathAndFile})
        connect(option, &QAbstractButton::clicked, this, &CLuDlgField::SlotFileNamePanel);

    // Must come after the database is known and before Setup, which reads the result to decide
    // whether block placeholders are offered.
    SetEditBlockMode();
    // A Qt view has no selection model until it has a model, and a new model brings a new
    // selection model. The tables are therefore prepared before the connections below, and
    // replacing a model later would silently drop them.
    for (QTableView* view : {m_ui->tvProperty, m_ui->tvFormat, m_ui->tvType, m_ui->tvCategory})
        setTable(view);
    connect(m_ui->tvProperty->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CLuDlgField::SlotSelectionChangedProperty);
    connect(m_ui->tvFormat->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CLuDlgField::SlotSelectionChangedFormat);
    connect(m_ui->tvCategory->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CLuDlgField::SlotSelectionChangedCategory);
    // The lambda passes both selections on explicitly; the same slot is also called without
    // arguments, in restoreLastChoice.
    connect(m_ui->tvType->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                SlotSelectionChangedType(selected, deselected);
            });

    const std::pair<QTableView*, Qt::SortOrder> orders[] = {{m_ui->tvProperty, m_PropertySortOrder},
                                                            {m_ui->tvFormat, m_FormatSortOrder},
                                                            {m_ui->tvType, m_TypeSortOrder},
                                                            {m_ui->tvCategory, m_CategorySortOrder}};
    // The indicators are set before their signals are connected, so the sort slots do not run
    // while the lists are still empty.
    for (const auto& [view, order] : orders)
        view->horizontalHeader()->setSortIndicator(0, order);
    connect(m_ui->tvProperty->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &CLuDlgField::SlotColumnClickedProperty);
    connect(m_ui->tvFormat->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &CLuDlgField::SlotColumnClickedFormat);
    connect(m_ui->tvType->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &CLuDlgField::SlotColumnClickedType);
    connect(m_ui->tvCategory->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            &CLuDlgField::SlotColumnClickedCategory);

    // The sheet-set features exist only while their module is loaded.
    const OdRxDynamicLinker* linker = odrxDynamicLinker();
    // Kept as a flag for the dialog's whole life: the setup of the widgets and the destructor rely
    // on it as well.
    m_HasSheetGroupManager = linker && linker->getModule(CLuString("LuSheetGroupManager"));
    if (m_HasSheetGroupManager) {
        setTable(m_ui->twSheetPlaceholder);
        m_ui->twSheetPlaceholder->horizontalHeader()->hide();
        m_ui->twSheetPlaceholder->setTabKeyNavigation(false);
        m_ui->twSheetPlaceholder->setFocusPolicy(Qt::ClickFocus);
        connect(m_ui->twSheetPlaceholder->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &CLuDlgField::SlotSelectionChangedSheetPlaceholders);
        connect(m_ui->leSheetPlaceholderCustom, &QLineEdit::textEdited, this,
                &CLuDlgField::SlotSheetPlaceholderCustomChanged);
    }

    // Fills the lists and, by way of creating a missing field, settles m_IsEditMode, which the
    // next line tests.
    Setup();
    // When an existing field is edited its own content decides the rows, so the remembered choice
    // is not applied.
    if (!m_IsEditMode)
        restoreLastChoice();
    m_ui->labelWarning->hide();
    SetupEditMode();
    setupWidgets();
    setupSheetSetWidgets();
}

// Stores the state of the hyperlink box however the dialog was closed. The widgets can still be
// read because members are destroyed only after this body. Without the sheet-set module the box
// was hidden, and the stored preference is left as it is.
CLuDlgField::~CLuDlgField()
{
    if (!m_HasSheetGroupManager)
        return;
    if (CLuSystemServices* services = GetLuSystemServices()) {
        const OdResBufPtr checked = OdResBuf::newRb(OdResBuf::kRtInt32, m_ui->checkHyperLink->isChecked() ? 1 : 0);
        services->GetPreferences()->Write("GroupDlgField", "IsSSMAssHChecked", checked);
    }
}

// True only when the dialog was not opened in normal mode and the drawing's active block is the
// one being edited under a non-empty name. The tests for null come first in the chain, so the
// later calls are reached only with valid pointers.
void CLuDlgField::SetEditBlockMode()
{
    const CLuCustBlockUtils* blocks = CLuCustBlockUtils::Get();
    m_EditBlockMode = m_Mode != eModeNormal && blocks && m_database &&
                      blocks->IsBlockInEditor(m_database->GetActiveBlockId()) &&
                      !blocks->GetEditedBlockName().isEmpty();
}

// Runs after the catalogue and the selection are in place and deals only with appearance and
// focus.
void CLuDlgField::setupWidgets()
{
    const CLuSystemServices* services = GetLuSystemServices();
    const bool dark = services && services->IsDarkTheme();
    // The grey background is for the light theme only; in a dark theme the field string keeps the
    // colours of the theme.
    if (!dark)
        m_ui->lineFieldString->setStyleSheet("QPlainTextEdit {background-color: #eeeeee;}");
    m_ui->lineFieldString->setFrameStyle(QFrame::NoFrame);
    m_ui->lineFieldString->setReadOnly(true);
    m_ui->lineFieldString->setWordWrapMode(QTextOption::WrapAnywhere);
    m_ui->Btn_AddFormat_2->setEnabled(false);
    // With key navigation off, Tab leaves a table instead of stepping through its cells.
    for (QTableView* view : {m_ui->tvCategory, m_ui->tvFormat, m_ui->tvProperty, m_ui->tvType})
        view->setTabKeyNavigation(false);
    // Click focus takes these widgets out of the Tab order, while the mouse can still focus them.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_ui->tvCategory, m_ui->tvFormat, m_ui->tvProperty,
                                                           m_ui->tvType, m_ui->lineFieldString, m_ui->ptextFormulaEdit})
        widget->setFocusPolicy(Qt::ClickFocus);
    m_ui->lblSpacer->hide();
    // The form contains the sheet-set widgets in every case, so they are hidden here when the
    // module is not loaded.
    if (!m_HasSheetGroupManager) {
        for (QWidget* widget : std::initializer_list<QWidget*>{
                 m_ui->lblDwgSheetSet, m_ui->lblSheetSetProp, m_ui->cbDwgSheetSetBrowse, m_ui->cbSheetSetProperty,
                 m_ui->Btn_BrowseSheetSet, m_ui->lblNavigateSheetTree, m_ui->checkHyperLink, m_ui->lbl_SSMPlaceblocker,
                 m_ui->lbl_SSMPlaceblocker2, m_ui->lblSheetPlaceholderCustom, m_ui->leSheetPlaceholderCustom})
            widget->hide();
    }
    if (dark) {
        m_ui->Btn_AddFormat->setIcon(QIcon(":/images/constraint_icons/svg_icons/dark/icon-m-toolbar-settings.svg"));
        m_ui->Btn_SelectEntity->setIcon(QIcon(":/images/shared/svg_icons/dark/select_point.svg"));
    }
}

bool CLuDlgField::IsItVeltrane()
{
    return productStartsWith("Veltrane");
}

bool CLuDlgField::IsItSarvic()
{
    return productStartsWith("Sarvic");
}

// The catalogue

void CLuDlgField::Setup()
{
    // Has to be read before the branch below creates a field, because from then on the pointer is
    // set in both cases.
    m_IsEditMode = m_pField;
    if (m_IsEditMode) {
        m_Options.m_bUpdate = false;
    } else {
        // A new field starts with automatic evaluation; the options of a field passed in are not
        // changed here.
        m_pField = OdDbField::createObject();
        m_pField->setEvaluationOption(OdDbField::kAutomatic);
    }
    m_ui->teHelpDate->setHtml(m_DateFormatHints);
    buildFormatLists();

    QStringList dates;
    QStringList documents;
    // Without a drawing the work ends here: the format lists and the date help are ready, but the
    // category and name tables are not filled and no option kinds are recorded.
    if (!buildDocumentNames(dates, documents))
        return;
    buildBlockPropertyTables();

    QStringList others;
    // One edition does not offer command variables. As this is the only entry of "Others", that
    // category then disappears as well.
    if (!IsItSarvic())
        others.append(tr("Command Variable"));
    // Gathered before the entity names are listed, which is what keeps those out of "All".
    QStringList all = dates + documents + others;
    m_CategoryMap.insert(tr("Date and Time"), dates);
    m_CategoryMap.insert(tr("Document"), documents);
    if (!others.isEmpty())
        m_CategoryMap.insert(tr("Others"), others);
    // Object and formula fields have a category of their own, which "All" does not list; block placeholders belong
    // to it while a block is edited.
    QStringList entities = {tr("Entity"), tr("Formula")};
    if (m_EditBlockMode)
        entities.append(tr("BlockPlaceholder"));
    // Sorted after translation, so the order follows the shown language and not the order written
    // above.
    entities.sort(Qt::CaseSensitive);
    m_CategoryMap.insert(tr("Entities"), entities);

    buildSheetSetFields(all);

    // Sorted only after the sheet-set step has received the list.
    all.sort(Qt::CaseSensitive);
    m_CategoryMap.insert(tr("All"), all);
    // A generator's category named like one of ours is listed as often as it is offered: both rows lead to the
    // generator, which serves its category before the dialog does.
    QStringList categories = CLuCustomFieldGeneratorManager::instance().categories() + m_CategoryMap.keys();
    categories.sort(Qt::CaseSensitive);
    FillTable(m_ui->tvCategory, m_CategorySortOrder, categories, m_CategoryTitle);
    // The name table starts with the full list; choosing a category later narrows it.
    FillTable(m_ui->tvType, m_TypeSortOrder, all, m_NameTitle);

    buildSystemVariables();
    buildOptionKinds(all, dates);
    // Page 0 is the formula page, on which paintEvent shows the formula editor, so the dialog
    // starts on another page.
    m_ui->stackedWidget->setCurrentIndex(1);
}

void CLuDlgField::buildFormatLists()
{
    m_TextCaseFormats = CLuFieldStrGen::textCaseFormats();
    m_ScaleFormats = CLuFieldStrGen::scaleFormats();
    m_UnitFormats = CLuFieldStrGen::unitFormats();
    m_AngleFormats = CLuFieldStrGen::angleFormats();
    m_LineweightFormats = translated(kLineweights);
    // The patterns are appended to a member, so a second call on the same dialog would list each
    // of them twice.
    for (const char* pattern : kDatePatterns)
        m_DateFormats.append(QLatin1String(pattern));
    m_FileSizeFormats = CLuFieldStrGen::fileSizeFormats();
}

// Gives the shown names for the two drawing-related categories. False, with both lists empty,
// means there is no drawing to describe.
bool CLuDlgField::buildDocumentNames(QStringList& dates, QStringList& documents)
{
    dates = translated(kDateFields);
    dates.sort(Qt::CaseSensitive);
    documents = translated(kDocumentFields);
    if (!m_database) {
        dates.clear();
        documents.clear();
        return false;
    }
    // The names are also kept in a member of their own, since after the sort below they can no
    // longer be told apart from the built-in ones: a property "Client" lands between "Author" and
    // "Comments".
    for (const auto& [key, value] : oddbGetSummaryInfo(m_database.get()).customProperties)
        m_CustomPropertyNames.append(key);
    documents.append(m_CustomPropertyNames);
    documents.sort(Qt::CaseSensitive);
    return true;
}

// Both maps use the same translated key, so a row chosen in the list leads to the native name as
// well as to the kind of value.
void CLuDlgField::buildBlockPropertyTables()
{
    m_BlockPropertyNativeNames.clear();
    for (const BlockProperty& property : kBlockProperties) {
        m_BlockPropertyNativeNames.insert(tr(property.displayName), QLatin1String(property.nativeName));
        m_BlockPropertyTypes.insert(tr(property.displayName), property.kind);
    }
}

void CLuDlgField::buildSystemVariables()
{
    QMap<QString, QString> variables;
    // Both restrictions are off, so the name sets need not be filled for this. Only the names are
    // used; the value texts are discarded.
    CLuDBVariables::GetDBVariables(m_database, variables, false, false);
    m_SysVarNames.clear();
    const CLuApplicationSettings* settings = GetLuApplicationSettings();
    for (auto name = variables.keyBegin(); name != variables.keyEnd(); ++name) {
        // The kinds are keyed by the internal name, while the list offered to the user holds
        // display names. A lookup that starts from a chosen row must translate the name back
        // first.
        m_SysVarTypes.insert(*name, eWidgetVarNone);
        // Without application settings there are no display names, so the internal ones are
        // offered unfiltered.
        if (!settings) {
            m_SysVarNames.append(*name);
            continue;
        }
        // Each is offered under the name that users know it by, where the application offers it at all.
        const QString shown = settings->GetSysVarDisplayName(*name);
        // Availability is asked for the display name, not the internal one, and a variable with an
        // empty display name is left out.
        if (settings->IsSysVarAvailable(shown, true) && !shown.isEmpty())
            m_SysVarNames.append(shown);
    }
    m_SysVarNames.sort(Qt::CaseSensitive);
    // Comes after the loop, which would otherwise reset the kinds entered here to eWidgetVarNone.
    addFieldVariableKinds(m_SysVarTypes);
}

// Records which option panel belongs to each field name. The general kind is entered first and the
// special ones replace it, so the order of the steps must be kept: "Filename" is text at first and
// ends as a file name.
void CLuDlgField::buildOptionKinds(const QStringList& all, const QStringList& dates)
{
    for (const QString& name : all)
        m_FieldVarTypes.insert(name, eWidgetVarText);
    m_FieldVarTypes.insert(tr("Filename"), eWidgetVarFileName);
    m_FieldVarTypes.insert(tr("Filesize"), eWidgetVarFileSize);
    for (const QString& name : dates)
        m_FieldVarTypes.insert(name, eWidgetVarDate);
    m_FieldVarTypes.insert(tr("Hyperlink"), eWidgetVarText);
    // Entered outright because one edition leaves this name out of the full list.
    m_FieldVarTypes.insert(tr("Command Variable"), eWidgetVarText);
    // Leads from the translated name in the list back to the native one; custom properties are not
    // in this map.
    for (const char* name : kDateFields)
        m_DocumentFieldNames.insert(tr(name), QLatin1String(name));
    for (const char* name : kDocumentFields)
        m_DocumentFieldNames.insert(tr(name), QLatin1String(name));
}

// Restores from the outside in: category, then name, then property, since each list depends on the
// choice before it. On the first use of the dialog there is no category yet and the first row is
// taken.
void CLuDlgField::restoreLastChoice()
{
    if (!m_LastUsedCategoryType.first.isEmpty())
        SetTableElementByText(m_ui->tvCategory, m_LastUsedCategoryType.first);
    else
        SetTableElementByNumber(m_ui->tvCategory, 0);
    if (!m_LastUsedCategoryType.second.isEmpty()) {
        SetTableElementByText(m_ui->tvType, m_LastUsedCategoryType.second);
        // The formula panel is set up by the choice of its name, which making the row current does not repeat.
        if (m_LastUsedCategoryType.second == tr("Formula"))
            SlotSelectionChangedType();
    }
    // A list that no longer holds the property stays on its first row.
    if (HasElementInTableByText(m_ui->tvProperty, s_lastProperty))
        SetTableElementByText(m_ui->tvProperty, s_lastProperty);
}

// Remembers the choice for the next dialog. A category that is not in the map, such as one offered
// only by a custom generator, ends the method at once, and everything remembered earlier stays as
// it was.
void CLuDlgField::saveSettings()
{
    const QString category = getCurrentTextTable(m_ui->tvCategory);
    if (!m_CategoryMap.contains(category))
        return;
    m_LastUsedCategoryType = {category, getCurrentTextTable(m_ui->tvType)};
    s_lastProperty = getCurrentTextTable(m_ui->tvProperty);
    // The model exists only if sheet sets were used in this dialog; otherwise the path remembered
    // before is kept.
    if (m_SheetSetModel)
        m_lastOpenedSheetSet = m_SheetSetModel->getSheetSetFilePath();
    // A dialog that never showed the placeholders leaves the row chosen before: forgetting it would open the list
    // on no row at all, with no field to build.
    const QModelIndex placeholder = m_ui->twSheetPlaceholder->currentIndex();
    if (placeholder.isValid())
        s_lastSheetPlaceholder = placeholder.row();
}

// The generators are told of the outcome before the choice is saved and the dialog closes, while
// the widgets still show what was chosen.
void CLuDlgField::accept()
{
    CLuCustomFieldGeneratorManager::instance().done(true);
    saveSettings();
    CLuDialog::accept();
}

// Cancelling discards the field but still saves the choice, so the next dialog opens where this
// one was left.
void CLuDlgField::reject()
{
    CLuCustomFieldGeneratorManager::instance().done(false);
    saveSettings();
    CLuDialog::reject();
}

// Ties the formula editor to page 0 and both widths to the dialog at each repaint, so page changes
// and resizing need no handlers of their own. At the minimum width of 530 the limit is 510.
void CLuDlgField::paintEvent(QPaintEvent* event)
{
    m_ui->ptextFormulaEdit->setVisible(m_ui->stackedWidget->currentIndex() == 0);
    m_ui->ptextFormulaEdit->setMaximumWidth(width() - 20);
    m_ui->lblPreview->setMaximumWidth(width() - 20);
    CLuDialog::paintEvent(event);
}

// The refresh comes before the base class handles the event, so the panels are up to date when the
// dialog appears.
void CLuDlgField::showEvent(QShowEvent* event)
{
    refreshCurrentFlow();
    CLuDialog::showEvent(event);
}

// Gives callers the same refresh that showing the dialog performs, without having to hide and show
// it.
void CLuDlgField::StartActiveWidgetUpdate()
{
    refreshCurrentFlow();
}
