/*
 * Fills and runs the properties panel of the attribute dialog, where a table lists attributes and
 * the panel shows the current row's settings. Each attribute has a PropertiesData record in
 * m_propertiesMap, keyed by object id, and the panel is loaded from that record and writes back to
 * it, not straight to the attribute. A handler finds the current record through
 * getCurrentItemIter, stores the new value, sets its bit in m_nModifiedMask and passes the record
 * to updateAttributeProperties if the attribute is writable. The controls' signals are cut or
 * blocked whenever code fills the panel, because the handlers cannot tell a loaded value from a
 * user's choice. initPropertiesData must run first, as it sets up the fields, palettes and
 * connections the other methods rely on.
 */
#include "textdialogs/attributes/LuDlgAttEditValue.h"

#include "ui_LuDlgAttEditValue.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "dialogs/linetypes/LuCommandsBaseLineTypeBuilder.h"
#include "dialogs/linetypes/LuCommandsBaseStringBuf.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/units/LuLinetypeNames.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/runtime/OdError.h"
#include "sdk/runtime/OdSystemServices.h"

#include <QPushButton>

namespace {

// Light red background for a field whose number is malformed or out of range.
const QColor kErrorBase(255, 128, 128, 255);
// A text style's size above this counts as a fixed height. A style of size 0 fixes none, and the
// tolerance keeps rounding noise from passing for a height.
constexpr double kFixedHeight = 1e-10;
// Width of the description column. At most 14 characters of a description are kept, so at least
// one blank always parts it from the name.
constexpr int kDescriptionField = 15;
/// The places of a single-line text's justification list that stretch the text between its two points.
constexpr int kAligned = 0;
// Both numbers must match the places of "Aligned" and "Fit" in kSingleLine in
// resetJustificationList; reordering that list means changing them too.
constexpr int kFitted = 2;

// Takes a list position, because a single-line record keeps the position itself as its
// justification. Left, at place 3, gives false; Fit, at place 2, gives true.
bool stretchesBetweenItsPoints(int singleLineJustification)
{
    return singleLineJustification == kAligned || singleLineJustification == kFitted;
}

// A null id, or one that does not open as a symbol table record, gives an empty name rather than
// an error.
CLuString nameOf(OdDbObjectId record)
{
    const OdDbSymbolTableRecordPtr opened = record.openAs<OdDbSymbolTableRecord>();
    return opened ? CLuString(opened->getName()) : CLuString();
}

// The reverse of nameOf. An empty name or a table that does not open gives a null id, so callers
// need only test isNull.
OdDbObjectId recordNamed(OdDbObjectId table, const OdString& name)
{
    const OdDbSymbolTablePtr opened = table.openAs<OdDbSymbolTable>();
    return opened && !name.isEmpty() ? opened->getAt(name) : OdDbObjectId();
}

/// A linetype's description as the list shows it after the name: without the name, its end right-aligned in a
/// column of fifteen.
QString descriptionColumn(QString description, const QString& name)
{
    // For the name DASHED and the description "Dashed __ __ __ __", removing the name and one
    // leading space leaves 11 characters, which are padded with 4 blanks on the left to make 15.
    description.remove(name, Qt::CaseInsensitive);
    if (description.startsWith(' '))
        description.remove(0, 1);
    // A longer text loses its beginning, not its end: of 20 characters the last 14 stay, and the
    // padding adds one blank in front.
    if (description.size() >= kDescriptionField)
        description = description.right(kDescriptionField - 1);
    return QString("%1").arg(description, kDescriptionField, ' ');
}

// MEASUREMENT is 0 for a drawing in imperial units, which takes the inch definitions; other values
// take the metric ones. The list and the later loading both ask here, so they read the same file.
QString linetypeFileName(const OdDbDatabase& database)
{
    return database.get(OdVar::MEASUREMENT) == 0 ? "inch.lin" : "mm.lin";
}

// Returns only the second answer of IsAnnotative, whether the text follows the layout's direction.
// The flag starts false, so an object for which the call sets nothing counts as not following.
bool isAnnotativeOnSheet(OdDbObjectId id)
{
    bool followsLayout = false;
    CLuObjectAnnotationContext::IsAnnotative(id, &followsLayout);
    return followsLayout;
}

} // namespace

// Takes a snapshot of the attribute into a new record. Inserting under an id that is already in
// the map replaces the old record together with its pending changes.
void CLuDlgAttEditValue::insertAttInMap(OdDbAttributePtr attribute, OdDbAttributeDefinition* definition)
{
    PropertiesData record;
    // A layer or text style that does not open leaves its name empty, and the record stands.
    record.m_sLayer = nameOf(attribute->layerId());
    // No bit set means nothing is pending; the handlers add a bit for each property they change.
    record.m_nModifiedMask = 0;
    record.m_sLinetype = attribute->linetype();
    record.m_color = attribute->color();
    record.m_nLineWeight = attribute->lineWeight();
    record.m_sPlotStyle = attribute->plotStyleName();
    if (const auto style = attribute->textStyle().openAs<OdDbTextStyleTableRecord>())
        record.m_sTextStyle = style->getName();
    // For a single-line text this number is used directly as the list position, while for a
    // multiline one it is a code that getIndexFromJustification turns into a position.
    record.m_nJustification = getJustificationMode(attribute->verticalMode(), attribute->horizontalMode());
    record.m_dHeight = attribute->height();
    // A text that follows the layout's direction has no rotation of its own to edit, so 0 is kept,
    // and updateUI disables the rotation field for it.
    record.m_dRotation = isAnnotativeOnSheet(attribute->objectId()) ? 0.0 : attribute->rotation();
    record.m_dWidthFactor = attribute->widthFactor();
    // Only a multiline attribute has a boundary width; for a single-line one the pointer stays
    // null and the width is recorded as 0.
    const OdDbMTextPtr mtext = attribute->isMTextAttribute() ? attribute->getMTextAttribute() : OdDbMTextPtr();
    record.m_dBoundaryWidth = mtext ? mtext->width() : 0.0;
    record.m_dObliqueAngle = attribute->oblique();
    record.m_bBackwards = attribute->isMirroredInX();
    record.m_bUpsideDown = attribute->isMirroredInY();
    record.m_bAnnotative = CLuObjectAnnotationContext::IsAnnotative(attribute->objectId(), nullptr);
    // The definition may be null, and the record then keeps its default definition id.
    if (definition)
        record.m_attDefId = definition->objectId();
    record.m_sValue = attribute->textString();
    m_propertiesMap.insert(attribute->objectId(), record);
}

