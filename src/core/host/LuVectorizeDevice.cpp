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
    return device;
}

void CLuVectorizeDevice::Resize(const QSize& size)
{
    if (!m_view || size.isEmpty() || size == m_size)
        return;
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
    return OdGi::render(m_view->GetDatabase(), {model.get()}, m_view->GetProjection(), background);
}

void CLuVectorizeDevice::CleanUp()
{
    m_view.release();
    m_size = {};
}
