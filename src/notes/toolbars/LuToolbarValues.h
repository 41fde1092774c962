#pragma once

#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/geometry/OdGeConstants.h"

#include <QString>
#include <QStringList>

#include <optional>

class CLuDatabase;
class CLuQtUnitSpinBox;

/// What the formatting tool bars read from their boxes and look up in the drawing in the same way.
namespace LuToolbarValues {

/// Heights and factors within this are the same.
inline constexpr double kTolerance = 1e-10;
/// The steepest slant a text may have, either way.
inline constexpr double kObliqueLimitDegrees = 85.0;
inline constexpr double kObliqueLimit = OdGe::toRadians(kObliqueLimitDegrees);

inline bool same(double a, double b)
{
    return std::abs(a - b) <= kTolerance;
}

/// A length typed in the drawing's units, or nothing when it is none. Without a drawing, a plain number.
std::optional<double> parseDistance(const CLuDatabase* database, const QString& text);
/// A length as the drawing writes it.
QString distanceText(const CLuDatabase* database, double value);
/// A height as a box takes it: one fraction at most, positive and not zero.
std::optional<double> parseHeight(const CLuDatabase* database, const QString& text);

/// The text styles that a text can take, in the drawing's order: none of an attached drawing, no shape file.
QStringList textStyleNames(const CLuDatabase* database);
/// The first text style of that name, matching case; null when there is none.
OdDbTextStyleTableRecordPtr textStyleNamed(const CLuDatabase* database, const QString& name);

/// The slant in radians that the oblique box holds, its value given in degrees. The angle parser answers
/// from 0 to a full turn, so a negative slant is taken from the box's own value, just inside the limit at -85.
double obliqueAngle(const CLuQtUnitSpinBox& box, double degrees, const CLuDatabase* database);
/// The slant as the oblique box shows it: in degrees, from -85 to 85.
double obliqueDegrees(double angle);

} // namespace LuToolbarValues
