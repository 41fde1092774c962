/*
 * Exercises two dialogs: one picks a block of the drawing as an arrowhead, the other picks sheets
 * from a list of names. The tests find the child widgets by object name, press them and then read
 * the dialog's result and its choice. The arrowhead tests fill the drawing before they build the
 * dialog, which gets a reference to the caller's string and writes to it on OK. The sheet tests
 * hand their names to Initialize, whose second argument allows several to be chosen.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "dialogs/blocks/LuDlgDimStyleUserArrow.h"
#include "dialogs/layouts/LuDlgLayoutList.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDmUtil.h"
#include "sdk/database/values/OdResBuf.h"
#include "support/workbench/DialogParts.h"
#include "support/workbench/WorkbenchTest.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

QPushButton* button(QWidget& dialog, QDialogButtonBox::StandardButton which)
{
    return part<QDialogButtonBox>(dialog, "buttonBox")->button(which);
}

class CustomArrow : public WorkbenchTest {
protected:
    /// An anonymous block that a dynamic block was copied to.
    void addCopyOf(const QString& block, const char* copy = "*U")
    {
        // The default name asks for an anonymous block, so repeated calls add separate blocks
        // instead of meeting a name that is taken.
        const auto record = drawing.addBlock(copy).openAs<OdDbBlockTableRecord>(OdDb::kForWrite);
        // A null name leaves an anonymous block that tells nothing of its source, which the dialog
        // is expected to leave out.
        if (block.isNull())
            return;
        // The application name has to be registered in the drawing before a record can carry
        // extended data under it.
        database()->newRegApp("AcDbDynamicBlockTrueName");
        // Extended data is a chain: the application name comes first and its values follow, here
        // the name of the source block.
        const OdResBufPtr trueName = OdResBuf::newRb(OdResBuf::kDxfRegAppName, "AcDbDynamicBlockTrueName");
        trueName->setNext(OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, block));
        record->setXData(trueName);
    }
};

// Seven blocks are added besides the _DOT arrow. Tick and Valve are listed by name and the two
// copies of Valve under the name of their source, which makes three entries "Valve". _DOT, the
// annotative block, the copy without a source and the copy of Oblique stay out.
TEST_F(CustomArrow, OffersOnlyTheBlocksThatCanServeAsAnArrowhead)
{
    drawing.addBlock("Tick");
    OdDmUtil::getArrowId("_DOT", database());
    const OdDbObjectId annotative = drawing.addBlock("Scaled");
    CLuObjectAnnotationContext::SetAnnotative(annotative, true, false);
    drawing.addBlock("Valve");
    addCopyOf("Valve");
    addCopyOf("Valve");
    addCopyOf({});
    addCopyOf("Oblique");

    QString chosen = "before";
    CLuDlgDimStyleUserArrow dialog(database(), chosen, 1449);
    EXPECT_EQ(dialog.GetHelpId(), 1449);
    EXPECT_THAT(dialog.getBlockNames(), ElementsAre("Tick", "Valve", "Valve", "Valve"));
    auto* blocks = part<QComboBox>(dialog, "cBoxBlocks");
    EXPECT_EQ(blocks->currentText(), "Tick") << "Not the caller's string";
    blocks->setCurrentIndex(1);
    button(dialog, QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(chosen, "before");
    // Cancel closed nothing for good: the dialog object still holds its choice, so the same one
    // can go on to take OK.
    button(dialog, QDialogButtonBox::Ok)->click();
    EXPECT_EQ(chosen, "Valve");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    const qsizetype shown = dialogs.messages().size();
    part<CLuQtDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Help)->click();
    EXPECT_EQ(dialogs.messages().size(), shown + 1) << "Help answers";
}

// OK on an empty list clears the caller's string and yet rejects, so a caller has to go by the
// result and not by the string.
TEST_F(CustomArrow, RejectsOkWhenNoBlockCanServe)
{
    OdDmUtil::getArrowId("_DOT", database());
    QString chosen = "before";
    CLuDlgDimStyleUserArrow dialog(database(), chosen, 1449);
    EXPECT_THAT(dialog.getBlockNames(), IsEmpty());
    button(dialog, QDialogButtonBox::Ok)->click();
    EXPECT_EQ(chosen, "");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

using SheetList = WorkbenchTest;

TEST_F(SheetList, NeedsANameForOk)
{
    CLuDlgLayoutList dialog;
    EXPECT_FALSE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
    std::vector<CLuString> none;
    dialog.Initialize(&none, true);
    EXPECT_FALSE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
    EXPECT_EQ(dialog.GetLayoutName(), "");
    // The dialog has to be shown first, or it would be invisible at the end whatever Cancel did.
    dialog.show();
    button(dialog, QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible()) << "Cancel closes it";
}

TEST_F(SheetList, AListOfOneNameStartsWithItChosen)
{
    for (const bool multiple : {false, true}) {
        SCOPED_TRACE(multiple ? "several allowed" : "one allowed");
        std::vector<CLuString> names{"Plan"};
        CLuDlgLayoutList dialog;
        dialog.Initialize(&names, multiple);
        EXPECT_TRUE(button(dialog, QDialogButtonBox::Ok)->isEnabled());
        EXPECT_EQ(dialog.GetLayoutName(), "Plan");
        EXPECT_THAT(dialog.GetLayoutNames(), ElementsAre("Plan"));
    }
}

TEST_F(SheetList, ChoosesOneOrSeveralNames)
{
    std::vector<CLuString> names{"Plan", "Section", "Details"};
    CLuDlgLayoutList single;
    single.Initialize(&names, false);
    single.show();
    auto* list = part<QListWidget>(single, "layouts");
    EXPECT_EQ(single.GetLayoutName(), "Plan");
    // A click with Ctrl tells the two modes apart: here it moves the choice from Plan to Details,
    // below it adds Details to Plan. Item rectangles are in viewport coordinates, so the viewport
    // takes the click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(2)).center());
    EXPECT_THAT(single.GetLayoutNames(), ElementsAre("Details"));
    EXPECT_EQ(single.GetLayoutName(), "Details");
    button(single, QDialogButtonBox::Ok)->click();
    EXPECT_EQ(single.result(), QDialog::Accepted);

    CLuDlgLayoutList several;
    several.Initialize(&names, true);
    several.show();
    list = part<QListWidget>(several, "layouts");
    EXPECT_THAT(several.GetLayoutNames(), ElementsAre("Plan"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(2)).center());
    EXPECT_THAT(several.GetLayoutNames(), testing::UnorderedElementsAre("Plan", "Details"));
    // Where several are allowed, OK still accepts with nothing selected, so the caller must be
    // ready for an empty list of names.
    list->clearSelection();
    button(several, QDialogButtonBox::Ok)->click();
    EXPECT_EQ(several.result(), QDialog::Accepted);
    EXPECT_THAT(several.GetLayoutNames(), IsEmpty());
}

} // namespace
