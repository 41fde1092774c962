/*
 * Opens a print style table file and shows its general data and its styles for editing. The
 * constructor first resolves the path and reads the table; if that fails it stops early with
 * m_bReady unset, and the caller must check this before calling exec. Otherwise it fills the
 * general fields, the combo boxes and then the style list, and connects the rename and menu
 * signals last. Combo boxes show entries in their own order, so fixed position maps translate
 * between an entry's index and the value stored in a style.
 */
#include "dialogs/printstyles/LuDlgPlotStyleTable.h"

#include "kernel/services/LuSystemServices.h"
#include "kernel/units/LuStyleNames.h"
#include "sdk/geometry/OdGeLengthUnits.h"
#include "sdk/runtime/OdRxDynamicLinker.h"
#include "sdk/runtime/OdSystemServices.h"
#include "ui_LuDlgPlotStyleTable.h"
#include "widgets/itemviews/LuQtStringValidatingItemDelegate.h"

#include <QFileInfo>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <iterator>

namespace {

// The order must match kLinetypeValues entry for entry: "Dash Dot" at position 0 stands for 3,
// "Dashed" at 1 for 1 and "Solid" at 15 for 0. A text added or moved here needs the same change
// there, and in kUseObjectLinetypePosition if it shifts position 17.
constexpr const char* kLinetypeTexts[] = {
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "Dash Dot"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "Dashed"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "Dotted"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "Long Dash"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "Long Dash Dot"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "Long Dash Dot Dot"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "Long Dash Short Dash"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "Long Dash X2"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "Medium Dash"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "Medium Dash Dot Short Dash Dot"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "Medium Dash X2"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "Medium Dash Short Dash Short Dash"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "Medium Long Dash"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "Short Dash"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "Short Dash X2"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "Solid"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "Sparse Dot"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "Use entity LineStyle"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "ISO Dash"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "ISO Dash Dot"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "ISO Dash Double Dot"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "ISO Dash Space"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "ISO Dash Triple Dot"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "ISO Dot"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "ISO Double Dash Dot"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "ISO Double Dash Double Dot"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "ISO Double Dash Triple Dot"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "ISO Long Dash Dot"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "ISO Long Dash Double Dot"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "ISO Long Dash Double Short Dash"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "ISO Long Dash Short Dash"),
    QT_TRANSLATE_NOOP("CLuDlgPlotStyleTable", "ISO Long Dash Triple Dot"),
};

/// The value that each position of a combo box stands for, and the fallbacks both ways.
struct PositionMap {
    const int* values;
    int count;
    int fallbackValue;
    int fallbackPosition;

    // Position -1, which a combo box reports when it has no current entry, gives the fallback
    // value too.
    int valueAt(int position) const { return position >= 0 && position < count ? values[position] : fallbackValue; }
    // The reverse search takes the first match, so the values must be unique for both directions
    // to agree. An unknown value is shown as the fallback entry rather than as a blank box.
    int positionOf(int value) const
    {
        const int* found = std::find(values, values + count, value);
        return found == values + count ? fallbackPosition : int(found - values);
    }
};

constexpr int kLinetypeValues[] = {3,  1,  2,  6,  14, 13, 12, 9,  5,  15, 8,  11, 10, 4,  7,  0,
                                   16, 31, 17, 25, 27, 18, 29, 22, 26, 28, 30, 19, 20, 24, 23, 21};
// Position 0 stands for 65 and position 6 for 64, so the value cannot be computed from the
// position by an offset.
constexpr int kFillValues[] = {65, 66, 67, 68, 69, 70, 64, 71, 72, 73};
constexpr int kEndValues[] = {0, 3, 2, 1, 4};
constexpr int kJoinValues[] = {1, 3, 0, 2, 5};

// Position of "Use entity LineStyle" in kLinetypeTexts, counted from 0.
constexpr int kUseObjectLinetypePosition = 17;
constexpr PositionMap kLinetypes{kLinetypeValues, int(std::size(kLinetypeValues)), OdPs::kUseObjectLinetype,
                                 kUseObjectLinetypePosition};
// The fallback positions 9, 4 and 4 are the last entries of their arrays and have to follow if one
// grows.
constexpr PositionMap kFills{kFillValues, int(std::size(kFillValues)), OdPs::kFsUseObject, 9};
constexpr PositionMap kEnds{kEndValues, int(std::size(kEndValues)), OdPs::kLesUseObject, 4};
constexpr PositionMap kJoins{kJoinValues, int(std::size(kJoinValues)), OdPs::kLjsUseObject, 4};

