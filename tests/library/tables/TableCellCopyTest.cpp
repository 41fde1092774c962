/*
 * Checks how CopyCellInfo copies one table cell onto another, and how the extended data left by
 * AttachXDataRowColRefIndex tells a pasted formula how far it has moved. The fixture adds tables
 * to the document's drawing or to a second one; the tests fill a source cell, copy it and read the
 * target back. The last two arguments of CopyCellInfo steer the outcome: the first of them brings
 * the formatting along, the second lets a formula's references move with the cell. Rows and
 * columns count from 0.
 */
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/values/OdResBuf.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/TestTable.h"
#include "tables/LuTableUtils.h"

#include <gmock/gmock.h>

namespace {

using Utils = CLuTableUtils;

/// Tables in the document's drawing and in a second one.
class CellCopy : public DocumentTest {
protected:
    // A null `in` stands for the document's drawing. The table is added to the drawing before it
    // is returned, because styles and blocks are copied from one drawing to another and a table
    // without a drawing's defaults is refused as a source.
    OdDbTablePtr table(int rows, int columns, OdDbDatabase* in = nullptr)
    {
        const OdDbTablePtr made = Figures::table(in ? in : database(), rows, columns);
        TestDrawing(in ? in : database()).add(made);
        return made;
    }
    // The style table has to be open for writing to take the record. The id returned belongs to
    // the drawing `in`, which is what the tests compare after a copy.
    static OdDbObjectId textStyle(OdDbDatabase* in, const QString& name, double height)
    {
        const auto record = OdDbTextStyleTableRecord::createObject();
        record->setName(name);
        record->setTextSize(height);
        return in->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(record);
    }
    // Pastes into a fresh 10 x 10 table on each call, so an earlier paste cannot influence the
    // result, and row and column must stay below 10. The check is an EXPECT because a GoogleTest
    // ASSERT needs a function that returns void.
    OdString formulaPastedAt(const OdDbTablePtr& from, int row, int column)
    {
        const OdDbTablePtr into = table(10, 10);
        EXPECT_TRUE(Utils::CopyCellInfo(from, 0, 0, into, row, column, true, true));
        return into->getFormula(row, column);
    }

