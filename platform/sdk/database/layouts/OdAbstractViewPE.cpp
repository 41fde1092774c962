/*
 * Builds the shared view operations on the camera and extents that each kind of view supplies
 * through virtual calls.
 */
#include "sdk/database/layouts/OdAbstractViewPE.h"

#include "sdk/geometry/OdGeBoundBlock3d.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(OdAbstractViewPE, OdRxObject);

void OdAbstractViewPE::setView(OdRxObject* view, const OdRxObject* source) const
{
    // The source answers by its own protocol, which may be another than this one, so a camera can
    // pass between unlike kinds of view.
    const OdAbstractViewPE* protocol = source ? source->queryX<OdAbstractViewPE>() : nullptr;
    if (!protocol)
        throw OdError_NotThatKindOfClass();
    setCamera(view, protocol->camera(source));
}

bool OdAbstractViewPE::viewExtents(const OdRxObject* view, OdGeBoundBlock3d& extents) const
{
    extents = contentExtents(view, camera(view).worldToEye());
    return extents.isValidExtents();
}

bool OdAbstractViewPE::zoomExtents(OdRxObject* view, const OdGeBoundBlock3d* extents, double margin) const
{
    OdGiCamera fitted = camera(view);
    const OdGeExtents3d box = extents ? OdGeExtents3d(*extents) : contentExtents(view, fitted.worldToEye());
    // Leaves before `setCamera`, so a view with nothing to show keeps its camera.
    if (!box.isValidExtents())
        return false;
    fitted.fit(box, margin);
    setCamera(view, fitted);
    return true;
}
