/*
 * Gives an object the values of its record, asked for by group code. Each request searches the
 * current scope, which is a subclass or one item of a list, for the first group of that code still
 * free, and marks it so that it is not given twice. References, ownerships and block uses are
 * passed on to the links as they are read, with their positions. What no field has asked for can
 * be gathered at the end as a chain.
 */
#include "sdk/dxf/reading/OdDxfInFiler.h"

#include "sdk/dxf/reading/OdDxfLinks.h"
#include "sdk/dxf/reading/OdDxfRecordNames.h"
#include "sdk/dxf/reading/OdDxfValues.h"

OdDxfInFiler::OdDxfInFiler(const OdDxfValues& values, OdDxfRecordNames& names, OdDxfLinks& links)
    : m_values(values), m_names(names), m_links(links)
{}

// An unmarked subclass reads from the groups up to m_ownEnd. Groups taken earlier keep their
// state, so widening the scope does not give them again. If the marker is missing while the scope
// begins beyond m_ownEnd, the scope stays where it is.
void OdDxfInFiler::subclass(const char* marker)
{
    // The oldest files have no markers. Some programs leave one out, or put an entity's properties after the last.
    const bool isUnmarked =
        enter(marker) ? m_scope.begin == m_scope.end && marker == OdDxf::kEntityMarker : m_scope.begin <= m_ownEnd;
    if (isUnmarked)
        m_scope = {0, m_ownEnd};
}

bool OdDxfInFiler::embeddedObject()
{
    return enter(OdDxf::kEmbeddedObjectMarker);
}

// The marker is the group just before a range, so a range never begins at 0. Each subclass is
// entered once; asking for the same name again leads to the next one that bears it.
bool OdDxfInFiler::enter(std::string_view name)
{
    const auto found = std::ranges::find_if(m_subclasses, [&](const Subclass& candidate) {
        return !candidate.described && group(candidate.range.begin - 1).text == name;
    });
    if (found == m_subclasses.end())
        return false;
    found->described = true;
    m_scope = found->range;
    return true;
}

// Asking m_codes first spares the walk for a code that it rules out. The end of the range is
// exclusive.
int OdDxfInFiler::find(int code, Range range) const
{
    if (code < 0 || code > OdDxf::kLastCode || !m_codes[code])
        return kNone;
    for (int index = range.begin; index < range.end; ++index) {
        if (group(index).code == code && m_states[index] == State::Free)
            return index;
    }
    return kNone;
}

// Asking again for the same code gives the next group that has it, in file order. Both states stop
// a group from being found again; inside a list only the lead of an item becomes an anchor.
const OdDxfGroup* OdDxfInFiler::take(int code)
{
    const int index = find(code, m_scope);
    if (index == kNone)
        return nullptr;
    m_states[index] = m_lists.empty() || m_lists.back().leadCode == code ? State::Anchor : State::Taken;
    return &group(index);
}

bool OdDxfInFiler::field(int code, std::int64_t& value)
{
    // Converting a real beyond 64 bits is undefined, so it is held just below 2^63, about 9.22e18.
    // A fraction is cut off. If the group is absent, the value keeps what the caller put there, as
    // in the other overloads.
    constexpr double kLargest = 9e18;
    const OdDxfGroup* found = take(code);
    if (found && OdDxfCode::isInteger(OdDxfCode::typeOf(code)))
        value = found->integer;
    else if (found)
        value = static_cast<std::int64_t>(std::clamp(found->real, -kLargest, kLargest));
    return found;
}

bool OdDxfInFiler::field(int code, double& value)
{
    const OdDxfGroup* found = take(code);
    if (found)
        value = OdDxfCode::isInteger(OdDxfCode::typeOf(code)) ? static_cast<double>(found->integer) : found->real;
    return found;
}

bool OdDxfInFiler::field(int code, OdString& value)
{
    const OdDxfGroup* found = take(code);
    if (found)
        value = m_values.text(*found);
    return found;
}

bool OdDxfInFiler::field(int code, QByteArray& value)
{
    const OdDxfGroup* first = take(code);
    if (!first)
        return false;
    value = m_values.bytes(*first);
    // Long data is split over groups of the same code in a row; the first group of another code
    // ends it.
    for (int index = first - &group(0) + 1; index < m_scope.end && group(index).code == code; ++index) {
        value += m_values.bytes(group(index));
        m_states[index] = State::Taken;
    }
    return true;
}

/// Looks only as far as the next point of the same code.
void OdDxfInFiler::takeCoordinate(int code, const OdDxfGroup& x, double& value)
{
    if (code > OdDxf::kLastCode || !m_codes[code])
        return;
    for (int index = &x - &group(0) + 1; index < m_scope.end && group(index).code != x.code; ++index) {
        if (group(index).code == code && m_states[index] == State::Free) {
            m_states[index] = State::Taken;
            value = group(index).real;
            return;
        }
    }
}

// Goes through the 3D form so that a z in the file is taken too and does not turn up in `chain`.
bool OdDxfInFiler::field(int code, OdGePoint2d& value)
{
    OdGePoint3d point(value);
    const bool found = field(code, point);
    value = point.convert2d();
    return found;
}

