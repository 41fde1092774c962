/*
 * Tests a drawing table through its public interface: cell contents and formulas, merged blocks,
 * styles, layout, drawing, undo and the trip through a DXF file. Most tests start from one small 4
 * x 3 table whose sizes are whole numbers, so that expected places can be worked out by hand. A
 * table is judged in one of three ways: by asking it directly, by exploding it into lines, notes,
 * solids and block references, or by drawing it into a list of strings that can be compared. The
 * file tests save a drawing to memory, read it into a fresh database and compare the two tables;
 * an empty list of warnings from that reading means that nothing had to be mended. In a drawing a
 * table also owns a block with its picture, made when the table is last closed, so several tests
 * close it or ask for the block before they look.
 */
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/surfaces/OdDbSolid.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/graphics/OdGiBaseVectorizer.h"
#include "sdk/runtime/OdError.h"
#include "support/sdk/SourceTree.h"
#include "support/sdk/TestDrawing.h"

#include <QBuffer>
#include <QDir>

#include <functional>
#include <optional>

#include <gmock/gmock.h>

namespace {

using OdDb::kForRead;
using OdDb::kForWrite;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

/// A 4 x 3 table in no database: a merged title over the first row, headers, then numbers and a formula.
OdDbTablePtr smallTable()
{
    // The numbers here are relied on by many tests: columns of 10 and rows of 2 give a table 30
    // wide and 8 high, with its top left corner at the origin and y running down to -8. Cell A3
    // holds 2, B3 holds 3.5 and C3 the formula, which gives 5.5; the last row stays empty. A
    // change of any of them changes expected values throughout.
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(4, 3);
    for (int column = 0; column < 3; ++column)
        table->setColumnWidth(column, 10);
    for (int row = 0; row < 4; ++row)
        table->setRowHeight(row, 2);
    // The arguments are first row, last row, first column, last column. OdCellRange takes the same
    // block in another order, top, left, bottom, right, so this title is OdCellRange{0, 0, 0, 2}
    // in the checks.
    table->mergeCells(0, 0, 0, 2);
    table->setTextString(0, 0, 0, "Parts");
    table->setTextString(1, 0, 0, "Name");
    table->setValue(2, 0, 0, OdValue(2));
    table->setValue(2, 1, 0, OdValue(3.5));
    // An EXPECT and not an ASSERT, as the fatal kind returns without a value and cannot stand in a
    // function that returns one. A refused formula is reported, and the table is still handed to
    // the test.
    EXPECT_TRUE(table->setFormula(2, 2, 0, "=A3+B3"));
    return table;
}

// Keeps the order of the parts and passes over whatever is not a note, such as grid lines and
// fills. An empty cell adds nothing to the list, so the number of texts is not the number of
// cells.
std::vector<OdString> textsOf(const OdDbEntityPtrArray& parts)
{
    std::vector<OdString> texts;
    for (const OdDbEntityPtr& part : parts) {
        if (const OdDbMTextPtr note = OdDbMText::cast(part))
            texts.push_back(note->text());
    }
    return texts;
}

/// The one note that the table draws, or null where it draws none or more than one.
OdDbMTextPtr onlyNoteOf(const OdDbTable& table)
{
    // A caller has to check the result before using it, as the tests below do with an ASSERT: null
    // stands for no note as well as for several.
    OdDbEntityPtrArray parts;
    EXPECT_EQ(table.explode(parts), eOk);
    OdDbMTextPtr found;
    for (const OdDbEntityPtr& part : parts) {
        if (const OdDbMTextPtr note = OdDbMText::cast(part)) {
            // A second note ends the search with null, so that a test that expects a single text
            // cannot pass by looking at the first of two.
            if (found)
                return {};
            found = note;
        }
    }
    return found;
}

// With the default of -1 a line of any colour counts; with an index of zero or more only the lines
// of that colour do. The comparison gives true or false, which adds one or nothing to the count.
int linesOf(const OdDbEntityPtrArray& parts, int colorIndex = -1)
{
    int count = 0;
    for (const OdDbEntityPtr& part : parts) {
        if (const OdDbLinePtr line = OdDbLine::cast(part))
            count += colorIndex < 0 || line->color() == OdCmColor::fromIndex(colorIndex);
    }
    return count;
}

// Writes the drawing as a DXF file in the R2018 form into a buffer of its own and gives back the
// bytes, so that no test needs a file on disk. Being text, the result can be searched for groups
// such as "\n145\n30.0\n" or altered before it is read again.
QByteArray saved(OdDbDatabase& drawing)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    drawing.writeFile(file, OdDb::kDxf, OdDb::kDwgR2018);
    return file.data();
}

// Takes the first table among the drawing's entities and looks no further, and gives null where
// there is none. A drawing with two tables needs a loop of its own, as the test of cell styles
// through the file has. With kForWrite the table stays open for writing as long as the returned
// pointer is held.
OdDbTablePtr onlyTable(const TestDrawing& drawing, OdDb::OpenMode mode = kForRead)
{
    for (const OdDbObjectId id : drawing.entityIds()) {
        if (const OdDbTablePtr table = id.openAs<OdDbTable>(mode))
            return table;
    }
    return {};
}

// Follows one formula through a change of a cell that it reads: 2 + 3.5 shows 5.5000, and with A3
// set to 10 it shows 13.5000 without the formula being set again. The formula is given back
// without the equals sign with which it was set.
TEST(Table, WorksOutsideAnyDatabaseWithFormulasThatFollowTheirCells)
{
    const OdDbTablePtr table = smallTable();
    EXPECT_EQ(table->textString(2, 2), "5.5000");
    table->setValue(2, 0, 0, OdValue(10));
    EXPECT_EQ(table->textString(2, 2), "13.5000");
    EXPECT_EQ(table->getFormula(2, 2), "A3+B3");
    EXPECT_TRUE(table->hasFormula(2, 2));
    // A formula needs the equals sign and something after it. Both refusals must leave the cell as
    // it was, which the count of zero contents shows: no empty content may be left behind by a
    // failed call.
    EXPECT_FALSE(table->setFormula(3, 0, 0, "="));
    EXPECT_FALSE(table->setFormula(3, 0, 0, "A1"));
    EXPECT_EQ(table->numContents(3, 0), 0);

    // The picture has every cell's text and each line once: the top and left of each cell, and the bottom and
    // right ones of the outline; the title is one cell with the top edges of three.
    OdDbEntityPtrArray parts;
    ASSERT_EQ(table->explode(parts), eOk);
    EXPECT_THAT(textsOf(parts), UnorderedElementsAre("Parts", "Name", "10", "3.5000", "13.5000"));
    // The sum is 29: the title's three top edges and one left edge, a top and a left edge for each
    // of the nine cells below it, three bottom edges under the last row and four right edges, one
    // to a row. An edge shared by two cells and drawn twice would raise it.
    EXPECT_EQ(linesOf(parts), 3 + 1 + 9 * 2 + 3 + 4);
    EXPECT_DOUBLE_EQ(table->width(), 30);
    EXPECT_DOUBLE_EQ(table->height(), 8);
}

// Column A holds 1, 2 and 3, B1 holds a text, and the formulas are put one after another into A4,
// below the ranges that they read, so that none of them reads itself. The table has only four rows
// and two columns, which puts A9 and Z1 outside it.
TEST(Table, FormulasReadRangesFunctionsAndAbsoluteReferencesAndShowErrors)
{
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(4, 2);
    for (int row = 0; row < 3; ++row)
        table->setValue(row, 0, 0, OdValue(row + 1));
    table->setTextString(0, 1, 0, "text");
    // Traced through the cells, the average is 2 and doubled gives 4, count passes over the text
    // and the two empty cells and gives 3, and 1 + 2^2 is 5 because the power binds before the
    // sum. An empty cell reads as zero, so B4 + 1 is 1, while a text in a sum is an error. B4*Z1
    // stays an error although its first factor is zero. The format after \f makes 9 show with one
    // place instead of four.
    const struct {
        const char* formula;
        const char* shown;
    } cases[] = {
        {"=Sum(A1:A3)", "6.0000"},
        {"=AVERAGE(A1:A3)*2", "4.0000"},
        {"=count(A1:B3)", "3.0000"},
        {"=$A$1+A$2^2", "5.0000"},
        {"=A1/0", "#ERR"},
        {"=B1+1", "#ERR"},
        {"=B4+1", "1.0000"},
        {"=A9", "#ERR"},
        {"=A0+1", "#ERR"},
        {"=B4*Z1", "#ERR"},
        {"=(A1+A2)*A3 \\f \"%lu2%pr1\"", "9.0"},
    };
    for (const auto& [formula, shown] : cases) {
        SCOPED_TRACE(formula);
        // Setting the formula succeeds even for those that then show #ERR: what is checked here is
        // the way it is written, while a cell that cannot be read or a division by zero shows only
        // when the value is worked out.
        ASSERT_TRUE(table->setFormula(3, 0, 0, formula));
        EXPECT_EQ(table->textString(3, 0), shown);
    }
}

// A1 is B1*2, A2 is A1+B2 and C1 is B2/B1. After B1 becomes 5 and B2 a text, A1 must keep 10, and
// the other two, which read the text, must keep no number. A2 also shows that a formula reading
// another formula is covered.
TEST(Table, KeepsWhatEveryFormulaGivesAnewOnceTheFormulasAreWorkedOutAgain)
{
    // The kept values are what a file holds for the formulas' cells; a value set does not work out its readers.
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(2, 3);
    table->setValue(0, 1, 0, OdValue(1));
    table->setValue(1, 1, 0, OdValue(1));
    ASSERT_TRUE(table->setFormula(0, 0, 0, "=B1*2"));
    ASSERT_TRUE(table->setFormula(1, 0, 0, "=A1+B2"));
    ASSERT_TRUE(table->setFormula(0, 2, 0, "=B2/B1"));
    table->setValue(0, 1, 0, OdValue(5));
    table->setTextString(1, 1, 0, "many");
    // Asked for before the kept values are read, since value() looks at what the cell holds,
    // unlike textString(), which follows the cells that a formula reads.
    table->evaluateFormulas();
    const struct {
        int row;
        int column;
        // Without a value here, the formula fails and the kept value must not be readable as a
        // number, so an old result such as the 2 that A1 had at first, or a 1 in C1, would be
        // caught.
        std::optional<double> kept;
    } cells[] = {{0, 0, 10.0}, {1, 0, std::nullopt}, {0, 2, std::nullopt}};
    for (const auto& [row, column, kept] : cells) {
        SCOPED_TRACE(table->getFormula(row, column).toStdString());
        double number = 0;
        // The result of get says whether there is a number at all; only then is the number itself
        // compared.
        EXPECT_EQ(table->value(row, column, 0).get(number), kept.has_value());
        if (kept) {
            EXPECT_DOUBLE_EQ(number, *kept);
        }
    }
}

// A1 reads B1, B1 reads C1 and C1 reads A1 again. The formula that closes the circle is still
// accepted, and the error appears when the text is asked for. Once C1 is a plain 2 the circle is
// open and the chain gives 3 in B1 and 4 in A1, so the error must not stick to the cells.
TEST(Table, AFormulaThatReachesItselfShowsAnErrorInsteadOfLoopingForEver)
{
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(1, 3);
    ASSERT_TRUE(table->setFormula(0, 0, 0, "=B1+1"));
    ASSERT_TRUE(table->setFormula(0, 1, 0, "=C1+1"));
    ASSERT_TRUE(table->setFormula(0, 2, 0, "=A1+1"));
    EXPECT_EQ(table->textString(0, 0), "#ERR");
    ASSERT_TRUE(table->setFormula(0, 2, 0, "=2"));
    EXPECT_EQ(table->textString(0, 0), "4.0000");
}

// Each row adds one to the row below it. Row index 1990 has nine formulas between it and the 1 in
// the last row, which gives 10; row 0 has 1999 of them and must show an error instead of 2000. The
// limit of depth may therefore lie anywhere from nine steps up to fewer than 1999 for this test to
// hold.
TEST(Table, ALongChainOfFormulasFailsInsteadOfExhaustingTheStack)
{
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(2000, 1);
    table->setValue(1999, 0, 0, OdValue(1));
    // From the top, so that each formula set reads an empty cell below it, and only the texts read the whole chain.
    for (int row = 0; row < 1999; ++row)
        ASSERT_TRUE(table->setFormula(row, 0, 0, QStringLiteral("=A%1+1").arg(row + 2)));
    EXPECT_EQ(table->textString(1990, 0), "10.0000");
    EXPECT_EQ(table->textString(0, 0), "#ERR");
}

// An index equal to the number of contents sets a new last one, which is how content 1 comes back
// after its deletion. An index beyond that, 3 in a cell of two, would leave a gap and throws, as
// does a row that the table does not have.
TEST(Table, ContentsAreAListWhoseLastMayBeDeletedAndSetAgain)
{
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(1, 1);
    table->setValue(0, 0, 0, OdValue(OdString("first")));
    // With -1 the content goes after the last one, and the index where it landed is returned: 1,
    // since setting a value in the empty cell had already made content 0.
    EXPECT_EQ(table->createContent(0, 0, -1), 1);
    table->setValue(0, 0, 1, OdValue(OdString("second")));
    table->deleteContent(0, 0, 1);
    table->setValue(0, 0, 1, OdValue(OdString("again")));
    EXPECT_EQ(table->numContents(0, 0), 2);
    EXPECT_EQ(table->textString(0, 0, 0), "first");
    EXPECT_EQ(table->textString(0, 0, 1), "again");
    EXPECT_THROW(table->setValue(0, 0, 3, OdValue(1)), OdError);
    EXPECT_THROW(table->textHeight(1, 0), OdError);
}

