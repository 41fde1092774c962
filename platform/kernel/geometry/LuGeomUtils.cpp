#include "kernel/geometry/LuGeomUtils.h"

#include "sdk/database/OdDbEntity.h"

OdGeMatrix3d CLuGeomUtils::GetTransform(const OdDbObjectIdArray& path)
{
    OdGeMatrix3d transform;
    for (int index = 0; index + 1 < path.size(); ++index) {
        const auto container = path[index].openAs<OdDbEntity>();
        const auto member = path[index + 1].openObject();
        // An attribute belongs to its block reference and already lies in the reference's own space.
        if (!container || (member && member->ownerId() == path[index]))
            continue;
        if (OdGeMatrix3d step; container->getCompoundObjectTransform(step) == eOk)
            transform *= step;
    }
    return transform;
}
