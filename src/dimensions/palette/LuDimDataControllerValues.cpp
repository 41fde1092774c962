/*
 * Turns the measurement, limits and precisions of the selected dimensions into the texts a palette
 * shows. Whether a dimension is angular decides which of its unit variables are read and which
 * formatter call gets them, so the two choices must agree. The formatter comes from the
 * dimension's own drawing, or else from the active document. Single values are taken from the
 * dimension that lastForRead returns, while isMeasurementValueDifferent opens the whole selection.
 */
#include "dimensions/palette/LuDimDataController.h"
#include "dimensions/palette/LuDimDataControllerAccess.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/runtime/OdNumberText.h"

#include <QCoreApplication>

#include <cmath>
#include <numbers>

using namespace LuDimDataAccess;

namespace {

// Precisions run from 0 to 8, and the sample of each stands in the list at the index equal to its
// precision.
constexpr int kPrecisionCount = 9;
/// An angle of exactly a full turn is shown by name, as the formatter would bring it back to 0.
constexpr double kFullTurn = 2 * std::numbers::pi;
// Well below 1e-8, the smallest step that eight places can show, so rounded values that differ on
// screen also differ here.
constexpr double kShownValueTolerance = 1e-10;
const QChar kDegreeSign = QChar(0x00B0);

// The values are compared directly with DIMAUNIT and AUNITS, so their order is fixed.
enum AngularUnits : int { kDecimalDegrees, kDegreesMinutesSeconds, kGrads, kRadians, kSurveyors };
// The values are compared directly with DIMLUNIT, which starts at 1 and not at 0.
enum LinearUnits : int {
    kScientific = 1,
    kDecimal,
    kEngineering,
    kArchitectural,
    kFractional,
    kArchitecturalStacked = 6,
    kFractionalStacked,
    kEngineeringStacked
};

QString zeros(int count)
{
    return QString(count, u'0');
}

/// "0", then a point and as many zeros as places, then the unit's mark.
QString decimalSample(int precision, const QString& suffix = {})
{
    // Three places with the mark "g" give "0.000g"; no places give "0g", without a point.
    return (precision == 0 ? QStringLiteral("0") : QStringLiteral("0.") + zeros(precision)) + suffix;
}

QString fractionSample(int precision)
{
    // The denominator doubles with each step: precision 3 gives " 1/8" and 8 gives " 1/256". The
    // leading blank parts the fraction from the whole number, and precision 0 has no fraction at
    // all.
    return precision == 0 ? QString() : QStringLiteral(" 1/%1").arg(1 << precision);
}

QString angularSample(int units, int precision)
{
    switch (units) {
    case kDecimalDegrees:
        return decimalSample(precision);
    case kDegreesMinutesSeconds:
        if (precision == 0)
            return QStringLiteral("0d");
        // Precision 1 ends at the minutes, "0d00'", and precision 2 adds the seconds, "0d00'00""
        // in full.
        return QStringLiteral("0d00'") + (precision == 1 ? QString() : zeros(precision) + u'"');
    case kGrads:
        return decimalSample(precision, QStringLiteral("g"));
    case kRadians:
        return decimalSample(precision, QStringLiteral("r"));
    default:
        return {};
    }
}

QString linearSample(int units, int precision)
{
    switch (units) {
    case kScientific:
        return decimalSample(precision, QStringLiteral("E+01"));
    case kEngineering:
    case kEngineeringStacked:
        // There is no engineering sample with one place.
        return QStringLiteral("0'-") + zeros(std::max(precision, 1)) + u'"';
    case kArchitectural:
    case kArchitecturalStacked:
        // Precision 3 gives 0'-0 1/8" and precision 0 gives 0'-0".
        return QStringLiteral("0'-0") + fractionSample(precision) + u'"';
    case kFractional:
    case kFractionalStacked:
        return QStringLiteral("0") + fractionSample(precision);
    // Plain decimal units end up here together with any number the enumeration does not name.
    default:
        return decimalSample(precision);
    }
}

// The dimension's drawing goes first, as it need not be the active one. The result may be null,
// and callers have to check it.
CLuUnitsFormatter* formatterOf(const OdDbDimension& dimension)
{
    if (const OdSmartPtr<CLuDatabase> drawing = CLuDatabase::cast(dimension.database()))
        return drawing->GetUnitsFormatter();
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document && document->GetDatabase() ? document->GetDatabase()->GetUnitsFormatter() : nullptr;
}

// The format number alone does not tell its kind: 2 means grads for an angular dimension and
// decimal for another. It must be used together with isAngular.
struct Units {
    int format = 0;
    int zeroSuppression = 0;
};

Units unitsOf(const OdDbDimension& dimension)
{
    return isAngular(dimension) ? Units{dimension.dimaunit(), dimension.dimazin()}
                                : Units{dimension.dimlunit(), dimension.dimzin()};
}

/// The measurement as the dimension writes it, with its own decimal separator (DIMDSEP) in place of the point.
CLuString withDecimalSeparatorOf(const OdDbDimension& dimension, CLuString text)
{
    // The separator is a character code: 44 turns "12.5" into "12,5". Zero keeps the point.
    if (const int separator = dimension.dimdsep(); separator > 0)
        text.replace(u'.', QChar(separator));
    return text;
}

} // namespace

