#pragma once

#include "sdk/database/OdDbFullSubentPath.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdRxObject.h"

class OdDbEntity;

/// Carried by the classes whose parts are geometry of their own, such as the edges of a solid: a dimension snapped
/// to such an entity measures the part and follows it by its subentity id.
class CLuEntityDimensionInfoPE : public OdRxObject {
    ODRX_DECLARE_MEMBERS(CLuEntityDimensionInfoPE);

    /// The part nearest a point given in the entity's own coordinates. False when the entity has none.
    virtual bool GetSubentAtPoint(const OdSmartPtr<OdDbEntity>& entity, const OdGePoint3d& point,
                                  OdDbSubentId& subent) const;
};
