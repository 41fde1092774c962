/*
 * Answers questions about drawing units from one constant table that holds a name and a length in
 * metres for each unit. The three public functions find their row through unitOf, which falls back
 * on the unitless row. Names are stored untranslated and translated when asked for.
 */
#include "kernel/units/LuUnitScaling.h"

#include <QCoreApplication>

#include <array>

namespace {

struct Unit {
    OdDb::UnitsValue value;
    const char* name;
    double metres;
};

// A row's position must equal the numeric value of its unit, because unitOf indexes the table by
// that value. A row inserted or moved out of order would give other units the wrong name and
// length.
constexpr std::array kUnits{
    Unit{OdDb::kUnitsUndefined, QT_TRANSLATE_NOOP("CLuUtils", "Unitless"), 1},
    Unit{OdDb::kUnitsInches, QT_TRANSLATE_NOOP("CLuUtils", "Inches"), 0.0254},
    Unit{OdDb::kUnitsFeet, QT_TRANSLATE_NOOP("CLuUtils", "Feet"), 0.3048},
    Unit{OdDb::kUnitsMiles, QT_TRANSLATE_NOOP("CLuUtils", "Miles"), 1609.344},
    Unit{OdDb::kUnitsMillimeters, QT_TRANSLATE_NOOP("CLuUtils", "Millimeters"), 1e-3},
    Unit{OdDb::kUnitsCentimeters, QT_TRANSLATE_NOOP("CLuUtils", "Centimeters"), 1e-2},
    Unit{OdDb::kUnitsMeters, QT_TRANSLATE_NOOP("CLuUtils", "Meters"), 1},
    Unit{OdDb::kUnitsKilometers, QT_TRANSLATE_NOOP("CLuUtils", "Kilometers"), 1e3},
    Unit{OdDb::kUnitsMicroinches, QT_TRANSLATE_NOOP("CLuUtils", "Microinches"), 2.54e-8},
    Unit{OdDb::kUnitsMils, QT_TRANSLATE_NOOP("CLuUtils", "Mils"), 2.54e-5},
    Unit{OdDb::kUnitsYards, QT_TRANSLATE_NOOP("CLuUtils", "Yards"), 0.9144},
    Unit{OdDb::kUnitsAngstroms, QT_TRANSLATE_NOOP("CLuUtils", "Angstroms"), 1e-10},
    Unit{OdDb::kUnitsNanometers, QT_TRANSLATE_NOOP("CLuUtils", "Nanometers"), 1e-9},
    Unit{OdDb::kUnitsMicrons, QT_TRANSLATE_NOOP("CLuUtils", "Microns"), 1e-6},
    Unit{OdDb::kUnitsDecimeters, QT_TRANSLATE_NOOP("CLuUtils", "Decimeters"), 1e-1},
    Unit{OdDb::kUnitsDekameters, QT_TRANSLATE_NOOP("CLuUtils", "Dekameters"), 1e1},
    Unit{OdDb::kUnitsHectometers, QT_TRANSLATE_NOOP("CLuUtils", "Hectometers"), 1e2},
    Unit{OdDb::kUnitsGigameters, QT_TRANSLATE_NOOP("CLuUtils", "Gigameters"), 1e9},
    Unit{OdDb::kUnitsAstronomical, QT_TRANSLATE_NOOP("CLuUtils", "Astronomical"), 1.495978707e11},
    Unit{OdDb::kUnitsLightYears, QT_TRANSLATE_NOOP("CLuUtils", "Light Years"), 9.4607304725808e15},
    Unit{OdDb::kUnitsParsecs, QT_TRANSLATE_NOOP("CLuUtils", "Parsecs"), 3.0856775814913673e16},
};

const Unit& unitOf(OdDb::UnitsValue units)
{
    const bool known = units >= 0 && units < static_cast<int>(kUnits.size());
    return kUnits[known ? static_cast<std::size_t>(units) : 0];
}

} // namespace

double CLuUtils::GetUnitScalingFactor(OdDb::UnitsValue units)
{
    return unitOf(units).metres;
}

CLuString CLuUtils::GetStringForUnitScalingFactor(OdDb::UnitsValue units)
{
    return QCoreApplication::translate("CLuUtils", unitOf(units).name);
}

double CLuUtils::transformMMToUnit(double widthMM, double heightMM, OdDb::UnitsValue units, bool width)
{
    const double millimetres = width ? widthMM : heightMM;
    // Comparing the row's address catches unitless and unknown values alike. The length cannot
    // tell them apart from metres, as both are 1, and without this exit 210 mm would become 0.21.
    if (&unitOf(units) == &kUnits.front())
        return millimetres;
    // For 25.4 mm in inches this is 25.4 * 0.001 / 0.0254 = 1.
    return millimetres * 1e-3 / unitOf(units).metres;
}
