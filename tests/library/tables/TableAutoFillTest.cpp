/*
 * Runs the table auto fill on small tables and compares the texts, formats and locks it leaves
 * with written-out expectations. A test types its seeds through typeInto, builds a Fill from the
 * table, the seed range, a direction and an option word, and hands populate a target range that
 * normally takes in the seeds too. The row and column helpers then read the cells back as texts.
 * Other tests call single steps such as sequence, formula or movedReference directly. The fixture
 * swaps the process-wide default locale around each test.
 */
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/TestTable.h"
#include "tables/LuTableAutoFill.h"
#include "tables/LuTableUtils.h"

#include <QLocale>

#include <gmock/gmock.h>

// Texts of cells show as texts in a failure.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using Fill = CLuTableAutoFill;
using Utils = CLuTableUtils;

/// A table in no drawing whose cells are typed into as a user types, each cell of a data type of its own.
class TableAutoFill : public DocumentTest {
protected:
    // Pins the default locale so that expectations such as 2.5 hold on a machine that writes
    // numbers differently. The default belongs to the whole process, which is why the destructor
    // gives the system's back.
    TableAutoFill() { QLocale::setDefault(QLocale::c()); }
    ~TableAutoFill() override { QLocale::setDefault(QLocale::system()); }

    OdDbTablePtr table(int rows, int columns) { return Figures::table(database(), rows, columns); }

    /// Reads the text as a cell of that type reads what is typed into it.
    static void typeInto(const OdDbTablePtr& table, int row, int column, const QString& text,
                         Utils::CellDataType cellType = Utils::kGeneral)
    {
        // The asked type goes on the cell before the text is looked at, since the reading further
        // down starts from the cell's present type and format.
        OdValue::DataType dataType{};
        OdValue::UnitType unitType{};
        Utils::getDataAndUnitTypeFrom(cellType, dataType, unitType);
        table->setDataType(row, column, dataType, unitType);
        // A text taken as a formula ends here, and none of the value steps below run for it.
        if (Utils::SetFormula(table, row, column, text, nullptr))
            return;
        // Read like any other text, the digits 12 could become a number and count on; the series
        // test expects them to stay a text and repeat.
        if (cellType == Utils::kText) {
            // Kept as the text it is, as a cell whose format is locked to text keeps it.
            table->setValue(row, column, 0, OdValue(OdString(text)));
            table->setDataType(row, column, 0, dataType, unitType);
            return;
        }
        CLuString current;
        OdValue value;
        CLuString format;
        Utils::CellDataType type = Utils::kNoDataType;
        bool hasField = false;
        // Fills current, value, format and type from the cell as it stands. The next call takes
        // them as its starting point and leaves what it read from the text in value.
        Utils::getTextCellInfo(table, row, column, 0, current, value, format, type, hasField);
        const Utils::CellDataType read = Utils::getCellDatatypeFromString(false, current, type, format, text, value);
        table->setValue(row, column, 0, value);
        // The type that ends on the content is the one read from the text, which can differ from
        // the asked one: a general cell leaves the choice to what is typed.
        Utils::getDataAndUnitTypeFrom(read, dataType, unitType);
        table->setDataType(row, column, 0, dataType, unitType);
        table->setDataFormat(row, column, 0, value.getFormat());
    }

    static QString text(const OdDbTablePtr& table, int row, int column)
    {
        // getFormula gives the formula without its equals sign; putting it back lets expectations
        // be written as a user types them.
        if (table->hasFormula(row, column))
            return "=" + table->getFormula(row, column);
        return Utils::GetTextStringFromValue(table, row, column, 0, OdValue::kFormatOptionNone);
    }
    // Both ends are included: column(cells, 0, 1, 3) gives the three texts of rows 1 to 3. With
    // from beyond to, the list is empty.
    static std::vector<QString> column(const OdDbTablePtr& table, int index, int from, int to)
    {
        std::vector<QString> texts;
        for (int row = from; row <= to; ++row)
            texts.push_back(text(table, row, index));
        return texts;
    }
    static std::vector<QString> row(const OdDbTablePtr& table, int index, int from, int to)
    {
        std::vector<QString> texts;
        for (int column = from; column <= to; ++column)
            texts.push_back(text(table, index, column));
        return texts;
    }

