/*
 * Keystrokes in the text box become moves through a table: the event filter picks a code,
 * storeAndMove writes the text box into the note, and modifyTableFromKey stores the note in the
 * current cell, moves and loads the next cell. The move methods change only the current row and
 * column, or append a row, and report whether the dialog ends. The cell must be stored before the
 * move, because storing and moving read the same position. Merged cells are crossed as one block.
 */
#include "textdialogs/notes/LuDlgMTextForTables.h"

#include "ui_LuDlgMText.h"

#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "notes/dialogs/LuMTextParser.h"
#include "sdk/runtime/OdError.h"

#include <QKeyEvent>
#include <QTextBlock>

namespace {

// Bit 31 is the sign bit of a 32-bit int, so the packed count is cast to unsigned before it is
// masked or tested.
constexpr std::uint32_t kBottomToTopFlag = 0x80000000u;
/// Colours nearer than this in each of red, green and blue hardly show on each other.
constexpr int kVisibleDifference = 50;

// The bounds are inclusive, and an unmerged cell gives a range of one cell, so the move methods
// need no separate case for merged cells.
OdCellRange blockOf(const OdDbTable& table, int row, int col)
{
    OdCellRange block;
    if (!table.isMergedCell(row, col, &block))
        return {row, col, row, col};
    return block;
}

} // namespace

// The packed argument is split in the initializers: 0x80000005 gives 5 rows and m_bTopToBottom
// false.
CLuDlgMTextForTables::CLuDlgMTextForTables(const OdSmartPtr<CLuDocument>& document, CLuUserIO* userIO,
                                           const OdSmartPtr<OdDbMText>& mtext, OdDbObjectId tableId, OdDbObjectId,
                                           int row, int col, int rowCountAndFlow, int colCount, OdCmColor,
                                           QWidget* parent)
    : CLuDlgMText(document, userIO, mtext, kHelpId, parent, true), m_nRow(row), m_nCol(col),
      m_nRowCount(static_cast<std::int32_t>(static_cast<std::uint32_t>(rowCountAndFlow) & ~kBottomToTopFlag)),
      m_nColCount(colCount), m_bTopToBottom((static_cast<std::uint32_t>(rowCountAndFlow) & kBottomToTopFlag) == 0),
      m_tableId(tableId)
{
    m_ui->colorComboBox->setColor(mtext->color(), mtext->layerId());
    textColor();
    keepTextVisible();
    m_ui->btnNumberedList->setEnabled(false);
    m_ui->btnLowercaseAlphaList->setEnabled(false);
    m_ui->btnUppercaseAlphaList->setEnabled(false);
    // Rows count from 0, so with 5 rows a start at row 5 is already past the end; saveAndClose
    // then leaves the table alone.
    m_bPastLastRow = m_nRow >= m_nRowCount;
    connect(m_ui->textEdit, &QTextEdit::cursorPositionChanged, this, &CLuDlgMTextForTables::onCursorPositionChanged);
}

CLuDlgMTextForTables::~CLuDlgMTextForTables() = default;

// Keys

bool CLuDlgMTextForTables::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return CLuDlgMText::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const QTextCursor cursor = m_ui->textEdit->textCursor();
    const bool firstCell = m_nRow == 0 && m_nCol == 0;
    const bool lastRow = m_nRow == m_nRowCount - 1;
    const bool lastCell = lastRow && m_nCol == m_nColCount - 1;

    // Zero means that the key is not a move and goes on to the base class's filter.
    int move = 0;
    switch (key) {
    case Qt::Key_Tab:
        move = lastCell ? kStoreAndAppendRow : Qt::Key_Tab;
        break;
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        move = key;
        break;
    case Qt::Key_Left:
        // Left leaves the cell only from the start of the cursor's paragraph, and never from the
        // first cell; otherwise the key is left to ordinary editing.
        if (cursor.position() == cursor.block().position() && !firstCell)
            move = Qt::Key_Left;
        break;
    case Qt::Key_Right:
        // The offset in the paragraph is measured against the whole text, so only a text of one paragraph is left.
        if (cursor.position() - cursor.block().position() == m_ui->textEdit->toPlainText().size() && !lastCell)
            move = Qt::Key_Right;
        break;
    case Qt::Key_Up:
        // Where rows run from bottom to top, the row above on screen has the higher index. With 4
        // such rows, Up in row 1 sends the code of Key_Down and lands in row 2; in row 3 the key
        // is not a move.
        if (m_bTopToBottom ? m_nRow > 0 : !lastRow)
            move = m_bTopToBottom ? Qt::Key_Up : Qt::Key_Down;
        break;
    case Qt::Key_Down:
        if (m_bTopToBottom ? !lastRow : m_nRow > 0)
            move = m_bTopToBottom ? Qt::Key_Down : Qt::Key_Up;
        break;
    default:
        break;
    }
    if (move == 0)
        return CLuDlgMText::eventFilter(watched, event);
    // A text that the user would not have cut stays in its cell, so that nothing typed is lost.
    storeAndMove(move);
    return true;
}

