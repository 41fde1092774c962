#pragma once

#include "boundary/LuBoundaryLoopCache.h"
#include "boundary/clouds/LuCloudBase.h"

/// The boundary utility of revision clouds. A cloud's boundary is one entity made from the outline that its record
/// keeps: a polyline, an ellipse, a circle or a spline. While evaluation is allowed, an edit of that entity lays the
/// cloud again along it, in place, with the cloud's own properties and the settings of its record.
/// It keeps no loop owners: a cloud's one boundary needs none.
class CLuRevCloudUtilsImpl : public CLuBoundaryLoopCache, public CLuCloudBase {
public:
    CLuRevCloudUtilsImpl() = default;
    ~CLuRevCloudUtilsImpl() override = default;

    /// Appends one entry, null for a polyline that is no cloud or while REVCLOUDGRIPS is not 1; with `keep`, also to
    /// a cache. Throws OdError_NotThatKindOfClass for an entity that is no lightweight polyline.
    void createBoundaryLoops(OdDbEntityPtr entity, bool keep, bool secondary, OdDbEntityPtrArray& loops) override;
    /// A cloud of the active drawing gets a new boundary each time, and true.
    bool getBoundaryLoops(OdDbObjectId id, bool secondary, OdDbEntityPtrArray& loops) override;

    using CLuBoundaryLoopCache::evaluateObject;
    /// Drops the primary entry of a polyline that is no longer a cloud.
    void removeObject(OdDbObjectId id) override;
    /// Lays the cloud again along the first entity. A failure leaves the cloud as it was.
    void evaluateObject(OdDbObjectId id, OdDbEntityPtrArray loops) override;
};
