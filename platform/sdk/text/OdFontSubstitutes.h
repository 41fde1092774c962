#pragma once

#include <QString>

class OdTtfDescriptor;

/// Whether a TrueType font that a drawing names is installed, or one with the same metrics. Shape fonts never are.
bool odIsFontInstalled(const OdTtfDescriptor& description);
/// Lets an installed family, or a shape font file, stand in for a font that is not installed and that drawings name by
/// this typeface or file, for as long as the program runs; `installedFontFor` then answers with it. An empty substitute
/// forgets the choice. Texts already drawn keep their font.
void odSetFontSubstitute(const QString& missing, const QString& substitute);
