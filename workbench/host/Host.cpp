/*
 * Registers the commands, starts the features and then listens for documents, so that each new
 * document gets what the features attach to it. What start and attach return is kept in m_started
 * and in m_attached by document, and is let go last first. Shutting down runs in the opposite
 * direction: documents, then started features, then the command group.
 */
#include "workbench/host/Host.h"

#include "kernel/services/LuSystemServices.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

constexpr const char* kCommandGroupName = "WORKBENCH";

class ThinCommand : public CLuCommand {
public:
    // Without a global name, an underscore before the name serves: LINE gives _LINE.
    explicit ThinCommand(const Command& command)
        : CLuCommand(command.globalName ? QString(command.globalName) : QString('_') + command.name, command.flags),
          m_name(command.name), m_run(command.run)
    {}

    OdString groupName() const override { return kCommandGroupName; }
    OdString localName() const override { return m_name; }
    int Execute(CLuCommandContext* context) override { return m_run(*context); }

private:
    OdString m_name;
    int (*m_run)(CLuCommandContext&);
};

void releaseInReverse(std::vector<Feature::Held>& held)
{
    // Popped one at a time, since a vector's own clearing does not promise to destroy the last
    // element first.
    while (!held.empty())
        held.pop_back();
}

} // namespace

Host::Host()
{
    for (const CommandGroup* group : CommandGroup::all()) {
        for (const Command& command : group->commands())
            odedRegCmds()->addCommand(odNew<ThinCommand>(command));
    }
    for (const Feature::Setup& feature : Feature::all()) {
        if (feature.start)
            m_started.push_back(feature.start());
    }
    GetLuSystemServices()->GetDocuments()->AddReactor(this);
}

Host::~Host()
{
    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    // Must come while this is still a reactor: DocumentToBeDestroyed releases what was attached to
    // each document, and that may rely on what m_started holds.
    for (CLuDocument* document : documents->GetAll())
        documents->CloseDocument(document);
    documents->RemoveReactor(this);
    releaseInReverse(m_started);
    odedRegCmds()->removeGroup(kCommandGroupName);
}

void Host::DocumentCreateStarted(CLuDocument* document)
{
    for (const Feature::Setup& feature : Feature::all()) {
        if (feature.attach)
            m_attached[document].push_back(feature.attach(*document));
    }
}

void Host::DocumentToBeDestroyed(CLuDocument* document)
{
    releaseInReverse(m_attached[document]);
    m_attached.erase(document);
}

} // namespace workbench
