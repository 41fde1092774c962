#include "annotation/LuXrefAnnotationObjectCache.h"

bool CLuXrefAnnotationObjectCache::AddXrefAnnoObjects(CLuDatabase* xref, OdDbObjectId id,
                                                      OdSmartPtr<OdDbAnnotationScale> scale)
{
    if (!xref || id.isNull() || !scale)
        return false;
    XrefData& entry = m_entries[xref];
    entry.m_ids.append(id);
    entry.m_scale = std::move(scale);
    return true;
}

bool CLuXrefAnnotationObjectCache::RemoveXrefAnnoObjects(CLuDatabase* xref)
{
    return m_entries.erase(xref) > 0;
}

const CLuXrefAnnotationObjectCache::XrefData* CLuXrefAnnotationObjectCache::find(CLuDatabase* xref) const
{
    const auto found = m_entries.find(xref);
    return found == m_entries.end() ? nullptr : &found->second;
}

bool CLuXrefAnnotationObjectCache::GetXrefAnnoObjects(CLuDatabase* xref,
                                                      OdArray<OdDbObjectId, OdMemoryAllocator<OdDbObjectId>>& ids) const
{
    const XrefData* entry = find(xref);
    if (!entry)
        return false;
    for (const OdDbObjectId id : entry->m_ids)
        ids.append(id);
    return true;
}

bool CLuXrefAnnotationObjectCache::GetXrefScaleToAdd(CLuDatabase* xref, OdSmartPtr<OdDbAnnotationScale>& scale) const
{
    const XrefData* entry = find(xref);
    if (!entry)
        return false;
    scale = entry->m_scale;
    return true;
}
