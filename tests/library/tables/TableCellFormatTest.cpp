/*
 * Checks the borders of table cells from three sides: the functions that write colour, linetype
 * and lineweight to the edges, the Cell Format dialog that collects them, and the command that
 * runs the dialog and passes its result on. The dialog keeps one look for each border set, and its
 * flags say which sets are to be written. A line between two cells is stored twice, once in each
 * cell, so edges are gathered as sets of row, column and side. Comparing whole sets catches edges
 * written by mistake as well as missing ones.
 */
#include "controls/colour/LuQtColorComboBox.h"
#include "controls/linetypes/LuQtLineTypeComboBox.h"
#include "controls/lineweights/LuQtLineWeightCombobox.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/TestTable.h"
#include "tables/LuTableCellBorders.h"
#include "tables/LuTableUtils.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"
#include "widgets/previews/LuPreviewWidget.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QToolButton>

#include <gmock/gmock.h>

#include <set>
#include <tuple>

namespace {

using Dialog = CLuDlgTableCellFormat;
using FormatData = Dialog::CellFormatData;

/// One copy of a line between cells: row, column and edge.
using Edge = std::tuple<int, int, int>;
using Edges = std::set<Edge>;

// Held as int so that they fit into an Edge; edgesWhere casts them back to the mask type that the
// table's calls expect.
constexpr int kTop = OdDb::kTopMask;
constexpr int kBottom = OdDb::kBottomMask;
constexpr int kLeft = OdDb::kLeftMask;
constexpr int kRight = OdDb::kRightMask;

const OdCmColor kRed = OdCmColor::fromIndex(1);
const OdCmColor kGreen = OdCmColor::fromIndex(3);

/// A table of 4 x 4 cells in the drawing, and the user at its Cell Format dialog.
class CellFormat : public DocumentTest {
protected:
    // Only the id is kept. The pointer ends with the constructor, so later calls can open the
    // table for reading or writing as they need.
    CellFormat()
    {
        const OdDbTablePtr made = Figures::table(database(), 4, 4, Figures::CellSize{10, 4});
        tableId = drawing.add(made);
    }

    // The record gets a name but no dashes, which is enough for tests that only compare ids. A
    // test that needs a pattern sets the dashes itself.
    OdDbObjectId addLinetype(const OdString& name) const
    {
        const OdDbSymbolTableRecordPtr record = OdDbSymbolTable::createRecord(OdDb::Table::Linetype);
        record->setName(name);
        return database()->getLinetypeTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(record);
    }

    // Opens the table anew on each call, and it stays open as long as the caller holds the
    // pointer. Tests that write through a named pointer therefore release it, by a block or by
    // nullptr, before they read or run the command.
    OdDbTablePtr table(OdDb::OpenMode mode = OdDb::kForRead) const { return tableId.openAs<OdDbTable>(mode); }

    /// Every copy of every line of the table.
    static Edges allEdges()
    {
        // Gives 4 x 4 x 4 = 64 entries. The size is written out here and again in
        // withFacingCopies, and both must match the table that the constructor makes.
        Edges all;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                for (const int edge : {kTop, kBottom, kLeft, kRight})
                    all.insert({row, column, edge});
            }
        }
        return all;
    }

    // Asks the predicate about each of the 64 edge copies and collects those it accepts. The table
    // is opened once for the whole round, and the other edge queries are built on this one.
    Edges edgesWhere(const std::function<bool(const OdDbTable&, int, int, OdDb::CellEdgeMask)>& holds) const
    {
        const OdDbTablePtr cells = table();
        Edges found;
        for (const auto& [row, column, edge] : allEdges()) {
            if (holds(*cells, row, column, OdDb::CellEdgeMask(edge)))
                found.insert({row, column, edge});
        }
        return found;
    }
    Edges edgesOfColor(const OdCmColor& color) const
    {
        return edgesWhere([&](const OdDbTable& cells, int row, int column, OdDb::CellEdgeMask edge) {
            return cells.gridColor(row, column, edge) == color;
        });
    }
    // Visibility is a property of its own beside the colour, so an edge can be hidden and still
    // keep the colour it had.
    Edges hiddenEdges() const
    {
        return edgesWhere([](const OdDbTable& cells, int row, int column, OdDb::CellEdgeMask edge) {
            return cells.gridVisibility(row, column, edge) == OdDb::kInvisible;
        });
    }

    /// Every border set in one look.
    FormatData uniform(const OdCmColor& color) const
    {
        FormatData data;
        data.m_colors.fill(color);
        data.m_lineWeights.fill(OdDb::LineWeight(50));
        data.m_linetypeIds.fill(database()->getLinetypeByBlockId());
        return data;
    }

    /// Runs the command on the range, with the user working its dialog.
    void formatCells(CLuCellRange range, std::function<void(Dialog&)> work)
    {
        // The work has to be handed over first, because the command does not return until its
        // dialog is closed. The undo record is opened just before the command, so that a single
        // undo takes back exactly what it wrote.
        dialogs.operate<Dialog>(std::move(work));
        database()->startUndoRecord("CELL FORMAT");
        EXPECT_TRUE(CLuTableUtils::executeTableCellFormat(tableId, range));
    }

    // Changes the picker only. The colour reaches a border set when a border button is pressed, so
    // the order of choose and press matters in the tests.
    static void choose(Dialog& dialog, const OdCmColor& color)
    {
        dialog.findChild<CLuQtColorComboBox*>("tbCellColorComboBox")->setColor(color);
    }
    // Widgets are found by their object names. findChild returns null for a name that no child
    // has, so renaming a widget in the dialog means changing the names used here.
    static void press(Dialog& dialog, const char* button) { dialog.findChild<QToolButton*>(button)->click(); }
    static void pressOk(Dialog& dialog)
    {
        dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    }

    OdDbObjectId tableId;
    // Work and button presses are queued here before the dialog or message that will use them
    // appears.
    DialogAnswers dialogs;
};

