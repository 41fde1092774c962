#include "files/feed/LuDlgAutoUpdate.h"
#include "tests/library/files/feed/FeedFixture.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

class UpdateCheckDialog : public FeedTest {
protected:
    static QString text(const QDialog& dialog, const char* label) { return dialog.findChild<QLabel*>(label)->text(); }
    static QPushButton* download(const QDialog& dialog) { return dialog.findChild<QPushButton*>("pbDownload"); }

    /// Clicks Download, waits for the reply and closes the dialog; what the dialog then knew.
    struct Outcome {
        CLuString file;
        CLuString error;
        int bar = 0;
        int maximum = 0;
    };
    Outcome downloadInDialog(const QString& link)
    {
        CLuDlgAutoUpdate dialog(true, true);
        dialog.setDownloadLink(link);
        Outcome outcome;
        answers.operate<CLuDlgAutoUpdate>([&](CLuDlgAutoUpdate& open) {
            download(open)->click();
            EXPECT_TRUE(waitUntil([&] { return !open.hasPendingRequest(); })) << "the request ends with its answer";
            outcome = {open.downloadedFile(), open.lastError(), open.findChild<QProgressBar*>()->value(),
                       open.findChild<QProgressBar*>()->maximum()};
            open.reject();
        });
        dialog.startDownload(30);
        return outcome;
    }

    DialogAnswers answers;
    OpenedLinks desktop;
};

TEST_F(UpdateCheckDialog, SaysTheProductIsUpToDateWithoutOfferingADownload)
{
    CLuDlgAutoUpdate dialog(false, false);
    dialog.setProductName("Workbench");
    dialog.setFromVersion("21.1");
    answers.operate<CLuDlgAutoUpdate>([](CLuDlgAutoUpdate& open) {
        EXPECT_EQ(text(open, "lblTitle"), "You have the latest version of Workbench!");
        EXPECT_EQ(text(open, "lblVersion"), "Version 21.1");
        EXPECT_TRUE(open.findChild<QLabel*>("lblInfo")->isHidden());
        EXPECT_TRUE(download(open)->isHidden());
        open.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->click();
    });
    EXPECT_EQ(dialog.startDownload(30), QDialog::Rejected);
}

TEST_F(UpdateCheckDialog, OpensOnlyAWebAddressInTheBrowser)
{
    for (const char* link : {"https://example.org/setup.sh", "file:///etc/passwd"}) {
        CLuDlgAutoUpdate dialog(false, true);
        dialog.setProductName("Workbench");
        dialog.setToVersion("22.0");
        dialog.setDownloadLink(link);
        answers.operate<CLuDlgAutoUpdate>([](CLuDlgAutoUpdate& open) {
            EXPECT_EQ(text(open, "lblTitle"), "An update of Workbench is available!");
            EXPECT_EQ(text(open, "lblVersion"), "New version 22.0");
            EXPECT_TRUE(open.findChild<QProgressBar*>()->isHidden());
            download(open)->click();
        });
        EXPECT_EQ(dialog.startDownload(30), QDialog::Accepted);
    }
    EXPECT_EQ(desktop.opened(), QList<QUrl>({QUrl("https://example.org/setup.sh")}));
}

TEST_F(UpdateCheckDialog, DownloadsIntoAFreshFileEachTimeAndFillsTheBar)
{
    server.answerBody("/releases/setup.sh", "#!/bin/sh\n");
    const Outcome first = downloadInDialog(server.address("/releases/setup.sh").toString());
    const Outcome second = downloadInDialog(server.address("/releases/setup.sh").toString());
    for (const Outcome& outcome : {first, second}) {
        ASSERT_FALSE(outcome.file.isEmpty()) << outcome.error.toStdString();
        QFile file(outcome.file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "#!/bin/sh\n");
        EXPECT_TRUE(QString(outcome.file).endsWith("/setup.sh"));
        EXPECT_EQ(outcome.bar, outcome.maximum);
    }
    EXPECT_NE(first.file, second.file);
    EXPECT_EQ(server.requests().value(0).headers.value("user-agent"), "VOV Ivuzoza 1.0");
}

