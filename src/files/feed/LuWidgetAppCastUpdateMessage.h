#pragma once

#include "files/feed/ILuWidgetAppCastMessage.h"
#include "files/feed/LuAppCast.h"

#include <memory>

class QMenu;
class QUrl;
class Ui_updateMessageForm;

/// The page of a release message. "Update now" opens the release's address in the browser; "Skip this update" stores
/// its build as skipped; "Remind me" stores its build and the day from which the feed shows it again. A choice that
/// settles the message asks the dialog to take the page away.
class CLuWidgetAppCastUpdateMessage : public ILuWidgetAppCastMessage {
    Q_OBJECT

public:
    enum ReminderType { NextTime = 0, Tomorrow = 1, InAWeek = 2, InAMonth = 3 };
    Q_ENUM(ReminderType)

    CLuWidgetAppCastUpdateMessage(const LuFeedMessage& message, QWidget* parent);
    ~CLuWidgetAppCastUpdateMessage() override;

    QString GetTitle() const override { return m_strTitle; }
    int GetId() const override { return m_nId; }

    /// The day a reminder of this kind is due, counted from `today`.
    static QDate reminderDate(ReminderType reminder, const QDate& today);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void dismissMessage();
    /// Carried on by the dialog to whoever downloads updates.
    void signalUpdateNowClicked(QString link);

public slots:
    void skipThisUpdateClicked();
    void contextMenuRemindMeLater(CLuWidgetAppCastUpdateMessage::ReminderType reminder);
    void updateNowClicked();
    void anchorClicked(const QUrl& link);
    void slotDownloadInProgress();
    void slotNoActiveDownload();

private:
    void setButtonStates();

    std::unique_ptr<Ui_updateMessageForm> m_form;
    QString m_strBuild;
    QMenu* m_pRemindMeMenu = nullptr;
    QString m_strTitle;
    int m_nId = 0;
    QString m_strUpdateUrl;
};
