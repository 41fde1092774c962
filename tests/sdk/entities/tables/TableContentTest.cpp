/*
 * Checks how a table read from a DXF file is put together from its own record and its content
 * object, and how both go back to a file. A test edits the rows or raw groups of a ForeignTable
 * fixture, passes the bytes to opened(), then examines the table, or sends the drawing through
 * saved() and cuts one record out with recordOf(). Three rules run through the cases: the table's
 * own record comes before the content object, a content object that can't be read leaves row kinds
 * to the rows' places, and a content object is written anew only after the table has changed.
 */
#include "sdk/entities/tables/OdDbTableContent.h"
#include "support/sdk/ForeignTable.h"
#include "support/sdk/TestDrawing.h"

#include <QBuffer>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
constexpr OdDb::RowType T = OdDb::kTitleRow, H = OdDb::kHeaderRow, D = OdDb::kDataRow;

// Members are destroyed in reverse order, so the table pointer is let go before the drawing that
// holds the table.
struct Read {
    std::unique_ptr<TestDrawing> drawing = std::make_unique<TestDrawing>(odNew<OdDbDatabase>());
    OdStringArray warnings;
    OdDbTablePtr table;
};

// With several tables in the drawing the last one wins; with none the pointer stays null, which is
// why callers assert it before use.
Read opened(const QByteArray& contents)
{
    Read read;
    read.warnings = (*read.drawing)->readFile(contents, "theirs.dxf", {});
    for (const OdDbObjectId id : read.drawing->entityIds()) {
        if (const OdDbTablePtr table = id.openAs<OdDbTable>())
            read.table = table;
    }
    return read;
}

QByteArray saved(OdDbDatabase& drawing)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    drawing.writeFile(file, OdDb::kDxf, OdDb::kDwgR2018);
    return file.data();
}

std::vector<OdDb::RowType> rowTypesOf(const OdDbTable& table)
{
    std::vector<OdDb::RowType> types;
    for (int row = 0; row < table.numRows(); ++row)
        types.push_back(table.rowType(row));
    return types;
}

// Goes row by row, left to right, so in a table of two columns the cell at row 2, column 1 is
// entry 5.
std::vector<OdString> textsOf(const OdDbTable& table)
{
    std::vector<OdString> texts;
    for (int row = 0; row < table.numRows(); ++row) {
        for (int column = 0; column < table.numColumns(); ++column)
            texts.push_back(table.textString(row, column));
    }
    return texts;
}

/// The record of a type in a file, from its type to the next record.
QByteArray recordOf(const QByteArray& file, const char* type = "TABLECONTENT")
{
    // The line breaks on both sides make the type match as a whole line, not as part of a longer
    // name.
    const qsizetype begin = file.indexOf("\n" + QByteArray(type) + "\n");
    const qsizetype end = file.indexOf("\n  0\n", begin);
    return begin < 0 ? QByteArray() : file.mid(begin, end - begin);
}

TEST(TableContent, TheRowsTakeTheirKindsAndTheEmptyCellsTheirContentsFromTheContentObject)
{
    const Read theirs = opened(ForeignTable::titleInTheMiddle().file());
    ASSERT_TRUE(theirs.table);
    EXPECT_THAT(theirs.warnings, testing::IsEmpty());
    // By their places the rows would be title, header and data, so this order can only come from
    // the content object.
    EXPECT_EQ(rowTypesOf(*theirs.table), (std::vector{D, T, H}));
    EXPECT_THAT(textsOf(*theirs.table), ElementsAre("a", "b", "Title", "", "Head", "x"));
    // The two cells of the header row differ in style: a cell's own style is kept apart from the
    // kind of its row.
    EXPECT_EQ(theirs.table->cellStyle(2, 0), "_HEADER");
    EXPECT_EQ(theirs.table->cellStyle(2, 1), "_DATA");
}

TEST(TableContent, TheRecordsOwnRowStylesAndTextsComeFirst)
{
    ForeignTable ours = ForeignTable::titleInTheMiddle();
    // The content object still says "Head" for this cell, so the two sources disagree and the test
    // shows which one counts.
    ours.rows[2].cells[0].recordText = "Ours";
    // Each 306 group names the style of one row, from the top; "|" separates codes and values in
    // the fixture's groups.
    ours.recordTail = "306|_TITLE|306|_HEADER|306|_DATA|";
    const Read read = opened(ours.file());
    ASSERT_TRUE(read.table);
    EXPECT_EQ(rowTypesOf(*read.table), (std::vector{T, H, D}));
    EXPECT_EQ(read.table->textString(2, 0), "Ours");
}

