/*
 * Exercises command-name completion: which names the handler gathers, how the popup filters,
 * orders, shows and places them, and how a command line fed with real key events takes the chosen
 * name. The handler is one shared instance, so a test either rebuilds it with destroy() and
 * create() after changing commands or the product name, or empties it and adds a known set.
 * Suggestions talks to the popup directly through displayList(), while TypedNames puts a focused
 * command input in the window and works through keys and short waits. Commands are registered on
 * the shared command stack, and the fixture takes its own group off again and puts the product
 * name back when a test ends.
 */
#include "dyninput/completion/LuAutocompleteContainer.h"
#include "dyninput/completion/LuAutocompleteHandler.h"
#include "dyninput/completion/LuAutocompleteListModel.h"
#include "dyninput/completion/LuAutocompleteOptions.h"
#include "dyninput/completion/LuAutocompleteProxyModel.h"
#include "kernel/commands/LuCommand.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMenu.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"
#include "support/workbench/WorkbenchTest.h"
#include "workbench/window/CommandInput.h"

#include <QApplication>

#include <QFont>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

using LuAutocompleteOptions::Switch;
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Not;

namespace {

// The default group is the one that the fixture's destructor removes. A test that passes another
// group has to remove that group or command itself, or the command stays registered for the tests
// that follow.
class NamedCommand : public CLuCommand {
public:
    // The base class gets the name with an underscore in front: "Lathe" is registered as "_Lathe",
    // yet the lists are expected to show it without the underscore.
    NamedCommand(const QString& name, int flags, QString group = "SUGGESTIONTEST")
        : CLuCommand("_" + name, flags), m_group(std::move(group))
    {}
    OdString groupName() const override { return m_group; }
    int Execute(CLuCommandContext*) override { return 0; }

private:
    QString m_group;
};

// Both fields must match exactly. An alias has its command in the description with a leading
// blank, as in "L" with " (LINE)", and a plain command has an empty description.
MATCHER_P2(IsItem, name, description, "")
{
    return arg.name == name && arg.description == description;
}

class Suggestions : public WorkbenchTest {
protected:
    Suggestions()
    {
        // Without a delay the tests need to give the event loop a few milliseconds at most; the
        // test of a suggestion not yet shown sets its own delay of 30.
        LuAutocompleteOptions::setSuggestionDelay(0);
        // The placement test relies on this height: a box 14 pixels high at 370 ends at 384 and
        // leaves 16 pixels below it.
        window.resize(600, 400);
        window.show();
    }

    ~Suggestions() override
    {
        // The command stack outlives the test, so a command left in it would be gathered by the
        // next handler that is built.
        odedRegCmds()->removeGroup("SUGGESTIONTEST");
        GetLuResources()->SetProductName(m_product);
    }

    static CLuAutocompleteHandler& handler() { return *CLuAutocompleteHandler::getInstance(); }

    // Copies the items out from behind the handler's pointers, so that IsItem can be applied to
    // plain values.
    std::vector<CLuAutocompleteItem> items() const
    {
        std::vector<CLuAutocompleteItem> all;
        for (const CLuAutocompleteItem* item : handler().items())
            all.push_back(*item);
        return all;
    }

    // The comparison is case-sensitive: listed("ADS") does not find an entry spelled "Ads". The
    // expected spelling is therefore part of each check.
    bool listed(const QString& name) const
    {
        return std::ranges::any_of(handler().items(), [&](const auto* item) { return item->name == name; });
    }

    /// The handler's list holds only these commands.
    CLuAutocompleteContainer& popupWith(const QStringList& names)
    {
        // Emptied first, because the handler also holds the names it gathered from the command
        // stack, and those would turn up among the expected rows.
        handler().removeItemList();
        for (const QString& name : names)
            handler().addItem(name, "_" + name, {}, CLuAutocompleteItem::kCommand);
        CLuAutocompleteContainer* popup = handler().createAutocompleteContainer(&box);
        popup->updateList();
        popup->pushWidgetInAutocomplete(&box, &box);
        return *popup;
    }

