/*
 * Rounds the given edges of one solid with a single constant radius, in one call that takes all
 * the edges together.
 */
#include "fillet/LuFilletEngine.h"
#include "sdk/entities/solids/OdDb3dSolid.h"

OdResult CLuFilletEngine::filletSolid(OdDbObjectId& solidId, OdArray<OdDbFullSubentPath>& edges, double radius)
{
    if (edges.empty())
        return eInvalidInput;

    OdDbObjectPtr object;
    if (const OdResult opened = solidId.openObject(object, OdDb::kForWrite); opened != eOk)
        return opened;
    const OdDb3dSolidPtr solid = OdDb3dSolid::cast(object);
    if (!solid)
        return eNotThatKindOfClass;

    OdArray<OdDbSubentId*> subentities;
    OdGeDoubleArray radii;
    // Taken by reference, because `subentities` keeps addresses inside `edges`, which must stay in
    // place until filletEdges returns.
    for (OdDbFullSubentPath& edge : edges) {
        subentities.append(&edge.subentId());
        radii.append(radius);
    }
    return solid->filletEdges(subentities, radii, radii, radii);
}
