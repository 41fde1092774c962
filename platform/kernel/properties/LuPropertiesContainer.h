#pragma once

#include "kernel/properties/LuPropertyDescription.h"

#include <QString>

#include <utility>
#include <vector>

/// The descriptions that an object publishes, in their order, for one request. Whoever asked for the container
/// owns it; it owns its dynamic descriptions and deletes them with itself.
class CLuPropertiesContainer {
public:
    CLuPropertiesContainer() = default;
    CLuPropertiesContainer(const CLuPropertiesContainer&) = delete;
    CLuPropertiesContainer& operator=(const CLuPropertiesContainer&) = delete;
    virtual ~CLuPropertiesContainer() = default;

    /// The static descriptions, which their publisher keeps alive.
    virtual const OdArray<const CLuPropertyDescription*>& GetPropertyDescriptions() const = 0;
    /// The first description of that name, in that category unless `category` is empty; null when none.
    virtual const CLuPropertyDescription* GetPropertyDescriptionByName(const CLuString& name,
                                                                       const CLuString& category) const = 0;
    /// The first description whose type has that identifier; null when none.
    virtual const CLuPropertyDescription* GetPropertyDescriptionByGUID(const CLuString& guid) const = 0;
    /// Static and dynamic descriptions together.
    virtual unsigned int GetCount() const = 0;
    /// Static descriptions first, then dynamic ones; null at or beyond the count.
    virtual const CLuPropertyDescription* GetPropertyDescriptionByIndex(unsigned int index) const = 0;
    /// Appends (category, number of descriptions) for each category that has a description with a visibility bit of
    /// `mask`, in the order of its first one; adds to the counts of categories already in `groups`.
    virtual void GetGroups(std::vector<std::pair<QString, int>>& groups,
                           CLuPropertyDescription::Visibility mask) const = 0;
    /// A dynamic description is taken over, a static one only listed.
    virtual void Add(const CLuPropertyDescription* description) = 0;
    /// Takes the first match by name out of the container without deleting it; false when none matched.
    virtual bool Remove(const CLuString& name, const CLuString& category) = 0;
};
