#include "files/feed/LuDlgAppCast.h"
#include "files/feed/LuFeedSettings.h"
#include "files/feed/LuRemindMeButtonStyles.h"
#include "files/feed/LuWidgetAppCastMessage.h"
#include "files/feed/LuWidgetAppCastUpdateMessage.h"
#include "tests/library/files/feed/FeedFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleOptionButton>
#include <QTextBrowser>

namespace {

class FeedDialog : public FeedTest {
protected:
    FeedDialog()
    {
        QObject::connect(&dialog, &CLuDlgAppCast::allWidgetRead, [this] { ++allRead; });
    }
    /// The application's one dialog knows the ids that it has shown for as long as the program runs: a test that made
    /// it takes it away again, so that the next one meets the messages as new.
    ~FeedDialog() override { delete CLuDlgAppCast::GetInstance(); }

    QString titleLine() const { return dialog.findChild<QLabel*>("lblMessageTitle")->text(); }
    QPushButton* button(const char* name) const { return dialog.findChild<QPushButton*>(name); }
    QStringList shownTitles() const
    {
        QStringList titles;
        auto* content = dialog.findChild<QStackedWidget*>("content");
        for (int i = 0; i < content->count(); ++i)
            titles << static_cast<ILuWidgetAppCastMessage*>(content->widget(i))->GetTitle();
        return titles;
    }
    static void store(const char* key, const QVariant& value) { QSettings().setValue(key, value); }

