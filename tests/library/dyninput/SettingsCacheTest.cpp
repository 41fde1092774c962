/*
 * Checks that the cached system variables and the cached looks of dynamic input are marked not
 * valid until their update call, and afterwards hold what that call read. A test writes variables
 * or preferences first, calls updateSystemVariables or updatePreferences, and then compares the
 * fields. The preferences belong to the system services and outlive a single cache object, so the
 * fixture clears the ones that the tests write.
 */
#include "dyninput/LuDynamicInputSettingsCache.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/variables/OdVar.h"
#include "support/kernel/DocumentTest.h"

#include <gmock/gmock.h>

namespace {

class SettingsCache : public DocumentTest {
protected:
    // Runs after a failed test too. Writing null makes a preference count as never given, which
    // the last font check also relies on, so a colour or font set by one test does not reach the
    // next.
    ~SettingsCache() override
    {
        for (const char* key :
             {CLuDynPreferences::kBackgroundColor, CLuDynPreferences::kTextColor, CLuDynPreferences::kBorderColor,
              CLuDynPreferences::kDimensionColor, CLuDynPreferences::kFontFamily, CLuDynPreferences::kFontSize})
            preferences().Write(CLuDynPreferences::kGroup, key, nullptr);
        preferences().Write(CLuDynPreferences::kDisplayGroup, CLuDynPreferences::kFontSizeStep, nullptr);
    }

    static CLuPreferences& preferences() { return *GetLuSystemServices()->GetPreferences(); }
    static void writeInt(const char* group, const char* key, int value)
    {
        preferences().Write(group, key, OdResBuf::newRb(OdResBuf::kRtInt32, value));
    }
};

TEST_F(SettingsCache, KnowsNothingBeforeItsFirstUpdate)
{
    const CLuDynSystemVariables variables;
    EXPECT_FALSE(variables.valid);
    EXPECT_EQ(variables.dynMode, 0);
    const CLuDynPreferences looks;
    EXPECT_FALSE(looks.valid);
    EXPECT_EQ(looks.backgroundColor, 0u);
    EXPECT_EQ(looks.textColor, 0u);
    EXPECT_EQ(looks.fontSize, 0);
    EXPECT_TRUE(looks.fontFamily.isEmpty());
}

TEST_F(SettingsCache, TakesTheVariablesOfTheApplicationAndTheElevationOfTheDrawing)
{
    odSetVar(OdVar::DYNMODE, -2);
    odSetVar(OdVar::DYNDIVIS, 2);
    odSetVar(OdVar::DYNPROMPT, 0);
    odSetVar(OdVar::TOOLTIPMERGE, 1);
    database()->set(OdVar::ELEVATION, 4.5);

    CLuDynSystemVariables variables;
    variables.updateSystemVariables(document.get());
    EXPECT_TRUE(variables.valid);
    EXPECT_EQ(variables.dynMode, -2);
    EXPECT_EQ(variables.dynDiVis, 2);
    EXPECT_EQ(variables.dynPrompt, 0);
    EXPECT_EQ(variables.toolTipMerge, 1);
    // DYNPIVIS is not set by this test, so the expected value is whatever the application holds
    // now, not an assumed default.
    EXPECT_EQ(variables.dynPiVis, odGetVar(OdVar::DYNPIVIS));
    EXPECT_DOUBLE_EQ(variables.elevation, 4.5);

    // A cache: it changes only when it is told to.
    odSetVar(OdVar::DYNMODE, 3);
    EXPECT_EQ(variables.dynMode, -2);
    variables.updateSystemVariables(document.get());
    EXPECT_EQ(variables.dynMode, 3);
}

TEST_F(SettingsCache, TakesTheLooksFromThePreferences)
{
    writeInt(CLuDynPreferences::kGroup, CLuDynPreferences::kBackgroundColor, 0x00332211);
    writeInt(CLuDynPreferences::kGroup, CLuDynPreferences::kTextColor, 0x00ffffff);
    writeInt(CLuDynPreferences::kGroup, CLuDynPreferences::kDimensionColor, 0x7f00ff00);
    preferences().Write(CLuDynPreferences::kGroup, CLuDynPreferences::kFontFamily,
                        OdResBuf::newRb(OdResBuf::kRtString, OdString("DejaVu Sans")));

    CLuDynPreferences looks;
    looks.updatePreferences();
    EXPECT_TRUE(looks.valid);
    EXPECT_EQ(looks.backgroundColor, 0x00332211u);
    EXPECT_EQ(looks.textColor, 0x00ffffffu);
    EXPECT_EQ(looks.dimensionColor, 0x0000ff00u) << "the highest byte is no part of a colour";
    EXPECT_EQ(looks.fontFamily, "DejaVu Sans");
}

TEST_F(SettingsCache, EnlargesTheFontBySixthsOfItsSize)
{
    struct Case {
        int size, step, expected;
    };
    // A sixth is a whole number, taken before it is multiplied by the step: 13 with step 1 gives
    // 13 + 2 = 15, and 5 with step 4 gives 5 + 4 * 0 = 5. Multiplying first would turn the last
    // case into 5 + 20 / 6 = 8.
    for (const Case entry : {Case{12, 0, 12}, Case{12, 1, 14}, Case{12, 3, 18}, Case{13, 1, 15}, Case{5, 4, 5}}) {
        SCOPED_TRACE(testing::Message() << entry.size << " step " << entry.step);
        writeInt(CLuDynPreferences::kGroup, CLuDynPreferences::kFontSize, entry.size);
        writeInt(CLuDynPreferences::kDisplayGroup, CLuDynPreferences::kFontSizeStep, entry.step);
        CLuDynPreferences looks;
        looks.updatePreferences();
        EXPECT_EQ(looks.fontSize, entry.expected);
    }
    // A display that was never given a step keeps the font as it is.
    writeInt(CLuDynPreferences::kGroup, CLuDynPreferences::kFontSize, 12);
    // The loop leaves a step of 4 behind, which would make this font 12 + 4 * 2 = 20, so it has to
    // be cleared first.
    preferences().Write(CLuDynPreferences::kDisplayGroup, CLuDynPreferences::kFontSizeStep, nullptr);
    CLuDynPreferences looks;
    looks.updatePreferences();
    EXPECT_EQ(looks.fontSize, 12);
}

} // namespace
