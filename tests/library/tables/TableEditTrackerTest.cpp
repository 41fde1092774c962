#include "TableFixture.h"

#include "kernel/commands/LuCommand.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sysvars/LuEscEnterKeyTracker.h"
#include "tables/LuRibbonContextualStateTable.h"
#include "tables/LuTableEditTracker.h"
#include <QTemporaryDir>

#include <functional>
#include <numbers>

namespace {

using TableEditTracker = TableFixture;

TEST_F(TableEditTracker, AClickIntoACellEditsItUntilEscape)
{
    // Cells count from 0, so the click below at centreOf(1, 2) lands in the second row and third
    // column.
    addTable(3, 3);
    EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document));
    EXPECT_FALSE(CLuTableEditor::IsInTableEdit(nullptr));

    type(click(centreOf(1, 2)));
    ASSERT_TRUE(CLuTableEditor::IsInTableEdit(document));
    // A range is written as first row, first column, last row, last column: {1, 2, 1, 2} is the
    // single cell in row 1, column 2.
    EXPECT_EQ(editedCells(), (CLuCellRange{1, 2, 1, 2}));
    // With an empty table id and an empty range, GetEditor hands back the editor in use instead of
    // making one for a named table. The same call after Escape yields null.
    OdSmartPtr<CLuTableEditor> editor = CLuTableEditTracker::GetEditor(document, {}, {}, false);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->IsInteractive());
    EXPECT_EQ(editor->GetTableId(), tableId);
    const CLuRibbonContextualStateTable* state = CLuRibbonContextualStateTable::Of(document);
    ASSERT_TRUE(state) << "the tool bar and menus follow the edited cells";
    EXPECT_EQ(state->GetTableData().m_editor, editor.get());
    EXPECT_EQ(state->GetTableData().m_range, (CLuCellRange{1, 2, 1, 2}));
    // Drops the test's own reference. The editor is counted, so a pointer still held here would
    // keep it alive past the Escape that is meant to end it.
    editor.release();

    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document));
    EXPECT_FALSE(CLuTableEditTracker::GetEditor(document, {}, {}, false));
    EXPECT_FALSE(CLuRibbonContextualStateTable::Of(document)) << "the state goes with the editor";
}

TEST_F(TableEditTracker, AClickIntoATableWhileACommandAsksForObjectsPicksTheTable)
{
    addTable(3, 3);
    CLuSelectionSet picked{document};
    OdGePoint3d point;
    bool byPoint = false;
    // On the line between the first two columns, which the pick box reaches.
    const TestPoint onLine(OdGePoint3d(kColumnWidth, -1.5 * kRowHeight, 0));
    // The point lies 1.5 row heights below the table's top, halfway down the second row, so it
    // touches a column line and no row line. ask runs the body and plays the click while DoEntsel
    // waits, which makes the press answer the command instead of opening a cell.
    const int result =
        ask([&] { return io()->DoEntsel("Select object", &picked, nullptr, point, byPoint); }, click(onLine));
    EXPECT_EQ(result, LuResult::kNormal);
    EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document));
    ASSERT_EQ(picked.GetIds().size(), 1);
    EXPECT_EQ(picked.GetIds().first(), tableId);
}

TEST_F(TableEditTracker, AClickElsewhereEndsTheEditOrMovesItToAnotherTable)
{
    // The second addTable moves tableId on, so the first click, at centreOf(0, 1), goes into the
    // second table. The ids are kept here because tableId can name just one of them at a time.
    const OdDbObjectId first = addTable(2, 2);
    const OdDbObjectId second = addTable(2, 2, {0, -20, 0});
    // The view has to hold both tables and the empty point (25, 3) clicked at the end, since
    // clicks are given in drawing coordinates.
    zoomTo({-5, -30}, {30, 5});

    type(click(centreOf(0, 1)));
    ASSERT_EQ(CLuTableEditTracker::GetEditor(document, {}, {}, false)->GetTableId(), second);
    // Points centreOf at the other table, so that the next click lands there while the edit of the
    // second table is still running.
    tableId = first;
    type(click(centreOf(1, 0)));
    {
        // The tracker alone holds the editor, so that the click elsewhere ends it.
        const OdSmartPtr<CLuTableEditor> editor = CLuTableEditTracker::GetEditor(document, {}, {}, false);
        ASSERT_TRUE(editor) << "one click ends the edit of one table and begins that of the other";
        EXPECT_EQ(editor->GetTableId(), first);
        EXPECT_EQ(editedCells(), (CLuCellRange{1, 0, 1, 0}));
    }

    // The tables reach downwards from y = 0 and y = -20, so a point at y = 3 is above both of
    // them.
    type(click({25, 3}));
    EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document));
}