TEST_F(UpdateCheckDialog, RecordsNoFileForAFailedOrNamelessDownload)
{
    server.answerBody("/missing.sh", "no", 404);
    server.answerBody("/folder/", "listing");
    for (const char* path : {"/missing.sh", "/folder/"}) {
        const Outcome outcome = downloadInDialog(server.address(path).toString());
        EXPECT_TRUE(outcome.file.isEmpty()) << path;
        EXPECT_FALSE(outcome.error.isEmpty()) << path;
        EXPECT_EQ(outcome.bar, 0) << path;
    }
}

TEST_F(UpdateCheckDialog, FollowsRedirectionsToTheFileButNotWithoutEnd)
{
    server.answerBody("/files/setup.sh", "#!/bin/sh\n");
    server.redirect("/latest.sh", "files/setup.sh");
    const Outcome followed = downloadInDialog(server.address("/latest.sh").toString());
    ASSERT_FALSE(followed.file.isEmpty()) << followed.error.toStdString();
    QFile file(followed.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "#!/bin/sh\n");
    EXPECT_EQ(followed.bar, followed.maximum);

    // A loop of redirections, and one that leads off the web, each end as a failed download with nothing kept.
    server.redirect("/loop.sh", "/loop.sh", 301);
    server.redirect("/away.sh", "file:///etc/passwd");
    for (const char* path : {"/loop.sh", "/away.sh"}) {
        const Outcome outcome = downloadInDialog(server.address(path).toString());
        EXPECT_TRUE(outcome.file.isEmpty()) << path;
        EXPECT_FALSE(outcome.error.isEmpty()) << path;
        EXPECT_EQ(outcome.bar, 0) << path;
    }
    EXPECT_EQ(server.requests().size(), 2 + 6 + 1);
}

TEST_F(UpdateCheckDialog, ARequestIsNoLongerPendingOnceItsTimeHasPassed)
{
    server.answer("/setup.sh", {200, {}, {}, true});
    CLuDlgAutoUpdate dialog(true, true);
    dialog.setDownloadLink(server.address("/setup.sh").toString());
    dialog.setDownloadTitle("Update to 22.0");
    bool pendingAtFirst = false;
    bool ended = false;
    answers.operate<CLuDlgAutoUpdate>([&](CLuDlgAutoUpdate& open) {
        EXPECT_EQ(open.windowTitle(), "Update to 22.0");
        EXPECT_EQ(open.findChild<QProgressBar*>()->value(), 0) << "an empty bar until the download starts";
        download(open)->click();
        pendingAtFirst = open.hasPendingRequest();
        ended = waitUntil([&] { return !open.hasPendingRequest(); }, 3000);
        open.reject();
    });
    dialog.startDownload(1);
    EXPECT_TRUE(pendingAtFirst);
    EXPECT_TRUE(ended) << "the time-out of a second has passed";
}

TEST_F(UpdateCheckDialog, CancelDeletesWhatTheDialogDownloaded)
{
    server.answerBody("/setup.sh", "#!/bin/sh\n");
    CLuDlgAutoUpdate dialog(true, true);
    dialog.setDownloadLink(server.address("/setup.sh").toString());
    answers.operate<CLuDlgAutoUpdate>([&](CLuDlgAutoUpdate& open) {
        download(open)->click();
        ASSERT_TRUE(waitUntil([&] { return !open.downloadedFile().isEmpty(); }));
        EXPECT_TRUE(QFile::exists(open.downloadedFile()));
        QMetaObject::invokeMethod(&open, "onCancelClicked");
        EXPECT_FALSE(open.isVisible()) << "Cancel closes the dialog";
    });
    EXPECT_EQ(dialog.startDownload(30), QDialog::Rejected);
    EXPECT_TRUE(dialog.downloadedFile().isEmpty());
    EXPECT_TRUE(QDir(downloads.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace
