#pragma once

#include "kernel/core/LuString.h"

#include <functional>
#include <map>
#include <vector>

class CLuPropertiesContainer;
class OdDbObject;
class OdRxClass;

/// The registry of what is published about objects beyond their class's own extension: the names of classes as
/// people read them, and properties that some objects of a class have and others not (a block's attributes).
///
/// A provider adds dynamic descriptions to a container, which takes them over. Providers of a class also serve the
/// classes derived from it.
class CLuPropertyExtensionManager {
public:
    /// Adds the object's dynamic descriptions to `container`; `dynamicOnly` as in CLuPropertyBase::GetPropertyNames.
    using Provider = std::function<void(const OdDbObject* object, CLuPropertiesContainer* container, bool dynamicOnly)>;

    /// Some provider is registered.
    bool HasDynamicProperties() const;
    /// Runs the providers of the object's class and its bases, bases first. `objectClass` names the class being
    /// listed; null means the object's own.
    void AddDynamicProperties(const OdDbObject* object, CLuPropertiesContainer* container, const OdRxClass* objectClass,
                              bool dynamicOnly) const;
    /// The registered name of the class or of its nearest named base; else the class name without its "AcDb"
    /// ("Circle").
    CLuString GetClassDisplayName(const OdDbObject* object) const;
    CLuString GetClassDisplayName(const OdRxClass* objectClass) const;

    /// An empty name takes the class's registered name away again.
    void SetClassDisplayName(const OdRxClass* objectClass, const CLuString& name);
    /// Returns a number that removes the provider again.
    int AddProvider(const OdRxClass* objectClass, Provider provider);
    void RemoveProvider(int number);

private:
    struct Registration {
        int number = 0;
        const OdRxClass* objectClass = nullptr;
        Provider provider;
    };

    std::map<const OdRxClass*, CLuString> m_displayNames;
    std::vector<Registration> m_providers;
    int m_lastNumber = 0;
};

/// The manager of the running program; it lives as long as the kernel.
CLuPropertyExtensionManager* GetPropertyExtensionManager();
