/*
 * Ties the message feed, its dialog, the status bar button and the background download into one
 * update flow. A feed answer runs from slotAppCastFinished into createShowAppCastDialog, which
 * replaces the held messages, sets the button and decides whether to raise the dialog. Update Now
 * starts a worker on its own thread, and ConnectAll wires its signals to the dialogs, the notice
 * and this manager. m_updateState carries the progress between those slots and decides what the
 * next click does. Installation starts with a question, then a signature check, and the
 * application closes only once the installer runs.
 */
#include "files/feed/LuAutoUpdateManager.h"

#include "files/feed/LuDlgAppCast.h"
#include "files/feed/LuDlgUpdateProgress.h"
#include "files/feed/LuStatusBarNotification.h"
#include "files/feed/LuUpdateProgressWorker.h"
#include "kernel/services/LuCodeSignature.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/services/LuTestUtils.h"
#include "kernel/services/LuUpdateOptions.h"
#include "kernel/ui/LuMessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStatusBar>
#include <QThread>

namespace {

/// The question blocks the whole application, not only its window.
constexpr int kTaskModal = 0x2000;

QString themedIcon(const char* name)
{
    return QStringLiteral(":/images/svg_icons/%1/%2")
        .arg(GetLuSystemServices()->IsDarkTheme() ? "dark" : "light", name);
}

/// The downloaded file that the worker named between double quotes.
QString unquoted(const QString& command)
{
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one. Quotes inside the path stay.
    if (command.size() >= 2 && command.startsWith('"') && command.endsWith('"'))
        return command.mid(1, command.size() - 2);
    return command;
}

void warn(const QString& text)
{
    GetLuSystemServices()->MessageBox(text, {}, LuMessageFlag::kOk | LuMessageFlag::kWarning);
}

} // namespace

CLuAutoUpdateManager::CLuAutoUpdateManager() : m_appCast(std::make_unique<CLuAppCast>())
{
    connect(m_appCast.get(), &CLuAppCast::signalAppCastFinished, this, &CLuAutoUpdateManager::slotAppCastFinished);
    // The status bar becomes the button's parent and places it among its permanent widgets, where
    // temporary messages do not cover it.
    if (QStatusBar* bar = CLuUpdateOptions::GetStatusBar())
        bar->addPermanentWidget(GetUpdateNotificationButton(), 0);
}

CLuAutoUpdateManager::~CLuAutoUpdateManager()
{
    // A download that is still ending, or whose thread waits for the event loop to delete it, goes with the
    // manager instead of outliving it.
    if (m_thread) {
        // quit() ends the thread's event loop, and wait() blocks until the slot that is running
        // there has returned. Only then can the worker be deleted from this thread; deleting a
        // running QThread would abort the program.
        m_thread->quit();
        m_thread->wait();
        delete m_worker.data();
        delete m_thread.data();
    }
    m_notice.reset();
    m_appCast.reset();
}

void CLuAutoUpdateManager::SetHostIdAndToken(const CLuString& hostId, const CLuString& token)
{
    m_appCast->SetHostId(hostId);
    m_appCast->SetToken(token);
}

int CLuAutoUpdateManager::getInternalLanguageId() const
{
    // 0 means that no interface language was chosen. The feed client applies the same rule, so the
    // exclusion test and the request speak of one language.
    const int language = GetLuUpdateOptions()->GetInterfaceLanguage();
    return language != 0 ? language : CLuUpdateOptions::GetSystemLanguage();
}

void CLuAutoUpdateManager::StartAppCast(bool showAll)
{
    if (CLuTestUtils::IsATFMode() || !GetLuUpdateOptions()->IsFeedEnabled())
        return;
    // The preference is a comma-separated list of language numbers compared as text: with "7,12"
    // the language 12 gets no feed. A space after a comma would prevent the match.
    const QString excluded = GetLuSystemServices()->GetPreferences()->ReadString("app_cast", "EXCLUDED_LANGUAGE_CODES");
    if (!excluded.isEmpty() && excluded.split(',').contains(QString::number(getInternalLanguageId())))
        return;
    // The flag waits here for the answer, because createShowAppCastDialog runs only after the
    // exchange has ended.
    m_showAll = showAll;
    m_appCast->StartAppCast();
}

