/*
 * Pins how undo and redo of a drawing behave, seen from two sides: marks and undo calls made on
 * the database, and the history that names steps, knows the saved state and can discard a step.
 * The tests mostly make a small change, go back or forward, and compare a colour, the step names
 * or a whole snapshot. A history block is open for as long as its object lives, so scopes decide
 * where a step ends. Transactions are held to the same checks, and one that leaves its scope
 * uncommitted is rolled back.
 */
#include "DrawingTest.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "sdk/database/undo/OdDbTransactionReactor.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Undo : public DrawingTest {
protected:
    void command(const char* name, int color)
    {
        // The block needs a name of its own to live until the function returns; only so does the
        // painting fall inside it.
        const OdDbUndoHistory::Block block(history, name);
        paint(color);
    }
};

TEST_F(Undo, GoesThroughNamedStepsAndSkipsEmptyOnes)
{
    EXPECT_FALSE(drawing->hasUndo()) << "nothing is recorded before the first mark";
    command("RED", 1);
    command("GREEN", 3);
    drawing->undo();
    // This unnamed block is gone at the semicolon with nothing changed in it. The checks below
    // show that it adds no name and leaves GREEN to be redone.
    OdDbUndoHistory::Block(history, "LIST");

    EXPECT_THAT(history.undoNames(), ElementsAre("RED"));
    EXPECT_THAT(history.redoNames(), ElementsAre("GREEN"));
    drawing->redo();
    EXPECT_EQ(color(), 3);

    drawing->undo();
    command("BLUE", 5);
    // Names come newest first, and a new command after an undo takes GREEN off the redo list.
    EXPECT_THAT(history.undoNames(), ElementsAre("BLUE", "RED"));
    EXPECT_FALSE(drawing->hasRedo());
}

TEST_F(Undo, RightAfterAMarkLeavesThePreviousCommandAlone)
{
    command("RED", 1);
    drawing->startUndoRecord();
    // Nothing follows the mark, so this undo uses up the mark alone and colour 1 from RED stays.
    drawing->undo();
    EXPECT_EQ(color(), 1);

    const OdDbUndoHistory::Block block(history, "EXPORT");
    drawing->startUndoRecord();
    drawing->undo();
    EXPECT_EQ(color(), 1);
}

TEST_F(Undo, ABlockIsOneStepWhoseInnerMarksCanBeGoneBackTo)
{
    const auto before = drawing.snapshot();
    {
        const OdDbUndoHistory::Block block(history, "FILLET");
        for (const int each : {1, 2, 3}) {
            drawing->startUndoRecord("inner");
            paint(each);
        }
        // The three passes paint 1, 2 and 3, each after its own mark, so going back to the last
        // mark leaves 2.
        drawing->undo();
        EXPECT_EQ(color(), 2);
        command("TRANSPARENT", 4);
    }
    EXPECT_THAT(history.undoNames(), ElementsAre("FILLET"));

    const OdDbUndoHistory::Block block(history, "U");
    drawing->undo();
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_THAT(history.redoNames(), ElementsAre("FILLET"));
}

TEST_F(Undo, AStepBeginsAtItsMarkAlsoForAnObjectThatIsOpenAlready)
{
    const OdDbEntityPtr held = write(line);
    EntityLog log(drawing.database());
    // This change comes before the mark and the next one after it, on an object held open
    // throughout; undo must stop at 1, not at the colour from before the opening.
    held->setColorIndex(1);
    drawing->startUndoRecord();
    held->setColorIndex(2);
    drawing->undo();

    EXPECT_EQ(held->colorIndex(), 1);
    EXPECT_TRUE(held->isWriteEnabled());
    EXPECT_THAT(log.take(), ElementsAre(log.event("modified", line)));
}

TEST_F(Undo, AFailedCommandLeavesNoTrace)
{
    command("RED", 1);
    drawing->undo();
    history.markSaved();
    const auto before = drawing.snapshot();
    {
        const OdDbUndoHistory::Block block(history, "FAILS");
        drawing.addLayer("Half done");
        drawing->startUndoRecord();
        paint(2);
        // Discarding reaches past the mark set inside the block: the layer added before that mark
        // goes too, and RED can still be redone.
        history.discardStep();
    }
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_FALSE(history.isModified());
    EXPECT_THAT(history.undoNames(), IsEmpty());
    EXPECT_THAT(history.redoNames(), ElementsAre("RED"));
}

TEST_F(Undo, TheModifiedStateFollowsUndoAndRedo)
{
    command("RED", 1);
    history.markSaved();
    command("GREEN", 3);
    EXPECT_TRUE(history.isModified());
    drawing->undo();
    EXPECT_FALSE(history.isModified());
    // The save was made after RED, so going back beyond it counts as a modification just as going
    // forward did, and the redo returns to the saved state.
    drawing->undo();
    EXPECT_TRUE(history.isModified());
    drawing->redo();
    EXPECT_FALSE(history.isModified());

    drawing->startUndoRecord();
    paint(4);
    history.markSaved();
    paint(5);
    EXPECT_TRUE(history.isModified()) << "changed again after a save in the middle of a step";
}

