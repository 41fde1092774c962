/*
 * Asks the update service for its messages and keeps the answers until the owner clears them.
 * StartAppCast builds the address and passes it to send, which hands the request to the network
 * service with this object as handler. The reply comes back through finishedRequest, which follows
 * a redirection with another send or parses the body and emits signalAppCastFinished.
 * m_redirections spans one exchange, while m_messages grows across exchanges.
 */
#include "files/feed/LuAppCast.h"

#include "kernel/network/LuNetworkService.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuUpdateOptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QTimer>
#include <QUrlQuery>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkReply>

namespace {

/// Plain http crosses the network readable by anyone on the way, so the token goes only over https or to this
/// computer.
bool keepsSecrets(const QUrl& address)
{
    if (address.scheme().compare("https", Qt::CaseInsensitive) == 0)
        return true;
    const QString host = address.host();
    // A host that is not a numeric address gives a null QHostAddress, which is not loopback. Names
    // are not resolved here, so "localhost" has to be compared as text.
    return host.compare("localhost", Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

} // namespace

CLuAppCast::CLuAppCast() : m_pendingTimer(new QTimer(this)) {}

CLuAppCast::~CLuAppCast() = default;

bool CLuAppCast::hasPendingRequest() const
{
    // The timer serves as a marker: its timeout is connected to nothing here, and it runs from an
    // accepted request until a reply arrives.
    return m_pendingTimer->isActive();
}

QString CLuAppCast::getLanguageCode() const
{
    int language = GetLuUpdateOptions()->GetInterfaceLanguage();
    // 0 stands for no chosen language, and the system's is used instead.
    if (language == 0)
        language = CLuUpdateOptions::GetSystemLanguage();
    // "de_DE" becomes "de". Qt names its neutral locale "C", which is no language code and turns
    // into "en".
    const QString code = QLocale(QLocale::Language(language)).name().split('_').first();
    return code.isEmpty() || code == "C" ? QStringLiteral("en") : code;
}

QUrl CLuAppCast::requestAddress() const
{
    // The path is appended as it stands, so the configured address must end in a slash.
    // StartAppCast has to set m_baseAddress before this gives a complete address.
    QUrl address(m_baseAddress + "appcast/get", QUrl::TolerantMode);
    const CLuResources& product = *GetLuResources();
    const auto& build = GetLuUpdateOptions()->GetBuildNumbers();
    QUrlQuery query;
    // A null text would send the key without its "=".
    query.addQueryItem("deviceId", m_hostId.isNull() ? QStringLiteral("") : m_hostId);
    if (!m_token.isEmpty() && keepsSecrets(address))
        query.addQueryItem("token", m_token);
    query.addQueryItem("pvr", QString::number(product.GetProductNumber()));
    // One decimal is forced, so version 7 is sent as "7.0".
    query.addQueryItem("productVersion", QString::number(product.GetProductVersion(), 'f', 1));
    query.addQueryItem("build", QStringLiteral("%1.%2.%3.%4").arg(build[0]).arg(build[1]).arg(build[2]).arg(build[3]));
    query.addQueryItem("operatingSystem", "MAC");
    query.addQueryItem("language", getLanguageCode());
    address.setQuery(query);
    return address;
}

bool CLuAppCast::StartAppCast()
{
    m_baseAddress = GetLuResources()->GetUpdateServiceUrl();
    if (m_baseAddress.isEmpty())
        return false;
    m_redirections = 0;
    // When send refuses, the failure is queued, so the caller gets the signal after this method
    // has returned, as with a real reply. With this object as context, the call is dropped if the
    // client is destroyed first.
    if (send(requestAddress()))
        return true;
    // An address that is no web address is never asked; the exchange has failed all the same.
    QMetaObject::invokeMethod(
        this, [this] { emit signalAppCastFinished(true); }, Qt::QueuedConnection);
    return true;
}

bool CLuAppCast::send(const QUrl& address)
{
    CLuNetworkRequestRecord record;
    record.handler = this;
    record.request = QNetworkRequest(address);
    record.request.setRawHeader("User-Agent", kUserAgent);
    // A server that stops answering ends the exchange rather than leaving it open for good.
    record.transferTimeout = m_timerPeriod * 1000;
    if (!GetLuNetworkService()->SendRequest(record))
        return false;
    m_pendingTimer->start(m_timerPeriod * 1000);
    return true;
}

void CLuAppCast::finishedRequest(QNetworkReply* reply)
{
    // The timer stops before anything else because a redirection starts it again in send. The
    // reply can still be read below: deleteLater waits for the event loop.
    m_pendingTimer->stop();
    reply->deleteLater();
    const bool failed = reply->error() != QNetworkReply::NoError;
    if (!failed) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status == 301 || status == 302) {
            const QUrl location(QString::fromUtf8(reply->rawHeader("Location")), QUrl::TolerantMode);
            // A relative Location is resolved against the address that answered. The count rises
            // before the test, so the fifth redirection is followed and the sixth ends the
            // exchange as failed.
            if (++m_redirections <= kMaxRedirections && send(reply->url().resolved(location)))
                return;
            emit signalAppCastFinished(true);
            return;
        }
        readMessages(reply->readAll());
    }
    emit signalAppCastFinished(failed);
}

void CLuAppCast::readMessages(const QByteArray& body)
{
    // A body that is not a JSON array yields an empty array: no messages are added, and the
    // exchange still counts as successful.
    const QJsonArray elements = QJsonDocument::fromJson(body).array();
    for (const QJsonValue& element : elements) {
        const QJsonObject object = element.toObject();
        LuFeedMessage message;
        for (const char* key : {"created", "updated"})
            parseJsonElementToDouble(object, key, message);
        for (const char* key : {"title", "subtitle", "message", "build", "type", "updateurl", "id"})
            parseJsonElementToString(object, key, message);
        m_messages.append(message);
    }
}

void CLuAppCast::downloadProgress(qint64, qint64) {}

bool CLuAppCast::parseJsonElementToString(const QJsonObject& object, const QString& key, LuFeedMessage& message)
{
    const auto found = object.find(key);
    if (found == object.end())
        return false;
    // A stored null text means that the key was there with another type; a missing key leaves no
    // entry, so contains() tells the two apart.
    message.insert(key, found->isString() ? found->toString() : QString());
    return true;
}

bool CLuAppCast::parseJsonElementToInt(const QJsonObject& object, const QString& key, LuFeedMessage& message)
{
    const auto found = object.find(key);
    if (found == object.end())
        return false;
    // A number with a fraction is no int to Qt and is stored as 0, not rounded.
    message.insert(key, found->toInt(0));
    return true;
}

bool CLuAppCast::parseJsonElementToDouble(const QJsonObject& object, const QString& key, LuFeedMessage& message)
{
    const auto found = object.find(key);
    if (found == object.end())
        return false;
    message.insert(key, found->toDouble(0.0));
    return true;
}