    static const OdCmColor& red()
    {
        static const OdCmColor color = OdCmColor::fromIndex(1);
        return color;
    }
};

// One drag and its outcome. The lengths of the two lists also fix the size of the table, so a case
// needs no count of its own.
struct Series {
    const char* story;
    // In cell order, top to bottom or left to right, whichever way the drag goes.
    std::vector<QString> seeds;
    Utils::CellDataType cellType;
    int direction;
    int options;
    // In the drag's order, the target nearest the seeds first: for 1, 2 dragged up, the 0 stands
    // right above the 1 and the -1 above that.
    std::vector<QString> filled;
};

TEST_F(TableAutoFill, ContinuesEachKindOfSeedAsItsSeries)
{
    // Three seeds 1, 2, 4 dragged down go on by the last difference, 2, to 6 and 8; 10, 8 dragged
    // up takes its step of -2 away, giving 12 and 14. A single whole number counts by 1, downwards
    // when dragged up, yet a single Item 1 goes on to Item 2 in both directions. Seeds of mixed
    // kinds repeat as a whole. At 2147483647, the largest signed 32-bit number, the series stays
    // put instead of overflowing.
    const Series cases[] = {
        {"one whole number", {"7"}, Utils::kGeneral, Fill::kDown, Fill::kChoiceFillSeries, {"8", "9", "10"}},
        {"one whole number up", {"7"}, Utils::kGeneral, Fill::kUp, Fill::kChoiceFillSeries, {"6", "5", "4"}},
        {"copied", {"7"}, Utils::kGeneral, Fill::kDown, Fill::kChoiceCopyCells, {"7", "7", "7"}},
        {"step of two", {"2", "4"}, Utils::kGeneral, Fill::kDown, Fill::kChoiceFillSeries, {"6", "8", "10"}},
        {"a falling series", {"10", "8"}, Utils::kGeneral, Fill::kDown, Fill::kChoiceFillSeries, {"6", "4", "2"}},
        {"a falling series up", {"10", "8"}, Utils::kGeneral, Fill::kUp, Fill::kChoiceFillSeries, {"12", "14"}},
        {"a rising series up", {"1", "2"}, Utils::kGeneral, Fill::kUp, Fill::kChoiceFillSeries, {"0", "-1"}},
        {"a falling real", {"2.5", "1.5"}, Utils::kGeneral, Fill::kRight, Fill::kChoiceFillSeries, {"0.5", "-0.5"}},
        {"a falling numbered text",
         {"Item 3", "Item 2"},
         Utils::kGeneral,
         Fill::kDown,
         Fill::kChoiceFillSeries,
         {"Item 1", "Item 0"}},
        {"numbered texts up",
         {"Item 1", "Item 2"},
         Utils::kGeneral,
         Fill::kUp,
         Fill::kChoiceFillSeries,
         {"Item 0", "Item -1"}},
        {"last two seeds", {"1", "2", "4"}, Utils::kGeneral, Fill::kDown, Fill::kChoiceFillSeries, {"6", "8"}},
        {"trailing number", {"Item 1"}, Utils::kGeneral, Fill::kDown, Fill::kChoiceFillSeries, {"Item 2", "Item 3"}},
        {"trailing number up", {"Item 1"}, Utils::kGeneral, Fill::kUp, Fill::kChoiceFillSeries, {"Item 2", "Item 3"}},
        {"zeros are not kept", {"Item 007"}, Utils::kGeneral, Fill::kDown, Fill::kChoiceFillSeries, {"Item 8"}},
        {"leading number", {"3 pcs"}, Utils::kGeneral, Fill::kDown, Fill::kChoiceFillSeries, {"4 pcs", "5 pcs"}},
        {"mixed text is kept", {"A1B"}, Utils::kGeneral, Fill::kDown, Fill::kChoiceFillSeries, {"A1B", "A1B"}},
        {"digits in a text cell", {"12"}, Utils::kText, Fill::kDown, Fill::kChoiceFillSeries, {"12", "12"}},
        {"decimal", {"1.5"}, Utils::kGeneral, Fill::kRight, Fill::kChoiceFillSeries, {"2.5", "3.5"}},
        {"every digit of a real", {"1234567.5"}, Utils::kGeneral, Fill::kDown, Fill::kChoiceFillSeries, {"1234568.5"}},
        {"dates",
         {"2020-12-30", "2020-12-31"},
         Utils::kGeneral,
         Fill::kDown,
         Fill::kChoiceFillSeries,
         {"01-01-2021", "02-01-2021"}},
        {"falling dates",
         {"2020-12-31", "2020-12-30"},
         Utils::kGeneral,
         Fill::kDown,
         Fill::kChoiceFillSeries,
         {"29-12-2020", "28-12-2020"}},
        {"number then text", {"1", "x"}, Utils::kGeneral, Fill::kDown, Fill::kChoiceFillSeries, {"1", "x", "1"}},
        {"text then number", {"x", "1"}, Utils::kGeneral, Fill::kDown, Fill::kChoiceFillSeries, {"x", "1", "x"}},
        {"an empty seed", {"1", ""}, Utils::kGeneral, Fill::kDown, Fill::kChoiceFillSeries, {"1", "", "1"}},
        {"a whole number stops at its limit",
         {"2147483646"},
         Utils::kGeneral,
         Fill::kDown,
         Fill::kChoiceFillSeries,
         {"2147483647", "2147483647"}},
    };
    for (const Series& series : cases) {
        SCOPED_TRACE(series.story);
        const bool horizontal = series.direction == Fill::kRight || series.direction == Fill::kLeft;
        const bool forward = series.direction == Fill::kRight || series.direction == Fill::kDown;
        const int seeds = int(series.seeds.size());
        const int filled = int(series.filled.size());
        // The line holds exactly the seeds and targets. For 10, 8 dragged up onto two cells the
        // length is 4, firstSeed is 2 and last is 3, which leaves cells 0 and 1 to fill.
        const int length = seeds + filled;
        const OdDbTablePtr cells = horizontal ? table(1, length) : table(length, 1);
        // Seeds stand first in the drag's order; going back they stand at the far end.
        const int firstSeed = forward ? 0 : filled;
        for (int seed = 0; seed < seeds; ++seed) {
            const int at = firstSeed + seed;
            typeInto(cells, horizontal ? 0 : at, horizontal ? at : 0, series.seeds[std::size_t(seed)], series.cellType);
        }
        const int last = firstSeed + seeds - 1;
        // A range is written as top row, left column, bottom row, right column, with both ends
        // included.
        const CLuCellRange seedRange =
            horizontal ? CLuCellRange{0, firstSeed, 0, last} : CLuCellRange{firstSeed, 0, last, 0};
        // The target spans the seeds as well, so populate itself has to pass over them.
        const CLuCellRange target = horizontal ? CLuCellRange{0, 0, 0, length - 1} : CLuCellRange{0, 0, length - 1, 0};
        // Targets start with a text of their own, so one that the fill skips shows up as "old" and
        // not as an empty cell.
        for (int at = 0; at < length; ++at) {
            if (at < firstSeed || at > last)
                typeInto(cells, horizontal ? 0 : at, horizontal ? at : 0, "old", series.cellType);
        }
        const auto seedTexts = [&] {
            const std::vector<QString> texts =
                horizontal ? row(cells, 0, 0, length - 1) : column(cells, 0, 0, length - 1);
            return std::vector<QString>(texts.begin() + firstSeed, texts.begin() + last + 1);
        };
        // The seeds are compared with their own earlier reading and not with the typed text,
        // because a date typed year first need not read back in that spelling.
        const std::vector<QString> before = seedTexts();
        // What the fill grip's tip shows for a target, counted from the base cell, before the fill writes it.
        const Fill fill(cells, seedRange, series.direction, series.options);
        const Fill::Sequence sequence = fill.sequence();
        std::vector<QString> promised;
        // The distance is counted from the last seed in cell order. Forward, the first target is 1
        // away; going back, the other seeds lie between, so with two seeds the first target is 2 -
        // 1 + 1 = 2 away.
        for (int k = 1; k <= filled; ++k)
            promised.push_back(fill.targetString(0, forward ? k : seeds - 1 + k, sequence));

        // A refused fill ends the whole test here, later cases included; the trace names the case
        // that stopped it.
        ASSERT_TRUE(fill.populate(target));

        std::vector<QString> texts = horizontal ? row(cells, 0, 0, length - 1) : column(cells, 0, 0, length - 1);
        std::vector<QString> targets;
        // Brings the targets into the drag's order. After 10, 8 is dragged up the cells read 14,
        // 12, 10, 8; reversed that is 8, 10, 12, 14, whose last two match the expected 12, 14.
        if (forward)
            targets.assign(texts.begin() + seeds, texts.end());
        else
            targets.assign(texts.rend() - filled, texts.rend());
        EXPECT_THAT(targets, ElementsAreArray(series.filled));
        EXPECT_EQ(seedTexts(), before) << "seeds are never written over";
        EXPECT_THAT(promised, ElementsAreArray(series.filled)) << "the tip promises what the fill writes";
    }
}

