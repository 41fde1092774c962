/*
 * Publishes a table of property rows to the host's property palette for as long as the handle from
 * PublishHostProperties lives. A Publication wraps the rows in descriptions and hangs one
 * extension on each class that the rows name; when the palette asks an object for its properties,
 * the extension picks the rows that apply. Reads and writes then come back through static
 * callbacks that find their row from the description. Attributes of block references vary from one
 * reference to the next, so a provider makes their descriptions on request. The extensions borrow
 * pointers to the Publication's descriptions, so its destructor takes them off the classes before
 * the descriptions die.
 */
#include "workbench/properties/HostProperties.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/properties/LuPropertyExtensionManager.h"
#include "kernel/properties/LuPropertyType.h"
#include "properties/model/LuPropertiesContainerImpl.h"
#include "properties/model/LuPropertyDescriptionImpl.h"
#include "properties/model/LuPropertyPEImpl.h"
#include "sdk/database/OdDbObject.h"
#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/dxf/unmodelled/OdDbProxyEntity.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/data/OdDbMLeader.h"
#include "sdk/entities/data/OdDbOle2Frame.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbArcDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimensionLarge.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/images/OdDbRasterImage.h"
#include "sdk/entities/solids/OdDb3dSolid.h"
#include "sdk/entities/surfaces/OdDbPolyFaceMesh.h"
#include "sdk/entities/surfaces/OdDbPolygonMesh.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/runtime/OdRxClass.h"
#include "workbench/properties/PropertyRow.h"

#include <QCoreApplication>
#include <QTranslator>

#include <deque>

namespace workbench {
namespace {

// The list of points that the palette steps through: stepping only shows a point, so the list has nothing to write
// and is not kept from the user for that.
bool isNavigator(const PropertyRow& row)
{
    // A row without a guid is never a navigator; the test for null also guards the dereference in
    // the lambda.
    return row.guid &&
           std::ranges::any_of(std::initializer_list<const CLuString*>{&CLuPropertyType::kVertexGUID,
                                                                       &CLuPropertyType::kSplineControlPointGUID,
                                                                       &CLuPropertyType::kSplineFitPointGUID},
                               [&row](const CLuString* navigator) { return *row.guid == *navigator; });
}

// A description that reads and writes through its row.
class RowDescription : public CLuPropertyDescriptionImpl {
public:
    // Keeps the address of the row, not a copy, so the row must outlive the description.
    explicit RowDescription(const PropertyRow& row) : m_row(&row)
    {
        // The name is looked up once, here, and stored: a translator installed afterwards does not
        // change it. For "LineColor" the ShownNames table below gives "Line color", unless a
        // translator asked earlier knows the name.
        SetName(QCoreApplication::translate("property_types", row.name));
        SetCategory(QCoreApplication::translate("property_groups", row.category));
        SetType(CLuPropertyTypeImpl(row.kind, row.guid ? *row.guid : CLuString()));
        SetVisibility(row.visibility);
        PutGetMethod(&read);
        // A row without a write function gets no set method. A navigator without one therefore
        // still shows as editable, though nothing can be written through it.
        if (row.write)
            PutSetMethod(&write);
        // With a read-only function the shape of a viewport's clip boundary is read-only too.
        PutIsReadOnlyMethod(row.write || isNavigator(row) ? &CLuPropertyPEImpl::IsReadOnlyFalse
                                                          : &CLuPropertyPEImpl::IsReadOnlyTrue);
    }

private:
    // The cast holds because these callbacks are put on descriptions by the constructor above and
    // nowhere else.
    static const PropertyRow& rowOf(const CLuPropertyDescription& description)
    {
        return *static_cast<const RowDescription&>(description).m_row;
    }

    // A row reads and writes objects of its own class only: a description kept from an earlier selection, or one of
    // the drawing's settings, may be handed any object.
    static bool fits(const OdDbObject* object, const PropertyRow& row)
    {
        // A null object never fits, and a row without a class fits any other object. The second
        // class, alsoFor, is consulted when objectClass is set and does not match.
        return object && (!row.objectClass || object->isKindOf(row.objectClass) ||
                          (row.alsoFor && object->isKindOf(row.alsoFor)));
    }

    // An object that does not fit yields an empty variant, and the row's own function is not
    // called; it may thus rely on an object of its class.
    static CLuVariant read(const OdDbObject* object, const CLuPropertyDescription& description,
                           const CLuVariant& context)
    {
        const PropertyRow& row = rowOf(description);
        return fits(object, row) ? row.read(*object, context) : CLuVariant();
    }

