/*
 * Runs the table commands on scripted answers and checks the table, its style and the block that
 * draws it. Each `type` call takes its steps in order: strings answer the requests, and callbacks
 * look at the drawing while a command still waits. Tables are reopened by object ID for many
 * checks, which then read what the latest command, undo or redo left. Rows and columns count from
 * 0: the title is row 0, the header row 1, and the data starts at row 2.
 */
#include "kernel/documents/LuDatabase.h"
#include "kernel/selection/LuSelectionSet.h"
#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/workbench/WorkbenchTest.h"
#include "tables/LuTableEditor.h"

#include <QImage>
#include <QTemporaryDir>

namespace {

using TableCommands = WorkbenchTest;

TEST_F(TableCommands, MakesATableOfColumnsAndRowsInTheCurrentStyleInOneStep)
{
    const DrawingSnapshot before = drawing.snapshot();
    type("TABLE", "3", "4", "2,8");
    const std::vector<OdDbEntityPtr> entities = drawing.entities();
    ASSERT_EQ(entities.size(), 1u);
    const OdDbTablePtr table = OdDbTable::cast(entities[0]);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->numColumns(), 3);
    EXPECT_EQ(table->numRows(), 6) << "four data rows beneath the title and the header";
    EXPECT_TRUE(table->position().isEqualTo({2, 8, 0}));
    EXPECT_EQ(table->tableStyle(), OdDbObjectId(database()->get(OdVar::CTABLESTYLE)));
    EXPECT_EQ(table->rowType(0), OdDb::kTitleRow) << "the style's title row comes first";
    OdCellRange title;
    // Column 1 lies inside the merge, not at its start, yet the range must come back whole: row 0,
    // from column 0 to column 2.
    EXPECT_TRUE(table->isMergedCell(0, 1, &title));
    EXPECT_EQ(title, (OdCellRange{0, 0, 0, 2})) << "and spans the table";
    EXPECT_GT(table->columnWidth(0), table->textHeight(2, 0)) << "a column holds several letters";

    type("U");
    EXPECT_EQ(drawing.snapshot(), before);
}

// The table's first cell, its title, is edited at once: what is typed next is its text, and Tab goes on to the next
// cell. A table whose title is given up stays, empty.
TEST_F(TableCommands, EditsTheTitleOfTheTableItMakesAtOnce)
{
    const DrawingSnapshot before = drawing.snapshot();
    // The answer after the insertion point goes straight into the title cell, with no TABLEDIT
    // between them; the empty one ends the edit.
    type("TABLE", "3", "2", "0,0", "Parts", "");
    const OdDbTablePtr table = OdDbTable::cast(drawing.entities().back());
    ASSERT_TRUE(table);
    EXPECT_EQ(table->textString(0, 0), "Parts");
    EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document)) << "the edit ends with the command";
    type("U");
    EXPECT_EQ(drawing.snapshot(), before) << "the table and its title are one step";

    // While its title is typed, the table is one whose cells a field's formula may pick.
    bool known = false;
    // Runs between two answers, while the title is still open. Corners 0 and 3 of the cell are
    // diagonally opposite, so the point halfway between them is its middle.
    const UserStep pickedForAFormula = [&] {
        OdDbObjectIdArray under;
        OdGePoint3dArray corners;
        OdDbTable::cast(drawing.entities().back())->getCellExtents(1, 1, false, corners);
        known = CLuTableEditor::SelectTablesByPoint(document, corners[0] + (corners[3] - corners[0]) / 2, under);
    };
    zoomTo({-2, -5}, {10, 1});
    type("TABLE", "3", "2", "0,0", pickedForAFormula, "^C");
    EXPECT_TRUE(known);
    ASSERT_EQ(drawing.entities().size(), 1u);
    EXPECT_EQ(OdDbTable::cast(drawing.entities().back())->textString(0, 0), "");
}

