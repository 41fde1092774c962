#pragma once

#include <QStringList>

/// The fonts that the application can offer.
namespace LuFonts {

enum Kind : int { kUnknown = 0, kShapeFont = 1, kTrueType = 2, kShapeFile = 3, kBigFont = 4 };

/// For kTrueType, the installed families. Otherwise the names of the shape files in the search paths, whatever they
/// hold: GetFontType tells that.
QStringList GetFontList(Kind kind);
/// What a shape file holds, by its header. A library of symbols is no font.
Kind GetFontType(const QString& path);

/// The file to use for a shape or big font that a drawing names: the name with ".shx" when it has no extension, as
/// long as the search paths hold such a file; else the alternative that FONTALT or BIGFONTALT names, when there is one;
/// else the name with its extension.
QString FindFontFile(const QString& name, Kind kind);

} // namespace LuFonts

namespace CLuUtils {

/// What `ValidateFontType` finds.
enum FontValidity : int { kValidFont = 0, kFontMissing = 1, kFontOfAnotherKind = 2, kFontUnreadable = 3 };

/// Whether the file is a usable font of that kind: a TrueType file that loads, or a shape file whose header says it
/// holds a shape font, a big font or other shapes.
int ValidateFontType(LuFonts::Kind kind, const QString& path);

} // namespace CLuUtils
