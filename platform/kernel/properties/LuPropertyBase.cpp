/*
 * Looks up the property extension in two steps: the one found for the object's class, then the one
 * that this extension picks for the particular object.
 */
#include "kernel/properties/LuPropertyBase.h"

#include "sdk/database/OdDbObject.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(CLuPropertyBase, OdRxObject);

CLuPropertyBasePtr CLuPropertyBase::GetPropertyPE(const OdDbObject* object)
{
    if (!object)
        return {};
    const CLuPropertyBasePtr extension = GetPropertyPE(object->isA());
    if (!extension)
        return {};
    CLuPropertyBasePtr chosen = extension->GetPropertyPEOverride(object);
    // An extension that picks none answers for the object itself.
    return chosen ? chosen : extension;
}

CLuPropertyBasePtr CLuPropertyBase::GetPropertyPE(const OdRxClass* objectClass)
{
    if (!objectClass)
        return {};
    return dynamic_cast<CLuPropertyBase*>(objectClass->getX(desc()));
}
