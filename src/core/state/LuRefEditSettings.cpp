/*
 * Keeps the books of an in-place edit. AppendToMap pairs each editable copy with its source in the
 * block, and that pairing decides how later events are sorted: an entity whose handle is in the
 * map counts as the block's, any other as the drawing's own or as made during the edit.
 * AppendObject, ObjectErased, ObjectModified and ObjectUnAppended then update the id sets, and the
 * first two also the working set when there is one. A copy must therefore be in the map before its
 * events arrive, or it is taken for an entity from outside the block.
 */
#include "core/state/LuRefEditSettings.h"

#include "kernel/documents/LuFileData.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"

#include <QCoreApplication>
#include <QToolBar>

namespace {

bool isEntity(const OdDbObject* object)
{
    return object && object->isKindOf(OdDbEntity::desc());
}

/// Whether the object is a reference that shows the block being edited, at any depth.
bool isSelfReference(const OdDbObject& object)
{
    const auto* reference = dynamic_cast<const OdDbBlockReference*>(&object);
    if (!reference || !object.database())
        return false;
    // REFEDITNAME of the object's own database names the edited block, so the test depends on that
    // variable and not on m_block.
    const OdDbObjectId edited =
        object.database()->findRecord(OdDb::Table::Block, object.database()->get(OdVar::REFEDITNAME));
    const auto shown = reference->blockTableRecord().openAs<OdDbBlockTableRecord>();
    // Without an edited block, or when the reference's own block cannot be opened, the object does
    // not count as a self reference.
    return edited && shown && shown->shows(edited);
}

} // namespace

void CLuRefEditSettings::SetBEditModified(bool modified)
{
    if (m_blockEditStarted)
        m_blockEditModified = modified;
}

void CLuRefEditSettings::AppendToMap(const OdDbObjectId& copyId, const OdDbObjectId& blockId, bool isEntity)
{
    m_sourceOfCopy[copyId.getHandle()] = blockId.getHandle();
    (isEntity ? m_clonedEntities : m_clonedObjects).insert(copyId);
}

// Drops the pairing alone. The id stays in the cloned sets, but from now on IsFromBlock denies it
// and events treat it as not from the block.
void CLuRefEditSettings::RemoveFromMap(const OdDbObjectId& copyId)
{
    m_sourceOfCopy.erase(copyId.getHandle());
}

bool CLuRefEditSettings::IsFromBlock(const OdDbObjectId& id) const
{
    return m_sourceOfCopy.contains(id.getHandle());
}

OdDbHandle CLuRefEditSettings::GetBlockHandle(const OdDbHandle& copyHandle) const
{
    const auto found = m_sourceOfCopy.find(copyHandle);
    return found == m_sourceOfCopy.end() ? OdDbHandle() : found->second;
}

OdDbHandle CLuRefEditSettings::GetModelHandle(const OdDbHandle& blockHandle) const
{
    // The map is keyed by copy, so the way back is a search through all of it. If several copies
    // share a source, the one with the lowest handle is returned.
    for (const auto& [copy, source] : m_sourceOfCopy) {
        if (source == blockHandle)
            return copy;
    }
    return {};
}

void CLuRefEditSettings::AppendObject(const OdDbObject* object, bool isNew)
{
    if (!isEntity(object) || object->isKindOf(OdDbViewport::desc()))
        return;
    if (isSelfReference(*object)) {
        GetLuSystemServices()->WriteMessage(
            '\n' + QCoreApplication::translate("CLuRefEditSettings", "Self reference detected") + '\n');
        return;
    }
    // Entities with another owner are ignored, so SetSpace has to come before the first append
    // that should count.
    if (object->ownerId() != m_space)
        return;

    const OdDbObjectId id = object->objectId();
    addToWorkingSet(id);
    // Nothing is ever taken out of m_created, so an entity that is erased and later restored is
    // still known as made during the edit.
    if (isNew)
        m_created.insert(id);
    if (IsFromBlock(id)) {
        // A copy that had been taken out of the set and is added again no longer counts as
        // removed.
        m_removedBlockEntities.erase(id);
        return;
    }
    m_nonBlockEntitiesInSet.insert(id);
    // This asks m_created and not isNew: an entity made during the edit, removed from the set and
    // added again with isNew false still counts as new.
    if (m_created.contains(id))
        m_newEntitiesInSet.insert(id);
}

