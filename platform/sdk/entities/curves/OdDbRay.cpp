/*
 * Supplies the half-infinite geometry that the shared base class draws and cuts, and the answers
 * that depend on having one end only.
 */
#include "sdk/entities/curves/OdDbRay.h"

#include "sdk/entities/curves/OdDbCurvePath.h"
#include "sdk/geometry/OdGeRay3d.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbRay, OdDbCurve, "AcDbRay", "RAY");

OdDbCurvePath OdDbRay::path() const
{
    return OdDbCurvePath(std::make_shared<OdGeRay3d>(basePoint(), unitDir()));
}

OdResult OdDbRay::extend(bool atStart, const OdGePoint3d& toPoint)
{
    if (!atStart)
        return eNotApplicable;
    // Moving the base shifts parameter zero: pulled back by 2, the point at parameter 3 is
    // afterwards at 5.
    setBasePoint(OdGeRay3d(basePoint(), unitDir()).closestPointTo(toPoint, true));
    return eOk;
}

OdResult OdDbRay::reverseCurve()
{
    return eNotApplicable;
}

void OdDbRay::describe(OdDbFiler& filer)
{
    describeAs("AcDbRay", filer);
}
