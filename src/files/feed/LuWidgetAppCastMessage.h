#pragma once

#include "files/feed/ILuWidgetAppCastMessage.h"
#include "files/feed/LuAppCast.h"

#include <memory>

class QUrl;
class Ui_messageForm;

/// The page of a news message, which "Mark as read" settles for good.
class CLuWidgetAppCastMessage : public ILuWidgetAppCastMessage {
    Q_OBJECT

public:
    CLuWidgetAppCastMessage(const LuFeedMessage& message, QWidget* parent);
    ~CLuWidgetAppCastMessage() override;

    QString GetTitle() const override { return m_strTitle; }
    int GetId() const override { return m_nId; }

signals:
    void dismissMessage();

public slots:
    void markAsReadClicked();
    void anchorClicked(const QUrl& link);

private:
    std::unique_ptr<Ui_messageForm> m_form;
    QString m_strTitle;
    int m_nId = 0;
};
