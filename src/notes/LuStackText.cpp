#include "notes/LuStackText.h"

#include <algorithm>

namespace {

QString withoutTrailingBlanks(QString part)
{
    while (!part.isEmpty() && part.back().isSpace())
        part.chop(1);
    return part;
}

} // namespace

namespace LuStackText {

bool escapedAt(const QString& text, int at)
{
    return at > 0 && text[at - 1] == '\\';
}

int stackIndex(const QString& text, QStringView candidates, Backslashes backslashes)
{
    int lastEscaped = -1;
    for (int at = 0; at < text.size(); ++at) {
        if (!candidates.contains(text[at]))
            continue;
        if (backslashes == Backslashes::Plain || !escapedAt(text, at))
            return at;
        lastEscaped = at;
    }
    return backslashes == Backslashes::Escape ? lastEscaped : -1;
}

std::optional<wchar_t> stackCharacterOf(const QString& text, Backslashes backslashes)
{
    const int at = stackIndex(text, kStackCharacters, backslashes);
    if (at < 0)
        return std::nullopt;
    return static_cast<wchar_t>(text[at].unicode());
}

bool holdsStackCharacter(const QString& text)
{
    return stackIndex(text, kStackCharacters, Backslashes::Plain) >= 0;
}

CLuStackParts split(const CLuString& text, wchar_t stackCharacter, Parts parts)
{
    const QChar character(static_cast<char16_t>(stackCharacter));
    const auto shown = [parts](const QString& part) {
        return unescaped(parts == Parts::Shown ? withoutTrailingBlanks(part) : part);
    };
    const int at = stackIndex(text, QStringView(&character, 1));
    if (at < 0)
        return {shown(text), {}};
    const int bottomStart = at + (stackCharacter == L'~' ? 2 : 1);
    return {shown(text.left(at)), shown(text.mid(std::min(bottomStart, int(text.size()))))};
}

CLuString unescaped(const QString& part)
{
    CLuString shown;
    shown.reserve(part.size());
    for (int at = 0; at < part.size(); ++at) {
        if (part[at] == '\\' && at + 1 < part.size())
            ++at;
        shown += part[at];
    }
    return shown;
}

} // namespace LuStackText
