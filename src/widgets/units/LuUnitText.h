#pragma once

#include "kernel/units/LuUnitsFormatter.h"

#include <optional>

class OdDbDatabase;

/// What a unit widget holds. Angles and orientations are in radians.
enum class LuUnitType : int {
    kDistance = 0,
    kAngle = 1,
    /// A distance that is always a plain decimal number.
    kDecimal = 2,
    /// A direction, shown from the drawing's base angle.
    kOrientation = 3,
};

/// The rules by which all unit widgets write and read their text. Without a formatter they do neither.
struct LuUnitText {
    /// What a widget reports when it has no value.
    static constexpr double kNoValue = -2e-7;
    static constexpr double kTolerance = 1e-10;

    const CLuUnitsFormatter* formatter = nullptr;
    LuUnitType type = LuUnitType::kDistance;
    int units = CLuUnitsFormatter::kDrawingSetting;
    int precision = CLuUnitsFormatter::kDrawingSetting;
    int zeroSuppression = CLuUnitsFormatter::kDrawingSetting;
    /// False brings the size of an angle into one turn.
    bool totalAngle = true;

    /// The same, with as many decimals as a value needs in place of the drawing's precision.
    LuUnitText exact() const;
    /// `units`, or the drawing's when that leaves it to the drawing.
    int angleUnits() const;

    /// An angle is a sign and a size, and a full turn is not zero.
    std::optional<QString> format(double value) const;
    /// Blanks count only where the drawing writes fractions. An angle or orientation after a minus sign is negative.
    std::optional<double> parse(QString text) const;
    /// The formatter's own reading: blanks count, and an angle is never negative. An orientation is as above.
    std::optional<double> parseVerbatim(const QString& text) const;

    /// A whole turn in the angle units, which the formatter would write as none; empty for units it does not know.
    static QString fullTurn(int angleUnits, const OdDbDatabase& database);
};
