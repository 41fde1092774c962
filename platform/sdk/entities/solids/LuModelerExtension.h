#pragma once

#include "sdk/database/OdDbEntity.h"

class OdDb3dSolid;

/// What the application's build of the SDK adds to the modeller.
class CLuModelerExtension {
public:
    /// Appends the edges of the solid that a camera at `position` looking at `target` sees, hidden ones left out, as
    /// curves in no database on the plane through the target square to the view, with the solid's properties.
    void FlatShotSolid(const OdSmartPtr<OdDb3dSolid>& solid, const OdGePoint3d& position, const OdGePoint3d& target,
                       bool perspective, OdArray<OdSmartPtr<OdDbEntity>>& result) const;
};

/// Never null.
const CLuModelerExtension* GetLuModelerExtension();
