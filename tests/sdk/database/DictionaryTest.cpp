/*
 * Tests named dictionaries, their behaviour under undo, cloning and moves of entries, and groups,
 * which are entries of a dictionary themselves. The fixture keeps one dictionary open for writing
 * throughout a test, so the checks also cover what a long-held pointer sees after undo or an
 * aborted transaction. Names are compared without regard to case, and an entry has one owner at a
 * time, which most of the expectations build on.
 */
#include "DrawingTest.h"
#include "sdk/database/objects/OdDbDictionaryIterator.h"
#include "sdk/database/objects/OdDbGroup.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Dictionaries : public DrawingTest {
protected:
    OdStringArray names(OdDbDictionary::Order order = OdDbDictionary::Order::Sorted) const
    {
        OdStringArray all;
        for (const auto iterator = dictionary->newIterator(order); !iterator->done(); iterator->next())
            all.append(iterator->name());
        return all;
    }

    // Created on first access because of the second argument, so each test starts with an empty
    // dictionary.
    OdDbDictionaryPtr dictionary = write<OdDbDictionary>(drawing->getDictionaryId("TEST", true));
};

TEST_F(Dictionaries, IgnoreCaseAndIterateSortedOrAsInserted)
{
    const OdDbObjectId replaced = dictionary->setAt("b", xrecord(1));
    // "B" replaces the earlier "b" and erases its entry but keeps its place, hence B, C, a in
    // order of insertion. The name "*A" asks for a unique one, so storing it twice gives "*A1" and
    // "*A2".
    for (const char* name : {"C", "a", "B", "*A", "*A"})
        dictionary->setAt(name, xrecord(2));

    EXPECT_TRUE(replaced.isErased());
    EXPECT_THAT(names(), ElementsAre("*A1", "*A2", "a", "B", "C"));
    EXPECT_THAT(names(OdDbDictionary::Order::Inserted), ElementsAre("B", "C", "a", "*A1", "*A2"));
    EXPECT_EQ(dictionary->nameAt(dictionary->getAt("c")), "C");
    // Refused because "C" has the name already. Changing the case of an entry's own name, as in
    // the next line, is no such clash.
    EXPECT_FALSE(dictionary->setName("a", "c"));
    EXPECT_TRUE(dictionary->setName("a", "A"));
}

TEST_F(Dictionaries, UndoBringsNamesBackAfterRemovingRenamingAndErasing)
{
    const OdDbObjectId first = dictionary->setAt("first", xrecord(1));
    const OdDbObjectId second = dictionary->setAt("second", xrecord(2));
    const auto before = drawing.snapshot();

    drawing->startUndoRecord();
    // The steps reuse both names: the first entry leaves and returns as "again", the second is
    // erased, and its name then goes to the first. After redo "second" therefore leads to `first`.
    EXPECT_EQ(dictionary->remove("first"), first);
    EXPECT_EQ(dictionary->setAt("again", first.safeOpenObject()), first);
    write<OdDbObject>(second)->erase();
    EXPECT_TRUE(dictionary->setName("again", "second"));
    EXPECT_THAT(names(), ElementsAre("second"));

    drawing->undo();
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_EQ(dictionary->getAt("first"), first);
    EXPECT_EQ(dictionary->getAt("second"), second);
    EXPECT_FALSE(dictionary->has("again"));
    drawing->redo();
    EXPECT_EQ(dictionary->getAt("second"), first);
}

TEST_F(Dictionaries, LetGoOfARemovedEntryAsItsOwnerAndAsOneItTellsOfChanges)
{
    // As an entry read from a file names its dictionary among its reactors.
    const OdDbObjectId entry = dictionary->setAt("kept", xrecord(1));
    write<OdDbObject>(entry)->addPersistentReactor(dictionary->objectId());
    // The entry is taken out but not erased, so a link back to the dictionary would remain visible
    // on it.
    EXPECT_EQ(dictionary->remove("kept"), entry);
    EXPECT_TRUE(read<OdDbObject>(entry)->ownerId().isNull());
    EXPECT_FALSE(read<OdDbObject>(entry)->getPersistentReactors().contains(dictionary->objectId()));
}

