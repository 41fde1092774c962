#include "files/feed/ILuWidgetAppCastMessage.h"
#include "files/feed/LuAutoUpdateManager.h"
#include "files/feed/LuDlgAppCast.h"
#include "files/feed/LuDlgUpdateProgress.h"
#include "files/feed/LuStatusBarNotification.h"
#include "files/feed/LuUpdateProgressWorker.h"
#include "kernel/services/LuTestUtils.h"
#include "support/kernel/SigningKey.h"
#include "tests/library/files/feed/FeedFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>

namespace {

/// A worker run on the test's own thread, with each of its signals counted.
class DownloadWorker : public FeedTest {
protected:
    DownloadWorker()
    {
        QObject::connect(&worker, &CLuUpdateProgressWorker::signalFinished, [this] { ++finished; });
        QObject::connect(&worker, &CLuUpdateProgressWorker::signalDownloadCanceledOrFailed, [this] { ++failed; });
        QObject::connect(&worker, &CLuUpdateProgressWorker::signalCloseProgressDialog, [this] { ++closed; });
        QObject::connect(&worker, &CLuUpdateProgressWorker::signalDownloadStart, [this] { ++started; });
        QObject::connect(&worker, &CLuUpdateProgressWorker::signalReadyToInstall,
                         [this](const QString& file) { ready.append(file); });
    }

