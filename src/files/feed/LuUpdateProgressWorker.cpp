/*
 * Downloads an update into a private folder, then tries to fetch its signature from beside it, and
 * reports by signals. SetUpdateUrl has to come before OnUpdateClicked, which prepares the output
 * file and sends the request; slotReadyRead writes the data as it comes. slotDownloadFinished
 * follows a redirection with a new file and request, or goes on to requestSignature and
 * signatureFinished. Failures and cancellation after the start end in fail, which removes the
 * output; m_reply is the request under way, or null.
 */
#include "files/feed/LuUpdateProgressWorker.h"

#include "kernel/network/LuNetworkService.h"
#include "kernel/services/LuUpdateOptions.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

namespace {

constexpr qint64 kMaxSignatureSize = 4096;

QString signaturePath(const QString& file)
{
    return file + ".sig";
}

} // namespace

CLuUpdateProgressWorker::CLuUpdateProgressWorker() : m_temporaryFolder(GetLuUpdateOptions()->GetTemporaryFolder()) {}

CLuUpdateProgressWorker::~CLuUpdateProgressWorker() = default;

// Only stores the address and has the progress shown; the transfer waits for OnUpdateClicked.
void CLuUpdateProgressWorker::SetUpdateUrl(const QString& url)
{
    m_url = QUrl(url, QUrl::TolerantMode);
    emit signalShowProgressWidget();
}

// Runs at the start and again for each redirection, where it removes the redirection answer's body
// and takes the name from the new address. The folder is made once and then reused. A path ending
// in a slash, "." or ".." names no file and gives false.
bool CLuUpdateProgressWorker::CheckAndUpdateFileInfo()
{
    if (!CLuNetworkService::IsWebAddress(m_url))
        return false;
    if (!m_filePath.isEmpty()) {
        discardOutput();
        m_filePath.clear();
    }
    m_fileName = QFileInfo(m_url.path(QUrl::FullyDecoded)).fileName();
    if (m_fileName.isEmpty() || m_fileName == "." || m_fileName == ".." || m_temporaryFolder.isEmpty())
        return false;
    if (m_downloadFolder.isEmpty()) {
        // A new folder that only this user can enter, so that nothing else can stand in for the download there.
        QTemporaryDir folder(m_temporaryFolder + "download-XXXXXX");
        if (!folder.isValid())
            return false;
        folder.setAutoRemove(false);
        m_downloadFolder = folder.path() + '/';
    }
    m_filePath = m_downloadFolder + m_fileName;
    QFile::remove(m_filePath);
    // A signature left from an earlier download must not vouch for this one.
    QFile::remove(signaturePath(m_filePath));
    auto file = std::make_unique<QFile>(m_filePath);
    if (!file->open(QIODevice::WriteOnly))
        return false;
    // Handed over only once open, so a failed open leaves no file object behind.
    m_file = file.release();
    return true;
}

// Closes before removing, since Windows does not delete an open file. m_filePath is kept, and a
// second call does no harm.
void CLuUpdateProgressWorker::discardOutput()
{
    if (m_file) {
        m_file->close();
        delete m_file;
        m_file = nullptr;
    }
    if (!m_filePath.isEmpty()) {
        QFile::remove(m_filePath);
        QFile::remove(signaturePath(m_filePath));
    }
}

void CLuUpdateProgressWorker::OnUpdateClicked()
{
    if (!CheckAndUpdateFileInfo()) {
        emit signalCloseProgressDialog();
        // Also the end of this download, so that its thread stops and the application may ask again.
        emit signalDownloadCanceledOrFailed();
        emit signalFinished();
        return;
    }
    // Made here, in the worker's own thread, where it is used.
    if (!m_manager)
        m_manager = GetLuNetworkService()->CreateAccessManager(this);
    // These belong to one download; left over from an earlier one, they would make this one fail
    // or run out of redirections early.
    m_cancelled = false;
    m_writeFailed = false;
    m_redirections = 0;
    emit signalDownloadStart();
    SendRequest(m_url);
}