TEST_F(Dictionaries, CopiedHoldCopiesOfTheirEntriesAndNoIdUntilTheyEnterADrawing)
{
    const OdDbObjectId kept = dictionary->setAt("Kept", xrecord(1));
    write<OdDbObject>(dictionary->setAt("Gone", xrecord(2)))->erase();

    const OdDbDictionaryPtr copy = OdDbDictionary::cast(dictionary->clone());
    EXPECT_EQ(copy->getAt("KEPT"), OdDbObjectId()) << "no id in no drawing, least of all the original's";
    // Opening by name works before there are ids, because the copy holds its entries as objects.
    const OdDbObjectPtr copied = copy->getAt("kept", OdDb::kForRead);
    ASSERT_TRUE(copied);
    EXPECT_FALSE(copied->isDBRO());
    EXPECT_EQ(copy->getAt("gone"), OdDbObjectId());

    // Once the copy enters the drawing its entries get ids of their own, different from those of
    // the originals.
    dictionary->setAt("Copy", copy);
    EXPECT_EQ(copy->getAt("kept"), copied->objectId());
    EXPECT_NE(copied->objectId(), kept);
    EXPECT_EQ(dictionary->getAt("kept"), kept);
    EXPECT_EQ(dictionary->getAt("gone"), OdDbObjectId());
}

TEST_F(Dictionaries, GiveAnEntryThatMovesFromAnotherTheirOwnership)
{
    const auto other = write<OdDbDictionary>(drawing->getDictionaryId("OTHER", true));
    const OdDbObjectId moved = other->setAt("Moved", xrecord(1));

    // The object keeps its id and changes its owner, so the dictionary it came from must lose the
    // entry.
    EXPECT_EQ(dictionary->setAt("Here", moved.safeOpenObject()), moved);
    EXPECT_EQ(read<OdDbObject>(moved)->ownerId(), dictionary->objectId());
    EXPECT_EQ(dictionary->getAt("here"), moved);
    EXPECT_EQ(other->getAt("moved"), OdDbObjectId());
}

TEST_F(Dictionaries, StayWritableForTheirHolderAfterALongAbortedTransaction)
{
    drawing->startTransaction();
    // Creates a thousand anonymous entries, so that aborting has a long series of changes to take
    // back while `dictionary` stays open.
    for (int count = 0; count < 1000; ++count)
        dictionary->setAt("*A", xrecord(count));
    drawing->abortTransaction();
    EXPECT_THAT(names(), IsEmpty());
    EXPECT_TRUE(dictionary->isWriteEnabled());
}

TEST_F(Dictionaries, PlotStyleNamesFallBackOnTheDefault)
{
    const auto styles = read<OdDbDictionary>(drawing->getPlotStyleNameDictionaryId());
    // A lookup of an unknown name gives the default entry here and not a null id, so has() is the
    // way to find out whether a name exists.
    EXPECT_EQ(styles->nameAt(styles->getAt("missing")), "Normal");
    EXPECT_FALSE(styles->has("missing"));
}

using Groups = DrawingTest;

TEST_F(Groups, AreKnownToTheirMembersThroughErasureAndUndo)
{
    const OdDbObjectId other = drawing.addLine({0, 1}, {1, 1});
    const OdDbGroupPtr group = OdDbGroup::createObject();
    // Added before the group belongs to a drawing and has an id. The line can be told of its group
    // only when the group is stored in the dictionary.
    group->append(line);
    write<OdDbDictionary>(drawing->getGroupDictionaryId())->setAt("*A", group);
    // The line is a member already, and listing it again must not give it a second reactor.
    group->append({other, line});
    EXPECT_TRUE(group->isAnonymous());
    EXPECT_THAT(read(line)->getPersistentReactors(), ElementsAre(group->objectId()));
    EXPECT_THROW(group->append(drawing->getLayerZeroId()), OdError);

    drawing->startUndoRecord();
    write(line)->erase();
    // An erased member is passed over but not forgotten: after undo it is back in its first place.
    EXPECT_THAT(group->allEntityIds(), ElementsAre(other));
    group->clear();
    EXPECT_THAT(read(other)->getPersistentReactors(), IsEmpty());

    drawing->undo();
    EXPECT_THAT(group->allEntityIds(), ElementsAre(line, other));
    EXPECT_TRUE(read(other)->hasPersistentReactor(group->objectId()));
}

} // namespace
