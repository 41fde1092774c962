/*
 * Reads, compares and rewrites the two objects that a table's extension dictionary can carry next
 * to it, one with its contents and one with its cell geometry. Reading turns the stored group
 * chains into nested parts and those into a Form, a plain picture of sizes, styles, values and
 * merged blocks; the table itself can be turned into the same Form, so the two compare member by
 * member. On a save, an object that still agrees with its table is written back group for group,
 * and one that does not is written anew from the table. The contents read can also be taken into a
 * table, but only into places the table leaves open. A chain that does not fit together ends in an
 * internal exception, which the caller sees as no Form.
 */
#include "sdk/entities/tables/OdDbTableContent.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/entities/tables/OdDbTableParts.h"
#include "sdk/runtime/OdError.h"
#include "sdk/runtime/OdRxClass.h"

#include <cmath>

ODRX_DEFINE_STORED_MEMBERS(OdDbTableContent, OdDbObject, "AcDbTableContent", "TABLECONTENT");
ODRX_DEFINE_STORED_MEMBERS(OdDbTableGeometry, OdDbObject, "AcDbTableGeometry", "TABLEGEOMETRY");

// The groups of the object nest: a group 1 "NAME_BEGIN" opens a part that the group 309 "NAME_END" closes, and each
// value lies between 300 "VALUE" and 304 "ACVALUE_END". Of its parts this reads only the sizes, the cell styles, the
// contents and the merged blocks. It writes each format as other programs write that of a row or column that sets
// nothing of its own, and so a cell costs a file no more groups than the table's record gives it.

namespace {

// The order is that of the file and of the chains in the content object: describe() pairs the name
// at an index with the chain at the same index, so the two must stay in step.
constexpr const char* kSubclasses[] = {"AcDbLinkedData", "AcDbLinkedTableData", "AcDbFormattedTableData",
                                       "AcDbTableContent"};
// These index both the subclass names above and the array of chains that formOfParts() takes.
constexpr std::size_t kLinkedData = 0;
constexpr std::size_t kLinkedTableData = 1;
constexpr std::size_t kFormattedTableData = 2;
constexpr std::size_t kTableContent = 3;

// The first is the key of the xrecord in the table's extension dictionary; the second is the
// control string inside that xrecord, after which the ids of the round-trip objects are looked
// for.
constexpr const char* kRoundTripKey = "ACAD_XREC_ROUNDTRIP";
constexpr const char* kRoundTripEntry = "ACAD_ROUNDTRIP_2008_TABLE_ENTITY";

constexpr int kBeginCode = 1;
constexpr int kEndCode = 309;
constexpr const char* kValueBegins = "VALUE";
constexpr const char* kValueEnds = "ACVALUE_END";
constexpr int kValueEndCode = 304;
/// A value that holds data, and one that holds none.
constexpr int kValueWithData = 2;
constexpr int kValueEmpty = 3;
/// Deeper parts than this are not of a table.
constexpr int kDeepest = 8;

/// A part between its BEGIN and END groups, or a value: the groups inside it, and its parts in their order.
struct Part {
    QString name;
    // Borrowed from the chain that was parsed, so a Part must not outlive that chain. Groups of
    // nested parts are not among them, which lets the same code mean different things at different
    // depths.
    std::vector<const OdResBuf*> groups;
    std::vector<Part> parts;

