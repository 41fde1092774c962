/*
 * Copies and pastes table cells through the system clipboard and checks the cells, merges,
 * messages and files that result. A copy writes the range to a drawing file and puts its URL on
 * the clipboard; a paste takes the clipboard's data, which tests also fill by hand with text,
 * HTML, spreadsheet XML or a damaged drawing. Tables live in the test's drawing and are passed
 * around by id. The fixture redirects the temporary folder, clears the clipboard afterwards and
 * collects the dialogs' messages, so a test must set its answer before the paste that asks.
 */
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/values/OdResBuf.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"
#include "tables/LuTableCellClipboard.h"
#include "tables/LuTableUtils.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gmock/gmock.h>

// Stands in the global namespace, outside the unnamed one below, because the test library finds it
// through the namespace of QString, which is the global one.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using testing::ElementsAre;
using Clipboard = CLuTableCellClipboard;

// These texts are compared whole with what the dialogs showed, so a change of wording in the
// program has to be made here too.
const QString kTooSmall = "Copied cell cannot be pasted into the specified target range because sufficient number of "
                          "rows and column are not available.";
const QString kLocked = "Data cannot be pasted into locked cells.";
const QString kMergedTooLarge = "Copied cell cannot be pasted into specified target range because target merged "
                                "cells range is greater than copied merged cells range.";
const QString kReplace = "Do you want to replace the contents of the destination cells?";

/// Tables of the drawing whose cells are named by their place: the cell B2 of a table holds "B2".
class TableCellClipboard : public DocumentTest {
protected:
    // The members are set up before the body runs, so the folder for copies is made and the old
    // TMPDIR is saved before the variable is changed.
    TableCellClipboard() : m_temporary(qgetenv("TMPDIR"))
    {
        QLocale::setDefault(QLocale::c());
        // The drawings that copies leave go with the test.
        qputenv("TMPDIR", m_copies.path().toUtf8());
    }
    ~TableCellClipboard() override
    {
        QGuiApplication::clipboard()->clear();
        QLocale::setDefault(QLocale::system());
        // An empty saved value stands for a variable that was not set, so it is removed again;
        // setting it to an empty text would leave it defined.
        if (m_temporary.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_temporary);
    }

    // Gives back the id and not the open table; tests open the table anew for each access. The
    // position set here is the one expected later as the copied drawing's base point.
    OdDbObjectId addTable(int rows, int columns, bool named = true)
    {
        const OdDbTablePtr table = OdDbTable::createObject();
        table->setDatabaseDefaults(database());
        table->setSize(rows, columns);
        table->setPosition(OdGePoint3d(10, 20, 0));
        if (named) {
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < columns; ++column)
                    table->setTextString(row, column, 0, nameOf(row, column));
            }
        }
        return database()->AppendToActiveBlock(table);
    }
    // Row 1, column 1 gives 'A' + 1 and 1 + 1, that is "B2". One letter is all it makes, so
    // columns have to stay below 26.
    static QString nameOf(int row, int column) { return QString(QChar('A' + column)) + QString::number(row + 1); }

    static QString text(OdDbObjectId table, int row, int column)
    {
        const OdDbTablePtr cells = table.openAs<OdDbTable>();
        if (cells->hasFormula(row, column))
            return "=" + cells->getFormula(row, column);
        return cells->textString(row, column);
    }
    // Goes row by row, so the range {3, 2, 4, 3} gives both cells of row 3 first and then those of
    // row 4.
    static std::vector<QString> texts(OdDbObjectId table, const CLuCellRange& range)
    {
        std::vector<QString> found;
        for (int row = range.m_topRow; row <= range.m_bottomRow; ++row) {
            for (int column = range.m_leftColumn; column <= range.m_rightColumn; ++column)
                found.push_back(text(table, row, column));
        }
        return found;
    }
    // The ranges come back as top, left, bottom, right, whereas mergeCells takes both rows first
    // and then both columns: mergeCells(4, 4, 3, 4) is reported as {4, 3, 4, 4}.
    static std::vector<OdCellRange> merges(OdDbObjectId table) { return table.openAs<OdDbTable>()->mergedRanges(); }

    void paste(OdDbObjectId table, const CLuCellRange& at)
    {
        Clipboard::paste(database(), table, at, QGuiApplication::clipboard()->mimeData());
    }
    // The last argument says whether the cells are cut, which these tests leave off. A failed
    // assertion here leaves just this helper; the calling test is marked as failed but runs on.
    void copy(OdDbObjectId table, const CLuCellRange& cells)
    {
        ASSERT_TRUE(Clipboard::copy(database(), table, cells, false));
    }

    /// The whole state of a table's cells.
    static std::vector<OdDbTable::Cell> cellsOf(OdDbObjectId table)
    {
        const OdDbTablePtr cells = table.openAs<OdDbTable>();
        std::vector<OdDbTable::Cell> all;
        for (int row = 0; row < cells->numRows(); ++row) {
            for (int column = 0; column < cells->numColumns(); ++column)
                all.push_back(cells->cell(row, column));
        }
        return all;
    }

    // Messages pile up over a whole test, so later expectations list the earlier ones again or
    // compare the count.
    DialogAnswers dialogs;

