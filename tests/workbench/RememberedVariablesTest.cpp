/*
 * Plays two runs of the program against one preferences store, to check which variables set during
 * the first come back in the second.
 */
#include "workbench/host/RememberedVariables.h"

#include "kernel/services/LuPreferences.h"
#include "support/kernel/DocumentTest.h"

namespace {

using NextRun = DocumentTest;

TEST_F(NextRun, HasTheUsersSettingsButNoPassingValueAndNoDamagedOne)
{
    CLuPreferences preferences;
    {
        const workbench::RememberedVariables firstRun(preferences);
        odSetVar(OdVar::OSMODE, 3);
        odSetVar(OdVar::EXPERT, 5);
    }
    odSetVar(OdVar::OSMODE, 0);
    odSetVar(OdVar::EXPERT, 0);
    odSetVar(OdVar::PICKBOX, 4);
    // Text where PICKBOX takes a number makes the stored entry damaged, so the 4 set above has to
    // stay.
    preferences.Write("variables", "PICKBOX", OdResBuf::newRb(OdResBuf::kRtString, "wide"));

    const workbench::RememberedVariables secondRun(preferences);
    EXPECT_EQ(odGetVar(OdVar::OSMODE), 3);
    EXPECT_EQ(odGetVar(OdVar::EXPERT), 0);
    EXPECT_EQ(odGetVar(OdVar::PICKBOX), 4);
}

} // namespace
