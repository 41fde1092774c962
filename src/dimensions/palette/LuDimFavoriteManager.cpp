/*
 * Keeps sets of dimension settings in a drawing, as xrecords in two dictionaries, one for
 * favourites and one for recent items. prepareResBufChain writes an item as a chain of values and
 * getItemFromRb reads it back by position, so the two must list the fields in the same order.
 * Looking things up opens the store for reading and leaves a missing one missing; adding opens it
 * for writing, which creates it with a version mark. The lists are read from the drawing at each
 * call and hold plain pointers, which the caller of a list or of a single item has to free. The
 * upgrade functions rewrite older records in the present layout and set the mark afterwards.
 */
#include "dimensions/palette/LuDimFavoriteManager.h"

#include "dimensions/palette/LuDimItem.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/runtime/OdError.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace {

/// Where one list of settings lives in a drawing.
struct StoreKind {
    const char* entry;      ///< Of the named-object dictionary.
    const char* versionApp; ///< The application of the dictionary's layout version.
};

// These names are stored in drawings. With a changed name, the stores in existing drawings would
// no longer be found.
constexpr StoreKind kFavorites{"LU_DICT_DIMENSION_PALETTE", "LU_DIMP_FAV_VERSION"};
constexpr StoreKind kRecent{"LU_DICT_DIMENSION_PALETTE_RECENTLIST", "LU_DIMP_RECENT_VERSION"};

// The group codes of a stored record
constexpr int kCodeText = 2;
// These codes matter for writing. ChainReader goes by the value type of an item and not by its
// exact code.
constexpr int kCodeReal = OdResBuf::kDxfReal;
constexpr int kCodeInteger = OdResBuf::kDxfInt32;
constexpr int kCodeFlag = OdResBuf::kDxfBool;

// A given drawing goes before the active one. The pointer does not own the drawing, and it is null
// when neither exists.
CLuDatabase* drawingOf(const OdSmartPtr<CLuDatabase>& given)
{
    if (given)
        return given.get();
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document ? document->GetDatabase() : nullptr;
}

const OdDbDatabase* activeDrawing()
{
    return drawingOf({});
}

void markVersion(OdDbObject& dictionary, OdDbDatabase& database, const StoreKind& kind)
{
    // The application has to be registered in the drawing before extended data can be stored under
    // its name.
    database.newRegApp(kind.versionApp);
    // The name comes first and the version second, which is where recordVersion looks for it.
    const OdResBufPtr marker = OdResBufBuilder()
                                   .add(OdResBuf::kDxfRegAppName, OdString(kind.versionApp))
                                   .add(OdResBuf::kDxfXdInteger32, CLuDimFavoriteManager::kRecordVersion)
                                   .first();
    dictionary.setXData(marker);
}

/// Whether the entry of the named-object dictionary is a dictionary. A drawing from elsewhere may hold something else
/// under the store's name: the store then keeps away from it, neither reading nor replacing it.
bool isDictionary(const OdDbObjectId& id)
{
    return OdDbDictionary::cast(id.openObject(OdDb::kForRead, false));
}

// The mode also decides about creation: a missing store is made with kForWrite, and gives a null
// id with any other mode. A null id also stands for a missing drawing and for a foreign object
// under the store's name, so callers must check it.
OdDbObjectId findDictionary(const StoreKind& kind, OdDb::OpenMode mode, const OdSmartPtr<CLuDatabase>& given)
{
    CLuDatabase* database = drawingOf(given);
    if (!database)
        return {};
    const OdDbDictionaryPtr named = database->getNamedObjectsDictionaryId().safeOpenObject(mode);
    if (const OdDbObjectId found = named->getAt(kind.entry))
        return isDictionary(found) ? found : OdDbObjectId();
    if (mode != OdDb::kForWrite)
        return {};
    const OdDbDictionaryPtr made = OdDbDictionary::createObject();
    const OdDbObjectId id = named->setAt(kind.entry, made);
    // Marked at once, as a store without a mark counts as version -1.
    markVersion(*made, *database, kind);
    return id;
}

