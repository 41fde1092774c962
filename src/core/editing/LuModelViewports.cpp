/*
 * Erases the other records of the viewport table, then enlarges the view of the remaining one by
 * the inverse of its share of the window.
 */
#include "core/editing/LuModelViewports.h"

#include "sdk/database/tables/OdDbViewportTable.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"

void RemoveModelSpaceViewports(OdDbDatabasePtr db)
{
    const OdDbViewportTablePtr table = db->getViewportTableId().safeOpenObject();
    const OdDbViewportTableRecordPtr active = table->getActiveViewportId().safeOpenObject(OdDb::kForWrite);
    for (const OdDbObjectId id : table->recordIds()) {
        if (id != active->objectId())
            odCheck(id.safeOpenObject(OdDb::kForWrite)->erase());
    }

    // A tile without an area has no scale to keep.
    const OdGeVector2d share = active->upperRightCorner() - active->lowerLeftCorner();
    // A tile over the left half has the share (0.5, 1), so its view of 10 by 8 becomes 20 by 8 in
    // the full window.
    if (share.x > 0 && share.y > 0)
        active->setViewSize(active->viewWidth() / share.x, active->viewHeight() / share.y);
    active->setLowerLeftCorner({0, 0});
    active->setUpperRightCorner({1, 1});
}
