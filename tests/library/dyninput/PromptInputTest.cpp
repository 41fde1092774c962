/*
 * Checks the prompt that dynamic input shows beside the cursor, from the parsing of its text to
 * the keyword menu and the keys that the tracker routes. The first tests feed texts to a bare
 * prompt input; the others run inside a document, where a fixture shows a view and moves the mouse
 * once so that the tracker makes its inputs. There a test starts a real request through ask, and
 * its steps hover, type or inspect while that request waits. Opening the keyword menu blocks until
 * it closes, so what happens inside it is queued on a zero timer beforehand. System variables,
 * preferences and the theme are shared state, which several tests put back when they end.
 */
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "dyninput/prompt/LuCustomInputBox.h"
#include "dyninput/prompt/LuCustomMenu.h"
#include "dyninput/prompt/LuPromptInput.h"
#include "files/LuFileSettings.h"
#include "kernel/core/LuResult.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/ui/LuThemeColors.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/database/variables/OdVar.h"
#include "support/sdk/KeyPresses.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"
#include "workbench/window/CommandInput.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;

namespace {

using KeywordMap = CLuCustomInputBox::KeywordMap;

// What a prompt shows, and what it gives as its default

struct Parsed {
    std::string prompt;
    std::string defaultValue;
};

// Reads both results back from the input it was given, so a second call on the same input shows
// what an earlier prompt leaves behind.
Parsed parsed(CLuPromptInput& input, const QString& text)
{
    CLuString kept = text;
    input.parsePrompt(kept);
    return {input.prompt().toStdString(), input.defaultvalue().toStdString()};
}

TEST(PromptText, KeepsTheLastLineWithoutMarkupAndFindsTheDefault)
{
    // Only the text after the last break counts as the prompt: in the fifth row "one" and "two"
    // go, the non-breaking space becomes a plain one, and the closing guillemet goes with the
    // blanks around it. A default comes either from a "Default:" line or from between angle
    // brackets, and an empty pair gives none. A font element vanishes with its content, yet the
    // blank before it stays.
    const struct {
        const char* text;
        const char* prompt;
        const char* defaultValue;
    } cases[] = {
        {"Specify next point [Undo/Close]: ", "Specify next point [Undo/Close]:", ""},
        {"Specify radius &lt;12.5&gt;: ", "Specify radius <12.5>:", "12.5"},
        {"Default: <b>5</b><br><b>Go?</b>", "Go?", "5"},
        {"Default: <b>&lt;x&gt;</b><br>Next", "Next", "<x>"},
        {"one<br>two<br>\n  three&nbsp;four&raquo;  \n", "three four", ""},
        {"Pick it <font color=\"#0060c0\">now</font>", "Pick it ", ""},
        {"&lt;&gt; nothing between", "<> nothing between", ""},
    };
    for (const auto& [text, prompt, defaultValue] : cases) {
        // A default can outlive the prompt that set it, as the next test shows, so a shared input
        // could carry "<x>" from the fourth row into the fifth, which expects none.
        CLuPromptInput input;
        const Parsed result = parsed(input, text);
        EXPECT_EQ(result.prompt, prompt) << text;
        EXPECT_EQ(result.defaultValue, defaultValue) << text;
    }
}

TEST(PromptText, ADefaultAfterTheFirstLineAndTheSnapPromptsChangeNothing)
{
    CLuPromptInput input;
    parsed(input, "Specify radius &lt;3&gt;");
    // The "Default:" line counts only as the first line. Here "Where?" comes first, so 9 is passed
    // over and 3 from the prompt before stays, while the shown prompt still becomes "Next".
    EXPECT_EQ(parsed(input, "Where?<br>Default: <b>9</b><br>Next").defaultValue, "3");
    EXPECT_EQ(input.prompt(), "Next");

    // These short prompts, a line break followed by "of" or "to" in either case, are ignored
    // whole, so both the prompt and the default of the request before them survive.
    for (const char* snap : {"\nof ", "\nOF ", "\nTo "})
        EXPECT_EQ(parsed(input, snap).prompt, "Next") << snap;
    EXPECT_EQ(input.defaultvalue(), "3");
}

TEST(PromptText, ATooltipShowsOnceAndAnErrorLosesItsMarks)
{
    CLuPromptInput input;
    input.attachTooltip("Snap");
    // The same tooltip attached twice is kept once, while a different one is added on a line of
    // its own.
    input.attachTooltip("Snap");
    EXPECT_EQ(input.tooltip(), "Snap");
    input.attachTooltip("Grip");
    EXPECT_EQ(input.tooltip(), "Snap\nGrip");

    // Besides the guillemets and entities, the standard sentence about a point or option keyword
    // is cut off, so that only the particular reason is left.
    input.attachErrorPrompt("\n&laquo;Value&nbsp;&lt;0&gt; refused&raquo; Point or option keyword required.\n");
    EXPECT_EQ(input.errorPrompt(), "Value <0> refused");
    // An empty text clears the error that was kept.
    input.attachErrorPrompt({});
    EXPECT_EQ(input.errorPrompt(), "");
}

TEST(PromptText, TakesNoKeysAndIsNeverLocked)
{
    CLuPromptInput input;
    // Even a digit with its text is refused, because the prompt only displays; accepting it
    // succeeds without any value.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
    EXPECT_FALSE(input.validateInputBoxKey(&key, Qt::Key_5));
    EXPECT_EQ(input.accept(), CLuInputBase::kAnswered);
    EXPECT_FALSE(input.isLockedStrictly());
}

// The prompt at the cursor, in a document with dynamic input

class Prompt : public WorkbenchTest {
protected:
    // Prepares the screen before any request: the variables come first, because the first update
    // makes the inputs under the settings that hold then.
    Prompt()
    {
        odSetVar(OdVar::DYNMODE, 3);
        odSetVar(OdVar::DYNPROMPT, 1);
        view.resize(900, 600);
        view.move(0, 0);
        // The prompt box is a child of this view, and Qt reports a child as visible only while its
        // parents are shown, so without this the visibility checks would fail.
        view.show();
        document->SetViewWidget(&view);
        document->GetViewManager()->SetSize(view.size());
        QApplication::setActiveWindow(&view);
        // The inputs are made by the first update, before any request.
        type(hoverAt({0, 0}));
    }

    CLuDynamicInputTracker& tracker() const { return *CLuDynamicInputTracker::GetTracker(document); }
    CLuPromptInput* input() const { return tracker().promptInput(); }
    // Gives null while there is no prompt input or it has no boxes, which is why tests assert the
    // result before they use it.
    CLuCustomInputBox* box() const
    {
        return input() && !input()->inputBoxes().empty() ? input()->inputBoxes().front() : nullptr;
    }