void CLuAutoUpdateManager::slotAppCastFinished(bool)
{
    // A failed exchange takes the same path. Without new messages it ends there quietly, unless
    // the user asked to see everything.
    createShowAppCastDialog();
}

void CLuAutoUpdateManager::setNotificationIcon(bool on)
{
    GetUpdateNotificationButton()->setIcon(QIcon(themedIcon(on ? "notifications-on.svg" : "notifications-off.svg")));
}

void CLuAutoUpdateManager::createShowAppCastDialog()
{
    // The messages are taken and cleared at once, since the client appends and would otherwise
    // deliver them again with the next answer.
    const LuFeedMessages incoming = m_appCast->GetAppCastMessages();
    m_appCast->ClearAppCastMessages();
    if (incoming.isEmpty() && !m_showAll)
        return;

    // Decides whether the icon must light up, and has to run while m_messages still holds the
    // previous set. Starting from m_allRead keeps unread messages counted as news. With 3 and 4
    // held and read, an answer of 4 leaves the icon alone, while 4 and 5 light it.
    bool allKnown = m_allRead;
    for (const LuFeedMessage& message : incoming) {
        if (!allKnown)
            break;
        allKnown = std::any_of(m_messages.begin(), m_messages.end(),
                               [&](const LuFeedMessage& held) { return held.value("id") == message.value("id"); });
    }
    m_messages.clear();
    GetUpdateNotificationButton()->setVisible(!incoming.isEmpty());
    if (!incoming.isEmpty()) {
        // Some window managers only redraw the status bar's new button with the title.
        if (QWidget* window = GetLuSystemServices()->GetMainWindow()) {
            const QString title = window->windowTitle();
            window->setWindowTitle(QString());
            window->setWindowTitle(title);
        }
    }
    if (!allKnown) {
        setNotificationIcon(true);
        m_allRead = false;
    }
    m_messages = incoming;

    const bool showOnStartup = GetLuUpdateOptions()->GetShowOnStartup();
    CLuDlgAppCast* dialog = GetDialog();
    dialog->SetShowAllMessagesFlag(m_showAll);
    // Filling the dialog can emit allWidgetRead before it is known whether the dialog will be
    // shown. While this flag is set, onAllMessagesRead merely notes the event, and it is replayed
    // below if the dialog is raised.
    m_fillingDialog = true;
    m_readWhileFilling = false;
    const int code = dialog->UpdateMessages(m_messages);
    m_fillingDialog = false;
    // The wish to see everything counts for one answer, so it is copied and reset before the
    // dialog is shown.
    const bool showAll = m_showAll;
    m_showAll = false;
    // A due reminder and an explicit request raise the dialog regardless of the setting; new
    // messages alone do so only when showing on startup is enabled.
    if (code == CLuDlgAppCast::kReminderDue || (code == CLuDlgAppCast::kNewMessages && showOnStartup) || showAll) {
        // A single page is read as soon as it is shown; one that stays hidden leaves the button lit.
        if (m_readWhileFilling)
            onAllMessagesRead();
        dialog->ShowInstance(showAll);
    }
}

QToolButton* CLuAutoUpdateManager::GetUpdateNotificationButton()
{
    // Created on first use, so the constructor, the icon changes and the visibility changes share
    // one button whichever comes first.
    if (!m_button) {
        m_button = new QToolButton;
        m_button->setObjectName("CLuUpdateNotificationButton");
        m_button->setIcon(QIcon(themedIcon("notifications-off.svg")));
        // A click leaves the keyboard focus where it was.
        m_button->setFocusPolicy(Qt::NoFocus);
        m_button->setAutoRaise(true);
        m_button->setIconSize(QSize(16, 16));
        m_button->setVisible(!m_messages.isEmpty());
        connect(m_button, &QToolButton::clicked, this, &CLuAutoUpdateManager::onNotificationButtonClicked);
    }
    return m_button;
}

