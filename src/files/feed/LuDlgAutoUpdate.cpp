/*
 * Runs a modal dialog that reports the current version or offers an update. The setters come
 * first, because startDownload puts their values into the texts and then blocks in exec. A click
 * on Download either opens the link in the browser and accepts the dialog, or goes through
 * initDownload and send to the network service with this object as the handler. finishedRequest
 * then follows a redirection with another send, hands the body to store, or reports through
 * showFailure, which enables the button again for another try.
 */
#include "files/feed/LuDlgAutoUpdate.h"

#include "files/feed/LuAppCast.h"
#include "kernel/network/LuNetworkService.h"
#include "kernel/services/LuUpdateOptions.h"
#include "ui_LuDlgAutoUpdate.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtNetwork/QNetworkReply>

// The parent argument is ignored and the base gets null. The %1 in the texts set here stays until
// startDownload, since the setters have not run yet.
CLuDlgAutoUpdate::CLuDlgAutoUpdate(bool downloadInDialog, bool updateAvailable, QWidget*)
    : CLuDialog(nullptr, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_CLuDlgAutoUpdate>()), m_downloadInDialog(downloadInDialog)
{
    m_form->setupUi(this);
    setWindowTitle(QString());
    const QPixmap picture(":/images/startup.png");
    m_form->lblPixmap->setPixmap(picture);
    // The host supplies the picture; without it the dialog keeps the width of its texts.
    if (!picture.isNull()) {
        m_form->lblPixmap->setFixedSize(picture.size());
        setFixedWidth(picture.width());
    } else {
        m_form->lblPixmap->hide();
    }

    m_timer = new QTimer(this);
    m_downloadFolder = GetLuUpdateOptions()->GetTemporaryFolder();
    connect(m_timer, &QTimer::timeout, this, &CLuDlgAutoUpdate::cancelRequest);
    connect(m_form->pbDownload, &QPushButton::clicked, this, &CLuDlgAutoUpdate::onDownloadClicked);

    if (!updateAvailable) {
        m_form->lblTitle->setText(tr("You have the latest version of %1!"));
        m_form->lblVersion->setText(tr("Version %1"));
    }
    m_form->lblInfo->setVisible(updateAvailable);
    m_form->pbDownload->setVisible(updateAvailable);
    adjustSize();
    m_form->progressBar->setValue(0);
    connect(m_form->buttonBox->button(QDialogButtonBox::Close), &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where the form's type is complete, as the unique_ptr needs to delete it.
CLuDlgAutoUpdate::~CLuDlgAutoUpdate() = default;

void CLuDlgAutoUpdate::setDownloadTitle(const CLuString& title)
{
    m_downloadTitle = title;
    setWindowTitle(title);
}

// With no target version the running one is shown: from "5.1" and to "" give "Version 5.1". The %1
// marks are used up by this, so names set later do not reach the texts. The time-out is kept only
// for a download in the dialog, the one case that starts the timer.
int CLuDlgAutoUpdate::startDownload(int timeoutSeconds)
{
    m_form->lblTitle->setText(m_form->lblTitle->text().arg(m_productName));
    m_form->lblVersion->setText(m_form->lblVersion->text().arg(m_toVersion.isEmpty() ? m_fromVersion : m_toVersion));
    if (!m_downloadInDialog)
        m_form->progressBar->hide();
    else
        m_timeout = timeoutSeconds;
    return exec();
}

bool CLuDlgAutoUpdate::hasPendingRequest() const
{
    return m_timer->isActive();
}

void CLuDlgAutoUpdate::onDownloadClicked()
{
    if (m_downloadInDialog) {
        // Stays disabled while the request runs, so that a second click cannot start another one;
        // showFailure enables it again.
        m_form->pbDownload->setEnabled(false);
        initDownload();
        return;
    }
    if (!m_downloadLink.isEmpty())
        CLuNetworkService::OpenWebAddress(QUrl(m_downloadLink, QUrl::TolerantMode));
    accept();
}

void CLuDlgAutoUpdate::initDownload()
{
    m_redirections = 0;
    send(QUrl(m_downloadLink, QUrl::TolerantMode));
}

void CLuDlgAutoUpdate::send(const QUrl& address)
{
    CLuNetworkRequestRecord record;
    record.handler = this;
    record.request = QNetworkRequest(address);
    record.request.setRawHeader("User-Agent", CLuAppCast::kUserAgent);
    if (!GetLuNetworkService()->SendRequest(record)) {
        showFailure(tr("Only a web address can be downloaded."));
        return;
    }
    // Starting a running timer begins its time anew, so each redirection gets the full time-out:
    // 30 seconds give 30000 ms per request.
    m_timer->start(m_timeout * 1000);
}

// The total comes first here, the reverse of QNetworkReply::downloadProgress.
void CLuDlgAutoUpdate::downloadProgress(qint64 total, qint64 received)
{
    m_form->progressBar->setMaximum(int(total));
    m_form->progressBar->setValue(int(received));
}

// The name comes from the original link, also after redirections: a path "/dl/my%20setup.exe"
// gives "my setup.exe", and one that ends in a slash gives no name and fails. The folder text is
// joined without a separator, so it has to end with one for the new folder to lie inside it.
QString CLuDlgAutoUpdate::store(const QByteArray& body)
{
    const QUrl link(m_downloadLink, QUrl::TolerantMode);
    const QString name = QFileInfo(link.path(QUrl::FullyDecoded)).fileName();
    if (name.isEmpty() || name == "." || name == "..")
        return tr("The address names no file.");
    // A new folder of this user's for each download, so that no file that was there before counts as the download.
    QTemporaryDir folder(QString(m_downloadFolder) + "download-XXXXXX");
    if (!folder.isValid())
        return folder.errorString();
    // Otherwise the folder and the download in it would be deleted on return.
    folder.setAutoRemove(false);
    QFile file(QDir(folder.path()).filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(body) != body.size() || !file.flush()) {
        // The text is taken before remove, which can reset the file's error. The file has to go
        // first, as rmdir takes away only an empty folder.
        const QString problem = file.errorString();
        file.remove();
        QDir().rmdir(folder.path());
        return problem;
    }
    file.close();
    m_downloadedFile = QDir::toNativeSeparators(file.fileName());
    return {};
}

void CLuDlgAutoUpdate::finishedRequest(QNetworkReply* reply)
{
    m_timer->stop();
    // Deleted later, not now, because the reply is still read below.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        showFailure(reply->errorString());
        return;
    }
    // A redirection answer is no download: its body is the server's note about where the file is.
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (!target.isEmpty()) {
        // The count starts at 0 in initDownload and not in send, so it covers the whole chain and
        // ends a loop of redirections.
        if (++m_redirections > CLuAppCast::kMaxRedirections)
            showFailure(tr("The server sent the download on too many times."));
        else
            send(reply->url().resolved(target));
        return;
    }
    if (const QString problem = store(reply->readAll()); !problem.isEmpty()) {
        showFailure(problem);
        return;
    }
    m_lastError.clear();
    m_form->progressBar->setValue(m_form->progressBar->maximum());
}

void CLuDlgAutoUpdate::showFailure(const QString& problem)
{
    m_lastError = problem;
    m_form->progressBar->setValue(0);
    m_form->lblInfo->setText(tr("The download failed: %1").arg(problem));
    m_form->lblInfo->show();
    m_form->pbDownload->setEnabled(true);
}

void CLuDlgAutoUpdate::cancelRequest()
{
    m_timer->stop();
}

void CLuDlgAutoUpdate::onCancelClicked()
{
    if (m_timer->isActive())
        m_timer->stop();
    if (!m_downloadedFile.isEmpty()) {
        QFile::remove(m_downloadedFile);
        QDir().rmdir(QFileInfo(m_downloadedFile).absolutePath());
        m_downloadedFile.clear();
    }
    reject();
}
