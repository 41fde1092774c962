#include "dialogs/files/LuDlgConvertionProgress.h"

#include <QProgressBar>
#include <QTimer>

namespace {

constexpr int kStepMs = 50;

} // namespace

CLuDlgConvertionProgress::CLuDlgConvertionProgress(QProcess* process, const QString& label, QWidget* parent)
    : QProgressDialog(parent), m_process(process)
{
    setWindowTitle(tr("Converting"));
    auto* bar = new QProgressBar(this);
    bar->setTextVisible(false);
    setBar(bar);
    setLabelText(label);
    setAutoClose(false);
    connect(process, &QProcess::started, this, &CLuDlgConvertionProgress::convertionStarted);
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            &CLuDlgConvertionProgress::convertionFinished);
    // A process that cannot start sends neither of the two.
    connect(process, &QProcess::errorOccurred, this, &CLuDlgConvertionProgress::convertionFailed);
    connect(this, &QProgressDialog::canceled, this, &CLuDlgConvertionProgress::cancel);
}

CLuDlgConvertionProgress::~CLuDlgConvertionProgress()
{
    delete m_timer;
}

int CLuDlgConvertionProgress::exec()
{
    if (m_ended)
        return result();
    const int answer = QProgressDialog::exec();
    // However the dialog was closed (Escape, the window's close button, the progress dialog's own cancel), a
    // conversion that it no longer follows must not go on writing.
    if (m_process->state() != QProcess::NotRunning) {
        stopConversion();
        m_process->waitForFinished();
    }
    return answer;
}

void CLuDlgConvertionProgress::convertionStarted()
{
    setValue(0);
    delete m_timer;
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &CLuDlgConvertionProgress::convertionProgressed);
    m_timer->start(kStepMs);
}

void CLuDlgConvertionProgress::convertionProgressed()
{
    setValue(value() + 1);
}

void CLuDlgConvertionProgress::convertionFinished(int, QProcess::ExitStatus status)
{
    if (m_timer)
        m_timer->stop();
    m_ended = true;
    if (status == QProcess::NormalExit)
        accept();
    else
        reject();
}

void CLuDlgConvertionProgress::convertionFailed(QProcess::ProcessError error)
{
    if (error != QProcess::FailedToStart)
        return;
    if (m_timer)
        m_timer->stop();
    m_ended = true;
    reject();
}

void CLuDlgConvertionProgress::cancel()
{
    // A process that has not started will send nothing that ends the dialog.
    if (m_process->state() == QProcess::NotRunning) {
        if (m_timer)
            m_timer->stop();
        m_ended = true;
        reject();
        return;
    }
    stopConversion();
}

void CLuDlgConvertionProgress::stopConversion()
{
    if (m_timer)
        m_timer->stop();
    m_process->kill();
}
