/*
 * Converts between variants and plain C++ values: a number out of a variant, and a yes/no choice
 * into a list and back.
 */
#include "workbench/properties/PropertyValues.h"

#include "kernel/properties/LuVariantCollection.h"

#include <QCoreApplication>

namespace workbench {

std::optional<double> numberIn(const CLuVariant& value)
{
    switch (value.GetType()) {
    case CLuVariant::kDouble:
    case CLuVariant::kAngle:
    case CLuVariant::kScale:
    case CLuVariant::kInt:
        return value.GetDouble();
    default:
        return std::nullopt;
    }
}

CLuVariant yesNo(bool yes)
{
    return CLuVariantCollection({{0, QCoreApplication::translate("property_values", "No")},
                                 {1, QCoreApplication::translate("property_values", "Yes")}},
                                yes ? 1 : 0);
}

std::optional<bool> yesNoIn(const CLuVariant& value)
{
    // A list value is judged by the key of its chosen element, which passes through here again as
    // a number: key 1 gives true, key 0 false.
    if (const CLuVariantCollectionElement* element = value.GetElement())
        return yesNoIn(element->GetKey());
    const std::optional<double> key = numberIn(value);
    return key ? std::optional(*key != 0) : std::nullopt;
}

} // namespace workbench
