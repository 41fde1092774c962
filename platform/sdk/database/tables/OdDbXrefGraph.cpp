/*
 * Builds the tree of external references below a host by walking the block tables depth first.
 * Each reference becomes a node owned by the node of the drawing that holds it, and a loaded one
 * is walked in turn. The branch vector holds the drawings from the host down to the present one,
 * which keeps a circle of references from recursing without end.
 */
#include "sdk/database/tables/OdDbXrefGraph.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbXRefMan.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

OdString madeFull(const OdDbDatabase& holder, const OdString& path)
{
    const QString named = QString(path).replace('\\', '/');
    const QString own = holder.getFilename();
    // A holder that has no file name gives no folder to start from, so the path stays as it is
    // named, apart from its separators.
    if (QFileInfo(named).isAbsolute() || own.isEmpty())
        return named;
    return QDir::cleanPath(QFileInfo(own).absoluteDir().filePath(named));
}

bool isOnBranch(const std::vector<const OdDbDatabase*>& branch, const OdDbDatabase* database)
{
    return database && std::find(branch.begin(), branch.end(), database) != branch.end();
}

} // namespace

void OdDbXrefGraph::getFrom(OdDbDatabase* host, OdDbXrefGraph& graph)
{
    // Replaces a tree from an earlier call, whose nodes are destroyed with it. A null host leaves
    // a bare root.
    graph.m_host = std::make_unique<OdDbXrefGraphNode>();
    if (!host)
        return;
    graph.m_host->m_database = host;
    graph.m_host->m_pathName = host->getFilename();
    graph.m_host->m_fullPath = host->getFilename();

    std::vector<const OdDbDatabase*> branch;
    // The lambda receives itself as an argument in order to recurse, and its return type is
    // written out because the body calls it before one could be deduced.
    const auto addReferences = [&](auto& self, OdDbXrefGraphNode& node) -> void {
        const OdDbDatabase& holder = *node.m_database;
        branch.push_back(&holder);
        const auto blocks = holder.getBlockTableId().openAs<OdDbSymbolTable>();
        for (const OdDbObjectId id : blocks ? blocks->recordIds() : OdDbObjectIdArray()) {
            const auto block = id.openAs<OdDbBlockTableRecord>();
            if (!block || !block->isFromExternalReference())
                continue;
            auto reference = std::make_unique<OdDbXrefGraphNode>();
            reference->m_name = block->getName();
            reference->m_block = id;
            reference->m_database = block->xrefDatabase();
            reference->m_pathName = OdDbXRefMan::pathName(*block);
            const OdString found = OdDbXRefMan::findFile(holder, reference->m_pathName);
            reference->m_fullPath = found.isEmpty() ? madeFull(holder, reference->m_pathName) : found;
            if (reference->m_database && !isOnBranch(branch, reference->m_database))
                self(self, *reference);
            node.m_out.push_back(std::move(reference));
        }
        // Only ancestors count as a circle: a drawing reached again on a sibling branch is walked
        // there too.
        branch.pop_back();
    };
    addReferences(addReferences, *graph.m_host);
}
