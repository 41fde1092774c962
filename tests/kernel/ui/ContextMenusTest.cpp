/*
 * Tests what a right click does while a command waits for a point, and how commands invoked with
 * arguments feed the ones they queue. The fixture registers a command that asks for a point and
 * stores it, and replaces the user's choice in a menu with a function. When a menu is registered
 * for the running command, the click opens it and the prompt stays open; otherwise the click
 * counts as Enter. Menus and commands live in global registries, so each test and the fixture undo
 * what they register.
 */
#include "kernel/commands/LuCommand.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuUIManager.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/Matchers.h"

#include <QMenu>

using namespace testing;

namespace {

// Wraps a function as a command, so a test can define one in place; the function's result becomes
// the command's.
class Command : public CLuCommand {
public:
    Command(const char* name, std::function<int()> body) : CLuCommand(name, 0), m_body(std::move(body)) {}
    OdString groupName() const override { return "TESTS"; }
    int Execute(CLuCommandContext*) override { return m_body(); }

private:
    std::function<int()> m_body;
};

/// Offers two entries, and remembers the parameter of the one chosen.
class Choices : public CLuUIContext {
public:
    // A null item is recorded as "none", which differs from the empty string that means no call at
    // all.
    void OnCommand(const CLuUIItemDefinition* item) override { chosen = item ? item->GetParameter() : "none"; }
    CLuUIMenuElement* GetMenuContext(const CLuString& command, const OdArray<OdDbObjectId>&) override
    {
        asked = command;
        CLuUIManager* menus = GetLuSystemServices()->GetUIManager();
        CLuUIMenuElement* menu = menus->CreateMenuElement(0, "Choices", {}, {});
        for (const char* parameter : {"left", "right"}) {
            // The item is created with this object as its context, which is how the choice finds
            // its way back to OnCommand.
            CLuUIItemDefinition* item = menus->CreateItemDefinition(menus->NewItemId(), this);
            item->SetParameter(parameter);
            CLuUIMenuElement* entry = menus->CreateMenuElement(0, {}, {}, {});
            entry->SetText(QString("Go %1").arg(parameter));
            entry->SetItemDefinition(item);
            menu->GetChildren().Append(entry);
        }
        return menu;
    }

    CLuString asked;
    CLuString chosen;
};

class ContextMenus : public DocumentTest {
protected:
    ContextMenus()
    {
        define("_ASK", [this] {
            OdGePoint3d point;
            const int result = io()->GetPoint("Point", nullptr, nullptr, &point);
            // A point is stored only on a normal result, so a cancelled or empty answer leaves the
            // list as it was.
            if (result == LuResult::kNormal)
                points.push_back(point);
            return result;
        });
        menus->SetChooser([this](QMenu& menu) {
            title = menu.title();
            // Index 1 is the second entry, "right"; value() gives null instead of failing when the
            // menu is shorter.
            return menu.actions().value(1);
        });
    }
    ~ContextMenus() override
    {
        // The chooser and the command bodies capture this fixture, so both must be gone before it
        // is. Removing the group also removes commands that a test defined itself.
        menus->SetChooser(nullptr);
        odedRegCmds()->removeGroup("TESTS");
    }

    void define(const char* name, std::function<int()> body)
    {
        odedRegCmds()->addCommand(odNew<Command>(name, std::move(body)));
    }
    UserStep rightClick()
    {
        // Each call builds a step and the second pair of parentheses runs it, press before
        // release.
        return [this] { press({1, 1}, Qt::RightButton)(), release({1, 1}, Qt::RightButton)(); };
    }

    CLuUIManager* menus = GetLuSystemServices()->GetUIManager();
    std::vector<OdGePoint3d> points;
    Choices choices;
    QString title;
};

} // namespace

TEST_F(ContextMenus, ARunningCommandsMenuTakesTheRightClick)
{
    // Registered in lower case and removed in upper case: command names are matched without regard
    // to case.
    menus->RegisterContextMenu("_ask", &choices);
    // The click at (1,1) gives no point. The prompt survives the menu and is answered by the typed
    // 2,2.
    type("ASK", rightClick(), "2,2");
    menus->UnregisterContextMenu("_ASK", &choices);
    EXPECT_EQ(choices.asked, "_ASK");
    EXPECT_EQ(title, "Choices");
    EXPECT_EQ(choices.chosen, "right");
    EXPECT_THAT(points, ElementsAre(IsNear({2, 2})));
}

TEST_F(ContextMenus, WithoutOneTheRightClickIsEnter)
{
    // The menu belongs to a command that is not running, so it must not be asked for.
    menus->RegisterContextMenu("_OTHER", &choices);
    type("ASK", rightClick());
    menus->UnregisterContextMenu("_OTHER", &choices);
    EXPECT_TRUE(choices.asked.isEmpty());
    EXPECT_TRUE(document->GetCommandState()->IsQuiescent()) << history();
}

TEST_F(ContextMenus, ACommandInvokedWithArgumentsKeepsWhatItQueuesForLater)
{
    // The first point comes from the invocation's own arguments; the command then queues another
    // command with a point of its own.
    define("_CHAIN", [this] {
        OdGePoint3d point;
        const int result = io()->GetPoint("First", nullptr, nullptr, &point);
        GetLuSystemServices()->RunCommandTyped(
            OdResBufBuilder().add(OdResBuf::kRtString, "_ASK").add(OdResBuf::kRtPoint3d, OdGePoint3d(4, 5, 0)).first());
        return result;
    });
    const OdResBufPtr call =
        OdResBufBuilder().add(OdResBuf::kRtString, "_CHAIN").add(OdResBuf::kRtPoint3d, OdGePoint3d(1, 1, 0)).first();
    EXPECT_EQ(GetLuSystemServices()->InvokeCommand(document, call), LuResult::kNormal);
    // Typing nothing lets the queued command run. It stores (4,5), while (1,1) went to the first
    // command, which stores nothing.
    type();
    EXPECT_THAT(points, ElementsAre(IsNear({4, 5})));

    // Arguments that are not taken still go.
    EXPECT_EQ(GetLuSystemServices()->InvokeCommand(document, OdResBufBuilder()
                                                                 .add(OdResBuf::kRtString, "_ASK")
                                                                 .add(OdResBuf::kRtPoint3d, OdGePoint3d(1, 2, 0))
                                                                 .add(OdResBuf::kRtString, "_ASK")
                                                                 .first()),
              LuResult::kNormal);
    type();
    // The list still holds the point from the first half, so the new one comes second.
    EXPECT_THAT(points, ElementsAre(IsNear({4, 5}), IsNear({1, 2})));
}
