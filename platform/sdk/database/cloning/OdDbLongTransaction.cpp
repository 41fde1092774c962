/*
 * Lets objects of one drawing be worked on in another: a check-out clones them into a block there
 * and remembers which clone stands for which original, and a check-in clones the data back over
 * the originals. The manager keys open transactions by the drawing of the block. Both ways of
 * ending one look it up by that key first, then share a closing step that drops the entry and
 * erases the primary clones unless they are kept. A transaction that has ended is therefore
 * refused the second time.
 */
#include "sdk/database/cloning/OdDbLongTransaction.h"

#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/cloning/OdDbCloner.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"

OdDbObjectIteratorPtr OdDbLongTransaction::newWorkSetIterator(bool includeErased, bool includeSecondary) const
{
    OdDbOwnedList members;
    for (const OdDbIdPair& pair : m_checkedOut) {
        if (pair.isCloned && (pair.isPrimary || includeSecondary))
            members.emplace_back(pair.value);
    }
    return odNew<OdDbObjectIterator>(std::move(members), true, !includeErased);
}

OdDbLongTransactionPtr OdApLongTransactionManager::currentLongTransactionFor(const OdDbDatabase* database) const
{
    const auto found = m_open.find(database);
    return found == m_open.end() ? OdDbLongTransactionPtr() : found->second;
}

OdDbLongTransactionPtr OdApLongTransactionManager::checkOut(const OdDbObjectIdArray& ids, OdDbObjectId block,
                                                            OdDbIdMapping& mapping)
{
    OdDbDatabase* destination = block.database();
    if (ids.empty())
        throw OdError(eInvalidInput);
    if (currentLongTransactionFor(destination))
        throw OdError(eNotApplicable, "A long transaction is open in the drawing already.");
    OdDbDatabase* origin = ids.first().database();
    if (!origin || origin == destination)
        throw OdError(eWrongDatabase);

    destination->wblockCloneObjects(ids, block, mapping, OdDb::kDrcIgnore);

    // The transaction is made only after the cloning has gone through, so a throw from it leaves
    // no entry in m_open.
    const OdDbLongTransactionPtr transaction = odNew<OdDbLongTransaction>();
    transaction->m_origin = origin;
    transaction->m_block = block;
    // Follows the ids and not the mapping, which gives the work set the order that was asked for.
    for (const OdDbObjectId id : ids) {
        if (const OdDbIdPair* pair = mapping.find(id); pair && pair->isCloned)
            transaction->m_checkedOut.push_back(*pair);
    }
    // Pairs that were mapped without a clone being made are left out, so the list holds clones
    // only.
    for (const OdDbIdPair& pair : mapping.pairs()) {
        if (pair.isCloned && !pair.isPrimary)
            transaction->m_checkedOut.push_back(pair);
    }
    m_open[destination] = transaction;
    return transaction;
}

void OdApLongTransactionManager::checkIn(const OdDbLongTransactionPtr& transaction, OdDbIdMapping& mapping,
                                         bool keepObjects)
{
    if (!transaction || currentLongTransactionFor(transaction->m_block.database()) != transaction)
        throw OdError(eNotApplicable, "The long transaction is not open.");

    // A clone that was erased gives nothing back.
    OdDbObjectIdArray changed;
    // Keyed by clone, the reverse of the pairs: on the way back the clone is the source and the
    // original the target.
    std::unordered_map<OdDbObjectId, OdDbObjectId> targets;
    for (const OdDbIdPair& pair : transaction->m_checkedOut) {
        if (!pair.isPrimary || pair.value.isErased() || pair.key.isErased())
            continue;
        changed.append(pair.value);
        targets[pair.value] = pair.key;
    }

    if (!changed.empty()) {
        const OdDbObjectId owner = targets.begin()->second.safeOpenObject(OdDb::kForRead, true)->ownerId();
        const OdString shownInHost = transaction->m_block.database()->get(OdVar::CANNOSCALE);
        // A copy, because the cloner takes over the map below and the pairs are needed again for
        // the scales.
        const std::unordered_map<OdDbObjectId, OdDbObjectId> originals = targets;
        OdDbCloner cloner(owner, mapping, OdDb::kDrcIgnore);
        cloner.cloneOnto(std::move(targets));
        cloner.clone(changed);
        // The clones showed the host's scale; the originals show the one their own drawing calls for.
        for (const auto& [clone, original] : originals) {
            const OdDbObjectPtr object = original.openObject();
            const auto* scales = object && !object->extensionDictionary().isNull()
                                     ? object->queryX<OdDbObjectContextInterface>()
                                     : nullptr;
            if (scales)
                scales->showCurrentScale(object, shownInHost);
        }
    }
    // Not reached when the cloning throws, so the clones and the entry in m_open are still there
    // for another try.
    close(transaction, keepObjects);
}

void OdApLongTransactionManager::abortLongTransaction(const OdDbLongTransactionPtr& transaction, bool keepObjects)
{
    if (!transaction || currentLongTransactionFor(transaction->m_block.database()) != transaction)
        throw OdError(eNotApplicable, "The long transaction is not open.");
    close(transaction, keepObjects);
}

void OdApLongTransactionManager::close(const OdDbLongTransactionPtr& transaction, bool keepObjects)
{
    // Done even when the clones are kept, which frees the drawing for its next check-out.
    m_open.erase(transaction->m_block.database());
    if (keepObjects)
        return;
    // What the clones own goes with them; what came along for them stays, as the drawing's own.
    for (const OdDbIdPair& pair : transaction->m_checkedOut) {
        if (!pair.isPrimary)
            continue;
        if (const OdDbObjectPtr clone = pair.value.openObject(OdDb::kForWrite, false, true))
            odCheck(clone->erase());
    }
}

OdApLongTransactionManager* odapLongTransactionManager()
{
    static OdApLongTransactionManager manager;
    return &manager;
}
