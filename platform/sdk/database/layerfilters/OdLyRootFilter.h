#pragma once

#include "sdk/database/layerfilters/OdLyLayerFilter.h"

/// The filter at the top of every drawing's tree, "All", which takes every layer.
class OdLyRootFilter : public OdLyLayerFilter {
    ODRX_DECLARE_MEMBERS(OdLyRootFilter);

    OdLyRootFilter();

    bool filter(const OdDbLayerTableRecord*) const override { return true; }
    bool dynamicallyGenerated() const override { return true; }
};