// The outer lines of B2:C3, each with its copy in the neighbouring cell.
const Edges kRingOfInnerBlock = {
    {1, 1, kTop},   {1, 2, kTop},   {0, 1, kBottom}, {0, 2, kBottom}, {2, 1, kBottom}, {2, 2, kBottom},
    {3, 1, kTop},   {3, 2, kTop},   {1, 1, kLeft},   {2, 1, kLeft},   {1, 0, kRight},  {2, 0, kRight},
    {1, 2, kRight}, {2, 2, kRight}, {1, 3, kLeft},   {2, 3, kLeft},
};

TEST_F(CellFormat, OutsideBordersInRedColourTheRingAndItsNeighboursInOneUndoStep)
{
    // No edge may be red beforehand, or the comparison below could not tell old edges from those
    // the command wrote.
    const Edges before = edgesOfColor(kRed);
    ASSERT_TRUE(before.empty());
    formatCells({1, 1, 2, 2}, [](Dialog& dialog) {
        choose(dialog, kRed);
        press(dialog, "tb_OutsideBorder");
        pressOk(dialog);
    });
    // Sixteen entries: two cells on each of the four sides give eight edges, and each has its copy
    // in the neighbouring cell outside the range.
    EXPECT_EQ(edgesOfColor(kRed), kRingOfInnerBlock);
    EXPECT_TRUE(hiddenEdges().empty());

    database()->undo();
    EXPECT_TRUE(edgesOfColor(kRed).empty());
}

TEST_F(CellFormat, CancelWritesNothingAndLeavesNoStep)
{
    // The snapshot covers the drawing, so a change elsewhere than in the borders would be found
    // too.
    const DrawingSnapshot before = drawing.snapshot();
    formatCells({1, 1, 2, 2}, [](Dialog& dialog) {
        choose(dialog, kRed);
        press(dialog, "tb_AllBorder");
        dialog.reject();
    });
    EXPECT_EQ(drawing.snapshot(), before);
    // The block was closed: a change after it is a step of its own again.
    database()->startUndoRecord("NEXT");
    // Any change will do here. If the undo took back more or less than this one colour, the
    // snapshots would differ.
    table(OdDb::kForWrite)->setGridColor(0, 0, kTop, kGreen);
    database()->undo();
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(CellFormat, TheCommandOffersInsideBordersOnlyWhereTheSelectionHoldsSeveralCells)
{
    // mergeCells takes first and last row, then first and last column, unlike the order in a cell
    // range. This merges the four cells at the lower right, which then count as a single cell for
    // the dialog.
    table(OdDb::kForWrite)->mergeCells(2, 3, 2, 3);
    const struct {
        const char* what;
        CLuCellRange range;
        bool inside;
    } cases[] = {
        {"one cell", {1, 1, 1, 1}, false}, {"one merged block", {2, 2, 3, 3}, false}, {"a row", {1, 1, 1, 2}, true},
        {"a column", {0, 0, 2, 0}, true},  {"rows and columns", {0, 0, 1, 1}, true},
    };
    for (const auto& check : cases) {
        // Starts with the wrong answer, so the check fails if the dialog never opened and the work
        // was not run.
        bool offered = !check.inside;
        formatCells(check.range, [&](Dialog& dialog) {
            offered = dialog.findChild<QToolButton*>("tb_InsideBorder")->isEnabled();
            dialog.reject();
        });
        EXPECT_EQ(offered, check.inside) << check.what;
    }
}

TEST_F(CellFormat, NoBordersHidesTheCellsAndTheFacingEdgesAndKeepsTheirColours)
{
    formatCells({1, 1, 2, 2}, [](Dialog& dialog) {
        choose(dialog, kRed);
        press(dialog, "tb_TopBorder");
        press(dialog, "tb_NoBorder");
        // 0x040 for the top border and 0x200 for no borders: the earlier button keeps its flag.
        // The red of the top set is still not written, as the last check of this block shows.
        EXPECT_EQ(dialog.getButtonStates(), 0x240u);
        pressOk(dialog);
    });
    Edges expected = kRingOfInnerBlock;
    // The ring has 16 edges; the lines inside the block add eight more, four on the horizontal
    // line and four on the vertical one. Unlike an outside border, no borders reaches them too.
    expected.insert({{1, 1, kBottom}, {2, 1, kTop}, {1, 2, kBottom}, {2, 2, kTop}});
    expected.insert({{1, 1, kRight}, {1, 2, kLeft}, {2, 1, kRight}, {2, 2, kLeft}});
    EXPECT_EQ(hiddenEdges(), expected);
    EXPECT_TRUE(edgesOfColor(kRed).empty());

    // A single cell in the corner hides its own edges and those of the two cells that face it.
    formatCells({3, 3, 3, 3}, [](Dialog& dialog) {
        press(dialog, "tb_NoBorder");
        pressOk(dialog);
    });
    // The cell lies in the last row and column, so it has neighbours only above and to the left:
    // four own edges and two facing ones. They are added to the 24 from before, which remain
    // hidden.
    for (const Edge& edge : {Edge{3, 3, kTop}, Edge{3, 3, kBottom}, Edge{3, 3, kLeft}, Edge{3, 3, kRight},
                             Edge{2, 3, kBottom}, Edge{3, 2, kRight}})
        expected.insert(edge);
    EXPECT_EQ(hiddenEdges(), expected);
}

TEST_F(CellFormat, OutsideBordersBringBackTheRingThatNoBordersHid)
{
    formatCells({1, 1, 2, 2}, [](Dialog& dialog) {
        press(dialog, "tb_NoBorder");
        pressOk(dialog);
    });
    // Makes sure that there is something to bring back, as the second run would otherwise pass on
    // borders that were never hidden.
    ASSERT_TRUE(hiddenEdges().contains({1, 1, kTop}));
    formatCells({1, 1, 2, 2}, [](Dialog& dialog) {
        choose(dialog, kRed);
        press(dialog, "tb_OutsideBorder");
        pressOk(dialog);
    });
    // Writing a look also makes its edges visible: of the 24 hidden edges the 16 of the ring
    // return, and the eight inside are not touched by the outside set.
    EXPECT_EQ(edgesOfColor(kRed), kRingOfInnerBlock);
    // Only the lines inside the block stay hidden.
    EXPECT_EQ(hiddenEdges(), (Edges{{1, 1, kBottom},
                                    {2, 1, kTop},
                                    {1, 2, kBottom},
                                    {2, 2, kTop},
                                    {1, 1, kRight},
                                    {1, 2, kLeft},
                                    {2, 1, kRight},
                                    {2, 2, kLeft}}));
}

TEST_F(CellFormat, TheDialogOpensWithTheEdgesOfTheCellsSoAButtonAloneKeepsThem)
{
    {
        // The extra block ends this pointer, and with it the writing access, before the command
        // opens the table.
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                cells->setGridColor(row, column, OdDb::kAllEdgesMask, kGreen);
                cells->setGridLineWeight(row, column, OdDb::kAllEdgesMask, OdDb::LineWeight(35));
            }
        }
    }
    formatCells({1, 1, 2, 2}, [](Dialog& dialog) {
        // The cells agree on green, so the dialog starts with it. A button pressed without
        // touching the pickers writes green again, and the edges keep their look.
        EXPECT_EQ(dialog.getCellFormatData().m_colors[Dialog::kAllBorders], kGreen);
        press(dialog, "tb_TopBorder");
        pressOk(dialog);
    });
    EXPECT_EQ(edgesOfColor(kGreen), allEdges());
    // One edge of the range itself and one copy in the row above: the lineweight must survive on
    // both sides of the rewritten line.
    for (const auto& [row, column, edge] : {Edge{1, 1, kTop}, Edge{0, 2, kBottom}})
        EXPECT_EQ(table()->gridLineWeight(row, column, OdDb::CellEdgeMask(edge)), OdDb::LineWeight(35));
}

