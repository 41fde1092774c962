/*
 * Rebuilds an ellipse from the fixed first axis and the cursor's distance on each update, then
 * passes centre and axes to the active dynamic-input tracker. An update that fails a check leaves
 * the previous ellipse and data as they were. The first completed check of the tracker raises its
 * ellipse flag, which stays up until stopTracker lowers it.
 */
#include "dyninput/ellipse/LuDynamicEllipseTracker.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "sdk/geometry/OdGeConstants.h"

CLuDynamicEllipseTracker::CLuDynamicEllipseTracker(OdGePoint3d centre, OdGePoint3d firstAxisEnd,
                                                   OdGeVector3d firstAxisDirection)
    : CLuTracker("CLuDynamicEllipseTracker"), m_ellipse(OdDbEllipse::createObject()), m_centre(centre),
      m_firstAxisEnd(firstAxisEnd), m_firstAxisDirection(firstAxisDirection)
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    m_ellipse->setDatabaseDefaults(document ? document->GetDatabase() : nullptr);
}

void CLuDynamicEllipseTracker::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    CLuDocument* document = hit ? hit->GetDocument() : nullptr;
    if (!context || !document || !document->GetDatabase() || !document->GetActiveView())
        return;
    CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::activeTracker();
    // While a box is open for editing nothing is recomputed, so the cursor doesn't alter the
    // measured ellipse under the user's typing.
    if (!tracker || !tracker->validateTracker() || tracker->isControlOpenedForEditing())
        return;

    const CLuInputPointManager* points = context->GetInputPointManager();
    const OdGePoint3d cursor = points->GetInputPoint();
    tracker->setInsideEllipseCommand(true);
    if (!m_ellipse)
        return;
    // Only the distance counts, not the direction: a cursor 10 away on any side gives a half axis
    // of 10. The check that follows also keeps the division by reach away from zero.
    const double reach = m_centre.distanceTo(cursor);
    if (reach <= 1e-10)
        return;

    // The other axis stands across the first one and reaches the cursor.
    const OdGeVector3d normal = points->GetWorkingPlane().normal();
    const OdGeVector3d major = m_firstAxisDirection.crossProduct(normal).normal() * reach;
    // A first half axis of 5 with the cursor 10 away gives 0.5.
    const double ratio = m_centre.distanceTo(m_firstAxisEnd) / reach;
    // A first axis of no length, or one along the normal, makes no ellipse: the last one stays.
    if (major.isZeroLength() || !(ratio > 0))
        return;
    m_ellipse->set(m_centre, normal, major, ratio <= 1 ? ratio : 1 / ratio, 0, kTwoPi);

    const OdGeVector3d axis = m_ellipse->majorAxis();
    // The third argument points the opposite way when the first axis is the shorter one.
    tracker->setEllipseData(m_ellipse->center(), m_ellipse->center() + axis, ratio < 1 ? -axis : axis);
}

void CLuDynamicEllipseTracker::stopTracker()
{
    if (CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::activeTracker())
        tracker->setInsideEllipseCommand(false);
}
