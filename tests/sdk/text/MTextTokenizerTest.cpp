/*
 * Feeds MText contents to forEachMTextToken and compares the tokens it reports, in order, with
 * what is expected. Most tests go through tokens(), which writes each token as a short word, so an
 * expectation reads as a list of strings and a broken code shows as a word with a fault number.
 * The words leave out a token's raw piece, so the tests that care about raw take the tokens from
 * the callback themselves.
 */
#include "sdk/text/OdMTextTokenizer.h"

#include <QString>
#include <QStringList>

#include <gmock/gmock.h>

#include <random>

namespace {

using Fault = OdMTextTokenizer::Fault;
using testing::ElementsAre;

/// Each token as a short word: its kind, then what it holds, then its fault when it has one.
std::vector<std::string> tokens(const QString& contents, bool fieldPlaceholders = false)
{
    using enum OdMTextTokenizer::Kind;
    std::vector<std::string> all;
    forEachMTextToken(contents, {.fieldPlaceholders = fieldPlaceholders}, [&](const OdMTextTokenizer::Token& token) {
        QString word;
        switch (token.kind) {
        case kText:
            word = "text:" + token.text.toString();
            break;
        case kControl:
            // Control characters are written in decimal (a tab is 9), while escapes and Unicode
            // characters are written in hexadecimal.
            word = "control:" + QString::number(token.character);
            break;
        case kGroupOpen:
            word = "{";
            break;
        case kGroupClose:
            word = "}";
            break;
        case kEscape:
            word = "escape:" + QString::number(token.character, 16);
            break;
        case kCode:
            // A backslash that ends the contents has no character after it, so its code is null.
            // It is written as nothing, because QString(QChar(0)) would add a NUL character and
            // "code:" would no longer match.
            word = "code:" + (token.code ? QString(QChar(token.code)) : QString());
            break;
        case kArgumentCode:
            // The "=" is written even when the argument is empty, so "code:f=" differs from a code
            // that takes no argument, such as "code:L".
            word = "code:" + QString(QChar(token.code)) + "=" + token.text.toString();
            break;
        case kUnicode:
            word = "unicode:" + QString::number(token.character, 16);
            break;
        case kPercentCode:
            // A number is added only when it is not zero: "%%123" gives "percent:1=123" and "%%d"
            // just "percent:d".
            word = "percent:" + QString(QChar(token.code)) +
                   (token.character ? "=" + QString::number(token.character) : "");
            break;
        case kField:
            word = "field:" + token.text.toString();
            break;
        }
        if (token.fault != Fault::kNone)
            word += " !" + QString::number(static_cast<int>(token.fault));
        all.push_back(word.toStdString());
    });
    return all;
}

// tokens() writes a fault as the number of its enumerator, so the expectations build their words
// from the same numbers instead of spelling them out.
constexpr int kUnterminated = static_cast<int>(Fault::kUnterminated);
constexpr int kNotANumber = static_cast<int>(Fault::kNotANumber);
constexpr int kBadUnicode = static_cast<int>(Fault::kBadUnicode);
constexpr int kUnknownCode = static_cast<int>(Fault::kUnknownCode);

TEST(MTextTokenizer, SplitsGroupsCodesAndTheirArguments)
{
    EXPECT_THAT(tokens(R"({\C1;red}\PPlain)"), ElementsAre("{", "code:C=1", "text:red", "}", "code:P", "text:Plain"));
    // The argument runs to the ";" with its bars and commas unsplit, and the ";" itself is not
    // part of it. The "x" of "0.7x" belongs to the height and is no fault.
    EXPECT_THAT(
        tokens(R"(\fArial|b1|i0|c0|p34;x\pxi-3,l3,t4,D.8,c12;\H0.7x;\S1/2;)"),
        ElementsAre("code:f=Arial|b1|i0|c0|p34", "text:x", "code:p=xi-3,l3,t4,D.8,c12", "code:H=0.7x", "code:S=1/2"));
    EXPECT_THAT(tokens("a\tb\nc\rd"),
                ElementsAre("text:a", "control:9", "text:b", "control:10", "text:c", "control:13", "text:d"));
    // An escape carries the character it stands for: "\~" gives a0, the no-break space. Upper and
    // lower case letters are different codes, and those here take no argument, so they need no
    // ";".
    EXPECT_THAT(tokens(R"(\\\{\}\~\L\l\O\o\K\k\X\N)"),
                ElementsAre("escape:5c", "escape:7b", "escape:7d", "escape:a0", "code:L", "code:l", "code:O", "code:o",
                            "code:K", "code:k", "code:X", "code:N"));
}

TEST(MTextTokenizer, EndsAStackAtItsFirstSemicolonThatNoBackslashEscapes)
{
    // The argument keeps its backslashes, so whoever reads the stack still has to resolve "\/" and
    // "\#".
    EXPECT_THAT(tokens(R"(\Sa\/b\#c;d)"), ElementsAre(R"(code:S=a\/b\#c)", "text:d"));
    EXPECT_THAT(tokens(R"(\S1\;2/3;x)"), ElementsAre(R"(code:S=1\;2/3)", "text:x"));
}

TEST(MTextTokenizer, ReadsPercentCodesButLeavesAPercentThatStartsNoneAsText)
{
    // In "%%%c" the first three characters are one code for a percent sign, which leaves "c" as
    // text. In "%%123x" the three digits are one number, and the code holds the first digit.
    const std::pair<QString, std::vector<std::string>> cases[] = {
        {"50%%d", {"text:50", "percent:d"}},
        {"%%C%%p", {"percent:C", "percent:p"}},
        {"%%%c", {"percent:%", "text:c"}},
        {"%%123x", {"percent:1=123", "text:x"}},
        // The character after a "%" or "%%" that stays text keeps its own meaning.
        {"{100%}", {"{", "text:100%", "}"}},
        {R"(50%\Pa)", {"text:50%", "code:P", "text:a"}},
        {R"(%%\Pa)", {"text:%%", "code:P", "text:a"}},
        {"a%%", {"text:a%%"}},
        {"a%", {"text:a%"}},
        {"5%x", {"text:5%x"}},
        {"%<a>%", {"text:%<a>%"}},
    };
    for (const auto& [contents, expected] : cases)
        EXPECT_EQ(tokens(contents), expected) << qPrintable(contents);
}

TEST(MTextTokenizer, ReadsFieldPlaceholdersToTheirClosingMarkWhenAsked)
{
    EXPECT_THAT(tokens("Total: %<42>% EUR", true), ElementsAre("text:Total: ", "field:42", "text: EUR"));
    // The mark that closes a field is ">%" as a pair, so the "%" after 50 is still content.
    EXPECT_THAT(tokens("%<50%>%x", true), ElementsAre("field:50%", "text:x"));
    // Codes inside a field are not read: the backslash of "\_FldIdx" stays in its text. An empty
    // field still gives a token.
    EXPECT_THAT(tokens(R"(%<\_FldIdx 0>%%<>%)", true), ElementsAre(R"(field:\_FldIdx 0)", "field:"));
    EXPECT_THAT(tokens("a%<open", true),
                ElementsAre("text:a", "field:open !" + std::to_string(static_cast<int>(Fault::kUnclosedField))));
    // Fields inside a field, and a "%<" that only a field after it closes, which is text before that field.
    EXPECT_THAT(tokens(R"(%<\AcObjProp Object(%<\_ObjId 2>%).Length>%!)", true),
                ElementsAre(R"(field:\AcObjProp Object(%<\_ObjId 2>%).Length)", "text:!"));
    // The only ">%" goes to the nearer "%<", so the first one is left unclosed. It becomes a text
    // token of its own without a fault, unlike "a%<open", where no field follows.
    EXPECT_THAT(tokens("%<x %<42>% y", true), ElementsAre("text:%<", "text:x ", "field:42", "text: y"));
    EXPECT_THAT(tokens("%<%<>%", true), ElementsAre("text:%<", "field:"));
}

TEST(MTextTokenizer, PairsUnicodeEscapesAndCarriesALoneSurrogate)
{
    // An escape takes exactly four hexadecimal digits in either case, so the "t" right after them
    // is text.
    EXPECT_THAT(tokens(R"(\U+00E9t\u+00e9)"), ElementsAre("unicode:e9", "text:t", "unicode:e9"));
    // The two halves make one token: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
    EXPECT_THAT(tokens(R"(\U+D83D\U+DE00)"), ElementsAre("unicode:1f600"));
    EXPECT_THAT(tokens(R"(\U+D83Dx)"), ElementsAre("unicode:d83d", "text:x"));
}

TEST(MTextTokenizer, ReportsBrokenCodesAndDropsOnlyWhatTheyTake)
{
    // In the cases with a number, the fault depends on whether a ";" follows at all: "\H2.5tall;"
    // has one, but not right after the number, so it is kNotANumber, while "\C1red" has none and
    // is kUnterminated. A broken "\U" loses the character that stands where "+" should be, or up
    // to four characters after the "+", whatever they are.
    const std::pair<QString, std::vector<std::string>> cases[] = {
        // A number without its ";" takes what looks like a number, and the rest stays text.
        {R"(\H2.5tall; \C1red)",
         {"code:H=2.5 !" + std::to_string(kNotANumber), "text:tall; ", "code:C=1 !" + std::to_string(kUnterminated),
          "text:red"}},
        {R"(\Habc;)", {"code:H= !" + std::to_string(kNotANumber), "text:abc;"}},
        {R"(\H;x)", {"code:H= !" + std::to_string(kNotANumber), "text:x"}},
        {R"(\H3)", {"code:H=3 !" + std::to_string(kUnterminated)}},
        // Any other argument runs to the end.
        {R"(\fArial)", {"code:f=Arial !" + std::to_string(kUnterminated)}},
        {R"(\S1/2)", {"code:S=1/2 !" + std::to_string(kUnterminated)}},
        {R"(\U00E9)", {"code:U !" + std::to_string(kBadUnicode), "text:0E9"}},
        {R"(\U+00G9x)", {"code:U !" + std::to_string(kBadUnicode), "text:x"}},
        {R"(\U+0)", {"code:U !" + std::to_string(kBadUnicode)}},
        {R"(a\Nb\Zc\9d)",
         {"text:a", "code:N", "text:b", "code:Z !" + std::to_string(kUnknownCode), "text:c",
          "code:9 !" + std::to_string(kUnknownCode), "text:d"}},
        {"a\\", {"text:a", "code: !" + std::to_string(kUnknownCode)}},
    };
    for (const auto& [contents, expected] : cases)
        EXPECT_EQ(tokens(contents), expected) << qPrintable(contents);
}

TEST(MTextTokenizer, LosesNoCharacterOfAnyText)
{
    // The pieces are mostly the beginnings and ends of codes, so that joining them at random gives
    // many codes that are cut short, nested or run into each other.
    QStringList pieces = {"\\",  "{", "}", ";", "%", "%%", "%<", ">%", "\\H", "\\S", "\\p", "\\U+",
                          "\\f", "x", "1", "/", "#", ",",  "\t", "\n", "\r",  "D",   "\\~"};
    // The halves of a surrogate pair are separate pieces, so contents hold whole pairs as well as
    // lone halves in either order.
    pieces << QString(QChar(0xD83D)) << QString(QChar(0xDE00));
    // The seed is fixed, so every run tests the same contents and a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        QString contents;
        for (int piece = 0; piece < 12; ++piece)
            contents += pieces[static_cast<int>(random() % pieces.size())];
        for (const bool fieldPlaceholders : {false, true}) {
            QString joined;
            forEachMTextToken(contents, {.fieldPlaceholders = fieldPlaceholders},
                              [&](const OdMTextTokenizer::Token& token) {
                                  // An empty raw piece would not show in the joined text, so it is
                                  // checked here. The assertion leaves only the callback, not the
                                  // test.
                                  ASSERT_FALSE(token.raw.isEmpty());
                                  joined += token.raw;
                              });
            // The raw pieces, joined in order, must give back the contents exactly, broken codes
            // and dropped characters included.
            ASSERT_EQ(joined, contents);
        }
    }
}

