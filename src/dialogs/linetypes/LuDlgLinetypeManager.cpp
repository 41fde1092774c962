/*
 * Lists the linetypes of a drawing and lets the user filter, load, rename, describe, delete and
 * activate them. Each row carries the object id of its record, from which the other methods find
 * the linetype. m_pLinetype holds the record being edited, open for writing, and m_strOldName the
 * name to fall back on; the two must change together, which heldRecord sees to. Edits of linetypes
 * reach the database at once, while the two scales and the check box wait in members until
 * whenAccepted writes them.
 */
#include "dialogs/linetypes/LuDlgLinetypeManager.h"

#include "dialogs/linetypes/LuDlgLoadLinetype.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "kernel/units/LuLinetypeNames.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/runtime/OdError.h"
#include "ui_LuDlgLinetypeManager.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>

// Points to the Load dialog while loadLinetype runs it and is null otherwise; event() uses it to
// pass on the activation of this window.
CLuDlgLoadLinetype* _pLoadLineTypeDialog = nullptr;

namespace {

constexpr int kRowHeight = 15;
// The role under which a name cell carries its linetype's id, so that sorting or renaming never
// loses the link between row and record.
constexpr int kIdRole = Qt::UserRole;

// The values are indexes of the filter combo box, which fillList receives directly; entries in the
// form must keep this order.
enum Filter { kAll = 0, kInUse = 1, kReferenced = 2 };

// Gives six significant digits with a decimal point whatever the locale, as checkScale reads them:
// 0.25 becomes "0.25" and 1234567 becomes "1.23457e+06".
QString scaleText(double value)
{
    return QString::number(value, 'g', 6);
}

// The comparison uses the untranslated text because that is what the record stores; fillList
// translates it for display.
bool solidLine(const QString& comments)
{
    return comments.isEmpty() || comments == "Solid line";
}

int registeredIdType()
{
    // The static makes the registration run once, however many dialogs are built.
    static const int type = qRegisterMetaType<OdDbObjectId>("OdDbObjectId");
    return type;
}

} // namespace

