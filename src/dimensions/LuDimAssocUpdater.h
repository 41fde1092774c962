#pragma once

#include "sdk/database/OdDbObject.h"
#include "sdk/geometry/OdGeMatrix3d.h"

#include <map>
#include <unordered_set>

class OdDbDimAssoc;
class OdDbFullSubentPath;
class OdDbOsnapPointRef;

/// Records the copies of one copy operation, and then ties the copied dimensions and leaders to the copied geometry.
/// Where the geometry was not copied, they stay tied to the original.
class CLuDimAssocUpdater {
public:
    /// The copy must be open for write and is held so. `placement` is the matrix by which it has been transformed.
    void addCopy(OdDbObjectPtr source, OdDbObjectPtr copy, const OdGeMatrix3d& placement = OdGeMatrix3d::kIdentity);
    void updateDimAssocs();

private:
    /// False when the association is left with no geometry.
    bool retarget(OdDbDimAssoc& association, OdDbObjectId original) const;
    void retarget(OdDbOsnapPointRef& reference, OdDbObjectId association, OdDbObjectId original) const;
    void retarget(OdDbFullSubentPath& path, OdDbObjectId association, OdDbObjectId original) const;

    /// By the id of the source.
    std::map<OdDbObjectId, OdDbObjectPtr> m_copies;
    /// The arcs whose copy starts where the image of the source ends, as a mirrored one does.
    std::unordered_set<OdDbObjectId> m_reversedArcs;
};
