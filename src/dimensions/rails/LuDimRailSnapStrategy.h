#pragma once

#include "dimensions/rails/LuDimRailOptions.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/geometry/OdGeLinearEnt3d.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/runtime/OdSmartPtr.h"

#include <memory>

class OdDbDimension;

namespace LuDimRail {

using RailPtr = std::unique_ptr<OdGeLinearEnt3d>;

/// Turns a cursor position into the nearest point on a rail of one dimension. It builds the dimension's own rail
/// nearest to the cursor and the rails that other dimensions offer, takes the nearest, and keeps the rail of another
/// dimension that won, for the tracker to show. A rail handed out belongs to the caller.
class SnapStrategy {
public:
    /// The rail settings are read from the drawing now, once. `objects` are what the dimension measures.
    SnapStrategy(const CLuDatabase* database, const OdGePlane& plane, const OdArray<OdDbObjectId>& objects);
    SnapStrategy(const SnapStrategy&) = delete;
    SnapStrategy& operator=(const SnapStrategy&) = delete;
    virtual ~SnapStrategy();

    /// Offers the rail of another object; this strategy takes none.
    virtual void AppendObject(const OdDbObjectId& id);
    /// The objects whose rails are offered.
    virtual const OdArray<OdDbObjectId>& GetObjects() const;
    virtual void ClearObjects();
    /// Takes the rails' place and direction from the dimension; false when it has none.
    virtual bool Init(OdSmartPtr<OdDbDimension> dimension) = 0;
    /// The point nearest to `point - offset` on a rail, moved back by `offset`. False when there is no rail, and
    /// while the cursor is over the first measured object.
    virtual bool GetSnapPoint(const OdGePoint3d& point, const OdGeVector3d& offset, OdGePoint3d& snapPoint);
    /// The dimension's own rail nearest to a point; in box mode it stands off the first measured object's box.
    virtual RailPtr CreateNearestRail(const OdGePoint3d& point, bool useBox) const = 0;
    /// The rail that another object offers, if any.
    virtual RailPtr CreateRailFromObject(const OdDbObjectId& id) const;

    const Options& GetOptions() const { return m_options; }
    /// The dimensions in view have been offered once.
    bool IsSelected() const { return m_selected; }
    void SetSelected(bool selected) { m_selected = selected; }
    /// The rail of another object that the last snap went to; null when it went to the dimension's own rail.
    const OdGeLinearEnt3d* GetCurrentRay() const { return m_currentRay.get(); }
    /// The box of the measured objects in the coordinate system whose plane-to-world matrix is given.
    OdGeExtents3d GetObjectsExtents(const OdGeMatrix3d& planeToWorld) const;

protected:
    const OdGePlane& GetPlane() const { return m_plane; }
    bool HasMeasuredObjects() const { return !m_objects.empty(); }
    /// The room that the first measured object takes up, by the dimension bounding-box service; invalid without.
    OdGeExtents3d GetFirstObjectBox() const;

private:
    struct ExtentsCache {
        OdGeMatrix3d matrix;
        OdGeExtents3d extents;
    };

    Options m_options;
    OdGePlane m_plane;
    OdArray<OdDbObjectId> m_objects;
    RailPtr m_currentRay;
    bool m_selected = false;
    mutable std::unique_ptr<ExtentsCache> m_extentsCache;
};

} // namespace LuDimRail
