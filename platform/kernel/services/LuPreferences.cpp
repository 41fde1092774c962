/*
 * Holds preferences as tagged texts in a sorted map, under the joined path of group and key.
 * `Write` encodes a value into the map and, when there is one, into the store. `Read` decodes from
 * the map alone, as the store is read just once, in `SetStore`; `ReadInt` and `ReadString` add a
 * check of the kind.
 */
#include "kernel/services/LuPreferences.h"

#include <QSettings>

namespace {

QString pathOf(const QString& group, const QString& key)
{
    // Empty parts vanish: "a/" and "b" give "a/b", and an empty key gives the path of the group
    // without a slash at its end.
    return (group + '/' + key).split('/', Qt::SkipEmptyParts).join('/');
}

QString encode(const OdResBuf::Value& value)
{
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return "int:" + QString::number(*integer);
    // The shortest text that reads back as the same double.
    if (const auto* real = std::get_if<double>(&value))
        return "real:" + QString::number(*real, 'g', QLocale::FloatingPointShortest);
    if (const auto* text = std::get_if<OdString>(&value))
        return "text:" + static_cast<const QString&>(*text);
    if (const auto* bytes = std::get_if<QByteArray>(&value))
        return "bytes:" + QString::fromLatin1(bytes->toBase64());
    throw OdError(eWrongValueType);
}

OdResBufPtr decode(const QString& stored)
{
    const QString kind = stored.section(':', 0, 0);
    // Cuts at the first colon only: "text:a:b" has the kind "text" and the value "a:b".
    const QString value = stored.mid(kind.size() + 1);
    if (kind == "int")
        return OdResBuf::newRb(OdResBuf::kRtInt32, value.toLongLong());
    if (kind == "real")
        return OdResBuf::newRb(OdResBuf::kRtDouble, value.toDouble());
    if (kind == "text")
        return OdResBuf::newRb(OdResBuf::kRtString, value);
    if (kind == "bytes") {
        const OdResBufPtr item = OdResBuf::newRb(CLuPreferences::kBinary);
        item->setBinaryChunk(QByteArray::fromBase64(value.toLatin1()));
        return item;
    }
    // An entry with an unknown tag reads like a missing key.
    return {};
}

} // namespace

CLuPreferences::CLuPreferences() = default;
// Defined here because the header only declares QSettings, and destroying `m_store` needs the
// complete type.
CLuPreferences::~CLuPreferences() = default;

bool CLuPreferences::HasGroup(const CLuString& group) const
{
    const QString prefix = pathOf(group, {}) + '/';
    // Paths with the same prefix stand together in the map, so the first one not below the prefix
    // decides. Its final slash keeps "Dimension" from matching "DimensionPalette/Enabled".
    const auto after = m_values.lower_bound(prefix);
    return after != m_values.end() && after->first.startsWith(prefix);
}

OdResBufPtr CLuPreferences::Read(const CLuString& group, const CLuString& key) const
{
    const auto found = m_values.find(pathOf(group, key));
    return found == m_values.end() ? OdResBufPtr() : decode(found->second);
}

void CLuPreferences::Write(const CLuString& group, const CLuString& key, const OdResBuf* value)
{
    const QString path = pathOf(group, key);
    if (value) {
        // Encoding comes first, so that a value of an unsupported kind throws before the map or
        // the store has changed.
        const QString encoded = encode(value->value());
        m_values[path] = encoded;
        if (m_store)
            m_store->setValue(path, encoded);
    } else if (m_values.erase(path) > 0 && m_store) {
        m_store->remove(path);
    }
}

int CLuPreferences::ReadInt(const CLuString& group, const CLuString& key, int fallback) const
{
    const OdResBufPtr item = Read(group, key);
    return item && item->restype() == OdResBuf::kRtInt32 ? item->getInt32() : fallback;
}

CLuString CLuPreferences::ReadString(const CLuString& group, const CLuString& key, const CLuString& fallback) const
{
    const OdResBufPtr item = Read(group, key);
    return item && item->restype() == OdResBuf::kRtString ? CLuString(item->getString()) : fallback;
}

void CLuPreferences::SetStore(std::unique_ptr<QSettings> store)
{
    m_store = std::move(store);
    // Earlier values are dropped, not carried over into the new store.
    m_values.clear();
    if (!m_store)
        return;
    for (const QString& path : m_store->allKeys())
        m_values[path] = m_store->value(path).toString();
}
