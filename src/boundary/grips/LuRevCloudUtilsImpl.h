#pragma once

#include "boundary/clouds/LuCloudBase.h"
#include "kernel/editing/LuBoundaryUtils.h"

#include <map>
#include <utility>

/// The boundary utility of revision clouds. A cloud's boundary is one entity made from the outline that its record
/// keeps: a polyline, an ellipse, a circle or a spline. While evaluation is allowed, an edit of that entity lays the
/// cloud again along it, in place, with the cloud's own properties and the settings of its record.
class CLuRevCloudUtilsImpl : public CLuBoundaryUtils, public CLuCloudBase {
public:
    CLuRevCloudUtilsImpl() = default;
    ~CLuRevCloudUtilsImpl() override = default;

    /// Appends one entry, null for a polyline that is no cloud or while REVCLOUDGRIPS is not 1; with `keep`, also to
    /// a cache. Throws OdError_NotThatKindOfClass for an entity that is no lightweight polyline.
    void createBoundaryLoops(OdDbEntityPtr entity, bool keep, bool secondary, OdDbEntityPtrArray& loops) override;
    void removeBoundaryLoops(OdDbObjectId id, bool all) override;
    void evaluateObject(OdDbObjectId id) override;
    /// A cloud of the active drawing gets a new boundary each time, and true.
    bool getBoundaryLoops(OdDbObjectId id, bool secondary, OdDbEntityPtrArray& loops) override;
    void ignoreObjectEvaluation(bool ignore) override { m_evaluationSuppressed = ignore; }

    /// Drops the primary entry of a polyline that is no longer a cloud.
    void removeObject(OdDbObjectId id);
    /// Lays the cloud again along the first entity. A failure leaves the cloud as it was.
    void evaluateObject(OdDbObjectId id, OdDbEntityPtrArray loops);

    using LoopCache = std::map<OdDbObjectId, OdDbEntityPtrArray>;
    bool isEvaluationSuppressed() const { return m_evaluationSuppressed; }
    const LoopCache& primaryCache() const { return m_primary; }
    const LoopCache& secondaryCache() const { return m_secondary; }

private:
    bool m_evaluationSuppressed = true;
    LoopCache m_primary;
    LoopCache m_secondary;
    /// Kept empty: a cloud's one boundary needs no owner.
    std::map<OdDbEntityPtr, std::pair<OdDbObjectId, int>> m_owners;
};
