#pragma once

#include <QPointer>
#include <QtNetwork/QNetworkRequest>

class CLuNetworkReply;
class QNetworkAccessManager;
class QObject;
class QUrl;

/// One GET request for the network service.
struct CLuNetworkRequestRecord {
    CLuNetworkReply* handler = nullptr;
    QNetworkRequest request;
    /// Milliseconds without data after which the transfer is given up; 0 for no limit.
    int transferTimeout = 0;
};

/// Sends the application's requests to web addresses, one at a time each, without blocking. Redirections are handed to
/// the handler, which decides whether to follow them. The handler must also be a QObject: the reply reaches it on
/// its thread, and never once it is gone.
class CLuNetworkService {
public:
    CLuNetworkService() = default;
    CLuNetworkService(const CLuNetworkService&) = delete;
    CLuNetworkService& operator=(const CLuNetworkService&) = delete;

    /// False, and nothing is sent, for an address that is not a web address, or for a handler that is no QObject.
    bool SendRequest(const CLuNetworkRequestRecord& record);

    /// Only http and https addresses with a host go out: a file, data or other address never does.
    static bool IsWebAddress(const QUrl& address);
    /// Hands a web address to the desktop, normally to the web browser; false, and nothing opens, for any other.
    static bool OpenWebAddress(const QUrl& address);

    /// Hands a link of a message to the desktop: a web address, or a mail address to write to. False, and nothing
    /// opens, for any other.
    static bool OpenLink(const QUrl& link);

    /// A manager for a thread of the caller's that sends with the service's settings. The caller owns it.
    QNetworkAccessManager* CreateAccessManager(QObject* parent = nullptr) const;

private:
    /// Made on the first request, on the thread that sends it; it goes with the application.
    QPointer<QNetworkAccessManager> m_manager;
};

/// Never null.
CLuNetworkService* GetLuNetworkService();