// The order of lookup is the cell's own setting first, then the cell style of its row. The data
// style is left untouched, so its text height of 0.18 tells a row that reads the data style from
// one that reads the header's 0.5.
TEST(Table, ResolvesEachPropertyFromTheCellThenItsRowsCellStyle)
{
    TestDrawing drawing;
    const OdDbTableStylePtr style = OdDbTableStyle::createObject();
    style->setDatabaseDefaults(drawing.database());
    // This is a copy of the style's settings: changes to it reach the style only through
    // setCellStyle. The other fields keep the values they were read with, so just the three set
    // here differ.
    OdDbTableStyle::CellStyle header = style->cellStyle(OdDbTableStyle::kHeaderRow);
    header.textHeight = 0.5;
    header.alignment = OdDb::kMiddleLeft;
    header.borderColors[OdDbTableStyle::kInsideHorizontalBorder] = OdCmColor::fromIndex(3);
    style->setCellStyle(OdDbTableStyle::kHeaderRow, header);
    // The style must stand in the drawing's dictionary before a table can name it, as the table
    // refers to it by the object id that setAt gives back.
    const OdDbObjectId styleId =
        drawing->getDictionaryId("ACAD_TABLESTYLE", true).openAs<OdDbDictionary>(kForWrite)->setAt("Parts", style);

    const OdDbTablePtr table = OdDbTable::createObject();
    table->setTableStyle(styleId);
    table->setSize(3, 2);
    // No row was given a style, so the kinds come from the places: the first row is the title, the
    // second the header and the rest are data.
    EXPECT_THAT((std::vector{table->rowType(0), table->rowType(1), table->rowType(2)}),
                ElementsAre(OdDb::kTitleRow, OdDb::kHeaderRow, OdDb::kDataRow));
    EXPECT_DOUBLE_EQ(table->textHeight(1, 0), 0.5);
    EXPECT_DOUBLE_EQ(table->textHeight(2, 0), 0.18);
    EXPECT_EQ(table->alignment(1, 1), OdDb::kMiddleLeft);
    // The lower edge of the header row lies between two rows, so it takes the style's inside
    // horizontal border and not a border of the outline.
    EXPECT_EQ(table->gridColor(1, 0, OdDb::kBottomMask), OdCmColor::fromIndex(3));
    // A column of -1 stands for the row as a whole, in reading a cell style and in setting one.
    EXPECT_EQ(table->cellStyle(1, -1), "_HEADER");

    // From here A2 has settings of its own while B2 has none. The neighbour's 0.5 shows that the
    // new height belongs to the one cell and not to its row or its style.
    table->setTextHeight(1, 0, 0.7);
    table->setGridColor(1, 0, OdDb::kAllEdgesMask, OdCmColor::fromIndex(1));
    EXPECT_DOUBLE_EQ(table->textHeight(1, 0), 0.7);
    EXPECT_DOUBLE_EQ(table->textHeight(1, 1), 0.5);
    EXPECT_EQ(table->gridColor(1, 0, OdDb::kTopMask), OdCmColor::fromIndex(1));

    // Giving the row another cell style changes B2 at once, as it holds nothing of its own. A2
    // keeps its 0.7 until its settings are cleared, and then falls back to 0.18 and not to 0.5,
    // since its row now reads the data style.
    table->setCellStyle(1, -1, "_DATA");
    EXPECT_DOUBLE_EQ(table->textHeight(1, 1), 0.18);
    table->clearCellOverrides(1, 0);
    EXPECT_DOUBLE_EQ(table->textHeight(1, 0), 0.18);
}

// The height asked for is a lower bound: 0.01 is raised to what an empty row needs. The long text
// then makes the row grow with no further call, as it wraps in a column one unit wide.
TEST(Table, RowsGrowToTheirTextAndColumnsKeepTheirWidestWord)
{
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(1, 2);
    table->setColumnWidth(0, 1);
    table->setRowHeight(0, 0.01);
    const double empty = table->rowHeight(0);
    EXPECT_GT(empty, 0.18);
    table->setTextString(0, 0, 0, "a few words that wrap over several lines in a narrow column");
    EXPECT_GT(table->rowHeight(0), 3 * empty);
    EXPECT_GT(table->minimumColumnWidth(0), 0.12);
    // A width too small for the widest word is raised to the column's minimum, but a width of zero
    // is refused with an exception.
    table->setColumnWidth(0, 0.001);
    EXPECT_DOUBLE_EQ(table->columnWidth(0), table->minimumColumnWidth(0));
    EXPECT_THROW(table->setColumnWidth(1, 0), OdError);
}

// Merges rows 0 to 1 and rows 2 to 3, then cuts the last row away. The second block is dropped
// altogether and not shortened to row 2, which is where setSize differs from deleteRows, which
// clips a block to what is left of it.
TEST(Table, ShrinkingDropsTheMergedBlocksThatNoLongerFitAndABlockTakesAFormulasPlace)
{
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(4, 4);
    table->mergeCells(0, 1, 0, 1);
    table->mergeCells(2, 3, 2, 3);
    table->setSize(3, 4);
    EXPECT_THAT(table->mergedRanges(), ElementsAre(OdCellRange{0, 0, 1, 1}));

    ASSERT_TRUE(table->setFormula(0, 0, 0, "=1+1"));
    // The block id is null, and still the cell becomes one that holds a block and its formula is
    // gone: the kind of content follows the call, not whether there is a block to show.
    table->setBlockTableRecordId(0, 0, 0, OdDbObjectId(), true);
    EXPECT_FALSE(table->hasFormula(0, 0));
    EXPECT_EQ(table->contentType(0, 0, 0), OdDb::kCellContentTypeBlock);
}

// The block is asked for by its last cell, so finding it must not depend on the top left one. The
// range it gives back is that of the whole block.
TEST(Table, MergedBlocksAreFoundByAnyOfTheirCellsAndMayNotOverlap)
{
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(4, 4);
    table->mergeCells(1, 2, 1, 2);
    OdCellRange block;
    ASSERT_TRUE(table->isMergedCell(2, 2, &block));
    EXPECT_EQ(block, (OdCellRange{1, 1, 2, 2}));
    EXPECT_FALSE(table->isMergedCell(0, 0));
    // This range shares only cell (2, 2) with the block that is there, and one shared cell is
    // enough for a refusal.
    EXPECT_THROW(table->mergeCells(2, 3, 2, 3), OdError);
    // A range that takes in an earlier block whole is allowed, and replaces it: afterwards the
    // list has the one large block and not both.
    table->mergeCells(0, 3, 0, 3);
    EXPECT_THAT(table->mergedRanges(), ElementsAre(OdCellRange{0, 0, 3, 3}));
    table->unmergeCells(0, 3, 0, 3);
    EXPECT_TRUE(table->mergedRanges().empty());
}

// The text in the last row and column travels with its cell and shows that the contents move
// together with the merged blocks. Its place goes from (4, 2) to (6, 2), back to (4, 2) and then
// to (4, 1).
TEST(Table, DeletingRowsAndColumnsClipsMergedBlocksAndInsertingMovesThem)
{
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(5, 3);
    table->mergeCells(1, 3, 0, 1);
    table->setTextString(4, 2, 0, "last");
    // The arguments are the place, the height and the number of rows. Two rows in front push the
    // block from rows 1 to 3 down to rows 3 to 5.
    table->insertRows(0, 1, 2);
    EXPECT_EQ(table->numRows(), 7);
    EXPECT_THAT(table->mergedRanges(), ElementsAre(OdCellRange{3, 0, 5, 1}));
    EXPECT_EQ(table->textString(6, 2), "last");
    // Rows 4 and 5 go, the lower two of the block's three, so the block shrinks to row 3 and stays
    // merged over its two columns.
    table->deleteRows(4, 2);
    EXPECT_THAT(table->mergedRanges(), ElementsAre(OdCellRange{3, 0, 3, 1}));
    // Without its first column the block would be the single cell (3, 0). One cell is no merged
    // block, so it leaves the list.
    table->deleteColumns(0, 1);
    EXPECT_TRUE(table->mergedRanges().empty());
    EXPECT_EQ(table->textString(4, 1), "last");
    // A place of -1 appends. Two columns were left, so the new one has index 2 and the width of 3
    // asked for here.
    table->insertColumns(-1, 3, 1);
    EXPECT_EQ(table->numColumns(), 3);
    EXPECT_DOUBLE_EQ(table->columnWidth(2), 3);
    // Five rows are all that remain, and a table may not lose its last row.
    EXPECT_THROW(table->deleteRows(0, 5), OdError);
}

/// A style whose header and title text differ in height from the data's, so that a row's kind shows in its look.
OdDbObjectId titledStyle(TestDrawing& drawing)
{
    // The id given back belongs to a style in the drawing's dictionary, so it can be given to
    // tables as long as the drawing lives. The data style keeps its own text height; the title
    // gets 0.9 and the header 0.5, and those three heights are what tells the kinds of rows apart.
    const OdDbTableStylePtr style = OdDbTableStyle::createObject();
    style->setDatabaseDefaults(drawing.database());
    for (const auto& [row, height] : {std::pair(OdDbTableStyle::kTitleRow, 0.9), {OdDbTableStyle::kHeaderRow, 0.5}}) {
        OdDbTableStyle::CellStyle cell = style->cellStyle(row);
        cell.textHeight = height;
        style->setCellStyle(row, cell);
    }
    return drawing->getDictionaryId("ACAD_TABLESTYLE", true).openAs<OdDbDictionary>(kForWrite)->setAt("Titled", style);
}

// Lists the kinds from the first row to the last, so that comparing two lists checks the number of
// rows as well as their order.
std::vector<OdDb::RowType> rowTypesOf(const OdDbTable& table)
{
    std::vector<OdDb::RowType> types;
    for (int row = 0; row < table.numRows(); ++row)
        types.push_back(table.rowType(row));
    return types;
}

// The tables start as title, header, data, data, with kinds that come from the places. Once rows
// are inserted or deleted the places shift, and a kind taken from the place alone would make the
// header into a title when the title is deleted. The cases require that the rows which stay keep
// the kind they had.
TEST(Table, RowsKeepTheirKindWhenRowsAreInsertedOrDeletedAroundTheTitleAndHeader)
{
    constexpr OdDb::RowType T = OdDb::kTitleRow, H = OdDb::kHeaderRow, D = OdDb::kDataRow;
    struct Case {
        const char* name;
        std::function<void(OdDbTable&)> change;
        std::vector<OdDb::RowType> types;
    };
    // insertRowsAndInherit takes the place, the row to be like and the number of rows. For the
    // case above the title that row is given as 1 although the title stands at 0 before the call:
    // it is where the title stands once one row is in front of it. insertRows copies no row and
    // gives a data row even between title and header.
    const Case cases[] = {
        {"below the title, like it", [](OdDbTable& t) { t.insertRowsAndInherit(1, 0, 1); }, {T, T, H, D, D}},
        {"above the title, like it", [](OdDbTable& t) { t.insertRowsAndInherit(0, 1, 1); }, {T, T, H, D, D}},
        {"below the header, like it", [](OdDbTable& t) { t.insertRowsAndInherit(2, 1, 2); }, {T, H, H, H, D, D}},
        {"a plain row below the title", [](OdDbTable& t) { t.insertRows(1, 0, 1); }, {T, D, H, D, D}},
        {"the title deleted", [](OdDbTable& t) { t.deleteRows(0, 1); }, {H, D, D}},
        {"the header deleted", [](OdDbTable& t) { t.deleteRows(1, 1); }, {T, D, D}},
        {"a data row deleted, then one appended",
         [](OdDbTable& t) {
             t.deleteRows(2, 1);
             t.insertRows(-1, 0, 1);
         },
         {T, H, D, D}},
    };
    TestDrawing drawing;
    const OdDbObjectId style = titledStyle(drawing);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const OdDbTablePtr table = OdDbTable::createObject();
        table->setTableStyle(style);
        table->setSize(4, 2);
        // Read before the change, while the rows still have their first places, so the three
        // entries are the heights of a title, a header and a data row in that order.
        const std::vector<double> heights{table->textHeight(0, 0), table->textHeight(1, 0), table->textHeight(2, 0)};
        test.change(*table);
        EXPECT_EQ(rowTypesOf(*table), test.types);
        for (int row = 0; row < table->numRows(); ++row) {
            // Turns the expected kind into an index into those heights. A row whose type is
            // reported correctly but whose text still comes from another cell style fails here.
            const int kind = test.types[row] == T ? 0 : test.types[row] == H ? 1 : 2;
            EXPECT_DOUBLE_EQ(table->textHeight(row, 1), heights[kind]) << row;
        }
    }
}

// With the direction along +y, a point (x, y) of the unturned table lands at (100 - y, 50 + x).
// Cell (1, 1) runs from x 10 to 20 and from y -2 to -4, so its top left corner (10, -2) lands at
// (102, 60) and its bottom right one (20, -4) at (104, 70). The corners come in the order top
// left, top right, bottom left, bottom right.
TEST(Table, GivesTheCornersOfACellAndTheCellUnderAPointInATurnedTable)
{
    const OdDbTablePtr table = smallTable();
    table->setPosition(OdGePoint3d(100, 50, 0));
    table->setDirection(OdGeVector3d(0, 1, 0));
    OdGePoint3dArray corners;
    table->getCellExtents(1, 1, false, corners);
    ASSERT_EQ(corners.size(), 4u);
    // Turned a quarter: the rows run down along -x, the columns along +y.
    EXPECT_TRUE(corners[0].isEqualTo(OdGePoint3d(102, 60, 0)));
    EXPECT_TRUE(corners[3].isEqualTo(OdGePoint3d(104, 70, 0)));
    // Cell (0, 1) lies inside the merged title, and the corners are those of the whole block: its
    // right end is at 30 along the row, which gives 50 + 30 = 80. The cell alone would end at 70.
    table->getCellExtents(0, 1, true, corners);
    EXPECT_TRUE(corners[1].isEqualTo(OdGePoint3d(100, 80, 0)));
    // The same turn taken backwards: (103, 65) is 15 along the rows and 3 down, which is column 1
    // and row 1. The next point, at x 99, lies one unit above the first row and so in no cell.
    EXPECT_EQ(table->cellAt(OdGePoint3d(103, 65, 0)), std::pair(1, 1));
    EXPECT_EQ(table->cellAt(OdGePoint3d(99, 65, 0)), std::nullopt);

    // With the rows running upwards the title is the lowest row, and its bottom left corner takes
    // the place of the table's position, where its top left corner was before.
    table->setFlowDirection(OdDb::kBtoT);
    table->getCellExtents(0, 0, true, corners);
    EXPECT_TRUE(corners[2].isEqualTo(OdGePoint3d(100, 50, 0)));
}

