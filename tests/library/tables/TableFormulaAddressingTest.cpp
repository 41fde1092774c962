/*
 * Checks how the cell references inside table formulas are rewritten, first as plain strings and
 * then in real tables. Shifting moves the relative references by a number of rows and columns.
 * Readdressing makes references follow rows or columns inserted into or deleted from one table.
 * The tests on real tables keep a fixed order: the change is described first, then the texts are
 * rewritten, and the rows are inserted last.
 */
#include "support/kernel/DocumentTest.h"
#include "support/sdk/TestTable.h"
#include "tables/LuTableFormulaAddressing.h"

#include <gmock/gmock.h>

namespace {

using Addressing = CLuTableFormulaAddressing;
using Axis = Addressing::Axis;

// The expected texts also show what a rewrite normalises: references come out in capitals and
// blanks beside them go, so "a1+b1" and "A1 + B1" both become "A2+B2" one row down. Function names
// keep their case.
TEST(FormulaShift, MovesRelativePartsAndKeepsThoseThatDollarsHold)
{
    // The offsets are added to the parts without a dollar. One row up, A1 would land on row 0 and
    // becomes #ERR while A2 becomes A1. Two rows up both ends are lost, and the range shrinks to a
    // single #ERR. Columns carry over like digits: one past Z is AA, one before AA is Z.
    const struct {
        const char* formula;
        int rows;
        int columns;
        const char* moved;
    } cases[] = {
        {"A1+$B$2+C$3+$D4", 2, 1, "B3+$B$2+D$3+$D6"},
        {"=SUM(A1:A2)", -2, 0, "=SUM(#ERR)"},
        {"SUM(A1:A2)", -1, 0, "SUM(#ERR:A1)"},
        {"Z1", 0, 1, "AA1"},
        {"AA100+C5", -1, -1, "Z99+B4"},
        {"a1+b1", 1, 0, "A2+B2"},
        {"A1 + B1", 1, 0, "A2+B2"},
        {" A1", 1, 0, "A2"},
        {"$AB$12*2", 5, 5, "$AB$12*2"},
        {"$$A$$1", 3, 3, "$A$1"},
        // Numbers, words and a trailing format are no references.
        {"A1*1.5+2E3-pi", 1, 0, "A2*1.5+2E3-pi"},
        {"Round(A1,2) \\f \"%lu2%pr2\"", 1, 0, "Round(A2,2) \\f \"%lu2%pr2\""},
        // Each reference once, also where one name ends another.
        {"A1+A11+BA1", 1, 0, "A2+A12+BA2"},
        {"A1+A2", 1, 0, "A2+A3"},
        // Whole columns move only sideways.
        {"Sum(A:B)", 4, 1, "Sum(B:C)"},
        // The cells of other tables, those before them included.
        {"B1+Table(42).A1", 1, 0, "B2+Table(42).A2"},
        {"Table(42).Evaluate(Sum(A1:A3))+C1", 1, 0, "Table(42).Evaluate(Sum(A2:A4))+C2"},
        {"-A1", 1, 0, "-A2"},
        {"COUNT(A1)", 1, 0, "COUNT(A2)"},
        {"B$1", 1, 0, "B$1"},
        {"2:4", 1, 0, "2:4"},
        {"Sum(A$:B$)", 0, 1, "Sum(A$:B$)"},
    };
    for (const auto& [formula, rows, columns, moved] : cases) {
        SCOPED_TRACE(formula);
        EXPECT_EQ(Addressing::shifted(formula, rows, columns), moved);
    }
}

// A rewrite must cope with unfinished input and give back the text around the references
// unaltered. Every case is shifted one row down.
TEST(FormulaShift, LeavesBrokenFormulasAsTheyAreButForTheCellsTheyName)
{
    // Stray brackets do not hide a reference, so ")))A1" still moves. A reference caught in a
    // malformed range such as "A1:" or "A1:B2:C3", or run together as in "A1A1", stays as a whole.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"=", "="},
        {"(((", "((("},
        {")))A1", ")))A2"},
        {"Table(", "Table("},
        {"Table(7", "Table(7"},
        {"Table(7).", "Table(7)."},
        {"Table(7).Evaluate(", "Table(7).Evaluate("},
        {"Table(7).Evaluate(A1))+B1", "Table(7).Evaluate(A2))+B2"},
        {"\\", "\\"},
        {"\"A1", "\"A1"},
        {"A1:", "A1:"},
        {":A1", ":A1"},
        {"A1:B2:C3", "A1:B2:C3"},
        {"$$$", "$$$"},
        {"A1A1", "A1A1"},
    };
    for (const auto& [formula, moved] : cases)
        EXPECT_EQ(Addressing::shifted(formula, 1, 0), moved) << formula;
}

