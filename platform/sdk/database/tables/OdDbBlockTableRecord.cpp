/*
 * Keeps a block's entities in order, draws and files them, and answers which blocks contain which.
 * Entities enter through appendOdDbEntity, which checks and owns them, or through adoptEntity,
 * which only notes an id. The questions about nesting share one graph walk, blocksReachedFrom,
 * which goes inwards through the entities or outwards through references or noted containers. The
 * block is filed in two parts, describeDefinition and describe.
 */
#include "sdk/database/tables/OdDbBlockTableRecord.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/database/objects/OdDbSortentsTable.h"
#include "sdk/database/tables/OdDbDrawOrder.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/graphics/OdGiExtentsCalculator.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

#include <QSet>

ODRX_DEFINE_STORED_MEMBERS(OdDbBlockTableRecord, OdDbSymbolTableRecord, "AcDbBlockTableRecord", "BLOCK_RECORD");

namespace {

/// Visits a block and each that `visit` leads on to, once. It gets the block and a function that takes the next ones.
template <class Visit>
QSet<OdDbObjectId> blocksReachedFrom(const OdDbBlockTableRecord& start, Visit visit)
{
    // The start counts as reached, so a ring of blocks ends the walk and the result always
    // contains the start's own id.
    QSet<OdDbObjectId> reached{start.objectId()};
    std::vector<OdDbBlockTableRecordPtr> waiting{&start};
    const auto goOnTo = [&](OdDbObjectId id) {
        if (reached.contains(id))
            return;
        // Marked before it is opened, so an id that is no block is tried only once; it still
        // appears in the result.
        reached.insert(id);
        if (auto block = id.openAs<OdDbBlockTableRecord>())
            waiting.push_back(std::move(block));
    };
    while (!waiting.empty()) {
        // Taken off the list before the visit, because visiting may add to the list and move its
        // elements.
        const OdDbBlockTableRecordPtr block = std::move(waiting.back());
        waiting.pop_back();
        visit(*block, goOnTo);
    }
    return reached;
}

} // namespace

OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(OdDbEntity* entity)
{
    if (!entity)
        throw OdError(eInvalidInput);
    // All the checks come before the first change, so a refused entity leaves the block as it was.
    if (entity->isDBRO() && entity->ownerId())
        throw OdError(eAlreadyInDatabase);
    if (entity->isDBRO() && (!isDBRO() || entity->database() != database()))
        throw OdError(eWrongDatabase);

    assertWriteEnabled();
    // An entity that already has an id but no owner is only linked; a new one is handed over as an
    // object.
    if (entity->isDBRO()) {
        entity->setOwnerId(objectId());
        m_entities.emplace_back(entity->objectId());
    } else {
        // The defaults come from the database, so a block outside one leaves the entity's values
        // alone.
        if (isDBRO())
            entity->setDatabaseDefaults(database(), true);
        m_entities.push_back(OdDbOwned(entity, this));
    }
    return entity->objectId();
}

// Neither checks the entity nor sets its owner; both are left to the caller.
void OdDbBlockTableRecord::adoptEntity(OdDbObjectId entity)
{
    m_entities.emplace_back(entity);
}

OdDbObjectIdArray OdDbBlockTableRecord::entityIds() const
{
    OdDbObjectIdArray ids;
    ids.reserve(static_cast<int>(m_entities.size()));
    for (const OdDbOwned& entity : m_entities) {
        // Entities without an id, as in a block outside a database, are left out, so there may be
        // fewer ids than entities.
        if (entity.id().isValid())
            ids.append(entity.id());
    }
    return ids;
}

OdDbObjectIteratorPtr OdDbBlockTableRecord::newIterator(bool atBeginning, bool skipErased) const
{
    return odNew<OdDbObjectIterator>(this, m_entities, atBeginning, skipErased);
}

bool OdDbBlockTableRecord::hasAttributeDefinitions() const
{
    // Opens entities until it meets a definition; the stored flag is not consulted.
    return std::ranges::any_of(
        m_entities, [](const OdDbOwned& entity) { return !OdDbAttributeDefinition::cast(entity.open()).isNull(); });
}

OdResult OdDbBlockTableRecord::getGeomExtents(OdGeExtents3d& extents) const
{
    // The caller's box is overwritten even when the result is eInvalidExtents.
    extents = OdGiExtentsCalculator::extentsOf(this, database());
    return extents.isValidExtents() ? eOk : eInvalidExtents;
}

// With A inserted in B and B inserted in C, asking A gives the reference in B and also the one in
// C; with directOnly, just the one in B.
void OdDbBlockTableRecord::getBlockReferenceIds(OdDbObjectIdArray& ids, bool directOnly) const
{
    blocksReachedFrom(*this, [&](const OdDbBlockTableRecord& block, const auto& goOnTo) {
        for (const OdDbObjectId id : block.m_referenceIds) {
            const auto reference = id.openAs<OdDbBlockReference>();
            // A listed reference counts only if it still points at this block, as it may since
            // have been erased or given another block.
            if (!reference || reference->blockTableRecord() != block.objectId() || id.isEffectivelyErased())
                continue;
            ids.append(id);
            if (!directOnly)
                goOnTo(reference->ownerId());
        }
    });
}

