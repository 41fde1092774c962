/*
 * Runs the UNITS command with its dialog operated from a callback, and checks what reaches the
 * drawing. Pressing OK must write the variables, bring tables up to date and undo as one step;
 * cancelling or typing an unreadable angle must leave the drawing as it was.
 */
#include "FormTest.h"
#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/geometry/OdGeConstants.h"
#include "workbench/dialogs/UnitsDialog.h"

#include <QPushButton>

using workbench::UnitsDialog;

namespace {

class UnitsCommand : public FormTest {
protected:
    void chooseUnitsAndPress(const char* button)
    {
        // Registered before the command is typed, because the dialog opens while the command runs
        // and the callback works it then.
        dialogs.operate<UnitsDialog>([button](UnitsDialog& dialog) {
            const auto field = [&](const char* name) { return dialog.findChild<QWidget*>(name); };
            QTest::keyClick(field("lengthType"), 'A');
            QTest::keyClick(field("lengthPrecision"), Qt::Key_End);
            EXPECT_EQ(field("sampleLength")->property("text"), "1'-3 9/16\"");
            QTest::keyClick(field("angleType"), 'G');
            QTest::keyClick(field("clockwise"), Qt::Key_Space);
            QTest::keyClick(field("insertionUnits"), 'Y');
            // Typed after the angle type is chosen, so 100 is read in grads: a quarter turn, which
            // the first test finds as half pi.
            overtype(field("baseAngle"), "100");
            QTest::mouseClick(field(button), Qt::LeftButton);
        });
        type("UNITS");
    }
};

TEST_F(UnitsCommand, SetsTheUnitsOfTheDrawingInOneUndoStep)
{
    const auto before = drawing.snapshot();
    chooseUnitsAndPress("okbtn");
    EXPECT_EQ(database()->get(OdVar::LUNITS), 4);
    EXPECT_EQ(database()->get(OdVar::LUPREC), 8);
    EXPECT_EQ(database()->get(OdVar::AUNITS), 2);
    EXPECT_EQ(database()->get(OdVar::INSUNITS), 10);
    EXPECT_TRUE(database()->get(OdVar::ANGDIR));
    EXPECT_DOUBLE_EQ(database()->get(OdVar::ANGBASE), kHalfPi);

    type("U");
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(UnitsCommand, TheTablesShowTheirNumbersInTheChosenUnitsUntilUndoTakesThemBack)
{
    OdDbObjectId id;
    {
        // The number is 12 + 3 + 9/16 and its format follows the units of the drawing, so it reads
        // 1'-3 9/16" once they are chosen. The block limits the life of the open pointers, which
        // must let go of the table before its contents are read.
        const OdDbTablePtr made = OdDbTable::createObject();
        made->setDatabaseDefaults(database());
        made->setSize(1, 1);
        made->setColumnWidth(0, 40);
        made->setValue(0, 0, 0, OdValue(15.5625));
        made->setDataFormat(0, 0, 0, "%lu6");
        id = OdDbBlockTableRecord::cast(database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite))
                 ->appendOdDbEntity(made);
    }
    // What the table's block, which the drawing shows and other programs read, holds.
    const auto shown = [&] {
        std::string texts;
        const OdDbBlockTableRecordPtr block = id.openAs<OdDbTable>()->blockTableRecord().openAs<OdDbBlockTableRecord>();
        // A missing block gets a text of its own, so that it cannot pass for a table without text.
        if (!block)
            return std::string("(no block)");
        for (OdDbObjectIteratorPtr each = block->newIterator(); !each->done(); each->step()) {
            if (const OdDbMTextPtr note = OdDbMText::cast(each->entity()))
                texts += note->text().toStdString();
        }
        return texts;
    };
    const std::string before = shown();

    chooseUnitsAndPress("okbtn");
    EXPECT_EQ(shown(), "1'-3 9/16\"");
    type("U");
    EXPECT_EQ(shown(), before);
}

TEST_F(UnitsCommand, CancelLeavesTheDrawingUnmodified)
{
    const auto before = drawing.snapshot();
    chooseUnitsAndPress("cancelbtn");
    EXPECT_EQ(drawing.snapshot(), before);
    // Stricter than the snapshot: writing the same values back could leave the contents equal and
    // still mark the drawing.
    EXPECT_FALSE(database()->IsModified());
}

TEST_F(UnitsCommand, AnUnreadableBaseAngleChangesNothing)
{
    // Has more digits than a field would show, so that even writing back the rounded text would be
    // noticed by the exact comparison.
    database()->set(OdVar::ANGBASE, 0.123456789);
    dialogs.operate<UnitsDialog>([](UnitsDialog& dialog) {
        auto* base = dialog.findChild<QWidget*>("baseAngle");
        overtype(base, "4x");
        QTest::keyClick(base, Qt::Key_Return);
    });
    type("UNITS");
    EXPECT_EQ(database()->get(OdVar::ANGBASE), 0.123456789);
}

} // namespace
