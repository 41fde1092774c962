#pragma once

#include "kernel/core/LuString.h"

/// The spellings of a system variable's name, from the name in any case.
namespace LuVariableNames {

/// The value that stands for "none" or "the default", since an empty answer keeps the present one.
inline constexpr char kNoName[] = ".";

/// The key of its validator: in capitals, but for a few settings such as "MtMode".
CLuString lookupForm(const CLuString& name);
/// As prompts and the listing show it.
CLuString displayForm(const CLuString& name);

} // namespace LuVariableNames
