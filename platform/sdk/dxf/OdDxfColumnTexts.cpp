/*
 * Splits a text with columns into one record per column for versions before R2018, and takes the
 * column settings back out of the first record's extended data. For writing, isSplit decides,
 * furtherColumnCount tells how many handles are needed, and split builds the records. For reading,
 * takeSettings returns the settings with the handles of the further records and strips the marked
 * blocks from the text. Both directions share the markers and keys below, so a change to them
 * affects files already written.
 */
#include "sdk/dxf/OdDxfColumnTexts.h"

#include <algorithm>
#include <span>
#include <type_traits>

namespace {

constexpr char kApplication[] = "ACAD";
constexpr char kInfoBegin[] = "ACAD_MTEXT_COLUMN_INFO_BEGIN";
constexpr char kInfoEnd[] = "ACAD_MTEXT_COLUMN_INFO_END";
constexpr char kColumnsBegin[] = "ACAD_MTEXT_COLUMNS_BEGIN";
constexpr char kColumnsEnd[] = "ACAD_MTEXT_COLUMNS_END";
constexpr char kHeightBegin[] = "ACAD_MTEXT_DEFINED_HEIGHT_BEGIN";
constexpr char kHeightEnd[] = "ACAD_MTEXT_DEFINED_HEIGHT_END";

/// The keys that lead the values in the extended data.
enum Key : int {
    kHeight = 46,
    kRecordCount = 47,
    kWidth = 48,
    kGutter = 49,
    kHeights = 50,
    kType = 75,
    kCount = 76,
    kFlowReversed = 78,
    kAutoHeight = 79,
};

// The marked block that the reading loop in takeSettings is inside. Blocks do not nest.
enum class Block { None, Info, Columns, Height };

/// The chain must outlive them.
std::vector<const OdResBuf*> itemsOf(const OdResBufPtr& chain)
{
    std::vector<const OdResBuf*> items;
    for (const OdResBuf& item : OdResBufRange(chain))
        items.push_back(&item);
    return items;
}

bool isMarker(const OdResBuf& item, const char* marker)
{
    // The type is tested first, so getString is called only on a string item.
    return item.restype() == OdResBuf::kDxfXdAsciiString && item.getString() == QLatin1String(marker);
}

/// The number that an item holds; none for another kind of item, which only a damaged file has here.
std::optional<double> numberIn(const OdResBuf& item)
{
    switch (item.restype()) {
    case OdResBuf::kDxfXdReal:
        return item.getDouble();
    case OdResBuf::kDxfXdInteger16:
    case OdResBuf::kDxfXdInteger32:
        return static_cast<double>(item.getInt64());
    default:
        return std::nullopt;
    }
}

int countIn(double number)
{
    // Limits the number while it is still a double, because casting one outside the range of int
    // is undefined. -3 gives 0, and 2.9 gives 2.
    return static_cast<int>(std::clamp(number, 0.0, static_cast<double>(OdDbMText::kMostColumns)));
}

/// Reads the value after a key, and returns how many items it took.
std::size_t readValue(OdDxfColumnTexts::Settings& settings, int key, std::span<const OdResBuf* const> rest)
{
    const std::optional<double> value = rest.empty() ? std::nullopt : numberIn(*rest.front());
    // Taking nothing lets the caller's loop look at this item itself; it may be the marker that
    // ends the block.
    if (!value)
        return 0;
    OdDbMText::Columns& columns = settings.columns;
    switch (key) {
    case kType:
        // The cast needs one of the known types, so a 7 in a file is read as 2.
        columns.type = static_cast<OdDbMText::ColumnType>(std::clamp(countIn(*value), 0, 2));
        break;
    case kAutoHeight:
        columns.autoHeight = *value != 0;
        break;
    case kCount:
        columns.count = countIn(*value);
        break;
    case kFlowReversed:
        columns.flowReversed = *value != 0;
        break;
    case kWidth:
        columns.width = *value;
        break;
    case kGutter:
        columns.gutter = *value;
        break;
    case kHeight:
        settings.height = *value;
        break;
    // The count is followed by that many heights, but a damaged list may be shorter. With 3, 10.0,
    // 20.0 and then an end marker, two heights are stored and 3 items taken, so the marker is left
    // for the caller.
    case kHeights: {
        const auto count = static_cast<std::size_t>(countIn(*value));
        std::size_t taken = 1;
        for (; taken <= count && taken < rest.size() && numberIn(*rest[taken]); ++taken)
            columns.heights.push_back(*numberIn(*rest[taken]));
        return taken;
    }
    // An unknown key still uses up its value, which could otherwise be mistaken for the next key.
    default:
        break;
    }
    return 1;
}

// Writes the key as a 16-bit integer item and the value as the item after it, the layout that
// readValue expects. Floating-point values become reals; integers and bools become 16-bit
// integers.
OdResBufBuilder& addPair(OdResBufBuilder& items, int key, const auto& value)
{
    items.add(OdResBuf::kDxfXdInteger16, key);
    if constexpr (std::is_floating_point_v<std::remove_cvref_t<decltype(value)>>)
        return items.add(OdResBuf::kDxfXdReal, value);
    else
        return items.add(OdResBuf::kDxfXdInteger16, static_cast<std::int64_t>(value));
}

/// What the first column's record says in its extended data of the core application.
OdResBufPtr settingsData(const OdDbMText& text, const std::vector<OdDbHandle>& furtherColumns)
{
    const OdDbMText::Columns& columns = text.columns();
    OdResBufBuilder items;
    items.add(OdResBuf::kDxfXdAsciiString, OdString(kInfoBegin));
    addPair(items, kType, static_cast<int>(columns.type));
    addPair(items, kAutoHeight, columns.autoHeight);
    addPair(items, kCount, columns.count);
    addPair(items, kFlowReversed, columns.flowReversed);
    addPair(items, kWidth, columns.width);
    addPair(items, kGutter, columns.gutter);
    // Only dynamic columns without automatic height have heights of their own. Their number goes
    // first, since readValue uses it to find the end of the list.
    if (columns.type == OdDbMText::kDynamicColumns && !columns.autoHeight) {
        addPair(items, kHeights, std::ssize(columns.heights));
        for (const double height : columns.heights)
            items.add(OdResBuf::kDxfXdReal, height);
    }
    items.add(OdResBuf::kDxfXdAsciiString, OdString(kInfoEnd));
    items.add(OdResBuf::kDxfXdAsciiString, OdString(kColumnsBegin));
    // Counts the first record too, though only the further ones are listed: two handles follow a
    // count of 3. Reading skips this number and goes by the handles.
    addPair(items, kRecordCount, std::ssize(furtherColumns) + 1);
    for (const OdDbHandle handle : furtherColumns)
        items.add(OdResBuf::kDxfXdHandle, handle);
    items.add(OdResBuf::kDxfXdAsciiString, OdString(kColumnsEnd));
    return items.first();
}

OdResBufPtr heightData(double height)
{
    OdResBufBuilder items;
    // A height of zero or less writes no block at all, so reading leaves the height in the
    // settings at its default.
    if (height > 0) {
        items.add(OdResBuf::kDxfXdAsciiString, OdString(kHeightBegin));
        addPair(items, kHeight, height);
        items.add(OdResBuf::kDxfXdAsciiString, OdString(kHeightEnd));
    }
    return items.first();
}

/// Replaces the application's extended data of a text in no database with those items, after what `kept` holds.
void setApplicationData(OdDbMText& text, const OdResBufPtr& kept, const OdResBufPtr& added)
{
    OdResBufBuilder data;
    data.add(OdResBuf::kDxfRegAppName, OdString(kApplication));
    // The kept items can come from another text's data, so a copy is linked in here. With neither
    // kept nor added items, the application's name stands alone, which removes its data from the
    // text.
    data.append(OdResBuf::copyChain(kept));
    data.append(added);
    text.setXData(data.first());
}

} // namespace

