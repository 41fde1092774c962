/*
 * Checks how the command stack looks commands up by name and group, and what it reports to editor
 * reactors while commands run inside one another. Command runs whatever function a test gives it,
 * so it can nest, cancel or fail at will; Listener writes down the events in the order they
 * arrive.
 */
#include "sdk/runtime/commands/OdEdCommandStack.h"
#include "sdk/runtime/commands/OdEditor.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using testing::ElementsAre;

// The local name is left to the base class; the events expected below show it as the global name
// without its underscore.
struct Command : OdEdCommand {
    Command(
        OdString inGroup, OdString named, std::function<void()> doing = [] {})
        : group(std::move(inGroup)), name(std::move(named)), body(std::move(doing))
    {}
    OdString groupName() const override { return group; }
    OdString globalName() const override { return name; }
    void execute(OdEdCommandContext*) override { body(); }

    OdString group;
    OdString name;
    std::function<void()> body;
};

struct Listener : OdEditorReactor {
    void commandWillStart(OdEdCommand* command, OdEdCommandContext*) override { note("start ", command); }
    void commandEnded(OdEdCommand* command, OdEdCommandContext*) override { note("end ", command); }
    void commandCancelled(OdEdCommand* command, OdEdCommandContext*) override { note("cancel ", command); }
    void note(const char* event, OdEdCommand* command) { events.push_back(event + command->localName().toStdString()); }

    std::vector<std::string> events;
};

TEST(CommandStack, FindsTheNewestCommandOfANameAndRefusesTwinsInAGroup)
{
    OdEdCommandStack stack;
    const OdEdCommandPtr first = odNew<Command>("DRAW", "_LINE");
    const OdEdCommandPtr second = odNew<Command>("PLUGIN", "_LINE");
    stack.addCommand(first);
    stack.addCommand(second);
    // Case does not count when names are compared, so this is a twin of the first command.
    EXPECT_THROW(stack.addCommand(odNew<Command>("draw", "_line")), OdError);

    EXPECT_EQ(stack.lookupCmd("line"), second);
    EXPECT_EQ(stack.lookupCmd("_line", OdEdCommandStack::kGlobal, "DRAW"), first);
    // A global lookup needs the name with its underscore.
    EXPECT_FALSE(stack.lookupCmd("line", OdEdCommandStack::kGlobal));
    stack.removeGroup("plugin");
    EXPECT_EQ(stack.lookupCmd("line"), first);
}

TEST(CommandStack, EveryStartIsClosedInNestedOrderHoweverTheCommandLeaves)
{
    OdEdCommandStack stack;
    Listener listener;
    // Declared after the listener, so it is destroyed before it.
    const auto registration = odedEditor()->reactors().subscribe(&listener);
    Command zoom("VIEW", "_ZOOM");
    Command pan("VIEW", "_PAN", [] { throw OdEdCancel(); });
    Command line("DRAW", "_LINE", [&] {
        EXPECT_TRUE(stack.executeCommand(&zoom, nullptr));
        // A cancel thrown by a command ends in a false result, while the OdError below reaches the
        // caller after the listener has been told.
        EXPECT_FALSE(stack.executeCommand(&pan, nullptr));
        throw OdError(eInvalidInput);
    });

    EXPECT_THROW(stack.executeCommand(&line, nullptr), OdError);
    EXPECT_THAT(listener.events,
                ElementsAre("start LINE", "start ZOOM", "end ZOOM", "start PAN", "cancel PAN", "cancel LINE"));
}

} // namespace
