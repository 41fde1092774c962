#include "sdk/database/variables/OdDbDictionaryVar.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbDictionaryVar, OdDbObject, "AcDbDictionaryVar", "DICTIONARYVAR");

void OdDbDictionaryVar::setValue(const OdString& value)
{
    assertWriteEnabled();
    m_value = value;
}

void OdDbDictionaryVar::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("DictionaryVariables");
    filer.field(280, m_schema);
    filer.field(1, m_value);
}
