#pragma once

#include "sdk/graphics/OdGiLinetype.h"
#include "sdk/graphics/OdGiPen.h"
#include "sdk/graphics/OdGiSubEntityTraits.h"

#include <unordered_map>

/// Traits with ByLayer and ByBlock worked out. The defaults are what ByBlock means outside every block.
struct OdGiEffectiveTraits {
    OdGiPen pen;
    OdDbObjectId layer;
    OdDbObjectId linetype;
    bool isLayerOff = false;
    bool isLayerFrozen = false;
    /// The layer holds the points that dimensions measure.
    bool isLayerDefpoints = false;
};

/// Looks up what a drawing's layers and linetypes mean in one viewport, and remembers it.
class OdGiTraitsResolver {
public:
    /// Both may be null.
    OdGiTraitsResolver(OdDbDatabase* database, OdDbObjectId viewport);

    /// What holds outside every block.
    OdGiEffectiveTraits outermost();
    /// `block` is what holds for the drawable round this one. Layer 0 stands for its layer.
    OdGiEffectiveTraits resolve(const OdGiSubEntityTraits& traits, const OdGiEffectiveTraits& block);
    /// Scaled as the drawing asks; none for a continuous line.
    const std::optional<OdGiLinetype>& linetype(OdDbObjectId id);

private:
    const OdGiEffectiveTraits& layer(OdDbObjectId id);
    OdGiEffectiveTraits readLayer(OdDbObjectId id) const;
    std::optional<OdGiLinetype> readLinetype(OdDbObjectId id) const;

    OdDbDatabase* m_database;
    OdDbObjectId m_viewport;
    OdDbObjectId m_layerZero;
    OdDbObjectId m_linetypeByLayer;
    OdDbObjectId m_linetypeByBlock;
    short m_defaultLineWeight = 0;
    std::unordered_map<OdDbObjectId, OdGiEffectiveTraits> m_layers;
    std::unordered_map<OdDbObjectId, std::optional<OdGiLinetype>> m_linetypes;
};
