/*
 * Stores one typed value as a kind and a std::variant, and converts it on request. The
 * constructors and factories pair each kind with the alternative that holds it; GetString relies
 * on that pairing, since std::get throws when the two disagree, while getters such as GetColor or
 * GetPoint probe with std::get_if and fall back to a default. Collections and elements contain
 * variants themselves and so sit behind unique_ptr, which is why copying and comparing treat them
 * apart from the rest.
 */
#include "kernel/properties/LuVariant.h"

#include "kernel/properties/LuVariantCollection.h"
#include "sdk/database/OdDbObject.h"
#include "sdk/database/tables/OdDbSymbolTableRecord.h"
#include "sdk/runtime/OdNumberText.h"

#include <QCoreApplication>

namespace {

// Fifteen significant digits hide the rounding noise of binary reals: 0.1 + 0.2 reads "0.3". Two
// reals that differ only beyond those digits have the same text, though operator== tells them
// apart.
CLuString numberText(double value)
{
    return odDToStr(value, 'g', 15);
}

CLuString pointText(double x, double y, double z)
{
    return numberText(x) + "," + numberText(y) + "," + numberText(z);
}

// The colour as code reads it, not as lists show it: "BYLAYER", "red", "42", "10,20,30".
CLuString colorText(const OdCmColor& color)
{
    // The place in the table is the colour index, from 0 for BYBLOCK to 7 for white, so the order
    // must stay.
    static constexpr const char* kNames[] = {"BYBLOCK", "red", "yellow", "green", "cyan", "blue", "magenta", "white"};

    if (color.isByColor())
        return QString("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
    if (color.isByLayer())
        return "BYLAYER";
    if (color.isNone())
        return "NONE";
    // The sign is dropped, so -3 reads "green" just as 3 does. From 8 upward the number itself is
    // the text.
    const int index = std::abs(color.colorIndex());
    return index < std::ssize(kNames) ? CLuString(kNames[index]) : CLuString(QString::number(index));
}

CLuString transparencyText(const OdCmTransparency& transparency)
{
    switch (transparency.method()) {
    case OdCmTransparency::kByLayer:
        return "BYLAYER";
    case OdCmTransparency::kByBlock:
        return "BYBLOCK";
    case OdCmTransparency::kByAlpha:
        return QString::number(transparency.percent());
    }
    return {};
}

CLuString lineWeightText(int weight)
{
    switch (weight) {
    case OdDb::kLnWtByLayer:
        return "BYLAYER";
    case OdDb::kLnWtByBlock:
        return "BYBLOCK";
    case OdDb::kLnWtByLwDefault:
        return "DEFAULT";
    }
    // The remaining weights are hundredths of a millimetre: 25 becomes "0.25 mm".
    return odDToStr(weight / 100.0, 'f', 2) + " mm";
}

// A record is named by its name; any other object by its handle, as field codes name it.
CLuString idText(const OdDbObjectId& id)
{
    if (id.isNull())
        return {};
    // An object that cannot be opened falls through to the handle too, as does one that is no
    // table record.
    if (const OdDbObjectPtr object = id.openObject())
        if (const auto* record = dynamic_cast<const OdDbSymbolTableRecord*>(object.get()))
            return record->getName();
    return id.getHandle().ascii();
}

} // namespace

CLuVariant::CLuVariant() = default;

// Nothing here checks that `type` fits `value`: each caller has to pass the alternative that the
// getters expect for that kind.
CLuVariant::CLuVariant(Held, _Type type, Value value) : m_type(type), m_value(std::move(value)) {}

// Angle and Scale do not come through here, so their units flag stays false although they hold a
// real as well.
CLuVariant::CLuVariant(double value, bool useUnitsConversion)
    : m_type(kDouble), m_useUnitsConversion(useUnitsConversion), m_value(value)
{}

CLuVariant::CLuVariant(int value) : CLuVariant(Held(), kInt, value) {}
CLuVariant::CLuVariant(const CLuString& text) : CLuVariant(Held(), kString, text) {}
CLuVariant::CLuVariant(const OdCmColor& color) : CLuVariant(Held(), kColor, color) {}
CLuVariant::CLuVariant(const OdCmTransparency& transparency) : CLuVariant(Held(), kTransparency, transparency) {}
CLuVariant::CLuVariant(const OdDbObjectId& id) : CLuVariant(Held(), kObjectId, id) {}
CLuVariant::CLuVariant(const OdGePoint3d& point) : CLuVariant(Held(), kPoint, point) {}
CLuVariant::CLuVariant(const OdGeVector3d& vector) : CLuVariant(Held(), kVector, vector) {}
CLuVariant::CLuVariant(OdDb::LineWeight lineWeight) : CLuVariant(Held(), kLineWeight, static_cast<int>(lineWeight)) {}
CLuVariant::CLuVariant(const void* pointer) : CLuVariant(Held(), kPointer, pointer) {}

// The variant holds a copy, so later changes to `collection` do not reach it.
CLuVariant::CLuVariant(const CLuVariantCollection& collection)
    : CLuVariant(Held(), kCollection, std::make_unique<CLuVariantCollection>(collection))
{}

CLuVariant::CLuVariant(const CLuVariantCollectionElement& element)
    : CLuVariant(Held(), kElement, std::make_unique<CLuVariantCollectionElement>(element))
{}

CLuVariant CLuVariant::Angle(double radians)
{
    return {Held(), kAngle, radians};
}

CLuVariant CLuVariant::Scale(double factor)
{
    return {Held(), kScale, factor};
}

// Clones what the unique_ptr alternatives point at, so that no two variants share a collection or
// an element. The variants nested inside are copied along the same path.
CLuVariant::Value CLuVariant::copyOf(const Value& value)
{
    if (const auto* collection = std::get_if<std::unique_ptr<CLuVariantCollection>>(&value))
        return std::make_unique<CLuVariantCollection>(**collection);
    if (const auto* element = std::get_if<std::unique_ptr<CLuVariantCollectionElement>>(&value))
        return std::make_unique<CLuVariantCollectionElement>(**element);
    return std::visit(
        [](const auto& held) -> Value {
            using Held = std::decay_t<decltype(held)>;
            // std::visit instantiates the lambda for the unique_ptr alternatives as well, which
            // cannot be copied. This branch lets them compile; at run time the two tests above
            // have already returned for them.
            if constexpr (std::is_copy_constructible_v<Held>)
                return held;
            else
                return {};
        },
        value);
}

CLuVariant::CLuVariant(const CLuVariant& other)
    : m_type(other.m_type), m_useUnitsConversion(other.m_useUnitsConversion), m_value(copyOf(other.m_value))
{}

// The moves and the destructor are defaulted here because the header only declares the collection
// types, and unique_ptr needs the complete type to delete its object.
CLuVariant::CLuVariant(CLuVariant&& other) noexcept = default;

CLuVariant& CLuVariant::operator=(const CLuVariant& other)
{
    if (this != &other) {
        // The copy is made before any member changes. A throw then leaves this variant as it was,
        // and `other` may even lie inside this variant's own collection, which the last assignment
        // destroys.
        Value copy = copyOf(other.m_value);
        m_type = other.m_type;
        m_useUnitsConversion = other.m_useUnitsConversion;
        m_value = std::move(copy);
    }
    return *this;
}

CLuVariant& CLuVariant::operator=(CLuVariant&& other) noexcept = default;
CLuVariant::~CLuVariant() = default;

bool CLuVariant::IsVaries() const
{
    // The kind is tested first, as std::get would throw for a value that is not a string.
    return m_type == kString && std::get<CLuString>(m_value).compare(QCoreApplication::translate("CLuVariant", varies),
                                                                     Qt::CaseInsensitive) == 0;
}

double CLuVariant::GetDouble() const
{
    if (const auto* number = std::get_if<double>(&m_value))
        return *number;
    if (const auto* number = std::get_if<int>(&m_value); number && m_type != kTransparency)
        return *number;
    return 0;
}

int CLuVariant::GetInt() const
{
    if (const auto* number = std::get_if<int>(&m_value))
        return *number;
    // The clamp comes before the cast because casting a real beyond the range of int is undefined:
    // 3e9 gives 2147483647, while -2.7 simply gives -2.
    if (const auto* number = std::get_if<double>(&m_value))
        return static_cast<int>(std::clamp(*number, double(INT_MIN), double(INT_MAX)));
    if (const auto* transparency = std::get_if<OdCmTransparency>(&m_value))
        return static_cast<int>(transparency->serializeOut());
    return 0;
}

CLuString CLuVariant::GetString() const
{
    switch (m_type) {
    case kNone:
    case kPointer:
        return {};
    case kDouble:
    case kAngle:
    case kScale:
        return numberText(std::get<double>(m_value));
    case kString:
        return std::get<CLuString>(m_value);
    case kInt:
        return QString::number(std::get<int>(m_value));
    case kColor:
        return colorText(std::get<OdCmColor>(m_value));
    case kCollection:
        // The active value may be a collection again, in which case this recurses. With no active
        // element the empty variant yields an empty text.
        return GetCollection()->GetActiveItemValue().GetString();
    case kElement:
        return GetElement()->GetValue().GetString();
    case kObjectId:
        return idText(std::get<OdDbObjectId>(m_value));
    case kVector: {
        const auto& vector = std::get<OdGeVector3d>(m_value);
        return pointText(vector.x, vector.y, vector.z);
    }
    case kPoint: {
        const auto& point = std::get<OdGePoint3d>(m_value);
        return pointText(point.x, point.y, point.z);
    }
    case kTransparency:
        return transparencyText(std::get<OdCmTransparency>(m_value));
    case kLineWeight:
        return lineWeightText(std::get<int>(m_value));
    }
    return {};
}

OdCmColor CLuVariant::GetColor() const
{
    const auto* color = std::get_if<OdCmColor>(&m_value);
    return color ? *color : OdCmColor();
}

OdCmTransparency CLuVariant::GetTransparency() const
{
    const auto* transparency = std::get_if<OdCmTransparency>(&m_value);
    return transparency ? *transparency : OdCmTransparency();
}

OdDbObjectId CLuVariant::GetId() const
{
    const auto* id = std::get_if<OdDbObjectId>(&m_value);
    return id ? *id : OdDbObjectId();
}

OdGePoint3d CLuVariant::GetPoint() const
{
    const auto* point = std::get_if<OdGePoint3d>(&m_value);
    return point ? *point : OdGePoint3d();
}

OdDb::LineWeight CLuVariant::GetLineWeight() const
{
    // Both of these kinds store an int, so the std::get below cannot throw for them. A plain
    // integer is taken as the weight as it stands.
    if (m_type != kLineWeight && m_type != kInt)
        return OdDb::kLnWtByLayer;
    return static_cast<OdDb::LineWeight>(std::get<int>(m_value));
}

// The pointer is good only until this variant is assigned another value or destroyed.
CLuVariantCollection* CLuVariant::GetCollection()
{
    const auto* collection = std::get_if<std::unique_ptr<CLuVariantCollection>>(&m_value);
    return collection ? collection->get() : nullptr;
}

const CLuVariantCollection* CLuVariant::GetCollection() const
{
    const auto* collection = std::get_if<std::unique_ptr<CLuVariantCollection>>(&m_value);
    return collection ? collection->get() : nullptr;
}

const CLuVariantCollectionElement* CLuVariant::GetElement() const
{
    const auto* element = std::get_if<std::unique_ptr<CLuVariantCollectionElement>>(&m_value);
    return element ? element->get() : nullptr;
}

bool CLuVariant::operator==(const CLuVariant& other) const
{
    // Kinds are compared without conversion: the integer 25 and the lineweight 25 both hold the
    // int 25 and still differ.
    if (m_type != other.m_type || m_useUnitsConversion != other.m_useUnitsConversion)
        return false;
    // Comparing m_value directly would compare the addresses in the unique_ptrs, and a copy would
    // differ from its source; collections and elements are therefore compared by content.
    if (m_type == kCollection)
        return *GetCollection() == *other.GetCollection();
    if (m_type == kElement)
        return *GetElement() == *other.GetElement();
    return m_value == other.m_value;
}