private:
    QTemporaryDir m_copies;
    QByteArray m_temporary;
};

TEST_F(TableCellClipboard, CopiesTheRangeAsATableOfItsOwnInADrawingThatTheClipboardNames)
{
    const OdDbObjectId table = addTable(5, 5);
    // A table that may not be changed may still be copied.
    table.openAs<OdDbTable>()->layerId().openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    copy(table, {1, 1, 2, 2});

    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    ASSERT_EQ(clipboard->urls().size(), 1);
    EXPECT_EQ(clipboard->data("AutoCad.r18").size(), 2168);
    EXPECT_EQ(clipboard->data("LU_TABLE_EDITOR"), clipboard->data("AutoCad.r18"));
    const QString path = clipboard->urls().first().toLocalFile();
    const OdSmartPtr<CLuDatabase> copied = CLuDatabase::LoadFile(path);
    // The drawing has been read by now, so its file can go.
    QFile::remove(path);
    const OdDbBlockTableRecordPtr model = copied->getModelSpaceId().openAs<OdDbBlockTableRecord>();
    const OdDbObjectIteratorPtr first = model->newIterator();
    ASSERT_FALSE(first->done());
    const OdDbTablePtr copy = first->objectId().openAs<OdDbTable>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->numRows(), 2);
    EXPECT_EQ(copy->numColumns(), 2);
    EXPECT_EQ(copy->textString(0, 0), "B2");
    EXPECT_EQ(copy->textString(1, 1), "C3");
    EXPECT_EQ(copied->get(OdVar::INSBASE), OdGePoint3d(10, 20, 0));

    std::map<QString, int> record;
    QString key;
    // The record is a run of names, each followed by its number, so a name is kept until the next
    // number arrives. Items of other types are passed over.
    for (const OdResBuf& item : OdResBufRange(copy->xData("PE_TABLE_CELLXDATA"))) {
        if (item.restype() == OdResBuf::kDxfXdAsciiString)
            key = item.getString();
        else if (item.restype() == OdResBuf::kDxfXdInteger32)
            record[key] = item.getInt32();
    }
    // Row and column are those of the copied range in its source table, and Cut is 0 because copy
    // was called with false.
    EXPECT_EQ(record, (std::map<QString, int>{{"CurrentRow", 1}, {"CurrentCol", 1}, {"Cut", 0}}));
}

