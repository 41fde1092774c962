#pragma once

#include "core/state/LuPerDocument.h"
#include "sdk/database/OdDbDimData.h"

class CLuDynamicInputGrips;
extern template class CLuPerDocument<CLuDynamicInputGrips>;

/// What the grips tell dynamic input, and ask of it. Dynamic input registers one for each document in which it runs;
/// until it does, grips work without it. Of several for one document, the one registered last answers.
///
/// The dimension data stay with whoever made them: the grip set owns the hover dimensions and the grip drag preview
/// the hot ones. Dynamic input only borrows the pointers until it is handed the next list (which may be empty, and is
/// handed before the data are deleted); it never deletes them, not even when it clears its values.
class CLuDynamicInputGrips : public CLuPerDocument<CLuDynamicInputGrips> {
public:
    explicit CLuDynamicInputGrips(const CLuDocument* document) : CLuPerDocument(document) {}
    virtual ~CLuDynamicInputGrips() = default;

    virtual void updateHoverGripDimensions(const OdDbDimDataPtrArray& dimensions) = 0;
    virtual void updateHotGripDimensions(const OdDbDimDataPtrArray& dimensions) = 0;
    /// The point that typed values fix for a stretched object; false, with the point untouched, when there is none.
    virtual bool getStretchLockPoint(OdDbObjectId object, OdGePoint3d& point) = 0;
    /// Shows temporary objects of its own for the working copy of an object that a grip edit stretches.
    virtual void DrawTemporaryObjects(OdDbEntityPtr entity) = 0;
    /// While set, the grip drag preview measures from the dragged grip or from the last point.
    virtual bool IsBasePointReset() const = 0;
};
