/*
 * Splits dialog filter strings into their parts and collects the folder entries that match the
 * patterns. MatchesIn starts with an empty result, and AppendMatches adds to that one vector at
 * each level of its recursion.
 */
#include "files/LuFileFilter.h"

#include <QDir>

namespace {

// Takes every second part from `first` on. "Linestyle (*.lin)&*.lin&&" splits into four parts, the
// last two empty: 0 yields the description, 1 yields "*.lin".
QStringList PartsFrom(const CLuString& filter, int first)
{
    const QStringList parts = QString(filter).split('&');
    QStringList chosen;
    for (int index = first; index < parts.size(); index += 2)
        if (!parts[index].isEmpty())
            chosen.append(parts[index]);
    return chosen;
}

void AppendMatches(const QString& folder, const QStringList& patterns, bool recurse, const QString& prefix,
                   std::vector<LuFileFilter::Match>& matches)
{
    const QDir directory(folder);
    constexpr QDir::SortFlags kOrder = QDir::Name | QDir::IgnoreCase;
    for (const QFileInfo& entry : directory.entryInfoList(patterns, QDir::AllEntries | QDir::NoDotAndDotDot, kOrder))
        matches.push_back({prefix + entry.fileName(), entry.absoluteFilePath()});
    if (!recurse)
        return;
    // Listed again without the patterns: a folder "Metric" does not match "*.dwt" but may hold
    // files that do. The prefix grows by "Metric/" on the way down.
    for (const QFileInfo& subfolder : directory.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, kOrder)) {
        if (!subfolder.isSymLink())
            AppendMatches(subfolder.absoluteFilePath(), patterns, true, prefix + subfolder.fileName() + '/', matches);
    }
}

} // namespace

QStringList LuFileFilter::DescriptionsOf(const CLuString& filter)
{
    return PartsFrom(filter, 0);
}

QStringList LuFileFilter::PatternsOf(const CLuString& filter)
{
    return PartsFrom(filter, 1);
}

std::vector<LuFileFilter::Match> LuFileFilter::MatchesIn(const CLuString& folder, const QStringList& patterns,
                                                         bool recurse, const CLuString& prefix)
{
    std::vector<Match> matches;
    // No folder is no folder, not the one the program happens to run in.
    if (!folder.isEmpty())
        AppendMatches(folder, patterns, recurse, prefix, matches);
    return matches;
}
