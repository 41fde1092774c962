/*
 * Feeds a script's lines to the active document as answers. Each round of play() gives one line to
 * start with and processes it; while the command stays busy, the input queue's driver draws
 * further lines through answerRequest(). The first failure is kept and ends both loops.
 */
#include "workbench/unattended/Script.h"

#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputQueue.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace workbench {

Script::Script(const QString& text) : m_lines(text.split(QRegularExpression("\r\n|\r|\n")))
{
    // The last line's own break does not begin another.
    if (m_lines.last().isEmpty())
        m_lines.removeLast();
}

std::optional<Script::Failure> Script::play(const std::function<bool()>& goesOn)
{
    while (m_linesGiven < m_lines.size() && !m_failure && ACTIVE_DOCUMENT() && goesOn())
        playCommand(*ACTIVE_DOCUMENT());
    return m_failure;
}

void Script::playCommand(CLuDocument& document)
{
    // The command may close its own document, which is still used below.
    const OdSmartPtr<CLuDocument> keptAlive = &document;
    CLuCommandState* commands = document.GetCommandState();
    const QObject listener;
    QObject::connect(commands, &CLuCommandState::commandFailed, &listener,
                     [this](const QString& reason) { fail(reason); });

    // The driver refers to locals of this call, so it is taken out again before returning.
    document.GetInputQueue()->SetDriver([&] { return commands->IsBusy() && answerRequest(document); });
    giveNextLine(document);
    commands->ProcessInput();
    QCoreApplication::processEvents();
    document.GetInputQueue()->SetDriver({});
}

bool Script::answerRequest(CLuDocument& document)
{
    // Trackers act on posted events, and may answer by themselves.
    QCoreApplication::sendPostedEvents();
    // An answer that is already queued goes first, and no script line is used up for it.
    if (document.GetInputQueue()->GetSize() > 0)
        return true;

    if (m_linesGiven == m_lines.size())
        fail(QString("The script ends inside a command, at \"%1\".")
                 .arg(document.GetCommandLine()->GetPrompt().trimmed()));
    if (!m_failure)
        giveNextLine(document);
    return !m_failure;
}

void Script::giveNextLine(CLuDocument& document)
{
    // Once advanced, the count is also the 1-based number of the line just given, which fail()
    // reports.
    const QString& line = m_lines[m_linesGiven++];
    const QString bare = line.trimmed();
    // A line of blanks counts as Enter; other text keeps its outer spaces.
    document.GetInputQueue()->Push(bare == "^C" ? CLuAnswer::Cancel() : CLuAnswer::Typed(bare.isEmpty() ? bare : line));
}

void Script::fail(const QString& reason)
{
    if (!m_failure)
        m_failure = Failure{m_linesGiven, reason};
}

} // namespace workbench
