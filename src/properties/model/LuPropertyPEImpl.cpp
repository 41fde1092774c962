#include "properties/model/LuPropertyPEImpl.h"

#include "kernel/core/LuResult.h"
#include "kernel/properties/LuPropertyExtensionManager.h"
#include "properties/model/LuPropertiesContainerImpl.h"

bool CLuPropertyPEImpl::IsReadOnlyTrue(const OdDbObject*, const CLuPropertyDescription&)
{
    return true;
}

bool CLuPropertyPEImpl::IsReadOnlyFalse(const OdDbObject*, const CLuPropertyDescription&)
{
    return false;
}

CLuString CLuPropertyPEImpl::GetClassName(const OdDbObject* object) const
{
    const CLuPropertyExtensionManager* manager = GetPropertyExtensionManager();
    return manager ? manager->GetClassDisplayName(object) : CLuString();
}

void CLuPropertyPEImpl::GetPropertyNames(const OdDbObject*, CLuPropertiesContainer*& container, const OdRxClass*,
                                         const OdRxClass*, bool) const
{
    container = new CLuPropertiesContainerImpl;
}

bool CLuPropertyPEImpl::HasDynamicProperties() const
{
    const CLuPropertyExtensionManager* manager = GetPropertyExtensionManager();
    return manager && manager->HasDynamicProperties();
}

const CLuPropertyDescription* CLuPropertyPEImpl::find(const OdDbObject* object,
                                                      std::unique_ptr<CLuPropertiesContainer>& container,
                                                      bool withManager, Lookup lookup, const CLuString& key,
                                                      const CLuString& category) const
{
    CLuPropertiesContainer* made = nullptr;
    GetPropertyNames(object, made, nullptr, nullptr, false);
    container.reset(made);
    if (!container)
        return nullptr;
    if (withManager)
        if (const CLuPropertyExtensionManager* manager = GetPropertyExtensionManager())
            manager->AddDynamicProperties(object, container.get(), nullptr, false);
    return lookup == Lookup::kByName ? container->GetPropertyDescriptionByName(key, category)
                                     : container->GetPropertyDescriptionByGUID(key);
}

CLuVariant CLuPropertyPEImpl::GetPropertyByName(const OdDbObject* object, const CLuString& name,
                                                const CLuString& category, const CLuVariant& context,
                                                const OdDbObjectId&) const
{
    std::unique_ptr<CLuPropertiesContainer> container;
    const CLuPropertyDescription* description = find(object, container, false, Lookup::kByName, name, category);
    return description ? description->GetValue(object, context) : CLuVariant();
}

CLuVariant CLuPropertyPEImpl::GetPropertyByGUID(const OdDbObject* object, const CLuString& guid,
                                                const CLuVariant& context, const OdDbObjectId&) const
{
    std::unique_ptr<CLuPropertiesContainer> container;
    const CLuPropertyDescription* description = find(object, container, true, Lookup::kByGuid, guid, {});
    return description ? description->GetValue(object, context) : CLuVariant();
}

int CLuPropertyPEImpl::SetPropertyByName(const CLuVariant& value, const OdDbObject* object, const CLuString& name,
                                         const CLuString& category, const CLuVariant& context,
                                         const OdDbObjectId&) const
{
    std::unique_ptr<CLuPropertiesContainer> container;
    const CLuPropertyDescription* description = find(object, container, true, Lookup::kByName, name, category);
    return description ? description->SetValue(object, value, context) : LuResult::kError;
}

int CLuPropertyPEImpl::SetPropertyByGUID(const CLuVariant& value, const OdDbObject* object, const CLuString& guid,
                                         const CLuVariant& context, const OdDbObjectId&) const
{
    std::unique_ptr<CLuPropertiesContainer> container;
    const CLuPropertyDescription* description = find(object, container, false, Lookup::kByGuid, guid, {});
    return description ? description->SetValue(object, value, context) : LuResult::kError;
}

CLuPropertyBasePtr CLuPropertyPEImpl::GetPropertyPEOverride(const OdDbObject*) const
{
    return const_cast<CLuPropertyPEImpl*>(this);
}

void CLuPropertyPEImpl::GetPropertyNamesDynamic(const OdDbObject*, CLuPropertiesContainerImpl*) const {}
