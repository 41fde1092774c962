#include "FormTest.h"
#include "sdk/geometry/OdGeConstants.h"
#include "workbench/dialogs/UnitsDialog.h"

#include <QPushButton>

using workbench::UnitsDialog;

namespace {

class UnitsCommand : public FormTest {
protected:
    void chooseUnitsAndPress(const char* button)
    {
        dialogs.operate<UnitsDialog>([button](UnitsDialog& dialog) {
            const auto field = [&](const char* name) { return dialog.findChild<QWidget*>(name); };
            QTest::keyClick(field("lengthType"), 'A');
            QTest::keyClick(field("lengthPrecision"), Qt::Key_End);
            EXPECT_EQ(field("sampleLength")->property("text"), "1'-3 9/16\"");
            QTest::keyClick(field("angleType"), 'G');
            QTest::keyClick(field("clockwise"), Qt::Key_Space);
            QTest::keyClick(field("insertionUnits"), 'Y');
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

TEST_F(UnitsCommand, CancelLeavesTheDrawingUnmodified)
{
    const auto before = drawing.snapshot();
    chooseUnitsAndPress("cancelbtn");
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_FALSE(database()->IsModified());
}

TEST_F(UnitsCommand, AnUnreadableBaseAngleChangesNothing)
{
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
