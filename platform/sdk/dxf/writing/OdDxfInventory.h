#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/database/OdDbEnums.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/text/OdTtfDescriptor.h"

#include <map>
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
    /// A block that the file adds for the picture of an entity that the version cannot hold, and which the reference
    /// that stands in for the entity names. Each part has a handle of its own, and a note's text a style the file adds
    /// where its font has none.
    struct AddedBlock {
        struct Part {
            OdDbEntityPtr entity;
            OdDbHandle handle;
            OdString textStyleName;
        };
        OdDbObjectId standsFor;
        OdString name;
        OdDbHandle begin;
        OdDbHandle end;
        /// Of its block record, from R13 on.
        OdDbHandle record;
        std::vector<Part> parts;
    };
    const std::vector<AddedBlock>& addedBlocks() const { return m_addedBlocks; }
    /// Null when the file adds none for the entity.
    const AddedBlock* addedBlockFor(OdDbObjectId entity) const;
    /// Higher than any handle in the file.
    OdDbHandle handseed() const { return OdDbHandle(m_handseed); }

private:
    bool isHeldByVersion(const OdDbObject& object) const;
    /// Whether every entity of the class is held, which is known without opening it.
    bool isHeldByClass(const OdRxClass* type) const;
    void keepOrReplace(OdDbHandle former);
    void addSpareHandle();
    void addTextStyleFor(const OdTtfDescriptor& font);
    /// Makes the block that pictures an entity which the version cannot hold and which has none of its own.
    void addPictureBlockFor(const OdDbEntity& entity);
    /// A handle that no record has, for a record that the inventory plans itself.
    OdDbHandle takeNewHandle();
    OdString anonymousBlockName(const OdDbEntity& entity);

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
    std::vector<AddedBlock> m_addedBlocks;
    std::map<OdDbObjectId, std::size_t> m_addedBlockOf;
    /// The highest number after the prefix of an anonymous block's name, for each prefix.
    std::map<QString, int> m_anonymousNumbers;
};
