/*
 * Describes a polyface mesh vertex, the shared vertex fields first and then its own subclass and
 * flags.
 */
#include "sdk/entities/surfaces/OdDbPolyFaceMeshVertex.h"

#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbPolyFaceMeshVertex, OdDbVertex, "AcDbPolyFaceMeshVertex", "VERTEX");

void OdDbPolyFaceMeshVertex::describe(OdDbFiler& filer)
{
    OdDbVertex::describe(filer);
    describeAs("AcDbPolyFaceMeshVertex", kOfMesh | kOfPolyFaceMesh, filer);
}
