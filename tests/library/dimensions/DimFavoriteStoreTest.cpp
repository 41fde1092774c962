/*
 * Checks how the favourites and the recent list are kept in a drawing: as records in two
 * dictionaries, reached through the CLuDimFavoriteManager singleton. An item becomes a chain of 19
 * typed values, is stored under its name, and is read back with doubtful values brought to
 * defaults. Some tests plant records in older or foreign forms directly in the dictionaries, then
 * let the store read, upgrade or leave them. Items handed out by the store belong to the caller,
 * so the fixture collects the lists and frees them at the end. The last test runs the same calls
 * without the fixture's drawing.
 */
#include "dimensions/palette/LuDimFavoriteManager.h"
#include "dimensions/palette/LuDimItem.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/runtime/OdError.h"
#include "support/kernel/DocumentTest.h"

#include <limits>
#include <memory>

namespace {

using namespace testing;

// The keys must equal those the store uses, because tests plant and inspect entries under them
// without going through the store.
constexpr const char* kFavoritesEntry = "LU_DICT_DIMENSION_PALETTE";
constexpr const char* kRecentEntry = "LU_DICT_DIMENSION_PALETTE_RECENTLIST";

// Justification 5 is also what the reader falls back to, so an item made with the name alone
// differs from a default one in nothing but its name.
CLuDimItem setting(const QString& name, int justification = 5)
{
    CLuDimItem item;
    item.setItemName(name);
    item.setTextJustification(justification);
    return item;
}

std::vector<QString> namesOf(const QList<CLuDimItem*>& items)
{
    std::vector<QString> names;
    for (const CLuDimItem* item : items)
        names.push_back(item->getItemName());
    return names;
}

std::vector<OdDbObjectId> idsOf(const CLuDimItem& item)
{
    return {item.getDimIds().begin(), item.getDimIds().end()};
}

/// The names in a dictionary of the named-object dictionary, in its collated order.
std::vector<QString> storedNames(const OdDbDatabase& database, const char* entry)
{
    const OdDbDictionaryPtr named = database.getNamedObjectsDictionaryId().safeOpenObject();
    // An entry that is absent or of another class leaves the pointer null, and the result is then
    // an empty list.
    const OdDbDictionaryPtr dictionary = OdDbDictionary::cast(named->getAt(entry, OdDb::kForRead));
    std::vector<QString> names;
    if (dictionary) {
        for (const auto& [name, object] : dictionary->entries())
            names.push_back(name);
    }
    return names;
}

OdDbObjectId addDimension(TestDrawing& drawing, double y = 0)
{
    const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
    dimension->setXLine1Point({0, y, 0});
    dimension->setXLine2Point({10, y, 0});
    dimension->setDimLinePoint({5, y + 5, 0});
    return drawing.add(dimension);
}

class DimFavoriteStore : public DocumentTest {
protected:
    // The shared pointers free the lists but not the items they point to, so the items are deleted
    // here. Two kept lists must not share an item, or it would be deleted twice; the store
    // therefore has to build new items for each call.
    ~DimFavoriteStore() override
    {
        for (const auto& list : m_kept)
            qDeleteAll(*list);
    }

    /// The favourites, freed with the test.
    const QList<CLuDimItem*>& favorites() { return keep(store->getFavorites()); }
    const QList<CLuDimItem*>& recent() { return keep(store->getRecentItems()); }
    std::unique_ptr<CLuDimItem> favorite(const QString& name)
    {
        return std::unique_ptr<CLuDimItem>(store->getFavorite(name));
    }

    /// Stores the next recent entry as the palette does.
    QString remember(int unitPrecision)
    {
        CLuDimItem item;
        // Spreads the number over two precisions from 0 to 8 so that settings stay distinct: 8
        // gives 8 and 0, 9 gives 0 and 1, 10 gives 1 and 1.
        item.setUnitPrecision(unitPrecision % 9);
        item.setTolerancePrecision(unitPrecision / 9);
        // Asking for the name comes before adding, since the request itself makes room by erasing
        // the oldest entry when ten are stored.
        const QString name = store->getRecentItemName();
        item.setItemName(name);
        store->addRecentItem(item);
        return name;
    }

    CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();

private:
    template <class List>
    const QList<CLuDimItem*>& keep(const List& list)
    {
        // Storing the pointer first lets the list outlive the argument. When the vector grows, it
        // moves the pointers and not the lists, so references returned earlier stay valid.
        m_kept.push_back(list);
        return *list;
    }