// Counts the block's references that share an owner with the edited one, so references in another
// layout or inside another block are left out. With five references, three of them in the same
// space, the result is 3. The number only feeds the labels of the two "all instances" boxes.
int CLuDlgAttEditValue::countInstances() const
{
    const OdDbBlockTableRecordPtr block = m_pBlockReference->blockTableRecord().openAs<OdDbBlockTableRecord>();
    if (!block)
        return 0;
    OdDbObjectIdArray references;
    block->getBlockReferenceIds(references, true);
    // References that no longer open are passed over rather than counted.
    return static_cast<int>(std::ranges::count_if(references, [&](const OdDbObjectId& id) {
        const OdDbBlockReferencePtr reference = id.openAs<OdDbBlockReference>();
        return reference && reference->ownerId() == m_pBlockReference->ownerId();
    }));
}

// Sets up the widgets, connects them, selects the start row and shows the panel. Without a
// document, its user I/O or its database it returns before anything is connected, so the panel
// then stays inert.
void CLuDlgAttEditValue::initPropertiesData()
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    CLuUserIO* io = document ? document->GetUserIO() : nullptr;
    CLuDatabase* database = document ? document->GetDatabase() : nullptr;
    if (!io || !database)
        return;
    Ui_CLuDlgAttEditValue& ui = *m_ui;
    m_dTableWidth = 450.0;
    ui.splitter->setStyleSheet("QSplitter::handle { background-color: transparent }");
    ui.tableWidget->setSelectionBehavior(QAbstractItemView::SelectItems);

    ui.cbLayer->setInsertPolicy(QComboBox::InsertAlphabetically);
    if (const OdDbSymbolTablePtr layers = database->getLayerTableId().openAs<OdDbSymbolTable>()) {
        for (const OdDbObjectId& id : layers->recordIds()) {
            const OdDbLayerTableRecordPtr layer = id.openAs<OdDbLayerTableRecord>();
            // Hidden layers are not offered. A text already on one keeps its layer, since
            // on_updateProperties changes the list only when it finds the name.
            if (layer && !layer->isHidden())
                ui.cbLayer->addItem(QString(layer->getName()));
        }
    }
    // PSTYLEMODE is 0 when the drawing uses named plot styles. Otherwise the plot style follows
    // from the colour and cannot be chosen.
    ui.cbPrintStyle->setEnabled(!database->get(OdVar::PSTYLEMODE));

    // One row for each number field, so that all five go through the same steps in the loop below.
    struct EditSetup {
        CLuQtUnitLineEdit* edit;
        CLuQtUnitLineEdit::UnitType type;
        double initial;
        bool refusesZero;
        bool refusesNegative;
    };
    // Only the height refuses zero as well as negative numbers. The spacing field accepts 0 here,
    // and its stricter range is checked in on_textChanged and on_editingFinished.
    const std::vector<EditSetup> setups{
        {ui.leHeight, CLuQtUnitLineEdit::UnitType::kDistance, database->get(OdVar::TEXTSIZE), true, true},
        {ui.leRotation, CLuQtUnitLineEdit::UnitType::kOrientation, 0.0, false, false},
        {ui.leSpacing, CLuQtUnitLineEdit::UnitType::kDistance, 0.0, false, true},
        {ui.leWidth, CLuQtUnitLineEdit::UnitType::kDistance, 0.0, false, true},
        // A slant either way from upright, not a direction: no base angle, and negative below zero.
        {ui.leObliqueAngle, CLuQtUnitLineEdit::UnitType::kAngle, 0.0, false, false},
    };
    for (const EditSetup& setup : setups) {
        CLuQtUnitLineEdit& edit = *setup.edit;
        const QSignalBlocker quiet(edit);
        edit.setUnitType(setup.type);
        edit.setContext(io);
        // Every field keeps the exact number it shows, so that leaving it unedited changes nothing.
        edit.options().keepExactValue = true;
        edit.options().parseEmptyText = false;
        edit.options().limits.disallowZero = setup.refusesZero;
        edit.options().limits.disallowNegative = setup.refusesNegative;
        edit.setValue(setup.initial, true);
        edit.validateValue();
    }

    // The selected row keeps its active colours when the focus moves to the panel, so the user
    // still sees which attribute is being edited.
    QPalette table = ui.tableWidget->palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        table.setColor(QPalette::Inactive, role, table.color(QPalette::Active, role));
    ui.tableWidget->setPalette(table);
    // Taken from one field and used for all five, so these fields are expected to look alike when
    // valid.
    m_normalPalette = ui.leSpacing->palette();
    m_errorPalette = QApplication::palette();
    m_errorPalette.setColor(QPalette::Base, kErrorBase);

    // These connections are made once and stay for the dialog's life; disconnectSignals does not
    // touch them. The selection signal must be connected before the start row is selected below,
    // because that selection is what loads the panel.
    connect(ui.tableWidget, &QTableWidget::itemSelectionChanged, this, &CLuDlgAttEditValue::on_updateProperties);
    connect(ui.tbShowHide, &QToolButton::clicked, this, &CLuDlgAttEditValue::on_showHide);
    connect(applyButton(), &QPushButton::clicked, this, &CLuDlgAttEditValue::on_Apply);
    connect(ui.pbRotation, &QToolButton::clicked, this, &CLuDlgAttEditValue::on_rotationClicked);
    connect(ui.pbHeight, &QToolButton::clicked, this, &CLuDlgAttEditValue::on_heightClicked);
    connect(ui.pbWidth, &QToolButton::clicked, this, &CLuDlgAttEditValue::on_widthClicked);
    connect(ui.cbApplyValue, &QCheckBox::stateChanged, this, &CLuDlgAttEditValue::on_changeValue);
    connect(ui.cbApplyProperties, &QCheckBox::stateChanged, this, &CLuDlgAttEditValue::on_changeProp);
    connectSignals();

    // The first pane takes all the extra room when the dialog grows, and the second keeps its
    // size.
    ui.splitter->setStretchFactor(0, 1);
    ui.splitter->setStretchFactor(1, 0);
    // The panel opens on the start row, which carries the marker: the first row would leave two rows marked, and
    // the panel showing another attribute than the marked one.
    if (QTableWidgetItem* first = ui.tableWidget->item(m_nCurrentRow, kIdColumn)) {
        ui.tableWidget->setCurrentItem(first);
        first->setSelected(true);
    }

    m_bShowProperties = keptPanelShown();
    showPanel(m_bShowProperties);
    ui.tbShowHide->setToolTip(m_bShowProperties ? tr("Hide Properties") : tr("Show Properties"));
    for (QWidget* box : std::initializer_list<QWidget*>{ui.cbLayer, ui.cbLineColor, ui.cbLineWeight, ui.cbLineStyle,
                                                        ui.cbPrintStyle, ui.cbTextStyle, ui.cbJustification})
        box->setToolTip({});
    ui.cbLineColor->m_bScrollGuard = true;
    // Comes after the first load, so the dialog opens with nothing to apply whatever the set-up
    // did to the button.
    applyButton()->setEnabled(false);
    setWindowTitle(tr("Advanced Attribute Edit"));

    const QString count = QString::number(countInstances());
    ui.cbApplyProperties->setText(tr("To all &instances (%1)").arg(count));
    ui.cbApplyValue->setText(tr("Change attribute &value to all instances (%1)").arg(count));
    setMinimumHeight(static_cast<int>(560 * m_dScaleFactor));
    ui.frame->setMinimumWidth(300);
    // Never below what the panel needs, so that no section title is cut off in a larger font.
    setMinimumHeight(std::max(545, layout()->minimumSize().height()));
    initializeCloneIdMap();
}

