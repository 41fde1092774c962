/*
 * Exercises the text conversions of the table editor, which work on zero-based cells and need no
 * document. Reference texts become cells or ranges, column numbers become letters, and digits at
 * the end of a text become a number. The parsers answer through an argument that refused text must
 * leave alone, so the tests fill it beforehand and compare it afterwards.
 */
#include "tables/LuTableEditor.h"

#include <gmock/gmock.h>

#include <climits>

namespace {

using Editor = CLuTableEditor;

/// A table of 10 rows and 5 columns.
constexpr CLuCellRange kLimits{0, 0, 9, 4};
// Column 7 lies outside kLimits, so no range kept inside the limits can be mistaken for this one.
constexpr CLuCellRange kUntouched{7, 7, 7, 7};

CLuCellRange rangeOf(const char* text)
{
    CLuCellRange range = kUntouched;
    Editor::ConvertStringToCellRange(QString::fromUtf8(text), range, kLimits);
    return range;
}

// Letters count in base 26 from A = 1: "AB" is 1 * 26 + 2 = 28, hence column 27. A text without a
// row number gives row -1. The reference argument is also an output, stripped of its digits.
TEST(CellReferences, ReadsACellOrColumnAndKeepsOnlyTheLettersOfTheText)
{
    const struct {
        const char* text;
        CLuCellRange cell;
        const char* left;
    } cases[] = {
        {"B3", {2, 1, 2, 1}, "B"},       {"b3", {2, 1, 2, 1}, "b"},  {"AB12", {11, 27, 11, 27}, "AB"},
        {"ZZ1", {0, 701, 0, 701}, "ZZ"}, {"B", {-1, 1, -1, 1}, "B"},
    };
    for (const auto& [text, cell, left] : cases) {
        SCOPED_TRACE(text);
        CLuString reference = text;
        CLuCellRange read;
        ASSERT_TRUE(Editor::getCellFromString(reference, read));
        EXPECT_EQ(read, cell);
        EXPECT_EQ(reference, left);
    }
}

// The last text is split in two because a hex escape would otherwise take the following "1" as one
// more of its digits.
TEST(CellReferences, RefusesWhatIsNoReferenceAndLeavesTheCell)
{
    // "B$1" once read as column X: "$" is no letter.
    for (const char* text : {"3", "A0", "AAA1", "", "B$1", "$B1", "B$", "A1x", "A-1",
                             "\xc3\x84"
                             "1"}) {
        SCOPED_TRACE(text);
        CLuString reference = QString::fromUtf8(text);
        CLuCellRange read = kUntouched;
        EXPECT_FALSE(Editor::getCellFromString(reference, read));
        EXPECT_EQ(read, kUntouched);
    }
}

// Corners are sorted, and a missing row or column part spans the whole limit. What lies beyond is
// pulled to the edge: "Z1" is column 25 and becomes 4.
TEST(CellReferences, ReadsRangeTextsIntoRangesKeptInsideTheLimits)
{
    const struct {
        const char* text;
        CLuCellRange range;
    } cases[] = {
        {"A1:C4", {0, 0, 3, 2}}, {"C4:A1", {0, 0, 3, 2}}, {"c4:a1", {0, 0, 3, 2}}, {"A:C", {0, 0, 9, 2}},
        {"C", {0, 2, 9, 2}},     {"2:4", {1, 0, 3, 4}},   {"Z1", {0, 4, 0, 4}},    {"A20", {9, 0, 9, 0}},
        {"B3:", {2, 1, 2, 1}},   {"B3", {2, 1, 2, 1}},
    };
    for (const auto& [text, range] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(rangeOf(text), range);
    }
}

// A column letter alone is a range, but a row number alone is not, and a cell cannot be paired
// with a column.
TEST(CellReferences, LeavesTheRangeAsItWasForTextThatIsNoRange)
{
    for (const char* text : {"2", ":B3", "A1:B2:C3", "A1:C", "A:C3", "A 1", "A$1", "A0", "AAA1", "", "A1-B2"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(rangeOf(text), kUntouched);
    }
}

// There is no zero digit, so 52 is 1 * 26 + 26, "AZ". Numbers start at 1 here, and anything lower
// empties the text.
TEST(CellReferences, WritesColumnLettersInBijectiveBaseTwentySix)
{
    const std::pair<int, const char*> cases[] = {{0, ""},    {-5, ""},   {1, "A"},    {26, "Z"},    {27, "AA"},
                                                 {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
    for (const auto& [number, letters] : cases) {
        CLuString text = "old";
        Editor::CalcColTextFromColNo(number, text);
        EXPECT_EQ(text, letters) << number;
    }
}

TEST(CellReferences, ReadsTheNumberThatTheLastDigitsMake)
{
    const std::pair<const char*, int> cases[] = {
        {"Item12", 12},
        {"A1B2", 2},
        {"ABC", 0},
        {"", 0},
        {"007", 7},
        {"Item 2147483647", INT_MAX},
        // Too long for a whole number: the largest rather than one that wrapped round.
        {"Row 99999999999", INT_MAX},
        {"x0000000000012", 12},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(Editor::rAtoI(text), number) << text;
}

} // namespace