CLuDlgAppCast* CLuAutoUpdateManager::GetDialog()
{
    CLuDlgAppCast* dialog = CLuDlgAppCast::GetInstance();
    // This method runs many times for one dialog. Without UniqueConnection each pass would add a
    // connection, and one click on Update Now would call the slot several times.
    connect(dialog, &CLuDlgAppCast::allWidgetRead, this, &CLuAutoUpdateManager::onAllMessagesRead,
            Qt::UniqueConnection);
    // Every road to the dialog comes here, so Update Now reaches this manager however the dialog was raised: only
    // the host raises it, and it may do so before any message came.
    connect(dialog, &CLuDlgAppCast::signalUpdateNowClicked, this, &CLuAutoUpdateManager::slotUpdateNowClicked,
            Qt::UniqueConnection);
    return dialog;
}

CLuDlgUpdateProgress* CLuAutoUpdateManager::GetProgressDialog()
{
    return CLuDlgUpdateProgress::GetInstance();
}

void CLuAutoUpdateManager::onNotificationButtonClicked()
{
    CLuDlgAppCast* dialog = GetDialog();
    if (m_messages.isEmpty())
        return;
    dialog->SetShowAllMessagesFlag(true);
    // The dialog has to know of a running download before its pages are filled.
    if (m_updateState == kDownloading)
        dialog->SetDownloadInprogress(true);
    dialog->UpdateMessages(m_messages);
    dialog->ShowInstance(true);
}

void CLuAutoUpdateManager::onAllMessagesRead()
{
    // Called in the middle of UpdateMessages, this must not dim the icon yet: a dialog that stays
    // hidden has shown the user nothing.
    if (m_fillingDialog) {
        m_readWhileFilling = true;
        return;
    }
    GetUpdateNotificationButton()->setVisible(!m_messages.isEmpty());
    setNotificationIcon(false);
    m_allRead = true;
}

void CLuAutoUpdateManager::slotUpdateNowClicked(QString url)
{
    // One download at a time: clicks while one is requested or running are ignored. With a
    // finished download the user is asked about that file, and kAskedAgain selects the other
    // wording and gives "No" another meaning. The remaining states start a new download.
    switch (m_updateState) {
    case kRequested:
    case kDownloading:
        return;
    case kReadyToInstall:
        m_updateState = kAskedAgain;
        InitiateInstallation();
        return;
    default:
        break;
    }
    m_updateState = kRequested;
    GetProgressDialog()->ResetProgressBar();
    m_notice = std::make_unique<CLuStatusBarNotification>();
    // The worker gets no parent because Qt refuses to move an object with a parent to another
    // thread.
    m_worker = new CLuUpdateProgressWorker;
    m_thread = new QThread;
    m_thread->setObjectName("CLuUpdateProgressWorker");
    m_worker->SetUpdateUrl(url);
    // The wiring has to be complete before start(), since the thread's started signal is what sets
    // the worker going.
    ConnectAll();
    m_worker->moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
}

void CLuAutoUpdateManager::ConnectAll()
{
    // Worker, thread and notice are new for each download, while the dialogs are shared instances.
    // Qt drops a connection when either end is destroyed, so those of an earlier worker or notice
    // disappear with it.
    CLuUpdateProgressWorker* worker = m_worker;
    QThread* thread = m_thread;
    CLuDlgUpdateProgress* progress = GetProgressDialog();
    CLuStatusBarNotification* notice = m_notice.get();
    CLuDlgAppCast* dialog = GetDialog();
    using Worker = CLuUpdateProgressWorker;
    using Notice = CLuStatusBarNotification;
    using Progress = CLuDlgUpdateProgress;

    // Qt picks the kind of call when the signal is emitted. As the worker has been moved by then,
    // OnUpdateClicked runs in the new thread and leaves the interface free.
    connect(thread, &QThread::started, worker, &Worker::OnUpdateClicked);
    // Success and failure end alike: the thread's loop quits and the worker is deleted. Both
    // signals need both connections, or a thread would stay behind. The thread object itself
    // follows after finished.
    connect(worker, &Worker::signalFinished, thread, &QThread::quit);
    connect(worker, &Worker::signalFinished, worker, &QObject::deleteLater);
    connect(worker, &Worker::signalDownloadCanceledOrFailed, thread, &QThread::quit);
    connect(worker, &Worker::signalDownloadCanceledOrFailed, worker, &QObject::deleteLater);
    connect(worker, &Worker::signalDownloadStart, this, &CLuAutoUpdateManager::slotDownloadStart);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(worker, &Worker::signalUpdateDownloadProgress, progress, &Progress::OnUpdateDownloadProgress);
    connect(worker, &Worker::signalFinished, progress, &Progress::CloseDialog);
    // The cancel crosses into the worker's thread as a queued call, so it takes effect when that
    // thread's event loop gets to it.
    connect(progress, &Progress::signalCancelDownload, worker, &Worker::slotCancelDownload);
    connect(worker, &Worker::signalDownloadStart, notice, &Notice::slotDownloadStart);
    connect(worker, &Worker::signalReadyToInstall, notice, &Notice::slotDownloadComplete);
    connect(notice, &Notice::signalIconBtnClicked, progress, &Progress::OnStatusBarBtnClicked);
    connect(progress, &Progress::signalProgressDialogHidden, notice, &Notice::onHideProgressDialog);
    connect(worker, &Worker::signalReadyToInstall, this, &CLuAutoUpdateManager::onReadyToInstallUpdate);
    connect(notice, &Notice::signalIconBtnClicked, this, &CLuAutoUpdateManager::onStatusBarBtnClicked);
    connect(worker, &Worker::signalDownloadCanceledOrFailed, this,
            &CLuAutoUpdateManager::slotDownloadCancelledorFailed);
    connect(worker, &Worker::signalDownloadStart, dialog, &CLuDlgAppCast::signalUpdateInProgress, Qt::UniqueConnection);
}

