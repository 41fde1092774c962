#pragma once

#include <QObject>
#include <QPointer>

#include "files/feed/LuButtonStatusBar.h"

/// The status bar's notice of an update download: a button whose balloon says that the download runs, or that the
/// update is ready. A click on either brings the progress back, or, once ready, asks for the installation.
class CLuStatusBarNotification : public QObject {
    Q_OBJECT

public:
    enum DownloadStatus { kNoDownload = 0, kDownloading = 1, kReadyToInstall = 2 };

    CLuStatusBarNotification();
    ~CLuStatusBarNotification() override;

    void RemoveStatusBarWidgets();
    void ShowBalloonNotification();

    DownloadStatus status() const { return m_status; }
    CLuButtonStatusBar* button() const { return m_button; }
    bool isAdded() const { return m_added; }

signals:
    void signalIconBtnClicked(bool isReadyToInstall);

public slots:
    void onUpdateInStatusBar(const CLuStatusBarNotification::DownloadStatus& status) { m_status = status; }
    void onHideProgressDialog();
    void slotDownloadStart();
    void slotDownloadComplete();
    void slotButtonClicked();

private:
    void setButton(const char* icon, const QString& tip);
    void addButton();

    /// The notice's own, also while the status bar holds it; the status bar deletes it when it goes first.
    QPointer<CLuButtonStatusBar> m_button;
    DownloadStatus m_status = kNoDownload;
    bool m_added = false;
};
