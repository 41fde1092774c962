#include "files/feed/LuWidgetAppCastUpdateMessage.h"

#include "files/feed/LuFeedSettings.h"
#include "files/feed/LuRemindMeButtonStyles.h"
#include "kernel/network/LuNetworkService.h"
#include "ui_LuWidgetAppCastUpdateMessage.h"

#include <QMenu>
#include <QSettings>

namespace {

struct Reminder {
    CLuWidgetAppCastUpdateMessage::ReminderType type;
    const char* text;
};

constexpr Reminder kReminders[] = {
    {CLuWidgetAppCastUpdateMessage::NextTime, QT_TRANSLATE_NOOP("QWidget", "&Next time")},
    {CLuWidgetAppCastUpdateMessage::Tomorrow, QT_TRANSLATE_NOOP("QWidget", "&Tomorrow")},
    {CLuWidgetAppCastUpdateMessage::InAWeek, QT_TRANSLATE_NOOP("QWidget", "In a &week")},
    {CLuWidgetAppCastUpdateMessage::InAMonth, QT_TRANSLATE_NOOP("QWidget", "In a &month")},
};

} // namespace

CLuWidgetAppCastUpdateMessage::CLuWidgetAppCastUpdateMessage(const LuFeedMessage& message, QWidget* parent)
    : ILuWidgetAppCastMessage(parent, Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_updateMessageForm>()), m_strBuild(message.value("build").toString()),
      m_strUpdateUrl(message.value("updateurl").toString())
{
    m_form->setupUi(this);
#ifdef Q_OS_MACOS
    auto* style = new CRemindMeButtonStyleMac;
#else
    auto* style = new CRemindMeButtonStyleWin;
#endif
    style->setParent(this);
    m_form->pbRemindMeLater->setStyle(style);
    m_form->pbRemindMeLater->setText(QCoreApplication::translate("QWidget", "&Remind me...      "));

    m_strTitle = message.value("title").toString();
    formatStringToBold(m_strTitle);
    m_form->lblTitle->setText(m_strTitle);
    m_form->lblSubtitle->setText(message.value("subtitle").toString());
    m_form->textBrowser->setText(message.value("message").toString());
    m_nId = message.value("id").toInt();

    m_pRemindMeMenu = new QMenu(this);
    m_pRemindMeMenu->installEventFilter(this);
    QFont font;
    for (const Reminder& reminder : kReminders) {
        QAction* action = m_pRemindMeMenu->addAction(QCoreApplication::translate("QWidget", reminder.text));
        if (reminder.type == NextTime) {
            font = action->font();
            font.setPointSizeF(m_form->pbRemindMeLater->font().pointSizeF() * 0.97);
        }
        action->setFont(font);
        connect(action, &QAction::triggered, this, [this, type = reminder.type] { contextMenuRemindMeLater(type); });
    }
    m_form->pbRemindMeLater->setMenu(m_pRemindMeMenu);

    connect(m_form->pbSkipUpdate, &QPushButton::clicked, this, &CLuWidgetAppCastUpdateMessage::skipThisUpdateClicked);
    connect(m_form->pbUpdateNow, &QPushButton::clicked, this, &CLuWidgetAppCastUpdateMessage::updateNowClicked);
    connect(m_form->textBrowser, &QTextBrowser::anchorClicked, this, &CLuWidgetAppCastUpdateMessage::anchorClicked);
    setButtonStates();
}

CLuWidgetAppCastUpdateMessage::~CLuWidgetAppCastUpdateMessage() = default;

void CLuWidgetAppCastUpdateMessage::setButtonStates()
{
    const QSettings settings;
    using LuFeedSettings::compareBuilds;
    if (settings.contains(LuFeedSettings::kSkipBuild) &&
        compareBuilds(settings.value(LuFeedSettings::kSkipBuild).toString(), m_strBuild) >= 0) {
        m_form->pbSkipUpdate->setEnabled(false);
        m_form->pbRemindMeLater->setEnabled(false);
    }
    if (settings.contains(LuFeedSettings::kRemindBuild) &&
        compareBuilds(settings.value(LuFeedSettings::kRemindBuild).toString(), m_strBuild) >= 0 &&
        settings.contains(LuFeedSettings::kRemindTime)) {
        const QDate due = settings.value(LuFeedSettings::kRemindTime).toDate();
        if (due == LuFeedSettings::nextTimeMarker() || due > QDate::currentDate())
            m_form->pbRemindMeLater->setEnabled(false);
    }
}

QDate CLuWidgetAppCastUpdateMessage::reminderDate(ReminderType reminder, const QDate& today)
{
    switch (reminder) {
    case NextTime:
        return LuFeedSettings::nextTimeMarker();
    case Tomorrow:
        return today.addDays(1);
    case InAWeek:
        return today.addDays(7);
    case InAMonth:
        return today.addMonths(1);
    }
    return today;
}

void CLuWidgetAppCastUpdateMessage::skipThisUpdateClicked()
{
    QSettings().setValue(LuFeedSettings::kSkipBuild, m_strBuild);
    emit dismissMessage();
}

void CLuWidgetAppCastUpdateMessage::contextMenuRemindMeLater(ReminderType reminder)
{
    QSettings settings;
    settings.setValue(LuFeedSettings::kRemindBuild, m_strBuild);
    settings.setValue(LuFeedSettings::kRemindTime, reminderDate(reminder, QDate::currentDate()));
    emit dismissMessage();
}

void CLuWidgetAppCastUpdateMessage::updateNowClicked()
{
    CLuNetworkService::OpenWebAddress(QUrl(m_strUpdateUrl, QUrl::TolerantMode));
}

void CLuWidgetAppCastUpdateMessage::anchorClicked(const QUrl& link)
{
    CLuNetworkService::OpenLink(link);
}

void CLuWidgetAppCastUpdateMessage::slotDownloadInProgress()
{
    m_form->pbUpdateNow->setEnabled(false);
}

void CLuWidgetAppCastUpdateMessage::slotNoActiveDownload()
{
    m_form->pbUpdateNow->setEnabled(true);
}

bool CLuWidgetAppCastUpdateMessage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pRemindMeMenu && event->type() == QEvent::Show) {
        QRect geometry = m_pRemindMeMenu->geometry();
        geometry.setTop(geometry.top() + 2);
        m_pRemindMeMenu->setGeometry(geometry);
        return true;
    }
    return QObject::eventFilter(watched, event);
}
