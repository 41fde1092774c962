#pragma once

#include "tables/LuCellRange.h"
#include "tables/LuTableEditor.h"

/// Knows the table editor that is open in each document, one at most. An editor announces itself when it opens and
/// is removed when it or its document closes; the editors themselves are not part of the library yet, so until then
/// none is open.
class CLuTableEditTracker {
public:
    /// The editor open in the document, or null; with a table id, only if it edits that table. The range is the cells
    /// to begin with, for an editor that is made; `create` asks for one to be made, which only the table editor
    /// itself can do, so without it the answer is what is open.
    static OdSmartPtr<CLuTableEditor> GetEditor(CLuDocument* document, OdDbObjectId table, CLuCellRange range,
                                                bool create);
    static void AddEditor(CLuDocument* document, const OdSmartPtr<CLuTableEditor>& editor);
    /// When the document's editor edits that table.
    static void RemoveEditor(CLuDocument* document, OdDbObjectId table);
};
