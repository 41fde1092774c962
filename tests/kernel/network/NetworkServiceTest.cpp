/*
 * Sends requests through the network service to a server on the local machine and checks what its
 * handler receives, then checks which addresses the service agrees to open. Listener plays the
 * handler: it stores each finished reply and counts it, and the tests wait on that count because
 * replies arrive after SendRequest has returned. The request record is filled in by the test and
 * may be reused for a second request.
 */
#include "kernel/network/LuNetworkReply.h"
#include "kernel/network/LuNetworkService.h"
#include "support/kernel/LoopbackServer.h"
#include "support/kernel/OpenedLinks.h"

#include <QtNetwork/QNetworkReply>

#include <gtest/gtest.h>

namespace {

class Listener : public QObject, public CLuNetworkReply {
public:
    void finishedRequest(QNetworkReply* reply) override
    {
        // Without an HTTP response the attribute is an invalid QVariant, which toInt turns into 0.
        status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        body = reply->readAll();
        // The reply is still in use by its caller here, so it is released later from the event
        // loop and not deleted on the spot.
        reply->deleteLater();
        // Counted last, so that a test that sees the new count also finds the status and body in
        // place.
        ++finished;
    }
    void downloadProgress(qint64 total, qint64 received) override { progress.append({total, received}); }

    int finished = 0;
    int status = 0;
    QByteArray body;
    QList<QPair<qint64, qint64>> progress;
};

TEST(NetworkService, SendsAGetAndHandsOverRedirectionsWithProgressAsTotalThenReceived)
{
    LoopbackServer server;
    server.answerBody("/data", "0123456789");
    server.redirect("/moved", "/data", 301);
    Listener listener;
    CLuNetworkRequestRecord record;
    record.handler = &listener;
    record.request = QNetworkRequest(server.address("/data"));
    ASSERT_TRUE(GetLuNetworkService()->SendRequest(record));
    ASSERT_TRUE(waitUntil([&] { return listener.finished == 1; }));
    EXPECT_EQ(listener.body, "0123456789");
    EXPECT_EQ(server.requests().value(0).method, "GET");
    ASSERT_FALSE(listener.progress.isEmpty());
    // The body is 10 bytes long, so the last report has total and received both at 10.
    EXPECT_EQ(listener.progress.last(), qMakePair(qint64(10), qint64(10)));

    record.request = QNetworkRequest(server.address("/moved"));
    ASSERT_TRUE(GetLuNetworkService()->SendRequest(record));
    ASSERT_TRUE(waitUntil([&] { return listener.finished == 2; }));
    // The handler gets the 301 itself. Two requests in all, one for each SendRequest, show that
    // the redirection was not followed; following it would have made a third.
    EXPECT_EQ(listener.status, 301);
    EXPECT_EQ(server.requests().size(), 2);
}

TEST(NetworkService, GivesUpATransferThatStallsForItsTimeout)
{
    LoopbackServer server;
    server.answer("/stalls", {200, {}, {}, true});
    Listener listener;
    CLuNetworkRequestRecord record;
    record.handler = &listener;
    record.request = QNetworkRequest(server.address("/stalls"));
    // Far shorter than the 3000 that the wait below allows, so the finish comes from the timeout.
    // Giving up still reports to the handler, with an empty body.
    record.transferTimeout = 200;
    ASSERT_TRUE(GetLuNetworkService()->SendRequest(record));
    EXPECT_TRUE(waitUntil([&] { return listener.finished == 1; }, 3000));
    EXPECT_TRUE(listener.body.isEmpty());
}

TEST(NetworkService, SendsOnlyToWebAddressesAndNeverToAHandlerThatIsGone)
{
    Listener listener;
    CLuNetworkRequestRecord record;
    record.handler = &listener;
    for (const char* address :
         {"file:///etc/passwd", "data:text/plain,x", "ftp://127.0.0.1/x", "http://", "relative"}) {
        record.request = QNetworkRequest(QUrl(address));
        EXPECT_FALSE(GetLuNetworkService()->SendRequest(record)) << address;
    }

    LoopbackServer server;
    server.answerBody("/data", "late");
    auto gone = std::make_unique<Listener>();
    record.handler = gone.get();
    record.request = QNetworkRequest(server.address("/data"));
    ASSERT_TRUE(GetLuNetworkService()->SendRequest(record));
    // The handler is destroyed while its request is under way, and the record still holds the old
    // pointer.
    gone.reset();
    EXPECT_TRUE(server.waitForRequests(1));
    // The condition is never true, so this just lets time pass for the late answer to arrive. The
    // test passes if nothing calls the destroyed listener.
    waitUntil([] { return false; }, 200);
}

TEST(NetworkService, OpensWebAddressesAndMailOnlyWhereItIsALink)
{
    const OpenedLinks desktop;
    const struct {
        const char* address;
        bool asWebAddress;
        bool asLink;
    } cases[] = {
        {"https://example.org/release", true, true}, {"HTTP://example.org/", true, true},
        {"mailto:team@example.org", false, true},    {"file:///etc/passwd", false, false},
        {"smb://server/share", false, false},        {"javascript:alert(1)", false, false},
        {"ftp://example.org/x", false, false},       {"", false, false},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(CLuNetworkService::OpenWebAddress(QUrl(row.address)), row.asWebAddress) << row.address;
        EXPECT_EQ(CLuNetworkService::OpenLink(QUrl(row.address)), row.asLink) << row.address;
    }
    // The two web addresses are opened by both functions, which makes 4, and the mail address by
    // OpenLink alone, which makes 5.
    EXPECT_EQ(desktop.opened().size(), 5);
    for (const QUrl& opened : desktop.opened())
        EXPECT_TRUE(opened.scheme() == "https" || opened.scheme() == "http" || opened.scheme() == "mailto");
}

} // namespace
