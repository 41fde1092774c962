/*
 * Turns a camera, a screen rectangle and a viewport id into the projection through which a block's
 * scene is seen. Every camera move edits a copy of the current camera and hands it to SetCamera,
 * which, like SetScreen, ends in Project. Project compares the new projection with the old one,
 * and the reactors hear of a difference once the outermost open change ends. The protocol class at
 * the top answers camera queries from the view itself, but passes those about the coordinate
 * system on to the viewport object.
 */
#include "kernel/views/LuView.h"

#include "kernel/views/LuScene.h"
#include "kernel/views/LuViewReactor.h"
#include "kernel/views/LuWholePixel.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/graphics/OdGiClipping.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(CLuView, OdRxObject);

namespace {

/// A view has no coordinate system of its own: it shows that of its viewport object.
class CLuViewPE : public OdAbstractViewPE {
private:
    static CLuView& ViewOf(const OdRxObject* object) { return *CLuViewPtr(OdRxObjectPtr(object)); }

    /// What the viewport object says; what a view without one has, the world, without a name.
    template <class Reading>
    static auto Read(const OdRxObject* view, Reading reading)
    {
        // Without a viewport object, or with one that lacks the protocol, the result is a default
        // value of whatever type the reading returns.
        const OdDbObjectPtr viewport = ViewOf(view).GetViewportId().openObject();
        const auto* protocol = viewport ? viewport->queryX<OdAbstractViewPE>() : nullptr;
        return protocol ? reading(*protocol, viewport.get()) : decltype(reading(*protocol, viewport.get()))();
    }

    // Unlike Read, this does not pass over a viewport object without the protocol: a coordinate
    // system that cannot be stored raises an error instead of being lost silently.
    template <class Writing>
    static void Write(OdRxObject* view, Writing writing)
    {
        const OdDbObjectPtr viewport = ViewOf(view).GetViewportId().safeOpenObject(OdDb::kForWrite, false, true);
        const auto* protocol = viewport->queryX<OdAbstractViewPE>();
        if (!protocol)
            throw OdError_NotThatKindOfClass();
        writing(*protocol, viewport.get());
    }

public:
    OdGiCamera camera(const OdRxObject* view) const override { return ViewOf(view).GetCamera(); }
    void setCamera(OdRxObject* view, const OdGiCamera& camera) const override { ViewOf(view).SetCamera(camera); }

    OdDbUcs ucs(const OdRxObject* view) const override
    {
        return Read(
            view, [](const OdAbstractViewPE& protocol, const OdDbObject* viewport) { return protocol.ucs(viewport); });
    }
    void setUcs(OdRxObject* view, const OdDbUcs& ucs) const override
    {
        Write(view, [&](const OdAbstractViewPE& protocol, OdDbObject* viewport) { protocol.setUcs(viewport, ucs); });
    }
    OdDbObjectId ucsName(const OdRxObject* view) const override
    {
        return Read(view, [](const OdAbstractViewPE& protocol, const OdDbObject* viewport) {
            return protocol.ucsName(viewport);
        });
    }
    void setUcs(OdRxObject* view, OdDbObjectId namedUcs) const override
    {
        Write(view,
              [&](const OdAbstractViewPE& protocol, OdDbObject* viewport) { protocol.setUcs(viewport, namedUcs); });
    }
    int orthoUcs(const OdRxObject* view) const override
    {
        return Read(view, [](const OdAbstractViewPE& protocol, const OdDbObject* viewport) {
            return protocol.orthoUcs(viewport);
        });
    }
    void setOrthoUcs(OdRxObject* view, int orthographicView) const override
    {
        Write(view, [&](const OdAbstractViewPE& protocol, OdDbObject* viewport) {
            protocol.setOrthoUcs(viewport, orthographicView);
        });
    }

protected:
    OdGeExtents3d contentExtents(const OdRxObject* view, const OdGeMatrix3d& worldToEye) const override
    {
        return ViewOf(view).GetScene().GetExtents(worldToEye);
    }
};

// The comma expression registers the protocol while static objects are initialised; the constant
// exists only for that side effect.
[[maybe_unused]] const bool hasProtocol = (CLuView::desc()->addX(OdAbstractViewPE::desc(), odNew<CLuViewPE>()), true);

} // namespace