    std::vector<QSharedPointer<QList<CLuDimItem*>>> m_kept;
};

// A listing, as a dialog of favourite names makes, changes nothing: in a new drawing that change could not be undone,
// and would have a drawing that nothing was done to ask to be saved.
TEST_F(DimFavoriteStore, ListingANewDrawingMakesNothingAndTheFirstRecordMakesTheMarkedDictionary)
{
    EXPECT_TRUE(favorites().isEmpty());
    EXPECT_TRUE(recent().isEmpty());
    EXPECT_FALSE(store->isRecentItemPresent(setting("0")));
    store->deleteItem("F1");
    store->deleteRecentItem("0");
    EXPECT_FALSE(store->isFavoriteDictCreated());
    EXPECT_FALSE(store->isRecentListDictCreated());
    EXPECT_EQ(store->getFavoriteListRecordVersion(), -1);
    // Covers the listings, the search and both deletions above; it has to stand before addItem,
    // which creates a dictionary and so changes the drawing. The version -1 stands for no marked
    // dictionary, and 1 for one the store has just made.
    EXPECT_FALSE(database()->IsModified());

    store->addItem(setting("F1"));
    EXPECT_TRUE(store->isFavoriteDictCreated());
    EXPECT_EQ(store->getFavoriteListRecordVersion(), 1);
    EXPECT_FALSE(store->isRecentListDictCreated());
    remember(0);
    EXPECT_EQ(store->getRecentListRecordVersion(database()), 1);
}

TEST_F(DimFavoriteStore, KeepsEveryFieldAndListsFavouritesAgainstTheDrawingsOrder)
{
    const OdDbObjectId dimension = addDimension(drawing);
    CLuDimItem full = setting("B", 8);
    full.setToleranceDisplay(CLuDimItem::kLimits);
    full.setTolerancePrecision(3);
    full.setUnitPrecision(2);
    full.setParenthesis(true);
    full.setCenterDimension(true);
    full.setOffsetText(2);
    full.addTextAbove("Typ");
    full.addTextBelow("REF");
    full.addTextAfter("mm");
    full.addTextBefore("Max");
    full.setOverideText("<> x2");
    full.setDimensionValue(10.125);
    full.setToleranceLimitLower(0.125);
    // In binary this sum is slightly more than 0.3. A record keeps the full double, unlike the
    // exported text file, whose six digits would give 0.3.
    full.setToleranceLimitUpper(0.1 + 0.2);
    full.setFileName("/data/b.dimfvt");
    full.attachDimension({dimension});
    store->addItem(full);
    store->addItem(setting("C"));
    store->addItem(setting("A"));

    // The records were added as B, C, A and lie in the dictionary as A, B, C; the listing runs
    // backwards through that order, not through the order of adding.
    EXPECT_THAT(namesOf(favorites()), ElementsAre("C", "B", "A"));
    const auto read = favorite("B");
    ASSERT_TRUE(read);
    EXPECT_TRUE(*read == &full);
    EXPECT_EQ(read->getDimensionValue(), 10.125);
    EXPECT_EQ(read->getFileName(), "/data/b.dimfvt");
    EXPECT_THAT(idsOf(*read), ElementsAre(dimension));
    EXPECT_FALSE(favorite("b")) << "names count letter case";
    EXPECT_TRUE(store->isFavoriteInDWG("B"));
}

TEST_F(DimFavoriteStore, StoringUnderATakenNameReplacesTheFavourite)
{
    store->addItem(setting("F1", 1));
    // The new item has the same name and another justification. The name is the key, so the old
    // record is replaced and the count stays at one.
    CLuDimItem changed = setting("F1", 9);
    store->updateFavouriteItem(&changed);
    ASSERT_EQ(favorites().size(), 1);
    EXPECT_EQ(favorites().first()->getTextJustification(), 9);

    store->deleteItem("F1");
    EXPECT_TRUE(favorites().isEmpty());
    store->deleteItem("F1");
}

TEST_F(DimFavoriteStore, RecentNamesCountUpAndTheOldestGivesWayAtTen)
{
    for (int count = 0; count < 10; ++count)
        EXPECT_EQ(remember(count), QString::number(count));
    // The request alone has already erased "0", as the nine names left on the next line show. The
    // second request, made inside remember(10), finds nine entries, erases nothing and gives "10"
    // again.
    EXPECT_EQ(store->getRecentItemName(), "10");
    EXPECT_THAT(storedNames(*database(), kRecentEntry), ElementsAre("1", "2", "3", "4", "5", "6", "7", "8", "9"));
    EXPECT_EQ(remember(10), "10");
    // Sorted as numbers; sorted as text, "10" would come straight after "1".
    EXPECT_THAT(namesOf(recent()), ElementsAre("1", "2", "3", "4", "5", "6", "7", "8", "9", "10"));
}

TEST_F(DimFavoriteStore, NextRecentNameIsTheFirstFreeNumberFromTheOldest)
{
    store->addRecentItem(setting("5"));
    store->addRecentItem(setting("3"));
    // The oldest entry is the one with the lowest number, not the one added first. Counting up
    // from 3, the number 4 is free, although 5 was stored before 3.
    EXPECT_EQ(store->getRecentItemName(), "4");

    // More than ten, as another program may leave them: nothing is erased.
    for (int number = 6; number < 16; ++number)
        store->addRecentItem(setting(QString::number(number)));
    // Now 3 and 5 to 15 are stored, twelve entries in all, and 4 is still the first gap.
    EXPECT_EQ(store->getRecentItemName(), "4");
    EXPECT_EQ(recent().size(), 12);
}

TEST_F(DimFavoriteStore, NextRecentNameAfterTheLargestNumberStartsAgainFromZero)
{
    // This is the largest 32-bit signed integer, so adding one to it would overflow; the search
    // goes on from 0 instead.
    store->addRecentItem(setting("2147483647"));
    EXPECT_EQ(store->getRecentItemName(), "0");
}

TEST_F(DimFavoriteStore, FindsARecentEntryByItsSettingAndByName)
{
    CLuDimItem entry = setting("0", 2);
    entry.addTextAbove("Typ");
    store->addRecentItem(entry);
    // The search compares settings and not names: "other" matches the entry "0". Texts count
    // letter case, so "typ" no longer matches "Typ".
    CLuDimItem same = setting("other", 2);
    same.addTextAbove("Typ");
    EXPECT_TRUE(store->isRecentItemPresent(same));
    same.addTextAbove("typ");
    EXPECT_FALSE(store->isRecentItemPresent(same));

    const std::unique_ptr<CLuDimItem> found(store->getRecentItem("0"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->getTextAbove(), "Typ");
    store->deleteRecentItem("0");
    EXPECT_FALSE(std::unique_ptr<CLuDimItem>(store->getRecentItem("0")));
}

TEST_F(DimFavoriteStore, ReadingBringsCodesToTheirValidRanges)
{
    // A code out of range gives the default, not the nearest valid value: tolerance precision 9
    // reads as 0, and justification 0 as 5.
    CLuDimItem wrong = setting("W", 0);
    wrong.setToleranceDisplay(7);
    wrong.setUnitPrecision(-1);
    wrong.setTolerancePrecision(9);
    wrong.setOffsetText(3);
    store->addItem(wrong);
    const auto read = favorite("W");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getTextJustification(), 5);
    EXPECT_EQ(read->getToleranceDisplay(), 0);
    EXPECT_EQ(read->getUnitPrecision(), 0);
    EXPECT_EQ(read->getTolerancePrecision(), 0);
    EXPECT_EQ(read->getOffsetText(), 0);
}

TEST_F(DimFavoriteStore, ShortOrMistypedChainsLeaveTheirFieldsAtDefaults)
{
    const CLuDimItem defaults;
    // A null chain still gives an item, filled with defaults, so the result can be used without a
    // null check.
    EXPECT_TRUE(std::unique_ptr<CLuDimItem>(store->getItemFromRb(nullptr))->operator==(&defaults));

    // The file name, then a text where the upper limit belongs, then the chain ends.
    const OdResBufPtr shortChain = OdResBufBuilder()
                                       .add(2, OdString())
                                       .add(2, OdString("/a.dimfvt"))
                                       .add(2, OdString())
                                       .add(2, OdString("no number"))
                                       .add(40, 0.5)
                                       .first();
    // Fields are found by position. The text in fourth place leaves the upper limit at 0, and
    // reading goes on to the fifth value, 0.5, for the lower limit. What lies beyond the end of
    // the chain keeps its default, such as justification 5.
    const std::unique_ptr<CLuDimItem> read(store->getItemFromRb(shortChain));
    EXPECT_EQ(read->getFileName(), "/a.dimfvt");
    EXPECT_EQ(read->getToleranceLimitUpper(), 0.0);
    EXPECT_EQ(read->getToleranceLimitLower(), 0.5);
    EXPECT_TRUE(read->getItemName().isEmpty());
    EXPECT_EQ(read->getTextJustification(), 5);

    // A number beyond 32 bits is no valid code, not one that its low bits happen to give.
    CLuDimItem item = setting("N");
    // The caller supplies the first buffer, which takes the first value, and the rest are linked
    // behind it. Without a head there is nothing to fill, and the call returns false.
    const OdResBufPtr head = OdResBuf::newRb();
    ASSERT_TRUE(store->prepareResBufChain(item, head));
    OdResBufPtr justification = head;
    // Ten steps from the head lead to the eleventh value, the justification.
    for (int index = 0; index < 10; ++index)
        justification = justification->next();
    // This is 4294967299, whose low 32 bits are 3, a valid justification. Cutting it to 32 bits
    // before the range check would accept it as 3; checked at full width it gives 5.
    justification->setInt64((std::int64_t(1) << 32) + 3);
    EXPECT_EQ(std::unique_ptr<CLuDimItem>(store->getItemFromRb(head))->getTextJustification(), 5);
    EXPECT_FALSE(store->prepareResBufChain(item, nullptr));
}

TEST_F(DimFavoriteStore, WritesTheNineteenItemLayout)
{
    const OdDbObjectId dimension = addDimension(drawing);
    CLuDimItem item = setting("F1", 4);
    item.attachDimension({dimension});
    item.setOverideText("over");
    const OdResBufPtr head = OdResBuf::newRb();
    store->prepareResBufChain(item, head);
    std::vector<int> codes;
    for (const OdResBuf& each : OdResBufRange(head))
        codes.push_back(each.restype());
    // Code 2 is a text, 40 a double, 90 a 32-bit integer and 290 a flag. The first three texts are
    // name, file name and dimension handles, and the last is the override text. Readers go by
    // position, so a value added in the middle would shift all that follow.
    EXPECT_THAT(codes, ElementsAre(2, 2, 2, 40, 40, 90, 40, 90, 90, 90, 90, 2, 2, 2, 2, 290, 290, 2, 2));
    EXPECT_EQ(head->next()->next()->getString(), dimension.getHandle().ascii() + ";");
    EXPECT_EQ(head->last()->getString(), "over");
}

TEST_F(DimFavoriteStore, RecordsOnlyTheDimensionsThatStillExist)
{
    const OdDbObjectId kept = addDimension(drawing);
    const OdDbObjectId erased = addDimension(drawing, 20);
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 1});
    // Erased before the favourite is given its dimensions, so its id is still known but no longer
    // leads to a living object. The line lives but is no dimension; neither gets into the record.
    erased.safeOpenObject(OdDb::kForWrite)->erase();
    store->addItem(setting("F1"));
    // The first argument serves to name the favourite; the ids come from the second and go into
    // the record stored under that name.
    store->attachDimensionToFavorite(setting("F1"), {erased, line, kept});
    EXPECT_EQ(store->getDimHandle({erased, line, kept}), kept.getHandle().ascii() + ";");
    EXPECT_THAT(idsOf(*favorite("F1")), ElementsAre(kept));

    // Unknown names change nothing.
    store->attachDimensionToFavorite(setting("F2"), {kept});
    EXPECT_EQ(favorites().size(), 1);
}