    bool download(const QString& address)
    {
        worker.SetUpdateUrl(address);
        worker.OnUpdateClicked();
        return waitUntil([&] { return finished + failed > 0; });
    }

    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    CLuUpdateProgressWorker worker;
    int finished = 0;
    int failed = 0;
    int closed = 0;
    int started = 0;
    QStringList ready;
};

TEST_F(DownloadWorker, FollowsRedirectionsAndKeepsTheFileOfTheFinalAddressWithItsSignature)
{
    server.redirect("/latest", "/releases/v2");
    server.redirect("/releases/v2", "files/setup%20v2.sh", 301);
    server.answerBody("/releases/files/setup v2.sh", "#!/bin/sh\n");
    server.answerBody("/releases/files/setup v2.sh.sig", "SIGNATURE");
    ASSERT_TRUE(download(server.address("/latest").toString()));

    EXPECT_EQ(finished, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(started, 1);
    ASSERT_EQ(ready.size(), 1);
    const QString path = worker.filePath();
    EXPECT_EQ(ready[0], '"' + path + '"');
    EXPECT_EQ(QFileInfo(path).fileName(), "setup v2.sh");
    EXPECT_TRUE(path.startsWith(downloads.path() + "/download-"));
    EXPECT_EQ(contentOf(path), "#!/bin/sh\n");
    EXPECT_EQ(contentOf(path + ".sig"), "SIGNATURE");
    // Nothing is left of the redirections' answers.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(QFile(QFileInfo(path).absolutePath()).permissions() & (QFile::ReadOther | QFile::WriteOther), 0);
}

TEST_F(DownloadWorker, KeepsAnUpdateWithoutSignatureForTheCheckToRefuse)
{
    server.answerBody("/setup.sh", "#!/bin/sh\n");
    ASSERT_TRUE(download(server.address("/setup.sh").toString()));
    ASSERT_EQ(ready.size(), 1);
    EXPECT_TRUE(QFile::exists(worker.filePath()));
    EXPECT_FALSE(QFile::exists(worker.filePath() + ".sig"));

    // Nor is a "signature" of a megabyte taken for one.
    finished = 0;
    server.answerBody("/setup.sh.sig", QByteArray(1 << 20, 'x'));
    ASSERT_TRUE(download(server.address("/setup.sh").toString()));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(QFile::exists(worker.filePath() + ".sig"));
}

TEST_F(DownloadWorker, GivesUpAfterFiveRedirectionsAndOnErrorsLeavingNoFile)
{
    for (int i = 0; i < 6; ++i)
        server.redirect(QString("/r%1").arg(i), QString("/r%1").arg(i + 1));
    server.answerBody("/r6", "late");
    ASSERT_TRUE(download(server.address("/r0").toString()));
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(ready.isEmpty());
    EXPECT_EQ(server.requests().size(), 6);

    failed = finished = 0;
    server.answerBody("/gone.sh", "not here", 404);
    ASSERT_TRUE(download(server.address("/gone.sh").toString()));
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(ready.isEmpty());
    EXPECT_FALSE(QFile::exists(worker.filePath()));
}

TEST_F(DownloadWorker, EndsAtOnceForAnAddressThatNamesNoFileOrIsNoWebAddress)
{
    for (const QString& address : {server.base() + "folder/", QString("file:///etc/passwd"), QString("setup.sh")}) {
        closed = failed = finished = 0;
        ASSERT_TRUE(download(address));
        EXPECT_EQ(closed, 1) << address.toStdString();
        EXPECT_EQ(failed, 1) << address.toStdString();
        EXPECT_EQ(started, 0) << address.toStdString();
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(DownloadWorker, CancellingDeletesThePartOfTheFile)
{
    server.answer("/big.sh", {200, {}, {}, true});
    worker.SetUpdateUrl(server.address("/big.sh").toString());
    worker.OnUpdateClicked();
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(worker.filePath()); }));
    worker.slotCancelDownload();
    ASSERT_TRUE(waitUntil([&] { return failed == 1; }));
    EXPECT_FALSE(QFile::exists(worker.filePath()));
    EXPECT_TRUE(ready.isEmpty());

    // Also while the signature is still on its way: the whole file is there, and is deleted all the same.
    failed = 0;
    server.answerBody("/small.sh", "#!/bin/sh\n");
    server.answer("/small.sh.sig", {200, {}, {}, true});
    worker.SetUpdateUrl(server.address("/small.sh").toString());
    worker.OnUpdateClicked();
    ASSERT_TRUE(server.waitForRequests(3));
    worker.slotCancelDownload();
    ASSERT_TRUE(waitUntil([&] { return failed == 1; }));
    EXPECT_FALSE(QFile::exists(worker.filePath()));
    EXPECT_TRUE(ready.isEmpty());
}

TEST(UpdateProgressDialog, EveryCloseCancelsAndTheBarTakesTheReportedSizes)
{
    CLuDlgUpdateProgress dialog;
    int cancels = 0;
    QObject::connect(&dialog, &CLuDlgUpdateProgress::signalCancelDownload, [&] { ++cancels; });
    const struct {
        qint64 read;
        qint64 total;
        int value;
        int maximum;
    } reports[] = {
        {300, 1000, 300, 1000},
        {1000, 2147483647, 1000, 2147483647},
        // Beyond 32 bits the bar counts kibibytes.
        {3 * 1024LL * 1024 * 1024, 4 * 1024LL * 1024 * 1024, 3 * 1024 * 1024, 4 * 1024 * 1024},
    };
    for (const auto& [read, total, value, maximum] : reports) {
        dialog.OnUpdateDownloadProgress(read, total);
        EXPECT_EQ(dialog.progressValue(), value) << total;
        EXPECT_EQ(dialog.progressMaximum(), maximum) << total;
    }
    dialog.show();
    dialog.findChild<QPushButton*>("pb_cancel")->click();
    EXPECT_EQ(cancels, 2);
    EXPECT_FALSE(dialog.isVisible());
    dialog.show();
    dialog.CloseDialog();
    EXPECT_FALSE(dialog.isVisible()) << "a finished download closes it";
    EXPECT_EQ(dialog.parentWidget(), nullptr);
}

/// The manager, with the maker's key configured and a script that stands in for the installer.
class UpdateManager : public FeedTest {
protected:
    UpdateManager()
    {
        setPreference(LuCodeSignature::kPublicKeyPreference, maker.publicKey());
        GetLuUpdateOptions()->SetCloseCall([this](int code) { closes.append(code); });
        QObject::connect(manager.feedClient(), &CLuAppCast::signalAppCastFinished, [this] { ++exchanges; });
    }
    ~UpdateManager() override
    {
        GetLuUpdateOptions()->SetCloseCall({});
        CLuDlgUpdateProgress::DeleteInstance();
    }

