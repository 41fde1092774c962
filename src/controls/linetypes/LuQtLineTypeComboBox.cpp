/*
 * Fills the linetype lists from the drawing's linetype table and passes a choice on to the derived
 * class. Update rebuilds the rows and selects the one that shownValue derives from OnGetActive and
 * the objects of GetIdArray. A change of the current index reaches on_item_activated, which writes
 * through OnSetLinetype or, for "Other...", has the linetype manager run first.
 * m_currentLinetypeId and m_nCurrentIndex carry the last choice from one rebuild to the next.
 * Because a change of index counts as a choice, code that merely refills the list has to block
 * signals meanwhile.
 */
#include "controls/linetypes/LuQtLineTypeComboBox.h"

#include "controls/LuConstraintDimensions.h"
#include "controls/LuItemIds.h"
#include "controls/LuModelessOperation.h"
#include "controls/linetypes/LuLinetypeSample.h"
#include "dialogs/linetypes/LuDlgLinetypeManager.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/units/LuLinetypeNames.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTable.h"
#include "widgets/combos/LuDialogForList.h"

#include <QScopedValueRollback>

// Not an owner: runLinetypeManager points it at a dialog on its own stack and restores the former
// value before that dialog is destroyed.
CLuDlgLinetypeManager* _pLineTypeManagerDialog = nullptr;

namespace {

/// Room for the end of a description beside the name.
constexpr int kDescriptionLength = 14;
// One more than the longest description, so that even a full one keeps a space between itself and
// the name.
constexpr int kDescriptionField = 15;

/// The linetype that a layer shows where the user works: on a sheet, with the viewport's override.
OdDbObjectId layerLinetype(const CLuDatabase& database, OdDbObjectId layer)
{
    // An id that opens as no layer gives a null linetype, which entryText turns into an empty
    // description.
    const auto record = layer.openAs<OdDbLayerTableRecord>();
    if (!record)
        return {};
    return database.IsModelLayoutActive() ? record->linetypeObjectId()
                                          : record->linetypeObjectId(database.activeViewportId());
}

/// The toolbar box's write: the linetype to the objects, or with none to the drawing's current linetype unless the box
/// must leave that alone.
void writeLinetype(CLuDatabase* database, const OdDbObjectIdArray& ids, bool selectionOnly, OdDbObjectId linetype)
{
    // Declared before the loop so that it spans all the writes of one choice, the objects' as well
    // as the setting's.
    const CLuControlTransaction transaction(database);
    for (const OdDbObjectId id : ids) {
        const auto entity = id.openAs<OdDbEntity>(OdDb::kForWrite);
        if (entity && !isConstraintDimension(*entity))
            entity->setLinetype(linetype, true);
    }
    // Tests the ids, not what was written: a selection of nothing but constraints changes neither
    // an object nor CELTYPE.
    if (ids.empty() && !selectionOnly && database)
        database->set(OdVar::CELTYPE, linetype);
}

} // namespace

CLuQtLineTypeComboBoxBase::CLuQtLineTypeComboBoxBase(QWidget* parent, CLuDatabase* database, bool currentSetting)
    : CLuDrawingComboBox(parent, database, currentSetting)
{
    // This signal also comes when code changes the index, not just the user, hence the
    // CLuBlockedSignals wherever the list is rebuilt.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuQtLineTypeComboBoxBase::on_item_activated);
    setToolTip(tr("LineStyle Control"));
}

// The last choice wins over the drawing's setting until headerSysVarChanged or DatabaseDetached
// forgets it.
OdDbObjectId CLuQtLineTypeComboBoxBase::OnGetActive()
{
    const CLuDatabase* database = GetLuDatabase();
    if (!database)
        return {};
    return m_currentLinetypeId ? m_currentLinetypeId : database->get(OdVar::CELTYPE);
}

OdDbObjectId CLuQtLineTypeComboBoxBase::GetEntityLineType(OdDbEntity* entity)
{
    return entity->linetypeId();
}

QString CLuQtLineTypeComboBoxBase::returnDisplayString(OdDbObjectId linetype)
{
    return CLuUtils::LineTypeToDisplayString(linetype);
}