    /// Those of a name, in their order.
    std::vector<const Part*> partsNamed(const char* wanted) const
    {
        std::vector<const Part*> found;
        for (const Part& each : parts) {
            if (each.name == QLatin1String(wanted))
                found.push_back(&each);
        }
        return found;
    }
    const Part* part(const char* wanted) const
    {
        // Gives the first part of the name, or null; the pointer lies inside this part's vector
        // and holds only while that is unchanged.
        const auto found = std::ranges::find_if(parts, [&](const Part& each) { return each.name == wanted; });
        return found == parts.end() ? nullptr : &*found;
    }
    /// Those of a code, in their order.
    std::vector<const OdResBuf*> groupsOf(int code) const
    {
        std::vector<const OdResBuf*> found;
        std::ranges::copy_if(groups, std::back_inserter(found),
                             [&](const OdResBuf* each) { return each->restype() == code; });
        return found;
    }
    const OdResBuf* group(int code) const
    {
        const auto found = std::ranges::find_if(groups, [&](const OdResBuf* each) { return each->restype() == code; });
        return found == groups.end() ? nullptr : *found;
    }
};

// Thrown by the readers below for groups that are missing, of the wrong type or at odds with their
// counts. OdDbTableContent::form() catches it and gives no form.
struct Damaged {};

// A missing group, which group() gives as null, is as much damage as one of another type, so
// callers need not test for null where the group is required. Where it is optional they test
// first, as for the group 95 of a cell.
std::int64_t integer(const OdResBuf* group)
{
    if (!group || !std::holds_alternative<std::int64_t>(group->value()))
        throw Damaged();
    return group->getInt64();
}

// Also refuses infinities and NaN, so the callers' tests for sizes above zero have only finite
// numbers to judge.
double real(const OdResBuf* group)
{
    if (!group || !std::holds_alternative<double>(group->value()) || !std::isfinite(group->getDouble()))
        throw Damaged();
    return group->getDouble();
}

// Unlike the numbers, a missing or mistyped text is no damage and reads as an empty one.
OdString text(const OdResBuf* group)
{
    return group && std::holds_alternative<OdString>(group->value()) ? group->getString() : OdString();
}

bool isText(const OdResBuf& group, int code, const QString& ending)
{
    return group.restype() == code && std::holds_alternative<OdString>(group.value()) &&
           group.getString().endsWith(ending);
}

/// The parts of a chain; throws Damaged for an END that closes no part, or a part that is not closed.
Part partsOf(const OdResBufPtr& chain)
{
    // The stack of open parts starts with the unnamed whole, so its size is the nesting depth plus
    // one. A group belongs to the part on top of the stack.
    Part whole;
    std::vector<Part*> open{&whole};
    for (const OdResBuf& group : OdResBufRange(chain)) {
        Part& current = *open.back();
        const bool inValue = current.name == QLatin1String(kValueBegins);
        // Inside a value only the closing code counts, and every other group is taken as data.
        // Without this a cell whose text is "X_BEGIN", held under group 1, would open a part of
        // its own. The closing group is kept among the value's groups too, where nothing reads it.
        if (inValue) {
            current.groups.push_back(&group);
            if (group.restype() == kValueEndCode)
                open.pop_back();
            continue;
        }
        const bool beginsValue = group.restype() == 300 && text(&group) == QLatin1String(kValueBegins);
        if (beginsValue || isText(group, kBeginCode, "_BEGIN")) {
            // The whole counts as one entry, so eight nested parts can be open and a ninth is
            // refused.
            if (open.size() > kDeepest)
                throw Damaged();
            // Growing this vector may move the earlier siblings, but those are closed by now and
            // no longer on the stack. The pointers in `open` lead only to parts whose own vectors
            // of siblings do not grow while they are open, so they stay good.
            Part& opened = current.parts.emplace_back();
            // Cuts off "_BEGIN", so "CELLCONTENT_BEGIN" opens a part named "CELLCONTENT". The 300
            // that opens a value is not stored either, which leaves the value's format as its
            // first group 300.
            opened.name = beginsValue ? QString(kValueBegins) : group.getString().chopped(6);
            open.push_back(&opened);
        } else if (isText(group, kEndCode, "_END")) {
            // The name must be that of the innermost open part, so parts that overlap are refused.
            // The size is tested because the whole, the first entry, has no END of its own.
            if (open.size() < 2 || group.getString().chopped(4) != current.name)
                throw Damaged();
            open.pop_back();
        } else {
            current.groups.push_back(&group);
        }
    }
    if (open.size() != 1)
        throw Damaged();
    return whole;
}

/// A value as a cell's content holds it: flags, type, datum, unit, format and the text shown.
OdDbTableContent::Content contentOf(const Part& value)
{
    OdDbTableContent::Content content;
    const auto type = OdValue::DataType(integer(value.group(90)));
    OdValue& read = content.value;
    // An empty value keeps its unit, format and shown text, but its datum is not read, nor is one
    // of a type without a case below. Such a value can still reach a cell through its text; see
    // adoptInto().
    if (integer(value.group(93)) != kValueEmpty) {
        switch (type) {
        case OdValue::kLong:
            read.set(static_cast<std::int32_t>(integer(value.group(91))));
            break;
        case OdValue::kDouble:
            read.set(real(value.group(140)));
            break;
        case OdValue::kString: {
            OdString joined;
            // A long text comes in pieces under group 2 with the rest under group 1, so the pieces
            // are joined in the order of the groups, whichever of the two codes they have.
            for (const OdResBuf* group : value.groups) {
                if (group->restype() == 2 || group->restype() == 1)
                    joined += text(group);
            }
            read.set(joined);
            break;
        }
        case OdValue::kDate:
            read.set(OdDbDate::fromJulianFraction(real(value.group(140))));
            break;
        case OdValue::kPoint:
        case OdValue::k3dPoint: {
            const OdResBuf* point = value.group(11);
            if (!point || !std::holds_alternative<OdGePoint3d>(point->value()))
                throw Damaged();
            if (type == OdValue::kPoint)
                read.set(point->getPoint2d());
            else
                read.set(point->getPoint3d());
            break;
        }
        default:
            break;
        }
    }
    if (const OdResBuf* unit = value.group(94))
        read.setUnitType(OdValue::UnitType(integer(unit)));
    read.setFormat(text(value.group(300)));
    content.text = text(value.group(302));
    return content;
}

OdDbTableContent::Cell cellOf(const Part& linked, const Part* formatted)
{
    OdDbTableContent::Cell cell;
    // The count may be absent and is then taken as zero, which fits only a cell without contents.
    const std::int64_t count = linked.group(95) ? integer(linked.group(95)) : 0;
    for (const Part* content : linked.partsNamed("CELLCONTENT")) {
        // A block or a field has no value of its own here.
        const Part* value = content->part(kValueBegins);
        OdDbTableContent::Content read = value ? contentOf(*value) : OdDbTableContent::Content();
        read.type = static_cast<int>(integer(content->group(90)));
        cell.contents.push_back(std::move(read));
    }
    if (count != static_cast<std::int64_t>(cell.contents.size()))
        throw Damaged();
    if (formatted)
        cell.style = static_cast<int>(integer(formatted->group(90)));
    return cell;
}

/// The cells of a row lie in its linked part, each a "CELL" part, then a formatted one and one with its style.
OdDbTableContent::Row rowOf(const Part& linked, const Part& row)
{
    OdDbTableContent::Row read;
    read.height = real(row.group(40));
    read.style = static_cast<int>(integer(row.group(90)));
    // The group 90 directly in the linked row is its number of cells; the 90 of each cell lies
    // deeper and is not seen here. Cells and their styles are separate parts of the same row and
    // are paired by position; a cell with no style part keeps the default style number.
    const std::int64_t count = integer(linked.group(90));
    const std::vector<const Part*> cells = linked.partsNamed("LINKEDTABLEDATACELL");
    const std::vector<const Part*> styles = linked.partsNamed("TABLECELL");
    for (std::size_t index = 0; index < cells.size(); ++index)
        read.cells.push_back(cellOf(*cells[index], index < styles.size() ? styles[index] : nullptr));
    if (count != static_cast<std::int64_t>(read.cells.size()))
        throw Damaged();
    return read;
}

OdDbTableContent::Form formOfParts(const std::array<OdResBufPtr, 4>& parts)
{
    OdDbTableContent::Form form;
    const Part data = partsOf(parts[kLinkedTableData]);
    const std::int64_t columns = integer(data.group(90));
    for (const Part* column : data.partsNamed("TABLECOLUMN")) {
        const double width = real(column->group(40));
        if (!(width > 0))
            throw Damaged();
        form.columnWidths.push_back(width);
    }
    const std::int64_t rows = integer(data.group(91));
    const std::vector<const Part*> linkedRows = data.partsNamed("LINKEDTABLEDATAROW");
    const std::vector<const Part*> tableRows = data.partsNamed("TABLEROW");
    // Height and style come from the "TABLEROW" part, the cells from the "LINKEDTABLEDATAROW" of
    // the same position. If one kind has fewer parts the surplus is dropped here, and the row
    // count is then checked against what was paired. Each row must have as many cells as there are
    // columns, so a form that gets through is a full grid.
    for (std::size_t index = 0; index < std::min(linkedRows.size(), tableRows.size()); ++index) {
        form.rows.push_back(rowOf(*linkedRows[index], *tableRows[index]));
        if (!(form.rows.back().height > 0) || form.rows.back().cells.size() != form.columnWidths.size())
            throw Damaged();
    }
    if (columns != static_cast<std::int64_t>(form.columnWidths.size()) || columns < 1 ||
        rows != static_cast<std::int64_t>(form.rows.size()) || rows < 1)
        throw Damaged();

    const Part formatted = partsOf(parts[kFormattedTableData]);
    // Only groups directly in the subclass are searched: the table format before the count has a
    // group 90 as well, but inside its own part.
    const std::int64_t merges = formatted.group(90) ? integer(formatted.group(90)) : 0;
    const std::array corners{formatted.groupsOf(91), formatted.groupsOf(92), formatted.groupsOf(93),
                             formatted.groupsOf(94)};
    // The corners lie in four lists, one for each code, and the block at an index takes the entry
    // at that index from each. A count larger than the lists meets a missing group, which
    // integer() refuses, so it cannot keep the loop running.
    for (std::int64_t index = 0; index < merges; ++index) {
        const auto at = [&](int code) {
            const std::vector<const OdResBuf*>& those = corners[code - 91];
            const std::int64_t value = integer(std::size_t(index) < those.size() ? those[index] : nullptr);
            if (value < 0 || value > std::numeric_limits<int>::max())
                throw Damaged();
            return static_cast<int>(value);
        };
        // The order of the codes is that of OdCellRange: top row, left column, bottom row, right
        // column.
        form.merges.push_back({at(91), at(92), at(93), at(94)});
    }
    for (const OdResBuf& group : OdResBufRange(parts[kTableContent])) {
        if (group.restype() == 340 && std::holds_alternative<OdDbObjectId>(group.value()))
            form.tableStyle = group.getObjectId();
    }
    return form;
}

/// Writes groups to a file as they are made, so that a large table needs no copy of them.
class Groups {
public:
    explicit Groups(OdDbFiler& filer) : m_filer(filer) {}

