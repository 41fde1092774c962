#pragma once

#include "sdk/geometry/OdGeExtents2d.h"
#include "sdk/graphics/OdGiProjection.h"
#include "sdk/graphics/OdGsDCPoint.h"
#include "sdk/runtime/OdReactorList.h"
#include "sdk/runtime/OdRxObject.h"

#include <QPainterPath>
#include <QPoint>

class CLuScene;
class CLuViewReactor;

/// A camera on the entities of one block, and the pixels that show them. It answers OdAbstractViewPE.
///
/// Pixels are those of the whole drawing area, y downwards; a larger device z is nearer. Eye coordinates have their
/// origin at the target. A change that would leave no usable camera is ignored.
class CLuView : public OdRxObject {
    ODRX_DECLARE_MEMBERS(CLuView);

    /// Shows a block through a viewport object, which may be null.
    explicit CLuView(OdDbObjectId block, OdDbObjectId viewport = {});
    ~CLuView() override;

    // What it shows

    OdDbDatabase* GetDatabase() const;
    /// The entities, for picking and selecting.
    CLuScene& GetScene() const { return *m_scene; }
    /// Replaces the scene.
    void ShowBlock(OdDbObjectId block);
    /// A viewport table record on the model tab, an OdDbViewport on a sheet.
    OdDbObjectId GetViewportId() const { return m_projection.viewportObjectId(); }
    /// It shows a sheet, not the model.
    bool IsPaperSpaceView() const;
    /// It shows the model through a viewport on a sheet.
    bool IsFloatingView() const;
    bool IsActiveView() const;
    /// Its viewport asks that the user pan and zoom the sheet instead.
    bool IsLocked() const;

    // The camera

    const OdGiProjection& GetProjection() const { return m_projection; }
    /// The field is that of the view's whole rectangle.
    const OdGiCamera& GetCamera() const { return m_projection.camera(); }
    OdGePoint3d GetPosition() const { return GetCamera().position; }
    OdGePoint3d GetTarget() const { return GetCamera().target; }
    OdGeVector3d GetUpVector() const { return GetCamera().upVector; }
    /// The unit vector from the target towards the eye.
    OdGeVector3d GetViewDirection() const { return GetCamera().direction().normal(); }
    double GetFieldWidth() const { return GetCamera().fieldWidth; }
    double GetFieldHeight() const { return GetCamera().fieldHeight; }
    bool IsPerspective() const { return GetCamera().perspective; }

    void SetCamera(const OdGiCamera& camera);
    /// By a step in eye coordinates.
    void Dolly(const OdGeVector3d& step);
    /// A factor above 1 enlarges.
    void Zoom(double factor);
    /// What the pixel shows stays there.
    void ZoomAt(double factor, const QPointF& pixel);
    void ZoomWindow(const OdGePoint3d& corner, const OdGePoint3d& oppositeCorner);
    /// False, and no change, when there is nothing to show.
    bool ZoomExtents(double margin = kExtentsMargin);
    /// Turns the eye about the target: first about the view's horizontal axis, then about its up vector.
    void Orbit(double tilt, double turn);
    /// The box round all it can show, in eye coordinates; invalid when there is nothing.
    OdGeExtents3d GetEyeExtents() const;

    /// Between the two, which nest, the reactors and the viewport object hear of no change.
    void BeginViewChange();
    void EndViewChange();

    // Conversions

    OdGeMatrix3d GetWorldToEyeTransform() const { return m_projection.getWorldToEyeTransform(); }
    OdGeMatrix3d GetEyeToWorldTransform() const { return GetCamera().eyeToWorld(); }
    const OdGeMatrix3d& GetWorldToScreenMatrix() const { return m_projection.worldToDevice(); }
    /// From the world to the display coordinates of a viewport object, in which its plot window is given.
    static OdGeMatrix3d WorldToView(OdDbObjectId viewport);
    QPointF WorldToScreen(const OdGePoint3d& point) const { return m_projection.toPixel(point); }
    /// The nearest whole pixel; a point very far outside gives one that is still safe to compute with.
    OdGsDCPoint WorldToScreenPoint(const OdGePoint3d& point) const;
    /// The same pixel, for Qt's widgets and painters.
    QPoint WorldToScreenPixel(const OdGePoint3d& point) const;
    /// In the plane of the target.
    OdGePoint3d ScreenToWorld(const QPointF& pixel) const { return m_projection.toWorld(pixel); }
    /// None when the plane is seen edge on.
    std::optional<OdGePoint3d> ScreenToPlane(const QPointF& pixel, const OdGePlane& plane) const
    {
        return m_projection.toPlane(pixel, plane);
    }
    /// The world size of one pixel at a point.
    double GetPixelSize(const OdGePoint3d& at) const { return 1 / m_projection.getNumPixelsInUnitSquare(at); }

    // Its place in the drawing area

    const QRectF& GetScreenExtents() const { return m_projection.screen(); }
    /// The rectangle, or the shape to which a floating view is clipped.
    QPainterPath GetOutline() const;
    bool HasRectangularOutline() const { return m_clip.isEmpty(); }
    bool ContainsPixel(const QPointF& pixel) const;
    /// The corners of the outline, in the plane of the target.
    OdGePoint3dArray GetBoundaryPoints() const;
    /// With an empty `clip` the whole rectangle is shown.
    void SetScreen(const QRectF& rectangle, const QPolygonF& clip = {});

    /// Multiplies the length of dashes, so that a floating view can show them at the size they have on the sheet.
    double GetLinetypeFactor() const;

    void AddReactor(CLuViewReactor* reactor) const { m_reactors.add(reactor); }
    void RemoveReactor(CLuViewReactor* reactor) const { m_reactors.remove(reactor); }
    OdReactorList<CLuViewReactor>& GetReactors() const { return m_reactors; }

    /// Extents are shown with a few percent to spare on each side, so that nothing touches the window's edges.
    static constexpr double kExtentsMargin = 1.08;

private:
    void Project(const QRectF& screen);

    std::unique_ptr<CLuScene> m_scene;
    /// As it was set, so that resizing back and forth does not widen the field.
    OdGiCamera m_camera;
    OdGiProjection m_projection;
    QPolygonF m_clip;
    int m_openChanges = 0;
    bool m_changed = false;
    mutable OdReactorList<CLuViewReactor> m_reactors;
};

using CLuViewPtr = OdSmartPtr<CLuView>;

/// Makes the changes to a view within a scope count as one.
class CLuViewChange {
public:
    explicit CLuViewChange(CLuView& view) : m_view(view) { m_view.BeginViewChange(); }
    CLuViewChange(const CLuViewChange&) = delete;
    CLuViewChange& operator=(const CLuViewChange&) = delete;
    ~CLuViewChange() { m_view.EndViewChange(); }

private:
    CLuView& m_view;
};