// Samples and labels

void CLuDimDataController::getUnitPrecisionList(QStringList& list)
{
    // Appends to the list without clearing it. An empty selection gets the plain decimal samples,
    // whereas a selection that yields no dimension adds nothing.
    const OdDbDimensionPtr dimension = lastForRead(m_dimensionIds);
    if (!m_dimensionIds.empty() && !dimension)
        return;
    const bool angular = dimension && isAngular(*dimension);
    // Surveyor's units have no samples, nor has a unit that no angle takes.
    if (angular && (dimension->dimaunit() < kDecimalDegrees || dimension->dimaunit() >= kSurveyors))
        return;
    for (int precision = 0; precision < kPrecisionCount; ++precision) {
        if (!dimension)
            list.append(decimalSample(precision));
        else if (angular)
            list.append(angularSample(dimension->dimaunit(), precision));
        else
            list.append(linearSample(dimension->dimlunit(), precision));
    }
}

QString CLuDimDataController::getPrecisionString(int precision) const
{
    return precision >= 0 && precision < kPrecisionCount ? decimalSample(precision) : QStringLiteral("0");
}

QString CLuDimDataController::getToleranceDisplayString(int index) const
{
    // The strings are marked here for translation but translated at each call, so the context name
    // must be the same in both places.
    static const char* const labels[] = {
        QT_TRANSLATE_NOOP("property_values", "None"), QT_TRANSLATE_NOOP("property_values", "Symmetrical"),
        QT_TRANSLATE_NOOP("property_values", "Deviation"), QT_TRANSLATE_NOOP("property_values", "Limits"),
        QT_TRANSLATE_NOOP("property_values", "Basic")};
    // The value is used as an index into the labels, so anything outside their range is shown as
    // "None".
    const int shown = index >= kNone && index <= kBasic ? index : kNone;
    return QCoreApplication::translate("property_values", labels[shown]);
}

QString CLuDimDataController::getTextJustificationString(int justification) const
{
    static const char* const labels[] = {
        QT_TRANSLATE_NOOP("property_values", "Top Left"),      QT_TRANSLATE_NOOP("property_values", "Top Center"),
        QT_TRANSLATE_NOOP("property_values", "Top Right"),     QT_TRANSLATE_NOOP("property_values", "Middle Left"),
        QT_TRANSLATE_NOOP("property_values", "Middle Center"), QT_TRANSLATE_NOOP("property_values", "Middle Right"),
        QT_TRANSLATE_NOOP("property_values", "Bottom Left"),   QT_TRANSLATE_NOOP("property_values", "Bottom Center"),
        QT_TRANSLATE_NOOP("property_values", "Bottom Right")};
    constexpr int kMiddleCenter = 5;
    // Justifications count from 1 and the labels from 0: 7 gives labels[6], "Bottom Left". A value
    // outside 1 to 9 is shown as "Middle Center".
    const int shown = justification >= 1 && justification <= 9 ? justification : kMiddleCenter;
    return QCoreApplication::translate("property_values", labels[shown - 1]);
}

// The measurement

double CLuDimDataController::getDimensionMeasurementDouble() const
{
    const OdDbDimensionPtr dimension = lastForRead(m_dimensionIds);
    // Without a dimension the result is 0.0, which a caller cannot tell from a measured zero.
    return dimension ? dimension->measurement() : 0.0;
}

CLuString CLuDimDataController::getDimensionMeasurementString(int precision) const
{
    const OdDbDimensionPtr dimension = lastForRead(m_dimensionIds);
    if (!dimension)
        return {};
    const CLuUnitsFormatter* formatter = formatterOf(*dimension);
    if (!formatter)
        return {};
    const double measured = dimension->measurement();
    // A precision of -1 asks for the one that getUnitPrecision gives.
    const int places = precision == -1 ? getUnitPrecision() : precision;
    const Units units = unitsOf(*dimension);
    CLuString text;
    if (!isAngular(*dimension)) {
        formatter->FormatDistance(text, units.format, places, units.zeroSuppression, measured);
        return withDecimalSeparatorOf(*dimension, text);
    }
    // The comparison is exact, so an angle just short of the full turn still goes through the
    // formatter.
    if (measured == kFullTurn)
        return getOda2PIString();
    formatter->FormatAngle(text, units.format, places, units.zeroSuppression, false, measured);
    // Decimal degrees come without a mark and get the sign appended; with minutes and seconds the
    // "d" within the text is replaced, so that 45d30' reads 45°30'.
    if (units.format == kDecimalDegrees)
        text += kDegreeSign;
    else if (units.format == kDegreesMinutesSeconds)
        text.replace(u'd', kDegreeSign);
    return withDecimalSeparatorOf(*dimension, text);
}

