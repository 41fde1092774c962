/*
 * Runs odutWcMatchNoCase over tables of texts and patterns, and checks that odutWcLiteral turns a
 * name into a pattern that no longer matches what the raw name would.
 */
#include "sdk/runtime/OdWildcard.h"

#include <gtest/gtest.h>

TEST(Wildcard, KnowsTheWholeLanguage)
{
    // A comma separates alternatives, a leading ~ negates and a backquote escapes: "`*u#" takes
    // "*U1" but not "xU1". Where a special character cannot do its work it stands for itself, as
    // in "a[b", "a~b" and "a`".
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"Dashed", "dash*", true}, {"Dashed", "dash", false}, {"", "*", true},        {"a", "", false},
        {"abcbd", "a*b?", true},   {"A1-", "@#.", true},      {"11-", "@#.", false},  {"A1b", "@#.", false},
        {"Wall", "door,w*", true}, {"Wall", "~w*", false},    {"Door", "~w*", true},  {"C", "[a-c]", true},
        {"d", "[a-c]", false},     {"d", "[~a-c]", true},     {"-", "[a-]", true},    {",", "[,;]", true},
        {"*U1", "`*u#", true},     {"xU1", "`*u#", false},    {"a,b", "a`,b", true},  {"a[b", "a[b", true},
        {"a~b", "a~b", true},      {"a`", "a`", true},        {"ÄRGER", "är*", true}, {"[]", "[]", true},
    };
    for (const auto& [text, pattern, matches] : cases)
        EXPECT_EQ(odutWcMatchNoCase(text, pattern), matches) << text << " against " << pattern;
}

// Each name, read as a pattern, also matches the other text; its literal does not.
TEST(Wildcard, ALiteralMatchesItsTextAlone)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ISO.A", "ISO-A"}, {"*U1", "xU1"}, {"a,b", "b"}, {"[ab]", "a"}, {"D#", "D1"}, {"~x", "y"}, {"?`", "a"},
    };
    for (const auto& [name, other] : cases) {
        // "?`" is exempt: read as a pattern it needs two characters, and "a" has one.
        ASSERT_TRUE(odutWcMatchNoCase(other, name) || QString(name) == "?`") << name;
        EXPECT_TRUE(odutWcMatchNoCase(name, odutWcLiteral(name))) << name;
        EXPECT_FALSE(odutWcMatchNoCase(other, odutWcLiteral(name))) << name << " against " << other;
    }
}

TEST(Wildcard, ManyStarsDoNotTakeForEver)
{
    // The text holds no b, so a matcher that retried each star at each position would go through a
    // combinatorial number of splits.
    EXPECT_FALSE(odutWcMatchNoCase(QString(2000, 'a'), QString("*a").repeated(100) + "b"));
}
