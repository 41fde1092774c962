#pragma once

#include <QStringList>

/// The fonts that the application can offer.
namespace LuFonts {

enum Kind : int { kUnknown = 0, kShapeFont = 1, kTrueType = 2, kBigFont = 4 };

/// For kTrueType, the installed families. Otherwise the names of the shape files in the search paths, whatever they
/// hold: GetFontType tells that.
QStringList GetFontList(Kind kind);
/// What a shape file holds, by its header. A library of symbols is no font.
Kind GetFontType(const QString& path);

} // namespace LuFonts