TEST_F(TableEditTracker, NeverTakesAControlClick)
{
    addTable(2, 2);
    type(click(centreOf(0, 0), Qt::ControlModifier));
    EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document));
}

TEST_F(TableEditTracker, AClickInAMergedBlockEditsTheWholeBlock)
{
    addTable(4, 4);
    // mergeCells takes first row, last row, first column, last column, unlike CLuCellRange, which
    // pairs a row with a column. (1, 2, 1, 2) therefore merges rows 1 to 2 with columns 1 to 2,
    // which as a range reads {1, 1, 2, 2}. The click is made in the block's last cell to show that
    // the range grows back to its first.
    table(OdDb::kForWrite)->mergeCells(1, 2, 1, 2);
    type(click(centreOf(2, 2)));
    EXPECT_EQ(editedCells(), (CLuCellRange{1, 1, 2, 2}));
}

TEST_F(TableEditTracker, KnowsTheTablesOfTheDrawingThroughUndoAndErasure)
{
    addTable(2, 2);
    // The tracker pointer is taken once and asked again after each change, so the test shows that
    // the collection is kept up to date by the erasure itself, without being rebuilt by a call.
    const CLuTableEditTracker* tracker = CLuTableEditTracker::GetTracker(document);
    ASSERT_TRUE(tracker);
    EXPECT_TRUE(tracker->GetTableCollection().contains(tableId));

    type(click(centreOf(0, 0)));
    ASSERT_TRUE(CLuTableEditor::IsInTableEdit(document));
    table(OdDb::kForWrite)->erase();
    EXPECT_FALSE(tracker->GetTableCollection().contains(tableId));
    EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document)) << "the editor of an erased table goes";
    // The second argument allows an erased object to be opened; without it the open would give
    // null. erase(false) then takes the erasure back under the same id, which is why tableId can
    // go on being used.
    tableId.openAs<OdDbTable>(OdDb::kForWrite, true)->erase(false);
    EXPECT_TRUE(tracker->GetTableCollection().contains(tableId));
    type(click(centreOf(0, 0)));
    EXPECT_TRUE(CLuTableEditor::IsInTableEdit(document)) << "an unerased table is editable again";
}

TEST_F(TableEditTracker, FindsTheTablesOfAnOpenedDrawing)
{
    addTable(2, 3);
    const QTemporaryDir folder;
    const CLuString path = folder.filePath("table.dxf");
    // Saving and loading gives the table a new database and with it a new object id. The checks
    // below therefore count the tables and open the one found instead of comparing it with
    // tableId.
    database()->SaveFile(path);
    CLuDocument* opened = GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::LoadFile(path));
    const CLuTableEditTracker* tracker = CLuTableEditTracker::GetTracker(opened);
    ASSERT_TRUE(tracker) << "the host gives every document a tracker";
    ASSERT_EQ(tracker->GetTableCollection().size(), 1u);
    EXPECT_TRUE(tracker->GetTableCollection().begin()->openAs<OdDbTable>());
}

TEST_F(TableEditTracker, FindsTheTablesOfTheDrawingAnew)
{
    addTable(2, 3);
    CLuTableEditTracker& tracker = *CLuTableEditTracker::GetTracker(document);
    // Emptying the collection first proves that CreateTableCollection finds the table by reading
    // the database, and not that the entry made by addTable is still there.
    tracker.ClearTableCollection();
    tracker.CreateTableCollection(database());
    EXPECT_EQ(tracker.GetTableCollection(), std::set<OdDbObjectId>{tableId});
}

/// A command with the flags it is given, which does nothing.
class FlaggedCommand : public CLuCommand {
public:
    using CLuCommand::CLuCommand;
    // The tests hand the command object itself to commandWillStart and commandEnded and never
    // execute it; its name and flags are what matter.
    int Execute(CLuCommandContext*) override { return 5100; }
};