// The palette entry holds red in its lowest byte, then green, then blue: 0x204080 gives red 128,
// green 64 and blue 32. The index is not checked, so it must lie within the palette.
QIcon swatchOfIndexColor(int index)
{
    const std::uint32_t entry = odcmAcadLightPalette()[index];
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(int(entry & 0xFF), int(entry >> 8 & 0xFF), int(entry >> 16 & 0xFF)));
    return QIcon(pixmap);
}

} // namespace

CLuDlgPlotStyleTable::CLuDlgPlotStyleTable(OdSmartPtr<OdDbPlotSettings> plotSettings, QString fileName,
                                           CLuString drawingFolder, QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui_CLuDlgPlotStyleTable>())
{
    ui->setupUi(this);
    m_tableFileName = std::move(fileName);
    m_pPlotSettings = std::move(plotSettings);
    // The texts are only marked for translation above; they are translated here, under the class's
    // own context, once per dialog.
    for (const char* text : kLinetypeTexts)
        m_linetypeNames << tr(text);

    connect(ui->color, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuDlgPlotStyleTable::on_color_changed);
    // Connected before the list is filled, so that selecting the first row in updateStyleList
    // already reaches onStyleChanged.
    connect(ui->styleList, &QListWidget::currentItemChanged, this, &CLuDlgPlotStyleTable::onStyleChanged);

    ui->color->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ui->color->setAdditionalTypes(false, false, false, false, true, false);
    ui->color->setCustomText(tr("Use entity LineColor"));

    // Needs m_tableFileName, set above, and must come before readTable, which opens the path found
    // here.
    resolveTablePath(drawingFolder);
    if (!readTable())
        return;

    setWindowTitle(tr("Print Style Table Editor"));
    showGeneralInformation();
    initLineweightCombobox();
    initLinetypeCombobox();
    // Comes after the combo boxes are filled, because it selects a style and thereby raises
    // onStyleChanged.
    updateStyleList();

    // Styles can be added only to a table of named styles, not to one that goes by colour index.
    ui->addStyle->setEnabled(!m_pPlotStyleTable->isAciTableAvailable());
    ui->deleteStyle->setEnabled(false);

    ui->styleList->setItemDelegate(
        new CLuQtStringValidatingItemDelegate(CLuUtils::GetTableNameValidator(this), ui->styleList));
    createContextMenu();
    connect(ui->styleList, &QWidget::customContextMenuRequested, this, &CLuDlgPlotStyleTable::onOpenStyleContextMenu);
    connect(ui->styleList, &QListWidget::itemDoubleClicked, this, &CLuDlgPlotStyleTable::onMenuRenStyle);
    // onMenuRename hears of changed items only from here on, so filling the list is not mistaken
    // for renaming.
    connect(ui->styleList, &QListWidget::itemChanged, this, &CLuDlgPlotStyleTable::onMenuRename);
    connect(ui->buttonBox, &QDialogButtonBox::helpRequested, this, &CLuDialog::Help);
    // Set as the very last step, so a dialog that reports ready has been filled and connected
    // completely.
    m_bReady = true;
}

CLuDlgPlotStyleTable::~CLuDlgPlotStyleTable() = default;

void CLuDlgPlotStyleTable::resolveTablePath(const CLuString& drawingFolder)
{
    // A file that the user picked by its folder is the one to edit, even where the print style folder holds one of
    // the same name.
    if (QFileInfo(m_tableFileName).isAbsolute()) {
        m_tableFilePath = m_tableFileName;
        return;
    }
    // Looks in the print style folder first, then beside the drawing, and at last leaves the bare
    // name to FindFile. If that finds nothing either, the path is empty and readTable returns
    // false.
    CLuSystemServices& services = *GetLuSystemServices();
    CLuString path = services.GetPrintStyleFolder() + m_tableFileName;
    if (!QFileInfo::exists(path))
        path = drawingFolder + m_tableFileName;
    const CLuString found = services.FindFile(path);
    m_tableFilePath = found.isEmpty() ? services.FindFile(m_tableFileName) : path;
}

