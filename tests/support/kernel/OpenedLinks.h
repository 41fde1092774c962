#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

/// Stands for the desktop while it lives: it keeps every address of the usual schemes that it was asked to open, and
/// opens none.
class OpenedLinks : public QObject {
    Q_OBJECT

public:
    OpenedLinks();
    ~OpenedLinks() override;

    const QList<QUrl>& opened() const { return m_opened; }

public slots:
    void open(const QUrl& address) { m_opened.append(address); }

private:
    QList<QUrl> m_opened;
};
