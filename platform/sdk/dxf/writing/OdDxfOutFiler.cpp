/*
 * Turns the description that an object gives of itself into the groups of one record. save()
 * writes the handle and links, then has the object call back through describe(); the field methods
 * pass most values to put(), which sends them to the emitter. Groups kept from an earlier file are
 * woven in as this goes on: m_kept moves forward along their list, and anchors and subclass notes
 * tell which written field or marker they follow. What is left of the list comes out before the
 * extended data. The names, counts and lead codes set beforehand steer the fields, so they have to
 * be set and cleared around the save they are meant for.
 */
#include "sdk/dxf/writing/OdDxfOutFiler.h"

#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/dxf/OdDxfKeptGroups.h"
#include "sdk/dxf/writing/OdDxfInventory.h"
#include "sdk/dxf/writing/OdDxfOlderVersions.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/runtime/OdRxClass.h"

namespace {

const OdResBuf* after(const OdResBuf* item)
{
    return item->next();
}

// Gives null when nothing matches, and takes null for an empty list, so callers can pass m_kept as
// it stands.
template <class Predicate>
const OdResBuf* findItem(const OdResBuf* item, Predicate matches)
{
    while (item && !matches(*item))
        item = after(item);
    return item;
}

/// The codes of angles, and of the x of normals, in any record.
constexpr int kTableCount = 70;
constexpr int kFirstAngle = 50;
constexpr int kLastAngle = 58;
constexpr int kFirstNormal = 210;
constexpr int kLastNormal = 219;

bool isSubclassNote(const OdResBuf& item)
{
    return item.restype() == OdDxfKept::kSubclass;
}

/// A member of either code is in no file, and neither is the count of a list under it.
bool isWritten(int code)
{
    return code != OdDbFiler::kUnstored && code != OdDbFiler::kFileForm;
}

std::string_view view(const QByteArray& bytes)
{
    return {bytes.begin(), bytes.end()};
}

} // namespace

OdDxfOutFiler::OdDxfOutFiler(OdDxfEmitter& emitter, const OdDxfTextCodec& codec, const OdDxfInventory& inventory,
                             OdDb::DwgVersion version)
    : m_emitter(emitter), m_codec(codec), m_inventory(inventory), m_version(version)
{}

// An object that stands for itself lends its own handle, owner and links; the other overload takes
// them apart, for data that has none.
OdDbObjectIdArray OdDxfOutFiler::save(const OdDbObject& object, bool inPaperSpace)
{
    return save(object, {object.getDbHandle(), object.ownerId(), &object}, inPaperSpace);
}

// The order is fixed: handle, kept groups of the head, links, described fields with the kept
// groups among them, leftovers, extended data. The state of the record before is reset here, so
// one filer can serve record after record, but not two at once.
OdDbObjectIdArray OdDxfOutFiler::save(const OdDbObject& object, const Frame& frame, bool inPaperSpace)
{
    const OdRxClass* type = object.isA();
    const bool isDimStyle = type == OdDbDimStyleTableRecord::desc();
    m_emitter.handle(isDimStyle ? OdDxf::kDimStyleHandle : OdDxf::kHandle, frame.handle.value());
    m_inPaperSpace = inPaperSpace;
    m_dropsEmbeddedObject = m_version < OdDb::kDwgR2018 && !type->dxfName().isEmpty();

    // This pointer holds the list for the whole call, since m_kept is a bare pointer into it. The
    // writeKeptUpTo(nullptr) below brings m_kept to null before the list is let go.
    const OdResBufPtr kept = object.keptGroups();
    m_kept = kept;
    // Without a note of a subclass there is no telling the head from the rest: what no field anchors goes to the end.
    m_keptHasSubclasses = findItem(m_kept, isSubclassNote);
    // Anchors count the fields of this record only, and R12's records begin no subclass that would start them anew.
    m_occurrences.clear();
    if (m_keptHasSubclasses)
        writeKeptRun();
    saveLinks(frame);
    // Describing changes nothing when the filer does not load.
    const_cast<OdDbObject&>(object).describe(*this);
    writeKeptUpTo(nullptr);
    writeExtendedData(object);
    // Hands over the entities that sequence() gathered while the object was described, and leaves
    // the list empty for the next record.
    return std::exchange(m_followers, {});
}

