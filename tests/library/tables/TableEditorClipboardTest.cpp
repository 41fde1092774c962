#include "TableFixture.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "support/kernel/DialogAnswers.h"
#include "tables/LuTableAutoFill.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

using testing::ElementsAre;

/// The user edits a table whose cells are named by their place: B2 holds "B2".
class TableEditorClipboard : public TableFixture {
protected:
    TableEditorClipboard() : m_temporary(qgetenv("TMPDIR"))
    {
        // The drawings that copies leave go with the test.
        qputenv("TMPDIR", m_copies.path().toUtf8());
    }
    ~TableEditorClipboard() override
    {
        QGuiApplication::clipboard()->clear();
        CLuTableEditor::setCellSequenceOptionType(CLuTableAutoFill::kChoiceFillSeries);
        if (m_temporary.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_temporary);
    }

    CLuTableEditor& edit(int rows, int columns, const CLuCellRange& cells)
    {
        addTable(rows, columns);
        const OdDbTablePtr named = table(OdDb::kForWrite);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column)
                named->setTextString(row, column, 0, QString(QChar('A' + column)) + QString::number(row + 1));
        }
        type(click(centreOf(cells.m_topRow, cells.m_leftColumn)));
        editor = CLuTableEditTracker::GetEditor(document, {}, {}, false);
        EXPECT_TRUE(editor && editor->IsInteractive());
        editor->SetEditCells(cells);
        return *editor;
    }

    std::vector<QString> texts(const CLuCellRange& range) const
    {
        std::vector<QString> found;
        for (int row = range.m_topRow; row <= range.m_bottomRow; ++row) {
            for (int column = range.m_leftColumn; column <= range.m_rightColumn; ++column)
                found.push_back(table()->textString(row, column));
        }
        return found;
    }

    OdSmartPtr<CLuTableEditor> editor;
    DialogAnswers dialogs;

private:
    QTemporaryDir m_copies;
    QByteArray m_temporary;
};

TEST_F(TableEditorClipboard, CopiesAndPastesTheEditedCellsAsOneUndoStep)
{
    CLuTableEditor& editing = edit(4, 4, {0, 1, 1, 1});
    ASSERT_TRUE(editing.Copy(false));
    EXPECT_THAT(texts({0, 1, 1, 1}), ElementsAre("B1", "B2")) << "a copy leaves the cells";
    editing.SetEditCells({2, 3, 2, 3});
    dialogs.press(QMessageBox::Yes);

    EXPECT_TRUE(editing.Paste());
    EXPECT_THAT(texts({2, 3, 3, 3}), ElementsAre("B1", "B2"));
    database()->undo();
    EXPECT_THAT(texts({2, 3, 3, 3}), ElementsAre("D3", "D4"));
}

TEST_F(TableEditorClipboard, RunsTheClipboardKeys)
{
    CLuTableEditor& editing = edit(3, 3, {0, 0, 0, 0});
    pressKey(Qt::Key_C, {}, Qt::ControlModifier);
    editing.SetEditCells({2, 2, 2, 2});
    dialogs.press(QMessageBox::Yes);
    pressKey(Qt::Key_V, {}, Qt::ControlModifier);
    EXPECT_EQ(table()->textString(2, 2), "A1");
    editing.SetEditCells({1, 1, 1, 1});
    pressKey(Qt::Key_X, {}, Qt::ControlModifier);
    EXPECT_EQ(table()->textString(1, 1), "");
    EXPECT_FALSE(editing.RunClipboardKey(Qt::Key_A));
    EXPECT_EQ(table()->textString(0, 0), "A1");
    editing.SetEditCells({0, 0, 0, 0});
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_X})
        EXPECT_TRUE(editing.RunClipboardKey(key)) << key;
}

