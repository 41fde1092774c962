/*
 * Fills a list with the drawing's linetypes and turns a change of the current row into a linetype
 * change on the control's objects, or on CELTYPE when there are none. Showing the list or a
 * relevant change in the database only marks it invalid; the next paint then calls Update, which
 * refills it. Because a pick is recognised by the currentRowChanged signal, code here that moves
 * the current row itself must block the list's signals first. A stored linetype takes precedence
 * over CELTYPE until that variable changes.
 */
#include "dyninput/headsup/LuQtLineTypeListWidgetBase.h"

#include "controls/linetypes/LuLinetypeSample.h"
#include "dialogs/linetypes/LuDlgLinetypeManager.h"
#include "dyninput/headsup/LuHeadsUpLists.h"
#include "dyninput/headsup/LuHeadsUpSettings.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/units/LuLinetypeNames.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/variables/OdVar.h"

#include <QMenu>
#include <QTimer>

using namespace LuHeadsUpLists;

namespace {

constexpr char kOperation[] = "LINETYPE_VALUE";
constexpr int kIdRole = Qt::UserRole;
constexpr int kDescriptionWidth = 15;

OdDbObjectId idOf(const QListWidgetItem* row)
{
    // A missing row gives a null id, and so do the "*VARIES*" and "Other..." rows, which are added
    // without this data.
    return row ? row->data(kIdRole).value<OdDbObjectId>() : OdDbObjectId();
}

} // namespace

CLuQtLineTypeListWidgetBase::CLuQtLineTypeListWidgetBase(QWidget* parent, CLuDatabase* database, bool applyToCurrent,
                                                         QMenu* menu)
    : QListWidget(parent), CLuUIControl(database, applyToCurrent), m_menu(menu)
{
    setToolTip(tr("LineStyle Control"));
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setMouseTracking(true);
    setStyleSheet(LuHeadsUpSettings::listStyleSheet());
    connect(this, &QListWidget::currentRowChanged, this, &CLuQtLineTypeListWidgetBase::on_item_activated);
    // The model is an object of its own, so this still runs for inserted rows while fillList
    // blocks the list's signals.
    connect(model(), &QAbstractItemModel::rowsInserted, this, &CLuQtLineTypeListWidgetBase::UpdateMenuSize);
}

QString CLuQtLineTypeListWidgetBase::returnDisplayString(OdDbObjectId linetype)
{
    return CLuUtils::LineTypeToDisplayString(linetype);
}

OdDbObjectId CLuQtLineTypeListWidgetBase::OnGetActive()
{
    const CLuDatabase* database = GetLuDatabase();
    if (!database)
        return {};
    return m_storedValue ? m_storedValue : database->get(OdVar::CELTYPE);
}

// Both arguments go in and out: with no objects they keep the caller's values, otherwise the first
// object replaces them. For linetypes A, A, B the first sets active to A and the third returns
// true. A dynamic constraint counts as varying at once, even when it is the only object.
bool CLuQtLineTypeListWidgetBase::selectionVaries(OdDbObjectId& active, OdDbObjectId& layer)
{
    const OdDbObjectIdArray& ids = GetIdArray();
    for (int index = 0; index < ids.size(); ++index) {
        const OdDbEntityPtr entity = ids[index].openAs<OdDbEntity>();
        if (!entity)
            continue;
        if (isDynamicConstraint(*entity))
            return true;
        if (index == 0) {
            active = entity->linetypeId();
            layer = entity->layerId();
        } else if (entity->linetypeId() != active) {
            return true;
        }
    }
    return false;
}

QString CLuQtLineTypeListWidgetBase::rowText(const OdDbLinetypeTableRecord& record, OdDbObjectId layer)
{
    const QString text = returnDisplayString(record.objectId());
    QString description = record.comments();
    // The ByLayer row shows the description of the layer's own linetype. Outside the model layout
    // it is looked up for the active viewport, since a layer can have another linetype there.
    if (record.objectId() == record.database()->getLinetypeByLayerId()) {
        description.clear();
        if (const OdDbLayerTableRecordPtr layerRecord = layer.openAs<OdDbLayerTableRecord>()) {
            const CLuDatabase* database = GetLuDatabase();
            const OdDbObjectId viewport =
                database && !database->IsModelLayoutActive() ? database->activeViewportId() : OdDbObjectId();
            if (const auto layerLinetype = layerRecord->linetypeObjectId(viewport).openAs<OdDbLinetypeTableRecord>())
                description = layerLinetype->comments();
        }
    }
    if (description.isEmpty())
        return text;
    // The name already stands in front, so it is cut out of the description. What remains is
    // reduced to its last 14 characters and padded to 15, which leaves at least one space after
    // the name: 20 characters lose their first 6, and 5 characters get 10 spaces before them.
    description.remove(text, Qt::CaseInsensitive);
    if (description.startsWith(' '))
        description.remove(0, 1);
    return text + description.right(kDescriptionWidth - 1).rightJustified(kDescriptionWidth);
}

