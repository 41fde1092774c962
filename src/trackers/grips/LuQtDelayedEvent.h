#pragma once

#include <QEvent>
#include <QObject>

class CLuDocument;
class QTimer;

/// Posts an event for a document to the main window once an interval has passed without a restart.
class CLuQtDelayedEvent : public QObject {
    Q_OBJECT

public:
    CLuQtDelayedEvent();
    ~CLuQtDelayedEvent() override;

    void SetDocument(CLuDocument* document) { m_document = document; }
    CLuDocument* GetDocument() const { return m_document; }
    void SetEvent(QEvent::Type type) { m_type = type; }
    QEvent::Type GetEvent() const { return m_type; }
    void SetInterval(unsigned milliseconds);
    unsigned GetInterval() const;

    /// Waits the whole interval anew.
    void Start();
    void Stop();
    bool IsStarted() const;

public slots:
    void PostEvent();

private:
    QTimer* m_timer;
    CLuDocument* m_document = nullptr;
    QEvent::Type m_type = QEvent::None;
};
