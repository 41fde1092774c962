/*
 * Ties the associations of copied dimensions and leaders to the copies of the geometry they
 * measure. Each source and its copy are first recorded by source id, with a note of arcs whose
 * direction the copy reverses. Once all copies are in, the update pairs the associations of source
 * and copy, then walks down from association to point reference to entity path, swapping recorded
 * source ids for those of their copies.
 */
#include "dimensions/LuDimAssocUpdater.h"

#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/dimensions/OdDbDimAssoc.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/dimensions/OdDbLeader.h"

namespace {

/// Other reactors come and go while copying, so only the associations of a source and its copy correspond by position.
OdDbObjectIdArray associationsOf(const OdDbObject& object)
{
    OdDbObjectIdArray associations = object.getPersistentReactors();
    associations.removeIf([](OdDbObjectId id) { return !id.openAs<OdDbDimAssoc>(); });
    return associations;
}

// Mirroring across the YZ plane keeps a normal of (0,0,1) but has determinant -1: a copy with that
// normal gives 1 * -1 < 0, so it is reversed, while one with normal (0,0,-1) gives 1 and is not.
bool isReversedArc(const OdDbObject* source, const OdDbObject* copy, const OdGeMatrix3d& placement)
{
    const auto sourceArc = OdDbArc::cast(source);
    const auto copiedArc = OdDbArc::cast(copy);
    // An arc runs counter-clockwise about its normal, and a mirror image runs the other way.
    return sourceArc && copiedArc &&
           (placement * sourceArc->normal()).dotProduct(copiedArc->normal()) * placement.det() < 0;
}

void exchangeEnds(OdDbOsnapPointRef& reference)
{
    if (reference.osnapType() == OdDb::kOsModeStart)
        reference.setOsnapType(OdDb::kOsModeEnd);
    else if (reference.osnapType() == OdDb::kOsModeEnd)
        reference.setOsnapType(OdDb::kOsModeStart);
}

} // namespace

void CLuDimAssocUpdater::addCopy(OdDbObjectPtr source, OdDbObjectPtr copy, const OdGeMatrix3d& placement)
{
    // A source added twice keeps only its latest copy, so an earlier mark must go too.
    if (isReversedArc(source, copy, placement))
        m_reversedArcs.insert(source->objectId());
    else
        m_reversedArcs.erase(source->objectId());
    m_copies[source->objectId()] = std::move(copy);
}

void CLuDimAssocUpdater::updateDimAssocs()
{
    for (const auto& [sourceId, copy] : m_copies) {
        const OdDbObjectPtr source = sourceId.openObject();
        if (!OdDbDimension::cast(source) && !OdDbLeader::cast(source))
            continue;
        const OdDbObjectIdArray originals = associationsOf(*source);
        const OdDbObjectIdArray copied = associationsOf(*copy);
        // Both lists were taken before the loop, so removing reactors inside it does not shift the
        // pairs.
        for (int index = 0; index < std::min(originals.size(), copied.size()); ++index) {
            // An association that was not copied belongs to another dimension, which is tied to this one.
            if (originals.contains(copied[index]))
                continue;
            const OdDbDimAssocPtr association = copied[index].safeOpenObject(OdDb::kForWrite);
            if (!retarget(*association, originals[index]))
                copy->removePersistentReactor(copied[index]);
        }
    }
}

bool CLuDimAssocUpdater::retarget(OdDbDimAssoc& association, OdDbObjectId original) const
{
    bool hasGeometry = false;
    for (int slot = 0; slot < OdDbDimAssoc::kPointCount; ++slot) {
        const OdDbOsnapPointRefPtr reference = association.pointRef(slot);
        // A slot counts as geometry if one id is valid, even when that geometry was not copied.
        if (!reference || std::ranges::none_of(reference->mainEntity().objectIds(), &OdDbObjectId::isValid))
            continue;
        association.assertWriteEnabled();
        retarget(*reference, association.objectId(), original);
        hasGeometry = true;
    }
    return hasGeometry;
}

void CLuDimAssocUpdater::retarget(OdDbOsnapPointRef& reference, OdDbObjectId association, OdDbObjectId original) const
{
    const OdDbObjectIdArray& path = reference.mainEntity().objectIds();
    // This must precede the path update, which replaces the source ids that the set is keyed by.
    if (!path.empty() && m_reversedArcs.contains(path.last()))
        exchangeEnds(reference);
    retarget(reference.mainEntity(), association, original);
    retarget(reference.intersectEntity(), association, original);
    if (const OdDbOsnapPointRefPtr drawnFrom = reference.lastPointRef())
        retarget(*drawnFrom, association, original);
}

void CLuDimAssocUpdater::retarget(OdDbFullSubentPath& path, OdDbObjectId association, OdDbObjectId original) const
{
    path.objectIds().removeIf(std::not_fn(&OdDbObjectId::isValid));
    for (OdDbObjectId& id : path.objectIds()) {
        const auto found = m_copies.find(id);
        if (found == m_copies.end())
            continue;
        OdDbObject& copy = *found->second;
        id = copy.objectId();
        // The copy may still list the source's association as a reactor, so its own takes that
        // place.
        copy.removePersistentReactor(original);
        copy.addPersistentReactor(association);
    }
}
