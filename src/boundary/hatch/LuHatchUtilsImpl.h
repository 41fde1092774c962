#pragma once

#include "boundary/LuBoundaryLoopCache.h"
#include "boundary/hatch/LuHatchLoopUtils.h"

/// The boundary utility of hatches that are not associative. It shows a hatch's loops as entities in no drawing, keeps
/// them for each hatch, and, while evaluation is allowed, writes edits of them back into the hatch's loops.
class CLuHatchUtilsImpl : public CLuBoundaryLoopCache, public CLuHatchLoopUtils {
public:
    CLuHatchUtilsImpl() = default;
    ~CLuHatchUtilsImpl() override = default;

    /// Appends the hatch's boundary entities, loop by loop; with `keep`, also to a cache. Anything but a hatch gives
    /// none.
    void createBoundaryLoops(OdDbEntityPtr entity, bool keep, bool secondary, OdDbEntityPtrArray& loops) override;
    using CLuBoundaryLoopCache::evaluateObject;
    /// The cached entities, or new ones; true only when it built the primary entry. Throws
    /// OdError_NotThatKindOfClass for an object that is no entity.
    bool getBoundaryLoops(OdDbObjectId id, bool secondary, OdDbEntityPtrArray& loops) override;

    /// Drops the primary entry of a hatch that is not associative.
    void removeObject(OdDbObjectId id) override;

    /// Replaces the hatch's loops and seed points by the loops of the entities. Entities that were made from one of
    /// its edge loops are grouped by that loop. When the drawing refuses a loop, the hatch keeps its former loops.
    void evaluateObject(OdDbObjectId id, OdDbEntityPtrArray loops) override;

    /// The type of the hatch's loop, or `defaultType` where it has none.
    int getLoopType(OdDbObjectId hatch, int index, int defaultType);
    /// The record of one entity that was not made from an edge loop of the hatch.
    void addHatchLoops(OdDbObjectId hatch, OdDbEntityPtr entity, int position, std::vector<HatchLoop>& records);
    void addPolylineLoop(OdDbEntityPtr entity, std::vector<HatchLoop>& records, int type);

    // The edges of an entity in the plane of the normal, appended to. The entity stays where it was.

    void getCircularArcEdges(OdDbEntityPtr entity, OdGeVector3d normal, OdArray<OdGeCurve2d*>& edges);
    void getEllipticalArcEdges(OdDbEntityPtr entity, OdGeVector3d normal, OdArray<OdGeCurve2d*>& edges);
    void getNurbEdges(OdDbEntityPtr entity, OdGeVector3d normal, OdArray<OdGeCurve2d*>& edges);
    void getPolylineEdges(OdDbEntityPtr entity, OdArray<OdGeCurve2d*>& edges);

private:
    void entitiesOfLoop(const OdDbHatch& hatch, int loop, OdDbEntityPtrArray& entities) const;
};
