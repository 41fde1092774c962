#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdSmartPtr.h"

/// Flat shots in which objects hide each other.
namespace LuHLR {

/// One piece of a flat shot.
class IHLData {
public:
    virtual ~IHLData() = default;
    /// A curve entity in no database, on the plane through the target square to the view.
    virtual OdRxObjectPtr GetEntity() const = 0;
};

/// What a camera at `position` looking at `target` sees of the solids together, each hiding what lies behind it, in
/// place of `result`. A region gives its outline, laid onto that plane along the view; it hides nothing. Other entities
/// are passed over.
void FlatShotHL(const OdArray<OdSmartPtr<OdDbEntity>>& entities, const OdGePoint3d& position, const OdGePoint3d& target,
                bool perspective, OdArray<OdSharedPtr<IHLData>>& result);

} // namespace LuHLR