// Connects the controls that edit a record. Qt::UniqueConnection makes a repeated call harmless:
// without it, a second call would run every handler twice for each change. Keep the groups the
// same as in disconnectSignals, or a control would still fire while the panel is being filled.
void CLuDlgAttEditValue::connectSignals()
{
    Ui_CLuDlgAttEditValue& ui = *m_ui;
    for (QComboBox* box : std::initializer_list<QComboBox*>{ui.cbLayer, ui.cbLineStyle, ui.cbLineColor, ui.cbLineWeight,
                                                            ui.cbPrintStyle, ui.cbTextStyle, ui.cbJustification})
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &CLuDlgAttEditValue::on_comboBox_indexChanged, Qt::UniqueConnection);
    const auto edits = {ui.leHeight, ui.leRotation, ui.leSpacing, ui.leObliqueAngle, ui.leWidth};
    for (CLuQtUnitLineEdit* edit : edits)
        connect(edit, &QLineEdit::textChanged, this, &CLuDlgAttEditValue::on_textChanged, Qt::UniqueConnection);
    for (QCheckBox* box : {ui.cbBackwards, ui.cbUpsideDown, ui.cbAnnotative})
        connect(box, &QCheckBox::stateChanged, this, &CLuDlgAttEditValue::on_stateChanged, Qt::UniqueConnection);
    for (CLuQtUnitLineEdit* edit : edits)
        connect(edit, &QLineEdit::editingFinished, this, &CLuDlgAttEditValue::on_editingFinished, Qt::UniqueConnection);
}

// Removes only the connections to this dialog's own handlers, so the controls' inner connections
// go on working. The two "all instances" boxes are not covered, which is why on_updateProperties
// blocks them separately.
void CLuDlgAttEditValue::disconnectSignals()
{
    Ui_CLuDlgAttEditValue& ui = *m_ui;
    for (QComboBox* box : std::initializer_list<QComboBox*>{ui.cbLayer, ui.cbLineStyle, ui.cbLineColor, ui.cbLineWeight,
                                                            ui.cbPrintStyle, ui.cbTextStyle, ui.cbJustification})
        disconnect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
                   &CLuDlgAttEditValue::on_comboBox_indexChanged);
    const auto edits = {ui.leHeight, ui.leRotation, ui.leSpacing, ui.leObliqueAngle, ui.leWidth};
    for (CLuQtUnitLineEdit* edit : edits)
        disconnect(edit, &QLineEdit::textChanged, this, &CLuDlgAttEditValue::on_textChanged);
    for (QCheckBox* box : {ui.cbBackwards, ui.cbUpsideDown, ui.cbAnnotative})
        disconnect(box, &QCheckBox::stateChanged, this, &CLuDlgAttEditValue::on_stateChanged);
    for (CLuQtUnitLineEdit* edit : edits)
        disconnect(edit, &QLineEdit::editingFinished, this, &CLuDlgAttEditValue::on_editingFinished);
}

