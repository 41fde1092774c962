#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/runtime/OdString.h"

#include <memory>
#include <vector>

class OdDbDatabase;

/// A drawing in the tree of external references of a host drawing: the host itself, or a reference, with the
/// references that its drawing holds in turn. Those of a reference that is not loaded are not known.
class OdDbXrefGraphNode {
public:
    /// The block's name; empty for the host.
    const OdString& name() const { return m_name; }
    /// The block of the reference in the drawing that holds it; null for the host.
    OdDbObjectId btrId() const { return m_block; }
    /// The drawing that the node stands for; null for a reference that is not loaded.
    OdDbDatabase* database() const { return m_database; }
    /// The path as the reference names it; the file name for the host.
    const OdString& pathName() const { return m_pathName; }
    /// Where the file is: the path found from the folders of the drawing that holds the reference; the path as it is
    /// named, made full from that drawing's folder, when no file is found.
    const OdString& fullPath() const { return m_fullPath; }
    int numOut() const { return static_cast<int>(m_out.size()); }
    OdDbXrefGraphNode* out(int index) const { return m_out.at(index).get(); }

private:
    friend class OdDbXrefGraph;

    OdString m_name;
    OdDbObjectId m_block;
    OdDbDatabase* m_database = nullptr;
    OdString m_pathName;
    OdString m_fullPath;
    std::vector<std::unique_ptr<OdDbXrefGraphNode>> m_out;
};

/// The external references of a drawing as a tree whose root is the drawing. A drawing that refers to one of the
/// drawings that hold it appears once on that branch, without going on.
class OdDbXrefGraph {
public:
    static void getFrom(OdDbDatabase* host, OdDbXrefGraph& graph);

    /// Null before `getFrom`.
    OdDbXrefGraphNode* hostDwg() const { return m_host.get(); }

private:
    std::unique_ptr<OdDbXrefGraphNode> m_host;
};