// The pattern runs on unbroken in both directions, so going left it is met in reverse: next to the
// "a" in column 2 comes "b" in column 1, then "a" in column 0. Column 4 lies outside the target
// and stays empty.
TEST_F(TableAutoFill, RepeatsTextSeedsInTheDragsOrderAndNeverWritesOverThem)
{
    const OdDbTablePtr cells = table(2, 7);
    typeInto(cells, 0, 0, "a");
    typeInto(cells, 0, 1, "b");
    ASSERT_TRUE(Fill(cells, {0, 0, 0, 1}, Fill::kRight, Fill::kChoiceFillSeries).populate({0, 0, 0, 6}));
    EXPECT_THAT(row(cells, 0, 0, 6), ElementsAre("a", "b", "a", "b", "a", "b", "a"));

    typeInto(cells, 1, 2, "a");
    typeInto(cells, 1, 3, "b");
    ASSERT_TRUE(Fill(cells, {1, 2, 1, 3}, Fill::kLeft, Fill::kChoiceFillSeries).populate({1, 0, 1, 3}));
    EXPECT_THAT(row(cells, 1, 0, 4), ElementsAre("a", "b", "a", "b", ""));
}

// The step of 1 is taken away once for each cell further left: column 2 gets 1 - 1 = 0, then -1
// and -2 follow.
TEST_F(TableAutoFill, CountsANumberSeriesBackFromTheSeedsWhenDraggedLeft)
{
    const OdDbTablePtr cells = table(1, 5);
    typeInto(cells, 0, 3, "1");
    typeInto(cells, 0, 4, "2");
    ASSERT_TRUE(Fill(cells, {0, 3, 0, 4}, Fill::kLeft, Fill::kChoiceFillSeries).populate({0, 0, 0, 4}));
    EXPECT_THAT(row(cells, 0, 0, 4), ElementsAre("-2", "-1", "0", "1", "2"));
}