// A drawing read from a file may have no table style at all; its first table is still sized in the drawing's units.
TEST_F(TableCommands, GivesADrawingWithoutATableStyleItsStandardStyleInItsUnits)
{
    struct Row {
        OdDb::MeasurementValue measurement;
        double textHeight;
    };
    // The column width follows from the text height: 14 * 4.5 gives 63 in the metric pass, 14 *
    // 0.18 gives 2.52 in the imperial one.
    for (const Row row : {Row{OdDb::kMetric, 4.5}, Row{OdDb::kEnglish, 0.18}}) {
        SCOPED_TRACE(row.measurement == OdDb::kMetric ? "metric" : "imperial");
        database()->set(OdVar::MEASUREMENT, row.measurement);
        // Both passes share one drawing, so on the second this holds only if the U of the first
        // removed the style. A style left over would bring its metric sizes into the imperial
        // pass.
        ASSERT_TRUE(OdDbTableStyle::drawingHasNone(*database()));
        const DrawingSnapshot before = drawing.snapshot();

        type("TABLE", "3", "3", "0,0");
        const OdDbTablePtr table = OdDbTable::cast(drawing.entities().back());
        ASSERT_TRUE(table);
        const OdDbTableStylePtr style = table->tableStyle().openAs<OdDbTableStyle>();
        ASSERT_TRUE(style) << "the table has the drawing's new style";
        EXPECT_EQ(table->tableStyle(), OdDbObjectId(database()->get(OdVar::CTABLESTYLE)));
        EXPECT_DOUBLE_EQ(style->cellStyle(OdDb::kDataRow).textHeight, row.textHeight);
        EXPECT_DOUBLE_EQ(table->columnWidth(0), 14 * row.textHeight) << "a column holds fourteen letters";

        type("U");
        EXPECT_EQ(drawing.snapshot(), before);
        EXPECT_TRUE(OdDbTableStyle::drawingHasNone(*database())) << "undo takes the style away with the table";
    }
}

// The rows asked for are those that hold the data: the title and header rows come on top of them.
TEST_F(TableCommands, AsksForTheDataRowsAndPutsTheStylesTitleAndHeaderAboveThem)
{
    struct Row {
        const char* rows;
        int dataRows;
    };
    // An empty answer takes the default of one row. Nothing is undone between the passes, so the
    // tables pile up and `back()` picks the newest.
    for (const Row row : {Row{"", 1}, Row{"1", 1}, Row{"3", 3}}) {
        SCOPED_TRACE(row.rows);
        type("TABLE", "2", row.rows, "0,0");
        EXPECT_THAT(history(), testing::HasSubstr("Enter number of data rows <1>"));
        const OdDbTablePtr table = OdDbTable::cast(drawing.entities().back());
        ASSERT_TRUE(table);
        ASSERT_EQ(table->numRows(), 2 + row.dataRows);
        EXPECT_EQ(table->rowType(0), OdDb::kTitleRow);
        EXPECT_EQ(table->rowType(1), OdDb::kHeaderRow);
        for (int data = 2; data < table->numRows(); ++data)
            EXPECT_EQ(table->rowType(data), OdDb::kDataRow) << data;
    }
}

// Both 0 and -2 are turned down without using up the request, so 2 becomes the column count, 1 the
// data rows and 0,0 the point.
TEST_F(TableCommands, RefusesAColumnCountOfNoneAndAsksAgain)
{
    type("TABLE", "0", "-2", "2", "1", "0,0");
    ASSERT_EQ(drawing.entities().size(), 1u);
    EXPECT_EQ(OdDbTable::cast(drawing.entities()[0])->numColumns(), 2);
}

/// The middle of a cell of the only table.
TestPoint centreOf(const OdDbTable& table, int row, int column)
{
    // With corner 0 at (0, 0) and corner 3 at (4, -2), half the vector between them is (2, -1),
    // which leads from corner 0 to the middle.
    OdGePoint3dArray corners;
    table.getCellExtents(row, column, false, corners);
    return TestPoint(corners[0] + (corners[3] - corners[0]) / 2);
}