TEST_F(CellFormat, AValueChosenAfterNoBordersIsWritten)
{
    formatCells({1, 1, 2, 2}, [](Dialog& dialog) {
        press(dialog, "tb_NoBorder");
        choose(dialog, kRed);
        press(dialog, "tb_OutsideBorder");
        // The reverse order of the test above: after no borders, another border button leaves only
        // its own flag 0x001 and drops 0x200. The edges are then coloured and stay visible.
        EXPECT_EQ(dialog.getButtonStates(), 0x001u);
        pressOk(dialog);
    });
    EXPECT_EQ(edgesOfColor(kRed), kRingOfInnerBlock);
    EXPECT_TRUE(hiddenEdges().empty());
}

/// The edges of the cells named, each with its copy in the cell that faces it, where the table has one.
Edges withFacingCopies(const Edges& own)
{
    // Starts with the edges given and adds the other copy of each line. The top of (1, 1) is the
    // bottom of (0, 1); the top of (0, 0) would need row -1, so it has no copy to add.
    Edges all = own;
    for (const auto& [row, column, edge] : own) {
        const Edge facing = edge == kTop      ? Edge{row - 1, column, kBottom}
                            : edge == kBottom ? Edge{row + 1, column, kTop}
                            : edge == kLeft   ? Edge{row, column - 1, kRight}
                                              : Edge{row, column + 1, kLeft};
        const auto [facingRow, facingColumn, facingEdge] = facing;
        if (facingRow >= 0 && facingRow < 4 && facingColumn >= 0 && facingColumn < 4)
            all.insert(facing);
    }
    return all;
}

TEST_F(CellFormat, NoBordersOnOneCellHidesTheFacingEdgesOfAllFourNeighbours)
{
    formatCells({1, 1, 1, 1}, [](Dialog& dialog) {
        press(dialog, "tb_NoBorder");
        pressOk(dialog);
    });
    // A cell in the middle has a neighbour on each side, so four own edges and four copies make
    // eight hidden ones.
    EXPECT_EQ(hiddenEdges(), withFacingCopies({{1, 1, kTop}, {1, 1, kBottom}, {1, 1, kLeft}, {1, 1, kRight}}));
}

// One case for the border writers: the flags are combined bit by bit, and the expected edges are
// listed from the side of the selected cells.
struct WrittenCase {
    const char* what;
    CLuCellRange range;
    int flags;
    /// Without the copies in the facing cells.
    Edges expected;
};

// Takes over the fixture, so each case gets a table of its own and no colour is left from the case
// before.
class BorderSets : public CellFormat, public testing::WithParamInterface<WrittenCase> {};

TEST_P(BorderSets, WriteTheEdgesThatTheirFlagsReach)
{
    const WrittenCase& given = GetParam();
    CLuCellRange range = given.range;
    FormatData data = uniform(kRed);
    OdDbTablePtr cells = table(OdDb::kForWrite);
    // Calls the writer directly, without dialog or command, so the flags can be combined freely
    // and there is no undo step around it.
    setBorderColor(cells, range, data, given.flags);
    // Releases the table after writing, since edgesOfColor opens it again for reading.
    cells = nullptr;
    EXPECT_EQ(edgesOfColor(kRed), withFacingCopies(given.expected)) << given.what;
}

