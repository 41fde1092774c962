// One drawing brought into another as a block definition, and entities written out into a drawing of their own.

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/database/tables/OdDbXRefMan.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/variables/OdVariableInfo.h"
#include "sdk/runtime/OdRxClass.h"

#include <set>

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

std::set<OdDbObjectId> blocksOf(const OdDbDatabase& database)
{
    const OdDbObjectIdArray ids = database.getBlockTableId().openAs<OdDbSymbolTable>()->recordIds();
    return {ids.begin(), ids.end()};
}

/// Loads the external references that came with an inserted drawing, nested ones included, from their own paths or
/// from the folders where the destination looks for them. One that is found nowhere, or cannot be read, stays
/// unloaded, as it came; those that were there before are left as they are.
void loadReferencesBrought(OdDbDatabase& destination, const OdDbBlockTableRecord& block,
                           const std::set<OdDbObjectId>& before)
{
    std::set<OdDbObjectId> tried;
    for (bool loadedOne = true; loadedOne;) {
        loadedOne = false;
        for (const OdDbObjectId id : blocksOf(destination)) {
            if (before.contains(id) || tried.contains(id))
                continue;
            const auto xref = id.openAs<OdDbBlockTableRecord>();
            if (!xref || !xref->isFromExternalReference() || xref->xrefDatabase() || !block.shows(id))
                continue;
            tried.insert(id);
            try {
                xref->upgradeOpen();
                OdDbXRefMan::load(xref.get());
                loadedOne = true;
            } catch (const OdError&) {
            }
        }
    }
}

OdDbObjectId insertContent(OdDbDatabase& destination, const OdDbBlockTableRecord& content, const OdGePoint3d& origin,
                           const OdString& name)
{
    if (content.database() == &destination)
        throw OdError(eSelfReference, QString("A drawing cannot be inserted into itself."));

    const std::set<OdDbObjectId> before = blocksOf(destination);
    OdDbTransaction transaction(&destination);
    const OdDbBlockTableRecordPtr block = emptyBlockNamed(destination, name);
    block->setOrigin(origin);
    block->setBlockScaling(content.blockScaling());
    block->setBlockInsertUnits(content.blockInsertUnits());
    OdDbIdMapping mapping;
    destination.wblockCloneObjects(content.entityIds(), block->objectId(), mapping, OdDb::kDrcIgnore);
    loadReferencesBrought(destination, *block, before);
    transaction.commit();
    return block->objectId();
}

/// Gives the copy the settings that say how its numbers read; those that name records keep their defaults.
void takeUnits(OdDbDatabase& copy, const OdDbDatabase& source)
{
    const auto take = [&](auto variable) { copy.set(variable, source.get(variable)); };
    take(OdVar::INSUNITS);
    take(OdVar::LUNITS);
    take(OdVar::LUPREC);
    take(OdVar::AUNITS);
    take(OdVar::AUPREC);
    take(OdVar::ANGBASE);
    take(OdVar::ANGDIR);
    take(OdVar::LTSCALE);
}

/// Gives the copy the source's current style of each kind that a dictionary keeps, where the source has one, so
/// that the copy's style lists are not empty. Entities of the selection that use the same style share its copy.
void takeCurrentStyles(OdDbDatabase& copy, const OdDbDatabase& source, OdDbIdMapping& mapping)
{
    for (const auto& variable : {OdVar::CMLEADERSTYLE, OdVar::CTABLESTYLE, OdVar::CMLSTYLE}) {
        const OdDbObjectId style = source.get(variable);
        if (!style.openObject())
            continue;
        const OdDbObjectId styles = copy.getDictionaryId(odVariables()[variable.index].details.dictionary, true);
        copy.wblockCloneObjects({style}, styles, mapping, OdDb::kDrcIgnore);
        if (const OdDbIdPair* cloned = mapping.find(style); cloned && cloned->value)
            copy.set(variable, cloned->value);
    }
}

bool isProxy(OdDbObjectId id)
{
    static const OdRxClass* const proxy = OdRxClass::find("AcDbProxyEntity");
    return proxy && id.objectClass() && id.objectClass()->isDerivedFrom(proxy);
}

} // namespace

OdSmartPtr<OdDbDatabase> OdDbDatabase::wblock(const OdDbObjectIdArray& ids, const OdGePoint3d& basePoint) const
{
    if (std::ranges::any_of(ids, isProxy))
        throw OdError(eHadProxies, QString("Proxy entities cannot be copied into another drawing."));
    const OdSmartPtr<OdDbDatabase> target = OdDbDatabase::cast(isA()->create());
    target->initialize(static_cast<OdDb::MeasurementValue>(get(OdVar::MEASUREMENT)));
    takeUnits(*target, *this);
    target->set(OdVar::INSBASE, basePoint);
    OdDbIdMapping mapping;
    takeCurrentStyles(*target, *this, mapping);
    target->wblockCloneObjects(ids, target->getModelSpaceId(), mapping, OdDb::kDrcIgnore);
    target->undoHistory().markSaved();
    return target;
}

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