// Tells whether the store exists without creating it, and applies the same test for foreign
// objects as findDictionary.
bool isDictionaryCreated(const StoreKind& kind, const OdSmartPtr<CLuDatabase>& given)
{
    const CLuDatabase* database = drawingOf(given);
    if (!database)
        return false;
    const OdDbDictionaryPtr named = database->getNamedObjectsDictionaryId().safeOpenObject();
    const OdDbObjectId found = named->getAt(kind.entry);
    return found && isDictionary(found);
}

/// Calls `each` with the key and the xrecord of every entry of a dictionary, in its collated order, open in the given
/// mode.
void forEachRecord(OdDbObjectId dictionaryId, OdDb::OpenMode mode,
                   const std::function<void(const QString&, OdDbXrecord&)>& each)
{
    // A null id means there is no store, which is treated like an empty one.
    if (!dictionaryId)
        return;
    const OdDbDictionaryPtr dictionary = dictionaryId.safeOpenObject();
    for (const auto& [name, object] : dictionary->entries(OdDbDictionary::Order::Sorted)) {
        // Entries that are not xrecords are left out without an error.
        if (const OdDbXrecordPtr record = OdDbXrecord::cast(object.open(mode)))
            each(name, *record);
    }
}

/// Reads the items of a stored record one by one. An item of another kind than expected is passed over, and one
/// past the end of the chain is missing: either way the field keeps its default.
class ChainReader {
public:
    // Starts at the second item, because the first is the empty head that prepareResBufChain puts
    // before the fields. Without a chain, the reads that follow do nothing.
    explicit ChainReader(const OdResBuf* first) : m_item(first ? first->next() : OdResBufPtr()) {}

    void text(const std::function<void(const QString&)>& apply)
    {
        read(isText, [&](auto& i) { apply(i.getString()); });
    }
    void real(const std::function<void(double)>& apply)
    {
        read(isReal, [&](auto& i) { apply(i.getDouble()); });
    }
    // Goes by the same type test as integer, so a flag stored as a number of another width is read
    // as well.
    void flag(const std::function<void(bool)>& apply)
    {
        read(isWhole, [&](auto& i) { apply(i.getBool()); });
    }
    /// A number beyond the 32-bit range is handed over as -1, which no field takes for valid.
    void integer(const std::function<void(int)>& apply)
    {
        read(isWhole, [&](auto& item) {
            const std::int64_t value = item.getInt64();
            apply(value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : -1);
        });
    }

private:
    static bool isText(OdDxfCode::Type type) { return type == OdDxfCode::Type::String; }
    static bool isReal(OdDxfCode::Type type) { return type == OdDxfCode::Type::Double; }
    static bool isWhole(OdDxfCode::Type type) { return OdDxfCode::isInteger(type); }

    // The common step of the four readers, which differ in the types they accept and in how they
    // take the value.
    template <class Apply>
    void read(bool (*accepts)(OdDxfCode::Type), Apply apply)
    {
        if (!m_item)
            return;
        if (accepts(m_item->valueType()))
            apply(*m_item);
        // Moves on even when the item was not accepted, so that the fields after it stay in step.
        // With a text in place of the upper limit, that limit keeps its default and the next read
        // still finds the lower one.
        m_item = m_item->next();
    }

    OdResBufPtr m_item;
};

OdArray<OdDbObjectId> dimensionsOfHandles(const QString& handles, const OdDbDatabase* database)
{
    OdArray<OdDbObjectId> ids;
    if (!database)
        return ids;
    // Each handle is followed by a semicolon, so "1A;2F;" splits into "1A", "2F" and an empty
    // part, which is skipped.
    for (const QString& part : handles.split(';')) {
        const OdDbHandle handle(part);
        if (part.isEmpty() || handle.isNull())
            continue;
        // Handles without an object in this drawing are dropped, so the result may be shorter than
        // the list of handles.
        if (const OdDbObjectId id = database->getOdDbObjectId(handle, false))
            ids.append(id);
    }
    return ids;
}

