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
    /// Reads the file of an external reference that is not loaded into its block, which must be open for write, as
    /// `attach` does. One that is loaded stays as it is. Throws eCannotOpenFile when `findFile` finds no file, and
    /// OdError when the file cannot be read; then nothing has changed.
    static void load(OdDbBlockTableRecord* block);
    /// The path of the file as the reference names it; empty for an ordinary block.
    static OdString pathName(const OdDbBlockTableRecord& block);
    /// The full path of the file that a path names for a drawing: the path itself when it is a full one, else from
    /// the drawing's own folder and then from each of its external-reference search folders (the path, then its
    /// file name alone). Empty when none of them is a file.
    static OdString findFile(const OdDbDatabase& host, const OdString& path);
    /// The handle that an object brought in by an attached external reference has in that reference's drawing, in
    /// which `OdDbBlockTableRecord::xrefDatabase` finds it; the object's own handle for any other.
    static OdDbHandle getNonForwardedHandle(OdDbObjectId id);
};
