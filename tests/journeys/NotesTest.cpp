#include "journeys/WindowJourney.h"

#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDocument.h"
#include "sdk/entities/text/OdDbText.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

using Notes = WindowJourney;

std::vector<std::string> textsOf(const std::vector<OdDbEntityPtr>& entities)
{
    std::vector<std::string> texts;
    for (const OdDbEntityPtr& entity : entities) {
        if (const OdDbTextPtr text = OdDbText::cast(entity))
            texts.push_back(QString(text->textString()).toStdString());
    }
    return texts;
}

int timesAsked(const std::string& history, const std::string& prompt)
{
    int times = 0;
    for (std::size_t at = history.find(prompt); at != std::string::npos; at = history.find(prompt, at + 1))
        ++times;
    return times;
}

/// The keys that end a single-line text go on to the command that placed it, which has ended: they start nothing.
TEST_F(Notes, EscapeKeepsANewSingleLineTextAndNeitherItNorReturnStartsTheCommandAgain)
{
    // The prompt says what the keys that end it do.
    std::string prompt;
    const auto readPrompt = [&prompt] { prompt = ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt().toStdString(); };
    work(
        {keys("simplenote 0,0 2 0 "), rest(50), readPrompt, keysToFocus("Kept"), keyToFocus(Qt::Key_Escape), rest(50)});
    EXPECT_THAT(textsOf(entities()), ElementsAre("Kept"));
    EXPECT_THAT(prompt, HasSubstr("Escape keeps what is typed"));

    work({keys("simplenote 0,-5 2 0 "), rest(50), keysToFocus("One"), keyToFocus(Qt::Key_Return), keysToFocus("Two"),
          keyToFocus(Qt::Key_Return), keyToFocus(Qt::Key_Return), rest(50)});
    EXPECT_THAT(textsOf(entities()), ElementsAre("Kept", "One", "Two"));
    EXPECT_EQ(timesAsked(history(), "Specify start point of text"), 2) << history();
    EXPECT_TRUE(ACTIVE_DOCUMENT()->GetCommandState()->IsQuiescent());
}

} // namespace
