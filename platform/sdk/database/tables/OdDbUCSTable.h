#pragma once

#include "sdk/database/tables/OdDbSymbolTable.h"

/// The named coordinate systems of a drawing.
class OdDbUCSTable : public OdDbSymbolTable {
    ODRX_DECLARE_MEMBERS(OdDbUCSTable);

    OdDb::Table kind() const override { return OdDb::Table::Ucs; }
};

using OdDbUCSTablePtr = OdSmartPtr<OdDbUCSTable>;