TEST_F(TableAutoFill, FillsAFormulaMovedByEachTargetsDistance)
{
    const OdDbTablePtr cells = table(4, 3);
    // Going one row down, B1 becomes B2, while $C$1 and the row of C$1 are held by their dollar
    // marks and 1.5 is no reference at all.
    typeInto(cells, 0, 0, "=B1+$C$1+C$1*1.5");
    ASSERT_TRUE(Fill(cells, {0, 0, 0, 0}, Fill::kDown, Fill::kChoiceFillSeries).populate({0, 0, 2, 0}));
    EXPECT_THAT(column(cells, 0, 1, 3), ElementsAre("=B2+$C$1+C$1*1.5", "=B3+$C$1+C$1*1.5", ""));

    // Both ends of a range move by the same distance: one column to the left gives B1:B3, two give
    // A1:A3.
    typeInto(cells, 3, 2, "=SUM(C1:C3)*2");
    ASSERT_TRUE(Fill(cells, {3, 2, 3, 2}, Fill::kLeft, Fill::kChoiceFillSeries).populate({3, 0, 3, 2}));
    EXPECT_THAT(row(cells, 3, 0, 1), ElementsAre("=SUM(A1:A3)*2", "=SUM(B1:B3)*2"));
}

TEST_F(TableAutoFill, MovesEveryReferenceOfAFormulaInPlaceAndKeepsItsDollarMarks)
{
    struct Moved {
        const char* formula;
        int direction;
        const char* filled;
    };
    // A1 is also how A10 begins, so a plain text replacement would make A20 of it; each reference
    // has to be moved on its own, which gives A11. Function names such as COUNT stay, and a dollar
    // mark holds just the part it stands before.
    const Moved cases[] = {
        {"=$A$1", Fill::kDown, "=$A$1"},
        {"=B$1", Fill::kDown, "=B$1"},
        {"=-A1", Fill::kDown, "=-A2"},
        {"=COUNT(A1)", Fill::kDown, "=COUNT(A2)"},
        {"=SUM(A1:A3)*2", Fill::kDown, "=SUM(A2:A4)*2"},
        {"=$A1+B1", Fill::kRight, "=$A1+C1"},
        {"=A1+A10", Fill::kDown, "=A2+A11"},
        {"=B2", Fill::kUp, "=B1"},
    };
    for (const Moved& moved : cases) {
        SCOPED_TRACE(moved.formula);
        const OdDbTablePtr cells = table(3, 3);
        // Dragging up needs a row above the seed, so that case starts in row 1.
        const int row = moved.direction == Fill::kUp ? 1 : 0;
        typeInto(cells, row, 0, moved.formula);
        EXPECT_EQ(Fill(cells, {row, 0, row, 0}, moved.direction, Fill::kChoiceFillSeries).formula(row, 0, 1),
                  moved.filled);
    }
}

