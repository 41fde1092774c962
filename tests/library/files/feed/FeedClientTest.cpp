#include "tests/library/files/feed/FeedFixture.h"

namespace {

/// A client, and each end of an exchange that it reported.
class FeedClient : public FeedTest {
protected:
    FeedClient()
    {
        QObject::connect(&client, &CLuAppCast::signalAppCastFinished, [this](bool error) { ends.append(error); });
    }

    /// Asks and waits for the end of the exchange.
    bool exchange()
    {
        const int before = ends.size();
        EXPECT_TRUE(client.StartAppCast());
        return waitUntil([&] { return ends.size() > before; });
    }

    CLuAppCast client;
    QList<bool> ends;
};

TEST_F(FeedClient, AsksWithEveryKeyInOrderAndOnlyTheUserAgentHeader)
{
    server.answerBody("/appcast/get", "[]");
    client.SetHostId("device 1");
    client.SetToken("s3cret");
    ASSERT_TRUE(exchange());
    client.SetHostId({});
    client.SetToken({});
    ASSERT_TRUE(exchange());

    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].query.toStdString(), "deviceId=device%201&token=s3cret&pvr=7&productVersion=21.0&"
                                                        "build=21.1.0.1234&operatingSystem=MAC&language=de");
    EXPECT_EQ(server.requests()[1].query.toStdString(),
              "deviceId=&pvr=7&productVersion=21.0&build=21.1.0.1234&operatingSystem=MAC&language=de");
    EXPECT_EQ(server.requests()[0].headers.value("user-agent"), "VOV Ivuzoza 1.0");
    EXPECT_FALSE(client.hasPendingRequest());
    EXPECT_EQ(ends, QList<bool>({false, false}));
}

TEST_F(FeedClient, SendsTheTokenOnlyWhereNoOneOnTheWayCanReadIt)
{
    client.SetToken("s3cret");
    const struct {
        const char* base;
        bool sent;
    } cases[] = {
        {"https://feed.example.org/", true}, {"http://127.0.0.1:8080/", true},
        {"http://localhost/", true},         {"http://[::1]/", true},
        {"http://feed.example.org/", false},
    };
    for (const auto& row : cases) {
        GetLuResources()->SetUpdateServiceUrl(row.base);
        client.StartAppCast();
        EXPECT_EQ(client.requestAddress().query().contains("token=s3cret"), row.sent) << row.base;
    }
}

TEST_F(FeedClient, UsesTheSystemsLanguageWhenTheInterfaceFollowsIt)
{
    GetLuUpdateOptions()->SetInterfaceLanguage(QLocale::French);
    EXPECT_EQ(client.getLanguageCode(), "fr");
    GetLuUpdateOptions()->SetInterfaceLanguage(0);
    const QString system = QLocale(QLocale::system().language()).name().split('_').first();
    EXPECT_EQ(client.getLanguageCode(), system == "C" ? "en" : system);
}

TEST_F(FeedClient, IsPendingUntilTheAnswerComes)
{
    server.answer("/appcast/get", {200, {}, {}, true});
    EXPECT_FALSE(client.hasPendingRequest());
    EXPECT_TRUE(client.StartAppCast());
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(client.hasPendingRequest());
    EXPECT_TRUE(ends.isEmpty());
}

