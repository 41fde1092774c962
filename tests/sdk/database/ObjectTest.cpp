/*
 * Checks how database objects are opened, shared by pointers, changed, reported, undone and given
 * back when a drawing goes. Most tests take one line of a fixture drawing, open it by its id,
 * change it and compare what an EntityLog heard. An object closes when its last pointer goes, and
 * that close sends the modified event, so scopes, temporaries and release calls decide when events
 * arrive. Taking the log also empties it, so each expectation covers only what came since the one
 * before. The loading and closing tests build databases of their own, where they can choose
 * handles and count objects.
 */
#include "DrawingTest.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/OdDbLoader.h"
#include "sdk/database/OdDbObjectReactor.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/runtime/OdObjectPool.h"

#include <QCoreApplication>
#include <QThread>

#include <future>
#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Objects = DrawingTest;

TEST_F(Objects, AreReportedOnceWhenTheLastOfSeveralPointersGoes)
{
    EntityLog log(drawing.database());
    OdDbEntityPtr reader = read(line);
    OdDbEntityPtr writer = write(line);
    writer->setColorIndex(1);
    // This third pointer dies at the end of its statement, but reader and writer still hold the
    // object, so nothing closes. The colours 1 and 2 later arrive as one event, when reader goes
    // as the last.
    write(line)->setColorIndex(2);
    writer.release();
    EXPECT_THAT(log.take(), IsEmpty());

    reader.release();
    EXPECT_THAT(log.take(), ElementsAre(log.event("modified", line)));
    // The last close took the write access with it, so a pointer opened afresh for reading refuses
    // the setter and the colour stays 2.
    EXPECT_THROW(read(line)->setColorIndex(3), OdError);
    EXPECT_EQ(color(), 2);
}

TEST_F(Objects, OpeningForWriteChangesNothingByItself)
{
    EntityLog log(drawing.database());
    // Marked as saved first, so that a modified state at the end could only come from the opening
    // below.
    history.markSaved();
    drawing->startUndoRecord();
    write(line);
    EXPECT_THAT(log.take(), IsEmpty());
    EXPECT_FALSE(drawing->hasUndo());
    EXPECT_FALSE(history.isModified());
}

// The views take an object's old extents as it is first changed, before the change that its close tells.
TEST_F(Objects, TellTheFirstChangeOfAnOpeningOnceAndBeforeTheClose)
{
    // Keeps the order in which two kinds of notification arrive for one object. The reactor hears
    // the whole database, hence the comparison with the watched id.
    struct Heard : OdDbDatabaseReactor {
        OdDbObjectId watched;
        std::vector<std::string> events;
        void objectOpenedForModify(const OdDbDatabase*, const OdDbObject* object) override
        {
            if (object->objectId() == watched)
                events.emplace_back("opened for modify");
        }
        void objectModified(const OdDbDatabase*, const OdDbObject* object) override
        {
            if (object->objectId() == watched)
                events.emplace_back("modified");
        }
    } heard;
    heard.watched = line;
    // Declared after heard and so destroyed before it, while the reactor it refers to still
    // exists.
    const OdReactorRegistration<OdDbDatabaseReactor> listening = drawing.database()->reactors().subscribe(&heard);
    // Opens and closes without a change, which must leave no event: the list compared below begins
    // with the setter's.
    write(line);
    {
        const OdDbEntityPtr writer = write(line);
        writer->setColorIndex(1);
        EXPECT_THAT(heard.events, ElementsAre("opened for modify"));
        writer->setColorIndex(2);
        EXPECT_THAT(heard.events, ElementsAre("opened for modify"));
    }
    EXPECT_THAT(heard.events, ElementsAre("opened for modify", "modified"));
}

// Both pointers share one object. The callee's downgrade may take back only what its own upgrade
// added; write access ends when the caller downgrades too.
TEST_F(Objects, ACalleeThatUpgradesAndDowngradesLeavesItsCallerWriting)
{
    const OdDbEntityPtr caller = write(line);
    const OdDbEntityPtr callee = read(line);
    callee->upgradeOpen();
    callee->downgradeOpen();
    EXPECT_TRUE(caller->isWriteEnabled());
    caller->downgradeOpen();
    EXPECT_FALSE(caller->isWriteEnabled());
}

