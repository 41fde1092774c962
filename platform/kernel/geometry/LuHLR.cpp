/*
 * Builds a flat shot in two passes that append to one result. The solids go together into a single
 * computation of visible edges, since each can hide parts of the others; then each region is
 * exploded and its parts are flattened one by one. Both kinds of curve are wrapped in CurvePiece,
 * the solids' edges coming first.
 */
#include "kernel/geometry/LuHLR.h"

#include "sdk/entities/curves/OdDbCurveFactory.h"
#include "sdk/entities/solids/OdDb3dSolid.h"
#include "sdk/entities/solids/OdDbRegion.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGePlane.h"

namespace {

class CurvePiece : public LuHLR::IHLData {
public:
    explicit CurvePiece(OdDbEntityPtr entity) : m_entity(std::move(entity)) {}
    OdRxObjectPtr GetEntity() const override { return m_entity; }

private:
    OdDbEntityPtr m_entity;
};

} // namespace

void LuHLR::FlatShotHL(const OdArray<OdSmartPtr<OdDbEntity>>& entities, const OdGePoint3d& position,
                       const OdGePoint3d& target, bool perspective, OdArray<OdSharedPtr<IHLData>>& result)
{
    result.clear();
    // Equal points give no view direction to normalise below; the caller then gets an empty
    // result, as it has been cleared already.
    if ((position - target).isZeroLength())
        return;
    std::vector<OdModelerPlacement> bodies;
    for (const OdDbEntityPtr& entity : entities) {
        if (const auto solid = OdDb3dSolid::cast(entity); solid && solid->body())
            bodies.push_back({*solid->body(), solid->placement()});
    }
    // An edge may be left of several solids, so it takes the drawing's current properties rather than one solid's.
    for (const OdGeCurve3dPtr& curve : OdModelerBody::visibleEdges(bodies, position, target, perspective)) {
        if (const OdDbCurvePtr edge = oddbCreateCurve(*curve))
            result.append(std::make_shared<CurvePiece>(edge));
    }

    for (const OdDbEntityPtr& entity : entities) {
        const auto region = OdDbRegion::cast(entity);
        OdDbEntityPtrArray outline;
        if (!region || region->explode(outline) != eOk)
            continue;
        const OdGeVector3d normal = (position - target).normal();
        // The projection runs along the plane's own normal. With the target at the origin and the
        // position at (0,0,5), a region's corner at (1,2,3) lands on (1,2,0).
        const OdGeMatrix3d flattening = OdGeMatrix3d::projection(OdGePlane(target, normal), normal);
        for (const OdDbEntityPtr& part : outline) {
            if (part->transformBy(flattening) == eOk)
                result.append(std::make_shared<CurvePiece>(part));
        }
    }
}
