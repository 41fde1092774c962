/*
 * Sends GET requests through one shared access manager and hands links to the desktop, in both
 * cases only after checking the address. SendRequest ties the reply's signals to the handler's
 * QObject, so they arrive on its thread and stop when it is destroyed; the reply is then released
 * here instead of by the handler.
 */
#include "kernel/network/LuNetworkService.h"

#include "kernel/network/LuNetworkReply.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

bool CLuNetworkService::IsWebAddress(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == "http" || scheme == "https") && !address.host().isEmpty();
}

bool CLuNetworkService::OpenWebAddress(const QUrl& address)
{
    return IsWebAddress(address) && QDesktopServices::openUrl(address);
}

bool CLuNetworkService::OpenLink(const QUrl& link)
{
    // "mailto:?subject=x" has an empty path, so it names no recipient and is refused.
    const bool mail = link.isValid() && link.scheme().toLower() == "mailto" && !link.path().isEmpty();
    return (mail || IsWebAddress(link)) && QDesktopServices::openUrl(link);
}

QNetworkAccessManager* CLuNetworkService::CreateAccessManager(QObject* parent) const
{
    auto* manager = new QNetworkAccessManager(parent);
    // Redirections are followed by whoever asked, after looking at them.
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    return manager;
}

bool CLuNetworkService::SendRequest(const CLuNetworkRequestRecord& record)
{
    // CLuNetworkReply is no QObject itself, so the handler's other base is looked up at run time;
    // a null handler gives null too.
    auto* context = dynamic_cast<QObject*>(record.handler);
    if (!context || !IsWebAddress(record.request.url()))
        return false;
    if (!m_manager)
        m_manager = CreateAccessManager(QCoreApplication::instance());

    QNetworkRequest request = record.request;
    // The request's own attribute outranks the manager's policy, so a record that carries another
    // policy is overruled here.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (record.transferTimeout > 0)
        request.setTransferTimeout(record.transferTimeout);
    QNetworkReply* reply = m_manager->get(request);

    CLuNetworkReply* handler = record.handler;
    // Qt reports the received bytes first, the handler expects the total first.
    QObject::connect(reply, &QNetworkReply::downloadProgress, context,
                     [handler](qint64 received, qint64 total) { handler->downloadProgress(total, received); });
    QObject::connect(reply, &QNetworkReply::finished, context, [handler, reply] { handler->finishedRequest(reply); });
    // A handler that went away leaves its reply to be released here.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, context = QPointer<QObject>(context)] {
        if (!context)
            reply->deleteLater();
    });
    return true;
}

CLuNetworkService* GetLuNetworkService()
{
    static CLuNetworkService service;
    return &service;
}
