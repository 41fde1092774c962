/*
 * Files an underlay definition as two strings, the source path under code 1 and the item name
 * under code 2, after whatever the base object files.
 */
#include "sdk/database/objects/OdDbUnderlayDefinition.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbUnderlayDefinition, OdDbObject, "AcDbUnderlayDefinition", "");
ODRX_DEFINE_STORED_MEMBERS(OdDbDgnDefinition, OdDbUnderlayDefinition, "AcDbDgnDefinition", "DGNDEFINITION");

OdString OdDbUnderlayDefinition::dictionaryKey(const OdRxClass* definitionClass)
{
    // The DXF name DGNDEFINITION gives the key ACAD_DGNDEFINITIONS.
    return "ACAD_" + definitionClass->dxfName() + 'S';
}

void OdDbUnderlayDefinition::setSourceFileName(const OdString& path)
{
    assertWriteEnabled();
    m_sourceFile = path;
}

void OdDbUnderlayDefinition::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbUnderlayDefinition");
    filer.field(1, m_sourceFile);
    filer.field(2, m_itemName);
}