// Sets something of many kinds on separate cells, locks, margins, edges, colours, alignment and a
// point as a value, so that a property lost in writing or reading shows up as a difference in some
// cell.
TEST(Table, InADrawingMakesItsBlockAndComesBackFromItsFileWhole)
{
    TestDrawing drawing;
    OdDbObjectId id;
    {
        // The braces end the life of this pointer, which closes the table. Its block is made at
        // that last close, so the block asked for below would not be there yet while the pointer
        // was held.
        const OdDbTablePtr table = smallTable();
        table->setDatabaseDefaults(drawing.database());
        table->setGridColor(1, 0, OdDb::kAllEdgesMask, OdCmColor::fromIndex(1));
        table->setCellState(3, 2, OdDb::kCellStateContentLocked | OdDb::kCellStateFormatLocked);
        table->setBackgroundColor(1, 1, OdCmColor::fromIndex(5));
        table->setAlignment(1, 2, OdDb::kBottomRight);
        table->setGridVisibility(2, 1, OdDb::kLeftMask, OdDb::kInvisible);
        table->setGridLineWeight(2, 1, OdDb::kTopMask, OdDb::LineWeight(50));
        table->setMargin(3, 1, OdDb::kCellMarginLeft | OdDb::kCellMarginTop, 0.25);
        table->setValue(3, 0, 0, OdValue(OdGePoint3d(1, 2, 3)));
        id = drawing.add(table);
    }
    const OdDbTablePtr table = id.openAs<OdDbTable>();
    const auto block = table->blockTableRecord().openAs<OdDbBlockTableRecord>();
    ASSERT_TRUE(block);
    EXPECT_TRUE(block->isAnonymous());

    // The file is read into a database made from nothing, so that what is found afterwards can
    // only come from the file.
    TestDrawing reopened(odNew<OdDbDatabase>());
    EXPECT_THAT(reopened->readFile(saved(*drawing.database()), "table.dxf", {}), testing::IsEmpty());
    const OdDbTablePtr read = onlyTable(reopened);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->numRows(), 4);
    EXPECT_EQ(read->numColumns(), 3);
    EXPECT_THAT(read->mergedRanges(), ElementsAre(OdCellRange{0, 0, 0, 2}));
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            SCOPED_TRACE(testing::Message() << row << ", " << column);
            EXPECT_EQ(read->textString(row, column), table->textString(row, column));
            // Compares the cells whole, settings included. The few checks after the loop go
            // through the table's own questions instead, which also cover how a setting is used: a
            // locked cell is not editable, and a colour given to all edges is found on the right
            // one.
            EXPECT_EQ(read->cell(row, column), table->cell(row, column));
        }
    }
    EXPECT_EQ(read->getFormula(2, 2), "A3+B3");
    EXPECT_FALSE(read->isContentEditable(3, 2));
    EXPECT_FALSE(read->isFormatEditable(3, 2));
    EXPECT_EQ(read->gridColor(1, 0, OdDb::kRightMask), OdCmColor::fromIndex(1));
    EXPECT_DOUBLE_EQ(read->width(), table->width());
}

// The angles include a half turn, one just short of a whole turn and several with many digits. The
// comparison is of bytes, not of nearly equal numbers, so a single last digit that changes between
// the first and the second file fails.
TEST(Table, ATurnedTableIsWrittenAgainAsItWasRead)
{
    // A file holds the turn twice, as an angle and as the direction of the rows; past half a turn the direction's
    // angle is the same turn less a whole one. Worked out again from the angle in degrees that the file gave, the
    // direction of some turns differs in its last digit.
    for (const double degrees : {30.0, 180.0, 280.633305338726, 359.9999999, 8.0741111103, 26.0165802443}) {
        SCOPED_TRACE(degrees);
        TestDrawing drawing;
        const OdDbTablePtr table = smallTable();
        table->setDatabaseDefaults(drawing.database());
        table->setRotation(OdGe::toRadians(degrees));
        drawing.add(table);
        // The table is still held open here, and its block would otherwise wait for the last
        // close, so the block is asked for before the file is written.
        table->recomputeTableBlock();

        const QByteArray first = saved(*drawing.database());
        TestDrawing reopened(odNew<OdDbDatabase>());
        ASSERT_THAT(reopened->readFile(first, "turned.dxf", {}), testing::IsEmpty());
        EXPECT_DOUBLE_EQ(onlyTable(reopened)->rotation(), table->rotation());
        const QByteArray second = saved(*reopened.database());
        // Both files are compared from the first mention of the entities on, which leaves the part
        // before it, such as the header, out of the comparison.
        EXPECT_EQ(second.mid(second.indexOf("ENTITIES")).toStdString(),
                  first.mid(first.indexOf("ENTITIES")).toStdString());
        // A copy of it in its place, which has a block of its own, is written with the same direction.
        const auto direction = [](const QByteArray& file) {
            // Cuts out the text from the first group 11 after the table's marker up to the next
            // group 90, which is the direction of the rows. The rest of the file is not compared
            // for the copy, as its block is another one.
            const qsizetype at = file.indexOf("\n 11\n", file.indexOf("\nAcDbTable\n"));
            return file.mid(at, file.indexOf("\n 90\n", at) - at).toStdString();
        };
        const OdDbTablePtr read = onlyTable(reopened, kForWrite);
        read->handOverTo(OdDbTable::cast(read->clone()).get());
        EXPECT_EQ(direction(saved(*reopened.database())), direction(first));

        // Turned once more, it is written with the direction of its new turn.
        const double turned = OdGe::toRadians(degrees + 50);
        // For 359.9999999 degrees the new turn goes past a whole one, so what is read back is
        // compared with the normalized angle, about 50 degrees. If the numbers kept from the first
        // file were written again here, the third drawing would still have the old turn.
        onlyTable(reopened, kForWrite)->setRotation(turned);
        TestDrawing third(odNew<OdDbDatabase>());
        ASSERT_THAT(third->readFile(saved(*reopened.database()), "turned again.dxf", {}), testing::IsEmpty());
        EXPECT_NEAR(onlyTable(third)->rotation(), OdGe::normalizeAngle(turned), 1e-12);
        EXPECT_TRUE(onlyTable(third)->direction().isEqualTo(onlyTable(reopened)->direction()));
    }
}

// An angle and a direction that disagree only by rounding are the same turn, and then the angle is
// used, as it has the more exact digits. For 61 degrees the cosine is 0.4848 and the sine 0.8746,
// which round to 0.5 and 0.9 with one place and to 0 and 1 with none. Where the two do not round
// alike, as with 10 degrees beside a direction of about 60.9, the direction wins.
TEST(Table, TakesTheAngleOfItsFileWhereTheDirectionOfItsRowsAgreesAsFarAsTheFileRoundsIt)
{
    const struct {
        const char* what;
        // These two are pieces of the file, put into it as they stand: the angle goes into the
        // part of the block reference and the direction into the part of the table. An empty angle
        // leaves the group out altogether.
        QByteArray angle;
        QByteArray along;
        double degrees;
    } kinds[] = {
        {"rounded to four places", "50|60.8975|", "11|0.4864|21|0.8738|", 60.8975},
        {"rounded to one place", "50|61.0|", "11|0.5|21|0.9|", 61},
        {"rounded to no places", "50|61.0|", "11|0.0|21|1.0|", 61},
        {"with every place", "50|30.0|", "11|0.8660254037844387|21|0.49999999999999994|", 30},
        {"without an angle", "", "11|0.5|21|0.8660254037844386|", 60},
        {"with another angle", "50|10.0|", "11|0.4864|21|0.8738|", OdGe::toDegrees(std::atan2(0.8738, 0.4864))},
        // Along an axis the direction is whole numbers, as a file rounded to no places has them too: an angle that
        // rounds to them is kept, one that does not gives way to the direction.
        {"along an axis, with a whole angle that rounds to it", "50|20.0|", "11|1.0|21|0.0|", 20},
        {"along an axis, with another whole angle", "50|35.0|", "11|1.0|21|0.0|", 0},
        {"along an axis, with an angle near half a turn away", "50|44.0|", "11|1.0|21|0.0|", 0},
        {"along an axis, with an angle the other way", "50|-40.0|", "11|0.0|21|1.0|", 90},
        {"along an axis, with its own angle", "50|90.0|", "11|0.0|21|1.0|", 90},
    };
    // For the cases along an axis, 20 degrees has 0.94 and 0.34, which round to 1 and 0, so it is
    // kept. At 35 degrees the sine is 0.57 and rounds to 1, and at 44 degrees both round to 1, so
    // the direction gives 0 there. At -40 degrees the sine rounds to -1, against the 1 of the
    // file, and the result is 90.
    for (const auto& [what, angle, along, degrees] : kinds) {
        SCOPED_TRACE(what);
        // The bars stand for line ends and are replaced just before reading, which lets a group
        // and its value be written side by side. It works only as long as no value has a bar in
        // it. The table is of one row and one column with an empty cell.
        const QByteArray groups = "0|SECTION|2|ENTITIES|0|ACAD_TABLE|5|A1|100|AcDbEntity|8|0|100|AcDbBlockReference|"
                                  "2|*T1|10|0|20|0|30|0|" +
                                  angle + "100|AcDbTable|" + along +
                                  "91|1|92|1|141|1|142|5|171|1|301|CELL_VALUE|93|3|90|0|91|0|94|0|300||302||"
                                  "304|ACVALUE_END|0|ENDSEC|0|EOF|";
        TestDrawing drawing(odNew<OdDbDatabase>());
        drawing->readFile(QByteArray(groups).replace('|', '\n'), "turned.dxf", {});
        const OdDbTablePtr table = onlyTable(drawing);
        ASSERT_TRUE(table);
        EXPECT_NEAR(OdGe::toDegrees(table->rotation()), degrees, 1e-12);
    }
}

// The rotation and the digits with which it is written are two things here: the reopened cell is
// turned by exactly 30 degrees as far as its rotation goes, and yet it is written as
// 29.999999999999996 again.
TEST(Table, ATurnedCellIsWrittenAgainAsItWasRead)
{
    // A cell turned by 30 degrees is written as 30; the digits of another program's file for the same turn, a rounding
    // short, are kept.
    TestDrawing drawing;
    const OdDbTablePtr table = smallTable();
    table->setDatabaseDefaults(drawing.database());
    table->setRotation(1, 2, OdGe::toRadians(30));
    drawing.add(table);
    QByteArray file = saved(*drawing.database());
    const QByteArray written = "\n145\n30.0\n";
    // The text to be replaced must occur once only, or the replacement below would turn other
    // cells as well and the later counts would mean nothing.
    ASSERT_EQ(file.count(written), 1);
    const QByteArray other = "\n145\n29.999999999999996\n";
    file.replace(written, other);

    TestDrawing reopened(odNew<OdDbDatabase>());
    ASSERT_THAT(reopened->readFile(file, "turned cell.dxf", {}), testing::IsEmpty());
    EXPECT_EQ(onlyTable(reopened)->rotation(1, 2), OdGe::toRadians(30));
    EXPECT_EQ(saved(*reopened.database()).count(other), 1);
    const OdDbTablePtr read = onlyTable(reopened, kForWrite);
    // A copy takes the table's place in the drawing, so the digits have to be carried by the copy
    // too and not just by the object that was read.
    read->handOverTo(OdDbTable::cast(read->clone()).get());
    EXPECT_EQ(saved(*reopened.database()).count(other), 1) << "a copy in its place";

    // Turned once more, it is written with its new rotation.
    onlyTable(reopened, kForWrite)->setRotation(1, 2, OdGe::toRadians(50));
    EXPECT_EQ(saved(*reopened.database()).count("\n145\n50.0\n"), 1);
}

// The cell's type and what the cell holds are set against each other in both directions: A4 stays
// a text cell and gets a block, B4 is made a block cell, is given a block and then a text. After
// the file the type of each agrees with its content, so A4 is a block cell and B4 a text cell.
TEST(Table, ACellIsWrittenAsTheBlockOrTheTextThatItHoldsWhateverItsType)
{
    // A block set in a cell of text, as a copy sets it, and a text put over the block of a block cell, as filling
    // cells by dragging puts one.
    TestDrawing drawing;
    const OdDbObjectId bolt = drawing.addBlock("Bolt");
    drawing.addLine({0, 0}, {1, 1}, bolt);
    const OdDbTablePtr table = smallTable();
    table->setDatabaseDefaults(drawing.database());
    drawing.add(table);
    table->setBlockTableRecordId(3, 0, 0, bolt, true);
    table->setCellType(3, 1, OdDb::kBlockCell);
    table->setBlockTableRecordId(3, 1, 0, bolt, true);
    table->setTextString(3, 1, 0, "M8");
    table->recomputeTableBlock();

    const QByteArray file = saved(*drawing.database());
    EXPECT_EQ(table->contentType(3, 1, 0), OdDb::kCellContentTypeValue) << "saving leaves the table as it was";
    EXPECT_EQ(table->textString(3, 1), "M8");
    TestDrawing reopened(odNew<OdDbDatabase>());
    ASSERT_THAT(reopened->readFile(file, "blocks in cells.dxf", {}), testing::IsEmpty());
    const OdDbTablePtr read = onlyTable(reopened);
    EXPECT_EQ(read->cellType(3, 0), OdDb::kBlockCell);
    // The block is looked up in the reopened drawing and recognized by its name, since an object
    // id belongs to the database in which it was made.
    const OdDbBlockTableRecordPtr block = read->blockTableRecordId(3, 0).openAs<OdDbBlockTableRecord>();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->getName(), "Bolt");
    EXPECT_EQ(read->cellType(3, 1), OdDb::kTextCell);
    EXPECT_EQ(read->textString(3, 1), "M8");
}

