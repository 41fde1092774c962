/*
 * Builds real chooser dialogs from a list of picture paths and a column count, then checks their
 * layout, their result over several runs, their opening position and their icons. Because exec()
 * blocks until the dialog ends, whatever should happen during a run is queued beforehand with a
 * zero-delay timer, which fires inside the dialog's own event loop. Layout and result tests use
 * made-up paths as plain strings to compare, while the icon test writes real pictures to a
 * temporary folder.
 */
#include "textdialogs/tolerances/LuDlgSymbolChooser.h"

#include <QApplication>
#include <QGridLayout>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Numbered from 0, so paths(3) ends with ":/symbols/2.png" and no two are equal; a test that needs
// a duplicate adds it itself.
std::vector<QString> paths(int count)
{
    std::vector<QString> made;
    for (int index = 0; index < count; ++index)
        made.push_back(QString(":/symbols/%1.png").arg(index));
    return made;
}

/// Each button's row and column, in the order of the paths.
std::vector<std::pair<int, int>> places(CLuDlgSymbolChooser& chooser)
{
    // With another kind of layout the cast gives null and the loop ends at once, so the result is
    // empty.
    auto* grid = qobject_cast<QGridLayout*>(chooser.layout());
    std::vector<std::pair<int, int>> found;
    for (int index = 0; grid && index < grid->count(); ++index) {
        int row = 0;
        int column = 0;
        int rows = 0;
        int columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        found.emplace_back(row, column);
    }
    return found;
}

/// Clicks the button once the dialog runs.
void clickWhenShown(CLuDlgSymbolChooser& chooser, int button)
{
    // The lambda copies the button index because it runs after this function has returned. The
    // chooser is also the timer's context object, so the click is dropped if the dialog is
    // destroyed first.
    QTimer::singleShot(0, &chooser, [&chooser, button] { chooser.findChildren<QPushButton*>().at(button)->click(); });
}

TEST(SymbolChooser, FillsTheGridRowByRow)
{
    struct Case {
        int count;
        int columns;
        std::vector<std::pair<int, int>> places;
    };
    // In the first case the last index, 13, lands in row 13 / 5 = 2 and column 13 % 5 = 3.
    const std::vector<Case> cases{
        {14,
         5,
         {{0, 0},
          {0, 1},
          {0, 2},
          {0, 3},
          {0, 4},
          {1, 0},
          {1, 1},
          {1, 2},
          {1, 3},
          {1, 4},
          {2, 0},
          {2, 1},
          {2, 2},
          {2, 3}}},
        {3, 5, {{0, 0}, {0, 1}, {0, 2}}},
        {0, 5, {}},
        // Fewer than one column counts as one.
        {3, 0, {{0, 0}, {1, 0}, {2, 0}}},
        {2, -4, {{0, 0}, {1, 0}}},
    };
    for (const Case& test : cases) {
        CLuDlgSymbolChooser chooser(nullptr, paths(test.count), test.columns);
        EXPECT_THAT(places(chooser), ElementsAreArray(test.places)) << test.count << " in " << test.columns;
        const QList<QPushButton*> buttons = chooser.findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), test.count);
        for (QPushButton* button : buttons) {
            EXPECT_TRUE(button->isFlat());
            EXPECT_EQ(button->size(), QSize(25, 25));
        }
    }
}

TEST(SymbolChooser, AClickEndsTheRunWithThatButtonsPath)
{
    std::vector<QString> offered = paths(4);
    // The fifth path repeats the second and must still get a button of its own, or at(4) would be
    // out of range.
    offered.push_back(offered[1]);
    CLuDlgSymbolChooser chooser(nullptr, offered, 5);
    EXPECT_EQ(chooser.getIconPathChoosed(), "");
    clickWhenShown(chooser, 4);
    EXPECT_EQ(chooser.exec(), QDialog::Accepted);
    EXPECT_EQ(chooser.getIconPathChoosed(), offered[1]);
    clickWhenShown(chooser, 2);
    EXPECT_EQ(chooser.exec(), QDialog::Accepted);
    EXPECT_EQ(chooser.getIconPathChoosed(), offered[2]);
}

TEST(SymbolChooser, ACancelledRunKeepsTheLastChoice)
{
    CLuDlgSymbolChooser chooser(nullptr, paths(3), 5);
    QTimer::singleShot(0, &chooser, [&chooser] { chooser.reject(); });
    EXPECT_EQ(chooser.exec(), QDialog::Rejected);
    EXPECT_EQ(chooser.getIconPathChoosed(), "");
    clickWhenShown(chooser, 0);
    chooser.exec();
    // The earlier choice has to survive a cancelled run, so a caller learns of a cancel from the
    // result of exec(), not from an empty path.
    QTimer::singleShot(0, &chooser, [&chooser] { chooser.reject(); });
    EXPECT_EQ(chooser.exec(), QDialog::Rejected);
    EXPECT_EQ(chooser.getIconPathChoosed(), ":/symbols/0.png");
}

TEST(SymbolChooser, GivenFlagsItOpensWhereTheLastOneClosed)
{
    // Where each run opened; the first of each pair is moved before it closes.
    const auto openedAt = [](Qt::WindowFlags flags) {
        std::vector<QPoint> opened;
        for (int run = 0; run < 2; ++run) {
            // A new dialog for each run, so a remembered position must come from something that
            // outlives the object.
            CLuDlgSymbolChooser chooser(nullptr, paths(2), 2, flags);
            QTimer::singleShot(0, &chooser, [&chooser, &opened, run] {
                // Noted before the move. Both frameGeometry() and move() count from the window
                // frame's corner, so the points can be compared.
                opened.push_back(chooser.frameGeometry().topLeft());
                if (run == 0)
                    chooser.move(320, 210);
                chooser.reject();
            });
            chooser.exec();
        }
        return opened;
    };
    EXPECT_EQ(openedAt(Qt::Tool).at(1), QPoint(320, 210));
    EXPECT_NE(openedAt({}).at(1), QPoint(320, 210));
}

TEST(SymbolChooser, EachButtonShowsThePictureOfItsPathAtItsFullSize)
{
    const QTemporaryDir folder;
    std::vector<QString> offered;
    for (const Qt::GlobalColor colour : {Qt::red, Qt::blue}) {
        // As large as the expected icon size, so the picture needs no scaling, and PNG keeps the
        // colour exactly.
        QImage picture(25, 25, QImage::Format_RGB32);
        picture.fill(colour);
        offered.push_back(folder.filePath(QString("%1.png").arg(offered.size())));
        ASSERT_TRUE(picture.save(offered.back()));
    }
    CLuDlgSymbolChooser chooser(nullptr, offered, 5);
    const QList<QPushButton*> buttons = chooser.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    for (const auto& [button, colour] :
         {std::pair{buttons[0], QColor(Qt::red)}, std::pair{buttons[1], QColor(Qt::blue)}}) {
        EXPECT_EQ(button->iconSize(), QSize(25, 25));
        EXPECT_EQ(button->icon().pixmap(button->iconSize()).toImage().pixelColor(12, 12), colour);
    }
}

} // namespace
