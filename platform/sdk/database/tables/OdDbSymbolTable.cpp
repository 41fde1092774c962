/*
 * Keeps a table's records in one ordered list with two indexes over it, from name to place and
 * from object id to place. Adding settles and checks the name first, then gives the record an
 * owner, a place and its index entries. Lookups by name sort out erased and duplicate holders as
 * they read. Both indexes hold places in the list, so whatever reorders the list must rebuild
 * them.
 */
#include "sdk/database/tables/OdDbSymbolTable.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbSymbolTable, OdDbObject, "AcDbSymbolTable", "");

OdDbObjectId OdDbSymbolTable::add(OdDbSymbolTableRecord* record)
{
    if (!record || record->tableKind() != kind())
        throw OdError_NotThatKindOfClass();
    if (!isDBRO())
        throw OdError(eNoDatabase);
    if (record->isDBRO() && record->database() != database())
        throw OdError(eWrongDatabase);
    if (indexes(record->objectId()))
        throw OdError(eAlreadyInDatabase);

    // The check needs the final name, since a table may replace the one given, as the block table
    // does with "*U".
    const OdString name = nameForNew(record->getName());
    checkNameIsFree(name, *record);
    assertWriteEnabled();
    record->upgradeOpen();
    if (name != record->getName())
        record->rename(name);
    // A record from outside gets its object id here, and the steps below use that id as their key.
    if (!record->isDBRO())
        database()->addOdDbObject(record, objectId());
    else if (record->ownerId() != objectId())
        record->setOwnerId(objectId());

    // The size before the append is the new record's place, 0 for the first. The number must be
    // stored before index() asks for it, or the lookup would yield 0 and the name would go to the
    // first record.
    m_numberById.insert(record->objectId(), static_cast<std::uint32_t>(m_records.size()));
    m_records.emplace_back(record->objectId());
    index(*record);
    return record->objectId();
}

void OdDbSymbolTable::checkNameIsFree(const OdString& name, const OdDbSymbolTableRecord& record) const
{
    if (name.isEmpty()) {
        const auto* style = dynamic_cast<const OdDbTextStyleTableRecord*>(&record);
        if (!style || !style->isShapeFile())
            throw OdError(eInvalidInput, "A table record needs a name");
        return;
    }
    const OdDbObjectId holder = getAt(name);
    // The record may hold the name itself, as when only the case changes from "Wall" to "WALL".
    if (holder && holder != record.objectId() && !allowsDuplicateNames())
        throw OdError_DuplicateRecordName(name);
}

void OdDbSymbolTable::index(const OdDbSymbolTableRecord& record)
{
    m_names.assign(m_numberById.value(record.objectId()), record.getName());
}

void OdDbSymbolTable::reindex()
{
    m_names.clear();
    m_numberById.clear();
    for (std::uint32_t number = 0; number < m_records.size(); ++number) {
        const OdDbObjectId id = m_records[number].id();
        m_numberById.insert(id, number);
        // Erased records are opened too, so that their names stay findable and work again if they
        // come back.
        if (const auto record = OdDbSymbolTableRecord::cast(id.openObject(OdDb::kForRead, true)))
            m_names.assign(number, record->getName());
    }
}

OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool getErased) const
{
    // Several records can stand under one name. Among live ones the lowest id wins, among erased
    // ones the highest: with 5 and 9 live and 7 and 8 erased the answer is 5, and with none live
    // it is 8, if erased ones are wanted.
    OdDbObjectId oldest;
    OdDbObjectId erased;
    m_names.forEachUnder(name, [&](std::uint32_t number) {
        const OdDbObjectId id = m_records[number].id();
        if (!id.isValid())
            erased = std::max(erased, id);
        else if (!oldest || id < oldest)
            oldest = id;
    });
    return oldest || !getErased ? oldest : erased;
}

OdDbSymbolTableRecordPtr OdDbSymbolTable::getAt(const OdString& name, OdDb::OpenMode mode, bool getErased) const
{
    return getAt(name, getErased).openObject(mode, getErased);
}

OdDbObjectIdArray OdDbSymbolTable::recordIds() const
{
    OdDbObjectIdArray ids;
    for (const OdDbOwned& record : m_records) {
        if (record.id().isValid())
            ids.append(record.id());
    }
    return ids;
}

OdDbSymbolTableIteratorPtr OdDbSymbolTable::newIterator(bool atBeginning, bool skipErased) const
{
    return odNew<OdDbSymbolTableIterator>(this, m_records, atBeginning, skipErased);
}

void OdDbSymbolTable::moveToFront(OdDbObjectId id)
{
    // The partition is stable, so the other records keep their order among themselves.
    std::stable_partition(m_records.begin(), m_records.end(),
                          [&](const OdDbOwned& record) { return record.id() == id; });
    reindex();
}

void OdDbSymbolTable::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbSymbolTable");
    if (filer.isFile()) {
        constexpr int kLargestCount = 32767;
        // Erased records are not counted. On loading, the number read ends in this local and is
        // dropped.
        int count = std::min(recordIds().size(), kLargestCount);
        filer.field(70, count);
    } else if (filer.purpose() == OdDbFiler::Purpose::References) {
        filer.list(OdDbFiler::kUnstored, OdDbFiler::kUnstored, m_records);
    }
}
