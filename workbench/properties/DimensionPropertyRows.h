#pragma once

#include "workbench/properties/PropertyRow.h"

namespace workbench {

/// The look of a dimension as the palette shows it: its lines and arrows, text, fit, primary and alternate units and
/// tolerances. Each reads as the dimension shows it, its own override or else its style's value, and is written as
/// the dimension's own override, so that its picture is drawn anew.
std::vector<PropertyRow> DimensionPropertyRows();

/// Whether a dimension measures an angle, which rows of angles and a measurement in the drawing's angular units show.
bool measuresAnAngle(const OdDbObject& dimension);
bool measuresADistance(const OdDbObject& dimension);

} // namespace workbench
