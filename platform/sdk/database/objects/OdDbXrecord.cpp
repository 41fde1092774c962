/*
 * Keeps a chain of items that is copied on the way in and on the way out, so a caller never shares
 * it with the record.
 */
#include "sdk/database/objects/OdDbXrecord.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbXrecord, OdDbObject, "AcDbXrecord", "XRECORD");

OdResBufPtr OdDbXrecord::rbChain() const
{
    return OdResBuf::copyChain(m_items);
}

void OdDbXrecord::setFromRbChain(const OdResBuf* items)
{
    assertWriteEnabled();
    m_items = OdResBuf::copyChain(items);
}

void OdDbXrecord::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbXrecord");
    // For earlier versions the field is skipped and the member keeps its value.
    if (filer.version() >= OdDb::kDwgR2000)
        filer.field(280, m_mergeStyle);
    filer.chain(m_items);
}