    // The filer takes its values by reference to something it may change, so each is copied into a
    // local first. Integers are widened to 64 bits, the type integer() expects on reading.
    // Enumerations are not integral for this test, so callers cast them to int.
    template <class T>
    Groups& add(int code, const T& value)
    {
        if constexpr (std::is_integral_v<T>) {
            std::int64_t number = value;
            m_filer.field(code, number);
        } else if constexpr (std::is_convertible_v<const T&, OdString>) {
            OdString text = value;
            m_filer.field(code, text);
        } else {
            T copy = value;
            m_filer.field(code, copy);
        }
        return *this;
    }
    Groups& subclass(std::size_t part)
    {
        m_filer.subclass(kSubclasses[part]);
        return *this;
    }
    Groups& begin(const char* name) { return add(kBeginCode, QString(name) + "_BEGIN"); }
    Groups& end(const char* name) { return add(kEndCode, QString(name) + "_END"); }
    /// A map of data that nothing is kept in.
    Groups& emptyData() { return add(301, "CUSTOMDATA").begin("DATAMAP").add(90, 0).end("DATAMAP"); }
    /// A format that sets nothing: its flags are clear, and the values after them are other programs' usual ones.
    Groups& plainContentFormat()
    {
        begin("CONTENTFORMAT").add(90, 0).add(91, 0).add(92, int(OdValue::kGeneral)).add(93, 0).add(300, "");
        add(40, 0.0).add(140, 1.0).add(94, 1).add(62, 0).add(340, OdDbObjectId()).add(144, 0.18);
        return end("CONTENTFORMAT");
    }
    /// The format of a row, column, cell or whole table, of that kind, that sets nothing.
    Groups& plainTableFormat(int kind, bool withContent)
    {
        begin("TABLEFORMAT").add(90, kind).add(170, withContent ? 1 : 0);
        if (withContent) {
            add(91, 0).add(92, 0).add(62, 257).add(93, 1).add(300, "CONTENTFORMAT").plainContentFormat();
            add(171, 0).add(94, 0);
        }
        return end("TABLEFORMAT");
    }
    Groups& value(const OdDbTableContent::Content& content);

private:
    OdDbFiler& m_filer;
};

// Mirrors contentOf(): each datum must go out under the code that is read for its type, and 94,
// 300 and 302 follow for unit, format and shown text. The data type is written for an empty value
// too, since the reader requires group 90.
Groups& Groups::value(const OdDbTableContent::Content& content)
{
    const OdValue& value = content.value;
    add(300, kValueBegins).add(93, value.isValid() ? kValueWithData : kValueEmpty);
    add(90, int(value.dataType()));
    switch (value.dataType()) {
    case OdValue::kLong: {
        std::int32_t number = 0;
        value.get(number);
        add(91, number);
        break;
    }
    case OdValue::kDouble:
    case OdValue::kDate: {
        double number = 0;
        OdDbDate date;
        // A value that gives a date is written as its Julian day with fraction, which contentOf()
        // turns back into a date; otherwise the plain number is taken.
        if (value.get(date))
            number = date.julianFraction();
        else
            value.get(number);
        add(140, number);
        break;
    }
    case OdValue::kString: {
        OdString all;
        value.get(all);
        constexpr int kChunk = 250;
        // A text of 600 characters goes out as two groups 2 of 250 and a group 1 of 100. One of
        // exactly 250, or an empty one, is a single group 1, so there is always a last piece.
        for (; all.size() > kChunk; all.remove(0, kChunk))
            add(2, all.left(kChunk));
        add(1, all);
        break;
    }
    case OdValue::kPoint: {
        OdGePoint2d point;
        value.get(point);
        add(11, point);
        break;
    }
    case OdValue::k3dPoint: {
        OdGePoint3d point;
        value.get(point);
        add(11, point);
        break;
    }
    default:
        add(91, 0);
        break;
    }
    add(94, int(value.unitType())).add(300, value.getFormat()).add(302, content.text);
    return add(kValueEndCode, kValueEnds);
}

// Writes the four subclasses in the order of kSubclasses. The nesting, the counts and the order of
// the parts must fit what partsOf() and formOfParts() accept, as an object written here is read by
// them when the file is opened again.
void writeForm(OdDbFiler& filer, const OdDbTableContent::Form& form)
{
    constexpr int kCellFormat = 1;
    constexpr int kRowFormat = 2;
    constexpr int kColumnFormat = 3;
    constexpr int kTableFormat = 4;

    Groups(filer).subclass(kLinkedData).add(1, "").add(300, "");

    Groups data(filer);
    data.subclass(kLinkedTableData).add(90, int(form.columnWidths.size()));
    for (const double width : form.columnWidths) {
        data.add(300, "COLUMN").begin("LINKEDTABLEDATACOLUMN").add(300, "").add(91, 0).emptyData();
        data.end("LINKEDTABLEDATACOLUMN");
        data.begin("FORMATTEDTABLEDATACOLUMN").add(300, "COLUMNTABLEFORMAT").plainTableFormat(kColumnFormat, false);
        data.end("FORMATTEDTABLEDATACOLUMN");
        data.begin("TABLECOLUMN").add(90, 0).add(40, width).end("TABLECOLUMN");
    }
    data.add(91, int(form.rows.size()));
    for (const OdDbTableContent::Row& row : form.rows) {
        data.add(301, "ROW").begin("LINKEDTABLEDATAROW").add(90, int(row.cells.size()));
        for (const OdDbTableContent::Cell& cell : row.cells) {
            data.add(300, "CELL").begin("LINKEDTABLEDATACELL").add(90, 0).add(300, "").add(91, 0).emptyData();
            data.add(92, 0).add(95, int(cell.contents.size()));
            for (const OdDbTableContent::Content& content : cell.contents) {
                data.add(302, "CONTENT").begin("CELLCONTENT").add(90, content.type).value(content).add(91, 0);
                data.end("CELLCONTENT");
                data.begin("FORMATTEDCELLCONTENT").add(170, 1).add(300, "CONTENTFORMAT").plainContentFormat();
                data.end("FORMATTEDCELLCONTENT");
            }
            data.end("LINKEDTABLEDATACELL");
            data.begin("FORMATTEDTABLEDATACELL").add(300, "CELLTABLEFORMAT").plainTableFormat(kCellFormat, false);
            data.end("FORMATTEDTABLEDATACELL");
            // The style part of a cell stands beside its linked part, within the row and not
            // within the cell, which is where rowOf() looks for it.
            data.begin("TABLECELL").add(90, cell.style).add(91, 0).end("TABLECELL");
        }
        data.add(91, 0).emptyData().end("LINKEDTABLEDATAROW");
        data.begin("FORMATTEDTABLEDATAROW").add(300, "ROWTABLEFORMAT").plainTableFormat(kRowFormat, false);
        data.end("FORMATTEDTABLEDATAROW");
        data.begin("TABLEROW").add(90, row.style).add(40, row.height).end("TABLEROW");
    }
    data.add(92, 0);

    Groups formatted(filer);
    formatted.subclass(kFormattedTableData)
        .add(300, "TABLEFORMAT")
        .plainTableFormat(kTableFormat, true)
        .add(90, int(form.merges.size()));
    for (const OdCellRange& merged : form.merges) {
        formatted.add(91, merged.topRow).add(92, merged.leftColumn).add(93, merged.bottomRow);
        formatted.add(94, merged.rightColumn);
    }
    Groups(filer).subclass(kTableContent).add(340, form.tableStyle);
}

/// The first object of a class under a code that the xrecord of the table's extension dictionary names after its key.
template <class RoundTripObject>
OdDbObjectId roundTripPart(const OdDbTable& table, int code)
{
    const auto dictionary = table.extensionDictionary().openAs<OdDbDictionary>();
    const auto entry = dictionary ? dictionary->getAt(kRoundTripKey).openAs<OdDbXrecord>() : OdDbXrecordPtr();
    if (!entry)
        return {};
    bool named = false;
    // Ids before the control string do not count. After it the first id under the code decides: if
    // it does not open as the wanted class, the answer is a null id and no later one is tried.
    for (const OdResBuf& item : OdResBufRange(entry->rbChain())) {
        named =
            named || (item.restype() == OdResBuf::kDxfControlString && std::holds_alternative<OdString>(item.value()) &&
                      item.getString() == QLatin1String(kRoundTripEntry));
        if (named && item.restype() == code && std::holds_alternative<OdDbObjectId>(item.value()))
            return item.getObjectId().openAs<RoundTripObject>() ? item.getObjectId() : OdDbObjectId();
    }
    return {};
}

/// The table whose extension dictionary names the object, which lies in an xrecord there.
template <class RoundTripObject>
OdDbTablePtr tableOfPart(const RoundTripObject& part)
{
    // Climbs from the object to its xrecord, to the dictionary and to the table. The table must
    // then name this very object in turn, so an object that merely has the same owner is not taken
    // for the table's own.
    const OdDbObjectPtr entry = part.ownerId().openObject();
    const OdDbObjectPtr dictionary = entry ? entry->ownerId().openObject() : OdDbObjectPtr();
    const OdDbTablePtr table = dictionary ? dictionary->ownerId().openAs<OdDbTable>() : OdDbTablePtr();
    return table && RoundTripObject::of(*table) == part.objectId() ? table : OdDbTablePtr();
}

/// Whether the table's content object, if it has one, agrees with it.
bool contentAgrees(const OdDbTable& table)
{
    const OdDbTableContentPtr content = OdDbTableContent::of(table).openAs<OdDbTableContent>();
    return !content || content->agreesWith(table);
}

// Goes from name to row type to number, so names that stand for the same row type compare as
// equal. styleName() goes the other way through the same row types.
int styleNumber(const OdString& name)
{
    return OdDbTableStyle::cellStyleNumber(OdDbTableStyle::rowTypeOfCellStyle(name));
}

OdString styleName(int number)
{
    return OdDbTableStyle::cellStyleName(OdDbTableStyle::rowTypeOfCellStyle(number));
}

} // namespace