    // The object is open for write: the description's caller opened it so.
    static int write(const OdDbObject* object, const CLuPropertyDescription& description, const CLuVariant& value,
                     const CLuVariant& context)
    {
        // A misfit fails without a message, before the row can cast the object to a class that it
        // is not.
        if (!fits(object, rowOf(description)))
            return LuResult::kError;
        // The row answers with the reason for refusing, and an empty string means that the value
        // was taken. The const is cast away because the callback's signature hands over a const
        // object.
        const QString refusal = rowOf(description).write(const_cast<OdDbObject&>(*object), value, context);
        if (refusal.isEmpty())
            return LuResult::kNormal;
        // The reason is printed where there is an active document to print to; the caller gets the
        // error either way.
        if (CLuDocument* document = ACTIVE_DOCUMENT())
            document->GetUserIO()->PrintMessage(refusal);
        return LuResult::kError;
    }

    // Not owned; it points into the rows that HostPropertyRows gives.
    const PropertyRow* m_row;

    // The extension reads m_row to ask whether an object has the property.
    friend class RowExtension;
};

// The extension of one class: the rows of the class and of its bases.
class RowExtension : public CLuPropertyPEImpl {
public:
    // Answers with a new container at each call, even when it stays empty, as it does when dynamic
    // properties alone are asked for. The descriptions put in it are shared between calls, not
    // made anew.
    void GetPropertyNames(const OdDbObject* object, CLuPropertiesContainer*& container, const OdRxClass*,
                          const OdRxClass*, bool dynamicOnly) const override
    {
        auto* made = new CLuPropertiesContainerImpl;
        // The host's own properties are those of the class, less those that the object has not.
        for (const CLuPropertyDescription* description :
             dynamicOnly ? OdArray<const CLuPropertyDescription*>() : m_descriptions) {
            // Without an object there is nothing to ask, so rows with a hasIt test are listed too:
            // the answer is then what the class can have, not what one object has.
            const PropertyRow& row = *static_cast<const RowDescription*>(description)->m_row;
            if (!row.hasIt || !object || row.hasIt(*object))
                made->Add(description);
        }
        container = made;
    }

    // Borrowed from the deque in Publication, which must outlast this extension's stay on its
    // class.
    OdArray<const CLuPropertyDescription*> m_descriptions;
};

// One attribute of a block reference, named by its tag: references of one block may each have others.
class AttributeDescription : public CLuPropertyDescriptionImpl {
public:
    // Holds the tag and no pointer to the attribute, so reads and writes look the attribute up
    // again in whichever reference they are given.
    explicit AttributeDescription(const CLuString& tag) : m_tag(tag)
    {
        SetName(tag);
        SetCategory(QCoreApplication::translate("property_groups", "Attributes"));
        SetIsDynamic(true);
        SetType(CLuPropertyTypeImpl(CLuVariant::kString));
        PutGetMethod(&read);
        PutSetMethod(&write);
        PutIsReadOnlyMethod(&CLuPropertyPEImpl::IsReadOnlyFalse);
    }

    // The attributes of a reference, open in the given mode.
    static std::vector<OdSmartPtr<OdDbAttribute>> attributesOf(const OdDbObject& reference, OdDb::OpenMode mode)
    {
        // The reference must really be an OdDbBlockReference, for the cast below is unchecked.
        // Whatever the iterator yields that is not an attribute is skipped.
        std::vector<OdSmartPtr<OdDbAttribute>> attributes;
        for (auto walk = static_cast<const OdDbBlockReference&>(reference).attributeIterator(); !walk->done();
             walk->step())
            if (auto attribute = OdDbAttribute::cast(walk->object(mode)))
                attributes.push_back(std::move(attribute));
        return attributes;
    }

private:
    static OdSmartPtr<OdDbAttribute> attributeTagged(const OdDbObject& reference, const CLuPropertyDescription& d,
                                                     OdDb::OpenMode mode)
    {
        // The first attribute with the tag is taken, compared by exact equality; a null pointer
        // comes back when the reference has none.
        const CLuString& tag = static_cast<const AttributeDescription&>(d).m_tag;
        for (auto& attribute : attributesOf(reference, mode))
            if (CLuString(attribute->tag()) == tag)
                return attribute;
        return {};
    }

    static CLuVariant read(const OdDbObject* object, const CLuPropertyDescription& description, const CLuVariant&)
    {
        // A null object and a tag that the reference lacks end alike, in an empty variant. An
        // attribute with no text gives a string variant instead, so the two can be told apart.
        const auto attribute = object ? attributeTagged(*object, description, OdDb::kForRead) : nullptr;
        return attribute ? CLuVariant(CLuString(attribute->textString())) : CLuVariant();
    }