TEST_F(TableAutoFill, LeavesLockedTargetsAsTheirLocksSay)
{
    const OdDbTablePtr cells = table(1, 4);
    typeInto(cells, 0, 0, "7");
    cells->setBackgroundColor(0, 0, red());
    typeInto(cells, 0, 1, "old");
    // Content and format are locked in different cells, so each half of the fill is seen without
    // the other; column 3 has no lock, for comparison.
    cells->setCellState(0, 1, OdDb::kCellStateContentLocked);
    typeInto(cells, 0, 2, "old");
    cells->setCellState(0, 2, OdDb::kCellStateFormatLocked);

    ASSERT_TRUE(Fill(cells, {0, 0, 0, 0}, Fill::kRight, Fill::kChoiceFillSeries).populate({0, 0, 0, 3}));
    // A locked target keeps its place in the series: the 8 that belongs to column 1 is not
    // written, and column 2 still gets 9.
    EXPECT_THAT(row(cells, 0, 1, 3), ElementsAre("old", "9", "10"));
    EXPECT_EQ(cells->backgroundColor(0, 1), red()) << "a content lock leaves the format free";
    EXPECT_FALSE(cells->isContentEditable(0, 1)) << "and stays";
    EXPECT_FALSE(cells->isBackgroundColorNone(0, 1));
    EXPECT_TRUE(cells->isBackgroundColorNone(0, 2)) << "a format lock keeps the format";
    EXPECT_FALSE(cells->isFormatEditable(0, 2));
    EXPECT_EQ(cells->backgroundColor(0, 3), red());

    // A formula seed is not written into a content-locked target either.
    typeInto(cells, 0, 0, "=B1");
    // Column 2 lies two cells from the seed, so B1 becomes D1 there; its format lock does not keep
    // the formula out.
    ASSERT_TRUE(Fill(cells, {0, 0, 0, 0}, Fill::kRight, Fill::kChoiceFillSeries).populate({0, 0, 0, 2}));
    EXPECT_THAT(row(cells, 0, 1, 2), ElementsAre("old", "=D1"));
}

