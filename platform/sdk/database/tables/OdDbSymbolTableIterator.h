#pragma once

#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/database/tables/OdDbSymbolTableRecord.h"

/// Walks the records of a table in the order of their creation.
class OdDbSymbolTableIterator : public OdDbObjectIterator {
public:
    using OdDbObjectIterator::OdDbObjectIterator;

    OdDbObjectId getRecordId() const { return objectId(); }
    OdDbSymbolTableRecordPtr getRecord(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const
    {
        return object(mode, openErased);
    }
};

using OdDbSymbolTableIteratorPtr = OdSmartPtr<OdDbSymbolTableIterator>;
