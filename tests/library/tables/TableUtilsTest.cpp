/*
 * Exercises the static helpers of CLuTableUtils, which turn typed, pasted or picked input into
 * cells of a drawing table and read them back. The cell tests share one path: a small table is
 * built on the fixture's database, a helper is called, and both its answer and the table's state
 * are checked. Text becomes a typed value in getCellDatatypeFromString, dataTypeCast carries a
 * value from one type to another, and setDatatype applies such a change to the cells of a table.
 * Where a helper may open a message box, a DialogAnswers object has to exist and hold the answer
 * before the call. Output variables often start with a marker value or keep an earlier answer, so
 * that an output left alone can be told from one that was written.
 */
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/views/LuView.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/values/OdResBuf.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/TestTable.h"
#include "tables/LuTableEditTracker.h"
#include "tables/LuTableUtils.h"

#include <QAbstractButton>
#include <QLocale>
#include <QMimeData>
#include <QTest>

#include <gmock/gmock.h>

#include <numbers>

namespace {

using testing::ElementsAre;
using Utils = CLuTableUtils;

/// Typed values are read under one locale, whatever the machine's.
class TableUtils : public DocumentTest {
protected:
    // The C locale takes a point as the decimal sign and English month names, which texts such as
    // "12.50" and "31-Dec-20" below depend on.
    TableUtils() { QLocale::setDefault(QLocale::c()); }
    // The default locale belongs to the whole process, so it is put back here. Otherwise later
    // tests in the same program would run under the C locale.
    ~TableUtils() override { QLocale::setDefault(QLocale::system()); }

    // Tests that need an object id, or a table that is part of the drawing, pass the result to
    // drawing.add themselves.
    OdDbTablePtr table(int rows, int columns)
    {
        return Figures::table(database(), rows, columns, Figures::CellSize{10, 2});
    }

    // The type comes back as a return value and the value through an output parameter. The two are
    // kept together here so that one expression can check either.
    struct Read {
        Utils::CellDataType type;
        OdValue value;
    };
    // The format argument is the one the cell has before anything is typed. The format that
    // reading settles on has to be taken from the returned value with getFormat.
    static Read typed(const char* text, Utils::CellDataType cell = Utils::kGeneral, const char* format = "",
                      bool locked = false)
    {
        Read read{Utils::kNoDataType, {}};
        read.type = Utils::getCellDatatypeFromString(locked, {}, cell, format, QString::fromUtf8(text), read.value);
        return read;
    }
};

// Two argument orders meet here. mergeCells takes first row, last row, first column, last column,
// while a cell range is written as top row, left column, bottom row, right column.
TEST_F(TableUtils, ListsEachSelectedCellOnceAndAMergedBlockAsItsTopLeftCell)
{
    const OdDbTablePtr cells = table(4, 4);
    cells->mergeCells(0, 1, 0, 1);
    // This block covers columns 2 and 3 of row 2. The range {2, 1, 2, 3} below therefore gives the
    // single cell at column 1 and then the block once, as {2, 2, 2, 2}.
    cells->mergeCells(2, 2, 2, 3);
    const auto listed = [&](CLuCellRange range) {
        QVector<CLuCellRange> found;
        Utils::GetSelectedCells(cells, range, found);
        return std::vector<CLuCellRange>(found.begin(), found.end());
    };
    EXPECT_THAT(listed({0, 0, 1, 1}), ElementsAre(CLuCellRange{0, 0, 0, 0}));
    EXPECT_THAT(listed({2, 1, 2, 3}), ElementsAre(CLuCellRange{2, 1, 2, 1}, CLuCellRange{2, 2, 2, 2}));
    // The cell at (1, 1) is hidden inside the first block, so the answer is the block's top left
    // cell, although that cell lies outside the range asked for.
    EXPECT_THAT(listed({1, 1, 1, 1}), ElementsAre(CLuCellRange{0, 0, 0, 0}));
    EXPECT_TRUE(listed({-1, -1, -1, -1}).empty());
    // A range whose bottom row is above its top row lists nothing. The two ends are not swapped.
    EXPECT_TRUE(listed({2, 0, 1, 0}).empty());
    // A range that a shrunk table no longer holds lists only the cells that are left.
    EXPECT_THAT(listed({3, 3, 9, 9}), ElementsAre(CLuCellRange{3, 3, 3, 3}));
}

// The table is turned by 30 degrees, so the edges of its cells are not parallel to the axes, and a
// cell cannot be found by comparing x and y with its extents. The lookup goes by object id and has
// to work although the table's layer is locked.
TEST_F(TableUtils, FindsTheCellUnderAPointInATurnedTableOnALockedLayer)
{
    const OdDbTablePtr made = table(2, 2);
    made->setPosition(OdGePoint3d(10, 10, 0));
    made->setRotation(std::numbers::pi / 6);
    made->setLayer(drawing.addLayer("Locked"));
    OdDbObjectId id = drawing.add(made);
    // The lock comes last, after the table has been placed, turned, put on the layer and added, so
    // the setup has no writing left to do on a table of a locked layer.
    made->layerId().openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);

    OdGePoint3dArray corners;
    made->getCellExtents(1, 1, false, corners);
    // Corners 0 and 3 are the upper left and lower right of the cell. They stay opposite each
    // other however the table is turned, so half way between them is the middle.
    const OdGePoint3d middle = corners[0] + (corners[3] - corners[0]) / 2;
    // Starting at -1 makes a lookup that writes nothing fail the first check.
    int row = -1;
    int column = -1;
    Utils::getCellIndexFromPoint(id, middle, row, column);
    EXPECT_EQ(std::pair(row, column), std::pair(1, 1));

    // On the line between the two rows, the first row answers; outside, nothing changes.
    made->getCellExtents(0, 0, false, corners);
    // Corners 2 and 3 are the ends of the cell's lower edge. Their midpoint lies on the line
    // between cell (0, 0) and cell (1, 0).
    Utils::getCellIndexFromPoint(id, corners[2] + (corners[3] - corners[2]) / 2, row, column);
    EXPECT_EQ(std::pair(row, column), std::pair(0, 0));
    // Row and column still hold (0, 0) from the lookup before, and that pair has to survive a
    // point outside the table.
    Utils::getCellIndexFromPoint(id, OdGePoint3d(-100, -100, 0), row, column);
    EXPECT_EQ(std::pair(row, column), std::pair(0, 0));
    // The table's own outline counts as inside: its far corner is in its last cell, its first in its first.
    made->getCellExtents(1, 1, false, corners);
    Utils::getCellIndexFromPoint(id, corners[3], row, column);
    EXPECT_EQ(std::pair(row, column), std::pair(1, 1));
    made->getCellExtents(0, 0, false, corners);
    Utils::getCellIndexFromPoint(id, corners[0], row, column);
    EXPECT_EQ(std::pair(row, column), std::pair(0, 0));
}

// Walked in array order, these corners would draw a bow tie that crosses itself at (5, 5), with
// filled parts above and below the crossing. The point (2.5, 5) would then be outside. It counts
// as inside because the outline is taken round the rectangle instead.
TEST_F(TableUtils, TellsWhetherAPointLiesInACellAsTheViewShowsIt)
{
    zoomTo({0, 0}, {20, 20});
    CLuView* const view = document->GetActiveView();
    ASSERT_TRUE(view);
    // Upper left, upper right, lower left, lower right, as a cell gives them.
    const OdGePoint3d corners[] = {{2, 8, 0}, {8, 8, 0}, {2, 2, 0}, {8, 2, 0}};
    EXPECT_TRUE(Utils::pointInRect(OdGePoint3d(5, 5, 0), corners, view));
    EXPECT_TRUE(Utils::pointInRect(OdGePoint3d(7.9, 2.1, 0), corners, view));
    // Taken in their order the corners would cross; the outline goes round them.
    EXPECT_TRUE(Utils::pointInRect(OdGePoint3d(2.5, 5, 0), corners, view));
    EXPECT_FALSE(Utils::pointInRect(OdGePoint3d(9, 5, 0), corners, view));
    // The point is the middle of the cell, so the missing view alone makes the answer false.
    EXPECT_FALSE(Utils::pointInRect(OdGePoint3d(5, 5, 0), corners, nullptr));
}

TEST_F(TableUtils, RemovesOnlyTheEditorsExtendedData)
{
    const OdDbTablePtr made = table(1, 1);
    // In extended data an application name opens a section, and what follows belongs to it until
    // the next name. The table thus carries two sections, of which one has to go and the other has
    // to stay.
    made->setXData(OdResBufBuilder()
                       .add(OdResBuf::kDxfRegAppName, "LU_TABLE_EDITOR")
                       .add(1000, "cells")
                       .add(OdResBuf::kDxfRegAppName, "OTHER")
                       .add(1000, "kept")
                       .first());
    OdDbObjectId id = drawing.add(made);
    Utils::removeXdata(id);
    EXPECT_FALSE(id.openAs<OdDbTable>()->xData("LU_TABLE_EDITOR"));
    EXPECT_TRUE(id.openAs<OdDbTable>()->xData("OTHER"));
    // An object that is no table keeps what it has.
    OdDbObjectId layer = database()->getLayerZeroId();
    // The layer gets the same application name that was removed from the table, so the kind of
    // object is what makes the difference to removeXdata.
    layer.openObject(OdDb::kForWrite)
        ->setXData(OdResBufBuilder().add(OdResBuf::kDxfRegAppName, "LU_TABLE_EDITOR").add(1000, "kept").first());
    Utils::removeXdata(layer);
    EXPECT_TRUE(layer.openObject()->xData("LU_TABLE_EDITOR"));
}

// The way from a cell type to a pair of data and unit type and back returns the same type for the
// whole range from kAngle to kWholeNumber. The other direction is looser, since several pairs can
// lead to one type or to none.
TEST_F(TableUtils, MapsCellDataTypesToThePairsOfTheSdkAndBack)
{
    // The loop relies on the enumerators between these two having consecutive values. A new type
    // placed outside this range is not covered.
    for (int type = Utils::kAngle; type <= Utils::kWholeNumber; ++type) {
        OdValue::DataType data{};
        OdValue::UnitType unit{};
        Utils::getDataAndUnitTypeFrom(Utils::CellDataType(type), data, unit);
        EXPECT_EQ(Utils::getCellDataTypeFrom(data, unit), type);
    }
    // A whole number with a currency unit is still a whole number, so going from this pair to a
    // type and back would not restore the unit.
    EXPECT_EQ(Utils::getCellDataTypeFrom(OdValue::kLong, OdValue::kCurrency), Utils::kWholeNumber);
    EXPECT_EQ(Utils::getCellDataTypeFrom(OdValue::kPoint, OdValue::kUnitless), Utils::kNoDataType);
    EXPECT_EQ(Utils::getCellDataTypeFrom(OdValue::kDouble, OdValue::kDistance), Utils::kNoDataType);
    // The outputs start as string and angle, so the check below passes only if both are
    // overwritten for a type that has no pair.
    OdValue::DataType data = OdValue::kString;
    OdValue::UnitType unit = OdValue::kAngle;
    Utils::getDataAndUnitTypeFrom(Utils::CellDataType(9), data, unit);
    EXPECT_EQ(std::pair(data, unit), std::pair(OdValue::kUnknown, OdValue::kUnitless));
}