// Two tables of the same style go into one file. One gets a second title row and a single cell
// with a header's style, the other is left as it was made, so that the file shows what is written
// for each.
TEST(Table, RowsAndCellsKeepTheirCellStylesThroughTheFile)
{
    TestDrawing drawing;
    const OdDbObjectId style = titledStyle(drawing);
    OdDbObjectId moved;
    OdDbObjectId untouched;
    for (OdDbObjectId* id : {&moved, &untouched}) {
        const OdDbTablePtr table = OdDbTable::createObject();
        table->setDatabaseDefaults(drawing.database());
        table->setTableStyle(style);
        table->setSize(4, 2);
        *id = drawing.add(table);
    }
    {
        const OdDbTablePtr table = moved.openAs<OdDbTable>(kForWrite);
        table->insertRowsAndInherit(1, 0, 1);
        table->setCellStyle(3, 1, "_HEADER");
    }
    const QByteArray file = saved(*drawing.database());
    // A table whose rows take their kinds from their places is written as before.
    EXPECT_EQ(file.count("\n306\n"), 5);

    TestDrawing reopened(odNew<OdDbDatabase>());
    EXPECT_THAT(reopened->readFile(file, "table.dxf", {}), testing::IsEmpty());
    std::vector<OdDbTablePtr> tables;
    for (const OdDbObjectId id : reopened.entityIds()) {
        if (const OdDbTablePtr table = id.openAs<OdDbTable>())
            tables.push_back(table);
    }
    ASSERT_EQ(tables.size(), 2u);
    // The two are told apart by their number of rows, five after the insertion and four without
    // it, so the order in which the drawing lists them does not matter.
    const OdDbTablePtr read = tables[0]->numRows() == 5 ? tables[0] : tables[1];
    const OdDbTablePtr plain = read == tables[0] ? tables[1] : tables[0];
    const OdDbTablePtr original = moved.openAs<OdDbTable>();
    EXPECT_THAT(rowTypesOf(*read),
                ElementsAre(OdDb::kTitleRow, OdDb::kTitleRow, OdDb::kHeaderRow, OdDb::kDataRow, OdDb::kDataRow));
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 2; ++column) {
            EXPECT_EQ(read->cellStyle(row, column), original->cellStyle(row, column)) << row << ", " << column;
            EXPECT_DOUBLE_EQ(read->textHeight(row, column), original->textHeight(row, column)) << row << ", " << column;
        }
    }
    // The header has moved to the third row. Its height of 0.5 shows that the row reads the
    // header's style from its new place, where a row by its place alone would be data.
    EXPECT_DOUBLE_EQ(read->textHeight(2, 0), 0.5);
    EXPECT_THAT(rowTypesOf(*plain), ElementsAre(OdDb::kTitleRow, OdDb::kHeaderRow, OdDb::kDataRow, OdDb::kDataRow));
}

// Another table is named by its handle, written as a decimal number, and its cell follows after a
// point. A3 of the first table is 2, which doubled gives 4, and the sum over A3 and B3 inside
// Evaluate is 5.5.
TEST(Table, AFormulaReadsTheCellsOfAnotherTableOfItsDrawing)
{
    TestDrawing drawing;
    const OdDbObjectId first = drawing.add(smallTable());
    const OdDbTablePtr second = OdDbTable::createObject();
    second->setSize(1, 2);
    const QString other = QString::number(first.getHandle().value());
    // The formula is accepted while this table is not yet in the drawing. It is read only after
    // the table was added, when both tables are in the same database.
    ASSERT_TRUE(second->setFormula(0, 0, 0, "=Table(" + other + ").A3*2"));
    ASSERT_TRUE(second->setFormula(0, 1, 0, "=Table(" + other + ").Evaluate(Sum(A3:B3))"));
    const OdDbObjectId id = drawing.add(second);
    EXPECT_EQ(id.openAs<OdDbTable>()->textString(0, 0), "4.0000");
    EXPECT_EQ(id.openAs<OdDbTable>()->textString(0, 1), "5.5000");
    // Only the first table is opened for writing; the second shows 10 the next time it is asked.
    // The pointer is a temporary, so the table is closed again at the end of the statement.
    first.openAs<OdDbTable>(kForWrite)->setValue(2, 0, 0, OdValue(5));
    EXPECT_EQ(id.openAs<OdDbTable>()->textString(0, 0), "10.0000");
    // A handle that leads to no table is no reason to refuse the formula; it shows as an error
    // when it is worked out.
    ASSERT_TRUE(id.openAs<OdDbTable>(kForWrite)->setFormula(0, 0, 0, "=Table(99999).A1"));
    EXPECT_EQ(id.openAs<OdDbTable>()->textString(0, 0), "#ERR");
}

// A new picture means a new block with another id, and the old one must be erased or the drawing
// would collect a block for each change.
TEST(Table, MakesItsBlockAnewWhenItsRowsChangeDirection)
{
    TestDrawing drawing;
    const OdDbObjectId id = drawing.add(smallTable());
    const OdDbObjectId before = id.openAs<OdDbTable>()->blockTableRecord();
    id.openAs<OdDbTable>(kForWrite)->setFlowDirection(OdDb::kBtoT);
    EXPECT_NE(id.openAs<OdDbTable>()->blockTableRecord(), before);
    EXPECT_TRUE(before.isErased());
}

// The snapshot is taken after the table was added, so it holds the block made at that time. Being
// equal to it after one undo means that the change of the cell and the exchange of the block went
// into the same undo record.
TEST(Table, OneUndoTakesBackAChangeOfACellAndItsPicture)
{
    TestDrawing drawing;
    const OdDbObjectId id = drawing.add(smallTable());
    const DrawingSnapshot before = drawing.snapshot();
    drawing->startUndoRecord("EDIT");
    id.openAs<OdDbTable>(kForWrite)->setTextString(1, 0, 0, "Changed");
    // Makes sure that the change was there before it is undone; without it, a change that never
    // happened would pass the checks below.
    EXPECT_EQ(id.openAs<OdDbTable>()->textString(1, 0), "Changed");
    drawing->undo();
    EXPECT_EQ(id.openAs<OdDbTable>()->textString(1, 0), "Name");
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST(Table, WrittenAgainAfterUndoKeepsTheBlockThatUndoGaveBack)
{
    TestDrawing drawing;
    const OdDbObjectId id = drawing.add(smallTable());
    const OdDbObjectId block = id.openAs<OdDbTable>()->blockTableRecord();
    const DrawingSnapshot before = drawing.snapshot();
    drawing->startUndoRecord("EDIT");
    id.openAs<OdDbTable>(kForWrite)->setTextString(1, 0, 0, "Changed");
    // The edit must have replaced the block first, as otherwise the undo would have no block to
    // give back and the test would show nothing.
    ASSERT_NE(id.openAs<OdDbTable>()->blockTableRecord(), block);
    drawing->undo();
    EXPECT_EQ(id.openAs<OdDbTable>()->blockTableRecord(), block);
    EXPECT_EQ(drawing.snapshot(), before);
    // Given another colour, its cells unchanged, it keeps that block.
    drawing->startUndoRecord("COLOR");
    // Opening for writing and closing again is not enough to make the block anew: a colour of the
    // whole table leaves the cells, and with them the picture, as they were. The block that came
    // back through undo must be known to fit its cells.
    id.openAs<OdDbTable>(kForWrite)->setColorIndex(1);
    EXPECT_EQ(id.openAs<OdDbTable>()->blockTableRecord(), block);
    EXPECT_FALSE(block.isErased());
    // A change after the undo still makes the block anew.
    id.openAs<OdDbTable>(kForWrite)->setTextString(1, 0, 0, "Again");
    EXPECT_NE(id.openAs<OdDbTable>()->blockTableRecord(), block);
    EXPECT_TRUE(block.isErased());
}

/// What a drawable draws: each line with its colour and points, and each text with its place, in their order.
class DrawnParts : public OdGiBaseVectorizer {
public:
    explicit DrawnParts(OdDbDatabase* database = nullptr) : OdGiBaseVectorizer(database) {}

    // Draws once with a vectorizer made for the call, so the parts of two drawings never mix, and
    // gives back a copy of the list. Two lists are equal only if they have the same parts in the
    // same order. A table in no database is drawn with a null one.
    static std::vector<QString> of(const OdGiDrawable& drawable, OdDbDatabase* database = nullptr)
    {
        DrawnParts drawn(database);
        drawn.draw(&drawable);
        return drawn.m_parts;
    }

protected:
    void polylineProc(Points points, OdGsMarker /*firstMarker*/) override
    {
        // The colour is written in hexadecimal, followed by the points with six places.
        // Differences smaller than that do not make two drawings unequal, while a change of colour
        // alone does.
        QString line = QStringLiteral("line %1").arg(effectivePen().color, 0, 16);
        for (const OdGePoint3d& point : points)
            line += QStringLiteral(" %1,%2").arg(point.x, 0, 'f', 6).arg(point.y, 0, 'f', 6);
        m_parts.push_back(line);
    }

    void textProc(const OdGiFrame& frame, const OdString& text, const OdGiTextStyle& style, bool raw) override
    {
        // The words and their order matter to others: the test of formulas between tables looks
        // for parts that begin with "text", the shown text and "at".
        m_parts.push_back(QStringLiteral("text %1 at %2,%3 in %4")
                              .arg(text)
                              .arg(frame.origin.x, 0, 'f', 6)
                              .arg(frame.origin.y, 0, 'f', 6)
                              .arg(effectivePen().color, 0, 16));
        // The base class gets the text after it was recorded, so anything that it draws for the
        // text through this class comes later in the list.
        OdGiBaseVectorizer::textProc(frame, text, style, raw);
    }

private:
    std::vector<QString> m_parts;
};

TEST(Table, DrawnFromItsCellsShowsEachChangeAtItsNextDrawing)
{
    // The picture drawn from the cells is kept from one drawing to the next: each change must make it anew, as a copy
    // of the changed table, which has never been drawn, shows it.
    const struct {
        const char* change;
        std::function<void(OdDbTable&)> make;
    } changes[] = {
        {"a cell's text", [](OdDbTable& table) { table.setTextString(1, 0, 0, "Renamed"); }},
        {"a value that a formula reads", [](OdDbTable& table) { table.setValue(2, 0, 0, OdValue(40)); }},
        {"a content's colour", [](OdDbTable& table) { table.setContentColor(1, 0, OdCmColor::fromIndex(1)); }},
        {"a background", [](OdDbTable& table) { table.setBackgroundColor(3, 1, OdCmColor::fromIndex(5)); }},
        {"an edge hidden", [](OdDbTable& table) { table.setGridVisibility(3, 0, OdDb::kTopMask, OdDb::kInvisible); }},
        {"a column's width", [](OdDbTable& table) { table.setColumnWidth(1, 25); }},
        {"a row inserted", [](OdDbTable& table) { table.insertRows(3, 2, 1); }},
        {"cells merged", [](OdDbTable& table) { table.mergeCells(3, 3, 0, 1); }},
        {"the rows' direction", [](OdDbTable& table) { table.setFlowDirection(OdDb::kBtoT); }},
        {"the table's own copy of another",
         [](OdDbTable& table) {
             const OdDbTablePtr other = smallTable();
             other->setTextString(0, 0, 0, "Copied");
             table.copyFrom(other.get());
         }},
    };
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        const OdDbTablePtr table = smallTable();
        // This drawing is needed even apart from the comparison: it is the one that leaves a kept
        // picture behind for the change to outdate.
        const std::vector<QString> before = DrawnParts::of(*table);
        make(*table);
        const std::vector<QString> after = DrawnParts::of(*table);
        // Two conditions together: the picture must differ from the old one, and it must be the
        // one that a clone gives. The first alone would accept a picture only partly renewed, the
        // second alone a change that shows nothing.
        EXPECT_NE(after, before);
        EXPECT_EQ(after, DrawnParts::of(*OdDbTable::cast(table->clone())));
    }
}

// Draws the same table in colour 1 and in colour 3 and compares the lists part by part. The
// geometry is the same in both, so a part can differ only by its colour, and one that keeps a
// colour fixed by the style lowers the count.
TEST(Table, OfTheStandardStyleIsDrawnInTheColourThatTheTableIsGiven)
{
    // The style's texts and borders take the table's colour, as other programs' standard style has them, so that a
    // colour given to the table in the properties palette shows.
    TestDrawing drawing;
    const OdDbTablePtr made = smallTable();
    made->setTableStyle(OdDbTableStyle::addStandard(*drawing.database()));
    made->setColorIndex(1);
    const OdDbObjectId id = drawing.add(made);
    const std::vector<QString> red = DrawnParts::of(*id.openAs<OdDbTable>(), drawing.database());
    id.openAs<OdDbTable>(kForWrite)->setColorIndex(3);
    const std::vector<QString> green = DrawnParts::of(*id.openAs<OdDbTable>(), drawing.database());

    // The sizes must agree before the lists are walked with one index, and they must not be empty,
    // as a count of zero out of zero would pass.
    ASSERT_EQ(green.size(), red.size());
    ASSERT_FALSE(green.empty());
    std::size_t recoloured = 0;
    for (std::size_t part = 0; part < green.size(); ++part)
        recoloured += green[part] != red[part];
    EXPECT_EQ(recoloured, green.size()) << "every line and text";
    const OdDbTableStylePtr standard = made->tableStyle().openAs<OdDbTableStyle>();
    for (const OdDbTableStyle::RowType row :
         {OdDbTableStyle::kTitleRow, OdDbTableStyle::kHeaderRow, OdDbTableStyle::kDataRow}) {
        // The reason for the result above: the style's text and border colours are all by block,
        // which leaves them to the table that is drawn.
        EXPECT_TRUE(standard->cellStyle(row).textColor.isByBlock());
        for (const OdCmColor& border : standard->cellStyle(row).borderColors)
            EXPECT_TRUE(border.isByBlock());
    }
}

