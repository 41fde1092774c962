#include "kernel/services/LuSystemServices.h"
#include "library/tables/TableFixture.h"
#include "notes/dialogs/LuMTextParser.h"
#include "support/kernel/DialogAnswers.h"
#include "tables/LuTableUtils.h"
#include "textdialogs/notes/LuDlgMTextForTables.h"

#include <QAbstractButton>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>

namespace {

/// A table being edited in the table editor, with a decimal number in cell (1, 0), and the table-cell dialog on that
/// cell: what the user types is stored as a value of the cell's data type, asking where it is of another.
class TypedCellValue : public TableFixture {
protected:
    TypedCellValue()
    {
        QLocale::setDefault(QLocale::c());
        addTable(3, 2);
        {
            const OdDbTablePtr cells = table(OdDb::kForWrite);
            cells->setValue(1, 0, 0, OdValue(1.5));
            cells->setDataType(1, 0, 0, OdValue::kDouble, OdValue::kUnitless);
            cells->setDataFormat(1, 0, 0, "%lu2%pr2");
        }
        type(click(centreOf(1, 0)));
        editor = CLuTableEditTracker::GetEditor(document, {}, {}, false);
        EXPECT_TRUE(editor);
        editor->SaveTableBeforeCellEdit();
    }
    ~TypedCellValue() override
    {
        dialog.reset();
        CLuMTextParser::destroyInstance();
        QLocale::setDefault(QLocale::system());
        if (QWidget* window = GetLuSystemServices()->GetMainWindow())
            window->setProperty("continueModification", QVariant());
    }

    /// Opens the dialog on the cell, types the text over its own, and moves on with Tab; the note is given its own
    /// height where one is given.
    void typeInto(int row, int column, const QString& text, double noteHeight = 0)
    {
        note = OdDbMText::createObject();
        note->setDatabaseDefaults(database());
        CLuDlgMTextForTables::initCellText(tableId, row, column, note);
        if (noteHeight > 0)
            note->setTextHeight(noteHeight);
        const OdDbTablePtr cells = table();
        dialog = std::make_unique<CLuDlgMTextForTables>(document, io(), note, tableId, cells->tableStyle(), row, column,
                                                        cells->numRows(), cells->numColumns(), OdCmColor(), nullptr);
        auto* edit = dialog->findChild<QTextEdit*>("textEdit");
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    void answer(const QString& label)
    {
        answers.operate<QMessageBox>([label](QMessageBox& box) {
            EXPECT_TRUE(box.text().startsWith("The specified value is not a valid data type."))
                << box.text().toStdString();
            for (QAbstractButton* button : box.buttons()) {
                if (button->text() == label)
                    button->click();
            }
        });
    }

    CLuTableUtils::CellDataType typeOf(int row, int column) const
    {
        OdValue::DataType data = OdValue::kUnknown;
        OdValue::UnitType unit = OdValue::kUnitless;
        table()->dataType(row, column, 0, data, unit);
        return CLuTableUtils::getCellDataTypeFrom(data, unit);
    }
    double numberIn(int row, int column) const
    {
        double number = 0;
        EXPECT_TRUE(table()->value(row, column, 0).get(number));
        return number;
    }

    DialogAnswers answers;
    OdSmartPtr<CLuTableEditor> editor;
    OdDbMTextPtr note;
    std::unique_ptr<CLuDlgMTextForTables> dialog;
};

TEST_F(TypedCellValue, ATextOfAnotherTypeAsksAndCancelLeavesTheCellAsItWas)
{
    answer("Cancel");
    typeInto(1, 0, "abc");
    EXPECT_EQ(typeOf(1, 0), CLuTableUtils::kDecimalNumber);
    EXPECT_DOUBLE_EQ(numberIn(1, 0), 1.5);
    EXPECT_EQ(table()->dataFormat(1, 0, 0), "%lu2%pr2");
    EXPECT_EQ(answers.messages().size(), 1);

    // Without a kept copy, the table itself is the reference: the cell was never emptied, so it stays.
    editor->CleanSavedTableBeforeCellEdit();
    answer("Cancel");
    typeInto(1, 0, "xyz");
    EXPECT_DOUBLE_EQ(numberIn(1, 0), 1.5);
    EXPECT_EQ(typeOf(1, 0), CLuTableUtils::kDecimalNumber);
}

TEST_F(TypedCellValue, ALockedCellKeepsItsValueWhateverTheAnswer)
{
    table(OdDb::kForWrite)->setCellState(1, 0, OdDb::kCellStateContentLocked);
    answer("Update the &data type");
    typeInto(1, 0, "abc");
    EXPECT_DOUBLE_EQ(numberIn(1, 0), 1.5);
    EXPECT_EQ(table()->cellState(1, 0), OdDb::kCellStateContentLocked);
}

TEST_F(TypedCellValue, UpdatingTheValueKeepsTheTypeAndMarksTheNoteEditorsContinuation)
{
    answer("Update the &value");
    typeInto(1, 0, "abc");
    EXPECT_EQ(table()->textString(1, 0), "abc");
    if (QWidget* window = GetLuSystemServices()->GetMainWindow()) {
        EXPECT_TRUE(window->property("continueModification").toBool());
    }
}

TEST_F(TypedCellValue, UpdatingTheDataTypeStoresTheValueAsTypedAndKeepsAFreshCopy)
{
    answer("Update the &data type");
    typeInto(1, 0, "abc");
    EXPECT_NE(typeOf(1, 0), CLuTableUtils::kDecimalNumber);
    EXPECT_EQ(table()->textString(1, 0), "abc");
    EXPECT_EQ(editor->getSavedTableBeforeCellEdit()->textString(1, 0), "abc");
}

TEST_F(TypedCellValue, ANumberInADecimalCellAndAnyTextInAGeneralOneAskNothing)
{
    typeInto(1, 0, "2.25");
    EXPECT_DOUBLE_EQ(numberIn(1, 0), 2.25);
    EXPECT_EQ(typeOf(1, 0), CLuTableUtils::kDecimalNumber);
    typeInto(2, 1, "anything");
    EXPECT_EQ(table()->textString(2, 1), "anything");
    EXPECT_TRUE(answers.messages().isEmpty());
}

// A value stored takes the note's look; a cell that Cancel puts back keeps its own.
TEST_F(TypedCellValue, AStoredValueTakesTheNotesHeightAndACancelledOneKeepsTheCells)
{
    const double cellHeight = table()->textHeight(1, 0);
    typeInto(1, 0, "2.25", cellHeight * 2);
    EXPECT_DOUBLE_EQ(numberIn(1, 0), 2.25);
    EXPECT_DOUBLE_EQ(table()->textHeight(1, 0), cellHeight * 2);

    answer("Cancel");
    typeInto(1, 0, "abc", cellHeight * 3);
    EXPECT_DOUBLE_EQ(numberIn(1, 0), 2.25);
    EXPECT_DOUBLE_EQ(table()->textHeight(1, 0), cellHeight * 2);
}

// The text a number shows is rounded: typing that same text again stores nothing, and the number keeps its digits.
TEST_F(TypedCellValue, RetypingTheTextANumberShowsKeepsTheWholeNumber)
{
    table(OdDb::kForWrite)->setValue(1, 0, 0, OdValue(1.23456));
    editor->SaveTableBeforeCellEdit();
    typeInto(1, 0, "1.23");
    EXPECT_DOUBLE_EQ(numberIn(1, 0), 1.23456);
    EXPECT_EQ(typeOf(1, 0), CLuTableUtils::kDecimalNumber);
    EXPECT_TRUE(answers.messages().isEmpty());
}

} // namespace