// The type of a typed text comes mostly from its own shape, less from its cell. "12" in a currency
// cell becomes a whole number, and "45r" in a general cell becomes an angle, while "4r5" stays
// text. A formula such as "=A1+B2" is plain text at this stage. "2+3" is kept as text too, but
// "1-1/2" has the form of a mixed fraction and is read as a number with the fraction format.
TEST_F(TableUtils, ReadsTypedTextAsTheValueItLooksLike)
{
    // In a row, cell is the type the cell has before typing, read is the type the text is taken
    // for, and format is the one left on the value. A sign typed before or after the number
    // settles its place in the format: "12%" gives "%ps[,%]" and "%12" gives "%ps[%,]".
    const struct {
        const char* text;
        Utils::CellDataType cell;
        Utils::CellDataType read;
        const char* format;
    } cases[] = {
        {"12%", Utils::kGeneral, Utils::kPercentage, "%lu2%pr2%ps[,%]"},
        {"%12", Utils::kGeneral, Utils::kPercentage, "%lu2%pr2%ps[%,]"},
        {"1,2,3", Utils::kGeneral, Utils::kPoint, "%lu6"},
        {"2020-12-31 10:30", Utils::kGeneral, Utils::kDate, "yyyy-MM-dd"},
        {"12/31/2020", Utils::kGeneral, Utils::kDate, "M/d/yyyy"},
        {"$12.50", Utils::kGeneral, Utils::kCurrency, "%lu2%pr2%ps[$,]"},
        {"R12.50", Utils::kGeneral, Utils::kCurrency, "%lu2%pr2%ps[R,]"},
        {"45r", Utils::kGeneral, Utils::kAngle, "%au5"},
        {"45.5r", Utils::kGeneral, Utils::kAngle, "%au5"},
        {"45.5d", Utils::kAngle, Utils::kAngle, "%au5"},
        {"4r5", Utils::kGeneral, Utils::kText, ""},
        {"N", Utils::kGeneral, Utils::kText, ""},
        {"n", Utils::kGeneral, Utils::kText, ""},
        {"e", Utils::kGeneral, Utils::kText, ""},
        {"1e5", Utils::kGeneral, Utils::kWholeNumber, ""},
        {"12.5e", Utils::kGeneral, Utils::kText, ""},
        {"12", Utils::kCurrency, Utils::kWholeNumber, ""},
        {"1.5", Utils::kGeneral, Utils::kDecimalNumber, "%lu6"},
        {"1/2", Utils::kGeneral, Utils::kDecimalNumber, "%lu5"},
        {"3#4", Utils::kGeneral, Utils::kDecimalNumber, "%lu5"},
        {"3^4", Utils::kGeneral, Utils::kDecimalNumber, "%lu5"},
        {"=A1+B2", Utils::kWholeNumber, Utils::kText, ""},
        {"anything", Utils::kText, Utils::kText, "%tc1"},
        {"$abc", Utils::kGeneral, Utils::kText, ""},
        {"{\\C1;1.5}", Utils::kGeneral, Utils::kDecimalNumber, "%lu6%tf[{\\C1;]"},
        // A code or a name that looks like a calculation is kept as typed, not worked out.
        {"12-2020", Utils::kGeneral, Utils::kText, ""},
        {"2+3", Utils::kWholeNumber, Utils::kText, ""},
        {"2*3", Utils::kDecimalNumber, Utils::kText, ""},
        {"10-5", Utils::kAngle, Utils::kText, ""},
        {"1-2,3", Utils::kGeneral, Utils::kText, ""},
        {"1-1/2", Utils::kGeneral, Utils::kDecimalNumber, "%lu5"},
    };
    for (const auto& [text, cell, read, format] : cases) {
        SCOPED_TRACE(text);
        OdValue value;
        // A text cell is given the format "%tc1" and the others an empty one. The "%tc1" expected
        // for "anything" is therefore the cell's own format coming back, not one that reading has
        // chosen.
        EXPECT_EQ(Utils::getCellDatatypeFromString(false, {}, cell, cell == Utils::kText ? "%tc1" : "", text, value),
                  read);
        EXPECT_EQ(value.getFormat(), format);
    }
    double number = 0;
    EXPECT_TRUE(typed("12%").value.get(number));
    // A percentage is held as the number that was typed, 12 and not 0.12. The sign lives in the
    // format.
    EXPECT_DOUBLE_EQ(number, 12);
    EXPECT_TRUE(typed("%12").value.get(number));
    EXPECT_DOUBLE_EQ(number, 12);
    EXPECT_TRUE(typed("$12.50").value.get(number));
    EXPECT_DOUBLE_EQ(number, 12.5);
    // An angle cell reads in the unit of its format, radians here, and in the drawing's degrees for "%au5".
    EXPECT_TRUE(typed("1", Utils::kAngle, "%au3").value.get(number));
    EXPECT_DOUBLE_EQ(number, 1);
    EXPECT_TRUE(typed("90", Utils::kAngle, "%au5").value.get(number));
    // Angles are held in radians, so 90 typed in degrees comes back as pi / 2, about 1.5708.
    EXPECT_DOUBLE_EQ(number, std::numbers::pi / 2);
    // A format without a unit, or with the key and no number, reads in the drawing's unit too.
    for (const char* format : {"%pr2", "%au%pr2"}) {
        EXPECT_TRUE(typed("90", Utils::kAngle, format).value.get(number));
        EXPECT_DOUBLE_EQ(number, std::numbers::pi / 2) << format;
    }
    // A fraction may be written with "#" or "^" in place of the slash.
    EXPECT_TRUE(typed("3#4").value.get(number));
    EXPECT_DOUBLE_EQ(number, 0.75);
    EXPECT_TRUE(typed("3^4").value.get(number));
    EXPECT_DOUBLE_EQ(number, 0.75);
    std::int32_t whole = 0;
    EXPECT_TRUE(typed("1e5").value.get(whole));
    // Scientific notation counts as a whole number here: "1e5" is held as the 32-bit integer
    // 100000.
    EXPECT_EQ(whole, 100000);
    OdGePoint3d point;
    EXPECT_TRUE(typed("1,2,3").value.get(point));
    EXPECT_EQ(point, OdGePoint3d(1, 2, 3));
}

// A format is kept when it suits the kind of value that was typed. Numbers and points share their
// formats: "1,2,3" typed into a decimal cell keeps "%lu2%pr3", but in a general cell with that
// same format it gets the default "%lu6".
TEST_F(TableUtils, ANumberOrPointKeepsTheFormatOfANumberOrPointCellOnly)
{
    EXPECT_EQ(typed("1,2,3", Utils::kDecimalNumber, "%lu2%pr3").value.getFormat(), "%lu2%pr3");
    EXPECT_EQ(typed("1,2,3", Utils::kGeneral, "%lu2%pr3").value.getFormat(), "%lu6");
    EXPECT_EQ(typed("1.5", Utils::kPoint, "%lu2%pr1").value.getFormat(), "%lu2%pr1");
    EXPECT_EQ(typed("1.5", Utils::kGeneral, "%lu2%pr1").value.getFormat(), "%lu6");
    EXPECT_EQ(typed("2020-12-31", Utils::kDate, "dd.MM.yyyy").value.getFormat(), "dd.MM.yyyy");
    EXPECT_EQ(typed("45d", Utils::kAngle, "%au0%pr2").value.getFormat(), "%au0%pr2");
    EXPECT_EQ(typed("12%", Utils::kPercentage, "%lu2%pr1%ps[,%]").value.getFormat(), "%lu2%pr1%ps[,%]");
    // The cell's format has no percent sign in it, so it cannot show what was typed. The default
    // percentage format replaces it whole, and the precision goes from "%pr1" to "%pr2".
    EXPECT_EQ(typed("12%", Utils::kPercentage, "%lu2%pr1").value.getFormat(), "%lu2%pr2%ps[,%]");
    // Only the text formatting of the cell's format goes over to a number of another kind.
    EXPECT_EQ(typed("1.5", Utils::kGeneral, "%tf[{\\C1;]%pr3").value.getFormat(), "%lu6%tf[{\\C1;]");
    EXPECT_EQ(typed("1.5", Utils::kGeneral, "%pr3%tf[{\\C1;]%ps[,x]").value.getFormat(), "%lu6%tf[{\\C1;]");
}

// With the format locked, typed text may not turn the cell into another specific type. It is read
// as the cell's own type if it fits. Otherwise it is held as a string, and the type falls back to
// general.
TEST_F(TableUtils, ALockedFormatKeepsTheCellsTypeOrFallsBackToTextOrGeneral)
{
    // "1.5" is not a date, so the locked date cell answers general, and the value is the typed
    // string rather than the number 1.5.
    const Read date = typed("1.5", Utils::kDate, "yyyy-MM-dd", true);
    EXPECT_EQ(date.type, Utils::kGeneral);
    OdString text;
    EXPECT_TRUE(date.value.get(text));
    EXPECT_EQ(text, "1.5");
    EXPECT_EQ(typed("1.5", Utils::kText, "", true).type, Utils::kText);
    // "2.5" fits a decimal cell, so both the type and the cell's own format survive the lock.
    const Read kept = typed("2.5", Utils::kDecimalNumber, "%lu2%pr3", true);
    EXPECT_EQ(kept.type, Utils::kDecimalNumber);
    EXPECT_EQ(kept.value.getFormat(), "%lu2%pr3");
}