TEST(Table, LaysItsPictureOnLayerZeroToFollowItsOwnLayer)
{
    // Laid out on the layer current then, the picture would keep that layer's colour and go when it is turned off.
    TestDrawing drawing;
    // Another layer is made current before the table is added, so that a picture laid on the
    // current layer would be told from one on layer zero.
    drawing->set(OdVar::CLAYER, drawing.addLayer("Notes"));
    const OdDbObjectId id = drawing.add(smallTable());
    id.openAs<OdDbTable>(kForWrite)->recomputeTableBlock(true);

    const OdDbObjectIdArray parts =
        id.openAs<OdDbTable>()->blockTableRecord().openAs<OdDbBlockTableRecord>()->entityIds();
    ASSERT_FALSE(parts.empty());
    for (const OdDbObjectId part : parts)
        EXPECT_EQ(part.openAs<OdDbEntity>()->layerId(), drawing->getLayerZeroId());
}

// One edge, the top of A2, gets a linetype of its own. It is also the lower edge of the title and
// must still be one line, so exactly one line has the linetype and the rest are by block.
TEST(Table, DrawsTheLinesOfNoLinetypeOfTheirOwnInTheTablesLinetype)
{
    TestDrawing drawing;
    const OdDbTablePtr made = smallTable();
    // The record has a name and no dashes. It is compared by its id alone, so what it looks like
    // plays no part.
    const OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
    record->setName("DASHED");
    const OdDbObjectId dashed = drawing->getLinetypeTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(record);
    made->setGridLinetype(1, 0, OdDb::kTopMask, dashed);
    const OdDbObjectId id = drawing.add(made);
    id.openAs<OdDbTable>(kForWrite)->recomputeTableBlock(true);

    int lines = 0;
    int own = 0;
    int byBlock = 0;
    for (const OdDbObjectId part :
         id.openAs<OdDbTable>()->blockTableRecord().openAs<OdDbBlockTableRecord>()->entityIds()) {
        if (const OdDbLinePtr line = part.openAs<OdDbLine>()) {
            ++lines;
            own += line->linetypeId() == dashed;
            byBlock += line->linetypeId() == drawing->getLinetypeByBlockId();
        }
    }
    EXPECT_EQ(own, 1) << "the edge given a linetype keeps it";
    EXPECT_EQ(byBlock, lines - 1);
}

// Gives the two kinds of border different colours in all three row styles, so that the colour of
// an upright line tells which border it was drawn from, whatever row it is in.
TEST(Table, DrawsItsOuterLeftEdgeInTheStylesLeftBorderAndTheOthersInItsInsideOne)
{
    TestDrawing drawing;
    const OdDbTableStylePtr style = OdDbTableStyle::createObject();
    style->setDatabaseDefaults(drawing.database());
    for (const OdDbTableStyle::RowType row :
         {OdDbTableStyle::kTitleRow, OdDbTableStyle::kHeaderRow, OdDbTableStyle::kDataRow}) {
        OdDbTableStyle::CellStyle cells = style->cellStyle(row);
        cells.borderColors[OdDbTableStyle::kLeftBorder] = OdCmColor::fromIndex(1);
        cells.borderColors[OdDbTableStyle::kInsideVerticalBorder] = OdCmColor::fromIndex(3);
        style->setCellStyle(row, cells);
    }
    const OdDbObjectId styleId =
        drawing->getDictionaryId("ACAD_TABLESTYLE", true).openAs<OdDbDictionary>(kForWrite)->setAt("Edges", style);
    const OdDbTablePtr made = smallTable();
    made->setTableStyle(styleId);
    const OdDbObjectId id = drawing.add(made);

    OdDbEntityPtrArray parts;
    ASSERT_EQ(id.openAs<OdDbTable>()->explode(parts), eOk);
    int left = 0;
    int inside = 0;
    for (const OdDbEntityPtr& part : parts) {
        const OdDbLinePtr line = OdDbLine::cast(part);
        // Passes over parts that are not lines and lines that are not upright. The exact
        // comparison holds because the columns are 10 wide and the table stands at the origin.
        if (!line || line->startPoint().x != line->endPoint().x)
            continue;
        if (line->startPoint().x == 0) {
            ++left;
            EXPECT_EQ(line->color(), OdCmColor::fromIndex(1));
        } else if (line->startPoint().x == 10 || line->startPoint().x == 20) {
            // The title has no line at 10 or 20, as it is merged over the three columns, so these
            // come from the three rows below it. The right end of the table at 30 falls under
            // neither count.
            ++inside;
            EXPECT_EQ(line->color(), OdCmColor::fromIndex(3));
        }
    }
    // Without these two counts the test would pass on a picture with no upright lines at all,
    // since the colours are checked only for lines that are found.
    EXPECT_GT(left, 0);
    EXPECT_GT(inside, 0);
}

// The table has rows 0 to 3 and columns 0 to 2. The first index past the end and a negative one
// are refused with an exception, not answered with some size.
TEST(Table, RefusesTheSizeOfARowOrColumnThatItDoesNotHave)
{
    const OdDbTablePtr table = smallTable();
    EXPECT_THROW(table->rowHeight(4), OdError);
    EXPECT_THROW(table->rowHeight(-1), OdError);
    EXPECT_THROW(table->columnWidth(3), OdError);
}

TEST(Table, MadeAnewShowsWhatItsTableStyleNowGives)
{
    // A style's change reaches its tables as the command that makes it has them make their blocks anew; each must
    // look as a table of the same cells laid out under the changed style for the first time.
    const struct {
        const char* change;
        // The height of 3 is more than the rows' 2, so the data rows have to grow and not only the
        // letters. The other three leave the sizes alone and change only colours or places.
        std::function<void(OdDbTableStyle::CellStyle&)> make;
    } changes[] = {
        {"a taller text", [](OdDbTableStyle::CellStyle& cells) { cells.textHeight = 3; }},
        {"a text colour", [](OdDbTableStyle::CellStyle& cells) { cells.textColor = OdCmColor::fromIndex(1); }},
        {"an alignment", [](OdDbTableStyle::CellStyle& cells) { cells.alignment = int(OdDb::kTopLeft); }},
        {"a border colour",
         [](OdDbTableStyle::CellStyle& cells) {
             cells.borderColors[OdDbTableStyle::kInsideHorizontalBorder] = OdCmColor::fromIndex(3);
         }},
    };
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        TestDrawing drawing;
        const OdDbTableStylePtr style = OdDbTableStyle::createObject();
        style->setDatabaseDefaults(drawing.database());
        const OdDbObjectId styleId =
            drawing->getDictionaryId("ACAD_TABLESTYLE", true).openAs<OdDbDictionary>(kForWrite)->setAt("Parts", style);
        const OdDbTablePtr made = smallTable();
        made->setTableStyle(styleId);
        const OdDbObjectId id = drawing.add(made);
        const std::vector<QString> before = DrawnParts::of(*id.openAs<OdDbTable>(), drawing.database());

        const OdDbTableStylePtr changing = styleId.openAs<OdDbTableStyle>(kForWrite);
        // Only the data style is changed, which the last two rows read. The title and the header
        // stay, so the change must be picked up row by row.
        OdDbTableStyle::CellStyle data = changing->cellStyle(OdDbTableStyle::kDataRow);
        make(data);
        changing->setCellStyle(OdDbTableStyle::kDataRow, data);
        // Ends the writing of the style before the table is asked for its block, as the table has
        // to read the style in its changed form.
        changing->downgradeOpen();
        id.openAs<OdDbTable>(kForWrite)->recomputeTableBlock(true);

        const OdDbTablePtr table = id.openAs<OdDbTable>();
        // The clone has the same cells and settings but is laid out now for the first time, so it
        // is the measure for the older table. The heights are compared exactly, as a row height
        // left over from the former style would stay in the older table only.
        const OdDbTablePtr fresh = OdDbTable::cast(table->clone());
        EXPECT_EQ(table->height(), fresh->height());
        const std::vector<QString> after = DrawnParts::of(*table, drawing.database());
        EXPECT_NE(after, before);
        EXPECT_EQ(after, DrawnParts::of(*fresh, drawing.database()));
    }
}

TEST(Table, HeldOpenInADrawingShowsWhatUndoGivesBack)
{
    // While a table is open its block waits for the last close, so the drawing draws its cells.
    TestDrawing drawing;
    const OdDbObjectId id = drawing.add(smallTable());
    // This pointer is held to the end of the test, so the table does not close between the edits,
    // the undo and the drawings.
    const OdDbTablePtr held = id.openAs<OdDbTable>(kForWrite);
    // Set before the undo record starts. The undo must therefore give back "Open", and not the
    // "Name" with which the table was added.
    held->setTextString(1, 0, 0, "Open");
    const std::vector<QString> before = DrawnParts::of(*held, drawing.database());
    drawing->startUndoRecord("EDIT");
    held->setTextString(1, 0, 0, "Changed");
    const std::vector<QString> changed = DrawnParts::of(*held, drawing.database());
    EXPECT_NE(changed, before);
    drawing->undo();
    EXPECT_EQ(held->textString(1, 0), "Open");
    EXPECT_EQ(DrawnParts::of(*held, drawing.database()), before);
}

// The text style is an object id held by one cell. It must be copied by the clone and must come
// back when an undo takes away the standard style that replaced it; the first setting lies before
// the undo record and stays.
TEST(Table, ACellKeepsItsOwnTextStyleInACopyAndThroughUndo)
{
    TestDrawing drawing;
    const OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
    record->setName("Narrow");
    const OdDbObjectId narrow = drawing->getTextStyleTableId().openAs<OdDbSymbolTable>(kForWrite)->add(record);
    const OdDbTablePtr held = drawing.add(smallTable()).openAs<OdDbTable>(kForWrite);
    held->setTextStyle(2, 1, narrow);
    EXPECT_EQ(OdDbTable::cast(held->clone())->textStyle(2, 1), narrow);

    drawing->startUndoRecord("STYLE");
    held->setTextStyle(2, 1, drawing->getTextStyleStandardId());
    drawing->undo();
    EXPECT_EQ(held->textStyle(2, 1), narrow);
}

// The source's C3 is 5.5, so ten times that shows 55. After A3 of the source becomes 10, C3 is
// 13.5 and the formula must show 135, although the table that holds it was not touched.
TEST(Table, HeldOpenInADrawingFollowsAnotherTableFromAFormulaInAnyCell)
{
    // Drawn from its cells, a formula that reads another table follows that table, which changes on its own. The
    // formula stands in a data row, the title over the table, the last column and a header; another cell is edited.
    const struct {
        std::pair<int, int> formula;
        std::pair<int, int> edited;
    } cells[] = {{{3, 0}, {1, 0}}, {{0, 0}, {1, 1}}, {{3, 2}, {1, 1}}, {{1, 0}, {1, 1}}};
    for (const auto& [formula, edited] : cells) {
        SCOPED_TRACE(testing::Message() << formula.first << ", " << formula.second);
        TestDrawing drawing;
        const OdDbObjectId source = drawing.add(smallTable());
        const OdDbTablePtr reader = smallTable();
        const QString other = QString::number(source.getHandle().value());
        ASSERT_TRUE(reader->setFormula(formula.first, formula.second, 0, "=Table(" + other + ").C3*10"));
        const OdDbTablePtr held = drawing.add(reader).openAs<OdDbTable>(kForWrite);
        // The edit makes the cells newer than the block, and the pointer stays open, so the
        // drawing goes by the cells. The cell edited is never the one with the formula.
        held->setTextString(edited.first, edited.second, 0, "Open");
        const auto showsText = [&](const QString& text) {
            // Looks for a part as DrawnParts writes a text. The word after the text makes the
            // match exact: a longer text that merely begins with the same digits does not count.
            return std::ranges::any_of(DrawnParts::of(*held, drawing.database()),
                                       [&](const QString& part) { return part.startsWith("text " + text + " at "); });
        };
        EXPECT_TRUE(showsText("55.0000"));
        source.openAs<OdDbTable>(kForWrite)->setValue(2, 0, 0, OdValue(10));
        EXPECT_TRUE(showsText("135.0000"));
    }
}