TEST_F(FeedClient, ParsersStoreOnlyWhatTheObjectHas)
{
    const QJsonObject object{{"n", 4}, {"x", 2.5}, {"t", "text"}};
    LuFeedMessage message;
    EXPECT_FALSE(CLuAppCast::parseJsonElementToInt(object, "missing", message));
    EXPECT_FALSE(CLuAppCast::parseJsonElementToDouble(object, "missing", message));
    EXPECT_FALSE(CLuAppCast::parseJsonElementToString(object, "missing", message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_TRUE(CLuAppCast::parseJsonElementToInt(object, "n", message));
    EXPECT_TRUE(CLuAppCast::parseJsonElementToInt(object, "x", message));
    EXPECT_TRUE(CLuAppCast::parseJsonElementToDouble(object, "t", message));
    EXPECT_EQ(message.value("n"), QVariant(4));
    EXPECT_EQ(message.value("x"), QVariant(0));
    EXPECT_EQ(message.value("t"), QVariant(0.0));
}

TEST_F(FeedClient, SendsNothingWithoutAnAddress)
{
    GetLuResources()->SetUpdateServiceUrl({});
    EXPECT_FALSE(client.StartAppCast());
    waitUntil([] { return false; }, 100);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(ends.isEmpty());
}

TEST_F(FeedClient, TurnsTheArrayIntoMessagesWithTheTypesOfTheirKeys)
{
    server.answerBody("/appcast/get", R"([
        {"id": "12", "type": "RELEASE", "title": "Update", "subtitle": "s", "message": "<b>m</b>",
         "build": "21.2.0.1", "updateurl": "https://example.org/u", "created": 1.5, "updated": 2, "extra": "x"},
        {"id": 12, "created": "yesterday"},
        7,
        {}
    ])");
    ASSERT_TRUE(exchange());
    const LuFeedMessages messages = client.GetAppCastMessages();
    ASSERT_EQ(messages.size(), 4);
    EXPECT_EQ(messages[0].value("id"), QVariant("12"));
    EXPECT_EQ(messages[0].value("build"), QVariant("21.2.0.1"));
    EXPECT_EQ(messages[0].value("created"), QVariant(1.5));
    EXPECT_EQ(messages[0].value("updated"), QVariant(2.0));
    EXPECT_FALSE(messages[0].contains("extra"));
    EXPECT_EQ(messages[0].size(), 9);
    EXPECT_EQ(messages[1].value("created"), QVariant(0.0));
    EXPECT_TRUE(messages[1].contains("id"));
    EXPECT_TRUE(messages[1].value("id").toString().isNull());
    EXPECT_EQ(messages[1].size(), 2);
    EXPECT_TRUE(messages[2].isEmpty());
    EXPECT_TRUE(messages[3].isEmpty());
    EXPECT_EQ(ends, QList<bool>({false}));

    // The messages of the next exchange are added until the owner takes them.
    ASSERT_TRUE(exchange());
    EXPECT_EQ(client.GetAppCastMessages().size(), 8);
    client.ClearAppCastMessages();
    EXPECT_TRUE(client.GetAppCastMessages().isEmpty());
}

TEST_F(FeedClient, TakesAnythingButAnArrayAsNoMessagesAndAFailedAnswerAsAnError)
{
    const struct {
        QByteArray body;
        int status;
        bool error;
    } cases[] = {
        {R"({"id": "1"})", 200, false},   {"not json", 200, false},         {"", 200, false},
        {"[{\"id\": \"1\"}]", 500, true}, {"[{\"id\": \"1\"}]", 404, true},
    };
    for (const auto& row : cases) {
        server.answerBody("/appcast/get", row.body, row.status);
        ASSERT_TRUE(exchange());
        EXPECT_EQ(ends.last(), row.error) << row.body.toStdString() << " " << row.status;
        EXPECT_TRUE(client.GetAppCastMessages().isEmpty());
    }
}

TEST_F(FeedClient, FollowsMovedAndFoundAbsoluteOrRelativeButNotSeeOther)
{
    server.redirect("/appcast/get", server.address("/moved").toString(), 301);
    server.redirect("/moved", "found?x=1", 302);
    server.answerBody("/found", feedOf({news("1")}));
    ASSERT_TRUE(exchange());
    ASSERT_EQ(server.requests().size(), 3);
    EXPECT_EQ(server.requests()[2].query, "x=1");
    EXPECT_EQ(server.requests()[2].headers.value("user-agent"), "VOV Ivuzoza 1.0");
    EXPECT_EQ(client.GetAppCastMessages().size(), 1);
    EXPECT_EQ(ends, QList<bool>({false}));

    client.ClearAppCastMessages();
    server.answer("/appcast/get", {303, feedOf({news("2")}), {{"Location", "/found"}}, false});
    ASSERT_TRUE(exchange());
    EXPECT_EQ(server.requests().size(), 4);
    EXPECT_EQ(client.GetAppCastMessages().value(0).value("id"), QVariant("2"));
}

TEST_F(FeedClient, FollowsAtMostFiveRedirectionsInEachExchangeAndThenFails)
{
    server.redirect("/appcast/get", "/r1");
    for (int i = 1; i <= 6; ++i)
        server.redirect(QString("/r%1").arg(i), QString("/r%1").arg(i + 1));
    server.answerBody("/r7", "[]");
    ASSERT_TRUE(exchange());
    EXPECT_EQ(server.requests().size(), 6);
    EXPECT_EQ(ends, QList<bool>({true}));

    // The next exchange has its own five: to r3, r4, r5, r6 and r7.
    server.redirect("/appcast/get", "/r3");
    ASSERT_TRUE(exchange());
    EXPECT_EQ(server.requests().size(), 6 + 6);
    EXPECT_EQ(ends, QList<bool>({true, false}));
}

TEST_F(FeedClient, NeverFollowsARedirectionAwayFromTheWeb)
{
    for (const char* location : {"file:///etc/passwd", "ftp://127.0.0.1/x", "data:text/plain,[]"}) {
        server.redirect("/appcast/get", location);
        const int before = server.requests().size();
        ASSERT_TRUE(exchange());
        EXPECT_EQ(server.requests().size(), before + 1) << location;
        EXPECT_TRUE(ends.last()) << location;
    }
}

} // namespace