CLuDlgLinetypeManager::CLuDlgLinetypeManager(OdSmartPtr<CLuDatabase> pDb, bool bDisplayDetails,
                                             bool bShowByLayerByBlock, QWidget* pParent)
    : CLuDialog(pParent, false, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui_CLuDlgLinetypeManager>()), m_pDb(std::move(pDb)), m_bDisplayDetails(bDisplayDetails)
{
    registeredIdType();
    ui->setupUi(this);
    m_bShowByLayerByBlock = bShowByLayerByBlock;

    m_bPsLtScale = m_pDb->get(OdVar::PSLTSCALE);
    ui->checkBox->setChecked(m_bPsLtScale);
    ui->infoLabel->setText(tr("Active LineStyle: ") + getNameOfLineType(m_pDb->get(OdVar::CELTYPE), m_pDb));
    m_dGlobalScale = m_pDb->get(OdVar::LTSCALE);
    m_dObjScale = m_pDb->get(OdVar::CELTSCALE);
    ui->lineEdit->setText(scaleText(m_dGlobalScale));
    ui->lineEdit_2->setText(scaleText(m_dObjScale));

    QTableWidget& table = *ui->tableWidget;
    table.verticalHeader()->hide();
    QHeaderView* header = table.horizontalHeader();
    header->setHighlightSections(false);
    header->setSortIndicatorShown(true);
    header->setStretchLastSection(true);
    header->setMinimumSectionSize(50);
    header->setSectionResizeMode(QHeaderView::Interactive);

    m_bInvertFilter = false;
    fillList(ui->comboBox->currentIndex());

    // From here on the form's tool buttons are gone and their pointers null; only the members may
    // be used. Each call appends to the layout, so the order of the calls is the order on screen.
    m_loadButton = tomacstyle_button(ui->verticalLayout, &ui->loadButton);
    m_deleteButton = tomacstyle_button(ui->verticalLayout, &ui->deleteButton);
    m_currentButton = tomacstyle_button(ui->verticalLayout, &ui->currentButton);
    m_detailsButton = tomacstyle_button(ui->verticalLayout, &ui->detailsButton);
    m_reverseButton = tomacstyle_button(ui->verticalLayout, &ui->tbInvertFiltersCheck);
    // The details button names what it will do next; the column keeps the width of the longer text.
    int detailsWidth = 0;
    for (const QString& text : {tr("Show &Parameters"), tr("Hide &Parameters")}) {
        m_detailsButton->setText(text);
        detailsWidth = std::max(detailsWidth, m_detailsButton->sizeHint().width());
    }
    m_detailsButton->setMinimumWidth(detailsWidth);

    connect(m_currentButton, &QAbstractButton::clicked, this, &CLuDlgLinetypeManager::setCurrentLinetype);
    connect(m_loadButton, &QAbstractButton::clicked, this, &CLuDlgLinetypeManager::loadLinetype);
    connect(ui->comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuDlgLinetypeManager::fillList);
    connect(m_reverseButton, &QAbstractButton::clicked, this, &CLuDlgLinetypeManager::invertFilter);
    connect(m_deleteButton, &QAbstractButton::clicked, this, &CLuDlgLinetypeManager::deleteLinetype);
    connect(m_detailsButton, &QAbstractButton::clicked, this, &CLuDlgLinetypeManager::detailsButtonClicked);
    connect(&table, &QTableWidget::itemSelectionChanged, this, &CLuDlgLinetypeManager::selectionChanged);
    connect(&table, &QTableWidget::itemClicked, this, &CLuDlgLinetypeManager::nameClicked);
    connect(&table, &QTableWidget::itemChanged, this, &CLuDlgLinetypeManager::setNewName);
    connect(ui->nameLineEdit, &QLineEdit::textEdited, this, &CLuDlgLinetypeManager::nameLineEdited);
    connect(ui->descriptionLineEdit, &QLineEdit::textEdited, this, &CLuDlgLinetypeManager::descriptionLineEdited);
    ui->lineEdit->installEventFilter(this);
    ui->lineEdit_2->installEventFilter(this);
    connect(ui->lineEdit, &QLineEdit::editingFinished, this, &CLuDlgLinetypeManager::setGlobalScale);
    connect(ui->lineEdit_2, &QLineEdit::editingFinished, this, &CLuDlgLinetypeManager::setObjScale);
    connect(ui->checkBox, &QCheckBox::stateChanged, this, &CLuDlgLinetypeManager::checkBox_clicked);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CLuDlgLinetypeManager::whenAccepted);
    if (QPushButton* help = ui->buttonBox->button(QDialogButtonBox::Help))
        connect(help, &QAbstractButton::clicked, this, &CLuDialog::Help);

    // Has to wait until m_detailsButton exists, since it sets that button's text.
    updateDetails();

    if (GetLuSystemServices()->IsDarkTheme()) {
        m_loadButton->setIcon(QIcon(":/images/LinetypeManager/svg_icons/dark/open.svg"));
        m_deleteButton->setIcon(QIcon(":/images/style/svg_icons/dark/delete.svg"));
        m_currentButton->setIcon(QIcon(":/images/shared/svg_icons/dark/activate.svg"));
        m_detailsButton->setIcon(QIcon(":/images/LinetypeManager/svg_icons/dark/details.svg"));
        m_reverseButton->setIcon(QIcon(":/images/LinetypeManager/svg_icons/dark/filter.svg"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        setMinimumHeight(height() + 30);
    }
}

CLuDlgLinetypeManager::~CLuDlgLinetypeManager()
{
    // The record is let go before its table, and both before the database they belong to.
    m_strOldName.clear();
    m_pLinetype = nullptr;
    m_pLinetypeTable = nullptr;
    m_pDb = nullptr;
}

bool CLuDlgLinetypeManager::displayDetailsPreference()
{
    return GetLuSystemServices()->GetPreferences()->ReadInt("LinetypeManager", "DisplayDetails", 0) != 0;
}

void CLuDlgLinetypeManager::setDisplayDetailsPreference(bool shown)
{
    GetLuSystemServices()->GetPreferences()->Write("LinetypeManager", "DisplayDetails",
                                                   OdResBuf::newRb(OdResBuf::kRtInt32, shown ? 1 : 0));
}

CLuString CLuDlgLinetypeManager::getNameOfLineType(const OdDbObjectId& id, OdSmartPtr<CLuDatabase> pDb)
{
    // Continuous has a translated name here, so a displayed name can differ from the record's own.
    if (pDb && id == pDb->getLinetypeContinuousId())
        return tr("Continuous");
    return CLuUtils::LineTypeToDisplayString(id);
}

QPushButton* CLuDlgLinetypeManager::tomacstyle_button(QVBoxLayout* pLayout, QToolButton** ppButton)
{
    // Clears the form's pointer before the button is deleted, so that nothing is left pointing at
    // it. Only name, text and icon are carried over; a checkable state is not, which is why
    // invertFilter keeps its own flag.
    QToolButton* old = std::exchange(*ppButton, nullptr);
    auto* button = new QPushButton(this);
    button->setObjectName(old->objectName());
    button->setText(old->text());
    button->setIcon(old->icon());
    pLayout->removeWidget(old);
    pLayout->addWidget(button);
    delete old;
    return button;
}

bool CLuDlgLinetypeManager::event(QEvent* event)
{
    // While the Load dialog is up, activating this window brings that one forward instead.
    if (event->type() == QEvent::WindowActivate && _pLoadLineTypeDialog && _pLoadLineTypeDialog->isVisible()) {
        _pLoadLineTypeDialog->activateWindow();
        return false;
    }
    return CLuDialog::event(event);
}

OdDbObjectIdArray CLuDlgLinetypeManager::allLinetypes()
{
    m_pLinetypeTable = m_pDb->getLinetypeTableId().safeOpenObject();
    OdDbObjectIdArray ids;
    for (auto it = m_pLinetypeTable->newIterator(); !it->done(); it->step())
        ids.append(it->getRecordId());
    return ids;
}

bool CLuDlgLinetypeManager::isProtected(OdDbObjectId id) const
{
    // These three are built in: their name cells are not editable, and the parameter boxes are
    // disabled for them.
    return id == m_pDb->getLinetypeContinuousId() || id == m_pDb->getLinetypeByLayerId() ||
           id == m_pDb->getLinetypeByBlockId();
}

void CLuDlgLinetypeManager::fillList(int filter)
{
    QTableWidget& table = *ui->tableWidget;
    // Without this, filling the cells would send itemChanged and run setNewName for rows that
    // nobody edited.
    const QSignalBlocker quiet(table);
    // With sorting on, a row could move as soon as its name is set, and the description would land
    // in another row.
    table.setSortingEnabled(false);
    table.setCurrentCell(-1, -1);
    table.clearContents();
    table.setRowCount(0);

    const OdDbObjectIdArray all = allLinetypes();
    OdDbObjectIdArray unused = all;
    // purge removes from the array the ids that are still referenced. If it leaves only B of A, B
    // and C, then A and C are in use, and the inverted filter shows B.
    if (filter == kInUse)
        m_pDb->purge(unused);
    OdDbObjectIdArray shown;
    for (const OdDbObjectId id : all) {
        const OdDbLinetypeTableRecordPtr record = id.openAs<OdDbLinetypeTableRecord>();
        bool keep = true;
        if (filter == kInUse)
            keep = !unused.contains(id);
        else if (filter == kReferenced)
            keep = record && record->isDependent();
        // The inequality flips the test when the filter is inverted. Under kAll every linetype is
        // kept, so the inverted list is empty.
        if (keep != m_bInvertFilter)
            shown.append(id);
    }

    for (const OdDbObjectId id : shown) {
        const OdDbLinetypeTableRecordPtr record = id.openAs<OdDbLinetypeTableRecord>();
        if (!record)
            continue;
        // Comes after the inversion, so that no filter can bring these two back when the caller
        // does not want them.
        if (!m_bShowByLayerByBlock && (id == m_pDb->getLinetypeByLayerId() || id == m_pDb->getLinetypeByBlockId()))
            continue;
        auto* name = new QTableWidgetItem(getNameOfLineType(id, m_pDb));
        name->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled |
                       (isProtected(id) ? Qt::NoItemFlags : Qt::ItemIsEditable));
        name->setData(kIdRole, QVariant::fromValue(id));
        const QString comments = record->comments();
        auto* description = new QTableWidgetItem((solidLine(comments) ? tr("Solid line") : comments).trimmed());
        description->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        const int row = table.rowCount();
        table.insertRow(row);
        table.setItem(row, 0, name);
        table.setItem(row, 1, description);
        table.setRowHeight(row, kRowHeight);
    }
    table.setSortingEnabled(true);
    // Each fill returns to the order of the displayed names, whichever column was sorted before.
    table.sortItems(0, Qt::AscendingOrder);
    // The fill leaves no row selected, and the parameters must not go on naming the linetype that was.
    if (m_bDisplayDetails)
        showDetails();
}

