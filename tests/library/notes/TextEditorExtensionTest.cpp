/*
 * Checks the list of extensions that Init and Uninit keep and GetAll hands out: it holds each
 * object once, in the order of first Init, and loses it on Uninit or destruction. The tests share
 * that one list, so each needs it empty at its start.
 */
#include "notes/LuTextEditorExtension.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

class CountingExtension : public CLuTextEditorExtension {
public:
    void OnEditorStarted(CLuNoteEditor*) override { ++started; }
    void OnEditorEnded(CLuNoteEditor*, bool) override {}

    int started = 0;
};

std::vector<CLuTextEditorExtension*> listed()
{
    return *CLuTextEditorExtension::GetAll();
}

TEST(TextEditorExtensionTest, ListsEachExtensionOnceInTheOrderItCame)
{
    ASSERT_THAT(listed(), IsEmpty());
    CountingExtension a, b, c;
    a.Init();
    b.Init();
    // A repeated Init neither adds a second entry nor moves the object behind b.
    a.Init();
    c.Init();
    EXPECT_THAT(listed(), ElementsAre(&a, &b, &c));
    b.Uninit();
    EXPECT_THAT(listed(), ElementsAre(&a, &c));
    b.Uninit();
    EXPECT_THAT(listed(), ElementsAre(&a, &c)) << "one that is not listed changes nothing";
    for (CLuTextEditorExtension* extension : listed())
        extension->OnEditorStarted(nullptr);
    EXPECT_EQ(a.started, 1);
    EXPECT_EQ(b.started, 0);
}

TEST(TextEditorExtensionTest, ADestroyedExtensionLeavesTheList)
{
    CountingExtension kept;
    kept.Init();
    {
        CountingExtension gone;
        gone.Init();
        // Init is not called here, so its destructor has no entry to remove and must leave the
        // others alone.
        CountingExtension neverListed;
        EXPECT_EQ(listed().size(), 2u);
    }
    EXPECT_THAT(listed(), ElementsAre(&kept));
    kept.Uninit();
    EXPECT_THAT(listed(), IsEmpty());
}

} // namespace
