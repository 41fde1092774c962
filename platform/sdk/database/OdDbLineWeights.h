#pragma once

#include "sdk/database/OdDbEnums.h"

#include <algorithm>
#include <array>

namespace OdDb {

/// The widths that a lineweight may have, in hundredths of a millimetre, thinnest first. Files, variables and every
/// list of widths shown to the user hold only these and the named values ByLayer, ByBlock and Default.
inline constexpr std::array<int, 24> kLineWeightWidths{0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                                       53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

/// One of the widths, or ByLayer, ByBlock or Default.
constexpr bool isValidLineWeight(int value)
{
    return value == kLnWtByLayer || value == kLnWtByBlock || value == kLnWtByLwDefault ||
           std::ranges::binary_search(kLineWeightWidths, value);
}

} // namespace OdDb
