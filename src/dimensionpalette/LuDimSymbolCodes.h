#pragma once

#include <QString>

#include <optional>

/// The drawing's codes for the degree, plus-minus and diameter signs ("%%d", "%%p", "%%c" in either case) and its
/// escapes "\U+" with four hexadecimal digits, as the dimension palette's fields show them, and the longest line by
/// which they size themselves.
namespace LuDimSymbolCodes {

/// Rewrites every code in place; gives the position of the first one replaced, or -1 when there was none or nothing
/// is left. An escape without four hexadecimal digits after it stays as typed.
int parseText(QString& text);

/// Sets `longest` to the first of the longest lines of `text` where that is longer than `longest` already is.
void maximumLengthString(const QString& text, QString& longest);

/// Where a code lies in a text.
struct Code {
    int position = 0;
    int length = 0;
};
/// The first code that takes in a character from `from` to before `to`.
std::optional<Code> codeOverlapping(const QString& text, int from, int to);

} // namespace LuDimSymbolCodes
