#pragma once

#include "sdk/database/values/OdCmColor.h"
#include "sdk/runtime/OdString.h"

/// Writes lengths, angles and colours as a drafter reads them. OdUnitsParser reads them back.
class OdUnitsFormatter {
public:
    enum LUnits : int { kScientific = 1, kDecimal = 2, kEngineering = 3, kArchitectural = 4, kFractional = 5 };
    enum AUnits : int { kDegrees = 0, kDegMinSec = 1, kGrads = 2, kRadians = 3, kSurveyors = 4 };

    /// The values of DIMZIN: one of the first four, and the flags.
    enum ZeroSuppression : int {
        kNoZeroFeetOrInches = 0,
        kZeroFeetAndInches = 1,
        kZeroFeetOnly = 2,
        kZeroInchesOnly = 3,
        kNoLeadingZero = 4,
        kNoTrailingZeros = 8,
    };

    /// The precision counts decimals, or the halvings of an inch; beyond 1/256, decimals take the fraction's place.
    /// A `unitMode` other than 0 gives the form without blanks that can be typed. Unknown units are decimal.
    /// Without separators there is a decimal point and no grouping.
    static OdString formatL(double value, int units, int precision, int zeroSuppression = 0, int unitMode = 0,
                            const OdString& decimalSeparator = {}, const OdString& thousandsSeparator = {});
    /// Radians, with their sign and their full turns unless as a bearing. In degrees, minutes and seconds a precision
    /// of 1 or 2 shows minutes, 3 or 4 seconds, and a higher one their decimals.
    static OdString formatA(double value, int units, int precision, int zeroSuppression = 0, int unitMode = 0,
                            const OdString& decimalSeparator = {});
    /// "BYLAYER", "BYBLOCK", "NONE", an index, or "RGB:red,green,blue".
    static OdString formatColor(const OdCmColor& color);
};