bool CLuDlgMTextForTables::storeAndMove(int code)
{
    // Writing brings a modified text to scale 1; only then is there a scale to give back.
    const bool rescaled = m_ui->textEdit->document()->isModified();
    // The note has to be written first, since modifyTableFromKey stores the note and not the text
    // box.
    if (!writeBack())
        return false;
    if (modifyTableFromKey(code))
        return true;
    // Nothing was stored: the text shows at the dialog's scale again, so that the next try scales it once only.
    if (rescaled)
        rescaleText(1.0, m_dScaleFactor);
    return false;
}

// Moving between cells

CLuDlgMTextForTables::Move CLuDlgMTextForTables::moveRight(const OdDbTable& table)
{
    // The step starts from the far corner of a merged block. From a block over rows 0 to 1 and
    // columns 0 to 1 of a three-column table, it goes to row 1, column 2.
    const OdCellRange block = blockOf(table, m_nRow, m_nCol);
    int row = block.bottomRow;
    int col = block.rightColumn;
    if (col < m_nColCount - 1) {
        ++col;
    } else if (row < m_nRowCount - 1) {
        ++row;
        col = 0;
    } else {
        return Move::kStay;
    }
    m_nRow = row;
    m_nCol = col;
    return Move::kMoved;
}

CLuDlgMTextForTables::Move CLuDlgMTextForTables::moveLeft(const OdDbTable& table, bool backtab)
{
    if (m_nCol > 0) {
        --m_nCol;
    } else if (m_nRow > 0) {
        --m_nRow;
        m_nCol = m_nColCount - 1;
    } else if (backtab) {
        return Move::kEnded;
    } else {
        return Move::kStay;
    }
    // A step into a merged block ends at its top left cell: from row 2, column 2 into a block over
    // rows 1 to 2 and columns 0 to 1, the current cell becomes row 1, column 0.
    const OdCellRange block = blockOf(table, m_nRow, m_nCol);
    m_nRow = block.topRow;
    m_nCol = block.leftColumn;
    return Move::kMoved;
}

CLuDlgMTextForTables::Move CLuDlgMTextForTables::moveDown(const OdDbTable& table, bool ends)
{
    m_nRow = blockOf(table, m_nRow, m_nCol).bottomRow + 1;
    // This is settled before the next blockOf call, so that the table is not asked about a row it
    // does not have. Return in the last row therefore ends the dialog.
    m_bPastLastRow = m_nRow >= m_nRowCount;
    if (ends || m_bPastLastRow)
        return Move::kEnded;
    m_nCol = blockOf(table, m_nRow, m_nCol).leftColumn;
    return Move::kMoved;
}

CLuDlgMTextForTables::Move CLuDlgMTextForTables::moveDownByArrow(const OdDbTable& table)
{
    // Unlike moveDown, this does not end the dialog: in the last row the position stays, and the
    // caller loads the same cell again.
    const int row = blockOf(table, m_nRow, m_nCol).bottomRow;
    if (row < m_nRowCount - 1) {
        m_nRow = row + 1;
        m_nCol = blockOf(table, m_nRow, m_nCol).leftColumn;
    }
    return Move::kMoved;
}

CLuDlgMTextForTables::Move CLuDlgMTextForTables::moveUp(const OdDbTable& table)
{
    if (m_nRow == 0)
        return Move::kMoved;
    --m_nRow;
    const OdCellRange block = blockOf(table, m_nRow, m_nCol);
    m_nRow = block.topRow;
    m_nCol = block.leftColumn;
    return Move::kMoved;
}

CLuDlgMTextForTables::Move CLuDlgMTextForTables::appendRow(OdDbTable& table)
{
    // The new row takes the height of the row just stored, so it is read before m_nRow changes.
    // With 4 rows, the new one gets index 4 and the count becomes 5, which keeps the filter's
    // last-row tests right.
    const double height = table.rowHeight(m_nRow);
    const int appendedAt = m_nRowCount;
    m_nRow = appendedAt;
    m_nCol = 0;
    ++m_nRowCount;
    table.insertRows(appendedAt, height, 1);
    return Move::kMoved;
}