// The same output variables go through all the calls, so each call has to replace what the one
// before it left there.
TEST_F(TableUtils, ReadsACellsContentOrItsStylesTypeWhereItHasNone)
{
    const OdDbTablePtr cells = table(3, 1);
    // Row 2 counted from zero is row 3 in a formula. The "=A3*2" set further down reads this 2.5
    // and shows "5.0000".
    cells->setValue(2, 0, 0, OdValue(2.5));
    CLuString text;
    OdValue value;
    CLuString format;
    Utils::CellDataType type = Utils::kNoDataType;
    // It starts as true so that the false expected for a plain value has to be written by the
    // call.
    bool hasField = true;
    // The cell has a single content, yet 7 is passed where the other calls pass 0. The answer is
    // still that of the content, 2.5 as a decimal number.
    Utils::getTextCellInfo(cells, 2, 0, 7, text, value, format, type, hasField);
    EXPECT_EQ(type, Utils::kDecimalNumber);
    EXPECT_EQ(text, "2.5000");
    EXPECT_FALSE(hasField);
    Utils::getTextCellInfo(cells, 1, 0, 0, text, value, format, type, hasField);
    EXPECT_EQ(type, Utils::kGeneral);
    // The value still held 2.5 from the call before, so an empty cell has to reset it and not
    // merely leave it alone.
    EXPECT_FALSE(value.isValid());
    EXPECT_TRUE(text.isEmpty());
    ASSERT_TRUE(cells->setFormula(0, 0, 0, "=A3*2"));
    Utils::getTextCellInfo(cells, 0, 0, 0, text, value, format, type, hasField);
    EXPECT_TRUE(hasField);
    EXPECT_EQ(text, "5.0000");

    // Without a table every answer is still written, and empty.
    Utils::getTextCellInfo(OdDbTablePtr(), 0, 0, 0, text, value, format, type, hasField);
    // The call before left "5.0000" in the text and true in hasField, so these checks show that
    // both are cleared when there is no table.
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(value.isValid());
    EXPECT_TRUE(format.isEmpty());
    EXPECT_FALSE(hasField);

    // An empty cell of a data row takes the type and format that the table's style gives its data rows.
    const OdDbTableStylePtr decimals = OdDbTableStyle::createObject();
    decimals->setDatabaseDefaults(database());
    // The cell style is taken as a copy. Changing it has no effect on the table style until
    // setCellStyle hands it back.
    OdDbTableStyle::CellStyle data = decimals->cellStyle(OdDb::kDataRow);
    data.dataType = OdValue::kDouble;
    data.format = "%lu2%pr3";
    decimals->setCellStyle(OdDb::kDataRow, data);
    const OdDbTablePtr styled = table(3, 1);
    // The style is put into the dictionary first, because the table refers to its style by the
    // object id that setAt returns.
    styled->setTableStyle(database()
                              ->getDictionaryId("ACAD_TABLESTYLE", true)
                              .openAs<OdDbDictionary>(OdDb::kForWrite)
                              ->setAt("Decimals", decimals));
    // The type and format were given to data rows alone, so the check below means something only
    // if row 2 is one.
    ASSERT_EQ(styled->rowType(2), OdDb::kDataRow);
    Utils::getTextCellInfo(styled, 2, 0, 0, text, value, format, type, hasField);
    EXPECT_EQ(type, Utils::kDecimalNumber);
    EXPECT_EQ(format, "%lu2%pr3");
}

// The result tells the caller how to go on. kNormal lets the cell take the new type, kNone stands
// for updating the value instead, and kCancel gives the edit up.
TEST_F(TableUtils, AsksWhetherTextOfAnotherTypeChangesTheCellsTypeOnlyWhereThereIsAChoice)
{
    // These three calls are answered without a box: the first because of its first argument, the
    // second because a general cell takes any type, the third because the type does not change.
    EXPECT_EQ(Utils::promptCellContentChanged(true, Utils::kDecimalNumber, false, Utils::kDate), LuResult::kNormal);
    EXPECT_EQ(Utils::promptCellContentChanged(false, Utils::kGeneral, false, Utils::kDate), LuResult::kNormal);
    EXPECT_EQ(Utils::promptCellContentChanged(false, Utils::kDecimalNumber, false, Utils::kDecimalNumber),
              LuResult::kNormal);

    DialogAnswers dialogs;
    // Sets up what will happen in the next message box and has to be called before the prompt. An
    // empty label stands for pressing Return.
    const auto pressing = [&](const QString& label) {
        // The label is captured by value because the function runs when the box opens, after
        // pressing has returned and its reference parameter has ended.
        dialogs.operate<QMessageBox>([label](QMessageBox& box) {
            EXPECT_EQ(box.text(),
                      "The specified value is not a valid data type. \nSelect one of the following option:");
            QStringList labels;
            for (QAbstractButton* button : box.buttons())
                labels << button->text();
            // The ampersands are part of the button text, since they mark the shortcut letter. The
            // labels passed to pressing have to include them, or no button matches and the box
            // stays open.
            EXPECT_THAT(labels, testing::UnorderedElementsAre("Update the &data type", "Update the &value", "Cancel"));
            // Return takes the first choice; the others are there to be clicked.
            if (label.isEmpty()) {
                QTest::keyClick(&box, Qt::Key_Return);
                return;
            }
            for (QAbstractButton* button : box.buttons()) {
                if (button->text() == label)
                    button->click();
            }
        });
    };
    pressing("Update the &data type");
    EXPECT_EQ(Utils::promptCellContentChanged(false, Utils::kDecimalNumber, false, Utils::kDate), LuResult::kNormal);
    pressing("Update the &value");
    EXPECT_EQ(Utils::promptCellContentChanged(false, Utils::kDecimalNumber, false, Utils::kDate), LuResult::kNone);
    pressing("Cancel");
    EXPECT_EQ(Utils::promptCellContentChanged(false, Utils::kDecimalNumber, false, Utils::kDate), LuResult::kCancel);
    // Return gives the same result as a click on "Update the &data type", which shows that this
    // button is the default.
    pressing("");
    EXPECT_EQ(Utils::promptCellContentChanged(false, Utils::kDecimalNumber, false, Utils::kDate), LuResult::kNormal);
}