/// The formula after a change of the source table's rows or columns.
QString readdressed(const char* formula, Axis axis, int index, int count, int size = 20, bool own = true,
                    std::optional<std::uint64_t> source = 42)
{
    // An empty result means that nothing was rewritten; the placeholder keeps that apart from a
    // formula text. By default the formula belongs to the changed table itself, whose handle is 42
    // and which has 20 rows or columns along the axis.
    return Addressing::readdressed(formula, {axis, index, count, true, size}, own, source).value_or("(unchanged)");
}

// Dollars do not hold a reference here, unlike in a shift: the cell itself has moved, so $A$1
// becomes $A$2 when a row goes in above it.
TEST(FormulaReaddressing, FollowsInsertedAndDeletedRowsAndColumns)
{
    // The index counts from 0, and a negative count deletes from there on. With index 2 and count
    // 2, A1 lies before the new rows and stays while A5 becomes A7. With index 3 and count -2,
    // rows 4 and 5 go, so the end A5 falls back to A3.
    const struct {
        const char* formula;
        Axis axis;
        int index;
        int count;
        const char* readdressed;
    } cases[] = {
        {"SUM(A1:A5)", Axis::kRows, 2, 2, "SUM(A1:A7)"},
        {"SUM(A1:A5)", Axis::kRows, 0, -2, "SUM(A1:A3)"},
        {"SUM(A1:A5)", Axis::kRows, 3, -2, "SUM(A1:A3)"},
        // A deleted end steps inward one row at a time, to the first row that is left.
        {"SUM(A1:A5)", Axis::kRows, 0, -3, "SUM(A1:A2)"},
        {"SUM(A5:A1)", Axis::kRows, 0, -2, "SUM(A3:A1)"},
        {"A1+A2", Axis::kRows, 0, 1, "A2+A3"},
        {"A1+A11", Axis::kRows, 0, 1, "A2+A12"},
        {"B2*2", Axis::kColumns, 1, -1, "#ERR*2"},
        {"Sum(A2:A3)", Axis::kRows, 1, -2, "Sum(#ERR)"},
        {"$A$1:$B$3", Axis::kRows, 0, 1, "$A$2:$B$4"},
        {"$A$1", Axis::kRows, 0, 1, "$A$2"},
        {"Sum(A:C)", Axis::kColumns, 1, 2, "Sum(A:E)"},
        {"C1+c2", Axis::kColumns, 0, 1, "D1+D2"},
        {"Evaluate(A1*2) \\f \"%lu6\"", Axis::kRows, 0, 1, "Evaluate(A2*2) \\f \"%lu6\""},
        // Rows and columns past the table's last stay.
        {"A21", Axis::kRows, 0, 1, "(unchanged)"},
        {"A1", Axis::kRows, -1, 3, "(unchanged)"},
        {"A1+B1", Axis::kRows, 1, 1, "(unchanged)"},
        {"2:4", Axis::kRows, 0, 1, "(unchanged)"},
        {"Sum(A:C)", Axis::kRows, 0, 1, "(unchanged)"},
        {"A1*1.5+B2", Axis::kRows, 1, 1, "A1*1.5+B3"},
    };
    for (const auto& [formula, axis, index, count, result] : cases) {
        SCOPED_TRACE(formula);
        EXPECT_EQ(readdressed(formula, axis, index, count), result);
    }
}

TEST(FormulaReaddressing, RewritesOnlyTheReferencesIntoTheChangedTable)
{
    // In table 42's own formulas: its own cells move, those of table 7 stay.
    EXPECT_EQ(readdressed("A5+Table(7).A5", Axis::kRows, 2, 1), "A6+Table(7).A5");
    // Inside Evaluate the plain references belong to the table named before it, so A1:A5 are cells
    // of table 7 and stay, while B5 after the bracket is the formula's own.
    EXPECT_EQ(readdressed("Table(7).Evaluate(Sum(A1:A5))+B5", Axis::kRows, 2, 1), "Table(7).Evaluate(Sum(A1:A5))+B6");
    // In another table's: only what names table 42.
    EXPECT_EQ(readdressed("Table(42).A5+B1", Axis::kRows, 2, 1, 20, false), "Table(42).A6+B1");
    EXPECT_EQ(readdressed("B1+Table(42).Evaluate(Sum(A1:A5))", Axis::kRows, 2, 1, 20, false),
              "B1+Table(42).Evaluate(Sum(A1:A6))");
    EXPECT_EQ(readdressed("A5+Table(7).A5", Axis::kRows, 2, 1, 20, false), "(unchanged)");
    // Without a drawing a table has no handle that another could name.
    EXPECT_EQ(readdressed("Table(42).A5", Axis::kRows, 2, 1, 20, true, std::nullopt), "(unchanged)");
}

