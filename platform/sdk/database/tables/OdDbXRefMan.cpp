#include "sdk/database/tables/OdDbXRefMan.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/undo/OdDbTransaction.h"

OdDbObjectId OdDbXRefMan::attach(OdDbDatabase* host, const OdString& path, const OdString& blockName)
{
    const OdDbDatabasePtr source = OdDbDatabase::createObject();
    source->readFile(path);

    OdDbTransaction transaction(host);
    const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(blockName);
    block->m_pathName = path;
    block->m_xrefDatabase = source;
    block->setFlag(OdDbBlockTableRecord::kExternal | OdDbBlockTableRecord::kResolved, true);
    host->getBlockTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(block);

    OdDbIdMapping mapping;
    source->wblockCloneObjects(source->getModelSpaceId().openAs<OdDbBlockTableRecord>()->entityIds(), block->objectId(),
                               mapping, OdDb::kDrcIgnore);
    for (const OdDbIdPair& pair : mapping.pairs()) {
        if (pair.value.database() == host)
            block->m_xrefHandles[pair.value] = pair.key.getHandle();
    }
    transaction.commit();
    return block->objectId();
}

void OdDbXRefMan::unload(OdDbBlockTableRecord* block)
{
    if (!block->isFromExternalReference())
        throw OdError(eNotApplicable);
    // The block keeps the drawing that it read, for undo to give back.
    block->setFlag(OdDbBlockTableRecord::kResolved, false);
    for (const OdDbObjectId id : block->entityIds())
        odCheck(id.safeOpenObject(OdDb::kForWrite, false, true)->erase());
}

OdDbDatabase* OdDbBlockTableRecord::xrefDatabase() const
{
    return hasFlag(kResolved) ? static_cast<OdDbDatabase*>(m_xrefDatabase.get()) : nullptr;
}

OdDbBlockTableRecord::XrefStatus OdDbBlockTableRecord::xrefStatus() const
{
    if (!isFromExternalReference())
        return kXrfNotAnXref;
    return xrefDatabase() ? kXrfResolved : kXrfUnloaded;
}

OdDbHandle OdDbXRefMan::getNonForwardedHandle(OdDbObjectId id)
{
    OdDbDatabase* database = id.database();
    const OdDbSymbolTablePtr blocks = database ? database->getBlockTableId().openAs<OdDbSymbolTable>() : nullptr;
    for (const OdDbObjectId blockId : blocks ? blocks->recordIds() : OdDbObjectIdArray()) {
        const OdDbBlockTableRecordPtr block = blockId.openAs<OdDbBlockTableRecord>();
        if (!block || !block->isFromExternalReference())
            continue;
        if (const auto found = block->m_xrefHandles.find(id); found != block->m_xrefHandles.end())
            return found->second;
    }
    return id.getHandle();
}
