#include "files/feed/LuBalloonTip.h"
#include "files/feed/LuButtonStatusBar.h"
#include "files/feed/LuStatusBarNotification.h"
#include "tests/library/files/feed/FeedFixture.h"

#include <QDockWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <algorithm>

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
    // A window of its own that stays above the one it points into.
    EXPECT_TRUE(near->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(near->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(near->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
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

// The arrow goes to the bottom, or to the right, once the balloon would no longer fit below, or right of, the point.
TEST_F(BalloonTip, TurnsItsArrowWhereTheRoomEnds)
{
    const QSize hint = CLuBalloonTip(nullptr, QSystemTrayIcon::Information, "Title", "A message", nullptr).sizeHint();
    const int lastTop = 600 - hint.height() - 18 - 1;
    const int lastLeft = 800 - hint.width() + 18 - 1;
    const struct {
        QPoint at;
        bool top;
        bool left;
    } cases[] = {
        {{100, lastTop}, true, true},
        {{100, lastTop + 1}, false, true},
        {{lastLeft, 80}, true, true},
        {{lastLeft + 1, 80}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x()) + "," + std::to_string(c.at.y()));
        const CLuBalloonTip* balloon = show(c.at);
        EXPECT_EQ(balloon->arrowAtTop(), c.top);
        EXPECT_EQ(balloon->arrowAtLeft(), c.left);
    }
}

// The window's shape holds the arrow, whose tip is on the point, and leaves out the corner beside it.
TEST_F(BalloonTip, ItsShapeHoldsTheArrowAndLeavesOutTheRest)
{
    const struct {
        QPoint at;
        bool top;
        bool left;
    } cases[] = {
        {{100, 80}, true, true}, {{770, 590}, false, false}, {{770, 80}, true, false}, {{100, 590}, false, true}};
    const QPoint global = anchor.mapToGlobal(QPoint(0, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x()) + "," + std::to_string(c.at.y()));
        CLuBalloonTip* balloon = show(c.at);
        ASSERT_EQ(balloon->arrowAtTop(), c.top);
        ASSERT_EQ(balloon->arrowAtLeft(), c.left);
        const QRegion shape = balloon->mask();
        const QRect frame = balloon->geometry();
        // Below the body and right of it, the tip is in the last row and column, next to the point.
        const QPoint tip = c.at + global - frame.topLeft() - QPoint(c.left ? 0 : 1, c.top ? 0 : 1);
        // The painted outline may end a pixel short of the tip's corner.
        EXPECT_TRUE(shape.intersects(QRect(tip - QPoint(1, 1), QSize(3, 3)))) << tip.x() << "," << tip.y();
        // Half way down the arrow, its middle is inside and its far side outside.
        const int down = c.top ? 9 : -9;
        const int away = c.left ? 6 : -6;
        EXPECT_TRUE(shape.contains(tip + QPoint(away / 2, down)));
        EXPECT_FALSE(shape.contains(tip + QPoint(-away, down)));
        EXPECT_FALSE(shape.contains(tip + QPoint(c.left ? -4 : 4, c.top ? 12 : -12)));
        // Beside the arrow's base, away from its corner, there is nothing either.
        EXPECT_FALSE(shape.contains(tip + QPoint(c.left ? 27 : -27, c.top ? 12 : -12)));
        // The corners of the body are round.
        const int top = c.top ? 18 : 0;
        const int bottom = c.top ? frame.height() - 1 : frame.height() - 19;
        for (const QPoint corner :
             {QPoint(0, top), QPoint(frame.width() - 1, top), QPoint(0, bottom), QPoint(frame.width() - 1, bottom)})
            EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
        // Its outline is drawn in black all round, its right side too.
        const QImage picture = balloon->grab().toImage();
        for (const QPoint side : {QPoint(0, (top + bottom) / 2), QPoint(frame.width() - 1, (top + bottom) / 2),
                                  QPoint(frame.width() / 2, bottom)})
            EXPECT_EQ(picture.pixelColor(side), QColor(Qt::black)) << side.x() << "," << side.y();
        EXPECT_EQ(picture.pixelColor(frame.width() - 2, (top + bottom) / 2), QColor(255, 255, 225)) << "a thin line";
        // Above the body, or below it, away from the arrow, there is nothing.
        const int edge = c.top ? 3 : frame.height() - 4;
        const int far = c.left ? frame.width() - 30 : 30;
        EXPECT_FALSE(shape.contains(QPoint(far, edge)));
        EXPECT_TRUE(shape.contains(QPoint(far, c.top ? 18 + 3 : frame.height() - 19 - 3)));
    }
}

// Once its time is up under the mouse, it stays until it is closed otherwise, also when the mouse leaves it.
TEST_F(BalloonTip, StaysOpenWhileTheMouseIsOverItWhenItsTimeIsUp)
{
    QPointer<CLuBalloonTip> balloon = show({100, 80}, 30);
    balloon->setAttribute(Qt::WA_UnderMouse);
    QTest::qWait(150);
    ASSERT_FALSE(balloon.isNull());
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_EQ(CLuBalloonTip::instance(), balloon.data());
    balloon->setAttribute(Qt::WA_UnderMouse, false);
    QTest::qWait(150);
    EXPECT_FALSE(balloon.isNull());
}

// Its title is shown as it stands, markup and all: it may come from a message of the feed.
TEST_F(BalloonTip, ShowsItsTitleAsPlainText)
{
    CLuBalloonTip::showBalloon(&anchor, QSystemTrayIcon::NoIcon, "<b>R&D</b>", "m", {100, 80}, 0);
    const QList<QLabel*> labels = CLuBalloonTip::instance()->findChildren<QLabel*>();
    const auto title = std::ranges::find(labels, QString("<b>R&D</b>"), &QLabel::text);
    ASSERT_NE(title, labels.end());
    EXPECT_EQ((*title)->textFormat(), Qt::PlainText);
}

// A click on any of its words, the title's that the label passes on as the message's that it keeps, is one click;
// also when the click shows the next balloon, which in the dock form takes the one clicked away.
TEST_F(BalloonTip, AClickAnywhereIsOneClickAndMayShowTheNextBalloon)
{
    for (const bool toolWindow : {true, false}) {
        SCOPED_TRACE(toolWindow ? "tool window" : "dock");
        GetLuUpdateOptions()->SetBalloonToolWindow(toolWindow);
        for (const char* words : {"Title", "A message"}) {
            SCOPED_TRACE(words);
            QPointer<CLuBalloonTip> clicked = show({100, 80});
            int clicks = 0;
            QObject::connect(clicked, &CLuBalloonTip::clicked, [&] {
                ++clicks;
                show({200, 80});
            });
            QLabel* label = nullptr;
            for (QLabel* each : clicked->findChildren<QLabel*>())
                label = each->text() == words ? each : label;
            ASSERT_TRUE(label);
            QMouseEvent press(QEvent::MouseButtonPress, {2, 2}, Qt::LeftButton, Qt::LeftButton, {});
            QMouseEvent release(QEvent::MouseButtonRelease, {2, 2}, Qt::LeftButton, {}, {});
            QCoreApplication::sendEvent(label, &press);
            QCoreApplication::sendEvent(label, &release);
            EXPECT_EQ(clicks, 1);
            // Not inside its own handler, but once that is over.
            EXPECT_FALSE(clicked.isNull());
            EXPECT_TRUE(waitUntil([&] { return clicked.isNull(); }, 500));
            EXPECT_TRUE(CLuBalloonTip::instance());
        }
    }
}

// The message stands below the title, inside the balloon, whatever its form.
TEST_F(BalloonTip, ShowsItsMessageBelowItsTitle)
{
    const CLuBalloonTip* balloon = show({100, 80});
    QLabel* title = nullptr;
    QLabel* message = nullptr;
    for (QLabel* label : balloon->findChildren<QLabel*>()) {
        title = label->text() == "Title" ? label : title;
        message = label->text() == "A message" ? label : message;
    }
    ASSERT_TRUE(title && message);
    EXPECT_GE(message->geometry().top(), title->geometry().bottom());
    EXPECT_TRUE(balloon->rect().contains(message->geometry()));
}

TEST_F(BalloonTip, ClosesWithItsButtonInEitherForm)
{
    for (const bool toolWindow : {true, false}) {
        SCOPED_TRACE(toolWindow ? "tool window" : "dock");
        GetLuUpdateOptions()->SetBalloonToolWindow(toolWindow);
        CLuBalloonTip* balloon = show({100, 80});
        QPointer<QWidget> frame = toolWindow ? static_cast<QWidget*>(balloon) : balloon->parentWidget();
        ASSERT_TRUE(frame && frame->isVisible());
        balloon->findChild<QPushButton*>()->click();
        EXPECT_FALSE(!frame.isNull() && frame->isVisible());
        EXPECT_EQ(CLuBalloonTip::instance(), nullptr);
        EXPECT_TRUE(waitUntil([&] { return frame.isNull(); }, 500));
    }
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
    EXPECT_EQ(dock->features(), QDockWidget::DockWidgetFloatable);
    EXPECT_TRUE(dock->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(dock->windowFlags().testFlag(Qt::FramelessWindowHint));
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
    QStringList texts;
    for (const QLabel* label : CLuBalloonTip::instance()->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Ready to install"));
    EXPECT_TRUE(
        texts.contains("Download is complete and ready to install. \nClick here to proceed with the installation."));

    // The balloon stands on the middle of the button: just above the point, and across it.
    const QStatusBar* bar = frame.window.statusBar();
    const QRect button = notice.button()->geometry();
    const QPoint point = frame.window.mapToGlobal(
        QPoint((button.left() + button.right()) / 2, bar->geometry().bottom() - (button.top() + button.bottom()) / 2));
    const QRect balloon = CLuBalloonTip::instance()->geometry();
    EXPECT_EQ(balloon.bottom() + 1, point.y());
    EXPECT_LE(balloon.left(), point.x());
    EXPECT_GE(balloon.right(), point.x());
}

TEST_F(StatusBarNotice, ANoticeTakesItsBalloonWithItWhenItGoes)
{
    frame.window.show();
    auto gone = std::make_unique<CLuStatusBarNotification>();
    gone->slotDownloadStart();
    gone->onHideProgressDialog();
    ASSERT_TRUE(CLuBalloonTip::instance());
    gone.reset();
    EXPECT_EQ(CLuBalloonTip::instance(), nullptr);
    EXPECT_TRUE(frame.window.statusBar()->findChildren<CLuButtonStatusBar*>().isEmpty());
}

TEST(StatusBarNoticeAlone, WithoutAStatusBarNothingIsAddedOrShown)
{
    CLuStatusBarNotification notice;
    notice.slotDownloadStart();
    notice.onHideProgressDialog();
    notice.slotDownloadComplete();
    EXPECT_FALSE(notice.isAdded());
    EXPECT_EQ(CLuBalloonTip::instance(), nullptr);
}

} // namespace
