#pragma once

#include "kernel/units/LuUnitsFormatter.h"

#include <QString>

/// The pieces of cell format strings that the reading of typed text, the display of values and the casts between data
/// types share, and the units in which they read and write numbers.
namespace LuTableFormatStrings {

/// The text-format block "%tf[...]" of a format, up to the first "]" after it; empty when the format has none.
QString textFormatBlock(const QString& format);
/// The format of a decimal number: "%lu6", with the system's decimal point as "%ds[...]" where that is not ".".
QString decimalFormat();
/// The number written right after the first `key` ("%au", "%pr") of the format; -1 when the key or the number is
/// missing.
int extractFormatValue(const QString& format, const QString& key);
/// The units of the active document's drawing; the usual ones when no document is open.
CLuUnitsFormatter unitsOfActiveDrawing();

} // namespace LuTableFormatStrings
