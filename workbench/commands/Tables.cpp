#include "core/host/LuORVELQTGate.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "notes/LuNoteEditorTracker.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "tables/LuTableEditTracker.h"
#include "tables/LuTableEditor.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

/// The extended data by which the note editor knows the cell whose text it edits.
const OdString kTableCellXData = "PE_TABLEXDATA";
/// A new column is this many data-row text heights wide.
constexpr double kColumnWidthInTextHeights = 14;

int askCount(CLuUserIO& io, const CLuString& prompt, int usual)
{
    int count = usual;
    io.SetInputFlags(kPositive);
    unlessCancelled(io.GetInt(prompt, &usual, &count));
    return count;
}

/// The table and cell under a point of the active view.
struct CellAtPoint {
    OdDbObjectId table;
    CLuCellRange cell;
};

std::optional<CellAtPoint> cellAt(CLuDocument* document, const OdGePoint3d& point)
{
    OdDbObjectIdArray tables;
    CLuTableEditor::SelectTablesByPoint(document, point, tables);
    for (const OdDbObjectId& id : tables) {
        CellAtPoint found{id, {}};
        const OdDbTablePtr table = id.openAs<OdDbTable>();
        if (!CLuTableEditor::SelectCellsByPoint(document, point, table, found.cell))
            continue;
        // A merged block keeps its text in its first cell.
        OdCellRange block;
        if (table->isMergedCell(found.cell.m_topRow, found.cell.m_leftColumn, &block))
            found.cell = {block.topRow, block.leftColumn, block.topRow, block.leftColumn};
        return found;
    }
    return std::nullopt;
}

/// The cell at a point asked for; none, said so, where there is none.
std::optional<CellAtPoint> askCell(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const OdGePoint3d point = askPoint(io, "Specify a point in a table cell");
    std::optional<CellAtPoint> found = cellAt(context.GetDocument(), point);
    if (!found)
        io.PrintMessage("There is no table cell at that point.");
    return found;
}

/// The table's record of the cell being edited: the note editor rewrites it when Tab, Return or an arrow key goes on
/// to another cell.
const OdString kCellRecord = "PE_TBL";

void writeCellRecord(OdDbTable& table, int row, int column, bool recursive)
{
    table.database()->newRegApp(kCellRecord);
    table.setXData(OdResBufBuilder()
                       .add(OdResBuf::kDxfRegAppName, kCellRecord)
                       .add(OdResBuf::kDxfXdAsciiString, OdString("CurrentRow"))
                       .add(OdResBuf::kDxfXdInteger32, row)
                       .add(OdResBuf::kDxfXdAsciiString, OdString("CurrentCol"))
                       .add(OdResBuf::kDxfXdInteger32, column)
                       .add(OdResBuf::kDxfXdAsciiString, OdString("Recursive"))
                       .add(OdResBuf::kDxfXdInteger32, recursive ? 1 : 0)
                       .first());
}

/// The cell that the record names; none without a record or when it names no cell of the table.
std::optional<std::pair<int, int>> recordedCell(const OdDbTable& table)
{
    const OdResBufPtr record = table.xData(kCellRecord);
    std::optional<int> row;
    std::optional<int> column;
    for (OdResBufPtr item = record ? record->next() : nullptr; item && item->next(); item = item->next()) {
        if (item->restype() != OdResBuf::kDxfXdAsciiString || item->next()->restype() != OdResBuf::kDxfXdInteger32)
            continue;
        if (item->getString() == "CurrentRow")
            row = item->next()->getInt32();
        else if (item->getString() == "CurrentCol")
            column = item->next()->getInt32();
    }
    if (!row || !column || *row < 0 || *row >= table.numRows() || *column < 0 || *column >= table.numColumns())
        return std::nullopt;
    return std::pair(*row, *column);
}

/// Edits the text of one cell in the note editor; the editor's result.
int editOneCell(CLuCommandContext& context, const OdDbObjectId& tableId, int row, int column, bool recursive)
{
    // The editor of the table knows the cell edited and keeps the copy that a cancel goes back to.
    const OdSmartPtr<CLuTableEditor> editor =
        CLuTableEditTracker::GetEditor(context.GetDocument(), tableId, {row, column, row, column}, true);
    writeCellRecord(*tableId.openAs<OdDbTable>(OdDb::kForWrite), row, column, recursive);

    const OdDbMTextPtr text = OdDbMText::createObject();
    text->setDatabaseDefaults(context.GetDatabase());
    text->setXData(OdResBufBuilder()
                       .add(OdResBuf::kDxfRegAppName, kTableCellXData)
                       .add(OdResBuf::kDxfXdAsciiString, OdString("TableHandle"))
                       .add(OdResBuf::kDxfXdAsciiString, tableId.getHandle().ascii())
                       .add(OdResBuf::kDxfXdAsciiString, OdString("CurrentRow"))
                       .add(OdResBuf::kDxfXdInteger32, row)
                       .add(OdResBuf::kDxfXdAsciiString, OdString("CurrentCol"))
                       .add(OdResBuf::kDxfXdInteger32, column)
                       .add(OdResBuf::kDxfXdAsciiString, OdString("Recursive"))
                       .add(OdResBuf::kDxfXdInteger32, recursive ? 1 : 0)
                       .first());
    OdDbEntityPtr entity = text;
    const OdGePlane plane = context.GetDatabase()->GetWorkingPlane();
    return GetNoteEditor(&context, entity, CLuNoteEditorTracker::kTableCell, 0, {}, nullptr, &plane, false);
}