// The cases cover the corners, where neighbours are missing, ranges of one row, one column and one
// cell, and combined flags. On one row from column 0 to 2, for instance, the inside lines are the
// right edges of columns 0 and 1. GoogleTest allows only letters, digits and underscores in test
// names, so the descriptions go into the failure message and the names are numbered. A case
// inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    CellFormat, BorderSets,
    testing::Values(
        WrittenCase{"outside at the corner writes no row above and no column to the left",
                    {0, 0, 1, 1},
                    Dialog::kOutsideFlag,
                    {{0, 0, kTop},
                     {0, 1, kTop},
                     {0, 0, kLeft},
                     {1, 0, kLeft},
                     {1, 0, kBottom},
                     {1, 1, kBottom},
                     {0, 1, kRight},
                     {1, 1, kRight}}},
        WrittenCase{"outside at the far corner writes no row below and no column to the right",
                    {2, 2, 3, 3},
                    Dialog::kOutsideFlag,
                    {{2, 2, kTop},
                     {2, 3, kTop},
                     {2, 2, kLeft},
                     {3, 2, kLeft},
                     {3, 2, kBottom},
                     {3, 3, kBottom},
                     {2, 3, kRight},
                     {3, 3, kRight}}},
        WrittenCase{"inside on one row writes only the lines between its columns",
                    {1, 0, 1, 2},
                    Dialog::kInsideFlag,
                    {{1, 0, kRight}, {1, 1, kRight}}},
        WrittenCase{"inside on a single cell writes nothing", {1, 1, 1, 1}, Dialog::kInsideFlag, {}},
        WrittenCase{"inside vertical of two columns",
                    {1, 1, 2, 2},
                    Dialog::kInsideVerticalFlag,
                    {{1, 1, kRight}, {2, 1, kRight}}},
        WrittenCase{"inside horizontal of two rows",
                    {1, 1, 2, 2},
                    Dialog::kInsideHorizontalFlag,
                    {{1, 1, kBottom}, {1, 2, kBottom}}},
        WrittenCase{"top and right of a block of two by two",
                    {1, 1, 2, 2},
                    Dialog::kTopFlag | Dialog::kRightFlag,
                    {{1, 1, kTop}, {1, 2, kTop}, {1, 2, kRight}, {2, 2, kRight}}},
        WrittenCase{"left and bottom of a block of two by two",
                    {1, 1, 2, 2},
                    Dialog::kLeftFlag | Dialog::kBottomFlag,
                    {{1, 1, kLeft}, {2, 1, kLeft}, {2, 1, kBottom}, {2, 2, kBottom}}},
        WrittenCase{"right of a single column", {1, 1, 2, 1}, Dialog::kRightFlag, {{1, 1, kRight}, {2, 1, kRight}}}),
    [](const testing::TestParamInfo<WrittenCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(CellFormat, InsideBordersAlsoWriteTheLinesInsideAMergedBlock)
{
    // Merges the four middle cells. Their inner lines are still stored cell by cell, and the
    // writer must reach them like other inside lines of the range.
    table(OdDb::kForWrite)->mergeCells(1, 2, 1, 2);
    CLuCellRange range{0, 0, 3, 3};
    FormatData data = uniform(kRed);
    setBorderColor(table(OdDb::kForWrite), range, data, Dialog::kInsideFlag);
    const Edges red = edgesOfColor(kRed);
    EXPECT_TRUE(red.contains({1, 1, kBottom}) && red.contains({2, 1, kTop}));
    EXPECT_TRUE(red.contains({1, 1, kRight}) && red.contains({1, 2, kLeft}));
}

TEST_F(CellFormat, NoBordersHidesEveryEdgeOfAMergedBlockInTheTablesCorner)
{
    table(OdDb::kForWrite)->mergeCells(0, 1, 0, 1);
    formatCells({0, 0, 1, 1}, [](Dialog& dialog) {
        press(dialog, "tb_NoBorder");
        pressOk(dialog);
    });
    const Edges hidden = hiddenEdges();
    // Four cells with four edges each: the 16 entries include the lines that the merge covers and
    // those on the table's rim, where there is no facing cell.
    for (const auto& [row, column] : {std::pair(0, 0), std::pair(0, 1), std::pair(1, 0), std::pair(1, 1)}) {
        for (const int edge : {kTop, kBottom, kLeft, kRight})
            EXPECT_TRUE(hidden.contains({row, column, edge})) << row << " " << column << " " << edge;
    }
}

TEST_F(CellFormat, AFormatLockedCellKeepsItsEdgesAndThoseItWouldWriteOfItsNeighbours)
{
    // Cell (1, 1) is part of the range but locked against format changes. The other three cells of
    // the range stay writable.
    table(OdDb::kForWrite)->setCellState(1, 1, OdDb::kCellStateFormatLocked);
    CLuCellRange range{1, 1, 2, 2};
    FormatData data = uniform(kRed);
    setBorderColor(table(OdDb::kForWrite), range, data, Dialog::kOutsideFlag);
    Edges expected = kRingOfInnerBlock;
    // Four of the 16 edges drop out: the top and left of the locked cell and their copies in (0,
    // 1) and (1, 0). Those neighbours are not locked, but their copies are written on behalf of
    // the locked cell, so both sides of the line stay alike.
    for (const Edge& kept : {Edge{1, 1, kTop}, Edge{0, 1, kBottom}, Edge{1, 1, kLeft}, Edge{1, 0, kRight}})
        expected.erase(kept);
    EXPECT_EQ(edgesOfColor(kRed), expected);
}

TEST_F(CellFormat, TheHigherOfTwoChosenSetsWinsAnEdgeThatBothReach)
{
    CLuCellRange range{1, 1, 2, 2};
    FormatData data = uniform(kRed);
    // The outside set is red and the top set green, and both reach the upper line. Green must win
    // on its two edges and their two copies.
    data.m_colors[Dialog::kTopBorder] = kGreen;
    setBorderColor(table(OdDb::kForWrite), range, data, Dialog::kOutsideFlag | Dialog::kTopFlag);
    const Edges green = edgesOfColor(kGreen);
    EXPECT_EQ(green, (Edges{{1, 1, kTop}, {1, 2, kTop}, {0, 1, kBottom}, {0, 2, kBottom}}));
}

TEST_F(CellFormat, TheLinetypeAndLineweightWritersFollowTheSameEdges)
{
    const OdDbObjectId dashed = addLinetype("DASHED");
    CLuCellRange range{1, 1, 2, 2};
    FormatData data = uniform(kRed);
    data.m_linetypeIds.fill(dashed);
    data.m_lineWeights.fill(OdDb::LineWeight(100));
    // The two writers are called one after the other with the same range and flags. Comparing both
    // with the ring used for colours shows that the three writers agree on which edges a flag
    // means.
    setBorderLineType(table(OdDb::kForWrite), range, data, Dialog::kOutsideFlag);
    setBorderLineWeight(table(OdDb::kForWrite), range, data, Dialog::kOutsideFlag);
    EXPECT_EQ(edgesWhere([&](const OdDbTable& cells, int row, int column, OdDb::CellEdgeMask edge) {
                  return cells.gridLinetype(row, column, edge) == dashed;
              }),
              kRingOfInnerBlock);
    EXPECT_EQ(edgesWhere([](const OdDbTable& cells, int row, int column, OdDb::CellEdgeMask edge) {
                  return cells.gridLineWeight(row, column, edge) == OdDb::LineWeight(100);
              }),
              kRingOfInnerBlock);
}

TEST_F(CellFormat, TheCommandWritesTheChosenColourLinetypeAndLineweightTogether)
{
    const OdDbObjectId dashed = addLinetype("DASHED");
    // Goes the whole way from pickers through button and OK to the table. One press takes over the
    // three pickers together, so the three properties must land on the same ring.
    formatCells({1, 1, 2, 2}, [&](Dialog& dialog) {
        choose(dialog, kRed);
        auto* const linetypes = dialog.findChild<CLuQtBorderLineTypeComboBox*>("tbCellStyleComboBox");
        ASSERT_TRUE(linetypes);
        linetypes->setCurrentValue(dashed);
        dialog.findChild<CLuQtLineWeightCombobox*>("tbCellWeightComboBox")->setCurrentValue(OdDb::LineWeight(70));
        press(dialog, "tb_OutsideBorder");
        pressOk(dialog);
    });
    EXPECT_EQ(edgesOfColor(kRed), kRingOfInnerBlock);
    EXPECT_EQ(edgesWhere([&](const OdDbTable& cells, int row, int column, OdDb::CellEdgeMask edge) {
                  return cells.gridLinetype(row, column, edge) == dashed;
              }),
              kRingOfInnerBlock);
    EXPECT_EQ(edgesWhere([](const OdDbTable& cells, int row, int column, OdDb::CellEdgeMask edge) {
                  return cells.gridLineWeight(row, column, edge) == OdDb::LineWeight(70);
              }),
              kRingOfInnerBlock);
}

TEST_F(CellFormat, TheDialogOpensWithWhatTheEdgesShareAndByBlockForWhatDiffers)
{
    const OdDbObjectId layer = drawing.addLayer("Borders");
    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setColor(kGreen);
    {
        // Both cells get the same lineweight but different colours, so one test shows a shared
        // value and a differing one. The block closes the table before the values are read from
        // it.
        const OdDbTablePtr cells = table(OdDb::kForWrite);
        cells->setLayer(layer);
        cells->setGridLineWeight(1, 1, OdDb::kAllEdgesMask, OdDb::LineWeight(35));
        cells->setGridLineWeight(1, 2, OdDb::kAllEdgesMask, OdDb::LineWeight(35));
        cells->setGridColor(1, 1, OdDb::kAllEdgesMask, kRed);
        cells->setGridColor(1, 2, OdDb::kAllEdgesMask, kGreen);
    }
    CLuCellRange range{1, 1, 1, 2};
    FormatData data;
    GetInitialCellValues(tableId, range, data);
    // The range is a single row of two cells. The colours differ, red against green, and open as
    // ByBlock in each set, while the common lineweight 35 is taken over.
    for (int set = 0; set < Dialog::kBorderSets; ++set) {
        EXPECT_TRUE(data.m_colors[set].isByBlock()) << set;
        EXPECT_EQ(data.m_lineWeights[set], OdDb::LineWeight(35)) << set;
        // No edge names a linetype of its own.
        EXPECT_EQ(data.m_linetypeIds[set], database()->getLinetypeByBlockId()) << set;
    }
    EXPECT_EQ(data.m_layerId, layer);
    // The table's ByLayer colour is its layer's.
    EXPECT_EQ(data.m_tableColor, kGreen);

    // A single cell agrees with itself, so red appears now. The call overwrites the ByBlock
    // colours that the same data held from the first call, the entry for no borders included.
    range = {1, 1, 1, 1};
    GetInitialCellValues(tableId, range, data);
    EXPECT_EQ(data.m_colors[Dialog::kNoBorder], kRed);

    // Lineweights that differ open as ByBlock too.
    table(OdDb::kForWrite)->setGridLineWeight(1, 2, OdDb::kAllEdgesMask, OdDb::LineWeight(50));
    range = {1, 1, 1, 2};
    GetInitialCellValues(tableId, range, data);
    // The cells now have lineweights 35 and 50. With no common value the result must be ByBlock,
    // and not the value of whichever cell was read first.
    EXPECT_EQ(data.m_lineWeights[Dialog::kTopBorder], OdDb::kLnWtByBlock);
}

// Tests the dialog by itself: it is constructed from data made here, without the command and
// without writing to the table.
class CellFormatDialog : public CellFormat {
protected:
    // Starts with ByBlock colours, so a set that a button turned red or green stands out from the
    // untouched ones. The layer is that of the fixture's table.
    FormatData initial() const
    {
        FormatData data = uniform(OdCmColor(OdCmEntityColor::kByBlock));
        data.m_layerId = table()->layerId();
        return data;
    }
};

TEST_F(CellFormatDialog, OffersTheInsideButtonsOnlyForSeveralCells)
{
    FormatData data = initial();
    // Opens a new dialog for each shape and reports its three inside buttons in a fixed order, so
    // one matcher can judge them together.
    const auto insideEnabled = [&](int shape) {
        Dialog dialog(data, shape);
        return std::vector<bool>{dialog.findChild<QToolButton*>("tb_InsideBorder")->isEnabled(),
                                 dialog.findChild<QToolButton*>("tb_InsideHorzBorder")->isEnabled(),
                                 dialog.findChild<QToolButton*>("tb_InsideVertBorder")->isEnabled()};
    };
    EXPECT_THAT(insideEnabled(Dialog::kOneCell), testing::Each(false));
    for (const int shape : {Dialog::kOneColumn, Dialog::kOneRow, Dialog::kSeveralRowsAndColumns})
        EXPECT_THAT(insideEnabled(shape), testing::Each(true)) << shape;
    EXPECT_EQ(Dialog(data, 0).GetHelpId(), 2412);
    // Help asks for that topic; none is installed here, and the dialog says so.
    dialogs.press(QMessageBox::Ok);
    // The answer to the message box was queued before this, as the click on Help does not return
    // until the message has been closed.
    Dialog asking(data, 0);
    asking.findChild<CLuQtDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Help)->click();
    EXPECT_THAT(dialogs.messages(), testing::ElementsAre("No help is installed for this dialog."));
}