    /// What the installer writes when it runs.
    QString marker() const { return downloads.filePath("installed"); }
    QByteArray installer() const { return "#!/bin/sh\necho ran > '" + marker().toUtf8() + "'\n"; }

    /// Serves an installer with this signature, or none, and downloads it through the manager.
    void downloadUpdate(const QByteArray& served, const QByteArray* signature)
    {
        server.answerBody("/setup.sh", served);
        if (signature)
            server.answerBody("/setup.sh.sig", *signature);
        QMetaObject::invokeMethod(&manager, "slotUpdateNowClicked",
                                  Q_ARG(QString, server.address("/setup.sh").toString()));
        ASSERT_TRUE(waitUntil([&] { return manager.updateState() == CLuAutoUpdateManager::kReadyToInstall; }));
    }

    bool asked(const QString& start) const
    {
        return std::any_of(answers.messages().begin(), answers.messages().end(),
                           [&](const QString& text) { return text.startsWith(start); });
    }

    SigningKey maker;
    FeedTestFrame frame;
    DialogAnswers answers;
    CLuAutoUpdateManager manager;
    QList<int> closes;
    int exchanges = 0;
};

TEST_F(UpdateManager, StartsASignedInstallerAsItIsAndThenClosesTheApplication)
{
    const QByteArray script = installer();
    const QByteArray signature = maker.sign(script);
    downloadUpdate(script, &signature);
    answers.press(QMessageBox::Yes);
    manager.InitiateInstallation();

    EXPECT_TRUE(asked("Workbench needs to be closed in order to install the update."));
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(marker()); })) << "the installer did not run";
    EXPECT_EQ(closes, QList<int>({0}));
    EXPECT_EQ(manager.updateState(), CLuAutoUpdateManager::kNoDownload);
    EXPECT_EQ(CLuDlgUpdateProgress::existingInstance(), nullptr);
}

TEST_F(UpdateManager, ShowsTheProgressOfTheDownload)
{
    const QByteArray script = installer();
    const QByteArray signature = maker.sign(script);
    downloadUpdate(script, &signature);
    EXPECT_EQ(manager.GetProgressDialog()->progressMaximum(), script.size());
    EXPECT_EQ(manager.GetProgressDialog()->progressValue(), script.size());
}

TEST_F(UpdateManager, KeepsAVerifiedUpdateThatCannotBeStartedAndStaysOpen)
{
    const QByteArray notAProgram = "neither a script nor a program";
    const QByteArray signature = maker.sign(notAProgram);
    downloadUpdate(notAProgram, &signature);
    answers.press(QMessageBox::Yes);
    manager.InitiateInstallation();
    EXPECT_TRUE(asked("The update could not be started. It is kept in "));
    EXPECT_EQ(manager.updateState(), CLuAutoUpdateManager::kReadyToInstall);
    EXPECT_TRUE(closes.isEmpty());
    EXPECT_TRUE(manager.statusBarNotice());
}

TEST_F(UpdateManager, StartsNoInstallerThatIsUnsignedChangedOrSignedByAnother)
{
    const QByteArray script = installer();
    const QByteArray good = maker.sign(script);
    const QByteArray other = SigningKey().sign(script);
    QByteArray changed = script;
    changed[changed.size() - 2] = 'X';
    const struct {
        const char* name;
        QByteArray served;
        const QByteArray* signature;
        const char* said;
    } cases[] = {
        {"unsigned", script, nullptr, "The download came without a signature."},
        {"signed by another", script, &other, "The signature does not match"},
        {"a changed byte", changed, &good, "The signature does not match"},
    };
    for (const auto& row : cases) {
        downloadUpdate(row.served, row.signature);
        answers.press(QMessageBox::Yes);
        manager.InitiateInstallation();
        EXPECT_TRUE(asked(QString("The update was not installed. ") + row.said)) << row.name;
        EXPECT_EQ(manager.updateState(), CLuAutoUpdateManager::kNoDownload) << row.name;
        EXPECT_FALSE(manager.statusBarNotice()) << row.name;
        EXPECT_TRUE(closes.isEmpty()) << row.name;
        server.answerBody("/setup.sh.sig", {}, 404);
    }
    waitUntil([] { return false; }, 300);
    EXPECT_FALSE(QFile::exists(marker()));
}

