/*
 * Tests how annotation scales are added to and deleted from several objects at once, through the
 * dialog for the objects' scales and the picker it opens for adding. The free functions read and
 * press the widgets of both dialogs by object name, and the fixture supplies two texts whose
 * scales overlap in 1:1 alone. Some tests build a dialog directly and look at its lists; others
 * queue handlers and let ShowAddRemoveUI() open the dialogs, then read the scales back from the
 * objects. Changes made in the dialog stay there until OK.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "annotation/LuScaleList.h"
#include "dialogs/LuDlgAnnEntityScale.h"
#include "dialogs/LuDlgAnnEntityScaleList.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/workbench/DialogParts.h"
#include "support/workbench/WorkbenchTest.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <tuple>

namespace {

using namespace testing;
using Context = CLuObjectAnnotationContext;
using Names = std::vector<std::string>;

// Plain std::string lets the matchers compare with literals and print readable failures.
Names texts(const std::vector<CLuString>& names)
{
    Names result;
    for (const CLuString& name : names)
        result.push_back(name.toStdString());
    return result;
}

QListWidget& listOf(CLuDlgAnnEntityScale& dialog)
{
    return *part<QListWidget>(dialog, "listWidget_Scales");
}

Names shown(CLuDlgAnnEntityScale& dialog)
{
    Names names;
    for (int row = 0; row < listOf(dialog).count(); ++row)
        names.push_back(listOf(dialog).item(row)->text().toStdString());
    return names;
}

// selectedItems() promises no order, so compare the result with ElementsAre only where one row is
// expected, as the tests here do.
Names selected(CLuDlgAnnEntityScale& dialog)
{
    Names names;
    for (const QListWidgetItem* item : listOf(dialog).selectedItems())
        names.push_back(item->text().toStdString());
    return names;
}

// Replaces the selection, so rows that the dialog selected by itself do not linger. Each name must
// be listed: for an unknown one value(0) is null, and the call on it would crash.
void chooseRows(CLuDlgAnnEntityScale& dialog, const QStringList& names)
{
    QListWidget& list = listOf(dialog);
    list.clearSelection();
    for (const QString& name : names)
        list.findItems(name, Qt::MatchExactly).value(0)->setSelected(true);
}

bool canDelete(CLuDlgAnnEntityScale& dialog)
{
    return part<QPushButton>(dialog, "pushButton_Delete")->isEnabled();
}

// Clicks the real button, so the dialog's own accept or reject path runs. The box must contain
// that button, as the pointer is used unchecked.
void pressButton(QWidget& dialog, QDialogButtonBox::StandardButton which)
{
    part<QDialogButtonBox>(dialog, "buttonBox")->button(which)->click();
}

/// The picker's rows as name, paper units and drawing units, top to bottom.
std::vector<std::array<std::string, 3>> rowsOf(CLuDlgAnnEntityScaleList& picker)
{
    const QTableWidget& table = *part<QTableWidget>(picker, "tableWidget_Scales");
    std::vector<std::array<std::string, 3>> rows;
    for (int row = 0; row < table.rowCount(); ++row)
        rows.push_back({table.item(row, 0)->text().toStdString(), table.item(row, 1)->text().toStdString(),
                        table.item(row, 2)->text().toStdString()});
    return rows;
}

/// Selects the picker's rows of these names and presses OK.
void pick(CLuDlgAnnEntityScaleList& picker, const QStringList& names)
{
    QTableWidget& table = *part<QTableWidget>(picker, "tableWidget_Scales");
    for (int row = 0; row < table.rowCount(); ++row) {
        if (names.contains(table.item(row, 0)->text()))
            table.selectionModel()->select(table.model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    pressButton(picker, QDialogButtonBox::Ok);
}

/// Two annotative texts: the first carries 1:1 and 1:2, the second 1:1 and 1:4.
class AnnotationEntityScales : public WorkbenchTest {
protected:
    // The members first and second are already initialised when this body runs, so both texts
    // exist and are annotative before they get their extra scale.
    AnnotationEntityScales()
    {
        Context(first).AddScale("1:2");
        Context(second).AddScale("1:4");
    }

    // Adds a text and makes it annotative through its protocol extension. The object is opened for
    // writing because setAnnotative() changes it; the id is returned so that later code opens the
    // text anew.
    OdDbObjectId addText()
    {
        const OdDbObjectId id = drawing.add(OdDbText::createObject());
        const OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
        object->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(object, true);
        return id;
    }

    // Builds a new context for each call, so the result reflects what the object carries now and
    // not what an earlier context or an open dialog holds.
    static Names scalesOf(OdDbObjectId id)
    {
        std::vector<CLuString> names;
        Context(id).GetAllUsedScales(names);
        return texts(names);
    }

    OdDbObjectIdArray both() const { return {first, second}; }

    OdDbObjectId first = addText();
    OdDbObjectId second = addText();
};

TEST_F(AnnotationEntityScales, ShowAllOrCommonScalesAndNeverLetEveryListedScaleBeDeleted)
{
    CLuDlgAnnEntityScale dialog(both(), database(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Annotation Entity Scale List");
    EXPECT_EQ(dialog.GetHelpId(), 4301);
    EXPECT_TRUE(part<QRadioButton>(dialog, "radioButton_All")->isChecked());
    EXPECT_THAT(shown(dialog), ElementsAre("1:1", "1:2", "1:4"));
    EXPECT_THAT(selected(dialog), ElementsAre("1:1"));
    EXPECT_TRUE(canDelete(dialog));

    // With all three rows selected nothing would remain, so Delete is off; with two of three
    // selected 1:4 remains and it is on again.
    listOf(dialog).selectAll();
    EXPECT_FALSE(canDelete(dialog));
    chooseRows(dialog, {"1:1", "1:2"});
    EXPECT_TRUE(canDelete(dialog));

    // The one common scale is the only row, so it cannot go.
    part<QRadioButton>(dialog, "radioButton_Common")->click();
    EXPECT_THAT(shown(dialog), ElementsAre("1:1"));
    EXPECT_THAT(selected(dialog), ElementsAre("1:1"));
    EXPECT_FALSE(canDelete(dialog));
}

TEST_F(AnnotationEntityScales, DeletingSelectsTheNeighbourBelowOrAboveTheLastRowAndReachesBothViews)
{
    // Now the first text carries 1:1, 1:2 and 1:5, the second 1:1, 1:4 and 1:5; common to both are
    // 1:1 and 1:5.
    Context(both()).AddScale("1:5");
    CLuDlgAnnEntityScale dialog(both(), database(), nullptr);
    ASSERT_THAT(shown(dialog), ElementsAre("1:1", "1:2", "1:4", "1:5"));

    // 1:2 is row 1. Once it is gone, 1:4 has moved up into row 1 and becomes the selected one.
    chooseRows(dialog, {"1:2"});
    part<QPushButton>(dialog, "pushButton_Delete")->click();
    EXPECT_THAT(shown(dialog), ElementsAre("1:1", "1:4", "1:5"));
    EXPECT_THAT(selected(dialog), ElementsAre("1:4"));

    // 1:5 is the last row, so there is no neighbour below and the selection goes up to 1:4.
    chooseRows(dialog, {"1:5"});
    part<QPushButton>(dialog, "pushButton_Delete")->click();
    EXPECT_THAT(selected(dialog), ElementsAre("1:4"));

    // A common scale deleted in the view of all is gone from the common view too.
    part<QRadioButton>(dialog, "radioButton_Common")->click();
    EXPECT_THAT(shown(dialog), ElementsAre("1:1"));
    EXPECT_FALSE(canDelete(dialog));

    // Nothing reached the objects yet, and Cancel keeps it so.
    pressButton(dialog, QDialogButtonBox::Cancel);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // 1:2 and 1:5 were deleted in the dialog, yet both are still on the objects.
    EXPECT_THAT(scalesOf(first), ElementsAre("1:1", "1:2", "1:5"));
    EXPECT_THAT(scalesOf(second), ElementsAre("1:1", "1:4", "1:5"));
}

TEST_F(AnnotationEntityScales, OkGivesEveryObjectTheAddedScalesBeforeItTakesTheDeletedOnes)
{
    // Handlers must be queued before ShowAddRemoveUI() opens the dialogs. The picker's handler
    // below runs inside the click on Add here, so the line after that click already sees what was
    // picked.
    dialogs.operate<CLuDlgAnnEntityScale>([](CLuDlgAnnEntityScale& dialog) {
        // Deleted, then added again: it stays.
        chooseRows(dialog, {"1:4"});
        part<QPushButton>(dialog, "pushButton_Delete")->click();
        chooseRows(dialog, {"1:2"});
        part<QPushButton>(dialog, "pushButton_Delete")->click();
        EXPECT_THAT(shown(dialog), ElementsAre("1:1"));
        part<QPushButton>(dialog, "pushButton_Add")->click();
        // The list is in text order, not by size of the scale: "1:10" comes before "1:4".
        EXPECT_THAT(shown(dialog), ElementsAre("1:1", "1:10", "1:4"));
        // Added scales count as common, since OK will give them to both texts.
        part<QRadioButton>(dialog, "radioButton_Common")->click();
        EXPECT_THAT(shown(dialog), ElementsAre("1:1", "1:10", "1:4"));
        pressButton(dialog, QDialogButtonBox::Ok);
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << "OK closes the dialog";
    });
    dialogs.operate<CLuDlgAnnEntityScaleList>([](CLuDlgAnnEntityScaleList& picker) {
        // Only what is common at this moment is left out, so the scales that one object carries are offered.
        Names names;
        for (const auto& row : rowsOf(picker))
            names.push_back(row[0]);
        // 1:1 is common and so left out. 1:2 and 1:4 were deleted in the dialog a moment ago and
        // are offered again.
        EXPECT_THAT(names, Not(Contains("1:1")));
        EXPECT_THAT(names, IsSupersetOf({"1:2", "1:4", "1:10"}));
        pick(picker, {"1:4", "1:10"});
    });
    // The plain line among the objects is not annotative; it neither stops the dialog from opening
    // nor turns the result to false.
    EXPECT_TRUE(Context(OdDbObjectIdArray{drawing.addLine({0, 0}, {1, 1}), first, second}).ShowAddRemoveUI());

    // The first text had 1:1 and 1:2, gains 1:10 and 1:4 and loses 1:2. The second had 1:1 and
    // 1:4, gains 1:10 and keeps 1:4, because adding it again cancelled its deletion.
    EXPECT_THAT(scalesOf(first), ElementsAre("1:1", "1:10", "1:4"));
    EXPECT_THAT(scalesOf(second), ElementsAre("1:1", "1:10", "1:4"));
}

TEST_F(AnnotationEntityScales, AScaleSomeObjectsCarryStaysOnExactlyThoseWhenLeftAlone)
{
    dialogs.operate<CLuDlgAnnEntityScale>([](CLuDlgAnnEntityScale& dialog) {
        // The last listed scale of one object is deleted; the object keeps it all the same.
        chooseRows(dialog, {"1:1"});
        part<QPushButton>(dialog, "pushButton_Delete")->click();
        pressButton(dialog, QDialogButtonBox::Ok);
    });
    // Leaves the second text with 1:1 alone, the scale that the handler deletes. The first has 1:2
    // besides and can lose 1:1; the second would have none left, so it keeps 1:1. 1:2 was not
    // touched and does not spread to the second text.
    Context(second).RemoveScale("1:4", true);
    EXPECT_TRUE(Context(both()).ShowAddRemoveUI());
    EXPECT_THAT(scalesOf(first), ElementsAre("1:2"));
    EXPECT_THAT(scalesOf(second), ElementsAre("1:1"));

    // With no annotative object at all the call returns false, and no handler is queued for a
    // dialog.
    EXPECT_FALSE(Context(drawing.addLine({0, 0}, {1, 1})).ShowAddRemoveUI());
}

TEST_F(AnnotationEntityScales, ThePickerShowsUnitsInSixDigitsSortedByNameDescending)
{
    CLuScaleList list(database(), false, false);
    // The values lie around the limits of six significant digits: 1/3 is rounded to 0.333333,
    // 100000 still fits in full, 1000000 has seven digits and turns into 1e+06, and 0.00001 is
    // small enough for 1e-05.
    for (const auto& [name, paper, drawn] :
         {std::tuple{"Third", 1.0 / 3, 1.0}, {"Huge", 1.0, 1000000.0}, {"Tiny", 0.00001, 1.0}, {"Half", 0.5, 100000.0}})
        ASSERT_TRUE(list.AddScale(database(), {name, paper, drawn, false, {}})) << name;

    // The first argument names the scales to leave out, which the loop over the rows checks for
    // 1:1.
    CLuDlgAnnEntityScaleList picker({"1:1"}, database(), nullptr);
    EXPECT_EQ(picker.windowTitle(), "Scale List");
    EXPECT_EQ(picker.GetHelpId(), 4301);
    const auto rows = rowsOf(picker);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_THAT(rows, Contains(std::array<std::string, 3>{"Third", "0.333333", "1"}));
    EXPECT_THAT(rows, Contains(std::array<std::string, 3>{"Huge", "1", "1e+06"}));
    EXPECT_THAT(rows, Contains(std::array<std::string, 3>{"Tiny", "1e-05", "1"}));
    EXPECT_THAT(rows, Contains(std::array<std::string, 3>{"Half", "0.5", "100000"}));
    for (const auto& row : rows)
        EXPECT_NE(row[0], "1:1");

    // The order is that of the locale, turned round: a row goes before another when its name
    // compares greater. Equal names give false, as is_sorted needs.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return QString::fromStdString(a[0]).localeAwareCompare(QString::fromStdString(b[0])) > 0;
    }));
    // A scale is picked here, not renamed or changed.
    const QTableWidget& table = *part<QTableWidget>(picker, "tableWidget_Scales");
    // Comparing the whole flag set also rules out editing, checking and dragging.
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(table.item(0, column)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled) << column;

    // exec() blocks in its own event loop, so the handler that picks and presses OK has to be
    // queued first. The picked names are read from the dialog after it has closed.
    dialogs.operate<CLuDlgAnnEntityScaleList>([](CLuDlgAnnEntityScaleList& shown) { pick(shown, {"Third"}); });
    EXPECT_EQ(picker.exec(), QDialog::Accepted);
    EXPECT_THAT(texts(picker.m_pickedScales), ElementsAre("Third"));
}

} // namespace
