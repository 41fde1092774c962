#pragma once

#include "sdk/database/tables/OdDbSymbolTable.h"

/// The layers of a drawing.
class OdDbLayerTable : public OdDbSymbolTable {
    ODRX_DECLARE_MEMBERS(OdDbLayerTable);

    OdDb::Table kind() const override { return OdDb::Table::Layer; }

    /// Looks through the drawing, so that each layer can answer `isInUse`.
    void generateUsageData() const;
};

using OdDbLayerTablePtr = OdSmartPtr<OdDbLayerTable>;
