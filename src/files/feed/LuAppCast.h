#pragma once

#include "kernel/network/LuNetworkReply.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include <vector>

class QNetworkReply;
class QTimer;
class QUrl;

/// One message of the feed: at most the keys "id", "type", "created", "updated", "title", "subtitle", "message",
/// "build" and "updateurl", each only when the reply had it.
using LuFeedMessage = QMap<QString, QVariant>;
using LuFeedMessages = QVector<LuFeedMessage>;

struct TItemEnclosure {
    QString url, type, length, version, signature;
};
struct TChannelItem {
    QString title, description, link, date;
    TItemEnclosure enclosure;
    int size = 0;
};
/// A feed channel. The service sends none, so it stays empty.
struct TAppCastChannel {
    std::vector<TChannelItem> items;
    QString title, description, link, language;
};

/// The client of the product's update and message feed. One request tells the service the device, the product, the
/// running build, the platform and the interface language; the JSON array of the answer becomes messages, which stay
/// until the owner takes them. The client follows the service's redirections itself, at most five in one exchange, and
/// ends every exchange with one signal. Nothing is sent while the product has no address for the service.
class CLuAppCast : public QObject, public CLuNetworkReply {
    Q_OBJECT

public:
    /// A longer chain of redirections ends the exchange as failed.
    static constexpr int kMaxRedirections = 5;
    static constexpr int kTimerPeriodSeconds = 100;
    static constexpr const char* kUserAgent = "VOV Ivuzoza 1.0";

    CLuAppCast();
    ~CLuAppCast() override;

    void SetHostId(const QString& hostId) { m_hostId = hostId; }
    void SetToken(const QString& token) { m_token = token; }

    /// Sends the request and returns at once; false, and nothing is sent, while no address is configured.
    /// A request still pending does not keep a new one from going: the messages of both are kept.
    bool StartAppCast();
    bool hasPendingRequest() const;

    LuFeedMessages GetAppCastMessages() const { return m_messages; }
    void ClearAppCastMessages() { m_messages.clear(); }
    TAppCastChannel GetAppCastChannel() const { return m_channel; }

    /// The two-letter code of the interface language; "en" when there is none.
    QString getLanguageCode() const;
    /// The address that a request goes to, its query included.
    QUrl requestAddress() const;

    void finishedRequest(QNetworkReply* reply) override;
    void downloadProgress(qint64 total, qint64 received) override;

    /// Copy one value of a JSON object into a message; false, and nothing is stored, when the object lacks the key.
    /// A value of another type stores a null text, 0 or 0.0.
    static bool parseJsonElementToString(const QJsonObject& object, const QString& key, LuFeedMessage& message);
    static bool parseJsonElementToInt(const QJsonObject& object, const QString& key, LuFeedMessage& message);
    static bool parseJsonElementToDouble(const QJsonObject& object, const QString& key, LuFeedMessage& message);

public slots:
    /// A sent request cannot be withdrawn; its answer is still taken.
    void cancelRequest() {}

signals:
    /// Once at the end of every exchange; `bError` when it failed.
    void signalAppCastFinished(bool bError);

private:
    bool send(const QUrl& address);
    void readMessages(const QByteArray& body);

    QTimer* m_pendingTimer = nullptr;
    int m_timerPeriod = kTimerPeriodSeconds;
    QString m_baseAddress;
    TAppCastChannel m_channel;
    QString m_token;
    QString m_hostId;
    LuFeedMessages m_messages;
    /// Of the exchange under way.
    int m_redirections = 0;
};
