#pragma once

#include "kernel/documents/LuDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"

#include <optional>

/// What makes a block reference a picture note: extended data that names its picture and the image that shows it.
struct CLuPictureNoteRecord {
    static constexpr const char* kApplication = "PICTURE_NOTE_ATTACHEMENT";

    /// Nothing for an object that is no picture note, and for a record that is cut short or malformed.
    static std::optional<CLuPictureNoteRecord> Read(const OdDbObject* note);
    /// Replaces the note's record.
    void Write(OdDbObject* note) const;

    /// The name of the definition in the drawing's image dictionary.
    OdString key;
    OdDbObjectId definition;
    OdDbObjectId image;
    /// The title and the description; a record of the short form has neither.
    OdStringArray captions;
};

/// Gives a copied picture note, open for write, a definition and an image of its own. The image goes into `owner`, at
/// the note's present insertion point and along the axes of `plane`, whatever the matrix of the copy was.
/// Any other object is left alone.
void updateXdataForPnote(OdDbObjectPtr copy, CLuDatabasePtr db, const OdGePlane& plane, OdDbBlockTableRecordPtr owner,
                         const OdGeMatrix3d& xform);
