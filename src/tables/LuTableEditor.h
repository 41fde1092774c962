#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdRxObject.h"
#include "tables/LuCellRange.h"

class CLuDocument;
class OdDbTable;

/// The in-place editor of one table of a document, as the rest of the library sees it while a table is edited: the
/// cursor snaps to a hovered cell grip, and dynamic input stands aside.
class CLuTableEditor : public OdRxObject {
public:
    /// Whether an editor is open in the document; false for no document.
    static bool IsInTableEdit(CLuDocument* document);
    /// Whether the data type of a cell of the range may change: one whose content and format may be edited and that
    /// holds no field.
    static bool CanEditDatatype(OdDbObjectId table, CLuCellRange range);
    /// The letters of a column counted from 1: "A", "Z", "AA"; empty for 0 or less.
    static void CalcColTextFromColNo(int column, CLuString& letters);

    // Cell references and range texts
    /// Reads a reference such as "B3", or column letters alone (row -1), into a one-cell range; the text keeps its
    /// letters only. False, leaving the cell, for anything but one or two letters and a row number of at least 1.
    static bool getCellFromString(CLuString& reference, CLuCellRange& cell);
    /// Reads "A1:C4", "C4:A1", "A:C", "2:4" or "B" into a range completed from and kept inside the limits; the range
    /// stays as it was for a text that is none of these.
    static void ConvertStringToCellRange(const CLuString& text, CLuCellRange& range, const CLuCellRange& limits);
    /// The number that the text's last digits make ("Item 12" gives 12), 0 when it ends in none.
    static int rAtoI(CLuString text);
    /// The same of a table at hand, which may be in no database.
    static bool CanEditDatatype(const OdSmartPtr<OdDbTable>& table, CLuCellRange range);

    virtual OdDbObjectId GetTableId() const = 0;
    /// The cells being edited; all -1 while there are none.
    virtual CLuCellRange GetEditCells() const = 0;
    /// When one of the editor's cell grips is hovered: true, with that grip's world point.
    virtual bool GetHoverCellGripPoint(OdGePoint3d& point) const = 0;
};
