/*
 * Packs cloud entities into a block that a block reference shows in their place. convertToBlock
 * either makes an anonymous block, with a reference if none was given, or refills the block of the
 * given reference. In both cases defineBlock resolves the layer and linetype, clones the entities
 * into the block relative to the base point, and erases the originals. It also writes the resolved
 * ids back into the caller's data, which a new reference and the record attached at the end then
 * use.
 */
#include "boundary/clouds/LuCloudBase.h"
#include "boundary/clouds/LuCloudLinetype.h"
#include "kernel/documents/LuDocument.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"

namespace {

/// The entities of a block, erased ones left out.
OdDbObjectIdArray entitiesOf(const OdDbBlockTableRecord& block)
{
    OdDbObjectIdArray ids;
    for (OdDbObjectIteratorPtr entity = block.newIterator(); !entity->done(); entity->step())
        ids.append(entity->objectId());
    return ids;
}

OdDbObjectId layerNamed(OdDbDatabase& database, const CLuString& name)
{
    // Looking first leaves an existing layer with its own properties; a new one is given just its
    // name here.
    if (const OdDbObjectId existing = database.findRecord(OdDb::Table::Layer, name))
        return existing;
    const OdDbSymbolTablePtr layers = database.getLayerTableId().safeOpenObject(OdDb::kForWrite);
    const OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    return layers->add(layer);
}

} // namespace

void CLuCloudBase::convertToBlock(OdDbObjectIdArray ids, CLOUDLINE_COMMAND_DATA& data, OdGePoint3d basePoint,
                                  OdSmartPtr<OdDbBlockReference>& reference, bool newBlock)
{
    const OdSmartPtr<CLuDatabase> database = targetDatabase();
    if (ids.empty() || !database || (!newBlock && !reference))
        return;
    const OdGeMatrix3d toUser = database->GetWorldToUser();

    if (newBlock) {
        const OdDbSymbolTablePtr blocks = database->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        // This name asks for an anonymous block, which the database numbers itself.
        block->setName("*U");
        // The block joins the table before it is filled, because cloning needs its object id as
        // the new owner.
        const OdDbObjectId blockId = blocks->add(block);
        defineBlock(database, block, ids, toUser, data, basePoint);
        // A given reference is just pointed at the new block; its position and properties are not
        // set here.
        if (reference) {
            reference->setBlockTableRecord(blockId);
        } else {
            reference = OdDbBlockReference::createObject();
            reference->setDatabaseDefaults(database, true);
            reference->setBlockTableRecord(blockId);
            // Undoes the turn into user coordinates that the block's contents were given. The
            // position is set afterwards because this transform can move the reference too, and
            // basePoint is in world coordinates.
            odCheck(reference->transformBy(toUser.inverse()));
            reference->setPosition(basePoint);
            reference->setColor(data.m_color, true);
            if (!data.m_layerId.isNull())
                reference->setLayer(data.m_layerId, true);
            if (!data.m_linetypeId.isNull())
                reference->setLinetype(data.m_linetypeId, true);
            reference->setLineWeight(static_cast<OdDb::LineWeight>(data.m_nLineWeight), true);
            database->AppendToActiveBlock(reference);
        }
    } else {
        const OdDbBlockTableRecordPtr block = reference->blockTableRecord().safeOpenObject(OdDb::kForWrite);
        // Listed before the clones arrive, so that the erasing below takes the former contents and
        // not the new ones.
        const OdDbObjectIdArray old = entitiesOf(*block);
        defineBlock(database, block, ids, toUser, data, basePoint);
        for (const OdDbObjectId& id : old)
            if (const OdDbObjectPtr entity = id.openObject(OdDb::kForWrite))
                entity->erase(true);
    }
    attachXdata(reference, data);
}

void CLuCloudBase::defineBlock(OdSmartPtr<CLuDatabase> database, OdSmartPtr<OdDbBlockTableRecord> block,
                               OdDbObjectIdArray ids, const OdGeMatrix3d& toUser, CLOUDLINE_COMMAND_DATA& data,
                               OdGePoint3d basePoint)
{
    data.m_layerId = layerNamed(*database, data.m_strLayer);
    const CLuCloudLinetype linetype = CLuCloudLinetype::find(*database, data.m_strLinetype);
    // Without a loaded linetype, the id already in data stays.
    if (linetype.loaded)
        data.m_linetypeId = linetype.id;

    // World points go to user coordinates, then shift so that the base point becomes the origin.
    // With user axes equal to world axes and base point (5,0,0), a point at (7,1,0) lands at
    // (2,1,0), and a reference placed at (5,0,0) shows it at (7,1,0) again.
    const OdGeMatrix3d toBlock = OdGeMatrix3d::translation(-(toUser * basePoint).asVector()) * toUser;
    block->setOrigin(OdGePoint3d::kOrigin);
    // Equal scale on the three axes keeps the arcs circular.
    block->setBlockScaling(OdDbBlockTableRecord::kUniform);

    OdDbTransaction transaction(database);
    for (const OdDbObjectId& id : ids) {
        try {
            const OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite));
            if (!entity)
                continue;
            // Colour index 0 means ByBlock. These properties are set before cloning so that the
            // clones take their look from the reference, whereas the layer is fixed to the cloud's
            // own.
            entity->setColorIndex(0, true);
            entity->setTransparency(OdCmTransparency(OdCmTransparency::kByBlock), true);
            entity->setLayer(data.m_layerId, true);
            entity->setLinetype(database->getLinetypeByBlockId(), true);
            entity->setLineWeight(OdDb::kLnWtByBlock, true);

            OdDbIdMapping mapping;
            // Cloned one by one, so that an OdError here ends the work on this entity alone.
            entity->database()->deepCloneObjects({id}, block->objectId(), mapping);
            if (const OdDbEntityPtr clone = OdDbEntity::cast(mapping.lookUp(id).openObject(OdDb::kForWrite)))
                odCheck(clone->transformBy(toBlock));
            entity->erase(true);
        } catch (const OdError&) {
            // What was done to this entity stays; the others are still taken.
        }
    }
    transaction.commit();
}