void OdDxfOutFiler::writeExtendedData(const OdDbObject& object)
{
    const auto* viewport = m_version <= OdDb::kDwgR12 ? OdRx::downcast<const OdDbViewport>(&object) : nullptr;
    if (!viewport)
        return items(object.xData());
    // R12 keeps the view in the data of the format's own application, which takes the place of any kept there.
    items(OdDxfOlderVersions::r12ViewData(*viewport));
    // An application's name governs the items after it until the next name, so the flag is changed
    // only at a name and holds in between. Items before any name are written.
    bool ofFormat = false;
    for (const OdResBuf& each : OdResBufRange(object.xData())) {
        if (each.restype() == OdResBuf::kDxfRegAppName)
            ofFormat = each.getString().iCompare(OdDbSymUtil::kFormatApplicationName) == 0;
        if (!ofFormat)
            item(each);
    }
}

// Only links to objects that the file holds are written. The owner is written in any case and does
// not pass through reference(): its handle goes out even where the inventory does not hold it.
void OdDxfOutFiler::saveLinks(const Frame& frame)
{
    const OdDbObjectIdArray reactors = frame.linksOf ? frame.linksOf->getPersistentReactors() : OdDbObjectIdArray();
    const OdDbObjectId dictionary = frame.linksOf ? frame.linksOf->extensionDictionary() : OdDbObjectId();
    bool opened = false;
    for (const OdDbObjectId reactor : reactors) {
        if (!m_inventory.holds(reactor))
            continue;
        // The brace is opened at the first reactor that is held, so that a record whose reactors
        // all stay out gets no empty pair.
        if (!std::exchange(opened, true))
            m_emitter.text(OdDxf::kBrace, OdDxf::kReactorsBrace);
        reference(OdDxf::kSoftPointer, reactor);
    }
    if (opened)
        m_emitter.text(OdDxf::kBrace, "}");

    if (m_inventory.holds(dictionary)) {
        m_emitter.text(OdDxf::kBrace, OdDxf::kExtensionDictionaryBrace);
        reference(OdDxf::kHardOwner, dictionary);
        m_emitter.text(OdDxf::kBrace, "}");
    }
    m_emitter.handle(OdDxf::kSoftPointer, frame.owner ? frame.owner.getHandle().value() : frame.ownerInFile.value());
}

void OdDxfOutFiler::subclass(const char* marker)
{
    beginSubclass(OdDxf::kSubclass, marker);
}

bool OdDxfOutFiler::embeddedObject()
{
    beginSubclass(OdDxf::kEmbeddedObject, OdDxf::kEmbeddedObjectMarker);
    return true;
}

void OdDxfOutFiler::beginSubclass(int markerCode, std::string_view marker)
{
    const QLatin1String name(marker.data(), static_cast<int>(marker.size()));
    // The search starts at m_kept, not at the head of the list: a note already passed is not found
    // again, and the subclasses must come in the order in which they were kept.
    const OdResBuf* note =
        findItem(m_kept, [&](const OdResBuf& item) { return isSubclassNote(item) && item.getString() == name; });
    // First comes what is left of the subclass before. Without a note of this name the run stops
    // at the next note, so that the groups of later subclasses wait for their own.
    if (m_keptHasSubclasses)
        writeKeptUpTo(note ? note : findItem(m_kept, isSubclassNote));

    m_emitter.text(markerCode, marker);
    if (m_inPaperSpace && marker == OdDxf::kEntityMarker)
        m_emitter.integer(OdDxf::kInPaperSpace, 1);
    // Anchors count from the start of a subclass, hence the cleared counts. Groups that stood
    // straight after the marker, before any field, have the anchor of the marker itself.
    if (note) {
        m_kept = after(note);
        m_occurrences.clear();
        writeKeptAfter(OdDxfKept::anchor(OdDxf::kSubclass, 1));
    }
}

void OdDxfOutFiler::writeKeptRun()
{
    for (; m_kept && !isSubclassNote(*m_kept) && m_kept->restype() != OdDxfKept::kAnchor; m_kept = after(m_kept))
        item(*m_kept);
}

// Only the next item is looked at. An anchor whose field is never written therefore holds back the
// anchors behind it until writeKeptUpTo() passes them all.
void OdDxfOutFiler::writeKeptAfter(std::int64_t anchor)
{
    if (m_kept && m_kept->restype() == OdDxfKept::kAnchor && m_kept->getInt64() == anchor) {
        m_kept = after(m_kept);
        writeKeptRun();
    }
}

