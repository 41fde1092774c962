#pragma once

#include "kernel/properties/LuVariant.h"
#include "sdk/runtime/OdArray.h"

class CLuPropertyType;
class OdDbObject;
class QIcon;

/// One published property of an object class: its texts, its type, its icons, where it is shown, and how it is
/// read and written on an object.
///
/// The palette, fields and the drawing-aware controls know properties only through this interface. Writes answer
/// LuResult::kNormal on success and LuResult::kError on refusal; a publisher's OdError never leaves a description.
class CLuPropertyDescription {
public:
    /// Where a property is shown; the palette lists those with kShownInPalette.
    enum Visibility : int {
        kHidden = 0,
        kShownInPalette = 1,
        kShownInQuickProperties = 2,
        kShownInFields = 8,
        kDefaultVisibility = kShownInPalette | kShownInQuickProperties | kShownInFields,
    };

    CLuPropertyDescription() = default;
    virtual ~CLuPropertyDescription() = default;

    /// The property's name as the code names it ("LineColor", "Radius").
    virtual const CLuString& GetName() const = 0;
    /// The group that the palette shows it in ("General", "Geometry").
    virtual const CLuString& GetCategory() const = 0;
    virtual const CLuString& GetDescription() const = 0;
    virtual const CLuPropertyType& GetType() const = 0;
    /// Null when the property has no such icon.
    virtual const QIcon* GetIcon() const = 0;
    virtual const QIcon* GetDarkIcon() const = 0;
    virtual const QIcon* GetLightIcon() const = 0;
    /// A dynamic description belongs to the container that holds it, which deletes it.
    virtual bool IsDynamic() const = 0;
    /// The property is written to all objects at once, through DoGroupedAction.
    virtual bool IsGroupedAction() const = 0;
    /// `failed`, when given, tells whether the publisher refused: an empty answer alone is no refusal.
    virtual CLuVariant DoGroupedAction(const OdArray<OdDbObjectId>& ids, const CLuVariant& newValue,
                                       const CLuVariant& context, bool* failed = nullptr) const = 0;
    /// `context` qualifies the property: empty, or the index of a vertex or spline point. Empty on failure.
    virtual CLuVariant GetValue(const OdDbObject* object, const CLuVariant& context) const = 0;
    /// `object` is open for write.
    virtual int SetValue(const OdDbObject* object, const CLuVariant& newValue, const CLuVariant& context) const = 0;
    virtual bool IsReadOnly(const OdDbObject* object) const = 0;
    /// A mask of Visibility bits.
    virtual int GetVisibility() const = 0;
};
