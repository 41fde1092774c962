/*
 * Edits a text in place and returns it, so that calls can be chained. The trims share two
 * templates, one for each end, which take the test for a character as a predicate.
 */
#include "sdk/runtime/OdString.h"

#include <algorithm>

namespace {

template <class Predicate>
OdString& dropLeading(OdString& text, Predicate drops)
{
    // The distance to the first character that is kept is the count to remove; a text with none to
    // keep becomes empty.
    text.remove(0, static_cast<int>(std::find_if_not(text.cbegin(), text.cend(), drops) - text.cbegin()));
    return text;
}

template <class Predicate>
OdString& dropTrailing(OdString& text, Predicate drops)
{
    // Reverse iterators count from the end: "ab" with two blanks behind it gives 2.
    text.chop(static_cast<int>(std::find_if_not(text.crbegin(), text.crend(), drops) - text.crbegin()));
    return text;
}

bool isSpace(QChar character)
{
    return character.isSpace();
}

} // namespace

OdString& OdString::trimLeft()
{
    return dropLeading(*this, isSpace);
}

OdString& OdString::trimRight()
{
    return dropTrailing(*this, isSpace);
}

OdString& OdString::trimLeft(const QString& characters)
{
    return dropLeading(*this, [&](QChar character) { return characters.contains(character); });
}

OdString& OdString::trimRight(const QString& characters)
{
    return dropTrailing(*this, [&](QChar character) { return characters.contains(character); });
}

OdString& OdString::format(const char* pattern, ...)
{
    va_list arguments;
    va_start(arguments, pattern);
    *this = vasprintf(pattern, arguments);
    va_end(arguments);
    return *this;
}