bool OdDbBlockTableRecord::shows(OdDbObjectId block) const
{
    const auto inwards = [](const OdDbBlockTableRecord& outer, const auto& goOnTo) {
        for (const OdDbOwned& entity : outer.m_entities) {
            if (const auto reference = OdDbBlockReference::cast(entity.open()))
                goOnTo(reference->blockTableRecord());
        }
    };
    // A block shows itself, because the walk counts its start; a null id gives false.
    return block && blocksReachedFrom(*this, inwards).contains(block);
}

// Returns false, noting nothing, when the container would close a ring. If B is noted as lying in
// A, then noting A as lying in B walks outwards from B, reaches A and is refused. A block is
// likewise refused as its own container.
bool OdDbBlockTableRecord::noteContainerInFile(OdDbObjectId container)
{
    const auto outer = container.openAs<OdDbBlockTableRecord>();
    if (!outer || m_containersInFile.contains(container))
        return true;
    const auto outwards = [](const OdDbBlockTableRecord& inner, const auto& goOnTo) {
        std::ranges::for_each(inner.m_containersInFile, goOnTo);
    };
    if (blocksReachedFrom(*outer, outwards).contains(objectId()))
        return false;
    m_containersInFile.insert(container);
    return true;
}

bool OdDbBlockTableRecord::isLayout() const
{
    // Compares only the beginning, so a paper space name with a number after it is a layout too.
    return m_name.startsWith(QLatin1String(OdDbSymUtil::kModelSpaceName), Qt::CaseInsensitive) ||
           m_name.startsWith(QLatin1String(OdDbSymUtil::kPaperSpaceName), Qt::CaseInsensitive);
}

bool OdDbBlockTableRecord::isPermanent() const
{
    // The two plain names are permanent even without a layout object; the numbered ones need a
    // valid one.
    return (isLayout() && m_layout.isValid()) || m_name.iCompare(OdDbSymUtil::kModelSpaceName) == 0 ||
           m_name.iCompare(OdDbSymUtil::kPaperSpaceName) == 0;
}

void OdDbBlockTableRecord::setFrameHandles(OdDbHandle begin, OdDbHandle end)
{
    m_beginHandle = begin;
    m_endHandle = end;
}

bool OdDbBlockTableRecord::subWorldDraw(OdGiWorldDraw* draw) const
{
    // Without a sort table the stored order is the drawing order, and the list of ids need not be
    // built.
    if (OdDbSortentsTable::of(*this)) {
        const OdDbObjectIdArray entities = OdDbDrawOrder::of(*this);
        for (auto entity = entities.begin(); entity != entities.end() && !draw->regenAbort(); ++entity)
            draw->geometry().draw(entity->openObject());
        return true;
    }
    for (auto entity = m_entities.begin(); entity != m_entities.end() && !draw->regenAbort(); ++entity)
        draw->geometry().draw(entity->open());
    return true;
}

void OdDbBlockTableRecord::describeDefinition(OdDbFiler& filer)
{
    // A copy, so that loading these fields does not change m_name, which describe reads.
    OdString name = m_name;
    // Both bits are worked out afresh from the name and the entities when writing, so a stale
    // stored bit does not reach the file.
    int flags = m_flags & ~(kAnonymous | kHasAttributes);
    if (!filer.isLoading())
        flags |= (isAnonymous() ? kAnonymous : 0) | (hasAttributeDefinitions() ? kHasAttributes : 0);

    filer.subclass("AcDbBlockBegin");
    filer.field(2, name);
    filer.field(70, filer.isLoading() ? m_flags : flags);
    filer.field(10, m_origin);
    filer.field(3, name);
    filer.field(1, m_pathName);
    filer.optional(4, m_comments, OdString());
}

void OdDbBlockTableRecord::describe(OdDbFiler& filer)
{
    OdDbSymbolTableRecord::describe(filer);
    filer.subclass("AcDbBlockTableRecord");
    filer.field(2, m_name);
    filer.field(340, m_layout);
    // Loading tries these fields whatever the version; writing gives them only from R2007 on.
    if (filer.version() >= OdDb::kDwgR2007 || filer.isLoading()) {
        filer.field(70, m_insertUnits);
        filer.field(280, m_explodable);
        filer.field(281, m_scaling);
    }
    // What follows is for filers that are not files: it carries the values that describeDefinition
    // would give to a file.
    if (filer.isFile())
        return;

    filer.field(OdDbFiler::kUnstored, m_flags);
    filer.field(OdDbFiler::kUnstored, m_origin);
    filer.field(OdDbFiler::kUnstored, m_pathName);
    filer.field(OdDbFiler::kUnstored, m_comments);
    // An undo record leaves the entity list out.
    if (filer.purpose() != OdDbFiler::Purpose::Undo)
        filer.list(OdDbFiler::kUnstored, OdDbFiler::kUnstored, m_entities);
}
