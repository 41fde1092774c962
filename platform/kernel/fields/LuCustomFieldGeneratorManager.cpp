/*
 * Keeps borrowed pointers to generators in a list searched by category name, so that categories
 * come out in the order of registration.
 */
#include "kernel/fields/LuCustomFieldGeneratorManager.h"

#include "sdk/database/OdDbEntity.h"

#include <algorithm>

CLuCustomFieldGeneratorManager& CLuCustomFieldGeneratorManager::instance()
{
    static CLuCustomFieldGeneratorManager manager;
    return manager;
}

void CLuCustomFieldGeneratorManager::add(const QString& category, CLuCustomFieldGenerator* generator)
{
    // Refusing null here lets `done` call the generators without a check.
    if (category.isEmpty() || !generator)
        return;
    for (Entry& entry : m_entries) {
        if (entry.category == category) {
            // The entry is changed in place, so the category keeps its position in `categories`
            // and has a single entry for `get` to find.
            entry.generator = generator;
            return;
        }
    }
    m_entries.push_back({category, generator});
}

void CLuCustomFieldGeneratorManager::remove(const QString& category)
{
    std::erase_if(m_entries, [&](const Entry& entry) { return entry.category == category; });
}

QStringList CLuCustomFieldGeneratorManager::categories() const
{
    QStringList names;
    for (const Entry& entry : m_entries)
        names.append(entry.category);
    return names;
}

CLuCustomFieldGenerator* CLuCustomFieldGeneratorManager::get(const QString& category) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry& entry) { return entry.category == category; });
    return found == m_entries.end() ? nullptr : found->generator;
}

void CLuCustomFieldGeneratorManager::done(bool accepted)
{
    m_lastAccepted = accepted;
    for (const Entry& entry : m_entries) {
        // The generators stay registered after the dialog, and an entity or database they held on
        // to could be gone by the next one.
        entry.generator->setEntity(nullptr);
        entry.generator->setDatabase(nullptr);
    }
}