    // Held by the fixture so that the second drawing outlives the tables and ids that a test takes
    // from it.
    OdSmartPtr<CLuDatabase> other = CLuDatabase::Create();
};

TEST_F(CellCopy, MovesAPastedFormulaByTheDistanceFromWhereItWasCopied)
{
    const OdDbTablePtr copied = table(1, 1);
    ASSERT_TRUE(copied->setFormula(0, 0, 0, "=A1+$B$2+C$3+$D4"));
    // The record says that the cell came from row 4, column 2. Row 6, column 3 is two rows down
    // and one column to the right, so A1 becomes B3, C$3 becomes D$3 and $D4 becomes $D6. Whatever
    // stands behind a dollar sign stays.
    Utils::AttachXDataRowColRefIndex(database(), copied, 4, 2, false);
    EXPECT_EQ(formulaPastedAt(copied, 6, 3), "B3+$B$2+D$3+$D6");

    // The cells after the first of the copy move as far as it does.
    const OdDbTablePtr block = table(2, 2);
    ASSERT_TRUE(block->setFormula(1, 1, 0, "=A1"));
    // The record gives the origin of the block's first cell, so cell (1, 1) came from (5, 3). At
    // (7, 4) it has moved by two rows and one column, which again makes B3 of A1.
    Utils::AttachXDataRowColRefIndex(database(), block, 4, 2, false);
    const OdDbTablePtr pasted = table(10, 10);
    ASSERT_TRUE(Utils::CopyCellInfo(block, 1, 1, pasted, 7, 4, true, true));
    EXPECT_EQ(pasted->getFormula(7, 4), "B3");

    // The same origin, now marked as cut: a cut cell is moved and not duplicated, so its
    // references stay as they were at any distance.
    Utils::AttachXDataRowColRefIndex(database(), copied, 4, 2, true);
    EXPECT_EQ(formulaPastedAt(copied, 6, 3), "A1+$B$2+C$3+$D4");

    // Without the record the cell was copied from its own place.
    const OdDbTablePtr source = table(3, 3);
    ASSERT_TRUE(source->setFormula(2, 1, 0, "=B1*2"));
    const OdDbTablePtr into = table(10, 10);
    // From row 2 to row 5 is three rows down in the same column, so B1 becomes B4. With the last
    // argument false, the next copy takes the formula over as written.
    ASSERT_TRUE(Utils::CopyCellInfo(source, 2, 1, into, 5, 1, true, true));
    EXPECT_EQ(into->getFormula(5, 1), "B4*2");
    ASSERT_TRUE(Utils::CopyCellInfo(source, 2, 1, into, 6, 1, true, false));
    EXPECT_EQ(into->getFormula(6, 1), "B1*2");
}

TEST_F(CellCopy, CopiesContentsAndFormattingOrOnlyTheValueOntoAValue)
{
    const OdDbTablePtr source = table(2, 2);
    source->setValue(0, 0, 0, OdValue(12.5));
    source->setDataFormat(0, 0, 0, "%lu2%pr1");
    source->setBackgroundColor(0, 0, OdCmColor::fromIndex(1));
    source->setAlignment(0, 0, OdDb::kBottomRight);
    source->setGridColor(0, 0, OdDb::kBottomMask, OdCmColor::fromIndex(3));
    source->setMargin(0, 0, OdDb::kCellMarginLeft, 0.7);
    source->setTextHeight(0, 0, 0, 0.4);
    source->setCellState(0, 0, OdDb::kCellStateContentModifiedAfterUpdate);

    const OdDbTablePtr target = table(2, 2);
    // Source and target cell have different indices, so a mix-up of the two positions would show
    // in the checks below.
    ASSERT_TRUE(Utils::CopyCellInfo(source, 0, 0, target, 1, 1, true, false));
    EXPECT_EQ(target->value(1, 1, 0), source->value(0, 0, 0));
    EXPECT_EQ(target->textString(1, 1), source->textString(0, 0));
    EXPECT_EQ(target->backgroundColor(1, 1), OdCmColor::fromIndex(1));
    EXPECT_FALSE(target->isBackgroundColorNone(1, 1));
    EXPECT_EQ(target->alignment(1, 1), OdDb::kBottomRight);
    EXPECT_EQ(target->gridColor(1, 1, OdDb::kBottomMask), OdCmColor::fromIndex(3));
    EXPECT_DOUBLE_EQ(target->margin(1, 1, OdDb::kCellMarginLeft), 0.7);
    EXPECT_DOUBLE_EQ(target->textHeight(1, 1, 0), 0.4);
    EXPECT_EQ(target->cellState(1, 1), OdDb::kCellStateContentModifiedAfterUpdate);

    // Without formatting a value onto a value keeps the target's format, and the cell is marked linked.
    target->setValue(0, 0, 0, OdValue(1.0));
    // Three decimals here against one in the source: the text 12.500 proves that the target's
    // format survived, as the source's would give 12.5.
    target->setDataFormat(0, 0, 0, "%lu2%pr3");
    ASSERT_TRUE(Utils::CopyCellInfo(source, 0, 0, target, 0, 0, false, false));
    double copied = 0;
    EXPECT_TRUE(target->value(0, 0, 0).get(copied));
    EXPECT_EQ(copied, 12.5);
    EXPECT_EQ(target->dataFormat(0, 0, 0), "%lu2%pr3");
    EXPECT_EQ(target->textString(0, 0), "12.500");
    // The cell state is a set of bits, so only the linked bit is tested.
    EXPECT_TRUE(target->cellState(0, 0) & OdDb::kCellStateLinked);

    // A target that its caller holds open only for reading is written all the same.
    const OdDbObjectId readOnly = table(1, 1)->objectId();
    const OdDbTablePtr reading = readOnly.openAs<OdDbTable>();
    // Makes sure that the pointer really is a reading one; otherwise the copy below would prove
    // nothing.
    ASSERT_FALSE(reading->isWriteEnabled());
    ASSERT_TRUE(Utils::CopyCellInfo(source, 0, 0, reading, 0, 0, true, false));
    EXPECT_EQ(readOnly.openAs<OdDbTable>()->textString(0, 0), source->textString(0, 0));
}

TEST_F(CellCopy, EmptiesTheTargetOnlyWithFormattingAndKeepsItsFurtherContents)
{
    const OdDbTablePtr source = table(1, 2);
    const OdDbTablePtr target = table(1, 2);
    for (int column = 0; column < 2; ++column)
        target->setValue(0, column, 0, OdValue(OdString("kept")));
    // The source cell is empty. Copied without formatting it leaves "kept" in place, with
    // formatting it removes the target's content.
    ASSERT_TRUE(Utils::CopyCellInfo(source, 0, 0, target, 0, 0, false, false));
    EXPECT_EQ(target->numContents(0, 0), 1);
    ASSERT_TRUE(Utils::CopyCellInfo(source, 0, 0, target, 0, 1, true, false));
    EXPECT_EQ(target->numContents(0, 1), 0);

    source->setValue(0, 0, 0, OdValue(OdString("new")));
    // The index -1 appends, so the new content gets index 1 behind the existing one. The copy
    // replaces content 0 and leaves content 1 alone.
    target->createContent(0, 0, -1);
    target->setValue(0, 0, 1, OdValue(OdString("second")));
    ASSERT_TRUE(Utils::CopyCellInfo(source, 0, 0, target, 0, 0, true, false));
    EXPECT_EQ(target->value(0, 0, 0), OdValue(OdString("new")));
    EXPECT_EQ(target->value(0, 0, 1), OdValue(OdString("second")));
}

TEST_F(CellCopy, KeepsTheTargetsOwnLocks)
{
    const OdDbTablePtr source = table(1, 1);
    source->setValue(0, 0, 0, OdValue(2.0));
    source->setCellState(0, 0, OdDb::kCellStateContentLocked);
    const OdDbTablePtr target = table(1, 2);
    target->setCellState(0, 0, OdDb::kCellStateFormatLocked);

    // The target's format lock makes this flag false, so the value arrives without formatting. The
    // cell stays format-locked and does not take over the source's content lock.
    ASSERT_TRUE(Utils::CopyCellInfo(source, 0, 0, target, 0, 0, target->isFormatEditable(0, 0), true));
    EXPECT_EQ(target->value(0, 0, 0), OdValue(2.0));
    EXPECT_FALSE(target->isFormatEditable(0, 0));
    EXPECT_TRUE(target->isContentEditable(0, 0));
    // Here the formatting is copied too, yet the content lock stays behind, although other state
    // bits do travel with a cell, as the test of contents and formatting shows.
    ASSERT_TRUE(Utils::CopyCellInfo(source, 0, 0, target, 0, 1, true, true));
    EXPECT_TRUE(target->isContentEditable(0, 1));
}

TEST_F(CellCopy, BringsTextStylesAndBlocksIntoTheTargetDrawing)
{
    // Both drawings have a style "Notes", with different heights. The target's own style wins by
    // its name, while "Only There" has no counterpart and must be created in the target drawing.
    const OdDbObjectId theirs = textStyle(other, "Notes", 0.5);
    const OdDbObjectId mine = textStyle(database(), "Notes", 0.25);
    const OdDbObjectId only = textStyle(other, "Only There", 0.3);
    const OdDbObjectId block = TestDrawing(other.get()).addBlock("Mark");
    const OdDbTablePtr source = table(1, 3, other);
    source->setValue(0, 0, 0, OdValue(OdString("a")));
    source->setTextStyle(0, 0, 0, theirs);
    source->setValue(0, 1, 0, OdValue(OdString("b")));
    source->setTextStyle(0, 1, 0, only);
    source->setBlockTableRecordId(0, 2, 0, block, true);
    source->setBlockScale(0, 2, 0, 2.5);

    const OdDbTablePtr target = table(1, 3);
    for (int column = 0; column < 3; ++column)
        ASSERT_TRUE(Utils::CopyCellInfo(source, 0, column, target, 0, column, true, false));
    EXPECT_EQ(target->textStyle(0, 0, 0), mine);
    const OdDbObjectId brought = target->textStyle(0, 1, 0);
    EXPECT_EQ(brought.database(), database());
    EXPECT_EQ(brought.openAs<OdDbTextStyleTableRecord>()->getName(), "Only There");
    const OdDbObjectId copiedBlock = target->blockTableRecordId(0, 2, 0);
    EXPECT_EQ(copiedBlock.database(), database());
    EXPECT_EQ(copiedBlock.openAs<OdDbBlockTableRecord>()->getName(), "Mark");
    EXPECT_DOUBLE_EQ(target->blockScale(0, 2, 0), 2.5);
}

TEST_F(CellCopy, RefusesMissingTablesAndCellsAndChangesNothing)
{
    const OdDbTablePtr source = table(1, 1);
    source->setValue(0, 0, 0, OdValue(1.0));
    const OdDbTablePtr target = table(2, 2);
    EXPECT_FALSE(Utils::CopyCellInfo({}, 0, 0, target, 0, 0, true, true));
    EXPECT_FALSE(Utils::CopyCellInfo(source, 0, 0, {}, 0, 0, true, true));
    EXPECT_FALSE(Utils::CopyCellInfo(source, -1, 0, target, 0, 0, true, true));
    EXPECT_FALSE(Utils::CopyCellInfo(source, 0, 0, target, 0, -1, true, true));
    // Indices 2 and 1 in these two calls are one past the last row of their table, the nearest
    // values that must be refused.
    EXPECT_FALSE(Utils::CopyCellInfo(source, 0, 0, target, 2, 0, true, true));
    EXPECT_FALSE(Utils::CopyCellInfo(source, 1, 0, target, 0, 0, true, true));
    // A table that no drawing gave its defaults has none to bring styles into.
    const OdDbTablePtr loose = OdDbTable::createObject();
    loose->setSize(1, 1);
    loose->setValue(0, 0, 0, OdValue(2.0));
    EXPECT_FALSE(Utils::CopyCellInfo(loose, 0, 0, target, 0, 0, true, true));
    // The target's four cells start empty, so a refused call that had still written something
    // would be noticed here.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(target->numContents(row, column), 0);
    }
}