    // Reads the filter model in its sorted order, not the view, so the rows can be checked while
    // the list itself is hidden.
    QStringList rows(const CLuAutocompleteContainer& popup) const
    {
        QStringList shown;
        for (int row = 0; row < popup.filterModel()->rowCount(); ++row)
            shown << popup.filterModel()->index(row, 0).data().toString();
        return shown;
    }

    // Hands the text straight to the popup; the box's own text is not touched. The false asks for
    // a list below the box, as the placement test shows by passing its own value there.
    void typeInto(CLuAutocompleteContainer& popup, const QString& text)
    {
        popup.displayList(text, false);
        QTest::qWait(1);
    }

    // Declared before the box, which is its child. Members are destroyed in reverse order, so the
    // box leaves its parent before the window would delete its children.
    QWidget window;
    QLineEdit box{&window};

private:
    // Read while the fixture is being built, before a test body can set another name, so the
    // destructor writes back the name the test started with.
    CLuString m_product = GetLuResources()->GetProductName();
};

TEST_F(Suggestions, ListCommandsAliasesAndVariablesButNeverTheHiddenOrIgnoredOnes)
{
    // SECRET and INTERNAL differ from Shown by their flags. ETC_X, ADS and AcadInfo have flags 0
    // like Shown, so they can only be left out because of their names.
    for (const auto& [name, flags] : std::vector<std::pair<QString, int>>{
             {"ETC_X", 0}, {"ADS", 0}, {"AcadInfo", 0}, {"SECRET", 0x4000}, {"INTERNAL", 0x10000000}, {"Shown", 0}})
        odedRegCmds()->addCommand(odNew<NamedCommand>(name, flags));
    // Present at the start: listed as the command reports its names.
    CLuAutocompleteHandler::destroy();
    CLuAutocompleteHandler::create();

    EXPECT_THAT(items(), Contains(IsItem("L", " (LINE)")));
    EXPECT_THAT(items(), Contains(IsItem("Shown", "")));
    for (const char* never : {"ETC_X", "ADS", "AcadInfo", "SECRET", "INTERNAL"})
        EXPECT_FALSE(listed(never)) << never;
    // The positive checks keep the negative ones above from passing on an empty list.
    EXPECT_TRUE(listed("LINE"));
    EXPECT_TRUE(listed("LTSCALE"));
}

TEST_F(Suggestions, ListCommandsAddedLaterOnceAndInCapitals)
{
    odedRegCmds()->addCommand(odNew<NamedCommand>("Later", 0));
    // The same name in another case and another group. Both become "LATER" when added to the
    // existing list, and the second must not make a second entry.
    odedRegCmds()->addCommand(odNew<NamedCommand>("later", 0, "OTHERGROUP"));
    // Names are ignored whatever their case: had "Ads" been added, it would stand in the list as
    // "ADS", which is what the check below looks for.
    odedRegCmds()->addCommand(odNew<NamedCommand>("Ads", 0));
    odedRegCmds()->addCommand(odNew<NamedCommand>("Hidden", 0x4000));

    EXPECT_EQ(std::ranges::count_if(handler().items(), [](const auto* item) { return item->name == "LATER"; }), 1);
    EXPECT_FALSE(listed("ADS"));
    EXPECT_FALSE(listed("HIDDEN"));
    // The destructor removes SUGGESTIONTEST only.
    odedRegCmds()->removeGroup("OTHERGROUP");
}

TEST_F(Suggestions, ShowACommandAddedLaterInTheOpenListAtOnceAndAsItCallsItselfOnceTheListIsBuiltAgain)
{
    // The popup is there before the command is registered, and updateList() is not called in
    // between, so the new command has to reach the existing list without help.
    CLuAutocompleteContainer* popup = handler().createAutocompleteContainer(&box);
    odedRegCmds()->addCommand(odNew<NamedCommand>("Lathe", 0));
    typeInto(*popup, "lath");
    EXPECT_THAT(rows(*popup), ElementsAre("LATHE"));

    // The rebuilt list takes the command's own spelling. "lath" matches in either case, so a
    // leftover "LATHE" would appear as a second row.
    handler().regenerateItems();
    typeInto(*popup, "lath");
    EXPECT_THAT(rows(*popup), ElementsAre("Lathe"));
    EXPECT_EQ(std::ranges::count_if(handler().items(), [](const auto* item) { return item->name == "Lathe"; }), 1);
}

TEST_F(Suggestions, LeaveOutWhatAnEditionDoesNotOffer)
{
    GetLuResources()->SetProductName("Sarvic Pro");
    // Building the handler again makes it gather its names under the product name just set. The
    // test of the DWF commands covers the names that are filtered without a rebuild.
    CLuAutocompleteHandler::destroy();
    CLuAutocompleteHandler::create();
    EXPECT_FALSE(listed("SETVAR"));
    EXPECT_FALSE(listed("LTSCALE"));

    GetLuResources()->SetProductName("Veltrane");
    // Registered with flags 0, so its absence below comes from the edition and not from the
    // command. The same edition still lists SETVAR and LTSCALE, which the first one leaves out.
    odedRegCmds()->addCommand(odNew<NamedCommand>("DIM", 0));
    CLuAutocompleteHandler::destroy();
    CLuAutocompleteHandler::create();
    EXPECT_FALSE(listed("DIM"));
    EXPECT_TRUE(listed("SETVAR"));
    EXPECT_TRUE(listed("LTSCALE"));
}

TEST_F(Suggestions, MatchNamesThatBeginWithTheTextFirstThenThoseThatHoldIt)
{
    CLuAutocompleteContainer& popup = popupWith({"POLYLINE", "ARC", "LINE", "CLIP", "_XLINE", "LIMITS"});
    // "li" has two characters and just reaches this minimum, so names that hold the text further
    // in count too. With the minimum of 3 set below, the same text finds only LIMITS and LINE.
    LuAutocompleteOptions::setMidStringMinimumLength(2);

    typeInto(popup, "li");
    // Each group is in alphabetical order: LIMITS and LINE begin with the text, CLIP and POLYLINE
    // hold it. _XLINE holds it as well but is not offered here; the pattern with the asterisk
    // below brings it up.
    EXPECT_THAT(rows(popup), ElementsAre("LIMITS", "LINE", "CLIP", "POLYLINE"));
    typeInto(popup, "LI");
    EXPECT_THAT(rows(popup), ElementsAre("LIMITS", "LINE", "CLIP", "POLYLINE"));

    LuAutocompleteOptions::set(Switch::IncludeMidString, false);
    typeInto(popup, "li");
    EXPECT_THAT(rows(popup), ElementsAre("LIMITS", "LINE"));
    // An asterisk searches inside names even though the switch for that is off.
    typeInto(popup, "*LINE");
    EXPECT_THAT(rows(popup), ElementsAre("_XLINE", "LINE", "POLYLINE"));

    LuAutocompleteOptions::set(Switch::IncludeMidString, true);
    LuAutocompleteOptions::setMidStringMinimumLength(3);
    typeInto(popup, "li");
    EXPECT_THAT(rows(popup), ElementsAre("LIMITS", "LINE"));

    typeInto(popup, "");
    EXPECT_TRUE(rows(popup).isEmpty());
    EXPECT_FALSE(popup.listView()->isVisible());
}

TEST_F(Suggestions, ShowAnAliasWithItsCommandButOrderItByItsOwnName)
{
    handler().removeItemList();
    // The shown text is the name and the description joined, "LA" and " (LAYER)". Ordered by its
    // own name, LA comes before LASTPOINT; ordered by LAYER it would come after it.
    handler().addItem("LA", {}, " (LAYER)", CLuAutocompleteItem::kAlias);
    handler().addItem("LAYER", "_LAYER", {}, CLuAutocompleteItem::kCommand);
    handler().addItem("LASTPOINT", {}, {}, CLuAutocompleteItem::kSystemVariable);
    CLuAutocompleteContainer* popup = handler().createAutocompleteContainer(&box);
    popup->updateList();

    typeInto(*popup, "la");
    EXPECT_THAT(rows(*popup), ElementsAre("LA (LAYER)", "LASTPOINT", "LAYER"));
    // Row 2 is the command LAYER, shown bold; row 1 is the system variable LASTPOINT, shown in
    // italics.
    const QModelIndex command = popup->filterModel()->index(2, 0);
    EXPECT_TRUE(command.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(popup->filterModel()->index(1, 0).data(Qt::FontRole).value<QFont>().italic());

    // This switch takes away only the command in brackets. The alias itself stays until
    // slot_onIncludeAlias() turns aliases off, and a second call brings it back, still without the
    // brackets.
    LuAutocompleteOptions::set(Switch::ShowAliasCommands, false);
    typeInto(*popup, "la");
    EXPECT_EQ(rows(*popup).first(), "LA");

    popup->slot_onIncludeAlias();
    typeInto(*popup, "la");
    EXPECT_THAT(rows(*popup), ElementsAre("LASTPOINT", "LAYER"));
    popup->slot_onIncludeAlias();
    typeInto(*popup, "la");
    EXPECT_THAT(rows(*popup), ElementsAre("LA", "LASTPOINT", "LAYER"));
}

TEST_F(Suggestions, ShowAtMostSixRowsAndWrapAroundWithTheArrows)
{
    // Seven names, one more than the list shows at once, so the height has to stop at six rows and
    // the last row has index 6.
    CLuAutocompleteContainer& popup = popupWith({"LA", "LB", "LC", "LD", "LE", "LF", "LG"});
    typeInto(popup, "l");
    ASSERT_TRUE(popup.listView()->isVisible());
    const int row = popup.listView()->sizeHintForRow(0);
    // The frame is drawn at the top and at the bottom, hence twice its width.
    const int frame = 2 * popup.listView()->frameWidth();
    EXPECT_EQ(popup.listView()->height(), 6 * row + frame);
    EXPECT_EQ(popup.listView()->currentIndex().row(), 0);

    // sendEvent() returns after the view has handled the key, so the current row can be read at
    // once.
    const auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(popup.listView(), &event);
        return popup.listView()->currentIndex().row();
    };
    // From row 0, Up wraps to row 6 and Down wraps back to 0. Tab then goes the way of Down and
    // Backtab the way of Up.
    EXPECT_EQ(press(Qt::Key_Up), 6);
    EXPECT_EQ(press(Qt::Key_Down), 0);
    EXPECT_EQ(press(Qt::Key_Tab), 1);
    EXPECT_EQ(press(Qt::Key_Backtab), 0);

    typeInto(popup, "la");
    EXPECT_EQ(popup.listView()->height(), row + frame);
}

/// The application's window is the one that holds the box.
class WindowFrame : public CLuApplicationFrame {
public:
    // Registers itself as the main frame for as long as it lives. The destructor takes the pointer
    // back, so the services do not keep the address of a frame that is gone.
    explicit WindowFrame(QWidget* window) : m_window(window) { GetLuSystemServices()->SetMainFrame(this); }
    ~WindowFrame() override { GetLuSystemServices()->SetMainFrame(nullptr); }
    QWidget* GetMainWindow() const override { return m_window; }
    QWidget* GetFocusWidget() const override { return nullptr; }
    bool IsHistoryShown() const override { return false; }
    void ShowHistory(bool) override {}
    int GetVisibleHistoryLines() const override { return 0; }
    void SetStatusMessage(const CLuString&) override {}
    CLuString ChooseFile(const CLuString&, const CLuString&, const CLuString&, bool) override { return {}; }

private:
    QWidget* m_window;
};

TEST_F(Suggestions, OpenUnderTheBoxUnlessThereIsNoRoomThere)
{
    const WindowFrame frame(&window);
    // Room above is counted to the top of the screen.
    window.move(0, 0);
    CLuAutocompleteContainer& popup = popupWith({"LA", "LB", "LC"});
    // A box at 10 ends at 24 and has 376 pixels below it, so the list opens there even when above
    // is asked for, where there are just 10. At 370 there is no room below, so it opens above
    // without being asked. At 300 there is room above, and the wish is followed.
    struct Case {
        int boxTop;
        bool above;
        bool opensAbove;
    };
    // The window is 400 pixels high; three rows need about 60.
    for (const Case entry :
         {Case{10, false, false}, Case{370, false, true}, Case{10, true, false}, Case{300, true, true}}) {
        SCOPED_TRACE(testing::Message() << "box at " << entry.boxTop << (entry.above ? ", above" : ""));
        box.setGeometry(20, entry.boxTop, 100, 14);
        popup.displayList("l", entry.above);
        // The list's geometry is in screen coordinates, so the box's corner has to be mapped to
        // the screen before the two are compared.
        const QPoint boxBottom = box.mapToGlobal(QPoint(0, box.height()));
        const QRect list = popup.listView()->geometry();
        EXPECT_EQ(list.left(), boxBottom.x());
        if (entry.opensAbove)
            EXPECT_LT(list.bottom(), box.mapToGlobal(QPoint(0, 0)).y());
        else
            EXPECT_EQ(list.top(), boxBottom.y() + 2);
    }
}

TEST_F(Suggestions, AnEmptyTextHidesTheListAndTellsTheBoxThatNothingIsChosen)
{
    CLuAutocompleteContainer& popup = popupWith({"LINE"});
    typeInto(popup, "li");
    ASSERT_TRUE(popup.listView()->isVisible());
    // Made after the list is shown and its first row chosen, so it records only what the empty
    // text causes.
    QSignalSpy chosen(popup.listView()->selectionModel(), &QItemSelectionModel::selectionChanged);
    typeInto(popup, "");
    EXPECT_FALSE(popup.listView()->isVisible());
    ASSERT_FALSE(chosen.isEmpty());
    // The first argument of selectionChanged is what became selected. Empty means that no row was
    // chosen in place of the old one.
    EXPECT_TRUE(chosen.first().first().value<QItemSelection>().isEmpty());
}

TEST_F(Suggestions, OfferTheSwitchForVariablesOnlyInTheEditionsThatListThem)
{
    CLuAutocompleteContainer& popup = popupWith({"LINE"});
    // The menu is made anew on each call, so its entries follow the product name that is set at
    // that moment.
    const auto entries = [&] {
        popup.createMenu();
        QStringList texts;
        for (const QAction* action : popup.findChild<CLuMenu*>()->actions())
            texts << action->text();
        return texts;
    };
    EXPECT_THAT(entries(), Contains("Include System variables"));
    GetLuResources()->SetProductName("Veltrane");
    EXPECT_THAT(entries(), Contains("Include Command variables"));
    // The edition is recognised in lower case and in the middle of a longer name. The exact list
    // shows that there is no entry for variables under either wording.
    GetLuResources()->SetProductName("The sarvic edition");
    EXPECT_THAT(entries(), ElementsAre("Auto suggestion", "Include Aliases", "Include Midstring search",
                                       "Display Suggestion list"));
}

TEST_F(Suggestions, EachEntryOfTheSuggestionMenuTurnsItsOptionOver)
{
    CLuAutocompleteContainer& popup = popupWith({"LINE"});
    // Looks the action up in a fresh menu each time, so the check mark shows the option's present
    // value and not the one from before the trigger.
    const auto entry = [&](const QString& text) {
        popup.createMenu();
        for (QAction* action : popup.findChild<CLuMenu*>()->actions()) {
            if (action->text() == text)
                return action;
        }
        // The cast gives both returns of the lambda the same type; a bare nullptr would not
        // compile beside a QAction pointer.
        return static_cast<QAction*>(nullptr);
    };
    for (const auto& [text, option] :
         std::vector<std::pair<QString, Switch>>{{"Auto suggestion", Switch::AutoSuggestion},
                                                 {"Include Aliases", Switch::IncludeAliases},
                                                 {"Include Midstring search", Switch::IncludeMidString},
                                                 {"Include System variables", Switch::IncludeSystemVariables}}) {
        SCOPED_TRACE(text.toStdString());
        // Read instead of assumed, so the test holds whichever way an option stands at the start.
        const bool was = LuAutocompleteOptions::isOn(option);
        ASSERT_NE(entry(text), nullptr);
        EXPECT_EQ(entry(text)->isChecked(), was);
        entry(text)->trigger();
        EXPECT_EQ(LuAutocompleteOptions::isOn(option), !was);
        EXPECT_EQ(entry(text)->isChecked(), !was);
    }
}

TEST_F(Suggestions, PassLettersOnToTheBoxThatIsServed)
{
    CLuAutocompleteContainer& popup = popupWith({"LINE"});
    box.setFocus();
    typeInto(popup, "l");
    // The key goes to the list, which has to pass it on. The box ends up with "i" and not "li",
    // because the "l" above was given to the popup alone.
    QTest::keyClick(popup.listView(), Qt::Key_I);
    EXPECT_EQ(box.text(), "i");
}

TEST_F(Suggestions, KeepTheListHiddenWhenItIsNotToBeDisplayedYetChooseItsFirstRow)
{
    CLuAutocompleteContainer& popup = popupWith({"LINE", "LIMITS"});
    LuAutocompleteOptions::set(Switch::DisplaySuggestionList, false);
    typeInto(popup, "li");
    EXPECT_FALSE(popup.listView()->isVisible());
    // The row is current even though the list is hidden.
    EXPECT_EQ(popup.listView()->currentIndex().row(), 0);
}

TEST_F(Suggestions, AskBeforeTheListIsClosedForGood)
{
    CLuAutocompleteContainer& popup = popupWith({"LINE"});
    // The answer has to be prepared before the slot runs, since the slot asks its question before
    // it returns.
    dialogs.press(QMessageBox::Cancel);
    popup.slot_onDisplaySuggestion();
    EXPECT_TRUE(LuAutocompleteOptions::isOn(Switch::DisplaySuggestionList));
    dialogs.press(QMessageBox::Ok);
    popup.slot_onDisplaySuggestion();
    EXPECT_FALSE(LuAutocompleteOptions::isOn(Switch::DisplaySuggestionList));
    // Switching the list on again asks nothing, so three calls leave two messages.
    popup.slot_onDisplaySuggestion();
    EXPECT_TRUE(LuAutocompleteOptions::isOn(Switch::DisplaySuggestionList));
    EXPECT_EQ(dialogs.messages().size(), 2);
}

// The popup that exists is handed out again, and can still be hidden and asked about.
TEST_F(Suggestions, HideAnExistingPopupThatIsAskedForAgain)
{
    EXPECT_FALSE(handler().isAutoCompleteListVisible());
    // Without a widget to serve there is no popup.
    EXPECT_EQ(handler().createAutocompleteContainer(nullptr), nullptr);
    CLuAutocompleteContainer& popup = popupWith({"LINE"});
    EXPECT_EQ(handler().createAutocompleteContainer(&box), &popup);
    typeInto(popup, "li");
    EXPECT_TRUE(handler().isAutoCompleteListVisible());

    handler().hideAutoCompleteContainer();
    EXPECT_FALSE(popup.listView()->isVisible());
    // Hiding keeps the popup; this call drops it, and from then on the handler returns null.
    handler().removeAutocompleteContainer(true);
    EXPECT_FALSE(handler().isAutoCompleteListVisible());
    EXPECT_EQ(handler().getAutocompleteContainer(), nullptr);
}

TEST_F(Suggestions, HideTheListWhenACommandStarts)
{
    CLuAutocompleteContainer& popup = popupWith({"LINE"});
    typeInto(popup, "li");
    // A hidden command that starts must leave the list open. An ordinary command such as REGEN,
    // typed below, closes it.
    const OdEdCommandPtr init = odNew<NamedCommand>("DOCINIT", OdEdCommand::kHidden);
    handler().commandWillStart(init, nullptr);
    EXPECT_TRUE(popup.listView()->isVisible());
    type("REGEN");
    EXPECT_FALSE(popup.listView()->isVisible());
}

TEST_F(Suggestions, OfferALispCommandOnlyWhileItsDocumentDefinesIt)
{
    // The group is the one for code loaded in this document, which is how the filter tells its
    // commands from those of another drawing.
    const OdEdCommandPtr defined =
        odNew<NamedCommand>("MYLISP", OdEdCommand::kDefinedByLisp, CLuCommand::GetLISPGroupName(document));
    odedRegCmds()->addCommand(defined);
    CLuAutocompleteContainer* popup = handler().createAutocompleteContainer(&box);
    popup->updateList();
    typeInto(*popup, "mylisp");
    EXPECT_THAT(rows(*popup), ElementsAre("MYLISP"));

    odedRegCmds()->removeCmd(defined);
    typeInto(*popup, "mylisp");
    EXPECT_TRUE(rows(*popup).isEmpty());
    // The handler keeps the name after the command is gone; it is left out when the rows are
    // filtered. The next step can therefore register the name under another group and test the
    // filter alone.
    EXPECT_TRUE(listed("MYLISP"));

    // Defined by the code of another drawing only.
    odedRegCmds()->addCommand(odNew<NamedCommand>("MYLISP", OdEdCommand::kDefinedByLisp, "LISP_ELSEWHERE"));
    typeInto(*popup, "mylisp");
    EXPECT_TRUE(rows(*popup).isEmpty());
    odedRegCmds()->removeGroup("LISP_ELSEWHERE");

    // Two names that the drawing's own code may define are never offered.
    for (const char* name : {"ScaleText", "Command-S"}) {
        const OdEdCommandPtr own =
            odNew<NamedCommand>(name, OdEdCommand::kDefinedByLisp, CLuCommand::GetLISPGroupName(document));
        odedRegCmds()->addCommand(own);
        popup->updateList();
        // Seven characters give "ScaleTe" and "Command", each the start of its name, so an empty
        // list is due to the name and not to text that does not match.
        typeInto(*popup, QString(name).left(7));
        EXPECT_TRUE(rows(*popup).isEmpty()) << name;
        odedRegCmds()->removeCmd(own);
    }
}

TEST_F(Suggestions, NeverOfferDwfInTheEditionsThatHaveNone)
{
    CLuAutocompleteContainer& popup = popupWith({"DWFOUT", "DWGOUT"});
    typeInto(popup, "dw");
    EXPECT_THAT(rows(popup), ElementsAre("DWFOUT", "DWGOUT"));
    // The handler is not rebuilt and still holds both names, so the edition has to be looked at
    // each time text is displayed.
    GetLuResources()->SetProductName("Veltrane");
    typeInto(popup, "dw");
    EXPECT_THAT(rows(popup), ElementsAre("DWGOUT"));
}

} // namespace