// Frees the items but leaves their pointers in the list, which must not be read afterwards. Null
// entries do no harm, and the functions that take an item out rely on that.
template <class List>
void deleteAll(const List& items)
{
    qDeleteAll(*items);
}

} // namespace

// Created at the first call and kept until the program ends; callers must not delete it.
CLuDimFavoriteManager* CLuDimFavoriteManager::getInstance()
{
    static CLuDimFavoriteManager instance;
    return &instance;
}

OdDbObjectId CLuDimFavoriteManager::getFavoriteDict(OdDb::OpenMode mode, OdSmartPtr<CLuDatabase> database) const
{
    return findDictionary(kFavorites, mode, database);
}

OdDbObjectId CLuDimFavoriteManager::getRecentListDict(OdDb::OpenMode mode, OdSmartPtr<CLuDatabase> database) const
{
    return findDictionary(kRecent, mode, database);
}

bool CLuDimFavoriteManager::isFavoriteDictCreated(OdSmartPtr<CLuDatabase> database) const
{
    return isDictionaryCreated(kFavorites, database);
}

bool CLuDimFavoriteManager::isRecentListDictCreated(OdSmartPtr<CLuDatabase> database) const
{
    return isDictionaryCreated(kRecent, database);
}

// Fills a head that the caller has made, and fails only when there is none.
bool CLuDimFavoriteManager::prepareResBufChain(const CLuDimItem& item, OdSmartPtr<OdResBuf> head) const
{
    if (!head)
        return false;
    // The head carries an empty text and no setting. ChainReader skips it, so it has to be there.
    head->setRestype(kCodeText);
    head->setString({});
    // The order is the stored format. getItemFromRb reads by position, and
    // attachDimensionToFavorite expects the handles right after the file name; an item put in
    // between would shift the fields behind it in drawings already saved.
    const OdResBufPtr items = OdResBufBuilder()
                                  .add(kCodeText, OdString(item.getFileName()))
                                  .add(kCodeText, getDimHandle(item.getDimIds()))
                                  .add(kCodeReal, item.getToleranceLimitUpper())
                                  .add(kCodeReal, item.getToleranceLimitLower())
                                  .add(kCodeInteger, item.getOffsetText())
                                  .add(kCodeReal, item.getDimensionValue())
                                  .add(kCodeInteger, item.getUnitPrecision())
                                  .add(kCodeInteger, item.getTolerancePrecision())
                                  .add(kCodeInteger, item.getToleranceDisplay())
                                  .add(kCodeInteger, item.getTextJustification())
                                  .add(kCodeText, OdString(item.getTextBelow()))
                                  .add(kCodeText, OdString(item.getTextBefore()))
                                  .add(kCodeText, OdString(item.getTextAfter()))
                                  .add(kCodeText, OdString(item.getTextAbove()))
                                  .add(kCodeFlag, item.getCenterDimension())
                                  .add(kCodeFlag, item.getParenthesis())
                                  .add(kCodeText, OdString(item.getItemName()))
                                  .add(kCodeText, OdString(item.getOverideText()))
                                  .first();
    head->insert(items);
    return true;
}

