#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"

#include <map>

class CLuDatabase;

/// Annotative objects of external-reference drawings that are to receive an annotation scale, collected by the host
/// per drawing. The drawings are keys only: the cache neither owns them nor notices when one closes, and it keeps an
/// entry until the host removes it.
class CLuXrefAnnotationObjectCache {
public:
    struct XrefData {
        /// In the order they were added, each as often as it was.
        OdArray<OdDbObjectId, OdMemoryAllocator<OdDbObjectId>> m_ids;
        /// The scale of the latest addition.
        OdDbAnnotationScalePtr m_scale;
    };

    /// False, and nothing recorded, for a null drawing, id or scale.
    bool AddXrefAnnoObjects(CLuDatabase* xref, OdDbObjectId id, OdSmartPtr<OdDbAnnotationScale> scale);
    /// False when the drawing had no entry.
    bool RemoveXrefAnnoObjects(CLuDatabase* xref);
    /// Appends the drawing's ids to `ids`; false, and `ids` as it was, when it has no entry.
    bool GetXrefAnnoObjects(CLuDatabase* xref, OdArray<OdDbObjectId, OdMemoryAllocator<OdDbObjectId>>& ids) const;
    /// False, and `scale` as it was, when the drawing has no entry.
    bool GetXrefScaleToAdd(CLuDatabase* xref, OdSmartPtr<OdDbAnnotationScale>& scale) const;

private:
    const XrefData* find(CLuDatabase* xref) const;

    std::map<CLuDatabase*, XrefData> m_entries;
};