// Starts in the current subclass, whose leftovers are wanted. A note met on the way stands for a
// subclass that was not written, so its groups are dropped; a real marker opens an unknown
// subclass, whose groups are written again.
void OdDxfOutFiler::writeKeptUpTo(const OdResBuf* end)
{
    // The groups of a subclass that the class no longer writes, or that this version lacks, would mean something else.
    bool isWanted = true;
    for (; m_kept != end; m_kept = after(m_kept)) {
        const int code = m_kept->restype();
        if (code == OdDxfKept::kSubclass || (code == OdDxf::kEmbeddedObject && m_dropsEmbeddedObject))
            isWanted = false;
        else if (code == OdDxf::kSubclass || code == OdDxf::kEmbeddedObject)
            isWanted = true;
        if (isWanted)
            item(*m_kept);
    }
}

template <class Write>
bool OdDxfOutFiler::put(int code, Write write)
{
    if (!isWritten(code))
        return false;
    write();
    // Within a list only the innermost lead code counts. With lead code 10 and items of 10, 40 and
    // 42, a group with anchor (10, 3) is written straight after the third 10, if no 10 came before
    // the list.
    if (m_kept && (m_leadCodes.empty() || m_leadCodes.back() == code))
        writeKeptAfter(OdDxfKept::anchor(code, ++m_occurrences[code]));
    return true;
}

// With 5 records in the table and 2 added by the file, the first group 70 says 7. The exchange
// sets the addition to 0, so a later group 70 is left as it is.
bool OdDxfOutFiler::field(int code, std::int64_t& value)
{
    // A table's count of its records is the first of its groups of this code.
    if (code == kTableCount && m_addedRecords > 0)
        value += std::exchange(m_addedRecords, 0);
    return put(code, [&] { m_emitter.integer(code, value); });
}

bool OdDxfOutFiler::field(int code, double& value)
{
    return put(code, [&] { m_emitter.real(code, value, rounding()); });
}

bool OdDxfOutFiler::field(int code, OdString& value)
{
    return put(code, [&] { text(code, value); });
}

bool OdDxfOutFiler::field(int code, QByteArray& value)
{
    return put(code, [&] { m_emitter.bytes(code, value); });
}

bool OdDxfOutFiler::field(int code, OdGePoint2d& value)
{
    return put(code, [&] {
        m_emitter.real(code, value.x, rounding());
        m_emitter.real(code + OdDxf::kNextCoordinate, value.y, rounding());
    });
}

// The coordinates go through one put(): a point counts once for the anchors, and no kept group can
// come between its x, y and z.
bool OdDxfOutFiler::field(int code, OdGePoint3d& value)
{
    return put(code, [&] {
        m_emitter.real(code, value.x, rounding());
        m_emitter.real(code + OdDxf::kNextCoordinate, value.y, rounding());
        m_emitter.real(code + 2 * OdDxf::kNextCoordinate, value.z, rounding());
    });
}

bool OdDxfOutFiler::field(int code, OdDbObjectId& value)
{
    return put(code, [&] { reference(code, value); });
}

bool OdDxfOutFiler::field(int code, OdDbOwned& value)
{
    return put(code, [&] { reference(code, value.id()); });
}

bool OdDxfOutFiler::recordName(int code, OdDbObjectId& value, OdDb::Table table)
{
    if (table == OdDb::Table::TextStyle && !m_textStyleName.isEmpty())
        return put(code, [&] { m_emitter.text(code, view(m_textStyleName)); });
    if (table == OdDb::Table::Block && !m_blockName.isEmpty())
        return put(code, [&] { m_emitter.text(code, view(m_blockName)); });
    auto known = m_encodedNames.find(value);
    if (known == m_encodedNames.end()) {
        const auto record = value.openAs<OdDbSymbolTableRecord>();
        known = m_encodedNames.emplace(value, record ? m_codec.encode(record->getName()) : QByteArray()).first;
    }
    // Readers take a missing name for the usual record, but insist on a layer.
    if (known->second.isEmpty())
        return table == OdDb::Table::Layer && put(code, [&] { m_emitter.text(code, "0"); });
    return put(code, [&] { m_emitter.text(code, view(known->second)); });
}

// Entities of a sequence are records of their own and cannot be written inside this one; they wait
// until save() returns them.
void OdDxfOutFiler::sequence(OdDbOwnedList& entities)
{
    for (const OdDbOwned& entity : entities) {
        if (entity.id().isValid())
            m_followers.append(entity.id());
    }
}

void OdDxfOutFiler::chain(OdResBufPtr& first)
{
    for (const OdResBuf& each : OdResBufRange(first)) {
        if (each.restype() == OdDxf::kRecordType)
            throw OdError(eCannotWriteFile, "An object holds an item of code 0, which would end its record.");
        item(each);
    }
}

