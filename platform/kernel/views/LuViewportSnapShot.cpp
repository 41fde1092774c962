/*
 * Copies the camera out of an object and puts it back through the OdAbstractViewPE protocol that
 * the object answers, so views and viewport objects are handled alike.
 */
#include "kernel/views/LuViewportSnapShot.h"

#include "sdk/database/layouts/OdAbstractViewPE.h"

namespace {

const OdAbstractViewPE* protocolOf(const OdRxObject* view)
{
    // Null for a null object as well as for one that does not answer, so callers need one test.
    return view ? view->queryX<OdAbstractViewPE>() : nullptr;
}

} // namespace

void CLuViewportSnapShot::InitializeFromView(const OdRxObject* view)
{
    const OdAbstractViewPE* protocol = protocolOf(view);
    m_camera = protocol ? std::optional(protocol->camera(view)) : std::nullopt;
}

void CLuViewportSnapShot::ApplyToView(OdRxObject* view) const
{
    if (const OdAbstractViewPE* protocol = protocolOf(view); protocol && m_camera)
        protocol->setCamera(view, *m_camera);
}

bool CLuViewportSnapShot::IsViewSettingsValid(const OdRxObject* view)
{
    const OdAbstractViewPE* protocol = protocolOf(view);
    return protocol && protocol->camera(view).isValid();
}

bool CLuViewportSnapShot::operator==(const CLuViewportSnapShot& other) const
{
    // Two empty snapshots are equal, and an empty one differs from a filled one; past this point
    // both cameras exist.
    if (!m_camera || !other.m_camera)
        return !m_camera && !other.m_camera;
    const OdGiCamera& a = *m_camera;
    const OdGiCamera& b = *other.m_camera;
    return a.position.isEqualTo(b.position) && a.target.isEqualTo(b.target) && a.upVector.isEqualTo(b.upVector) &&
           OdGePoint2d(a.fieldWidth, a.fieldHeight).isEqualTo({b.fieldWidth, b.fieldHeight}) &&
           a.perspective == b.perspective;
}