    CLuDlgAppCast dialog{nullptr, false};
    int allRead = 0;
};

TEST_F(FeedDialog, PagesThroughTheMessagesAndSaysWhenAllWereSeen)
{
    EXPECT_EQ(dialog.UpdateMessages(messagesOf({news("1", "A"), news("2", "B"), release("3", "21.2.0.1")})),
              CLuDlgAppCast::kNewMessages);
    EXPECT_EQ(titleLine(), "Message 1 of <b>3</b>");
    EXPECT_FALSE(button("pbPreviousMessage")->isEnabled());
    EXPECT_TRUE(button("pbNextMessage")->isEnabled());
    EXPECT_EQ(allRead, 0);

    button("pbNextMessage")->click();
    EXPECT_EQ(titleLine(), "Message 2 of <b>3</b>");
    EXPECT_TRUE(button("pbPreviousMessage")->isEnabled());
    button("pbNextMessage")->click();
    EXPECT_EQ(titleLine(), "Message 3 of <b>3</b>");
    EXPECT_FALSE(button("pbNextMessage")->isEnabled());
    EXPECT_GE(allRead, 1);
    EXPECT_TRUE(dynamic_cast<CLuWidgetAppCastUpdateMessage*>(dialog.currentPage()));

    button("pbPreviousMessage")->click();
    button("pbPreviousMessage")->click();
    EXPECT_EQ(titleLine(), "Message 1 of <b>3</b>");
    EXPECT_FALSE(button("pbPreviousMessage")->isEnabled());
    EXPECT_TRUE(button("pbNextMessage")->isEnabled());
}

TEST_F(FeedDialog, OneOrNoMessageLeavesNothingToPageTo)
{
    EXPECT_EQ(dialog.UpdateMessages({}), CLuDlgAppCast::kNothingNew);
    EXPECT_EQ(titleLine(), "Message 0 of <b>0</b>");
    EXPECT_FALSE(button("pbNextMessage")->isEnabled());
    EXPECT_EQ(allRead, 1);

    dialog.UpdateMessages(messagesOf({news("1")}));
    EXPECT_EQ(titleLine(), "Message 1 of <b>1</b>");
    EXPECT_FALSE(button("pbPreviousMessage")->isEnabled());
    EXPECT_FALSE(button("pbNextMessage")->isEnabled());
    EXPECT_EQ(allRead, 2);
}

TEST_F(FeedDialog, ReportsNewIdsOnlyOnceAndEverythingWhenAllAreAsked)
{
    const QJsonArray feed{news("1"), release("2", "21.2.0.1")};
    EXPECT_EQ(dialog.UpdateMessages(messagesOf(feed)), CLuDlgAppCast::kNewMessages);
    EXPECT_EQ(dialog.UpdateMessages(messagesOf(feed)), CLuDlgAppCast::kNothingNew);
    EXPECT_EQ(dialog.UpdateMessages(messagesOf({news("1"), news("9")})), CLuDlgAppCast::kNewMessages);
    dialog.SetShowAllMessagesFlag(true);
    EXPECT_EQ(dialog.UpdateMessages(messagesOf(feed)), CLuDlgAppCast::kReminderDue);

    // A dialog that the hidden one gives way to still knows them.
    CLuDlgAppCast* first = CLuDlgAppCast::GetInstance();
    first->UpdateMessages(messagesOf(feed));
    CLuDlgAppCast* second = CLuDlgAppCast::GetInstance();
    EXPECT_EQ(second->UpdateMessages(messagesOf(feed)), CLuDlgAppCast::kNothingNew);
    EXPECT_EQ(second->pageCount(), 2);
}

TEST_F(FeedDialog, AShownDialogStaysTheOneAndAHiddenOneGivesWayToAFreshOne)
{
    CLuDlgAppCast* shown = CLuDlgAppCast::GetInstance();
    shown->UpdateMessages(messagesOf({news("1"), news("2")}));
    shown->show();
    EXPECT_EQ(CLuDlgAppCast::GetInstance(), shown);
    EXPECT_EQ(CLuDlgAppCast::GetInstance()->pageCount(), 2) << "the open dialog keeps its pages";
    shown->hide();
    EXPECT_EQ(CLuDlgAppCast::GetInstance()->pageCount(), 0);
}

TEST_F(FeedDialog, ComparesBuildsPartByPartAsNumbersAgainstTheSkippedOne)
{
    store(LuFeedSettings::kSkipBuild, "2020.9.0.1");
    dialog.UpdateMessages(messagesOf({release("1", "2020.10.0.1"), release("2", "2020.9.0.1"),
                                      release("3", "2020.1.0.5"), release("4", ""), release("5", "2020.9.0.2")}));
    EXPECT_EQ(shownTitles(), QStringList({"<b>Release 2020.10.0.1</b>", "<b>Release 2020.9.0.2</b>"}));
    EXPECT_TRUE(dialog.findChild<QPushButton*>("pbSkipUpdate")->isEnabled());
    EXPECT_TRUE(dialog.findChild<QPushButton*>("pbRemindMeLater")->isEnabled());

    QSettings().remove(LuFeedSettings::kSkipBuild);
    dialog.UpdateMessages(messagesOf({release("4", ""), release("6", "1")}));
    EXPECT_EQ(shownTitles(), QStringList({"<b>Release 1</b>"}));
}

TEST_F(FeedDialog, BuildsOrderAsNumbersWhereTheyAreAndAsTextsElsewhere)
{
    using LuFeedSettings::compareBuilds;
    const struct {
        const char* first;
        const char* second;
        int order;
    } cases[] = {
        {"2020.10.0.1", "2020.9.0.1", 1},
        {"2020.9", "2020.9.0.0", 0},
        {"21.1.0.100", "21.1.0.99", 1},
        {"21.1b", "21.1a", 1},
        {"21.1", "21.1.1", -1},
        {"21", "21", 0},
        {"10.1", "9.1", 1},
        {"21.beta", "21.10", 1},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(compareBuilds(row.first, row.second) > 0, row.order > 0) << row.first << " " << row.second;
        EXPECT_EQ(compareBuilds(row.first, row.second) == 0, row.order == 0) << row.first << " " << row.second;
        EXPECT_EQ(compareBuilds(row.second, row.first) < 0, row.order > 0) << row.first << " " << row.second;
    }
}

TEST_F(FeedDialog, KeepsAPostponedReleaseOutUntilItsDayAndThenSaysItIsDue)
{
    store(LuFeedSettings::kRemindBuild, "21.2.0.1");
    store(LuFeedSettings::kRemindTime, QDate::currentDate().addDays(1));
    const QJsonArray feed{release("1", "21.2.0.1"), release("2", "21.3.0.1")};
    EXPECT_EQ(dialog.UpdateMessages(messagesOf(feed)), CLuDlgAppCast::kNewMessages);
    EXPECT_EQ(shownTitles(), QStringList({"<b>Release 21.3.0.1</b>"}));

    store(LuFeedSettings::kRemindTime, QDate::currentDate());
    EXPECT_EQ(dialog.UpdateMessages(messagesOf(feed)), CLuDlgAppCast::kReminderDue);
    EXPECT_EQ(shownTitles().size(), 2);
}

TEST_F(FeedDialog, LeavesReadNewsOutUnlessAllAreAskedAndTakesAnyCaseOfReleaseForARelease)
{
    store("appcast/message5", true);
    dialog.UpdateMessages(messagesOf({news("5", "Old"), news("6", "New")}));
    EXPECT_EQ(shownTitles(), QStringList({"<b>New</b>"}));
    dialog.SetShowAllMessagesFlag(true);
    dialog.UpdateMessages(messagesOf({news("5", "Old"), news("6", "New")}));
    EXPECT_EQ(shownTitles().size(), 2);

    QJsonObject lower = release("7", "22.0.0.1");
    lower["type"] = "release";
    QJsonObject mixed = release("8", "22.0.0.2");
    mixed["type"] = "Release";
    dialog.UpdateMessages(messagesOf({lower, mixed}));
    EXPECT_TRUE(dynamic_cast<CLuWidgetAppCastUpdateMessage*>(dialog.currentPage()));
    button("pbNextMessage")->click();
    EXPECT_TRUE(dynamic_cast<CLuWidgetAppCastUpdateMessage*>(dialog.currentPage()));
}

TEST_F(FeedDialog, AnsweringTheLastPageClosesTheDialogAndClosingDropsThePages)
{
    dialog.UpdateMessages(messagesOf({news("1", "A"), news("2", "B")}));
    button("pbNextMessage")->click();
    dialog.currentPage()->findChild<QPushButton*>("pbMarkAsRead")->click();
    EXPECT_EQ(shownTitles(), QStringList({"<b>A</b>"}));
    EXPECT_EQ(titleLine(), "Message 1 of <b>1</b>");
    EXPECT_FALSE(button("pbPreviousMessage")->isEnabled());
    dialog.currentPage()->findChild<QPushButton*>("pbMarkAsRead")->click();
    EXPECT_EQ(dialog.pageCount(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(QSettings().value("appcast/message1").toBool());
    EXPECT_TRUE(QSettings().value("appcast/message2").toBool());

    dialog.UpdateMessages(messagesOf({news("3")}));
    dialog.done(QDialog::Rejected);
    EXPECT_EQ(dialog.pageCount(), 0);
}

TEST_F(FeedDialog, AnsweringAPageInTheMiddleKeepsTheWayBackToTheFirst)
{
    dialog.UpdateMessages(messagesOf({news("1", "A"), news("2", "B"), news("3", "C")}));
    button("pbNextMessage")->click();
    dialog.currentPage()->findChild<QPushButton*>("pbMarkAsRead")->click();
    EXPECT_EQ(shownTitles(), QStringList({"<b>A</b>", "<b>C</b>"}));
    const int at = dialog.findChild<QStackedWidget*>("content")->currentIndex();
    EXPECT_EQ(titleLine(), QString("Message %1 of <b>2</b>").arg(at + 1));
    EXPECT_EQ(button("pbPreviousMessage")->isEnabled(), at > 0);
    EXPECT_EQ(button("pbNextMessage")->isEnabled(), at == 0);
}

TEST_F(FeedDialog, OpensByItselfOnlyWithPagesAndSaysWhenThereIsNothing)
{
    DialogAnswers answers;
    dialog.UpdateMessages({});
    dialog.ShowInstance(false);
    QString shown;
    answers.operate<CLuDlgAppCast>([&](CLuDlgAppCast& open) {
        auto* pages = open.findChild<QStackedWidget*>("pages");
        shown = pages->currentWidget()->findChild<QLabel*>("lblNoMessages")->text();
        open.reject();
    });
    dialog.ShowInstance(true);
    EXPECT_EQ(shown, "There are no new messages.");
}

TEST_F(FeedDialog, TheShowOnStartupBoxIsTheOptionThatTheManagerReads)
{
    GetLuUpdateOptions()->SetShowOnStartup(false);
    CLuDlgAppCast fresh(nullptr, false);
    auto* box = fresh.findChild<QCheckBox*>("cbShowOnStarup");
    EXPECT_FALSE(box->isChecked());
    box->setChecked(true);
    EXPECT_TRUE(GetLuUpdateOptions()->GetShowOnStartup());
    box->setChecked(false);
    EXPECT_FALSE(GetLuUpdateOptions()->GetShowOnStartup());
}

class FeedPages : public FeedTest {
protected:
    static QString stored(const char* key) { return QSettings().value(key).toString(); }
    QWidget parent;
    OpenedLinks desktop;
};

TEST_F(FeedPages, SkippingStoresTheBuildAndLeavesTheReminderAlone)
{
    QSettings().setValue(LuFeedSettings::kRemindBuild, "1.0");
    CLuWidgetAppCastUpdateMessage page(messagesOf({release("4", "21.2.0.1")})[0], &parent);
    int dismissed = 0;
    QObject::connect(&page, &CLuWidgetAppCastUpdateMessage::dismissMessage, [&] { ++dismissed; });
    page.findChild<QPushButton*>("pbSkipUpdate")->click();
    EXPECT_EQ(stored(LuFeedSettings::kSkipBuild), "21.2.0.1");
    EXPECT_EQ(stored(LuFeedSettings::kRemindBuild), "1.0");
    EXPECT_FALSE(QSettings().contains(LuFeedSettings::kRemindTime));
    EXPECT_EQ(dismissed, 1);
}

TEST_F(FeedPages, RemindingStoresTheBuildAndTheDayOfEachChoice)
{
    using Page = CLuWidgetAppCastUpdateMessage;
    const QDate january31(2021, 1, 31);
    EXPECT_EQ(Page::reminderDate(Page::InAMonth, january31), QDate(2021, 2, 28));
    EXPECT_EQ(Page::reminderDate(Page::InAWeek, QDate(2021, 1, 28)), QDate(2021, 2, 4));
    EXPECT_EQ(Page::reminderDate(Page::Tomorrow, january31), QDate(2021, 2, 1));
    EXPECT_EQ(Page::reminderDate(Page::NextTime, january31).toJulianDay(), 1);

    Page page(messagesOf({release("4", "21.2.0.1")})[0], &parent);
    int dismissed = 0;
    QObject::connect(&page, &Page::dismissMessage, [&] { ++dismissed; });
    const QList<QAction*> choices = page.findChild<QMenu*>()->actions();
    ASSERT_EQ(choices.size(), 4);
    EXPECT_EQ(choices[2]->text(), "In a &week");
    choices[2]->trigger();
    EXPECT_EQ(stored(LuFeedSettings::kRemindBuild), "21.2.0.1");
    EXPECT_EQ(QSettings().value(LuFeedSettings::kRemindTime).toDate(), QDate::currentDate().addDays(7));
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(QSettings().contains(LuFeedSettings::kSkipBuild));
}

TEST_F(FeedPages, DisablesTheChoicesThatAreAlreadyMadeForItsBuild)
{
    const auto enabled = [&](const char* build, const char* button) {
        CLuWidgetAppCastUpdateMessage page(messagesOf({release("4", build)})[0], &parent);
        return page.findChild<QPushButton*>(button)->isEnabled();
    };
    QSettings().setValue(LuFeedSettings::kSkipBuild, "2020.9.0.1");
    EXPECT_TRUE(enabled("2020.10.0.1", "pbSkipUpdate"));
    EXPECT_TRUE(enabled("2020.10.0.1", "pbRemindMeLater"));
    EXPECT_FALSE(enabled("2020.9.0.1", "pbSkipUpdate"));
    EXPECT_FALSE(enabled("2020.9.0.1", "pbRemindMeLater"));
    QSettings().remove(LuFeedSettings::kSkipBuild);

    QSettings().setValue(LuFeedSettings::kRemindBuild, "21.2.0.1");
    QSettings().setValue(LuFeedSettings::kRemindTime, QDate::currentDate().addDays(3));
    EXPECT_FALSE(enabled("21.2.0.1", "pbRemindMeLater"));
    EXPECT_TRUE(enabled("21.2.0.1", "pbSkipUpdate"));
    EXPECT_TRUE(enabled("21.10.0.1", "pbRemindMeLater"));
    QSettings().setValue(LuFeedSettings::kRemindTime, QDate::currentDate());
    EXPECT_TRUE(enabled("21.2.0.1", "pbRemindMeLater"));
}

TEST_F(FeedPages, ShowsTheReleaseWithItsTextAndLowersItsMenuByTwoPixels)
{
    CLuWidgetAppCastUpdateMessage page(messagesOf({release("4", "21.2.0.1")})[0], &parent);
    EXPECT_EQ(page.findChild<QTextBrowser*>()->toPlainText(), "What is new");
    EXPECT_EQ(page.GetTitle(), "<b>Release 21.2.0.1</b>");
    QMenu* menu = page.findChild<QMenu*>();
    menu->popup(QPoint(100, 100));
    EXPECT_EQ(menu->geometry().top(), 102);
    menu->hide();
}

/// Where a style draws differently from the plain style under it: '#' for a changed pixel.
QStringList differences(const QImage& drawn, const QImage& plain)
{
    QStringList rows;
    for (int y = 0; y < drawn.height(); ++y) {
        QString row;
        for (int x = 0; x < drawn.width(); ++x)
            row += drawn.pixel(x, y) == plain.pixel(x, y) ? '.' : '#';
        rows << row;
    }
    return rows;
}

QImage blank(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

TEST_F(FeedPages, TheRemindMeButtonDrawsItsSmallArrowAtItsRightEnd)
{
    CLuWidgetAppCastUpdateMessage page(messagesOf({release("4", "21.2.0.1")})[0], &parent);
    EXPECT_TRUE(dynamic_cast<CRemindMeButtonStyleWin*>(page.findChild<QPushButton*>("pbRemindMeLater")->style()));

    // The down arrow is a small triangle 5 pixels in from the right, centred in height, in the pen's colour.
    CRemindMeButtonStyleWin win;
    QImage arrow = blank({30, 12});
    {
        QPainter painter(&arrow);
        painter.setPen(Qt::red);
        QStyleOption option;
        option.rect = QRect(0, 0, 30, 12);
        win.drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, nullptr);
        EXPECT_EQ(painter.pen().style(), Qt::NoPen);
    }
    EXPECT_EQ(differences(arrow, blank({30, 12})).mid(3, 6),
              QStringList({"..............................", ".....................######...",
                           "......................####....", ".......................##.....",
                           "..............................", ".............................."}));
    EXPECT_EQ(arrow.pixelColor(23, 5), QColor(Qt::red));

    // The other style draws the button without its menu mark and puts an up arrow 15 to 20 pixels from its right.
    const auto button = [](QStyle& style, QStyle::State state, QStyleOptionButton::ButtonFeatures features) {
        QImage image = blank({60, 30});
        QPainter painter(&image);
        QStyleOptionButton option;
        option.rect = QRect(0, 0, 60, 30);
        option.state = state | QStyle::State_Enabled;
        option.features = features;
        style.drawControl(QStyle::CE_PushButton, &option, &painter, nullptr);
        return image;
    };
    CRemindMeButtonStyleMac mac;
    QProxyStyle plain;
    const auto withMenu = QStyleOptionButton::HasMenu | QStyleOptionButton::DefaultButton;
    const QStringList raised =
        differences(button(mac, QStyle::State_Raised, withMenu), button(plain, QStyle::State_Raised, {}));
    QStringList marked;
    for (int y = 0; y < raised.size(); ++y)
        for (int x = 0; x < raised[y].size(); ++x)
            if (raised[y][x] == '#')
                marked << QString("%1,%2").arg(x).arg(y);
    ASSERT_FALSE(marked.isEmpty());
    for (const QString& at : marked) {
        const QStringList xy = at.split(',');
        EXPECT_TRUE(QRect(39, 0, 6, 25).contains(xy[0].toInt(), xy[1].toInt())) << at.toStdString();
    }
    EXPECT_EQ(differences(button(mac, QStyle::State_Sunken, withMenu), button(plain, QStyle::State_Sunken, {})),
              differences(blank({60, 30}), blank({60, 30})))
        << "a pressed button has no arrow";
}

TEST_F(FeedPages, ShowsTheTitleInBoldAndMarksNewsReadUnderItsId)
{
    LuFeedMessage message = messagesOf({news("7", "Plans <i>today</i>")})[0];
    CLuWidgetAppCastMessage page(message, &parent);
    EXPECT_EQ(page.GetTitle(), "<b>Plans <i>today</i></b>");
    EXPECT_EQ(page.findChild<QLabel*>("lblTitle")->text(), page.GetTitle());
    EXPECT_EQ(page.findChild<QLabel*>("lblSubtitle")->text(), "from the team");
    EXPECT_EQ(page.findChild<QTextBrowser*>("textBrowser")->toPlainText(), "Hello");
    EXPECT_EQ(page.GetId(), 7);
    page.findChild<QPushButton*>("pbMarkAsRead")->click();
    EXPECT_TRUE(QSettings().value("appcast/message7").toBool());

    message.insert("id", "seven");
    message.remove("title");
    CLuWidgetAppCastMessage unnumbered(message, &parent);
    EXPECT_EQ(unnumbered.GetId(), 0);
    EXPECT_EQ(unnumbered.GetTitle(), "<b></b>");
}

TEST_F(FeedPages, OpensOnlyWebAddressesAndMailFromTheFeed)
{
    for (const char* url : {"https://example.org/download", "file:///etc/passwd", "smb://host/share"}) {
        CLuWidgetAppCastUpdateMessage page(messagesOf({release("4", "21.2.0.1", url)})[0], &parent);
        page.findChild<QPushButton*>("pbUpdateNow")->click();
    }
    CLuWidgetAppCastMessage page(messagesOf({news("7")})[0], &parent);
    // A link is followed as it is clicked in the message's text.
    auto* text = page.findChild<QTextBrowser*>("textBrowser");
    for (const char* link : {"mailto:team@example.org", "https://example.org/more", "file:///home", "javascript:x"})
        emit text->anchorClicked(QUrl(link));
    ASSERT_EQ(desktop.opened().size(), 3);
    EXPECT_EQ(desktop.opened()[0], QUrl("https://example.org/download"));
    EXPECT_EQ(desktop.opened()[1], QUrl("mailto:team@example.org"));
    EXPECT_EQ(desktop.opened()[2], QUrl("https://example.org/more"));
}

TEST_F(FeedPages, UpdateNowWaitsWhileADownloadRuns)
{
    CLuDlgAppCast dialog(nullptr, false);
    dialog.SetDownloadInprogress(true);
    dialog.UpdateMessages(messagesOf({release("4", "21.2.0.1")}));
    auto* updateNow = dialog.currentPage()->findChild<QPushButton*>("pbUpdateNow");
    EXPECT_FALSE(updateNow->isEnabled());
    emit dialog.signalNoActiveProgress();
    EXPECT_TRUE(updateNow->isEnabled());
    emit dialog.signalUpdateInProgress();
    EXPECT_FALSE(updateNow->isEnabled());
}

} // namespace