TEST_F(TableAutoFill, CopiesFormattingOrValuesAloneAsTheOptionWordAsks)
{
    // Each option gets a fresh table, since a fill leaves its marks on the cells. Column 1 holds a
    // value and column 2 is empty, because the two kinds of target keep their formatting in
    // different places.
    const auto seeded = [&] {
        const OdDbTablePtr cells = table(1, 3);
        typeInto(cells, 0, 0, "7");
        cells->setBackgroundColor(0, 0, red());
        cells->setAlignment(0, 0, OdDb::kBottomRight);
        cells->setTextHeight(0, 0, 0, 0.75);
        cells->setRotation(0, 0, 0, 0.5);
        typeInto(cells, 0, 1, "old");
        return cells;
    };
    const OdDbTablePtr formatting = seeded();
    ASSERT_TRUE(Fill(formatting, {0, 0, 0, 0}, Fill::kRight, Fill::kChoiceFormattingOnly).populate({0, 0, 0, 2}));
    EXPECT_THAT(row(formatting, 0, 1, 2), ElementsAre("old", ""));
    EXPECT_EQ(formatting->backgroundColor(0, 1), red());
    EXPECT_EQ(formatting->alignment(0, 2), OdDb::kBottomRight);
    EXPECT_EQ(formatting->textHeight(0, 1, 0), 0.75);
    EXPECT_EQ(formatting->rotation(0, 2), 0.5) << "an empty target keeps the turn as its own";

    // A seed without a background takes a target's background away.
    const OdDbTablePtr plain = seeded();
    // Here the target has a colour and the seed has none, so a fill that copied just the colours
    // that are set would leave the target's in place.
    plain->setBackgroundColorNone(0, 0, true);
    plain->setBackgroundColor(0, 1, OdCmColor::fromIndex(3));
    ASSERT_TRUE(Fill(plain, {0, 0, 0, 0}, Fill::kRight, Fill::kChoiceFormattingOnly).populate({0, 0, 0, 1}));
    EXPECT_TRUE(plain->isBackgroundColorNone(0, 1));

    const OdDbTablePtr values = seeded();
    ASSERT_TRUE(
        Fill(values, {0, 0, 0, 0}, Fill::kRight, Fill::kChoiceFillSeriesWithoutFormatting).populate({0, 0, 0, 2}));
    EXPECT_THAT(row(values, 0, 1, 2), ElementsAre("8", "9"));
    EXPECT_TRUE(values->isBackgroundColorNone(0, 1));
    EXPECT_NE(values->alignment(0, 2), OdDb::kBottomRight);

    // A whole number's own data format goes with its series, formatting or not.
    const OdDbTablePtr formatted = seeded();
    formatted->setDataFormat(0, 0, "%lu2%pr2");
    formatted->setDataFormat(0, 0, 0, "%lu2%pr2");
    // Makes sure that the seed counts as a formatted whole number; as a plain one it would not put
    // the rule about its format to the test.
    ASSERT_EQ(Fill(formatted, {0, 0, 0, 0}, Fill::kRight, 0).cellType("7", 0, 0), int(Fill::kFormattedWholeNumber));
    ASSERT_TRUE(
        Fill(formatted, {0, 0, 0, 0}, Fill::kRight, Fill::kChoiceFillSeriesWithoutFormatting).populate({0, 0, 0, 2}));
    EXPECT_EQ(formatted->dataFormat(0, 2, 0), "%lu2%pr2");
}

TEST_F(TableAutoFill, FillsEachLineFromItsOwnSeeds)
{
    const OdDbTablePtr down = table(3, 2);
    typeInto(down, 0, 0, "7");
    typeInto(down, 0, 1, "Item 1");
    // Dragged down, each column is a line with a kind and step of its own, so the numbers and the
    // texts beside them do not mix.
    ASSERT_TRUE(Fill(down, {0, 0, 0, 1}, Fill::kDown, Fill::kChoiceFillSeries).populate({0, 0, 2, 1}));
    EXPECT_THAT(column(down, 0, 1, 2), ElementsAre("8", "9"));
    EXPECT_THAT(column(down, 1, 1, 2), ElementsAre("Item 2", "Item 3"));

    const OdDbTablePtr across = table(2, 4);
    typeInto(across, 0, 0, "a");
    typeInto(across, 0, 1, "b");
    typeInto(across, 1, 0, "1");
    typeInto(across, 1, 1, "2");
    // Dragged right, the rows are the lines: the first repeats its two letters, the second goes on
    // by 2 - 1 = 1.
    ASSERT_TRUE(Fill(across, {0, 0, 1, 1}, Fill::kRight, Fill::kChoiceFillSeries).populate({0, 0, 1, 3}));
    EXPECT_THAT(row(across, 0, 2, 3), ElementsAre("a", "b"));
    EXPECT_THAT(row(across, 1, 2, 3), ElementsAre("3", "4"));
}