/// Each copy writes a drawing that the clipboard names; a later copy takes the place of the one before, whose drawing
/// is removed rather than left in the temporary folder for good.
TEST_F(TableCellClipboard, RemovesTheDrawingOfTheCopyBeforeWhenCellsAreCopiedAgain)
{
    const OdDbObjectId table = addTable(3, 3);
    copy(table, {0, 0, 1, 1});
    const QString first = QGuiApplication::clipboard()->mimeData()->urls().first().toLocalFile();
    ASSERT_TRUE(QFileInfo::exists(first));
    copy(table, {1, 1, 2, 2});
    const QString second = QGuiApplication::clipboard()->mimeData()->urls().first().toLocalFile();
    EXPECT_NE(second, first);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(second)) << "the clipboard's drawing stays for a paste";
    // The second file is more than present: it loads, and its model space holds an object.
    EXPECT_EQ(CLuDatabase::LoadFile(second)->getModelSpaceId().openAs<OdDbBlockTableRecord>()->newIterator()->done(),
              false);
}

TEST_F(TableCellClipboard, PastesACopyFromItsTopLeftCellWithItsFormulasFollowingIt)
{
    const OdDbObjectId from = addTable(3, 3);
    // The formula starts in B2 and is pasted into B3. One row down and no column across turns A1
    // into A2, while $A$1 and the number 1.5 stay.
    from.openAs<OdDbTable>(OdDb::kForWrite)->setTextString(1, 1, 0, "=A1+$A$1+1.5");
    copy(from, {1, 1, 1, 2});
    const OdDbObjectId into = addTable(4, 4, false);

    paste(into, {2, 1, 9, 9});
    EXPECT_THAT(texts(into, {2, 0, 2, 3}), ElementsAre("", "=A2+$A$1+1.5", "C2", ""))
        << "only as many cells as were copied";
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // Two copied cells starting in column 3 would need a column 4, which a table of four columns
    // does not have; the cell that would fit stays empty as well.
    paste(into, {3, 3, 3, 3});
    EXPECT_THAT(dialogs.messages(), ElementsAre(kTooSmall));
    EXPECT_EQ(text(into, 3, 3), "");
    const auto before = cellsOf(into);
    paste(into, {-1, -1, -1, -1});
    EXPECT_EQ(cellsOf(into), before) << "no cells, no paste";
}

TEST_F(TableCellClipboard, RepeatsOneCopiedCellOverTheWholeRangeAndUnmergesItsBlocks)
{
    // Both blocks lie wholly inside the pasted range: rows 2 to 3 of columns 2 to 3, and columns 1
    // to 2 of row 1. Their cells have to come apart for all nine to take the copied text.
    const OdDbObjectId table = addTable(5, 5);
    table.openAs<OdDbTable>(OdDb::kForWrite)->mergeCells(2, 3, 2, 3);
    table.openAs<OdDbTable>(OdDb::kForWrite)->mergeCells(1, 1, 1, 2);
    copy(table, {0, 0, 0, 0});
    dialogs.press(QMessageBox::Yes);

    paste(table, {1, 1, 3, 3});
    EXPECT_THAT(texts(table, {1, 1, 3, 3}), testing::Each(QString("A1")));
    EXPECT_TRUE(merges(table).empty());
    EXPECT_THAT(dialogs.messages(), ElementsAre(kReplace)) << "asked once";
}

TEST_F(TableCellClipboard, MergesACopiedBlockOfSeveralRowsAgainWithEachCellInItsPlace)
{
    const OdDbObjectId table = addTable(6, 6);
    table.openAs<OdDbTable>(OdDb::kForWrite)->mergeCells(1, 2, 1, 2);
    copy(table, {1, 1, 2, 2});
    const OdDbObjectId into = addTable(6, 6, false);

    // One target cell is enough to place the copied block: its four cells land in rows 3 to 4 and
    // columns 2 to 3, and those hidden by the merge keep their texts too.
    paste(into, {3, 2, 3, 2});
    EXPECT_THAT(merges(into), ElementsAre(OdCellRange{3, 2, 4, 3}));
    EXPECT_THAT(texts(into, {3, 2, 4, 3}), ElementsAre("B2", "C2", "B3", "C3"));
}

