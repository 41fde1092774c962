#include "sdk/entities/surfaces/OdDbFaceRecord.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbFaceRecord, OdDbVertex, "AcDbFaceRecord", "VERTEX");

void OdDbFaceRecord::setCorners(const Corners& corners)
{
    assertWriteEnabled();
    m_corners = corners;
}

void OdDbFaceRecord::describe(OdDbFiler& filer)
{
    // Unlike the true vertices, its record has no subclass for what they share.
    OdDbEntity::describe(filer);
    describeAs("AcDbFaceRecord", kOfPolyFaceMesh, filer);
    for (int corner = 0; corner < std::ssize(m_corners); ++corner)
        filer.optional(71 + corner, m_corners[corner], 0);
}
