#pragma once

#include "sdk/database/variables/OdVar.h"

#include <optional>

class OdDbDatabase;

/// The variables that have no value of their own: properties of the active viewport, and what is worked out.
namespace OdDerivedVariables {

/// Whether it is a property of the current sheet's own viewport instead.
bool isOfSheet(int index);

/// Nothing when the drawing lacks the object that the variable is a property of.
std::optional<OdVariableValue> value(const OdDbDatabase& database, int index);
/// False in the same case. Throws eReadOnlyVariable for a variable that can only be read.
bool setValue(OdDbDatabase& database, int index, const OdVariableValue& value);

/// The factor of the current annotation scale, 1 without one. The drawing's scales answer it.
double annotationScaleFactor(const OdDbDatabase& database);

} // namespace OdDerivedVariables
