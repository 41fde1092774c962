/*
 * Keeps one modal progress window for an update download, made on first use and reached through a
 * static pointer. Progress arrives through OnUpdateDownloadProgress, and the user's answers leave
 * as signals, so the dialog itself stops no transfer. Hiding and closing differ: HideDialog leaves
 * the download running and tells listeners that the window is gone, while a close passes through
 * closeEvent and asks for the cancellation.
 */
#include "files/feed/LuDlgUpdateProgress.h"

#include "kernel/services/LuResources.h"
#include "ui_LuDlgUpdateProgress.h"

#include <QCloseEvent>

#include <limits>

CLuDlgUpdateProgress* CLuDlgUpdateProgress::instance = nullptr;

CLuDlgUpdateProgress* CLuDlgUpdateProgress::GetInstance()
{
    if (!instance)
        instance = new CLuDlgUpdateProgress;
    return instance;
}

void CLuDlgUpdateProgress::DeleteInstance()
{
    delete instance;
    instance = nullptr;
}

// The flags are handed to setParent again because its one-argument form would drop the window
// type.
CLuDlgUpdateProgress::CLuDlgUpdateProgress(QWidget*, bool)
    : CLuDialog(nullptr, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_CLuDlgUpdateProgress>())
{
    // A dialog without a parent belongs to the main window; this one stays a window of its own.
    setParent(nullptr, windowFlags());
    m_form->setupUi(this);
    setWindowTitle(GetLuResources()->GetProductName());
    connect(m_form->pb_cancel, &QPushButton::clicked, this, &CLuDlgUpdateProgress::OnCancelClicked);
    connect(m_form->pb_hide, &QPushButton::clicked, this, &CLuDlgUpdateProgress::OnHideClicked);
    setModal(true);
}

// The constructor is public, so a dialog other than the shared one may end here and must not clear
// the pointer.
CLuDlgUpdateProgress::~CLuDlgUpdateProgress()
{
    if (instance == this)
        instance = nullptr;
}

// A dialog that the user hid stays hidden; OnStatusBarBtnClicked is the way back.
void CLuDlgUpdateProgress::ShowInstance()
{
    if (!isVisible())
        return;
    show();
    activateWindow();
    raise();
}

void CLuDlgUpdateProgress::SetStatusText(const QString& text)
{
    m_form->lb_statusText->setText(text);
}

void CLuDlgUpdateProgress::ResetProgressBar()
{
    m_form->progressBar->reset();
}

int CLuDlgUpdateProgress::progressValue() const
{
    return m_form->progressBar->value();
}

int CLuDlgUpdateProgress::progressMaximum() const
{
    return m_form->progressBar->maximum();
}

// A total of 3221225472 bytes exceeds 2147483647, so both numbers are shifted by 10: the maximum
// becomes 3145728, and 1073741824 bytes read show as 1048576, a third.
void CLuDlgUpdateProgress::OnUpdateDownloadProgress(qint64 bytesRead, qint64 totalBytes)
{
    // The bar counts in 32 bits, so a download larger than that is counted in kibibytes.
    const int shift = totalBytes > std::numeric_limits<int>::max() ? 10 : 0;
    // The maximum first: a value above the old one would be dropped.
    m_form->progressBar->setMaximum(int(totalBytes >> shift));
    m_form->progressBar->setValue(int(bytesRead >> shift));
}

void CLuDlgUpdateProgress::OnCancelClicked()
{
    emit signalCancelDownload();
    close();
}

void CLuDlgUpdateProgress::OnHideClicked()
{
    HideDialog();
}

void CLuDlgUpdateProgress::HideDialog()
{
    hide();
    emit signalProgressDialogHidden();
}

void CLuDlgUpdateProgress::OnStatusBarBtnClicked(bool isReadyToInstall)
{
    if (isReadyToInstall)
        return;
    setVisible(true);
    show();
    activateWindow();
    raise();
}

void CLuDlgUpdateProgress::CloseDialog()
{
    close();
}

// The title bar's close button arrives here without passing OnCancelClicked, so the signal has to
// be sent here too.
void CLuDlgUpdateProgress::closeEvent(QCloseEvent* event)
{
    emit signalCancelDownload();
    CLuDialog::closeEvent(event);
}