// The file claims -3 rows, a negative height, a width that is no number and a cell that spans far
// more than the table. What can be used is kept, the two columns and the text, and the rest is
// replaced by something possible: at least one row, no merged block and a width above zero.
TEST(Table, ADamagedFileGivesATableThatFitsTogetherAndSaysWhatWasMended)
{
    const QByteArray groups =
        "0|SECTION|2|ENTITIES|0|ACAD_TABLE|5|A1|100|AcDbEntity|8|0|100|AcDbBlockReference|2|*T1|10|0|20|0|30|0|"
        "100|AcDbTable|91|-3|92|2|141|-1|142|5|142|nan|"
        "171|1|175|9|176|2147483647|301|CELL_VALUE|93|2|90|4|1|kept|94|0|300||302|kept|304|ACVALUE_END|"
        "0|ENDSEC|0|EOF|";
    TestDrawing drawing(odNew<OdDbDatabase>());
    const OdStringArray warnings = drawing->readFile(QByteArray(groups).replace('|', '\n'), "bad.dxf", {});
    // Mending must not go unnoticed, so a file like this has to give at least one warning. Its
    // wording is left open.
    EXPECT_FALSE(warnings.empty());
    const OdDbTablePtr table = onlyTable(drawing);
    ASSERT_TRUE(table);
    EXPECT_GE(table->numRows(), 1);
    EXPECT_EQ(table->numColumns(), 2);
    EXPECT_EQ(table->textString(0, 0), "kept");
    EXPECT_TRUE(table->mergedRanges().empty());
    EXPECT_GT(table->columnWidth(1), 0);
}

// In the second file only the first row gets a style, data. The second row falls back to the kind
// of its place and is the header, although no title comes before it.
TEST(Table, RowStylesThatDoNotFitTheRowsAreMendedAndSaid)
{
    // Two rows, three row styles: the first two are kept; one row style alone styles the first row only.
    for (const auto& [styles, types] : {std::pair<QByteArray, std::vector<OdDb::RowType>>{
                                            "306|_HEADER|306|_DATA|306|_TITLE|", {OdDb::kHeaderRow, OdDb::kDataRow}},
                                        {"306|_DATA|", {OdDb::kDataRow, OdDb::kHeaderRow}}}) {
        SCOPED_TRACE(styles.constData());
        const QByteArray groups =
            "0|SECTION|2|ENTITIES|0|ACAD_TABLE|5|A1|100|AcDbEntity|8|0|100|AcDbBlockReference|2|*T1|10|0|20|0|30|0|"
            "100|AcDbTable|91|2|92|1|141|1|141|1|142|5|"
            "171|1|301|CELL_VALUE|93|2|90|4|1|a|94|0|300||302|a|304|ACVALUE_END|"
            "171|1|301|CELL_VALUE|93|2|90|4|1|b|94|0|300||302|b|304|ACVALUE_END|" +
            styles + "0|ENDSEC|0|EOF|";
        TestDrawing drawing(odNew<OdDbDatabase>());
        const OdStringArray warnings = drawing->readFile(QByteArray(groups).replace('|', '\n'), "rows.dxf", {});
        // One warning for the whole table is wanted in both cases, with too many styles and with
        // too few, and it must name the row styles. Other warnings may stand beside it.
        EXPECT_EQ(
            std::ranges::count_if(warnings, [](const OdString& warning) { return warning.contains("row styles"); }), 1);
        const OdDbTablePtr table = onlyTable(drawing);
        ASSERT_TRUE(table);
        EXPECT_EQ(rowTypesOf(*table), types);
        // The cells must not suffer from the row styles: the text of the second row is still in
        // its place.
        EXPECT_EQ(table->textString(1, 0), "b");
    }
}

// Opens sample files kept beside the fuzzing code and asks of each only what holds for any table:
// it can make its block, has a size above zero and keeps its rows through a file.
TEST(Table, TheFuzzersSeedsOpenAsTablesThatCanBeDrawnAndSaved)
{
    for (const char* name : {"tables.dxf", "tables-damaged.dxf", "table-contents.dxf", "table-contents-rows.dxf",
                             "table-contents-damaged.dxf"}) {
        SCOPED_TRACE(name);
        TestDrawing drawing(odNew<OdDbDatabase>());
        // The warnings of this first reading are not looked at, as some of the files are damaged.
        // The file saved from it must then be read without any, so what was mended once is whole
        // afterwards.
        drawing->readFile(sourcePath("tests/fuzz/seeds/") + name);
        const OdDbTablePtr table = onlyTable(drawing, kForWrite);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->recomputeTableBlock(), eOk);
        EXPECT_GT(table->width(), 0);
        EXPECT_GT(table->height(), 0);
        TestDrawing reopened(odNew<OdDbDatabase>());
        EXPECT_THAT(reopened->readFile(saved(*drawing.database()), "again.dxf", {}), testing::IsEmpty());
        EXPECT_EQ(onlyTable(reopened)->numRows(), table->numRows());
    }
}

} // namespace

namespace {

/// The drawings of other programs in the folder that LU_FOREIGN_DRAWINGS names; without it, a table as another
/// program writes it: a merged title over three columns and six numbers as text.
TEST(Table, OpensTheTablesOfOtherProgramsAndSavesThemBack)
{
    std::vector<QByteArray> files;
    // An empty variable counts as none. The files are read here in full, so that those from the
    // folder and the built table go through the same checks as plain bytes.
    if (const QString folder = qEnvironmentVariable("LU_FOREIGN_DRAWINGS"); !folder.isEmpty()) {
        for (const QFileInfo& info : QDir(folder).entryInfoList({"*table*.dxf"}, QDir::Files)) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                files.push_back(file.readAll());
        }
        // A folder that was named but has no fitting file fails the test, as the loop below would
        // otherwise have nothing to check and pass.
        ASSERT_FALSE(files.empty()) << folder.toStdString();
    } else {
        QByteArray cells;
        // Writes one cell in the order in which the file lists them, row by row. The title spans
        // three columns, and the two cells that it covers are still written, marked as merged and
        // empty, so the three rows of three give nine cells.
        const auto cell = [&](int merged, int columns, const QByteArray& text) {
            cells += "171|1|172|0|173|" + QByteArray::number(merged) + "|174|0|175|" + QByteArray::number(columns) +
                     "|176|1|91|0|178|0|145|0.0|92|0|301|CELL_VALUE|93|2|90|4|1|" + text + "|94|0|300||302|" + text +
                     "|304|ACVALUE_END|";
        };
        cell(0, 3, "Title");
        cell(1, 1, "");
        cell(1, 1, "");
        for (int number = 1; number <= 6; ++number)
            cell(0, 1, QByteArray::number(number));
        files.push_back(
            QByteArray("0|SECTION|2|ENTITIES|0|ACAD_TABLE|5|9C|100|AcDbEntity|8|0|100|AcDbBlockReference|2|*T1|"
                       "10|105.0|20|145.0|30|0.0|100|AcDbTable|11|1.0|21|0.0|31|0.0|90|22|91|3|92|3|93|0|94|0|95|0|"
                       "96|0|141|11.0|141|9.0|141|9.0|142|152.0|142|152.0|142|152.0|" +
                       cells + "0|ENDSEC|0|EOF|")
                .replace('|', '\n'));
    }
    for (const QByteArray& contents : files) {
        TestDrawing drawing(odNew<OdDbDatabase>());
        drawing->readFile(contents, "theirs.dxf", {});
        const OdDbTablePtr table = onlyTable(drawing);
        ASSERT_TRUE(table);
        std::vector<OdString> texts;
        for (int row = 0; row < table->numRows(); ++row) {
            for (int column = 0; column < table->numColumns(); ++column)
                texts.push_back(table->textString(row, column));
        }
        // The exact texts are known only for the built table. For drawings from the folder the
        // checks that follow compare the table with itself before and after saving.
        if (qEnvironmentVariableIsEmpty("LU_FOREIGN_DRAWINGS")) {
            EXPECT_THAT(texts, ElementsAre("Title", "", "", "1", "2", "3", "4", "5", "6"));
            EXPECT_THAT(table->mergedRanges(), ElementsAre(OdCellRange{0, 0, 0, 2}));
            EXPECT_TRUE(table->position().isEqualTo(OdGePoint3d(105, 145, 0)));
        }

        TestDrawing reopened(odNew<OdDbDatabase>());
        EXPECT_THAT(reopened->readFile(saved(*drawing.database()), "ours.dxf", {}), testing::IsEmpty());
        const OdDbTablePtr read = onlyTable(reopened);
        ASSERT_TRUE(read);
        std::vector<OdString> again;
        for (int row = 0; row < read->numRows(); ++row) {
            for (int column = 0; column < read->numColumns(); ++column)
                again.push_back(read->textString(row, column));
        }
        // Both lists are read row by row, so equal lists mean that no text was lost or moved to
        // another cell.
        EXPECT_EQ(again, texts);
        EXPECT_EQ(read->mergedRanges(), table->mergedRanges());
        EXPECT_DOUBLE_EQ(read->width(), table->width());
        EXPECT_DOUBLE_EQ(read->height(), table->height());
    }
}

} // namespace

// The list holds the least heights of the row with no content and with one, two and three. From
// the second content on, each must add the same amount, which is more than the height of its text
// because of the space in front of it.
TEST(Table, EachContentOfACellAddsItsHeightAndTheSpaceBeforeIt)
{
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(1, 1);
    table->setRowHeight(0, 0.01);
    std::vector<double> heights{table->rowHeight(0)};
    for (int added = 0; added < 3; ++added) {
        table->createContent(0, 0, -1);
        // The height is asked for again after each new content, so that the row is as low as its
        // contents allow and the difference between two entries is what the content needs.
        table->setRowHeight(0, 0.01);
        heights.push_back(table->rowHeight(0));
    }
    // The step is taken from the second content on, as the first one has no other content above it
    // to keep a space from.
    const double step = heights[2] - heights[1];
    EXPECT_GT(step, table->textHeight(0, 0)) << "the space between two contents counts too";
    EXPECT_NEAR(heights[3] - heights[2], step, 1e-9) << "the same for each content after the first";
}

// The last row of the small table is empty and still has a minimum above zero. The indices one
// past the end and -1 throw, as they do for the sizes themselves.
TEST(Table, AsksForTheMinimumOfARowOrColumnThatIsThereOnly)
{
    const OdDbTablePtr table = smallTable();
    EXPECT_GT(table->minimumRowHeight(3), 0);
    EXPECT_GT(table->minimumColumnWidth(2), 0);
    EXPECT_THROW(table->minimumRowHeight(4), OdError);
    EXPECT_THROW(table->minimumRowHeight(-1), OdError);
    EXPECT_THROW(table->minimumColumnWidth(3), OdError);
    EXPECT_THROW(table->minimumColumnWidth(-1), OdError);
}

// A grid line is as long as one column is wide or one row is high, even along the merged title,
// whose top is three lines of 10 and not one of 30. The table is checked with its rows running
// down and running up, with the same number of lines, 29, in both.
TEST(Table, ItsPictureDrawsEachGridLineOnceAlongOneCellWithinTheOutline)
{
    for (const auto flow : {OdDb::kTtoB, OdDb::kBtoT}) {
        SCOPED_TRACE(flow == OdDb::kTtoB ? "down" : "up");
        const OdDbTablePtr table = smallTable();
        table->setFlowDirection(flow);
        OdDbEntityPtrArray parts;
        ASSERT_EQ(table->explode(parts), eOk);
        // Turns y into a distance from the table's position: with the rows running down, y goes
        // from 0 to -8 and is multiplied by -1, with the rows running up it goes from 0 to 8. One
        // pair of limits then serves both.
        const double down = flow == OdDb::kTtoB ? -1 : 1;
        int lines = 0;
        for (const OdDbEntityPtr& part : parts) {
            const OdDbLinePtr line = OdDbLine::cast(part);
            if (!line)
                continue;
            ++lines;
            const OdGeVector3d along = line->endPoint() - line->startPoint();
            const bool acrossAColumn = std::abs(along.y) < 1e-9 && std::abs(std::abs(along.x) - 10) < 1e-9;
            const bool alongARow = std::abs(along.x) < 1e-9 && std::abs(std::abs(along.y) - 2) < 1e-9;
            EXPECT_TRUE(acrossAColumn || alongARow) << "from " << line->startPoint().x << "," << line->startPoint().y;
            for (const OdGePoint3d& end : {line->startPoint(), line->endPoint()}) {
                EXPECT_GE(end.x, -1e-9);
                EXPECT_LE(end.x, 30 + 1e-9);
                EXPECT_GE(down * end.y, -1e-9);
                EXPECT_LE(down * end.y, 8 + 1e-9) << "no line reaches past the last row";
            }
        }
        EXPECT_EQ(lines, 3 + 1 + 9 * 2 + 3 + 4);
    }
}

// The text's location is the top of its first line for all three alignments here, so the expected
// y has to take in the text's height. In a row of 10, a text 1 high in the middle begins at -5 +
// 0.5 = -4.5, and one at the bottom begins at its height above the lower margin.
TEST(Table, ACellsTextStandsAtItsTopMiddleOrBottomAsItsAlignmentSays)
{
    const struct {
        OdDb::CellAlignment alignment;
        const char* where;
    } cases[] = {{OdDb::kTopLeft, "top"}, {OdDb::kMiddleLeft, "middle"}, {OdDb::kBottomLeft, "bottom"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.where);
        const OdDbTablePtr table = OdDbTable::createObject();
        table->setSize(1, 1);
        table->setColumnWidth(0, 20);
        // The cell is made far larger than the one letter needs, so that the three places lie well
        // apart and the row does not grow.
        table->setRowHeight(0, 10);
        table->setTextString(0, 0, 0, "X");
        table->setAlignment(0, 0, each.alignment);
        const OdDbMTextPtr text = onlyNoteOf(*table);
        ASSERT_TRUE(text);
        const OdGePoint3d at = text->location();
        const double height = text->actualHeight();
        EXPECT_NEAR(at.x, table->margin(0, 0, OdDb::kCellMarginLeft), 1e-9);
        EXPECT_NEAR(at.z, 0, 1e-9) << "in the table's plane";
        const double expectedTop = each.alignment == OdDb::kTopLeft ? -table->margin(0, 0, OdDb::kCellMarginTop)
                                   : each.alignment == OdDb::kMiddleLeft
                                       ? -5 + height / 2
                                       : -10 + table->margin(0, 0, OdDb::kCellMarginBottom) + height;
        EXPECT_NEAR(at.y, expectedTop, 1e-9);
    }
}