TEST_F(TableEditTracker, KeepsTheEditOnlyForTheCommandsThatMayRunBesideIt)
{
    addTable(2, 2);
    // The first three commands keep the edit by name, with no flags set. The fourth has a name of
    // no importance and keeps it by its flag, and _LINE has neither, so its start ends the edit.
    const struct {
        const char* name;
        int flags;
        bool kept;
    } cases[] = {
        {"_PAN_INTERNAL", 0, true},     {"_properties", 0, true}, {"_TABLEGRIP", 0, true},
        {"_ANYTHING", 0x8000000, true}, {"_LINE", 0, false},
    };
    for (const auto& command : cases) {
        // The edit is begun anew in each round, because the command of the round before may have
        // ended it and the Escape at the end of the loop clears one that was kept.
        type(click(centreOf(0, 0)));
        ASSERT_TRUE(CLuTableEditor::IsInTableEdit(document));
        FlaggedCommand running(command.name, command.flags);
        CLuTableEditTracker& tracker = *CLuTableEditTracker::GetTracker(document);
        tracker.commandWillStart(&running, nullptr);
        EXPECT_EQ(CLuTableEditor::IsInTableEdit(document), command.kept) << command.name;
        // The name is a plain character pointer, so one side is made a std::string to compare the
        // characters and not the addresses.
        if (command.name == std::string("_TABLEGRIP")) {
            // The editor counts as being in a grip command from the start of _TABLEGRIP until its
            // end. commandEnded has to clear the mark, as the editor itself lives on after the
            // command.
            EXPECT_TRUE(tracker.activeEditor()->IsTableGripCommand());
            tracker.commandEnded(&running, nullptr);
            EXPECT_FALSE(tracker.activeEditor()->IsTableGripCommand());
        }
        pressKey(Qt::Key_Escape);
    }
}

TEST_F(TableEditTracker, AfterUndoRemakesTheBlockOfATableWithFormulasOnlyWhereItShowsOtherTexts)
{
    addTable(1, 2);
    // The plain cell A1 holds 2 and the formula in the next cell doubles it, so the block shows
    // "2" and "4.0000".
    table(OdDb::kForWrite)->setValue(0, 0, 0, OdValue(2));
    ASSERT_TRUE(table(OdDb::kForWrite)->setFormula(0, 1, 0, "=A1*2"));
    // The id of the block is the measure of the whole test: a block made anew is another record
    // with another id, so an equal id means that the block was left alone.
    const OdDbObjectId block = table()->blockTableRecord();
    CLuTableEditTracker& tracker = *CLuTableEditTracker::GetTracker(document);
    FlaggedCommand undo("_UNDO", 0);
    // No undo takes place. The tracker is merely told that a command of this name has ended, which
    // is what sets off its comparison of the drawn texts with the cells.
    tracker.commandEnded(&undo, nullptr);
    EXPECT_EQ(table()->blockTableRecord(), block) << "the block shows what the cells give";
    EXPECT_FALSE(block.isErased());

    // A block that shows an answer worked out for another state of the drawing is made anew.
    const OdDbBlockTableRecordPtr shown = block.openAs<OdDbBlockTableRecord>();
    // Writes into the block's texts directly and leaves the cells as they are, so the block now
    // shows "5" where the formula gives 4.
    for (OdDbObjectIteratorPtr each = shown->newIterator(); !each->done(); each->step()) {
        if (const OdDbMTextPtr text = OdDbMText::cast(each->objectId().openObject(OdDb::kForWrite)))
            text->setContents("5");
    }
    tracker.commandEnded(&undo, nullptr);
    EXPECT_NE(table()->blockTableRecord(), block);
    std::vector<OdString> texts;
    for (OdDbObjectIteratorPtr each = table()->blockTableRecord().openAs<OdDbBlockTableRecord>()->newIterator();
         !each->done(); each->step()) {
        if (const OdDbMTextPtr text = OdDbMText::cast(each->entity()))
            texts.push_back(text->text());
    }
    EXPECT_THAT(texts, testing::ElementsAre("2", "4.0000"));

    // A table whose block is gone gets one.
    const OdDbObjectId remade = table()->blockTableRecord();
    // The table still refers to the erased record afterwards, and opening that id in the normal
    // way gives null. The assertion on the reopened block below thus fails unless the table has
    // been given a new one.
    remade.openObject(OdDb::kForWrite)->erase();
    tracker.commandEnded(&undo, nullptr);
    const OdDbBlockTableRecordPtr given = table()->blockTableRecord().openAs<OdDbBlockTableRecord>();
    ASSERT_TRUE(given);
    texts.clear();
    for (OdDbObjectIteratorPtr each = given->newIterator(); !each->done(); each->step()) {
        if (const OdDbMTextPtr text = OdDbMText::cast(each->entity()))
            texts.push_back(text->text());
    }
    EXPECT_THAT(texts, testing::ElementsAre("2", "4.0000"));
}

