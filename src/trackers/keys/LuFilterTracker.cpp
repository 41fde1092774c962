/*
 * Each update sets the suppressed aids: the mask itself, or its complement when the mask's aids
 * are held on.
 */
#include "trackers/keys/LuFilterTracker.h"

#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuTrackerContext.h"

void CLuFilterTracker::Update(CLuTrackerContext* context, CLuHitTestInfo*)
{
    context->GetInputPointManager()->SetSuppressedAids(m_bOn ? ~m_nMask : m_nMask);
}