TEST_F(TableEditorClipboard, OnlyTheEditorTheUserWorksWithCopiesOrPastes)
{
    addTable(2, 2);
    const OdSmartPtr<CLuTableEditor> passive = CLuTableEditor::createObject(tableId, {0, 0, 0, 0}, false);
    EXPECT_FALSE(passive->Copy(false));
    QGuiApplication::clipboard()->setText("words");
    EXPECT_FALSE(passive->Paste());
    EXPECT_EQ(table()->textString(0, 0), "");
}

TEST_F(TableEditorClipboard, PastesPlainTextIntoEveryEditedCell)
{
    CLuTableEditor& editing = edit(2, 2, {0, 0, 1, 0});
    QGuiApplication::clipboard()->setText("12");
    dialogs.press(QMessageBox::Yes);
    EXPECT_TRUE(editing.Paste());
    EXPECT_THAT(texts({0, 0, 1, 1}), ElementsAre("12", "B1", "12", "B2"));
}

// A paste that a lock or the user refuses says so by its answer, and the next change, whoever makes it, is not taken
// for part of the paste.
TEST_F(TableEditorClipboard, ARefusedPasteAnswersFalseAndLeavesNoUndoStepBehind)
{
    struct Case {
        const char* story;
        bool copiedCells; // cells copied from the table, else plain text
        bool locked;
        QMessageBox::StandardButton answer;
        const char* message;
    };
    const Case cases[] = {
        {"text into a locked cell", false, true, QMessageBox::Ok, "Data cannot be pasted into locked cells."},
        {"the user keeps the contents from text", false, false, QMessageBox::No, "Do you want to replace the contents"},
        {"cells into a locked cell", true, true, QMessageBox::Ok, "Data cannot be pasted into locked cells."},
        {"the user keeps the contents from cells", true, false, QMessageBox::No, "Do you want to replace the contents"},
    };
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.story);
        CLuTableEditor& editing = edit(2, 2, {0, 0, 1, 0});
        if (refused.copiedCells) {
            editing.SetEditCells({0, 1, 1, 1});
            ASSERT_TRUE(editing.Copy(false));
            editing.SetEditCells({0, 0, 1, 0});
        } else {
            QGuiApplication::clipboard()->setText("12");
        }
        if (refused.locked)
            table(OdDb::kForWrite)->setCellState(0, 0, OdDb::kCellStateContentLocked);
        dialogs.press(refused.answer);

        EXPECT_FALSE(editing.Paste());
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_THAT(dialogs.messages().back().toStdString(), testing::HasSubstr(refused.message));
        EXPECT_THAT(texts({0, 0, 1, 0}), ElementsAre("A1", "A2"));
        drawing.addLine({0, 10}, {5, 10});
        const OdStringArray steps = database()->undoHistory().undoNames();
        EXPECT_EQ(std::find(steps.begin(), steps.end(), OdString("PASTE CELLS")), steps.end())
            << "the line is no part of a paste";
        type(key(Qt::Key_Escape));
        table(OdDb::kForWrite)->erase();
    }
}

// The paste key of a paste that the cells refuse is the table's, so that the drawing does not paste the copy as
// objects; one with nothing for the cells is left to the drawing.
TEST_F(TableEditorClipboard, TakesThePasteKeyOfARefusedPasteAndLeavesOneWithNothingForTheCells)
{
    CLuTableEditor& editing = edit(2, 2, {0, 0, 0, 0});
    ASSERT_TRUE(editing.Copy(false));
    editing.SetEditCells({1, 1, 1, 1});
    table(OdDb::kForWrite)->setCellState(1, 1, OdDb::kCellStateContentLocked);
    dialogs.press(QMessageBox::Ok);
    EXPECT_TRUE(CLuTableEditor::ProcessShortcuts(QKeySequence(QKeySequence::Paste)));
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_THAT(dialogs.messages().back().toStdString(), testing::HasSubstr("locked cells"));
    EXPECT_EQ(table()->textString(1, 1), "B2");

    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(CLuTableEditor::ProcessShortcuts(QKeySequence(QKeySequence::Paste)));
}