void CLuQtLineTypeListWidgetBase::fillList()
{
    {
        const QSignalBlocker quiet(this);
        clear();
    }
    CLuDatabase* database = GetLuDatabase();
    const OdDbSymbolTablePtr table =
        database ? database->getLinetypeTableId().openAs<OdDbSymbolTable>() : OdDbSymbolTablePtr();
    if (!table)
        return;

    const QSignalBlocker quiet(this);
    OdDbObjectId layer = database->get(OdVar::CLAYER);
    OdDbObjectId active = OnGetActive();
    const int fallback = m_lastPickedRow;
    const bool varies = active && selectionVaries(active, layer);
    if (varies)
        addItem(tr("*VARIES*"));

    int remembered = -1;
    int index = 0;
    for (auto it = table->newIterator(); !it->done(); it->step(), ++index) {
        const OdDbLinetypeTableRecordPtr record = it->getRecord();
        // The index counts table records, skipped ones included, and not list rows. The first two
        // are left out when ByBlock and ByLayer are not wanted; dependent records, which come from
        // external references, are left out as well.
        if (!record || record->isDependent() || (index < 2 && !m_includeByBlockByLayer))
            continue;
        auto* row = new QListWidgetItem(rowText(*record, layer), this);
        row->setToolTip(row->text());
        row->setData(kIdRole, QVariant::fromValue(record->objectId()));
        if (record->objectId() == active)
            remembered = this->row(row);
    }
    if (m_otherRow)
        addItem(tr("Other..."));

    // "*VARIES*" is row 0 when present. Otherwise the active linetype's row is taken, or the last
    // picked row if that linetype is not listed. The stored value follows the chosen row, so with
    // "*VARIES*" it becomes null and OnGetActive goes back to CELTYPE.
    const int chosen = varies ? 0 : (remembered >= 0 ? remembered : fallback);
    m_storedValue = idOf(item(chosen));
    setCurrentRow(chosen);
}

void CLuQtLineTypeListWidgetBase::Update()
{
    // A hidden list stays invalid, so the first paint after it is shown fills it.
    if (!isVisible())
        return;
    fillList();
    m_invalid = false;
}

void CLuQtLineTypeListWidgetBase::paintEvent(QPaintEvent* event)
{
    if (!IsValid())
        Update();
    QListWidget::paintEvent(event);
}

void CLuQtLineTypeListWidgetBase::showEvent(QShowEvent* event)
{
    Invalidate();
    // The theme may have changed since the last opening.
    if (const QString style = LuHeadsUpSettings::listStyleSheet(); style != styleSheet())
        setStyleSheet(style);
    QListWidget::showEvent(event);
}

void CLuQtLineTypeListWidgetBase::headerSysVarChanged(const OdDbDatabase*, const OdString& name)
{
    if (name == "CELTYPE") {
        // Without dropping the stored value, OnGetActive would go on returning it instead of the
        // new CELTYPE.
        m_storedValue = OdDbObjectId();
        Invalidate();
    } else if (name == "CLAYER") {
        // The ByLayer row's description depends on the current layer when nothing is selected.
        Invalidate();
    }
}

void CLuQtLineTypeListWidgetBase::objectModified(const OdDbDatabase* database, const OdDbObject* object)
{
    // An invalid list is refilled at the next paint anyway, so further notices add nothing.
    if (!IsValid())
        return;
    CLuUIControl::objectModified(database, object);
    if (object && object->objectId() == object->database()->getLinetypeTableId())
        Invalidate();
}

OdSmartPtr<OdDbLinetypeTableRecord> CLuQtLineTypeListWidgetBase::getLinetypeTableRecord()
{
    const int row = currentRow();
    const bool onOther = m_otherRow && row == count() - 1;
    // "Other..." is known only by being the last row, and has no linetype itself, so the stored
    // one answers for it.
    const OdDbObjectId id = row < 0 || onOther ? m_storedValue : idOf(item(row));
    return id.openAs<OdDbLinetypeTableRecord>();
}