TEST_F(Undo, AChangeThatCannotBeUndoneKeepsTheDrawingModified)
{
    history.markSaved();
    command("RED", 1);
    drawing->disableUndoRecording(true);
    // Added while recording is off, the line survives the undo of RED. The drawing then differs
    // from what was saved, although its steps are back where they were.
    const OdDbObjectId added = drawing.addLine({0, 0}, {1, 1});
    drawing->disableUndoRecording(false);
    drawing->undo();
    EXPECT_TRUE(added.isValid());
    EXPECT_TRUE(history.isModified());
}

TEST_F(Undo, ViewChangesAndChangesOutsideAStepKeepTheRedoList)
{
    const OdDbObjectId other = drawing.addLine({0, 0}, {1, 1});
    command("RED", 1);
    command("GREEN", 3);
    drawing->undo();
    history.markSaved();
    {
        const OdDbUndoHistory::Block block(history, "ZOOM");
        const OdDbUndoHistory::Unrecorded unrecorded(history);
        write(other)->setColorIndex(2);
    }
    EXPECT_FALSE(history.isModified());

    write(other)->setColorIndex(4);
    EXPECT_THAT(history.undoNames(), ElementsAre("RED"));
    drawing->redo();
    EXPECT_EQ(color(), 3);
    drawing->undo();
    drawing->undo();
    // The other line went to 2 unrecorded and then to 4 outside a step. Undo takes back the 4 but
    // knows nothing of the 2.
    EXPECT_EQ(read(other)->colorIndex(), 2);
}

TEST_F(Undo, ReportsWhatCameAndWent)
{
    drawing->startUndoRecord();
    const OdDbObjectId added = drawing.addLine({0, 0}, {1, 1});
    // Appended and erased within one step, this line is reported neither by undo nor by redo.
    write(drawing.addLine({0, 0}, {2, 2}))->erase();
    write(line)->erase();

    EntityLog log(drawing.database());
    drawing->undo();
    EXPECT_THAT(log.take(),
                ElementsAre(log.event("modified", line), log.event("unerased", line), log.event("unappended", added)));
    drawing->redo();
    EXPECT_THAT(log.take(),
                ElementsAre(log.event("reappended", added), log.event("modified", line), log.event("erased", line)));
    EXPECT_THAT(drawing.entityIds(), ElementsAre(added));
}

TEST_F(Undo, TransactionsNestAndAbortRestoresEverythingWithoutAnyMark)
{
    const auto before = drawing.snapshot();
    {
        OdDbTransaction outer(drawing.database());
        paint(1);
        {
            OdDbTransaction kept(drawing.database());
            drawing->set(OdVar::CLAYER, drawing.addLayer("New"));
            drawing.addLine({0, 0}, {1, 1});
            kept.commit();
        }
        const auto between = drawing.snapshot();
        {
            // Never committed, this one is aborted at the closing brace, and the mark set inside
            // it does not hold back any of its changes.
            const OdDbTransaction dropped(drawing.database());
            drawing->startUndoRecord();
            paint(2);
            write(line)->erase();
            EXPECT_EQ(drawing->numActiveTransactions(), 2);
        }
        EXPECT_EQ(drawing.snapshot(), between);
    }
    // The inner commit only handed its changes to the outer transaction, whose own abort takes the
    // layer and the line away again.
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_FALSE(drawing->findRecord(OdDb::Table::Layer, "New"));
}

TEST_F(Undo, AMarkInsideACommittedTransactionBeginsItsStep)
{
    command("RED", 1);
    OdDbTransaction transaction(drawing.database());
    drawing->startUndoRecord("GREEN");
    paint(3);
    transaction.commit();

    EXPECT_THAT(history.undoNames(), ElementsAre("GREEN", "RED"));
    drawing->undo();
    EXPECT_EQ(color(), 1);
}

TEST_F(Undo, ATransactionAbortedAsItEndsLeavesTheOuterOneOpen)
{
    struct Veto : OdDbTransactionReactor {
        void transactionAboutToEnd(OdDbDatabase* database) override { database->abortTransaction(); }
    } veto;
    const auto registration = drawing->transactionReactors().subscribe(&veto);

    drawing->startTransaction();
    paint(1);
    drawing->startTransaction();
    paint(3);
    // The reactor aborts the inner transaction while it is ending. The end must notice that and
    // not close the outer one in its place, so 3 is gone, 1 stays and one transaction is active.
    drawing->endTransaction();

    EXPECT_EQ(color(), 1);
    EXPECT_EQ(drawing->numActiveTransactions(), 1);
}

} // namespace