void CLuDlgLinetypeManager::invertFilter()
{
    m_bInvertFilter = !m_bInvertFilter;
    fillList(ui->comboBox->currentIndex());
}

QTableWidgetItem* CLuDlgLinetypeManager::currentNameCell() const
{
    const int row = ui->tableWidget->currentRow();
    // Answers with the name cell even when the current cell is the description, since the id is
    // stored only there.
    return row < 0 ? nullptr : ui->tableWidget->item(row, 0);
}

OdDbObjectId CLuDlgLinetypeManager::currentId() const
{
    const QTableWidgetItem* cell = currentNameCell();
    return cell ? cell->data(kIdRole).value<OdDbObjectId>() : OdDbObjectId();
}

void CLuDlgLinetypeManager::selectionChanged()
{
    // Hidden details are not refreshed, so no record is opened for writing here; heldRecord makes
    // up for it at the next edit.
    if (ui->widgetInfo->isVisible())
        showDetails();
    // With no current row, m_selectedId keeps the last linetype chosen.
    if (currentNameCell())
        m_selectedId = currentId();
}

void CLuDlgLinetypeManager::updateDetails()
{
    ui->widgetInfo->setVisible(m_bDisplayDetails);
    m_detailsButton->setText(m_bDisplayDetails ? tr("Hide &Parameters") : tr("Show &Parameters"));
    if (m_bDisplayDetails)
        showDetails();
}

