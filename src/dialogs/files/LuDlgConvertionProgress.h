#pragma once

#include <QProcess>
#include <QProgressDialog>

class QTimer;

/// Follows a conversion that runs in a process of its own: it animates while the process runs, ends as accepted when
/// the process exits normally (the caller checks its exit code) and as rejected when it crashes, cannot start or is
/// cancelled, which kills it (or, before it has started, ends the dialog at once). Build it before the process
/// starts.
class CLuDlgConvertionProgress : public QProgressDialog {
    Q_OBJECT

public:
    CLuDlgConvertionProgress(QProcess* process, const QString& label, QWidget* parent = nullptr);
    ~CLuDlgConvertionProgress() override;

    /// Answers at once when the process has already ended, or could not start.
    int exec() override;

public slots:
    void convertionStarted();
    void convertionProgressed();
    void convertionFinished(int exitCode, QProcess::ExitStatus status);
    /// Kills the process, whose end then rejects the dialog. It stands in for the progress dialog's own cancel,
    /// which is no virtual function: a dialog ended through that one, or by Escape, kills the process in exec().
    void cancel();

private:
    void convertionFailed(QProcess::ProcessError error);
    void stopConversion();

    QProcess* m_process = nullptr;
    QTimer* m_timer = nullptr;
    bool m_ended = false;
};
