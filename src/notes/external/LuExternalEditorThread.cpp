/*
 * Starts one program on a worker thread and blocks that thread, without a time limit, until the
 * program ends, then publishes whether it started.
 */
#include "notes/external/LuExternalEditorThread.h"

#include <QProcess>

CLuExternalEditorThread::CLuExternalEditorThread(const QString& program, const QStringList& arguments)
    : m_program(program), m_arguments(arguments)
{}

void CLuExternalEditorThread::run()
{
    QProcess process;
    process.start(m_program, m_arguments, QIODevice::ReadWrite);
    const bool started = process.waitForStarted(-1);
    if (started)
        process.waitForFinished(-1);
    m_started = started;
}
