/*
 * Tests long transactions, in which objects of one drawing are checked out as clones into a block
 * of another, edited there and checked in over their originals or given up. The fixture calls the
 * drawing that lends the objects `origin` and the inherited one is the host. Its transactions go
 * through one shared manager, which allows a single open transaction for a drawing, so the fixture
 * also closes what a test leaves open.
 */
#include "DrawingTest.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/annotation/OdDbObjectContextCollection.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/cloning/OdDbLongTransaction.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/text/OdDbText.h"

namespace {

using testing::ElementsAre;

// Lists the clones of a transaction, those asked for in the order of the check-out. With
// `includeSecondary` it adds what they brought along, such as layers.
OdDbObjectIdArray workSet(const OdDbLongTransaction& transaction, bool includeSecondary = false)
{
    OdDbObjectIdArray ids;
    for (const OdDbObjectIteratorPtr each = transaction.newWorkSetIterator(false, includeSecondary); !each->done();
         each->step())
        ids.append(each->objectId());
    return ids;
}

/// Checks out a text and a line of another drawing into a block of this one.
class LongTransaction : public DrawingTest {
protected:
    LongTransaction()
    {
        const OdDbObjectPtr made = text.safeOpenObject(OdDb::kForWrite);
        // Makes the text annotative, so that its clone can later be given a scale of the host.
        made->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(made, true);
        OdDbLinePtr(line.safeOpenObject(OdDb::kForWrite))->setLayer(origin.addLayer("Walls"));
    }
    // The manager outlives the test, so transactions still open are aborted here, while both
    // drawings exist. Members are destroyed after this body has run.
    ~LongTransaction() override
    {
        for (OdDbDatabase* database : {drawing.database(), origin.database()}) {
            if (const OdDbLongTransactionPtr open = manager.currentLongTransactionFor(database))
                manager.abortLongTransaction(open);
        }
    }

    OdDbLongTransactionPtr checkOut()
    {
        OdDbIdMapping mapping;
        // The order fixes the work set: its first clone is the text and its second the line, and
        // the tests rely on these positions.
        return manager.checkOut({text, line}, block, mapping);
    }

