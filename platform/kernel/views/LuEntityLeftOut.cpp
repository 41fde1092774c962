/*
 * Counts the scopes of each entity in the view manager's map, so that only the first to begin and
 * the last to end mark the views stale.
 */
#include "kernel/views/LuEntityLeftOut.h"

#include "kernel/views/LuViewManager.h"

CLuEntityLeftOut::CLuEntityLeftOut(CLuViewManager& views, OdDbObjectId entity) : m_views(views), m_entity(entity)
{
    if (m_views.m_leftOut[m_entity]++ == 0)
        m_views.MarkStale();
}

CLuEntityLeftOut::~CLuEntityLeftOut()
{
    const auto found = m_views.m_leftOut.find(m_entity);
    if (found == m_views.m_leftOut.end() || --found->second > 0)
        return;
    m_views.m_leftOut.erase(found);
    m_views.MarkStale();
}
