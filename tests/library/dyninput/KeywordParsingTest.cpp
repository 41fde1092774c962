/*
 * Checks how CLuDynamicInputUtils turns a command prompt into a list of keywords and typed text
 * into lengths and angles. Prompts from a table go through one helper, which converts the results
 * to plain strings so that order and blanks can be compared exactly. Each table prompt is parsed
 * twice, without and with shortcuts, and the second run is expected to give "keyword,answer"
 * pairs. The typed values are read first with no active document, where reading must fail with a
 * status, and then in the document that the DocumentTest fixture provides.
 */
#include "dyninput/LuDynamicInputUtils.h"
#include "kernel/core/LuResult.h"
#include "kernel/ui/LuKeywordColors.h"
#include "sdk/database/variables/OdVar.h"
#include "support/kernel/DocumentTest.h"

#include <gmock/gmock.h>

#include <numbers>

using testing::DoubleNear;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

struct Parsed {
    bool found;
    std::vector<std::string> keywords;
};

// Runs the parser once and hands back both its return value and the list it filled, so a test can
// check that the two agree.
Parsed parse(const QString& prompt, bool withShortcuts)
{
    // The list starts with an entry of its own. A parser that appends, or that leaves the list
    // alone when it finds nothing, would let this entry show up in the result.
    std::vector<CLuString> keywords{"left over"};
    const bool found = CLuDynamicInputUtils::parseKeywords(prompt, keywords, withShortcuts);
    Parsed result{found, {}};
    for (const CLuString& keyword : keywords)
        result.keywords.push_back(keyword.toStdString());
    return result;
}

struct PromptCase {
    const char* prompt;
    std::vector<std::string> plain;
    // Each entry joins the keyword and its shortcut with a comma. A bracketed prompt repeats the
    // whole keyword, while a rich one takes the underlined letters, gathered over the word: in
    // Close with C and o underlined they give "Close,Co".
    std::vector<std::string> withShortcuts;
};

// The expected lists are compared position by position, so they must follow the order of the
// options in the prompt.
const PromptCase kPrompts[] = {
    {"Specify next point [Undo/Close] <5>: ", {"Undo", "Close"}, {"Undo,Undo", "Close,Close"}},
    {"\n\n  Next [Undo/Close] <x>:", {"Undo", "Close"}, {"Undo,Undo", "Close,Close"}},
    // The plain text of the markup inside the brackets is split.
    {"Choose [<b>Fit</b>/&lt;Spline&gt;]: ", {"Fit", "<Spline>"}, {"Fit,Fit", "<Spline>,<Spline>"}},
    // Entries keep their blanks.
    {"Pick [ Undo / Close ]", {" Undo ", " Close "}, {" Undo , Undo ", " Close , Close "}},
    {"<b>Go?</b><br>Options: <u>U</u>ndo or <u>C</u>lose", {"Undo", "Close"}, {"Undo,U", "Close,C"}},
    {"<b>Where to.</b><br>Options: <u>Fi</u>t or <u>C</u>l<u>o</u>se", {"Fit", "Close"}, {"Fit,Fi", "Close,Co"}},
    // An option without underlined letters has no answer of its own.
    {"<b>Go?</b><br>Options: <u>U</u>ndo or Exit", {"Undo", "Exit"}, {"Undo,U", "Exit"}},
    // The default line, a remark in italics and further bold runs are no options.
    {"Default: <b>5</b><br><b>Go?</b> <i>(or pick)</i><br>Options: <u>U</u>ndo or <u>C</u>lose",
     {"Undo", "Close"},
     {"Undo,U", "Close,C"}},
    {"<b>Step</b> <b>two</b> <u>U</u>ndo or <u>C</u>lose", {"Undo", "Close"}, {"Undo,U", "Close,C"}},
    {"<b>Go</b>Undo or Close", {"Undo", "Close"}, {"Undo", "Close"}},
    {"<b>Go?</b>X<br>more", {"X"}, {"X"}},
    // An "or" left at the end of the options line goes; the line after it does too.
    {"<b>Go?</b> <u>U</u>ndo or <u>C</u>lose or<br>more", {"Undo", "Close"}, {"Undo,U", "Close,C"}},
};

TEST(KeywordParsing, FindsTheKeywordsOfBracketedAndRichPrompts)
{
    for (const PromptCase& entry : kPrompts) {
        // Names the prompt in a failure message, since all the rows share the same expectations
        // below.
        SCOPED_TRACE(entry.prompt);
        const Parsed plain = parse(QString::fromUtf8(entry.prompt), false);
        EXPECT_TRUE(plain.found);
        EXPECT_THAT(plain.keywords, ElementsAreArray(entry.plain));
        const Parsed shortcuts = parse(QString::fromUtf8(entry.prompt), true);
        EXPECT_TRUE(shortcuts.found);
        EXPECT_THAT(shortcuts.keywords, ElementsAreArray(entry.withShortcuts));
    }
}

TEST(KeywordParsing, DropsTheColourTagsOfTheKeywords)
{
    // The two placeholders take the option and default colours at run time, so the test does not
    // depend on their values. The closing arrow after the last tag must not end up in "Close,C".
    const QString prompt = QStringLiteral("<b>Go?</b><br>Options: <font color=\"%1\"><u>U</u>ndo</font> or "
                                          "<font color=\"%2\"><u>C</u>lose</font>&raquo;")
                               .arg(CLuUtils::getKwdOptionColor(), CLuUtils::getKwdDefaultColor());
    EXPECT_THAT(parse(prompt, true).keywords, ElementsAre("Undo,U", "Close,C"));
}

