#include "files/feed/LuDlgAppCast.h"

#include "files/LuCIPAppCastRecorder.h"
#include "files/feed/LuFeedSettings.h"
#include "files/feed/LuWidgetAppCastMessage.h"
#include "files/feed/LuWidgetAppCastUpdateMessage.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/services/LuUpdateOptions.h"
#include "ui_LuDlgAppCast.h"

#include <QSettings>

CLuDlgAppCast* CLuDlgAppCast::instance = nullptr;
QReadWriteLock CLuDlgAppCast::m_contentLock;

namespace {

bool isRelease(const LuFeedMessage& message)
{
    return message.value("type").toString().compare("RELEASE", Qt::CaseInsensitive) == 0;
}

/// The stored answers as one pass of the feed reads them.
struct StoredAnswers {
    QString skipBuild;
    QString remindBuild;
    QDate today;
    QDate remindDate;

    bool reminderIsNextTime() const { return remindDate == LuFeedSettings::nextTimeMarker(); }
    bool reminderIsDue() const { return reminderIsNextTime() || !(remindDate > today); }
    bool reminderIsValid() const { return remindDate.isValid(); }
};

StoredAnswers readStoredAnswers(QSettings& settings)
{
    return {settings.value(LuFeedSettings::kSkipBuild).toString(),
            settings.value(LuFeedSettings::kRemindBuild).toString(), QDate::currentDate(),
            settings.value(LuFeedSettings::kRemindTime).toDate()};
}

/// Whether a release stays out of the dialog: it names no build, its build is not above the skipped one, or it was
/// postponed to a later day.
bool isReleaseLeftOut(const QString& build, const StoredAnswers& answers)
{
    if (build.isEmpty() ||
        (!answers.skipBuild.isEmpty() && LuFeedSettings::compareBuilds(build, answers.skipBuild) <= 0))
        return true;
    return answers.reminderIsValid() && !answers.reminderIsNextTime() && answers.remindDate > answers.today &&
           build == answers.remindBuild;
}

} // namespace

CLuDlgAppCast* CLuDlgAppCast::GetInstance()
{
    if (!instance) {
        QWriteLocker lock(&m_contentLock);
        instance = new CLuDlgAppCast(GetLuSystemServices()->GetMainWindow(), false);
    } else if (!instance->isVisible()) {
        QWriteLocker lock(&m_contentLock);
        CLuDlgAppCast* old = instance;
        instance = new CLuDlgAppCast(*old);
        delete old;
    }
    return instance;
}

CLuDlgAppCast::CLuDlgAppCast(QWidget* parent, bool showAll)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_appCastDialog>()), m_bShowAllMessages(showAll)
{
    m_form->setupUi(this);
    m_form->verticalLayout_2->setSpacing(4);
    setWindowTitle(GetLuResources()->GetProductName());
    m_form->cbShowOnStarup->setChecked(GetLuUpdateOptions()->GetShowOnStartup());

    connect(m_form->cbShowOnStarup, &QCheckBox::stateChanged, this, &CLuDlgAppCast::changeCheckBoxState);
    connect(m_form->pbNextMessage, &QPushButton::clicked, this, &CLuDlgAppCast::nextMessageClicked);
    connect(m_form->pbPreviousMessage, &QPushButton::clicked, this, &CLuDlgAppCast::previousMessageClicked);
    connect(this, &QDialog::finished, this, &CLuDlgAppCast::deleteWidgetWhenFinished);
}

CLuDlgAppCast::CLuDlgAppCast(const CLuDlgAppCast& other) : CLuDlgAppCast(other.parentWidget(), other.m_bShowAllMessages)
{
    m_knownMessageIds = other.m_knownMessageIds;
}

CLuDlgAppCast::~CLuDlgAppCast()
{
    if (instance == this)
        instance = nullptr;
}

QWidget* CLuDlgAppCast::currentPage() const
{
    return m_form->content->currentWidget();
}

int CLuDlgAppCast::pageCount() const
{
    return m_form->content->count();
}

void CLuDlgAppCast::addPage(QWidget* page)
{
    QWriteLocker lock(&m_contentLock);
    m_form->content->addWidget(page);
}