    /// Asks for a point with the keywords Undo and Close, and does the steps meanwhile.
    template <class... Steps>
    int askPointOrKeyword(const CLuString& prompt, Steps... steps)
    {
        // The steps run while GetPoint waits, and the result of the request comes back through
        // ask. A step that answers or cancels therefore decides the value returned here.
        return ask(
            [&] {
                io()->SetKeywords(0, {"Undo", "Close"});
                OdGePoint3d point;
                const int result = io()->GetPoint(prompt, nullptr, nullptr, &point);
                // Read as soon as GetPoint returns and kept in the member, so that a test can look
                // at it after the request has ended.
                keyword = io()->GetEnteredKeyword();
                return result;
            },
            steps...);
    }

    QString boxText() const { return box()->toPlainText(); }

    /// Moves the mouse there, as the system's cursor too, which dynamic input follows.
    UserStep hoverAt(const TestPoint& point)
    {
        // The step runs later, when the braces at the call are long gone, so the lambda holds its
        // own copy of the point and of the prepared move.
        const UserStep move = moveTo(point);
        return [this, move, point] {
            // The system cursor goes first, so that the update caused by the move already finds it
            // at the new place.
            QCursor::setPos(view.mapToGlobal(pixelOf(point).toPoint()));
            move();
        };
    }

    /// Runs the check while a keyword request with Undo and Close waits.
    void whileKeywordsAreAsked(const std::function<void()>& check)
    {
        // The mouse is moved before the check, so the boxes have been updated for this request
        // when the check looks at them. The result of the request is dropped.
        ask(
            [&] {
                io()->SetKeywords(0, {"Undo", "Close"});
                CLuString chosen;
                return io()->GetKeyword("Choose", {}, &chosen);
            },
            hoverAt({1, 1}), check);
    }

    // Writes null over the two colours that a test may have set in the shared preferences. Doing
    // it here covers a test that a failed assertion ends early, too.
    ~Prompt() override
    {
        for (const char* key : {CLuDynPreferences::kBackgroundColor, CLuDynPreferences::kTextColor})
            GetLuSystemServices()->GetPreferences()->Write(CLuDynPreferences::kGroup, key, nullptr);
    }

