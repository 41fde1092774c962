#include "kernel/commands/LuCommandState.h"

#include "kernel/commands/LuCommand.h"
#include "kernel/commands/LuCommandAliases.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuUnitSettings.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace {

CLuCommandState::NameResolver g_nameResolver;

CLuString idlePrompt()
{
    return CLuCommandState::tr("Command: ");
}

bool hasFlag(const OdEdCommand* command, int flags)
{
    return (command->flags() & flags) != 0;
}

} // namespace

/// Keeps the document alive and open while something runs in it.
class CLuCommandState::BusyScope {
public:
    explicit BusyScope(CLuCommandState& state) : m_state(state), m_document(state.m_document) { ++state.m_busy; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

    ~BusyScope()
    {
        if (--m_state.m_busy > 0)
            return;
        m_document->GetInputQueue()->Resume();
        m_document->GetCommandLine()->SetPrompt(idlePrompt());
        m_state.ScheduleInput();
        emit m_state.settled();
    }

private:
    CLuCommandState& m_state;
    OdSmartPtr<CLuDocument> m_document;
};

CLuCommandState::CLuCommandState(CLuDocument* document) : m_document(document), m_context(document)
{
    document->GetCommandLine()->SetPrompt(idlePrompt());
    connect(document->GetInputQueue(), &CLuInputQueue::changed, this, &CLuCommandState::ScheduleInput);
}

void CLuCommandState::SetNameResolver(NameResolver resolver)
{
    g_nameResolver = std::move(resolver);
}

CLuString CLuCommandState::GetCommandName() const
{
    return m_running.empty() ? OdString() : m_running.back()->globalName();
}

void CLuCommandState::CancelAll()
{
    if (IsBusy())
        m_document->GetInputQueue()->End();
}

void CLuCommandState::ScheduleInput()
{
    const int queued = m_document->GetInputQueue()->GetSize();
    // A request under way may have taken all that was held.
    if (queued == 0)
        m_held = false;
    // Not at once: the command would run inside the key or mouse handler that queued it.
    if (!IsBusy() && !m_held && queued > 0)
        QMetaObject::invokeMethod(this, &CLuCommandState::ProcessInput, Qt::QueuedConnection);
}

void CLuCommandState::HoldQueuedInput()
{
    m_held = m_document->GetInputQueue()->GetSize() > 0;
}

void CLuCommandState::TakeUpHeldInput()
{
    m_held = false;
    ScheduleInput();
}

void CLuCommandState::ProcessInput()
{
    if (WaitsForDialog())
        return;
    const OdSmartPtr<CLuDocument> document = m_document;
    while (!IsBusy() && !m_held) {
        const std::optional<CLuAnswer> answer = document->GetInputQueue()->Poll();
        if (!answer)
            break;
        // A key or press that an edit in place handed on was for a command that has ended since.
        if (!answer->handedOn)
            TakeWhileIdle(*answer);
    }
}

// A command typed ahead waits for a modal dialog that is open, such as the question a closing drawing asks, to close.
// Begun inside the dialog's event loop, it would lie above the dialog, which could then return only once the command
// had ended, while the dialog kept the command line from the user.
bool CLuCommandState::WaitsForDialog()
{
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog)
        return false;
    if (dialog != m_dialog) {
        if (m_dialog)
            m_dialog->removeEventFilter(this);
        m_dialog = dialog;
        dialog->installEventFilter(this);
        connect(dialog, &QObject::destroyed, this, &CLuCommandState::ScheduleInput, Qt::QueuedConnection);
    }
    return true;
}

bool CLuCommandState::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dialog && event->type() == QEvent::Hide) {
        watched->removeEventFilter(this);
        disconnect(watched, &QObject::destroyed, this, nullptr);
        m_dialog.clear();
        // Once the dialog's loop has been left; a dialog beneath it that is still open is waited for in turn.
        QTimer::singleShot(0, this, &CLuCommandState::ScheduleInput);
    }
    return QObject::eventFilter(watched, event);
}

void CLuCommandState::TakeWhileIdle(const CLuAnswer& answer)
{
    const BusyScope busy(*this);
    if (answer.kind == CLuAnswer::Kind::Cancel) {
        m_document->GetSelectionSet()->Clear();
    } else if (!answer.IsText()) {
        m_document->GetUserIO()->SelectWhileIdle(answer);
    } else {
        const CLuString name = answer.text.trimmed();
        const OdEdCommandPtr command = name.isEmpty() ? m_lastCommand : Find(name);
        m_document->GetCommandLine()->Echo(name.isEmpty() && command ? CLuString(command->localName()) : name);
        if (command && !hasFlag(command, OdEdCommand::kHidden))
            m_lastCommand = command;
        if (command)
            Run(command);
        else if (!name.isEmpty())
            FailAsUnknown(name);
    }
}