// Stores a copy of each attribute as it stands when the dialog is set up, keyed by the original's
// id. An id that does not open as an attribute gets no entry, so a lookup has to allow for a
// missing one.
void CLuDlgAttEditValue::initializeCloneIdMap()
{
    for (const OdDbObjectId& id : m_attributeIds) {
        if (const OdDbAttributePtr attribute = id.openAs<OdDbAttribute>())
            m_cloneIdMap.insert(id, OdDbAttribute::cast(attribute->clone()));
    }
}

// Rebuilds the list for one kind of text. The same position means different things in the two
// lists: 0 is "Aligned" for a single line and "Top left" for a multiline text, so this must run
// before a position is set or read for a new row.
void CLuDlgAttEditValue::resetJustificationList(bool multiline)
{
    // The order is part of the data, since a single-line record stores the position as its
    // justification.
    static const char* const kSingleLine[] = {"Aligned",      "Center",      "Fit",           "Left",
                                              "Middle",       "Right",       "Bottom left",   "Bottom center",
                                              "Bottom right", "Middle left", "Middle center", "Middle right",
                                              "Top left",     "Top center",  "Top right"};
    static const char* const kMultiLine[] = {"Top left",    "Top center",    "Top right",
                                             "Middle left", "Middle center", "Middle right",
                                             "Bottom left", "Bottom center", "Bottom right"};
    QComboBox& list = *m_ui->cbJustification;
    // Clearing the list and adding its first entry both change the current index, which would
    // otherwise reach on_comboBox_indexChanged as a choice by the user.
    const QSignalBlocker quiet(list);
    list.clear();
    if (multiline) {
        for (const char* entry : kMultiLine)
            list.addItem(QIcon(), tr(entry));
    } else {
        for (const char* entry : kSingleLine)
            list.addItem(QIcon(), tr(entry));
    }
}

// Lists the drawing's linetypes first, then those of the linetype file that are not listed yet,
// and selects the given one. Returns false only if the linetype table cannot be opened; a missing
// file gives a warning and a shorter list. It does not block signals itself, so the caller must
// have disconnected them.
bool CLuDlgAttEditValue::fillLineTypeCombo(OdDbObjectId linetype)
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    CLuDatabase* database = document ? document->GetDatabase() : nullptr;
    const OdDbSymbolTablePtr table = database ? database->getLinetypeTableId().openAs<OdDbSymbolTable>() : nullptr;
    if (!table)
        return false;
    QComboBox& list = *m_ui->cbLineStyle;
    list.clear();
    for (const OdDbObjectId& id : table->recordIds()) {
        const OdDbLinetypeTableRecordPtr record = id.openAs<OdDbLinetypeTableRecord>();
        // Linetypes that belong to an external reference are left out.
        if (!record || record->isDependent())
            continue;
        const QString name = CLuUtils::LineTypeToDisplayString(id);
        const QString comments = record->comments();
        // The entry carries the record's id. An entry from the file carries a null id instead, and
        // chosenLinetype tells the two apart by that.
        list.addItem(comments.isEmpty() ? name : name + descriptionColumn(comments, name), QVariant::fromValue(id));
    }

    const CLuString path = GetLuSystemServices()->FindFile(linetypeFileName(*database));
    OdStreamBufPtr stream;
    // An empty path, an unreadable file and a failed open all leave the stream null and end in the
    // same warning.
    if (!path.isEmpty() && odSystemServices()->accessFile(path, OdSystemServices::kFileRead)) {
        // Opened to read: a file made with the services is one to write, which replaces what the file held.
        try {
            stream = odSystemServices()->openFile(path);
        } catch (const OdError&) {
            stream = nullptr;
        }
    }
    if (!stream) {
        warn(tr("Cannot find the specified LineStyle file.\nVerify that the file exists."));
    } else {
        CLuCommandsBaseStringBuf lines(stream);
        // The reader pulls its lines through this callback, and nullopt tells it that the file has
        // ended.
        const auto headers = CLuCommandsBaseLineTypeBuilder::readHeaders([&]() -> std::optional<CLuString> {
            if (lines.isEof())
                return std::nullopt;
            return CLuString(lines.getString());
        });
        for (const auto& [name, description] : headers) {
            const QString text = QString(name) + descriptionColumn(description, name);
            // Entries are compared as whole texts, name and description column together, so both
            // kinds must be built by descriptionColumn to be recognised as the same.
            if (!text.trimmed().isEmpty() && list.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
                list.addItem(text, QVariant::fromValue(OdDbObjectId()));
        }
    }
    for (int index = 0; index < list.count(); ++index) {
        // A null id would match the file's entries, so callers pass a real linetype;
        // on_updateProperties falls back to Continuous for that reason.
        if (list.itemData(index).value<OdDbObjectId>() == linetype)
            list.setCurrentIndex(index);
    }
    return true;
}

