/*
 * Registers the vertex class under its stored names and files the base vertex's data before its
 * own part.
 */
#include "sdk/entities/curves/polylines/OdDb3dPolylineVertex.h"

#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDb3dPolylineVertex, OdDbVertex, "AcDb3dPolylineVertex", "VERTEX");

void OdDb3dPolylineVertex::describe(OdDbFiler& filer)
{
    OdDbVertex::describe(filer);
    describeAs("AcDb3dPolylineVertex", kOf3dPolyline, filer);
}
