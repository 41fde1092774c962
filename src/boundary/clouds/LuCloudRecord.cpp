/*
 * Parses the extended data of a cloud into a record and maps between the stored words and the
 * numeric kinds of the command data. Reading walks the chain strictly in order, tests the type
 * code of an item before taking its value, and gives up where a required item is absent. The word
 * tables serve both directions: an index gives the word, and a search that ignores case gives the
 * index back.
 */
#include "boundary/clouds/LuCloudRecord.h"

#include "boundary/clouds/CloudlineCommandData.h"
#include "sdk/database/OdDbObject.h"

#include <array>

namespace {

using Data = CLOUDLINE_COMMAND_DATA;

// Indexed by cloud type, so reordering the words would change the type of clouds that are already
// stored.
const std::array<const char*, 4> kKindWords = {"Rectangular", "Elliptical", "Freehand", "Custom"};
/// By object kind; the first stands for none.
const std::array<const char*, 5> kObjectWords = {"", "Circle", "Spline", "Ellipse", "Polygon"};

// A null item fails the test, so a chain that ends early is refused by the same check as one with
// a wrong type.
bool isOf(const OdResBuf* item, int code)
{
    return item && item->restype() == code;
}

} // namespace

std::optional<CLuCloudRecord> CLuCloudRecord::read(const OdResBuf* chain)
{
    if (!isOf(chain, OdResBuf::kDxfRegAppName) || chain->getString() != kApplication)
        return std::nullopt;
    CLuCloudRecord record;
    const OdResBuf* item = chain->next();
    if (!isOf(item, OdResBuf::kDxfXdAsciiString))
        return std::nullopt;
    record.kind = item->getString();
    item = item->next();
    // A record made from an object of no known kind has no object word, so the next item is the arc style.
    if (record.kind.iCompare(kKindWords[Data::kObject]) == 0 && isOf(item, OdResBuf::kDxfXdAsciiString)) {
        record.objectWordText = item->getString();
        item = item->next();
    }
    if (!isOf(item, OdResBuf::kDxfXdInteger16) || !isOf(item->next(), OdResBuf::kDxfXdInteger16))
        return std::nullopt;
    record.calligraphy = item->getInt16() == 1;
    item = item->next();
    record.reverse = item->getInt16() == 1;
    item = item->next();
    // The items "Rectangular", 0, 1 and the real 25.0 have no third integer: reverse becomes true,
    // direction stays false and the radius is 25.
    if (isOf(item, OdResBuf::kDxfXdInteger16)) {
        record.direction = item->getInt16() != 0;
        item = item->next();
    }
    if (!isOf(item, OdResBuf::kDxfXdReal))
        return std::nullopt;
    record.radius = item->getDouble();
    // The smart pointer keeps the rest of the chain alive after of() lets go of its head.
    record.outline = item->next();
    return record;
}

std::optional<CLuCloudRecord> CLuCloudRecord::of(const OdDbObject* object)
{
    if (!object)
        return std::nullopt;
    const OdResBufPtr chain = object->xData(kApplication);
    return read(chain.get());
}

bool CLuCloudRecord::isMarked(const OdDbObject* object, const char* application)
{
    if (!object)
        return false;
    const OdResBufPtr chain = object->xData(application);
    // The first item is just the application name, so a second one is required before the object
    // counts as marked.
    return chain && chain->next();
}

CLuString CLuCloudRecord::kindWord(int cloudType)
{
    return cloudType >= 0 && cloudType < int(kKindWords.size()) ? kKindWords[cloudType] : "";
}

CLuString CLuCloudRecord::objectWord(int objectKind)
{
    return objectKind > 0 && objectKind < int(kObjectWords.size()) ? kObjectWords[objectKind] : "";
}

int CLuCloudRecord::cloudType() const
{
    for (int type = 0; type < int(kKindWords.size()); ++type)
        if (kind.iCompare(kKindWords[type]) == 0)
            return type;
    return -1;
}

int CLuCloudRecord::objectKind() const
{
    // Starts at 1, so an empty text never matches the empty word at index 0; it ends at kOther, as
    // an unknown word does.
    for (int objectKind = 1; objectKind < int(kObjectWords.size()); ++objectKind)
        if (objectWordText.iCompare(kObjectWords[objectKind]) == 0)
            return objectKind;
    return Data::kOther;
}