TEST_F(TableCellClipboard, MergesACopiedBlockAgainAndRefusesATargetBlockThatReachesBeyondIt)
{
    const OdDbObjectId table = addTable(6, 6);
    table.openAs<OdDbTable>(OdDb::kForWrite)->mergeCells(0, 0, 0, 1);
    copy(table, {0, 0, 0, 1});
    const OdDbObjectId into = addTable(6, 6, false);

    paste(into, {4, 2, 4, 2});
    EXPECT_THAT(merges(into), ElementsAre(OdCellRange{4, 2, 4, 3}));
    EXPECT_EQ(text(into, 4, 2), "A1");
    EXPECT_EQ(text(into, 4, 3), "B1") << "the block carries both cells";
    EXPECT_EQ(text(into, 4, 1), "");

    const OdDbObjectId blocked = addTable(6, 6, false);
    // The paste would cover columns 2 to 3 of row 4, but this block runs on to column 4, so the
    // paste is refused as a whole.
    blocked.openAs<OdDbTable>(OdDb::kForWrite)->mergeCells(4, 4, 3, 4);
    const auto before = cellsOf(blocked);
    paste(blocked, {4, 2, 4, 2});
    EXPECT_THAT(dialogs.messages(), ElementsAre(kMergedTooLarge));
    EXPECT_EQ(cellsOf(blocked), before);
    EXPECT_THAT(merges(blocked), ElementsAre(OdCellRange{4, 3, 4, 4}));
    const OdDbObjectId above = addTable(6, 6, false);
    above.openAs<OdDbTable>(OdDb::kForWrite)->mergeCells(3, 4, 3, 3);
    paste(above, {4, 2, 4, 2});
    EXPECT_THAT(merges(above), ElementsAre(OdCellRange{3, 3, 4, 3})) << "a block reaching above the area";
    EXPECT_EQ(dialogs.messages().size(), 2);

    // Cells copied apart do not fill a merged block.
    copy(table, {1, 0, 1, 1});
    const OdDbObjectId merged = addTable(3, 3, false);
    merged.openAs<OdDbTable>(OdDb::kForWrite)->mergeCells(0, 1, 0, 1);
    // The two copied cells fill one row while the block covers two rows and two columns, so the
    // block is neither filled in part nor taken apart.
    paste(merged, {0, 0, 0, 0});
    EXPECT_THAT(dialogs.messages(), ElementsAre(kMergedTooLarge, kMergedTooLarge, kMergedTooLarge));
    EXPECT_THAT(merges(merged), ElementsAre(OdCellRange{0, 0, 1, 1}));
}

TEST_F(TableCellClipboard, LeavesEveryCellAsItWasWhenALaterCellIsLocked)
{
    const OdDbObjectId from = addTable(2, 3);
    copy(from, {0, 0, 1, 2});
    const OdDbObjectId into = addTable(2, 3, false);
    // The locked cell is the last in row order, so a paste that wrote cell by cell until it met
    // the lock would already have changed the five before it.
    into.openAs<OdDbTable>(OdDb::kForWrite)->setCellState(1, 2, OdDb::kCellStateContentLocked);
    const auto before = cellsOf(into);

    paste(into, {0, 0, 0, 0});
    EXPECT_THAT(dialogs.messages(), ElementsAre(kLocked));
    EXPECT_EQ(cellsOf(into), before);

    into.openAs<OdDbTable>(OdDb::kForWrite)->setCellState(1, 2, OdDb::kCellStateNone);
    const OdDbLayerTableRecordPtr layer =
        into.openAs<OdDbTable>()->layerId().openAs<OdDbLayerTableRecord>(OdDb::kForWrite);
    layer->setIsLocked(true);
    paste(into, {0, 0, 0, 0});
    EXPECT_THAT(dialogs.messages(), ElementsAre(kLocked)) << "a locked layer is passed over in silence";
    EXPECT_EQ(text(into, 0, 0), "");
}

