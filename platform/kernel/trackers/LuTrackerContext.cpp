#include "kernel/trackers/LuTrackerContext.h"

#include "kernel/core/LuColor.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerLayer.h"
#include "kernel/views/LuViewManager.h"

bool CLuTrackerContext::IsInputView() const
{
    return m_view == m_document->GetActiveView();
}

CLuInputPointManager* CLuTrackerContext::GetInputPointManager() const
{
    return m_document->GetInputContext()->GetInputPointManager();
}

unsigned CLuTrackerContext::GetBackgroundColor() const
{
    return LuColor::pack(m_document->GetViewManager()->GetBackgroundColor());
}

unsigned CLuTrackerContext::GetTrackerColor() const
{
    const bool dark = m_document->GetViewManager()->GetBackgroundColor().lightnessF() < 0.5;
    return LuColor::pack(dark ? Qt::white : Qt::black);
}

double CLuTrackerContext::GetZoomReferenceLength() const
{
    return std::max(m_view->GetScreenExtents().height() / 2, 1.0);
}

template <class Subject>
void CLuTrackerContext::Record(const Subject& subject, Decoration decoration)
{
    if (decoration == CLuViewDrawInfo::kPlain)
        decoration = m_usualDecoration;
    if (m_layer)
        m_layer->Add(m_view, m_document->GetViewManager()->Record(*m_view, subject), decoration);
}

void CLuTrackerContext::DrawObject(const OdGiDrawable* drawable, Decoration decoration)
{
    if (drawable)
        Record(drawable, decoration);
}

void CLuTrackerContext::DrawObject(OdDbObjectId object, Decoration decoration)
{
    Record(object, decoration);
}

void CLuTrackerContext::DrawSubentPath(const OdDbFullSubentPath& path, Decoration decoration)
{
    Record(path, decoration);
}
