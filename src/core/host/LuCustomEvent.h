#pragma once

#include <QEvent>

class CLuDocument;

/// What the library posts to the host, with a LuEvent as its type. It owns neither the document nor the data, and the
/// document may have closed by the time it arrives.
class CLuCustomEvent : public QEvent {
public:
    explicit CLuCustomEvent(int type, CLuDocument* document = nullptr, void* data = nullptr)
        : QEvent(static_cast<Type>(type)), m_document(document), m_data(data)
    {}
    ~CLuCustomEvent() override;

    CLuDocument* GetDocument() const { return m_document; }
    void* GetData() const { return m_data; }

private:
    CLuDocument* m_document;
    void* m_data;
};
