/*
 * Drives the prompts for color, linetype, lineweight and print style, and checks both the chosen
 * value and the text written to the history. Some tests type whole commands and then read the
 * current property from the database. Others run a prompt function through ask, which supplies the
 * answers and hands back the result code, so that output arguments can be checked too. Commands
 * ask again after an answer they refuse, so a typed sequence goes on to a valid answer or ^C.
 * Prompts and messages are compared literally, so a change of wording shows up here.
 */
#include "core/prompts/LuColorPrompt.h"
#include "core/prompts/LuLinetypePrompt.h"
#include "core/prompts/LuLineweightPrompt.h"
#include "core/prompts/LuPrintStylePrompt.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/services/LuSystemServices.h"
#include "support/kernel/ChoosingFrame.h"
#include "support/workbench/WorkbenchTest.h"

#include <QFile>
#include <QTemporaryDir>

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

namespace {

class PropertyPrompts : public WorkbenchTest {
protected:
    OdCmColor currentColor() const { return database()->get(OdVar::CECOLOR); }
    QString currentLinetype() const
    {
        return database()->get(OdVar::CELTYPE).openAs<OdDbLinetypeTableRecord>()->getName();
    }

    // The linetype and print style prompts take this context, while those for color and lineweight
    // take only io().
    CLuCommandContext context{document};
};

TEST_F(PropertyPrompts, ColorTakesNumbersNamesAndTheirBeginnings)
{
    // A number is read up to the first character that does not fit, so 12abc gives 12 and
    // 200,100,50 gives index 200, not a true color. Names ignore case and a leading underscore.
    // Where a beginning fits several names the order matters: B is blue (5), BY is ByBlock (0),
    // and only byl reaches ByLayer (256).
    const std::pair<const char*, int> cases[] = {
        {"B", 5},     {"BY", 0},   {"byl", 256},        {"12abc", 12}, {"R", 1},     {"mag", 6},
        {"256", 256}, {"_red", 1}, {"200,100,50", 200}, {"Yellow", 2}, {"GREEN", 3}, {"white", 7}};
    for (const auto& [answer, index] : cases) {
        type("COLOR", answer);
        EXPECT_EQ(currentColor(), OdCmColor::fromIndex(index)) << answer;
    }
}

TEST_F(PropertyPrompts, ColorAsksAgainAfterWhatIsNotAllowed)
{
    // COLOR itself takes 256 and BY, but the flags of this call rule them out. The last number
    // exceeds 64 bits and must be refused, not wrapped into a valid index.
    for (const char* answer : {"0", "256", "257", "-1", "BY", "black", "_", "99999999999999999999"}) {
        // Set anew for each answer: 3 is the default on offer, and a refusal followed by ^C must
        // leave it as it was.
        OdCmColor color = OdCmColor::fromIndex(3);
        EXPECT_EQ(ask([&] { return GetColor(io(), color, false, false, "Color", true, false); }, answer, "^C"),
                  LuResult::kCancel)
            << answer;
        EXPECT_EQ(color, OdCmColor::fromIndex(3));
    }
    EXPECT_THAT(history(),
                HasSubstr("Color [RGB value] <3 (green)>: 257\nA color number or standard color name is required.\n"));

    OdCmColor color;
    // With the last two flags swapped, black is accepted and means ByBlock, not a color index.
    ask([&] { return GetColor(io(), color, false, false, "Color", false, true); }, "black");
    EXPECT_TRUE(color.isByBlock());
}

TEST_F(PropertyPrompts, TrueColorIsAskedUntilValidAndEnterKeepsIt)
{
    // Each round first sets color 1, so that the result of the round before cannot pass for this
    // one. The keyword then leads to the RGB question, which refuses a part above 255, two parts
    // instead of three and an empty part before it takes 255,128,0.
    for (const char* keyword : {"RG", "_rgb", "Truecolor"}) {
        type("COLOR", "1", "COLOR", keyword, "256,0,0", "255,128", "1,,2", "255,128,0");
        EXPECT_EQ(currentColor(), OdCmColor(255, 128, 0)) << keyword;
    }
    EXPECT_THAT(history(), HasSubstr("256,0,0\nInvalid color. Type three comma separated values from 0 to 255."));

    type("COLOR", "");
    EXPECT_EQ(currentColor(), OdCmColor(255, 128, 0));
    // The packed value holds red in its low byte: 0xFF8040 is blue 255, green 128, red 64. QRgb
    // has red and blue the other way round.
    EXPECT_EQ(toQRgb(0xFF8040), qRgb(64, 128, 255));
}

TEST(Colors, AreNamedByTheirMethod)
{
    // An index with a standard name shows both, as 3 does, while 42 has no name and shows its
    // number alone.
    const std::pair<OdCmColor, const char*> cases[] = {{OdCmColor(OdCmEntityColor::kByLayer), "ByLayer"},
                                                       {OdCmColor(OdCmEntityColor::kByBlock), "ByBlock"},
                                                       {OdCmColor::fromIndex(3), "3 (green)"},
                                                       {OdCmColor::fromIndex(7), "7 (white)"},
                                                       {OdCmColor::fromIndex(42), "42"},
                                                       {OdCmColor(10, 20, 30), "10,20,30"},
                                                       {OdCmColor(OdCmEntityColor::kNone), "None"}};
    for (const auto& [color, name] : cases)
        EXPECT_EQ(ConvertColorToName(color).toStdString(), name);
}

TEST(Lineweights, AWidthBecomesTheNearestValidOneAndTheThinnerOfTwo)
{
    // Widths are in millimetres and results in hundredths. 0.45 lies midway between 40 and 50 and
    // goes to the thinner 40; 0.56 is nearer to 53 than to 60, and 0.57 the reverse. Widths
    // outside the range end at 0 or 211, and 1e300 must get there without overflowing an integer.
    const std::pair<double, int> cases[] = {{0.25, 25},  {0.26, 25},  {0.45, 40},  {0.07, 5}, {0.56, 53},  {0.57, 60},
                                            {1.13, 106}, {1.14, 120}, {2.06, 211}, {-1, 0},   {1e300, 211}};
    for (const auto& [width, expected] : cases) {
        bool exact = false;
        EXPECT_EQ(double2lineWeight(width, true, exact), expected) << width;
        // Only 0.25 is a valid width as given; the others were moved, so exact must be false for
        // them.
        EXPECT_EQ(exact, width == 0.25) << width;
    }
}

TEST_F(PropertyPrompts, LineweightTellsOfRoundingInTheUsersUnit)
{
    type("LWEIGHT", "0.26");
    EXPECT_EQ(database()->get(OdVar::CELWEIGHT), 25);
    EXPECT_THAT(history(), HasSubstr("Specify lineweight [? to list]: 0.26\nLineWeight rounded to nearest valid value "
                                     "of 0.25 mm."));

    odSetVar(OdVar::LWUNITS, 0);
    // Answers now count as inches. 0.01 is 0.254 mm, so close to 0.25 that nothing is said. 0.02
    // is 0.508 mm, further from 0.50, and is reported although 0.50 mm also reads as 0.020 inches.
    type("LWEIGHT", "0.01", "LWEIGHT", "0.02");
    EXPECT_THAT(history(), Not(HasSubstr("value of 0.010")));
    EXPECT_THAT(history(), HasSubstr("value of 0.020\"."));

    const std::pair<const char*, OdDb::LineWeight> keywords[] = {
        {"ByBlock", OdDb::kLnWtByBlock}, {"bylayer", OdDb::kLnWtByLayer}, {"Default", OdDb::kLnWtByLwDefault}};
    for (const auto& [keyword, lineweight] : keywords) {
        type("LWEIGHT", keyword);
        EXPECT_EQ(database()->get(OdVar::CELWEIGHT), lineweight) << keyword;
    }
}

TEST_F(PropertyPrompts, ListingLineweightsChoosesNone)
{
    OdDb::LineWeight lineweight = OdDb::kLnWt211;
    bool chosen = false;
    // A listing ends with kNormal, as a choice would, so a caller has to test chosen before it
    // uses the lineweight.
    EXPECT_EQ(ask([&] { return GetLineweight(io(), false, "Width", lineweight, chosen); }, "?"), LuResult::kNormal);
    EXPECT_FALSE(chosen);
    EXPECT_THAT(history(), HasSubstr("\nDefault\n0.00 mm 0.05 mm 0.09 mm 0.13 mm 0.15 mm 0.18 mm\n0.20 mm"));
}

TEST_F(PropertyPrompts, LinetypeIsLoadedByItsExactNameOnly)
{
    database()->set(OdVar::MEASUREMENT, OdDb::kMetric);
    const auto before = drawing.snapshot();
    // Here dash* is taken as a name, not as a pattern; patterns count only after ?. Both answers
    // are refused and asked again, so ^C is needed to end the command, and the drawing must be
    // unchanged.
    type("LINETYPE", "nonesuch", "dash*", "^C");
    EXPECT_THAT(history(), HasSubstr("There is no linetype \"nonesuch\"."));
    EXPECT_THAT(history(), HasSubstr("There is no linetype \"dash*\"."));
    EXPECT_EQ(drawing.snapshot(), before);

    type("LINETYPE", "dashed");
    EXPECT_EQ(currentLinetype(), "DASHED");
    // DASHED in millimetres has a pattern longer than 10; the usual inch definition is far
    // shorter, so this tells which one was loaded.
    EXPECT_GT(database()->get(OdVar::CELTYPE).openAs<OdDbLinetypeTableRecord>()->patternLength(), 10);

    // Each ? asks for a pattern, lists, and returns to the linetype question, so one command takes
    // two listings and then the answer _byblock.
    type("LINETYPE", "?", "*", "?", "zz*", "_byblock");
    EXPECT_THAT(history(), HasSubstr("\n\"DASHED          \""));
    EXPECT_THAT(history(), Not(HasSubstr("\"ByLayer")));
    EXPECT_THAT(history(), HasSubstr("------------------\nNo matching linestyle names found."));
    EXPECT_EQ(currentLinetype(), "ByBlock");
}

TEST_F(PropertyPrompts, LinetypeThatCannotBeLoadedIsReportedAndAskedForAgain)
{
    QTemporaryDir support;
    QFile file(support.filePath("mm.lin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // BROKEN has a bracket that is never closed, so its definition cannot be read. FINE comes
    // after it and must load all the same.
    file.write("*BROKEN,Broken __ __\nA,.5,[X\n*FINE,Fine __ __\nA,.5,-.25\n");
    file.close();
    // The search paths belong to the shared services and outlive this test, so they are kept here
    // to be put back.
    const QStringList paths = GetLuSystemServices()->GetSearchPaths();
    GetLuSystemServices()->SetSearchPaths({support.path()});
    database()->set(OdVar::MEASUREMENT, OdDb::kMetric);
    const auto before = drawing.snapshot();

    OdDbLinetypeTableRecordPtr linetype;
    const auto askForLinetype = [&] {
        return GetLinetype(&context, linetype, true, "Type", "List", "No %1.", {}, false);
    };
    // A linetype that fails to load still gives kNormal; only the empty pointer tells the caller
    // that there is none.
    EXPECT_EQ(ask(askForLinetype, "broken"), LuResult::kNormal);
    EXPECT_FALSE(linetype);
    EXPECT_THAT(history(), HasSubstr("No broken.\n"));
    EXPECT_THAT(history(), HasSubstr("[X"));
    EXPECT_EQ(drawing.snapshot(), before);
    // A name that the file lacks is only not found.
    EXPECT_EQ(ask(askForLinetype, "nonesuch"), LuResult::kNormal);
    EXPECT_THAT(history(), testing::EndsWith("No nonesuch.\n"));

    EXPECT_EQ(ask(askForLinetype, "fine"), LuResult::kNormal);
    // Restored before the ASSERT, which leaves the function when it fails and would skip this
    // line.
    GetLuSystemServices()->SetSearchPaths(paths);
    ASSERT_TRUE(linetype);
    EXPECT_EQ(linetype->getName(), "FINE");
}

TEST_F(PropertyPrompts, LinetypeListingShowsTheMatchingNamesUnderAHeading)
{
    database()->set(OdVar::MEASUREMENT, OdDb::kMetric);
    OdDbLinetypeTableRecordPtr linetype;
    const auto askForLinetype = [&] {
        return GetLinetype(&context, linetype, true, "Type", "List", "No %1.", {}, false);
    };
    // Loads two linetypes, so that dash* has one to show and one to leave out.
    ask(askForLinetype, "dashed");
    ask(askForLinetype, "center");
    const auto listing = [&](const char* pattern) {
        // The history keeps growing. Without this mark the second listing would also contain the
        // DASHED row of the first.
        const std::size_t from = history().size();
        EXPECT_EQ(ask(askForLinetype, "?", pattern), LuResult::kNormal);
        EXPECT_FALSE(linetype);
        return history().substr(from);
    };

    const std::string dashes = listing("dash*");
    EXPECT_THAT(dashes, HasSubstr(" Name Description \n---"));
    EXPECT_THAT(dashes, HasSubstr("\n\"DASHED          \""));
    EXPECT_THAT(dashes, Not(HasSubstr("\"CENTER")));
    EXPECT_THAT(dashes, Not(HasSubstr("No matching")));
    EXPECT_THAT(listing("zz*"), AllOf(Not(HasSubstr("\"DASHED")), HasSubstr("No matching linestyle names found.")));
}

TEST_F(PropertyPrompts, ALayerIsOfferedContinuousInPlaceOfByLayer)
{
    // Starts from ByLayer, which a layer cannot use for itself. The prompt replaces it with
    // Continuous before asking, so the change remains even after ^C.
    OdDbLinetypeTableRecordPtr linetype = database()->getLinetypeByLayerId().safeOpenObject();
    const auto askForLayer = [&] {
        return GetLinetype(&context, linetype, false, "Type", "List", "No %1.", "Sorry.", true);
    };

    EXPECT_EQ(ask(askForLayer, "^C"), LuResult::kCancel);
    EXPECT_EQ(linetype->objectId(), database()->getLinetypeContinuousId());
    EXPECT_EQ(ask(askForLayer, "bylayer"), LuResult::kNormal);
    EXPECT_FALSE(linetype);
    EXPECT_THAT(history(), HasSubstr("<Continuous>: bylayer\nNo bylayer.\nSorry."));
}

TEST_F(PropertyPrompts, TheLinetypeOfferedIsTheCurrentOneByItsShownName)
{
    database()->set(OdVar::MEASUREMENT, OdDb::kMetric);
    type("LINETYPE", "hidden", "^C");
    const OdDbObjectId hidden = database()->get(OdVar::CELTYPE);
    const std::tuple<OdDbObjectId, bool, const char*> cases[] = {
        {hidden, true, "Type [? to list] <HIDDEN>: "},
        {database()->getLinetypeByBlockId(), true, "Type [? to list] <ByBlock>: "},
        {database()->getLinetypeByLayerId(), true, "Type [? to list] <ByLayer>: "},
        {hidden, false, "Type [? to list]: "}};
    for (const auto& [current, withDefault, shown] : cases) {
        // A copy, because a lambda cannot capture a structured binding before C++20.
        const bool showDefault = withDefault;
        OdDbLinetypeTableRecordPtr linetype = current.safeOpenObject();
        std::string asked;
        ask([&] { return GetLinetype(&context, linetype, true, "Type", "List", "No %1.", {}, showDefault); },
            [&] { asked = prompt(); }, "^C");
        EXPECT_EQ(asked, shown);
    }
}

TEST_F(PropertyPrompts, PrintStyleListsAndObjects)
{
    const struct HistoryFrame : ChoosingFrame {
        HistoryFrame() : ChoosingFrame(QString()) {}
        bool IsHistoryShown() const override { return shown; }
        void ShowHistory(bool show) override { shown = show; }
        bool shown = false;
    } frame;
    // Color and linetype names may start with an underscore, but here it counts as part of the
    // name. _ByLayer is therefore unknown, and the command asks again until it gets Normal.
    type("PRINTSTYLE", "?", "_ByLayer", "Normal");
    EXPECT_TRUE(frame.shown) << "the list is shown in the whole history";
    EXPECT_THAT(history(), HasSubstr("PrintStyles:\n---------------\nByLayer\nByBlock\nNormal\n"));
    EXPECT_THAT(history(), HasSubstr("_ByLayer\nUnknown PrintStyle."));
    EXPECT_EQ(database()->get(OdVar::CPLOTSTYLE), "Normal");

    CLuString name;
    // The false after the context asks on behalf of a layer, which refuses ByBlock; the call with
    // true accepts bylayer.
    const auto askForLayer = [&] { return GetPrintStyle(&context, false, "Style", "Normal", name, false); };
    EXPECT_EQ(ask(askForLayer, "BYBLOCK"), LuResult::kNormal);
    EXPECT_THAT(history(), HasSubstr("Cannot assign \"ByBlock\" PrintStyle to a layer."));
    const std::size_t before = history().size();
    EXPECT_EQ(ask([&] { return GetPrintStyle(&context, true, "Style", "Normal", name, false); }, "bylayer"),
              LuResult::kNormal);
    // Compared whole: no refusal follows the answer, and the prompt does not show the default it
    // was given.
    EXPECT_EQ(history().substr(before), "Style [? to list]: bylayer\n");
    // Listing print styles ends with kKeyword, unlike the linetype and lineweight prompts, which
    // return kNormal.
    EXPECT_EQ(ask(askForLayer, "?"), LuResult::kKeyword);
    EXPECT_THAT(history(), HasSubstr("=================\nNormal"));
    ask(askForLayer, "");
    EXPECT_EQ(name, "Normal");
}

} // namespace
