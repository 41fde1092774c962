#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QtNetwork/QTcpServer>

/// A small HTTP server on this computer's loopback address for the tests of the network's clients. Each path gets a
/// canned answer; every request is kept, with its headers, in the order it came.
class LoopbackServer : public QObject {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        /// Sends the head and then stops answering, so that the client waits.
        bool stalls = false;
    };
    struct Request {
        QByteArray method;
        QString path;
        QString query;
        QMap<QByteArray, QByteArray> headers;
    };

    LoopbackServer();

    /// The address of a path on the server, such as "/appcast/get".
    QUrl address(const QString& path) const;
    /// The address of the server's root, ending in "/".
    QString base() const;

    void answer(const QString& path, Answer answer) { m_answers[path] = std::move(answer); }
    void answerBody(const QString& path, const QByteArray& body, int status = 200)
    {
        answer(path, {status, body, {}, false});
    }
    /// A redirection with this status to `location`, relative or not.
    void redirect(const QString& path, const QString& location, int status = 302);

    const QList<Request>& requests() const { return m_requests; }
    /// Processes events until this many requests have come, at most a few seconds.
    bool waitForRequests(int count);

private:
    void serve(QTcpSocket* socket);

    QTcpServer m_server;
    QMap<QString, Answer> m_answers;
    QList<Request> m_requests;
};

/// Processes events, deferred deletions too, until the condition holds, at most `milliseconds`; whether it held.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000);
