/*
 * Measures what a view's own drawables cover and moves its camera to show a given box.
 */
#include "core/host/LuDrawableView.h"

#include "sdk/geometry/OdGeBoundBlock3d.h"
#include "sdk/graphics/OdGiExtentsCalculator.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(CLuDrawableView, CLuView);

CLuDrawableView::CLuDrawableView(OdDbObjectId block) : CLuView(block) {}

OdGeExtents3d CLuDrawableView::GetContentExtents() const
{
    OdGeExtents3d extents;
    for (const OdGiDrawablePtr& drawable : m_drawables)
        extents.addExt(OdGiExtentsCalculator::extentsOf(drawable.get(), GetDatabase()));
    return extents;
}

void CLuDrawableView::FitTo(const OdGeBoundBlock3d& box)
{
    if (!box.isValidExtents())
        return;
    OdGiCamera camera = GetCamera();
    // The box is carried into eye space and fitted there, so what counts is its size as seen, not
    // along the world axes.
    OdGeExtents3d eyeBox = box;
    eyeBox.transformBy(camera.worldToEye());
    camera.fit(eyeBox, kExtentsMargin);
    SetCamera(camera);
}
