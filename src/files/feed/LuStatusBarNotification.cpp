/*
 * Shows the state of an update download as a status bar button with a balloon. The download's
 * slots set m_status, which selects the balloon's text and the flag sent on a click. The button
 * enters the bar when the progress dialog is hidden during a download or when the download
 * completes, whichever comes first; m_added keeps it from being added twice.
 */
#include "files/feed/LuStatusBarNotification.h"

#include "files/feed/LuBalloonTip.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/services/LuUpdateOptions.h"

#include <QStatusBar>

namespace {

// In a dark theme "downloading-20.svg" gives ":/images/svg_icons/dark/downloading-20.svg". The
// theme is read at the time of the call, so an icon already set does not follow a later change.
QString themedIcon(const char* name)
{
    return QStringLiteral(":/images/svg_icons/%1/%2")
        .arg(GetLuSystemServices()->IsDarkTheme() ? "dark" : "light", name);
}

} // namespace

CLuStatusBarNotification::CLuStatusBarNotification() : m_button(new CLuButtonStatusBar)
{
    connect(m_button, &QToolButton::clicked, this, &CLuStatusBarNotification::slotButtonClicked);
}

// The button leaves the bar before it is deleted. If the bar went first and deleted it, the
// QPointer is null and the delete does nothing.
CLuStatusBarNotification::~CLuStatusBarNotification()
{
    RemoveStatusBarWidgets();
    delete m_button;
}

void CLuStatusBarNotification::setButton(const char* icon, const QString& tip)
{
    if (!m_button)
        return;
    m_button->setIcon(QIcon(themedIcon(icon)));
    m_button->setToolTip(tip);
}

// Without a status bar m_added stays false, so the next event tries again.
void CLuStatusBarNotification::addButton()
{
    QStatusBar* bar = CLuUpdateOptions::GetStatusBar();
    if (!bar || !m_button)
        return;
    bar->addPermanentWidget(m_button, 0);
    m_button->show();
    m_added = true;
}

void CLuStatusBarNotification::slotDownloadStart()
{
    m_status = kDownloading;
}

void CLuStatusBarNotification::onHideProgressDialog()
{
    if (!m_added && m_status == kDownloading) {
        setButton("downloading-20.svg", tr("Update download in progress"));
        addButton();
    }
    ShowBalloonNotification();
}

// The icon and tip change even if the button is already in the bar from the download.
void CLuStatusBarNotification::slotDownloadComplete()
{
    m_status = kReadyToInstall;
    setButton("ready_to_update-20.svg", tr("Update ready to install"));
    if (!m_added)
        addButton();
    ShowBalloonNotification();
}

void CLuStatusBarNotification::ShowBalloonNotification()
{
    QStatusBar* bar = CLuUpdateOptions::GetStatusBar();
    // Without a status bar there is nothing to point at.
    if (!m_added || !bar || !m_button)
        return;
    QString title;
    QString message;
    if (m_status == kDownloading) {
        title = tr("Downloading update");
        message = tr("To check active download progress or to cancel the download click here.");
    } else if (m_status == kReadyToInstall) {
        title = tr("Ready to install");
        message = tr("Download is complete and ready to install. \nClick here to proceed with the installation.");
    }
    // The button's geometry is relative to the bar and the bar's to its parent, so the point is
    // meant for the parent. A bar with bottom 599 and a button from 2 to 17 give y = 599 - 9 =
    // 590.
    const QRect button = m_button->geometry();
    const QRect status = bar->geometry();
    const QPoint point((button.left() + button.right()) / 2, status.bottom() - (button.top() + button.bottom()) / 2);
    QWidget* anchor = bar->parentWidget() ? bar->parentWidget() : bar;
    CLuBalloonTip::showBalloon(anchor, QSystemTrayIcon::Information, title, message, point, 60000, nullptr, true);
    connect(CLuBalloonTip::instance(), &CLuBalloonTip::clicked, this, &CLuStatusBarNotification::slotButtonClicked);
}

void CLuStatusBarNotification::slotButtonClicked()
{
    emit signalIconBtnClicked(m_status == kReadyToInstall);
}

void CLuStatusBarNotification::RemoveStatusBarWidgets()
{
    CLuBalloonTip::hideBalloon();
    QStatusBar* bar = CLuUpdateOptions::GetStatusBar();
    // removeWidget hides the button but does not delete it, so it still belongs to this object.
    if (bar && m_button)
        bar->removeWidget(m_button);
}
