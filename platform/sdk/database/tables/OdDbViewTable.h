#pragma once

#include "sdk/database/tables/OdDbSymbolTable.h"

/// The named views of a drawing.
class OdDbViewTable : public OdDbSymbolTable {
    ODRX_DECLARE_MEMBERS(OdDbViewTable);

    OdDb::Table kind() const override { return OdDb::Table::View; }
};

using OdDbViewTablePtr = OdSmartPtr<OdDbViewTable>;
