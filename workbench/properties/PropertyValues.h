#pragma once

#include "kernel/properties/LuVariant.h"

#include <optional>

namespace workbench {

/// The number that a value holds, whatever kind of number it is; none for another kind of value.
std::optional<double> numberIn(const CLuVariant& value);
/// A choice between No and Yes, as a list.
CLuVariant yesNo(bool yes);
/// The choice that a value of that list, or a number, makes; none for another kind of value.
std::optional<bool> yesNoIn(const CLuVariant& value);

} // namespace workbench
