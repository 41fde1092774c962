/*
 * Keeps readable names and property providers by run-time class and resolves both along the class
 * hierarchy. For a name the nearest registered base wins, while the matching providers all run in
 * turn on the same container. A provider stays registered until the number from AddProvider is
 * passed to RemoveProvider.
 */
#include "kernel/properties/LuPropertyExtensionManager.h"

#include "sdk/database/OdDbObject.h"
#include "sdk/runtime/OdRxClass.h"

bool CLuPropertyExtensionManager::HasDynamicProperties() const
{
    return !m_providers.empty();
}

void CLuPropertyExtensionManager::AddDynamicProperties(const OdDbObject* object, CLuPropertiesContainer* container,
                                                       const OdRxClass* objectClass, bool dynamicOnly) const
{
    if (!object || !container)
        return;
    const OdRxClass* listed = objectClass ? objectClass : object->isA();
    // A provider may register another while it runs, so walk a copy. A base comes before the classes derived from
    // it: the further down a class lies, the more classes it is derived from.
    std::vector<Registration> providers;
    std::copy_if(
        m_providers.begin(), m_providers.end(), std::back_inserter(providers),
        [listed](const Registration& registration) { return listed->isDerivedFrom(registration.objectClass); });
    // Counts registrations, not classes. With one provider each for a base, a middle and a derived
    // class the depths are 1, 2 and 3. Two providers of the same class count each other and tie,
    // and the stable sort keeps them in order of registration.
    const auto depth = [&providers](const OdRxClass* objectClass) {
        return std::count_if(providers.begin(), providers.end(), [objectClass](const Registration& registration) {
            return objectClass->isDerivedFrom(registration.objectClass);
        });
    };
    std::stable_sort(providers.begin(), providers.end(), [&depth](const Registration& a, const Registration& b) {
        return depth(a.objectClass) < depth(b.objectClass);
    });
    // A provider removed during this loop still runs in it; one added first runs at the next call.
    for (const Registration& registration : providers)
        registration.provider(object, container, dynamicOnly);
}

CLuString CLuPropertyExtensionManager::GetClassDisplayName(const OdDbObject* object) const
{
    return object ? GetClassDisplayName(object->isA()) : CLuString();
}

CLuString CLuPropertyExtensionManager::GetClassDisplayName(const OdRxClass* objectClass) const
{
    if (!objectClass)
        return {};
    // The nearest named base is the one derived from every other named base of the class.
    const std::pair<const OdRxClass* const, CLuString>* nearest = nullptr;
    // The map is ordered by address, so the walk goes through all entries. If a base and a class
    // derived from it both match, the derived one wins whichever comes first.
    for (const auto& named : m_displayNames)
        if (objectClass->isDerivedFrom(named.first) && (!nearest || named.first->isDerivedFrom(nearest->first)))
            nearest = &named;
    if (nearest)
        return nearest->second;
    CLuString name = objectClass->name();
    // Both prefixes have four letters, hence mid(4): "AcDbLine" gives "Line". Other names are
    // returned whole.
    for (const char* prefix : {"AcDb", "OdDb"})
        if (name.startsWith(prefix))
            return name.mid(4);
    return name;
}

void CLuPropertyExtensionManager::SetClassDisplayName(const OdRxClass* objectClass, const CLuString& name)
{
    if (name.isEmpty())
        m_displayNames.erase(objectClass);
    else
        m_displayNames[objectClass] = name;
}

int CLuPropertyExtensionManager::AddProvider(const OdRxClass* objectClass, Provider provider)
{
    // Counting up first makes 1 the first number, and a removed provider's number is not handed
    // out again.
    m_providers.push_back({++m_lastNumber, objectClass, std::move(provider)});
    return m_lastNumber;
}

void CLuPropertyExtensionManager::RemoveProvider(int number)
{
    std::erase_if(m_providers, [number](const Registration& registration) { return registration.number == number; });
}

CLuPropertyExtensionManager* GetPropertyExtensionManager()
{
    static CLuPropertyExtensionManager manager;
    return &manager;
}
