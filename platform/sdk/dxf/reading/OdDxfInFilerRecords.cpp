// What the filer does before and after an object describes itself: the record's frame, and the groups that are kept.

#include "sdk/dxf/reading/OdDxfInFiler.h"

#include "sdk/dxf/OdDxfKeptGroups.h"
#include "sdk/dxf/reading/OdDxfLinks.h"
#include "sdk/dxf/reading/OdDxfRecordNames.h"
#include "sdk/dxf/reading/OdDxfValues.h"

#include <map>

// The order matters. open() clears m_object and the states of the last record, so the object and
// its followers are set after it. loadFrame() comes after describe(), because only then do the
// states tell which groups no field took.
OdDxfInFiler::Head OdDxfInFiler::load(OdDbObject& object, const OdDxfRecord& record, OdDbOwnedList followers)
{
    const Head head = open(record);
    m_object = &object;
    m_followers = std::move(followers);
    object.describe(*this);
    loadFrame(object);
    return head;
}

// Keeps a pointer to the record, which must stay in place while fields or xData() are asked for.
// divide() runs first, since both the scope and the head rest on the bounds it finds.
OdDxfInFiler::Head OdDxfInFiler::open(const OdDxfRecord& record)
{
    m_object = nullptr;
    m_record = &record;
    m_states.assign(record.groups.size(), State::Free);
    m_codes.reset();
    m_subclasses.clear();
    m_reactors.clear();
    m_lists.clear();
    m_extensionDictionary = kNone;
    divide();
    m_scope = {0, m_ownEnd};
    return readHead();
}

// One pass sets the bounds that the other methods use. For the codes 5, 100, 70, 100, 40, 1001,
// 1000 the head ends at 1, the subclasses are [2, 3) and [4, 5), and the extended data begins at
// 5.
void OdDxfInFiler::divide()
{
    const int size = static_cast<int>(m_states.size());
    m_headEnd = m_ownEnd = size;
    // The data of an xrecord may have any code.
    bool isOpaque = false;
    int index = 0;
    for (; index < size && group(index).code != OdDxf::kXDataApplication; ++index) {
        const int code = group(index).code;
        if (code <= OdDxf::kLastCode)
            m_codes[code] = true;
        if (code < OdDxf::kSubclass || code > OdDxf::kBrace || isOpaque)
            continue;
        if (code == OdDxf::kBrace) {
            // Goes on after the last group of the brace, so the codes inside it are not noted in
            // m_codes.
            index = readBrace(index);
            continue;
        }
        (m_subclasses.empty() ? m_headEnd : m_subclasses.back().range.end) = index;
        // The end is provisional until the next marker or the end of the walk closes it. The range
        // begins one past the marker, which is how keptGroups() finds the marker again.
        m_subclasses.push_back({{index + 1, size}});
        m_states[index] = State::Marker;
        if (code == OdDxf::kEmbeddedObject)
            m_ownEnd = std::min(m_ownEnd, index);
        // Set only at the first marker, so braces in the head of an xrecord are still read.
        isOpaque = m_record->type == "XRECORD";
    }
    m_xdataBegin = index;
    m_ownEnd = std::min(m_ownEnd, index);
    (m_subclasses.empty() ? m_headEnd : m_subclasses.back().range.end) = index;
}

/// Returns the index of the last group of the brace.
int OdDxfInFiler::readBrace(int opening)
{
    const std::string_view name = group(opening).text;
    // A stray closing group stays Free, and is kept if no field takes it.
    if (!name.starts_with('{'))
        return opening;
    // A brace that is not closed ends before the next marker, the extended data or the end of the
    // record, so it cannot swallow what follows.
    const auto isInside = [&](int index) {
        const int code = index < std::ssize(m_states) ? group(index).code : OdDxf::kSubclass;
        return code != OdDxf::kSubclass && code != OdDxf::kXDataApplication;
    };
    int last = opening;
    while (isInside(last + 1) && group(++last).code != OdDxf::kBrace) {
        if (name == OdDxf::kReactorsBrace)
            m_reactors.push_back(last);
        else if (name == OdDxf::kExtensionDictionaryBrace)
            m_extensionDictionary = last;
    }
    // A block's list of its references would go stale, and readers make their own.
    const bool isUnderstood =
        name == OdDxf::kReactorsBrace || name == OdDxf::kExtensionDictionaryBrace || name == "{BLKREFS";
    // With the opening at 3, two links and a closing group, last is 6 and the states 3 to 6 are
    // set. Taken groups are not kept, while Braced ones are, though no field may have them.
    std::fill(&m_states[opening], &m_states[last] + 1, isUnderstood ? State::Taken : State::Braced);
    return last;
}

OdDxfInFiler::Head OdDxfInFiler::readHead()
{
    // Marking the group is an effect of its own: calls that ignore the result do so to have the
    // group left out of the kept ones.
    const auto takeFrom = [&](int code, Range range) -> const OdDxfGroup* {
        const int index = find(code, range);
        if (index == kNone)
            return nullptr;
        m_states[index] = State::Taken;
        return &group(index);
    };
    // For an entity the search runs on through its first subclass. For others it stops at the
    // head, so that the same codes further on are left to describe().
    const bool isEntity = !m_subclasses.empty() && group(m_headEnd).text == OdDxf::kEntityMarker;
    const Range range{0, isEntity ? m_subclasses.front().range.end : m_headEnd};

    Head head;
    if (const auto* handle = takeFrom(m_record->type == "DIMSTYLE" ? OdDxf::kDimStyleHandle : OdDxf::kHandle, range))
        head.handle = OdDbHandle(handle->handle());
    if (const auto* owner = takeFrom(OdDxf::kSoftPointer, range))
        head.owner = m_values.id(*owner);
    // The writer works these out from where a record is.
    if (isEntity || m_subclasses.empty())
        takeFrom(OdDxf::kInPaperSpace, range);
    if (m_record->type == "TABLE")
        takeFrom(OdDxf::kName, range);
    return head;
}