TEST_F(TableCellClipboard, AsksBeforeTheFirstFilledCellAndKeepsEverythingOnNo)
{
    const OdDbObjectId table = addTable(2, 2, false);
    table.openAs<OdDbTable>(OdDb::kForWrite)->setTextString(1, 0, 0, "kept");
    // A plain text starting with an equals sign becomes a formula. It has no source cell to be
    // moved from, so each of the four cells later gets the same =A1+1.
    QGuiApplication::clipboard()->setText("=A1+1");
    dialogs.press(QMessageBox::No);

    paste(table, {0, 0, 1, 1});
    EXPECT_THAT(dialogs.messages(), ElementsAre(kReplace));
    // Row 0 comes before the filled cell and is written without a question, so No has to take
    // those writes back as well.
    EXPECT_THAT(texts(table, {0, 0, 1, 1}), ElementsAre("", "", "kept", "")) << "the cell written first is back too";

    dialogs.press(QMessageBox::Yes);
    paste(table, {0, 0, 1, 1});
    EXPECT_THAT(texts(table, {0, 0, 1, 1}), ElementsAre("=A1+1", "=A1+1", "=A1+1", "=A1+1"));

    // The paste is one step of its own, which one undo takes back.
    EXPECT_EQ(database()->undoHistory().undoNames(1)[0], "PASTE CELLS");
    database()->undo();
    EXPECT_THAT(texts(table, {0, 0, 1, 1}), ElementsAre("", "", "kept", ""));
}

TEST_F(TableCellClipboard, CountsAnyContentButOneEmptyTextAsSomethingToReplace)
{
    const OdDbObjectId table = addTable(1, 3, false);
    const OdDbTablePtr cells = table.openAs<OdDbTable>(OdDb::kForWrite);
    cells->setTextString(0, 0, 0, "");
    // Cell 0, 1 gets two contents without any text, to set it apart from cell 0, 0 with its single
    // empty one.
    cells->createContent(0, 1, -1);
    cells->createContent(0, 1, -1);
    bool asked = false;
    // True means that the cell may be written. asked goes in and out: it turns true with the first
    // question, and later calls that find it true no longer ask.
    EXPECT_TRUE(Clipboard::replaceCellContent(cells, 0, 0, asked));
    EXPECT_TRUE(Clipboard::replaceCellContent(cells, 0, 2, asked));
    EXPECT_FALSE(asked);
    dialogs.press(QMessageBox::No);
    EXPECT_FALSE(Clipboard::replaceCellContent(cells, 0, 1, asked)) << "two empty contents";
    // Starting over as a new paste would, so that the block brings up a question of its own.
    asked = false;
    cells->setBlockTableRecordId(0, 2, 0, drawing.addBlock("part"), true);
    dialogs.press(QMessageBox::No);
    EXPECT_FALSE(Clipboard::replaceCellContent(cells, 0, 2, asked)) << "a block";
    EXPECT_TRUE(asked);
    EXPECT_TRUE(Clipboard::replaceCellContent(cells, 0, 1, asked)) << "asked once a paste";
    EXPECT_EQ(dialogs.messages().size(), 2);
}

TEST_F(TableCellClipboard, PastesTextWholeIntoEachCellAndABlockOnce)
{
    const OdDbObjectId table = addTable(3, 2, false);
    table.openAs<OdDbTable>(OdDb::kForWrite)->mergeCells(1, 2, 0, 1);
    const OdDbTablePtr cells = table.openAs<OdDbTable>(OdDb::kForWrite);
    // Tab and line break do not split the text over cells. The block in rows 1 to 2 takes it once,
    // in its top left cell.
    EXPECT_TRUE(Clipboard::pasteText(cells, {0, 0, 2, 1}, "a\tb\nc"));
    EXPECT_THAT(texts(table, {0, 0, 1, 1}), ElementsAre("a\tb\nc", "a\tb\nc", "a\tb\nc", ""));
    EXPECT_EQ(cells->numContents(1, 1), 0) << "the block's other cells stay empty";
    dialogs.press(QMessageBox::Yes);
    EXPECT_TRUE(Clipboard::pasteText(cells, {0, 0, 0, 0}, "="));
    EXPECT_EQ(text(table, 0, 0), "=") << "no formula but a text";
    // The cell holds a text as well, yet the lock is reported without first asking whether to
    // replace it.
    cells->setCellState(0, 1, OdDb::kCellStateContentLocked);
    EXPECT_FALSE(Clipboard::pasteText(cells, {0, 1, 0, 1}, "b"));
    EXPECT_THAT(dialogs.messages(), ElementsAre(kReplace, kLocked));
    EXPECT_EQ(text(table, 0, 1), "a\tb\nc");
}

