/*
 * Deep-clones a set of entities and then puts each copy in order, inside one transaction. The
 * clone map drives a single pass that transforms the copies, sets their layer and strips reactors.
 * The same pass gathers the data for groups, dimension associations and viewports, which is
 * applied after the loop, when the copies are in their final places. An OdError thrown on the way
 * leaves the transaction uncommitted and becomes the return code.
 */
#include "core/editing/LuCopyCommands.h"

#include "core/editing/LuPictureNote.h"
#include "core/editing/LuViewportLayers.h"
#include "core/groups/LuGroupsUpdater.h"
#include "dimensions/LuDimAssocUpdater.h"
#include "kernel/editing/LuModificationFilterManager.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "sdk/entities/hatch/OdDbHatch.h"

#include <unordered_set>

namespace {

using IdSet = std::unordered_set<OdDbObjectId>;

IdSet setOf(const OdDbObjectIdArray& ids)
{
    return {ids.begin(), ids.end()};
}

void removeReactors(OdDbObject& object, const IdSet& unwanted)
{
    for (const OdDbObjectId reactor : object.getPersistentReactors()) {
        if (unwanted.contains(reactor))
            object.removePersistentReactor(reactor);
    }
}

/// The pictures of the picture notes among the objects.
IdSet picturesOfNotes(const OdDbObjectIdArray& ids)
{
    IdSet pictures;
    for (const OdDbObjectId id : ids) {
        const OdDbObjectPtr object = id.openObject();
        // An id that does not open is passed over here, because Read looks into the object at
        // once.
        if (const auto record = object ? CLuPictureNoteRecord::Read(object) : std::nullopt)
            pictures.insert(record->image);
    }
    return pictures;
}

/// Without a layer, the copies keep those of their sources.
void makeCopies(CLuDatabase* db, const OdDbObjectIdArray& ids, const OdGeMatrix3d& xform,
                const OdDbBlockTableRecordPtr& owner, const IdSet& unwantedReactors, const OdGePlane& plane,
                OdDbObjectId layer)
{
    OdDbIdMapping clones;
    db->deepCloneObjects(ids, owner ? owner->objectId() : OdDbObjectId(), clones);

    const IdSet modifiable = setOf(CLuModificationFilterManager::GetManager()->FilterObjects(ids));
    // A copied note is given a picture of its own, so a copy of its former one would belong to nothing. The copy
    // stays until the notes are done, since the clone points their records to it, and a note that could not be
    // given its own keeps it.
    const IdSet notesPictures = picturesOfNotes(ids);
    std::vector<OdDbEntityPtr> formerPictures;
    IdSet picturesInUse;
    CLuDimAssocUpdater associations;
    CLuGroupsUpdater groups;
    std::map<OdDbObjectId, OdDbObjectId> viewports;
    for (const OdDbIdPair& pair : clones.pairs()) {
        // The map can also hold objects that were cloned along with their owner or merely referred
        // to; transforming those here as well could move them twice.
        const auto source = pair.isCloned && pair.isPrimary ? pair.key.openAs<OdDbEntity>() : nullptr;
        if (!source)
            continue;
        // A locked layer protects the source, not the bookkeeping of its copy.
        const OdDbEntityPtr copy = pair.value.safeOpenObject(OdDb::kForWrite, false, true);
        // True when a note and its picture are both among the copied entities. The cloned picture
        // is only remembered here and judged after the loop.
        if (notesPictures.contains(pair.key))
            formerPictures.push_back(copy);
        // A copy that may not be moved still passes through transformBy, with the identity, and
        // the layer, reactor and bookkeeping steps below apply to it all the same.
        const OdGeMatrix3d& placement = modifiable.contains(pair.key) ? xform : OdGeMatrix3d::kIdentity;
        odCheck(copy->transformBy(placement));
        if (layer)
            odCheck(copy->setLayer(layer));
        removeReactors(*copy, unwantedReactors);

        groups.Add(source, copy);
        associations.addCopy(source, copy, placement);
        // This has to follow transformBy, because the new image goes to the copy's present
        // position. It also has to precede the read below, which then finds the new image or, for
        // a note left unchanged, the cloned one.
        updateXdataForPnote(copy, db, plane, owner, placement);
        if (const auto record = CLuPictureNoteRecord::Read(copy))
            picturesInUse.insert(record->image);
        if (source->isKindOf(OdDbViewport::desc()))
            viewports[pair.key] = pair.value;
    }
    // Suppose note N and picture P were copied to N' and P'. If N' received a new image, its
    // record no longer names P', and P' is erased; otherwise the record still names P', and P'
    // stays.
    for (const OdDbEntityPtr& picture : formerPictures) {
        if (!picturesInUse.contains(picture->objectId()))
            odCheck(picture->erase());
    }
    associations.updateDimAssocs();
    groups.Update();
    cloneLayerVPOverrides(db, std::move(viewports));
}

} // namespace

int CLuCopyCommands::CopyEntities(CLuDatabase* db, OdDbObjectIdArray& ids, const OdGeMatrix3d& xform,
                                  OdDbBlockTableRecordPtr owner, OdDbObjectIdArray reactorsToRemove,
                                  const OdGePlane& plane, bool toCurrentLayer)
{
    const OdDbObjectId layer = toCurrentLayer ? db->get(OdVar::CLAYER) : OdDbObjectId();
    db->startUndoRecord();
    try {
        // Declared inside the try block, so that an exception destroys it uncommitted before the
        // handler returns the code.
        OdDbTransaction transaction(db);
        const OdDbHatch::FollowingPause copiesPlacedHere;
        makeCopies(db, ids, xform, owner, setOf(reactorsToRemove), plane, layer);
        transaction.commit();
        return eOk;
    } catch (const OdError& error) {
        return error.code();
    }
}

int CLuCopyCommands::CopyEntities(CLuDatabase* db, OdDbObjectIdArray& ids, const OdGeVector3d& displacement,
                                  OdDbBlockTableRecordPtr owner, OdDbObjectIdArray reactorsToRemove,
                                  const OdGePlane& plane, bool toCurrentLayer)
{
    // A displacement of (5, 0, 0) becomes the matrix that moves points by 5 along x, and the other
    // overload does the rest.
    return CopyEntities(db, ids, OdGeMatrix3d::translation(displacement), std::move(owner), std::move(reactorsToRemove),
                        plane, toCurrentLayer);
}