// The projection is built from m_camera, so m_camera must stay declared before m_projection. Until
// SetScreen is called the view covers a single pixel.
CLuView::CLuView(OdDbObjectId block, OdDbObjectId viewport)
    : m_scene(std::make_unique<CLuScene>(block, viewport)), m_projection(m_camera, {0, 0, 1, 1}, viewport)
{}

// Defined here because the header only declares CLuScene, and the unique_ptr needs the complete
// type to delete it.
CLuView::~CLuView() = default;

OdDbDatabase* CLuView::GetDatabase() const
{
    return m_scene->GetBlockId().database();
}

// The old scene is destroyed, so references from GetScene no longer hold and a stale callback has
// to be set again, as CLuViewManager::ViewOf does.
void CLuView::ShowBlock(OdDbObjectId block)
{
    m_scene = std::make_unique<CLuScene>(block, GetViewportId());
}

bool CLuView::IsPaperSpaceView() const
{
    // The model space block counts as a layout as well, so it has to be excluded by its id.
    const auto block = m_scene->GetBlockId().openAs<OdDbBlockTableRecord>();
    return block && block->isLayout() && block->objectId() != GetDatabase()->getModelSpaceId();
}

bool CLuView::IsFloatingView() const
{
    // A floating viewport belongs to the sheet's block while the scene shows the model's, so the
    // two ids differ. A sheet's overall viewport belongs to the block shown, and a viewport table
    // record does not open as an OdDbViewport; both give false.
    const auto viewport = GetViewportId().openAs<OdDbViewport>();
    return viewport && viewport->ownerId() != m_scene->GetBlockId();
}

bool CLuView::IsActiveView() const
{
    return GetDatabase()->activeViewportId() == GetViewportId();
}

bool CLuView::IsLocked() const
{
    // IsFloatingView must come first: it establishes that the id opens as an OdDbViewport, which
    // the rest dereferences.
    return IsFloatingView() && GetViewportId().openAs<OdDbViewport>()->isLocked();
}

double CLuView::GetLinetypeFactor() const
{
    if (!IsFloatingView() || !GetDatabase()->get(OdVar::PSLTSCALE))
        return 1;
    // At a scale of 0.02 the factor is 50: a dash of 5 becomes 250 in the model and measures 5
    // again on the sheet. A scale of zero or less leaves dashes as they are.
    const double scale = GetViewportId().openAs<OdDbViewport>()->customScale();
    return scale > 0 ? 1 / scale : 1;
}

void CLuView::SetCamera(const OdGiCamera& camera)
{
    if (!camera.isValid())
        return;
    m_camera = camera;
    Project(GetScreenExtents());
}

void CLuView::SetScreen(const QRectF& rectangle, const QPolygonF& clip)
{
    // Stored before projecting, because Project may notify the reactors before it returns, and
    // they may ask for the outline.
    m_clip = clip;
    Project(rectangle);
}

void CLuView::Project(const QRectF& screen)
{
    // Its destructor runs after the new projection is in place, so reactors that are notified read
    // the new state. Inside a larger change it only lowers the count.
    const CLuViewChange change(*this);
    const OdGiProjection projection(m_camera, screen, GetViewportId());
    // Has to precede the assignment below. Earlier changes are kept, so a batch whose last step
    // alters nothing still notifies.
    m_changed = m_changed || !(projection == m_projection);
    m_projection = projection;
}

void CLuView::BeginViewChange()
{
    ++m_openChanges;
}

void CLuView::EndViewChange()
{
    // A surplus call stops at zero, so the next pair still nests correctly.
    m_openChanges = std::max(m_openChanges - 1, 0);
    // The flag is cleared before the reactors run, so a reactor that changes the view again starts
    // a change of its own.
    if (m_openChanges == 0 && std::exchange(m_changed, false))
        m_reactors.notify(&CLuViewReactor::OnWorldToEyeChanged, this);
}

void CLuView::Dolly(const OdGeVector3d& step)
{
    OdGiCamera camera = GetCamera();
    camera.dolly(step);
    SetCamera(camera);
}

void CLuView::Zoom(double factor)
{
    ZoomAt(factor, GetScreenExtents().center());
}

