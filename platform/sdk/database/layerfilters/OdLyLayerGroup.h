#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/database/layerfilters/OdLyLayerFilter.h"

/// A filter that takes the layers that the user put into it, by id.
class OdLyLayerGroup : public OdLyLayerFilter {
    ODRX_DECLARE_MEMBERS(OdLyLayerGroup);

    OdLyLayerGroup() { setStoredKind(kGroupFilter); }

    const OdDbObjectIdArray& layerIds() const { return m_layers; }
    void addLayerId(OdDbObjectId layer);

    bool filter(const OdDbLayerTableRecord* layer) const override;
    bool isIdFilter() const override { return true; }

private:
    OdDbObjectIdArray m_layers;
};

using OdLyLayerGroupPtr = OdSmartPtr<OdLyLayerGroup>;