TEST_F(Objects, AnIteratorDoesNotKeepItsOwnerOpen)
{
    OdDbBlockTableRecordPtr space = write<OdDbBlockTableRecord>(drawing->getModelSpaceId());
    const OdDbObjectIteratorPtr iterator = space->newIterator();
    space.release();
    // Were the iterator holding the space, the write access taken above would still be in force
    // here.
    EXPECT_FALSE(read<OdDbObject>(drawing->getModelSpaceId())->isWriteEnabled());

    // Both lines come after the iterator was made. It must still skip the erased one and reach the
    // last one, so it may not walk a list copied at its creation.
    write(drawing.addLine({0, 0}, {1, 1}))->erase();
    const OdDbObjectId last = drawing.addLine({0, 0}, {2, 2});
    OdDbObjectIdArray seen;
    for (; !iterator->done(); iterator->step())
        seen.append(iterator->objectId());
    EXPECT_THAT(seen, ElementsAre(line, last));
}

TEST_F(Objects, IdsAreOrderedByCreationWithTheNullIdFirstAndNoneBeforeItself)
{
    const OdDbObjectId later = drawing.addLine({0, 0}, {3, 3});
    EXPECT_TRUE(line < later);
    EXPECT_FALSE(later < line);
    EXPECT_TRUE(OdDbObjectId() < line);
    EXPECT_FALSE(line < OdDbObjectId());
    // Sorting and ordered containers need a strict order, in which nothing comes before itself;
    // the null id is the case most easily missed.
    EXPECT_FALSE(OdDbObjectId() < OdDbObjectId());
    EXPECT_FALSE(line < line);
}

TEST_F(Objects, ErasedOnesAndThoseOnLockedLayersOpenOnlyOnRequest)
{
    const OdDbObjectId layer = drawing.addLayer("Locked");
    write(line)->setLayer(layer);
    write<OdDbLayerTableRecord>(layer)->setIsLocked(true);

    OdDbObjectPtr object;
    // The lock refuses both ways to write: opening by id, which returns a code, and upgrading a
    // pointer already open for reading, which throws.
    EXPECT_EQ(line.openObject(object, OdDb::kForWrite), eOnLockedLayer);
    EXPECT_THROW(read(line)->upgradeOpen(), OdError);
    // The third argument gets past the locked layer. The second, which admits erased objects, can
    // stay false because the line is not erased yet.
    EXPECT_EQ(line.safeOpenObject(OdDb::kForWrite, false, true)->erase(), eOk);

    // From here the line is erased: plain opening reports that, its id counts as invalid, and only
    // the request for erased objects still opens it.
    EXPECT_EQ(line.openObject(object), eWasErased);
    EXPECT_FALSE(line.isValid());
    EXPECT_TRUE(line.openObject(OdDb::kForRead, true));
    EXPECT_EQ(OdDbObjectId().openObject(object), eNullObjectId);
}