TEST_F(DimFavoriteStore, TellsWhichFavouriteADimensionWasGiven)
{
    const OdDbObjectId first = addDimension(drawing);
    const OdDbObjectId second = addDimension(drawing, 20);
    const OdDbObjectId other = addDimension(drawing, 40);
    store->addItem(setting("F1"));
    store->addItem(setting("F2"));
    store->attachDimensionToFavorite(setting("F1"), {first});
    store->attachDimensionToFavorite(setting("F2"), {second});

    EXPECT_TRUE(store->isFavoriteAppliedToDimension(first));
    EXPECT_FALSE(store->isFavoriteAppliedToDimension(other));
    // The dimensions need not share a favourite: first has F1 and second has F2, yet the answer is
    // true. One dimension without a favourite makes it false, and an empty set counts as true.
    EXPECT_TRUE(store->isFavoriteAppliedToDimension(CLuDimFavoriteManager::DimIds{first, second}));
    EXPECT_FALSE(store->isFavoriteAppliedToDimension(CLuDimFavoriteManager::DimIds{first, other}));
    EXPECT_TRUE(store->isFavoriteAppliedToDimension(CLuDimFavoriteManager::DimIds{}));

    const std::unique_ptr<CLuDimItem> found(store->getFavoriteFromDimensions({second, first}));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->getItemName(), "F2");
    EXPECT_FALSE(std::unique_ptr<CLuDimItem>(store->getFavoriteFromDimensions({other})));
    // An empty set throws rather than giving null. As isFavoriteAppliedToDimension answers true
    // for an empty set, that check alone does not protect a caller from this exception.
    EXPECT_THROW(store->getFavoriteFromDimensions({}), OdError);

    // Detaching works on the record's own list, which is left as it was.
    std::unique_ptr<CLuDimItem> f1 = favorite("F1");
    // Changes this copy and not the stored record, which still lists first alone. The detach call
    // then stores the copy's list without first, so other reaches the record, while the copy
    // itself keeps both.
    f1->attachDimension({other});
    store->detachFavoriteFromDimension(*f1, {first});
    EXPECT_THAT(idsOf(*favorite("F1")), ElementsAre(other));
    EXPECT_THAT(idsOf(*f1), ElementsAre(first, other));
}

