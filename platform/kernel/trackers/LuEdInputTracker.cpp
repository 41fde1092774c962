/*
 * Binds the preview to the document active at its construction and, without one, uses the XY
 * plane.
 */
#include "kernel/trackers/LuEdInputTracker.h"

#include "kernel/documents/LuDocument.h"

CLuEdInputTracker::CLuEdInputTracker() : m_document(ACTIVE_DOCUMENT()) {}

OdGePlane CLuEdInputTracker::GetWorkingPlane() const
{
    return m_document ? m_document->GetDatabase()->GetWorkingPlane() : OdGePlane::kXYPlane;
}
