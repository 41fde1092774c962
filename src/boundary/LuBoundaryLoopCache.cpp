/*
 * Empties the caches of boundary entities and decides, by the suppression flag, whether an
 * object's entities are made afresh or written back into it.
 */
#include "boundary/LuBoundaryLoopCache.h"

void CLuBoundaryLoopCache::removeBoundaryLoops(OdDbObjectId id, bool all)
{
    if (all) {
        m_primary.clear();
        m_secondary.clear();
        m_owners.clear();
        m_evaluationSuppressed = true;
    } else if (!id.isNull()) {
        removeObject(id);
    }
}

void CLuBoundaryLoopCache::evaluateObject(OdDbObjectId id)
{
    if (m_evaluationSuppressed) {
        // The entities go into a scratch array because the caller asks for none back.
        if (const OdDbEntityPtr entity = OdDbEntityPtr(id.openObject())) {
            OdDbEntityPtrArray scratch;
            createBoundaryLoops(entity, true, false, scratch);
        }
        return;
    }
    if (const auto cached = m_primary.find(id); cached != m_primary.end())
        evaluateObject(cached->first, OdDbEntityPtrArray(cached->second));
}

void CLuBoundaryLoopCache::secondaryLoops(const OdDbEntityPtr& entity, OdDbObjectId id, OdDbEntityPtrArray& loops)
{
    // Leaves the caller's array as it came; a caller that wants entities must pass an id.
    if (id.isNull()) {
        m_secondary.clear();
        return;
    }
    if (const auto cached = m_secondary.find(id); cached != m_secondary.end())
        loops = cached->second;
    else
        createBoundaryLoops(entity, true, true, loops);
}
