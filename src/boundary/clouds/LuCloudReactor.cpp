/*
 * Listens to one drawing's database and acts on block references that carry a cloud record. When a
 * reference is appended whose block already has another user, it is given a cloned block; when one
 * is modified, the entities of its block are moved to its layer. Both callbacks receive const
 * objects, so what they change is reopened by id for writing. The constructor and destructor pair
 * the registration, so the database has to outlive this object.
 */
#include "boundary/clouds/LuCloudReactor.h"

#include "boundary/clouds/LuCloudRecord.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbCurve.h"

namespace {

/// The reference, when the object is a cloud that was made a block.
const OdDbBlockReference* cloudReference(const OdDbObject* object)
{
    const auto* reference = dynamic_cast<const OdDbBlockReference*>(object);
    return reference && !reference->isErased() && CLuCloudRecord::isMarked(reference) ? reference : nullptr;
}

} // namespace

CLuCloudReactor::CLuCloudReactor(CLuDatabase* database) : m_pDb(database)
{
    if (m_pDb)
        m_pDb->addReactor(this);
}

CLuCloudReactor::~CLuCloudReactor()
{
    if (m_pDb)
        m_pDb->removeReactor(this);
}

void CLuCloudReactor::objectAppended(const OdDbDatabase* database, const OdDbObject* object)
{
    const OdDbBlockReference* reference = cloudReference(object);
    if (!reference)
        return;
    const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject());
    if (!block)
        return;
    // One user means that the block already belongs to this reference alone, so nothing is cloned.
    // Two or more mean that it is shared.
    OdDbObjectIdArray users;
    block->getBlockReferenceIds(users, true);
    if (users.size() <= 1)
        return;

    // A copy: it gets a block of its own, with copies of the entities.
    const OdDbSymbolTablePtr blocks = database->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    const OdDbBlockTableRecordPtr own = OdDbBlockTableRecord::createObject();
    // A name that starts with an asterisk makes the block anonymous; the block table completes it
    // with a number, so repeated copies do not collide.
    own->setName("*U");
    const OdDbObjectId ownId = blocks->add(own);
    for (OdDbObjectIteratorPtr entity = block->newIterator(); !entity->done(); entity->step()) {
        OdDbIdMapping mapping;
        entity->objectId().database()->deepCloneObjects({entity->objectId()}, ownId, mapping);
    }
    const OdDbBlockReferencePtr copy = reference->objectId().safeOpenObject(OdDb::kForWrite);
    copy->setBlockTableRecord(ownId);
}

void CLuCloudReactor::objectModified(const OdDbDatabase*, const OdDbObject* object)
{
    const OdDbBlockReference* reference = cloudReference(object);
    if (!reference)
        return;
    const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject());
    if (!block)
        return;
    const OdDbObjectId layer = reference->layerId();
    for (OdDbObjectIteratorPtr iterator = block->newIterator(); !iterator->done(); iterator->step()) {
        const OdDbEntityPtr entity = OdDbEntity::cast(iterator->objectId().openObject(OdDb::kForWrite));
        // Entities already on the layer are skipped, so a second notice for the same reference
        // finds nothing left to set.
        if (entity && entity->layerId() != layer)
            entity->setLayer(layer, OdDbCurve::cast(entity) != nullptr);
    }
}
