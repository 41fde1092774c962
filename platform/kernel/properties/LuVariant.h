#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbEnums.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/database/values/OdCmColor.h"
#include "sdk/database/values/OdCmTransparency.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/geometry/OdGeVector3d.h"

#include <memory>
#include <variant>

class CLuVariantCollection;
class CLuVariantCollectionElement;

/// One value of a published property, as the properties palette, fields and the drawing-aware controls exchange it.
///
/// The kind says how to read the value; the numbers are stored by fields and compared by callers, so they never
/// change. An empty variant (kind kNone) is "no valid value": what a failed read or a failed parse gives. A variant
/// owns what it holds: copying one copies its collection or element too.
class CLuVariant {
public:
    enum _Type : std::int32_t {
        kNone = 0,
        kPointer = 1, ///< An address that only its maker understands; never shown.
        kDouble = 2,  ///< A real number; a length unless its units conversion is off.
        kString = 3,
        kInt = 4,
        kColor = 5,
        kCollection = 6,
        kElement = 7, ///< One (key, value) element of a collection.
        kObjectId = 8,
        kVector = 9,
        kPoint = 10,
        kTransparency = 11,
        kAngle = 12, ///< In radians.
        kLineWeight = 13,
        kScale = 14,
    };

    /// The text that a property hands out when an object holds several values of it (translated in "CLuVariant").
    static constexpr const char* varies = QT_TRANSLATE_NOOP("CLuVariant", "*VARIES*");

    CLuVariant();
    /// A real number; with `useUnitsConversion` it is a length, shown in the drawing's units.
    CLuVariant(double value, bool useUnitsConversion);
    CLuVariant(int value);
    CLuVariant(const CLuString& text);
    CLuVariant(const QString& text) : CLuVariant(CLuString(text)) {}
    /// Without it a literal would be taken for a pointer.
    CLuVariant(const char* text) : CLuVariant(CLuString(text)) {}
    CLuVariant(const OdCmColor& color);
    CLuVariant(const OdCmTransparency& transparency);
    CLuVariant(const OdDbObjectId& id);
    CLuVariant(const OdGePoint3d& point);
    CLuVariant(const OdGeVector3d& vector);
    CLuVariant(OdDb::LineWeight lineWeight);
    CLuVariant(const CLuVariantCollection& collection);
    CLuVariant(const CLuVariantCollectionElement& element);
    explicit CLuVariant(const void* pointer);
    static CLuVariant Angle(double radians);
    static CLuVariant Scale(double factor);

    CLuVariant(const CLuVariant& other);
    CLuVariant(CLuVariant&& other) noexcept;
    CLuVariant& operator=(const CLuVariant& other);
    CLuVariant& operator=(CLuVariant&& other) noexcept;
    ~CLuVariant();

    _Type GetType() const { return m_type; }
    bool IsEmpty() const { return m_type == kNone; }
    /// A text that equals the translated varies text, in any letter case.
    bool IsVaries() const;

    /// The number of a real, angle, scale, integer or lineweight; 0 for any other kind.
    double GetDouble() const;
    bool UseUnitsConversion() const { return m_useUnitsConversion; }
    /// The number of an integer, lineweight or transparency word, or a real cut toward zero; 0 otherwise.
    int GetInt() const;
    /// The value as plain text, whatever its kind: what fields show and what lists compare. Empty for kNone.
    CLuString GetString() const;
    /// ByLayer unless the kind is kColor.
    OdCmColor GetColor() const;
    /// ByLayer unless the kind is kTransparency.
    OdCmTransparency GetTransparency() const;
    /// Null unless the kind is kObjectId.
    OdDbObjectId GetId() const;
    /// The origin unless the kind is kPoint.
    OdGePoint3d GetPoint() const;
    /// ByLayer unless the kind is kLineWeight or kInt.
    OdDb::LineWeight GetLineWeight() const;
    /// Null unless the kind is kCollection. The collection is this variant's own: a change to it stays here.
    CLuVariantCollection* GetCollection();
    const CLuVariantCollection* GetCollection() const;
    /// Null unless the kind is kElement.
    const CLuVariantCollectionElement* GetElement() const;

    /// Kinds differ, or values of one kind differ. Reals compare exactly, and their units flag counts.
    bool operator==(const CLuVariant& other) const;
    bool operator!=(const CLuVariant& other) const { return !(*this == other); }

private:
    using Value = std::variant<std::monostate, const void*, double, int, CLuString, OdCmColor, OdCmTransparency,
                               OdDbObjectId, OdGePoint3d, OdGeVector3d, std::unique_ptr<CLuVariantCollection>,
                               std::unique_ptr<CLuVariantCollectionElement>>;

    struct Held {};
    CLuVariant(Held, _Type type, Value value);
    static Value copyOf(const Value& value);

    _Type m_type = kNone;
    bool m_useUnitsConversion = false;
    Value m_value;
};

Q_DECLARE_METATYPE(CLuVariant)