std::optional<OdDbTableContent::Form> OdDbTableContent::form() const
{
    try {
        return formOfParts(m_parts);
    } catch (const Damaged&) {
        return std::nullopt;
    } catch (const OdError&) {
        // An error raised by the runtime while the groups are read counts as damage too, so
        // callers have a single failure to deal with.
        return std::nullopt;
    }
}

// Works from the table's cells alone and not from its stored object. Heights and widths are those
// set, not those laid out, so asking for a form does not depend on how the text measures.
OdDbTableContent::Form OdDbTableContent::formOf(const OdDbTable& table)
{
    Form form;
    form.columnWidths = table.m_columnWidths;
    form.merges = table.m_merges;
    form.tableStyle = table.tableStyle();
    for (int row = 0; row < table.numRows(); ++row) {
        Row& written = form.rows.emplace_back();
        written.height = table.m_rowHeights[row];
        written.style = styleNumber(table.cellStyle(row, -1));
        for (int column = 0; column < table.numColumns(); ++column) {
            Cell& cell = written.cells.emplace_back();
            cell.style = styleNumber(table.cellStyle(row, column));
            // A block has no value to give; a formula gives the number it works out to.
            const int contents = table.cell(row, column).type == OdDb::kBlockCell ? 0 : table.numContents(row, column);
            for (int index = 0; index < contents; ++index) {
                Content& content = cell.contents.emplace_back();
                content.text = table.textString(row, column, index);
                if (table.hasFormula(row, column, index)) {
                    const OdDbTableFormulas::Outcome outcome = OdDbTableFormulas::evaluate(table, row, column, index);
                    // A formula without a result gives an empty value, while its text stays as the
                    // table shows it, so a change from a number to an error still makes two forms
                    // differ.
                    content.value = outcome.value ? OdValue(*outcome.value) : OdValue();
                } else {
                    content.value = table.value(row, column, index);
                }
                content.value.setFormat(table.dataFormat(row, column, index));
            }
        }
    }
    return form;
}

