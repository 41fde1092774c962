#include "kernel/views/LuViewDrawInfo.h"

#include "kernel/views/LuView.h"
#include "kernel/views/LuViewportSnapShot.h"
#include "sdk/database/OdDbObject.h"

void CLuViewDrawInfo::InitializeFromLuView(const CLuView* view)
{
    m_projection = view ? view->GetProjection() : OdGiProjection();
}

bool CLuViewDrawInfo::InitializeFromDbViewport(OdDbObjectId viewport, int width, int height)
{
    CLuViewportSnapShot snapshot;
    snapshot.InitializeFromView(viewport.openObject());
    if (!snapshot.GetCamera() || !snapshot.GetCamera()->isValid())
        return false;
    m_projection = OdGiProjection(*snapshot.GetCamera(), QRectF(0, 0, width, height), viewport);
    return true;
}

void CLuViewDrawInfo::SetViewExtents(const OdGeExtents3d& eyeBox)
{
    OdGiCamera camera = m_projection.camera();
    camera.fit(eyeBox);
    m_projection = OdGiProjection(camera, m_projection.screen(), m_projection.viewportObjectId());
}