TEST_F(TableEditTracker, AfterUndoKeepsTheBlockOfATableWithFormulasWhereOnlyCellsWithoutThemShowOtherTexts)
{
    // The third column stays empty, to be the cell that has no content but is drawn with a text.
    addTable(1, 3);
    table(OdDb::kForWrite)->setValue(0, 0, 0, OdValue(2));
    ASSERT_TRUE(table(OdDb::kForWrite)->setFormula(0, 1, 0, "=A1*2"));
    const OdDbObjectId block = table()->blockTableRecord();
    const auto shownTexts = [&] {
        std::vector<OdString> texts;
        for (OdDbObjectIteratorPtr each = table()->blockTableRecord().openAs<OdDbBlockTableRecord>()->newIterator();
             !each->done(); each->step()) {
            if (const OdDbMTextPtr text = OdDbMText::cast(each->entity()))
                texts.push_back(text->text());
        }
        return texts;
    };
    // A block as a file may hold it: a plain cell drawn with another text, an empty one drawn with the text once
    // typed into it. Undo changed neither, and the drawing is to be as it was opened.
    OdDbMTextPtr plain;
    {
        const OdDbBlockTableRecordPtr shown = block.openAs<OdDbBlockTableRecord>(OdDb::kForWrite);
        for (OdDbObjectIteratorPtr each = shown->newIterator(); !each->done(); each->step()) {
            const OdDbMTextPtr text = OdDbMText::cast(each->objectId().openObject(OdDb::kForWrite));
            if (text && text->text() == "2")
                plain = text;
        }
        ASSERT_TRUE(plain);
        const OdDbMTextPtr typed = OdDbMText::cast(plain->clone());
        typed->setContents("A'_DIMALIGNED");
        // The difference between two cell centres is the exact shift from column 0 to column 2, so
        // the copy lies in the empty cell just as the original lies in its own.
        typed->setLocation(plain->location() + (centreOf(0, 2) - centreOf(0, 0)));
        shown->appendOdDbEntity(typed);
        plain->setContents("7");
        // This pointer is declared outside the block, so leaving the block would not let go of the
        // text. It is released by hand to close the text, opened for writing, before the block is
        // read again.
        plain.release();
    }
    // Confirms the starting state, so that the later check of the same three texts really shows
    // that nothing was touched. The copy comes last because it was appended last.
    ASSERT_THAT(shownTexts(), testing::ElementsAre("7", "4.0000", "A'_DIMALIGNED"));
    CLuTableEditTracker& tracker = *CLuTableEditTracker::GetTracker(document);
    FlaggedCommand undo("_UNDO", 0);
    tracker.commandEnded(&undo, nullptr);
    ASSERT_EQ(table()->blockTableRecord(), block) << "the block made anew is erased, and the rest looks into it";
    EXPECT_FALSE(block.isErased());
    EXPECT_THAT(shownTexts(), testing::ElementsAre("7", "4.0000", "A'_DIMALIGNED"));

    // The formula's cell showing another answer still has the block made anew, from the cells.
    for (OdDbObjectIteratorPtr each = block.openAs<OdDbBlockTableRecord>()->newIterator(); !each->done();
         each->step()) {
        // Changes the formula's text alone. Of the three differences between block and cells now
        // present, this is the one that has to cause the new block.
        const OdDbMTextPtr text = OdDbMText::cast(each->objectId().openObject(OdDb::kForWrite));
        if (text && text->text() == "4.0000")
            text->setContents("5");
    }
    tracker.commandEnded(&undo, nullptr);
    EXPECT_NE(table()->blockTableRecord(), block);
    // The new block is drawn from the cells alone: the plain cell is back to "2" instead of "7",
    // and the text in the empty cell is gone because no cell holds it.
    EXPECT_THAT(shownTexts(), testing::ElementsAre("2", "4.0000"));
}