/// A favourites dictionary as an older program left it: no version, records in a shorter layout.
OdDbObjectId addOldFavorites(OdDbDatabase& database, const std::vector<OdResBufPtr>& records)
{
    const OdDbDictionaryPtr named = database.getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    const OdDbDictionaryPtr favorites = named->openOrAddDictionary(kFavoritesEntry);
    // Numbering starts at 1 in each call, so a second call on the same drawing writes to OLD1
    // again.
    int number = 0;
    for (const OdResBufPtr& chain : records) {
        const OdDbXrecordPtr record = OdDbXrecord::createObject();
        record->setFromRbChain(chain);
        favorites->setAt(QString("OLD%1").arg(++number), record);
    }
    return favorites->objectId();
}

TEST_F(DimFavoriteStore, UpgradesAnAttachedDrawingInItsOwnDimensions)
{
    // Not the active drawing, as when it is attached while opening.
    const OdSmartPtr<CLuDatabase> opened = CLuDatabase::Create();
    TestDrawing other(opened);
    const OdDbObjectId dimension = addDimension(other);
    // No object in this small drawing has the handle FFFF, so the upgrade must drop it and keep
    // the real one.
    const QString handles = dimension.getHandle().ascii() + ";FFFF;";
    addOldFavorites(*opened,
                    {
                        OdResBufBuilder().add(2, OdString()).add(2, OdString()).add(2, OdString(handles)).first(),
                        OdResBufBuilder().add(2, OdString()).add(2, OdString("/x.dimfvt")).first(),
                    });
    EXPECT_EQ(store->getFavoriteListRecordVersion(opened), -1);

    // Handles have meaning within one drawing only, so they must be looked up in the database
    // passed in. Looked up in the active drawing, the same handle would find nothing or some other
    // object.
    EXPECT_TRUE(store->fixFavoriteListRecords(opened));
    EXPECT_EQ(store->getFavoriteListRecordVersion(opened), 1);
    const OdDbDictionaryPtr named = opened->getNamedObjectsDictionaryId().safeOpenObject();
    const OdDbDictionaryPtr favorites = OdDbDictionary::cast(named->getAt(kFavoritesEntry, OdDb::kForRead));
    for (const auto& [name, object] : favorites->entries()) {
        const OdResBufPtr chain = OdDbXrecord::cast(object.open())->rbChain();
        int items = 0;
        for (const OdResBuf& item : OdResBufRange(chain)) {
            (void)item;
            ++items;
        }
        EXPECT_EQ(items, 19) << name.toStdString();
        if (name == "OLD1") {
            EXPECT_EQ(chain->next()->next()->getString(), dimension.getHandle().ascii() + ";");
        }
    }
    // The active drawing is untouched.
    EXPECT_FALSE(store->isFavoriteDictCreated());
}

