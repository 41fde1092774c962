/*
 * Reads an object's dimension overrides out of its extended data, lets them be looked up and
 * changed, and writes them back. The constructor splits the chain into single detached items:
 * values under their group codes, and all else in its original order. The find and set methods
 * work on those items alone, so an object sees a change only once storeIn is called on it. Both
 * take a variable's code and type from the shared table, where the type of the imperial default
 * decides how an item is read or checked.
 */
#include "sdk/entities/dimensions/OdDimOverrides.h"

#include "sdk/database/OdDbObject.h"

namespace {

constexpr const char* kApplication = "ACAD";
constexpr const char* kHeading = "DSTYLE";

// A null item gives false, so callers may pass the result of next() at the end of a chain.
bool is(const OdResBuf* item, int code, const char* text)
{
    return item && item->restype() == code && item->getString() == text;
}

// The key's number is the index into the table, so the enum and the table must keep the same
// order.
const OdDimVariable& variableOf(OdDimVar key)
{
    return odDimVariables()[static_cast<int>(key)];
}

// Converts by the type the variable should have, not by what the item holds. Whole numbers are
// stored as 64 bits and narrowed here, a colour comes from its index, and an object id needs a
// handle item to be looked up in the database.
template <class T>
std::optional<OdDimValue> valueOf(const OdResBuf& item, const OdDbDatabase* database)
{
    const auto* whole = std::get_if<std::int64_t>(&item.value());
    if constexpr (std::is_same_v<T, OdDbObjectId>) {
        if (item.restype() == OdResBuf::kDxfXdHandle)
            return item.getObjectId(database);
    } else if constexpr (std::is_same_v<T, OdCmColor>) {
        if (whole)
            return OdCmColor::fromIndex(static_cast<std::int16_t>(*whole));
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        if (whole)
            return static_cast<T>(*whole);
    } else if (const T* held = std::get_if<T>(&item.value())) {
        return *held;
    }
    return std::nullopt;
}

// The counterpart of valueOf: each type must be written as a kind of item that valueOf accepts for
// it, or a value that was set could not be found again.
template <class T>
OdResBufPtr itemOf(const T& value)
{
    if constexpr (std::is_same_v<T, OdDbObjectId>)
        return OdResBuf::newRb(OdResBuf::kDxfXdHandle, value.getHandle());
    else if constexpr (std::is_same_v<T, OdCmColor>)
        return OdResBuf::newRb(OdResBuf::kDxfXdInteger16, value.colorIndex());
    else if constexpr (std::is_same_v<T, double>)
        return OdResBuf::newRb(OdResBuf::kDxfXdReal, value);
    else if constexpr (std::is_same_v<T, OdString>)
        return OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, value);
    else
        return OdResBuf::newRb(OdResBuf::kDxfXdInteger16, value);
}

} // namespace

OdDimOverrides::OdDimOverrides(const OdDbObject& object) : m_database(object.database())
{
    const OdResBufPtr data = object.xData(kApplication);
    // The first item is the application's name, which storeIn writes anew.
    OdResBufPtr item = data ? data->next() : nullptr;
    const auto take = [&item] {
        const OdResBufPtr taken = std::exchange(item, item->next());
        // Cutting the link makes each kept item a chain of one, so that copying its chain later
        // does not bring its old followers along.
        taken->setNext(nullptr);
        return taken;
    };
    while (item) {
        if (!is(item, OdResBuf::kDxfXdAsciiString, kHeading) || !is(item->next(), OdResBuf::kDxfXdControlString, "{")) {
            m_otherItems.push_back(take());
            continue;
        }
        item = item->next()->next();
        // Items DSTYLE, {, 40, 2.5, } leave 2.5 under code 40. A code with nothing after it ends
        // the loop and goes to the other items, and of two values for one code the later stays.
        while (item && item->restype() == OdResBuf::kDxfXdInteger16 && item->next()) {
            const int code = take()->getInt16();
            m_valuesByCode[code] = take();
        }
        if (is(item, OdResBuf::kDxfXdControlString, "}"))
            take();
    }
}

std::optional<OdDimValue> OdDimOverrides::find(OdDimVar key) const
{
    const OdDimVariable& variable = variableOf(key);
    const auto found = m_valuesByCode.find(variable.code);
    if (found == m_valuesByCode.end())
        return std::nullopt;
    // The visit serves only to pick the type; the default's own value is not used.
    return std::visit([&]<class T>(const T&) { return valueOf<T>(*found->second, m_database); }, variable.imperial);
}

void OdDimOverrides::set(OdDimVar key, const OdDimValue& value)
{
    const OdDimVariable& variable = variableOf(key);
    if (value.index() != variable.imperial.index())
        throw OdError(eWrongValueType);
    m_valuesByCode[variable.code] = std::visit([](const auto& held) { return itemOf(held); }, value);
}

void OdDimOverrides::storeIn(OdDbObject& object) const
{
    OdResBufBuilder data;
    data.add(OdResBuf::kDxfRegAppName, kApplication);
    // The other items go first, so any that stood behind the DSTYLE list now come before it.
    for (const OdResBufPtr& item : m_otherItems)
        data.append(OdResBuf::copyChain(item));
    // Without overrides neither heading nor braces are written.
    if (!m_valuesByCode.empty()) {
        data.add(OdResBuf::kDxfXdAsciiString, kHeading).add(OdResBuf::kDxfXdControlString, "{");
        for (const auto& [code, value] : m_valuesByCode)
            data.add(OdResBuf::kDxfXdInteger16, code).append(OdResBuf::copyChain(value));
        data.add(OdResBuf::kDxfXdControlString, "}");
    }
    object.setXData(data.first());
}
