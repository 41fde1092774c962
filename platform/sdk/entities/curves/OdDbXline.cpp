/*
 * Gives an endless line as a path through its base point, and reverses it by negating the
 * direction, so the base point stays where it is.
 */
#include "sdk/entities/curves/OdDbXline.h"

#include "sdk/entities/curves/OdDbCurvePath.h"
#include "sdk/geometry/OdGeLine3d.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbXline, OdDbCurve, "AcDbXline", "XLINE");

OdDbCurvePath OdDbXline::path() const
{
    return OdDbCurvePath(std::make_shared<OdGeLine3d>(basePoint(), unitDir()));
}

OdResult OdDbXline::reverseCurve()
{
    setUnitDir(-unitDir());
    return eOk;
}

void OdDbXline::describe(OdDbFiler& filer)
{
    describeAs("AcDbXline", filer);
}
