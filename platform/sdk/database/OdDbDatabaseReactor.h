#pragma once

#include "sdk/runtime/OdRxObject.h"

class OdDbDatabase;
class OdDbObject;

/// Hears of the changes to a drawing, also those that undo and redo make. The database does not own it.
///
/// An object is reported when it closes, once, and can be read then. A reactor may open, change, add and erase objects
/// inside a notification, and may remove or delete itself.
class OdDbDatabaseReactor : public OdRxObject {
public:
    /// At once, before the first change since the object was opened or when it is added. Only note the id here.
    virtual void objectOpenedForModify(const OdDbDatabase*, const OdDbObject*) {}
    virtual void objectAppended(const OdDbDatabase*, const OdDbObject*) {}
    virtual void objectModified(const OdDbDatabase*, const OdDbObject*) {}
    /// Erasing and unerasing are changes too, so `objectModified` comes first.
    virtual void objectErased(const OdDbDatabase*, const OdDbObject*, bool /*erased*/) {}
    /// Undo took back, or redo repeated, the appending of an object.
    virtual void objectUnAppended(const OdDbDatabase*, const OdDbObject*) {}
    virtual void objectReAppended(const OdDbDatabase*, const OdDbObject*) {}
    /// A drawing or viewport variable changed; the name is in upper case.
    virtual void headerSysVarChanged(const OdDbDatabase*, const OdString& /*name*/) {}
    /// The database is about to be destroyed.
    virtual void goodbye(const OdDbDatabase*) {}
};