std::optional<OdDxfColumnTexts::Settings> OdDxfColumnTexts::takeSettings(OdDbMText& text)
{
    const OdResBufPtr data = text.xData(kApplication);
    const std::vector<const OdResBuf*> items = itemsOf(data);
    // Without column settings the text's data stays exactly as it is, other blocks included.
    if (std::ranges::none_of(items, [](const OdResBuf* item) { return isMarker(*item, kInfoBegin); }))
        return std::nullopt;

    Settings settings;
    OdResBufBuilder kept;
    Block block = Block::None;
    const std::span<const OdResBuf* const> all(items);
    // Starts at 1 because the first item is the application's name, which setApplicationData
    // writes anew.
    for (std::size_t index = 1; index < items.size(); ++index) {
        const OdResBuf& item = *items[index];
        if (block == Block::None) {
            block = isMarker(item, kInfoBegin)      ? Block::Info
                    : isMarker(item, kColumnsBegin) ? Block::Columns
                    : isMarker(item, kHeightBegin)  ? Block::Height
                                                    : Block::None;
            if (block == Block::None) {
                // Copies this item alone, since the original is still linked to the items after
                // it, which may belong to a block that is to be dropped.
                const OdResBufPtr copy = OdResBuf::newRb(item.restype());
                copy->setValue(item.value());
                kept.append(copy);
            }
        } else if (isMarker(item, kInfoEnd) || isMarker(item, kColumnsEnd) || isMarker(item, kHeightEnd)) {
            // Any end marker closes the block that is open, whichever kind it is.
            block = Block::None;
        } else if (block == Block::Columns && item.restype() == OdResBuf::kDxfXdHandle) {
            settings.furtherColumns.push_back(item.getHandle());
        } else if (block != Block::Columns && item.restype() == OdResBuf::kDxfXdInteger16) {
            // Adds the items taken by the value, and the loop's own step passes the key. A key at
            // 5 with one value moves the index to 6 and then to 7. For a key at the very end the
            // subspan is empty, and nothing is taken.
            index += readValue(settings, item.getInt32(), all.subspan(index + 1));
        }
    }
    // A count left in the file means nothing without columns, and furtherColumnCount would
    // otherwise report records for it.
    if (settings.columns.type == OdDbMText::kNoColumns)
        settings.columns.count = 0;
    // Writes back only the items outside the blocks, so a later split does not add its blocks to
    // old ones.
    setApplicationData(text, kept.first(), nullptr);
    return settings;
}