void OdDxfInFiler::loadFrame(OdDbObject& object)
{
    if (!m_reactors.empty()) {
        OdDbObjectIdArray reactors;
        for (const int index : m_reactors) {
            // Null ids are skipped. addReference() notes only targets that have no object yet, as
            // these may still come later in the file.
            if (const OdDbObjectId reactor = m_values.id(group(index))) {
                reactors.append(reactor);
                m_links.addReference(&object, reactor, group(index).position);
            }
        }
        OdDbLoader::setPersistentReactors(&object, reactors);
    }
    if (m_extensionDictionary != kNone) {
        const OdDxfGroup& link = group(m_extensionDictionary);
        OdDbLoader::setExtensionDictionary(&object, m_values.id(link));
        m_links.addOwnership(&object, m_values.id(link), link.position);
    }
    if (const OdResBufPtr items = xData())
        object.setXData(items);
    if (const OdResBufPtr kept = keptGroups())
        object.setKeptGroups(kept);
}

OdResBufPtr OdDxfInFiler::xData()
{
    std::vector<OdDxfGroup> groups;
    bool hasApplication = false;
    for (const OdDxfGroup& item : std::span(m_record->groups).subspan(m_xdataBegin)) {
        // A name for which require() gives a null id shuts out the groups after it, up to the next
        // name.
        if (item.code == OdDxf::kXDataApplication)
            hasApplication = !m_names.require(OdDb::Table::RegApp, m_values.text(item), item.position).isNull();
        if (hasApplication && item.code >= OdResBuf::kDxfXdAsciiString)
            groups.push_back(item);
    }
    return groups.empty() ? nullptr : m_values.chain(groups, OdDxfValues::Notes::Without);
}

bool OdDxfInFiler::has(Range range, State state) const
{
    return std::find(m_states.begin() + range.begin, m_states.begin() + range.end, state) !=
           m_states.begin() + range.end;
}

// Null when nothing is left to put back. A subclass that was not described counts even if all its
// groups were taken, since its marker may have to be kept.
OdResBufPtr OdDxfInFiler::keptGroups() const
{
    const Range body{0, m_xdataBegin};
    if (!has(body, State::Free) && !has(body, State::Braced) && std::ranges::all_of(m_subclasses, &Subclass::described))
        return nullptr;

    OdResBufBuilder kept;
    // A record of no subclasses, as all of R12's are, is all head: its groups keep their places among its fields.
    keep(kept, {0, m_headEnd}, m_subclasses.empty());
    for (const auto& [range, described] : m_subclasses) {
        const OdDxfGroup& marker = group(range.begin - 1);
        // A subclass from which fields were taken without its being named was one that the class calls otherwise.
        if (described)
            kept.add(OdDxfKept::kSubclass, m_values.text(marker));
        else if (!has(range, State::Anchor))
            kept.add(marker.code, m_values.text(marker));
        keep(kept, range, described);
    }
    return kept.first();
}

// With the codes 10, 40, 10, 70, where both 10s are Anchor and the others Free, an anchored range
// gives the anchor of the first 10, then 40, then kAtEnd, then 70.
void OdDxfInFiler::keep(OdResBufBuilder& kept, Range range, bool anchored) const
{
    const auto isLeft = [&](int index) { return m_states[index] == State::Free || m_states[index] == State::Braced; };
    // From tail on there are only groups that are left, and that run is placed at the end whatever
    // field comes before it.
    int tail = range.end;
    while (tail > range.begin && isLeft(tail - 1))
        --tail;

    std::map<int, int> occurrences;
    // Groups before the first Anchor hang on the marker itself.
    std::int64_t anchor = OdDxfKept::anchor(OdDxf::kSubclass, 1);
    std::int64_t noted = OdDxfKept::kAtEnd;
    const auto note = [&](std::int64_t place) {
        if (anchored && std::exchange(noted, place) != place)
            kept.add(OdDxfKept::kAnchor, place);
    };
    for (int index = range.begin; index < range.end;) {
        if (!isLeft(index)) {
            // A group that is merely Taken does not move the anchor, so runs on both sides of it
            // share one note.
            if (m_states[index] == State::Anchor)
                anchor = OdDxfKept::anchor(group(index).code, ++occurrences[group(index).code]);
            ++index;
            continue;
        }
        const int first = index;
        while (index < range.end && isLeft(index))
            ++index;
        note(first < tail ? anchor : OdDxfKept::kAtEnd);
        kept.append(
            m_values.chain(std::span(m_record->groups).subspan(first, index - first), OdDxfValues::Notes::With));
    }
    // Returns the place to the end, which is what the next call assumes when it starts.
    note(OdDxfKept::kAtEnd);
}
