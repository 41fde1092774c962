#include "workbench/properties/HostProperties.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/properties/LuPropertyExtensionManager.h"
#include "properties/model/LuPropertiesContainerImpl.h"
#include "properties/model/LuPropertyDescriptionImpl.h"
#include "properties/model/LuPropertyPEImpl.h"
#include "sdk/database/OdDbObject.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/runtime/OdRxClass.h"
#include "workbench/properties/PropertyRow.h"

#include <QCoreApplication>

#include <deque>

namespace workbench {
namespace {

// A description that reads and writes through its row.
class RowDescription : public CLuPropertyDescriptionImpl {
public:
    explicit RowDescription(const PropertyRow& row) : m_row(&row)
    {
        SetName(QCoreApplication::translate("property_types", row.name));
        SetCategory(QCoreApplication::translate("property_groups", row.category));
        SetType(CLuPropertyTypeImpl(row.kind, row.guid ? *row.guid : CLuString()));
        PutGetMethod(&read);
        if (row.write)
            PutSetMethod(&write);
        // With a read-only function the shape of a viewport's clip boundary is read-only too.
        PutIsReadOnlyMethod(row.write ? &CLuPropertyPEImpl::IsReadOnlyFalse : &CLuPropertyPEImpl::IsReadOnlyTrue);
    }

private:
    static const PropertyRow& rowOf(const CLuPropertyDescription& description)
    {
        return *static_cast<const RowDescription&>(description).m_row;
    }

    static CLuVariant read(const OdDbObject* object, const CLuPropertyDescription& description,
                           const CLuVariant& context)
    {
        return object ? rowOf(description).read(*object, context) : CLuVariant();
    }

    // The object is open for write: the description's caller opened it so.
    static int write(const OdDbObject* object, const CLuPropertyDescription& description, const CLuVariant& value,
                     const CLuVariant& context)
    {
        if (!object)
            return LuResult::kError;
        const QString refusal = rowOf(description).write(const_cast<OdDbObject&>(*object), value, context);
        if (refusal.isEmpty())
            return LuResult::kNormal;
        if (CLuDocument* document = ACTIVE_DOCUMENT())
            document->GetUserIO()->PrintMessage(refusal);
        return LuResult::kError;
    }

    const PropertyRow* m_row;
};

// The extension of one class: the rows of the class and of its bases.
class RowExtension : public CLuPropertyPEImpl {
public:
    void GetPropertyNames(const OdDbObject*, CLuPropertiesContainer*& container, const OdRxClass*, const OdRxClass*,
                          bool dynamicOnly) const override
    {
        auto* made = new CLuPropertiesContainerImpl;
        // The host's own properties are the same for every object of a class.
        if (!dynamicOnly)
            made->Add(m_descriptions);
        container = made;
    }

    OdArray<const CLuPropertyDescription*> m_descriptions;
};

// The names of classes as the class filter shows them, where the class's own name reads badly.
std::vector<std::pair<const OdRxClass*, const char*>> displayNames()
{
    return {
        {OdDb2dPolyline::desc(), QT_TRANSLATE_NOOP("HostProperties", "2D Polyline")},
        {OdDb3dPolyline::desc(), QT_TRANSLATE_NOOP("HostProperties", "3D Polyline")},
        {OdDbBlockReference::desc(), QT_TRANSLATE_NOOP("HostProperties", "Block Reference")},
        {OdDbAttributeDefinition::desc(), QT_TRANSLATE_NOOP("HostProperties", "Attribute Definition")},
        {OdDbViewportTableRecord::desc(), QT_TRANSLATE_NOOP("HostProperties", "View")},
    };
}

class Publication {
public:
    Publication()
    {
        if (CLuPropertyExtensionManager* manager = GetPropertyExtensionManager())
            for (const auto& [objectClass, name] : displayNames())
                manager->SetClassDisplayName(objectClass, QCoreApplication::translate("HostProperties", name));

        for (const PropertyRow& row : HostPropertyRows())
            m_descriptions.emplace_back(row);

        std::vector<const OdRxClass*> classes;
        for (const PropertyRow& row : HostPropertyRows())
            if (std::ranges::find(classes, row.objectClass) == classes.end())
                classes.push_back(row.objectClass);

        for (const OdRxClass* objectClass : classes) {
            auto extension = OdRxObjectImpl<RowExtension>::createObject();
            for (std::size_t index = 0; index < m_descriptions.size(); ++index)
                if (objectClass->isDerivedFrom(HostPropertyRows()[index].objectClass))
                    extension->m_descriptions.append(&m_descriptions[index]);
            const_cast<OdRxClass*>(objectClass)->addX(CLuPropertyBase::desc(), extension);
            m_classes.push_back(objectClass);
        }
    }

    ~Publication()
    {
        if (CLuPropertyExtensionManager* manager = GetPropertyExtensionManager())
            for (const auto& [objectClass, name] : displayNames())
                manager->SetClassDisplayName(objectClass, {});
        for (const OdRxClass* objectClass : m_classes)
            const_cast<OdRxClass*>(objectClass)->delX(CLuPropertyBase::desc());
    }

    Publication(const Publication&) = delete;
    Publication& operator=(const Publication&) = delete;

private:
    std::deque<RowDescription> m_descriptions;
    std::vector<const OdRxClass*> m_classes;
};

} // namespace

std::shared_ptr<void> PublishHostProperties()
{
    return std::make_shared<Publication>();
}

} // namespace workbench