// The text of a cell wraps at the width inside the cell's own margins, in whichever column it stands, and stands at
// its left margin, halfway between the two or at its right margin, as its alignment says.
TEST(Table, ACellsTextWrapsWithinItsMarginsAndStandsLeftCentreOrRightBetweenThem)
{
    // The second column runs from 10 to 30; its margins of 1 and 3 leave 11 to 27.
    const struct {
        OdDb::CellAlignment alignment;
        double x;
        const char* where;
    } cases[] = {{OdDb::kTopLeft, 11, "left"}, {OdDb::kTopCenter, 19, "centre"}, {OdDb::kTopRight, 27, "right"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.where);
        const OdDbTablePtr table = OdDbTable::createObject();
        table->setSize(1, 2);
        table->setColumnWidth(0, 10);
        table->setColumnWidth(1, 20);
        table->setRowHeight(0, 10);
        table->setTextString(0, 1, 0, "X");
        table->setAlignment(0, 1, each.alignment);
        table->setMargin(0, 1, OdDb::kCellMarginLeft, 1);
        table->setMargin(0, 1, OdDb::kCellMarginRight, 3);
        const OdDbMTextPtr text = onlyNoteOf(*table);
        ASSERT_TRUE(text);
        // The location moves with the alignment: at the left it is the margin's end at 11, in the
        // middle (11 + 27) / 2 = 19, and at the right 27.
        EXPECT_NEAR(text->location().x, each.x, 1e-9);
        // The width for wrapping is 20 - 1 - 3 = 16 whatever the alignment. The first column has
        // another width, 10, so taking the width from the wrong column would show.
        EXPECT_NEAR(text->width(), 16, 1e-9);
    }
}

// Follows a block whose rows or columns are deleted partly, from within it and beyond its edge. In
// the second case rows 1 and 2 go from a block of rows 2 to 5: rows 3 to 5 are left and move up by
// two, which makes them rows 1 to 3. Cutting at the lower or right edge only shortens the block.
TEST(Table, DeletingRowsOrColumnsAcrossAMergedBlocksEdgeKeepsItsCellsOnTheOtherSide)
{
    struct Case {
        const char* name;
        OdCellRange merged;
        std::function<void(OdDbTable&)> change;
        OdCellRange kept;
    };
    const Case cases[] = {
        {"rows through its bottom", {1, 0, 3, 1}, [](OdDbTable& t) { t.deleteRows(3, 2); }, {1, 0, 2, 1}},
        {"rows through its top", {2, 0, 5, 1}, [](OdDbTable& t) { t.deleteRows(1, 2); }, {1, 0, 3, 1}},
        {"columns through its right", {0, 1, 1, 3}, [](OdDbTable& t) { t.deleteColumns(3, 2); }, {0, 1, 1, 2}},
        {"columns through its left", {0, 2, 1, 5}, [](OdDbTable& t) { t.deleteColumns(1, 2); }, {0, 1, 1, 3}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const OdDbTablePtr table = OdDbTable::createObject();
        table->setSize(7, 7);
        const OdCellRange& block = test.merged;
        // The range is given in the order rows first, then columns, which is not the order in
        // which its fields stand in the braces above.
        table->mergeCells(block.topRow, block.bottomRow, block.leftColumn, block.rightColumn);
        test.change(*table);
        EXPECT_THAT(table->mergedRanges(), ElementsAre(test.kept));
    }
}

// Each cell names its own first place, its column as a letter and its row as a number, so the list
// read afterwards shows where it went. Inserted cells appear as empty texts in between.
TEST(Table, ARowOrColumnDeletedOrInsertedInTheMiddleKeepsTheCellsOnBothSidesInTheirRowsAndColumns)
{
    const struct {
        const char* name;
        std::function<void(OdDbTable&)> change;
        std::vector<OdString> texts;
    } cases[] = {
        {"a column", [](OdDbTable& t) { t.deleteColumns(1, 1); }, {"A1", "C1", "A2", "C2", "A3", "C3"}},
        {"a row", [](OdDbTable& t) { t.deleteRows(1, 1); }, {"A1", "B1", "C1", "A3", "B3", "C3"}},
        {"a column inserted",
         [](OdDbTable& t) { t.insertColumns(1, 4, 1); },
         {"A1", "", "B1", "C1", "A2", "", "B2", "C2", "A3", "", "B3", "C3"}},
        {"a row inserted",
         [](OdDbTable& t) { t.insertRows(1, 2, 1); },
         {"A1", "B1", "C1", "", "", "", "A2", "B2", "C2", "A3", "B3", "C3"}},
    };
    for (const auto& [name, change, texts] : cases) {
        SCOPED_TRACE(name);
        const OdDbTablePtr table = OdDbTable::createObject();
        table->setSize(3, 3);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column)
                table->setTextString(row, column, 0, QString("%1%2").arg(QChar('A' + column)).arg(row + 1));
        }
        change(*table);
        std::vector<OdString> shown;
        for (int row = 0; row < table->numRows(); ++row) {
            for (int column = 0; column < table->numColumns(); ++column)
                shown.push_back(table->textString(row, column));
        }
        // The lists are compared whole. With three columns and one deleted there must be six
        // texts, and with one inserted twelve, so the number of cells is checked as well.
        EXPECT_EQ(shown, texts);
    }
}

// Cell (1, 1) lies between 10 and 20 across and between -2 and -4 down. The fill must reach
// exactly to the grid lines, with no margin left free.
TEST(Table, ACellsBackgroundFillsItsCellCornerToCorner)
{
    const OdDbTablePtr table = smallTable();
    table->setBackgroundColor(1, 1, OdCmColor::fromIndex(5));
    OdDbEntityPtrArray parts;
    ASSERT_EQ(table->explode(parts), eOk);
    std::vector<OdGePoint3d> corners;
    for (const OdDbEntityPtr& part : parts) {
        const OdDbSolidPtr fill = OdDbSolid::cast(part);
        // The corners of all fills of this colour go into one list, so four corners mean one fill
        // and eight would mean that it was drawn twice.
        if (!fill || fill->color() != OdCmColor::fromIndex(5))
            continue;
        for (int index = 0; index < 4; ++index) {
            OdGePoint3d corner;
            ASSERT_EQ(fill->getPointAt(index, corner), eOk);
            corners.push_back(corner);
        }
    }
    // In the order in which a filled quadrilateral takes them: along the bottom, then along the top.
    const std::vector<OdGePoint3d> cell{{10, -4, 0}, {20, -4, 0}, {10, -2, 0}, {20, -2, 0}};
    ASSERT_EQ(corners.size(), cell.size()) << "one fill";
    for (std::size_t index = 0; index < cell.size(); ++index)
        EXPECT_TRUE(corners[index].isEqualTo(cell[index])) << index;
}

// The block is a line from (0, 0) to (1, 1), so its extents are a square of one unit and its scale
// is the size at which it is drawn. The cell is 10 wide and 2 high, so the height is what limits
// it.
TEST(Table, ABlockInACellIsDrawnScaledIntoTheCell)
{
    TestDrawing drawing;
    const OdDbObjectId bolt = drawing.addBlock("Bolt");
    drawing.addLine({0, 0}, {1, 1}, bolt);
    const OdDbTablePtr table = smallTable();
    table->setDatabaseDefaults(drawing.database());
    drawing.add(table);
    table->setBlockTableRecordId(3, 0, 0, bolt, true);
    OdDbEntityPtrArray parts;
    ASSERT_EQ(table->explode(parts), eOk);
    std::vector<OdDbBlockReferencePtr> references;
    for (const OdDbEntityPtr& part : parts) {
        if (const OdDbBlockReferencePtr reference = OdDbBlockReference::cast(part))
            references.push_back(reference);
    }
    ASSERT_EQ(references.size(), 1u);
    EXPECT_EQ(references[0]->blockTableRecord(), bolt);
    // The square block fits the cell's height within its margins, which the cell's width leaves room for.
    OdGePoint3dArray corners;
    table->getCellExtents(3, 0, true, corners);
    const double left = corners[0].x + table->margin(3, 0, OdDb::kCellMarginLeft);
    const double right = corners[1].x - table->margin(3, 0, OdDb::kCellMarginRight);
    const double top = corners[0].y - table->margin(3, 0, OdDb::kCellMarginTop);
    const double bottom = corners[2].y + table->margin(3, 0, OdDb::kCellMarginBottom);
    // The expected scale holds only if the room across is larger than the room down; otherwise the
    // width would set it, and the next check would be about the wrong side.
    ASSERT_GT(right - left, top - bottom);
    EXPECT_NEAR(references[0]->scaleFactors().sx, top - bottom, 1e-9);
    OdGeExtents3d extents;
    // The extents show more than the scale: the block has to be moved as well, so that it fills
    // the height between the margins and stays within them at the sides.
    ASSERT_EQ(references[0]->getGeomExtents(extents), eOk);
    EXPECT_NEAR(extents.minPoint().y, bottom, 1e-9);
    EXPECT_NEAR(extents.maxPoint().y, top, 1e-9);
    EXPECT_GE(extents.minPoint().x, left - 1e-9);
    EXPECT_LE(extents.maxPoint().x, right + 1e-9);
}

// A cell that lists a block and then its name: when the block is not there to draw, the name moves up into its place.
TEST(Table, ABlockThatShowsNothingTakesNoRoomAboveTheTextAfterIt)
{
    TestDrawing drawing;
    const OdDbObjectId empty = drawing.addBlock("Empty");
    const OdDbObjectId bolt = drawing.addBlock("Bolt");
    drawing.addLine({0, 0}, {1, 1}, bolt);
    // Three ways for a block to show nothing: the id is null, the block has nothing in it, or the
    // column leaves no room between its margins. The last uses the block with a line in it, so it
    // is the scale and not the block that leaves nothing to draw.
    const struct {
        const char* name;
        OdDbObjectId block;
        double width;
    } cases[] = {{"no block", OdDbObjectId(), 20},
                 {"a block without extents", empty, 20},
                 {"a block scaled to fit a column narrower than its margins", bolt, 0.1}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const OdDbTablePtr table = OdDbTable::createObject();
        table->setDatabaseDefaults(drawing.database());
        table->setSize(1, 1);
        table->setColumnWidth(0, each.width);
        table->setRowHeight(0, 10);
        drawing.add(table);
        table->setBlockTableRecordId(0, 0, 0, each.block, true);
        // The new content gets index 1, so the block counts as content 0 even where its id is
        // null.
        ASSERT_EQ(table->createContent(0, 0, -1), 1);
        table->setTextString(0, 0, 1, "M8");
        table->setAlignment(0, 0, OdDb::kTopLeft);
        OdDbEntityPtrArray parts;
        ASSERT_EQ(table->explode(parts), eOk);
        std::vector<OdDbMTextPtr> texts;
        for (const OdDbEntityPtr& part : parts) {
            EXPECT_FALSE(OdDbBlockReference::cast(part));
            if (const OdDbMTextPtr text = OdDbMText::cast(part))
                texts.push_back(text);
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->text(), "M8");
        // The text begins below the upper margin and one space between contents. That space stays
        // even though the block above it has no height; a block that took room would push the text
        // further down.
        EXPECT_NEAR(texts[0]->location().y,
                    -table->margin(0, 0, OdDb::kCellMarginTop) - table->margin(0, 0, OdDb::kCellMarginVertSpacing),
                    1e-9);
    }
}

// Only the other column has a text. The minimum is a matter of the one column, so the empty one
// can be made as narrow as its two margins, and 0.5 is taken as it is.
TEST(Table, AnEmptyColumnNeedsOnlyItsMargins)
{
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(2, 2);
    table->setTextString(0, 0, 0, "filled");
    EXPECT_NEAR(table->minimumColumnWidth(1),
                table->margin(0, 1, OdDb::kCellMarginLeft) + table->margin(0, 1, OdDb::kCellMarginRight), 1e-9);
    table->setColumnWidth(1, 0.5);
    EXPECT_DOUBLE_EQ(table->columnWidth(1), 0.5);
}

// The last argument of setBlockTableRecordId says whether the block is fitted to the cell. With
// false the scale set next counts, and the copy must take over both, the 0.75 and the fact that it
// is not fitted.
TEST(Table, ABlocksScaleInACellStaysInACopyAndThroughUndo)
{
    TestDrawing drawing;
    const OdDbObjectId bolt = drawing.addBlock("Bolt");
    drawing.addLine({0, 0}, {1, 1}, bolt);
    const OdDbTablePtr held = drawing.add(smallTable()).openAs<OdDbTable>(kForWrite);
    held->setBlockTableRecordId(3, 0, 0, bolt, false);
    held->setBlockScale(3, 0, 0, 0.75);
    const OdDbTablePtr copy = OdDbTable::cast(held->clone());
    EXPECT_DOUBLE_EQ(copy->blockScale(3, 0), 0.75);
    EXPECT_FALSE(copy->isAutoScale(3, 0));

    // The record starts after the scale of 0.75 was set, so one undo gives back that scale and not
    // the one the cell had without a setting.
    drawing->startUndoRecord("SCALE");
    held->setBlockScale(3, 0, 0, 1.5);
    drawing->undo();
    EXPECT_DOUBLE_EQ(held->blockScale(3, 0), 0.75);
}

TEST(Table, EveryValueOfACellInItsFileIsClosedEmptyCellsToo)
{
    // Other programs read a cell's values up to their end group: one left open swallows the next cell.
    TestDrawing drawing;
    drawing.add(smallTable());
    const QByteArray file = saved(*drawing.database());
    // Searching only from the table's marker on keeps values in earlier parts of the file out of
    // the count.
    const QByteArray record = file.mid(file.indexOf("\nAcDbTable\n"));
    const qsizetype values = record.count("\nCELL_VALUE\n");
    // The table has 4 x 3 cells, and only five of them hold something. The two cells under the
    // merged title are among those that are written empty.
    EXPECT_EQ(values, 12) << "one for each cell, an empty one too";
    EXPECT_EQ(record.count("\nACVALUE_END\n"), values);
}

