#pragma once

#include "kernel/core/LuString.h"

#include <vector>

class OdDbDatabase;
class OdDbXrefGraphNode;

/// What the application does with the external references of drawings that are brought into others.
class CLuXRef {
public:
    /// Appends the full paths of the external references that a drawing holds, at any depth, each once: those below
    /// `node` of the drawing's tree of references, or below the drawing itself when `node` is null.
    static void ExtractNestedXrefPaths(OdDbDatabase* database, std::vector<CLuString>& paths,
                                       OdDbXrefGraphNode* node = nullptr);
    /// Has the drawing look for external references in the folders of these paths too; paths that are not full ones
    /// are passed over.
    static void AddNestedXrefSearchPaths(OdDbDatabase* database, const std::vector<CLuString>& paths);
};
