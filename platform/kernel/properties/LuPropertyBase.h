#pragma once

#include "kernel/properties/LuVariant.h"
#include "sdk/runtime/OdRxObject.h"
#include "sdk/runtime/OdSmartPtr.h"

class CLuPropertiesContainer;
class CLuPropertyBase;
class OdDbObject;
class OdDbObjectId;
using CLuPropertyBasePtr = OdSmartPtr<CLuPropertyBase>;

/// The protocol through which an object class publishes its properties.
///
/// A publisher attaches an extension to a run-time class with `addX(CLuPropertyBase::desc(), ...)`; classes derived
/// from it inherit it unless they have their own. Readers find it with GetPropertyPE and ask it for a container of
/// descriptions, or for one property by name or type.
class CLuPropertyBase : public OdRxObject {
    ODRX_DECLARE_MEMBERS(CLuPropertyBase);

public:
    /// The extension of the object's class, as the extension itself chooses for that object; null when none.
    static CLuPropertyBasePtr GetPropertyPE(const OdDbObject* object);
    /// The extension of a class, or of the nearest of its bases that has one; null when none.
    static CLuPropertyBasePtr GetPropertyPE(const OdRxClass* objectClass);

    /// The name of the object's class as people read it ("Line").
    virtual CLuString GetClassName(const OdDbObject* object) const = 0;
    /// Sets `container` to a new container of the object's descriptions, which the caller deletes. `objectClass` is
    /// the class being listed and `extensionClass` that of the extension; `dynamicOnly` asks only for the
    /// properties that objects of one class need not all have.
    virtual void GetPropertyNames(const OdDbObject* object, CLuPropertiesContainer*& container,
                                  const OdRxClass* objectClass, const OdRxClass* extensionClass,
                                  bool dynamicOnly) const = 0;
    virtual bool HasDynamicProperties() const = 0;
    /// Empty when the object has no such property.
    virtual CLuVariant GetPropertyByName(const OdDbObject* object, const CLuString& name, const CLuString& category,
                                         const CLuVariant& context, const OdDbObjectId& id) const = 0;
    virtual CLuVariant GetPropertyByGUID(const OdDbObject* object, const CLuString& guid, const CLuVariant& context,
                                         const OdDbObjectId& id) const = 0;
    /// LuResult::kNormal, or LuResult::kError when the object has no such property or refuses the value.
    virtual int SetPropertyByName(const CLuVariant& value, const OdDbObject* object, const CLuString& name,
                                  const CLuString& category, const CLuVariant& context,
                                  const OdDbObjectId& id) const = 0;
    virtual int SetPropertyByGUID(const CLuVariant& value, const OdDbObject* object, const CLuString& guid,
                                  const CLuVariant& context, const OdDbObjectId& id) const = 0;
    /// The extension that answers for this object; usually this one.
    virtual CLuPropertyBasePtr GetPropertyPEOverride(const OdDbObject* object) const = 0;
};
