/*
 * Splits, trims and decodes text; trimLeftW changes the string it is called on, while the others
 * return new values.
 */
#include "kernel/core/LuString.h"

#include <QStringList>

std::vector<CLuString> CLuString::SplitW(QChar separator) const
{
    // Qt splits an empty text into one empty part, so that case is answered here with none.
    if (isEmpty())
        return {};
    const QStringList parts = split(separator);
    return {parts.begin(), parts.end()};
}

CLuString& CLuString::trimLeftW(QChar character)
{
    qsizetype start = 0;
    while (start < size() && at(start) == character)
        ++start;
    // One removal after the scan moves the remaining text only once.
    remove(0, start);
    return *this;
}

CLuString CLuString::DecodeHTML() const
{
    // The ampersand comes last, so that "&amp;lt;" stays the text "&lt;".
    static constexpr std::pair<const char*, char16_t> kEntities[] = {
        {"&lt;", u'<'}, {"&gt;", u'>'}, {"&quot;", u'"'}, {"&nbsp;", u' '}, {"&raquo;", u'\u00bb'}, {"&amp;", u'&'}};

    CLuString text = *this;
    for (const auto& [entity, character] : kEntities)
        text.replace(QLatin1String(entity), QString(QChar(character)));
    return text;
}
