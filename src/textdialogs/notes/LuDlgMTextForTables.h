#pragma once

#include "sdk/database/values/OdCmColor.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "textdialogs/notes/LuDlgMText.h"

class QTextCursor;
class QTextDocument;

/// The note dialog put to work on the cells of one table: it stores the text being edited into the current cell,
/// makes a neighbouring cell current and loads that cell's text, so that the user walks through the table with Tab,
/// Return and the arrow keys; Tab in the last cell appends a row.
///
/// The in-place note editor uses it without showing it, to store a cell's text and, with the code 0xFFFF, to append a
/// row. The dialog holds no open table: each operation opens the table by its id and closes it again. The MText it
/// edits is the base's; loading a cell sets its contents, style, width, height, colour, layer and attachment, never
/// its place.
class CLuDlgMTextForTables : public CLuDlgMText {
    Q_OBJECT

public:
    /// The code that stores the text and ends, and the one that stores it and appends a row.
    static constexpr int kStoreAndFinish = 1;
    static constexpr int kStoreAndAppendRow = 0xFFFF;

    /// The low 31 bits of `rowCountAndFlow` are the number of rows; bit 31 marks rows that run from bottom to top.
    /// The table style and colour are accepted and not used.
    CLuDlgMTextForTables(const OdSmartPtr<CLuDocument>& document, CLuUserIO* userIO, const OdSmartPtr<OdDbMText>& mtext,
                         OdDbObjectId tableId, OdDbObjectId tableStyleId, int row, int col, int rowCountAndFlow,
                         int colCount, OdCmColor color, QWidget* parent);
    ~CLuDlgMTextForTables() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    int GetHelpId() const override { return kHelpId; }

    /// Stores the text into the current cell and makes another current, by a Qt key or by one of the two codes. False,
    /// storing and moving nothing, when the table cannot be changed.
    bool modifyTableFromKey(int code);
    /// Gives the text a contrasting background where its true colour would hardly be seen on the present one.
    void keepTextVisible();
    /// The paragraph of the cursor, counted from 1; one more than the paragraphs for a cursor of another document.
    int getCursorLine(const QTextCursor& cursor, const QTextDocument* document) const;

    /// Fills the MText, which must be writable, from a cell: its value as it is edited (or "=" and its formula), and
    /// the text style, width, text height, colour, layer and attachment that fit the cell.
    static void initCellText(OdDbObjectId tableId, int row, int col, OdSmartPtr<OdDbMText> mtext);
    /// Loads the current cell into the MText, the text box and the colour and style boxes.
    void setCellTextValues();
    /// Stores the MText into a cell of the table, which is open for write: as a formula, as a value typed for the
    /// cell's data type while the table editor edits the table, or as text; then the cell takes the text's style.
    void addTableText(OdSmartPtr<OdDbTable> table, OdSmartPtr<OdDbMText> mtext, int row, int col, int = 0);

    /// The current row is past the last one: nothing is to be stored.
    bool m_bPastLastRow = false;

public slots:
    void onCursorPositionChanged();
    /// Stores the current cell and ends, so that what was typed into it is not lost.
    void saveAndClose() override;

protected:
    /// The cell whose text is in the note and the text box.
    std::int32_t m_nRow = 0;
    std::int32_t m_nCol = 0;
    /// As the caller gave them; one more row for each appended.
    std::int32_t m_nRowCount = 0;
    std::int32_t m_nColCount = 0;
    /// False for rows that run from bottom to top, where Up and Down swap their moves.
    bool m_bTopToBottom = true;
    OdDbObjectId m_tableId;

private:
    static constexpr std::int32_t kHelpId = 1254;

    /// Where a move goes, and whether it ends the dialog.
    enum class Move { kStay, kMoved, kEnded };

    Move moveRight(const OdDbTable& table);
    Move moveLeft(const OdDbTable& table, bool backtab);
    Move moveDown(const OdDbTable& table, bool ends);
    Move moveUp(const OdDbTable& table);
    Move moveDownByArrow(const OdDbTable& table);
    Move appendRow(OdDbTable& table);
    /// Writes the text box into the MText and moves by the code; false, the text shown as it was, when either is
    /// refused.
    bool storeAndMove(int code);
    /// Stores the cell as a typed value through the table editor; false when the user gave it up.
    bool storeTypedValue(OdDbTable& table, OdDbMText& mtext, int row, int col, const QString& text);
    /// Stores a formula field that is the note's whole text as the cell's formula, so that the cell follows the
    /// cells it reads; false, the cell as it was, for any other text.
    static bool storeSoleFormulaField(OdDbTable& table, const OdDbMText& mtext, int row, int col);
    void formatCell(OdDbTable& table, const OdDbMText& mtext, int row, int col, bool empty, bool hadFormula);
    void endWith(int result);
};
