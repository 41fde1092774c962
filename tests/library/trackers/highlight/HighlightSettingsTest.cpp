/*
 * Tests the highlight settings kept for each document and the guards that change them for a while.
 * A guard installs callbacks that name highlighted paths or claim paths for a highlight of their
 * own, and at its end it takes them out and puts back the stored values. The last test covers the
 * hash by which the tracker notices changed paths. Settings live until DeleteInstance is called,
 * so the tests use different document addresses and delete what they made.
 */
#include "trackers/highlight/LuHighlightSettings.h"
#include "trackers/highlight/LuSelectionSetHighlightTracker.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

/// Names one path: that of a handle of its own.
struct NamingCallback final : CLuHighlightSettings::ISelectionCallback {
    explicit NamingCallback(int index) : index(index) {}
    OdDbFullSubentPathArray GetHighlightedPaths() const override
    {
        OdDbFullSubentPath path;
        path.subentId().setIndex(index);
        return {path};
    }
    int index;
};

// Flattens the paths into their indexes, in the settings' order, so repeated and reordered entries
// show.
std::vector<int> indexesOf(const CLuHighlightSettings& settings)
{
    std::vector<int> indexes;
    for (const OdDbFullSubentPath& path : settings.GetHighlightedPaths())
        indexes.push_back(int(path.subentId().index()));
    return indexes;
}

const CLuDocument* fakeDocument(std::uintptr_t address)
{
    // No document exists at this address, so the pointer may only be compared or used as a key,
    // never followed.
    return reinterpret_cast<const CLuDocument*>(address);
}

} // namespace

TEST(HighlightSettings, OneObjectPerDocumentThatGuardsFillAndEmpty)
{
    const CLuDocument* document = fakeDocument(0x10);
    CLuHighlightSettings* settings = CLuHighlightSettings::GetInstance(document);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(CLuHighlightSettings::GetInstance(document), settings);
    EXPECT_NE(CLuHighlightSettings::GetInstance(fakeDocument(0x20)), settings);
    EXPECT_EQ(CLuHighlightSettings::GetInstance(nullptr), nullptr);

    NamingCallback one(1);
    NamingCallback two(2);
    {
        // Both guards write to one list. It grows from 1 to 1, 2; then the second guard swaps its
        // 2 for another 1.
        CLuHighlightSettings::SaveState first(settings);
        CLuHighlightSettings::SaveState second(settings);
        first.SetSelectionCallback(&one);
        second.SetSelectionCallback(&two);
        second.SetSelectionCallback(&one);
        EXPECT_THAT(indexesOf(*settings), ElementsAre(1, 1));
        // Each install takes out every entry of what the guard held before, whichever guard put it there.
        first.SetSelectionCallback(&two);
        // The first install removed both 1s and added 2. Installing the same callback again
        // removes that 2 before adding it, so there is still just one.
        first.SetSelectionCallback(&two);
        EXPECT_THAT(indexesOf(*settings), ElementsAre(2));
        // The second guard's entry is already gone, so nothing is removed and 1 is added at the
        // end.
        second.SetSelectionCallback(&one);
        EXPECT_THAT(indexesOf(*settings), ElementsAre(2, 1));
        // Null removes the guard's callback and installs none, leaving the 1 of the second guard.
        first.SetSelectionCallback(nullptr);
        EXPECT_THAT(indexesOf(*settings), ElementsAre(1));
    }
    // The second guard took out its remaining entry as it ended.
    EXPECT_THAT(indexesOf(*settings), IsEmpty());

    CLuHighlightSettings::DeleteInstance(document);
    CLuHighlightSettings::DeleteInstance(fakeDocument(0x20));
}

