#pragma once

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/OdDbObjectIterator.h"

#include <map>

/// Objects of one drawing checked out into a block of another, where they are worked on as that drawing's own until
/// they are checked back in over their originals or the transaction is aborted. It keeps the drawing of the
/// originals alive while it is open.
class OdDbLongTransaction : public OdRxObject {
public:
    /// The drawing of the originals.
    OdDbDatabase* originDatabase() const { return m_origin.get(); }
    /// The block that holds the clones.
    OdDbObjectId destinationBlock() const { return m_block; }
    /// The clones, in the order their originals were given. Secondary objects are those that came along because the
    /// clones need them, such as layers and styles.
    OdDbObjectIteratorPtr newWorkSetIterator(bool includeErased = false, bool includeSecondary = false) const;

private:
    friend class OdApLongTransactionManager;

    OdDbDatabasePtr m_origin;
    OdDbObjectId m_block;
    /// Original to clone, as the check-out made them; the primary ones first, in the order they were asked for.
    std::vector<OdDbIdPair> m_checkedOut;
};

using OdDbLongTransactionPtr = OdSmartPtr<OdDbLongTransaction>;

/// Opens and ends long transactions; a drawing has at most one open, into one of its blocks.
class OdApLongTransactionManager {
public:
    /// Null when none is open into the drawing.
    OdDbLongTransactionPtr currentLongTransactionFor(const OdDbDatabase* database) const;
    /// Clones the objects, all of one other drawing, with what they need into the block, and opens the transaction.
    /// Throws eNotApplicable when one is open into the block's drawing already, eWrongDatabase when an object is of
    /// that drawing, eInvalidInput for no objects; and then nothing has changed.
    OdDbLongTransactionPtr checkOut(const OdDbObjectIdArray& ids, OdDbObjectId block, OdDbIdMapping& mapping);
    /// Gives every primary clone's data to its original, taking along into the originals' drawing what the data now
    /// needs, such as layers and scales; a clone that was erased gives nothing back. The clones are erased unless
    /// kept, and the transaction ends. Throws, and then the originals are as they were and the transaction is still
    /// open.
    void checkIn(const OdDbLongTransactionPtr& transaction, OdDbIdMapping& mapping, bool keepObjects = false);
    /// Ends the transaction and leaves the originals as they are; the clones are erased unless kept.
    void abortLongTransaction(const OdDbLongTransactionPtr& transaction, bool keepObjects = false);

private:
    void close(const OdDbLongTransactionPtr& transaction, bool keepObjects);

    std::map<const OdDbDatabase*, OdDbLongTransactionPtr> m_open;
};

OdApLongTransactionManager* odapLongTransactionManager();
