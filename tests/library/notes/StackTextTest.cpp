#include "notes/LuStackText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct StackSplit {
    const char* text;
    wchar_t character;
    const char* top;
    const char* bottom;
    /// The parts as the stack dialog edits them, where they differ from the parts shown.
    const char* editedTop = nullptr;
    const char* editedBottom = nullptr;
};

TEST(StackText, SplitsAtTheFirstUnescapedStackCharacterElseTheLastEscapedOne)
{
    for (const StackSplit& row : {
             StackSplit{"1/2", L'/', "1", "2"},
             StackSplit{"1 /2  ", L'/', "1", "2", "1 ", "2  "},
             StackSplit{"a\\/b/c", L'/', "a/b", "c"},
             StackSplit{"a\\/b", L'/', "a\\", "b"},
             StackSplit{"/2", L'/', "", "2"},
             StackSplit{"+0.1^-0.2", L'^', "+0.1", "-0.2"},
             StackSplit{"1.5~.2.25", L'~', "1.5", "2.25"},
             StackSplit{"1~.5", L'~', "1", "5"},
             StackSplit{"x\\#y#z", L'#', "x#y", "z"},
             StackSplit{"a\\\\b/c", L'/', "a\\b", "c"},
             StackSplit{"1\\//3", L'/', "1/", "3"},
             StackSplit{"1\\;2/3 \\fArial", L'/', "1;2", "3 fArial"},
             // A backslash before the split escapes it even when a backslash stands before that one.
             StackSplit{"1\\\\/2/3", L'/', "1\\/2", "3"},
             StackSplit{"\\\\#2", L'#', "\\", "2"},
             // Only the glyph's own stack character splits it; another one is text.
             StackSplit{"1/2#3", L'#', "1/2", "3"},
             StackSplit{"12", L'/', "12", ""},
             StackSplit{"1~", L'~', "1", ""},
             StackSplit{"", L'/', "", ""},
         }) {
        const CLuStackParts shown = LuStackText::split(row.text, row.character);
        EXPECT_EQ(shown.top.toStdString(), row.top) << row.text;
        EXPECT_EQ(shown.bottom.toStdString(), row.bottom) << row.text;
        const CLuStackParts edited = LuStackText::split(row.text, row.character, LuStackText::Parts::Edited);
        EXPECT_EQ(edited.top.toStdString(), row.editedTop ? row.editedTop : row.top) << row.text;
        EXPECT_EQ(edited.bottom.toStdString(), row.editedBottom ? row.editedBottom : row.bottom) << row.text;
    }
}

struct StackCharacter {
    const char* text;
    /// What stacks a stack glyph of this text.
    std::optional<wchar_t> ofStack;
    /// Where a selection of this text is split when it is stacked.
    int selectionSplit;
    /// What typed glyphs of this text stack at.
    std::optional<wchar_t> typed;
};

TEST(StackText, FindsTheCharacterThatStacksAText)
{
    using LuStackText::Backslashes;
    for (const StackCharacter& row : {
             StackCharacter{"1/2", L'/', 1, L'/'},
             StackCharacter{"1\\/2#3", L'#', 4, L'/'},
             StackCharacter{"1~2", L'~', 1, L'~'},
             StackCharacter{"^2", L'^', 0, L'^'},
             // Every candidate escaped: a stack still stacks at the last one, a selection splits nowhere.
             StackCharacter{"1\\/2\\#3", L'#', -1, L'/'},
             StackCharacter{"12", std::nullopt, -1, std::nullopt},
             StackCharacter{"", std::nullopt, -1, std::nullopt},
         }) {
        EXPECT_EQ(LuStackText::stackCharacterOf(row.text), row.ofStack) << row.text;
        EXPECT_EQ(LuStackText::stackIndex(row.text, LuStackText::kStackCharacters, Backslashes::EscapeAll),
                  row.selectionSplit)
            << row.text;
        EXPECT_EQ(LuStackText::stackCharacterOf(row.text, Backslashes::Plain), row.typed) << row.text;
        EXPECT_EQ(LuStackText::holdsStackCharacter(row.text), row.typed.has_value()) << row.text;
    }
}

TEST(StackText, AnEscapedCharacterShowsAloneAndABackslashAtTheEndStays)
{
    for (const auto& [escaped, shown] : {std::pair{"a\\/b", "a/b"}, std::pair{"\\\\", "\\"},
                                         std::pair{"\\\\\\#", "\\#"}, std::pair{"\\x", "x"}, std::pair{"1\\", "1\\"}})
        EXPECT_EQ(LuStackText::unescaped(QString(escaped)).toStdString(), shown) << escaped;
}

} // namespace