    QWidget view;
    CLuString keyword;
};

TEST_F(Prompt, StandsBesideTheCursorWithoutItsKeywordListWhichItsMenuOffers)
{
    const QPoint cursor = pixelOf({2, 3}).toPoint();
    askPointOrKeyword("Specify next point", hoverAt({2, 3}), [&] {
        ASSERT_NE(box(), nullptr);
        EXPECT_TRUE(box()->isVisible());
        EXPECT_EQ(boxText(), "Specify next point  ");
        // The box stands 30 pixels to the right of the cursor and 10 below it, in the coordinates
        // of the view.
        EXPECT_EQ(box()->pos(), cursor + QPoint(30, 10));
        // The order matters as well: Undo before Close is the order in which the request set them,
        // not the alphabetical one.
        EXPECT_THAT(box()->getKeywordMap(), ElementsAre(Pair("Undo", "Undo"), Pair("Close", "Close")));
        EXPECT_TRUE(box()->keywordButton()->isVisible());
        // Showing the prompt must not take the keyboard away from the boxes that are typed into,
        // so it neither has the focus nor accepts it.
        EXPECT_FALSE(box()->hasFocus());
        EXPECT_EQ(box()->focusPolicy(), Qt::NoFocus);

        // Off the drawing area it goes.
        document->GetInputContext()->ProcessLeave();
        EXPECT_FALSE(box()->isVisible());
    });
}

// Typing begins where a click would have gone: a snap takes the prompt, and the pointer boxes with it, beside the point
// that it snapped to, and there they stay while the typing lasts.
TEST_F(Prompt, TypingTakesItBesideThePointThatASnapTookAndItStaysThere)
{
    const QPoint cursor = pixelOf({2, 3}).toPoint();
    const QPoint snapped = pixelOf({4, 1}).toPoint();
    QPoint pointerBoxBefore;
    // Looks the first pointer box up anew at each use instead of keeping a pointer to it across
    // the steps.
    const auto pointerBox = [this] { return tracker().pointerInput()->boxes().front(); };
    askPointOrKeyword(
        "Specify next point", hoverAt({2, 3}),
        [&] {
            ASSERT_NE(box(), nullptr);
            // Pins the starting place at the cursor, so that the later position can only come from
            // the typing.
            ASSERT_EQ(box()->pos(), cursor + QPoint(30, 10));
            ASSERT_TRUE(tracker().pointerInput() && !tracker().pointerInput()->boxes().empty());
            pointerBoxBefore = pointerBox()->pos();
            // The snap is put straight into the input point manager: an endpoint at (4, 1), while
            // the mouse still hovers at (2, 3).
            document->GetInputContext()->GetInputPointManager()->SetOsnapPoint(
                CLuOsnapPoint(OdDb::kOsModeEnd, OdGePoint3d(4, 1, 0), {}));
            // The first digit turns the box to Typed, and that is the moment when the boxes move
            // to the snapped point.
            QTest::keyClick(pointerBox(), Qt::Key_5);
            ASSERT_EQ(pointerBox()->state(), LuDynamicInputValues::Typed);
            EXPECT_EQ(box()->pos(), snapped + QPoint(30, 10));
            // The pointer box keeps its own offset and moves by the same distance as the prompt,
            // the way from the cursor's pixel to the snapped one.
            EXPECT_EQ(pointerBox()->pos(), pointerBoxBefore + snapped - cursor);
        },
        hoverAt({1, 1}),
        [&] {
            // The mouse has gone to (1, 1) by now, so a box that still followed it would stand
            // beside that point instead.
            EXPECT_EQ(box()->pos(), snapped + QPoint(30, 10)) << "while the typing lasts";
            EXPECT_EQ(pointerBox()->pos(), pointerBoxBefore + snapped - cursor);
        });
}

TEST_F(Prompt, ShowsNothingWithDynPromptOff)
{
    odSetVar(OdVar::DYNPROMPT, 0);
    // The inputs were made while the variable was still on, so a box may exist; it passes if it is
    // missing or hidden.
    askPointOrKeyword("Specify next point", hoverAt({2, 3}), [&] { EXPECT_TRUE(!box() || !box()->isVisible()); });
}

TEST_F(Prompt, ADefaultThatIsNoKeywordComesFirstAndAStarNever)
{
    // "5" names no keyword and leads the list. "close" matches Close whatever its case and so is
    // not listed a second time, and "*" is left out.
    const struct {
        const char* defaultText;
        KeywordMap expected;
    } cases[] = {
        {"5", {{"5", "5"}, {"Undo", "Undo"}, {"Close", "Close"}}},
        {"close", {{"Undo", "Undo"}, {"Close", "Close"}}},
        {"*", {{"Undo", "Undo"}, {"Close", "Close"}}},
    };
    for (const auto& row : cases) {
        // The lambdas below capture these variables, which C++17 does not allow for the names of a
        // structured binding.
        const char* defaultText = row.defaultText;
        const KeywordMap& expected = row.expected;
        ask(
            [&] {
                io()->SetKeywords(0, {"Undo", "Close"});
                CLuString answer;
                // The default is passed twice: once inside the formatted prompt, which is the text
                // the box gets to see, and once as the value for an empty answer.
                return io()->GetString(false, io()->FormatPromptWithDefault("Name", defaultText), defaultText, &answer);
            },
            hoverAt({1, 1}),
            [&] {
                ASSERT_NE(box(), nullptr);
                EXPECT_EQ(box()->getKeywordMap(), expected) << defaultText;
            });
    }
}

TEST_F(Prompt, APromptWithoutKeywordsHasNoButtonAndIsNarrowerThanItsText)
{
    ask(
        [&] {
            double distance = 0;
            return io()->GetDist("Specify distance", nullptr, nullptr, &distance);
        },
        hoverAt({1, 1}),
        [&] {
            ASSERT_NE(box(), nullptr);
            EXPECT_TRUE(box()->getKeywordMap().empty());
            // Asks whether the button would show if the box did, so that a box hidden for some
            // other reason cannot make this pass.
            EXPECT_FALSE(box()->keywordButton()->isVisibleTo(box()));
            box()->resizeControl();
            // The qualified call means the text of the box, not the drawing. A text 120.6 pixels
            // wide gives a box of 119: cut to 120, less one.
            EXPECT_EQ(box()->width(), int(box()->QTextEdit::document()->size().width()) - 1);
        });
    askPointOrKeyword("Specify next point", hoverAt({2, 3}), [&] {
        box()->resizeControl();
        // With keywords the box is 18 pixels wider than its text, which leaves room for the
        // button: 120.6 gives 138.
        EXPECT_EQ(box()->width(), int(box()->QTextEdit::document()->size().width() + 18));
    });
}

TEST_F(Prompt, PickingAKeywordInItsMenuAnswersTheRequest)
{
    const int result = askPointOrKeyword("Specify next point", hoverAt({2, 3}), [&] {
        ASSERT_NE(box(), nullptr);
        box()->updateMenu({});
        const QList<QAction*> items = box()->keywordMenu()->actions();
        // A separator follows each keyword, so two keywords make four actions, and Close is the
        // third of them.
        ASSERT_EQ(items.size(), 4);
        EXPECT_TRUE(items[1]->isSeparator());
        EXPECT_EQ(items[2]->text(), "Close");
        // Triggering the action is enough to answer the waiting GetPoint; the menu need not be
        // open.
        items[2]->trigger();
    });
    EXPECT_EQ(result, LuResult::kKeyword);
    // The keyword comes back with an underscore in front, although the menu shows it without one.
    EXPECT_EQ(keyword, "_Close");
}

// A keyword request may show as its default a text that names no keyword, as the save does with the format of the
// last file: there the default in the list is what Enter on the command line gives, the request's own default.
TEST_F(Prompt, TheDefaultInTheMenuThatNamesNoKeywordAnswersAsEnterOnTheCommandLine)
{
    // Runs one keyword request with the given steps and returns its result together with the
    // keyword. The "?" set beforehand would show up if the request left the variable alone.
    const auto askFormat = [&](auto... steps) {
        CLuString chosen = "?";
        const int result = ask(
            [&] {
                // R32 and DXF are keywords one by one, but the shown default "R32 DXF" is neither
                // of them. Sending that text as the answer would be refused, so the menu has to
                // answer with the request's own default, DXF.
                io()->SetKeywords(0, {"R27", "R32", "DXF"});
                return io()->GetKeyword(io()->FormatKeywordPrompt("R32 DXF"), "DXF", &chosen);
            },
            hoverAt({1, 1}), steps...);
        return std::pair{result, chosen};
    };
    // The empty step is Enter on an empty command line. Its answer is the measure for the three
    // ways through the menu below.
    const auto byEnter = askFormat("");
    ASSERT_EQ(byEnter, std::pair(int(LuResult::kNormal), CLuString("_DXF")));

    // Makes a step that opens the list and does something inside it. The function is captured by
    // value, because the step runs after this call has returned.
    const auto openMenu = [&](const std::function<void(QMenu&)>& inMenu) {
        return [&, inMenu] {
            ASSERT_NE(box(), nullptr);
            box()->updateMenu(tracker().defaultvalue());
            QMenu* menu = box()->keywordMenu();
            // Must be queued before the list opens: showKeywordList returns only when the menu has
            // closed, and the timer fires in the event loop that runs meanwhile.
            QTimer::singleShot(0, [menu, inMenu] { inMenu(*menu); });
            tracker().showKeywordList(true);
        };
    };
    const struct {
        const char* name;
        std::function<void(QMenu&)> inMenu;
    } ways[] = {
        {"Return", [](QMenu& menu) { pressKey(menu, Qt::Key_Return); }},
        {"Space", [](QMenu& menu) { pressKey(menu, Qt::Key_Space); }},
        {"the item picked",
         [](QMenu& menu) {
             ASSERT_NE(menu.activeAction(), nullptr);
             EXPECT_EQ(menu.activeAction()->text(), "R32 DXF") << "the default is first and checked";
             menu.activeAction()->trigger();
             // Triggering an action from code does not close the menu, so it is hidden here to let
             // showKeywordList return.
             menu.hide();
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // If the menu did not answer, the "^C" would end the request, and the comparison would
        // fail instead of the test waiting on.
        EXPECT_EQ(askFormat(openMenu(way.inMenu), "^C"), byEnter);
        EXPECT_THAT(history(), Not(HasSubstr("Invalid option keyword.")));
    }

    // The save itself: Return in the list takes the offered R32 DXF, then the default precision, then the name.
    const QTemporaryDir folder;
    // The index is static and so outlives a test. It is set to -1 before the save, so that no
    // earlier format decides the default, and again on leaving, even after a failure.
    const auto forget = qScopeGuard([] { CLuFileSettings::SetSaveAsFormatIndex(-1); });
    CLuFileSettings::SetSaveAsFormatIndex(-1);
    type("SAVEAS", openMenu([](QMenu& menu) { pressKey(menu, Qt::Key_Return); }), "", folder.filePath("offered"));
    // The name was typed without an extension, so the ".dxf" shows which format the menu's answer
    // chose.
    EXPECT_TRUE(QFile::exists(folder.filePath("offered.dxf"))) << history();
    EXPECT_THAT(history(), Not(HasSubstr("Invalid option keyword.")));
}

// The prompt is only read: a click on it picks the point under it, as if it were not there.
TEST_F(Prompt, AClickOnThePromptIsTheDrawings)
{
    // The view hands its mouse to the drawing, as the host's does.
    struct Drawing : QObject {
        explicit Drawing(CLuInputContext& input) : input(input) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Only presses, releases and moves are taken; other events, such as painting, go on to
            // the view as usual. These three types are also what makes the cast to QMouseEvent
            // below valid.
            if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease &&
                event->type() != QEvent::MouseMove)
                return false;
            input.ProcessMouseEvent(*static_cast<QMouseEvent*>(event));
            return true;
        }
        CLuInputContext& input;
    } drawing(*document->GetInputContext());
    // The filter sits on the view and not on the box, so the click reaches the drawing only if the
    // box lets it through to its parent.
    view.installEventFilter(&drawing);

    OdGePoint3d picked;
    QPoint clicked;
    const int result =
        ask([&] { return io()->GetPoint("Specify next point", nullptr, nullptr, &picked); }, hoverAt({1, 1}),
            [&] {
                ASSERT_NE(box(), nullptr);
                ASSERT_TRUE(box()->isVisible());
                // Worked out before the click, which answers the request and may move or hide the
                // box.
                clicked = box()->viewport()->mapTo(&view, QPoint(2, 2));
                QTest::mouseClick(box()->viewport(), Qt::LeftButton, {}, {2, 2});
            });
    EXPECT_EQ(result, LuResult::kNormal);
    // The point picked must be the world point under the clicked pixel, within a hundredth of a
    // unit.
    EXPECT_THAT(picked, IsNear(document->GetActiveView()->ScreenToWorld(QPointF(clicked)), 0.01));
}

TEST_F(Prompt, EscapeInTheMenuCancelsAKeywordRequest)
{
    const int result = ask(
        [&] {
            io()->SetKeywords(0, {"Undo", "Close"});
            CLuString chosen;
            return io()->GetKeyword("Choose", {}, &chosen);
        },
        hoverAt({1, 1}),
        [&] {
            ASSERT_NE(box(), nullptr);
            // The key goes straight to the menu without opening it, so nothing blocks here and no
            // timer is needed.
            pressKey(*box()->keywordMenu(), Qt::Key_Escape);
        });
    EXPECT_EQ(result, LuResult::kCancel);
}

TEST_F(Prompt, TheMenuChecksWhatIsTypedAndMovesTheCheckWithTheArrows)
{
    askPointOrKeyword("Specify next point", hoverAt({2, 3}), [&] {
        ASSERT_NE(box(), nullptr);
        CLuCustomMenu& menu = *box()->keywordMenu();
        // Fills the menu before its actions are kept below; Undo is then item 0 and Close item 2,
        // with a separator between them.
        menu.updateMenu({});
        const QList<QAction*> items = menu.actions();
        const QAction* undo = items[0];
        const QAction* close = items[2];

        // The beginning of a keyword is enough and its case does not matter: "c" checks Close. A
        // text that fits no keyword takes the check away instead of leaving the old one.
        menu.updateMenuForString("c");
        EXPECT_TRUE(close->isChecked());
        EXPECT_FALSE(undo->isChecked());
        menu.updateMenuForString("x");
        EXPECT_FALSE(close->isChecked() || undo->isChecked());

        // Without an active item, Down goes round.
        const auto down = [&] { pressKey(menu, Qt::Key_Down); };
        // With no active item the next one is counted from the checked item: none gives Undo, Undo
        // gives Close, and Close goes round to Undo. The active item is cleared each time, since a
        // key press sets it again.
        menu.setActiveAction(nullptr);
        down();
        EXPECT_TRUE(undo->isChecked());
        menu.setActiveAction(nullptr);
        down();
        EXPECT_TRUE(close->isChecked());
        menu.setActiveAction(nullptr);
        down();
        EXPECT_TRUE(undo->isChecked());
        EXPECT_FALSE(close->isChecked());
        // With one, the last stays checked.
        down();
        // The first Down went from Undo to Close; this second one finds no further item and stays
        // there instead of going round.
        down();
        EXPECT_TRUE(close->isChecked());
        EXPECT_EQ(menu.activeAction(), close);
        EXPECT_FALSE(undo->isChecked());
    });
}

TEST_F(Prompt, DownOnTheEmptyCommandLineOpensTheKeywordMenu)
{
    workbench::CommandInput line;
    bool opened = false;
    askPointOrKeyword("Specify next point", hoverAt({2, 3}), [&] {
        ASSERT_NE(box(), nullptr);
        box()->updateMenu({});
        // The key click below does not return while the menu is open, so this both notes that it
        // opened and closes it again.
        QTimer::singleShot(0, [&] {
            opened = box()->isMenuVisible();
            box()->hideMenu();
        });
        QTest::keyClick(&line, Qt::Key_Down);
    });
    EXPECT_TRUE(opened);
}

TEST_F(Prompt, TheCommandLineHandsTypedValuesToThePointerBoxesWhileTheyShow)
{
    workbench::CommandInput line;
    const auto typeFive = [&] {
        QTest::keyClick(&line, Qt::Key_5, Qt::NoModifier);
        return line.text();
    };
    askPointOrKeyword("Specify next point", hoverAt({2, 3}), [&] {
        // The line stays empty because the digit went on to the pointer box, whose text is then
        // "5".
        EXPECT_EQ(typeFive(), "");
        ASSERT_NE(tracker().pointerInput(), nullptr);
        EXPECT_EQ(tracker().pointerInput()->GetText(), "5");
    });
    // Starts the second half with an empty line, so that the "5" expected there is the one typed
    // there.
    line.clear();
    // Without pointer input the line keeps what is typed.
    odSetVar(OdVar::DYNMODE, 2);
    // The tracker already has its inputs from the earlier update, so it is told to take over the
    // changed variable.
    tracker().updateSystemVariables(document.get());
    askPointOrKeyword("Specify next point", hoverAt({2, 3}), [&] { EXPECT_EQ(typeFive(), "5"); });
}

TEST_F(Prompt, ReturnInTheOpenMenuAnswersWithTheCheckedKeywordAndUpFromTheFirstClosesIt)
{
    bool closedByUp = false;
    const int result = askPointOrKeyword("Specify next point", hoverAt({2, 3}), [&] {
        ASSERT_NE(box(), nullptr);
        box()->updateMenu({});
        QWidget* menu = box()->keywordMenu();
        // First opening: Up with nothing below the first item to come from closes the menu and
        // leaves the request waiting.
        QTimer::singleShot(0, [&, menu] {
            pressKey(*menu, Qt::Key_Up);
            closedByUp = !box()->isMenuVisible();
        });
        tracker().showKeywordList(true);
        // Second opening, with a timer of its own: Down goes to Undo, Down again to Close, and
        // Return answers with it.
        QTimer::singleShot(0, [&, menu] {
            pressKey(*menu, Qt::Key_Down);
            pressKey(*menu, Qt::Key_Down);
            pressKey(*menu, Qt::Key_Return);
        });
        tracker().showKeywordList(true);
        // Reached only after the menu has closed, which Return must have done by itself, as
        // nothing here hides it.
        EXPECT_FALSE(box()->isMenuVisible());
    });
    EXPECT_TRUE(closedByUp);
    EXPECT_EQ(result, LuResult::kKeyword);
    EXPECT_EQ(keyword, "_Close");
}

// While a keyword is being typed, the arrows leave the menu for the pointer boxes.
TEST_F(Prompt, UpWhileAKeywordIsTypedClosesTheMenuForThePointerBoxes)
{
    bool shownBefore = false;
    bool hiddenAfter = false;
    askPointOrKeyword("Specify next point", hoverAt({2, 3}), [&] {
        ASSERT_NE(box(), nullptr);
        box()->updateMenu({});
        QWidget* menu = box()->keywordMenu();
        QTimer::singleShot(0, [&, menu] {
            shownBefore = box()->isMenuVisible();
            // Marks "C" as a keyword being typed while the menu is open, which changes what Up
            // means to it.
            tracker().SetSwitchToKeywordInput(true, "C");
            pressKey(*menu, Qt::Key_Up);
            hiddenAfter = !box()->isMenuVisible();
            // Closes the menu even if Up failed to, as showKeywordList would otherwise never
            // return; the result has been noted just before.
            box()->hideMenu();
        });
        tracker().showKeywordList(true);
        // Closing the menu is half of it: the tracker must also have switched to the pointer
        // boxes, where the arrows now belong.
        EXPECT_TRUE(tracker().GetSwitchToPointerInput());
        tracker().SetSwitchToKeywordInput(false);
    });
    EXPECT_TRUE(shownBefore);
    EXPECT_TRUE(hiddenAfter);
}

TEST_F(Prompt, ReturnWhileAKeywordIsTypedInTheOpenMenuAnswersWithIt)
{
    const int result = askPointOrKeyword("Specify next point", hoverAt({2, 3}), [&] {
        ASSERT_NE(box(), nullptr);
        box()->updateMenu({});
        QWidget* menu = box()->keywordMenu();
        QTimer::singleShot(0, [&, menu] {
            // No arrow is pressed, so the answer can only come from the typed "C", which stands
            // for Close.
            tracker().SetSwitchToKeywordInput(true, "C");
            pressKey(*menu, Qt::Key_Return);
            box()->hideMenu();
        });
        tracker().showKeywordList(true);
    });
    EXPECT_EQ(result, LuResult::kKeyword);
    EXPECT_EQ(keyword, "_Close");
}

TEST_F(Prompt, TheMenuOpensWithTheKeywordsOfTheRequestThatWaitsNow)
{
    // Opens the list and collects its texts without the separators. Unlike other tests it does not
    // call updateMenu first, because opening has to bring in the keywords of the current request
    // by itself.
    const auto shownWhenOpened = [&] {
        QStringList shown;
        QTimer::singleShot(0, [&] {
            for (const QAction* item : box()->keywordMenu()->actions()) {
                if (!item->isSeparator())
                    shown.push_back(item->text());
            }
            box()->hideMenu();
        });
        // The texts are gathered while this call blocks, so the list is complete when it is
        // returned.
        tracker().showKeywordList(true);
        return shown;
    };
    askPointOrKeyword("Specify next point", hoverAt({2, 3}), [&] {
        ASSERT_NE(box(), nullptr);
        EXPECT_EQ(shownWhenOpened(), QStringList({"Undo", "Close"}));
    });
    ask(
        [&] {
            // A second request with other keywords: a menu that kept its old actions would still
            // offer Undo and Close.
            io()->SetKeywords(0, {"Fit", "Spline"});
            OdGePoint3d point;
            return io()->GetPoint("Specify vertex", nullptr, nullptr, &point);
        },
        hoverAt({3, 3}),
        [&] {
            EXPECT_EQ(shownWhenOpened(), QStringList({"Fit", "Spline"}));
        });
}

TEST_F(Prompt, AnErrorStandsAboveThePromptAndAnotherTrackersPromptReplacesIt)
{
    askPointOrKeyword("Specify next point", hoverAt({2, 3}), [&] {
        ASSERT_NE(box(), nullptr);
        // What follows the closing guillemet is dropped, and the rest stands on a line of its own
        // above the prompt.
        tracker().setErrorPrompt("Point or option keyword required.&raquo; Try again");
        EXPECT_EQ(boxText(), "Point or option keyword required.\nSpecify next point  ");
        QTextCursor error(box()->QTextEdit::document());
        // A text cursor reports the format of the character before it, so it must step past the
        // first letter to read the format of the error.
        error.movePosition(QTextCursor::NextCharacter);
        EXPECT_TRUE(error.charFormat().fontItalic());
        EXPECT_EQ(error.charFormat().fontWeight(), QFont::Bold);

        // The error is cleared first, so that the text compared below is the prompt alone.
        tracker().setErrorPrompt({});
        // Replaces the prompt while the same request goes on waiting. The new text also sets the
        // default, 5, taken from between its brackets.
        tracker().updatePrompt("Specify other corner &lt;5&gt;");
        EXPECT_EQ(boxText(), "Specify other corner <5> ");
        EXPECT_EQ(tracker().defaultvalue(), "5");
        CLuString shown;
        ASSERT_TRUE(tracker().getPromptString(shown));
        EXPECT_EQ(shown, "Specify other corner <5>");
    });
}

TEST_F(Prompt, ItsOpacityFollowsTheBoxesTransparencyButStaysAtLeastSixtyPercent)
{
    // The transparency works as a factor for the opacity: 0.8 gives 80 percent, while 0.5 would
    // give 50 and is raised to 60. With DYNMODE 0 the factor is ignored and the prompt is opaque.
    const struct {
        int dynMode;
        double transparency;
        int opacity;
    } cases[] = {{1, 0.8, 80}, {1, 0.5, 60}, {3, 1.0, 100}, {0, 0.5, 100}};
    for (const auto& [dynMode, transparency, opacity] : cases) {
        odSetVar(OdVar::DYNMODE, dynMode);
        EXPECT_EQ(CLuCustomInputBox::promptOpacity(transparency), opacity) << dynMode << " " << transparency;
    }
}

TEST_F(Prompt, TextInTheBackgroundsColourIsDrawnInItsComplement)
{
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    // The colour is stored with red in its lowest byte: 0x302010 is red 16, green 32, blue 48.
    // Text and background are equal, so the text takes the complement, 255 less each part: 239,
    // 223, 207, which is #efdfcf.
    for (const char* key : {CLuDynPreferences::kBackgroundColor, CLuDynPreferences::kTextColor})
        preferences.Write(CLuDynPreferences::kGroup, key, OdResBuf::newRb(OdResBuf::kRtInt32, 0x00302010));
    // The tracker has to read the preferences again before the box is made, since the box builds
    // its style from them.
    tracker().updatePreferences();
    CLuCustomInputBox made(document.get(), input(), LuDynamicInputValues::PromptText, LuDynamicInputValues::Prompt);
    EXPECT_TRUE(made.styleSheet().startsWith("QTextEdit { color: #efdfcf; background-color: rgba(16,32,48,"))
        << made.styleSheet().toStdString();
    EXPECT_EQ(made.parentWidget(), &view);
}

TEST_F(Prompt, TheBoxAndItsMenuWriteInTheFontOfDynamicInput)
{
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    preferences.Write(CLuDynPreferences::kGroup, CLuDynPreferences::kFontFamily,
                      OdResBuf::newRb(OdResBuf::kRtString, OdString("DejaVu Serif")));
    // The size is a whole number of points, which both the box and its menu have to report below.
    preferences.Write(CLuDynPreferences::kGroup, CLuDynPreferences::kFontSize, OdResBuf::newRb(OdResBuf::kRtInt32, 15));
    tracker().updatePreferences();
    CLuCustomInputBox made(document.get(), input(), LuDynamicInputValues::PromptText, LuDynamicInputValues::Prompt);
    made.keywordMenu()->updatePreferences();
    for (const QWidget* shown : {static_cast<const QWidget*>(&made), static_cast<const QWidget*>(made.keywordMenu())}) {
        EXPECT_EQ(shown->font().family(), "DejaVu Serif");
        EXPECT_EQ(shown->font().pointSize(), 15);
    }
    // The fixture puts back only the colours, so the font is reset here. The checks above do not
    // end the test when they fail, so this line is reached.
    for (const char* key : {CLuDynPreferences::kFontFamily, CLuDynPreferences::kFontSize})
        preferences.Write(CLuDynPreferences::kGroup, key, nullptr);
}

TEST_F(Prompt, TheMenuOfTheDarkThemeIsTranslucentLikeTheBoxes)
{
    GetLuSystemServices()->SetDarkTheme(true);
    // With DYNMODE 0 the prompt would be opaque whatever its transparency, so pointer input is
    // turned on for the translucent style.
    odSetVar(OdVar::DYNMODE, 1);
    CLuCustomInputBox made(document.get(), input(), LuDynamicInputValues::PromptText, LuDynamicInputValues::Prompt);
    made.keywordMenu()->updatePreferences();
    const QString style = made.keywordMenu()->styleSheet();
    // The expected share is worked out from the tracker's own transparency, so the check holds for
    // any setting of it.
    const QString opacity = QString::number(CLuCustomInputBox::promptOpacity(tracker().getControlTransparency()));
    EXPECT_TRUE(style.startsWith("QMenu { background-color: rgba(")) << style.toStdString();
    EXPECT_TRUE(style.contains("," + opacity + "%); margin: 2px; }")) << style.toStdString();
    // The theme belongs to the shared services, so it is set back here. The same menu then has to
    // drop its translucent style for plain white.
    GetLuSystemServices()->SetDarkTheme(false);
    made.keywordMenu()->updatePreferences();
    EXPECT_TRUE(made.keywordMenu()->styleSheet().startsWith("QMenu { background-color: white;"));
}

// Keys and typed texts that the tracker routes

using TrackerKeys = Prompt;

TEST_F(TrackerKeys, KnowsEveryOverrideInTheUsersLanguageAndAsTyped)
{
    const std::vector<esnapNameStruct>& snaps = tracker().osnapSettings();
    // The list holds 29 overrides twice: first in the user's language, then in the form typed in
    // English, in the same order. An override at index 7 thus has its counterpart at 29 + 7 = 36.
    // The size is asserted before any index is used.
    ASSERT_EQ(snaps.size(), 58u);
    EXPECT_EQ(snaps[7].abbreviation, "GCE");
    EXPECT_EQ(snaps[29 + 7].abbreviation, "GCEN");
    EXPECT_EQ(snaps[29 + 13].name, "APPARENT INTERSECTION");
    EXPECT_EQ(snaps.back().name, ".XYZ");
}

TEST_F(TrackerKeys, OverridesPassAsSnapTipsAndOnlyWholeOnesAsKeywords)
{
    // A snap tip may be a beginning such as "endp" or "apparent", but "en" is too short. As
    // keywords only the full name or the abbreviation passes. Line breaks around the text are
    // forgiven for tips alone, and the point filters need their dot.
    const struct {
        const char* typed;
        bool snapTip;
        bool keyword;
    } cases[] = {
        {"end", true, true},       {"End", true, true},  {"ENDPOINT", true, true}, {"endp", true, false},
        {"gcen", true, true},      {"gce", true, true},  {"\nmid\n", true, false}, {"en", false, false},
        {"'zoom", true, false},    {".xyz", true, true}, {"xyz", false, false},    {"", false, false},
        {"apparent", true, false},
    };
    for (const auto& [typed, snapTip, keyword] : cases) {
        EXPECT_EQ(tracker().isValidOsnapTip(typed), snapTip) << typed;
        EXPECT_EQ(tracker().isValidKeyword(typed), keyword) << typed;
    }
}

TEST_F(TrackerKeys, TheRequestsKeywordsPassWithOrWithoutTheirUnderscore)
{
    whileKeywordsAreAsked([&] {
        // A keyword must be complete, whatever its case, so "Und" fails here although it begins
        // one, and an underscore alone names nothing.
        for (const char* typed : {"Undo", "_Undo", "close", "_CLOSE"})
            EXPECT_TRUE(tracker().isValidKeyword(typed)) << typed;
        for (const char* typed : {"Redo", "Und", "_"})
            EXPECT_FALSE(tracker().isValidKeyword(typed)) << typed;

        // Here a beginning is enough, and the whole keyword passes as well. An empty text does
        // not, nor does "Closed", which is longer than the keyword it resembles.
        for (const char* typed : {"U", "u", "Cl", "close"})
            EXPECT_TRUE(tracker().isValidAbbreviations(typed)) << typed;
        for (const char* typed : {"X", "", "Closed"})
            EXPECT_FALSE(tracker().isValidAbbreviations(typed)) << typed;
    });
    // Without a request there is nothing to abbreviate.
    EXPECT_FALSE(tracker().isValidAbbreviations("U"));
    EXPECT_FALSE(tracker().isValidKeyword("Undo"));
}

TEST_F(TrackerKeys, AnApostropheOrAnExpressionPassesAndKeepsTheBoxesForAfterwards)
{
    for (const char* typed : {"'", "!", "("})
        EXPECT_TRUE(tracker().isValidKeyword(typed)) << typed;
    // Only the mark by itself passes as a keyword; with a command name after it the text is
    // refused here, though it passes as a snap tip.
    EXPECT_FALSE(tracker().isValidKeyword("'zoom"));

    ask(
        [&] {
            OdGePoint3d point;
            return io()->GetPoint("Specify point", nullptr, nullptr, &point);
        },
        hoverAt({1, 1}),
        [&] {
            CLuPointerInput* pointer = tracker().pointerInput();
            ASSERT_TRUE(pointer && !pointer->boxes().empty());
            // Cleared first, so that the flag found set below must come from the bracket.
            tracker().m_bStateSaved = false;
            EXPECT_TRUE(tracker().isValidKeyword("("));
            EXPECT_TRUE(tracker().m_bStateSaved) << "the boxes come back after the expression";

            // A locked value would be lost to what runs in between.
            CLuDynamicInputBox* first = pointer->boxes().front();
            first->setText("3");
            // One locked box is enough to make the tracker count as strictly locked.
            first->setState(LuDynamicInputValues::Locked);
            ASSERT_TRUE(tracker().isLockedStrictly());
            for (const char* typed : {"'", "!", "("})
                EXPECT_FALSE(tracker().isValidKeyword(typed)) << typed;
            // Unlocked again, so that the refusals below come from the type of the coordinates and
            // not from the lock.
            first->setState(LuDynamicInputValues::Live);

            // In coordinates after "#", "@" or "*" an apostrophe starts no command.
            for (const int type : {CLuPointerInput::kAbsolute, CLuPointerInput::kRelative, CLuPointerInput::kWorld}) {
                pointer->setPointerType(type);
                EXPECT_FALSE(tracker().isValidOsnapTip("'zoom")) << type;
                EXPECT_FALSE(tracker().isValidKeyword("'")) << type;
                // Snap overrides are still allowed within such coordinates; only the apostrophe
                // loses its meaning.
                EXPECT_TRUE(tracker().isValidOsnapTip("end")) << type;
            }
        });
}

TEST_F(TrackerKeys, SwitchingToKeywordsLeavesPointerEntryAndRefreshingClearsAllButAnAmbiguousAnswer)
{
    tracker().SetSwitchToPointerInput(true);
    EXPECT_TRUE(tracker().GetSwitchToPointerInput());
    // Turning keyword entry on turns pointer entry off. The polar switch set below is independent
    // and leaves keyword entry on.
    tracker().SetSwitchToKeywordInput(true);
    EXPECT_TRUE(tracker().GetSwitchToKeywordInput());
    EXPECT_FALSE(tracker().GetSwitchToPointerInput());
    tracker().SetSwitchToPolarInput(true);

    // An ambiguous answer is still to be completed, so a refresh must keep the switches as they
    // are until the flag is taken back.
    tracker().SetAmbiguousResponse(true);
    tracker().refereshInput();
    EXPECT_TRUE(tracker().GetSwitchToKeywordInput());
    EXPECT_TRUE(tracker().GetSwitchToPolarInput());

    tracker().SetAmbiguousResponse(false);
    tracker().refereshInput();
    EXPECT_FALSE(tracker().GetSwitchToKeywordInput());
    EXPECT_FALSE(tracker().GetSwitchToPolarInput());
    EXPECT_EQ(tracker().GetPointerInputPrefix(), CLuPointerInput::kNoType);
}

TEST_F(TrackerKeys, KeysThatMoveOrEndTheEntryAndShortcutsAreNeverOffered)
{
    // Several of these keys carry a text, such as "a" with Control or the blank of Space, so the
    // refusal cannot rest on an empty text alone.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    } refused[] = {
        {Qt::Key_A, Qt::ControlModifier, "a"},  {Qt::Key_A, Qt::AltModifier, "a"},
        {Qt::Key_Space, Qt::NoModifier, " "},   {Qt::Key_Escape, Qt::NoModifier, "\x1b"},
        {Qt::Key_Return, Qt::NoModifier, "\r"}, {Qt::Key_Enter, Qt::NoModifier, "\r"},
        {Qt::Key_Up, Qt::NoModifier, ""},       {Qt::Key_Down, Qt::NoModifier, ""},
        {Qt::Key_F2, Qt::NoModifier, ""},       {Qt::Key_Backtab, Qt::ShiftModifier, "\t"},
    };
    ask(
        [&] {
            OdGePoint3d point;
            return io()->GetPoint("Specify point", nullptr, nullptr, &point);
        },
        hoverAt({1, 1}),
        [&] {
            for (const auto& [key, modifiers, text] : refused) {
                QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
                // False means that the tracker did not take the key for its boxes, although they
                // are showing for a point request.
                EXPECT_FALSE(tracker().processEvent(&event)) << key;
            }
        });
}

