#pragma once

#include <QString>

/// Whether a whole text matches a pattern, without regard to case, in a time of at most their lengths' product.
///
///     *  any text      ?  any character     #  a digit     @  a letter     .  neither a letter nor a digit
///     [a-f0]  one of these     [~a-f0]  none of these      `  takes the next character as it is
///     ,  parts alternatives    ~  first in an alternative: anything but what follows
bool odutWcMatchNoCase(const QString& text, const QString& pattern);

/// A pattern that matches the text itself and nothing else, for calls that take a pattern where a name is meant.
QString odutWcLiteral(const QString& text);