// Returns a new item that the caller owns. It is not null even without a chain, but then has its
// default settings.
CLuDimItem* CLuDimFavoriteManager::getItemFromRb(const OdResBuf* chain, const OdDbDatabase* database) const
{
    auto* item = new CLuDimItem;
    if (!chain)
        return item;
    // Kept aside until the end, since turning the handles into ids needs a drawing and not just
    // the chain.
    QString handles;
    ChainReader reader(chain);
    // The reads follow the order in prepareResBufChain one for one. A chain that ends early leaves
    // the remaining fields at their defaults.
    reader.text([&](const QString& text) { item->setFileName(text); });
    reader.text([&](const QString& text) { handles = text; });
    reader.real([&](double value) { item->setToleranceLimitUpper(value); });
    reader.real([&](double value) { item->setToleranceLimitLower(value); });
    reader.integer([&](int value) { item->setOffsetText(value); });
    reader.real([&](double value) { item->setDimensionValue(value); });
    reader.integer([&](int value) { item->setUnitPrecision(value); });
    reader.integer([&](int value) { item->setTolerancePrecision(value); });
    reader.integer([&](int value) { item->setToleranceDisplay(value); });
    reader.integer([&](int value) { item->setTextJustification(value); });
    reader.text([&](const QString& text) { item->addTextBelow(text); });
    reader.text([&](const QString& text) { item->addTextBefore(text); });
    reader.text([&](const QString& text) { item->addTextAfter(text); });
    reader.text([&](const QString& text) { item->addTextAbove(text); });
    reader.flag([&](bool value) { item->setCenterDimension(value); });
    reader.flag([&](bool value) { item->setParenthesis(value); });
    reader.text([&](const QString& text) { item->setItemName(text); });
    reader.text([&](const QString& text) { item->setOverideText(text); });
    // Stored values may lie outside what the fields allow, among them the -1 that stands for a
    // number beyond 32 bits.
    item->limitToValidRanges();
    // A handle is unique within one drawing only. Looked up in another drawing, it could name a
    // different object, so the record's own drawing is used if it is known.
    item->attachDimension(dimensionsOfHandles(handles, database ? database : activeDrawing()));
    return item;
}

OdString CLuDimFavoriteManager::getDimHandle(const DimIds& ids) const
{
    QString handles;
    for (const OdDbObjectId& id : ids) {
        // Ids that do not open as a dimension are left out, so objects of another kind do not get
        // into the record.
        if (id.openAs<OdDbDimension>())
            handles += id.getHandle().ascii() + ';';
    }
    return handles;
}

namespace {

// Does nothing when there is no store to write to, which happens without a drawing or with a
// foreign object under the store's name.
void storeRecord(const CLuDimFavoriteManager& store, OdDbObjectId dictionaryId, const CLuDimItem& item)
{
    if (!dictionaryId)
        return;
    const OdDbXrecordPtr record = OdDbXrecord::createObject();
    const OdResBufPtr head = OdResBuf::newRb();
    store.prepareResBufChain(item, head);
    record->setFromRbChain(head);
    // The item's name becomes the key, and a record already stored under that name is replaced.
    OdDbDictionary::cast(dictionaryId.safeOpenObject(OdDb::kForWrite))->setAt(item.getItemName(), record);
}

} // namespace

void CLuDimFavoriteManager::addItem(const CLuDimItem& item) const
{
    storeRecord(*this, getFavoriteDict(OdDb::kForWrite), item);
}

// Updating is the same as adding, as the record of the same name is replaced. An item with a
// changed name is stored beside its old record, which remains.
void CLuDimFavoriteManager::updateFavouriteItem(const CLuDimItem* item) const
{
    if (item)
        addItem(*item);
}

void CLuDimFavoriteManager::addRecentItem(const CLuDimItem& item) const
{
    storeRecord(*this, getRecentListDict(OdDb::kForWrite), item);
}

// The caller owns the item.
CLuDimItem* CLuDimFavoriteManager::readRecord(const QString& key, const OdDbXrecord& record) const
{
    CLuDimItem* item = getItemFromRb(record.rbChain(), record.database());
    // The key is what finds, replaces and erases the record. A record that another program wrote, or one of an older
    // layout, may name itself otherwise or not at all, and could then never be deleted.
    item->setItemName(key);
    return item;
}

CLuDimFavoriteManager::FavoriteList CLuDimFavoriteManager::getFavorites() const
{
    // Prepending turns the collated order round: the keys A, B, C are listed as C, B, A.
    FavoriteList favorites(new QList<CLuDimItem*>);
    // A listing leaves the drawing as it is: the store is made with its first record. Made here, it would change a
    // drawing that nothing was done to, and a new one past undoing.
    forEachRecord(getFavoriteDict(OdDb::kForRead), OdDb::kForRead,
                  [&](const QString& key, OdDbXrecord& record) { favorites->prepend(readRecord(key, record)); });
    return favorites;
}