TEST_F(TrackerKeys, TheRubberLineFollowsTheCursorOnlyWhileTheBoxesTakeAPointOrAMeasure)
{
    using Type = CLuPointerInput::PointerType;
    // Typed strings, numbers and keywords say nothing about a place, so the line stays put for
    // them; points, distances and angles do follow the cursor.
    const struct {
        int pointerType;
        bool follows;
    } cases[] = {
        {Type::kString, false},  {Type::kInteger, false},    {Type::kReal, false},
        {Type::kKeyword, false}, {Type::kPoint, true},       {Type::kDistance, true},
        {Type::kAngle, true},    {Type::kOrientation, true}, {Type::kPolar, true},
    };
    ask(
        [&] {
            OdGePoint3d point;
            return io()->GetPoint("Specify point", nullptr, nullptr, &point);
        },
        hoverAt({1, 1}),
        [&] {
            for (const auto& [pointerType, follows] : cases) {
                // The type is set by hand on the boxes of a waiting point request, so that the
                // type alone differs between the rows.
                tracker().pointerInput()->setPointerType(pointerType);
                EXPECT_EQ(tracker().canUpdateRubberLinePoint(), follows) << pointerType;
            }
        });
}

TEST_F(TrackerKeys, MovingTheCursorLeavesKeywordEntryAndEscapeClearsTheSwitches)
{
    // Checks that the request has put the boxes in keyword entry, then turns the switch on. It is
    // used twice, once before the mouse move and once before Escape.
    const auto keywordEntry = [&] {
        ASSERT_NE(tracker().pointerInput(), nullptr);
        EXPECT_EQ(tracker().pointerInput()->pointerType(), CLuPointerInput::kKeyword);
        tracker().SetSwitchToKeywordInput(true);
    };
    // The order of the steps is the test: the move must clear the switch that was just set, then
    // it is set again for Escape to clear. The skip flag is raised in between to show that Escape
    // leaves it alone.
    ask(
        [&] {
            io()->SetKeywords(0, {"Undo", "Close"});
            CLuString chosen;
            return io()->GetKeyword("Choose", {}, &chosen);
        },
        hoverAt({1, 1}), keywordEntry, hoverAt({2, 2}), [&] { EXPECT_FALSE(tracker().GetSwitchToKeywordInput()); },
        keywordEntry, [&] { tracker().skipEventSlot(true); }, key(Qt::Key_Escape));
    EXPECT_FALSE(tracker().GetSwitchToKeywordInput());
    EXPECT_TRUE(tracker().m_bSkipEvent) << "only the Return that comes next is skipped";
    // Lowers the flag again, so that no later Return is swallowed.
    tracker().skipEventSlot(false);
}