int CLuDlgAppCast::UpdateMessages(LuFeedMessages messages)
{
    while (m_form->content->count() > 0)
        removeCurrentWidget();

    QSettings settings;
    const StoredAnswers answers = readStoredAnswers(settings);
    static bool firstRun = false;
    if (!firstRun) {
        firstRun = true;
        // A reminder for "the next time" is used up by the first pass of a run.
        if (answers.reminderIsNextTime())
            settings.remove(LuFeedSettings::kRemindTime);
    }

    int result = kNothingNew;
    for (LuFeedMessage& message : messages) {
        const int id = message.value("id").toInt();
        if (!m_knownMessageIds.contains(id)) {
            m_knownMessageIds.append(id);
            if (result == kNothingNew)
                result = kNewMessages;
        }

        ILuWidgetAppCastMessage* page = nullptr;
        if (isRelease(message)) {
            const QString build = message.value("build").toString();
            const bool visible = m_bShowAllMessages || !isReleaseLeftOut(build, answers);
            message.insert("isVisible", visible);
            if (visible && answers.reminderIsValid() && answers.reminderIsDue() && build == answers.remindBuild)
                result = kReminderDue;
            auto* update = new CLuWidgetAppCastUpdateMessage(message, this);
            connect(update, &CLuWidgetAppCastUpdateMessage::dismissMessage, this,
                    &CLuDlgAppCast::dismissCurrentMessage);
            connect(update, &CLuWidgetAppCastUpdateMessage::signalUpdateNowClicked, this,
                    &CLuDlgAppCast::signalUpdateNowClicked, Qt::UniqueConnection);
            connect(this, &CLuDlgAppCast::signalUpdateInProgress, update,
                    &CLuWidgetAppCastUpdateMessage::slotDownloadInProgress, Qt::UniqueConnection);
            connect(this, &CLuDlgAppCast::signalNoActiveProgress, update,
                    &CLuWidgetAppCastUpdateMessage::slotNoActiveDownload, Qt::UniqueConnection);
            connect(this, &CLuDlgAppCast::signalFwdUpdateNowClicked, update,
                    &CLuWidgetAppCastUpdateMessage::updateNowClicked, Qt::UniqueConnection);
            if (m_bDownloadInProgress)
                update->slotDownloadInProgress();
            page = update;
        } else {
            const bool read = settings.value(LuFeedSettings::readKey(id), false).toBool();
            const bool visible = m_bShowAllMessages || !read;
            message.insert("isVisible", visible);
            auto* news = new CLuWidgetAppCastMessage(message, this);
            connect(news, &CLuWidgetAppCastMessage::dismissMessage, this, &CLuDlgAppCast::dismissCurrentMessage);
            page = news;
        }
        if (message.value("isVisible").toBool())
            addPage(page);
        else
            delete page;
    }

    m_form->pbPreviousMessage->setEnabled(false);
    m_form->pbNextMessage->setEnabled(true);
    formatAndSetMessageTitleBar();
    return m_bShowAllMessages ? kReminderDue : result;
}

void CLuDlgAppCast::formatAndSetMessageTitleBar()
{
    const int count = m_form->content->count();
    const int index = m_form->content->currentIndex();
    if (count == 1) {
        m_form->pbPreviousMessage->setEnabled(false);
        m_form->pbNextMessage->setEnabled(false);
    }
    if (index + 1 == count || index < 0) {
        m_form->pbNextMessage->setEnabled(false);
        emit allWidgetRead();
    }
    m_form->lblMessageTitle->setText(tr("Message %1 of <b>%2</b>").arg(index + 1).arg(count));
}

void CLuDlgAppCast::nextMessageClicked()
{
    const int count = m_form->content->count();
    const int index = m_form->content->currentIndex();
    if (index + 1 >= count)
        return;
    if (!m_form->pbPreviousMessage->isEnabled())
        m_form->pbPreviousMessage->setEnabled(true);
    if (index + 1 == count - 1) {
        m_form->pbNextMessage->setEnabled(false);
        emit allWidgetRead();
    }
    m_form->content->setCurrentIndex(index + 1);
    formatAndSetMessageTitleBar();
}

void CLuDlgAppCast::previousMessageClicked()
{
    const int index = m_form->content->currentIndex();
    if (index <= 0)
        return;
    if (!m_form->pbNextMessage->isEnabled())
        m_form->pbNextMessage->setEnabled(true);
    if (index == 1)
        m_form->pbPreviousMessage->setEnabled(false);
    m_form->content->setCurrentIndex(index - 1);
    formatAndSetMessageTitleBar();
}

void CLuDlgAppCast::removeCurrentWidget()
{
    QWriteLocker lock(&m_contentLock);
    QWidget* page = m_form->content->currentWidget();
    if (!page)
        return;
    m_form->content->removeWidget(page);
    page->setParent(nullptr);
    page->deleteLater();
}

void CLuDlgAppCast::dismissCurrentMessage()
{
    removeCurrentWidget();
    if (m_form->content->count() == 0)
        accept();
    else if (m_form->content->currentIndex() == 0)
        m_form->pbPreviousMessage->setEnabled(false);
    formatAndSetMessageTitleBar();
}

void CLuDlgAppCast::ShowInstance(bool userRequested)
{
    if (isVisible()) {
        activateWindow();
        raise();
        return;
    }
    const bool hasPages = m_form->content->count() > 0;
    if (!hasPages && !userRequested)
        return;
    m_form->pages->setCurrentWidget(hasPages ? m_form->pageContent : m_form->pageNoMessages);
    setWindowModality(Qt::ApplicationModal);
    exec();
    if (CLuCIPAppCastRecorder* recorder = GetAppCastRecorder()) {
        if (userRequested)
            recorder->OnOpened();
        else
            recorder->OnDisplayed();
    }
    activateWindow();
    raise();
}

void CLuDlgAppCast::changeCheckBoxState(int)
{
    const bool show = m_form->cbShowOnStarup->isChecked();
    GetLuUpdateOptions()->SetShowOnStartup(show);
}

void CLuDlgAppCast::deleteWidgetWhenFinished(int)
{
    while (m_form->content->count() > 0)
        removeCurrentWidget();
}
