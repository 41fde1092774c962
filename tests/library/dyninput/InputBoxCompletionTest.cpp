/*
 * Checks how a keyword box and the autocomplete list work together: who owns the list, how a
 * chosen suggestion completes typed text, and when no commands are offered. The fixture fills the
 * shared handler with three commands, has the tracker create its inputs and takes the first box of
 * the keyword layout. Most tests then send keys to that box or pick a row in the list, and read
 * the result back from the box.
 */
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/completion/LuAutocompleteHandler.h"
#include "dyninput/completion/LuAutocompleteOptions.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "kernel/input/LuUserIO.h"
#include "support/sdk/ShownWindow.h"
#include "support/workbench/WorkbenchTest.h"

#include <QApplication>
#include <QListView>
#include <QTest>

using namespace LuDynamicInputValues;

namespace {

/// The keyword box of a keyword request, with the command names of the suggestion list.
class KeywordBox : public WorkbenchTest {
protected:
    KeywordBox()
    {
        LuAutocompleteOptions::setSuggestionDelay(0);
        view.resize(800, 600);
        document->SetViewWidget(&view);
        view.show();
        // A window that the window manager has made active, as the user's is; the focus only moves within one.
        view.activateWindow();
        // An ASSERT cannot stand in a constructor, as it returns from the function; a failure here
        // is recorded and the set-up goes on.
        EXPECT_TRUE(waitUntilActive(view));

        // The handler is shared between tests, so items left in it would mix with these three and
        // change which one is row 0.
        handler().removeItemList();
        for (const QString name : {"LINE", "LIMITS", "CIRCLE"})
            handler().addItem(name, "_" + name, {}, CLuAutocompleteItem::kCommand);

        tracker = CLuDynamicInputTracker::GetTracker(document.get());
        tracker->createInputs(document.get());
        tracker->pointerInput()->setPointerType(CLuPointerInput::kKeyword);
        // The boxes follow from the pointer type, so the type has to be set before the first box
        // is taken.
        box = tracker->pointerInput()->boxes().front();
        box->show();
        box->setState(Active);
    }
    // This body runs before the members are destroyed, so the list goes while the view still
    // exists.
    ~KeywordBox() override { handler().removeAutocompleteContainer(true); }

    static CLuAutocompleteHandler& handler() { return *CLuAutocompleteHandler::getInstance(); }
    CLuAutocompleteContainer& popup() const { return *handler().getAutocompleteContainer(); }

    QWidget view;
    CLuDynamicInputTracker* tracker = nullptr;
    CLuDynamicInputBox* box = nullptr;
};

TEST_F(KeywordBox, HasTheSuggestionListForItself)
{
    ASSERT_EQ(box->inputType(), Keyword);
    ASSERT_NE(handler().getAutocompleteContainer(), nullptr);
    EXPECT_EQ(popup().parent(), box);
}

TEST_F(KeywordBox, CompletesTheTypedTextFromTheChosenSuggestion)
{
    LuAutocompleteOptions::set(LuAutocompleteOptions::Switch::AutoSuggestion, true);
    QTest::keyClicks(box, "lim");
    // Runs the event loop, so that a list due after a delay of 0 can appear.
    QTest::qWait(5);
    ASSERT_TRUE(handler().isAutoCompleteListVisible());
    EXPECT_EQ(popup().servedWidget(), box);
    // Of the three names only LIMITS begins with "lim", so row 0 completes it: three letters
    // typed, "ITS" added and selected.
    popup().listView()->setCurrentIndex(popup().listView()->model()->index(0, 0));
    EXPECT_EQ(box->text(), "LIMITS");
    EXPECT_EQ(box->selectedText(), "ITS") << "only the part that was not typed is selected";

    // The arrows move in the list, and Escape closes it.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(box->state(), Typed) << "Tab went to the list, not to the next box";
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(handler().isAutoCompleteListVisible());
}

TEST_F(KeywordBox, LeavesTheTypedTextAfterBackspace)
{
    LuAutocompleteOptions::set(LuAutocompleteOptions::Switch::AutoSuggestion, true);
    QTest::keyClicks(box, "lin");
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::qWait(5);
    // The list may be open or closed after Backspace; if open, even choosing its first row must
    // not complete "li".
    if (handler().isAutoCompleteListVisible())
        popup().listView()->setCurrentIndex(popup().listView()->model()->index(0, 0));
    EXPECT_EQ(box->text(), "li");
}

TEST_F(KeywordBox, SuggestsNoCommandsForTheAnswerOfARequest)
{
    // Starts as true so that the test fails if the check below is never reached; the ASSERT there
    // leaves only the lambda.
    bool suggests = true;
    CLuString answer;
    ask(
        [&] {
            io()->SetKeywords(0, {"Lines", "Circles"});
            return io()->GetKeyword("Specify kind", "Lines", &answer);
        },
        [&] {
            CLuPointerInput& input = *tracker->pointerInput();
            input.setForceUpdate(true);
            input.setPointerType(CLuPointerInput::kKeyword);
            ASSERT_FALSE(input.boxes().empty());
            const CLuAutocompleteContainer* container = handler().getAutocompleteContainer();
            // A list may exist for another widget; it counts only if its parent is this request's
            // first box.
            suggests = container && container->parent() == input.boxes().front();
        },
        "^C");
    EXPECT_FALSE(suggests);
}

} // namespace
