// One drawing brought into another as a block definition.

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/cloning/OdDbIdMapping.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/database/undo/OdDbTransaction.h"

namespace {

/// The block of that name, emptied; or a new one. Layouts and external references are never redefined.
OdDbBlockTableRecordPtr emptyBlockNamed(OdDbDatabase& database, const OdString& name)
{
    const OdDbBlockTablePtr table = database.getBlockTableId().safeOpenObject(OdDb::kForWrite);
    if (const auto existing = table->getAt(name).openAs<OdDbBlockTableRecord>(OdDb::kForWrite)) {
        if (existing->isLayout() || existing->isFromExternalReference())
            throw OdError(eInvalidInput, QString("The block %1 cannot be redefined.").arg(name));
        for (const OdDbObjectId entity : existing->entityIds())
            odCheck(entity.safeOpenObject(OdDb::kForWrite)->erase());
        return existing;
    }
    if (!OdDbSymUtil::isValidSymbolName(name) || name.startsWith('*'))
        throw OdError(eInvalidInput, QString("\"%1\" is no name for a block.").arg(name));
    const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    table->add(block);
    return block;
}

OdDbObjectId insertContent(OdDbDatabase& destination, const OdDbBlockTableRecord& content, const OdGePoint3d& origin,
                           const OdString& name)
{
    if (content.database() == &destination)
        throw OdError(eSelfReference, QString("A drawing cannot be inserted into itself."));

    OdDbTransaction transaction(&destination);
    const OdDbBlockTableRecordPtr block = emptyBlockNamed(destination, name);
    block->setOrigin(origin);
    block->setBlockScaling(content.blockScaling());
    block->setBlockInsertUnits(content.blockInsertUnits());
    OdDbIdMapping mapping;
    destination.wblockCloneObjects(content.entityIds(), block->objectId(), mapping, OdDb::kDrcIgnore);
    transaction.commit();
    return block->objectId();
}

} // namespace

OdDbObjectId OdDbDatabase::insert(const OdString& name, OdDbDatabase* source, bool)
{
    if (!source)
        throw OdError(eNullObjectPointer);
    const OdDbBlockTableRecordPtr model = source->getModelSpaceId().safeOpenObject();
    return insertContent(*this, *model, source->get(OdVar::INSBASE), name);
}

OdDbObjectId OdDbDatabase::insert(const OdString& sourceBlockName, const OdString& destinationName,
                                  OdDbDatabase* source, bool)
{
    if (!source)
        throw OdError(eNullObjectPointer);
    const OdDbBlockTablePtr table = source->getBlockTableId().safeOpenObject();
    const auto block = table->getAt(sourceBlockName).openAs<OdDbBlockTableRecord>();
    if (!block)
        throw OdError(eKeyNotFound, QString("The drawing has no block %1.").arg(sourceBlockName));
    return insertContent(*this, *block, block->origin(), destinationName);
}
