#pragma once

#include "kernel/core/LuString.h"
#include "kernel/network/LuNetworkReply.h"
#include "kernel/ui/LuDialog.h"

#include <memory>

class QBuffer;
class QTimer;
class QUrl;
class Ui_CLuDlgAutoUpdate;

/// Tells the user whether the product is up to date, or offers the update's download: in the browser, or in the
/// dialog itself into a new private folder, with a progress bar and a time-out.
class CLuDlgAutoUpdate : public CLuDialog, public CLuNetworkReply {
    Q_OBJECT

public:
    CLuDlgAutoUpdate(bool downloadInDialog, bool updateAvailable, QWidget* parent = nullptr);
    ~CLuDlgAutoUpdate() override;

    void setDownloadLink(const CLuString& link) { m_downloadLink = link; }
    void setReleaseNotes(const CLuString& notes) { m_releaseNotes = notes; }
    void setProductName(const CLuString& name) { m_productName = name; }
    void setFromVersion(const CLuString& version) { m_fromVersion = version; }
    void setToVersion(const CLuString& version) { m_toVersion = version; }
    /// Also the window's title.
    void setDownloadTitle(const CLuString& title);

    /// Completes the texts and runs the dialog; returns what `exec` returns.
    int startDownload(int timeoutSeconds);
    bool hasPendingRequest() const;

    /// The file that this dialog wrote, or empty.
    const CLuString& downloadedFile() const { return m_downloadedFile; }
    /// Why the last download failed, or empty.
    const CLuString& lastError() const { return m_lastError; }

    void finishedRequest(QNetworkReply* reply) override;
    void downloadProgress(qint64 total, qint64 received) override;

private slots:
    void onDownloadClicked();
    void onCancelClicked();
    void cancelRequest();

private:
    void initDownload();
    void send(const QUrl& address);
    void showFailure(const QString& problem);
    /// Writes the body into a new file; the error when it could not.
    QString store(const QByteArray& body);

    std::unique_ptr<Ui_CLuDlgAutoUpdate> m_form;
    CLuString m_downloadTitle;
    CLuString m_downloadLink;
    CLuString m_downloadFolder;
    CLuString m_releaseNotes;
    CLuString m_productName;
    CLuString m_fromVersion;
    CLuString m_toVersion;
    CLuString m_lastError;
    CLuString m_downloadedFile;
    QTimer* m_timer = nullptr;
    int m_timeout = 0;
    int m_redirections = 0;
    bool m_downloadInDialog = false;
};