TEST_F(CellFormatDialog, ButtonsCopyThePickersIntoTheirSetsAndOnlyThey)
{
    FormatData data = initial();
    Dialog dialog(data, Dialog::kSeveralRowsAndColumns);

    // A picker alone changes nothing.
    choose(dialog, kRed);
    EXPECT_EQ(dialog.getButtonStates(), 0u);
    EXPECT_TRUE(dialog.getCellFormatData().m_colors[Dialog::kTopBorder].isByBlock());

    press(dialog, "tb_AllBorder");
    // All borders has no flag of its own here: it sets outside, 0x001, and inside, 0x002,
    // together.
    EXPECT_EQ(dialog.getButtonStates(), 0x003u);
    FormatData now = dialog.getCellFormatData();
    // Runs over the sets from all borders up to the right border. The set for no borders lies
    // outside this range and must keep its ByBlock colour.
    for (int set = Dialog::kAllBorders; set <= Dialog::kRightBorder; ++set)
        EXPECT_EQ(now.m_colors[set], kRed) << set;
    EXPECT_TRUE(now.m_colors[Dialog::kNoBorder].isByBlock());

    choose(dialog, kGreen);
    // The outside button also fills the sets of the four sides, since they are parts of it. The
    // inside sets keep the red of the press before.
    press(dialog, "tb_OutsideBorder");
    now = dialog.getCellFormatData();
    for (const int set : {Dialog::kOutsideBorders, Dialog::kBottomBorder, Dialog::kLeftBorder, Dialog::kTopBorder,
                          Dialog::kRightBorder})
        EXPECT_EQ(now.m_colors[set], kGreen) << set;
    for (const int set : {Dialog::kInsideBorders, Dialog::kInsideHorizontalBorder, Dialog::kInsideVerticalBorder})
        EXPECT_EQ(now.m_colors[set], kRed) << set;

    dialog.findChild<CLuQtLineWeightCombobox*>("tbCellWeightComboBox")->setCurrentValue(OdDb::LineWeight(70));
    // Pressing twice must not switch the border off again: the flag 0x010 is added to 0x003 once
    // and stays, giving 0x013.
    press(dialog, "tb_BottomBorder");
    press(dialog, "tb_BottomBorder");
    EXPECT_EQ(dialog.getCellFormatData().m_lineWeights[Dialog::kBottomBorder], OdDb::LineWeight(70));
    EXPECT_EQ(dialog.getButtonStates(), 0x013u);

    press(dialog, "tb_NoBorder");
    now = dialog.getCellFormatData();
    // No borders resets each set to grey, ByBlock lineweight and ByBlock linetype, so nothing of
    // the looks chosen before is left in the data.
    for (int set = 0; set < Dialog::kBorderSets; ++set) {
        EXPECT_EQ(now.m_colors[set].rgb(), 0x808080u) << set;
        EXPECT_EQ(now.m_lineWeights[set], OdDb::kLnWtByBlock) << set;
        EXPECT_EQ(now.m_linetypeIds[set], database()->getLinetypeByBlockId()) << set;
    }
    // The earlier flags 0x013 remain and 0x200 is added to them. The command therefore sees both
    // and has to let no borders win.
    EXPECT_EQ(dialog.getButtonStates(), 0x213u);
}

