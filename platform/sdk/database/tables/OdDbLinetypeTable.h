#pragma once

#include "sdk/database/tables/OdDbSymbolTable.h"

/// The linetypes of a drawing. ByBlock and ByLayer come first.
class OdDbLinetypeTable : public OdDbSymbolTable {
    ODRX_DECLARE_MEMBERS(OdDbLinetypeTable);

    OdDb::Table kind() const override { return OdDb::Table::Linetype; }

    OdDbObjectId getLinetypeByBlockId() const;
    OdDbObjectId getLinetypeByLayerId() const;
    /// Restores that order, which a file need not have.
    void putStandardRecordsFirst();
};

using OdDbLinetypeTablePtr = OdSmartPtr<OdDbLinetypeTable>;