// The direction is there in the file but is zero along all axes, which points nowhere. It is
// treated like a missing one: the angle of 30 degrees counts, and the saved file has the direction
// that belongs to it.
TEST(Table, AFileWithoutADirectionOfItsRowsGivesTheTableItsAngleAndIsWrittenWithItsDirection)
{
    const QByteArray groups =
        "0|SECTION|2|ENTITIES|0|ACAD_TABLE|5|A1|100|AcDbEntity|8|0|100|AcDbBlockReference|2|*T1|10|0|20|0|30|0|"
        "50|30.0|100|AcDbTable|11|0.0|21|0.0|31|0.0|91|1|92|1|141|1|142|5|"
        "171|1|301|CELL_VALUE|93|2|90|4|1|kept|94|0|300||302|kept|304|ACVALUE_END|"
        "0|ENDSEC|0|EOF|";
    TestDrawing drawing(odNew<OdDbDatabase>());
    drawing->readFile(QByteArray(groups).replace('|', '\n'), "no direction.dxf", {});
    const OdDbTablePtr table = onlyTable(drawing);
    ASSERT_TRUE(table);
    EXPECT_NEAR(table->rotation(), OdGe::toRadians(30), 1e-12);
    const QByteArray file = saved(*drawing.database());
    // The cut begins with a line end, so the first piece is empty, the second is the group 11 and
    // the third its value; the fifth is the value of the group after it. Hence the indices 2 and 4
    // below, for the cosine and the sine.
    const QList<QByteArray> lines = file.mid(file.indexOf("\n 11\n", file.indexOf("\nAcDbTable\n"))).split('\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_NEAR(lines[2].trimmed().toDouble(), std::cos(OdGe::toRadians(30)), 1e-9);
    EXPECT_NEAR(lines[4].trimmed().toDouble(), std::sin(OdGe::toRadians(30)), 1e-9);
}

TEST(Table, ACreatedContentTakesThePlaceAskedForAndTheCellsFormatWhereItHasNone)
{
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(2, 1);
    table->setValue(0, 0, 0, OdValue(OdString("first")));
    // A place of 0 puts the new content in front and moves the old one to index 1. It starts empty
    // and takes nothing over from the content that it displaced.
    EXPECT_EQ(table->createContent(0, 0, 0), 0);
    EXPECT_EQ(table->textString(0, 0, 0), "");
    EXPECT_EQ(table->textString(0, 0, 1), "first");

    // The format is given to a cell that has no content yet, so there is only the cell to hold it.
    // The value set afterwards must take it over and show one place.
    table->setDataFormat(1, 0, "%lu2%pr1");
    EXPECT_EQ(table->dataFormat(1, 0, 0), "%lu2%pr1") << "a cell without contents";
    table->setValue(1, 0, 0, OdValue(3.5));
    EXPECT_EQ(table->dataFormat(1, 0, 0), "%lu2%pr1");
    EXPECT_EQ(table->textString(1, 0), "3.5") << "not 3.5000";
}

// The column and the row to be like are given as 1, where the first ones stand once the new ones
// are in front of them. The size is taken over, 7 and 3, but not the text: A1 moves to (1, 1) and
// B2 to (2, 2).
TEST(Table, RowsAndColumnsInsertedInFrontLikeTheFirstComeFirst)
{
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(2, 2);
    table->setColumnWidth(0, 7);
    table->setRowHeight(0, 3);
    table->setTextString(0, 0, 0, "A1");
    table->setTextString(1, 1, 0, "B2");
    table->insertColumnsAndInherit(0, 1, 1);
    table->insertRowsAndInherit(0, 1, 1);
    EXPECT_EQ(table->numColumns(), 3);
    EXPECT_EQ(table->numRows(), 3);
    EXPECT_DOUBLE_EQ(table->columnWidth(0), 7);
    EXPECT_DOUBLE_EQ(table->rowHeight(0), 3);
    EXPECT_EQ(table->textString(1, 1), "A1");
    EXPECT_EQ(table->textString(2, 2), "B2");
}

TEST(Table, ATableGrownFromItsFirstRowIsReadBackWithoutMending)
{
    TestDrawing drawing;
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setDatabaseDefaults(drawing.database());
    // A new table already has a row and a column without setSize: two rows appended to it make the
    // index 2 of the next line valid.
    table->insertRows(-1, 0.5, 2);
    table->setTextString(2, 0, 0, "last");
    drawing.add(table);
    TestDrawing reopened(odNew<OdDbDatabase>());
    EXPECT_THAT(reopened->readFile(saved(*drawing.database()), "grown.dxf", {}), testing::IsEmpty());
    const OdDbTablePtr read = onlyTable(reopened);
    ASSERT_TRUE(read);
    // The rows that were added must have kinds that the file can hold and give back, and the
    // reading above must find nothing to mend.
    EXPECT_EQ(rowTypesOf(*read), rowTypesOf(*table));
    EXPECT_EQ(read->textString(2, 0), "last");
}

// Where the sizes cannot be true, the table is cut to the one cell that is there; where they are
// possible but cells are lacking, the size is kept and the other three cells are empty.
TEST(Table, AFileWhoseCellsDoNotFitItsSizeGivesATableOfWhatItHoldsThatIsWrittenBackWithEveryCell)
{
    // Each file holds one cell; the first says more columns than a table may hold, the second two rows of two.
    const struct {
        const char* name;
        QByteArray sizes;
        int rows;
        int columns;
    } files[] = {
        {"wide.dxf", "91|-3|92|4000001|141|1|142|5|", 1, 1},
        {"few cells.dxf", "91|2|92|2|141|1|141|1|142|5|142|5|", 2, 2},
    };
    for (const auto& each : files) {
        SCOPED_TRACE(each.name);
        const QByteArray groups =
            "0|SECTION|2|ENTITIES|0|ACAD_TABLE|5|A1|100|AcDbEntity|8|0|100|AcDbBlockReference|2|*T1|10|0|20|0|30|0|"
            "100|AcDbTable|" +
            each.sizes + "171|1|301|CELL_VALUE|93|2|90|4|1|kept|94|0|300||302|kept|304|ACVALUE_END|0|ENDSEC|0|EOF|";
        // Used on the table as it was read and again on the one from the saved file, so both have
        // to meet the same conditions.
        const auto holdsWhatTheFileHeld = [&](const OdDbTable& table) {
            EXPECT_EQ(table.numRows(), each.rows);
            EXPECT_EQ(table.numColumns(), each.columns);
            EXPECT_EQ(table.textString(0, 0), "kept");
            for (int row = 0; row < table.numRows(); ++row) {
                // Starts at the second column in the first row, as the cell before it is the one
                // that holds the text.
                for (int column = row == 0 ? 1 : 0; column < table.numColumns(); ++column)
                    EXPECT_EQ(table.numContents(row, column), 0) << row << ", " << column;
            }
        };
        TestDrawing drawing(odNew<OdDbDatabase>());
        EXPECT_FALSE(drawing->readFile(QByteArray(groups).replace('|', '\n'), each.name, {}).empty());
        const OdDbTablePtr table = onlyTable(drawing);
        ASSERT_TRUE(table);
        holdsWhatTheFileHeld(*table);

        const QByteArray file = saved(*drawing.database());
        // The saved file writes a value for each cell of the table, one in the first case and four
        // in the second, the empty ones too. That is what lets it be read again without a warning,
        // unlike the file it came from.
        EXPECT_EQ(file.count("\nCELL_VALUE\n"), each.rows * each.columns);
        TestDrawing reopened(odNew<OdDbDatabase>());
        EXPECT_THAT(reopened->readFile(file, "all cells.dxf", {}), testing::IsEmpty());
        const OdDbTablePtr read = onlyTable(reopened);
        ASSERT_TRUE(read);
        holdsWhatTheFileHeld(*read);
    }
}

TEST(Table, ABlockInACellAtAScaleOfItsOwnIsDrawnAtThatScale)
{
    TestDrawing drawing;
    const OdDbObjectId bolt = drawing.addBlock("Bolt");
    drawing.addLine({0, 0}, {1, 1}, bolt);
    const OdDbTablePtr table = smallTable();
    table->setDatabaseDefaults(drawing.database());
    drawing.add(table);
    // With false the block is not fitted to the cell, and the scale in the next line is used as it
    // is. The list compared below must have that one entry, so the block is also drawn just once.
    table->setBlockTableRecordId(3, 0, 0, bolt, false);
    table->setBlockScale(3, 0, 0, 0.75);
    OdDbEntityPtrArray parts;
    ASSERT_EQ(table->explode(parts), eOk);
    std::vector<double> scales;
    for (const OdDbEntityPtr& part : parts) {
        if (const OdDbBlockReferencePtr reference = OdDbBlockReference::cast(part))
            scales.push_back(reference->scaleFactors().sx);
    }
    EXPECT_THAT(scales, ElementsAre(testing::DoubleEq(0.75)));
}

// In a table of one column the row and its only cell cover the same place. The column of -1 still
// means the row, so the type of the row has to change from title to data and not merely the style
// of the cell.
TEST(Table, ARowOfATableOfOneColumnTakesACellStyle)
{
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setSize(3, 1);
    table->setCellStyle(0, -1, "_DATA");
    EXPECT_EQ(table->rowType(0), OdDb::kDataRow);
    EXPECT_EQ(table->cellStyle(0, 0), "_DATA");
}

TEST(Table, ItsMarginsAndThoseOfItsStyleKeepEveryPlaceInAFileOfFewPlaces)
{
    // Rounded to the file's places, a margin of 0.06 would be read as 0.1, and the rows read back would be taller
    // than the ones written.
    TestDrawing drawing;
    // The margins come from two sources: those of the standard style, and the 0.04 that one cell
    // sets at its top and bottom. Written with one place, 0.04 would become zero, so both have to
    // be kept in full.
    const OdDbObjectId style = OdDbTableStyle::addStandard(*drawing.database());
    OdDbObjectId id;
    {
        const OdDbTablePtr table = OdDbTable::createObject();
        table->setDatabaseDefaults(drawing.database());
        table->setTableStyle(style);
        table->setSize(3, 2);
        table->setTextString(1, 0, 0, "Bolt");
        table->setMargin(2, 1, OdDb::kCellMarginTop | OdDb::kCellMarginBottom, 0.04);
        id = drawing.add(table);
    }
    const OdDbTablePtr table = id.openAs<OdDbTable>();
    // Makes sure of the standard margin on which the test rests: it has to be a number that one
    // decimal place cannot hold.
    ASSERT_DOUBLE_EQ(table->margin(1, 0, OdDb::kCellMarginTop), 0.06);

    const auto writtenWithOnePlace = [](OdDbDatabase& written) {
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        // The last argument is the number of decimal places, one here, where the other tests leave
        // it out.
        written.writeFile(file, OdDb::kDxf, OdDb::kDwgR2018, {}, 1);
        return file.data();
    };
    TestDrawing reopened(odNew<OdDbDatabase>());
    EXPECT_THAT(reopened->readFile(writtenWithOnePlace(*drawing.database()), "table.dxf", {}), testing::IsEmpty());
    const OdDbTablePtr read = onlyTable(reopened);
    ASSERT_TRUE(read);
    // The row heights are compared as well as the margins, since a row's least height includes its
    // margins and would show one that was rounded. In the last row the top and bottom margins are
    // the cell's own and the left one is the style's.
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_DOUBLE_EQ(read->rowHeight(row), table->rowHeight(row));
        for (const OdDb::CellMargin margin : {OdDb::kCellMarginTop, OdDb::kCellMarginLeft, OdDb::kCellMarginBottom})
            EXPECT_DOUBLE_EQ(read->margin(row, 1, margin), table->margin(row, 1, margin));
    }
    EXPECT_DOUBLE_EQ(read->height(), table->height());
}

// The alignment is set in the style and not in a cell. It is checked twice after reading: in the
// style that came with the file, and in a cell of the third row, a data row, which has to find it
// through its table's style.
TEST(Table, ReadBackKeepsItsStyleAndTheStylesTopLeftAlignment)
{
    // Top left is the first alignment there is, not one that a damaged file gives.
    TestDrawing drawing;
    const OdDbObjectId style = OdDbTableStyle::addStandard(*drawing.database());
    {
        const OdDbTableStylePtr changing = style.openAs<OdDbTableStyle>(kForWrite);
        OdDbTableStyle::CellStyle data = changing->cellStyle(OdDbTableStyle::kDataRow);
        data.alignment = int(OdDb::kTopLeft);
        changing->setCellStyle(OdDbTableStyle::kDataRow, data);
    }
    const OdDbTablePtr made = OdDbTable::createObject();
    made->setDatabaseDefaults(drawing.database());
    made->setTableStyle(style);
    made->setSize(3, 2);
    drawing.add(made);

    TestDrawing reopened(odNew<OdDbDatabase>());
    EXPECT_THAT(reopened->readFile(saved(*drawing.database()), "table.dxf", {}), testing::IsEmpty());
    const OdDbTablePtr read = onlyTable(reopened);
    ASSERT_TRUE(read);
    const OdDbTableStylePtr readStyle = read->tableStyle().openAs<OdDbTableStyle>();
    ASSERT_TRUE(readStyle);
    EXPECT_EQ(readStyle->cellStyle(OdDbTableStyle::kDataRow).alignment, int(OdDb::kTopLeft));
    EXPECT_EQ(read->alignment(2, 1), OdDb::kTopLeft);
}