void CLuQtLineTypeListWidgetBase::setCurrentValue(OdDbObjectId linetype)
{
    if (!linetype)
        return;
    m_storedValue = linetype;
    // Showing a value is not choosing one: nothing is applied.
    const QSignalBlocker quiet(this);
    // Row 0 is only a placeholder; the refill looks for the stored linetype's row, unless the
    // selected objects decide otherwise.
    setCurrentRow(0);
    Invalidate();
}

void CLuQtLineTypeListWidgetBase::OnSetLinetype(OdDbObjectId linetype)
{
    CLuDatabase* database = GetLuDatabase();
    const OdDbObjectIdArray& ids = GetIdArray();
    for (const OdDbObjectId id : ids) {
        const OdDbEntityPtr entity = id.openAs<OdDbEntity>(OdDb::kForWrite);
        // Objects that cannot be opened for writing and dynamic constraints are passed over, while
        // the rest still get the linetype.
        if (entity && !isDynamicConstraint(*entity))
            entity->setLinetype(linetype, true);
    }
    if (ids.empty() && !m_selectionOnly && database)
        database->set(OdVar::CELTYPE, linetype);
}

void CLuQtLineTypeListWidgetBase::on_item_activated(int row)
{
    if (row < 0)
        return;
    const bool other = m_otherRow && row == count() - 1;
    // The "*VARIES*" row stands for no linetype: choosing it changes nothing, and leaves no empty step to undo.
    if (!other && !idOf(item(row)))
        return;
    // The early returns come before this notice, so each announced start is followed by its end,
    // even when the dialog is cancelled.
    announce(kOperation, true);
    ValueModified();
    {
        // Row changes that happen while the pick is being applied must not count as further picks.
        const QSignalBlocker quiet(this);
        if (other) {
            CLuDlgLinetypeManager manager(GetLuDatabase(), CLuDlgLinetypeManager::displayDetailsPreference(),
                                          m_includeByBlockByLayer, GetLuSystemServices()->GetMainWindow());
            const bool accepted = manager.exec() == QDialog::Accepted;
            // The details setting is kept even when the dialog was cancelled.
            CLuDlgLinetypeManager::setDisplayDetailsPreference(manager.getDisplayDetails());
            if (accepted && manager.m_selectedId) {
                OnSetLinetype(manager.m_selectedId);
                m_storedValue = manager.m_selectedId;
            } else if (!accepted && m_storedValue) {
                // Cancelling applies the stored linetype again, if there is one; accepting without
                // a selected linetype changes nothing.
                OnSetLinetype(m_storedValue);
            }
        } else if (const OdDbObjectId linetype = idOf(item(row))) {
            OnSetLinetype(linetype);
            m_storedValue = linetype;
            m_lastPickedRow = row;
        }
        Invalidate();
    }
    announce(kOperation, false);
}

void CLuQtLineTypeListWidgetBase::UpdateMenuSize(const QModelIndex&, int, int)
{
    const int height = 21 * count();
    // Ten rows give 210 pixels; eleven would give 231 and are held at 220, where the list scrolls.
    setFixedHeight(height > 215 ? 220 : height);
    QTimer::singleShot(10, this, &CLuQtLineTypeListWidgetBase::resizeMenu);
}

void CLuQtLineTypeListWidgetBase::resizeMenu()
{
    // The menu may be destroyed before the timer fires; the QPointer is null then.
    if (m_menu)
        m_menu->resize(m_menu->width(), height() + 7);
}

void CLuQtLineTypeListWidgetBase::UpdateSize()
{
    if (!m_menu)
        return;
    const int rows = count();
    // Three rows get 52 pixels instead of 48. Twelve rows take 192, and from thirteen on the limit
    // of 200 holds.
    const int height = std::min(rows == 3 ? 52 : 16 * rows, 200);
    setFixedHeight(height);
    m_menu->resize(m_menu->width(), height + 7);
}

QPixmap CLuQtLineTypeListWidgetBase::createIconFromRecord(OdDbObjectId linetype) const
{
    return LuLinetypeSample::picture(linetype.openAs<OdDbLinetypeTableRecord>().get(), height());
}
