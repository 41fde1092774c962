#include "files/feed/LuWidgetAppCastMessage.h"

#include "files/feed/LuFeedSettings.h"
#include "kernel/network/LuNetworkService.h"
#include "ui_LuWidgetAppCastMessage.h"

#include <QSettings>

CLuWidgetAppCastMessage::CLuWidgetAppCastMessage(const LuFeedMessage& message, QWidget* parent)
    : ILuWidgetAppCastMessage(parent, Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_messageForm>())
{
    m_form->setupUi(this);
    m_strTitle = message.value("title").toString();
    formatStringToBold(m_strTitle);
    m_form->lblTitle->setText(m_strTitle);
    m_form->lblSubtitle->setText(message.value("subtitle").toString());
    m_form->textBrowser->setText(message.value("message").toString());
    m_nId = message.value("id").toInt();
    connect(m_form->pbMarkAsRead, &QPushButton::clicked, this, &CLuWidgetAppCastMessage::markAsReadClicked);
    connect(m_form->textBrowser, &QTextBrowser::anchorClicked, this, &CLuWidgetAppCastMessage::anchorClicked);
}

CLuWidgetAppCastMessage::~CLuWidgetAppCastMessage() = default;

void CLuWidgetAppCastMessage::markAsReadClicked()
{
    QSettings().setValue(LuFeedSettings::readKey(m_nId), true);
    emit dismissMessage();
}

void CLuWidgetAppCastMessage::anchorClicked(const QUrl& link)
{
    CLuNetworkService::OpenLink(link);
}
