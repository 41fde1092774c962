#pragma once

#include "sdk/database/OdDbNameIndex.h"
#include "sdk/database/tables/OdDbSymbolTableIterator.h"

#include <QHash>

/// Owns the named records of one kind, in the order of their creation. Names are compared without regard to case.
class OdDbSymbolTable : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbSymbolTable);

    /// An empty table, for `OdDbDatabase::addTable`.
    static OdSmartPtr<OdDbSymbolTable> create(OdDb::Table kind);
    static OdDbSymbolTableRecordPtr createRecord(OdDb::Table kind);

    virtual OdDb::Table kind() const = 0;

    /// Takes a record, which may already be in the table's database, and leaves it open. A block named "*U" (or with
    /// another letter) gets a number. Throws OdError_DuplicateRecordName, or eInvalidInput for a nameless record.
    OdDbObjectId add(OdDbSymbolTableRecord* record);

    /// Null when there is no such record. An erased one is given only when asked for, and when no other has the name.
    OdDbObjectId getAt(const OdString& name, bool getErased = false) const;
    OdDbSymbolTableRecordPtr getAt(const OdString& name, OdDb::OpenMode mode, bool getErased = false) const;
    bool has(const OdString& name) const { return !getAt(name).isNull(); }

    /// The records that are not erased.
    OdDbObjectIdArray recordIds() const;
    OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const;

    /// A file gets only the table's head from this: its records follow as records of their own.
    void describe(OdDbFiler& filer) override;
    bool isPermanent() const override { return true; }
    OdResult subErase(bool) override { return eNotApplicable; }

protected:
    /// Lets a table name a record that is being added.
    virtual OdString nameForNew(const OdString& name) { return name; }
    virtual bool allowsDuplicateNames() const { return false; }
    /// Moves a record to the beginning of the order.
    void moveToFront(OdDbObjectId id);

private:
    friend class OdDbSymbolTableRecord;

    void checkNameIsFree(const OdString& name, const OdDbSymbolTableRecord& record) const;
    bool indexes(OdDbObjectId id) const { return m_numberById.contains(id); }
    void index(const OdDbSymbolTableRecord& record);
    void reindex();

    /// Only grows: a record whose adding was undone stays here, erased. So undo need not keep the list.
    OdDbOwnedList m_records;
    /// Numbers records by their place in `m_records`.
    OdDbNameIndex m_names;
    QHash<OdDbObjectId, std::uint32_t> m_numberById;
};

using OdDbSymbolTablePtr = OdSmartPtr<OdDbSymbolTable>;