// Loads the panel from the record of the row that has just become current. The controls are
// disconnected first because on_stateChanged compares all three check boxes with the record:
// setting one box for the new row would write the other two, still showing the old row, into the
// new record.
void CLuDlgAttEditValue::on_updateProperties()
{
    disconnectSignals();
    // The destructor reconnects on every way out, including the early returns; a plain call at the
    // end would leave the panel deaf after one of them.
    struct Reconnect {
        CLuDlgAttEditValue& dialog;
        ~Reconnect() { dialog.connectSignals(); }
    } reconnect{*this};

    CLuDocument* document = ACTIVE_DOCUMENT();
    CLuDatabase* database = document ? document->GetDatabase() : nullptr;
    if (!database)
        return;
    Ui_CLuDlgAttEditValue& ui = *m_ui;
    QTableWidget& table = *ui.tableWidget;
    // m_nCurrentRow still names the previous row here, so its marker is removed before the new row
    // gets one.
    QTableWidgetItem* marked = table.item(m_nCurrentRow, kIdColumn);
    if (!marked)
        return;
    marked->setData(Qt::DecorationRole, QIcon());
    QTableWidgetItem* current = table.item(table.currentRow(), kIdColumn);
    if (!current)
        return;
    current->setData(Qt::DecorationRole, QIcon(":/images/shared/activate.png"));
    m_nCurrentRow = table.currentRow();
    // A change of selection can leave the current row's id cell unselected. It is selected with
    // the table's signals blocked, since the change would otherwise call this method again.
    if (!current->isSelected()) {
        const QSignalBlocker quiet(table);
        current->setSelected(true);
    }
    const OdDbObjectId id = current->data(Qt::UserRole).value<OdDbObjectId>();
    const OdDbAttributePtr attribute = id.openAs<OdDbAttribute>();
    if (!attribute)
        return;
    const bool multiline = attribute->isMTextAttribute();
    resetJustificationList(multiline);
    const auto entry = m_propertiesMap.find(id);
    // An attribute without a record only gets its controls enabled or disabled; the values in the
    // panel are not loaded.
    if (entry == m_propertiesMap.end()) {
        updateUI();
        return;
    }
    PropertiesData& record = *entry;

    const OdDbObjectId layer = recordNamed(database->getLayerTableId(), record.m_sLayer);
    if (const int found = ui.cbLayer->findData(QString(record.m_sLayer), Qt::DisplayRole, Qt::MatchExactly); found >= 0)
        ui.cbLayer->setCurrentIndex(found);
    OdDbObjectId linetype = OdDbSymUtil::getLinetypeId(record.m_sLinetype, database);
    // A linetype name the drawing does not know is shown as Continuous, and the record takes that
    // name too. No bit is set, so this does not count as a change by the user.
    if (linetype.isNull()) {
        linetype = database->getLinetypeContinuousId();
        record.m_sLinetype = OdDbSymUtil::getSymbolName(linetype);
    }
    fillLineTypeCombo(linetype);
    // The layer goes along with the colour so that the ByLayer entry can show that layer's colour.
    ui.cbLineColor->setColor(record.m_color, layer);
    ui.cbLineWeight->setCurrentValue(record.m_nLineWeight);
    ui.cbPrintStyle->setPlotStyleName(record.m_sPlotStyle);
    const OdDbObjectId style = recordNamed(database->getTextStyleTableId(), record.m_sTextStyle);
    if (style.isNull())
        return;
    ui.cbTextStyle->setCurrentValue(style);
    ui.cbJustification->setCurrentIndex(multiline ? getIndexFromJustification(record.m_nJustification)
                                                  : record.m_nJustification);
    ui.leHeight->setValue(record.m_dHeight, true);
    ui.leRotation->setValue(record.m_dRotation, true);
    ui.leSpacing->setValue(record.m_dWidthFactor, true);
    ui.leWidth->setValue(record.m_dBoundaryWidth, true);
    if (!multiline) {
        ui.cbBackwards->setChecked(record.m_bBackwards);
        ui.cbUpsideDown->setChecked(record.m_bUpsideDown);
        // As a value in the drawing's angle units, so that reading it back gives the angle it shows.
        ui.leObliqueAngle->setValue(record.m_dObliqueAngle, true);
    } else {
        // Slant, mirroring and spacing do not apply to a multiline text, so neutral values are
        // shown while the record keeps its own. The spacing set from the record above is replaced
        // by 1 here.
        ui.cbBackwards->setChecked(false);
        ui.cbUpsideDown->setChecked(false);
        ui.leObliqueAngle->setValue(0, true);
        ui.leSpacing->setValue(1.0, true);
    }
    ui.cbAnnotative->setChecked(record.m_bAnnotative);
    {
        // disconnectSignals leaves these two boxes connected, so they are blocked here to keep the
        // load from storing a state back through on_changeValue and on_changeProp.
        const QSignalBlocker quietValue(ui.cbApplyValue);
        const QSignalBlocker quietProperties(ui.cbApplyProperties);
        ui.cbApplyValue->setChecked(record.m_nApplyValueToAll != 0);
        ui.cbApplyProperties->setChecked(record.m_nApplyPropertiesToAll != 0);
    }
    // Each box is usable only if there is something to spread. With just the kValue bit set, the
    // value box is enabled and the properties box is not; any other bit enables the latter.
    ui.cbApplyValue->setEnabled(record.m_nModifiedMask & kValue);
    ui.cbApplyProperties->setEnabled(record.m_nModifiedMask & ~unsigned(kValue));
    for (CLuQtUnitLineEdit* edit : {ui.leHeight, ui.leRotation, ui.leSpacing, ui.leObliqueAngle, ui.leWidth}) {
        // Marks the loaded numbers as not typed, which on_editingFinished relies on to ignore a
        // field that is merely left.
        edit->setModified(false);
        edit->setPalette(m_normalPalette);
    }
    // Comes last because it reads the position just set in the justification list.
    updateUI();
}