// Starts from OnGetActive and the current layer, then lets the objects decide. The first object
// replaces both values, and the first one that differs ends the search: ByLayer, ByLayer, Dashed
// gives varies at the third. The layer stays that of the first object. It needs a database, which
// Update has checked before calling.
CLuQtLineTypeComboBoxBase::Shown CLuQtLineTypeComboBoxBase::shownValue()
{
    const CLuDatabase* database = GetLuDatabase();
    Shown shown{OnGetActive(), database->get(OdVar::CLAYER)};
    // A null value skips the objects altogether. Update then finds no matching row and falls back
    // to m_nCurrentIndex, which is how a picker that keeps its choice in the list shows it.
    if (!shown.linetype)
        return shown;
    const OdDbObjectIdArray& ids = GetIdArray();
    for (int position = 0; position < ids.size(); ++position) {
        const auto entity = ids[position].openAs<OdDbEntity>();
        if (!entity)
            continue;
        // One constraint is enough for *VARIES*, whatever the other objects have.
        if (isConstraintDimension(*entity)) {
            shown.varies = true;
            break;
        }
        const OdDbObjectId linetype = GetEntityLineType(entity.get());
        if (position == 0) {
            shown.linetype = linetype;
            shown.layer = entity->layerId();
        } else if (linetype != shown.linetype) {
            shown.varies = true;
            break;
        }
    }
    return shown;
}

// Example: for the name "Dashed" and the comment "Dashed __ __ __", removing the name and one
// leading space leaves "__ __ __", 8 characters, which are padded on the left to 15. A description
// of 20 characters loses its first 6 and gets one space in front.
QString CLuQtLineTypeComboBoxBase::entryText(const CLuDatabase& database, const OdDbLinetypeTableRecord& record,
                                             OdDbObjectId layer)
{
    const QString name = returnDisplayString(record.objectId());
    QString description = record.comments();
    // ByLayer says what the layer's own linetype looks like.
    if (record.objectId() == database.getLinetypeByLayerId()) {
        const auto layerOwn = layerLinetype(database, layer).openAs<OdDbLinetypeTableRecord>();
        description = layerOwn ? QString(layerOwn->comments()) : QString();
    }
    if (description.isEmpty())
        return name;
    // Removes every occurrence of the name, not just a leading one.
    description.remove(name, Qt::CaseInsensitive);
    if (description.startsWith(u' '))
        description.remove(0, 1);
    if (description.size() > kDescriptionLength)
        description = description.right(kDescriptionLength);
    // The name is joined on after the formatting, so a percent sign in it is never taken for a
    // placeholder.
    return name + QString("%1").arg(description, kDescriptionField, u' ');
}

void CLuQtLineTypeComboBoxBase::Update()
{
    {
        // Emptying the list changes the current index, which would otherwise arrive in
        // on_item_activated as a choice.
        const CLuBlockedSignals blocked(this);
        clear();
    }
    CLuDatabase* database = GetLuDatabase();
    // A hidden box stays empty and keeps its m_invalid flag as it was, since the flag is cleared
    // only at the end of a complete rebuild.
    if (!database || !isVisible())
        return;
    const auto table = database->getLinetypeTableId().openAs<OdDbLinetypeTable>();
    if (!table)
        return;

    const CLuBlockedSignals blocked(this);
    const Shown shown = shownValue();
    int found = -1;
    if (m_bShowCustomText)
        addItem(QStringLiteral(" "));
    int position = 0;
    // The position counts skipped records too, so it is the place in the table and not the row in
    // the list.
    for (auto records = table->newIterator(); !records->done(); records->step(), ++position) {
        const OdDbSymbolTableRecordPtr record = records->getRecord();
        const auto* linetype = OdDbLinetypeTableRecord::cast(record).get();
        if (!linetype || linetype->isDependent() || (position < 2 && !m_bShowByBlockByLayer))
            continue;
        addItem(entryText(*database, *linetype, shown.layer), itemDataOf(linetype->objectId()));
        if (linetype->objectId() == shown.linetype)
            found = count() - 1;
    }
    if (m_bShowOther)
        addItem(tr("Other..."));
    if (shown.varies) {
        // "Other..." has to stay last, because isOtherIndex knows it by its place. With 5 rows and
        // "Other..." at 4, *VARIES* goes in at 4 and "Other..." moves to 5.
        const int at = m_bShowOther ? count() - 1 : count();
        insertItem(at, GetVARIESString());
        found = at;
    }

    // Without a match the row chosen last is tried again. If the list has become too short for it,
    // nothing is selected and the remembered linetype is cleared.
    const int selected = found >= 0 ? found : m_nCurrentIndex;
    m_currentLinetypeId = selected < count() ? idOfItemData(itemData(selected)) : OdDbObjectId();
    setCurrentIndex(selected < count() ? selected : -1);
    m_invalid = false;
}

