#pragma once

#include "sdk/database/OdDbEnums.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/runtime/OdSmartPtr.h"
#include "sdk/runtime/OdString.h"

#include <QList>
#include <QQueue>
#include <QSharedPointer>
#include <QString>

class CLuDatabase;
class CLuDimItem;
class OdDbDatabase;
class OdDbXrecord;
class OdResBuf;

/// Keeps the dimension palette's settings in a drawing: the favourites, which the user saved under a name, and the
/// recent entries, which the palette remembered by itself. Each setting is an xrecord in one of two dictionaries of the
/// named-object dictionary, keyed by its name. The store holds nothing itself: every call reads or writes the drawing
/// it is given or, by default, that of the active document, and without one it finds nothing and changes nothing.
/// The favourites are the drawing's own, as its styles are, so the store writes them within undo like any edit; the
/// callers choose the step.
///
/// Every record that it hands out, singly or in a list, is new and belongs to the receiver.
class CLuDimFavoriteManager {
public:
    using DimIds = OdArray<OdDbObjectId>;
    using FavoriteList = QSharedPointer<QList<CLuDimItem*>>;
    using RecentList = QSharedPointer<QQueue<CLuDimItem*>>;

    /// The layout of the records that this store writes; a dictionary marked with an older one, or none, is upgraded.
    static constexpr int kRecordVersion = 1;
    /// The store keeps at most this many recent entries.
    static constexpr int kRecentLimit = 10;

    static CLuDimFavoriteManager* getInstance();
    virtual ~CLuDimFavoriteManager() = default;

    // The dictionaries. Looked up for write, a missing one is made, marked with the current layout.

    OdDbObjectId getFavoriteDict(OdDb::OpenMode mode = OdDb::kForRead, OdSmartPtr<CLuDatabase> database = {}) const;
    OdDbObjectId getRecentListDict(OdDb::OpenMode mode = OdDb::kForRead, OdSmartPtr<CLuDatabase> database = {}) const;
    bool isFavoriteDictCreated(OdSmartPtr<CLuDatabase> database = {}) const;
    bool isRecentListDictCreated(OdSmartPtr<CLuDatabase> database = {}) const;

    // The stored form of one record

    /// Builds the record's chain on the given head; false when it is null.
    bool prepareResBufChain(const CLuDimItem& item, OdSmartPtr<OdResBuf> head) const;
    /// A new record read from a chain. An item that is missing or of another kind leaves that field at its default,
    /// and the numbers are brought to their valid ranges. The attached dimensions are looked up in `database`, by
    /// default the active document's; handles that it does not hold are left out.
    CLuDimItem* getItemFromRb(const OdResBuf* chain, const OdDbDatabase* database = nullptr) const;
    /// Each id that opens as a dimension that is not erased, as a hexadecimal handle followed by ";".
    OdString getDimHandle(const DimIds& ids) const;

    // Favourites and recent entries. Names count letter case here, though the drawing's keys do not.

    /// Stores the record as a favourite under its name, replacing one of that name.
    void addItem(const CLuDimItem& item) const;
    void updateFavouriteItem(const CLuDimItem* item) const;
    /// Stores the record as a recent entry under its name.
    void addRecentItem(const CLuDimItem& item) const;
    /// In the reverse of the dictionary's order.
    FavoriteList getFavorites() const;
    /// The oldest first.
    RecentList getRecentItems() const;
    /// Null when there is none of exactly that name.
    CLuDimItem* getFavorite(const QString& name) const;
    CLuDimItem* getRecentItem(const QString& name) const;
    bool isFavoriteInDWG(const QString& name) const;
    void deleteItem(const QString& name) const;
    void deleteRecentItem(const QString& name) const;
    /// Whether a recent entry is the same setting.
    bool isRecentItemPresent(const CLuDimItem& item) const;
    bool isNameInList(const QString& name, const QList<CLuDimItem*>* items) const;
    /// The name for the next recent entry, the lowest free number from the oldest one's. When the store is full, the
    /// oldest entry is erased first.
    QString getRecentItemName() const;

    // The dimensions that favourites have been applied to

    /// The stored favourite of the record's name gets exactly these dimensions.
    void attachDimensionToFavorite(const CLuDimItem& item, const DimIds& ids) const;
    /// The stored favourite of the record's name keeps the record's dimensions less these.
    void detachFavoriteFromDimension(const CLuDimItem& item, const DimIds& ids) const;
    bool isFavoriteAppliedToDimension(const OdDbObjectId& id) const;
    /// Whether every id is attached to some favourite; true for none.
    bool isFavoriteAppliedToDimension(const DimIds& ids) const;
    /// The first favourite that has the first id attached, or null. Throws OdError_InvalidIndex for no ids when there
    /// is a favourite.
    CLuDimItem* getFavoriteFromDimensions(const DimIds& ids) const;

    // Upgrading the records of older drawings

    /// -1 when the dictionary is absent or carries no version.
    int getFavoriteListRecordVersion(OdSmartPtr<CLuDatabase> database = {});
    int getRecentListRecordVersion(OdSmartPtr<CLuDatabase> database = {});
    /// Rewrites the records in the current layout and marks the dictionary; false when it is absent or was empty, in
    /// which case an empty one is erased.
    bool fixFavoriteListRecords(OdSmartPtr<CLuDatabase> database = {});
    bool fixRecentListRecords(OdSmartPtr<CLuDatabase> database = {});
    /// Rewrites every record of a dictionary in the current layout, resolving its dimensions in the dictionary's own
    /// drawing. Erases a dictionary that has no entries and then answers false, as for an id that is no dictionary.
    bool fixDictionaryRecords(OdDbObjectId dictionaryId);

    // The favourite file, one setting as text

    /// Writes the record to the file, replacing it. A line break in a text is written as "\P". Shows a message and
    /// answers false when the file cannot be written.
    bool exportFavorite(const QString& path, const CLuDimItem* item) const;
    /// A new record from the file, linked to the file read, with the numbers brought to their valid ranges; null when
    /// the file cannot be read, and with a message when it is not a favourite file.
    CLuDimItem* importItemFromFile(const QString& path) const;
    /// Whether the path names an existing file that starts as a favourite file does, so that writing over it loses
    /// nothing else.
    bool isFavoriteFile(const QString& path) const;

private:
    CLuDimFavoriteManager() = default;

    /// A new record of a stored setting, named by its key, its dimensions looked up in the record's own drawing.
    CLuDimItem* readRecord(const QString& key, const OdDbXrecord& record) const;
};