// Decides which controls can be used, from the kind of text, the justification now shown in the
// list and whether the row is writable. It changes no value, so it can be called after any change.
void CLuDlgAttEditValue::updateUI()
{
    PropertiesMap::iterator entry = m_propertiesMap.end();
    OdDbObjectId id;
    getCurrentItemIter(entry, id);
    const OdDbAttributePtr attribute = id.openAs<OdDbAttribute>();
    if (!attribute)
        return;
    Ui_CLuDlgAttEditValue& ui = *m_ui;
    const bool multiline = attribute->isMTextAttribute();
    const bool onSheet = isAnnotativeOnSheet(id);
    const int position = ui.cbJustification->currentIndex();
    const bool aligned = !multiline && position == kAligned;
    const bool fitted = !multiline && position == kFitted;
    // A row on a locked layer is shown and not changed, so its panel cannot be used either.
    const bool writable = isRowWritable(m_attributeIds.indexOf(id));
    ui.frame->setEnabled(writable);

    for (QWidget* widget : std::initializer_list<QWidget*>{ui.leWidth, ui.pbWidth})
        widget->setEnabled(multiline);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{ui.leSpacing, ui.leObliqueAngle, ui.cbBackwards, ui.cbUpsideDown})
        widget->setEnabled(!multiline);
    // An aligned text gets both its height and its direction from its two points. A fitted one
    // gets only its direction from them, so its height stays editable.
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.leHeight, ui.pbHeight})
        widget->setEnabled(!aligned);
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.leRotation, ui.pbRotation})
        widget->setEnabled(!aligned && !fitted && !onSheet);
    ui.cbAnnotative->setEnabled(!aligned && !fitted);
}

// Switches the Apply button and the box for spreading properties together; the box for spreading
// the value is left alone.
void CLuDlgAttEditValue::enableApply(bool enable)
{
    if (QPushButton* apply = applyButton())
        apply->setEnabled(enable);
    m_ui->cbApplyProperties->setEnabled(enable);
}

// Serves all seven lists and tells them apart by the sender, so it must be called through a
// signal: a direct call finds no sender and does nothing.
void CLuDlgAttEditValue::on_comboBox_indexChanged(int)
{
    const auto* sender = qobject_cast<QComboBox*>(this->sender());
    CLuDocument* document = ACTIVE_DOCUMENT();
    CLuDatabase* database = document ? document->GetDatabase() : nullptr;
    if (!sender || !database)
        return;
    PropertiesMap::iterator entry = m_propertiesMap.end();
    OdDbObjectId id;
    getCurrentItemIter(entry, id);
    // Gives null for a row that may not be changed, and the choice then ends here without touching
    // the record.
    const OdDbAttributePtr attribute = writableAttribute(m_attributeIds.indexOf(id));
    if (!attribute)
        return;
    if (entry == m_propertiesMap.end()) {
        updateUI();
        return;
    }
    // Three outcomes: nullopt ends the handling at once, false refreshes the panel and the
    // attribute but leaves the Apply button as it is, and true also enables it.
    const std::optional<bool> changed = takeListChoice(*sender, *entry, attribute->isMTextAttribute(), *database);
    if (!changed)
        return;
    // A choice that leaves the record as it was takes back no pending change.
    if (*changed)
        enableApply(true);
    updateUI();
    updateAttributeProperties(entry, attribute);
}

// Moves the choice of one list into the record. Returns true if the record changed, false if it
// did not, and nullopt if the choice cannot be used, is refused, or repeats the recorded colour or
// plot style.
std::optional<bool> CLuDlgAttEditValue::takeListChoice(const QComboBox& list, PropertiesData& record, bool multiline,
                                                       CLuDatabase& database)
{
    Ui_CLuDlgAttEditValue& ui = *m_ui;
    bool changed = false;
    // Sets the bit only when the value really differs, so choosing the present entry again leaves
    // no pending change.
    const auto take = [&](auto& field, const auto& value, Change bit) {
        if (field == value)
            return;
        field = value;
        record.m_nModifiedMask |= bit;
        changed = true;
    };

    if (&list == ui.cbLayer) {
        const CLuString name = ui.cbLayer->currentText();
        const OdDbObjectId layer = recordNamed(database.getLayerTableId(), name);
        if (layer.isNull())
            return std::nullopt;
        take(record.m_sLayer, name, kLayer);
        // The kept colour stays; its ByLayer entry now shows the new layer's.
        const QSignalBlocker quiet(ui.cbLineColor);
        ui.cbLineColor->setColor(record.m_color, layer);
    } else if (&list == ui.cbLineStyle) {
        // A linetype that can be neither found nor loaded gives a null id; the record then keeps
        // its linetype and the result is false.
        if (const OdDbObjectId linetype = chosenLinetype(database); !linetype.isNull())
            take(record.m_sLinetype, nameOf(linetype), kLinetype);
    } else if (&list == ui.cbLineColor) {
        const OdCmColor color = ui.cbLineColor->getColor();
        if (color == record.m_color)
            return std::nullopt;
        take(record.m_color, color, kColor);
    } else if (&list == ui.cbLineWeight) {
        take(record.m_nLineWeight, ui.cbLineWeight->getCurrentValue(), kLineWeight);
    } else if (&list == ui.cbPrintStyle) {
        const CLuString name = ui.cbPrintStyle->getPlotStyleName();
        if (name == record.m_sPlotStyle)
            return std::nullopt;
        take(record.m_sPlotStyle, name, kPlotStyle);
    } else if (&list == ui.cbTextStyle) {
        const OdDbTextStyleTableRecordPtr style = ui.cbTextStyle->getTextStyleTableRecord();
        if (!style)
            return std::nullopt;
        if (CLuString(style->getName()) != record.m_sTextStyle) {
            takeTextStyle(record, *style, multiline);
            changed = true;
        }
    } else if (&list == ui.cbJustification) {
        const int position = ui.cbJustification->currentIndex();
        // A single-line position is already the code, while a multiline position has to be
        // translated first.
        const int code = multiline ? getJustificationFromIndex(position) : position;
        if (code != record.m_nJustification) {
            // An annotative text keeps its own height and direction, which fitting or aligning would take.
            if (!multiline && stretchesBetweenItsPoints(code) && record.m_bAnnotative) {
                // The list goes back to the recorded entry with its signals blocked. For an
                // annotative text at Left, place 3, choosing Fit, place 2, puts the list back at 3
                // and leaves the record alone.
                const QSignalBlocker quiet(ui.cbJustification);
                ui.cbJustification->setCurrentIndex(record.m_nJustification);
                return std::nullopt;
            }
            take(record.m_nJustification, code, kJustification);
        }
    }
    return changed;
}