void CLuQtLineTypeComboBoxBase::headerSysVarChanged(const OdDbDatabase*, const OdString& name)
{
    // The remembered choice must go, or the base OnGetActive would go on returning it in place of
    // the new setting.
    if (name == QLatin1String("CELTYPE")) {
        m_currentLinetypeId = {};
        // The current layer matters only to the rows' texts: without selected objects, ByLayer is
        // described by that layer's linetype.
        Invalidate();
    } else if (name == QLatin1String("CLAYER")) {
        Invalidate();
    }
}

void CLuQtLineTypeComboBoxBase::objectModified(const OdDbDatabase* database, const OdDbObject* object)
{
    if (!IsValid())
        return;
    CLuUIControl::objectModified(database, object);
    if (object->isKindOf(OdDbLinetypeTable::desc()) || object->isKindOf(OdDbLayerTableRecord::desc()))
        Invalidate();
}

void CLuQtLineTypeComboBoxBase::DatabaseDetached(CLuDocument* document, CLuDatabase* database)
{
    CLuDrawingComboBox::DatabaseDetached(document, database);
    if (database && m_currentLinetypeId.database() == database)
        m_currentLinetypeId = {};
}

bool CLuQtLineTypeComboBoxBase::event(QEvent* event)
{
    // While the manager runs, activating the box's window brings the manager forward, and the base
    // class does not see the event.
    if (event->type() == QEvent::WindowActivate && _pLineTypeManagerDialog && _pLineTypeManagerDialog->isVisible()) {
        _pLineTypeManagerDialog->activateWindow();
        return false;
    }
    return CLuQtComboBox::event(event);
}

void CLuQtLineTypeComboBoxBase::on_item_activated(int index)
{
    // The manager opens once the list has handled the key or click that chose "Other...", so that the list may go
    // while the manager runs.
    if (isOtherIndex(index)) {
        CLuDialogForList::later(*this, [this](CLuDialogForList& run) { runLinetypeManager(run); });
        return;
    }
    const CLuModelessOperation operation("LINETYPE_VALUE");
    ValueModified();
    {
        const CLuBlockedSignals blocked(this);
        // A row without an id writes nothing and leaves the remembered choice alone. The members
        // are set after the write, because a change of CELTYPE makes headerSysVarChanged clear
        // m_currentLinetypeId.
        if (const OdDbObjectId linetype = idOfItemData(itemData(index))) {
            OnSetLinetype(linetype);
            m_currentLinetypeId = linetype;
            m_nCurrentIndex = index;
        }
    }
    Invalidate();
}

void CLuQtLineTypeComboBoxBase::runLinetypeManager(CLuDialogForList& run)
{
    const CLuModelessOperation operation("LINETYPE_VALUE");
    ValueModified();
    // Taken before the dialog runs, because the box may be destroyed meanwhile. From exec until
    // listAlive has answered, no member of the box may be touched; the code between uses locals
    // and a static function only.
    const Writer writeWithoutTheList = detachedWriter();
    CLuDlgLinetypeManager manager(GetLuDatabase(), CLuDlgLinetypeManager::displayDetailsPreference(),
                                  m_bShowByBlockByLayer, GetLuSystemServices()->GetMainWindow());
    int result = 0;
    {
        const QScopedValueRollback running(_pLineTypeManagerDialog, &manager);
        result = run.exec(manager);
    }
    CLuDlgLinetypeManager::setDisplayDetailsPreference(manager.getDisplayDetails());
    const OdDbObjectId chosen = result == QDialog::Accepted ? manager.m_selectedId : OdDbObjectId();
    if (!run.listAlive()) {
        if (chosen && writeWithoutTheList)
            writeWithoutTheList(chosen);
        return;
    }

    // Cancelled, nothing is written: the objects keep what they had, even a linetype that the list does not show.
    Update();
    // The linetype is written directly below; without the block, setCurrentIndex would write it
    // again through on_item_activated.
    const CLuBlockedSignals blocked(this);
    int index = -1;
    if (chosen) {
        index = findData(itemDataOf(chosen));
        OnSetLinetype(chosen);
        m_currentLinetypeId = chosen;
        Invalidate();
    } else {
        index = findData(itemDataOf(m_currentLinetypeId));
    }
    if (index >= 0) {
        m_nCurrentIndex = index;
        setCurrentIndex(index);
    }
}