void CLuAutoUpdateManager::slotDownloadStart()
{
    // From here on the notification button tells the message dialog that a download is running.
    m_updateState = kDownloading;
    CLuDlgUpdateProgress* progress = GetProgressDialog();
    progress->SetStatusText(tr("Downloading..."));
    progress->setVisible(true);
    progress->ShowInstance();
}

void CLuAutoUpdateManager::onReadyToInstallUpdate(QString exe)
{
    m_updateState = kReadyToInstall;
    // The path may still be in double quotes; startInstaller removes them before using it.
    m_installerCommand = exe;
}

void CLuAutoUpdateManager::onStatusBarBtnClicked(bool isReadyToInstall)
{
    // A click on the icon during the download is left to the progress dialog, which is connected
    // to the same signal.
    if (isReadyToInstall)
        InitiateInstallation();
}

void CLuAutoUpdateManager::slotDownloadCancelledorFailed()
{
    if (m_notice)
        m_notice->RemoveStatusBarWidgets();
    // Back to the start state, so that the next Update Now begins a new download instead of being
    // ignored.
    m_updateState = kNoDownload;
    CLuDlgAppCast* dialog = GetDialog();
    dialog->SetDownloadInprogress(false);
    emit dialog->signalNoActiveProgress();
}

void CLuAutoUpdateManager::InitiateInstallation()
{
    const QString product = GetLuResources()->GetProductName();
    // The first text belongs to a repeated Update Now, where "No" means downloading again; the
    // second is for the status bar icon, where "No" means later. arg() fills both places of %1 in
    // the second.
    const QString question =
        m_updateState == kAskedAgain
            ? tr("A downloaded update is already available for installation.\n\nWould you like to close %1 and "
                 "install the update?\n\nClick \"No\" to download the update again.")
                  .arg(product)
            : tr("%1 needs to be closed in order to install the update.\n\nWould you like to close %1 and install "
                 "the update?")
                  .arg(product);
    const int answer =
        GetLuSystemServices()->MessageBox(question, {}, LuMessageFlag::kYesNo | LuMessageFlag::kWarning | kTaskModal);

    if (answer == LuMessageAnswer::kYes) {
        // The installer is started before anything is closed. If that fails, the user has been
        // warned, the state has been set there, and the application stays open.
        if (!startInstaller())
            return;
        m_updateState = kNoDownload;
        if (CLuDlgAppCast* dialog = CLuDlgAppCast::GetInstance(); dialog->isVisible())
            dialog->close();
        CLuDlgUpdateProgress::DeleteInstance();
        m_notice.reset();
        // Without documents the application is closed directly; with documents open, the exit goes
        // through the _EXIT command instead.
        if (GetLuSystemServices()->GetDocuments()->GetDocumentCount() == 0)
            GetLuUpdateOptions()->CloseApplication(0);
        else
            GetLuSystemServices()->RunCommandTyped(nullptr, OdResBuf::kRtString, L"_EXIT", OdResBuf::kRtNone);
        return;
    }
    // An answer that is neither yes nor no, such as a dismissed box, changes nothing.
    if (answer != LuMessageAnswer::kNo)
        return;
    // "Later" keeps the file and the state, so the next click can offer it again, and the balloon
    // points to the icon.
    if (m_updateState == kReadyToInstall) {
        if (m_notice)
            m_notice->ShowBalloonNotification();
    } else if (m_updateState == kAskedAgain) {
        // "No" to the repeated question gives up the finished download: its widgets go, the cancel
        // signal goes out, and the message dialog is told to pass on Update Now once more.
        m_updateState = kNoDownload;
        if (m_notice)
            m_notice->RemoveStatusBarWidgets();
        emit GetProgressDialog()->signalCancelDownload();
        emit GetDialog()->signalFwdUpdateNowClicked();
    }
}

