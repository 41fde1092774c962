#pragma once

#include <QStringList>
#include <QThread>

#include <atomic>

/// Runs one program on its arguments in a thread of its own and waits for it to end, however long the user keeps
/// it open. The arguments go to the program as they stand: no shell reads them.
class CLuExternalEditorThread : public QThread {
    Q_OBJECT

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
