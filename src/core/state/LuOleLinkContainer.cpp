#include "core/state/LuOleLinkContainer.h"

#include "kernel/documents/LuDatabase.h"
#include "sdk/entities/data/OdDbOle2Frame.h"

CLuOleLinkContainer* CLuOleLinkContainer::GetLuLinkContainer()
{
    static CLuOleLinkContainer container;
    return &container;
}

void CLuOleLinkContainer::Add(OdDbObjectId id)
{
    static int lastNumber = 0;
    const auto frame = id.openAs<OdDbOle2Frame>();
    if (!m_enabled || !frame || frame->getType() != OdDbOle2Frame::kLink)
        return;
    if (int& number = m_links[id.database()][id]; number == 0)
        number = ++lastNumber;
}

void CLuOleLinkContainer::RemoveAll(CLuDatabase* database)
{
    m_links.erase(database);
}

bool CLuOleLinkContainer::GetNextLink(CLuDatabase* database, int& number, OdDbObjectId& id) const
{
    if (!m_links.contains(database))
        return false;
    int previous = 0;
    for (const auto& [link, linkNumber] : m_links.at(database)) {
        if (previous == number) {
            id = link;
            number = linkNumber;
            return true;
        }
        previous = linkNumber;
    }
    return false;
}

OdDbObjectId CLuOleLinkContainer::GetLinkObject(CLuDatabase* database, int number) const
{
    if (!m_links.contains(database))
        return {};
    for (const auto& [link, linkNumber] : m_links.at(database)) {
        if (linkNumber == number)
            return link;
    }
    return {};
}
