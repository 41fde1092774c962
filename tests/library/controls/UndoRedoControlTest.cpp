/*
 * Checks the drop-down lists of undo and redo: the entries, the selection and button text that
 * follow the pointer, and what a click does to the history. Both controls share one frame, list
 * and button, so the list holds what the latest onShow put there, and onShow has to run before a
 * row is hovered or clicked. The tests build a history of known steps and compare what is left of
 * it, newest first.
 */
#include "StyleControlTest.h"
#include "controls/undo/LuUndoRedoControl.h"

#include <QListWidget>
#include <QPushButton>

using testing::ElementsAre;

namespace {

/// The drop-down as a tool bar would make it: a frame with the list and the button under it.
class UndoRedoControl : public StyleControlTest {
protected:
    UndoRedoControl()
    {
        button->setMinimumHeight(20);
        auto* layout = new QVBoxLayout(&frame);
        layout->addWidget(list);
        layout->addWidget(button);
        for (CLuUndoRedoControl* control : {&undo, &redo}) {
            control->m_pPopupWidget = &frame;
            control->m_pListWidget = list;
            control->m_pCountButton = button;
        }
    }

    /// Steps A, B, C, D, the user's mark, then E, F and G.
    void makeHistory()
    {
        for (const char* name : {"A", "B", "C", "D", "", "E", "F", "G"}) {
            // The empty name stands for the mark, which is set by the UNDO command and not by a
            // record of its own.
            if (!*name) {
                type("UNDO", "Mark");
                continue;
            }
            database()->startUndoRecord(name);
            // A new colour each time gives every step a real change: A sets 1, D sets 4 and G sets
            // 7.
            line.openAs<OdDbEntity>(OdDb::kForWrite)->setColorIndex(++m_color);
        }
    }

    QStringList shown() const
    {
        QStringList entries;
        for (int row = 0; row < list->count(); ++row)
            entries << list->item(row)->text();
        return entries;
    }

    std::vector<int> selectedRows() const
    {
        std::vector<int> rows;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->isSelected())
                rows.push_back(row);
        }
        return rows;
    }

    void click(CLuUndoRedoControl& control, int row, bool redoList = false)
    {
        // The index comes from the list as it is now, so the control passed has to be the one
        // shown last, with redoList to match.
        const QModelIndex index = list->model()->index(row, 0);
        redoList ? control.OnRedoActionClicked(index) : control.OnUndoActionClicked(index);
        type();
    }

    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 0});
    QWidget frame;
    QListWidget* list = new QListWidget;
    QPushButton* button = new QPushButton;
    CLuUndoRedoControl undo{nullptr, nullptr, false};
    CLuUndoRedoControl redo{nullptr, nullptr, true};

private:
    int m_color = 0;
};

} // namespace

