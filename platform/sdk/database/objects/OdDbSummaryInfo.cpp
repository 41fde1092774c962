/*
 * Stores a drawing's properties as the items of one xrecord in its named objects dictionary.
 * Reading and writing share `kTexts`, which ties each code to a member, while custom properties
 * travel as "key=value" texts. Writing builds a new chain and then carries over the former items
 * whose codes `isKnown` does not recognise.
 */
#include "sdk/database/objects/OdDbSummaryInfo.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"

#include <algorithm>

namespace {

constexpr char kRecordName[] = "DWGPROPS";
const QLatin1String kCookie("DWGPROPS COOKIE");

enum Code {
    kCookieCode = 1,
    kTitle = 2,
    kSubject = 3,
    kAuthor = 4,
    kComments = 6,
    kKeywords = 7,
    kLastSavedBy = 8,
    kRevisionNumber = 9,
    kPlotDate = 43,
    kFirstCustom = 300,
    kLastCustom = 309,
};

/// The texts by their codes, in the order in which the record holds them.
std::pair<int, OdString OdDbSummaryInfo::*> const kTexts[] = {
    {kTitle, &OdDbSummaryInfo::title},
    {kSubject, &OdDbSummaryInfo::subject},
    {kAuthor, &OdDbSummaryInfo::author},
    {kComments, &OdDbSummaryInfo::comments},
    {kKeywords, &OdDbSummaryInfo::keywords},
    {kLastSavedBy, &OdDbSummaryInfo::lastSavedBy},
    {kRevisionNumber, &OdDbSummaryInfo::revisionNumber},
};

bool isCustom(int code)
{
    return code >= kFirstCustom && code <= kLastCustom;
}

// Must cover each code that `oddbPutSummaryInfo` writes; otherwise the former item would be copied
// in beside its new one at every save.
bool isKnown(const OdResBuf& item)
{
    const int code = item.restype();
    if (code == kCookieCode || code == kPlotDate || isCustom(code))
        return true;
    return std::ranges::any_of(kTexts, [code](const auto& text) { return text.first == code; });
}

OdDbXrecordPtr recordOf(const OdDbDatabase* database, OdDb::OpenMode mode)
{
    if (!database)
        return nullptr;
    const OdDbDictionaryPtr names = OdDbDictionary::cast(database->getNamedObjectsDictionaryId().openObject());
    return names ? OdDbXrecord::cast(names->getAt(kRecordName, mode)) : nullptr;
}

} // namespace

std::optional<OdString> OdDbSummaryInfo::customProperty(const OdString& key) const
{
    for (const auto& [name, value] : customProperties) {
        if (name.iCompare(key) == 0)
            return value;
    }
    return std::nullopt;
}

bool OdDbSummaryInfo::setCustomProperty(const OdString& key, const OdString& value)
{
    // A "=" in the key would move the split on reading: key "a=b" with value "c" would come back
    // as key "a" with value "b=c".
    if (key.trimmed().isEmpty() || key.contains('='))
        return false;
    for (auto& [name, held] : customProperties) {
        if (name.iCompare(key) == 0) {
            // The key keeps the spelling it had.
            held = value;
            return true;
        }
    }
    customProperties.emplace_back(key, value);
    return true;
}

OdDbSummaryInfo oddbGetSummaryInfo(const OdDbDatabase* database)
{
    OdDbSummaryInfo info;
    const OdDbXrecordPtr record = recordOf(database, OdDb::kForRead);
    if (!record)
        return info;
    for (const OdResBuf& item : OdResBufRange(record->rbChain())) {
        const int code = item.restype();
        // Code and type must both match, so an item with a known code but another type of value is
        // skipped.
        if (const auto text = std::ranges::find(kTexts, code, [](const auto& row) { return row.first; });
            text != std::end(kTexts) && std::holds_alternative<OdString>(item.value())) {
            info.*(text->second) = item.getString();
        } else if (isCustom(code) && std::holds_alternative<OdString>(item.value())) {
            const OdString pair = item.getString();
            // Splits at the first "=", so "Scale=1=50" gives the key "Scale" and the value "1=50".
            // A text with no "=" (-1) or with nothing before it (0) is dropped.
            const int equals = pair.indexOf('=');
            if (equals > 0)
                info.customProperties.emplace_back(pair.left(equals), pair.mid(equals + 1));
        } else if (code == kPlotDate && std::holds_alternative<double>(item.value())) {
            info.plotDate = OdDbDate::fromJulianFraction(item.getDouble());
        }
    }
    return info;
}

void oddbPutSummaryInfo(OdDbDatabase* database, const OdDbSummaryInfo& info)
{
    if (!database)
        return;
    OdDbXrecordPtr record = recordOf(database, OdDb::kForWrite);
    OdResBufPtr former;
    if (record) {
        // Taken before `setFromRbChain` replaces the contents, as the unknown items are copied
        // from it below.
        former = record->rbChain();
    } else {
        const OdDbDictionaryPtr names =
            OdDbDictionary::cast(database->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite));
        record = OdDbXrecord::createObject();
        names->setAt(kRecordName, record);
    }

    OdResBufBuilder items;
    items.add(kCookieCode, OdString(kCookie));
    for (const auto& [code, text] : kTexts)
        items.add(code, info.*text);
    // `customProperties` is public, so keys may not have passed `setCustomProperty` and are
    // checked again here.
    for (const auto& [key, value] : info.customProperties) {
        if (!key.trimmed().isEmpty() && !key.contains('='))
            items.add(kFirstCustom, OdString(key + '=' + value));
    }
    // Day 0 means no date and writes no item. A former plot date is not carried over either, as
    // its code is known.
    if (info.plotDate.julianDay() != 0)
        items.add(kPlotDate, info.plotDate.julianFraction());
    for (const OdResBuf& item : OdResBufRange(former)) {
        // Appends a clone because the item itself is still linked into the chain that this loop
        // walks.
        if (!isKnown(item))
            items.append(item.clone());
    }
    record->setFromRbChain(items.first());
}