TEST(MTextTokenizer, AnArgumentEndedAtOnceIsEmptyAndTakesNothingAfterIt)
{
    EXPECT_THAT(tokens(R"(\f;x)"), ElementsAre("code:f=", "text:x"));
    // The first ";" ends the stack even when nothing stands before it, so "1/2" is plain text and
    // not its argument.
    EXPECT_THAT(tokens(R"(\S;1/2)"), ElementsAre("code:S=", "text:1/2"));
}

TEST(MTextTokenizer, DropsAnUnknownCodeOfTwoUnitsWholeAndNothingAfterIt)
{
    // This character lies outside the basic plane and takes two QChars, so a code that took a
    // single unit would leave half a character behind as text.
    const QString face = QString::fromUtf16(u"\U0001F600");
    // The second round has nothing after the character, so the code also has to end correctly at
    // the end of the contents.
    for (const QString& after : {QString("x"), QString()}) {
        const QString contents = "\\" + face + after;
        std::vector<OdMTextTokenizer::Token> all;
        forEachMTextToken(contents, {}, [&](const OdMTextTokenizer::Token& token) { all.push_back(token); });
        // The count is asserted, not just expected, because all[0] is read next.
        ASSERT_THAT(all, testing::SizeIs(after.isEmpty() ? 1 : 2)) << qPrintable(contents);
        EXPECT_EQ(all[0].kind, OdMTextTokenizer::Kind::kCode);
        EXPECT_EQ(all[0].fault, Fault::kUnknownCode);
        EXPECT_EQ(all[0].raw, QString("\\" + face)) << "both halves of the character belong to the code";
        if (!after.isEmpty()) {
            EXPECT_EQ(tokens(contents).back(), "text:x");
        }
    }
}

} // namespace
