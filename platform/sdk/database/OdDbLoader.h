#pragma once

#include "sdk/database/OdDbObject.h"
#include "sdk/database/undo/OdDbUndoHistory.h"

/// Fills a database with the objects of a file. Nothing it does calls a hook or a reactor, and while it lives no change
/// to the database is recorded.
///
/// An object is given its data while it is in no database (`describe`, `setXData`, `setKeptGroups` and the setters
/// here) and is then added. What it owns is added on its own and named by id.
class OdDbLoader {
public:
    explicit OdDbLoader(OdDbDatabase& database);

    /// The id of a handle, whether or not its object has been read yet; null for the null handle.
    OdDbObjectId idOf(OdDbHandle handle);
    /// Puts an object behind the id of its handle. If the handle is null or taken, the object gets another id, which
    /// has no handle until `finishHandles`.
    OdDbObjectId add(OdDbObject* object, OdDbHandle handle, OdDbObjectId owner = {});
    /// To be called when the last record has been added, before anything is added in the ordinary way. A seed that is
    /// too low or absurdly high does no harm.
    void finishHandles(OdDbHandle handseed);
    void setNamedObjectsDictionary(OdDbObjectId dictionary);

    // These work before and after an object is added, and whether or not it is open for write.

    static void setOwner(OdDbObject* object, OdDbObjectId owner);
    static void setExtensionDictionary(OdDbObject* object, OdDbObjectId dictionary);
    /// Whether the object was given an extension dictionary, also one whose record is still to come.
    static bool hasExtensionDictionary(const OdDbObject& object);
    static void setPersistentReactors(OdDbObject* object, const OdDbObjectIdArray& reactors);
    /// Leaves an object that is beyond repair erased.
    static void discard(OdDbObject* object);

    /// The objects that the file read into the database gave extension dictionaries, by handle: all that can hold
    /// fields just after reading. None for a drawing that was not read from a file.
    static OdDbObjectIdArray objectsWithExtensions(const OdDbDatabase& database);
    /// The drawing now is the file at the path, which it has just been written to whole: names relative to the
    /// drawing are found from that file's folder. The version and form that the drawing was read in, and what was kept
    /// of its former file, stay.
    static void adoptFile(OdDbDatabase& database, const OdString& path);

private:
    OdDbDatabase& m_database;
    OdDbUndoHistory::Unrecorded m_unrecorded;
    std::vector<OdDbObjectSlot*> m_unnumbered;
};