// A record of an older layout, or one that another program left empty, has no place for the handles: given to a
// dimension, it is written anew with it and keeps what it held.
TEST_F(DimFavoriteStore, AFavouriteOfAnOlderLayoutIsGivenADimensionInTheFullLayout)
{
    const struct {
        const char* what;
        OdResBufPtr chain;
        const char* fileName;
    } records[] = {
        {"empty", OdResBufPtr(), ""},
        {"ending after its file name", OdResBufBuilder().add(2, OdString()).add(2, OdString("/x.dimfvt")).first(),
         "/x.dimfvt"},
        {"a number where the handles belong",
         OdResBufBuilder().add(2, OdString()).add(2, OdString("/y.dimfvt")).add(90, 7).first(), "/y.dimfvt"},
    };
    const OdDbObjectId dimension = addDimension(drawing);
    // In each of the three cases the third place, where the handles belong, is missing or holds a
    // number. Changing that one value in the chain cannot work, so the record has to be rebuilt
    // with 19 values, keeping the file name where there was one.
    for (const auto& [what, chain, fileName] : records) {
        SCOPED_TRACE(what);
        addOldFavorites(*database(), {chain});
        store->attachDimensionToFavorite(setting("OLD1"), {dimension});

        const auto read = favorite("OLD1");
        ASSERT_TRUE(read);
        EXPECT_THAT(idsOf(*read), ElementsAre(dimension));
        EXPECT_EQ(read->getFileName(), fileName);
        EXPECT_TRUE(store->isFavoriteAppliedToDimension(dimension));
        const OdDbDictionaryPtr named = database()->getNamedObjectsDictionaryId().safeOpenObject();
        const OdDbDictionaryPtr favorites = OdDbDictionary::cast(named->getAt(kFavoritesEntry, OdDb::kForRead));
        const OdDbXrecordPtr record = OdDbXrecord::cast(favorites->getAt("OLD1", OdDb::kForRead));
        ASSERT_TRUE(record);
        int items = 0;
        for (const OdResBuf& item : OdResBufRange(record->rbChain())) {
            (void)item;
            ++items;
        }
        EXPECT_EQ(items, 19);
        // The next pass plants its own OLD1, so the rewritten record must be gone by then.
        store->deleteItem("OLD1");
    }
}