// The block's parts lie in the table's own coordinates, the cells where the table stands in the drawing.
TEST_F(TableEditTracker, AfterUndoJudgesTheBlockOfATableWhereverItStandsByItsFormulasAnswers)
{
    struct Placing {
        const char* name;
        std::function<void(OdDbTable&)> place;
    };
    // Each placing changes how a point in the block relates to a cell in the drawing: by a shift,
    // a turn, a scale or the direction of the rows. A comparison that mixed up the two coordinate
    // systems would look for the answer in the wrong cell.
    const std::vector<Placing> placings = {
        {"moved",
         [](OdDbTable& placed) {
             placed.setPosition({1e5, -3e4, 0});
         }},
        {"turned", [](OdDbTable& placed) { placed.setRotation(0.7); }},
        {"scaled", [](OdDbTable& placed) { placed.setScaleFactors(OdGeScale3d(3.5, 3.5, 3.5)); }},
        {"with its rows upwards", [](OdDbTable& placed) { placed.setFlowDirection(OdDb::kBtoT); }},
        // The answer stands in the middle of the block, on the line between its two cells.
        {"in a merged block",
         [](OdDbTable& placed) {
             placed.mergeCells(0, 0, 0, 1);
             placed.setAlignment(0, 0, OdDb::kMiddleCenter);
         }},
    };
    CLuTableEditTracker& tracker = *CLuTableEditTracker::GetTracker(document);
    FlaggedCommand undo("_UNDO", 0);
    for (const Placing& placing : placings) {
        SCOPED_TRACE(placing.name);
        addTable(1, 3);
        {
            const OdDbTablePtr written = table(OdDb::kForWrite);
            // The value stands in the third column, C1, because one of the placings merges the
            // first two; there it stays a cell of its own and the formula can refer to it.
            written->setValue(0, 2, 0, OdValue(2));
            // The table is placed before its formula is set, and the write pointer ends with this
            // scope, before the block's id is read for comparison.
            placing.place(*written);
            ASSERT_TRUE(written->setFormula(0, 0, 0, "=C1*2"));
        }
        const OdDbObjectId block = table()->blockTableRecord();
        tracker.commandEnded(&undo, nullptr);
        // This first pass guards against the opposite mistake: a text not matched to its cell
        // could look like a wrong answer and have a correct block remade for nothing.
        ASSERT_EQ(table()->blockTableRecord(), block)
            << "the block shows what the cells give, and the rest looks into it";

        for (OdDbObjectIteratorPtr each = block.openAs<OdDbBlockTableRecord>()->newIterator(); !each->done();
             each->step()) {
            const OdDbMTextPtr text = OdDbMText::cast(each->objectId().openObject(OdDb::kForWrite));
            if (text && text->text() == "4.0000")
                text->setContents("5");
        }
        tracker.commandEnded(&undo, nullptr);
        EXPECT_NE(table()->blockTableRecord(), block) << "the block shows an answer worked out for another drawing";
        // Erasing the table takes it out of the tracker's collection, so the next round's
        // commandEnded deals with one table again.
        tableId.openObject(OdDb::kForWrite)->erase();
    }
}