/// Tables in the model space of a drawing of a document.
class TableAddressing : public DocumentTest {
protected:
    // The table joins the drawing at once, because formulas of other tables name it by the handle
    // that it gets there.
    OdDbTablePtr table(int rows, int columns)
    {
        const OdDbTablePtr made = Figures::table(database(), rows, columns);
        drawing.add(made);
        return made;
    }
    // The handle as a decimal number, the form that Table(...) takes in a formula.
    static QString handleOf(const OdDbTablePtr& table)
    {
        return QString::number(table->objectId().getHandle().value());
    }
};

// The reader names the edited table, the stranger names only the other one, and the edited table
// names the other one besides its own cells. This tells the tables to rewrite from those to leave
// alone.
TEST_F(TableAddressing, RewritesTheFormulasOfATableAndOfTheTablesThatReadIt)
{
    const OdDbTablePtr edited = table(6, 3);
    const OdDbTablePtr reader = table(2, 2);
    const OdDbTablePtr other = table(2, 2);
    const OdDbTablePtr stranger = table(2, 2);
    for (int row = 0; row < 5; ++row)
        edited->setValue(row, 0, 0, OdValue(double(row + 1)));
    ASSERT_TRUE(edited->setFormula(5, 0, 0, "=Sum(A1:A5)"));
    ASSERT_TRUE(edited->setFormula(5, 1, 0, "=A5+Table(" + handleOf(other) + ").A2"));
    ASSERT_TRUE(reader->setFormula(0, 0, 0, "=Table(" + handleOf(edited) + ").A3+B2"));
    ASSERT_TRUE(reader->setFormula(1, 0, 0, "=Table(" + handleOf(edited) + ").A4"));
    ASSERT_TRUE(stranger->setFormula(0, 0, 0, "=Table(" + handleOf(other) + ").A1"));

    // Two formulas of the reader name the edited table, yet the reader is listed once. The edited
    // table is not in its own list.
    const auto referring = Addressing::tablesReferringTo(*edited);
    ASSERT_EQ(referring.size(), 1u);
    EXPECT_EQ(referring.front()->objectId(), reader->objectId());

    // Taken while the table still has its 6 rows, since the old addresses are what the formulas
    // hold. Two rows are to go in before the second.
    const auto change = Addressing::changeOf(*edited, Axis::kRows, 1, 2);
    EXPECT_TRUE(Addressing::readdressTable(*edited, *edited, change));
    EXPECT_TRUE(Addressing::readdressTable(*edited, *referring.front(), change));
    EXPECT_FALSE(Addressing::readdressTable(*edited, *stranger, change));
    edited->insertRowsAndInherit(1, 3, 2);
    edited->evaluateFormulas();

    // The formula has moved from row index 5 to 7. The inserted cells are empty, so the sum is
    // still 1 + 2 + 3 + 4 + 5 = 15.
    EXPECT_EQ(edited->getFormula(7, 0), "Sum(A1:A7)");
    EXPECT_EQ(edited->textString(7, 0), "15.0000");
    EXPECT_EQ(edited->getFormula(7, 1), "A7+Table(" + handleOf(other) + ").A2");
    EXPECT_EQ(reader->getFormula(0, 0), "Table(" + handleOf(edited) + ").A5+B2");
    EXPECT_EQ(reader->getFormula(1, 0), "Table(" + handleOf(edited) + ").A6");
    EXPECT_EQ(reader->textString(1, 0), "4.0000");
}

// Tables outside a drawing have no handle to be named by, so the same text "=A1+A2" in another
// table must be taken as that table's own cells.
TEST(FormulaReaddressingOutsideADrawing, MovesOnlyTheChangedTablesOwnReferences)
{
    const OdDbTablePtr changed = OdDbTable::createObject();
    const OdDbTablePtr other = OdDbTable::createObject();
    for (const OdDbTablePtr& table : {changed, other}) {
        table->setSize(3, 1);
        ASSERT_TRUE(table->setFormula(2, 0, 0, "=A1+A2"));
    }
    const auto change = Addressing::changeOf(*changed, Axis::kRows, 0, 1);
    EXPECT_FALSE(Addressing::readdressTable(*changed, *other, change));
    EXPECT_EQ(other->getFormula(2, 0), "A1+A2");
    EXPECT_TRUE(Addressing::readdressTable(*changed, *changed, change));
    EXPECT_EQ(changed->getFormula(2, 0), "A2+A3");
    EXPECT_TRUE(Addressing::tablesReferringTo(*changed).empty());
}

} // namespace