OdDbObjectId OdDbTableContent::of(const OdDbTable& table)
{
    // The content object is named under the hard-ownership code itself, and the geometry object
    // under the next one.
    return roundTripPart<OdDbTableContent>(table, OdResBuf::kDxfHardOwnershipId);
}

OdDbTablePtr OdDbTableContent::table() const
{
    return tableOfPart(*this);
}

void OdDbTableContent::noteTableAsRead(const OdDbTable& table) const
{
    // Keeps the table as it stands now for agreesWith(), so it must be called before anything
    // changes the table; a later call would take those changes for what was read.
    m_tableAsRead = formOf(table);
}

bool OdDbTableContent::agreesWith(const OdDbTable& table) const
{
    const Form now = formOf(table);
    // With a noted table both sides come from formOf(), so differences that lie only in how the
    // file put things do not count as changes. Without one the stored groups are compared, and if
    // they cannot be read there is no form, which equals nothing, so the object is taken as out of
    // date.
    return m_tableAsRead ? *m_tableAsRead == now : form() == now;
}

// Fills in what the table leaves open: row styles if no row has one, cell styles where the cell
// has none, and contents where the cell has none and is no block. What the table already holds is
// kept. Sizes and merged blocks are not taken over, and a form of another size is ignored.
void OdDbTableContent::adoptInto(OdDbTable& table, const Form& form)
{
    if (form.rows.size() != std::size_t(table.numRows()) || form.columnWidths.size() != std::size_t(table.numColumns()))
        return;
    std::vector<OdString> rowStyles = table.m_rowStyles;
    std::vector<OdDbTable::Cell> cells = table.m_cells;
    // Rows that are of the kind of their place keep taking it from their place, so that such a table is written as
    // before.
    const bool rowsHaveStyles = std::ranges::any_of(rowStyles, [](const OdString& style) { return !style.isEmpty(); });
    bool styledByPlace = true;
    // One row that differs is enough to name the style of every row. If place makes three rows
    // title, header and data, but the form has three data rows, all three get the data style,
    // including the last, which already matched.
    for (int row = 0; row < table.numRows(); ++row)
        styledByPlace = styledByPlace && styleNumber(table.cellStyle(row, -1)) == form.rows[row].style;
    for (int row = 0; row < table.numRows(); ++row) {
        const Row& read = form.rows[row];
        if (!rowsHaveStyles && !styledByPlace)
            rowStyles[row] = styleName(read.style);
        for (int column = 0; column < table.numColumns(); ++column) {
            OdDbTable::Cell& cell = cells[std::size_t(row) * table.numColumns() + column];
            const Cell& from = read.cells[column];
            // Only a style that departs from that of its row in the form is set on the cell; the
            // others go on following the row.
            if (cell.style.isEmpty() && from.style != read.style)
                cell.style = styleName(from.style);
            if (!cell.contents.empty() || cell.type == OdDb::kBlockCell)
                continue;
            for (const Content& content : from.contents) {
                OdDbTable::Content& taken = cell.contents.emplace_back();
                taken.value = content.value;
                // A value that could not be read as data still has its shown text, which is then
                // taken as a text value.
                if (!content.value.isValid() && !content.text.isEmpty())
                    taken.value = OdValue(content.text);
                if (!content.value.getFormat().isEmpty())
                    taken.format = content.value.getFormat();
            }
            // Contents with neither value nor text are dropped again. Otherwise an empty cell
            // would gain an empty content, and the comparison below would find a change where
            // there is none.
            std::erase_if(cell.contents, [](const OdDbTable::Content& content) { return !content.value.isValid(); });
        }
    }
    // The work is done on copies so that a table that gains nothing is neither required to be open
    // for writing nor marked as changed, which would throw away its layout and picture.
    if (rowStyles == table.m_rowStyles && cells == table.m_cells)
        return;
    table.assertWriteEnabled();
    table.m_rowStyles = std::move(rowStyles);
    table.m_cells = std::move(cells);
    table.changed();
}

