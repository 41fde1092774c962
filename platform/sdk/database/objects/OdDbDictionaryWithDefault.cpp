/*
 * Answers a lookup by name with a stored fallback id, which is filed after the base dictionary's
 * own data.
 */
#include "sdk/database/objects/OdDbDictionaryWithDefault.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbDictionaryWithDefault, OdDbDictionary, "AcDbDictionaryWithDefault",
                           "ACDBDICTIONARYWDFLT");

OdDbObjectId OdDbDictionaryWithDefault::getAt(const OdString& name) const
{
    // Asks `has` rather than testing for a null id, because an entry of a dictionary in no
    // database exists and yet has a null id.
    return has(name) ? OdDbDictionary::getAt(name) : m_default;
}

void OdDbDictionaryWithDefault::setDefaultId(OdDbObjectId id)
{
    odDbAssertOwnReference(*this, id);
    assertWriteEnabled();
    m_default = id;
}

void OdDbDictionaryWithDefault::describe(OdDbFiler& filer)
{
    OdDbDictionary::describe(filer);
    filer.subclass("AcDbDictionaryWithDefault");
    filer.field(340, m_default);
}
