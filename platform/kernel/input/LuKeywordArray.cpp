/*
 * Resolves typed text to a keyword's global name and builds the list shown in a prompt. Find tries
 * full spellings over all keywords first, then abbreviations, then unique beginnings, so an exact
 * name is not lost to a looser match on an earlier keyword.
 */
#include "kernel/input/LuKeywordArray.h"

#include <QStringList>

namespace {

QString withoutAliases(const QString& name)
{
    return name.section(',', 0, 0);
}

QString abbreviationOf(const QString& name)
{
    QString abbreviation;
    for (const QChar character : name) {
        // Capitals and digits count wherever they stand, so "uniform Scale" gives "S" and "OFf"
        // gives "OF".
        if (character.isUpper() || character.isDigit())
            abbreviation += character;
    }
    return abbreviation;
}

QStringList spellingsOf(const CLuKeywordArray::Keyword& keyword)
{
    QStringList spellings = keyword.local.split(',') + keyword.global.split(',');
    for (const QString& name : keyword.local.split(',')) {
        // "uniform Scale" is also typed as "uniformScale" and as "Scale".
        spellings.append(QString(name).remove(' '));
        for (const QString& word : name.split(' ')) {
            // A word without a capital or digit is not added as a spelling of its own, so
            // "uniform" counts only as the beginning of the full name.
            if (!abbreviationOf(word).isEmpty())
                spellings.append(word);
        }
    }
    return spellings;
}

bool isAbbreviation(const QString& typed, const CLuKeywordArray::Keyword& keyword)
{
    // An underscore selects the global name: "_u" is compared without it against the "U" of
    // "_Undo".
    const bool global = typed.startsWith('_');
    const QString abbreviation = abbreviationOf(withoutAliases(global ? keyword.global : keyword.local));
    return !abbreviation.isEmpty() && abbreviation.compare(typed.midRef(global ? 1 : 0), Qt::CaseInsensitive) == 0;
}

} // namespace

CLuKeywordArray::CLuKeywordArray(std::initializer_list<const char*> localNames)
{
    // "uniform Scale" gets the global name "_uniformScale", while the local name keeps its space.
    for (const CLuString name : localNames)
        push_back('_' + QString(name).remove(' '), name);
}

std::optional<CLuString> CLuKeywordArray::Find(const CLuString& typed, Match match) const
{
    const QString text = typed.trimmed();
    // A lone underscore would pass as the beginning of each global name that starts with one.
    if (text.isEmpty() || text == QLatin1String("_"))
        return std::nullopt;

    const auto firstThat = [&](auto fits) -> std::optional<CLuString> {
        const auto found = std::find_if(begin(), end(), fits);
        return found == end() ? std::nullopt : std::optional<CLuString>(withoutAliases(found->global));
    };
    const auto isNamed = [&](const Keyword& keyword) {
        return spellingsOf(keyword).contains(text, Qt::CaseInsensitive);
    };
    const auto isAbbreviated = [&](const Keyword& keyword) { return isAbbreviation(text, keyword); };
    const auto isBegun = [&](const Keyword& keyword) {
        const QStringList spellings = spellingsOf(keyword);
        return std::any_of(spellings.begin(), spellings.end(),
                           [&](const QString& spelling) { return spelling.startsWith(text, Qt::CaseInsensitive); });
    };

    if (auto found = firstThat(isNamed))
        return found;
    if (auto found = firstThat(isAbbreviated))
        return found;
    if (match != Match::Prefix)
        return std::nullopt;
    // A beginning that two keywords share names neither: "o" at [ON/OFf] is asked again rather than taken as ON.
    const auto begun = std::find_if(begin(), end(), isBegun);
    // The second search starts after the first hit, so one more match is enough to give up.
    if (begun == end() || std::find_if(std::next(begun), end(), isBegun) != end())
        return std::nullopt;
    return withoutAliases(begun->global);
}

CLuString CLuKeywordArray::GetDisplayText() const
{
    QStringList names;
    for (const Keyword& keyword : m_keywords)
        names.append(withoutAliases(keyword.local));
    return names.join('/');
}
