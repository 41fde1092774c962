/*
 * Fills the list once, in the constructor, giving each translated name its unit as user data. The
 * current unit is set and read by that data, so the order of the table decides only the order on
 * screen.
 */
#include "widgets/pickers/LuQtInsertComboBox.h"

CLuQtInsertComboBox::CLuQtInsertComboBox(QWidget* parent) : CLuQtComboBox(parent)
{
    using namespace OdDb;
    // `tr` translates when it is called, so the names keep the language in force when the box is
    // built.
    const std::pair<QString, int> units[] = {
        {tr("Unitless"), kUnitsUndefined},
        {tr("Inches"), kUnitsInches},
        {tr("Feet"), kUnitsFeet},
        {tr("Miles"), kUnitsMiles},
        {tr("Millimeters"), kUnitsMillimeters},
        {tr("Centimeters"), kUnitsCentimeters},
        {tr("Meters"), kUnitsMeters},
        {tr("Kilometers"), kUnitsKilometers},
        {tr("Microinches"), kUnitsMicroinches},
        {tr("Mils"), kUnitsMils},
        {tr("Yards"), kUnitsYards},
        {tr("Angstroms"), kUnitsAngstroms},
        {tr("Nanometers"), kUnitsNanometers},
        {tr("Microns"), kUnitsMicrons},
        {tr("Decimeters"), kUnitsDecimeters},
        {tr("Hectometers"), kUnitsHectometers},
        {tr("Gigameters"), kUnitsGigameters},
        {tr("Astronomical"), kUnitsAstronomical},
        {tr("Parsecs"), kUnitsParsecs},
    };
    for (const auto& [name, unit] : units)
        addItem(name, unit);
}
