#pragma once

#include "sdk/runtime/OdRxObject.h"

#include <map>

/// Counted objects by name, in the order of their names, whose case does not matter.
class OdRxDictionary : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdRxDictionary);

    /// Null when there is no such entry.
    OdRxObjectPtr getAt(const OdString& key) const;
    /// Both return the object that was there, if any.
    OdRxObjectPtr putAt(const OdString& key, OdRxObjectPtr object);
    OdRxObjectPtr remove(const OdString& key);
    int numEntries() const { return static_cast<int>(m_entries.size()); }

    /// Over pairs of name and object.
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    struct Before {
        bool operator()(const OdString& first, const OdString& second) const { return first.iCompare(second) < 0; }
    };

    std::map<OdString, OdRxObjectPtr, Before> m_entries;
};

using OdRxDictionaryPtr = OdSmartPtr<OdRxDictionary>;

/// The application's root dictionary, in which its parts publish their own.
OdRxDictionary* odrxSysRegistry();
