#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/values/OdDbUnitsValue.h"

namespace CLuUtils {

/// The length of one unit of that kind in metres, so that the quotient of two is the size of one unit in the other;
/// 1 for unitless and for a value that names no unit.
double GetUnitScalingFactor(OdDb::UnitsValue units);
/// The name of the unit as the user reads it ("Millimeters"); "Unitless" for a value that names no unit.
CLuString GetStringForUnitScalingFactor(OdDb::UnitsValue units);
/// The width (or with `width` false the height) of a rectangle measured in millimetres, in those units; unchanged for
/// unitless.
double transformMMToUnit(double widthMM, double heightMM, OdDb::UnitsValue units, bool width);

} // namespace CLuUtils
