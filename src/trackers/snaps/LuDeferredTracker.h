#pragma once

#include "kernel/trackers/LuTracker.h"
#include "sdk/database/OdDbFullSubentPath.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGePlane.h"

#include <memory>

class CLuDocument;
class CLuMultipleBasePointHelper;

/// Offers a deferred snap while a point is picked: of the entities within the aperture that a derived class accepts,
/// the one nearest to the cursor gets the derived class's track icon at its nearest point, and that point is the snap
/// when no ordinary snap was found.
class CLuDeferredTracker : public CLuTracker {
public:
    /// The icons of CLuUserIOTracker::DrawTrackIcon.
    enum Icon : int { kDeferredTangent = 1, kDeferredPerpendicular = 3 };

    explicit CLuDeferredTracker(CLuDocument* document);
    ~CLuDeferredTracker() override;

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

    /// Empty when nothing was found.
    const OdDbFullSubentPath& GetEntity() const { return m_path; }
    const OdGePoint3d& GetPoint() const { return m_point; }
    int GetIconType() const { return m_iconType; }

    /// The candidate nearest to the pick point; false when none qualifies.
    bool UpdateImpl(const CLuInputPointManager* points, OdDbFullSubentPath& path, OdGePoint3d& point, int& iconType,
                    const OdGeMatrix3d& worldToEye) const;
    /// The distance from the pick point to the nearest point of the path's entity, and that point; the largest double
    /// when the path does not qualify.
    double DoSinglePath(OdGePoint3d& point, int& iconType, const OdDbFullSubentPath& path,
                        const OdGeMatrix3d& blockTransform, const OdGePoint3d& pickPoint, const OdGePlane& plane,
                        int snapModes, const OdGeMatrix3d& worldToEye, const OdGePoint3d& referencePoint) const;

protected:
    /// Whether a deferred snap may be taken on the entity of `path`, and with which icon. `snapModes` are the bits
    /// of OSMODE that apply.
    virtual bool CheckPath(const OdDbFullSubentPath& path, const OdGeMatrix3d& blockTransform, int& iconType,
                           int snapModes, const OdGePoint3d& pickPoint) const = 0;

private:
    OdDbFullSubentPath m_path;
    OdGePoint3d m_point;
    int m_iconType = 0;
    std::unique_ptr<CLuMultipleBasePointHelper> m_basePoints;
};

/// Deferred tangents to circles, arcs and ellipses while tangent snaps are on, else deferred perpendiculars to any
/// curve while perpendicular snaps are: the first point of a line that is to touch a curve, or to stand on it, before
/// the other end is known. Only while the request has no base point, from which an ordinary snap would do.
class CLuDeferredTangentTracker : public CLuDeferredTracker {
public:
    using CLuDeferredTracker::CLuDeferredTracker;

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;

protected:
    bool CheckPath(const OdDbFullSubentPath& path, const OdGeMatrix3d& blockTransform, int& iconType, int snapModes,
                   const OdGePoint3d& pickPoint) const override;
};
