#pragma once

#include "trackers/previews/transform/LuSelectionSetTransformTracker.h"

/// Moves the selection to the cursor, or shows copies along the way: at whole multiples of the displacement, or
/// spread so that the last lies at the cursor.
class CLuSelectionSetTranslateTracker : public CLuSelectionSetTransformTracker {
public:
    CLuSelectionSetTranslateTracker(CLuDocument* document, const OdDbObjectIdArray& ids, const OdGePoint3d& basePoint,
                                    unsigned int copyCount, bool multiples);

    void setValue(const OdGePoint3d& point) override;

private:
    /// The objects themselves, unmoved, and a copy for each transformation; with one copy only the moved one.
    OdDbEntityPtrArray Copies(OdDbEntityPtr entity) const;

    bool m_bModified = false;
    bool m_bSingleObject = false;
    bool m_bMultiples;
};