bool OdDxfInFiler::field(int code, OdGePoint3d& value)
{
    const OdDxfGroup* x = take(code);
    if (!x)
        return false;
    // A y or z that the file leaves out stays 0, whatever the caller had in it.
    value = {x->real, 0, 0};
    takeCoordinate(code + OdDxf::kNextCoordinate, *x, value.y);
    takeCoordinate(code + 2 * OdDxf::kNextCoordinate, *x, value.z);
    return true;
}

bool OdDxfInFiler::field(int code, OdDbObjectId& value)
{
    const OdDxfGroup* found = take(code);
    if (!found)
        return false;
    value = m_values.id(*found);
    if (m_object)
        m_links.addReference(m_object, value, found->position);
    return true;
}

// Without an object there is nothing to own, so the group is not even taken.
bool OdDxfInFiler::field(int code, OdDbOwned& value)
{
    const OdDxfGroup* found = m_object ? take(code) : nullptr;
    if (!found)
        return false;
    value = OdDbOwned(m_values.id(*found));
    m_links.addOwnership(m_object, value.id(), found->position);
    return true;
}

// An empty name counts as no value, though its group is taken. Names are remembered by their bytes
// for each table, so a repeated name is neither decoded nor looked up again.
bool OdDxfInFiler::recordName(int code, OdDbObjectId& value, OdDb::Table table)
{
    const OdDxfGroup* found = take(code);
    if (!found || found->text.empty())
        return false;
    auto& known = m_recordsByBytes[static_cast<int>(table)];
    auto place = known.find(found->text);
    if (place == known.end())
        place = known.emplace(found->text, OdDbObjectId()).first;
    // An id that is still null is asked for again each time, not kept as an answer.
    if (!place->second)
        place->second = m_names.require(table, m_values.text(*found), found->position);
    value = place->second;
    if (table == OdDb::Table::Block && m_object)
        m_links.addBlockUse(m_object, value, found->position);
    return true;
}

// Moves the followers out, so a second call gives an empty list.
void OdDxfInFiler::sequence(OdDbOwnedList& entities)
{
    entities = std::exchange(m_followers, {});
}

// Takes all that is left in the scope, including braced groups, which `find` passes over. It must
// therefore come after the fields of that scope, which would find nothing any more.
void OdDxfInFiler::chain(OdResBufPtr& items)
{
    std::vector<OdDxfGroup> rest;
    for (int index = m_scope.begin; index < m_scope.end; ++index) {
        if (m_states[index] == State::Free || m_states[index] == State::Braced) {
            rest.push_back(group(index));
            m_states[index] = State::Taken;
        }
    }
    items = m_values.chain(rest, OdDxfValues::Notes::Without);
}

bool OdDxfInFiler::longText(int code, int chunkCode, OdString& value)
{
    // A chunk may end in the middle of a character or of an escape, so they are joined before they are decoded.
    std::string joined;
    bool found = false;
    // The search may start again at the same index, since that group is no longer free.
    for (int index = find(chunkCode, m_scope); index != kNone; index = find(chunkCode, {index, m_scope.end})) {
        joined += group(index).text;
        m_states[index] = State::Taken;
        found = true;
    }
    std::uint32_t position = m_record->position;
    if (const OdDxfGroup* last = take(code)) {
        joined += last->text;
        position = last->position;
        found = true;
    }
    if (found)
        value = m_values.text(joined, position);
    return found;
}

void OdDxfInFiler::noteRepair(const QString& repair)
{
    m_values.diagnostics().warn(m_record ? m_record->position : OdDxfDiagnostics::kWholeFile, repair);
}

// The count in the file is only an upper limit: 5 with three leads gives 3, and 2 with three leads
// gives 2. Without a count, the number of groups in the scope serves, which the leads cannot
// exceed. The list is opened even when it is empty, so `endList` has to follow in any case.
int OdDxfInFiler::beginList(int countCode, int leadCode, int)
{
    std::int64_t limit = m_scope.end - m_scope.begin;
    if (const int index = find(countCode, m_scope); index != kNone) {
        m_states[index] = State::Taken;
        limit = group(index).integer;
    }
    const int firstLead = find(leadCode, m_scope);
    int count = 0;
    for (int lead = firstLead; lead != kNone && count < limit; lead = find(leadCode, {lead + 1, m_scope.end}))
        ++count;
    m_lists.push_back({m_scope, leadCode, firstLead});
    return count;
}

// Narrows the scope to one item, from its lead to the next lead or the end of the list: with leads
// at 4 and 7 and an end of 12, the items are 4 to 7 and 7 to 12. It must not be called more often
// than the count from `beginList`, as there is then no lead to begin at.
void OdDxfInFiler::nextItem()
{
    List& list = m_lists.back();
    const int begin = list.nextLead;
    list.nextLead = find(list.leadCode, {begin + 1, list.outer.end});
    m_scope = {begin, list.nextLead == kNone ? list.outer.end : list.nextLead};
}

// Returns to the scope that held the list. Nested lists lie on a stack, so the inner one must end
// first.
void OdDxfInFiler::endList()
{
    m_scope = m_lists.back().outer;
    m_lists.pop_back();
}
