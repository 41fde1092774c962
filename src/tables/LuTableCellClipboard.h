#pragma once

#include "kernel/core/LuString.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "tables/LuCellRange.h"

class QMimeData;

/// Copy and paste of table cells through the system clipboard.
///
/// A copy writes the copied cells as a table of their own into a temporary drawing and puts that drawing's address on
/// the clipboard with the record that programs taking drawing fragments read. A paste takes its cells from such a
/// drawing, else from a spreadsheet's or web page's table, else from plain text, and writes them into a table as one
/// transaction: any refusal, by a lock, a merged block or the user, leaves the table exactly as it was. Messages go
/// to the user as the table editor's. The table editor's clipboard members are thin calls of these.
class CLuTableCellClipboard {
public:
    /// The editor's own clipboard format, and the one under which other programs look for the record.
    static constexpr const char* kEditorFormat = "LU_TABLE_EDITOR";
    static constexpr const char* kRecordFormat = "AutoCad.r18";

    /// Copies the cells of the table to the clipboard. False, the clipboard as it was, when the temporary drawing
    /// cannot be written.
    static bool copy(CLuDatabase* drawing, OdDbObjectId table, const CLuCellRange& cells, bool cut);

    /// Pastes what the clipboard holds into the table at the cells, as the undo step "PASTE CELLS". False, with no
    /// step left behind, when nothing was pasted: on a locked layer, for cells that are no range, or when a lock, the
    /// user or the copied cells refused the paste.
    static bool paste(CLuDatabase* drawing, OdDbObjectId table, const CLuCellRange& cells, const QMimeData* clipboard);

    /// Writes the text into every cell of the range, in the table open for write: as a formula where it is one.
    /// False, at the first refusal, for a locked cell or when the user keeps a cell's contents.
    static bool pasteText(OdSmartPtr<OdDbTable> table, const CLuCellRange& cells, const CLuString& text);
    /// Whether a paste may write into the cell; asks the user once a paste, `asked` being its flag.
    static bool replaceCellContent(OdSmartPtr<OdDbTable> table, int row, int column, bool& asked);
    /// An information message; an empty title is the application's name.
    static void showMessage(const CLuString& text, const CLuString& title);
};
