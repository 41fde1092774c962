/*
 * Remembers whether a pick event reached Update, while construction and destruction manage the
 * tracker's place in the caller's list, which therefore has to outlive it.
 */
#include "trackers/overlays/LuClickTracker.h"

#include "kernel/trackers/LuHitTestInfo.h"

#include <algorithm>

CLuClickTracker::CLuClickTracker(std::vector<CLuTracker*>* list) : m_pList(list)
{
    if (m_pList)
        m_pList->push_back(this);
}

CLuClickTracker::~CLuClickTracker()
{
    if (!m_pList)
        return;
    if (const auto self = std::find(m_pList->begin(), m_pList->end(), this); self != m_pList->end())
        m_pList->erase(self);
}

void CLuClickTracker::Update(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    if (hit->IsPickEvent())
        m_bClicked = true;
}
