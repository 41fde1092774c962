/*
 * Maps world points to pixels and back for one camera and one rectangle. The constructor fits the
 * camera's field to the rectangle and folds the whole mapping into one matrix, whose fourth row
 * gives the depth. In a perspective the pixel is the first two rows divided by that depth; in a
 * parallel view the depth is 1 everywhere. Lines and loops are cut in front of the eye before the
 * division, because points behind it would land on wrong pixels.
 */
#include "sdk/graphics/OdGiProjection.h"

#include "sdk/geometry/OdGePlane.h"
#include "sdk/graphics/OdGiClipping.h"

#include <limits>

OdGiProjection::OdGiProjection(const OdGiCamera& camera, const QRectF& screen, OdDbObjectId viewport)
    : m_camera(camera), m_screen(screen), m_viewport(viewport), m_worldToEye(camera.worldToEye()),
      m_eyeToWorld(camera.eyeToWorld())
{
    // Stands in for a side of an empty rectangle, so that the ratios below do not divide by zero.
    constexpr double kSmallestSide = 1e-9;
    const double width = std::max(screen.width(), kSmallestSide);
    const double height = std::max(screen.height(), kSmallestSide);
    // The larger ratio wins, so that the whole field fits: a field of 10 by 10 on 200 by 100
    // pixels has the ratios 0.05 and 0.1, which gives 10 pixels per unit and widens the field to
    // 20 by 10.
    m_pixelsPerUnit = 1 / std::max(camera.fieldWidth / width, camera.fieldHeight / height);
    m_camera.fieldWidth = width / m_pixelsPerUnit;
    m_camera.fieldHeight = height / m_pixelsPerUnit;
    m_camera.upVector = m_eyeToWorld.getCsYAxis();

    OdGeMatrix3d lens = OdGeMatrix3d::scaling(OdGeScale3d(m_pixelsPerUnit, -m_pixelsPerUnit, m_pixelsPerUnit));
    if (camera.perspective)
        lens(3, 2) = -1 / camera.direction().length();
    // The translation comes after the lens, so the centre is multiplied by the depth as well and
    // comes out whole once a pixel is divided by it.
    m_worldToDevice = OdGeMatrix3d::translation({screen.center().x(), screen.center().y(), 0}) * lens * m_worldToEye;
}

bool OdGiProjection::operator==(const OdGiProjection& other) const
{
    return m_camera == other.m_camera && m_worldToDevice == other.m_worldToDevice && m_viewport == other.m_viewport;
}

double OdGiProjection::getNumPixelsInUnitSquare(const OdGePoint3d& at) const
{
    // Something at half the target's distance appears twice as large. The lower limit keeps the
    // result finite and positive at the eye and behind it.
    return m_pixelsPerUnit / std::max(depthOf(at), kNearDepth);
}

OdGePoint3d OdGiProjection::toWorld(const QPointF& pixel) const
{
    const QPointF eye = (pixel - m_screen.center()) / m_pixelsPerUnit;
    // Eye z is 0 in the plane of the target, where the depth is 1, so a perspective needs no
    // division here either.
    return m_eyeToWorld * OdGePoint3d(eye.x(), -eye.y(), 0);
}

OdGeVector3d OdGiProjection::sightTo(const OdGePoint3d& point) const
{
    return m_camera.perspective ? (point - m_camera.position).normal() : -m_eyeToWorld.getCsZAxis();
}

std::optional<OdGePoint3d> OdGiProjection::toPlane(const QPointF& pixel, const OdGePlane& plane) const
{
    const OdGePoint3d shown = toWorld(pixel);
    OdGePoint3d point;
    // The line of sight runs on behind the eye too, so a hit there has to be refused separately.
    if (!plane.project(shown, sightTo(shown), point) || !isInFront(point))
        return std::nullopt;
    return point;
}

