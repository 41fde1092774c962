#pragma once

#include "sdk/database/objects/OdDbDictionary.h"

/// Walks the entries that a dictionary had when the iterator was made, so the dictionary may change meanwhile.
class OdDbDictionaryIterator : public OdRxObject {
public:
    explicit OdDbDictionaryIterator(std::vector<OdDbDictionary::Entry> entries) : m_entries(std::move(entries)) {}

    bool done() const { return m_position >= m_entries.size(); }
    void next() { ++m_position; }

    OdString name() const { return done() ? OdString() : m_entries[m_position].name; }
    OdDbObjectId objectId() const { return done() ? OdDbObjectId() : m_entries[m_position].object.id(); }

private:
    std::vector<OdDbDictionary::Entry> m_entries;
    std::size_t m_position = 0;
};

using OdDbDictionaryIteratorPtr = OdSmartPtr<OdDbDictionaryIterator>;