OdEdCommandPtr CLuCommandState::Find(const CLuString& name) const
{
    // An apostrophe asks for a transparent run and a full stop for the built-in command; neither is part of the name.
    const CLuString bare = CLuString(name).trimLeft("'._");
    const OdEdCommandStack* commands = odedRegCmds();
    const auto lookUp = [commands](const CLuString& typed) {
        const OdEdCommandPtr local = commands->lookupCmd(typed);
        return local ? local : commands->lookupCmd('_' + typed, OdEdCommandStack::kGlobal);
    };
    OdEdCommandPtr command = lookUp(bare);
    // An alias names a command, never another alias, so that a file cannot send the lookup round in a ring.
    if (const std::optional<CLuString> aliased = command ? std::nullopt : CLuCommandAliases::Find(bare))
        command = lookUp(CLuString(*aliased).trimLeft("._"));
    if (!command && g_nameResolver)
        command = g_nameResolver(bare);
    return command;
}

int CLuCommandState::Run(const CLuString& name)
{
    const OdEdCommandPtr command = Find(name);
    return command ? Run(command) : FailAsUnknown(name);
}

void CLuCommandState::RunTransparent(const CLuString& name)
{
    const OdEdCommandPtr command = Find(name);
    if (!command)
        FailAsUnknown(name);
    else if (hasFlag(command, OdEdCommand::kTransparent))
        Run(command);
    else
        m_document->GetCommandLine()->WriteLine(
            tr("%1 cannot be used inside another command.").arg(command->localName()));
}

int CLuCommandState::Run(OdEdCommand* command)
{
    const BusyScope busy(*this);
    const bool outermost = m_running.empty();
    if (outermost)
        LeaveQuiescentState(command);

    m_running.push_back(command);
    PublishRunningCommands();
    const int result = Execute(command);
    const OdEdCommandPtr finished = std::move(m_running.back());
    m_running.pop_back();
    PublishRunningCommands();

    if (outermost)
        EnterQuiescentState(finished);
    return result;
}

int CLuCommandState::Execute(OdEdCommand* command)
{
    CLuDatabase* database = m_document->GetDatabase();
    std::optional<OdDbUndoHistory::Block> step;
    if (!hasFlag(command, CLuCommand::kNoUndoStep))
        step.emplace(database->undoHistory(), command->localName());
    const int transactions = database->numActiveTransactions();
    const CLuUnitSettings units = CLuUnitSettings::Of(*database);

    const auto abortTransactions = [&] {
        while (database->numActiveTransactions() > transactions)
            database->abortTransaction();
    };
    CLuString reason;
    try {
        if (odedRegCmds()->executeCommand(command, &m_context)) {
            // Undo and redo give the tables and fields back together with the settings they were shown in.
            if (step && CLuUnitSettings::Of(*database) != units)
                LuShowChangedUnitSettings(*database);
            return LuResult::kNormal;
        }
        // One that was left open would keep every later step from being undone.
        abortTransactions();
        return LuResult::kCancel;
    } catch (const CLuCommandFailure&) {
        reason = tr("%1 failed.").arg(command->localName());
    } catch (const std::exception& error) {
        reason = tr("%1 failed: %2").arg(command->localName(), QString::fromUtf8(error.what()));
        m_document->GetCommandLine()->WriteLine(reason.EncodeHTML());
    }

    abortTransactions();
    if (step)
        database->undoHistory().discardStep();
    return Fail(reason);
}

int CLuCommandState::FailAsUnknown(const CLuString& name)
{
    const CLuString reason = tr("Unknown command \"%1\".").arg(name);
    m_document->GetCommandLine()->WriteLine(reason.EncodeHTML());
    return Fail(reason);
}

int CLuCommandState::Fail(const CLuString& reason)
{
    // What was queued for the command must not be taken for further commands.
    if (m_running.size() <= 1)
        m_document->GetInputQueue()->Drop(m_document->GetInputQueue()->GetSize());
    emit commandFailed(reason);
    return LuResult::kError;
}

void CLuCommandState::PublishRunningCommands()
{
    constexpr int kOrdinaryActive = 1;
    constexpr int kTransparentActive = 2;

    QStringList names;
    for (const OdEdCommandPtr& command : m_running)
        names.append(command->localName());
    CLuDatabase* database = m_document->GetDatabase();
    database->set(OdVar::CMDNAMES, names.join('\''));
    database->set(OdVar::CMDACTIVE,
                  (names.size() > 0 ? kOrdinaryActive : 0) | (names.size() > 1 ? kTransparentActive : 0));
}

void CLuCommandState::LeaveQuiescentState(const OdEdCommand* command)
{
    const bool usesSelection = hasFlag(command, CLuCommand::kUsesSelection) && odGetVar(OdVar::PICKFIRST);
    if (!usesSelection && !hasFlag(command, CLuCommand::kKeepsSelection))
        m_document->GetSelectionSet()->Clear();
    m_document->GetInputContext()->GetReactors().notify(&CLuInputContextReactor::EndQuiescentState);
}

void CLuCommandState::EnterQuiescentState(const OdEdCommand* command)
{
    if (hasFlag(command, CLuCommand::kUsesSelection) && !hasFlag(command, CLuCommand::kKeepsSelection))
        m_document->GetSelectionSet()->Clear();
    m_document->GetUserIO()->SetKeywords(0, {});
    m_document->GetInputContext()->GetReactors().notify(&CLuInputContextReactor::BeginQuiescentState);
    m_document->GetInputContext()->ProcessNewPrompt();
}