namespace {

class TypedNames : public Suggestions {
protected:
    // The input must be shown, focused and in the active window, since the tests send keys to it
    // as a user would.
    TypedNames()
    {
        input.setParent(&window);
        input.show();
        input.setFocus();
        QApplication::setActiveWindow(&window);
    }

    // May be null as long as nothing has asked the handler for a popup, so the first test checks
    // the pointer before using it.
    CLuAutocompleteContainer* popup() const { return handler().getAutocompleteContainer(); }

    workbench::CommandInput input;
};

TEST_F(TypedNames, CompleteWhatIsTypedInTheIdleViewAndRunItOnceTheUserMovesToIt)
{
    QTest::keyClicks(&input, "rege");
    QTest::qWait(5);
    ASSERT_TRUE(popup() && popup()->listView()->isVisible());
    EXPECT_THAT(rows(*popup()), Contains("REGEN"));
    // The name is completed, and the rest of it is selected so that typing goes on.
    EXPECT_EQ(input.text(), "REGEN");
    // "rege" was typed and "N" added. With the N selected, the next letter replaces it.
    EXPECT_EQ(input.selectedText(), "N");

    // A suggestion that came by itself is not what the user typed.
    QTest::keyClick(&input, Qt::Key_Return);
    EXPECT_FALSE(popup()->listView()->isVisible());
    type();
    EXPECT_THAT(history(), testing::HasSubstr("Unknown command \"rege\"."));

    QTest::keyClicks(&input, "rege");
    QTest::qWait(5);
    // Down and Up end on the same first row, but now the user has moved in the list, so Return
    // sends REGEN and not the typed "rege".
    QTest::keyClick(&input, Qt::Key_Down);
    QTest::keyClick(&input, Qt::Key_Up);
    EXPECT_EQ(input.text(), "REGEN");
    QTest::keyClick(&input, Qt::Key_Return);
    type();
    EXPECT_THAT(history(), testing::HasSubstr("Command: REGEN"));
}

TEST_F(TypedNames, MoveInTheListWithTheArrowsAndLeaveItWithEscape)
{
    QTest::keyClicks(&input, "lin");
    QTest::qWait(5);
    ASSERT_TRUE(popup()->listView()->isVisible());
    const QStringList shown = rows(*popup());
    // Down needs a second row to go to.
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(input.text(), shown[0]);

    QTest::keyClick(&input, Qt::Key_Down);
    // A row may carry its command, as "LA (LAYER)" does; just the part before the first blank goes
    // into the line.
    EXPECT_EQ(input.text(), shown[1].section(' ', 0, 0));
    QTest::keyClick(&input, Qt::Key_Escape);
    EXPECT_FALSE(popup()->listView()->isVisible());
    // Escape closes the list but leaves the text in the line.
    EXPECT_FALSE(input.text().isEmpty());
}

// Enter before the list showed: it must not show later, nor write its name over what comes next.
TEST_F(TypedNames, ForgetASuggestionThatWasNotShownYetWhenTheLineIsSent)
{
    // Long enough that Return comes before the list is due. The wait of 60 is twice the delay, so
    // a suggestion still pending would have shown by then.
    LuAutocompleteOptions::setSuggestionDelay(30);
    QTest::keyClicks(&input, "rege");
    QTest::keyClick(&input, Qt::Key_Return);
    QTest::qWait(60);
    EXPECT_FALSE(popup()->listView()->isVisible());
    EXPECT_EQ(input.text(), "");
}

TEST_F(TypedNames, SuggestNothingForTheAnswerToARequest)
{
    ask(
        [&] {
            // Sent from inside a running command, before it asks for its string. The same "lin"
            // opens the list in the idle view. The "x" below answers the request, so that the
            // command can end.
            QTest::keyClicks(&input, "lin");
            QTest::qWait(5);
            EXPECT_FALSE(handler().isAutoCompleteListVisible());
            CLuString answer;
            return io()->GetString(false, "Name", {}, &answer);
        },
        "x");
}

} // namespace
