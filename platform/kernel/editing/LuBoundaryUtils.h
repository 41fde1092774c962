#pragma once

#include "sdk/database/OdDbEntity.h"

/// Makes editable boundary entities for a hatch or a revision cloud, and writes edits of them back into it.
class CLuBoundaryUtils {
public:
    enum Kind : int { kHatch = 0, kRevisionCloud = 1 };

    virtual ~CLuBoundaryUtils() = default;

    virtual void createBoundaryLoops(OdDbEntityPtr entity, bool keep, bool secondary, OdDbEntityPtrArray& loops) = 0;
    virtual void removeBoundaryLoops(OdDbObjectId id, bool all) = 0;
    virtual void evaluateObject(OdDbObjectId id) = 0;
    virtual bool getBoundaryLoops(OdDbObjectId id, bool secondary, OdDbEntityPtrArray& loops) = 0;
    /// The next evaluation takes the object as the truth, and not its boundary entities.
    virtual void ignoreObjectEvaluation(bool ignore) = 0;
};

/// Null while none of that kind is registered.
CLuBoundaryUtils* GetLuBoundaryUtils(int kind);
/// The caller keeps the object, and withdraws it by registering null.
void SetLuBoundaryUtils(CLuBoundaryUtils* utils, int kind);
