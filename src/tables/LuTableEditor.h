#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdRxObject.h"
#include "tables/LuCellRange.h"

class CLuDocument;

/// The in-place editor of one table of a document, as the rest of the library sees it while a table is edited: the
/// cursor snaps to a hovered cell grip, and dynamic input stands aside.
class CLuTableEditor : public OdRxObject {
public:
    /// Whether an editor is open in the document; false for no document.
    static bool IsInTableEdit(CLuDocument* document);

    virtual OdDbObjectId GetTableId() const = 0;
    /// The cells being edited; all -1 while there are none.
    virtual CLuCellRange GetEditCells() const = 0;
    /// When one of the editor's cell grips is hovered: true, with that grip's world point.
    virtual bool GetHoverCellGripPoint(OdGePoint3d& point) const = 0;
};
