/*
 * Copies per-viewport layer overrides from one viewport to another, and sets the starting frozen
 * layers of a new viewport. Both functions begin with the ids of the whole layer table; the first
 * opens each layer for write and visits every pair of the map, the second filters the ids and
 * hands the rest to the viewport.
 */
#include "core/editing/LuViewportLayers.h"

#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"

#include <optional>

namespace {

using Layer = OdDbLayerTableRecord;

OdDbObjectIdArray layerIdsOf(const OdDbDatabase& database)
{
    return OdDbSymbolTablePtr(database.getLayerTableId().safeOpenObject())->recordIds();
}

void copyOverrides(Layer& layer, OdDbObjectId source, OdDbObjectId copy, bool withPlotStyle)
{
    // Reads one property for the source viewport and yields a value only if it is overridden
    // there. A property without an override is thus not written, and the copy goes on following
    // the layer.
    const auto overridden = [&](auto property) {
        bool isOverride = false;
        const auto value = (layer.*property)(source, &isOverride);
        return isOverride ? std::optional(value) : std::nullopt;
    };
    if (const auto color = overridden(&Layer::color))
        layer.setColor(*color, copy);
    if (const auto linetype = overridden(&Layer::linetypeObjectId); linetype && !linetype->isNull())
        layer.setLinetypeObjectId(*linetype, copy);
    if (const auto weight = overridden(&Layer::lineWeight))
        layer.setLineWeight(*weight, copy);
    if (const auto transparency = overridden(&Layer::transparency))
        layer.setTransparency(*transparency, copy);
    // Where plot styles depend on colour, a layer's plot style follows from its colour and cannot
    // be set by name.
    if (const auto plotStyle = overridden(&Layer::plotStyleName); plotStyle && withPlotStyle)
        layer.setPlotStyleName(*plotStyle, copy);
}

} // namespace

void cloneLayerVPOverrides(CLuDatabasePtr db, std::map<OdDbObjectId, OdDbObjectId> viewportMap)
{
    if (!db || viewportMap.empty())
        return;
    const bool namedPlotStyles = !db->get(OdVar::PSTYLEMODE);
    for (const OdDbObjectId id : layerIdsOf(*db)) {
        const auto layer = id.openAs<Layer>(OdDb::kForWrite);
        if (!layer || layer->isHidden())
            continue;
        for (const auto& [source, copy] : viewportMap) {
            if (source && copy)
                copyOverrides(*layer, source, copy, namedPlotStyles);
        }
    }
}

void freezeLayersInViewport(CLuDatabasePtr db, OdDbViewportPtr viewport)
{
    OdDbObjectIdArray frozen = layerIdsOf(*db);
    // Removes the layers whose flag is off, so exactly the flagged ones remain to be frozen.
    frozen.removeIf([](OdDbObjectId id) { return !OdDbLayerTableRecordPtr(id.safeOpenObject())->VPDFLT(); });
    viewport->freezeLayersInViewport(frozen);
}