TEST_F(TableAutoFill, MovesOneReferenceAlongTheDrag)
{
    // One cell is enough, though B5 and AA12 lie outside it: the move works on the reference's
    // text and does not ask whether the table has such a cell.
    const OdDbTablePtr cells = table(1, 1);
    EXPECT_EQ(Fill(cells, {0, 0, 0, 0}, Fill::kDown, 0).movedReference(" B3 ", 2), "B5");
    EXPECT_EQ(Fill(cells, {0, 0, 0, 0}, Fill::kLeft, 0).movedReference("AB12", 1), "AA12");
    // An empty answer means that no reference was moved. With both parts marked there is nothing
    // to shift, and a range is not one reference.
    EXPECT_EQ(Fill(cells, {0, 0, 0, 0}, Fill::kRight, 0).movedReference("$A$1", 1), "");
    EXPECT_EQ(Fill(cells, {0, 0, 0, 0}, Fill::kRight, 0).movedReference("A1:B2", 1), "");
    // A column's letters alone name no cell, so there is no row to move.
    EXPECT_EQ(Fill(cells, {0, 0, 0, 0}, Fill::kDown, 0).movedReference("B", 1), "");
    EXPECT_EQ(Fill(cells, {0, 0, 0, 0}, Fill::kRight, 0).movedReference("B", 1), "");
}

TEST_F(TableAutoFill, RefusesADirectionThatIsNoneOfTheFourAndSeedsThatAreNoRange)
{
    const OdDbTablePtr cells = table(2, 2);
    typeInto(cells, 0, 0, "1");
    EXPECT_TRUE(Fill(cells, {0, 0, 0, 0}, 4, Fill::kChoiceFillSeries).sequence().empty());
    EXPECT_FALSE(Fill(cells, {0, 0, 0, 0}, 4, Fill::kChoiceFillSeries).populate({0, 0, 1, 1}));
    // Seeds outside the table are not refused as a bad direction is: populate answers true and
    // writes nothing.
    EXPECT_TRUE(Fill(cells, {-1, -1, -1, -1}, Fill::kDown, Fill::kChoiceFillSeries).populate({0, 0, 1, 0}));
    EXPECT_TRUE(Fill(cells, {0, 0, 5, 0}, Fill::kDown, Fill::kChoiceFillSeries).populate({0, 0, 9, 0}));
    EXPECT_EQ(text(cells, 1, 0), "") << "nothing is written from seeds the table does not hold";
    // A target beyond the table's edge fills up to the edge.
    EXPECT_TRUE(Fill(cells, {0, 0, 0, 0}, Fill::kDown, Fill::kChoiceFillSeries).populate({0, 0, 9, 0}));
    // The target asks for rows 1 to 9, but row 1 is the table's last, so it alone is filled.
    EXPECT_EQ(text(cells, 1, 0), "2");
}

TEST_F(TableAutoFill, DescribesEachSeedLineByItsKindAndStep)
{
    const OdDbTablePtr cells = table(3, 3);
    typeInto(cells, 0, 0, "2");
    typeInto(cells, 0, 1, "5");
    typeInto(cells, 1, 0, "Item 3");
    typeInto(cells, 1, 1, "Item 1");
    typeInto(cells, 2, 0, "1.5");
    typeInto(cells, 2, 1, "x");
    // One pair for each row, since the drag goes right: the kind, then its number. For a series
    // that is the step, 5 - 2 = 3 and 1 - 3 = -2; for a repeat it is the count of seeds, 2. The
    // last row mixes a number with a text and so repeats.
    const Fill::Sequence right = Fill(cells, {0, 0, 2, 1}, Fill::kRight, Fill::kChoiceFillSeries).sequence();
    EXPECT_THAT(right, ElementsAre(std::pair(int(Fill::kWholeNumber), CLuVariant(3)),
                                   std::pair(int(Fill::kTrailingNumber), CLuVariant(-2)),
                                   std::pair(int(Fill::kRepeat), CLuVariant(2))));
    const Fill::Sequence copied = Fill(cells, {0, 0, 2, 1}, Fill::kLeft, Fill::kChoiceCopyCells).sequence();
    EXPECT_THAT(copied,
                ElementsAre(std::pair(int(Fill::kRepeat), CLuVariant(2)), std::pair(int(Fill::kRepeat), CLuVariant(2)),
                            std::pair(int(Fill::kRepeat), CLuVariant(2))));
    // A single seed has no neighbour to take a difference from, so its step is 1.
    const Fill::Sequence single = Fill(cells, {2, 0, 2, 0}, Fill::kDown, Fill::kChoiceFillSeries).sequence();
    EXPECT_THAT(single, ElementsAre(std::pair(int(Fill::kDecimalNumber), CLuVariant(1.0, true))));
}