// Pieces of at most 250 bytes go out under the chunk code and the last under the main code. Of 600
// one-byte characters, 250 and 250 are chunks and 100 the end; a text of exactly 250, or an empty
// one, is the end alone.
bool OdDxfOutFiler::longText(int code, int chunkCode, OdString& value)
{
    constexpr int kLongestChunk = 250;
    constexpr int kLongestCharacter = 7;

    // Other readers decode each chunk by itself, so none may end within a character or an escape.
    QStringView rest(value.constData(), value.size());
    for (;;) {
        int size = std::min<int>(rest.size(), kLongestChunk);
        // The size counts characters but the limit is in bytes. If 250 characters take 7 bytes
        // each, the excess is 1500, 215 characters go, and the 35 left take 245 bytes. Rounding up
        // makes each pass remove at least one.
        for (int excess = 0; (excess = m_codec.encode(rest.left(size).toString()).size() - kLongestChunk) > 0;)
            size -= (excess + kLongestCharacter - 1) / kLongestCharacter;
        if (size == rest.size())
            return put(code, [&] { text(code, rest.toString()); });
        // At least one character stays in the chunk, even a backslash, or the loop would not move
        // on.
        while (size > 1 && (rest[size - 1].isHighSurrogate() || rest[size - 1] == '\\'))
            --size;
        text(chunkCode, rest.left(size).toString());
        rest = rest.mid(size);
    }
}

// The lead code is pushed even where the count is not written, because endList() pops one in any
// case.
int OdDxfOutFiler::beginList(int countCode, int leadCode, int count)
{
    if (isWritten(countCode))
        m_emitter.integer(countCode, count);
    m_leadCodes.push_back(leadCode);
    return count;
}

void OdDxfOutFiler::text(int code, const QString& text)
{
    m_emitter.text(code, view(m_codec.encode(text)));
}

bool OdDxfOutFiler::holds(OdDbObjectId object) const
{
    return m_inventory.holds(object);
}

// A target that the file does not hold becomes the null handle 0, so that no reader looks for a
// record that is not there.
void OdDxfOutFiler::reference(int code, OdDbObjectId id)
{
    m_emitter.handle(code, m_inventory.holds(id) ? id.getHandle().value() : 0);
}

void OdDxfOutFiler::items(const OdResBuf* first)
{
    for (const OdResBuf* each = first; each; each = after(each))
        item(*each);
}

void OdDxfOutFiler::item(const OdResBuf& item)
{
    using OdDxfCode::Type;
    const int code = item.restype();
    // A code outside the format's range, as a note within a list may have, is given no type and
    // writes nothing.
    switch (code >= 0 && code <= OdDxf::kLastCode ? item.valueType() : Type::None) {
    case Type::None:
        break;
    case Type::String:
        text(code, item.getString());
        break;
    case Type::Double: {
        // An application's plain real may be a scale, as its scale factor is: a dimension's own DIMSCALE, say. Only
        // its distances and points are known to be lengths. The format keeps its angles under codes of their own.
        const bool isApplicationRatio = code == OdResBuf::kDxfXdReal || code == OdResBuf::kDxfXdScale;
        const bool isAngle = code >= kFirstAngle && code <= kLastAngle;
        // rounding() has to be asked inside the lambda, while exact() runs it: asked before, it
        // would give the answer for ordinary lengths.
        const auto write = [&] { m_emitter.real(code, item.getDouble(), rounding()); };
        if (isApplicationRatio || isAngle)
            exact(write);
        else
            write();
        break;
    }
    case Type::Point: {
        const OdGePoint3d point = item.getPoint3d();
        const double coordinates[] = {point.x, point.y, point.z};
        const OdResBuf* note = after(&item);
        // The item after a point may say how many coordinates it had: with 2, only x and y are
        // written. Without it there are three, and a larger count is cut to three below.
        const int count = note && note->restype() == OdDxfKept::kCoordinateCount ? note->getInt16() : 3;
        // A normal, and an application's direction, are no positions.
        const bool isDirection = (code >= kFirstNormal && code <= kLastNormal) || code == OdResBuf::kDxfXdWorldXDir;
        const auto write = [&] {
            for (int index = 0; index < std::min<int>(count, std::size(coordinates)); ++index)
                m_emitter.real(code + index * OdDxf::kNextCoordinate, coordinates[index], rounding());
        };
        if (isDirection)
            exact(write);
        else
            write();
        break;
    }
    case Type::Binary:
        m_emitter.bytes(code, item.getBinaryChunk());
        break;
    case Type::Handle:
        m_emitter.handle(code, item.getHandle().value());
        break;
    case Type::ObjectId:
        reference(code, item.getObjectId(&m_inventory.database()));
        break;
    default:
        m_emitter.integer(code, item.getInt64());
    }
}