// A text is known by the cell it is drawn in, though its attachment point stands on the line that the cell shares
// with the next one, or rounding puts it just outside the table.
TEST_F(TableEditTracker, AfterUndoRemakesTheBlockWhereAFormulasAnswerStandsOnTheEdgeOfItsCell)
{
    struct Layout {
        const char* name;
        int rows;
        int columns;
        std::function<void(OdDbTable&)> lay;
    };
    // Cells are numbered from 0 but named from A1 in formulas: B1 is (0, 1), A2 is (1, 0) and C1
    // is (0, 2). In each layout the formula doubles a plain cell holding 2, so the right texts are
    // the same throughout, whatever the shape of the table.
    const std::vector<Layout> layouts = {
        {"aligned right without a right margin, beside a plain cell", 1, 2,
         [](OdDbTable& laid) {
             laid.setValue(0, 1, 0, OdValue(2));
             laid.setAlignment(0, 0, OdDb::kTopRight);
             // With no margin, text aligned to the right is attached exactly at the cell's right
             // edge, which is also the left edge of the plain cell. The point alone cannot tell
             // which of the two cells the text belongs to.
             laid.setMargin(0, 0, OdDb::kCellMarginRight, 0);
             ASSERT_TRUE(laid.setFormula(0, 0, 0, "=B1*2"));
         }},
        {"aligned to the top without a top margin, the rows upwards", 2, 1,
         [](OdDbTable& laid) {
             laid.setFlowDirection(OdDb::kBtoT);
             laid.setValue(1, 0, 0, OdValue(2));
             laid.setAlignment(0, 0, OdDb::kTopLeft);
             laid.setMargin(0, 0, OdDb::kCellMarginTop, 0);
             ASSERT_TRUE(laid.setFormula(0, 0, 0, "=A2*2"));
         }},
        {"in a merged block without a right margin", 1, 3,
         [](OdDbTable& laid) {
             laid.mergeCells(0, 0, 0, 1);
             laid.setValue(0, 2, 0, OdValue(2));
             laid.setAlignment(0, 0, OdDb::kTopRight);
             laid.setMargin(0, 0, OdDb::kCellMarginRight, 0);
             ASSERT_TRUE(laid.setFormula(0, 0, 0, "=C1*2"));
         }},
        {"turned far from the origin without margins", 1, 2,
         [](OdDbTable& laid) {
             // At coordinates this large, turning a corner point into the drawing and back costs a
             // few last digits, enough to leave a text attached at the table's corner slightly
             // outside it.
             laid.setPosition({1e5, -4e4, 0});
             laid.setRotation(1.3);
             laid.setValue(0, 1, 0, OdValue(2));
             laid.setAlignment(0, 0, OdDb::kTopLeft);
             laid.setMargin(0, 0, OdDb::kCellMarginLeft | OdDb::kCellMarginTop, 0);
             ASSERT_TRUE(laid.setFormula(0, 0, 0, "=B1*2"));
         }},
        // An answer that does not break runs out of its narrow cell, over half of it into the next; it is its cell's.
        {"wider than its narrow cell, beside a plain cell", 1, 2,
         [](OdDbTable& laid) {
             laid.setValue(0, 1, 0, OdValue(2));
             laid.setAlignment(0, 0, OdDb::kTopLeft);
             // Six characters, "4.0000", at a height of 4 have to fit a column 6 wide, so the
             // middle of the drawn text falls into the neighbouring cell. Judging by the middle
             // would therefore pick the wrong cell.
             laid.setTextHeight(0, 0, 4);
             laid.setColumnWidth(0, 6);
             ASSERT_TRUE(laid.setFormula(0, 0, 0, "=B1*2"));
         }},
        // The answer turned upright runs out of its cell into the one above; it is still its cell's.
        {"turned in its cell, below a plain cell", 2, 1,
         [](OdDbTable& laid) {
             laid.setValue(0, 0, 0, OdValue(2));
             ASSERT_TRUE(laid.setFormula(1, 0, 0, "=A1*2"));
             laid.setAlignment(1, 0, OdDb::kTopLeft);
             // Cell rotation is given in radians. Starting from the top left corner and turned a
             // quarter, the text runs upwards, away from its own cell.
             laid.setRotation(1, 0, 0, std::numbers::pi / 2);
         }},
    };
    const auto shownTexts = [&] {
        std::vector<OdString> texts;
        for (OdDbObjectIteratorPtr each = table()->blockTableRecord().openAs<OdDbBlockTableRecord>()->newIterator();
             !each->done(); each->step()) {
            if (const OdDbMTextPtr text = OdDbMText::cast(each->entity()))
                texts.push_back(text->text());
        }
        return texts;
    };
    CLuTableEditTracker& tracker = *CLuTableEditTracker::GetTracker(document);
    FlaggedCommand undo("_UNDO", 0);
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        addTable(layout.rows, layout.columns);
        layout.lay(*table(OdDb::kForWrite));
        const OdDbObjectId block = table()->blockTableRecord();
        // The order is left open because the formula's cell comes before the plain one in some
        // layouts and after it in others.
        ASSERT_THAT(shownTexts(), testing::UnorderedElementsAre("4.0000", "2"));
        tracker.commandEnded(&undo, nullptr);
        ASSERT_EQ(table()->blockTableRecord(), block) << "the block shows what the cells give";

        // Another answer as long as the right one, drawn where it is.
        for (OdDbObjectIteratorPtr each = block.openAs<OdDbBlockTableRecord>()->newIterator(); !each->done();
             each->step()) {
            const OdDbMTextPtr text = OdDbMText::cast(each->objectId().openObject(OdDb::kForWrite));
            if (text && text->text() == "4.0000")
                text->setContents("5.0000");
        }
        tracker.commandEnded(&undo, nullptr);
        EXPECT_NE(table()->blockTableRecord(), block) << "the block shows an answer worked out for another drawing";
        EXPECT_THAT(shownTexts(), testing::UnorderedElementsAre("4.0000", "2"));
        tableId.openObject(OdDb::kForWrite)->erase();
    }
}

TEST_F(TableEditTracker, GivesOtherPartsAnEditorOfTheTableTheyName)
{
    addTable(3, 3);
    // Without a document there is no tracker to ask, and the answer is null even for a valid table
    // id and range.
    EXPECT_FALSE(CLuTableEditTracker::GetEditor(nullptr, tableId, {0, 0, 0, 0}, false));

    // A table named without a range gets an editor that edits nothing yet: it is neither active
    // nor interactive, and the document does not count as being in a table edit.
    const OdSmartPtr<CLuTableEditor> passive = CLuTableEditTracker::GetEditor(document, tableId, {}, false);
    ASSERT_TRUE(passive);
    EXPECT_FALSE(passive->isActive());
    EXPECT_FALSE(passive->IsInteractive());
    EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document));

    OdSmartPtr<CLuTableEditor> ranged = CLuTableEditTracker::GetEditor(document, tableId, {1, 1, 1, 1}, true);
    ASSERT_TRUE(ranged);
    EXPECT_TRUE(ranged->isActive());
    EXPECT_FALSE(ranged->IsInteractive()) << "no tool bar for an editor that another part asked for";
    EXPECT_TRUE(ranged->IsContentEditMode());
    EXPECT_FALSE(CLuRibbonContextualStateTable::Of(document));
    // Asking again for a table whose editor exists moves that same editor to the new range. The
    // comparison of addresses shows that no second editor is made.
    EXPECT_EQ(CLuTableEditTracker::GetEditor(document, tableId, {2, 0, 2, 1}, false).get(), ranged.get());
    EXPECT_EQ(editedCells(), (CLuCellRange{2, 0, 2, 1}));

    ranged.release();
    // The result tells whether there was an editor to remove, so the second call for the same
    // table returns false.
    EXPECT_TRUE(CLuTableEditTracker::RemoveEditor(document, tableId));
    EXPECT_FALSE(CLuTableEditTracker::RemoveEditor(document, tableId));
    EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document));
}

