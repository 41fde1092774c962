/*
 * Tests small widgets one at a time in the shown form: button boxes, titles, a help button, a
 * validating delegate, a sliding stack and a key sequence edit. Input goes to the widget itself or
 * to a child found inside it, and signal spies count what comes out, including that refused
 * requests produce nothing. The form's other field, elsewhere, serves to take the focus away,
 * which ends an edit or a recording.
 */
#include "FormTest.h"
#include "widgets/buttons/LuCocoaHelpButtonMacNative.h"
#include "widgets/buttons/LuMacOSNativeMousePressWatcher.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"
#include "widgets/containers/LuQtTitleCheckbox.h"
#include "widgets/containers/LuQtTitleLabel.h"
#include "widgets/containers/LuSlidingStackedWidget.h"
#include "widgets/edits/LuQtKeySequenceEdit.h"
#include "widgets/itemviews/LuQtStringValidatingItemDelegate.h"

#include <QApplication>
#include <QIntValidator>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

namespace {

using SmallWidgets = FormTest;

TEST_F(SmallWidgets, ButtonBoxNamesItsButtonsAndHasOneRoundHelpButton)
{
    auto* box = add(new CLuQtDialogButtonBox);
    box->setStandardButtons(QDialogButtonBox::Help);
    // The second call replaces the first set of buttons and does not add to it, so Help must still
    // be there just once among the three. The pointer to it is fetched only afterwards.
    box->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    EXPECT_EQ(box->buttons().size(), 3);
    EXPECT_EQ(box->button(QDialogButtonBox::Ok)->objectName(), "okbtn");
    EXPECT_EQ(box->button(QDialogButtonBox::Cancel)->property("styleclass"), "buttonBoxCancel");

    QPushButton* help = box->button(QDialogButtonBox::Help);
    QSignalSpy requests(box, &QDialogButtonBox::helpRequested);
    // Exists before the clicks so that it can see them. After the right click it reads false.
    // After the left one it still reads true although the button has been released, so it reflects
    // the last press and not the present state.
    const CLuMacOSNativeMousePressWatcher watcher;
    const QImage released = help->grab().toImage();
    QTest::mouseClick(help, Qt::RightButton);
    EXPECT_FALSE(watcher.isLeftMouseButtonPressed());
    QTest::mousePress(help, Qt::LeftButton);
    EXPECT_NE(help->grab().toImage(), released);
    QTest::mouseRelease(help, Qt::LeftButton);
    // Only the left click asked for help. The right click above counts for nothing.
    EXPECT_EQ(requests.size(), 1);
    EXPECT_TRUE(watcher.isLeftMouseButtonPressed());
}

// A title is one point larger than the text around it and bold, also where that text is sized in pixels.
TEST_F(SmallWidgets, TitlesStandOutFromTheTextAroundThem)
{
    for (const bool inPixels : {false, true}) {
        QWidget around;
        QFont font = around.font();
        inPixels ? font.setPixelSize(20) : font.setPointSize(13);
        around.setFont(font);
        // Goes through QFontInfo because a font sized in pixels reports -1 as its point size. With
        // 13 points around them, the titles must come to 14.
        const int points = QFontInfo(around.font()).pointSize();
        const QWidget* titles[] = {new CLuQtTitleLabel(&around), new CLuQtTitleCheckbox(&around)};
        for (const QWidget* title : titles) {
            EXPECT_EQ(QFontInfo(title->font()).pointSize(), points + 1) << inPixels;
            EXPECT_TRUE(title->font().bold());
        }
        EXPECT_EQ(titles[0]->property("styleclass"), "titleLabel");
        EXPECT_EQ(titles[1]->property("styleclass"), "titleCheckBox");
    }
}

TEST_F(SmallWidgets, LoneHelpButtonPassesOnAClickOnItsFace)
{
    auto* help = add(new CLuCocoaHelpButtonMacNative);
    QSignalSpy clicks(help, &QAbstractButton::clicked);
    // The button's visible face is a child widget that covers it completely, so the mouse meets
    // the child first, and the click has to reach the outer button from there.
    QWidget* face = help->childAt(help->rect().center());
    ASSERT_TRUE(face);
    EXPECT_EQ(face->geometry(), help->rect());
    QTest::mouseClick(face, Qt::LeftButton);
    EXPECT_EQ(clicks.size(), 1);
}

TEST_F(SmallWidgets, ValidatingDelegateWritesOnlyAcceptableText)
{
    auto* list = add(new QListWidget);
    list->setItemDelegate(new CLuQtStringValidatingItemDelegate(new QIntValidator(10, 99, list), list));
    auto* row = new QListWidgetItem("20", list);
    // List items are not editable by default, and editItem() would open no editor without this
    // flag.
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    // Neither "x5" nor the 5 left without its letter lies within 10 to 99, so the first pass keeps
    // "20". The second writes "55".
    for (const auto& [typed, kept] : {std::pair("x5", "20"), std::pair("55", "55")}) {
        list->editItem(row);
        // The editor that was just opened has the focus. Typing into it and then moving the focus
        // away is what makes the delegate commit.
        enter(QApplication::focusWidget(), typed);
        EXPECT_EQ(row->text(), kept);
    }
}

TEST_F(SmallWidgets, StackSlidesRoundAndDropsRequestsThatItCannotMeet)
{
    auto* stack = add(new CLuSlidingStackedWidget(&form));
    stack->setDuration(10);
    QSignalSpy finished(stack, &CLuSlidingStackedWidget::animationFinished);
    // An empty stack has nowhere to go: the call returns -1, and the request for page 3 below is
    // dropped as well.
    EXPECT_EQ(stack->slideToNext(), -1);
    stack->slideToIndex(3);

    for (int page = 0; page < 3; ++page)
        stack->addWidget(new QLineEdit);
    // Three requests that must start nothing: a widget that is no page, a null pointer and the
    // page already shown. The count of one finished slide at the end covers them too.
    stack->slideToWidget(elsewhere);
    stack->slideToWidget(nullptr);
    stack->slideToIndex(0);

    EXPECT_EQ(stack->slideToPrev(), 2);
    EXPECT_LT(stack->widget(2)->x(), 0) << "It comes in from the left";
    // Asked for while the first slide is still running, and dropped: the stack comes to rest on
    // page 2.
    stack->slideToNext();
    ASSERT_TRUE(finished.wait());
    EXPECT_EQ(stack->currentIndex(), 2);
    EXPECT_FALSE(stack->widget(0)->isVisible());
    EXPECT_EQ(stack->widget(2)->pos(), QPoint());

    // Page 2 is the last one, so without wrapping there is no next page and page 0 stays hidden.
    stack->setWrap(false);
    stack->slideToNext();
    EXPECT_FALSE(stack->widget(0)->isVisible());
    EXPECT_EQ(finished.size(), 1);
}

// Left to choose its direction, a slide brings a later page in from the right, or from the top in vertical mode, and
// an earlier one from the other side.
TEST_F(SmallWidgets, StackBringsAPageInFromTheSideOfItsPlace)
{
    // Here comesFrom holds only the signs of the starting position. As y grows downwards, {0, -1}
    // means from above.
    const struct {
        bool vertical;
        int page;
        QPoint comesFrom;
    } cases[] = {{false, 2, {1, 0}}, {false, 0, {-1, 0}}, {true, 2, {0, -1}}, {true, 0, {0, 1}}};
    for (const auto& [vertical, page, comesFrom] : cases) {
        auto* stack = add(new CLuSlidingStackedWidget(&form));
        stack->setVerticalMode(vertical);
        for (int added = 0; added < 3; ++added)
            stack->addWidget(new QLineEdit);
        // Starting in the middle leaves one earlier and one later page to slide to.
        stack->setCurrentIndex(1);
        stack->slideToWidget(stack->widget(page));
        // Read before the event loop can run the animation any further. A start at (300, 0), for
        // example, is reduced to (1, 0) below.
        const QPoint start = stack->widget(page)->pos();
        EXPECT_EQ(QPoint((start.x() > 0) - (start.x() < 0), (start.y() > 0) - (start.y() < 0)), comesFrom)
            << vertical << page;
    }
}

TEST_F(SmallWidgets, KeyEditRecordsUpToFourCombinationsInPlaceOfShortcuts)
{
    auto* edit = add(new CLuQtKeySequenceEdit);
    // The shortcut belongs to the same active window and would fire on Ctrl+S if the edit did not
    // claim the key first.
    QSignalSpy saves(new QShortcut(QKeySequence("Ctrl+S"), &form), &QShortcut::activated);
    QSignalSpy changes(edit, &CLuQtKeySequenceEdit::keySequenceChanged);
    edit->setFocus();
    // A letter without a modifier is not recorded, so five key presses give four combinations and
    // four signals.
    QTest::keyClick(edit, Qt::Key_A);
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_F5);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_A, Qt::ShiftModifier);
    EXPECT_EQ(edit->keySequence().toString(), "Ctrl+S, F5, Del, Shift+A");
    EXPECT_EQ(changes.size(), 4);
    EXPECT_TRUE(saves.isEmpty());

    // The sequence is full at four, so the next key begins a new one and is not dropped.
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_EQ(edit->keySequence().toString(), "F1");
    // Losing the focus closes the recording. Without that the next key would give "F1, F2".
    elsewhere->setFocus();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_F2);
    EXPECT_EQ(edit->keySequence().toString(), "F2");
}