TEST(TableContent, RowsOfTheKindsOfTheirPlacesStillTakeThemFromThere)
{
    // As the place gives them, so the record is written as before: without row styles of its own.
    ForeignTable placed = ForeignTable::titleInTheMiddle();
    // Row styles 1, 2 and 3 stand for title, header and data, here just what the places of the
    // rows give anyway.
    placed.rows[0].style = 1;
    placed.rows[1].style = 2;
    placed.rows[2].style = 3;
    // The row kinds can't tell here whether the content object was used, so a format that is put
    // only there serves as the sign.
    placed.damage = [](QByteArray& groups) { groups.replace("|1|Head|94|0|300||", "|1|Head|94|0|300|%lu2|"); };
    const Read read = opened(placed.file());
    ASSERT_TRUE(read.table);
    EXPECT_EQ(rowTypesOf(*read.table), (std::vector{T, H, D}));
    EXPECT_EQ(read.table->textString(2, 0), "Head");
    EXPECT_EQ(read.table->dataFormat(2, 0, 0), "%lu2");
    const QByteArray file = saved(*read.drawing->database());
    EXPECT_FALSE(file.contains("\n306\n"));
    EXPECT_FALSE(recordOf(file).contains("CUSTOMDATA")) << "written anew";
}

TEST(TableContent, AnUnchangedTableWritesItsContentObjectAsItWasAndAnEditedOneAnew)
{
    const Read theirs = opened(ForeignTable::titleInTheMiddle().file());
    ASSERT_TRUE(theirs.table);
    const QByteArray unchanged = recordOf(saved(*theirs.drawing->database()));
    EXPECT_TRUE(unchanged.contains("TABLEROW_BEGIN"));
    EXPECT_FALSE(unchanged.contains("CUSTOMDATA")) << "the fixture has none, and nothing was written anew";

    {
        // The inner scope releases the table opened for writing before the drawing is saved.
        const OdDbTablePtr table = theirs.table->objectId().openAs<OdDbTable>(OdDb::kForWrite);
        // Adds one row at index 2 that inherits from row 1, the title. "Head" and "x" move from
        // row 2 to row 3, and the kinds become data, title, title, header.
        table->insertRowsAndInherit(2, 1, 1);
        table->setTextString(0, 1, 0, "changed");
        table->setValue(2, 1, 0, OdValue(2.5));
        // Values of the other kinds, and a text longer than a group holds.
        table->setValue(0, 0, 0, OdValue(OdGePoint2d(1, 2)));
        table->setValue(2, 0, 0, OdValue(std::int32_t(7)));
        table->setTextString(3, 0, 0, OdString(QString(600, 'w')));
    }
    const Read again = opened(saved(*theirs.drawing->database()));
    ASSERT_TRUE(again.table);
    EXPECT_THAT(again.warnings, testing::IsEmpty());
    EXPECT_EQ(rowTypesOf(*again.table), (std::vector{D, T, T, H}));
    EXPECT_THAT(textsOf(*again.table),
                ElementsAre(testing::_, "changed", "Title", "", "7", "2.5000", OdString(QString(600, 'w')), "x"));
    EXPECT_EQ(again.table->value(0, 0), OdValue(OdGePoint2d(1, 2)));
    // Of a long text, the full chunks of 250 characters, then the rest under the text's own code.
    const QByteArray written = recordOf(saved(*theirs.drawing->database()));
    EXPECT_TRUE(written.contains("\n  2\n" + QByteArray(250, 'w') + "\n  2\n" + QByteArray(250, 'w') + "\n  1\n" +
                                 QByteArray(100, 'w') + "\n"));
    // The content object says what the record says.
    const OdDbObjectId content = OdDbTableContent::of(*again.table);
    ASSERT_TRUE(content);
    const std::optional<OdDbTableContent::Form> form = content.openAs<OdDbTableContent>()->form();
    ASSERT_TRUE(form);
    // Compares what was parsed from the file with what the reopened table itself would give, so
    // the two can't drift apart unnoticed.
    EXPECT_EQ(*form, OdDbTableContent::formOf(*again.table));
    ASSERT_EQ(form->rows.size(), 4u);
    EXPECT_EQ(form->rows[2].style, 1);
    // The cell with "x" keeps its data style, 3, after moving down, though its row is a header.
    EXPECT_EQ(form->rows[3].cells[1].style, 3);
    EXPECT_EQ(form->rows[2].cells[1].contents.at(0).value, OdValue(2.5));
    EXPECT_EQ(form->rows[2].cells[1].contents.at(0).text, "2.5000");
}

