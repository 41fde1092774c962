/*
 * Stores counted objects by key and hands a displaced one back to the caller.
 */
#include "sdk/runtime/OdRxDictionary.h"

#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(OdRxDictionary, OdRxObject);

OdRxObjectPtr OdRxDictionary::getAt(const OdString& key) const
{
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : found->second;
}

OdRxObjectPtr OdRxDictionary::putAt(const OdString& key, OdRxObjectPtr object)
{
    // A new key first gets a null entry, so null comes back; putting a null object still leaves an
    // entry that numEntries counts.
    return std::exchange(m_entries[key], std::move(object));
}

OdRxObjectPtr OdRxDictionary::remove(const OdString& key)
{
    const auto entry = m_entries.extract(key);
    return entry ? entry.mapped() : nullptr;
}

OdRxDictionary* odrxSysRegistry()
{
    static OdRxDictionary registry;
    return &registry;
}
