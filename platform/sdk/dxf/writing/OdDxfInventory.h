#pragma once

#include "sdk/database/OdDbEnums.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/text/OdTtfDescriptor.h"

#include <set>
#include <vector>

struct OdDxfSource;

/// Says, before a drawing is written, what its file will hold.
class OdDxfInventory {
public:
    /// The version decides which records that have no object of their own the file will hold.
    OdDxfInventory(const OdDbDatabase& database, const OdDxfSource& source, OdDb::DwgVersion version);

    const OdDbDatabase& database() const { return m_database; }
    /// Whether the object is in the file: it is not erased, its owners lead to a table or to the named objects, and
    /// neither it nor an owner is an entity that the version cannot hold.
    bool holds(OdDbObjectId id) const;
    /// Those of the OBJECTS section, the dictionary of named objects first.
    const std::vector<OdDbObjectId>& objects() const { return m_objects; }
    int objectCount() const { return m_objectCount; }

    /// A handle for a record that has no object: the one it had, if that is still free, or else a new one.
    OdDbHandle takeSpareHandle(OdDbHandle former);
    /// A text style the file adds for a font of a note's run that no style of the drawing names, as the version
    /// keeps such a run only as a text of its own.
    struct AddedTextStyle {
        OdTtfDescriptor font;
        OdString name;
    };
    const std::vector<AddedTextStyle>& addedTextStyles() const { return m_addedTextStyles; }
    /// The name of the style added for the font; empty when none is.
    OdString addedTextStyleName(const OdTtfDescriptor& font) const;
    /// Higher than any handle in the file.
    OdDbHandle handseed() const { return OdDbHandle(m_handseed); }

private:
    bool isHeldByVersion(const OdDbObject& object) const;
    void keepOrReplace(OdDbHandle former);
    void addSpareHandle();
    void addTextStyleFor(const OdTtfDescriptor& font);

    const OdDbDatabase& m_database;
    OdDb::DwgVersion m_version;
    OdDbObjectId m_namedObjects;
    std::vector<OdDbObjectId> m_objects;
    int m_objectCount = 0;
    std::set<OdDbHandle> m_formerHandles;
    std::vector<OdDbHandle> m_newHandles;
    std::size_t m_newHandlesTaken = 0;
    std::uint64_t m_nextHandle;
    std::uint64_t m_handseed = 0;
    std::vector<AddedTextStyle> m_addedTextStyles;
};
