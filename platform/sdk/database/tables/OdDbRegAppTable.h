#pragma once

#include "sdk/database/tables/OdDbSymbolTable.h"

/// The applications that may attach extended data to a drawing's objects.
class OdDbRegAppTable : public OdDbSymbolTable {
    ODRX_DECLARE_MEMBERS(OdDbRegAppTable);

    OdDb::Table kind() const override { return OdDb::Table::RegApp; }
};

using OdDbRegAppTablePtr = OdSmartPtr<OdDbRegAppTable>;
