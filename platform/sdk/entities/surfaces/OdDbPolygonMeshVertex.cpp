#include "sdk/entities/surfaces/OdDbPolygonMeshVertex.h"

#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbPolygonMeshVertex, OdDbVertex, "AcDbPolygonMeshVertex", "VERTEX");

void OdDbPolygonMeshVertex::describe(OdDbFiler& filer)
{
    OdDbVertex::describe(filer);
    describeAs("AcDbPolygonMeshVertex", kOfMesh, filer);
}
