#pragma once

#include "sdk/database/tables/OdDbBlockTableRecord.h"

class CLuDatabase;
class OdGePlane;

/// Copies entities with what hangs on them: groups, dimension associations, the pictures of picture notes and the layer
/// overrides of viewports.
class CLuCopyCommands {
public:
    /// Copies into `owner` and transforms the copies, in one undo record. The copy of an entity that may not be
    /// modified stays in its place. No copy keeps any of `reactorsToRemove`, and copied pictures lie along the axes of
    /// `plane`.
    ///
    /// Returns 0, or else the OdResult of a failure, after which the drawing is as it was.
    static int CopyEntities(CLuDatabase* db, OdDbObjectIdArray& ids, const OdGeMatrix3d& xform,
                            OdDbBlockTableRecordPtr owner, OdDbObjectIdArray reactorsToRemove, const OdGePlane& plane,
                            bool toCurrentLayer);
    static int CopyEntities(CLuDatabase* db, OdDbObjectIdArray& ids, const OdGeVector3d& displacement,
                            OdDbBlockTableRecordPtr owner, OdDbObjectIdArray reactorsToRemove, const OdGePlane& plane,
                            bool toCurrentLayer);
};
