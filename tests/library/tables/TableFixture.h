#pragma once

#include "kernel/trackers/LuInputContext.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "support/sdk/TestTable.h"
#include "support/workbench/WorkbenchTest.h"
#include "tables/LuTableEditTracker.h"

#include <QKeyEvent>

/// A table of rows x columns in the model space of a document with the workbench's table editing: each column 10
/// wide, each row 2 high, its first row at the top, its top-left corner at the position. The view shows the table.
class TableFixture : public WorkbenchTest {
protected:
    static constexpr double kColumnWidth = 10;
    static constexpr double kRowHeight = 2;

    /// Makes the table and looks at it; the id is `tableId` too.
    OdDbObjectId addTable(int rows, int columns, const OdGePoint3d& position = OdGePoint3d(0, 0, 0))
    {
        const OdDbTablePtr made =
            Figures::table(database(), rows, columns, Figures::CellSize{kColumnWidth, kRowHeight});
        made->setPosition(position);
        tableId = drawing.add(made);
        zoomTo({position.x - 5, position.y - rows * kRowHeight - 5},
               {position.x + columns * kColumnWidth + 5, position.y + 5});
        return tableId;
    }

    OdDbTablePtr table(OdDb::OpenMode mode = OdDb::kForRead) const { return tableId.openAs<OdDbTable>(mode); }

    /// The middle of a cell as the table lays it out.
    TestPoint centreOf(int row, int column) const
    {
        OdGePoint3dArray corners;
        table()->getCellExtents(row, column, false, corners);
        return TestPoint(corners[0] + (corners[3] - corners[0]) / 2);
    }

    /// Presses and releases a key in the drawing area, with the text that it types.
    void pressKey(Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {})
    {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            document->GetInputContext()->ProcessKeyEvent(QKeyEvent(type, key, modifiers, text));
    }

    /// The cells of the document's active table editor; all -1 without one.
    CLuCellRange editedCells() const
    {
        CLuCellRange cells;
        if (const OdSmartPtr<CLuTableEditor> editor = CLuTableEditTracker::GetEditor(document, {}, {}, false))
            editor->GetEditCells(cells);
        return cells;
    }

    OdDbObjectId tableId;
};
