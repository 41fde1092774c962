#pragma once

#include "kernel/editing/LuBoundaryUtils.h"

#include <map>
#include <utility>

/// What the boundary utilities of hatches and of revision clouds share: the boundary entities they keep for each
/// object, and when an edit of those entities is written back into the object.
///
/// The primary cache holds the entities that are shown for grip editing in the active drawing; the secondary one those
/// made for other drawings. The entities are shared with whoever asked for them; the caches keep them alive until they
/// are rebuilt or emptied.
class CLuBoundaryLoopCache : public CLuBoundaryUtils {
public:
    /// With `all`, empties every cache and suppresses evaluation again; otherwise drops the object's primary entry
    /// where the kind allows it.
    void removeBoundaryLoops(OdDbObjectId id, bool all) override;
    /// While suppressed, rebuilds the entities from the object; otherwise rebuilds the object from its cached
    /// entities.
    void evaluateObject(OdDbObjectId id) override;
    void ignoreObjectEvaluation(bool ignore) override { m_evaluationSuppressed = ignore; }

    /// Drops the primary entry of an object that no longer needs one.
    virtual void removeObject(OdDbObjectId id) = 0;
    /// Rebuilds the object from the entities. A failure leaves the object as it was.
    virtual void evaluateObject(OdDbObjectId id, OdDbEntityPtrArray loops) = 0;

    // What the caches hold, for those who look in

    using LoopCache = std::map<OdDbObjectId, OdDbEntityPtrArray>;
    /// The object and the loop that each entity was made from; compared by address.
    using LoopOwners = std::map<OdDbEntityPtr, std::pair<OdDbObjectId, int>>;

    bool isEvaluationSuppressed() const { return m_evaluationSuppressed; }
    const LoopCache& primaryCache() const { return m_primary; }
    const LoopCache& secondaryCache() const { return m_secondary; }
    const LoopOwners& loopOwners() const { return m_owners; }

protected:
    /// The entities kept for an object of another drawing, made and kept where there are none yet. A null id empties
    /// that cache instead.
    void secondaryLoops(const OdDbEntityPtr& entity, OdDbObjectId id, OdDbEntityPtrArray& loops);

    bool m_evaluationSuppressed = true;
    LoopCache m_primary;
    LoopCache m_secondary;
    LoopOwners m_owners;
};