TEST_F(TableEditTracker, ASelectedTableGetsAPassiveEditor)
{
    addTable(2, 2);
    document->GetSelectionSet()->AddIds({tableId});
    CLuTableEditTracker& tracker = *CLuTableEditTracker::GetTracker(document);
    ASSERT_EQ(tracker.GetEditors().size(), 1);
    // A passive editor is listed in GetEditors but is not the active one, so callers of
    // activeEditor have to expect null although the list is not empty.
    EXPECT_FALSE(tracker.activeEditor());
    EXPECT_EQ(tracker.GetEditors().first()->GetTableId(), tableId);
    document->GetSelectionSet()->Clear();
    EXPECT_TRUE(tracker.GetEditors().empty());
}

// A selection can change in a drawing other than the active one: its editors still belong to it, and outlive the
// other drawing.
TEST_F(TableEditTracker, APassiveEditorBelongsToTheDrawingOfItsTableWhicheverIsActive)
{
    addTable(2, 2);
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
    documents.ActivateDocument(other);
    // Makes sure that the other drawing is the active one. Otherwise an editor wrongly tied to the
    // active drawing would still pass the checks below.
    ASSERT_EQ(ACTIVE_DOCUMENT(), other);

    document->GetSelectionSet()->AddIds({tableId});
    const CLuTableEditTracker& tracker = *CLuTableEditTracker::GetTracker(document);
    ASSERT_EQ(tracker.GetEditors().size(), 1);
    EXPECT_EQ(tracker.GetEditors().first()->GetDocument(), document);

    // Closing the other drawing destroys whatever was tied to it. An editor that had taken the
    // active drawing for its own would be lost or left pointing at a closed one.
    documents.CloseDocument(other);
    documents.ActivateDocument(document);
    ASSERT_EQ(tracker.GetEditors().size(), 1) << "the editor stays with its drawing";
    EXPECT_EQ(tracker.GetEditors().first()->GetDocument(), document);
    document->GetSelectionSet()->Clear();
    EXPECT_TRUE(tracker.GetEditors().empty());
}

// A letter typed into a chosen cell opens its text in a command of its own, and the drawing may close meanwhile: the
// tracker that handed on the key goes with it, and must not go on. (The sanitizers see it go on.)
TEST_F(TableEditTracker, ADrawingClosedWhileATypedLetterEditsItsCellTakesItsTrackerAway)
{
    addTable(2, 2);
    type(click(centreOf(0, 0)));
    ASSERT_TRUE(CLuTableEditor::IsInTableEdit(document));
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    const auto typeALetter = [this] { pressKey(Qt::Key_A, "a"); };
    const auto close = [&] { documents.CloseDocument(document.get()); };
    // The closing is played as the next step, while the command opened by the letter is still
    // waiting for text. The key press that started that command is thus still being handled when
    // the document goes away.
    type(typeALetter, close);
    EXPECT_EQ(std::ranges::count(documents.GetAll(), document.get()), 0);
    EXPECT_FALSE(CLuTableEditTracker::GetTracker(document.get()));
}

TEST_F(TableEditTracker, AClickBesideATableWithNoEditIsLeftToTheSelection)
{
    addTable(2, 2);
    const OdDbObjectId line = drawing.addLine({0, -8}, {20, -8});
    zoomTo({-5, -12}, {25, 5});
    // The point lies on the line drawn below the table, so an ordinary selection has something to
    // pick and the test can tell a click passed on from one that was swallowed.
    type(click({10, -8}));
    EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document));
    ASSERT_EQ(document->GetSelectionSet()->GetIds().size(), 1) << "the click picks the line";
    EXPECT_EQ(document->GetSelectionSet()->GetIds().first(), line);
}

TEST_F(TableEditTracker, APressOnAGripOfASelectedTableIsLeftToGripEditing)
{
    addTable(2, 2);
    document->GetSelectionSet()->AddIds({tableId});
    // The table's position, (0, 0), is also the place of a grip. The first click takes hold of the
    // grip and the second sets it down at (3, 4), so the press must not be read as a click into
    // the first cell.
    type(click({0, 0}), moveTo({3, 4}), click({3, 4}));
    EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document));
    EXPECT_TRUE(table()->position().isEqualTo({3, 4, 0})) << "the table's grip moved it";
}