QPixmap CLuQtLineTypeComboBoxBase::createIconFromRecord(OdDbObjectId linetype) const
{
    return LuLinetypeSample::picture(linetype.openAs<OdDbLinetypeTableRecord>().get(), height());
}

OdDbLinetypeTableRecordPtr CLuQtLineTypeComboBoxBase::getLinetypeTableRecord() const
{
    const int index = currentIndex();
    const OdDbObjectId linetype =
        index < 0 || isOtherIndex(index) ? m_currentLinetypeId : idOfItemData(itemData(index));
    return linetype.openAs<OdDbLinetypeTableRecord>();
}

void CLuQtLineTypeComboBoxBase::setCurrentValue(OdDbObjectId linetype)
{
    if (!linetype)
        return;
    if (const auto record = linetype.openAs<OdDbLinetypeTableRecord>()) {
        if (const int index = findText(record->getName(), Qt::MatchExactly | Qt::MatchCaseSensitive); index >= 0)
            setCurrentIndex(index);
    }
    // Kept even when no row matched, so that the base OnGetActive returns it at the next rebuild.
    m_currentLinetypeId = linetype;
}

// The toolbar box

CLuQtLineTypeComboBox::CLuQtLineTypeComboBox(QWidget* parent, CLuDatabase* database, bool currentSetting)
    : CLuQtLineTypeComboBoxBase(parent, database, currentSetting)
{
    // The base constructor connected on_item_activated first, and Qt calls slots in the order of
    // connection, so the choice is handled before onSetFocus.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuQtLineTypeComboBox::onSetFocus);
}

OdDbObjectId CLuQtLineTypeComboBox::OnGetActive()
{
    const CLuDatabase* database = GetLuDatabase();
    if (!database)
        return {};
    // Only a box limited to the selection prefers its last choice; otherwise the drawing's setting
    // is read afresh each time.
    if (m_selectionOnly && m_currentLinetypeId)
        return m_currentLinetypeId;
    return database->get(OdVar::CELTYPE);
}

void CLuQtLineTypeComboBox::OnSetLinetype(OdDbObjectId linetype)
{
    writeLinetype(GetLuDatabase(), GetIdArray(), m_selectionOnly, linetype);
}

// The function captures copies and not the box, which no longer exists when it is called.
CLuQtLineTypeComboBoxBase::Writer CLuQtLineTypeComboBox::detachedWriter()
{
    const CLuDatabasePtr database = GetLuDatabase();
    return [database, selectionOnly = m_selectionOnly](OdDbObjectId linetype) {
        // The user has gone on to another drawing: this one's objects and setting are not what they look at now.
        const CLuDocument* document = ACTIVE_DOCUMENT();
        if (!database || !document || document->GetDatabase() != database.get())
            return;
        const CLuSelectionSet* selection = document->GetSelectionSet();
        writeLinetype(database.get(), selection ? selection->GetIds() : OdDbObjectIdArray(), selectionOnly, linetype);
    };
}

// The dimension style's linetypes

void CLuQtLineTypeDimComboBox::OnSetLinetype(OdDbObjectId linetype)
{
    if (!GetLuDatabase() || !m_pfnGetDimStyle)
        return;
    const OdDbDimStyleTableRecordPtr style = m_pfnGetDimStyle();
    if (!style)
        return;
    // The style is open for writing only around the one change, and a kind outside the three
    // changes nothing.
    style->upgradeOpen();
    switch (m_nLinetypeKind) {
    case kDimensionLine:
        style->setDimltype(linetype);
        break;
    case kFirstExtensionLine:
        style->setDimltex1(linetype);
        break;
    case kSecondExtensionLine:
        style->setDimltex2(linetype);
        break;
    default:
        break;
    }
    style->downgradeOpen();
}

// GetIdArray is empty here, so shownValue has no objects to look at and this value stands.
OdDbObjectId CLuQtLineTypeDimComboBox::OnGetActive()
{
    if (!GetLuDatabase() || !m_pfnGetDimStyle)
        return {};
    const OdDbDimStyleTableRecordPtr style = m_pfnGetDimStyle();
    if (!style)
        return {};
    switch (m_nLinetypeKind) {
    case kDimensionLine:
        return style->dimltype();
    case kFirstExtensionLine:
        return style->dimltex1();
    case kSecondExtensionLine:
        return style->dimltex2();
    default:
        return {};
    }
}
