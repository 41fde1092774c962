/*
 * Files an unmodelled object as its base fields followed by the shared record data, and looks up
 * what it owns once loaded.
 */
#include "sdk/dxf/unmodelled/OdDbProxyObject.h"

#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbProxyObject, OdDbObject, "AcDbProxyObject", "");

void OdDbProxyObject::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    describeRecord(filer);
}

bool OdDbProxyObject::subLoaded()
{
    findOwned(*this);
    return true;
}
