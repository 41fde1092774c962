/*
 * Checks that the map of found files starts empty and that changes made through the writable
 * accessor show through the const one.
 */
#include "files/LuFindFileDatabaseData.h"

#include <gtest/gtest.h>

namespace {

TEST(FindFileDatabaseData, StartsEmptyAndKeepsWhatIsPutIntoItInNameOrder)
{
    CLuFindFileDatabaseData found;
    EXPECT_TRUE(found.GetData().empty());
    found.GetData()["logo.png"] = "/drawings/pictures/logo.png";
    found.GetData()["Hatch.pat"] = "/support/Hatch.pat";
    const CLuFindFileDatabaseData& read = found;
    ASSERT_EQ(read.GetData().size(), 2u);
    // Keys are sorted, so this one comes first although it was inserted second.
    EXPECT_EQ(read.GetData().begin()->first, "Hatch.pat");
    EXPECT_EQ(read.GetData().at("logo.png"), "/drawings/pictures/logo.png");
    found.GetData().erase("logo.png");
    EXPECT_EQ(read.GetData().count("logo.png"), 0u);
}

} // namespace
