#pragma once

#include "kernel/core/LuString.h"

#include <QStringList>

#include <vector>

/// File filters in the form of the file dialogs, descriptions and patterns each followed by "&" and the whole closed by
/// "&&" ("Linestyle (*.lin)&*.lin&&"), and the files of a folder that one lets through.
namespace LuFileFilter {

/// The descriptions, its parts at even places; empty ones are left out.
QStringList DescriptionsOf(const CLuString& filter);
/// The patterns, its parts at odd places; empty ones are left out.
QStringList PatternsOf(const CLuString& filter);

struct Match {
    /// The name after the prefix and the subfolders it lies in: "Metric/m.dwt".
    CLuString shown;
    CLuString absolutePath;
};

/// The entries of `folder` that match one of the patterns (all of them for none), files and folders, sorted by name
/// without regard to case; with `recurse`, then those of each subfolder in turn, depth first. Hidden entries are left
/// out, and links to folders are not followed, so a link to a folder above cannot lead round in a circle. An empty
/// `folder` has no entries.
std::vector<Match> MatchesIn(const CLuString& folder, const QStringList& patterns, bool recurse,
                             const CLuString& prefix = {});

} // namespace LuFileFilter