/// Takes the Down keys on their way, so that they open nothing, and remembers where they went.
class DownKeys : public QObject {
public:
    // A filter on the application sees a key before its receiver does, whatever the widget. It
    // works for the lifetime of this object, so the place of its declaration decides which keys
    // are counted.
    DownKeys() { QCoreApplication::instance()->installEventFilter(this); }
    ~DownKeys() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Down)
            return false;
        receivers.push_back(receiver);
        // Stops the key here, so no menu opens and no test blocks on one.
        return true;
    }

    std::vector<QObject*> receivers;
};

TEST_F(TrackerKeys, EachClickInKeywordEntryOpensTheKeywordListAtTheFirstBox)
{
    whileKeywordsAreAsked([&] {
        CLuPointerInput* pointer = tracker().pointerInput();
        ASSERT_TRUE(pointer && !pointer->boxes().empty());
        ASSERT_EQ(pointer->pointerType(), CLuPointerInput::kKeyword);
        ASSERT_TRUE(tracker().m_bKeywordListPending);
        // Delivers the key presses that the start of the request posted, before DownKeys exists,
        // so that only those caused by the clicks are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::KeyPress);
        DownKeys downs;
        for (std::size_t click = 1; click <= 2; ++click) {
            press({1, 1})();
            // The click only posts its Down key, which reaches the filter when the queue is
            // emptied here.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::KeyPress);
            // Counts one Down for each click so far: one after the first, two after the second. A
            // list that opened only once would fail in the second round.
            ASSERT_EQ(downs.receivers.size(), click);
            EXPECT_EQ(downs.receivers.back(), static_cast<QObject*>(pointer->boxes().front()));
            EXPECT_EQ(pointer->pointerType(), CLuPointerInput::kKeyword);
            release({1, 1})();
        }
    });
}