    static int write(const OdDbObject* object, const CLuPropertyDescription& description, const CLuVariant& value,
                     const CLuVariant&)
    {
        const auto attribute = object ? attributeTagged(*object, description, OdDb::kForWrite) : nullptr;
        // A value of another type is refused, not converted, and the attribute keeps its text.
        if (!attribute || value.GetType() != CLuVariant::kString)
            return LuResult::kError;
        attribute->setTextString(value.GetString());
        return LuResult::kNormal;
    }

    CLuString m_tag;
};

// Registered for OdDbBlockReference, which is what makes the unchecked cast in attributesOf hold.
// It makes a new description for each attribute at every call.
void addAttributes(const OdDbObject* object, CLuPropertiesContainer* container, bool)
{
    if (!object || !container)
        return;
    for (const auto& attribute : AttributeDescription::attributesOf(*object, OdDb::kForRead))
        container->Add(new AttributeDescription(attribute->tag()));
}

// The names of classes as the class filter shows them, where the class's own name reads badly.
std::vector<std::pair<const OdRxClass*, const char*>> displayNames()
{
    // QT_TRANSLATE_NOOP merely marks the words for translation; Publication translates them when
    // it sets them. Its destructor walks this same list to clear the names, so an entry added here
    // is also undone.
    return {
        {OdDb2dPolyline::desc(), QT_TRANSLATE_NOOP("HostProperties", "2D Polyline")},
        {OdDb3dPolyline::desc(), QT_TRANSLATE_NOOP("HostProperties", "3D Polyline")},
        // The field dialog offers a reference's properties by the rules of this kind name.
        {OdDbBlockReference::desc(), QT_TRANSLATE_NOOP("HostProperties", "Block")},
        // A table is a reference to its own picture's block; it is named as a table, not as any reference.
        {OdDbTable::desc(), QT_TRANSLATE_NOOP("HostProperties", "Table")},
        {OdDbAttributeDefinition::desc(), QT_TRANSLATE_NOOP("HostProperties", "Attribute Definition")},
        {OdDbViewportTableRecord::desc(), QT_TRANSLATE_NOOP("HostProperties", "View")},
        {OdDbRotatedDimension::desc(), QT_TRANSLATE_NOOP("HostProperties", "Linear Dimension")},
        {OdDbAlignedDimension::desc(), QT_TRANSLATE_NOOP("HostProperties", "Aligned Dimension")},
        {OdDbRadialDimension::desc(), QT_TRANSLATE_NOOP("HostProperties", "Radius Dimension")},
        {OdDbRadialDimensionLarge::desc(), QT_TRANSLATE_NOOP("HostProperties", "Jogged Radius Dimension")},
        {OdDbDiametricDimension::desc(), QT_TRANSLATE_NOOP("HostProperties", "Diameter Dimension")},
        {OdDb2LineAngularDimension::desc(), QT_TRANSLATE_NOOP("HostProperties", "Angular Dimension")},
        {OdDb3PointAngularDimension::desc(), QT_TRANSLATE_NOOP("HostProperties", "Angular Dimension")},
        {OdDbArcDimension::desc(), QT_TRANSLATE_NOOP("HostProperties", "Arc Length Dimension")},
        {OdDbOrdinateDimension::desc(), QT_TRANSLATE_NOOP("HostProperties", "Ordinate Dimension")},
        {OdDbFcf::desc(), QT_TRANSLATE_NOOP("HostProperties", "Tolerance")},
        {OdDbMText::desc(), QT_TRANSLATE_NOOP("HostProperties", "Multiline Text")},
        {OdDbMLeader::desc(), QT_TRANSLATE_NOOP("HostProperties", "Multileader")},
        {OdDbXline::desc(), QT_TRANSLATE_NOOP("HostProperties", "Construction Line")},
        {OdDbRasterImage::desc(), QT_TRANSLATE_NOOP("HostProperties", "Raster Image")},
        {OdDbOle2Frame::desc(), QT_TRANSLATE_NOOP("HostProperties", "OLE Object")},
        {OdDb3dSolid::desc(), QT_TRANSLATE_NOOP("HostProperties", "3D Solid")},
        {OdDbPolyFaceMesh::desc(), QT_TRANSLATE_NOOP("HostProperties", "Polyface Mesh")},
        {OdDbPolygonMesh::desc(), QT_TRANSLATE_NOOP("HostProperties", "Polygon Mesh")},
        {OdDbProxyEntity::desc(), QT_TRANSLATE_NOOP("HostProperties", "Proxy Entity")},
    };
}

/// The words that the palette shows for the properties whose names the code keeps short, as the field dialog names
/// the same properties.
class ShownNames : public QTranslator {
public:
    // A null string tells Qt that this translator has no answer, and the search goes on to the
    // others and at last to the source text. Names outside the table, and other contexts, must
    // thus return null and not the source itself.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // The keys must match the rows' names letter for letter: "LineScale" gives "Linetype
        // scale", while "Linescale" would find nothing.
        static constexpr std::pair<const char*, const char*> kWords[] = {
            {"LineColor", "Line color"},   {"LineStyle", "Line style"},  {"LineScale", "Linetype scale"},
            {"LineWeight", "Line weight"}, {"PrintStyle", "Plot style"},
        };
        if (qstrcmp(context, "property_types") != 0)
            return {};
        for (const auto& [name, words] : kWords) {
            if (qstrcmp(source, name) == 0)
                return QString::fromLatin1(words);
        }
        return {};
    }