TEST_F(TableCommands, FillsACellWithTheLinesOfAScriptAndAFormulaFollowsItsInputs)
{
    type("TABLE", "3", "4", "0,0");
    const OdDbTablePtr table = OdDbTable::cast(drawing.entities()[0]);
    // As the cell shows it: a formula is worked out whenever it is shown.
    const auto number = [&](int row, int column) {
        return QString(table->objectId().openAs<OdDbTable>()->textString(row, column)).toDouble();
    };
    const auto at = [&](int row, int column) {
        const TestPoint point = centreOf(*table, row, column);
        return QString("%1,%2").arg(point.x).arg(point.y);
    };
    type("TABLEDIT", at(0, 2), "Parts", "");
    // A3 and B3 count rows from 1, title and header included, so they are cells (2, 0) and (2, 1),
    // and the formula gives 2 + 3 = 5. The three points are worked out before the first edit
    // starts, as arguments are evaluated ahead of the call, so the cells must keep their places
    // while the script fills them.
    type("TABLEDIT", at(2, 0), "2", "", "TABLEDIT", at(2, 1), "3", "", "TABLEDIT", at(2, 2), "=A3+B3", "");
    const OdDbTablePtr filled = table->objectId().openAs<OdDbTable>();
    EXPECT_EQ(filled->textString(0, 0), "Parts") << "a merged title keeps its text in its first cell";
    EXPECT_EQ(filled->textString(2, 0), "2");
    ASSERT_TRUE(filled->hasFormula(2, 2));
    EXPECT_DOUBLE_EQ(number(2, 2), 5);
    EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document)) << "the edit ends with the command";

    type("TABLEDIT", at(2, 0), "0", "");
    EXPECT_EQ(table->objectId().openAs<OdDbTable>()->textString(2, 0), "20") << "the lines go after the text";
    // The input now reads 20, and 20 + 3 gives 23 without an edit of the formula's cell.
    EXPECT_DOUBLE_EQ(number(2, 2), 23);
    type("U");
    EXPECT_DOUBLE_EQ(number(2, 2), 5) << "one undo, one cell";
}

TEST_F(TableCommands, KeepTheTextThatAFieldTypedIntoACellShowsWithTheTextAroundIt)
{
    database()->set(OdVar::FILLETRAD, 2.5);
    type("TABLE", "2", "3", "0,0");
    const OdDbObjectId table = drawing.entities()[0]->objectId();
    const TestPoint cell = centreOf(*table.openAs<OdDbTable>(), 2, 0);
    const QString at = QString("%1,%2").arg(cell.x).arg(cell.y);
    type("TABLEDIT", at, "Bend", "");
    // The line is added to the text as it stands, so its leading space is what parts Bend from
    // radius. The field reads FILLETRAD, and the cell keeps the 2.5 it shows.
    type("TABLEDIT", at, R"( radius %<\AcVar filletrad \f "%lu2%pr1">% mm)", "");
    EXPECT_EQ(table.openAs<OdDbTable>()->textString(2, 0), "Bend radius 2.5 mm") << history();
    EXPECT_FALSE(table.openAs<OdDbTable>()->getField("TEXT")) << "a cell holds no field, nor does its table";

    type("U");
    EXPECT_EQ(table.openAs<OdDbTable>()->textString(2, 0), "Bend");
}

TEST_F(TableCommands, SaysSoWhenNoCellLiesAtThePoint)
{
    type("TABLE", "2", "2", "0,0");
    // In the table editor and in the note editor.
    for (const char* command : {"TABLEDIT", "EDITTABLE"}) {
        type(command, "100,100");
        // Matched at the end of the history, so the message must be the last thing written: a
        // command that went on to ask for another point would fail here.
        EXPECT_THAT(history(), testing::EndsWith("There is no table cell at that point.\n")) << command;
        EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document)) << command;
    }
}

} // namespace

