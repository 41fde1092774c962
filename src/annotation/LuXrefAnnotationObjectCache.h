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

    /// Gives the scale to those of the ids, entities of the external-reference drawing, that lack it: they are checked
    /// out into `block` of the host drawing, where the scale is, receive it there and are checked back in, and the
    /// drawing is written to its file when that file can be written. A long transaction that is open in the host, as
    /// that of an edit in place, is checked in first. The host's undo recording is off meanwhile.
    ///
    /// True when an entity received the scale. False when none did; for null arguments, no ids, ids of another drawing
    /// or a block of another; and when anything failed, the check-in or writing a file that could be written, in
    /// which case what reached only the clones is lost with them.
    static bool AddScaleIntoXrefAnnoObjects(CLuDatabase* host, CLuDatabase* xref,
                                            OdArray<OdDbObjectId, OdMemoryAllocator<OdDbObjectId>> ids,
                                            OdSmartPtr<OdDbAnnotationScale> scale, OdDbObjectId block);

private:
    const XrefData* find(CLuDatabase* xref) const;

    std::map<CLuDatabase*, XrefData> m_entries;
};