TEST_F(CellFormatDialog, EachBorderButtonWritesItsSetsAndFlag)
{
    struct Press {
        const char* button;
        std::uint32_t flag;
        std::vector<int> sets;
    };
    // The sets are given by index. The inside button fills three of them, its own and the
    // horizontal and vertical parts, while the other buttons in the list fill just one.
    const Press presses[] = {
        {"tb_InsideBorder", 0x002, {2, 3, 4}}, {"tb_InsideHorzBorder", 0x004, {3}}, {"tb_InsideVertBorder", 0x008, {4}},
        {"tb_BottomBorder", 0x010, {5}},       {"tb_LeftBorder", 0x020, {6}},       {"tb_TopBorder", 0x040, {7}},
        {"tb_RightBorder", 0x080, {8}},
    };
    for (const Press& given : presses) {
        FormatData data = initial();
        // A new dialog for each button, because flags and colours would otherwise add up from
        // press to press.
        Dialog dialog(data, Dialog::kSeveralRowsAndColumns);
        choose(dialog, kRed);
        press(dialog, given.button);
        EXPECT_EQ(dialog.getButtonStates(), given.flag) << given.button;
        std::vector<int> red;
        for (int set = 0; set < Dialog::kBorderSets; ++set) {
            if (dialog.getCellFormatData().m_colors[set] == kRed)
                red.push_back(set);
        }
        EXPECT_EQ(red, given.sets) << given.button;
    }
}

