#include "sdk/database/tables/OdDbViewHolder.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/database/tables/OdDbUCSTableRecord.h"

namespace {

/// The direction to the right in a view without twist, which keeps the world's z axis upright.
OdGeVector3d levelRight(const OdGeVector3d& toEye)
{
    const OdGeVector3d level = OdGeVector3d::kZAxis.crossProduct(toEye);
    return level.isZeroLength() ? toEye.perpVector() : level.normal();
}

} // namespace

OdGiCamera OdDbViewHolder::camera() const
{
    const OdGeVector3d toEye = m_viewDirection.normal();
    const OdGeVector3d right = levelRight(toEye).rotateBy(-m_twist, toEye);

    OdGiCamera camera;
    camera.upVector = toEye.crossProduct(right);
    camera.target = m_viewTarget + right * m_viewCenter.x + camera.upVector * m_viewCenter.y;
    camera.position = camera.target + m_viewDirection;
    camera.fieldWidth = viewWidth();
    camera.fieldHeight = m_viewHeight;
    camera.perspective = isPerspectiveOn();
    return camera;
}

void OdDbViewHolder::setCamera(const OdGiCamera& camera)
{
    if (!camera.isValid() || camera == this->camera())
        return;
    const OdGeMatrix3d eye = camera.eyeToWorld();
    const OdGeVector3d toEye = eye.getCsZAxis();

    // The eye is a point, so far from the origin it no longer gives the direction exactly.
    constexpr double kSameDirection = 1e-8;
    if ((camera.direction() - m_viewDirection).length() > kSameDirection * m_viewDirection.length())
        update(m_viewDirection, camera.direction());
    update(m_twist, eye.getCsXAxis().angleTo(levelRight(toEye), toEye));

    // Panning a parallel view moves its centre and leaves the target.
    if (camera.perspective)
        update(m_viewTarget, camera.target);
    const OdGeVector3d shift = camera.target - m_viewTarget;
    update(m_viewCenter, {shift.dotProduct(eye.getCsXAxis()), shift.dotProduct(eye.getCsYAxis())});
    update(m_viewTarget, m_viewTarget + toEye * shift.dotProduct(toEye));

    // A view hands back the field it was given through arithmetic of its own, a rounding step or two off. A shape or
    // a height that differs from the view's only by that is left as it is, so that showing a view again never changes
    // the drawing: a sheet's width, made anew from its height and the shape, would change in its last digit.
    constexpr double kRounding = 1e-12;
    const auto differs = [](double value, double kept) { return std::abs(value - kept) > kRounding * kept; };
    // A field fitted to a level or an upright line has no shape to adopt.
    if (camera.fieldWidth > 0 && camera.fieldHeight > 0 &&
        differs(camera.fieldWidth / camera.fieldHeight, aspectRatio()))
        adoptAspectRatio(camera.fieldWidth / camera.fieldHeight);
    // A field of the view's own shape keeps its height: through the width it would come back changed by rounding.
    const double heightOfWidth = camera.fieldWidth / aspectRatio();
    const double height = heightOfWidth > camera.fieldHeight * (1 + kRounding) ? heightOfWidth : camera.fieldHeight;
    if (differs(height, m_viewHeight))
        update(m_viewHeight, height);
    update(m_viewMode, camera.perspective ? m_viewMode | kPerspective : m_viewMode & ~kPerspective);
}

void OdDbViewHolder::setViewHeight(double height)
{
    if (!(height > 0) || !std::isfinite(height))
        throw OdError(eInvalidInput);
    update(m_viewHeight, height);
}

void OdDbViewHolder::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
    origin = m_ucs.origin;
    xAxis = m_ucs.xAxis;
    yAxis = m_ucs.yAxis;
}

void OdDbViewHolder::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
    const OdDbUcs ucs = OdDbUcs{origin, xAxis, yAxis}.squared();
    if (ucs == m_ucs)
        return;
    update(m_ucs, ucs);
    m_ucsName = {};
    m_orthographicUcs = 0;
}

void OdDbViewHolder::setUcs(OdDbObjectId namedUcs)
{
    const OdDbUCSTableRecordPtr record = namedUcs.safeOpenObject();
    setUcs(record->origin(), record->xAxis(), record->yAxis());
    update(m_ucsName, namedUcs);
}

void OdDbViewHolder::setOrthographicUcs(int view)
{
    if (view != OdDb::kNonOrthoView) {
        const OdDbUcs turned = OdDbUcs::orthographic(view, OdDbUcs(), m_ucs.origin);
        setUcs(turned.origin, turned.xAxis, turned.yAxis);
    }
    markOrthographicUcs(view);
}

void OdDbViewHolder::markOrthographicUcs(int view)
{
    if (!namesOrthographicUcs(view))
        throw OdError(eInvalidInput);
    update(m_orthographicUcs, view);
}

void OdDbViewHolder::describeViewMode(OdDbFiler& filer, int code)
{
    int mode = m_viewMode | (m_aids.ucsFollow ? kUcsFollow : 0);
    if (filer.field(code, mode) && filer.isLoading()) {
        m_viewMode = mode & ~kUcsFollow;
        m_aids.ucsFollow = mode & kUcsFollow;
    }
}

void OdDbViewHolder::describeUcs(OdDbFiler& filer)
{
    m_ucs.describe(filer, 110);
    filer.optional(345, m_ucsName, OdDbObjectId());
    filer.field(79, m_orthographicUcs);
    filer.field(146, m_elevation);
}

void OdDbViewHolder::describeAidsInMemory(OdDbFiler& filer)
{
    if (filer.isFile())
        return;
    const auto describeAll = [&](auto&... members) { (filer.field(OdDbFiler::kUnstored, members), ...); };
    auto& [gridOn, gridIncrement, gridDisplay, gridMajor, snapOn, snapIncrement, snapBase, snapAngle, isometric,
           isoPair, iconVisible, iconAtOrigin, follow, perViewport, circleSides] = m_aids;
    describeAll(gridOn, gridIncrement, gridDisplay, gridMajor, snapOn, snapIncrement, snapBase, snapAngle, isometric,
                isoPair, iconVisible, iconAtOrigin, follow, perViewport, circleSides);
}

void OdDbViewHolder::repairView()
{
    if (!(m_viewHeight > 0))
        m_viewHeight = 1;
    if (m_viewDirection.isZeroLength() || !std::isfinite(m_viewDirection.length()))
        m_viewDirection = OdGeVector3d::kZAxis;
}
