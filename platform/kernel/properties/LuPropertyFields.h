#pragma once

#include "kernel/core/LuString.h"

class CLuPropertyDescription;
class CLuPropertiesContainer;
class OdDbObject;

/// The values of object-property fields, read through the property protocol: whatever a class publishes can be shown
/// in a field, formatted by its kind (lengths and angles in units, points, texts, yes and no).
///
/// The kernel gives fields this reader when it loads. A field may name a property as the protocol does ("Start
/// angle"), without blanks or in another case ("StartAngle"), or by the name that drawings of other programs use for
/// it ("TrueColor", "TextString").
namespace LuPropertyFields {

/// The description in `container` that the field's name means; null when none.
const CLuPropertyDescription* Find(const CLuPropertiesContainer& container, const CLuString& name);

/// Gives the field evaluators this reader; done once when the kernel loads.
void Install();

} // namespace LuPropertyFields
