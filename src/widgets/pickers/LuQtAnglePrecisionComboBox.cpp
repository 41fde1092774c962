/*
 * Rebuilds the list of samples for a unit of angle and carries the chosen precision over.
 * `setPrecisionType` reads the precision, refills the list and leaves the choice to
 * `setCurrentValue`, which goes by the entries' user data, as their indexes need not equal their
 * precisions.
 */
#include "widgets/pickers/LuQtAnglePrecisionComboBox.h"

#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/values/OdUnitsFormatter.h"

namespace {

constexpr int kFinestPrecision = 8;
constexpr int kKeepAllZeros = 0;

/// Precisions 1 and 3 look like the next ones.
constexpr struct {
    int precision;
    const char* sample;
} kDegreesMinutesSeconds[] = {{0, "0d"},           {2, "0d00'"},         {4, "0d00'00\""},     {5, "0d00'00.0\""},
                              {6, "0d00'00.00\""}, {7, "0d00'00.000\""}, {8, "0d00'00.0000\""}};

} // namespace

void CLuQtAnglePrecisionComboBox::setPrecisionType(int units)
{
    // Must be read before `clear`, which takes the entry's data away.
    const int current = currentValue();
    const QSignalBlocker blocker(this);
    clear();
    if (units == OdUnitsFormatter::kDegMinSec || units == OdUnitsFormatter::kSurveyors) {
        const QString pattern = units == OdUnitsFormatter::kSurveyors ? "N %1 E" : "%1";
        for (const auto& [precision, sample] : kDegreesMinutesSeconds)
            addItem(pattern.arg(sample), precision);
    } else {
        const CLuUnitsFormatter writer = formatter() ? *formatter() : CLuUnitsFormatter(nullptr);
        for (int precision = 0; precision <= kFinestPrecision; ++precision) {
            CLuString sample;
            writer.FormatAngle(sample, units, precision, kKeepAllZeros, true, 0);
            addItem(sample, precision);
        }
    }
    setCurrentValue(current);
}

void CLuQtAnglePrecisionComboBox::setCurrentValue(int precision)
{
    int index = 0;
    // Relies on the entries standing in rising precision. In degrees, minutes and seconds, 3 stops
    // at the entry for 4, index 2; 9 runs past the last entry and ends at index 0.
    while (index < count() && itemData(index).toInt() < precision)
        ++index;
    const QSignalBlocker blocker(this);
    setCurrentIndex(index < count() ? index : 0);
}