// Returns false in two ways: with m_loadError set when an OdError was thrown, and with it
// untouched when the path is empty, the file is not readable or the module is not there. The
// caller words its message by this difference.
bool CLuDlgPlotStyleTable::readTable()
{
    try {
        OdSystemServices& files = *odSystemServices();
        if (m_tableFilePath.isEmpty() || !files.accessFile(m_tableFilePath, OdSystemServices::kFileRead))
            return false;
        const OdStreamBufPtr stream = files.openFile(m_tableFilePath);
        m_pPlotStyleServices =
            OdPsPlotStyleServices::cast(odrxDynamicLinker()->loadModule(OdPsPlotStyleServices::kModuleName).get());
        if (stream && m_pPlotStyleServices)
            m_pPlotStyleTable = m_pPlotStyleServices->loadPlotStyleTable(stream.get());
    } catch (const OdError& error) {
        m_loadError = error.description();
        // Drops any table already held, so that the result below is false after an error.
        m_pPlotStyleTable = nullptr;
    }
    return m_pPlotStyleTable != nullptr;
}

void CLuDlgPlotStyleTable::showGeneralInformation()
{
    const OdPsPlotStyleTable& table = *m_pPlotStyleTable;
    ui->tableName->setText(QFileInfo(m_tableFileName).fileName());
    ui->tableDescrEdit->setPlainText(table.description());
    ui->checkScaleFactor->setChecked(table.isApplyScaleFactor());
    // The factor can be edited only while it is applied. It is shown with one decimal, so 2.54
    // reads 2.5.
    ui->scaleFactor->setEnabled(table.isApplyScaleFactor());
    ui->scaleFactor->setText(QStringLiteral("%1").arg(table.scaleFactor(), 0, 'f', 1));
    ui->fullPath->setText(m_tableFilePath);
    ui->regular->setText(table.isAciTableAvailable() ? tr("Legacy") : tr("Regular"));
    ui->styleNumber->setText(QStringLiteral("%1").arg(table.plotStyleSize()));
}

// This overload goes from combo box index to stored value, the next one from value to index; the
// fill, end and join pairs below work the same way. An index out of range yields the "use object"
// value.
OdPs::LineType CLuDlgPlotStyleTable::getLineType(int index) const
{
    return OdPs::LineType(kLinetypes.valueAt(index));
}

int CLuDlgPlotStyleTable::getLineType(OdPs::LineType value) const
{
    return kLinetypes.positionOf(value);
}

OdPs::FillStyle CLuDlgPlotStyleTable::getFillStyle(int index) const
{
    return OdPs::FillStyle(kFills.valueAt(index));
}

int CLuDlgPlotStyleTable::getFillStyle(OdPs::FillStyle value) const
{
    return kFills.positionOf(value);
}

// Index 1 gives 3 and index 3 gives 1, while 0, 2 and 4 map to themselves.
OdPs::LineEndStyle CLuDlgPlotStyleTable::getLineEndStyle(int index) const
{
    return OdPs::LineEndStyle(kEnds.valueAt(index));
}

int CLuDlgPlotStyleTable::getLineEndStyle(OdPs::LineEndStyle value) const
{
    return kEnds.positionOf(value);
}

// Index 0 gives 1, and the value 0 is found at index 2.
OdPs::LineJoinStyle CLuDlgPlotStyleTable::getJoinStyle(int index) const
{
    return OdPs::LineJoinStyle(kJoins.valueAt(index));
}

int CLuDlgPlotStyleTable::getJoinStyle(OdPs::LineJoinStyle value) const
{
    return kJoins.positionOf(value);
}

void CLuDlgPlotStyleTable::initLineweightCombobox()
{
    // Refilling moves the current entry, which must write nothing into the styles.
    const QSignalBlocker blocked(ui->lineweight);
    ui->lineweight->clear();
    // This entry takes index 0, so the widths start at index 1 and the index equals the number a
    // style stores: lineweight 3 selects the third width.
    ui->lineweight->addItem(tr("Use entity LineWeight"), -1);

    const bool inches = m_pPlotStyleTable->isDisplayCustomLineweightUnits();
    const QString suffix = inches ? tr("''") : tr(" mm");
    for (const double millimetres : m_pPlotStyleTable->lineweights()) {
        const double shown = inches ? millimetres / kMillimetresPerInch : millimetres;
        // The item data holds the width in the unit shown, not in millimetres: with inches on,
        // 25.4 mm is stored as 1 and reads 1.0000''.
        ui->lineweight->addItem(tr("%1%2").arg(shown, 0, 'f', 4).arg(suffix), shown);
    }

    // Finds the lineweight shared by all selected styles. For 3, 3, 5 the third one differs and
    // the result is -1, which leaves the box blank; so does an empty selection.
    int current = -1;
    for (int at = 0; at < m_selectedStyles.size(); ++at) {
        const int position = int(m_selectedStyles[at]->data().lineweight());
        if (at > 0 && position != current) {
            current = -1;
            break;
        }
        current = position;
    }
    ui->lineweight->setCurrentIndex(current);
}