void CLuDlgLinetypeManager::detailsButtonClicked()
{
    m_bDisplayDetails = !m_bDisplayDetails;
    updateDetails();
}

void CLuDlgLinetypeManager::showDetails()
{
    ui->lineEdit->setText(scaleText(m_dGlobalScale));
    ui->lineEdit_2->setText(scaleText(m_dObjScale));
    const QTableWidgetItem* cell = currentNameCell();
    if (!cell) {
        // Without a row there is nothing to edit, so the boxes are emptied and locked.
        for (QLineEdit* box : {ui->nameLineEdit, ui->descriptionLineEdit}) {
            box->clear();
            box->setEnabled(false);
        }
        return;
    }
    const OdDbObjectId id = currentId();
    // Opened for writing because the record is kept in m_pLinetype for the edits that follow.
    OdDbLinetypeTableRecordPtr record = id.openAs<OdDbLinetypeTableRecord>(OdDb::kForWrite);
    if (!record)
        return;
    m_pLinetype = record;
    m_strOldName = cell->text();
    ui->nameLineEdit->setText(getNameOfLineType(id, m_pDb));
    const QString comments = record->comments();
    ui->descriptionLineEdit->setText(comments == "Solid line" ? tr("Solid line") : comments);
    for (QLineEdit* box : {ui->nameLineEdit, ui->descriptionLineEdit})
        box->setEnabled(!isProtected(id));
}

// The pointer belongs to m_pLinetype and is good only until that member changes. It can be null,
// so callers test it. With no current row the record held before is returned.
OdDbLinetypeTableRecord* CLuDlgLinetypeManager::heldRecord()
{
    // A cancelled Load let the record go, and a row chosen by the keyboard while the details were hidden took none:
    // what is typed goes to the current row's linetype, and a refused name falls back on that linetype's own.
    const OdDbObjectId current = currentId();
    if (current && (!m_pLinetype || m_pLinetype->objectId() != current)) {
        m_pLinetype = current.openAs<OdDbLinetypeTableRecord>(OdDb::kForWrite);
        m_strOldName = getNameOfLineType(current, m_pDb);
    }
    return m_pLinetype.get();
}

void CLuDlgLinetypeManager::warn(const QString& text)
{
    CLuMessageBox::warning(this, GetLuResources()->GetProductName(), text);
}

// Stores the number in `value` only when it is valid; otherwise `value` still holds the last good
// scale, from which the box is restored. With a scale of 2, typing "0", "-1" or "abc" warns and
// puts "2" back.
bool CLuDlgLinetypeManager::checkScale(QLineEdit* box, double& value)
{
    bool read = false;
    const double typed = QLocale::c().toDouble(box->text(), &read);
    if (!box->text().isEmpty() && read && typed > 0) {
        value = typed;
        return true;
    }
    {
        // The warning takes the focus from the box, and a box that loses it ends its editing again.
        const QSignalBlocker quiet(box);
        warn(tr("Invalid value. The scale must be a positive number that is greater than zero."));
    }
    box->setText(scaleText(value));
    box->selectAll();
    box->setFocus();
    return false;
}