// In a cell of a text and a block, a pasted text takes the text's place; the block stays.
TEST_F(TableCellClipboard, PastesTextIntoTheTextsOfACellOfSeveralContentsAndLeavesItsBlock)
{
    const OdDbObjectId table = addTable(1, 1, false);
    const OdDbTablePtr cells = table.openAs<OdDbTable>(OdDb::kForWrite);
    const OdDbObjectId part = drawing.addBlock("part");
    cells->setTextString(0, 0, 0, "old");
    // createContent gives the index of the added content, which is 1 here as the text already
    // holds 0.
    cells->setBlockTableRecordId(0, 0, cells->createContent(0, 0, -1), part, true);
    cells->setCellType(0, 0, OdDb::kMultipleContentCell);
    ASSERT_EQ(cells->numContents(0, 0), 2);
    dialogs.press(QMessageBox::Yes);

    EXPECT_TRUE(Clipboard::pasteText(cells, {0, 0, 0, 0}, "new"));
    ASSERT_EQ(cells->numContents(0, 0), 2);
    EXPECT_EQ(cells->textString(0, 0, 0), "new");
    EXPECT_EQ(cells->contentType(0, 0, 1), OdDb::kCellContentTypeBlock);
    EXPECT_EQ(cells->blockTableRecordId(0, 0, 1), part);

    // A cell of a block alone becomes a cell of the text.
    const OdDbObjectId single = addTable(1, 1, false);
    const OdDbTablePtr blockCell = single.openAs<OdDbTable>(OdDb::kForWrite);
    blockCell->setCellType(0, 0, OdDb::kBlockCell);
    // With a block as its one content there is no text to replace, so the paste changes the cell's
    // type and gives it a text instead.
    blockCell->setBlockTableRecordId(0, 0, 0, part, true);
    ASSERT_EQ(blockCell->cellType(0, 0), OdDb::kBlockCell);
    dialogs.press(QMessageBox::Yes);
    EXPECT_TRUE(Clipboard::pasteText(blockCell, {0, 0, 0, 0}, "new"));
    EXPECT_EQ(blockCell->cellType(0, 0), OdDb::kTextCell);
    EXPECT_EQ(blockCell->textString(0, 0, 0), "new");
}

TEST_F(TableCellClipboard, MakesATableOfAWebPagesGrid)
{
    QString html = "<table>";
    for (int row = 0; row < 20; ++row) {
        html += "<tr>";
        for (int column = 0; column < 5; ++column)
            html += "<td>" + nameOf(row, column) + "</td>";
        html += "</tr>";
    }
    // Not deleted here, since the clipboard takes ownership of the data in setMimeData.
    auto* const clipboard = new QMimeData;
    clipboard->setHtml(html + "</table>");
    QGuiApplication::clipboard()->setMimeData(clipboard);
    const OdDbObjectId table = addTable(22, 6, false);

    // Twenty rows and five columns from cell 1, 1 end at row 20, column 5. Row 21 and column 0 lie
    // just outside and show that nothing spills over.
    paste(table, {1, 1, 1, 1});
    EXPECT_EQ(text(table, 1, 1), "A1");
    EXPECT_EQ(text(table, 20, 5), "E20");
    EXPECT_EQ(text(table, 21, 5), "");
    EXPECT_EQ(text(table, 1, 0), "");
}

