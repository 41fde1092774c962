/*
 * Turns the visible edges of a solid, as the modeller computes them for a camera, into curve
 * entities.
 */
#include "sdk/entities/solids/LuModelerExtension.h"

#include "sdk/entities/curves/OdDbCurveFactory.h"
#include "sdk/entities/solids/OdDb3dSolid.h"

void CLuModelerExtension::FlatShotSolid(const OdSmartPtr<OdDb3dSolid>& solid, const OdGePoint3d& position,
                                        const OdGePoint3d& target, bool perspective,
                                        OdArray<OdSmartPtr<OdDbEntity>>& result) const
{
    // Without a distance between camera and target there is no direction to look in.
    if (!solid || !solid->body() || (position - target).isZeroLength())
        return;
    for (const OdGeCurve3dPtr& curve :
         OdModelerBody::visibleEdges({{*solid->body(), solid->placement()}}, position, target, perspective)) {
        // An edge for which no entity can be made is left out.
        if (const OdDbCurvePtr edge = oddbCreateCurve(*curve, solid.get()))
            result.append(edge);
    }
}

const CLuModelerExtension* GetLuModelerExtension()
{
    static const CLuModelerExtension extension;
    return &extension;
}