TEST_F(TableCommands, MakeANewTableStyleCurrentAndTheTablesOfAStyleShowItsNewTextHeight)
{
    type("TABLESTYLE", "?");
    EXPECT_THAT(history(),
                testing::HasSubstr("Current table style: none\nEnter a table style option [New/Set/Height/?] <Set>"));
    // The first table gives the drawing its standard style.
    type("TABLE", "2", "3", "0,0");
    const OdDbObjectId first = drawing.entities()[0]->objectId();
    // Kept as a control: this table has the Standard style, and its height must not move when the
    // other style's does.
    const double firstHeight = first.openAs<OdDbTable>()->textHeight(2, 0);

    type("TABLESTYLE", "New", "Parts list");
    EXPECT_THAT(history(), testing::HasSubstr(
                               "Current table style: Standard\nEnter a table style option [New/Set/Height/?] <Set>"));
    const OdDbObjectId parts = database()->get(OdVar::CTABLESTYLE);
    ASSERT_TRUE(parts.openAs<OdDbTableStyle>()) << history();
    EXPECT_THAT(history(), testing::HasSubstr("Current table style: Parts list"));
    type("TABLESTYLE", "New", "Copy");
    const OdDbObjectId copy = database()->get(OdVar::CTABLESTYLE);
    ASSERT_NE(copy, parts);
    EXPECT_EQ(copy.openAs<OdDbTableStyle>()->cellStyle(OdDb::kTitleRow),
              parts.openAs<OdDbTableStyle>()->cellStyle(OdDb::kTitleRow))
        << "a copy of the current style";

    // A name taken or unknown is said so; Set asks again.
    type("TABLESTYLE", "New", "Copy", "TABLESTYLE", "Set", "Nothing", "Parts list");
    EXPECT_THAT(history(), testing::HasSubstr("A table style named \"Copy\" already exists."));
    EXPECT_THAT(history(), testing::HasSubstr("There is no table style \"Nothing\"."));
    // Set took Parts list after turning down Nothing. The next table depends on it, as it is made
    // in the current style, which would otherwise still be Copy.
    EXPECT_EQ(OdDbObjectId(database()->get(OdVar::CTABLESTYLE)), parts);

    // Refused heights are asked again; the tables of the style, and only they, take the new one.
    type("TABLE", "2", "3", "0,-20");
    const OdDbObjectId second = drawing.entities()[1]->objectId();
    ASSERT_EQ(second.openAs<OdDbTable>()->tableStyle(), parts);
    const double before = second.openAs<OdDbTable>()->textHeight(2, 0);
    const double shortRow = second.openAs<OdDbTable>()->rowHeight(2);
    // Data names the kind of row, 0 and -1 are refused, and 0.5 is taken. As 0.5 has an exact
    // binary form, the checks below can use plain equality.
    type("TABLESTYLE", "Height", "Data", "0", "-1", "0.5");
    EXPECT_EQ(parts.openAs<OdDbTableStyle>()->cellStyle(OdDb::kDataRow).textHeight, 0.5) << history();
    EXPECT_EQ(second.openAs<OdDbTable>()->textHeight(2, 0), 0.5);
    EXPECT_EQ(first.openAs<OdDbTable>()->textHeight(2, 0), firstHeight);
    // The rows grow to the taller text, in the table and in the block that other programs draw.
    const auto blockHeight = [](const OdDbTable& table) {
        // Joins the extents of the block's entities and gives their vertical span; an entity that
        // reports no extents is left out.
        OdGeExtents3d extents;
        for (OdDbObjectIteratorPtr each = table.blockTableRecord().openAs<OdDbBlockTableRecord>()->newIterator();
             !each->done(); each->step()) {
            OdGeExtents3d part;
            if (each->entity()->getGeomExtents(part) == eOk)
                extents.addExt(part);
        }
        return extents.maxPoint().y - extents.minPoint().y;
    };
    // The yardstick for the rest of the test: table and block must both have this height after
    // REDO, and again after the file is saved and read.
    const double grown = second.openAs<OdDbTable>()->height();
    EXPECT_GT(second.openAs<OdDbTable>()->rowHeight(2), shortRow);
    EXPECT_NEAR(blockHeight(*second.openAs<OdDbTable>()), grown, 1e-9);

    type("U");
    EXPECT_EQ(parts.openAs<OdDbTableStyle>()->cellStyle(OdDb::kDataRow).textHeight, before)
        << "undo takes back the height";
    EXPECT_DOUBLE_EQ(second.openAs<OdDbTable>()->rowHeight(2), shortRow) << "and the row's height";
    EXPECT_LT(blockHeight(*second.openAs<OdDbTable>()), grown);
    type("REDO");
    EXPECT_DOUBLE_EQ(second.openAs<OdDbTable>()->height(), grown);
    EXPECT_NEAR(blockHeight(*second.openAs<OdDbTable>()), grown, 1e-9);

    // Removes its files when the test ends. Declared ahead of `reopened`, it is destroyed after
    // it.
    const QTemporaryDir folder;
    database()->SaveFile(folder.filePath("parts.dxf"));
    const TestDrawing reopened(CLuDatabase::LoadFile(folder.filePath("parts.dxf")));
    const OdDbTablePtr read = OdDbTable::cast(reopened.entities().back());
    ASSERT_TRUE(read);
    EXPECT_DOUBLE_EQ(read->height(), grown);
    EXPECT_NEAR(blockHeight(*read), grown, 1e-9);
}

