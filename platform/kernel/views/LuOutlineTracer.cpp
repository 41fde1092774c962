/*
 * Draws an entity into a collector that keeps the points of its polylines, then turns them into
 * one polygon in pixels. A viewport's clip is traced the same way from its clip entity.
 */
#include "kernel/views/LuOutlineTracer.h"

#include "sdk/entities/OdDbViewport.h"
#include "sdk/graphics/OdGiRecorder.h"

namespace {

class CLuLineCollector : public OdGiBaseVectorizer {
public:
    using OdGiBaseVectorizer::OdGiBaseVectorizer;

    std::vector<OdGePoint3d> points;

private:
    OdGiRegenType regenType() const override { return kOdGiForExplode; }
    // Points of successive polylines are joined without a break, in the order they are drawn.
    void polylineProc(Points line, OdGsMarker) override { points.insert(points.end(), line.begin(), line.end()); }
};

} // namespace

QPolygonF CLuOutlineTracer::Trace(OdDbObjectId entity, const OdGiProjection& projection)
{
    CLuLineCollector collector(entity.database(), projection);
    // These flags let an outline be traced even when its entity is invisible or its layer is off
    // or frozen.
    collector.setFlags(OdGiBaseVectorizer::kDrawInvisible | OdGiBaseVectorizer::kDrawLayerOff |
                       OdGiBaseVectorizer::kDrawLayerFrozen);
    collector.setDeviation(OdGiRecorder::deviationFor(projection));
    collector.draw(entity.openObject());
    return projection.toPixels(collector.points);
}

QPolygonF CLuOutlineTracer::ClipOf(const OdDbViewport& viewport, const OdGiProjection& sheet)
{
    return viewport.isNonRectClipOn() ? Trace(viewport.nonRectClipEntityId(), sheet) : QPolygonF();
}
