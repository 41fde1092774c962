#pragma once

#include <QtGlobal>

class QNetworkReply;

/// What hears the end of a request that the network service sent. It is told on the thread that owns it.
class CLuNetworkReply {
public:
    virtual ~CLuNetworkReply() = default;

    /// The reply has ended, well or not; the handler releases it.
    virtual void finishedRequest(QNetworkReply* reply) = 0;
    /// During the transfer: the whole size, -1 while it is not known, and the bytes so far.
    virtual void downloadProgress(qint64 total, qint64 received) = 0;
};