TEST_F(UndoRedoControl, ListsTheHistoryNewestFirstAndCountsTheStepsDownToTheHoveredOne)
{
    makeHistory();
    undo.onShow();
    EXPECT_EQ(shown(), QStringList({"G", "F", "E", "-MARK-", "D", "C", "B", "A"}));
    EXPECT_THAT(selectedRows(), ElementsAre(0));
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Eight rows are shown whole, with 4 pixels added to their height.
    EXPECT_EQ(list->height(), 8 * list->visualItemRect(list->item(0)).height() + 4);
    EXPECT_EQ(frame.height(), button->minimumHeight() + list->height()) << "the list and the button under it";

    undo.onItemEntered(list->item(4));
    // Row 4 is "D". The selection runs from the newest entry down to it, and the mark at row 3
    // counts as a step too, which makes five.
    EXPECT_THAT(selectedRows(), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(button->text(), "Undo 5 commands");
    undo.onCurrentRowChanged(1);
    EXPECT_THAT(selectedRows(), ElementsAre(0, 1));
    EXPECT_EQ(button->text(), "Undo 2 commands");
    undo.onCurrentRowChanged(0);
    EXPECT_EQ(button->text(), "Undo 1 command");
}

// Marks and groups are shown by what they are; any other name, one beginning with "*" too, as the history has it.
TEST_F(UndoRedoControl, NamesMarksAndGroupsInWordsAndTipsEachEntryWithItsText)
{
    int color = 0;
    // The last name lacks its closing "*", so it is not the name of a group and is shown as it
    // stands.
    for (const char* name : {"*GROUP BEGIN*", "*GROUP*", "*MARK*", "*PLAIN*", "*GROUP"}) {
        database()->startUndoRecord(name);
        line.openAs<OdDbEntity>(OdDb::kForWrite)->setColorIndex(++color);
    }
    undo.onShow();
    EXPECT_EQ(shown(), QStringList({"*GROUP", "*PLAIN*", "-MARK-", "Group of commands", "Begin of undo group"}));
    for (int row = 0; row < list->count(); ++row)
        EXPECT_EQ(list->item(row)->toolTip(), list->item(row)->text()) << row;
}

TEST_F(UndoRedoControl, AClickBeyondTheMarkGoesBackToItAndOneBeforeItUndoesACount)
{
    makeHistory();
    undo.onShow();
    // Row 2 is "E", above the mark at row 3, so three steps are undone and the mark stays.
    click(undo, 2);
    EXPECT_THAT(database()->undoHistory().undoNames(), ElementsAre("*MARK*", "D", "C", "B", "A")) << history();

    type("REDON", "3");
    undo.onShow();
    // Row 7 is "A", beyond the mark. Counting would undo all eight steps; instead the history goes
    // back to the mark and takes it off, leaving the four steps before it.
    click(undo, 7);
    EXPECT_THAT(database()->undoHistory().undoNames(), ElementsAre("D", "C", "B", "A"));
    EXPECT_FALSE(frame.isVisible());

    redo.onShow();
    EXPECT_EQ(shown(), QStringList({"-MARK-", "E", "F", "G"}));
    redo.onCurrentRowChanged(0);
    EXPECT_EQ(button->text(), "Redo 1 command");
    // The redo list starts with the step to be repeated first, so row 2 brings back the mark, E
    // and F, and leaves G.
    click(redo, 2, true);
    EXPECT_THAT(database()->undoHistory().undoNames(), ElementsAre("F", "E", "*MARK*", "D", "C", "B", "A"));
}

TEST_F(UndoRedoControl, IsEnabledWhileThereIsSomethingToTakeBackOrToRepeat)
{
    database()->undoHistory().clear();
    // Clearing the history is no command, so the controls are told to look again. After the typed
    // commands below they follow without a call.
    undo.UpdateInternal();
    redo.UpdateInternal();
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_FALSE(redo.isEnabled());

    type("LINE", "0,0", "5,5", "");
    EXPECT_TRUE(undo.isEnabled());
    EXPECT_FALSE(redo.isEnabled());
    type("U");
    EXPECT_TRUE(redo.isEnabled());

    undo.onShow();
    // An empty list gets no height at all, not even the 4 pixels added otherwise, and the frame
    // shrinks to the button.
    EXPECT_EQ(list->height(), 0);
    EXPECT_EQ(frame.height(), button->minimumHeight());
}

TEST_F(UndoRedoControl, ScrollsALongHistory)
{
    for (int step = 0; step < 16; ++step) {
        database()->startUndoRecord(QString::number(step));
        line.openAs<OdDbEntity>(OdDb::kForWrite)->setColorIndex(step + 1);
    }
    undo.onShow();
    ASSERT_EQ(list->count(), 16);
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff) << "sixteen entries are shown whole";

    // One entry above sixteen changes the layout: the scroll bar appears and the height depends on
    // the screen instead of the rows. On a screen 1080 pixels high it is 1080 / 3 - 11 = 349.
    database()->startUndoRecord("16");
    line.openAs<OdDbEntity>(OdDb::kForWrite)->setColorIndex(17);
    undo.onShow();
    EXPECT_EQ(list->count(), 17);
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(list->height(), QGuiApplication::primaryScreen()->geometry().height() / 3 - 11);
}

TEST_F(UndoRedoControl, WithoutItsWidgetsOrItsItemItDoesNothing)
{
    makeHistory();
    // This control never gets a frame, list or button, so each call below has to manage without
    // them.
    CLuUndoRedoControl bare(nullptr, nullptr, false);
    const auto before = drawing.snapshot();
    bare.onShow();
    bare.onCurrentRowChanged(2);
    bare.onCancel();
    bare.MatrixToolbarWidgetInit();
    bare.OnTriggered();
    // The empty index names no row, as when a click hits no entry.
    bare.OnUndoActionClicked({});
    type();
    EXPECT_EQ(drawing.snapshot(), before);
}