CLuDimFavoriteManager::RecentList CLuDimFavoriteManager::getRecentItems() const
{
    RecentList recent(new QQueue<CLuDimItem*>);
    forEachRecord(getRecentListDict(OdDb::kForRead), OdDb::kForRead,
                  [&](const QString& key, OdDbXrecord& record) { recent->append(readRecord(key, record)); });
    // The names are numbers, and collated as text "10" would come before "9". getRecentItemName
    // relies on the smallest number being first. A name that is not a number counts as 0.
    std::sort(recent->begin(), recent->end(), [](const CLuDimItem* first, const CLuDimItem* second) {
        return first->getItemName().toInt() < second->getItemName().toInt();
    });
    return recent;
}

namespace {

/// Takes the first record of exactly that name out of the list, and frees the others.
template <class List>
CLuDimItem* takeNamed(const List& items, const QString& name)
{
    CLuDimItem* found = nullptr;
    // A reference to the list's own pointer is needed: the swap leaves null in its place, so
    // deleteAll does not free the item that is handed out. Once one is found, the test stops
    // before looking at further items.
    for (CLuDimItem*& item : *items) {
        if (!found && item->getItemName() == name)
            std::swap(found, item);
    }
    deleteAll(items);
    return found;
}

} // namespace

// The caller owns the item; null means that there is no favourite of exactly this name.
CLuDimItem* CLuDimFavoriteManager::getFavorite(const QString& name) const
{
    return takeNamed(getFavorites(), name);
}

CLuDimItem* CLuDimFavoriteManager::getRecentItem(const QString& name) const
{
    return takeNamed(getRecentItems(), name);
}

bool CLuDimFavoriteManager::isFavoriteInDWG(const QString& name) const
{
    const FavoriteList favorites = getFavorites();
    const bool found = isNameInList(name, favorites.data());
    // The result has to be worked out before this, as the names belong to the items.
    deleteAll(favorites);
    return found;
}

namespace {

void eraseRecord(OdDbObjectId dictionaryId, const QString& name)
{
    if (!dictionaryId)
        return;
    const OdDbDictionaryPtr dictionary = dictionaryId.safeOpenObject();
    // The record is opened for writing and erased itself, while the dictionary is open for
    // reading. An unknown name is ignored.
    if (const OdDbObjectPtr record = dictionary->getAt(name, OdDb::kForWrite))
        record->erase();
}

} // namespace

void CLuDimFavoriteManager::deleteItem(const QString& name) const
{
    // Opened for reading so that deleting from a drawing without a store does not create one.
    eraseRecord(getFavoriteDict(OdDb::kForRead), name);
}

void CLuDimFavoriteManager::deleteRecentItem(const QString& name) const
{
    eraseRecord(getRecentListDict(OdDb::kForRead), name);
}

bool CLuDimFavoriteManager::isRecentItemPresent(const CLuDimItem& item) const
{
    const RecentList recent = getRecentItems();
    // The comparison is the one that CLuDimItem defines against a pointer, hence the address.
    const bool present =
        std::any_of(recent->begin(), recent->end(), [&](const CLuDimItem* entry) { return *entry == &item; });
    deleteAll(recent);
    return present;
}

// The name must match exactly, including upper and lower case. A null list holds no name.
bool CLuDimFavoriteManager::isNameInList(const QString& name, const QList<CLuDimItem*>* items) const
{
    return items && std::any_of(items->begin(), items->end(),
                                [&](const CLuDimItem* item) { return item->getItemName().compare(name) == 0; });
}

