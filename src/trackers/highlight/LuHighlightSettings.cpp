/*
 * Holds one settings object for each document in a map, made on first request and dropped by
 * DeleteInstance. A SaveState copies the values, registers its callbacks in the shared lists and
 * undoes both when it ends. Map entries do not move when others come or go, so a pointer from
 * GetInstance holds until its own entry is erased.
 */
#include "trackers/highlight/LuHighlightSettings.h"

#include <algorithm>
#include <map>

namespace {

std::map<const CLuDocument*, CLuHighlightSettings> g_HLSMap;

// Takes the old callback out and puts the new one at the end: with a and b listed, replacing a by
// c leaves b, c. Null only removes.
template <class Callback>
void replace(std::vector<const Callback*>& list, const Callback*& installed, const Callback* callback)
{
    std::erase(list, std::exchange(installed, callback));
    if (callback)
        list.push_back(callback);
}

/// A document's settings go when it closes, which may be before what saved a state of them.
bool standing(const CLuHighlightSettings* settings)
{
    // Compares addresses without reading through the pointer, which may belong to an erased entry.
    return std::any_of(g_HLSMap.begin(), g_HLSMap.end(),
                       [settings](const auto& entry) { return &entry.second == settings; });
}

} // namespace

CLuHighlightSettings::SaveState::SaveState(CLuHighlightSettings* settings) : m_settings(settings)
{
    if (m_settings)
        m_saved = m_settings->m_settings;
}

CLuHighlightSettings::SaveState::~SaveState()
{
    // Callbacks leave the lists first, since the lists hold bare pointers that must not outlast
    // their objects.
    SetSelectionCallback(nullptr);
    SetCustomHighlightCallback(nullptr);
    if (m_settings && standing(m_settings))
        m_settings->m_settings = m_saved;
}

void CLuHighlightSettings::SaveState::SetSelectionCallback(ISelectionCallback* callback)
{
    if (m_settings && standing(m_settings))
        replace(m_settings->m_selectionCallbacks, m_selectionCallback, callback);
}

void CLuHighlightSettings::SaveState::SetCustomHighlightCallback(ICustomHighlightCallback* callback)
{
    if (m_settings && standing(m_settings))
        replace(m_settings->m_customCallbacks, m_customCallback, callback);
}

CLuHighlightSettings* CLuHighlightSettings::GetInstance(const CLuDocument* document)
{
    return document ? &g_HLSMap[document] : nullptr;
}

void CLuHighlightSettings::DeleteInstance(const CLuDocument* document)
{
    g_HLSMap.erase(document);
}

OdDbFullSubentPathArray CLuHighlightSettings::GetHighlightedPaths() const
{
    OdDbFullSubentPathArray paths;
    // Results are joined as they come, so a path named by two callbacks appears twice.
    for (const ISelectionCallback* callback : m_selectionCallbacks)
        paths.append(callback->GetHighlightedPaths());
    return paths;
}

bool CLuHighlightSettings::HasCustomHighlight(const OdDbFullSubentPath& path) const
{
    return std::any_of(m_customCallbacks.begin(), m_customCallbacks.end(),
                       [&](const ICustomHighlightCallback* callback) { return callback->HasCustomHighlight(path); });
}
