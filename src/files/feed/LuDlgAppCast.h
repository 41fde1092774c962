#pragma once

#include "files/feed/LuAppCast.h"
#include "kernel/ui/LuDialog.h"

#include <QReadWriteLock>

#include <memory>

class Ui_appCastDialog;

/// The dialog that pages through the feed's messages: a release gets an update page, any other message a news page.
/// Messages the user skipped, postponed or read are left out unless all are asked for. There is one in the process;
/// while it is hidden, each `GetInstance` gives a fresh one that remembers the ids seen so far.
class CLuDlgAppCast : public CLuDialog {
    Q_OBJECT

public:
    /// What `UpdateMessages` found.
    enum ShowCode { kNothingNew = 0, kNewMessages = 1, kReminderDue = 2 };

    static CLuDlgAppCast* GetInstance();

    CLuDlgAppCast(QWidget* parent, bool showAll);
    /// A fresh dialog with the other's parent, show-all flag and known ids, and no pages.
    CLuDlgAppCast(const CLuDlgAppCast& other);
    ~CLuDlgAppCast() override;

    /// Rebuilds the pages and returns a ShowCode: all to be shown or a due reminder give kReminderDue.
    int UpdateMessages(LuFeedMessages messages);
    /// Shows the dialog modally; with no page only when the user asked for the messages.
    void ShowInstance(bool userRequested);
    void SetShowAllMessagesFlag(bool showAll) { m_bShowAllMessages = showAll; }
    void SetDownloadInprogress(bool inProgress) { m_bDownloadInProgress = inProgress; }

    int GetHelpId() const override { return 3104; }

    /// The page shown, or null.
    QWidget* currentPage() const;
    int pageCount() const;

signals:
    void allWidgetRead();
    void signalUpdateNowClicked(QString url);
    void signalUpdateInProgress();
    void signalNoActiveProgress();
    void signalFwdUpdateNowClicked();

private slots:
    void changeCheckBoxState(int state);
    void nextMessageClicked();
    void previousMessageClicked();
    void dismissCurrentMessage();
    void deleteWidgetWhenFinished(int result);

private:
    void removeCurrentWidget();
    void formatAndSetMessageTitleBar();
    void addPage(QWidget* page);

    static CLuDlgAppCast* instance;
    static QReadWriteLock m_contentLock;

    std::unique_ptr<Ui_appCastDialog> m_form;
    bool m_bShowAllMessages = false;
    bool m_bDownloadInProgress = false;
    QVector<int> m_knownMessageIds;
};