TEST_F(TableAutoFill, FillsFormattingWithTheSeedsLayoutAndTextStyle)
{
    const OdDbTextStyleTableRecordPtr wide = OdDbTextStyleTableRecord::createObject();
    wide->setName("Wide");
    // Cells refer to a style by its id, which add returns once the record is in the drawing's
    // style table.
    const OdDbObjectId wideId = database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(wide);
    const OdDbTablePtr cells = table(1, 3);
    typeInto(cells, 0, 0, "7");
    cells->setTextStyle(0, 0, 0, wideId);
    cells->setContentLayout(0, 0, OdDb::kCellContentLayoutStackedVertical);
    typeInto(cells, 0, 1, "old");
    // The target has to start out different, or finding the seed's style there after the fill
    // would prove nothing.
    ASSERT_NE(cells->textStyle(0, 1, 0), wideId);
    ASSERT_NE(cells->contentLayout(0, 1), OdDb::kCellContentLayoutStackedVertical);

    ASSERT_TRUE(Fill(cells, {0, 0, 0, 0}, Fill::kRight, Fill::kChoiceFormattingOnly).populate({0, 0, 0, 2}));
    EXPECT_EQ(cells->textStyle(0, 1, 0), wideId) << "a target that holds a value";
    EXPECT_EQ(cells->textStyle(0, 2), wideId) << "an empty target";
    EXPECT_EQ(cells->contentLayout(0, 1), OdDb::kCellContentLayoutStackedVertical);
    EXPECT_EQ(cells->contentLayout(0, 2), OdDb::kCellContentLayoutStackedVertical);
    EXPECT_THAT(row(cells, 0, 1, 2), ElementsAre("old", ""));
}

TEST_F(TableAutoFill, CopiesPartOfAFormatWithoutTheFullFlagAndKeepsTheTargetsLocks)
{
    const OdDbTablePtr cells = table(1, 2);
    typeInto(cells, 0, 0, "1");
    typeInto(cells, 0, 1, "2");
    cells->setContentColor(0, 0, 0, red());
    cells->setRotation(0, 0, 0, 0.5);
    cells->setBackgroundColor(0, 0, red());
    cells->setCellState(0, 1, OdDb::kCellStateContentLocked);

    // The arguments are the source's row and column, the target's row and column, then the full
    // flag. Without the flag the content's colour and turn go over, but the cell's background does
    // not.
    Fill::applyProperties(cells, 0, 0, 0, 1, false);
    EXPECT_EQ(cells->contentColor(0, 1, 0), red());
    EXPECT_EQ(cells->rotation(0, 1, 0), 0.5);
    EXPECT_TRUE(cells->isBackgroundColorNone(0, 1));
    EXPECT_EQ(cells->cellState(0, 1), OdDb::kCellStateContentLocked | 0x10);

    Fill::applyProperties(cells, 0, 0, 0, 1, true);
    EXPECT_EQ(cells->backgroundColor(0, 1), red());
    EXPECT_EQ(cells->cellState(0, 1), OdDb::kCellStateContentLocked) << "the source's unlocked state, our own locks";
    // A snapshot of the whole cell. In the calls below it is first a source, then the target of a
    // row that does not exist, then the source for a column that does not exist; none of these may
    // change it.
    const OdDbTable::Cell formatted = cells->cell(0, 1);
    Fill::applyProperties(cells, 0, 1, 0, 0, true);
    Fill::applyProperties(cells, -1, 0, 0, 1, false);
    Fill::applyProperties(cells, 0, 0, 0, 9, false);
    EXPECT_EQ(cells->cell(0, 1), formatted) << "cells outside the table change nothing";
}

} // namespace