// Finds a free number for the next recent item. This is more than a query: with the list at its
// limit, it first deletes the entry with the smallest number from the drawing.
QString CLuDimFavoriteManager::getRecentItemName() const
{
    RecentList recent = getRecentItems();
    if (recent->size() == kRecentLimit) {
        // The name has to be used before the items are freed, and the list is then read again
        // without the deleted record.
        deleteRecentItem(recent->first()->getItemName());
        deleteAll(recent);
        recent = getRecentItems();
    }
    // Counts up from the smallest number until one is free: with 4, 5 and 6 stored, the search
    // starts at 4 and ends at 7. An empty list gives "0".
    int number = recent->isEmpty() ? 0 : recent->first()->getItemName().toInt();
    // A drawing from elsewhere may hold the largest number; the few entries leave a free one below it.
    while (isNameInList(QString::number(number), recent.data()))
        number = number == INT_MAX ? 0 : number + 1;
    deleteAll(recent);
    return QString::number(number);
}

// Replaces the stored handles with those of the given ids and does not add to them. The ids that
// should stay attached must therefore be passed as well.
void CLuDimFavoriteManager::attachDimensionToFavorite(const CLuDimItem& item, const DimIds& ids) const
{
    const OdDbObjectId dictionaryId = getFavoriteDict(OdDb::kForWrite);
    if (!dictionaryId)
        return;
    const OdDbDictionaryPtr dictionary = dictionaryId.safeOpenObject();
    const OdDbXrecordPtr record = OdDbXrecord::cast(dictionary->getAt(item.getItemName(), OdDb::kForWrite));
    if (!record)
        return;
    OdResBufPtr chain = record->rbChain();
    // The chain runs from the head to the file name and then to the handles, so they are the third
    // item.
    const OdResBufPtr handles = chain && chain->next() ? chain->next()->next() : OdResBufPtr();
    if (handles && handles->valueType() == OdDxfCode::Type::String) {
        handles->setString(getDimHandle(ids));
    } else {
        // A record of an older layout has no place for the handles: it is written anew.
        std::unique_ptr<CLuDimItem> stored(getItemFromRb(chain, dictionaryId.database()));
        // The other settings of the stored record are kept, and the item serves just to write them
        // out in the present layout.
        stored->setDimIds(ids);
        chain = OdResBuf::newRb();
        prepareResBufChain(*stored, chain);
    }
    record->setFromRbChain(chain);
}

void CLuDimFavoriteManager::detachFavoriteFromDimension(const CLuDimItem& item, const DimIds& ids) const
{
    // Starts from the ids of the passed item and not from the stored record, so the item must be
    // up to date. This is a copy: with a, b and c in the item, detaching b stores a and c and
    // leaves the item as it was.
    DimIds remaining = item.getDimIds();
    for (const OdDbObjectId& id : ids)
        remaining.remove(id);
    attachDimensionToFavorite(item, remaining);
}

bool CLuDimFavoriteManager::isFavoriteAppliedToDimension(const OdDbObjectId& id) const
{
    const FavoriteList favorites = getFavorites();
    // One favourite that holds the dimension is enough.
    const bool applied = std::any_of(favorites->begin(), favorites->end(),
                                     [&](const CLuDimItem* favorite) { return favorite->isDimensionAttached(id); });
    deleteAll(favorites);
    return applied;
}

bool CLuDimFavoriteManager::isFavoriteAppliedToDimension(const DimIds& ids) const
{
    const FavoriteList favorites = getFavorites();
    // Every dimension must belong to some favourite, but not all to the same one. With no ids the
    // result is true.
    const bool applied = std::all_of(ids.begin(), ids.end(), [&](const OdDbObjectId& id) {
        return std::any_of(favorites->begin(), favorites->end(),
                           [&](const CLuDimItem* favorite) { return favorite->isDimensionAttached(id); });
    });
    deleteAll(favorites);
    return applied;
}

// Looks for the favourite of the first dimension and disregards the other ids. The caller owns the
// result, which is null when no favourite holds that dimension.
CLuDimItem* CLuDimFavoriteManager::getFavoriteFromDimensions(const DimIds& ids) const
{
    const FavoriteList favorites = getFavorites();
    // Without ids there is no first one to look for, so this throws. The items are freed before
    // that, as nothing else would free them. With no favourites at all, the loop does not run and
    // the result is null.
    if (!favorites->isEmpty() && ids.empty()) {
        deleteAll(favorites);
        throw OdError_InvalidIndex();
    }
    CLuDimItem* found = nullptr;
    for (CLuDimItem*& favorite : *favorites) {
        // The first match in the order of getFavorites is taken out; the null left in its place
        // keeps deleteAll from freeing it.
        if (!found && favorite->isDimensionAttached(ids.first()))
            std::swap(found, favorite);
    }
    deleteAll(favorites);
    return found;
}

