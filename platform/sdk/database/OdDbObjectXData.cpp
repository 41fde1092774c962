// An object's extended data and kept groups.

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbObjectExtras.h"

namespace {

bool isApplicationName(const OdResBuf& item)
{
    return item.restype() == OdResBuf::kDxfRegAppName;
}

/// A copy of each application's items, its name first.
std::vector<OdResBufPtr> splitByApplication(const OdResBuf* chain)
{
    std::vector<OdResBufPtr> applications;
    // The cuts below are made in a copy, so the caller's chain stays whole. A, 1, 2, B, 3 becomes
    // the two chains A, 1, 2 and B, 3.
    for (OdResBufPtr item = OdResBuf::copyChain(chain); item;) {
        if (isApplicationName(*item))
            applications.push_back(item);
        // The rest of the chain is held here before the link to it is cut, or it would be lost
        // with the link.
        OdResBufPtr next = item->next();
        if (next && isApplicationName(*next))
            item->setNext(nullptr);
        item = std::move(next);
    }
    return applications;
}

} // namespace

OdResBufPtr OdDbObject::xData(const OdString& application) const
{
    if (!m_extras)
        return nullptr;
    if (application.isEmpty())
        return OdResBuf::copyChain(m_extras->xData);

    // A name switches copying on or off for the items after it, until the next name. The name
    // itself is copied too, so the result has the form that setXData accepts. Names match without
    // regard to case.
    OdResBufBuilder items;
    bool wanted = false;
    for (const OdResBuf& item : OdResBufRange(m_extras->xData)) {
        if (isApplicationName(item))
            wanted = item.getString().iCompare(application) == 0;
        if (wanted)
            items.add(item.restype(), item.value());
    }
    return items.first();
}

// Merges by application: one that the chain names is replaced as a whole, and one that it leaves
// out keeps its data. A null chain therefore changes nothing, rather than clearing everything.
void OdDbObject::setXData(const OdResBuf* chain)
{
    if (!chain)
        return;
    if (!isApplicationName(*chain))
        throw OdError(eInvalidInput, "Extended data must begin with the name of an application.");
    assertWriteEnabled();
    noteEvent(kXDataModified);

    std::vector<OdResBufPtr> applications = splitByApplication(extras().xData);
    for (const OdResBufPtr& given : splitByApplication(chain)) {
        // Applications added from the given chain are searched as well, so if it names one twice,
        // the later items win.
        const auto known = std::find_if(applications.begin(), applications.end(), [&](const OdResBufPtr& each) {
            return each->getString().iCompare(given->getString()) == 0;
        });
        if (known == applications.end())
            applications.push_back(given);
        else
            *known = given;
    }

    OdResBufBuilder merged;
    for (const OdResBufPtr& application : applications) {
        // A name with no items after it removes that application. With A, 1, B, 2 stored, giving
        // B, C, 3 leaves A, 1, C, 3.
        if (application->next() && !application->getString().isEmpty())
            merged.append(application);
    }
    m_extras->xData = merged.first();
    registerApplications();
}

/// A file is valid only if it lists every application that has extended data in it.
void OdDbObject::registerApplications() const
{
    // Outside a database there is no table to register in, and a database may not have its table
    // yet.
    if (!m_slot || !m_extras || !database()->getRegAppTableId())
        return;
    for (const OdResBuf& item : OdResBufRange(m_extras->xData)) {
        if (isApplicationName(item))
            database()->newRegApp(item.getString());
    }
}

OdResBufPtr OdDbObject::keptGroups() const
{
    return m_extras ? m_extras->keptGroups : nullptr;
}

void OdDbObject::setKeptGroups(OdResBufPtr groups)
{
    // Clearing what is already empty returns before the check for writing, so it also works on an
    // object open for reading.
    if (!groups && !keptGroups())
        return;
    assertWriteEnabled();
    extras().keptGroups = std::move(groups);
}
