#pragma once

#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuString.h"
#include "sdk/runtime/commands/OdEdCommand.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

struct CLuAnswer;

/// The command processor of a document. While no command runs, it takes the answers of the input queue as commands
/// and clicks as selections. A command is one undo step, with all that runs inside it.
class CLuCommandState : public QObject {
    Q_OBJECT

public:
    explicit CLuCommandState(CLuDocument* document);

    bool IsCommandActive() const { return !m_running.empty(); }
    bool IsQuiescent() const { return m_running.empty(); }
    /// A command or a selection is under way, so the document must stay.
    bool IsBusy() const { return m_busy > 0; }
    /// A selection begun while no command runs is under way, so a command must not start inside it.
    bool IsInputBlocked() const { return IsBusy() && IsQuiescent(); }
    /// The outermost first.
    const std::vector<OdEdCommandPtr>& GetRunningCommands() const { return m_running; }
    /// The global name of the innermost command; empty when quiescent.
    CLuString GetCommandName() const;

    /// Runs a command at once, inside whatever is running, and returns its LuResult.
    int Run(OdEdCommand* command);
    /// The same by name, as it is typed: "line", "_LINE", "._LINE", "'ZOOM".
    int Run(const CLuString& name);
    /// Runs a command that was typed at a prompt, if it is transparent.
    void RunTransparent(const CLuString& name);

    /// Makes every request fail until all that runs has ended.
    void CancelAll();

    /// Works off the queue until it is empty and its driver has no more. The event loop calls it when input arrives.
    void ProcessInput();

    /// The document is no longer the active one. What is queued in it now, typed ahead of the commands that would take
    /// it, waits with all that comes after it until the document is active again; a request under way still takes its
    /// answers. What is queued later in a document that held nothing is taken there.
    void HoldQueuedInput();
    /// The document is the active one again: what waited is taken.
    void TakeUpHeldInput();

    bool eventFilter(QObject* watched, QEvent* event) override;

    /// Finds the command for a name that is not registered, such as an alias or a system variable; null for none.
    using NameResolver = std::function<OdEdCommandPtr(const CLuString& name)>;
    static void SetNameResolver(NameResolver resolver);

signals:
    /// A command was unknown or has failed. The user has been told.
    void commandFailed(const QString& reason);
    /// It is no longer busy.
    void settled();

private:
    class BusyScope;

    void ScheduleInput();
    bool WaitsForDialog();
    OdEdCommandPtr Find(const CLuString& name) const;
    void TakeWhileIdle(const CLuAnswer& answer);
    int Execute(OdEdCommand* command);
    int FailAsUnknown(const CLuString& name);
    int Fail(const CLuString& reason);
    void PublishRunningCommands();
    void LeaveQuiescentState(const OdEdCommand* command);
    void EnterQuiescentState(const OdEdCommand* command);

    CLuDocument* m_document;
    CLuCommandContext m_context;
    std::vector<OdEdCommandPtr> m_running;
    /// What Enter repeats.
    OdEdCommandPtr m_lastCommand;
    int m_busy = 0;
    bool m_held = false;
    /// The modal dialog that what was typed ahead waits to see closed.
    QPointer<QWidget> m_dialog;
};
