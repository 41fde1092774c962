/*
 * Walks a drawing's reference graph depth first to gather file paths, and turns such paths into
 * search folders for a drawing.
 */
#include "kernel/files/LuXRef.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbXrefGraph.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

void collectBelow(const OdDbXrefGraphNode& node, std::vector<CLuString>& paths)
{
    for (int at = 0; at < node.numOut(); ++at) {
        const OdDbXrefGraphNode& reference = *node.out(at);
        const CLuString path = reference.fullPath();
        // Paths that the caller already had in the list count as duplicates too. A node with an
        // empty or known path is still descended into.
        if (!path.isEmpty() && std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
        collectBelow(reference, paths);
    }
}

} // namespace

// A given node takes precedence and the database is then not used, so it may be null.
void CLuXRef::ExtractNestedXrefPaths(OdDbDatabase* database, std::vector<CLuString>& paths, OdDbXrefGraphNode* node)
{
    if (node) {
        collectBelow(*node, paths);
        return;
    }
    if (!database)
        return;
    OdDbXrefGraph graph;
    OdDbXrefGraph::getFrom(database, graph);
    collectBelow(*graph.hostDwg(), paths);
}

void CLuXRef::AddNestedXrefSearchPaths(OdDbDatabase* database, const std::vector<CLuString>& paths)
{
    if (!database)
        return;
    for (const CLuString& path : paths) {
        // Qt's path functions expect forward slashes, so backslashes are turned first.
        const QFileInfo file(QString(path).replace('\\', '/'));
        // A path that is not a full one says nothing about where to look.
        if (file.isAbsolute())
            database->addXrefSearchFolder(QDir::cleanPath(file.absolutePath()));
    }
}