TEST(TableContent, TheExtentsOfTheCellsAreWrittenAsTheyWereUntilTheTableChanges)
{
    ForeignTable theirs = ForeignTable::titleInTheMiddle();
    theirs.withGeometry = true;
    const Read read = opened(theirs.file());
    ASSERT_TRUE(read.table);
    // Counts two things in the geometry record: 40 groups whose value starts with 5.0, the
    // fixture's extents, and 93 groups, of which there is one for each cell.
    const auto extents = [](const QByteArray& file) {
        const QByteArray geometry = recordOf(file, "TABLEGEOMETRY");
        return std::vector{geometry.count("\n 40\n5.0"), geometry.count("\n 93\n")};
    };
    EXPECT_THAT(extents(saved(*read.drawing->database())), ElementsAre(6, 6));

    read.table->objectId().openAs<OdDbTable>(OdDb::kForWrite)->setTextString(0, 0, 0, "changed");
    // After an edit the six cell entries remain, but the old extents are gone from them.
    EXPECT_THAT(extents(saved(*read.drawing->database())), ElementsAre(0, 6));
    read.table->objectId().openAs<OdDbTable>(OdDb::kForWrite)->insertRows(0, 9, 1);
    const QByteArray grown = saved(*read.drawing->database());
    EXPECT_THAT(extents(grown), ElementsAre(0, 8));
    // One more row makes 4 rows by 2 columns, hence 8 cells.
    EXPECT_TRUE(recordOf(grown, "TABLEGEOMETRY").contains("\n 90\n4\n 91\n2\n 92\n8\n"));
}

