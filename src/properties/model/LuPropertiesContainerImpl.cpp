#include "properties/model/LuPropertiesContainerImpl.h"

#include "properties/model/LuPropertyDescriptionImpl.h"

CLuPropertiesContainerImpl::~CLuPropertiesContainerImpl()
{
    Clear();
}

template <class Visit>
bool CLuPropertiesContainerImpl::forEach(const Visit& visit) const
{
    for (const auto* list : {&m_static, &m_dynamic})
        for (const CLuPropertyDescription* description : *list)
            if (visit(description))
                return true;
    return false;
}

const CLuPropertyDescription* CLuPropertiesContainerImpl::GetPropertyDescriptionByName(const CLuString& name,
                                                                                       const CLuString& category) const
{
    const CLuPropertyDescription* found = nullptr;
    forEach([&](const CLuPropertyDescription* description) {
        if (description->GetName() == name && (category.isEmpty() || description->GetCategory() == category))
            found = description;
        return found != nullptr;
    });
    return found;
}

const CLuPropertyDescription* CLuPropertiesContainerImpl::GetPropertyDescriptionByGUID(const CLuString& guid) const
{
    if (guid.isEmpty())
        return nullptr;
    const CLuPropertyDescription* found = nullptr;
    forEach([&](const CLuPropertyDescription* description) {
        if (description->GetType().GetCustomTypeGuid() == guid)
            found = description;
        return found != nullptr;
    });
    return found;
}

unsigned int CLuPropertiesContainerImpl::GetCount() const
{
    return static_cast<unsigned int>(m_static.size() + m_dynamic.size());
}

const CLuPropertyDescription* CLuPropertiesContainerImpl::GetPropertyDescriptionByIndex(unsigned int index) const
{
    const auto staticCount = static_cast<unsigned int>(m_static.size());
    if (index < staticCount)
        return m_static[static_cast<int>(index)];
    if (index < GetCount())
        return m_dynamic[static_cast<int>(index - staticCount)];
    return nullptr;
}

void CLuPropertiesContainerImpl::GetGroups(std::vector<std::pair<QString, int>>& groups,
                                           CLuPropertyDescription::Visibility mask) const
{
    forEach([&](const CLuPropertyDescription* description) {
        if (!(description->GetVisibility() & mask))
            return false;
        const QString category = description->GetCategory();
        const auto group = std::find_if(groups.begin(), groups.end(),
                                        [&category](const auto& known) { return known.first == category; });
        if (group == groups.end())
            groups.emplace_back(category, 1);
        else
            ++group->second;
        return false;
    });
}

void CLuPropertiesContainerImpl::Add(const CLuPropertyDescription* description)
{
    (description->IsDynamic() ? m_dynamic : m_static).append(description);
}

void CLuPropertiesContainerImpl::Add(const OdArray<const CLuPropertyDescription*>& descriptions)
{
    for (const CLuPropertyDescription* description : descriptions)
        m_static.append(description);
}

void CLuPropertiesContainerImpl::AddDynamic(CLuPropertyDescriptionImpl* description)
{
    m_dynamic.append(description);
}

bool CLuPropertiesContainerImpl::Remove(const CLuString& name, const CLuString& category)
{
    const CLuPropertyDescription* found = GetPropertyDescriptionByName(name, category);
    if (!found)
        return false;
    if (!m_static.remove(found))
        m_dynamic.remove(found);
    return true;
}

void CLuPropertiesContainerImpl::Set(const OdArray<CLuPropertyDescriptionImpl>& descriptions)
{
    Clear();
    for (const CLuPropertyDescriptionImpl& description : descriptions)
        m_static.append(&description);
}

void CLuPropertiesContainerImpl::Set(const OdArray<const CLuPropertyDescription*>& descriptions)
{
    Clear();
    m_static = descriptions;
}

void CLuPropertiesContainerImpl::Clear()
{
    for (const CLuPropertyDescription* description : m_dynamic)
        delete description;
    m_dynamic.clear();
    m_static.clear();
}