namespace {

/// The texts of the table's block, which the drawing shows and other programs read, one a line.
std::string blockTexts(OdDbObjectId id)
{
    // Entities other than multiline text fail the cast and are passed over. Each text ends in a
    // line break, so that a caller can search for a text together with its end.
    std::string texts;
    const OdDbTablePtr table = id.openAs<OdDbTable>();
    for (OdDbObjectIteratorPtr each = table->blockTableRecord().openAs<OdDbBlockTableRecord>()->newIterator();
         !each->done(); each->step()) {
        if (const OdDbMTextPtr note = OdDbMText::cast(each->entity()))
            texts += note->text().toStdString() + '\n';
    }
    return texts;
}

} // namespace

TEST_F(TableCommands, ShowTheirNumbersInTheDrawingsNewUnitsInTheStepThatChangedThemAndAsUndoAndRedoGiveThemBack)
{
    type("TABLE", "2", "3", "0,0");
    const OdDbObjectId id = drawing.entities()[0]->objectId();
    {
        // The inner scope releases the table, open for writing here, before the first command
        // runs.
        const OdDbTablePtr table = id.openAs<OdDbTable>(OdDb::kForWrite);
        // As a number typed in a cell is kept: in the drawing's units and precision.
        table->setValue(1, 0, 0, OdValue(3.14159));
        table->setDataFormat(1, 0, 0, "%lu6");
        // An angle in radians: pi / 3 is 60 degrees or about 66.7 gradians, so a change of the
        // angle units alters the number on show.
        table->setValue(1, 1, 0, OdValue(kPi / 3));
        table->setDataType(1, 1, 0, OdValue::kDouble, OdValue::kAngle);
    }
    // The column tells which cell a setting bears on: LUPREC and LUNITS the length in column 0,
    // AUPREC and AUNITS the angle in column 1.
    const struct {
        const char* variable;
        const char* value;
        int column;
    } changes[] = {
        {"LUPREC", "1", 0},
        {"LUNITS", "1", 0},
        {"AUPREC", "3", 1},
        {"AUNITS", "2", 1},
    };
    for (const auto& [variable, value, column] : changes) {
        SCOPED_TRACE(variable);
        const std::string before = id.openAs<OdDbTable>()->textString(1, column).toStdString();
        ASSERT_THAT(blockTexts(id), testing::HasSubstr(before + '\n'));
        type(variable, value);
        const std::string after = id.openAs<OdDbTable>()->textString(1, column).toStdString();
        ASSERT_NE(after, before) << history();
        // The line break keeps a shortened number from matching the longer one it came from: 3.1
        // is found within 3.1416, but 3.1 followed by a line break is not.
        EXPECT_THAT(blockTexts(id), testing::HasSubstr(after + '\n'));
        EXPECT_THAT(blockTexts(id), testing::Not(testing::HasSubstr(before + '\n')));

        type("U");
        EXPECT_EQ(id.openAs<OdDbTable>()->textString(1, column).toStdString(), before);
        EXPECT_THAT(blockTexts(id), testing::HasSubstr(before + '\n')) << "undo takes back the text with the setting";
        type("REDO");
        EXPECT_THAT(blockTexts(id), testing::HasSubstr(after + '\n'));
        // Puts the first settings back, so that the next pass changes one variable only.
        type("U");
    }
}

// The row and column headers that round a selected table meet at its corner, where the table's own grip lies: the
// grip is drawn over them, whole.
TEST_F(TableCommands, ASelectedTableShowsItsCornerGripAboveTheHeadersRoundIt)
{
    type("TABLE", "3", "2", "0,0", "Parts", "");
    const OdDbTablePtr table = OdDbTable::cast(drawing.entities().back());
    ASSERT_TRUE(table);
    zoomTo({-20, -20}, {60, 10});
    document->GetSelectionSet()->AddIds({table->objectId()});
    type("REGEN");

    const QPoint corner = pixelOf(table->position()).toPoint();
    const QImage shot = screenshot();
    // Pixels count downwards, so adding (2, 2) goes right and down into the table, and subtracting
    // it goes left and up onto the headers. Both points lie within the grip if it is drawn whole.
    const QColor insideTheTable = shot.pixelColor(corner + QPoint(2, 2));
    const QColor overTheHeaders = shot.pixelColor(corner - QPoint(2, 2));
    EXPECT_NE(overTheHeaders, QColor(192, 192, 192)) << "the grey of a header";
    EXPECT_EQ(overTheHeaders, insideTheTable) << "the fill of the grip";
}