bool CLuDlgLinetypeManager::eventFilter(QObject* watched, QEvent* event)
{
    // Return in a scale box checks it first; a refused scale keeps the dialog open instead of going on to OK.
    if (event->type() == QEvent::KeyPress && (watched == ui->lineEdit || watched == ui->lineEdit_2)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* box = static_cast<QLineEdit*>(watched);
            const QSignalBlocker quiet(box);
            // Returning true swallows the key. After a valid scale the key goes on to the box as
            // usual.
            if (!checkScale(box, box == ui->lineEdit ? m_dGlobalScale : m_dObjScale))
                return true;
        }
    }
    return CLuDialog::eventFilter(watched, event);
}

void CLuDlgLinetypeManager::setGlobalScale()
{
    checkScale(ui->lineEdit, m_dGlobalScale);
}

void CLuDlgLinetypeManager::setObjScale()
{
    checkScale(ui->lineEdit_2, m_dObjScale);
}

void CLuDlgLinetypeManager::checkBox_clicked(int state)
{
    m_bPsLtScale = state != Qt::Unchecked;
}

void CLuDlgLinetypeManager::whenAccepted()
{
    m_pDb->set(OdVar::PSLTSCALE, m_bPsLtScale);
    // A box whose editing ends here must not warn twice.
    const QSignalBlocker globalQuiet(ui->lineEdit);
    const QSignalBlocker objectQuiet(ui->lineEdit_2);
    // A text refused here does not stop the closing: the scale falls back on the last valid one,
    // and that is what gets stored.
    setGlobalScale();
    m_pDb->set(OdVar::LTSCALE, m_dGlobalScale);
    setObjScale();
    m_pDb->set(OdVar::CELTSCALE, m_dObjScale);
    // Hiding the dialog closes it without sending accepted() or finished(), unlike accept(); the
    // result is therefore set by hand.
    hide();
    setResult(QDialog::Accepted);
}

void CLuDlgLinetypeManager::setCurrentLinetype()
{
    const QTableWidgetItem* cell = currentNameCell();
    if (!cell) {
        warn(tr("Specify LineStyle to make active."));
        return;
    }
    const OdDbObjectId id = currentId();
    const OdDbLinetypeTableRecordPtr record = id.openAs<OdDbLinetypeTableRecord>();
    if (!record)
        return;
    if (record->isDependent()) {
        warn(tr("An xref-dependent linestyle cannot be made current."));
        return;
    }
    ui->infoLabel->setText(tr("Active LineStyle: ") + cell->text());
    // Takes effect at once, without waiting for OK.
    m_pDb->set(OdVar::CELTYPE, id);
}

void CLuDlgLinetypeManager::loadLinetype()
{
    CLuDlgLoadLinetype load(m_pDb, this);
    // Declared after the dialog and so destroyed before it: the global pointer is reset while the
    // dialog still exists.
    const QScopedValueRollback running(_pLoadLineTypeDialog, &load);
    const int result = load.exec();
    // The pointer is still set, but the Load dialog is no longer visible, so event() lets this
    // activation through.
    activateWindow();
    if (result == QDialog::Rejected) {
        m_pLinetype = nullptr;
    } else if (result == QDialog::Accepted) {
        m_pLinetype = nullptr;
        // After the refill no row is current, and the next click or edit takes up a record again.
        fillList(ui->comboBox->currentIndex());
    }
}

void CLuDlgLinetypeManager::deleteLinetype()
{
    QTableWidget& table = *ui->tableWidget;
    const OdDbObjectIdArray all = allLinetypes();
    const int row = table.currentRow();
    if (row >= 0) {
        const OdDbObjectId id = currentId();
        OdDbLinetypeTableRecordPtr record = id.openAs<OdDbLinetypeTableRecord>(OdDb::kForWrite);
        if (record) {
            OdDbObjectIdArray unused = all;
            m_pDb->purge(unused);
            bool erased = false;
            // An id that purge leaves in the array is referenced by nothing, which is the
            // condition for erasing it.
            if (unused.contains(id) && !record->isDependent()) {
                // A refusal may come as a result code or as an exception; both end in the same
                // warning.
                try {
                    erased = record->erase(true) == eOk;
                } catch (const OdError&) {
                    erased = false;
                }
            }
            if (!erased) {
                warn(tr("Unable to delete LineStyle. A style cannot be deleted if it is active, referenced by another "
                        "element, or a default style."));
            } else {
                // Both pointers must let go of the erased record, or a later edit would still
                // write to it.
                if (m_pLinetype.get() == record.get())
                    m_pLinetype = nullptr;
                record = nullptr;
                table.removeRow(row);
                // The caller must not be handed a linetype that is gone.
                if (m_selectedId == id)
                    m_selectedId = OdDbObjectId();
            }
        }
    } else {
        warn(tr("Select a LineStyle to delete."));
    }
    // Keeps the cursor near its place: after row 4 of five rows is deleted, min(4, 3) selects row
    // 3, the new last one. A refused deletion leaves the row as it was.
    if (row >= 0 && table.rowCount() > 0)
        table.setCurrentCell(std::min(row, table.rowCount() - 1), 0);
}