void CLuRefEditSettings::ObjectErased(const OdDbObject* object, bool erasing)
{
    if (!isEntity(object))
        return;
    const OdDbObjectId id = object->objectId();
    if (erasing) {
        // Listed here are entities that the edit neither copied nor made. Erased copies go to
        // m_removedBlockEntities by way of RemoveObject.
        if (!IsFromBlock(id) && !m_created.contains(id))
            m_erasedModelEntities.insert(id);
        RemoveObject(id);
    } else if (IsFromBlock(id)) {
        // The erasing is being undone, so what RemoveObject recorded for a copy is reversed. This
        // works because the pairing outlives the erasing.
        m_removedBlockEntities.erase(id);
        addToWorkingSet(id);
    } else if (m_created.contains(id)) {
        m_newEntitiesInSet.insert(id);
        m_nonBlockEntitiesInSet.insert(id);
        addToWorkingSet(id);
    } else {
        m_erasedModelEntities.erase(id);
    }
}

void CLuRefEditSettings::RemoveObject(const OdDbObjectId& id)
{
    if (IsFromBlock(id)) {
        // The copy stays in the map, so that it is recognised when it comes back.
        m_removedBlockEntities.insert(id);
    } else {
        m_newEntitiesInSet.erase(id);
        m_nonBlockEntitiesInSet.erase(id);
    }
    if (m_workingSet)
        m_workingSet->RemoveIds({id});
}

void CLuRefEditSettings::ObjectModified(const OdDbObject* object)
{
    if (isEntity(object) && IsFromBlock(object->objectId()))
        m_modifiedBlockEntities.insert(object->objectId());
}

void CLuRefEditSettings::ObjectUnAppended(const OdDbObject* object)
{
    if (isEntity(object))
        m_newEntitiesInSet.erase(object->objectId());
}

void CLuRefEditSettings::UpdateOnClose()
{
    // The pairings and the other sets are kept, so later changes to the same copies are recorded
    // afresh.
    m_removedBlockEntities.clear();
    m_modifiedBlockEntities.clear();
}

void CLuRefEditSettings::LockXRef(bool lock)
{
    if (!lock)
        return SetLockedFile({});
    const auto block = m_xrefBlock.openAs<OdDbBlockTableRecord>();
    // If the block cannot be opened or has no drawing attached, nothing is called and a lock
    // already held stays as it is.
    if (const OdDbDatabase* drawing = block ? block->xrefDatabase() : nullptr)
        SetLockedFile(drawing->getFilename());
}

void CLuRefEditSettings::SetLockedFile(const CLuString& path)
{
    // The old file is let go before the new one is locked, and the member is null in between, so
    // an empty path leaves no file behind.
    if (m_lockedFile)
        std::exchange(m_lockedFile, nullptr)->Lock(false);
    if (path.isEmpty())
        return;
    m_lockedFile = CLuFileData::Create(path);
    m_lockedFile->Lock(true);
}

CLuString CLuRefEditSettings::GetLockedFile() const
{
    return m_lockedFile && m_lockedFile->IsLocked() ? m_lockedFile->GetFilePath() : CLuString();
}

void CLuRefEditSettings::SetViewportSnapShot(const CLuView* view)
{
    if (!view)
        return;
    m_snapshot.InitializeFromView(view);
    // A stored m_ucs is also the sign that a snapshot exists: NeedViewportRestore and RestoreView
    // go by it.
    m_ucs = view->queryX<OdAbstractViewPE>()->ucs(view);
}

void CLuRefEditSettings::RestoreView(CLuView* view) const
{
    if (!view || !m_ucs)
        return;
    view->queryX<OdAbstractViewPE>()->setUcs(view, *m_ucs);
    m_snapshot.ApplyToView(view);
}

void CLuRefEditSettings::ShowRefEditToolbar(bool)
{
    const QWidget* window = GetLuSystemServices()->GetMainWindow();
    if (QToolBar* toolbar = window ? window->findChild<QToolBar*>("ID_TbEditReferences") : nullptr)
        toolbar->show();
}

OdDbObjectIdArray CLuRefEditSettings::toArray(const IdSet& ids)
{
    OdDbObjectIdArray array;
    for (const OdDbObjectId id : ids)
        array.append(id);
    return array;
}

void CLuRefEditSettings::addToWorkingSet(OdDbObjectId id)
{
    if (m_workingSet)
        m_workingSet->AddIds({id});
}