TEST_F(TrackerKeys, AKeywordRequestBegunBehindAModalWindowOpensItsListOnlyOnceTheWindowHasGone)
{
    // Made before the request, unlike in the test above, because here the very first Down is the
    // one watched for.
    DownKeys downs;
    // A window of its own, which the test's answerer of dialogs leaves open.
    QWidget warning;
    warning.setWindowModality(Qt::ApplicationModal);
    warning.show();
    whileKeywordsAreAsked([&] {
        CLuPointerInput* pointer = tracker().pointerInput();
        ASSERT_TRUE(pointer && !pointer->boxes().empty());
        // Gives both timers and posted keys a chance to arrive, so that an empty list means the
        // key was held back and not merely still on its way.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(downs.receivers.empty()) << "the list opened over the modal window";

        // Hiding the window ends its modality, after which exactly one Down must arrive, at the
        // first box.
        warning.hide();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        ASSERT_EQ(downs.receivers.size(), 1u);
        EXPECT_EQ(downs.receivers.front(), static_cast<QObject*>(pointer->boxes().front()));
    });
}

TEST_F(TrackerKeys, ATooltipStandsAloneOrJoinsThePromptAsTooltipMergeSays)
{
    odSetVar(OdVar::TOOLTIPMERGE, 0);
    ask(
        [&] {
            OdGePoint3d point;
            return io()->GetPoint("Specify point", nullptr, nullptr, &point);
        },
        hoverAt({1, 1}),
        [&] {
            CLuPromptInput* prompt = tracker().promptInput();
            ASSERT_NE(prompt, nullptr);
            ASSERT_FALSE(prompt->inputBoxes().empty());
            CLuCustomInputBox* box = prompt->inputBoxes().front();

            // A tooltip that stands alone gives false and hides the prompt box while it lasts; an
            // empty text then takes it away.
            EXPECT_FALSE(tracker().processTooltip("Use Cmd", false));
            EXPECT_TRUE(tracker().hasToolTipInfo());
            EXPECT_FALSE(box->isVisible());
            EXPECT_FALSE(tracker().processTooltip({}, false));
            EXPECT_FALSE(tracker().hasToolTipInfo());

            // A merged tooltip gives true and becomes the last line of the prompt.
            EXPECT_TRUE(tracker().processTooltip("Use Cmd", true));
            EXPECT_TRUE(box->toPlainText().endsWith("\nUse Cmd")) << box->toPlainText().toStdString();
            EXPECT_FALSE(tracker().processTooltip({}, true)) << "no text joins the prompt";
            // The empty text has not taken the merged line away; only the next update does that.
            EXPECT_TRUE(box->toPlainText().endsWith("\nUse Cmd"));
        },
        hoverAt({2, 2}),
        [&] {
            const CLuCustomInputBox* box = tracker().promptInput()->inputBoxes().front();
            EXPECT_FALSE(box->toPlainText().contains("Use Cmd")) << "a tooltip lasts until the next update";
        });
    // With dynamic input off there is no prompt to join, so even a merged tooltip gives false.
    odSetVar(OdVar::DYNMODE, 0);
    EXPECT_FALSE(tracker().processTooltip("Use Cmd", true));
}

