#pragma once

#include "kernel/properties/LuPropertiesContainer.h"

class CLuPropertyDescriptionImpl;

/// The container that extensions hand out: static descriptions, which their publisher keeps alive, then dynamic
/// ones, which the container owns. Indexes, look-ups and groups take the static list first.
class CLuPropertiesContainerImpl : public CLuPropertiesContainer {
public:
    CLuPropertiesContainerImpl() = default;
    ~CLuPropertiesContainerImpl() override;

    /// The static descriptions only.
    const OdArray<const CLuPropertyDescription*>& GetPropertyDescriptions() const override { return m_static; }
    const CLuPropertyDescription* GetPropertyDescriptionByName(const CLuString& name,
                                                               const CLuString& category) const override;
    /// Null for an empty identifier.
    const CLuPropertyDescription* GetPropertyDescriptionByGUID(const CLuString& guid) const override;
    unsigned int GetCount() const override;
    const CLuPropertyDescription* GetPropertyDescriptionByIndex(unsigned int index) const override;
    void GetGroups(std::vector<std::pair<QString, int>>& groups,
                   CLuPropertyDescription::Visibility mask) const override;
    void Add(const CLuPropertyDescription* description) override;
    bool Remove(const CLuString& name, const CLuString& category) override;

    /// Appends to the static list.
    void Add(const OdArray<const CLuPropertyDescription*>& descriptions);
    /// Takes the description over.
    void AddDynamic(CLuPropertyDescriptionImpl* description);
    /// Replaces everything by pointers into `descriptions`, which must outlive the container's use.
    void Set(const OdArray<CLuPropertyDescriptionImpl>& descriptions);
    /// Replaces everything by these static descriptions.
    void Set(const OdArray<const CLuPropertyDescription*>& descriptions);
    /// Deletes the dynamic descriptions and empties both lists.
    void Clear();

private:
    template <class Visit>
    bool forEach(const Visit& visit) const;

    OdArray<const CLuPropertyDescription*> m_static;
    OdArray<const CLuPropertyDescription*> m_dynamic;
};
