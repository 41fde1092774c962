#include "files/feed/LuBalloonTip.h"
#include "files/feed/LuButtonStatusBar.h"
#include "files/feed/LuStatusBarNotification.h"
#include "tests/library/files/feed/FeedFixture.h"

#include <QDockWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

class BalloonTip : public testing::Test {
protected:
    BalloonTip()
    {
        anchor.setGeometry(100, 100, 800, 600);
        anchor.show();
    }
    ~BalloonTip() override
    {
        CLuBalloonTip::hideBalloon();
        GetLuUpdateOptions()->SetBalloonToolWindow(true);
    }

    CLuBalloonTip* show(const QPoint& at, int msecs = 0)
    {
        CLuBalloonTip::showBalloon(&anchor, QSystemTrayIcon::Information, "Title", "A message", at, msecs);
        return CLuBalloonTip::instance();
    }

    QWidget anchor;
};

TEST_F(BalloonTip, PointsItsArrowAtThePlaceFromWhereverThereIsRoom)
{
    const QPoint global = anchor.mapToGlobal(QPoint(0, 0));
    CLuBalloonTip* near = show({100, 80});
    ASSERT_TRUE(near);
    EXPECT_TRUE(near->arrowAtTop());
    EXPECT_TRUE(near->arrowAtLeft());
    EXPECT_EQ(near->geometry().topLeft(), global + QPoint(100 - 18, 80));

    CLuBalloonTip* corner = show({790, 590});
    EXPECT_FALSE(corner->arrowAtTop());
    EXPECT_FALSE(corner->arrowAtLeft());
    const QRect frame = corner->geometry().translated(-global);
    EXPECT_LE(frame.right() + 1, 800 - 3);
    EXPECT_EQ(frame.bottom() + 1, 590);

    // Near the left edge the frame keeps 2 pixels from it.
    CLuBalloonTip* left = show({5, 80});
    EXPECT_EQ(left->geometry().left() - global.x(), 2);
}

TEST_F(BalloonTip, ShowsOneAtATimeAndReportsClicksWithoutClosing)
{
    CLuBalloonTip* first = show({100, 80});
    QPointer<CLuBalloonTip> gone = first;
    CLuBalloonTip* second = show({200, 80});
    EXPECT_NE(first, second);
    EXPECT_EQ(CLuBalloonTip::instance(), second);
    waitUntil([&] { return gone.isNull(); }, 500);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(CLuBalloonTip::instance(), second);

    int clicks = 0;
    QObject::connect(second, &CLuBalloonTip::clicked, [&](bool checked) {
        EXPECT_FALSE(checked);
        ++clicks;
    });
    QMouseEvent press(QEvent::MouseButtonPress, {10, 30}, Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, {10, 30}, Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(second, &press);
    QCoreApplication::sendEvent(second, &release);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(second->isVisible());
    // Also on its words, which the labels would otherwise keep for selecting.
    for (QLabel* label : second->findChildren<QLabel*>()) {
        if (label->text() == "A message") {
            QCoreApplication::sendEvent(label, &press);
            QCoreApplication::sendEvent(label, &release);
        }
    }
    EXPECT_EQ(clicks, 2);

    QPointer<CLuBalloonTip> closing = second;
    second->findChild<QPushButton*>()->click();
    EXPECT_EQ(CLuBalloonTip::instance(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return closing.isNull(); }, 500));
}

TEST_F(BalloonTip, ClosesByItselfAfterItsTime)
{
    QPointer<CLuBalloonTip> balloon = show({100, 80}, 30);
    EXPECT_TRUE(waitUntil([&] { return balloon.isNull(); }, 2000));
    EXPECT_EQ(CLuBalloonTip::instance(), nullptr);
}

TEST_F(BalloonTip, FloatsInADockFrameWhereTheOptionSaysSo)
{
    GetLuUpdateOptions()->SetBalloonToolWindow(false);
    CLuBalloonTip* balloon = show({100, 80});
    QPointer<QDockWidget> dock = qobject_cast<QDockWidget*>(balloon->parentWidget());
    ASSERT_TRUE(dock);
    EXPECT_TRUE(dock->isFloating());
    EXPECT_EQ(dock->parentWidget(), &anchor);
    CLuBalloonTip::hideBalloon();
    EXPECT_EQ(CLuBalloonTip::instance(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return dock.isNull(); }, 500));
}

TEST_F(BalloonTip, TakesThePaperOfTheTheme)
{
    const bool dark = GetLuSystemServices()->IsDarkTheme();
    for (bool theme : {false, true}) {
        GetLuSystemServices()->SetDarkTheme(theme);
        CLuBalloonTip balloon(nullptr, QSystemTrayIcon::NoIcon, "t", "m", nullptr);
        EXPECT_EQ(balloon.palette().color(QPalette::Window), theme ? QColor(212, 212, 212) : QColor(255, 255, 225));
    }
    GetLuSystemServices()->SetDarkTheme(dark);
}

class StatusBarNotice : public testing::Test {
protected:
    ~StatusBarNotice() override { CLuBalloonTip::hideBalloon(); }

    FeedTestFrame frame;
    CLuStatusBarNotification notice;
    QList<bool> clicks;
};

TEST_F(StatusBarNotice, ShowsTheButtonOnceWhenTheProgressIsHiddenAndPointsTheBalloonAtIt)
{
    frame.window.show();
    QObject::connect(&notice, &CLuStatusBarNotification::signalIconBtnClicked, [&](bool ready) { clicks << ready; });
    notice.onHideProgressDialog();
    EXPECT_FALSE(notice.isAdded());
    EXPECT_EQ(CLuBalloonTip::instance(), nullptr);

    notice.slotDownloadStart();
    notice.onHideProgressDialog();
    notice.onHideProgressDialog();
    EXPECT_TRUE(notice.isAdded());
    EXPECT_EQ(frame.window.statusBar()->findChildren<CLuButtonStatusBar*>().size(), 1);
    EXPECT_EQ(notice.button()->toolTip(), "Update download in progress");
    ASSERT_TRUE(CLuBalloonTip::instance());
    CLuBalloonTip::instance()->clicked();
    EXPECT_EQ(clicks, QList<bool>({false}));

    notice.slotDownloadComplete();
    EXPECT_EQ(notice.button()->toolTip(), "Update ready to install");
    notice.button()->click();
    EXPECT_EQ(clicks, QList<bool>({false, true}));

    notice.RemoveStatusBarWidgets();
    EXPECT_EQ(CLuBalloonTip::instance(), nullptr);
    EXPECT_TRUE(notice.button()->isHidden());
}

TEST_F(StatusBarNotice, AFinishedDownloadPutsTheReadyButtonUpAtOnce)
{
    frame.window.show();
    notice.slotDownloadStart();
    notice.slotDownloadComplete();
    EXPECT_TRUE(notice.isAdded());
    EXPECT_EQ(notice.status(), CLuStatusBarNotification::kReadyToInstall);
    ASSERT_TRUE(CLuBalloonTip::instance());
}

} // namespace
