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
    if (m_keysById.contains(record->objectId()))
        throw OdError(eAlreadyInDatabase);

    const OdString name = nameForNew(record->getName());
    checkNameIsFree(name, *record);
    assertWriteEnabled();
    record->upgradeOpen();
    if (name != record->getName())
        record->rename(name);
    if (!record->isDBRO())
        database()->addOdDbObject(record, objectId());
    else if (record->ownerId() != objectId())
        record->setOwnerId(objectId());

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
    if (holder && holder != record.objectId() && !allowsDuplicateNames())
        throw OdError_DuplicateRecordName(name);
}

void OdDbSymbolTable::index(const OdDbSymbolTableRecord& record)
{
    const OdDbObjectId id = record.objectId();
    QString& key = m_keysById[id];
    m_idsByKey.remove(key, id);
    key = record.getName().toCaseFolded();
    if (!key.isEmpty())
        m_idsByKey.insert(key, id);
}

OdDbObjectId OdDbSymbolTable::getAt(const OdString& name, bool getErased) const
{
    OdDbObjectId oldest;
    OdDbObjectId erased;
    const auto [first, last] = m_idsByKey.equal_range(name.toCaseFolded());
    for (auto entry = first; entry != last; ++entry) {
        const OdDbObjectId id = *entry;
        if (!id.isValid())
            erased = std::max(erased, id);
        else if (!oldest || id < oldest)
            oldest = id;
    }
    return oldest || !getErased ? oldest : erased;
}

OdDbSymbolTableRecordPtr OdDbSymbolTable::getAt(const OdString& name, OdDb::OpenMode mode, bool getErased) const
{
    return getAt(name, getErased).openObject(mode, getErased);
}

bool OdDbSymbolTable::has(OdDbObjectId id) const
{
    return m_keysById.contains(id) && id.isValid();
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
    std::stable_partition(m_records.begin(), m_records.end(),
                          [&](const OdDbOwned& record) { return record.id() == id; });
}

void OdDbSymbolTable::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbSymbolTable");
    if (filer.isFile()) {
        constexpr int kLargestCount = 32767;
        int count = std::min(recordIds().size(), kLargestCount);
        filer.field(70, count);
    } else if (filer.purpose() == OdDbFiler::Purpose::References) {
        filer.list(OdDbFiler::kUnstored, OdDbFiler::kUnstored, m_records);
    }
}
