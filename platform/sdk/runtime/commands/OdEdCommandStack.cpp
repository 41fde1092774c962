/*
 * Keeps commands in the order of their addition and tells reactors of each addition, removal and
 * run. Runs are announced to this stack's reactors first and then to the editor's. Counted
 * pointers hold a command while it is registered, and also throughout its removal or run.
 */
#include "sdk/runtime/commands/OdEdCommandStack.h"

#include "sdk/runtime/commands/OdEditor.h"

void OdEdCommandStack::addCommand(OdEdCommand* command)
{
    if (!command || command->globalName().isEmpty())
        throw OdError(eInvalidInput);
    const OdString group = command->groupName();
    // Global names are compared with global names and local with local, so one command's local
    // name may equal another's global name. An empty group searches all groups.
    if (lookupCmd(command->globalName(), kGlobal, group) || lookupCmd(command->localName(), kLocal, group))
        throw OdError(eDuplicateKey, QStringLiteral("The command %1 is already registered").arg(command->globalName()));
    // Stored before the announcement, so that reactors can already look it up.
    m_commands.emplace_back(command);
    m_reactors.notify(&OdEdCommandStackReactor::commandAdded, command);
}

void OdEdCommandStack::removeCmd(OdEdCommand* command)
{
    const auto isIt = [&](const OdEdCommandPtr& registered) { return registered.get() == command; };
    if (std::none_of(m_commands.begin(), m_commands.end(), isIt))
        return;
    // Erasing below may drop the last other reference, and reactors may do so earlier.
    const OdEdCommandPtr keptAlive = command;
    m_reactors.notify(&OdEdCommandStackReactor::commandWillBeRemoved, command);
    std::erase_if(m_commands, isIt);
}

void OdEdCommandStack::removeCmd(const OdString& group, const OdString& globalName)
{
    // When nothing is found the pointer is null, which the other overload ignores.
    removeCmd(lookupCmd(globalName, kGlobal, group));
}

void OdEdCommandStack::removeGroup(const OdString& group)
{
    // Walks a copy, because removeCmd changes the stored list.
    for (const OdEdCommandPtr& command : commands()) {
        if (command->groupName().iCompare(group) == 0)
            removeCmd(command);
    }
}

OdEdCommandPtr OdEdCommandStack::lookupCmd(const OdString& name, int lookupFlags, const OdString& group) const
{
    const auto found = std::find_if(m_commands.rbegin(), m_commands.rend(), [&](const OdEdCommandPtr& command) {
        const bool named = ((lookupFlags & kGlobal) && command->globalName().iCompare(name) == 0) ||
                           ((lookupFlags & kLocal) && command->localName().iCompare(name) == 0);
        return named && (group.isEmpty() || command->groupName().iCompare(group) == 0);
    });
    return found == m_commands.rend() ? nullptr : *found;
}

bool OdEdCommandStack::executeCommand(OdEdCommand* command, OdEdCommandContext* context)
{
    if (!command)
        throw OdError(eInvalidInput);
    const OdEdCommandPtr keptAlive = command;
    const auto announce = [&](auto event) {
        m_reactors.notify(event, command, context);
        odedEditor()->reactors().notify(event, command, context);
    };

    try {
        announce(&OdEdCommandStackReactor::commandWillStart);
        command->execute(context);
    } catch (const OdEdCancel&) {
        announce(&OdEdCommandStackReactor::commandCancelled);
        return false;
    } catch (...) {
        announce(&OdEdCommandStackReactor::commandFailed);
        // Closes the start that was announced, so reactors that pair starts with ends stay
        // balanced.
        announce(&OdEdCommandStackReactor::commandCancelled);
        throw;
    }
    // Outside the try, so an exception from here cannot announce a cancellation after the end.
    announce(&OdEdCommandStackReactor::commandEnded);
    return true;
}

OdEdCommandStack* odedRegCmds()
{
    static OdEdCommandStack stack;
    return &stack;
}