TEST_F(SmallWidgets, KeyEditStartsAfreshAfterItsButtonOrItsMenuClearsIt)
{
    auto* edit = add(new CLuQtKeySequenceEdit);
    auto* clear = edit->findChild<QToolButton*>();
    QTest::keyClick(edit, Qt::Key_F1);
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(edit->keySequence().isEmpty());
    EXPECT_FALSE(clear->isVisible());
    QTest::keyClick(edit, Qt::Key_F2);
    EXPECT_EQ(edit->keySequence().toString(), "F2");
    elsewhere->setFocus();
    edit->setFocus();
    EXPECT_EQ(edit->findChild<QLineEdit*>()->selectedText(), "F2") << "Coming back, it is all selected";

    // The menu's first entry clears the keys, and is offered only while there are any.
    for (const bool any : {true, false}) {
        // Starts as the opposite of what is expected, so a menu that never opens fails the check
        // below.
        bool offered = !any;
        // Queued before the right click is sent, because the menu holds up that call until it
        // closes. In the first pass F2 is still set, and Return on the enabled entry clears it. In
        // the second the entry is disabled, and Escape closes the menu.
        QTimer::singleShot(0, edit, [edit, &offered] {
            auto* menu = edit->findChild<QMenu*>();
            QAction* first = menu->actions().first();
            offered = first->isEnabled();
            menu->setActiveAction(first);
            QTest::keyClick(menu, first->isEnabled() ? Qt::Key_Return : Qt::Key_Escape);
        });
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, {});
        QCoreApplication::sendEvent(edit->findChild<QLineEdit*>(), &rightClick);
        EXPECT_EQ(offered, any);
        EXPECT_TRUE(edit->keySequence().isEmpty());
    }
}

} // namespace