TEST_F(TableEditTracker, ADragOverTheColumnHeadersOfASelectedTableEditsThoseColumns)
{
    addTable(2, 3);
    document->GetSelectionSet()->AddIds({tableId});
    // The points at y = 0.5 lie just above the table's top edge at y = 0, where the column headers
    // are, with x = 5 in the first column and x = 15 in the second. The drag therefore gives both
    // rows of columns 0 and 1 and leaves out the third.
    type(press({5, 0.5}), moveTo({15, 0.5}), release({15, 0.5}));
    EXPECT_EQ(editedCells(), (CLuCellRange{0, 0, 1, 1}));
}

TEST_F(TableEditTracker, ACommandThatStartsWithNoCellEditedLeavesASelectedTablesEditor)
{
    addTable(2, 2);
    document->GetSelectionSet()->AddIds({tableId});
    CLuTableEditTracker& tracker = *CLuTableEditTracker::GetTracker(document);
    ASSERT_EQ(tracker.GetEditors().size(), 1);
    // Covers a command that would keep an active edit and one that would end it. With no cell
    // edited, neither may remove the passive editor, which belongs to the selection.
    for (const char* name : {"_TABLEGRIP", "_LINE"}) {
        FlaggedCommand running(name, 0);
        tracker.commandWillStart(&running, nullptr);
        EXPECT_EQ(tracker.GetEditors().size(), 1) << name;
        tracker.commandEnded(&running, nullptr);
    }
}

} // namespace

// The press that begins a drag of the view, to orbit it or to pan it, holds the view and chooses no cell: a chosen cell
// would take the letters typed next, the next command's name among them, as its text.
TEST_F(TableEditTracker, APressThatBeginsADragOfTheViewOverACellChoosesNoCell)
{
    addTable(3, 3);
    for (const char* command : {"ROLLVIEW", "PAN"}) {
        SCOPED_TRACE(command);
        const TestPoint from = centreOf(2, 1);
        const TestPoint to(from.x + 1, from.y + 1);
        type(command, moveTo(from), press(from), moveTo(to), release(to), "");
        EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document)) << history();
        // With no cell chosen, editedCells gives the same range as a default-made CLuCellRange, so
        // this also catches a range left behind by an editor that has ended.
        EXPECT_EQ(editedCells(), CLuCellRange());
        pressKey(Qt::Key_Escape);
    }
}

// Only a command that follows the mouse with trackers of its own keeps the presses over a table: one that waits for a
// word or a name leaves a click into a cell to the table edit, as a command that runs beside the edit lets the user
// choose other cells between its questions.
TEST_F(TableEditTracker, AClickIntoACellEditsItWhileACommandWaitsForTextButNotWhileItFollowsTheMouse)
{
    addTable(3, 3);
    CLuString answer;
    const struct {
        const char* waiting;
        std::function<int()> body;
        bool edits;
    } cases[] = {
        {"a keyword", [&] { return io()->GetKeyword("Choose [eXit]", "_eXit", &answer); }, true},
        {"a string", [&] { return io()->GetString(false, "Name", {}, &answer); }, true},
        {"trackers",
         [&] {
             CLuEscEnterKeyTracker keys;
             // The list holds the address of keys, so keys is declared first and outlives it.
             CLuUserIO::Trackers trackers{&keys};
             return io()->WaitForTrackers("Press ENTER to continue...", &trackers);
         },
         false},
    };
    for (const auto& [waiting, body, edits] : cases) {
        SCOPED_TRACE(waiting);
        bool edited = false;
        CLuCellRange cells;
        // Reads the state as a step of its own, between the click and the end of the command. Once
        // ask has returned, the command is over and its effect on the edit could no longer be told
        // from that of the click.
        const UserStep look = [&] {
            edited = CLuTableEditor::IsInTableEdit(document);
            cells = editedCells();
        };
        const int result = ask(body, click(centreOf(1, 2)), look, "");
        EXPECT_EQ(edited, edits) << history();
        EXPECT_EQ(cells, edits ? (CLuCellRange{1, 2, 1, 2}) : CLuCellRange());
        if (!edits) {
            EXPECT_EQ(result, LuResult::kNormal) << "Enter reaches the command";
        }
        // Ends the edit that the click began in the first two cases, so the next command starts
        // with no cell chosen. Where no edit was begun, the key changes nothing that is checked
        // here.
        pressKey(Qt::Key_Escape);
        EXPECT_FALSE(CLuTableEditor::IsInTableEdit(document));
    }
}