TEST(TableContent, ADamagedContentObjectIsRefusedAndWrittenAnewOnceTheTableChanges)
{
    const auto replaced = [](const char* from, const char* to) {
        return [=](QByteArray& groups) { groups.replace(from, to); };
    };
    const struct {
        const char* name;
        std::function<void(QByteArray&)> damage;
    } cases[] = {
        {"a part that is not closed", replaced("|309|TABLEROW_END|92|", "|92|")},
        {"an end of another part", replaced("309|TABLECELL_END", "309|TABLEROW_END")},
        {"more rows said than there are", replaced("|91|3|301|ROW|", "|91|7|301|ROW|")},
        {"a row of fewer cells", replaced("|90|2|300|CELL|", "|90|1|300|CELL|")},
        {"a count of contents that is wrong", replaced("|95|1|", "|95|4|")},
        {"an endless row height", replaced("|40|9.0|309|TABLEROW_END|", "|40|inf|309|TABLEROW_END|")},
        {"a negative merged block", replaced("|90|0|100|AcDbTableContent|", "|90|1|91|-1|92|0|93|0|94|0|")},
        {"parts nested too deep",
         [](QByteArray& groups) {
             // Puts 12 opening and 12 closing marks before each cell, so the parts are balanced
             // and depth is the one thing wrong.
             groups.replace("300|CELL|", QByteArray("1|X_BEGIN|").repeated(12) + "309|X_END|" +
                                             QByteArray("309|X_END|").repeated(11) + "300|CELL|");
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ForeignTable damaged = ForeignTable::titleInTheMiddle();
        damaged.damage = test.damage;
        const Read read = opened(damaged.file());
        ASSERT_TRUE(read.table);
        // The refused content object gives nothing: the kinds follow the places, and "Head", which
        // the table's own record lacks, is missing.
        EXPECT_EQ(rowTypesOf(*read.table), (std::vector{T, H, D}));
        EXPECT_EQ(read.table->textString(2, 0), "");
        const OdDbObjectId content = OdDbTableContent::of(*read.table);
        ASSERT_TRUE(content);
        EXPECT_FALSE(content.openAs<OdDbTableContent>()->form());

        // Kept as the other program wrote it while the table is unchanged.
        const Read unchanged = opened(saved(*read.drawing->database()));
        ASSERT_TRUE(unchanged.table);
        // Still unreadable after a save and a second reading, which shows that the damaged groups
        // were passed through and not rebuilt.
        EXPECT_FALSE(OdDbTableContent::of(*unchanged.table).openAs<OdDbTableContent>()->form());

        // Any edit would do; this one makes the next save build the content object from the table,
        // so it parses again.
        read.table->objectId().openAs<OdDbTable>(OdDb::kForWrite)->setTextString(2, 0, 0, "Head");
        const Read again = opened(saved(*read.drawing->database()));
        ASSERT_TRUE(again.table);
        const std::optional<OdDbTableContent::Form> form =
            OdDbTableContent::of(*again.table).openAs<OdDbTableContent>()->form();
        ASSERT_TRUE(form);
        EXPECT_EQ(*form, OdDbTableContent::formOf(*again.table));
    }
}

TEST(TableContent, AContentWithoutAValueOfItsOwnLeavesTheRestReadableAndIsKeptWhileTheTableIsUnchanged)
{
    // As a block or a field lies in the content object: another kind, and no value.
    ForeignTable theirs = ForeignTable::titleInTheMiddle();
    // Takes both copies of "b" out of the content, so the text expected below has to come from the
    // table's own record.
    theirs.damage = [](QByteArray& groups) {
        groups.replace("CELLCONTENT_BEGIN|90|1|300|VALUE|93|2|90|4|1|b|94|0|300||302|b|304|ACVALUE_END|",
                       "CELLCONTENT_BEGIN|90|4|340|0|");
    };
    const Read read = opened(theirs.file());
    ASSERT_TRUE(read.table);
    EXPECT_EQ(rowTypesOf(*read.table), (std::vector{D, T, H}));
    EXPECT_EQ(read.table->textString(0, 1), "b");
    EXPECT_TRUE(recordOf(saved(*read.drawing->database())).contains("\n 90\n4\n340\n0\n"));
}

TEST(TableContent, ATableOfOneRowOrOneColumnTakesItsContentsFromTheContentObjectToo)
{
    // A row is its style, then its cells as the record's text and the content object's text. An
    // empty first text, as with "left", must be filled from the second.
    const struct {
        const char* name;
        std::vector<ForeignTable::Row> rows;
        std::vector<OdString> texts;
    } cases[] = {
        {"one row", {{3, {{"", "left"}, {"right", "right"}}}}, {"left", "right"}},
        {"one column", {{3, {{"", "top"}}}, {3, {{"bottom", "bottom"}}}}, {"top", "bottom"}},
    };
    for (const auto& [name, rows, texts] : cases) {
        SCOPED_TRACE(name);
        const Read read = opened(ForeignTable{.rows = rows}.file());
        ASSERT_TRUE(read.table);
        EXPECT_THAT(read.warnings, testing::IsEmpty());
        EXPECT_EQ(textsOf(*read.table), texts);
    }
}

TEST(TableContent, AFirstRowNotOfTheKindOfItsPlaceTakesItsKindFromTheContentObject)
{
    ForeignTable theirs = ForeignTable::titleInTheMiddle();
    // Styles 3, 2, 3 differ from the kinds by place, title, header, data, in the first row alone;
    // that one difference must be enough.
    theirs.rows[0].style = 3;
    theirs.rows[1].style = 2;
    theirs.rows[2].style = 3;
    const Read read = opened(theirs.file());
    ASSERT_TRUE(read.table);
    EXPECT_EQ(rowTypesOf(*read.table), (std::vector{D, H, D}));
}

TEST(TableContent, AContentThatTheContentObjectLeavesEmptyGivesTheCellNoContent)
{
    ForeignTable theirs = ForeignTable::titleInTheMiddle();
    theirs.damage = [](QByteArray& groups) {
        groups.replace("VALUE|93|2|90|4|1|Head|94|0|300||302|Head|", "VALUE|93|3|90|0|91|0|94|0|300||302||");
    };
    const Read read = opened(theirs.file());
    ASSERT_TRUE(read.table);
    // A refused content object would leave this cell without text too, so the test first makes
    // sure that this one was read.
    ASSERT_TRUE(OdDbTableContent::of(*read.table).openAs<OdDbTableContent>()->form()) << "read as sound";
    EXPECT_EQ(read.table->numContents(2, 0), 0);
    // The neighbour "x" keeps its content: the empty one affects its own cell and not the row.
    EXPECT_EQ(read.table->numContents(2, 1), 1);
}

} // namespace
