#include "library/fields/FieldDialogTest.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "widgets/edits/LuFieldTextObjectInt.h"
#include "widgets/edits/LuOneLineTextEdit.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A one-line edit of values with fields, beside a table of 4 above 5.
class OneLineFieldPick : public FieldDialogOf<WorkbenchTest> {
protected:
    OneLineFieldPick()
    {
        const OdDbTablePtr made = OdDbTable::createObject();
        made->setDatabaseDefaults(database());
        made->setSize(2, 1);
        made->setColumnWidth(0, 10);
        for (int row = 0; row < 2; ++row) {
            made->setRowHeight(row, 2);
            made->setValue(row, 0, 0, OdValue(row + 4.0));
        }
        drawing.add(made);
        zoomTo({-5, -10}, {15, 5});
    }

    CLuOneLineTextEdit edit{nullptr, true};
};

// The field dialog hides itself for a pick of table cells: the edit tells the dialog that holds it to step aside and
// back, and the formula built from the cells is inserted.
TEST_F(OneLineFieldPick, AnswersAPickOfCellsAndTellsItsDialogToStepAside)
{
    QSignalSpy asides(&edit, &CLuOneLineTextEdit::setParentResult);
    QSignalSpy backs(&edit, &CLuOneLineTextEdit::showParentWidget);
    dialogs.operate<CLuDlgField>([&](CLuDlgField& dialog) {
        choose(dialog, "tvCategory", "Entities");
        choose(dialog, "tvType", "Formula");
        QTest::mouseClick(&part<QPushButton>(dialog, "pbFormulaSum"), Qt::LeftButton);
    });
    dialogs.operate<CLuDlgField>([](CLuDlgField& dialog) { dialog.accept(); });
    ask(
        [&] {
            edit.insertField();
            return 0;
        },
        "5,-1", "5,-3");
    ASSERT_EQ(asides.size(), 1);
    EXPECT_EQ(asides.first().value(0).toInt(), 10);
    EXPECT_EQ(backs.size(), 1);
    QTextCursor field(edit.document());
    field.setPosition(1);
    ASSERT_EQ(edit.toPlainText(), QString(QChar::ObjectReplacementCharacter));
    const OdDbFieldPtr inserted =
        field.charFormat().property(CLuFieldTextObjectInt::kFieldProperty).value<OdDbFieldPtr>();
    ASSERT_TRUE(inserted);
    EXPECT_EQ(inserted->getFieldCode(OdDbField::kEvaluatedText), "9.0000");
}

} // namespace
