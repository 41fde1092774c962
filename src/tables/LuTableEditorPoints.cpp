// Points of the drawing as the tables under them and the cells they fall in.

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/views/LuView.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuTableEditTracker.h"
#include "tables/LuTableEditor.h"
#include "tables/LuTableSelection.h"

#include <set>

bool CLuTableEditor::SelectCellsByPoint(CLuDocument*, OdGePoint3d point, OdSmartPtr<OdDbTable> table,
                                        CLuCellRange& range)
{
    // Always the view of the active document, whichever document is named.
    CLuDocument* const active = ACTIVE_DOCUMENT();
    const CLuView* const view = active ? active->GetActiveView() : nullptr;
    if (!table || !view)
        return false;
    const std::optional<CLuCellRange> cell = LuTableSelection::cellSeenAt(*table, point, view->GetViewDirection());
    if (!cell)
        return false;
    range = *cell;
    return true;
}

bool CLuTableEditor::SelectTablesByPoint(CLuDocument* document, OdGePoint3d point, OdDbObjectIdArray& ids)
{
    CLuView* const view = document ? document->GetActiveView() : nullptr;
    const CLuTableEditTracker* const tracker = CLuTableEditTracker::GetTracker(document);
    if (!view || !tracker)
        return false;
    const OdDbObjectId space = document->GetDatabase()->GetActiveBlockId();
    const int before = ids.size();
    // The table made last lies on top of the others.
    const std::set<OdDbObjectId>& tables = tracker->GetTableCollection();
    for (auto found = tables.rbegin(); found != tables.rend(); ++found) {
        const OdDbTablePtr table = found->openAs<OdDbTable>();
        OdGePoint3d local;
        if (table && table->ownerId() == space && IsPointOnTable(point, table, view, local) &&
            LuTableSelection::cellAtLocalPoint(*table, local))
            ids.append(*found);
    }
    return ids.size() > before;
}
