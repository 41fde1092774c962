/*
 * Keeps a camera and the projection made from it, filled from a view or a viewport object, for
 * rendering at a size of the caller's choice.
 */
#include "kernel/views/LuViewDrawInfo.h"

#include "kernel/views/LuView.h"
#include "kernel/views/LuViewportSnapShot.h"
#include "sdk/database/OdDbObject.h"

void CLuViewDrawInfo::InitializeFromLuView(const CLuView* view)
{
    m_projection = view ? view->GetProjection() : OdGiProjection();
    m_camera = m_projection.camera();
}

bool CLuViewDrawInfo::InitializeFromDbViewport(OdDbObjectId viewport, int width, int height)
{
    CLuViewportSnapShot snapshot;
    snapshot.InitializeFromView(viewport.openObject());
    // Tested before either member is assigned, so a failure leaves the earlier set-up whole.
    if (!snapshot.GetCamera() || !snapshot.GetCamera()->isValid())
        return false;
    m_camera = *snapshot.GetCamera();
    m_projection = OdGiProjection(m_camera, QRectF(0, 0, width, height), viewport);
    return true;
}

void CLuViewDrawInfo::SetViewExtents(const OdGeExtents3d& eyeBox)
{
    m_camera.fit(eyeBox);
    m_projection = OdGiProjection(m_camera, m_projection.screen(), m_projection.viewportObjectId());
}

// Starts from m_camera rather than the projection's own camera, so that fitting one size does not
// widen the field for the next.
OdGiProjection CLuViewDrawInfo::GetAdjustedProjectionMatrix(const QSize& size) const
{
    return OdGiProjection(m_camera, QRectF({}, size), m_projection.viewportObjectId());
}