// A cell of the target that lies inside a block begun outside the paste area is passed over, not refused: the block
// keeps its cells and the rest of the area is pasted.
TEST_F(TableEditorClipboard, PassesOverACellOfABlockBegunOutsideTheArea)
{
    CLuTableEditor& editing = edit(3, 4, {2, 0, 2, 1});
    ASSERT_TRUE(editing.Copy(false));
    table(OdDb::kForWrite)->mergeCells(0, 1, 2, 2);
    editing.SetEditCells({1, 1, 1, 1});
    dialogs.press(QMessageBox::Yes);

    EXPECT_TRUE(editing.Paste());
    OdCellRange block;
    ASSERT_TRUE(table()->isMergedCell(1, 2, &block));
    EXPECT_EQ(block.topRow, 0);
    EXPECT_EQ(block.bottomRow, 1);
    EXPECT_THAT(texts({0, 1, 1, 2}), ElementsAre("B1", "C1", "A3", "C2"));
}

TEST_F(TableEditorClipboard, FillsFromTheSeedsAlongTheDragWithTheOptionWord)
{
    CLuTableEditor& editing = edit(4, 2, {0, 0, 0, 0});
    table(OdDb::kForWrite)->setTextString(0, 1, 0, "Item 1");
    editing.SetEditCells({0, 1, 0, 1});
    editing.SetDragDirection(CLuTableEditor::kDragDown);
    EXPECT_EQ(CLuTableEditor::getCellSequenceOptionType(), CLuTableAutoFill::kChoiceFillSeries);
    EXPECT_TRUE(editing.populateCellSequence({0, 1, 2, 1}));
    EXPECT_THAT(texts({1, 1, 3, 1}), ElementsAre("Item 2", "Item 3", "B4"));

    CLuTableEditor::setCellSequenceOptionType(CLuTableAutoFill::kChoiceCopyCells);
    EXPECT_TRUE(editing.populateCellSequence({0, 1, 3, 1}));
    EXPECT_THAT(texts({1, 1, 3, 1}), ElementsAre("Item 1", "Item 1", "Item 1"));

    table()->layerId().openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    EXPECT_FALSE(editing.populateCellSequence({0, 1, 3, 0}));
}

TEST_F(TableEditorClipboard, CutEmptiesTheCopiedCellsOnlyWhenTheCopyWasWritten)
{
    CLuTableEditor& editing = edit(2, 2, {0, 0, 0, 1});
    QGuiApplication::clipboard()->setText("before");
    QTemporaryDir scratch;
    const QString notAFolder = scratch.filePath("file");
    QFile(notAFolder).open(QIODevice::WriteOnly);
    const QByteArray temporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", notAFolder.toUtf8());
    const bool cut = editing.Copy(true);
    if (temporary.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", temporary);
    EXPECT_FALSE(cut);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_THAT(texts({0, 0, 0, 1}), ElementsAre("A1", "B1"));

    ASSERT_TRUE(editing.Copy(true));
    EXPECT_THAT(texts({0, 0, 1, 1}), ElementsAre("", "", "A2", "B2"));
    editing.SetEditCells({1, 0, 1, 0});
    dialogs.press(QMessageBox::Yes);
    EXPECT_TRUE(editing.Paste());
    EXPECT_THAT(texts({1, 0, 1, 1}), ElementsAre("A1", "B1"));
}

} // namespace

TEST_F(TableEditorClipboard, CopiesNothingOfCellsThatATableShrunkElsewhereNoLongerHas)
{
    CLuTableEditor& editing = edit(4, 2, {3, 0, 3, 1});
    // Another command takes the last rows away; the editor keeps the cells it had.
    table(OdDb::kForWrite)->deleteRows(2, 2);
    CLuCellRange kept;
    editing.GetEditCells(kept);
    ASSERT_EQ(kept.m_bottomRow, 3);
    QGuiApplication::clipboard()->setText("before");

    EXPECT_FALSE(editing.Copy(true));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_THAT(texts({0, 0, 1, 1}), ElementsAre("A1", "B1", "A2", "B2"));
}
