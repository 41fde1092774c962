#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGePoint3d.h"

class CLuDocument;
class OdDbBlockTableRecord;

namespace workbench {

/// The fillet engine leaves pairs with an ellipse or a spline to its host. Does such a pair, or says why it cannot be
/// done, with the drawing's radius and trim mode. False, with nothing done or said, for a pair that is the engine's.
bool filletEllipseOrSpline(CLuDocument* document, OdDbBlockTableRecord* block, const OdDbObjectIdArray& ids,
                           const OdGePoint3dArray& picks);

} // namespace workbench