    // No translation file is loaded, so the base class would report this translator as empty
    // although it has words to give.
    bool isEmpty() const override { return false; }
};

/// Installs the shown names for as long as it lives; a translator installed later, of another language, has the
/// first word.
class InstalledShownNames {
public:
    // Qt keeps the address of m_names, so the application object must exist by now and this object
    // must stay where it is; hence no copying.
    InstalledShownNames() { QCoreApplication::installTranslator(&m_names); }
    InstalledShownNames(const InstalledShownNames&) = delete;
    InstalledShownNames& operator=(const InstalledShownNames&) = delete;
    ~InstalledShownNames() { QCoreApplication::removeTranslator(&m_names); }

private:
    ShownNames m_names;
};

// Ties everything published to one lifetime: the constructor registers the names, the attribute
// provider and the extensions, and the destructor withdraws them.
class Publication {
public:
    Publication()
    {
        // Without a manager the display names and the attributes are left out, but the rows are
        // still published, since extensions go on the classes directly.
        if (CLuPropertyExtensionManager* manager = GetPropertyExtensionManager()) {
            for (const auto& [objectClass, name] : displayNames())
                manager->SetClassDisplayName(objectClass, QCoreApplication::translate("HostProperties", name));
            m_attributes = manager->AddProvider(OdDbBlockReference::desc(), addAttributes);
        }

        // Filled in the order of HostPropertyRows, one description for each row, because the loop
        // below pairs the two by index.
        for (const PropertyRow& row : HostPropertyRows())
            m_descriptions.emplace_back(row);

        // The distinct classes, in order of first appearance. A row here must name a class, since
        // the next loop calls through the pointer.
        std::vector<const OdRxClass*> classes;
        for (const PropertyRow& row : HostPropertyRows())
            if (std::ranges::find(classes, row.objectClass) == classes.end())
                classes.push_back(row.objectClass);

        for (const OdRxClass* objectClass : classes) {
            auto extension = OdRxObjectImpl<RowExtension>::createObject();
            // A class takes the rows of its bases as well, because an extension on a derived class
            // is found ahead of its base's. If rows name a base and a class derived from it, the
            // base's extension lists the base's rows and the derived one's lists both.
            for (std::size_t index = 0; index < m_descriptions.size(); ++index)
                if (objectClass->isDerivedFrom(HostPropertyRows()[index].objectClass))
                    extension->m_descriptions.append(&m_descriptions[index]);
            // The class descriptors are reached through const pointers, but adding an extension
            // changes them.
            const_cast<OdRxClass*>(objectClass)->addX(CLuPropertyBase::desc(), extension);
            // Remembered so that the destructor removes extensions from just the classes that got
            // one.
            m_classes.push_back(objectClass);
        }
    }

    // This body runs before the members are destroyed, so the extensions are off their classes
    // while the descriptions that they point to still exist.
    ~Publication()
    {
        if (CLuPropertyExtensionManager* manager = GetPropertyExtensionManager()) {
            for (const auto& [objectClass, name] : displayNames())
                manager->SetClassDisplayName(objectClass, {});
            manager->RemoveProvider(m_attributes);
        }
        for (const OdRxClass* objectClass : m_classes)
            const_cast<OdRxClass*>(objectClass)->delX(CLuPropertyBase::desc());
    }

    // A copy would withdraw the same registrations a second time, and its extensions would point
    // into the other's descriptions.
    Publication(const Publication&) = delete;
    Publication& operator=(const Publication&) = delete;

private:
    // Before the descriptions, which take their names through it.
    InstalledShownNames m_shownNames;
    // A deque builds its elements in place and never moves them as it grows at the end, so
    // addresses given to the extensions stay good.
    std::deque<RowDescription> m_descriptions;
    std::vector<const OdRxClass*> m_classes;
    // The id from AddProvider, needed to remove the provider again.
    int m_attributes = 0;
};

} // namespace

// The caller must keep the returned pointer: when its last copy goes, the properties are
// withdrawn. Though typed as void, it still runs Publication's destructor, as make_shared recorded
// the real type.
std::shared_ptr<void> PublishHostProperties()
{
    return std::make_shared<Publication>();
}

} // namespace workbench