bool CLuAutoUpdateManager::startInstaller()
{
    const QString installer = unquoted(m_installerCommand);
    // The check gets the unquoted path, the same string that is started below, so both concern one
    // file.
    const LuCodeSignature::Check check = LuCodeSignature::Verify(installer, LuCodeSignature::ConfiguredPublicKey());
    // Every result but kVerified ends here, a missing or unreadable signature included. The state
    // returns to kNoDownload, so another try has to download again.
    if (check != LuCodeSignature::Check::kVerified) {
        // What cannot be trusted is not kept for a later try.
        QFile::remove(installer);
        QFile::remove(installer + ".sig");
        m_updateState = kNoDownload;
        m_notice.reset();
        CLuDlgAppCast* dialog = GetDialog();
        dialog->SetDownloadInprogress(false);
        emit dialog->signalNoActiveProgress();
        warn(tr("The update was not installed. %1").arg(LuCodeSignature::Describe(check)));
        return false;
    }
    // A downloaded file normally lacks the execute permission, without which the start would fail.
    // The other permissions are kept.
    QFile::setPermissions(installer, QFile::permissions(installer) | QFileDevice::ExeOwner);
    // Exactly the file that was checked, with no arguments and no shell between.
    if (!QProcess::startDetached(installer, {}, QFileInfo(installer).absolutePath())) {
        // The file passed its check, so it is kept. Setting the state also replaces kAskedAgain,
        // and the next Update Now asks about this file instead of downloading.
        m_updateState = kReadyToInstall;
        warn(tr("The update could not be started. It is kept in %1.").arg(installer));
        return false;
    }
    return true;
}

bool CLuAutoUpdateManager::isNewVersion(int& part1, int& part2, int& part3, int& part4, QString& part5,
                                        const QString& versionText)
{
    QStringList parts = versionText.split('.');
    if (parts.size() < 2)
        parts = versionText.split('-');
    const auto number = [&parts](int index) { return parts.value(index).toInt(); };
    const int c1 = number(0);
    const int c2 = number(1);
    const int c3 = number(2);
    const int c4 = number(3);
    bool c5Valid = false;
    const int c5 = parts.size() > 4 ? parts[4].toInt(&c5Valid) : 0;

    bool newer = c1 > part1 || (c1 == part1 && c2 > part2) || (c1 == part1 && c2 == part2 && c4 > part4);
    if (!newer && c1 == part1 && c2 == part2 && c4 == part4) {
        bool currentValid = false;
        const int current = part5.toInt(&currentValid);
        // A fifth number breaks a tie only when both sides have a valid one.
        newer = !part5.isEmpty() && c5Valid && currentValid && c5 > current;
    }
    if (!newer)
        return false;
    // The arguments change only for a newer version, so a caller can pass them through a list of
    // versions and end with the highest.
    part1 = c1;
    part2 = c2;
    part3 = c3;
    part4 = c4;
    if (c5Valid)
        part5 = QString::number(c5);
    return true;
}

CLuAutoUpdateManager* GetLuAutoUpdateManager()
{
    // The application owns it, so that it goes before Qt does.
    static QPointer<CLuAutoUpdateManager> manager;
    // The guarded pointer turns null when the application deletes the manager, so a stale address
    // is not returned; a later call would create a new one.
    if (!manager) {
        manager = new CLuAutoUpdateManager;
        manager->setParent(QCoreApplication::instance());
    }
    return manager;
}