TEST_F(CellFormatDialog, ThePreviewShowsTheChosenBorderColour)
{
    FormatData data = initial();
    Dialog dialog(data, Dialog::kOneCell);
    dialog.show();
    // The lambda below captures this pointer by reference, so pointing it to the second dialog's
    // preview later makes the same lambda count there.
    auto* preview = dialog.findChild<CLuPreviewWidget*>("CellWidgetPreview");
    const auto redPixels = [&] {
        const QImage picture = preview->grab().toImage();
        int red = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                // The comparison adds 1 for each pixel that is clearly red. The margins leave out
                // pixels that are blended with other colours at the edge of a line.
                red += pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60;
            }
        }
        return red;
    };
    // Nothing is red before a button is pressed, so red pixels counted later come from the chosen
    // border.
    EXPECT_EQ(redPixels(), 0);
    choose(dialog, kRed);
    press(dialog, "tb_LeftBorder");
    const int thin = redPixels();
    EXPECT_GT(thin, 0);
    // The lineweight shows too.
    dialog.findChild<CLuQtLineWeightCombobox*>("tbCellWeightComboBox")->setCurrentValue(OdDb::LineWeight(100));
    // The lineweight, like the colour, is taken over only by a press, so the button has to be
    // pressed again. The heavier line must cover more than twice the pixels of the first.
    press(dialog, "tb_LeftBorder");
    EXPECT_GT(redPixels(), 2 * thin);
    press(dialog, "tb_NoBorder");
    EXPECT_EQ(redPixels(), 0);

    // Two stacked cells show the line between them.
    Dialog column(data, Dialog::kOneColumn);
    column.show();
    preview = column.findChild<CLuPreviewWidget*>("CellWidgetPreview");
    choose(column, kRed);
    // The inner horizontal line exists only in a shape with more than one row, hence the second
    // dialog with two stacked cells.
    press(column, "tb_InsideHorzBorder");
    EXPECT_GT(redPixels(), 0);
}

TEST_F(CellFormatDialog, ThePickersStartWithTheValuesOfAllBorders)
{
    FormatData data = initial();
    const OdDbObjectId dashed = addLinetype("DASHED");
    // Only the entry for all borders is changed; the top set still has its ByBlock look. If the
    // press puts red, 70 and the dashed linetype into the top set, the pickers must have been
    // filled from this entry.
    data.m_colors[Dialog::kAllBorders] = kRed;
    data.m_lineWeights[Dialog::kAllBorders] = OdDb::LineWeight(70);
    data.m_linetypeIds[Dialog::kAllBorders] = dashed;
    Dialog dialog(data, Dialog::kOneCell);
    // Pressed without a change of the pickers, a button writes what the dialog opened with.
    press(dialog, "tb_TopBorder");
    const FormatData now = dialog.getCellFormatData();
    EXPECT_EQ(now.m_colors[Dialog::kTopBorder], kRed);
    EXPECT_EQ(now.m_lineWeights[Dialog::kTopBorder], OdDb::LineWeight(70));
    EXPECT_EQ(now.m_linetypeIds[Dialog::kTopBorder], dashed);
}

