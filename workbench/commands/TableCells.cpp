/*
 * Gives the cells of the table being edited a formula, a data type or locks. The option prompt
 * leads to one helper for each kind of change, and the helpers take the table and its cell range
 * from the current CLuTableEditSelection instead of asking for them. They ask their questions
 * first and open the table for write only when the answers are in, so no prompt runs while this
 * code holds the table open. Formula and lock changes end the command, whereas data types return
 * to the option prompt.
 */
#include "kernel/documents/LuDatabase.h"
#include "tables/LuTableEditor.h"
#include "tables/LuTableUtils.h"
#include "tables/ui/LuTableEditSelection.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

using Utils = CLuTableUtils;

/// The data types as their keywords name them, in the order of CLuTableUtils::CellDataType.
CLuKeywordArray dataTypeKeywords()
{
    // The position in this list is cast to CellDataType by changeDataTypes. A type added or moved
    // here has to match the enumeration, and eXit has to stay behind the last type.
    CLuKeywordArray keywords;
    keywords.push_back("_Angle", "Angle");
    keywords.push_back("_Currency", "Currency");
    keywords.push_back("_Date", "Date");
    keywords.push_back("_decimalnumber", "decimalNumber");
    keywords.push_back("_General", "General");
    keywords.push_back("_Note", "Note");
    keywords.push_back("_Percentage", "Percentage");
    keywords.push_back("_point", "pOint");
    keywords.push_back("_wholenumber", "Wholenumber");
    keywords.push_back("_eXit", "eXit");
    return keywords;
}

/// The table edited interactively and its cells, opened for write; null, with a message, when there are none.
OdDbTablePtr editedTable(CLuUserIO& io, CLuCellRange& range)
{
    // Null when no table is being edited; range is then left as the caller had it.
    const auto selection = CLuTableEditSelection::Current();
    if (!selection) {
        io.PrintMessage("\nNo table is being edited.");
        return nullptr;
    }
    // Set before the table is opened, so the range is filled in even when null is returned for a
    // table that cannot be written.
    range = selection->range;
    const OdDbTablePtr table = selection->table.openAs<OdDbTable>(OdDb::kForWrite);
    if (!table)
        io.PrintMessage("\nThe table cannot be changed: it is on a locked layer.");
    return table;
}

/// Asks for data types in turn, each given to the cells, until eXit.
void changeDataTypes(CLuUserIO& io)
{
    const CLuKeywordArray keywords = dataTypeKeywords();
    // Selection and table are fetched anew in each pass, so a table is open for write only while
    // its cells are being changed.
    for (;;) {
        io.SetKeywords(0, keywords);
        CLuString chosen;
        unlessCancelled(io.GetKeyword(io.FormatKeywordPrompt("eXit"), "_eXit", &chosen));
        int type = 0;
        // Ends at the matching position, or at keywords.size() when no global name matches.
        while (type < keywords.size() && keywords[type].global.compare(chosen, Qt::CaseInsensitive) != 0)
            ++type;
        // Positions past the last data type mean eXit or no match, and both finish the prompt.
        if (type >= Utils::kWholeNumber + 1)
            return;
        CLuCellRange range;
        const OdDbTablePtr table = editedTable(io, range);
        if (!table)
            return;
        QVector<CLuCellRange> cells;
        // Splits the selected range into the cells to be changed.
        Utils::GetSelectedCells(table, range, cells);
        Utils::setDatatype(table, cells, Utils::CellDataType(type));
    }
}

/// Locks or unlocks the content, the format or both of the cells.
void changeLocks(CLuUserIO& io, int lockBits)
{
    io.SetKeywords(0, {"Locked", "Unlocked"});
    CLuString chosen;
    unlessCancelled(io.GetKeyword(io.FormatKeywordPrompt("Locked"), "_Locked", &chosen));
    CLuCellRange range;
    const OdDbTablePtr table = editedTable(io, range);
    if (!table)
        return;
    // Unlocking frees both, as the "Unlocked" entry of the menus means; locking sets only what was named.
    const int locks = OdDb::kCellStateContentLocked | OdDb::kCellStateFormatLocked;
    // Any answer but Locked leaves no lock bit to set.
    const int set = chosen == "_Locked" ? lockBits : 0;
    QVector<CLuCellRange> cells;
    Utils::GetSelectedCells(table, range, cells);
    for (const CLuCellRange& cell : cells) {
        const int state = table->cellState(cell.m_topRow, cell.m_leftColumn);
        // Both lock bits are cleared before the named ones are set, and the other state bits
        // survive. A cell with both locks that is given only the content lock therefore loses its
        // format lock.
        table->setCellState(cell.m_topRow, cell.m_leftColumn, (state & ~locks) | set);
    }
}

// Takes zero-based indices, while names count from one: row 2, column 1 becomes B3.
CLuString cellName(int row, int column)
{
    CLuString letters;
    CLuTableEditor::CalcColTextFromColNo(column + 1, letters);
    return letters + QString::number(row + 1);
}

