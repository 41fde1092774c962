#include "notes/external/LuExternalEditorThread.h"

#include <QProcess>

CLuExternalEditorThread::CLuExternalEditorThread(const QString& program, const QStringList& arguments)
    : m_program(program), m_arguments(arguments)
{}

void CLuExternalEditorThread::run()
{
    QProcess process;
    process.start(m_program, m_arguments, QIODevice::ReadWrite);
    m_started = process.waitForStarted(-1);
    if (m_started)
        process.waitForFinished(-1);
}
