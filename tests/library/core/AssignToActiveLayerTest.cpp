/*
 * Feeds scripted answers to the yes/no question of CLuAssignToActiveLayer and checks the returned
 * status, the stored option and the text in the command history. Tests go through the fixture's
 * prompt, which hands the question and the answers to ask. The option object belongs to the test
 * and outlives a single prompt, so an answer given in one call is the default offered by the next.
 */
#include "core/editing/LuAssignToActiveLayer.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "support/workbench/WorkbenchTest.h"

namespace {

using namespace testing;

/// A command whose owner has switched the option off.
class WithoutTheFeature : public CLuAssignToActiveLayer {
public:
    bool IsActiveLayerFeatureEnabled() const override { return false; }
};

class AssignToActiveLayer : public WorkbenchTest {
protected:
    template <class... Steps>
    int prompt(CLuAssignToActiveLayer& option, Steps... steps)
    {
        return ask(
            [&] {
                // Each call builds its own context, so nothing but the option carries over between
                // two prompts.
                CLuCommandContext context(document);
                return option.PromptAssignToActiveLayer(&context);
            },
            steps...);
    }
};

TEST_F(AssignToActiveLayer, TakesYesInAnyCaseAndOffersTheLastAnswer)
{
    CLuAssignToActiveLayer option;
    EXPECT_FALSE(option.GetAssignToActiveLayer());

    EXPECT_EQ(prompt(option, "yEs"), LuResult::kNormal);
    EXPECT_THAT(history(), HasSubstr("Assign to active layer? [Yes/No] <No>: "));
    EXPECT_TRUE(option.GetAssignToActiveLayer());

    // Enter takes the default, which is now the last answer.
    EXPECT_EQ(prompt(option, ""), LuResult::kNormal);
    EXPECT_THAT(history(), HasSubstr("Assign to active layer? [Yes/No] <Yes>: "));
    EXPECT_TRUE(option.GetAssignToActiveLayer());

    for (const char* answer : {"_Yes", "_yes"}) {
        // Starting from the opposite value makes sure that an answer which is accepted but not
        // stored fails the test.
        option.SetAssignToActiveLayer(false);
        EXPECT_EQ(prompt(option, answer), LuResult::kNormal);
        EXPECT_TRUE(option.GetAssignToActiveLayer()) << answer;
    }
    for (const char* answer : {"No", "n", "_No"}) {
        option.SetAssignToActiveLayer(true);
        EXPECT_EQ(prompt(option, answer), LuResult::kNormal);
        EXPECT_FALSE(option.GetAssignToActiveLayer()) << answer;
    }
}

TEST_F(AssignToActiveLayer, ACancelKeepsTheOption)
{
    CLuAssignToActiveLayer option;
    // False is the initial value, so only an option set to true can show that a cancel does not
    // reset it.
    option.SetAssignToActiveLayer(true);
    EXPECT_EQ(prompt(option, "^C"), LuResult::kCancel);
    EXPECT_TRUE(option.GetAssignToActiveLayer());
}

TEST_F(AssignToActiveLayer, IsNeitherAskedNorSetWhileTheFeatureIsOff)
{
    WithoutTheFeature option;
    option.SetAssignToActiveLayer(true);
    // The setter was called with true, yet the getter reports false as long as the feature is off.
    EXPECT_FALSE(option.GetAssignToActiveLayer());
    EXPECT_EQ(prompt(option), LuResult::kNormal);
    EXPECT_THAT(history(), Not(HasSubstr("Assign to active layer")));
}

} // namespace