TEST_F(DimFavoriteStore, NamesEachRecordByItsKeySoThatEveryOneCanBeDeleted)
{
    // Written elsewhere: one record names itself otherwise, an older one not at all.
    CLuDimItem other = setting("Other");
    const OdResBufPtr named = OdResBuf::newRb();
    store->prepareResBufChain(other, named);
    const OdDbObjectId dictionary = addOldFavorites(
        *database(), {named, OdResBufBuilder().add(2, OdString()).add(2, OdString("/x.dimfvt")).first()});
    // Gives the dictionary a version mark of 1 by hand: 1001 names the application and 1071 holds
    // a 32-bit number. Extended data belongs to a registered application, hence the newRegApp
    // call.
    OdDbDictionary::cast(dictionary.safeOpenObject(OdDb::kForWrite))
        ->setXData(OdResBufBuilder().add(1001, OdString("LU_DIMP_FAV_VERSION")).add(1071, 1).first());
    database()->newRegApp("LU_DIMP_FAV_VERSION");

    // The first record calls itself "Other" but is listed as OLD1. Were it listed under its inner
    // name, deleteItem would look for a key that does not exist and the record could not be
    // removed.
    EXPECT_THAT(namesOf(favorites()), ElementsAre("OLD2", "OLD1"));
    EXPECT_TRUE(favorite("OLD2"));
    store->deleteItem("OLD1");
    store->deleteItem("OLD2");
    EXPECT_TRUE(favorites().isEmpty());
    EXPECT_TRUE(storedNames(*database(), kFavoritesEntry).empty());
}

TEST_F(DimFavoriteStore, UpgradeNamesAnUnnamedRecordByItsKey)
{
    addOldFavorites(*database(), {OdResBufBuilder().add(2, OdString()).add(2, OdString("/x.dimfvt")).first()});
    ASSERT_TRUE(store->fixFavoriteListRecords());
    const OdDbDictionaryPtr named = database()->getNamedObjectsDictionaryId().safeOpenObject();
    const OdDbDictionaryPtr favorites = OdDbDictionary::cast(named->getAt(kFavoritesEntry, OdDb::kForRead));
    const OdDbXrecordPtr record = OdDbXrecord::cast(favorites->getAt("OLD1", OdDb::kForRead));
    ASSERT_TRUE(record);
    // Read from the bare chain, which knows nothing of its key, so the name OLD1 can come only
    // from the record itself and shows that the upgrade wrote it there.
    const std::unique_ptr<CLuDimItem> read(store->getItemFromRb(record->rbChain()));
    EXPECT_EQ(read->getItemName(), "OLD1");
    EXPECT_EQ(read->getFileName(), "/x.dimfvt");
}