void CLuUpdateProgressWorker::SendRequest(QUrl url)
{
    m_reply = m_manager->get(QNetworkRequest(url));
    connect(m_reply, &QNetworkReply::readyRead, this, &CLuUpdateProgressWorker::slotReadyRead);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &CLuUpdateProgressWorker::signalUpdateDownloadProgress);
    connect(m_reply, &QNetworkReply::finished, this, &CLuUpdateProgressWorker::slotDownloadFinished);
}

void CLuUpdateProgressWorker::slotReadyRead()
{
    if (!m_file || !m_reply || m_writeFailed)
        return;
    const QByteArray data = m_reply->readAll();
    if (m_file->write(data) != data.size()) {
        // Set before abort, which emits finished at once: slotDownloadFinished then already sees
        // the failure and removes the partial file.
        m_writeFailed = true;
        m_reply->abort();
    }
}

// Often runs inside the reply's own finished signal, so the reply is deleted later and not at
// once.
void CLuUpdateProgressWorker::fail()
{
    discardOutput();
    if (m_reply) {
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    emit signalDownloadCanceledOrFailed();
    emit signalFinished();
}

void CLuUpdateProgressWorker::slotDownloadFinished()
{
    if (m_cancelled) {
        fail();
        return;
    }
    emit signalCloseProgressDialog();
    // Takes what arrived since the last readyRead, before the file is closed.
    slotReadyRead();
    if (m_file) {
        // Buffered data may fail to reach the disk only here, so the file's error is tested
        // afterwards.
        m_file->flush();
        m_file->close();
    }
    const QUrl target = m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (m_reply->error() != QNetworkReply::NoError || m_writeFailed ||
        (m_file && m_file->error() != QFileDevice::NoError)) {
        fail();
        return;
    }
    if (target.isEmpty()) {
        m_reply->deleteLater();
        m_reply = nullptr;
        delete m_file;
        m_file = nullptr;
        requestSignature();
        return;
    }

    // The target may be relative: "/a/setup.exe" with "../b/setup2.exe" gives "/b/setup2.exe".
    m_url = m_url.resolved(target);
    if (++m_redirections > kMaxRedirections || !CheckAndUpdateFileInfo()) {
        fail();
        return;
    }
    // Late signals of the old reply must not be taken for those of the new one, as the slots read
    // m_reply.
    m_reply->disconnect(this);
    m_reply->deleteLater();
    SendRequest(m_url);
}

// Uses the address reached after all redirections and adds to the path only: "/b/setup2.exe?x=1"
// becomes "/b/setup2.exe.sig?x=1", with the query kept.
void CLuUpdateProgressWorker::requestSignature()
{
    QUrl address = m_url;
    address.setPath(m_url.path() + ".sig");
    QNetworkRequest request(address);
    // The signature comes from where the update came from, without further redirections.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_reply = m_manager->get(request);
    // A signature is small: anything longer is none, and is not taken in whole.
    connect(m_reply, &QNetworkReply::downloadProgress, this, [reply = m_reply](qint64 received, qint64) {
        if (received > kMaxSignatureSize)
            reply->abort();
    });
    connect(m_reply, &QNetworkReply::finished, this, [this, reply = m_reply] { signatureFinished(reply); });
}

void CLuUpdateProgressWorker::signatureFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    m_reply = nullptr;
    if (m_cancelled) {
        fail();
        return;
    }
    // Exactly 200 is asked for, because a redirection answer also ends without an error, but its
    // body is no signature.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Measured before the read, which takes bytes away: 4096 bytes are accepted, 4097 are not.
    const bool small = reply->bytesAvailable() <= kMaxSignatureSize;
    const QByteArray signature = reply->read(kMaxSignatureSize);
    // Without a signature the update is kept, and the check before it is started says that it has none.
    if (reply->error() == QNetworkReply::NoError && status == 200 && small && !signature.isEmpty()) {
        QFile file(signaturePath(m_filePath));
        if (file.open(QIODevice::WriteOnly))
            file.write(signature);
    }
    // The path is sent in double quotes, so a receiver that opens the file itself has to strip
    // them.
    emit signalReadyToInstall('"' + m_filePath + '"');
    emit signalFinished();
}

// The flag comes before abort, because the finished handler runs within that call and reads it.
// This also works during the signature request, where fail then removes the complete download.
void CLuUpdateProgressWorker::slotCancelDownload()
{
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
}