namespace {

// Gives -1 for a missing store, for one without a mark, and for a mark that is not a number of at
// most 32 bits.
int recordVersion(const StoreKind& kind, const OdSmartPtr<CLuDatabase>& database)
{
    if (!isDictionaryCreated(kind, database))
        return -1;
    const OdDbObjectId dictionaryId = findDictionary(kind, OdDb::kForRead, database);
    const OdDbObjectPtr dictionary = dictionaryId.safeOpenObject();
    const OdResBufPtr marker = dictionary->xData(kind.versionApp);
    // The mark begins with the application's name, and the version follows it.
    const OdResBufPtr version = marker ? marker->next() : OdResBufPtr();
    if (!version)
        return -1;
    switch (version->valueType()) {
    case OdDxfCode::Type::Int8:
    case OdDxfCode::Type::Int16:
    case OdDxfCode::Type::Int32:
        return version->getInt32();
    default:
        return -1;
    }
}

} // namespace

int CLuDimFavoriteManager::getFavoriteListRecordVersion(OdSmartPtr<CLuDatabase> database)
{
    return recordVersion(kFavorites, database);
}

int CLuDimFavoriteManager::getRecentListRecordVersion(OdSmartPtr<CLuDatabase> database)
{
    return recordVersion(kRecent, database);
}

namespace {

// Returns true when the store was rewritten and marked. A missing store and one that was erased
// because it was empty both give false.
bool upgrade(CLuDimFavoriteManager& store, const StoreKind& kind, const OdSmartPtr<CLuDatabase>& given)
{
    if (!isDictionaryCreated(kind, given))
        return false;
    const OdDbObjectId dictionaryId = findDictionary(kind, OdDb::kForRead, given);
    if (!store.fixDictionaryRecords(dictionaryId))
        return false;
    // Marked after the records are rewritten, so that the mark does not promise a layout they do
    // not have yet. The drawing cannot be null here, as the store was found in it.
    markVersion(*dictionaryId.safeOpenObject(OdDb::kForWrite), *drawingOf(given), kind);
    return true;
}

} // namespace

bool CLuDimFavoriteManager::fixFavoriteListRecords(OdSmartPtr<CLuDatabase> database)
{
    return upgrade(*this, kFavorites, database);
}

bool CLuDimFavoriteManager::fixRecentListRecords(OdSmartPtr<CLuDatabase> database)
{
    return upgrade(*this, kRecent, database);
}

bool CLuDimFavoriteManager::fixDictionaryRecords(OdDbObjectId dictionaryId)
{
    if (!dictionaryId)
        return false;
    // Opened for writing from the start, because the dictionary itself may be erased at the end.
    const OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForWrite));
    if (!dictionary)
        return false;
    // The drawing being attached is not yet the active one: its dimensions are looked up in itself.
    forEachRecord(dictionaryId, OdDb::kForWrite, [&](const QString& key, OdDbXrecord& record) {
        // Reads what the old chain offers and writes all fields back in the present order, with
        // defaults for those it lacked. The key is written as the item's name, even if the record
        // named itself otherwise.
        const std::unique_ptr<CLuDimItem> item(readRecord(key, record));
        const OdResBufPtr head = OdResBuf::newRb();
        prepareResBufChain(*item, head);
        record.setFromRbChain(head);
    });
    // An empty store is removed, and false tells upgrade not to open and mark it any more. Entries
    // that are not xrecords count as well and keep the dictionary in place.
    if (dictionary->numEntries() == 0) {
        dictionary->erase();
        return false;
    }
    return true;
}
