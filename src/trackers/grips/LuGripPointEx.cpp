/*
 * Makes grips and draws them and the outline of a group. A grip takes its point from its grip data
 * if it has some, otherwise from its own position, and its plane is read once, when it is made.
 * Drawing passes from subSetAttributes, which hides marked and orphaned grips, to subWorldDraw
 * and, when that returns false, to subViewportDraw, which lets the grip data draw or draws the
 * usual square. Size, colours and the drag offset come from the owning set, so without an owner
 * nothing is drawn.
 */
#include "trackers/grips/LuGripPointEx.h"

#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/graphics/OdGiGeometry.h"
#include "sdk/graphics/OdGiSubEntityTraits.h"
#include "sdk/graphics/OdGiViewportDraw.h"
#include "trackers/grips/LuGripPointSetEx.h"

#include <array>

namespace {

/// Grips of a plane seen this nearly edge-on face the viewer instead.
const OdGeTol kEdgeOnTolerance(0.2, 0.2);

} // namespace

// The plane is a copy taken now, so it does not follow later changes of the entity; new grips have
// to be made for that. An entity that cannot be opened or is not planar leaves m_hasPlane false,
// and the square then faces the viewer.
CLuGripPointExPtr CLuGripPointEx::Make(OdDbObjectId entity, OdDbGripDataPtr data, int index, const OdGePoint3d& point,
                                       CLuGripPointSetEx* owner)
{
    CLuGripPointExPtr grip = OdRxObjectImpl<CLuGripPointEx, CLuGripPointEx>::createObject();
    grip->m_entity = entity;
    grip->m_data = std::move(data);
    grip->m_index = index;
    grip->m_owner = owner;
    grip->m_position = point;

    const OdSmartPtr<OdDbEntity> opened = entity.openAs<OdDbEntity>();
    // A 3d polyline is not asked for its plane, so its grips face the viewer even when its
    // vertices happen to be coplanar.
    if (opened && !opened->isKindOf(OdDb3dPolyline::desc())) {
        OdDb::Planarity planarity = OdDb::kNonPlanar;
        OdGePlane plane;
        if (opened->getPlane(plane, planarity) == eOk && planarity == OdDb::kPlanar) {
            grip->m_plane = plane;
            grip->m_hasPlane = true;
        }
    }
    return grip;
}

CLuGripPointExPtr CLuGripPointEx::createObject(OdDbObjectId entity, OdDbGripDataPtr data, const OdGePoint3d& point,
                                               CLuGripPointSetEx* owner)
{
    return Make(entity, std::move(data), -1, point, owner);
}

CLuGripPointExPtr CLuGripPointEx::createObject(OdDbObjectId entity, int index, const OdGePoint3d& point,
                                               CLuGripPointSetEx* owner)
{
    return Make(entity, nullptr, index, point, owner);
}

CLuGripPointEx::~CLuGripPointEx()
{
    m_owner = nullptr;
}

const OdGePoint3d& CLuGripPointEx::GetPoint() const
{
    return m_data ? m_data->gripPoint : m_position;
}

// The status is stored before the owner is told, because OnGripStatusChanged reads it back from
// the entity's grips to see whether they are all warm.
void CLuGripPointEx::setStatus(DrawType status)
{
    m_status = status;
    m_marks &= ~kShownHot;
    if (m_owner)
        m_owner->OnGripStatusChanged(m_entity, status);
}

// The drag offset is added to the alternate base point if there is one. With a grip at (5,0,0) and
// a drag from (5,0,0) to (8,2,0), the result is (8,2,0); with an alternate base point (1,1,0) it
// is (4,3,0). The point is written in either case, also when the result is false.
bool CLuGripPointEx::computeDragPoint(OdGePoint3d& point) const
{
    point = this->point();
    if (m_data && m_data->alternateBasePoint)
        point = *m_data->alternateBasePoint;
    if (m_status == OdDbGripOperations::kDragImageGrip && m_data &&
        m_data->hasFlag(OdDbGripData::kDrawAtDragImageGripPoint) && m_owner) {
        point += m_owner->GetDragCurrentPoint() - m_owner->GetDragStartPoint();
        return true;
    }
    return false;
}

bool CLuGripPointEx::isDefaultDraw() const
{
    return !m_data || (!m_data->worldDraw && !m_data->viewportDraw);
}

unsigned CLuGripPointEx::subSetAttributes(OdGiSubEntityTraits* traits) const
{
    if (HasMark(kInvisible) || !m_owner)
        return kDrawableIsInvisible;
    if (traits)
        traits->setLayer({});
    return kDrawableRegenDraw;
}

bool CLuGripPointEx::subWorldDraw(OdGiWorldDraw* draw) const
{
    // True ends the drawing of an orphan here, while the false below passes the grip on to
    // subViewportDraw.
    if (!m_owner)
        return true;
    if (!m_data || !m_data->worldDraw)
        return false;
    OdGePoint3d dragPoint;
    const bool dragged = computeDragPoint(dragPoint);
    return m_data->worldDraw(m_data.get(), draw, m_entity, m_status, dragged ? &dragPoint : nullptr,
                             m_owner->GetGripSize());
}

