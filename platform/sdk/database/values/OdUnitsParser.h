#pragma once

#include "sdk/database/values/OdCmColor.h"

#include <QString>

#include <optional>

/// Reads lengths, angles and colours as OdUnitsFormatter writes them and as people type them. A text must be read
/// whole, and a number must be finite.
namespace OdUnitsParser {

struct LengthSyntax {
    bool feetAndInches = true;
    /// Sums, differences, products, quotients and brackets. "1-1/2" stays one and a half, and "1'-6" 18 inches.
    bool arithmetic = true;
};

std::optional<double> length(const QString& text, LengthSyntax syntax = {});
/// Radians, with their sign and their full turns. Bare numbers, which may be arithmetic, are in the given AUnits.
std::optional<double> angle(const QString& text, int units);
/// "N 45d30' E" or "W", as radians from the east.
std::optional<double> bearing(const QString& text);
/// Also the names of the first seven colours, and "red,green,blue".
std::optional<OdCmColor> color(const QString& text);

} // namespace OdUnitsParser
