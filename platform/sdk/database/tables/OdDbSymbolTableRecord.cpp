/*
 * Keeps a record's name and its table's name index in step. A checked renaming, an unchecked one
 * and a replacement of the record's data all end in updateIndex(), which does nothing until the
 * table has numbered the record.
 */
#include "sdk/database/tables/OdDbSymbolTableRecord.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbSymbolTableRecord, OdDbObject, "AcDbSymbolTableRecord", "");

void OdDbSymbolTableRecord::setName(const OdString& name)
{
    if (name == m_name)
        return;
    if (const auto table = ownerId().openAs<OdDbSymbolTable>(); table && isDBRO()) {
        // A permanent record may still change the case of its name, as from "acad" to "ACAD".
        if (isPermanent() && m_name.iCompare(name) != 0)
            throw OdError(eInvalidInput, QStringLiteral("\"%1\" cannot be renamed").arg(m_name));
        table->checkNameIsFree(name, *this);
    }
    rename(name);
}

void OdDbSymbolTableRecord::rename(const OdString& name)
{
    change(m_name, name);
    updateIndex();
}

void OdDbSymbolTableRecord::updateIndex() const
{
    // A record without a number must stay out of the index: its lookup would yield 0, the place of
    // the table's first record.
    if (const auto table = ownerId().openAs<OdDbSymbolTable>(); table && table->indexes(objectId()))
        table->index(*this);
}

void OdDbSymbolTableRecord::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbSymbolTableRecord");
}

void OdDbSymbolTableRecord::describeName(OdDbFiler& filer, const char* subclass)
{
    filer.subclass(subclass);
    filer.field(2, m_name);
    filer.field(70, m_flags);
}

void OdDbSymbolTableRecord::subDataReplaced()
{
    updateIndex();
}

OdResult OdDbSymbolTableRecord::subErase(bool erasing)
{
    const auto table = ownerId().openAs<OdDbSymbolTable>(OdDb::kForWrite);
    if (!table || !table->indexes(objectId()))
        return eOk;
    if (erasing && isPermanent())
        return eNotApplicable;
    // Only live records block a return, so a namesake that is erased too does no harm.
    if (!erasing && !m_name.isEmpty() && !table->allowsDuplicateNames() && table->has(m_name))
        return eDuplicateRecordName;
    table->assertWriteEnabled();
    return eOk;
}