TEST_F(UpdateManager, StartsNothingWhileNoKeyIsConfigured)
{
    setPreference(LuCodeSignature::kPublicKeyPreference, "");
    const QByteArray script = installer();
    const QByteArray signature = maker.sign(script);
    downloadUpdate(script, &signature);
    answers.press(QMessageBox::Yes);
    manager.InitiateInstallation();
    EXPECT_TRUE(asked("The update was not installed. No public key of the maker is configured"));
    waitUntil([] { return false; }, 300);
    EXPECT_FALSE(QFile::exists(marker()));
    EXPECT_TRUE(closes.isEmpty());
}

TEST_F(UpdateManager, NoKeepsAReadyUpdateAndAskingAgainOffersToDownloadItAgain)
{
    const QByteArray script = installer();
    const QByteArray signature = maker.sign(script);
    downloadUpdate(script, &signature);
    answers.press(QMessageBox::No);
    manager.InitiateInstallation();
    EXPECT_EQ(manager.updateState(), CLuAutoUpdateManager::kReadyToInstall);

    answers.press(QMessageBox::No);
    QMetaObject::invokeMethod(&manager, "slotUpdateNowClicked", Q_ARG(QString, server.address("/setup.sh").toString()));
    EXPECT_TRUE(asked("A downloaded update is already available for installation."));
    EXPECT_EQ(manager.updateState(), CLuAutoUpdateManager::kNoDownload);
    EXPECT_TRUE(closes.isEmpty());
}

TEST_F(UpdateManager, IgnoresUpdateNowWhileADownloadRuns)
{
    server.answer("/setup.sh", {200, {}, {}, true});
    QMetaObject::invokeMethod(&manager, "slotUpdateNowClicked", Q_ARG(QString, server.address("/setup.sh").toString()));
    ASSERT_TRUE(waitUntil([&] { return manager.updateState() == CLuAutoUpdateManager::kDownloading; }));
    QMetaObject::invokeMethod(&manager, "slotUpdateNowClicked", Q_ARG(QString, server.address("/setup.sh").toString()));
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(server.requests().size(), 1);
    emit manager.GetProgressDialog()->signalCancelDownload();
    EXPECT_TRUE(waitUntil([&] { return manager.updateState() == CLuAutoUpdateManager::kNoDownload; }));
}

TEST_F(UpdateManager, UpdateNowInTheFeedDialogStartsOneDownloadHoweverOftenTheDialogWasRaised)
{
    server.answer("/setup.sh", {200, {}, {}, true});
    manager.GetDialog();
    CLuDlgAppCast* dialog = manager.GetDialog();
    emit dialog->signalUpdateNowClicked(server.address("/setup.sh").toString());
    ASSERT_TRUE(waitUntil([&] { return manager.updateState() == CLuAutoUpdateManager::kDownloading; }));
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(server.requests().size(), 1);
    emit manager.GetProgressDialog()->signalCancelDownload();
    EXPECT_TRUE(waitUntil([&] { return manager.updateState() == CLuAutoUpdateManager::kNoDownload; }));
}

TEST_F(UpdateManager, AFailedStartLetsTheUserAskAgain)
{
    QMetaObject::invokeMethod(&manager, "slotUpdateNowClicked", Q_ARG(QString, server.base()));
    EXPECT_TRUE(waitUntil([&] { return manager.updateState() == CLuAutoUpdateManager::kNoDownload; }));
}

