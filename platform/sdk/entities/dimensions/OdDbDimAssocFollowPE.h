#pragma once

#include "sdk/runtime/OdRxObject.h"

class OdDbDimAssoc;
class OdDbObject;

/// What moves a dimension when the geometry that its association names changes. The SDK has none of its own: an
/// application adds one to the class of OdDbDimAssoc, and without it dimensions keep their points.
class OdDbDimAssocFollowPE : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdDbDimAssocFollowPE);

    /// The geometry closed after a change, or was erased. The association is open for write. Not called by undo,
    /// which gives back the dimension with its geometry.
    virtual void geometryChanged(OdDbDimAssoc& association, const OdDbObject& geometry) = 0;
};
