#pragma once

#include "sdk/runtime/OdRxObject.h"

class OdDbObject;

/// Hears of the changes to one object of a drawing when it closes, also those that undo makes. The object does not
/// own it.
class OdDbObjectReactor : public OdRxObject {
public:
    virtual void modified(const OdDbObject*) {}
    virtual void erased(const OdDbObject*, bool /*erasing*/) {}
    /// The object is being destroyed; only its address is of use.
    virtual void goodbye(const OdDbObject*) {}
};