void CLuDlgMTextForTables::endWith(int result)
{
    done(result);
    CLuMTextParser::destroyInstance();
}

bool CLuDlgMTextForTables::modifyTableFromKey(int code)
{
    OdDbTablePtr table;
    try {
        table = OdDbTable::cast(m_tableId.openObject(OdDb::kForWrite));
    } catch (const OdError&) {
        // A table on a locked layer is refused below, with the same message.
    }
    if (!table) {
        // Neither stored nor moved: the text stays in the current cell, where the user can still take it.
        CLuMessageBox::warning(this, tr("Edit Note"), tr("The table cannot be changed: its layer may be locked."));
        return false;
    }

    Move move = Move::kStay;
    bool moves = true;
    // Qt's values for these keys lie above 0xFFFF, so neither of the two store codes can be
    // mistaken for a key.
    switch (code) {
    case Qt::Key_Tab:
    case Qt::Key_Right:
        addTableText(table, m_pMText, m_nRow, m_nCol);
        move = moveRight(*table);
        break;
    case Qt::Key_Backtab:
    case Qt::Key_Left:
        addTableText(table, m_pMText, m_nRow, m_nCol);
        move = moveLeft(*table, code == Qt::Key_Backtab);
        if (move == Move::kEnded) {
            // Shift+Tab before the first cell leaves the table as it now is, without a new block.
            endWith(QDialog::Accepted);
            return true;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case kStoreAndFinish:
        addTableText(table, m_pMText, m_nRow, m_nCol);
        move = moveDown(*table, code == kStoreAndFinish);
        break;
    case Qt::Key_Up:
        addTableText(table, m_pMText, m_nRow, m_nCol);
        move = moveUp(*table);
        break;
    case Qt::Key_Down:
        addTableText(table, m_pMText, m_nRow, m_nCol);
        move = moveDownByArrow(*table);
        break;
    case kStoreAndAppendRow:
        addTableText(table, m_pMText, m_nRow, m_nCol);
        move = appendRow(*table);
        break;
    default:
        // An unknown code stores nothing and loads no cell, yet the result is still true.
        moves = false;
        break;
    }
    if (moves && move == Move::kEnded) {
        endWith(QDialog::Accepted);
    } else if (moves) {
        // kStay comes here as well as kMoved, so a move with nowhere to go reloads the cell from
        // what was just stored.
        if (!m_pMText->isWriteEnabled())
            m_pMText->upgradeOpen();
        // initCellText returns early when it cannot open the table; emptying the note first keeps
        // the stored cell's text from being shown as the next cell's.
        m_pMText->setContents(OdString());
        setCellTextValues();
    }
    table->recomputeTableBlock(true);
    return true;
}

void CLuDlgMTextForTables::saveAndClose()
{
    // The text of a cell past the last row has nowhere to go.
    if (m_bPastLastRow) {
        CLuDlgMText::saveAndClose();
        return;
    }
    // If the store is refused, nothing calls endWith, and the dialog stays open with the text in
    // it.
    storeAndMove(kStoreAndFinish);
}

// Display

void CLuDlgMTextForTables::onCursorPositionChanged()
{
    keepTextVisible();
}

void CLuDlgMTextForTables::keepTextVisible()
{
    const OdCmColor color = m_ui->colorComboBox->getColor();
    if (!color.isByColor())
        return;
    const QColor ground = m_ui->textEdit->textBackgroundColor();
    const auto near = [](int a, int b) { return std::abs(a - b) < kVisibleDifference; };
    // All three channels must be close. Text of 200, 30, 30 on 220, 40, 45 differs by 20, 10 and
    // 15, so the background becomes 35, 215, 210; a difference of 50 in one channel is enough to
    // leave it.
    if (near(color.red(), ground.red()) && near(color.green(), ground.green()) && near(color.blue(), ground.blue()))
        m_ui->textEdit->setTextBackgroundColor(QColor(255 - ground.red(), 255 - ground.green(), 255 - ground.blue()));
}

// Text blocks are counted, so a paragraph that wraps over several lines on screen counts once.
int CLuDlgMTextForTables::getCursorLine(const QTextCursor& cursor, const QTextDocument* document) const
{
    int line = 1;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next(), ++line) {
        if (block == cursor.block())
            return line;
    }
    return line;
}