TEST_F(UpdateManager, AsksTheFeedOnlyWhenAllowed)
{
    server.answerBody("/appcast/get", "[]");
    const auto sent = [&](const std::function<void()>& setUp) {
        setUp();
        const int before = server.requests().size();
        const int ended = exchanges;
        manager.StartAppCast(false);
        waitUntil([&] { return server.requests().size() > before; }, 300);
        const bool asked = server.requests().size() > before;
        // An exchange that was begun is seen to its end here. One still running when the program ends, as this test
        // may be the last to use the network, is cut off with the network's thread, which never frees its request.
        if (asked) {
            EXPECT_TRUE(waitUntil([&] { return exchanges > ended; }));
        }
        setPreference("EXCLUDED_LANGUAGE_CODES", "");
        GetLuUpdateOptions()->SetFeedEnabled(true);
        CLuTestUtils::SetATFMode(false);
        return asked;
    };
    const QString german = QString::number(QLocale::German);
    EXPECT_TRUE(sent([] {}));
    EXPECT_FALSE(sent([] { CLuTestUtils::SetATFMode(true); }));
    EXPECT_FALSE(sent([] { GetLuUpdateOptions()->SetFeedEnabled(false); }));
    EXPECT_FALSE(sent([&] { setPreference("EXCLUDED_LANGUAGE_CODES", "1," + german); }));
    EXPECT_TRUE(sent([&] { setPreference("EXCLUDED_LANGUAGE_CODES", "1, " + german); }));
}

TEST_F(UpdateManager, LightsTheButtonForNewMessagesAndOpensTheDialogWhenAsked)
{
    EXPECT_TRUE(manager.GetUpdateNotificationButton()->isHidden());
    server.answerBody("/appcast/get", feedOf({news("1", "First")}));
    QString shown;
    answers.operate<CLuDlgAppCast>([&](CLuDlgAppCast& dialog) {
        shown = static_cast<ILuWidgetAppCastMessage*>(dialog.currentPage())->GetTitle();
        dialog.reject();
    });
    manager.StartAppCast(false);
    ASSERT_TRUE(waitUntil([&] { return exchanges == 1; }));
    waitUntil([&] { return !shown.isEmpty(); }, 500);
    EXPECT_EQ(shown, "<b>First</b>");
    EXPECT_FALSE(manager.GetUpdateNotificationButton()->isHidden());
    EXPECT_EQ(manager.GetUpdateNotificationButton()->parentWidget(), frame.window.statusBar());
    EXPECT_EQ(manager.messages().size(), 1);

    // Nothing new at start keeps what was held; APPCAST opens the dialog all the same.
    server.answerBody("/appcast/get", "[]");
    manager.StartAppCast(false);
    ASSERT_TRUE(waitUntil([&] { return exchanges == 2; }));
    EXPECT_EQ(manager.messages().size(), 1);
    answers.operate<CLuDlgAppCast>([](CLuDlgAppCast& dialog) { dialog.reject(); });
    manager.StartAppCast(true);
    ASSERT_TRUE(waitUntil([&] { return exchanges == 3; }));
    EXPECT_TRUE(manager.messages().isEmpty());
    EXPECT_TRUE(manager.GetUpdateNotificationButton()->isHidden());
}

TEST_F(UpdateManager, TheButtonShowsTheMessagesHeldAlsoThoseMarkedRead)
{
    server.answerBody("/appcast/get", feedOf({news("1", "First")}));
    answers.operate<CLuDlgAppCast>([](CLuDlgAppCast& dialog) { dialog.reject(); });
    manager.StartAppCast(false);
    ASSERT_TRUE(waitUntil([&] { return exchanges == 1; }));
    QSettings().setValue("appcast/message1", true);

    QString shown;
    answers.operate<CLuDlgAppCast>([&](CLuDlgAppCast& dialog) {
        shown = dialog.currentPage() ? static_cast<ILuWidgetAppCastMessage*>(dialog.currentPage())->GetTitle()
                                     : QString("no page");
        dialog.reject();
    });
    manager.GetUpdateNotificationButton()->click();
    waitUntil([&] { return !shown.isEmpty(); }, 500);
    EXPECT_EQ(shown, "<b>First</b>");
}