TEST(HighlightSettings, AGuardsOwnHighlightOfPathsEndsWithItAndAGuardOfNoSettingsTouchesNothing)
{
    /// Claims the paths of one index.
    struct Claiming final : CLuHighlightSettings::ICustomHighlightCallback {
        bool HasCustomHighlight(const OdDbFullSubentPath& path) const override { return path.subentId().index() == 4; }
    } claiming;
    OdDbFullSubentPath claimed;
    claimed.subentId().setIndex(4);

    const CLuDocument* document = fakeDocument(0x30);
    CLuHighlightSettings* settings = CLuHighlightSettings::GetInstance(document);
    NamingCallback one(1);
    {
        CLuHighlightSettings::SaveState editing(settings);
        editing.SetCustomHighlightCallback(&claiming);
        EXPECT_TRUE(settings->HasCustomHighlight(claimed));
        EXPECT_FALSE(settings->HasCustomHighlight(OdDbFullSubentPath()));

        // A guard made with null accepts both calls without effect; in particular it does not fall
        // back on the settings in use above.
        CLuHighlightSettings::SaveState nowhere(nullptr);
        nowhere.SetSelectionCallback(&one);
        nowhere.SetCustomHighlightCallback(&claiming);
        EXPECT_THAT(indexesOf(*settings), IsEmpty());
    }
    EXPECT_FALSE(settings->HasCustomHighlight(claimed));

    // The document closes while a guard of its settings is still alive, and another document is open.
    const CLuDocument* other = fakeDocument(0x40);
    CLuHighlightSettings::GetInstance(other);
    {
        CLuHighlightSettings::SaveState outliving(settings);
        outliving.SetSelectionCallback(&one);
        // Deleted before the guard ends, so the guard's destructor runs when its settings are
        // gone. From here on the settings pointer must not be used.
        CLuHighlightSettings::DeleteInstance(document);
    }
    // The other document's settings must not have received anything from the guard that lost its
    // own.
    EXPECT_THAT(indexesOf(*CLuHighlightSettings::GetInstance(other)), IsEmpty());
    CLuHighlightSettings::DeleteInstance(other);
}

// Nested editors each leave the two settings as they found them, whatever was written while they ran.
TEST(HighlightSettings, AGuardGivesTheSettingsBackTheValuesTheyHadWhenItBegan)
{
    using Settings = CLuHighlightSettings;
    const CLuDocument* document = fakeDocument(0x50);
    Settings* settings = Settings::GetInstance(document);
    EXPECT_EQ(settings->GetSetting(Settings::kHostFirstValue), 0);
    EXPECT_EQ(settings->GetSetting(Settings::kHostSecondValue), 0);
    settings->SetSetting(Settings::kHostFirstValue, 3);
    {
        // Remembers 3 and 0, the values at this moment, not the 5 and 7 written next.
        Settings::SaveState outer(settings);
        settings->SetSetting(Settings::kHostFirstValue, 5);
        settings->SetSetting(Settings::kHostSecondValue, 7);
        {
            // Remembers 5 and 7, so the 9 and -1 below last only until this block ends. The outer
            // guard then brings back 3 and 0.
            Settings::SaveState inner(settings);
            settings->SetSetting(Settings::kHostFirstValue, 9);
            settings->SetSetting(Settings::kHostSecondValue, -1);
        }
        EXPECT_EQ(settings->GetSetting(Settings::kHostFirstValue), 5);
        EXPECT_EQ(settings->GetSetting(Settings::kHostSecondValue), 7);
    }
    EXPECT_EQ(settings->GetSetting(Settings::kHostFirstValue), 3);
    EXPECT_EQ(settings->GetSetting(Settings::kHostSecondValue), 0);

    // Settings made anew after their document's went start from nothing.
    Settings::DeleteInstance(document);
    // The first value was 3 before the deletion, so 0 shows that a new object was made.
    EXPECT_EQ(Settings::GetInstance(document)->GetSetting(Settings::kHostFirstValue), 0);
    Settings::DeleteInstance(document);
}

TEST(HighlightSettings, TheTrackerTellsAChangeOfThePathsByTheirHash)
{
    const auto path = [](int index) {
        OdDbFullSubentPath named;
        named.subentId().setIndex(index);
        return named;
    };
    const OdDbFullSubentPathArray paths = {path(1), path(2)};
    EXPECT_EQ(luHighlightHash({}), 0u);
    // The second array is built separately, so equal hashes mean that the contents count and not
    // the objects' addresses.
    EXPECT_EQ(luHighlightHash(paths), luHighlightHash({path(1), path(2)}));
    // Covers swapped, missing, changed and added paths. A plain sum of the indexes would fail
    // here: 2 + 1 and 1 + 2 + 0 both give the same 3 as the original.
    for (const OdDbFullSubentPathArray& other :
         {OdDbFullSubentPathArray{path(2), path(1)}, OdDbFullSubentPathArray{path(1)},
          OdDbFullSubentPathArray{path(1), path(3)}, OdDbFullSubentPathArray{path(1), path(2), path(0)}})
        EXPECT_NE(luHighlightHash(other), luHighlightHash(paths)) << other.size();
}