void CLuGripPointEx::subViewportDraw(OdGiViewportDraw* draw) const
{
    if (!m_owner)
        return;
    OdGePoint3d at;
    const bool dragged = computeDragPoint(at);
    if (m_data && m_data->viewportDraw) {
        m_data->viewportDraw(m_data.get(), draw, m_entity, m_status, dragged ? &at : nullptr, m_owner->GetGripSize());
        return;
    }

    const OdGiViewport& viewport = draw->viewport();
    // The grip size counts pixels from the centre to a side: with size 5 and 10 pixels to a unit,
    // half is 0.5 and the square is 10 pixels wide.
    double half = m_owner->GetGripSize() / std::abs(viewport.getNumPixelsInUnitSquare(at));
    const bool onPlane = m_hasPlane && !viewport.viewDir().isPerpendicularTo(m_plane.normal(), kEdgeOnTolerance);
    std::array<OdGePoint3d, 5> corners;
    if (onPlane) {
        OdGePoint3d origin;
        OdGeVector3d u;
        OdGeVector3d v;
        m_plane.getCoordSystem(origin, u, v);
        u = u.normal() * half;
        v = v.normal() * half;
        // The fifth corner repeats the first to close the border; the fill takes just the first
        // four.
        corners = {at - u - v, at + u - v, at + u + v, at - u + v, at - u - v};
    } else {
        const OdGeMatrix3d toEye = viewport.getWorldToEyeTransform();
        // The eye transform may scale, so the half width is carried over as a vector and measured
        // again in eye space.
        half = (toEye * OdGeVector3d(half, 0, 0)).length();
        const OdGePoint3d eye = toEye * at;
        corners = {OdGePoint3d(eye.x - half, eye.y - half, eye.z), OdGePoint3d(eye.x + half, eye.y - half, eye.z),
                   OdGePoint3d(eye.x + half, eye.y + half, eye.z), OdGePoint3d(eye.x - half, eye.y + half, eye.z),
                   OdGePoint3d(eye.x - half, eye.y - half, eye.z)};
    }

    OdGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setFillType(kOdGiFillAlways);
    traits.setTransparency(OdCmTransparency::fromAlpha(OdCmTransparency::kOpaque));
    traits.setLineWeight(OdDb::kLnWt000);
    // The shown-hot mark changes the fill alone; the border below still goes by the real status.
    const bool hot = HasMark(kShownHot) || m_status == OdDbGripOperations::kHotGrip ||
                     m_status == OdDbGripOperations::kDragImageGrip;
    traits.setTrueColor(m_owner->GetGripColor(hot ? OdDbGripOperations::kHotGrip : m_status));
    const std::span<const OdGePoint3d> square(corners.data(), 4);
    OdGiGeometry& geometry = draw->geometry();
    onPlane ? geometry.polygon(square) : geometry.polygonEye(square);
    traits.setTrueColor(m_owner->GetGripBorderColor(m_status));
    onPlane ? geometry.polyline(corners) : geometry.polylineEye(corners);
}

void CLuGripPointEx::copyFrom(const OdRxObject* source)
{
    const auto* other = dynamic_cast<const CLuGripPointEx*>(source);
    if (!other)
        throw OdError(eNotThatKindOfClass);
    m_position = other->m_position;
    m_data = other->m_data;
    m_entity = other->m_entity;
    m_index = other->m_index;
    m_owner = other->m_owner;
    m_status = other->m_status;
    m_marks = other->m_marks;
    m_hasPlane = other->m_hasPlane;
    m_plane = other->m_plane;
}

void CLuGroupGripPointBorder::subViewportDraw(OdGiViewportDraw* draw) const
{
    const OdGeMatrix3d toEye = draw->viewport().getWorldToEyeTransform();
    OdGeExtents3d box = m_grip->GetGroupExtents();
    box.transformBy(toEye);
    const OdGePoint3d middle = box.center();
    // Half the diagonal grows by a twentieth: a group from 0 to 10 in x is outlined from -0.25 to
    // 10.25.
    const OdGeVector3d half = (box.maxPoint() - middle) * 1.05;
    OdGePoint3d at;
    m_grip->computeDragPoint(at);
    // The outline is flat, at the depth of the point where the grip is drawn.
    const double z = (toEye * at).z;
    const OdGePoint3d low = middle - half;
    const OdGePoint3d high = middle + half;
    const std::array<OdGePoint3d, 5> outline = {OdGePoint3d(low.x, low.y, z), OdGePoint3d(low.x, high.y, z),
                                                OdGePoint3d(high.x, high.y, z), OdGePoint3d(high.x, low.y, z),
                                                OdGePoint3d(low.x, low.y, z)};
    draw->subEntityTraits().setTrueColor(m_set->GetGripBorderColor(m_grip->GetStatus()));
    draw->geometry().polylineEye(outline);
}
