#pragma once

#include <QObject>
#include <QUrl>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

/// Downloads one update into a new private folder in the application's temporary folder, in a thread of its own, and
/// then its detached signature from the same address with ".sig" appended, which is checked before the update is ever
/// started. It follows at most five redirections, to web addresses only, and streams the file to disk.
class CLuUpdateProgressWorker : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxRedirections = 5;

    CLuUpdateProgressWorker();
    ~CLuUpdateProgressWorker() override;

    void SetUpdateUrl(const QString& url);
    /// Opens the output file for the current address; false when the address is no web address or names no file,
    /// or the file cannot be written.
    bool CheckAndUpdateFileInfo();
    void SendRequest(QUrl url);

    const QString& filePath() const { return m_filePath; }

public slots:
    void OnUpdateClicked();
    void slotCancelDownload();

signals:
    void signalShowProgressWidget();
    void signalHideProgressWidget();
    void signalCloseProgressDialog();
    void signalDownloadStart();
    void signalDownloadCanceledOrFailed();
    /// The path of the downloaded file between double quotes.
    void signalReadyToInstall(QString file);
    void signalDownloadComplete();
    void signalFinished();
    void signalUpdateDownloadProgress(qint64 received, qint64 total);

private slots:
    void slotReadyRead();
    void slotDownloadFinished();

private:
    void fail();
    void discardOutput();
    /// After the update itself: its signature, which may be missing.
    void requestSignature();
    void signatureFinished(QNetworkReply* reply);

    QUrl m_url;
    QNetworkAccessManager* m_manager = nullptr;
    QNetworkReply* m_reply = nullptr;
    QFile* m_file = nullptr;
    bool m_cancelled = false;
    bool m_writeFailed = false;
    /// The application's, in which each download gets a private folder of its own.
    QString m_temporaryFolder;
    QString m_downloadFolder;
    QString m_fileName;
    QString m_filePath;
    int m_redirections = 0;
};
