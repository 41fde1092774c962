/*
 * Finds the edge of an entity that lies nearest a point and names it by its marker. One instance
 * is attached to the class of OdDb3dSolid during static initialisation, so solids offer the lookup
 * without any call.
 */
#include "kernel/geometry/LuEntityDimensionInfoPE.h"

#include "sdk/database/OdDbEntity.h"
#include "sdk/entities/solids/OdDb3dSolid.h"
#include "sdk/runtime/OdRxClass.h"

#include <limits>

ODRX_DEFINE_MEMBERS(CLuEntityDimensionInfoPE, OdRxObject);

namespace {

[[maybe_unused]] const bool offered = [] {
    OdDb3dSolid::desc()->addX(CLuEntityDimensionInfoPE::desc(), odNew<CLuEntityDimensionInfoPE>());
    return true;
}();

} // namespace

bool CLuEntityDimensionInfoPE::GetSubentAtPoint(const OdDbEntityPtr& entity, const OdGePoint3d& point,
                                                OdDbSubentId& subent) const
{
    if (!entity)
        return false;
    double nearest = std::numeric_limits<double>::infinity();
    for (const OdDbEntity::Edge& edge : entity->edges()) {
        // An edge without a curve gets the best distance so far, which fails the strict comparison
        // below, so it is skipped. On a tie the earlier edge stays.
        const double distance = edge.curve ? edge.curve->distanceTo(point) : nearest;
        if (edge.marker != 0 && distance < nearest) {
            nearest = distance;
            subent = OdDbSubentId(OdDb::kEdgeSubentType, edge.marker);
        }
    }
    return std::isfinite(nearest);
}