TEST(KeywordParsing, APromptWithoutKeywordsGivesNone)
{
    // Covers an empty prompt, a bare line break, a line holding only "of" or "to" in either case,
    // and character entities without any tag. The last one must not be taken for a rich prompt
    // just because it contains markup characters.
    for (const char* prompt : {"Specify first point: ", "", "\n", "\nof ", "\nOF ", "\nto ", "\nTo ",
                               "Use &lt;tab&gt; &amp; enter&nbsp;now"}) {
        SCOPED_TRACE(prompt);
        for (const bool withShortcuts : {false, true}) {
            const Parsed result = parse(QString::fromUtf8(prompt), withShortcuts);
            EXPECT_FALSE(result.found);
            EXPECT_THAT(result.keywords, IsEmpty());
        }
    }
}

TEST(TypedValues, WithoutAnActiveDrawingNoTextCanBeRead)
{
    // The expectations below hold only without an active document, so the test stops here if there
    // is one.
    ASSERT_EQ(ACTIVE_DOCUMENT(), nullptr);
    // Set to success before each call that takes it, so that a call which fails without writing
    // the status is noticed.
    int status = LuResult::kNormal;
    EXPECT_EQ(CLuDynamicInputUtils::getLinearText("12.5", status), 0.0);
    EXPECT_NE(status, LuResult::kNormal);
    status = LuResult::kNormal;
    EXPECT_EQ(CLuDynamicInputUtils::getAngleText("45", &status), 0.0);
    EXPECT_NE(status, LuResult::kNormal);
    // The status argument may be left out; the failure then shows only as zero.
    EXPECT_EQ(CLuDynamicInputUtils::getAngleText("45"), 0.0);
}

class TypedValuesInADrawing : public DocumentTest {};

using KeywordsOfRequests = TypedValuesInADrawing;

TEST_F(KeywordsOfRequests, AreFoundInThePromptsThatTheUserInputWrites)
{
    io()->SetKeywords(0, CLuKeywordArray{"Undo", "Close"});
    // The prompt comes from the formatter itself rather than from a literal, so a change to how
    // prompts are written that the parser cannot follow fails here.
    const CLuString prompt = io()->FormatPromptWithDefault("Specify next point", "5");
    std::vector<CLuString> keywords;
    ASSERT_TRUE(CLuDynamicInputUtils::parseKeywords(prompt, keywords, true)) << prompt.toStdString();
    EXPECT_THAT(keywords, ElementsAre("Undo,Undo", "Close,Close"));
    // Takes the keywords off the request again before the fixture is torn down.
    io()->SetKeywords(0, {});
}

TEST_F(TypedValuesInADrawing, ReadsDistancesInTheDrawingsUnits)
{
    int status = 0;
    EXPECT_DOUBLE_EQ(CLuDynamicInputUtils::getLinearText("12.5", status), 12.5);
    EXPECT_EQ(status, LuResult::kNormal);
    // Arithmetic is evaluated before the value is returned, so 2*3 reads as 6.
    EXPECT_DOUBLE_EQ(CLuDynamicInputUtils::getLinearText("2*3", status), 6.0);
    EXPECT_EQ(status, LuResult::kNormal);
    // Feet and inches come back as inches: 1 foot is 12, plus 6 makes 18.
    EXPECT_DOUBLE_EQ(CLuDynamicInputUtils::getLinearText("1'6\"", status), 18.0);
    EXPECT_EQ(status, LuResult::kNormal);

    // The status still holds success from the read above when the empty text comes in, so the
    // first pass shows that a failure is written. "12x" must fail as a whole instead of giving its
    // leading 12.
    for (const char* unreadable : {"", "abc", "12x"}) {
        SCOPED_TRACE(unreadable);
        EXPECT_EQ(CLuDynamicInputUtils::getLinearText(unreadable, status), 0.0);
        EXPECT_NE(status, LuResult::kNormal);
    }
}

TEST_F(TypedValuesInADrawing, ReadsAnglesInTheDrawingsUnits)
{
    int status = 0;
    // Angles come back in radians whatever unit they are typed in, so 90 degrees is pi / 2.
    EXPECT_THAT(CLuDynamicInputUtils::getAngleText("90", &status), DoubleNear(std::numbers::pi / 2, 1e-12));
    EXPECT_EQ(status, LuResult::kNormal);

    database()->set(OdVar::AUNITS, 2); // grads
    // A full circle has 400 grads, so 50 of them are 50 * pi / 200 = pi / 4. Read as degrees, the
    // same text would give about 0.873 instead of 0.785.
    EXPECT_THAT(CLuDynamicInputUtils::getAngleText("50", &status), DoubleNear(std::numbers::pi / 4, 1e-12));
    EXPECT_EQ(status, LuResult::kNormal);

    EXPECT_EQ(CLuDynamicInputUtils::getAngleText("north-ish", &status), 0.0);
    EXPECT_NE(status, LuResult::kNormal);
}

} // namespace
