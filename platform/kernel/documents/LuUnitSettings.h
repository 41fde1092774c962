#pragma once

class CLuDatabase;
class OdDbDatabase;

/// The drawing's settings that a number is written in wherever its own format leaves units or precision open: in a
/// table's cell, in a field.
struct CLuUnitSettings {
    int linearUnits = 0;
    int linearPrecision = 0;
    int angularUnits = 0;
    int angularPrecision = 0;

    static CLuUnitSettings Of(const OdDbDatabase& database);
    bool operator==(const CLuUnitSettings&) const = default;
};

/// Shows a change of those settings in the step that made it: the tables that hold numbers are laid out and made
/// anew, and the fields are evaluated as a regeneration evaluates them (as FIELDEVAL allows).
void LuShowChangedUnitSettings(CLuDatabase& database);