std::optional<OdGiProjection::VisiblePart> OdGiProjection::clip(const OdGePoint3d& from, const OdGePoint3d& to,
                                                                const QRectF& within, Reach reach) const
{
    constexpr double kInfinite = std::numeric_limits<double>::infinity();
    double start = reach == Reach::Endless ? -kInfinite : 0;
    double end = reach == Reach::Segment ? 1 : kInfinite;

    // Before the division by the depth, each border is a linear condition on the parameter.
    const OdGeVector3d step = to - from;
    // The step is a difference of two points, so the matrix's constant column drops out.
    const auto slope = [&](int index) {
        const double* entry = m_worldToDevice.entry[index];
        return entry[0] * step.x + entry[1] * step.y + entry[2] * step.z;
    };
    const double x = row(0, from), y = row(1, from), depth = depthOf(from);
    const double dx = slope(0), dy = slope(1), dDepth = slope(3);
    // The depth is kept positive, which is what allows a border to be multiplied by it: with x
    // 250, depth 2 and a left border at 100, 250 - 100 * 2 = 50 is positive, just as pixel 125
    // lies right of 100.
    if (!OdGi::keepPositive(depth - kNearDepth, dDepth, start, end) ||
        !OdGi::keepPositive(x - within.left() * depth, dx - within.left() * dDepth, start, end) ||
        !OdGi::keepPositive(within.right() * depth - x, within.right() * dDepth - dx, start, end) ||
        !OdGi::keepPositive(y - within.top() * depth, dy - within.top() * dDepth, start, end) ||
        !OdGi::keepPositive(within.bottom() * depth - y, within.bottom() * dDepth - dy, start, end))
        return std::nullopt;

    // A line that is still endless vanishes in sight, or is seen end on.
    constexpr double kVanishingDepth = 1e6;
    // The parameter at which the depth has changed by a million, near enough to the vanishing
    // point. A line seen end on in a parallel view gets 0 for both ends, and so a single pixel.
    const double far = dDepth == 0 ? 0 : kVanishingDepth / std::abs(dDepth);
    if (std::isinf(start))
        start = std::min(end, -far);
    if (std::isinf(end))
        end = std::max(start, far);

    const auto pixelAt = [&](double t) { return QPointF(x + t * dx, y + t * dy) / (depth + t * dDepth); };
    return VisiblePart{{pixelAt(start), pixelAt(end)}, start, end};
}

QPolygonF OdGiProjection::toPixels(OdGiPointView loop) const
{
    std::vector<OdGePoint3d> inFront;
    if (m_camera.perspective) {
        inFront = OdGi::cutLoop(std::vector<OdGePoint3d>(loop.begin(), loop.end()),
                                [&](const OdGePoint3d& point) { return depthOf(point) - kNearDepth; });
        // The view now refers to the local vector, which is therefore declared outside this block.
        loop = inFront;
    }
    QPolygonF pixels(static_cast<int>(loop.size()));
    std::ranges::transform(loop, pixels.begin(), [&](const OdGePoint3d& point) { return toPixel(point); });
    return pixels;
}

std::optional<QRectF> OdGiProjection::boundsOf(const OdGeExtents3d& box) const
{
    const OdGePoint3d& min = box.minPoint();
    const OdGePoint3d& max = box.maxPoint();
    QPointF low = toPixel(min);
    QPointF high = low;
    for (int index = 0; index < 8; ++index) {
        // Bits 0, 1 and 2 of the index choose the larger x, y and z: corner 5 has the largest x
        // and z and the smallest y.
        const OdGePoint3d corner(index & 1 ? max.x : min.x, index & 2 ? max.y : min.y, index & 4 ? max.z : min.z);
        if (!isInFront(corner))
            return std::nullopt;
        const QPointF pixel = toPixel(corner);
        low = {std::min(low.x(), pixel.x()), std::min(low.y(), pixel.y())};
        high = {std::max(high.x(), pixel.x()), std::max(high.y(), pixel.y())};
    }
    return QRectF(low, high);
}
