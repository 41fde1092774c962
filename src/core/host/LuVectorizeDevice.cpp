/*
 * Binds a view of its own to a database's model space and renders it on demand, keeping the last
 * picture together with the projection and background it was made from. Create hooks the scene's
 * stale callback to drop that picture, Resize gives the view its screen, and Render draws anew
 * when nothing kept matches. Until the first non-empty Resize, Render returns a null image.
 */
#include "core/host/LuVectorizeDevice.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/views/LuScene.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/graphics/OdGiOffscreen.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(CLuVectorizeDevice, OdRxObject);

OdSmartPtr<CLuVectorizeDevice> CLuVectorizeDevice::Create(CLuDatabase* database)
{
    if (!database)
        return {};
    OdSmartPtr<CLuVectorizeDevice> device = odNew<CLuVectorizeDevice>();
    device->m_view = odNew<CLuView>(database->getModelSpaceId());
    // The scene follows the drawing and tells when a change may have changed the picture.
    device->m_view->GetScene().SetStaleCallback([kept = &device->m_picture] { kept->reset(); });
    return device;
}

CLuVectorizeDevice::~CLuVectorizeDevice()
{
    CleanUp();
}

void CLuVectorizeDevice::Resize(const QSize& size)
{
    if (!m_view || size.isEmpty() || size == m_size)
        return;
    // Only the first real size zooms to the extents, so a later resize does not throw away the
    // user's zoom.
    const bool first = m_size.isEmpty();
    m_size = size;
    m_view->SetScreen(QRectF(QPointF(), size));
    if (first)
        m_view->ZoomExtents();
}

QImage CLuVectorizeDevice::Render(const QColor& background) const
{
    if (!m_view || m_size.isEmpty())
        return {};
    const OdDbBlockTableRecordPtr model = m_view->GetScene().GetBlockId().openAs<OdDbBlockTableRecord>();
    if (!model)
        return {};
    const OdGiProjection& projection = m_view->GetProjection();
    if (!m_picture || !(m_picture->projection == projection) || m_picture->background != background) {
        m_picture = Picture{.image = OdGi::render(m_view->GetDatabase(), {model.get()}, projection, background),
                            .projection = projection,
                            .background = background};
    }
    return m_picture->image;
}

void CLuVectorizeDevice::CleanUp()
{
    // The callback holds a pointer to a member of this device, so it is unhooked before the view
    // is let go.
    if (m_view)
        m_view->GetScene().SetStaleCallback({});
    m_view.release();
    m_size = {};
    m_picture.reset();
}