TEST_F(TrackerKeys, ATooltipKeepsThePointerBoxesItHidesOnceAndLeavesDraggedGripsBoxesAlone)
{
    odSetVar(OdVar::TOOLTIPMERGE, 0);
    ask(
        [&] {
            OdGePoint3d point;
            return io()->GetPoint("Specify point", nullptr, nullptr, &point);
        },
        hoverAt({1, 1}),
        [&] {
            CLuPointerInput* pointer = tracker().pointerInput();
            ASSERT_TRUE(pointer && pointer->isVisible());
            EXPECT_FALSE(tracker().processTooltip("Endpoint", false));
            ASSERT_TRUE(tracker().m_bStateSaved);
            // A copy, not a reference, since the next tooltip could overwrite the saved state that
            // it is compared with.
            const std::vector<CLuDynamicInputSettings> saved = tracker().m_savedState[pointer];
            ASSERT_FALSE(saved.empty());

            // Again at the next move, with the boxes hidden meanwhile: what was saved stays.
            EXPECT_FALSE(tracker().processTooltip("Endpoint", false));
            const std::vector<CLuDynamicInputSettings>& again = tracker().m_savedState[pointer];
            ASSERT_EQ(again.size(), saved.size());
            // Saving again at the second tooltip would record the boxes as hidden, and they would
            // stay hidden when restored. The value must still say that they were visible.
            EXPECT_EQ(again.front().visiblityBeforeFocusOut(), saved.front().visiblityBeforeFocusOut());
            EXPECT_TRUE(again.front().visiblityBeforeFocusOut());
        });

    // Takes the tooltip away and lowers the flag, so that the second request starts without state
    // from the first.
    tracker().processTooltip({}, false);
    tracker().m_bStateSaved = false;
    ask(
        [&] {
            OdGePoint3d point;
            return io()->GetPoint("Specify point", nullptr, nullptr, &point);
        },
        hoverAt({1, 1}), hoverAt({2, 1}),
        [&] {
            ASSERT_TRUE(tracker().pointerInput()->isVisible());
            // Stands for the dragging of grips. The same tooltip now saves nothing, so the flag
            // stays down.
            tracker().setInsideStretchCommand(true);
            EXPECT_FALSE(tracker().processTooltip("Endpoint", false));
            EXPECT_FALSE(tracker().m_bStateSaved);
            tracker().setInsideStretchCommand(false);
        });
}

TEST_F(TrackerKeys, ShiftedKeysAreOfferedWhateverTheirNativeModifiersButControlAndAltNever)
{
    ask(
        [&] {
            OdGePoint3d point;
            return io()->GetPoint("Specify point", nullptr, nullptr, &point);
        },
        hoverAt({1, 1}),
        [&] {
            // On X11 the native bit 0x1 is Shift, which the marks of coordinates need.
            QKeyEvent marked(QEvent::KeyPress, Qt::Key_At, Qt::ShiftModifier, 0, 0, 0x1, "@");
            EXPECT_TRUE(tracker().processEvent(&marked));
            QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, 0, 0, 0x1000020, "5");
            EXPECT_TRUE(tracker().processEvent(&digit));
            // The text is the same "5" that was just accepted, so Control alone makes the
            // difference.
            QKeyEvent control(QEvent::KeyPress, Qt::Key_5, Qt::ControlModifier, "5");
            EXPECT_FALSE(tracker().processEvent(&control));
        });
}

} // namespace