TEST_F(CellFormatDialog, ThePreviewDrawsTheInnerLinesAcrossTheMiddleOfFourCells)
{
    FormatData data = initial();
    Dialog dialog(data, Dialog::kSeveralRowsAndColumns);
    dialog.show();
    auto* preview = dialog.findChild<CLuPreviewWidget*>("CellWidgetPreview");
    // The span of the red pixels across and down the picture.
    const auto redSpan = [&] {
        const QImage picture = preview->grab().toImage();
        // Starts as a null rectangle. Uniting it with the first pixel gives that pixel, and each
        // further one widens it, so the result is the box around the red pixels.
        QRect span;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                if (pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60)
                    span |= QRect(x, y, 1, 1);
            }
        }
        return span;
    };
    choose(dialog, kRed);
    press(dialog, "tb_InsideVertBorder");
    const QRect vertical = redSpan();
    ASSERT_FALSE(vertical.isEmpty());
    // A thin, tall box near the middle is a vertical line between two columns. A red outer border
    // as well would make the box far wider.
    EXPECT_LE(vertical.width(), 4);
    EXPECT_GT(vertical.height(), 40);
    EXPECT_NEAR(vertical.center().x(), preview->width() / 2, 3);

    // Recolours the vertical line first, since otherwise the box would enclose both lines and say
    // nothing about the horizontal one.
    choose(dialog, OdCmColor::fromIndex(7));
    press(dialog, "tb_InsideVertBorder");
    choose(dialog, kRed);
    press(dialog, "tb_InsideHorzBorder");
    const QRect horizontal = redSpan();
    ASSERT_FALSE(horizontal.isEmpty());
    EXPECT_LE(horizontal.height(), 4);
    EXPECT_GT(horizontal.width(), 40);
    EXPECT_NEAR(horizontal.center().y(), preview->height() / 2, 3);
}

TEST_F(CellFormatDialog, ThePreviewWritesDataInTheMiddleOfEachOfTwoStackedCells)
{
    FormatData data = uniform(kRed);
    data.m_layerId = table()->layerId();
    Dialog dialog(data, Dialog::kOneColumn);
    dialog.show();
    auto* preview = dialog.findChild<CLuPreviewWidget*>("CellWidgetPreview");
    const QImage picture = preview->grab().toImage();
    // The corner pixel serves as the background colour, so the outline must not reach the corner
    // of the picture.
    const QColor background = picture.pixelColor(0, 0);
    const auto isRed = [](const QColor& pixel) { return pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60; };
    // The borders are red in each set, so the box around the red pixels is the outline of the two
    // cells and gives the measure for the checks below.
    QRect square;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (isRed(picture.pixelColor(x, y)))
                square |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_GT(square.height(), 40);
    // The text's pixels inside the outline, above and below its middle, away from the red lines.
    QRect upper;
    QRect lower;
    for (int y = square.top() + 3; y < square.bottom() - 2; ++y) {
        for (int x = square.left() + 3; x < square.right() - 2; ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            // Skips the background, the red lines and a band around the middle, where the line
            // between the cells may leave blended pixels. What remains is text, sorted into the
            // upper or lower cell by its height in the picture.
            if (pixel == background || isRed(pixel) || std::abs(y - square.center().y()) < 3)
                continue;
            (y < square.center().y() ? upper : lower) |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(upper.isEmpty());
    ASSERT_FALSE(lower.isEmpty());
    // Each cell takes half the height, so its middle lies a quarter from the top or the bottom.
    // With an outline 120 pixels high, the upper text should be centred 30 pixels below the top,
    // give or take 10.
    const double quarter = square.height() / 4.0;
    EXPECT_NEAR(upper.center().y(), square.top() + quarter, quarter / 3);
    EXPECT_NEAR(lower.center().y(), square.bottom() - quarter, quarter / 3);
    // An eighth of the cell's width high: a word that can be read.
    EXPECT_GT(upper.height(), square.height() / 12);
    EXPECT_NEAR(upper.center().x(), square.center().x(), square.width() / 10.0);
}

TEST_F(CellFormatDialog, TheLongestPatternSizesThePreview)
{
    const OdDbObjectId dashed = addLinetype("DASHED");
    // In a linetype a positive length is a dash and a negative one a gap. The pattern's length
    // adds both without their signs, 0.25 + 0.25 = 0.5, where a plain sum would give 0.
    dashed.openAs<OdDbLinetypeTableRecord>(OdDb::kForWrite)->setDashes({{.length = 0.25}, {.length = -0.25}});
    FormatData data = initial();
    EXPECT_EQ(Dialog(data, 0).getMaxLength(), 0.0);
    // One set with a pattern is enough, here the one for the right border: the longest pattern of
    // the sets counts, not that of the set for all borders.
    data.m_linetypeIds[Dialog::kRightBorder] = dashed;
    EXPECT_DOUBLE_EQ(Dialog(data, 0).getMaxLength(), 0.5);
}

TEST_F(CellFormatDialog, ACopyForAnotherDrawingRefersToItsRecords)
{
    const OdDbObjectId dashed = addLinetype("DASHED");
    FormatData data = initial();
    data.m_linetypeIds[Dialog::kTopBorder] = dashed;
    // The text style is set here because initial() leaves it out, and the copy must translate it
    // as well.
    data.m_textStyleId = database()->get(OdVar::TEXTSTYLE);

    // In the drawing the ids already belong to, they are still valid and must come back unchanged.
    const FormatData same = data.copyTo(CLuDatabasePtr(database()));
    EXPECT_EQ(same.m_linetypeIds, data.m_linetypeIds);
    EXPECT_EQ(same.m_layerId, data.m_layerId);

    const CLuDatabasePtr other = CLuDatabase::Create();
    const FormatData copied = data.copyTo(other);
    // An object id is bound to its drawing, so for the other drawing each linetype id has to be
    // replaced, including the ByBlock ones that the remaining sets hold.
    for (const OdDbObjectId& id : copied.m_linetypeIds)
        EXPECT_EQ(id.database(), other.get());
    EXPECT_EQ(copied.m_layerId.database(), other.get());
    EXPECT_EQ(copied.m_textStyleId.database(), other.get());
    // The record is recognised by its name, since the ids of two drawings cannot be compared. A
    // new drawing had no "DASHED", so the copy has to bring it along.
    EXPECT_EQ(copied.m_linetypeIds[Dialog::kTopBorder].openAs<OdDbLinetypeTableRecord>()->getName(), "DASHED");
}

} // namespace
