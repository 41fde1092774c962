#include "files/feed/LuDlgAutoUpdate.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuUpdateOptions.h"
#include "support/kernel/LoopbackServer.h"
#include "support/workbench/WorkbenchTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

namespace {

class FeedCommands : public WorkbenchTest {
protected:
    FeedCommands() { GetLuUpdateOptions()->SetBuildNumbers({0, 1, 0, 0}); }
    // The address is held outside the fixture, so it is cleared here; the test without an address
    // relies on finding none.
    ~FeedCommands() override { GetLuResources()->SetUpdateServiceUrl({}); }

    void serveReleases(const QStringList& builds)
    {
        QJsonArray messages;
        for (const QString& build : builds)
            messages.append(QJsonObject{{"id", build},
                                        {"type", "RELEASE"},
                                        {"build", build},
                                        {"updateurl", server.address("/setup-" + build + ".sh").toString()}});
        server.answerBody("/appcast/get", QJsonDocument(messages).toJson());
        GetLuResources()->SetUpdateServiceUrl(server.base());
    }

    LoopbackServer server;
};

TEST_F(FeedCommands, AskNothingWithoutAnAddressAndSaySo)
{
    type("APPCAST");
    type("CHECKUPDATE");
    EXPECT_THAT(history(), testing::HasSubstr("No address is set for the update feed"));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(FeedCommands, CheckUpdateOffersTheNewestReleaseAboveTheRunningBuild)
{
    // The newest stands in the middle, so taking the first or the last entry would fail.
    serveReleases({"0.1.0.0", "0.3.0.2", "0.2.0.7"});
    QString title;
    QString version;
    // The answer is set up before the command runs, and the labels are read before the dialog is
    // rejected.
    dialogs.operate<CLuDlgAutoUpdate>([&](CLuDlgAutoUpdate& dialog) {
        title = dialog.findChild<QLabel*>("lblTitle")->text();
        version = dialog.findChild<QLabel*>("lblVersion")->text();
        dialog.reject();
    });
    type("CHECKUPDATE");
    EXPECT_EQ(title, "An update of Workbench is available!");
    EXPECT_EQ(version, "New version 0.3.0.2");
}

TEST_F(FeedCommands, CheckUpdateSaysTheRunningBuildIsTheLatest)
{
    // One build equals the running one and the other is below it, 0.0 against 0.1 despite its
    // nines, so neither is an update.
    serveReleases({"0.1.0.0", "0.0.9.9"});
    QString title;
    dialogs.operate<CLuDlgAutoUpdate>([&](CLuDlgAutoUpdate& dialog) {
        title = dialog.findChild<QLabel*>("lblTitle")->text();
        dialog.reject();
    });
    type("CHECKUPDATE");
    EXPECT_EQ(title, "You have the latest version of Workbench!");
}

} // namespace