void OdDbTableContent::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    // Only a save to a file compares with the table. Loading, and filing that is not to a file,
    // pass the stored chains through. The fresh form goes to the file alone: the chains in memory
    // stay as they were, so the next save compares again.
    if (filer.isFile() && !filer.isLoading()) {
        if (const OdDbTablePtr owner = table(); owner && !agreesWith(*owner))
            return writeForm(filer, formOf(*owner));
    }
    for (std::size_t index = 0; index < m_parts.size(); ++index) {
        filer.subclass(kSubclasses[index]);
        filer.chain(m_parts[index]);
    }
}

OdDbObjectId OdDbTableGeometry::of(const OdDbTable& table)
{
    return roundTripPart<OdDbTableGeometry>(table, OdResBuf::kDxfHardOwnershipId + 1);
}

void OdDbTableGeometry::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbTableGeometry");
    if (!filer.isFile() || filer.isLoading()) {
        filer.chain(m_groups);
        return;
    }
    const OdDbTablePtr owner = tableOfPart(*this);
    // Gives the first group of the code, or -1 if it is missing or no integer. No table has -1
    // rows or columns, so such an object counts as out of step.
    const auto count = [&](int code) -> std::int64_t {
        for (const OdResBuf& group : OdResBufRange(m_groups)) {
            if (group.restype() == code)
                return std::holds_alternative<std::int64_t>(group.value()) ? group.getInt64() : -1;
        }
        return -1;
    };
    // Matching counts are not enough, since a changed text can move cells without adding any; the
    // content object therefore has to agree as well. Its own save alters neither its chains nor
    // its noted table, so it does not matter which of the two objects is written first. Without a
    // table there is nothing to compare, and the groups go back as read.
    if (!owner || (count(90) == owner->numRows() && count(91) == owner->numColumns() && contentAgrees(*owner))) {
        filer.chain(m_groups);
        return;
    }
    const int cells = owner->numRows() * owner->numColumns();
    Groups fresh(filer);
    // The counts come first, then five groups for each cell with zeros and a null id, so no
    // measured geometry is written. A table of 3 rows and 4 columns gives 90, 91 and 92 as 3, 4
    // and 12, followed by 60 groups.
    fresh.add(90, owner->numRows()).add(91, owner->numColumns()).add(92, cells);
    for (int cell = 0; cell < cells; ++cell)
        fresh.add(93, 0).add(40, 0.0).add(41, 0.0).add(330, OdDbObjectId()).add(94, 0);
}
