/*
 * Makes a new entity for every point it is given and draws the latest, or nothing when the maker
 * returned null.
 */
#include "workbench/host/EntityPreview.h"

#include "kernel/documents/LuDocument.h"
#include "sdk/graphics/OdGiWorldDraw.h"

namespace workbench {

void EntityPreview::setValue(const OdGePoint3d& point)
{
    m_entity = m_make(point);
    if (m_entity)
        m_entity->setDatabaseDefaults(GetLuDocument()->GetDatabase());
}

bool EntityPreview::subWorldDraw(OdGiWorldDraw* draw) const
{
    if (m_entity)
        draw->geometry().draw(m_entity);
    return true;
}

} // namespace workbench
