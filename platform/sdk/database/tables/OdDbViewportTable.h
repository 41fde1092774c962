#pragma once

#include "sdk/database/tables/OdDbSymbolTable.h"

/// The tiled viewports of the model tab. The records of one arrangement share its name.
class OdDbViewportTable : public OdDbSymbolTable {
    ODRX_DECLARE_MEMBERS(OdDbViewportTable);

    OdDb::Table kind() const override { return OdDb::Table::Viewport; }

    /// The first record of the arrangement on screen.
    OdDbObjectId getActiveViewportId() const;

protected:
    bool allowsDuplicateNames() const override { return true; }
};

using OdDbViewportTablePtr = OdSmartPtr<OdDbViewportTable>;