TEST_F(Objects, AReactorMayWriteInsideANotificationInTheSameStep)
{
    const OdDbObjectId follower = drawing.addLine({0, 1}, {10, 1});
    const auto before = drawing.snapshot();
    EntityLog log(drawing.database());
    log.reaction = [&](const OdDbObject* object) {
        // Ends the chain of reactions. The write to the line below notifies this reactor again,
        // but by then the follower is erased and its id invalid. The undoing test keeps the
        // reaction from writing while undo restores the line.
        if (object->objectId() != line || object->isUndoing() || !follower.isValid())
            return;
        write(follower)->erase();
        paint(5);
    };

    drawing->startUndoRecord();
    paint(1);
    // The first event is for colour 1. Within it the follower closes, giving its two events, and
    // the last event is for colour 5. All of it belongs to the record started above, so one undo
    // takes it back.
    EXPECT_THAT(log.take(), ElementsAre(log.event("modified", line), log.event("modified", follower),
                                        log.event("erased", follower), log.event("modified", line)));
    EXPECT_EQ(color(), 5);
    drawing->undo();
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(Objects, AReactorThatThrowsOrNeverRestsCannotStopTheClosing)
{
    EntityLog throwing(drawing.database());
    throwing.reaction = [](const OdDbObject*) { throw OdError(eInvalidInput); };
    EntityLog restless(drawing.database());
    // Sets a different colour each time, 1 to 2 and 200 back to 1, so each notification causes a
    // further change and the closing has to limit the repetitions itself.
    restless.reaction = [&](const OdDbObject*) { paint(color() % 200 + 1); };

    paint(1);
    // A colour above 1 shows that this reactor was heard and could write although the other one
    // threw.
    EXPECT_GT(color(), 1);
    EXPECT_FALSE(read(line)->isWriteEnabled());
}

TEST_F(Objects, OutliveTheirDatabaseSafely)
{
    auto doomed = std::make_unique<TestDrawing>();
    const OdDbObjectId id = doomed->addLine({0, 0}, {1, 1});
    const OdDbEntityPtr held = write(id);
    held->setColorIndex(1);
    // The clone names the same database as its source, so both pointers have to be cut loose when
    // the database goes.
    const OdDbEntityPtr copy = held->clone();
    EXPECT_EQ(copy->database(), doomed->database());
    doomed.reset();

    // Setters must keep working on both objects, with no database left to report to and no layer
    // left to open.
    for (const OdDbEntityPtr& survivor : {held, copy}) {
        EXPECT_FALSE(survivor->isDBRO());
        EXPECT_EQ(survivor->database(), nullptr);
        EXPECT_FALSE(survivor->layerId().openObject());
        survivor->setColorIndex(2);
    }
    EXPECT_EQ(id.database(), nullptr);
}

TEST_F(Objects, CanBeReadOnSeveralThreads)
{
    std::atomic<int> opened = 0;
    {
        // A jthread joins when it is destroyed, so the end of this block waits for the four
        // readers and the counter is final afterwards: 4 times 20000 openings.
        std::vector<std::jthread> readers;
        for (int thread = 0; thread < 4; ++thread) {
            readers.emplace_back([&] {
                for (int round = 0; round < 20000; ++round)
                    opened += !line.openObject().isNull();
            });
        }
    }
    EXPECT_EQ(opened, 80000);
    // The pointer returned by read is one of the two references. A count lost or left over in the
    // race between threads would show as another number.
    EXPECT_EQ(read(line)->numRefs(), 2);
}

// The last pointer to go closes the object, and the close tells every reactor, which the views, the palette and undo
// hear on the main thread only: a worker that only read, and lets go of an object last after the main thread changed
// it, leaves the close to the main thread.
TEST_F(Objects, ChangedOnTheMainThreadAreReportedThereAlsoWhenAWorkerLetsGoLast)
{
    EntityLog log(drawing.database());
    const QThread* heardOn = nullptr;
    log.reaction = [&](const OdDbObject*) { heardOn = QThread::currentThread(); };
    OdDbEntityPtr writer = write(line);
    std::promise<void> opened;
    std::promise<void> changed;
    // The future is taken while the lambda is built, on the main thread, so the worker never
    // touches the promise it waits for.
    std::thread worker([&, hasChanged = changed.get_future()] {
        OdDbEntityPtr reader = read(line);
        opened.set_value();
        hasChanged.wait();
    });
    // Waits until the worker holds its pointer; otherwise the writer could be the last to go and
    // the case would not arise.
    opened.get_future().wait();
    writer->setColorIndex(1);
    // Has to come before the worker is let go, so that the worker's pointer is the last one.
    writer.release();
    changed.set_value();
    worker.join();
    EXPECT_THAT(log.take(), IsEmpty()) << "heard on the worker";

    // Runs the close that waits in the main thread's event queue. Until then the log must be
    // empty, though no pointer to the line is left in this test.
    QCoreApplication::processEvents();
    EXPECT_THAT(log.take(), ElementsAre(log.event("modified", line)));
    EXPECT_EQ(heardOn, QThread::currentThread());
    EXPECT_EQ(color(), 1);
    EXPECT_EQ(read(line)->numRefs(), 2) << "the close let go of the object";
}

// A worker and the main thread letting go of a changed object at the same moment: one of the two closes is the last,
// whichever comes first, and it tells the change once.
TEST_F(Objects, ChangedOnTheMainThreadAreReportedOnceWhenAWorkerLetsGoAtTheSameMoment)
{
    EntityLog log(drawing.database());
    constexpr int kRounds = 5000;
    int untold = 0;
    int toldTwice = 0;
    int leftWriting = 0;
    for (int round = 0; round < kRounds; ++round) {
        OdDbEntityPtr writer = write(line);
        // Consecutive rounds set different colours, 200 in round 199 and 1 in round 200, so that
        // there is a change to tell.
        writer->setColorIndex(1 + round % 200);
        std::atomic<int> ready = 0;
        // The reader is opened here, before the thread starts, and moved into the lambda. Both
        // threads then spin until ready is 2, which brings the two releases as close together as
        // possible.
        std::thread worker([&ready, reader = read(line)]() mutable {
            ++ready;
            while (ready < 2) {
            }
            reader.release();
        });
        ++ready;
        while (ready < 2) {
        }
        writer.release();
        worker.join();
        // Needed for the rounds in which the worker was last and left the close to this thread.
        // Joining first makes sure that such a close is already queued.
        QCoreApplication::processEvents();
        const std::size_t told = log.take().size();
        untold += told == 0;
        toldTwice += told > 1;
        leftWriting += read(line)->isWriteEnabled();
    }
    EXPECT_EQ(untold, 0);
    EXPECT_EQ(toldTwice, 0);
    EXPECT_EQ(leftWriting, 0) << "open for writing with no writer";
    EXPECT_EQ(read(line)->numRefs(), 2);
}

TEST_F(Objects, KeepExtendedDataByApplication)
{
    const OdDbEntityPtr entity = write(line);
    entity->setXData(xData("ONE", 1));
    entity->setXData(xData("TWO", 2));
    // Application names are compared without case: this takes the place of ONE, ahead of TWO,
    // instead of adding a third application.
    entity->setXData(xData("one", 3));
    // Writes into what xData returned, which must be a copy: the entity is still expected to hold
    // 2.
    entity->xData("TWO")->next()->setInt32(99);
    EXPECT_TRUE(OdResBuf::equalChains(entity->xData(),
                                      OdResBufBuilder().append(xData("one", 3)).append(xData("TWO", 2)).first()));
    EXPECT_TRUE(drawing->findRecord(OdDb::Table::RegApp, "TWO"));

    // A chain with nothing but the application's name removes that application's data. One that
    // does not begin with a name is refused, as the last check shows.
    entity->setXData(OdResBuf::newRb(OdResBuf::kDxfRegAppName, "ONE"));
    EXPECT_TRUE(OdResBuf::equalChains(entity->xData(), xData("TWO", 2)));
    EXPECT_THROW(entity->setXData(OdResBuf::newRb(OdResBuf::kDxfXdReal, 1.0)), OdError);
}

TEST_F(Objects, ExtendedDataFollowsATransformation)
{
    const auto items = [](OdGePoint3d position, OdGePoint3d displacement, double distance) {
        const OdGePoint3d unit(1, 0, 0);
        return OdResBufBuilder()
            .add(OdResBuf::kDxfRegAppName, "APP")
            .add(OdResBuf::kDxfXdXCoord, unit)
            .add(OdResBuf::kDxfXdWorldXCoord, position)
            .add(OdResBuf::kDxfXdWorldXDisp, displacement)
            .add(OdResBuf::kDxfXdWorldXDir, unit)
            .add(OdResBuf::kDxfXdReal, 1.0)
            .add(OdResBuf::kDxfXdDist, distance)
            .first();
    };
    write(line)->setXData(items({1, 0, 0}, {1, 0, 0}, 1));
    // The scaling applies first, then the move. The position (1, 0, 0) becomes (2, 5, 0), the
    // displacement is only scaled to (2, 0, 0) and the distance 1 becomes 2; the plain point, the
    // direction and the real number stay.
    write(line)->transformBy(OdGeMatrix3d::translation({0, 5, 0}) * OdGeMatrix3d::scaling(2));
    EXPECT_TRUE(OdResBuf::equalChains(read(line)->xData(), items({2, 5, 0}, {2, 0, 0}, 2)));
}

// Each kind of item follows also when it is the only one of its application that does.
TEST_F(Objects, ExtendedDataOfEachKindFollowsATransformationAlone)
{
    const OdGeMatrix3d matrix = OdGeMatrix3d::translation({0, 5, 0}) * OdGeMatrix3d::scaling(2);
    const OdGePoint3d unit(1, 0, 0);
    struct Row {
        OdResBufPtr item;
        OdResBufPtr moved;
    };
    for (const Row& row :
         {Row{OdResBuf::newRb(OdResBuf::kDxfXdWorldXCoord, unit),
              OdResBuf::newRb(OdResBuf::kDxfXdWorldXCoord, OdGePoint3d(2, 5, 0))},
          Row{OdResBuf::newRb(OdResBuf::kDxfXdWorldXDisp, unit),
              OdResBuf::newRb(OdResBuf::kDxfXdWorldXDisp, OdGePoint3d(2, 0, 0))},
          Row{OdResBuf::newRb(OdResBuf::kDxfXdDist, 1.5), OdResBuf::newRb(OdResBuf::kDxfXdDist, 3.0)},
          Row{OdResBuf::newRb(OdResBuf::kDxfXdScale, 1.5), OdResBuf::newRb(OdResBuf::kDxfXdScale, 3.0)}}) {
        SCOPED_TRACE(row.item->restype());
        const auto chain = [](const OdResBufPtr& item) {
            return OdResBufBuilder().add(OdResBuf::kDxfRegAppName, "APP").append(item).first();
        };
        // Replaces the data of the row before, since the application is the same, so a single item
        // is under test each time.
        write(line)->setXData(chain(row.item));
        write(line)->transformBy(matrix);
        EXPECT_TRUE(OdResBuf::equalChains(read(line)->xData(), chain(row.moved)));
    }
}

// A direction turns with its entity and keeps its length, also when it is the only item of its application that does.
TEST_F(Objects, ExtendedDataDirectionTurnsWithATransformationAlone)
{
    write(line)->setXData(OdResBufBuilder()
                              .add(OdResBuf::kDxfRegAppName, "APP")
                              .add(OdResBuf::kDxfXdWorldXDir, OdGeVector3d(2, 0, 0))
                              .first());
    // A quarter turn after scaling by 3: (2, 0, 0) has to become (0, 2, 0), not (0, 6, 0).
    write(line)->transformBy(OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(3));
    const OdResBufPtr data = read(line)->xData();
    ASSERT_TRUE(data && data->next());
    EXPECT_TRUE(data->next()->getVector3d().isEqualTo({0, 2, 0}));
}

TEST_F(Objects, BringWhatTheyOwnIntoADatabaseAndIntoACopy)
{
    const auto loose = OdDbLine::createObject();
    // Attached before the line is in a database, so that adding the line has to bring the
    // dictionary and its note along.
    attachNote(loose, 7);
    const OdDbObjectId id = drawing.add(loose);
    EXPECT_EQ(noteOf(loose)->ownerId(), loose->extensionDictionary());

    const OdDbEntityPtr backup = loose->clone();
    EXPECT_FALSE(noteOf(backup)->isDBRO());
    const OdDbObjectId laterNote = attachNote(loose, 8);
    // Puts back the content but not the identity: the line keeps its id, gets a resident note with
    // 7 again, and the note with 8 made since the backup is erased.
    loose->copyFrom(backup);
    EXPECT_EQ(loose->objectId(), id);
    EXPECT_EQ(noteOf(loose)->rbChain()->getInt32(), 7);
    EXPECT_TRUE(noteOf(loose)->isDBRO());
    EXPECT_TRUE(laterNote.isEffectivelyErased());
    EXPECT_THROW(loose->copyFrom(OdDbCircle::createObject()), OdError_NotThatKindOfClass);
}

TEST_F(Objects, HandTheirIdAndPlaceOverToAnotherClass)
{
    const OdDbObjectId second = drawing.addLine({0, 1}, {1, 1});
    write(line)->setXData(xData("APP", 1));
    write(line)->addPersistentReactor(second);
    const OdDbObjectId note = attachNote(write(line), 7);
    const auto before = drawing.snapshot();
    EntityLog log(drawing.database());

    drawing->startUndoRecord();
    const OdDbEntityPtr old = write(line);
    // The circle takes over the line's id, its place before the second line, its extended data,
    // persistent reactor and note. Listeners hear one modification, not an erasure and an
    // addition.
    old->handOverTo(OdDbCircle::createObject());
    EXPECT_THAT(log.take(), ElementsAre(log.event("modified", line)));
    EXPECT_EQ(line.objectClass(), OdDbCircle::desc());
    EXPECT_THAT(drawing.entityIds(), ElementsAre(line, second));
    EXPECT_TRUE(read(line)->xData("APP"));
    EXPECT_TRUE(read(line)->hasPersistentReactor(second));
    EXPECT_EQ(noteOf(read(line))->objectId(), note);
    const auto after = drawing.snapshot();

    // What becomes of the old object has no bearing on undo.
    old->setColorIndex(1);
    drawing->undo();
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_THAT(log.take(), ElementsAre(log.event("modified", line)));
    drawing->redo();
    EXPECT_EQ(drawing.snapshot(), after);
}

TEST_F(Objects, TellTheirOwnReactorsAndPersistentOnes)
{
    struct Counter : OdDbObjectReactor {
        void modified(const OdDbObject*) override { ++changes; }
        int changes = 0;
    } counter;
    // Persistent reactors are database objects themselves, so undo restores this one too, and it
    // must not also be told of the undo.
    struct Dependent : OdDbXrecord {
        void modified(const OdDbObject*) override { ++changes; }
        void erased(const OdDbObject*, bool erasing) override { subjectErased = erasing; }
        int changes = 0;
        bool subjectErased = false;
    };
    const auto dependent = odNew<Dependent>();
    write(line)->addPersistentReactor(drawing->addOdDbObject(dependent));
    // Attaching the reactor is itself a change of the line, so the count starts again from here.
    dependent->changes = 0;
    read(line)->addReactor(&counter);

    drawing->startUndoRecord();
    paint(1);
    drawing->undo();
    // The plain reactor hears both the paint and its undo, the persistent one just the paint.
    EXPECT_EQ(counter.changes, 2);
    EXPECT_EQ(dependent->changes, 1) << "undo restores the dependent by itself";

    // The counter is a local that dies before the fixture's drawing, so it has to be taken off the
    // line first.
    read(line)->removeReactor(&counter);
    write(line)->erase();
    EXPECT_TRUE(dependent->subjectErased);
}

TEST(Loading, SurvivesHugeMissingAndRepeatedHandles)
{
    const OdDbDatabasePtr database = OdDbDatabase::createObject();
    const OdDbHandle huge(~std::uint64_t(0));
    OdDbObjectIdArray ids;
    OdDbObjectId dangling;
    {
        OdDbLoader loader(*database);
        dangling = loader.idOf(OdDbHandle(6));
        // The largest handle, a null one, a repeated one and an ordinary one. Each object must
        // still get an id, under a handle of its own.
        for (const OdDbHandle handle : {huge, OdDbHandle(), OdDbHandle(1), OdDbHandle(1), OdDbHandle(5)})
            ids.append(loader.add(OdDbXrecord::createObject(), handle));
        loader.finishHandles(huge);
    }
    EXPECT_FALSE(database->undoHistory().isModified());
    // The largest handle is taken, and counting up from it would wrap to zero, so this object
    // needs a free handle found another way.
    ids.append(database->addOdDbObject(OdDbXrecord::createObject()));

    for (const OdDbObjectId id : ids)
        EXPECT_EQ(database->getOdDbObjectId(id.getHandle()), id);
    EXPECT_EQ(ids.first().getHandle(), huge);
    EXPECT_FALSE(dangling.isValid());
    // Five loaded objects and one added. Handle 6 was asked for but never loaded, so its id does
    // not count.
    EXPECT_EQ(database->allObjectIds().size(), ids.size());
}

TEST(Loading, KeepsEveryIdInItsPlaceAndFindsItByHandleAsTheDrawingGrowsLarge)
{
    // Past the point where the places and the handle index fill several large blocks.
    constexpr int kObjects = 250'000;
    const OdDbDatabasePtr database = OdDbDatabase::createObject();
    const std::size_t before = database->allObjectIds().size();
    std::vector<OdDbObjectId> ids;
    std::vector<OdDbObjectSlot*> places;
    for (int index = 0; index < kObjects; ++index) {
        ids.push_back(database->addOdDbObject(OdDbXrecord::createObject()));
        // Notes where each slot lies at creation. Ids lead to slots, so the slots may not move
        // while the database grows.
        places.push_back(ids.back().slot());
    }

    int misplaced = 0;
    for (int index = 0; index < kObjects; ++index) {
        const OdDbObjectId id = ids[index];
        misplaced += id.slot() != places[index] || database->getOdDbObjectId(id.getHandle()) != id || !id.isValid() ||
                     (index > 0 && !(ids[index - 1] < id));
    }
    EXPECT_EQ(misplaced, 0);
    const OdDbObjectIdArray all = database->allObjectIds();
    ASSERT_EQ(all.size(), before + kObjects);
    EXPECT_EQ(all.last(), ids.back());
}

TEST(Closing, GivesBackEveryObjectOfTheDrawingAfterErasingUndoingCloningAndPurging)
{
    const OdObjectPool::Usage before = OdObjectPool::usage();
    {
        TestDrawing drawing;
        const OdDbObjectId layer = drawing.addLayer("Walls");
        drawing->startUndoRecord();
        OdDbObjectIdArray lines;
        for (int index = 0; index < 20'000; ++index) {
            lines.append(drawing.addLine({0, double(index)}, {10, double(index)}));
            OdDbEntityPtr(lines.last().safeOpenObject(OdDb::kForWrite))->setLayer(layer);
        }
        drawing->startUndoRecord();
        for (int index = 0; index < lines.size(); index += 2)
            OdDbEntityPtr(lines[index].safeOpenObject(OdDb::kForWrite))->erase();
        drawing->undo();
        drawing->redo();
        OdDbIdMapping mapping;
        OdDbObjectIdArray kept;
        // The odd lines survived the erasing above; these are the first 1000 of them.
        for (int index = 1; index < 2001; index += 2)
            kept.append(lines[index]);
        drawing->deepCloneObjects(kept, drawing->getModelSpaceId(), mapping);
        OdDbObjectIdArray unused{drawing.addLayer("Unused")};
        // Reduces the list to what may be purged; the layer stays in it because nothing uses it.
        drawing->purge(unused);
        ASSERT_EQ(unused.size(), 1);
        OdDbObjectPtr(unused.first().safeOpenObject(OdDb::kForWrite))->erase();
        // Shows that the count does follow the drawing's objects; otherwise the equality after the
        // block would prove nothing.
        EXPECT_GT(OdObjectPool::usage().objects, before.objects + 20'000);
    }
    EXPECT_EQ(OdObjectPool::usage().objects, before.objects);
    if (OdObjectPool::poolsObjects()) {
        EXPECT_LE(OdObjectPool::usage().blockBytes, before.blockBytes);
    }
}

} // namespace
