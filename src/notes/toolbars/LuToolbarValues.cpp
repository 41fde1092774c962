/*
 * Turns the text of the tool bars' boxes into numbers and back, and looks up text styles in the
 * drawing. Lengths and angles go through the units formatter of the given database; without one,
 * plain numbers are used. The functions keep no state, and input that cannot be read comes back as
 * an empty optional or, for the slant, as the box's own value.
 */
#include "notes/toolbars/LuToolbarValues.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/values/OdUnitsFormatter.h"
#include "sdk/database/variables/OdVar.h"
#include "widgets/units/LuQtUnitSpinBox.h"

namespace LuToolbarValues {

namespace {

// Null without a database, which the callers take as the sign to use plain numbers.
const CLuUnitsFormatter* formatterOf(const CLuDatabase* database)
{
    return database ? database->GetUnitsFormatter() : nullptr;
}

} // namespace

std::optional<double> parseDistance(const CLuDatabase* database, const QString& text)
{
    const CLuUnitsFormatter* formatter = formatterOf(database);
    double value = 0;
    // With a formatter its verdict is final: a text that it refuses is not tried again as a plain
    // number.
    if (formatter)
        return formatter->ParseDistance(value, text) == LuResult::kNormal ? std::optional(value) : std::nullopt;
    bool number = false;
    // Reads in the C locale whatever the system's, so "2.5" is taken and "2,5" is not.
    value = text.toDouble(&number);
    return number ? std::optional(value) : std::nullopt;
}

QString distanceText(const CLuDatabase* database, double value)
{
    const CLuUnitsFormatter* formatter = formatterOf(database);
    // `QString::number` writes six significant digits by default, so without a drawing 1234.5678
    // appears as 1234.57.
    return formatter ? QString(formatter->distanceText(value)) : QString::number(value);
}

std::optional<double> parseHeight(const CLuDatabase* database, const QString& text)
{
    // "1/2" goes on to the parser, while "1/2/3" is refused before it.
    const std::optional<double> parsed = text.count('/') <= 1 ? parseDistance(database, text) : std::nullopt;
    // Zero, negative heights and anything up to 1e-10 end as no value.
    return parsed && *parsed > kTolerance ? parsed : std::nullopt;
}

QStringList textStyleNames(const CLuDatabase* database)
{
    QStringList names;
    if (!database)
        return names;
    const OdDbSymbolTablePtr styles = database->getTextStyleTableId().safeOpenObject();
    for (const OdDbSymbolTableIteratorPtr each = styles->newIterator(); !each->done(); each->step()) {
        const auto record = OdDbTextStyleTableRecord::cast(each->getRecord());
        // The cast gives null for a record of another kind, hence the test before its use.
        if (record && !record->isDependent() && !record->isShapeFile() && !record->isErased())
            names.append(record->getName());
    }
    return names;
}

// Goes by the name alone; the filters of `textStyleNames` are not applied here.
OdDbTextStyleTableRecordPtr textStyleNamed(const CLuDatabase* database, const QString& name)
{
    if (!database)
        return {};
    const OdDbSymbolTablePtr styles = database->getTextStyleTableId().safeOpenObject();
    for (const OdDbSymbolTableIteratorPtr each = styles->newIterator(); !each->done(); each->step()) {
        if (const auto record = OdDbTextStyleTableRecord::cast(each->getRecord()); record && record->getName() == name)
            return record;
    }
    return {};
}

double obliqueAngle(const CLuQtUnitSpinBox& box, double degrees, const CLuDatabase* database)
{
    // The box's value stands unless the parser below succeeds. Without a drawing it keeps its
    // sign, so -30 gives about -0.5236.
    double angle = OdGe::toRadians(degrees);
    if (const CLuUnitsFormatter* formatter = formatterOf(database)) {
        QString text = box.text();
        // Architectural and fractional units write their blanks on purpose.
        if (database->get(OdVar::LUNITS) < 4)
            text.remove(' ');
        // The box shows degrees whatever the drawing's angle units, so a plain number in it is read as degrees; a
        // number with its own mark ("0.5r", "30g") is read as that mark says.
        double parsed = 0;
        if (formatter->ParseAngle(parsed, text, OdUnitsFormatter::kDegrees) == LuResult::kNormal)
            angle = parsed;
    }
    constexpr double turn = kTwoPi;
    // For -30 the parser answers 330 degrees, 30 short of a full turn, and that is kept. For -85
    // it answers 275, which is the limit of 85 short of the turn, so the angle is rebuilt from the
    // box's value: -85 plus 360 is 275 again.
    if (angle > kObliqueLimit && degrees < 0 && turn - angle >= kObliqueLimit) {
        angle = OdGe::toRadians(degrees);
        if (angle < 0)
            angle += turn;
        // At the limit itself the angle is moved 1e-10 towards the full turn, which leaves the
        // slant a hair less than 85 degrees, so a later comparison with the limit does not fail by
        // rounding.
        if (std::abs(turn - angle - kObliqueLimit) <= kTolerance)
            angle += kTolerance;
    }
    return angle;
}

double obliqueDegrees(double angle)
{
    const double degrees = OdGe::toDegrees(angle);
    // Angles past 85 degrees are taken as negative slants counted from a full turn: 330 becomes
    // -30 and 275 becomes -85, while 60 and an already negative -30 stay as they are.
    return degrees > kObliqueLimitDegrees ? degrees - 360.0 : degrees;
}

} // namespace LuToolbarValues
