/*
 * Sorts the ids from a drawing's notifications into two sets; an object modified before it is
 * appended does not count as new, one modified afterwards is in both.
 */
#include "core/state/LuStateMonitor.h"

#include "sdk/database/OdDbObject.h"

void CLuStateMonitor::objectAppended(const OdDbDatabase*, const OdDbObject* object)
{
    if (!IsModified(object->objectId()))
        m_new.insert(object->objectId());
}

void CLuStateMonitor::objectModified(const OdDbDatabase*, const OdDbObject* object)
{
    m_modified.insert(object->objectId());
}

void CLuStateMonitor::Clear()
{
    m_modified.clear();
    m_new.clear();
}