// Both texts stay as the caller passed them when there is no dimension or no formatter.
void CLuDimDataController::getDimensionLimitsValues(CLuString& lower, CLuString& upper, int precision) const
{
    const OdDbDimensionPtr dimension = lastForRead(m_dimensionIds);
    if (!dimension)
        return;
    const CLuUnitsFormatter* formatter = formatterOf(*dimension);
    if (!formatter)
        return;
    const double measured = dimension->measurement();
    // The lower limit is a distance downwards and is subtracted: a measurement of 10 with limits
    // 0.1 below and 0.2 above gives 9.9 and 10.2.
    const double lowest = measured - getToleranceLimitLower();
    const double highest = getToleranceLimitUpper() + measured;
    const int places = precision == -1 ? getUnitPrecision() : precision;
    const int units = unitsOf(*dimension).format;
    // Zero suppression is left to the formatter's drawing setting here, not taken from the
    // dimension as in getDimensionMeasurementString.
    constexpr int kDrawingZeros = CLuUnitsFormatter::kDrawingSetting;
    if (!isAngular(*dimension)) {
        formatter->FormatDistance(lower, units, places, kDrawingZeros, lowest);
        formatter->FormatDistance(upper, units, places, kDrawingZeros, highest);
    } else if (measured == kFullTurn) {
        lower = upper = getOda2PIString();
    } else {
        formatter->FormatAngle(lower, units, places, kDrawingZeros, false, lowest);
        formatter->FormatAngle(upper, units, places, kDrawingZeros, false, highest);
    }
}

// Follows the AUNITS of the active drawing. The result is empty without a drawing or for a unit
// not listed.
CLuString CLuDimDataController::getOda2PIString() const
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    const CLuDatabase* drawing = document ? document->GetDatabase() : nullptr;
    if (!drawing)
        return {};
    switch (drawing->get(OdVar::AUNITS)) {
    case kDecimalDegrees:
        return CLuString(QStringLiteral("360"));
    case kDegreesMinutesSeconds:
        return CLuString(QStringLiteral("360d"));
    case kGrads:
        return CLuString(QStringLiteral("400g"));
    case kRadians:
        // Radians are the one case that needs rounding: with an AUPREC of 2 the text is "6.28r".
        return CLuString(odDToStr(kFullTurn, 'f', drawing->get(OdVar::AUPREC)) + u'r');
    case kSurveyors:
        return CLuString(QStringLiteral("N 90d E"));
    default:
        return {};
    }
}

// Formats the value as a length with the tolerance precision. The text is left alone when there is
// no dimension or no formatter.
void CLuDimDataController::getStringFromDouble(CLuString& text, double value)
{
    const OdDbDimensionPtr dimension = lastForRead(m_dimensionIds);
    if (!dimension)
        return;
    if (const CLuUnitsFormatter* formatter = formatterOf(*dimension))
        formatter->FormatDistance(text, dimension->dimlunit(), getTolerancePrecision(), dimension->dimzin(), value);
}

bool CLuDimDataController::isMeasurementValueDifferent()
{
    const int places = getUnitPrecision();
    std::vector<double> shown;
    std::vector<QString> texts;
    for (const OdDbObjectId& id : m_dimensionIds) {
        const OdDbDimensionPtr dimension = openForRead(id);
        if (!dimension)
            continue;
        // Rounds to the shown places by way of text, so that values which look alike count as
        // alike: with two places, 2.501 and 2.504 both become 2.5. A negative precision is taken
        // as 0.
        shown.push_back(QString::number(dimension->measurement(), 'f', std::max(places, 0)).toDouble());
        texts.push_back(dimension->dimensionText());
    }
    // Dimensions that could not be opened are missing from the lists, and fewer than two values
    // cannot differ.
    if (shown.size() < 2)
        return false;
    // As soon as one dimension has its own text, the texts decide alone. "A" beside an empty text
    // differs, while two texts "A" agree whatever their measurements are.
    const bool anyText = std::any_of(texts.begin(), texts.end(), [](const QString& text) { return !text.isEmpty(); });
    if (anyText)
        return std::any_of(texts.begin(), texts.end(), [&](const QString& text) { return text != texts.front(); });
    return std::any_of(shown.begin(), shown.end(),
                       [&](double value) { return std::fabs(value - shown.front()) > kShownValueTolerance; });
}
