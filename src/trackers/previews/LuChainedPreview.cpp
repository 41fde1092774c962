/*
 * Links a preview to an optional parent, which is told of the cursor through its setValue and is
 * drawn after the preview's own drawables.
 */
#include "trackers/previews/LuChainedPreview.h"

#include "sdk/graphics/OdGiWorldDraw.h"

void CLuChainedPreview::passToParent(const OdGePoint3d& cursor)
{
    if (m_parent)
        m_parent->setValue(cursor);
}

bool CLuChainedPreview::drawWithParent(OdGiWorldDraw* draw, std::initializer_list<const OdGiDrawable*> drawables) const
{
    for (const OdGiDrawable* drawable : drawables) {
        if (drawable)
            draw->geometry().draw(drawable);
    }
    if (m_parent)
        draw->geometry().draw(m_parent->drawable());
    return true;
}
