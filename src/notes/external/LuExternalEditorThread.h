#pragma once

#include <QStringList>
#include <QThread>

#include <atomic>

/// Runs one program on its arguments in a thread of its own and waits for it to end, however long the user keeps
/// it open. The arguments go to the program as they stand: no shell reads them.
///
/// Whether the program started is the last that the thread writes of this object, and it declares no meta-object of
/// its own that Qt would read on the thread as it ends: Qt orders the end of a thread by locks of its own, which the
/// thread checker cannot see, so that the caller's reading of `started` is what orders the two threads for it.
class CLuExternalEditorThread : public QThread {
public:
    CLuExternalEditorThread(const QString& program, const QStringList& arguments);

    /// Whether the program could be started, once the thread has ended.
    bool started() const { return m_started; }

protected:
    void run() override;

private:
    QString m_program;
    QStringList m_arguments;
    std::atomic<bool> m_started = false;
};
