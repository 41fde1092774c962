/*
 * Checks the registry of system variable rules by handing sample values to IsValid along with a
 * test drawing, then tries a lone validator object without one. Tables pair each variable with
 * values to be taken and refused, many of them on a bound or just past it. Other tests look at
 * what a check writes back into the value, what is refused when there is no drawing, and how a
 * name finds its rule. A name that has no rule lets its values through, so an accepted value alone
 * does not prove that a rule exists.
 */
#include "sdk/geometry/OdGeConstants.h"
#include "support/workbench/WorkbenchTest.h"
#include "sysvars/validators/LuSetVarValidator.h"
#include "sysvars/validators/LuVariableValidatorImpl.h"

namespace {

// The value is a 16-bit integer whatever the variable expects, so number('.') carries 46 and not a
// string, and DIMDSEP refuses it although it takes text(".").
OdResBufPtr number(int value)
{
    return OdResBuf::newRb(OdResBuf::kRtInt16, value);
}

OdResBufPtr real(double value)
{
    return OdResBuf::newRb(OdResBuf::kRtDouble, value);
}

OdResBufPtr text(const char* value)
{
    return OdResBuf::newRb(OdResBuf::kRtString, value);
}

class Validators : public WorkbenchTest {
protected:
    // Held by reference, so a SetValidator call in a test changes the registry itself and not a
    // copy.
    CLuSetVarValidator& registry = *CLuSetVarValidator::GetValidator();
};

TEST_F(Validators, TakeWhatTheirRulesAllowAndNothingElse)
{
    // Names match by exact case: CLAYER refuses "Missing", while "clayer" finds no rule and takes
    // it. A rule need not be one unbroken range, as SPLINESEGS takes -1 and 1 but refuses 0. An
    // empty refused list only means that its loop does not run.
    const struct {
        const char* name;
        std::vector<OdResBufPtr> taken;
        std::vector<OdResBufPtr> refused;
    } cases[] = {
        // Each point mode: a shape (0 to 4), with a circle (+32), a square (+64) or both (+96).
        {"PDMODE",
         {number(0),  number(1),  number(2),  number(3),  number(4),  number(32), number(33),
          number(34), number(35), number(36), number(64), number(65), number(66), number(67),
          number(68), number(96), number(97), number(98), number(99), number(100)},
         {number(5), number(31), number(37), number(63), number(69), number(95), number(101), number(-1), text("35")}},
        {"ACISOUTVER", {number(31)}, {number(16)}},
        {"CELWEIGHT", {number(211), number(-3)}, {number(212), number(-4)}},
        {"DIMDSEP", {text("."), text(","), text(" ")}, {text(";"), text(".."), text(""), number('.')}},
        {"SDI", {number(0), number(1)}, {number(2)}},
        {"PROXYSHOW", {number(2)}, {number(3)}},
        {"FRAME", {number(5)}, {}},
        {"TEXTSIZE", {real(1e-4)}, {real(0), real(NAN)}},
        {"CELTSCALE", {real(1e-4)}, {real(0)}},
        {"FILLETRAD", {real(0)}, {real(-1e-9)}},
        {"FACETRES", {real(0.01), real(10)}, {real(0), real(10.5)}},
        {"SPLINESEGS", {number(-1), number(1)}, {number(0)}},
        {"DIMSCALE", {real(0), real(2.5)}, {real(-1)}},
        {"DIMCLRD", {number(0), number(256)}, {number(257)}},
        {"CLAYER", {text("0"), text(".")}, {text("Missing"), text("")}},
        {"clayer", {text("Missing")}, {}},
        {"DIMSTYLE", {text("Standard")}, {text(".")}},
        {"DIMTXSTY", {text("")}, {text("Missing")}},
        {"TEXTSTYLE", {text("standard")}, {text("")}},
        {"CTAB", {text("Model")}, {text("Missing")}},
        {"CMATERIAL", {text("ByLayer")}, {text("Missing")}},
        {"DIMBLK", {text("."), text("ClosedFilled")}, {text("Missing")}},
        {"LOGFILEPATH", {text("/")}, {text("/no/such/folder")}},
        {"COMPARECOLOR1", {text("red"), text("1,2,3")}, {text("reddish"), text("none")}},
    };
    for (const auto& [name, taken, refused] : cases) {
        // The index in a failure message counts from 0 within its own list, so "PDMODE 5" is
        // number(32) among the taken values but number(95) among the refused.
        for (size_t index = 0; index < taken.size(); ++index)
            EXPECT_TRUE(registry.IsValid(name, taken[index], database())) << name << ' ' << index;
        for (size_t index = 0; index < refused.size(); ++index)
            EXPECT_FALSE(registry.IsValid(name, refused[index], database())) << name << ' ' << index;
    }
}

TEST_F(Validators, HoldTheDimensionAndViewSettingsToTheirBounds)
{
    // The distance from 1 to the next larger double, used as a tiny positive factor that DIMALTF
    // must still take while it refuses 0.
    constexpr double kEpsilon = 2.220446049250313e-16;
    // In radians, 5 * pi / 180. DIMJOGANG takes exactly this and refuses 0.99 of it, which is 4.95
    // degrees; at the other end it takes 90 degrees and refuses 180.
    constexpr double kFiveDegrees = 0.08726646259971647;
    const struct {
        // One name or several, parted by single spaces, that share the row's two lists. A doubled
        // space would add an empty name to the check.
        const char* names;
        std::vector<OdResBufPtr> taken;
        std::vector<OdResBufPtr> refused;
    } cases[] = {
        {"DIMALTF", {real(kEpsilon), real(25.4)}, {real(0), real(-1)}},
        {"DIMASZ DIMDLE DIMALTRND", {real(0), real(1e300)}, {real(-1e-9)}},
        {"DIMJOGANG", {real(kFiveDegrees), real(kHalfPi)}, {real(0), real(kFiveDegrees * 0.99), real(kPi)}},
        {"DIMADEC DIMDEC DIMTDEC DIMALTTD DIMALTD", {number(0), number(8)}, {number(-1), number(9)}},
        {"DIMLUNIT", {number(1), number(6)}, {number(0), number(7)}},
        {"DIMALTU", {number(1), number(8)}, {number(0), number(9)}},
        {"DIMZIN DIMALTZ DIMTZIN DIMALTTZ", {number(0), number(15)}, {number(-1), number(16)}},
        {"DIMFRAC DIMTMOVE DIMTFILL DIMARCSYM DIMTOLJ", {number(0), number(2)}, {number(-1), number(3)}},
        {"DIMATFIT DIMAZIN NAVVCUBEDISPLAY", {number(0), number(3)}, {number(4)}},
        {"DIMAUNIT DIMTAD DIMJUST", {number(0), number(4)}, {number(5)}},
        {"DEFAULTLIGHTING DEFAULTLIGHTINGTYPE", {number(0), number(1)}, {number(-1), number(2)}},
        {"DGNFRAME", {number(0), number(2)}, {number(3)}},
        {"DIMTXT DIMTFAC", {real(1e-9)}, {real(0), real(-1)}},
        {"DIMDLI DIMEXE DIMEXO DIMRND DIMTSZ", {real(0), real(3)}, {real(-1e-9)}},
        {"DIMLWD DIMLWE", {number(-2), number(211)}, {number(212), number(-4)}},
        {"DIMTXSTY DIMLTYPE", {text("")}, {text("Missing")}},
        {"DWFFRAME UCSNAME VSEDGES VSSILHWIDTH", {number(-7), number(1000)}, {}},
    };
    for (const auto& [names, taken, refused] : cases) {
        for (const QString& name : QString(names).split(' ')) {
            const CLuString key(name);
            // The same value objects go to each name of the row in turn, so a rule that rewrites
            // its value passes the rewritten one on to the next name.
            for (size_t index = 0; index < taken.size(); ++index)
                EXPECT_TRUE(registry.IsValid(key, taken[index], database()))
                    << names << ' ' << name.toStdString() << " takes " << index;
            for (size_t index = 0; index < refused.size(); ++index)
                EXPECT_FALSE(registry.IsValid(key, refused[index], database()))
                    << name.toStdString() << " refuses " << index;
        }
    }
    // The table names the dimension variables in lower case, but the registry keeps them in upper case.
    EXPECT_TRUE(registry.IsValid("dimtxt", real(-1), database()));
}

TEST_F(Validators, RewriteNamesIntoTheFormThatIsStored)
{
    // Kept in a variable because IsValid writes into the buffer it is given: the empty string goes
    // in and "." is read back.
    const OdResBufPtr world = text("");
    EXPECT_TRUE(registry.IsValid("UCSBASE", world, database()));
    EXPECT_EQ(world->getString(), ".");

    // The arrow name is matched without regard to case and comes back in its block's spelling,
    // with the leading underscore.
    const OdResBufPtr arrow = text("open90");
    EXPECT_TRUE(registry.IsValid("DIMBLK", arrow, database()));
    EXPECT_EQ(arrow->getString(), "_Open90");
    // Once the check is done, the stored name must also lead to a block record in the drawing.
    EXPECT_TRUE(database()->findRecord(OdDb::Table::Block, "_Open90"));
}

TEST_F(Validators, RefuseWhatTheyCannotLookUpWithoutADrawing)
{
    EXPECT_FALSE(registry.IsValid("CLAYER", text("0"), nullptr));
    EXPECT_FALSE(registry.IsValid("DIMBLK", text("Open90"), nullptr));
    // This value is refused for want of a drawing and not for its size, since DIMSCALE takes 0 and
    // 2.5 when it has one. PDMODE needs only the number itself, so it still passes.
    EXPECT_FALSE(registry.IsValid("DIMSCALE", real(1), nullptr));
    EXPECT_TRUE(registry.IsValid("PDMODE", number(35), nullptr));
}

TEST_F(Validators, AreFoundByExactNameAndTheLaterRowHolds)
{
    EXPECT_EQ(registry.GetType("FRAME"), 1);
    EXPECT_EQ(registry.GetType("TEXTSIZE"), 4);
    EXPECT_EQ(registry.GetType("DGNFRAME"), 2);
    EXPECT_EQ(registry.GetRangeInt("POINTCLOUDPOINTMAXLEGACY")->max, 10'000'000);
    // A null pointer tells that the variable has no integer range, so callers must test for it
    // before reading min or max.
    EXPECT_EQ(registry.GetRangeInt("HPANG"), nullptr);
    EXPECT_EQ(registry.GetValidator("dimadec"), nullptr);
    EXPECT_NE(registry.GetValidator("DIMADEC"), nullptr);

    // Setting null takes the rule away. The value 5, refused while PDMODE had its rule, then
    // passes like that of any name without one.
    registry.SetValidator("PDMODE", nullptr);
    EXPECT_TRUE(registry.IsValid("PDMODE", number(5), database()));
}

TEST(Validator, RefusesAllUntilItHasARuleAndCutsIntegerBounds)
{
    CLuVariableValidatorImpl validator;
    EXPECT_EQ(validator.GetType(), 0);
    EXPECT_FALSE(validator.IsValid(number(0), nullptr));

    validator.SetValueType(OdResBuf::kRtInt16);
    // Bounds are cut toward zero and not rounded: -90.5 becomes -90 and 90.9 becomes 90. Both ends
    // belong to the range, so 90 passes and 91 does not.
    validator.ValidateRange(-90.5, 90.9);
    EXPECT_EQ(validator.GetRangeInt()->min, -90);
    // With an integer value type the range is held as integers only.
    EXPECT_EQ(validator.GetRangeDouble(), nullptr);
    EXPECT_TRUE(validator.IsValid(number(90), nullptr));
    EXPECT_FALSE(validator.IsValid(number(91), nullptr));
}

TEST(Validator, TakesIndexColoursUpToByLayerAndEveryOtherColour)
{
    CLuVariableValidatorImpl validator;
    validator.SetValueType(OdResBuf::kRtColor);
    validator.ValidateColor();
    OdCmColor rgb;
    rgb.setRGB(10, 20, 30);
    const auto color = [](const OdCmColor& value) { return OdResBuf::newRb(OdResBuf::kRtColor, value); };
    EXPECT_TRUE(validator.IsValid(color(OdCmColor::fromIndex(0)), nullptr));
    EXPECT_TRUE(validator.IsValid(color(OdCmColor::fromIndex(256)), nullptr));
    EXPECT_TRUE(validator.IsValid(color(rgb), nullptr));
    // A plain integer is taken as a colour index too, although the value type is a colour, and
    // must lie from 0 to 256.
    EXPECT_TRUE(validator.IsValid(number(256), nullptr));
    EXPECT_FALSE(validator.IsValid(number(257), nullptr));
    EXPECT_FALSE(validator.IsValid(number(-1), nullptr));
}

} // namespace
