#pragma once

#include "kernel/properties/LuPropertyBase.h"

class CLuPropertiesContainerImpl;
class CLuPropertyDescription;

/// The base of the extensions with which object classes publish their properties. A publisher overrides
/// GetPropertyNames to fill the container; reading and writing one property by name or type then work through it.
///
/// The class leaves counting to a wrapper: attach `OdRxObjectImpl<Derived>` or `OdStaticRxObject<Derived>`.
class CLuPropertyPEImpl : public CLuPropertyBase {
public:
    /// For read-only functions.
    static bool IsReadOnlyTrue(const OdDbObject* object, const CLuPropertyDescription& description);
    static bool IsReadOnlyFalse(const OdDbObject* object, const CLuPropertyDescription& description);

    /// The extension manager's name of the object's class.
    CLuString GetClassName(const OdDbObject* object) const override;
    /// A new empty container; the caller deletes it.
    void GetPropertyNames(const OdDbObject* object, CLuPropertiesContainer*& container, const OdRxClass* objectClass,
                          const OdRxClass* extensionClass, bool dynamicOnly) const override;
    bool HasDynamicProperties() const override;
    CLuVariant GetPropertyByName(const OdDbObject* object, const CLuString& name, const CLuString& category,
                                 const CLuVariant& context, const OdDbObjectId& id) const override;
    /// Also finds the properties that the extension manager adds.
    CLuVariant GetPropertyByGUID(const OdDbObject* object, const CLuString& guid, const CLuVariant& context,
                                 const OdDbObjectId& id) const override;
    /// Also finds the properties that the extension manager adds.
    int SetPropertyByName(const CLuVariant& value, const OdDbObject* object, const CLuString& name,
                          const CLuString& category, const CLuVariant& context, const OdDbObjectId& id) const override;
    int SetPropertyByGUID(const CLuVariant& value, const OdDbObject* object, const CLuString& guid,
                          const CLuVariant& context, const OdDbObjectId& id) const override;
    CLuPropertyBasePtr GetPropertyPEOverride(const OdDbObject* object) const override;
    /// Adds properties that only this object has; none here.
    virtual void GetPropertyNamesDynamic(const OdDbObject* object, CLuPropertiesContainerImpl* container) const;

protected:
    CLuPropertyPEImpl() = default;

private:
    enum class Lookup { kByName, kByGuid };
    const CLuPropertyDescription* find(const OdDbObject* object, std::unique_ptr<CLuPropertiesContainer>& container,
                                       bool withManager, Lookup lookup, const CLuString& key,
                                       const CLuString& category) const;
};