/// The name of the cell under a point of the table; empty when it lies in none.
CLuString pickCell(CLuUserIO& io, OdDbObjectId table, const CLuString& prompt, const OdGePoint3d* base = nullptr)
{
    OdGePoint3d point = askPoint(io, prompt, base);
    // Starting at -1 lets a point outside the cells be told from row 0, as long as the lookup
    // leaves the row negative.
    int row = -1;
    int column = -1;
    Utils::getCellIndexFromPoint(table, point, row, column);
    return row < 0 ? CLuString() : cellName(row, column);
}

/// Writes a formula into the first of the cells: a function of a range of cells, a cell, or a typed equation.
void writeFormula(CLuUserIO& io)
{
    CLuKeywordArray kinds;
    kinds.push_back("_Sum", "Sum");
    kinds.push_back("_Average", "Average");
    kinds.push_back("_count", "Count");
    kinds.push_back("_cell", "cEll");
    kinds.push_back("_Equation", "eQuation");
    io.SetKeywords(0, kinds);
    CLuString kind;
    unlessCancelled(io.GetKeyword(io.FormatKeywordPrompt("Sum"), "_Sum", &kind));

    // Only the table's id is needed for picking cells; the table itself is opened after the
    // formula text is complete.
    const auto selection = CLuTableEditSelection::Current();
    if (!selection) {
        io.PrintMessage("\nNo table is being edited.");
        return;
    }
    const OdDbObjectId tableId = selection->table;
    CLuString formula;
    if (kind == "_Equation") {
        // The leading equals sign is optional when typing: A1+B2 and =A1+B2 give the same formula.
        formula = askText(io, "Enter an equation");
        if (!formula.startsWith('='))
            formula.prepend('=');
    } else if (kind == "_cell") {
        const CLuString cell = pickCell(io, tableId, "Select a table cell");
        if (cell.isEmpty()) {
            io.PrintMessage("\nThat point lies in no cell of the table.");
            return;
        }
        formula = "=" + cell;
    } else {
        // Both corners are asked for before either is checked, so a miss at the first is reported
        // after the second pick.
        const CLuString first = pickCell(io, tableId, "Select the first corner of the cells");
        const CLuString second = pickCell(io, tableId, "Select the opposite corner");
        if (first.isEmpty() || second.isEmpty()) {
            io.PrintMessage("\nThat point lies in no cell of the table.");
            return;
        }
        const char* function = kind == "_Sum" ? "Sum" : kind == "_Average" ? "Average" : "Count";
        // Sum with corners at row 0, column 0 and row 2, column 1 gives =Sum(A1:B3).
        formula = QString("=%1(%2:%3)").arg(function, first, second);
    }

    // The target is the selection's range as it stands now, after the picks, and its top left cell
    // alone receives the formula.
    CLuCellRange range;
    const OdDbTablePtr table = editedTable(io, range);
    if (!table)
        return;
    // A content lock made by this same command is respected here, so the cell must be unlocked
    // before it can take a formula.
    if (!table->isContentEditable(range.m_topRow, range.m_leftColumn)) {
        io.PrintMessage("\nCannot edit a data locked cell.");
        return;
    }
    if (!Utils::SetFormula(table, range.m_topRow, range.m_leftColumn, formula, nullptr))
        io.PrintMessage(QString("\n\"%1\" is no formula.").arg(formula.EncodeHTML()));
}

int editTableCells(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    // Only Datatype comes round again, once its own prompt has been left.
    for (;;) {
        CLuKeywordArray options;
        options.push_back("_Formula", "Formula");
        options.push_back("_Datatype", "Datatype");
        options.push_back("_Content", "Content lock");
        options.push_back("_fOrmat", "fOrmat lock");
        options.push_back("_coNtentandformat", "coNtent and format lock");
        options.push_back("_eXit", "eXit");
        io.SetKeywords(0, options);
        CLuString option;
        unlessCancelled(io.GetKeyword(io.FormatKeywordPrompt("eXit"), "_eXit", &option));
        if (option == "_Formula") {
            writeFormula(io);
            return LuResult::kNormal;
        }
        if (option == "_Content" || option == "_fOrmat" || option == "_coNtentandformat") {
            const int bits = option == "_Content"  ? OdDb::kCellStateContentLocked
                             : option == "_fOrmat" ? OdDb::kCellStateFormatLocked
                                                   : OdDb::kCellStateContentLocked | OdDb::kCellStateFormatLocked;
            changeLocks(io, bits);
            return LuResult::kNormal;
        }
        // Covers eXit, which is also what Enter gives.
        if (option != "_Datatype")
            return LuResult::kNormal;
        changeDataTypes(io);
    }
}

const CommandGroup group("Draw", {
                                     {"EDITTABLECELL", "",
                                      "Gives the cells of the table being edited a formula, a data type or locks",
                                      editTableCells},
                                 });

} // namespace
} // namespace workbench