TEST_F(TableCellClipboard, PastesTheTextOfAWebPageWhoseRowsGiveNoColumns)
{
    // The rows are found by their tags, but nothing says how many columns they have.
    auto* const clipboard = new QMimeData;
    // The tags stand inside an HTML comment, so the page has no real table; the paste falls back
    // on the plain text beside it and shows no message.
    clipboard->setHtml("<!--<TR><TD class=x>a</TD></TR>-->");
    clipboard->setText("plain");
    QGuiApplication::clipboard()->setMimeData(clipboard);
    const OdDbObjectId table = addTable(2, 2, false);

    paste(table, {0, 0, 0, 0});
    EXPECT_THAT(texts(table, {0, 0, 1, 1}), ElementsAre("plain", "", "", ""));
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(TableCellClipboard, ReadsASpreadsheetsFormulasFromItsOwnCells)
{
    // The formula names its cells by distance, two rows and one row above its own. Pasted from
    // cell 1, 1 on, it lands in B4 and so refers to B2 and B3.
    const QByteArray spreadsheet = R"(<?xml version="1.0"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
 <Worksheet ss:Name="Sheet1"><Table ss:ExpandedColumnCount="1" ss:ExpandedRowCount="3">
  <Row><Cell><Data ss:Type="Number">2</Data></Cell></Row>
  <Row><Cell><Data ss:Type="Number">3</Data></Cell></Row>
  <Row><Cell ss:Formula="=R[-2]C+R[-1]C"><Data ss:Type="Number">5</Data></Cell></Row>
 </Table></Worksheet></Workbook>)";
    auto* const clipboard = new QMimeData;
    clipboard->setData("XML Spreadsheet", spreadsheet);
    // A different content under HTML shows which of the two formats the paste prefers.
    clipboard->setHtml("<table><tr><td>not this</td></tr></table>");
    QGuiApplication::clipboard()->setMimeData(clipboard);
    const OdDbObjectId table = addTable(4, 2, false);

    paste(table, {1, 1, 1, 1});
    EXPECT_THAT(texts(table, {1, 1, 3, 1}), ElementsAre("2", "3", "=B2+B3"));
}

TEST_F(TableCellClipboard, SaysWhyADamagedCopyCannotBePastedAndChangesNothing)
{
    QTemporaryDir scratch;
    QFile damaged(scratch.filePath("copy.dxf"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("  0\nSECTION\n  2\nENTITIES\n  0\nACAD_TABLE\n 91\n-7\n");
    // Closing writes the text out to the file, so that the paste finds it there.
    damaged.close();
    auto* const clipboard = new QMimeData;
    clipboard->setUrls({QUrl::fromLocalFile(damaged.fileName())});
    clipboard->setText("not this either");
    QGuiApplication::clipboard()->setMimeData(clipboard);
    const OdDbObjectId table = addTable(2, 2, false);
    const auto before = cellsOf(table);

    paste(table, {0, 0, 0, 0});
    // Exactly one message, and the plain text on the clipboard is not used in its stead: a drawing
    // that cannot be read ends the paste.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("The copied cells cannot be read: "))
        << dialogs.messages()[0].toStdString();
    EXPECT_EQ(cellsOf(table), before);
}

TEST_F(TableCellClipboard, CopiesNothingWhereNoDrawingCanBeWritten)
{
    const OdDbObjectId table = addTable(2, 2);
    QGuiApplication::clipboard()->setText("before");
    // A folder that is a file takes no new file, whoever the user is.
    QTemporaryDir scratch;
    const QString notAFolder = scratch.filePath("file");
    QFile(notAFolder).open(QIODevice::WriteOnly);
    const QByteArray temporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", notAFolder.toUtf8());
    // Asks for a cut, so that the check of cell A1 at the end shows that a failed cut leaves the
    // source cells filled.
    const bool copied = Clipboard::copy(database(), table, {0, 0, 1, 1}, true);
    // Put back before the checks, because the next call and the fixture's cleanup expect the
    // folder for copies again.
    if (temporary.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", temporary);

    EXPECT_FALSE(copied);
    // The bottom right corner lies before the top left one, so the range holds no cells and copy
    // answers false.
    EXPECT_FALSE(Clipboard::copy(database(), table, {1, 1, 0, 0}, false)) << "no range";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_EQ(text(table, 0, 0), "A1");
}

} // namespace