// Returns the id of the chosen linetype, loading it into the drawing if need be. Although the
// method is const, it can therefore change the database, and does so at the moment of choice.
OdDbObjectId CLuDlgAttEditValue::chosenLinetype(CLuDatabase& database) const
{
    const OdDbObjectId listed = m_ui->cbLineStyle->currentData(Qt::UserRole).value<OdDbObjectId>();
    if (listed.openAs<OdDbLinetypeTableRecord>())
        return listed;
    // An entry of the linetype file: the drawing gets it from there unless it has one of that name already.
    QString name = m_ui->cbLineStyle->currentText().split(' ').first();
    const OdDbObjectId linetypes = database.getLinetypeTableId();
    // A name with a leading star is first looked up as it stands; only if the drawing has no such
    // record is the star dropped and the plain name used for the next lookup and for loading.
    if (recordNamed(linetypes, name).isNull() && name.startsWith('*'))
        name.remove(0, 1);
    if (recordNamed(linetypes, name).isNull()) {
        const CLuString path = GetLuSystemServices()->FindFile(linetypeFileName(database));
        try {
            if (!path.isEmpty())
                database.loadLineTypeFile(name, path);
        } catch (const OdError&) {
            // A linetype that the file does not give stays unchosen.
        }
    }
    // Looked up again because loading may have added the record. If it did not, the id is null and
    // the caller leaves the record as it is.
    const OdDbObjectId loaded = recordNamed(linetypes, name);
    return loaded.openAs<OdDbLinetypeTableRecord>() ? loaded : OdDbObjectId();
}

// Choosing a text style also brings in its slant, width factor and mirroring, replacing what the
// record held. The record is written first and the controls follow with their signals blocked.
// Without the blocking, ticking one box would run on_stateChanged, which would copy the other
// box's old state back over the style's value.
void CLuDlgAttEditValue::takeTextStyle(PropertiesData& record, const OdDbTextStyleTableRecord& style, bool multiline)
{
    Ui_CLuDlgAttEditValue& ui = *m_ui;
    record.m_sTextStyle = style.getName();
    record.m_nModifiedMask |= kTextStyle | kOblique | kWidthFactor;
    // A style of size 2.5 sets the height to 2.5, while one of size 0 leaves the text its own
    // height and sets no height bit.
    if (std::abs(style.textSize()) > kFixedHeight) {
        record.m_dHeight = style.textSize();
        record.m_nModifiedMask |= kHeight;
        const QSignalBlocker quiet(ui.leHeight);
        ui.leHeight->setValue(record.m_dHeight, true);
    }
    record.m_dObliqueAngle = style.obliquingAngle();
    record.m_dWidthFactor = style.xScale();
    // For a multiline text the mirroring is not taken, and the slant and spacing fields keep the
    // neutral values they were loaded with.
    if (!multiline) {
        record.m_bBackwards = style.isBackwards();
        record.m_bUpsideDown = style.isUpsideDown();
        record.m_nModifiedMask |= kBackwards | kUpsideDown;
        for (auto [box, on] :
             {std::pair{ui.cbBackwards, record.m_bBackwards}, std::pair{ui.cbUpsideDown, record.m_bUpsideDown}}) {
            const QSignalBlocker quiet(box);
            box->setChecked(on);
        }
        for (auto [edit, value] :
             {std::pair{ui.leObliqueAngle, record.m_dObliqueAngle}, std::pair{ui.leSpacing, record.m_dWidthFactor}}) {
            const QSignalBlocker quiet(edit);
            edit->setValue(value, true);
        }
    }
    // An annotative style leaves a fitted or aligned text as it is: such a text cannot be annotative.
    const bool annotative = CLuObjectAnnotationContext::IsAnnotative(style.objectId(), nullptr);
    if (!(annotative && stretchesBetweenItsPoints(record.m_nJustification))) {
        record.m_bAnnotative = annotative;
        record.m_nModifiedMask |= kAnnotative;
        const QSignalBlocker quiet(ui.cbAnnotative);
        ui.cbAnnotative->setChecked(annotative);
    }
}

// Runs on each change of the text, and only colours the fields and enables Apply. The number
// reaches the record later, in on_editingFinished, so a half-typed value is never stored from
// here.
void CLuDlgAttEditValue::on_textChanged(const QString&)
{
    Ui_CLuDlgAttEditValue& ui = *m_ui;
    const auto edits = {ui.leHeight, ui.leRotation, ui.leSpacing, ui.leObliqueAngle, ui.leWidth};
    // All five fields stay silent until the end, so that nothing done to them here can start this
    // handler again.
    for (CLuQtUnitLineEdit* edit : edits)
        edit->blockSignals(true);
    const auto look = [&](CLuQtUnitLineEdit& edit, bool normal) {
        edit.setPalette(normal ? m_normalPalette : m_errorPalette);
    };
    const double spacing = ui.leSpacing->getValue();
    const double oblique = ui.leObliqueAngle->getValue();
    // Zero spacing is marked as an error although the field itself allows it; the upper limit
    // itself is still valid.
    look(*ui.leSpacing, spacing > 0 && spacing <= kMostSpacing && ui.leSpacing->isValid());
    look(*ui.leHeight, ui.leHeight->isValid());
    look(*ui.leRotation, ui.leRotation->isValid());
    look(*ui.leWidth, ui.leWidth->isValid());
    // The slant may lean either way, and both limits are included in the range.
    look(*ui.leObliqueAngle, oblique >= -kMostOblique && oblique <= kMostOblique && ui.leObliqueAngle->isValid());
    enableApply(true);
    for (CLuQtUnitLineEdit* edit : edits)
        edit->blockSignals(false);
}