bool OdDxfColumnTexts::isSplit(const OdDbMText& text, OdDb::DwgVersion version)
{
    return version < OdDb::kDwgR2018 && text.columns().type != OdDbMText::kNoColumns;
}

int OdDxfColumnTexts::furtherColumnCount(const OdDbMText& text)
{
    // A count of 3 gives 2; counts of 0 and 1 both give 0.
    return std::max(text.columns().count - 1, 0);
}

std::vector<OdDbMTextPtr> OdDxfColumnTexts::split(const OdDbMText& text, const std::vector<OdDbHandle>& furtherColumns)
{
    const OdDbMText::Columns& columns = text.columns();
    std::vector<OdString> contents = text.columnContents();
    // One content for each record, the first included. Where the text fills fewer columns, the
    // rest become empty records, so the number of records matches the count written in the first
    // one's data.
    contents.resize(furtherColumns.size() + 1);

    std::vector<OdDbMTextPtr> records;
    const OdDbMTextPtr first = OdDbMText::cast(text.clone());
    first->setKeptGroups(text.keptGroups());
    first->setContents(contents[0]);
    // Each record is a note of one column, as a reader that knows no columns shows it, and as reading takes it back.
    if (columns.width > 0)
        first->setWidth(columns.width);
    // Its first item is the application's name, so the items to keep start at the next one. The
    // column blocks go after them.
    const OdResBufPtr own = text.xData(kApplication);
    OdResBufBuilder added;
    added.append(settingsData(text, furtherColumns)).append(heightData(text.height()));
    setApplicationData(*first, own ? own->next() : nullptr, added.first());
    records.push_back(first);

    // Only the first column's record has the data of the others, and of any application. The others are made from
    // one copy without them, since that data grows with the count of columns.
    const OdDbMTextPtr pattern = OdDbMText::createObject();
    pattern->copyFrom(first);
    pattern->setKeptGroups(nullptr);
    // A name without items after it removes that application's data, so this lists the name of
    // each application that the first record has.
    OdResBufBuilder removals;
    for (const OdResBuf& item : OdResBufRange(first->xData())) {
        if (item.restype() == OdResBuf::kDxfRegAppName)
            removals.add(OdResBuf::kDxfRegAppName, item.getString());
    }
    pattern->setXData(removals.first());
    // Must follow the removal, which clears this application's data as well. The further records
    // then carry only the defined height.
    setApplicationData(*pattern, nullptr, heightData(text.height()));

    // With a width of 10 and a gutter of 2 the step is 12, so the third record, at index 2, lies
    // 24 along the text's direction, or -24 when the flow is reversed.
    const double step = (columns.width + columns.gutter) * (columns.flowReversed ? -1 : 1);
    for (std::size_t index = 1; index < contents.size(); ++index) {
        const OdDbMTextPtr further = OdDbMText::createObject();
        further->copyFrom(pattern);
        // The record at this index belongs to furtherColumns[index - 1]. Its handle is not
        // assigned here, so the caller must keep the order of the returned records.
        further->setContents(contents[index]);
        further->setLocation(text.location() + text.direction() * (step * static_cast<double>(index)));
        records.push_back(further);
    }
    return records;
}
