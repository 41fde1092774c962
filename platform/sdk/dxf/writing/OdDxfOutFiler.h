#pragma once

#include "sdk/database/OdDbFiler.h"
#include "sdk/dxf/groups/OdDxfEmitter.h"
#include "sdk/dxf/groups/OdDxfTextCodec.h"

#include <map>
#include <unordered_map>

class OdDxfInventory;

/// Writes the records of objects, one after another.
class OdDxfOutFiler final : public OdDbFiler {
public:
    OdDxfOutFiler(OdDxfEmitter& emitter, const OdDxfTextCodec& codec, const OdDxfInventory& inventory,
                  OdDb::DwgVersion version);

    /// The handle, owner and links under which a record is written.
    struct Frame {
        OdDbHandle handle;
        OdDbObjectId owner;
        /// The object whose reactors and extension dictionary the record names; none when null.
        const OdDbObject* linksOf = nullptr;
        /// The owner when it is a record of the file alone, which has no object.
        OdDbHandle ownerInFile = {};
    };

    /// All of an object's record after its type. Returns the entities that are to follow it.
    OdDbObjectIdArray save(const OdDbObject& object, bool inPaperSpace = false);
    /// The record of data that stands in for another object's, or for none.
    OdDbObjectIdArray save(const OdDbObject& data, const Frame& frame, bool inPaperSpace = false);
    /// The name written for any text style named until it is cleared, for a record that stands in for an object and
    /// takes a style that only the file holds.
    void setTextStyleName(const OdString& name) { m_textStyleName = m_codec.encode(name); }
    void clearTextStyleName() { m_textStyleName.clear(); }
    /// The same for a block that only the file holds, which a record that stands in for an object refers to.
    void setBlockName(const OdString& name) { m_blockName = m_codec.encode(name); }
    void clearBlockName() { m_blockName.clear(); }
    /// Records that the file adds to the table saved next, which its count of records includes.
    void setAddedRecords(int count) { m_addedRecords = count; }
    /// Writes items as the groups they stand for.
    void items(const OdResBuf* first);
    void text(int code, const QString& text);

    Purpose purpose() const override { return Purpose::File; }
    bool isLoading() const override { return false; }
    OdDb::DwgVersion version() const override { return m_version; }

    using OdDbFiler::field;
    void subclass(const char* marker) override;
    bool embeddedObject() override;
    bool field(int code, std::int64_t& value) override;
    bool field(int code, double& value) override;
    bool field(int code, OdString& value) override;
    bool field(int code, QByteArray& value) override;
    bool field(int code, OdGePoint2d& value) override;
    bool field(int code, OdGePoint3d& value) override;
    bool field(int code, OdDbObjectId& value) override;
    bool field(int code, OdDbOwned& value) override;
    bool recordName(int code, OdDbObjectId& value, OdDb::Table table) override;
    void sequence(OdDbOwnedList& entities) override;
    void chain(OdResBufPtr& first) override;
    bool longText(int code, int chunkCode, OdString& value) override;
    bool holds(OdDbObjectId object) const override;
    bool writesAsNought(double value) const override
    {
        return rounding() == OdDxfEmitter::Rounding::ToDecimalPlaces && m_emitter.roundsAway(value);
    }

protected:
    int beginList(int countCode, int leadCode, int count) override;
    void endList() override { m_leadCodes.pop_back(); }

private:
    /// Writes a field unless its code is kUnstored or kFileForm, and then the kept groups that stood after it.
    template <class Write>
    bool put(int code, Write write);
    void reference(int code, OdDbObjectId id);
    void item(const OdResBuf& item);
    void saveLinks(const Frame& frame);
    /// The object's extended data; for a sheet viewport of R12, with the view that R12 keeps there.
    void writeExtendedData(const OdDbObject& object);
    OdDxfEmitter::Rounding rounding() const
    {
        return keepsEveryPlace() ? OdDxfEmitter::Rounding::None : OdDxfEmitter::Rounding::ToDecimalPlaces;
    }

    void beginSubclass(int markerCode, std::string_view marker);
    /// Writes kept groups up to the next note of a subclass or an anchor.
    void writeKeptRun();
    void writeKeptAfter(std::int64_t anchor);
    /// Writes what is left of the current subclass, and the unknown subclasses, up to an item.
    void writeKeptUpTo(const OdResBuf* end);

    OdDxfEmitter& m_emitter;
    const OdDxfTextCodec& m_codec;
    const OdDxfInventory& m_inventory;
    OdDb::DwgVersion m_version;
    std::unordered_map<OdDbObjectId, QByteArray> m_encodedNames;
    QByteArray m_textStyleName;
    QByteArray m_blockName;
    int m_addedRecords = 0;

    bool m_inPaperSpace = false;
    bool m_dropsEmbeddedObject = false;
    OdDbObjectIdArray m_followers;
    std::vector<int> m_leadCodes;
    /// The next of the object's kept groups to be written.
    const OdResBuf* m_kept = nullptr;
    bool m_keptHasSubclasses = false;
    std::map<int, int> m_occurrences;
};