// Stores a typed number in the record once the field is left or Enter is pressed. Only the field
// that sent the signal is read.
void CLuDlgAttEditValue::on_editingFinished()
{
    auto* edit = qobject_cast<CLuQtUnitLineEdit*>(sender());
    // Leaving a field that was not typed into changes nothing, whatever its shown rounding.
    if (!edit || !edit->isModified())
        return;
    // Cleared at once because Qt can send editingFinished twice for one edit, on Enter and again
    // when the focus leaves; the second call then stops at the test above.
    edit->setModified(false);
    disconnectSignals();
    struct Reconnect {
        CLuDlgAttEditValue& dialog;
        ~Reconnect() { dialog.connectSignals(); }
    } reconnect{*this};
    PropertiesMap::iterator entry = m_propertiesMap.end();
    OdDbObjectId id;
    getCurrentItemIter(entry, id);
    if (entry == m_propertiesMap.end())
        return;
    PropertiesData& record = *entry;
    Ui_CLuDlgAttEditValue& ui = *m_ui;
    const double value = edit->getValue();
    // An exact comparison is enough, since the fields keep the exact number and not its rounded
    // display.
    const auto take = [&](double& field, Change bit) {
        if (value != field) {
            field = value;
            record.m_nModifiedMask |= bit;
        }
    };
    if (edit == ui.leHeight) {
        take(record.m_dHeight, kHeight);
    } else if (edit == ui.leRotation) {
        take(record.m_dRotation, kRotation);
    } else if (edit == ui.leSpacing) {
        // Written as a negated range so that a value that is not a number is refused as well. The
        // record keeps its last good spacing, while the field keeps the typed text in the error
        // colour.
        if (!(value > 0 && value <= kMostSpacing)) {
            edit->setPalette(m_errorPalette);
            return;
        }
        take(record.m_dWidthFactor, kWidthFactor);
    } else if (edit == ui.leWidth) {
        take(record.m_dBoundaryWidth, kBoundaryWidth);
    } else if (edit == ui.leObliqueAngle) {
        if (value < -kMostOblique || value > kMostOblique) {
            edit->setPalette(m_errorPalette);
            return;
        }
        take(record.m_dObliqueAngle, kOblique);
    }
    // The record has its value by now; the attribute itself follows only if its row may be
    // changed.
    if (const OdDbAttributePtr attribute = writableAttribute(m_attributeIds.indexOf(id)))
        updateAttributeProperties(entry, attribute);
}

// Compares all three boxes with the record instead of using the sender or the state passed in. Any
// code that sets one of these boxes must therefore block or disconnect its signal until the others
// match the record too.
void CLuDlgAttEditValue::on_stateChanged(int)
{
    PropertiesMap::iterator entry = m_propertiesMap.end();
    OdDbObjectId id;
    getCurrentItemIter(entry, id);
    if (entry == m_propertiesMap.end())
        return;
    PropertiesData& record = *entry;
    Ui_CLuDlgAttEditValue& ui = *m_ui;
    bool changed = false;
    for (auto [box, field, bit] : {std::tuple{ui.cbBackwards, &record.m_bBackwards, kBackwards},
                                   std::tuple{ui.cbUpsideDown, &record.m_bUpsideDown, kUpsideDown},
                                   std::tuple{ui.cbAnnotative, &record.m_bAnnotative, kAnnotative}}) {
        if (box->isChecked() != *field) {
            *field = box->isChecked();
            // The bit is set only for a box that differs from its field, so the two untouched
            // boxes add no change.
            record.m_nModifiedMask |= bit;
            changed = true;
        }
    }
    if (const OdDbAttributePtr attribute = writableAttribute(m_attributeIds.indexOf(id)))
        updateAttributeProperties(entry, attribute);
    enableApply(changed);
}

// Closes the dialog with a result code of its own, so that whoever ran it can tell this request
// from a normal end. The rotation and width buttons work the same way, each with its own code.
void CLuDlgAttEditValue::on_heightClicked()
{
    done(kPickHeight);
}

void CLuDlgAttEditValue::on_rotationClicked()
{
    done(kPickRotation);
}

void CLuDlgAttEditValue::on_widthClicked()
{
    done(kPickWidth);
}

// Keeps the box's state in the current attribute's record, so each attribute remembers its own
// choice when the user moves between rows. The state is Qt's number, 0 for unticked and 2 for
// ticked, and on_updateProperties reads anything but 0 as ticked.
void CLuDlgAttEditValue::on_changeValue(int state)
{
    PropertiesMap::iterator entry = m_propertiesMap.end();
    OdDbObjectId id;
    getCurrentItemIter(entry, id);
    if (entry != m_propertiesMap.end())
        entry->m_nApplyValueToAll = state;
}

// The counterpart for the properties box. It sets no bit in the mask, because spreading a change
// is not itself a change to the attribute.
void CLuDlgAttEditValue::on_changeProp(int state)
{
    PropertiesMap::iterator entry = m_propertiesMap.end();
    OdDbObjectId id;
    getCurrentItemIter(entry, id);
    if (entry != m_propertiesMap.end())
        entry->m_nApplyPropertiesToAll = state;
}
