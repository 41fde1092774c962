#pragma once

#include "kernel/input/LuOsnapPoint.h"
#include "kernel/views/LuPick.h"
#include "sdk/geometry/OdGePlane.h"

#include <optional>
#include <utility>
#include <vector>

class CLuDocument;
class CLuView;

/// Turns the cursor's pixel into the point that a click would give. All points are world points.
class CLuInputPointManager {
public:
    /// The input aids, which a tracker may switch off until the waiting request ends.
    enum Aid : int { kOrtho = 4, kObjectSnap = 8, kGridSnap = 32 };

    explicit CLuInputPointManager(CLuDocument* document) : m_document(document) {}

    CLuDocument* GetDocument() const { return m_document; }
    /// That of the waiting request, else that of the drawing.
    OdGePlane GetWorkingPlane() const;
    /// The axes that the cross-hair and ortho follow: the working plane's, turned by SNAPANG.
    void GetCursorSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;

    /// False until the mouse has been over the drawing.
    bool HasCursorPoint() const { return m_pixel.has_value(); }
    /// Under the mouse, on the working plane.
    const OdGePoint3d& GetRawPoint() const { return m_rawPoint; }
    /// Where the cross-hair is: the raw point on the snap grid.
    const OdGePoint3d& GetCursorPoint() const { return m_cursorPoint; }
    /// What a click gives: the object snap, else the ortho point, else the cursor point.
    const OdGePoint3d& GetInputPoint() const { return m_inputPoint; }
    /// Lets a tracker replace the input point for this event.
    void SetInputPoint(const OdGePoint3d& point) { m_inputPoint = point; }

    // These three are null when there is none.

    const OdGePoint3d* GetBasePoint() const;
    const OdGePoint3d* GetOrthoPoint() const { return m_orthoPoint ? &*m_orthoPoint : nullptr; }
    const CLuOsnapPoint* GetOsnapPoint() const { return m_osnapPoint ? &*m_osnapPoint : nullptr; }

    /// The bits of OSMODE that apply now.
    int GetObjectSnapModes() const;
    bool IsObjectSnapOn() const { return GetObjectSnapModes() != 0; }
    /// Modes that hold in place of OSMODE until they are reset.
    void SetSnapOverride(std::optional<int> modes) { m_snapOverride = modes; }
    bool HasSnapOverride() const { return m_snapOverride.has_value(); }
    int GetSuppressedAids() const { return m_suppressedAids; }
    void SetSuppressedAids(int aids) { m_suppressedAids = aids; }

    /// The entities under the pick box, the nearest first.
    std::vector<CLuPick> GetPicks() const;
    /// The parts of those within the aperture, on which snaps are looked for.
    std::vector<CLuPick> GetSnapCandidates() const;
    /// Lets a tracker give the snap of this event, which the input point follows. A snap without a mode is one that
    /// the tracker marks itself.
    void SetOsnapPoint(const CLuOsnapPoint& snap);

    /// The point at which the user picked the entity whose edit in place is starting; none when it was chosen
    /// otherwise. The editor that opens takes it, so that one opened later in the same edit (the next cell of a
    /// table) has none.
    void SetEditPick(std::optional<OdGePoint3d> point) { m_editPick = point; }
    std::optional<OdGePoint3d> TakeEditPick() { return std::exchange(m_editPick, std::nullopt); }

    void MoveTo(const QPointF& pixel);
    /// Computes the points again, after the view, the request or the drawing has changed.
    void Refresh();
    /// Takes a point that did not come from the mouse. Only a snap override moves it.
    void SetTypedPoint(const OdGePoint3d& point);

private:
    std::optional<CLuOsnapPoint> SnapAt(const QPointF& pixel) const;
    OdGePoint3d SnapToGrid(const OdGePoint3d& point) const;
    OdGePoint3d ConstrainToAxis(const OdGePoint3d& base, const OdGePoint3d& point) const;

    CLuDocument* m_document;
    std::optional<QPointF> m_pixel;
    OdGePoint3d m_rawPoint;
    OdGePoint3d m_cursorPoint;
    OdGePoint3d m_inputPoint;
    std::optional<OdGePoint3d> m_orthoPoint;
    std::optional<CLuOsnapPoint> m_osnapPoint;
    std::optional<int> m_snapOverride;
    int m_suppressedAids = 0;
    std::optional<OdGePoint3d> m_editPick;
};

/// Reports the point at which the user picked an entity to the edit in place that starts while it lives.
class CLuEditPickScope {
public:
    CLuEditPickScope(CLuInputPointManager& points, std::optional<OdGePoint3d> point) : m_points(points)
    {
        m_points.SetEditPick(point);
    }
    ~CLuEditPickScope() { m_points.SetEditPick(std::nullopt); }
    CLuEditPickScope(const CLuEditPickScope&) = delete;
    CLuEditPickScope& operator=(const CLuEditPickScope&) = delete;

private:
    CLuInputPointManager& m_points;
};
