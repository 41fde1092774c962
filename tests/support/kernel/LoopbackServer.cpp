/*
 * Answers HTTP requests on the loopback address from a table of canned answers keyed by path, and
 * logs each request whose head has arrived. New connections and incoming bytes reach serve through
 * signals, so nothing is answered until the thread's events are processed, which waitForRequests
 * does through waitUntil. An answer has to be registered before its request is served, since the
 * table is read at that moment.
 */
#include "support/kernel/LoopbackServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QtNetwork/QTcpSocket>

LoopbackServer::LoopbackServer()
{
    // No port is named, so the system picks a free one and base asks the server for it.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl LoopbackServer::address(const QString& path) const
{
    // The root already ends in a slash, so a leading one is dropped: "/appcast/get" and
    // "appcast/get" give the same address.
    return QUrl(base() + path.mid(path.startsWith('/') ? 1 : 0));
}

QString LoopbackServer::base() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort());
}

void LoopbackServer::redirect(const QString& path, const QString& location, int status)
{
    answer(path, {status, {}, {{"Location", location.toUtf8()}}});
}

void LoopbackServer::serve(QTcpSocket* socket)
{
    // Requests without a body: the head is all there is to read.
    const QByteArray received = socket->property("received").toByteArray() + socket->readAll();
    // A head may arrive in several pieces. What has come so far stays with the socket until the
    // blank line that ends the head is found.
    socket->setProperty("received", received);
    const int end = received.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    const QList<QByteArray> lines = received.left(end).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    Request request;
    request.method = start.value(0);
    const QUrl target(QString::fromUtf8(start.value(1)));
    request.path = target.path();
    request.query = target.query(QUrl::FullyEncoded);
    for (const QByteArray& line : lines.mid(1)) {
        const int colon = line.indexOf(':');
        // Names are stored in lower case, so look them up as "user-agent", however the client
        // wrote them. Trimming also takes off the carriage return left by the split.
        if (colon > 0)
            request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    m_requests.append(request);

    // Only the path selects the answer; the query is logged but not matched. An unregistered path
    // gets a 404.
    const Answer answer = m_answers.value(request.path, Answer{404, "not here", {}, false});
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n";
    for (const auto& [name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    // The head promises a million bytes and none follow, while the connection stays open, so the
    // client keeps waiting for the body.
    if (answer.stalls) {
        socket->write(head + "Content-Length: 1000000\r\n\r\n");
        return;
    }
    head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(head + answer.body);
    socket->disconnectFromHost();
}

bool LoopbackServer::waitForRequests(int count)
{
    return waitUntil([this, count] { return m_requests.size() >= count; });
}

bool waitUntil(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds succeeds without
    // processing events.
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Outside an event loop, what was deleted later waits for this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return true;
}
