#pragma once

#include "sdk/database/OdDbEntity.h"

/// Gives the entities of a class the grips that an application wants them to have, in place of their own. An entity
/// asks it for its grip data and for moving those grips; eNotApplicable leaves it to the entity.
class OdDbGripPointsPE : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdDbGripPointsPE);

public:
    /// Appends to the points.
    virtual OdResult getGripPoints(const OdDbEntity* entity, OdGePoint3dArray& points) const;
    /// The indexes are those of the points given.
    virtual OdResult moveGripPointsAt(OdDbEntity* entity, const OdIntArray& indexes, const OdGeVector3d& offset) const;
};
