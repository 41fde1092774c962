#pragma once

#include <QLatin1String>
#include <QString>

/// The words of additional format strings ("%ps[prefix,suffix]%ct8[factor]%ds44%zs8%pr2" and the like), which the
/// field dialogs write, split into their codes and read back into their controls. Inside brackets a backslash makes
/// the next character literal.
namespace LuAdditionalFormat {

inline const QLatin1String kPreSuf("%ps[");
inline const QLatin1String kFactor("%ct8[");
inline const QLatin1String kZero("%zs");
inline const QLatin1String kAxis("%pt");
inline const QLatin1String kPrecision("%pr");
inline const QLatin1String kUnits("%lu");

/// A precision code's digit runs from 0 to this.
constexpr int kHighestPrecision = 8;
/// An axes code's digit with every axis on: the code is then left out.
constexpr int kAllAxes = 7;

enum ZeroBits { kZeroFeet = 1, kZeroInches = 2, kLeading = 4, kTrailing = 8 };
enum AxisBits { kX = 1, kY = 2, kZ = 4 };

/// The text of a bracketed argument that begins at `from`, up to its first unescaped `end` character, with its
/// escapes kept as written. `closed` tells whether that character was found; `next` is where the text goes on.
QString takeEscaped(const QString& text, int from, QChar end, bool& closed, int& next);
/// The escapes taken out: each backslash makes the next character literal.
QString unescaped(const QString& text);

} // namespace LuAdditionalFormat