// Appends without clearing, so it must run once per dialog; a second call would list every line
// type twice.
void CLuDlgPlotStyleTable::initLinetypeCombobox()
{
    ui->linetype->addItems(m_linetypeNames);
    ui->linetype->setCurrentIndex(kUseObjectLinetypePosition);
}

void CLuDlgPlotStyleTable::updateStyleList()
{
    QListWidget& list = *ui->styleList;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.clear();
    const bool colorDependent = m_pPlotStyleTable->isAciTableAvailable();
    for (int position = 0; position < m_pPlotStyleTable->plotStyleSize(); ++position) {
        const OdPsPlotStylePtr style = m_pPlotStyleTable->getPlotStyleAt(position);
        if (!style)
            continue;
        QString text = style->name();
        // Only the five letters of the word are replaced, so the separator and the number stay:
        // "Color_12" becomes the translated word followed by "_12".
        if (colorDependent && (text.startsWith("Color_") || text.startsWith("Color ")))
            text.replace(0, 5, tr("Color"));
        auto* item = new QListWidgetItem(text);
        // The first style of the table cannot be renamed in place.
        if (position > 0)
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        // Colour indexes start at 1, so the style at position 0 gets the swatch of colour 1. The
        // position in the table counts here, not the row, since a missing style adds no row.
        if (colorDependent)
            item->setIcon(swatchOfIndexColor(position + 1));
        list.addItem(item);
    }
    // Selected only after the list is complete, as this raises onStyleChanged.
    list.setCurrentRow(0);
    // Wide enough for the longest name plus the space the list needs for itself.
    list.setMinimumWidth(list.sizeHintForColumn(0) + list.minimumSizeHint().width());
}

void CLuDlgPlotStyleTable::createContextMenu()
{
    // The actions and the menu have the dialog as parent and are deleted with it.
    m_pAddStyleAction = new QAction(tr("Add style"), this);
    m_pDeleteStyleAction = new QAction(tr("Delete style"), this);
    m_pRenameStyleAction = new QAction(tr("Rename style"), this);
    connect(m_pAddStyleAction, &QAction::triggered, this, &CLuDlgPlotStyleTable::onMenuAddStyle);
    connect(m_pDeleteStyleAction, &QAction::triggered, this, &CLuDlgPlotStyleTable::onMenuDelStyle);
    connect(m_pRenameStyleAction, &QAction::triggered, this, &CLuDlgPlotStyleTable::onMenuRenStyle);
    m_pContextMenu = new QMenu(this);
    m_pContextMenu->addAction(m_pAddStyleAction);
    m_pContextMenu->addAction(m_pDeleteStyleAction);
    m_pContextMenu->addAction(m_pRenameStyleAction);
    // With this policy Qt emits customContextMenuRequested instead of showing a menu itself; the
    // constructor connects that signal to onOpenStyleContextMenu.
    ui->styleList->setContextMenuPolicy(Qt::CustomContextMenu);
}

// Silences the controls that show a style's settings, so that they can be filled without the
// values counting as user input. Calls do not nest: the first call with false ends the block,
// however many calls with true came before. initLineweightCombobox may run in between, because its
// QSignalBlocker restores the state it found.
void CLuDlgPlotStyleTable::blockSignalsUI(bool block)
{
    for (QObject* control : std::initializer_list<QObject*>{
             ui->styleDescr, ui->dither, ui->grayscale, ui->pen, ui->virtualPen, ui->screening, ui->adaptive,
             ui->lineEndStyle, ui->lineJoinStyle, ui->fillStyle, ui->lineweight, ui->linetype, ui->color})
        control->blockSignals(block);
}

// Switches the labels together with their controls so that both grey out at once. The description
// field styleDescr is not among them and keeps its state.
void CLuDlgPlotStyleTable::setEnableSettings(bool enable)
{
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ui->label_14, ui->label_22,     ui->label_24,      ui->label_17,  ui->label_21,  ui->label_19,
             ui->label_23, ui->label_25,     ui->label_15,      ui->label_18,  ui->label_16,  ui->label_20,
             ui->color,    ui->linetype,     ui->lineweight,    ui->dither,    ui->screening, ui->pen,
             ui->adaptive, ui->lineEndStyle, ui->lineJoinStyle, ui->grayscale, ui->fillStyle, ui->virtualPen})
        widget->setEnabled(enable);
}