// A cast mostly goes through the text of the value, so the result depends on how the value is
// shown and on what that text can be read as. The format of the result is settled in the same
// step: it is kept between numbers and points, and replaced where the new type needs its own sign.
TEST_F(TableUtils, CastsAValueToAnotherTypeThroughItsText)
{
    const auto cast = [](Utils::CellDataType from, const OdValue& value, Utils::CellDataType to) {
        // The marker string shows whether a cast wrote its result at all. Three outcomes can be
        // told apart: a new value, an invalid value, and the marker left in place.
        OdValue result(OdString("untouched"));
        // The cast has a statement of its own so that result is filled before the pair copies it.
        // As arguments of one call the two could be evaluated in either order.
        const bool done = Utils::dataTypeCast(from, value, to, result);
        return std::pair(done, result);
    };
    const auto [toText, text] = cast(Utils::kDecimalNumber, OdValue(12.5), Utils::kText);
    ASSERT_TRUE(toText);
    OdString written;
    ASSERT_TRUE(text.get(written));
    EXPECT_EQ(written, "12.5000");
    // The text "12.5000" made above goes back in. The number returns as 12.5, but with the default
    // "%lu6", since the text carries no format.
    const auto [back, number] = cast(Utils::kText, text, Utils::kDecimalNumber);
    ASSERT_TRUE(back);
    double real = 0;
    EXPECT_TRUE(number.get(real));
    EXPECT_DOUBLE_EQ(real, 12.5);
    EXPECT_EQ(number.getFormat(), "%lu6");

    // Going from general to text drops the grouping braces, so "{abc}" becomes "abc".
    EXPECT_EQ(cast(Utils::kGeneral, OdValue(OdString("{abc}")), Utils::kText).second, OdValue(OdString("abc")));
    // From text to general nothing is written, and the marker stays. A caller has to keep using
    // its source value in this case.
    EXPECT_EQ(cast(Utils::kText, OdValue(OdString("abc")), Utils::kGeneral).second, OdValue(OdString("untouched")));

    const OdValue day(OdDbDate(QDateTime(QDate(2020, 12, 31), QTime())));
    std::int32_t whole = 0;
    EXPECT_TRUE(cast(Utils::kDate, day, Utils::kDecimalNumber).second.get(real));
    // As a number, a date is its Julian day. The 31st of December 2020 is day 2459215.
    EXPECT_DOUBLE_EQ(real, 2459215);
    EXPECT_TRUE(cast(Utils::kDate, day, Utils::kText).second.get(written));
    EXPECT_EQ(written, "31-Dec-20");

    OdValue price(12.5, OdValue::kCurrency);
    price.setFormat("%lu2%pr2%ps[$,]");
    // The currency sign is dropped, but the two decimals of "%pr2" stay, so 12.5 becomes "12.50"
    // and not "$12.50".
    EXPECT_EQ(cast(Utils::kCurrency, price, Utils::kText).second, OdValue(OdString("12.50")));

    OdValue point(OdGePoint3d(1.5, 2, 3));
    // A point is written in parentheses, with no blank after the commas. GetTextStringFromValue,
    // tested further down, writes it without parentheses and with blanks.
    EXPECT_EQ(cast(Utils::kPoint, point, Utils::kText).second, OdValue(OdString("(1.5000,2.0000,3.0000)")));
    EXPECT_EQ(cast(Utils::kPoint, point, Utils::kPercentage).second.getFormat(), "%lu2%pr2%ps[,%]");
    point.setFormat("%lu2%pr1");
    // A point turned into a number gives its x coordinate, here 1.5, and its format goes with it.
    const OdValue x = cast(Utils::kPoint, point, Utils::kDecimalNumber).second;
    EXPECT_TRUE(x.get(real));
    EXPECT_DOUBLE_EQ(real, 1.5);
    EXPECT_EQ(x.getFormat(), "%lu2%pr1");
    OdValue decimal(4.0);
    decimal.setFormat("%lu2%pr3%tf[{\\C1;]");
    // The reverse step puts the number on the x axis: 4 becomes (4, 0, 0). The whole format comes
    // along, the "%tf" part included.
    const OdValue onX = cast(Utils::kDecimalNumber, decimal, Utils::kPoint).second;
    OdGePoint3d read;
    EXPECT_TRUE(onX.get(read));
    EXPECT_EQ(read, OdGePoint3d(4, 0, 0));
    EXPECT_EQ(onX.getFormat(), "%lu2%pr3%tf[{\\C1;]");
    const OdValue share = cast(Utils::kDecimalNumber, decimal, Utils::kPercentage).second;
    // The precision "%pr3" gives way to the percentage default, while the text formatting in "%tf"
    // is carried over and placed at the end.
    EXPECT_EQ(share.getFormat(), "%lu2%pr2%ps[,%]%tf[{\\C1;]");

    EXPECT_TRUE(cast(Utils::kText, OdValue(OdString("45d")), Utils::kAngle).first);
    // Plain degrees are accepted, but degrees followed by minutes are not, so "45d30'" makes the
    // cast fail.
    EXPECT_FALSE(cast(Utils::kText, OdValue(OdString("45d30'")), Utils::kAngle).first);
    const auto [date, empty] = cast(Utils::kText, OdValue(OdString("no date")), Utils::kDate);
    EXPECT_FALSE(date);
    // A failed cast leaves an invalid value and not the marker, so the old result must not be
    // relied on after false.
    EXPECT_FALSE(empty.isValid());
    EXPECT_TRUE(cast(Utils::kDecimalNumber, OdValue(2.6), Utils::kWholeNumber).second.get(whole));
    // Reals are rounded and not cut off: 2.6 becomes 3.
    EXPECT_EQ(whole, 3);
    // Reals that no whole number cell can hold, as a damaged file may bring them.
    EXPECT_TRUE(cast(Utils::kDecimalNumber, OdValue(1e12), Utils::kWholeNumber).second.get(whole));
    EXPECT_EQ(whole, std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(cast(Utils::kDecimalNumber, OdValue(std::nan("")), Utils::kWholeNumber).second.get(whole));
    // NaN has no nearest integer and becomes 0, while 1e12 above stops at the largest 32-bit
    // value, 2147483647.
    EXPECT_EQ(whole, 0);
}

// The type passed in can disagree with what the value really holds. The value then counts, so
// nothing is lost by trusting the wrong type.
TEST_F(TableUtils, AValueThatIsNotWhatItsCellSaysIsCastFromItsOwnText)
{
    // A general cell that holds a number, and a distance, whose type pair no cell data type has.
    OdString written;
    OdValue result;
    ASSERT_TRUE(Utils::dataTypeCast(Utils::kGeneral, OdValue(std::int32_t(12)), Utils::kText, result));
    EXPECT_TRUE(result.get(written));
    EXPECT_EQ(written, "12");
    // The result still holds "12" from the cast before, so the "2.5000" expected below has to come
    // from this one.
    ASSERT_TRUE(Utils::dataTypeCast(Utils::kNoDataType, OdValue(2.5, OdValue::kDistance), Utils::kGeneral, result));
    EXPECT_TRUE(result.get(written));
    EXPECT_EQ(written, "2.5000");
    // Cells that hold a real, a word, or a flat point where their type names something else.
    const std::pair<Utils::CellDataType, OdValue> held[] = {{Utils::kWholeNumber, OdValue(2.5)},
                                                            {Utils::kPoint, OdValue(2.5)},
                                                            {Utils::kDate, OdValue(OdString("2.5000"))}};
    for (const auto& [type, value] : held) {
        ASSERT_TRUE(Utils::dataTypeCast(type, value, Utils::kText, result)) << type;
        EXPECT_TRUE(result.get(written));
        // The 2.5 under the whole number type is shown with its decimals. It is not rounded first
        // to suit the type that the cell claims.
        EXPECT_EQ(written, "2.5000") << type;
    }
    double number = 0;
    // The date cell holds the word "2.5", so the number comes from reading that word and not from
    // a Julian day.
    ASSERT_TRUE(Utils::dataTypeCast(Utils::kDate, OdValue(OdString("2.5")), Utils::kDecimalNumber, result));
    EXPECT_TRUE(result.get(number));
    EXPECT_DOUBLE_EQ(number, 2.5);
    ASSERT_TRUE(Utils::dataTypeCast(Utils::kPoint, OdValue(OdGePoint2d(1, 2)), Utils::kText, result));
    EXPECT_TRUE(result.get(written));
    // A flat point is given a z coordinate of 0, so its text has the same three parts as that of
    // any other point.
    EXPECT_EQ(written, "(1.0000,2.0000,0.0000)");
}

TEST_F(TableUtils, CastsToAWholeNumberOrAPointFromWhatTheValueHolds)
{
    OdValue result;
    std::int32_t whole = 0;
    ASSERT_TRUE(Utils::dataTypeCast(Utils::kPoint, OdValue(OdGePoint3d(1.5, 2, 3)), Utils::kWholeNumber, result));
    EXPECT_TRUE(result.get(whole));
    // The x coordinate is taken first and rounded afterwards: (1.5, 2, 3) gives 1.5 and then 2.
    EXPECT_EQ(whole, 2);
    // The result held 2 from the cast above. The failure has to clear it, or a caller could take
    // the old number for the answer.
    EXPECT_FALSE(Utils::dataTypeCast(Utils::kText, OdValue(OdString("abc")), Utils::kWholeNumber, result));
    EXPECT_FALSE(result.isValid());
    // A text that looks like a calculation is no number, angle or point.
    for (const auto& [text, type] :
         {std::pair("12-20", Utils::kWholeNumber), std::pair("10-5", Utils::kAngle), std::pair("1-2,3", Utils::kPoint)})
        EXPECT_FALSE(Utils::dataTypeCast(Utils::kText, OdValue(OdString(text)), type, result)) << text;
    OdGePoint3d point;
    // A whole number is placed on the x axis like a decimal one, so 7 becomes (7, 0, 0).
    ASSERT_TRUE(Utils::dataTypeCast(Utils::kWholeNumber, OdValue(std::int32_t(7)), Utils::kPoint, result));
    EXPECT_TRUE(result.get(point));
    EXPECT_EQ(point, OdGePoint3d(7, 0, 0));
}

// Changing the type writes a new value into a cell. The colour of cell 1 and the text height of
// cell 2 are there to show that this does not reset the formatting.
TEST_F(TableUtils, ChangesTheDataTypeOfCellsAndKeepsTheirFormatting)
{
    const OdDbTablePtr cells = table(1, 3);
    for (int column = 0; column < 3; ++column)
        cells->setValue(0, column, 0, OdValue(std::int32_t(column + 1)));
    cells->setContentColor(0, 1, OdCmColor::fromIndex(3));
    cells->setTextHeight(0, 2, 0.5);
    // The list has one entry for a single cell, the form in which GetSelectedCells returns a
    // selection.
    const QVector<CLuCellRange> all{{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 2, 0, 2}};
    DialogAnswers dialogs;
    ASSERT_TRUE(Utils::setDatatype(cells, all, Utils::kDecimalNumber));
    // Whole numbers become decimals without loss, so no box may open. No answer was prepared for
    // one either.
    EXPECT_TRUE(dialogs.messages().isEmpty());
    for (int column = 0; column < 3; ++column) {
        double real = 0;
        EXPECT_TRUE(cells->value(0, column, 0).get(real));
        EXPECT_DOUBLE_EQ(real, column + 1);
        OdValue::DataType data{};
        OdValue::UnitType unit{};
        cells->dataType(0, column, 0, data, unit);
        EXPECT_EQ(Utils::getCellDataTypeFrom(data, unit), Utils::kDecimalNumber);
    }
    EXPECT_EQ(cells->contentColor(0, 1), OdCmColor::fromIndex(3));
    EXPECT_DOUBLE_EQ(cells->textHeight(0, 2), 0.5);

    // To whole numbers: one warning for all the cells.
    dialogs.press(QMessageBox::Ok);
    ASSERT_TRUE(Utils::setDatatype(cells, all, Utils::kWholeNumber));
    // The decimals 1, 2 and 3 would survive the change exactly, and the warning still comes. Here
    // the pair of types decides, not the numbers in the cells.
    EXPECT_EQ(dialogs.messages().size(), 1);
    std::int32_t whole = 0;
    EXPECT_TRUE(cells->value(0, 2, 0).get(whole));
    EXPECT_EQ(whole, 3);
}

TEST_F(TableUtils, WarnsOfADataTypeChangeOnlyWhereTheValueLosesSomething)
{
    const OdValue day(OdDbDate(QDateTime(QDate(2020, 12, 31), QTime())));
    // For most pairs the types alone decide about the warning. A general cell is judged by its
    // content: "5" becomes a decimal silently, while "abc" warns. A text cell warns even for "12",
    // which could be read as a number. Dates and points go silently to text or general, but warn
    // on the way to a decimal.
    const struct {
        OdValue value;
        Utils::CellDataType from;
        Utils::CellDataType to;
        bool warned;
    } cases[] = {
        {OdValue(2.5), Utils::kDecimalNumber, Utils::kText, false},
        {OdValue(2.5), Utils::kDecimalNumber, Utils::kPercentage, false},
        {OdValue(2.5), Utils::kDecimalNumber, Utils::kDate, true},
        {OdValue(2.5), Utils::kDecimalNumber, Utils::kWholeNumber, true},
        {OdValue(12.5, OdValue::kCurrency), Utils::kCurrency, Utils::kPercentage, false},
        {OdValue(std::int32_t(3)), Utils::kWholeNumber, Utils::kDecimalNumber, false},
        {OdValue(std::int32_t(3)), Utils::kWholeNumber, Utils::kDate, true},
        {OdValue(OdString("abc")), Utils::kText, Utils::kGeneral, false},
        {OdValue(OdString("12")), Utils::kText, Utils::kDecimalNumber, true},
        {OdValue(OdString("5")), Utils::kGeneral, Utils::kDecimalNumber, false},
        {OdValue(OdString("5")), Utils::kGeneral, Utils::kPoint, true},
        {OdValue(OdString("abc")), Utils::kGeneral, Utils::kDecimalNumber, true},
        {day, Utils::kDate, Utils::kText, false},
        {day, Utils::kDate, Utils::kDecimalNumber, true},
        {OdValue(OdGePoint3d(1, 2, 3)), Utils::kPoint, Utils::kGeneral, false},
        {OdValue(OdGePoint3d(1, 2, 3)), Utils::kPoint, Utils::kDecimalNumber, true},
    };
    for (const auto& [value, from, to, warned] : cases) {
        SCOPED_TRACE(testing::Message() << from << " to " << to);
        const OdDbTablePtr cells = table(1, 1);
        cells->setValue(0, 0, 0, value);
        OdValue::DataType data{};
        OdValue::UnitType unit{};
        Utils::getDataAndUnitTypeFrom(from, data, unit);
        // The type is set after the value, so the cell ends with the type the row names, whatever
        // type the value brought with it.
        cells->setDataType(0, 0, 0, data, unit);
        DialogAnswers dialogs;
        if (warned)
            dialogs.press(QMessageBox::Ok);
        ASSERT_TRUE(Utils::setDatatype(cells, {{0, 0, 0, 0}}, to));
        // The answer was queued only where a box is expected, and the count confirms it both ways:
        // one box where the row says so, none elsewhere.
        EXPECT_EQ(dialogs.messages().size(), warned ? 1 : 0);
    }
}

// Formatting lives on two levels. Calls with a content index set what the content has of its own,
// and calls without one set the cell's. The type change has to keep the first as it is and must
// not copy the second down into the content.
TEST_F(TableUtils, ADataTypeChangeKeepsWhatAContentShowsOfItsOwn)
{
    // As a paste or a fill leaves a content: its own colour, height, text style and turn, beside the cell's.
    const OdDbTablePtr cells = table(1, 2);
    for (int column = 0; column < 2; ++column)
        cells->setValue(0, column, 0, OdValue(std::int32_t(column + 1)));
    cells->setContentColor(0, 0, 0, OdCmColor::fromIndex(1));
    cells->setTextHeight(0, 0, 0, 0.7);
    cells->setRotation(0, 0, 0, 0.5);
    const auto notes = OdDbTextStyleTableRecord::createObject();
    notes->setName("Notes");
    // A text style gets its object id when it is added to the table of text styles, and the
    // content refers to it by that id.
    const OdDbObjectId style = database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(notes);
    cells->setTextStyle(0, 0, 0, style);
    cells->setContentColor(0, 1, OdCmColor::fromIndex(5));
    DialogAnswers dialogs;
    ASSERT_TRUE(Utils::setDatatype(cells, {{0, 0, 0, 0}, {0, 1, 0, 1}}, Utils::kDecimalNumber));
    EXPECT_EQ(cells->contentColor(0, 0, 0), OdCmColor::fromIndex(1));
    EXPECT_DOUBLE_EQ(cells->textHeight(0, 0, 0), 0.7);
    EXPECT_DOUBLE_EQ(cells->rotation(0, 0, 0), 0.5);
    EXPECT_EQ(cells->textStyle(0, 0, 0), style);
    // What the content took from its cell it goes on taking from there.
    cells->setContentColor(0, 1, OdCmColor::fromIndex(2));
    // The content of this cell was never given a colour. Had the type change written the cell's
    // colour 5 into it, this would still answer 5 after the cell turned to 2.
    EXPECT_EQ(cells->contentColor(0, 1, 0), OdCmColor::fromIndex(2));
}

// An empty cell has no value to carry a type, so the type has to be stored on the cell itself for
// later typing to find it.
TEST_F(TableUtils, AnEmptyCellKeepsTheDataTypeItWasGivenForWhatIsTypedIntoIt)
{
    const OdDbTablePtr cells = table(2, 1);
    DialogAnswers dialogs;
    ASSERT_TRUE(Utils::setDatatype(cells, {{0, 0, 0, 0}}, Utils::kCurrency));
    CLuString text;
    OdValue value;
    CLuString format;
    Utils::CellDataType type = Utils::kNoDataType;
    bool hasField = false;
    Utils::getTextCellInfo(cells, 0, 0, 0, text, value, format, type, hasField);
    EXPECT_EQ(type, Utils::kCurrency);
    // The cell in the next row was not in the list. It still answers general, so the type went to
    // the given cell alone.
    Utils::getTextCellInfo(cells, 1, 0, 0, text, value, format, type, hasField);
    EXPECT_EQ(type, Utils::kGeneral);

    // The edited cells' data type, as the data type menu checks it.
    CLuTableEditTracker tracker;
    tracker.SetDocument(document);
    // GetTableCellDatatype takes no range. It finds the cells through the active editor, so an
    // editor for this table has to exist before the call, and the tracker has to know the document
    // before that.
    CLuTableEditTracker::GetEditor(document, drawing.add(cells), {0, 0, 0, 0}, false);
    bool differ = true;
    Utils::GetTableCellDatatype(cells, type, differ);
    // The variable held general from the call above, so currency can only come from the cell that
    // is being edited.
    EXPECT_EQ(type, Utils::kCurrency);
    EXPECT_FALSE(differ);
}

// The question comes before the first cell is changed. The number in cell 0 could be converted
// without loss, but after Cancel it stays as it was too, so a selection is never half converted.
TEST_F(TableUtils, CancellingTheWarningLeavesEveryCellAsItWas)
{
    const OdDbTablePtr cells = table(1, 2);
    cells->setValue(0, 0, 0, OdValue(1));
    cells->setValue(0, 1, 0, OdValue(OdString("abc")));
    const QVector<CLuCellRange> both{{0, 0, 0, 0}, {0, 1, 0, 1}};
    DialogAnswers dialogs;
    dialogs.press(QMessageBox::Cancel);
    EXPECT_FALSE(Utils::setDatatype(cells, both, Utils::kDecimalNumber));
    EXPECT_EQ(cells->value(0, 0, 0), OdValue(1));
    EXPECT_EQ(cells->value(0, 1, 0), OdValue(OdString("abc")));

    dialogs.press(QMessageBox::Ok);
    ASSERT_TRUE(Utils::setDatatype(cells, both, Utils::kDecimalNumber));
    // After Ok, "abc" cannot be read as a number and the value is dropped. The cell is left empty
    // with the new type, ready for a number.
    EXPECT_FALSE(cells->value(0, 1, 0).isValid());
    OdValue::DataType data{};
    OdValue::UnitType unit{};
    cells->dataType(0, 1, 0, data, unit);
    EXPECT_EQ(data, OdValue::kDouble);
}

// Setting text cells to text again still brings up the question, one for both cells, and their
// strings come out unchanged.
TEST_F(TableUtils, TextMadeTextAgainIsAskedAboutOnceAndStaysAsItWas)
{
    const OdDbTablePtr cells = table(1, 2);
    cells->setValue(0, 0, 0, OdValue(OdString("abc")));
    cells->setValue(0, 1, 0, OdValue(OdString("def")));
    DialogAnswers dialogs;
    dialogs.press(QMessageBox::Ok);
    ASSERT_TRUE(Utils::setDatatype(cells, {{0, 0, 0, 0}, {0, 1, 0, 1}}, Utils::kText));
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(cells->value(0, 0, 0), OdValue(OdString("abc")));
    EXPECT_EQ(cells->value(0, 1, 0), OdValue(OdString("def")));
    // Made general, text is not asked about.
    ASSERT_TRUE(Utils::setDatatype(cells, {{0, 0, 0, 0}}, Utils::kGeneral));
    // The messages add up over the life of the object, so a count that is still 1 means the second
    // change opened no box.
    EXPECT_EQ(dialogs.messages().size(), 1);
}

// The cell holds a number, a word and another number. After the change to decimals it still has
// three contents, and both numbers can be read as reals. The word is not a number, so its content
// is kept but has no valid value.
TEST_F(TableUtils, ADataTypeChangeOfTheFirstOfSeveralContentsLeavesTheOthers)
{
    const OdDbTablePtr cells = table(1, 1);
    cells->setValue(0, 0, 0, OdValue(1));
    cells->setValue(0, 0, 1, OdValue(OdString("second")));
    cells->setValue(0, 0, 2, OdValue(2));
    DialogAnswers dialogs;
    dialogs.press(QMessageBox::Ok);
    ASSERT_TRUE(Utils::setDatatype(cells, {{0, 0, 0, 0}}, Utils::kDecimalNumber));
    // The count has to be right before content 2 is read below, so the test stops here if a
    // content is gone.
    ASSERT_EQ(cells->numContents(0, 0), 3);
    double real = 0;
    EXPECT_TRUE(cells->value(0, 0, 0).get(real));
    EXPECT_DOUBLE_EQ(real, 1);
    EXPECT_TRUE(cells->value(0, 0, 2).get(real));
    EXPECT_DOUBLE_EQ(real, 2);
    EXPECT_FALSE(cells->value(0, 0, 1).isValid());
}

// Cells that may not be changed are passed over, and the call still succeeds for the rest. A
// locked layer concerns the whole table and makes the call fail.
TEST_F(TableUtils, LeavesLockedCellsFormulasAndTablesOnLockedLayersAlone)
{
    const OdDbTablePtr cells = table(1, 3);
    cells->setValue(0, 0, 0, OdValue(1));
    cells->setCellState(0, 0, OdDb::kCellStateFormatLocked);
    ASSERT_TRUE(cells->setFormula(0, 1, 0, "=2"));
    const QVector<CLuCellRange> all{{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 2, 0, 2}};
    DialogAnswers dialogs;
    // Cell 0 is locked, cell 1 holds a formula and cell 2 is empty. The call returns true although
    // just the last of them takes the new type.
    ASSERT_TRUE(Utils::setDatatype(cells, all, Utils::kDecimalNumber));
    EXPECT_EQ(cells->value(0, 0, 0), OdValue(1));
    // The formula is stored without its leading equals sign, so "=2" comes back as "2".
    EXPECT_EQ(cells->getFormula(0, 1), "2");
    OdValue::DataType data{};
    OdValue::UnitType unit{};
    cells->dataType(0, 2, data, unit);
    EXPECT_EQ(data, OdValue::kDouble);

    cells->setLayer(drawing.addLayer("Locked"));
    cells->layerId().openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    EXPECT_FALSE(Utils::setDatatype(cells, all, Utils::kText));
    // This covers both calls: the refused one gave up before it asked anything.
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(TableUtils, ShowsNumbersForEditingWithoutTrailingZeros)
{
    const OdDbTablePtr cells = table(1, 1);
    // Zeros after the decimal point go, and the point with them if nothing is left, so 12.0 is
    // shown as "12". The zeros of the whole number 100 stay. Where the format has a "%tf" part,
    // its codes are put before the text again and the brace they open is closed after it.
    const struct {
        OdValue value;
        const char* format;
        const char* shown;
    } cases[] = {
        {OdValue(12.5), "", "12.5"},
        {OdValue(12.0), "", "12"},
        {OdValue(12.3456), "", "12.3456"},
        {OdValue(OdGePoint3d(1.2345, 2, 0)), "", "1.2345, 2, 0"},
        {OdValue(std::int32_t(100)), "", "100"},
        {OdValue(12.5), "%tf[{\\C1;]", "{\\C1;12.5}"},
        {OdValue(OdGePoint3d(1.5, 2, 0)), "%tf[{\\fTimes New Roman|b1;]", "{\\fTimes New Roman|b1;1.5, 2, 0}"},
    };
    for (const auto& [value, format, shown] : cases) {
        SCOPED_TRACE(shown);
        // The loop variable is constant, so a copy takes the format. The same format is also set
        // on the cell below, which leaves value and cell in agreement.
        OdValue formatted = value;
        formatted.setFormat(format);
        cells->setValue(0, 0, 0, formatted);
        cells->setDataFormat(0, 0, 0, format);
        EXPECT_EQ(Utils::GetTextStringFromValue(cells, 0, 0, 0, OdValue::kFormatOptionNone), shown);
    }
}

// Entries of these lists are looked up by position as well as by text, so their order and their
// length matter here as much as their wording.
TEST_F(TableUtils, OffersTheFormatsAndPrecisionsOfEachType)
{
    // The entry left in the vector has to vanish. With it still there, the count of 34 and the
    // first entry would both be wrong.
    std::vector<CLuString> formats{"left over"};
    Utils::getFormatList(Utils::kDate, formats);
    EXPECT_EQ(formats.size(), 34u);
    EXPECT_EQ(formats.front(), "(none)");
    Utils::getFormatList(Utils::kWholeNumber, formats);
    // Whole numbers have no formats to offer. The list is emptied all the same, so it does not go
    // on showing the date formats from the call before.
    EXPECT_TRUE(formats.empty());
    Utils::getFormatList(Utils::kCurrency, formats);
    ASSERT_GT(formats.size(), 100u);
    EXPECT_EQ(formats.front(), "(Other)");
    EXPECT_EQ(std::count(formats.begin(), formats.end(), "$"), 1);
    EXPECT_EQ(std::count(formats.begin(), formats.end(), "USD"), 1);
    EXPECT_EQ(std::count(formats.begin(), formats.end(), "AFN"), 1) << "the first country's currency";
    EXPECT_EQ(std::count(formats.begin(), formats.end(), ""), 0);
    // The symbols, then the codes, each sorted.
    const auto codes = std::find(formats.begin(), formats.end(), "AED");
    // The next line starts at this entry, so the test stops if "AED" is missing.
    ASSERT_NE(codes, formats.end());
    EXPECT_TRUE(std::is_sorted(codes, formats.end()));
    // The first +1 steps over "(Other)", which stands in front of the sorted part. The second
    // takes "$" itself into the range that is checked.
    EXPECT_TRUE(std::is_sorted(formats.begin() + 1, std::find(formats.begin(), formats.end(), "$") + 1));

    QStringList precisions;
    Utils::getPrecisionList(Utils::kAngle, 3, precisions);
    EXPECT_EQ(precisions.size(), 8);
    EXPECT_EQ(precisions.back(), "0d00'00.0000\"");
    Utils::getPrecisionList(Utils::kDecimalNumber, 1, precisions);
    EXPECT_EQ(precisions.size(), 9);
    Utils::getPrecisionList(Utils::kDate, 3, precisions);
    // The count was 9 before the call for a date and is 9 after it.
    EXPECT_EQ(precisions.size(), 9);
    precisions.clear();
    Utils::getPrecisionList(Utils::kDecimalNumber, 4, precisions);
    // mid(1, 3) steps over the leading "(Current precision)". The first two real entries of this
    // list are the same text, so a precision cannot be found by its text alone.
    EXPECT_THAT(precisions.mid(1, 3), ElementsAre("0'-0\"", "0'-0\"", "0'-00\""));
    EXPECT_EQ(precisions.size(), 10);
    precisions.clear();
    Utils::getPrecisionList(Utils::kPoint, 5, precisions);
    EXPECT_THAT(precisions.mid(1, 3), ElementsAre("0'-0\"", "0'-0 1/2\"", "0'-0 1/4\""));
    // The fraction is halved from entry to entry, from 1/2 down to 1/256.
    EXPECT_EQ(precisions.back(), "0'-0 1/256\"");
    precisions.clear();
    Utils::getPrecisionList(Utils::kDecimalNumber, 2, precisions);
    EXPECT_EQ(precisions.size(), 10);
    EXPECT_EQ(precisions[1], "0E+01");

    // Each format of a type has its list: its length with "(Current precision)", its first and last entries.
    const struct {
        Utils::CellDataType type;
        int format;
        int size;
        const char* first;
        const char* last;
    } lists[] = {
        {Utils::kAngle, 2, 10, "0", "0.00000000"},         {Utils::kAngle, 4, 10, "0g", "0.00000000g"},
        {Utils::kAngle, 5, 10, "0r", "0.00000000r"},       {Utils::kAngle, 6, 8, "N 0d E", "N 0d00'00.0000\" E"},
        {Utils::kDecimalNumber, 3, 10, "0", "0.00000000"}, {Utils::kPoint, 6, 10, "0", "0 1/256"},
        {Utils::kCurrency, 0, 10, "0", "0.00000000"},      {Utils::kPercentage, 5, 10, "0", "0.00000000"},
    };
    // The usual length of 10 is "(Current precision)" followed by precisions 0 to 8, as in "0" up
    // to "0.00000000". The list for format 6 of angles goes through degrees, minutes and seconds
    // and has 8.
    for (const auto& [type, format, size, first, last] : lists) {
        SCOPED_TRACE(testing::Message() << type << " " << format);
        QStringList entries;
        Utils::getPrecisionList(type, format, entries);
        ASSERT_EQ(entries.size(), size);
        EXPECT_EQ(entries.front(), "(Current precision)");
        EXPECT_EQ(entries[1], first);
        EXPECT_EQ(entries.back(), last);
    }
    // These angle formats have no precisions of their own, so what remains is the entry that keeps
    // the current one.
    for (const int format : {1, 7}) {
        QStringList entries;
        Utils::getPrecisionList(Utils::kAngle, format, entries);
        EXPECT_THAT(entries, ElementsAre("(Current precision)")) << format;
    }
}

// The function gives back the bare expression and writes the codes that stood before it into the
// second argument. In "{\\fArial|b1;=A1+B1}" the braces go, the font code up to its semicolon
// becomes the prefix, and "=A1+B1" is returned.
TEST_F(TableUtils, StripsNoteCodesFromAFormulaAndKeepsWhatStoodBeforeIt)
{
    // Some rows are easy to misread. A stacked 1 over 2 after a 1 gives "11/2", with nothing put
    // in between. Escaped braces lose their backslash, but a double backslash stays double. With
    // dropParagraphs false, a paragraph mark becomes three line feeds. A height code without a
    // semicolon loses just its two characters, so "A\\H2x" gives "A2x".
    const struct {
        const char* text;
        bool dropParagraphs;
        const char* expression;
        const char* prefix;
    } cases[] = {
        {"{\\fArial|b1;=A1+B1}", true, "=A1+B1", "\\fArial|b1;"},
        {"=SUM(A1:A3)", true, "=SUM(A1:A3)", ""},
        {"\\LA1+B1\\l", true, "A1+B1", "\\L"},
        {"\\L2*A1\\l", true, "2*A1", "\\L"},
        {"\\L\\C1;A1", true, "A1", "\\L\\C1;"},
        {"1\\S1#2;", true, "11/2", ""},
        // The text without codes is not found in the text with them, so the prefix stays as it was.
        {"A\\PB", true, "AB", "untouched"},
        {"A\\PB", false, "A\n\n\nB", "untouched"},
        {"a\\\\b;c", true, "a\\\\b;c", ""},
        {"a\\\\b\\C1;c", true, "a\\\\bc", ""},
        {"\\\\Lx", true, "\\\\Lx", ""},
        {"A\\~B", true, "AB", ""},
        {"\\{x\\}", true, "{x}", ""},
        {"A\\H2x", true, "A2x", ""},
        {"A\\pxiB", true, "AB", ""},
        // Every code before the words stays in front of them, and a stack anywhere turns into its fraction.
        {"\\L\\Ox\\C1;y", true, "xy", "\\L\\O"},
        {"{\\C1;=A1+}{\\C2;B1}", true, "=A1+B1", "\\C1;"},
        {"\\S1#2;+A1", true, "1/2+A1", ""},
        {"a\\\\\\Lx", true, "a\\\\x", ""},
    };
    for (const auto& [text, dropParagraphs, expression, prefix] : cases) {
        SCOPED_TRACE(text);
        // The marker tells a prefix that was written as empty from one that was not written at
        // all. Both occur in the rows above.
        CLuString before = "untouched";
        EXPECT_EQ(Utils::GetExpressionWithoutFormatting(text, before, dropParagraphs), expression);
        EXPECT_EQ(before, prefix);
    }
}

// The list can hold more than cells: "EVALUATE", "TABLE" and "1.5" turn up in it as well, so a
// caller has to check an entry before using it as a reference.
TEST_F(TableUtils, ListsTheCellsThatAFormulaNames)
{
    CLuString normalised;
    EXPECT_THAT(Utils::GetCellListFromFormulaExp("SUM(A1:B2)+$C$$3", normalised, false, false),
                ElementsAre("A1:B2", "$C$3"));
    // The doubled dollar sign is reduced to one, in the list as well as in the normalised formula.
    EXPECT_EQ(normalised, "SUM(A1:B2)+$C$3");
    EXPECT_THAT(Utils::GetCellListFromFormulaExp("SUM(A1:B2)+$C$$3", normalised, true, false),
                ElementsAre("A1", "B2", "$C$3"));
    // The leading equals sign has to be taken off by the caller. With it in place, and the last
    // flag false, nothing is found.
    EXPECT_TRUE(Utils::GetCellListFromFormulaExp("=A1+B1", normalised, false, false).isEmpty());
    // Blanks stay attached to the names, giving "A1 " and " B1". A caller that compares names has
    // to trim them first.
    EXPECT_THAT(Utils::GetCellListFromFormulaExp("A1 + B1", normalised, false, false), ElementsAre("A1 ", " B1"));
    EXPECT_THAT(Utils::GetCellListFromFormulaExp("sum(a1:b2)", normalised, false, false), ElementsAre("A1:B2"));
    // The names in the list are turned to capitals, but the normalised formula keeps the case in
    // which it was typed.
    EXPECT_EQ(normalised, "sum(a1:b2)");
    // With the first flag true, a range is split into its two corner cells. The last flag decides
    // whether a reference into another table is taken apart at all, as the next line shows.
    EXPECT_THAT(Utils::GetCellListFromFormulaExp("Table(123).A1:B2", normalised, true, true), ElementsAre("A1", "B2"));
    EXPECT_TRUE(Utils::GetCellListFromFormulaExp("Table(123).A1:B2", normalised, true, false).isEmpty());
    EXPECT_THAT(Utils::GetCellListFromFormulaExp("EVALUATE(A1+B1)", normalised, true, true),
                ElementsAre("EVALUATE", "A1", "B1"));
    // Without ")." after "Table(", only the first character goes.
    EXPECT_THAT(Utils::GetCellListFromFormulaExp("AB1+Table(3", normalised, false, true),
                ElementsAre("B1", "TABLE", "3"));
    // A decimal constant no longer hides the references around it.
    EXPECT_THAT(Utils::GetCellListFromFormulaExp("A1*1.5+B2", normalised, false, false),
                ElementsAre("A1", "1.5", "B2"));
}

// The typed text is split into parts. Formatting goes into the "%tf" part of the cell's format,
// the expression is stored without its equals sign, and the number in a table reference is checked
// against the tables of the drawing.
TEST_F(TableUtils, WritesAFormulaIntoACellWithItsFormatAndKnownTables)
{
    const OdDbTablePtr cells = table(2, 2);
    cells->setValue(0, 0, 0, OdValue(2));
    cells->setValue(0, 1, 0, OdValue(3));
    // The table has to be in the drawing to have a handle, which the reference to itself further
    // down is built from.
    drawing.add(cells);
    ASSERT_TRUE(Utils::SetFormula(cells, 1, 0, "{\\fArial|b1;=A1+B1}", nullptr));
    EXPECT_EQ(cells->getFormula(1, 0), "A1+B1");
    // The cells hold 2 and 3, so the result is 5.0000, shown inside the font code that was typed
    // around the formula.
    EXPECT_EQ(cells->textString(1, 0), "{\\fArial|b1;5.0000}");
    // The cell's own number format stays; formatting typed again takes the place of the earlier one.
    const OdDbTablePtr formatted = table(1, 2);
    formatted->setValue(0, 0, 0, OdValue(2.0));
    formatted->setValue(0, 1, 0, OdValue(0.0));
    formatted->setDataFormat(0, 1, 0, "%lu2%pr1");
    ASSERT_TRUE(Utils::SetFormula(formatted, 0, 1, "{\\fArial|b1;=A1+1}", nullptr));
    ASSERT_TRUE(Utils::SetFormula(formatted, 0, 1, "{\\C1;=A1*3}", nullptr));
    EXPECT_EQ(formatted->dataFormat(0, 1, 0), "%lu2%pr1%tf[{\\C1;]");
    // A1 is 2, so the result is 6, shown with the one decimal of the cell's "%pr1". The colour
    // code stands alone, without the font code of the first formula.
    EXPECT_EQ(formatted->textString(0, 1), "{\\C1;6.0}");
    ASSERT_TRUE(Utils::SetFormula(cells, 1, 1, "=EVALUATE(A1*2)", nullptr));
    // The function name is put into its field spelling, and a number format is added behind the
    // expression.
    EXPECT_EQ(cells->getFormula(1, 1), "Evaluate(A1*2) \\f \"%lu6\"");
    ASSERT_TRUE(Utils::SetFormula(cells, 1, 1, "=Table(999).A1", nullptr));
    // No table has the number 999, so the reference is written with 0. An empty pair of
    // parentheses is treated the same way below.
    EXPECT_EQ(cells->getFormula(1, 1), "Table(0).A1");
    ASSERT_TRUE(Utils::SetFormula(cells, 1, 1, "=Table().A1", nullptr));
    EXPECT_EQ(cells->getFormula(1, 1), "Table(0).A1");
    // The number in a table reference is the handle of the table written in decimal digits.
    const QString self = QString::number(cells->objectId().getHandle().value());
    ASSERT_TRUE(Utils::SetFormula(cells, 1, 1, "=Table(" + self + ").A1", nullptr));
    EXPECT_EQ(cells->getFormula(1, 1), "Table(" + self + ").A1");
    // Without an equals sign the text is no formula, and with nothing after it there is no
    // expression. Both are refused, and the check below shows that the earlier formula is still in
    // the cell.
    EXPECT_FALSE(Utils::SetFormula(cells, 1, 1, "A1+B1", nullptr));
    EXPECT_FALSE(Utils::SetFormula(cells, 1, 1, "=", nullptr));
    EXPECT_EQ(cells->getFormula(1, 1), "Table(" + self + ").A1");
    EXPECT_FALSE(Utils::SetFormula(OdDbTablePtr(), 0, 0, "=A1", nullptr));
    // A table that is in no drawing yet, as a pasted grid's, knows no other table.
    const OdDbTablePtr loose = OdDbTable::createObject();
    loose->setSize(1, 1);
    ASSERT_TRUE(Utils::SetFormula(loose, 0, 0, "=Table(" + self + ").A1", nullptr));
    // The handle belongs to a table in the drawing, but the loose table has no drawing to look it
    // up in, so the reference is written with 0.
    EXPECT_EQ(loose->getFormula(0, 0), "Table(0).A1");
}

// The function has to get write access by itself, so a caller may pass a table that it has opened
// just for reading.
TEST_F(TableUtils, WritesAFormulaIntoATableThatIsOpenOnlyForReading)
{
    const OdDbObjectId id = drawing.add(table(2, 1));
    const OdDbTablePtr read = id.openAs<OdDbTable>();
    // If the table were already open for writing, the test would prove nothing, so this is made
    // sure of first.
    ASSERT_FALSE(read->isWriteEnabled());
    ASSERT_TRUE(Utils::SetFormula(read, 1, 0, "=A1*2", nullptr));
    // The table is opened again through its id, which shows that the formula reached the object in
    // the drawing.
    EXPECT_EQ(id.openAs<OdDbTable>()->getFormula(1, 0), "A1*2");
}

// The range comes from the active editor. Without an editor, or with a range whose ends are
// reversed, there are no edited cells and the caller's variables keep what they held.
TEST_F(TableUtils, TheEditedCellsAreThoseOfTheActiveEditorWithAValidRange)
{
    CLuCellRange cells{7, 7, 7, 7};
    Utils::CellDataType type = Utils::kAngle;
    bool differ = true;
    const OdDbTablePtr edited = table(3, 2);
    // With no editor yet, the type stays the angle it was set to, while differ is written as
    // false.
    Utils::GetTableCellDatatype(edited, type, differ);
    EXPECT_FALSE(Utils::GetEditCells({}, cells));
    EXPECT_EQ(cells, (CLuCellRange{7, 7, 7, 7}));
    EXPECT_EQ(type, Utils::kAngle);
    EXPECT_FALSE(differ);

    CLuTableEditTracker tracker;
    tracker.SetDocument(document);
    const OdSmartPtr<CLuTableEditor> editor =
        CLuTableEditTracker::GetEditor(document, drawing.add(edited), {1, 0, 2, 1}, false);
    ASSERT_TRUE(Utils::GetEditCells({}, cells));
    EXPECT_EQ(cells, (CLuCellRange{1, 0, 2, 1}));
    Utils::GetTableCellDatatype(edited, type, differ);
    EXPECT_EQ(type, Utils::kGeneral);
    EXPECT_FALSE(differ);
    edited->setValue(2, 1, 0, OdValue(2.5));
    Utils::GetTableCellDatatype(edited, type, differ);
    // The other three cells of the range are empty and general, and this one is now a decimal
    // number. Mixed types give kNoDataType together with differ set to true.
    EXPECT_EQ(type, Utils::kNoDataType);
    EXPECT_TRUE(differ);
    // A block gives its cell no data type of its own: the cell has its row's.
    edited->setBlockTableRecordId(1, 0, 0, drawing.addBlock("Mark"), true);
    // The range shrinks to row 1, which leaves the number in row 2 out and compares the block's
    // cell with its empty neighbour.
    editor->SetEditCells({1, 0, 1, 1});
    Utils::GetTableCellDatatype(edited, type, differ);
    EXPECT_EQ(type, Utils::kGeneral);
    EXPECT_FALSE(differ);

    // Row 2 comes before row 1 and column 1 before column 0, so the range is not valid and is not
    // put in order.
    editor->SetEditCells({2, 1, 1, 0});
    EXPECT_FALSE(Utils::GetEditCells({}, cells));
}

} // namespace

namespace {

// Wraps a table element into the smallest workbook and puts it under the clipboard format name
// that the reader looks for. The caller owns the returned object, and the tests here hold it in a
// unique_ptr. The prefix "ss" is used without a declaration, so a reader that insists on
// namespaces would refuse this text.
QMimeData* spreadsheet(const QString& table)
{
    auto* data = new QMimeData;
    data->setData(
        "XML Spreadsheet",
        ("<?xml version=\"1.0\"?><Workbook><Worksheet ss:Name=\"S\">" + table + "</Worksheet></Workbook>").toUtf8());
    return data;
}

// Cell indexes count from 1, so index 3 puts "c" into the last column. The merged cell "m" covers
// two columns, which moves the formula to column 3 of row 2. From there R[-1]C is C1 and RC[-2] is
// A2, hence "=SUM(C1:A2)".
TEST_F(TableUtils, ReadsASpreadsheetGridWithItsIndexesMergesAndFormulas)
{
    const std::unique_ptr<QMimeData> data(spreadsheet(
        "<Table ss:ExpandedColumnCount=\"3\" ss:ExpandedRowCount=\"3\">"
        "<Row><Cell><Data>a</Data></Cell><Cell ss:Index=\"3\"><Data>c</Data></Cell></Row>"
        "<Row><Cell ss:MergeAcross=\"1\"><Data>m</Data></Cell><Cell ss:Formula=\"=SUM(R[-1]C:RC[-2])\"/></Row>"
        // A text with formatting of its own is written in the element of the spreadsheet's namespace.
        "<Row><Cell><ss:Data ss:Type=\"String\" xmlns=\"http://www.w3.org/TR/REC-html40\"><B>bold</B> and "
        "<Font>plain</Font></ss:Data></Cell></Row>"
        "</Table>"));
    Utils::Grid grid;
    int rows = -1;
    int columns = -1;
    ASSERT_TRUE(Utils::tableFromXMLSpreadSheet(data.get(), grid, rows, columns));
    EXPECT_EQ(std::pair(rows, columns), std::pair(3, 3));
    EXPECT_THAT(grid, ElementsAre(ElementsAre("a", "", "c"), ElementsAre("m", "", "=SUM(C1:A2)"),
                                  ElementsAre("bold and plain", "", "")));
}

// The row and column passed in belong to the cell that holds the formula and count from 1. From
// row 5, column 3, R[-3]C is row 2 of the same column, C2. Column 29 is AC, as 26 + 3.
TEST_F(TableUtils, ConvertsSpreadsheetReferencesAsWholeTokens)
{
    // The R of ROUND and the C of COUNT must not be taken for references, which is why whole
    // tokens are matched. A reference to whole rows, such as R[-2], has no column and is left as
    // it is. R[-5]C seen from row 2 would be row -3, so it turns into "#ERR".
    const struct {
        const char* formula;
        int row;
        int column;
        const char* converted;
    } cases[] = {
        {"=SUM(R[-3]C:R[-1]C)", 5, 3, "=SUM(C2:C4)"},
        {"=AVERAGE(RC[-2]:RC[-1])", 2, 3, "=AVERAGE(A2:B2)"},
        {"=SUM(R[-2]C:R[-1]C)", 3, 29, "=SUM(AC1:AC2)"},
        {"=R[-1]C*2", 4, 1, "=A3*2"},
        {"=ROUND(AVERAGE(R[-2]C,COUNT(R[-1]C)),1)", 3, 2, "=ROUND(AVERAGE(B1,COUNT(B2)),1)"},
        {"=SUM(R[-2]:R[-1])", 3, 1, "=SUM(R[-2]:R[-1])"},
        {"=R[-5]C", 2, 1, "=#ERR"},
    };
    for (const auto& [formula, row, column, converted] : cases) {
        SCOPED_TRACE(formula);
        EXPECT_EQ(Utils::formulaFromR1C1(formula, row, column), converted);
    }
}

// The counts come from the clipboard and settle how large the grid becomes, so they are checked
// before any cell is read. Missing, zero or negative counts are refused, while huge ones are cut
// down and the cells that fit are still read.
TEST_F(TableUtils, RefusesSpreadsheetCountsThatAreMissingOrNotPositiveAndCapsHugeOnes)
{
    Utils::Grid grid;
    int rows = -1;
    int columns = -1;
    for (const char* counts :
         {"ss:ExpandedColumnCount=\"2\"", "ss:ExpandedColumnCount=\"2\" ss:ExpandedRowCount=\"-1\"",
          "ss:ExpandedColumnCount=\"0\" ss:ExpandedRowCount=\"3\""}) {
        SCOPED_TRACE(counts);
        const std::unique_ptr<QMimeData> data(spreadsheet(QString("<Table %1><Row><Cell><Data>a</Data></Cell></Row>"
                                                                  "</Table>")
                                                              .arg(counts)));
        EXPECT_FALSE(Utils::tableFromXMLSpreadSheet(data.get(), grid, rows, columns));
    }
    const std::unique_ptr<QMimeData> huge(spreadsheet("<Table ss:ExpandedColumnCount=\"2000000000\" "
                                                      "ss:ExpandedRowCount=\"2000000000\"><Row><Cell><Data>a</Data>"
                                                      "</Cell></Row></Table>"));
    ASSERT_TRUE(Utils::tableFromXMLSpreadSheet(huge.get(), grid, rows, columns));
    // The product is formed in 64 bits. In 32 bits, two counts of 2000000000 would overflow, and
    // the comparison could pass by accident.
    EXPECT_LE(std::int64_t(rows) * columns, 1'000'000);
    EXPECT_EQ(grid[0][0], "a");
    EXPECT_FALSE(Utils::tableFromXMLSpreadSheet(nullptr, grid, rows, columns));
    QMimeData damaged;
    // The text breaks off inside a tag, so the reader meets an error before the table element is
    // complete.
    damaged.setData("XML Spreadsheet", "<Workbook><Worksheet><Table ss:ExpandedColumnCount=\"1\"");
    EXPECT_FALSE(Utils::tableFromXMLSpreadSheet(&damaged, grid, rows, columns));

    // Places at the ends of the integers: what lies outside the grid is dropped, and counting on from it stays
    // outside; a cell after one placed before the grid lands in the first column.
    const std::unique_ptr<QMimeData> far(spreadsheet(
        "<Table ss:ExpandedColumnCount=\"2\" ss:ExpandedRowCount=\"2\">"
        "<Row><Cell ss:Index=\"-2147483648\"><Data>x</Data></Cell><Cell><Data>a</Data></Cell>"
        "<Cell ss:Index=\"2147483647\" ss:MergeAcross=\"2147483647\"/><Cell><Data>y</Data></Cell></Row>"
        "<Row ss:Index=\"2147483647\"><Cell><Data>z</Data></Cell></Row><Row><Cell><Data>w</Data></Cell></Row>"
        "</Table>"));
    ASSERT_TRUE(Utils::tableFromXMLSpreadSheet(far.get(), grid, rows, columns));
    // Of the five texts just "a" is left. "x" stood before the first column, "y" came after a cell
    // beyond the last one, and "z" and "w" were in rows below the grid.
    EXPECT_THAT(grid, ElementsAre(ElementsAre("a", ""), ElementsAre("", "")));
}

// The table is first looked for by reading the text as rich text. If that yields no rows, a
// simpler search goes through the tags themselves.
TEST_F(TableUtils, ReadsAnHtmlTableAndFallsBackToItsTags)
{
    Utils::Grid grid;
    int rows = -1;
    int columns = -1;
    ASSERT_TRUE(Utils::tableFromHTML("<table><tr><td>a</td><td colspan=2>wide</td></tr>"
                                     "<tr><td>b<p>more</p></td><td>c</td><td>d</td></tr></table>",
                                     grid, rows, columns));
    EXPECT_EQ(std::pair(rows, columns), std::pair(2, 3));
    // A cell that spans two columns is repeated in both, unlike the merged spreadsheet cell above,
    // which leaves its second column empty. Of the cell with two paragraphs, just the first is
    // taken.
    EXPECT_THAT(grid, ElementsAre(ElementsAre("a", "wide", "wide"), ElementsAre("b", "c", "d")));

    // Rows that the rich-text reader does not see, here in a comment, are read by their tags.
    ASSERT_TRUE(Utils::tableFromHTML("COLS=2 <!--<TR><TD class=x>a</TD><TD class=y>b</TD></TR><TR class=z>no</TR>-->",
                                     grid, rows, columns));
    // COLS=2 gives the number of columns. The second row has text but no cell tag in it, so it
    // adds no row to the grid.
    EXPECT_THAT(grid, ElementsAre(ElementsAre("a", "b")));
    // A row with fewer cells than the columns leaves the rest empty; nothing of the next row comes into it. Only the
    // opening tag of a cell goes, bare or with attributes: the text after it stays, other tags with it.
    ASSERT_TRUE(Utils::tableFromHTML("COLS=2 <!--<TR><TD>a</TD></TR><TR><TD class=x><B>b</B></TD><TD>c</TD></TR>-->",
                                     grid, rows, columns));
    EXPECT_THAT(grid, ElementsAre(ElementsAre("a", ""), ElementsAre("<B>b</B>", "c")));
    // A table of one row is a table.
    ASSERT_TRUE(Utils::tableFromHTML("<table><tr><td>only</td><td>row</td></tr></table>", grid, rows, columns));
    EXPECT_EQ(std::pair(rows, columns), std::pair(1, 2));
    EXPECT_THAT(grid, ElementsAre(ElementsAre("only", "row")));
    // Neither way finds a table here, and the answer is false rather than an empty grid.
    EXPECT_FALSE(Utils::tableFromHTML("<p>no table</p>", grid, rows, columns));
}

// Runs a grid of typed texts through to a finished table, so formulas, percentages and prices have
// to come out as if they had been typed into the cells by hand.
TEST_F(TableUtils, MakesATableOfAGridWithEveryCellTypedAsTyped)
{
    const Utils::Grid grid{{"1", "=A1*2", "text"}, {"12%", "$2.50", ""}};
    const OdDbTableStylePtr current = OdDbTableStyle::createObject();
    current->setDatabaseDefaults(database());
    OdDbTableStyle::CellStyle general = current->cellStyle(OdDb::kDataRow);
    // The data rows are made general so that the type of a cell comes from its text and not from
    // the table style.
    general.dataType = OdValue::kGeneral;
    current->setCellStyle(OdDb::kDataRow, general);
    // The style becomes the current one through the id that setAt returns. The row height checked
    // below is worked out from this same style.
    database()->set(OdVar::CTABLESTYLE, database()
                                            ->getDictionaryId("ACAD_TABLESTYLE", true)
                                            .openAs<OdDbDictionary>(OdDb::kForWrite)
                                            ->setAt("Standard", current));
    // From here on this name hides the fixture's member of the same name, so drawing means the
    // database itself in the rest of the test.
    OdSmartPtr<CLuDatabase> drawing = database();
    OdDbTablePtr made;
    double extra = 1.0;
    // The number of columns comes before the number of rows, the reverse of what the two grid
    // readers give back. This grid has 3 columns and 2 rows.
    ASSERT_EQ(
        Utils::createTable(grid, 3, 2, OdGePoint3d(5, 5, 0), 1.0, 4.0, OdGeMatrix3d(), drawing, made, extra, true),
        LuResult::kNormal);
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->objectId().isNull());
    EXPECT_EQ(std::pair(made->numRows(), made->numColumns()), std::pair(2, 3));
    // The first row is a data row as well. A pasted grid gets no title or header row, which would
    // be styled differently.
    EXPECT_EQ(made->rowType(0), OdDb::kDataRow);
    // The first cell holds 1, so "=A1*2" has been worked out and shows 2.0000, not its formula.
    EXPECT_EQ(made->textString(0, 1), "2.0000");
    EXPECT_EQ(made->textString(1, 0), "12.00%");
    EXPECT_EQ(made->textString(1, 1), "$2.50");
    // The cell keeps the format it was typed with, for what is typed into it later.
    EXPECT_EQ(made->dataFormat(1, 0, 0), "%lu2%pr2%ps[,%]");
    EXPECT_EQ(made->dataFormat(1, 1, 0), "%lu2%pr2%ps[$,]");
    EXPECT_DOUBLE_EQ(made->columnWidth(2), 4);
    const auto style = database()->get(OdVar::CTABLESTYLE).openAs<OdDbTableStyle>();
    ASSERT_TRUE(style);
    // A row is as high as its text, its two margins and the extra space need, but never lower than
    // the table's own minimum for that row.
    EXPECT_NEAR(made->rowHeight(0),
                std::max(2 * style->verticalCellMargin() + 1 + 1.3 * style->cellStyle(OdDb::kDataRow).textHeight,
                         made->minimumRowHeight(0)),
                1e-9);
    EXPECT_TRUE(made->blockTableRecord());

    // For a paste the table stays outside the drawing, typed all the same.
    OdDbTablePtr loose;
    ASSERT_EQ(Utils::createTable(grid, 3, 2, OdGePoint3d(), 1.0, 1.0, OdGeMatrix3d(), drawing, loose, extra, false),
              LuResult::kNormal);
    // A null id shows that the table was not added to the drawing, which the last argument of
    // createTable decides.
    EXPECT_TRUE(loose->objectId().isNull());
    EXPECT_EQ(loose->textString(1, 1), "$2.50");
    // A single copied cell makes a table of one cell, which pastes into that cell alone.
    ASSERT_EQ(
        Utils::createTable({{"one"}}, 1, 1, OdGePoint3d(), 1.0, 1.0, OdGeMatrix3d(), drawing, loose, extra, false),
        LuResult::kNormal);
    EXPECT_EQ(std::pair(loose->numRows(), loose->numColumns()), std::pair(1, 1));
    EXPECT_EQ(loose->textString(0, 0), "one");
}

} // namespace
