#pragma once

#include "files/feed/LuAppCast.h"
#include "kernel/core/LuString.h"

#include <QObject>
#include <QPointer>
#include <QToolButton>

#include <memory>

class CLuDlgAppCast;
class CLuDlgUpdateProgress;
class CLuStatusBarNotification;
class CLuUpdateProgressWorker;
class QThread;
class QToolButton;

/// Coordinates the update and message feed for the whole process. It decides whether the feed may be asked, keeps the
/// messages of the last exchange, lights the notification button in the status bar and opens the feed's dialog. When
/// the host asks for an update through the dialog's update-now signal, it downloads it in a thread of its own and,
/// once the user agrees, starts the installer only if its signature is the maker's, and closes the application.
class CLuAutoUpdateManager : public QObject {
    Q_OBJECT

public:
    enum UpdateState { kNoDownload = 0, kRequested = 1, kDownloading = 2, kReadyToInstall = 3, kAskedAgain = 4 };

    CLuAutoUpdateManager();
    ~CLuAutoUpdateManager() override;

    void SetHostIdAndToken(const CLuString& hostId, const CLuString& token);
    /// Asks the feed, unless automated tests run, the feed is switched off or the interface language is excluded.
    /// `showAll` opens the dialog with every message whatever the user answered before.
    void StartAppCast(bool showAll);
    void createShowAppCastDialog();
    QToolButton* GetUpdateNotificationButton();
    /// The feed's dialog, whose "all read" and update-now are heard here.
    CLuDlgAppCast* GetDialog();
    CLuDlgUpdateProgress* GetProgressDialog();
    int getInternalLanguageId() const;
    /// Whether `versionText` is newer than the version in the first five arguments, which it then replaces.
    /// The third part is not compared.
    static bool isNewVersion(int& part1, int& part2, int& part3, int& part4, QString& part5,
                             const QString& versionText);
    void ConnectAll();
    void InitiateInstallation();

    CLuAppCast* feedClient() const { return m_appCast.get(); }
    const LuFeedMessages& messages() const { return m_messages; }
    int updateState() const { return m_updateState; }
    CLuStatusBarNotification* statusBarNotice() const { return m_notice.get(); }

private slots:
    void slotAppCastFinished(bool bError);
    void onNotificationButtonClicked();
    void onAllMessagesRead();
    void slotUpdateNowClicked(QString url);
    void slotDownloadStart();
    void slotDownloadCancelledorFailed();
    void onReadyToInstallUpdate(QString exe);
    void onStatusBarBtnClicked(bool isReadyToInstall);

private:
    void setNotificationIcon(bool on);
    /// Checks and starts the downloaded installer; false, having told the user why, when it did not start.
    bool startInstaller();

    /// Once placed, the status bar's.
    QPointer<QToolButton> m_button;
    std::unique_ptr<CLuAppCast> m_appCast;
    LuFeedMessages m_messages;
    bool m_allRead = false;
    bool m_showAll = false;
    /// While the dialog takes new messages it may report its last page read before anyone saw it.
    bool m_fillingDialog = false;
    bool m_readWhileFilling = false;
    /// A download's worker and its thread; each deletes itself once the download ends.
    QPointer<CLuUpdateProgressWorker> m_worker;
    QPointer<QThread> m_thread;
    QString m_installerCommand;
    std::unique_ptr<CLuStatusBarNotification> m_notice;
    int m_updateState = kNoDownload;
};

/// The process's manager, made on the first call.
CLuAutoUpdateManager* GetLuAutoUpdateManager();