TEST_F(DimFavoriteStore, UpgradingAnEmptyDictionaryErasesIt)
{
    // With no records to add, this leaves a dictionary that exists but is empty. The upgrade
    // removes it and returns false, the same answer as for a missing dictionary or an id that is
    // not a dictionary.
    addOldFavorites(*database(), {});
    EXPECT_FALSE(store->fixFavoriteListRecords());
    EXPECT_FALSE(store->isFavoriteDictCreated());
    EXPECT_FALSE(store->fixRecentListRecords()) << "there is none";
    EXPECT_FALSE(store->fixDictionaryRecords(drawing.addLine({0, 0}, {1, 0})));
}

TEST_F(DimFavoriteStore, LeavesAnEntryOfTheNameThatIsNoDictionaryAsItIs)
{
    // A drawing from elsewhere may hold anything under the store's names.
    const OdDbXrecordPtr foreign = OdDbXrecord::createObject();
    foreign->setFromRbChain(OdResBufBuilder().add(1, OdString("theirs")).first());
    {
        // The block ends the write access to the named-object dictionary before the store opens it
        // for its own work.
        const OdDbDictionaryPtr named = database()->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
        named->setAt(kFavoritesEntry, foreign);
        named->setAt(kRecentEntry, OdDbXrecord::createObject());
    }

    // With foreign records under both keys, reading finds nothing, adding and deleting have no
    // effect, and the upgrades return false. The check after the block shows that the foreign
    // record kept its content.
    EXPECT_NO_THROW({
        EXPECT_TRUE(favorites().isEmpty());
        EXPECT_TRUE(recent().isEmpty());
        store->addItem(setting("F1"));
        store->addRecentItem(setting(store->getRecentItemName()));
        store->deleteItem("F1");
        EXPECT_FALSE(store->isFavoriteInDWG("F1"));
        EXPECT_FALSE(store->getFavoriteDict(OdDb::kForWrite));
        EXPECT_EQ(store->getFavoriteListRecordVersion(), -1);
        EXPECT_FALSE(store->fixFavoriteListRecords());
        EXPECT_FALSE(store->fixRecentListRecords());
    });

    const OdDbDictionaryPtr named = database()->getNamedObjectsDictionaryId().safeOpenObject();
    const OdDbXrecordPtr kept = OdDbXrecord::cast(named->getAt(kFavoritesEntry, OdDb::kForRead));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->rbChain()->getString(), "theirs");
}

TEST_F(DimFavoriteStore, ReadsALimitThatIsNoNumberAsZero)
{
    CLuDimItem item = setting("N");
    item.setToleranceLimitUpper(std::numeric_limits<double>::quiet_NaN());
    item.setToleranceLimitLower(-std::numeric_limits<double>::infinity());
    item.setDimensionValue(std::numeric_limits<double>::infinity());
    // A record can hold these doubles as they are, so the finite check belongs to reading too, as
    // it does for the text file.
    store->addItem(item);
    const auto read = favorite("N");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getToleranceLimitUpper(), 0.0);
    EXPECT_EQ(read->getToleranceLimitLower(), 0.0);
    EXPECT_EQ(read->getDimensionValue(), 0.0);
}

TEST(DimFavoriteStoreWithoutDrawing, FindsNothingAndChangesNothing)
{
    // With no drawing open, the lists come back empty rather than null, which the arrow calls
    // below rely on, while a single favourite is null. Additions and deletions pass without an
    // error, and the first recent name is still "0".
    CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();
    store->addItem(setting("F1"));
    store->addRecentItem(setting("0"));
    store->deleteItem("F1");
    EXPECT_TRUE(store->getFavorites()->isEmpty());
    EXPECT_TRUE(store->getRecentItems()->isEmpty());
    EXPECT_EQ(store->getFavorite("F1"), nullptr);
    EXPECT_FALSE(store->getFavoriteDict(OdDb::kForWrite));
    EXPECT_EQ(store->getRecentListRecordVersion(), -1);
    EXPECT_EQ(store->getRecentItemName(), "0");
}

} // namespace
