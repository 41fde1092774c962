#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/runtime/OdString.h"

class OdDbBlockTableRecord;

/// Attaches and unloads external references: blocks that show the model of another file. Opening a drawing loads none.
class OdDbXRefMan {
public:
    /// Adds a block of that name and loads the file into it. Throws OdError, and then nothing has changed.
    static OdDbObjectId attach(OdDbDatabase* host, const OdString& path, const OdString& blockName);
    /// Empties the block, which must be open for write and keeps its path. Throws eNotApplicable for an ordinary one.
    static void unload(OdDbBlockTableRecord* block);
    /// The handle that an object brought in by an attached external reference has in that reference's drawing, in
    /// which `OdDbBlockTableRecord::xrefDatabase` finds it; the object's own handle for any other.
    static OdDbHandle getNonForwardedHandle(OdDbObjectId id);
};