TEST_F(UpdateManager, TheButtonLightsOnlyForAMessageNotSeenSinceAllWereRead)
{
    const auto lit = [&] {
        const auto picture = [](const char* name) {
            return QIcon(QStringLiteral(":/images/svg_icons/light/") + name).pixmap(16, 16).toImage();
        };
        const QImage shown = manager.GetUpdateNotificationButton()->icon().pixmap(16, 16).toImage();
        EXPECT_NE(picture("notifications-on.svg"), picture("notifications-off.svg"));
        return shown == picture("notifications-on.svg")    ? std::string("on")
               : shown == picture("notifications-off.svg") ? std::string("off")
                                                           : std::string("neither");
    };
    const auto exchange = [&](const QJsonArray& messages) {
        server.answerBody("/appcast/get", feedOf(messages));
        const int before = exchanges;
        manager.StartAppCast(false);
        EXPECT_TRUE(waitUntil([&] { return exchanges > before; }));
        QCoreApplication::processEvents();
    };
    EXPECT_EQ(lit(), "off");
    exchange({news("1", "First"), news("2", "Second")});
    EXPECT_EQ(lit(), "on");
    exchange({news("1", "First"), news("2", "Second")});
    EXPECT_EQ(lit(), "on") << "still unread";

    QMetaObject::invokeMethod(&manager, "onAllMessagesRead");
    EXPECT_EQ(lit(), "off");
    exchange({news("2", "Second"), news("1", "First")});
    EXPECT_EQ(lit(), "off") << "the same messages, all read";
    exchange({news("1", "First"), news("3", "Third")});
    EXPECT_EQ(lit(), "on") << "one that was not read";
    QMetaObject::invokeMethod(&manager, "onAllMessagesRead");
    exchange({news("3", "Third"), news("4", "Fourth")});
    EXPECT_EQ(lit(), "on") << "a new one after one read";
    QMetaObject::invokeMethod(&manager, "onAllMessagesRead");
    exchange({news("5", "Fifth"), news("3", "Third")});
    EXPECT_EQ(lit(), "on") << "a new one before one read";

    // A single message is read once its page is on screen, not when the dialog merely takes it.
    QMetaObject::invokeMethod(&manager, "onAllMessagesRead");
    GetLuUpdateOptions()->SetShowOnStartup(false);
    exchange({news("6", "Sixth")});
    EXPECT_EQ(lit(), "on") << "a single new one, not shown";
    GetLuUpdateOptions()->SetShowOnStartup(true);
    answers.operate<CLuDlgAppCast>([](CLuDlgAppCast& dialog) { dialog.reject(); });
    exchange({news("7", "Seventh")});
    EXPECT_EQ(lit(), "off") << "a single new one, shown";
}

TEST(UpdateVersions, ComparesAllButTheThirdPartAndTakesTheNewerOne)
{
    const struct {
        const char* text;
        const char* fifth;
        bool newer;
        int third;
        const char* fifthAfter;
    } cases[] = {
        {"21.1.0.100", "", false, 5, ""},
        {"21.1.0.101", "", true, 0, ""},
        {"21.1.9.100", "", false, 5, ""},
        {"21.1.0.100.8", "7", true, 0, "8"},
        {"21.1.0.100.6", "7", false, 5, "7"},
        {"21-2", "", true, 0, ""},
        {"22", "", true, 0, ""},
        {"20.9.9.999", "", false, 5, ""},
    };
    for (const auto& row : cases) {
        int a = 21, b = 1, c = 5, d = 100;
        QString fifth = row.fifth;
        EXPECT_EQ(CLuAutoUpdateManager::isNewVersion(a, b, c, d, fifth, row.text), row.newer) << row.text;
        EXPECT_EQ(c, row.third) << row.text;
        EXPECT_EQ(fifth, row.fifthAfter) << row.text;
    }
}

} // namespace
