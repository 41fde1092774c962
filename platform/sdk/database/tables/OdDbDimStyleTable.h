#pragma once

#include "sdk/database/tables/OdDbSymbolTable.h"

/// The dimension styles of a drawing.
class OdDbDimStyleTable : public OdDbSymbolTable {
    ODRX_DECLARE_MEMBERS(OdDbDimStyleTable);

    OdDb::Table kind() const override { return OdDb::Table::DimStyle; }
    void describe(OdDbFiler& filer) override;
};

using OdDbDimStyleTablePtr = OdSmartPtr<OdDbDimStyleTable>;