TEST_F(CellCopy, RecordsWhereCopiedCellsCameFromUnderItsOwnApplication)
{
    const OdDbTablePtr copied = table(1, 1);
    Utils::AttachXDataRowColRefIndex(database(), copied, 1, 2, false);
    // The second call replaces the first record and does not add to it: the list below holds only
    // the values 1 for cut, 3 for the column and 4 for the row.
    Utils::AttachXDataRowColRefIndex(database(), copied, 4, 3, true);
    std::vector<std::pair<int, QString>> items;
    for (const OdResBuf& item : OdResBufRange(copied->xData("PE_TABLE_CELLXDATA"))) {
        // An item carries either a string or a number depending on its type code, so the code
        // decides which getter may be used.
        const bool text = item.restype() == OdResBuf::kDxfRegAppName || item.restype() == OdResBuf::kDxfXdAsciiString;
        items.emplace_back(item.restype(), text ? QString(item.getString()) : QString::number(item.getInt32()));
    }
    using Item = std::pair<int, QString>;
    EXPECT_THAT(items, testing::ElementsAre(Item{1001, "PE_TABLE_CELLXDATA"}, Item{1000, "Cut"}, Item{1071, "1"},
                                            Item{1000, "CurrentCol"}, Item{1071, "3"}, Item{1000, "CurrentRow"},
                                            Item{1071, "4"}));
    // Extended data is filed under an application name that has to be registered in the drawing,
    // so attaching the record must register it.
    EXPECT_FALSE(database()->findRecord(OdDb::Table::RegApp, "PE_TABLE_CELLXDATA").isNull());
}

} // namespace
