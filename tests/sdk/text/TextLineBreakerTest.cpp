#include "sdk/text/OdTextLineBreaker.h"
#include "sdk/text/OdTextLineRules.h"

#include "sdk/geometry/OdGeConstants.h"
#include "sdk/text/OdGiTextStyle.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using testing::ElementsAre;

/// Things of a line written as characters, each one unit wide: a blank, a tab ("|"), an ideograph ("#"), a letter
/// whose ink ends a half before its advance ("l") and letters inked to their advance.
OdTextLineBreaker::Item itemOf(char character)
{
    switch (character) {
    case ' ':
        return {.width = 1, .isBlank = true, .breaksAfter = true};
    case '|':
        return {.width = 1, .isBlank = true, .breaksBefore = true};
    case '#':
        return {.width = 1, .reach = 1, .breaksBefore = true, .breaksAfter = true};
    case 'l':
        return {.width = 1, .reach = 0.5};
    default:
        return {.width = 1, .reach = 1};
    }
}

/// How many things of the line stay on a line that begins at 0 and ends at the limit; all of them when it does not
/// break.
std::size_t taken(const std::string& line, double limit, bool withinWords = false)
{
    OdTextLineBreaker breaker(0, limit, 1);
    if (withinWords)
        breaker.breakWithinWords();
    for (const char character : line) {
        if (!breaker.place(itemOf(character)))
            return breaker.taken();
    }
    return line.size();
}

struct BreakCase {
    const char* line;
    double limit;
    bool withinWords;
    std::size_t taken;
};

TEST(TextLineBreaker, BreaksWhereTheInkOfAWordFirstPassesTheLimit)
{
    const BreakCase cases[] = {
        {"aaa bbb", 5, false, 4},        // after the blank, which stays on the line
        {"aaa   bbb", 7, false, 6},      // after the last of several blanks
        {"aaa bbb", 7, false, 7},        // it fits
        {"aaa bbb", 7 - 1e-7, false, 7}, // rounding is no reason to break
        {"aaa bbl", 6.5, false, 7},      // the advance of the last letter passes the limit, its ink does not
        {"aaaaaaa bb", 5, false, 8},     // a word wider than the line stays whole, up to the next blank
        {"aaaaaaa", 3, false, 7},        // and without one the line does not break at all
        {"  aaaaaa bb", 4, false, 9},    // the blanks a line begins with are no place to break
        {"aa|bbbb", 4, false, 2},        // before a tab, not after it
        {"|aaaa", 3, false, 5},          // but not before a tab that begins the line
        {"####", 2, false, 2},           // between ideographs
        {"ab#cd", 4, false, 3},          // after an ideograph without a blank
        {"ab#cd", 2.5, false, 2},        // and before one
        {"a##", 1.5, false, 1},          // right after the first character
        {"aaaaaa", 3, true, 3},          // a table cell breaks within a word
        {"aaa bbbbbb", 5, true, 4},      // at a blank when there is one
        {"a", 0.5, true, 1},             // but keeps one character
        {"ab", 1.5, true, 1},            // and breaks after it, when the second sticks out
        {"aaa    ", 2, false, 7},        // blanks never stick out
    };
    for (const BreakCase& each : cases) {
        EXPECT_EQ(taken(each.line, each.limit, each.withinWords), each.taken)
            << '"' << each.line << "\" to " << each.limit << (each.withinWords ? " within words" : "");
    }
}

TEST(TextLineBreaker, PlacesEachThingWhereTheLastEnded)
{
    OdTextLineBreaker breaker(2.5, 100, 1);
    EXPECT_DOUBLE_EQ(breaker.pen(), 2.5);
    breaker.place({.width = 1.25, .reach = 1});
    breaker.place({.width = 0.5, .isBlank = true});
    EXPECT_DOUBLE_EQ(breaker.pen(), 4.25);
}

/// The shifts of a line written as characters, " " a blank, "|" a tab, any other a character that begins a word after
/// a blank.
std::vector<double> shiftsOf(const std::string& line, double room, bool amongCharacters)
{
    std::vector<OdTextLineRules::SpreadItem> items;
    for (const char character : line)
        items.push_back({.isBlank = character == ' ' || character == '|',
                         .isTab = character == '|',
                         .beginsWord = !items.empty() && items.back().isBlank});
    return OdTextLineRules::spreadShifts(items, room, amongCharacters);
}

TEST(TextLineRules, ShareTheRoomOfALineAmongItsWordsOrCharactersAfterTheLastTab)
{
    EXPECT_THAT(shiftsOf("ab cd ef", 4, false), ElementsAre(0, 0, 0, 2, 2, 2, 4, 4));
    EXPECT_THAT(shiftsOf("ab c", 3, true), ElementsAre(0, 1.5, 1.5, 3));
    EXPECT_THAT(shiftsOf("x|a b", 2, false), ElementsAre(0, 0, 0, 0, 2));
    EXPECT_THAT(shiftsOf(" ab", 2, true), ElementsAre(0, 0, 2));
    // Nothing to spread over: nothing moves.
    EXPECT_THAT(shiftsOf("a|  ", 2, true), ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(shiftsOf("word", 2, false), ElementsAre(0, 0, 0, 0));
}

TEST(TextLineRules, ReadAListsLabelAsTheNotesEditorDoes)
{
    using enum OdTextLineRules::ListLabel;
    const std::pair<const char16_t*, OdTextLineRules::ListLabel> cases[] = {
        {u"\u2022", kBullet},
        {u"\u00B7", kBullet},
        {u"1.", kNumbers},
        {u"12.", kNumbers},
        {u"A.", kUpperLetters},
        {u"IV.", kUpperLetters},
        {u"a.", kLowerLetters},
        {u"iv.", kLowerLetters},
        {u"\u00E4.", kLowerLetters},
        {u"Ab.", kNone},
        {u"1a.", kNone},
        {u"-1.", kNone},
        {u"1", kNone},
        {u"x", kNone},
        {u".", kNone},
        {u"\u2022\u2022", kNone},
        {u"\u2022.", kNone},
        {u"1)", kNone},
        {u"", kNone},
    };
    for (const auto& [label, kind] : cases)
        EXPECT_EQ(OdTextLineRules::listLabelOf(label), kind) << QString::fromUtf16(label).toStdString();
}

} // namespace

TEST(TextLineRules, ShiftAFirstGlyphByItsBearingUpToTheSteepestSlantHoweverManyTurnsTheAngleIsGiven)
{
    // 3505 and -95 degrees lean as 85 does, but reach it only to within the last bits of a double: the first glyph
    // of a note must be placed alike whichever of them the note is written with.
    const std::pair<double, bool> cases[] = {
        {0, true},     {85, true},  {-85, true},    {265, true},    {-95, true},     {95, true},      {3505, true},
        {-3505, true}, {350, true}, {85.01, false}, {94.99, false}, {-94.99, false}, {3505.01, false}};
    for (const auto& [degrees, shifts] : cases) {
        OdGiTextStyle style;
        style.setObliquingAngle(OdGe::toRadians(degrees));
        EXPECT_EQ(OdTextLineRules::shiftsByLeftBearing(style), shifts) << degrees << " degrees";
    }
}
