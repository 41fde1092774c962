#include "sysvars/LuVariableEntry.h"

OdRxDictionaryPtr LuVariableEntry::accessDictionary()
{
    return odrxSysRegistry()->getAt(ODDB_SYSVARDICT);
}

OdRxDictionaryPtr LuVariableEntry::presentationDictionary()
{
    return odrxSysRegistry()->getAt(ODDB_SETVARDICT);
}

LuVariableEntry LuVariableEntry::find(const OdString& name)
{
    LuVariableEntry entry;
    if (const OdRxDictionaryPtr dictionary = accessDictionary())
        entry.access = dictionary->getAt(name);
    if (const OdRxDictionaryPtr dictionary = presentationDictionary())
        entry.presentation = dictionary->getAt(name);
    return entry;
}

OdResBufPtr LuVariableEntry::read(const OdDbDatabase* database) const
{
    return access && access->getFn ? access->getFn(database) : OdResBufPtr();
}

void LuVariableEntry::convert(OdDbDatabase* database, OdResBuf* value, OdSysVarInfo::MapDirection direction) const
{
    if (access && access->mapTypeFn)
        access->mapTypeFn(database, value, direction);
}
