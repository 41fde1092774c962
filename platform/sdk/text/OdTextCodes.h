#pragma once

#include <QStringView>

#include <optional>

/// Reading the characters of a drawing's texts. Each function removes what it reads from the front of `text`.
namespace OdTextCodes {

/// One character as it stands, of one or two code units. The text must not be empty.
char32_t takeCharacter(QStringView& text);

/// The character that "%%c", "%%d", "%%p", "%%%", "%%nnn" or "\U+XXXX" stands for, if the text begins with one.
std::optional<char32_t> takeCodedCharacter(QStringView& text);

enum class Line { Under, Over, Strike };
/// The line that "%%u", "%%o" or "%%k" switches on or off, if the text begins with one.
std::optional<Line> takeLineSwitch(QStringView& text);

/// A single-line text that reads as these very characters.
QString escaped(const QString& characters);

} // namespace OdTextCodes
