#pragma once

#include "sdk/database/OdDbFiler.h"
#include "sdk/dxf/reading/OdDxfRecord.h"

#include <bitset>
#include <string>
#include <unordered_map>

class OdDxfLinks;
class OdDxfRecordNames;
class OdDxfValues;

/// Gives objects the data of their records, one record after another.
class OdDxfInFiler final : public OdDbFiler {
public:
    /// What the head of a record says.
    struct Head {
        OdDbHandle handle;
        OdDbObjectId owner;
    };

    OdDxfInFiler(const OdDxfValues& values, OdDxfRecordNames& names, OdDxfLinks& links);

    void setVersion(OdDb::DwgVersion version) { m_version = version; }

    /// Gives an object that is in no database all that its record holds, and the entities that followed the record.
    Head load(OdDbObject& object, const OdDxfRecord& record, OdDbOwnedList followers = {});
    /// Makes a record the source of the fields that follow, for a record that has no object of its own.
    Head open(const OdDxfRecord& record);
    /// That of the open record; null when it has none.
    OdResBufPtr xData();

    Purpose purpose() const override { return Purpose::File; }
    bool isLoading() const override { return true; }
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
    void chain(OdResBufPtr& items) override;
    bool longText(int code, int chunkCode, OdString& value) override;
    void noteRepair(const QString& repair) override;

protected:
    int beginList(int countCode, int leadCode, int count) override;
    void nextItem() override;
    void endList() override;

private:
    static constexpr int kNone = -1;

    enum class State : std::uint8_t {
        Free,
        Braced, ///< Part of an application's own group: no field may take it.
        Marker,
        Taken,
        Anchor, ///< Taken, by a field after which kept groups can be put back.
    };
    struct Range {
        int begin = 0;
        int end = 0;
    };
    /// The groups from a marker to the next.
    struct Subclass {
        Range range;
        bool described = false;
    };
    struct List {
        Range outer;
        int leadCode = 0;
        int nextLead = 0;
    };

    // OdDxfInFilerRecords.cpp
    void divide();
    int readBrace(int opening);
    Head readHead();
    void loadFrame(OdDbObject& object);
    OdResBufPtr keptGroups() const;
    void keep(OdResBufBuilder& kept, Range range, bool anchored) const;
    bool has(Range range, State state) const;

    const OdDxfGroup& group(int index) const { return m_record->groups[index]; }
    int find(int code, Range range) const;
    /// The next subclass of that name becomes the scope.
    bool enter(std::string_view name);
    /// Null when the scope has no free group of that code.
    const OdDxfGroup* take(int code);
    void takeCoordinate(int code, const OdDxfGroup& x, double& value);

    const OdDxfValues& m_values;
    OdDxfRecordNames& m_names;
    OdDxfLinks& m_links;
    OdDb::DwgVersion m_version = OdDb::kDwgR12;
    /// Looks up a copy by the bytes of the file, which are let go of as it is read.
    struct BytesHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>()(bytes); }
    };
    /// For each table, the records by the bytes that name them, which spares decoding.
    std::unordered_map<std::string, OdDbObjectId, BytesHash, std::equal_to<>>
        m_recordsByBytes[static_cast<int>(OdDb::Table::Block) + 1];

    OdDbObject* m_object = nullptr;
    const OdDxfRecord* m_record = nullptr;
    OdDbOwnedList m_followers;
    std::vector<State> m_states;
    std::bitset<OdDxf::kLastCode + 1> m_codes;
    std::vector<Subclass> m_subclasses;
    std::vector<int> m_reactors;
    int m_extensionDictionary = kNone;
    int m_headEnd = 0;
    /// Where an embedded object begins, or else the extended data.
    int m_ownEnd = 0;
    int m_xdataBegin = 0;
    Range m_scope;
    std::vector<List> m_lists;
};
