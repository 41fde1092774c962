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
/// Whether the text is a sum, difference, product or quotient that only a calculation reads ("2-3", "12-2020",
/// "2*3"). The drawing's readings calculate, as the command line wants; typed into a cell such a text is a name or a
/// code, and stays text. A fraction or a mixed number ("3/4", "1-1/2") is a number, not a calculation.
bool isCalculation(const QString& text);
/// The units of the active document's drawing; the usual ones when no document is open.
CLuUnitsFormatter unitsOfActiveDrawing();

} // namespace LuTableFormatStrings