    TestDrawing origin;
    OdDbObjectId text = origin.add(OdDbText::createObject());
    // Hides the line of DrawingTest, which lies in the host. In these tests `line` is an object of
    // `origin`.
    OdDbObjectId line = origin.addLine({0, 0}, {10, 0});
    OdDbObjectId block = drawing.addBlock("Editing");
    OdApLongTransactionManager& manager = *odapLongTransactionManager();
};

TEST_F(LongTransaction, ChecksInTheEditedClonesOverTheirOriginalsWithWhatTheyNeed)
{
    const OdDbLongTransactionPtr transaction = checkOut();
    EXPECT_EQ(manager.currentLongTransactionFor(drawing.database()), transaction);
    EXPECT_EQ(transaction->originDatabase(), origin.database());
    const OdDbObjectIdArray clones = workSet(*transaction);
    ASSERT_EQ(clones.size(), 2);
    EXPECT_EQ(clones[0].database(), drawing.database());
    EXPECT_EQ(read(clones[0])->ownerId(), block);
    EXPECT_GT(workSet(*transaction, true).size(), 2) << "the layer came along";

    // Edited as the host's own: a scale that only the host has, a new end and a layer of the host.
    const OdDbAnnotationScalePtr site = OdDbAnnotationScale::createObject();
    site->setName("Site");
    site->setDrawingUnits(500);
    OdDbObjectContextCollection(*drawing.database()).addContext(site);
    {
        // The inner scope lets go of both clones before they are checked in.
        const OdDbEntityPtr clone = write(clones[0]);
        odCheck(clone->queryX<OdDbObjectContextInterface>()->addContext(clone, *site));
        const OdDbLinePtr moved = write<OdDbLine>(clones[1]);
        moved->setEndPoint({20, 5, 0});
        moved->setLayer(drawing.addLayer("Roof"));
    }

    OdDbIdMapping mapping;
    manager.checkIn(transaction, mapping);
    EXPECT_FALSE(manager.currentLongTransactionFor(drawing.database()));
    // A check-in uses up the clones: their state passes to the originals, which keep their ids and
    // their owner.
    EXPECT_TRUE(clones[0].isErased());
    EXPECT_TRUE(clones[1].isErased());

    const OdDbLinePtr original = read<OdDbLine>(line);
    EXPECT_EQ(original->endPoint(), OdGePoint3d(20, 5, 0));
    EXPECT_EQ(original->ownerId(), origin->getModelSpaceId());
    // The clone was put on a layer of the host, so the original needs a layer of the same name in
    // its own drawing and not the host's id.
    EXPECT_EQ(original->layerId().database(), origin.database());
    EXPECT_EQ(OdDbLayerTableRecordPtr(original->layerId().safeOpenObject())->getName(), "Roof");
    // The scale existed in the host alone. The check-in has to create it in the other drawing,
    // with its units, before the text there can use it.
    const OdDbAnnotationScalePtr brought = OdDbObjectContextCollection(*origin.database()).getContext("Site");
    ASSERT_TRUE(brought);
    EXPECT_EQ(brought->getDrawingUnits(), 500);
    EXPECT_TRUE(read(text)->queryX<OdDbObjectContextInterface>()->hasContext(read(text), *brought));
}

TEST_F(LongTransaction, AbortLeavesTheOriginalsAndOnlyOneIsOpenIntoADrawing)
{
    const OdDbLongTransactionPtr transaction = checkOut();
    // The first check-out still occupies the drawing, so a second one is refused.
    EXPECT_THROW(checkOut(), OdError);
    // An edit that the abort must discard: the original still ends at (10, 0) afterwards.
    write<OdDbLine>(workSet(*transaction)[1])->setEndPoint({3, 3, 0});
    manager.abortLongTransaction(transaction);
    EXPECT_EQ(read<OdDbLine>(line)->endPoint(), OdGePoint3d(10, 0, 0));
    // The body runs only if the work set still has a clone, and reports each one by its handle.
    for (const OdDbObjectId clone : workSet(*transaction, false))
        ADD_FAILURE() << "a clone is left: " << clone.getHandle().ascii().toStdString();
    OdDbIdMapping mapping;
    EXPECT_THROW(manager.checkIn(transaction, mapping), OdError);

    // Objects of the block's own drawing, or none, cannot be checked out.
    EXPECT_THROW(manager.checkOut({drawing.addLine({0, 0}, {1, 1})}, block, mapping), OdError);
    EXPECT_THROW(manager.checkOut({}, block, mapping), OdError);
    // Shows that neither the aborted transaction nor the refused attempts keep the drawing
    // occupied.
    EXPECT_TRUE(checkOut());
}

TEST_F(LongTransaction, ACheckInThatFailsLeavesTheOriginalsAndTheTransactionOpen)
{
    // A reference inside the block "Frame" of the other drawing, to the block "Door".
    const OdDbObjectId frame = origin.addBlock("Frame");
    const OdDbObjectId door = origin.addBlock("Door");
    const OdDbBlockReferencePtr made = OdDbBlockReference::createObject();
    made->setBlockTableRecord(door);
    const OdDbObjectId reference = origin.add(made, frame);

    OdDbIdMapping mapping;
    const OdDbLongTransactionPtr transaction = manager.checkOut({reference}, block, mapping);
    // Pointed at the host's own "Frame", the reference would show the block that holds it.
    write<OdDbBlockReference>(workSet(*transaction)[0])->setBlockTableRecord(drawing.addBlock("Frame"));
    OdDbIdMapping back;
    try {
        // Blocks are matched by name on the way back, so the host's "Frame" stands for the "Frame"
        // that owns the original, and the reference would contain itself.
        manager.checkIn(transaction, back);
        ADD_FAILURE() << "checked in";
    } catch (const OdError& error) {
        EXPECT_EQ(error.code(), eSelfReference);
    }

    EXPECT_EQ(read<OdDbBlockReference>(reference)->blockTableRecord(), door);
    // The failed check-in does not end the transaction, so the clones can still be corrected or,
    // as here, given up.
    EXPECT_EQ(manager.currentLongTransactionFor(drawing.database()), transaction);
    manager.abortLongTransaction(transaction);
    EXPECT_EQ(read<OdDbBlockReference>(reference)->blockTableRecord(), door);
}

} // namespace
