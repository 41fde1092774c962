#pragma once

#include "sdk/database/layerfilters/OdLyLayerFilter.h"

/// "All Used Layers": the layers that something in the drawing lies on, as the layer table's `generateUsageData` last
/// found.
class OdLyInUseFilter : public OdLyLayerFilter {
    ODRX_DECLARE_MEMBERS(OdLyInUseFilter);

    OdLyInUseFilter();

    bool filter(const OdDbLayerTableRecord* layer) const override;
    bool allowNested() const override { return false; }
    bool dynamicallyGenerated() const override { return true; }
};
