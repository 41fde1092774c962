#pragma once

#include "sdk/database/tables/OdDbSymbolTable.h"

/// The text styles of a drawing, and nameless records for the shape files that its linetypes use.
class OdDbTextStyleTable : public OdDbSymbolTable {
    ODRX_DECLARE_MEMBERS(OdDbTextStyleTable);

    OdDb::Table kind() const override { return OdDb::Table::TextStyle; }
};

using OdDbTextStyleTablePtr = OdSmartPtr<OdDbTextStyleTable>;
