#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/geometry/OdGeVector3d.h"

class OdDbDatabase;

// The coordinate system of the active space as its system variables name it: UCSORG and its twins for model space,
// in the active viewport; PUCSORG and its twins for the sheet. The variables themselves are read-only to the user.
// A change of origin or axes leaves a system without a name and without an orthographic side (UCSORTHOVIEW or
// PUCSORTHOVIEW 0). Each throws OdError when there is no viewport to take it, such as PUCS on the model tab.

void odDbSetUCSORG(OdDbDatabase& database, const OdGePoint3d& origin);
void odDbSetUCSXDIR(OdDbDatabase& database, const OdGeVector3d& xAxis);
void odDbSetUCSYDIR(OdDbDatabase& database, const OdGeVector3d& yAxis);
/// Takes the system of a record of the UCS table.
void odDbSetUCSNAME(OdDbDatabase& database, OdDbObjectId namedUcs);

void odDbSetPUCSORG(OdDbDatabase& database, const OdGePoint3d& origin);
void odDbSetPUCSXDIR(OdDbDatabase& database, const OdGeVector3d& xAxis);
void odDbSetPUCSYDIR(OdDbDatabase& database, const OdGeVector3d& yAxis);
void odDbSetPUCSNAME(OdDbDatabase& database, OdDbObjectId namedUcs);