void CLuView::ZoomAt(double factor, const QPointF& pixel)
{
    // How far the target must move for the pixel to keep its point. Take a pixel 100 right of the
    // centre, 2 pixels per unit and factor 2: the point is 50 units from the centre and the offset
    // is 100 / 2 * (1 - 1 / 2) = 25. The remaining 25 units, now at 4 pixels each, are 100 pixels
    // again.
    const QPointF offset = (pixel - GetScreenExtents().center()) / m_projection.pixelsPerUnit() * (1 - 1 / factor);
    OdGiCamera camera = GetCamera();
    camera.zoom(factor);
    // Pixels count y downwards and eye coordinates upwards, hence the sign.
    camera.dolly({offset.x(), -offset.y(), 0});
    SetCamera(camera);
}

void CLuView::ZoomWindow(const OdGePoint3d& corner, const OdGePoint3d& oppositeCorner)
{
    // The box is built in eye coordinates so that its sides run parallel to the screen's. Either
    // pair of opposite corners will do, in either order.
    const OdGeMatrix3d worldToEye = GetWorldToEyeTransform();
    OdGiCamera camera = GetCamera();
    camera.fit(OdGeExtents3d().addPoint(worldToEye * corner).addPoint(worldToEye * oppositeCorner));
    SetCamera(camera);
}

bool CLuView::ZoomExtents(double margin)
{
    const OdGeExtents3d extents = GetEyeExtents();
    if (!extents.isValidExtents())
        return false;
    OdGiCamera camera = GetCamera();
    camera.fit(extents, margin);
    SetCamera(camera);
    return true;
}

void CLuView::Orbit(double tilt, double turn)
{
    OdGiCamera camera = GetCamera();
    // Taken once, before anything turns: the up vector and the direction must tilt about the same
    // axis to stay at the same angle to each other. The turn then uses the tilted up vector, and
    // rotating the direction keeps the eye's distance from the target.
    const OdGeVector3d right = GetEyeToWorldTransform().getCsXAxis();
    camera.upVector.rotateBy(tilt, right);
    camera.position = camera.target + camera.direction().rotateBy(tilt, right).rotateBy(turn, camera.upVector);
    SetCamera(camera);
}

OdGeExtents3d CLuView::GetEyeExtents() const
{
    return m_scene->GetExtents(GetWorldToEyeTransform());
}

OdGeMatrix3d CLuView::WorldToView(OdDbObjectId viewport)
{
    const OdDbObjectPtr object = viewport.openObject();
    const auto* holder = dynamic_cast<const OdDbViewHolder*>(object.get());
    if (!holder)
        return {};
    // Eye coordinates start at the target, while display coordinates are shifted from them by the
    // view centre. The product applies the camera first and the shift second.
    return OdGeMatrix3d::translation(OdGeVector3d(holder->viewCenter().asVector())) * holder->camera().worldToEye();
}

OdGsDCPoint CLuView::WorldToScreenPoint(const OdGePoint3d& point) const
{
    const QPoint pixel = CLuUtils::ToWholePixel(WorldToScreen(point));
    return {pixel.x(), pixel.y()};
}

QPoint CLuView::WorldToScreenPixel(const OdGePoint3d& point) const
{
    const OdGsDCPoint pixel = WorldToScreenPoint(point);
    return {pixel.x, pixel.y};
}

QPainterPath CLuView::GetOutline() const
{
    QPainterPath outline;
    outline.addPolygon(HasRectangularOutline() ? QPolygonF(GetScreenExtents()) : m_clip);
    // A polygon is added to a path without being closed, and the clip need not repeat its first
    // corner.
    outline.closeSubpath();
    return outline;
}

bool CLuView::ContainsPixel(const QPointF& pixel) const
{
    return HasRectangularOutline() ? OdGi::contains(GetScreenExtents(), pixel)
                                   : m_clip.containsPoint(pixel, Qt::OddEvenFill);
}

OdGePoint3dArray CLuView::GetBoundaryPoints() const
{
    const QRectF& screen = GetScreenExtents();
    // With y downwards, bottom is the larger y, so this runs counter-clockwise on the screen from
    // the lower left. The corners are listed singly because a polygon made from the rectangle
    // would repeat the first one.
    const QPolygonF corners({screen.bottomLeft(), screen.bottomRight(), screen.topRight(), screen.topLeft()});
    OdGePoint3dArray points;
    for (const QPointF& pixel : HasRectangularOutline() ? corners : m_clip)
        points.append(ScreenToWorld(pixel));
    return points;
}