void CLuDlgLinetypeManager::nameClicked(QTableWidgetItem*)
{
    if (!currentNameCell())
        return;
    // A click takes the record even while the details are hidden, and remembers the name before an
    // edit in the cell begins.
    m_pLinetype = currentId().openAs<OdDbLinetypeTableRecord>(OdDb::kForWrite);
    m_strOldName = currentNameCell()->text();
}

bool CLuDlgLinetypeManager::renameHeld(const QString& name)
{
    OdDbLinetypeTableRecord* record = heldRecord();
    if (!record)
        return false;
    // setName reports a refused name by throwing; the callers need only a yes or no to fall back
    // on m_strOldName.
    try {
        record->setName(name);
        return true;
    } catch (const OdError&) {
        return false;
    }
}

void CLuDlgLinetypeManager::setNewName(QTableWidgetItem* item)
{
    QTableWidget& table = *ui->tableWidget;
    // itemChanged comes for description cells too, for instance from descriptionLineEdited; only
    // the name column is handled here.
    if (!item || table.currentRow() < 0 || item->tableWidget() != &table || item->column() != 0)
        return;
    // The setText below would otherwise send itemChanged and call this method again.
    const QSignalBlocker quiet(table);
    OdDbLinetypeTableRecord* record = heldRecord();
    QString name = item->text();
    // The cell already holds the new text and finds itself, so only a second match means that the
    // name is taken. The match ignores case: "dashed" collides with "DASHED".
    if (name.isEmpty() || table.findItems(name, Qt::MatchFixedString).size() > 1)
        name = m_strOldName;
    // A name that fell back on the record's own needs no renaming, and the comparison skips it.
    if (record && name.compare(record->getName(), Qt::CaseInsensitive) != 0 && !renameHeld(name))
        name = m_strOldName;
    item->setText(name);
    ui->nameLineEdit->setText(name);
    m_strOldName = name;
}

// Connected to textEdited, which typing sends and setText does not, so writing to the box below
// does not start this again.
void CLuDlgLinetypeManager::nameLineEdited(const QString& text)
{
    QTableWidgetItem* cell = currentNameCell();
    // An emptied box is let be, so that the user can clear it and type anew; the record keeps its
    // name meanwhile.
    if (!cell || text.isEmpty())
        return;
    // Called for its side effect: m_strOldName must belong to the current row before it is used
    // below.
    heldRecord();
    QString name = text;
    // Here the cell still holds the old name, so a single match is enough to refuse the typed one.
    if (!ui->tableWidget->findItems(name, Qt::MatchFixedString).isEmpty())
        name = m_strOldName;
    // Read before the cell changes, because setNewName also writes to this box, and setText moves
    // the cursor to the end.
    const int cursor = ui->nameLineEdit->cursorPosition();
    // The table's signals are live, so a changed text runs setNewName first, which renames the
    // record and updates m_strOldName. If it refuses the name, renameHeld below is refused as
    // well, and the old name returns.
    cell->setText(name);
    if (!renameHeld(name)) {
        name = m_strOldName;
        const QSignalBlocker quiet(ui->tableWidget);
        cell->setText(name);
    }
    ui->nameLineEdit->setText(name);
    // The name that came back may be shorter than the typed one, so the position is limited to its
    // length.
    ui->nameLineEdit->setCursorPosition(std::min(cursor, static_cast<int>(name.size())));
}

void CLuDlgLinetypeManager::descriptionLineEdited(const QString& text)
{
    const int row = ui->tableWidget->currentRow();
    if (row < 0)
        return;
    if (QTableWidgetItem* cell = ui->tableWidget->item(row, 1))
        cell->setText(text);
    // The record follows each keystroke, so the description is stored without waiting for OK.
    if (OdDbLinetypeTableRecord* record = heldRecord())
        record->setComments(text);
}