/// The table editor that a cell's edit asks for goes with the edit, unless the user was editing the table in the view
/// already: that editor asked for the edit and stays for the user's next keys. One left behind, unseen, would take the
/// letters of the next command typed for the cell's new text.
class CellEditorOfTheCommand {
public:
    CellEditorOfTheCommand(CLuDocument* document, const OdDbObjectId& table)
        : m_document(document), m_table(table), m_edited(editedInTheView(document, table))
    {}
    ~CellEditorOfTheCommand()
    {
        if (!m_edited)
            CLuTableEditTracker::RemoveEditor(m_document, m_table);
    }
    CellEditorOfTheCommand(const CellEditorOfTheCommand&) = delete;
    CellEditorOfTheCommand& operator=(const CellEditorOfTheCommand&) = delete;

private:
    static bool editedInTheView(CLuDocument* document, const OdDbObjectId& table)
    {
        const OdSmartPtr<CLuTableEditor> active = CLuTableEditTracker::GetEditor(document, {}, {}, false);
        return active && active->GetTableId() == table;
    }

    CLuDocument* m_document = nullptr;
    OdDbObjectId m_table;
    bool m_edited = false;
};

/// Edits the text of a cell in the note editor, typed in place or as the lines of a script, and goes on in the cells
/// that Tab, Return and the arrow keys lead to until the text is accepted or cancelled.
int editCellsFrom(CLuCommandContext& context, const OdDbObjectId& tableId, int row, int column)
{
    const CellEditorOfTheCommand editorOfTheEdit(context.GetDocument(), tableId);
    const OdDbTablePtr table = tableId.openAs<OdDbTable>();
    if (table->cellType(row, column) != OdDb::kTextCell || !table->isContentEditable(row, column)) {
        context.GetUserIO()->PrintMessage("The cell holds no text that may be edited.");
        return LuResult::kNormal;
    }
    for (bool recursive = false;; recursive = true) {
        const int result = editOneCell(context, tableId, row, column, recursive);
        if (result != OdResBuf::kRtPoint3d)
            return result == LuResult::kNormal ? LuResult::kNormal : LuResult::kCancel;
        const std::optional<std::pair<int, int>> next = recordedCell(*tableId.openAs<OdDbTable>());
        if (!next)
            return LuResult::kNormal;
        std::tie(row, column) = *next;
    }
}

/// Edits the text of the cell at a point in the note editor, as a table's first cell is edited when it is made.
int editTableCell(CLuCommandContext& context)
{
    const std::optional<CellAtPoint> found = askCell(context);
    if (!found)
        return LuResult::kNormal;
    return editCellsFrom(context, found->table, found->cell.m_topRow, found->cell.m_leftColumn);
}

/// A table of empty cells in the current table style, its first row at the point, along the user's x axis: the rows
/// asked for are its data rows, beneath the title and header rows that the style has. Closed when it is returned, so
/// that the drawing has heard of it.
OdDbObjectId appendTable(CLuDatabase& database, int columns, int dataRows, const OdGePoint3d& point)
{
    // Without a style the table would have the sizes of an empty table in inches, whatever the drawing's units.
    if (!database.get(OdVar::CTABLESTYLE).openAs<OdDbTableStyle>() && OdDbTableStyle::drawingHasNone(database))
        OdDbTableStyle::addStandard(database);
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setDatabaseDefaults(&database);
    table->transformBy(database.GetUserToWorld());
    table->setPosition(point);
    // The style's title and header rows come first, as the style has them.
    const OdDbTableStylePtr style = table->tableStyle().openAs<OdDbTableStyle>();
    const int titleAndHeader = !style ? 2 : int(!style->isTitleSuppressed()) + int(!style->isHeaderSuppressed());
    table->setSize(titleAndHeader + dataRows, columns);
    const double textHeight = style ? style->cellStyle(OdDb::kDataRow).textHeight : table->textHeight(0, 0);
    for (int column = 0; column < columns; ++column)
        table->setColumnWidth(column, kColumnWidthInTextHeights * textHeight);
    // A title spans the table.
    if (table->rowType(0) == OdDb::kTitleRow && columns > 1)
        table->mergeCells(0, 0, 0, columns - 1);
    return database.AppendToActiveBlock(table);
}

/// Makes a table and edits its first cell at once.
int placeTable(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const int columns = askCount(io, "Enter number of columns", 5);
    const int dataRows = askCount(io, "Enter number of data rows", 1);
    const OdGePoint3d point = askPoint(io, "Specify insertion point");
    // Until the table is closed, the table editing knows nothing of it, and no cell of it could be picked for a
    // formula typed into its cells.
    const OdDbObjectId made = appendTable(*context.GetDatabase(), columns, dataRows, point);
    // The title, or the first cell, takes the keys at once, and Tab goes on from cell to cell. The table stays when
    // its text is given up.
    editCellsFrom(context, made, 0, 0);
    return LuResult::kNormal;
}

/// Edits the text of a cell as a double click on it does: through the table editor, which puts the cell back when
/// the edit is cancelled.
int editTable(CLuCommandContext& context)
{
    const std::optional<CellAtPoint> found = askCell(context);
    if (!found)
        return LuResult::kNormal;
    CLuDocument* const document = context.GetDocument();
    const OdSmartPtr<CLuTableEditor> editor =
        CLuTableEditTracker::GetEditor(document, found->table, found->cell, false);
    if (!editor)
        return LuResult::kNormal;
    const int result = editor->openCellForEditing(false);
    CLuTableEditTracker::RemoveEditor(document, found->table);
    return result == LuResult::kNormal ? LuResult::kNormal : LuResult::kCancel;
}

const CommandGroup
    group("Draw",
          {
              {"TABLE", "Table", "Makes a table of empty cells in the current table style", placeTable},
              {"TABLEDIT", "Edit Table Cell", "Edits the text of a table cell", editTable},
              {"EDITTABLE", "", "Edits the text of the table cell at a point in the note editor", editTableCell},
          });

} // namespace
} // namespace workbench
