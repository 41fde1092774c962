#pragma once

/// Millimetres in an inch, by definition.
inline constexpr double kMillimetresPerInch = 25.4;
