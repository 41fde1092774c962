#pragma once

#include "sdk/graphics/OdGiCamera.h"
#include "sdk/graphics/OdGiPointView.h"
#include "sdk/graphics/OdGiViewportDraw.h"

#include <QLineF>
#include <QPolygonF>
#include <QRectF>

#include <optional>

/// A camera that looks through a rectangle of pixels, which shows at least its whole field.
///
/// Device x runs to the right and y downwards; a larger device z is nearer.
class OdGiProjection : public OdGiViewport {
public:
    /// How far a line through two points goes on.
    enum class Reach { Segment, Ray, Endless };

    /// What a rectangle shows of a line: its pixels, and where they start and end between the line's two points.
    struct VisiblePart {
        QLineF pixels;
        double start = 0;
        double end = 1;
    };

    OdGiProjection() : OdGiProjection({}, {0, 0, 1, 1}) {}
    OdGiProjection(const OdGiCamera& camera, const QRectF& screen, OdDbObjectId viewport = {});

    /// With the field widened to the shape of the rectangle.
    const OdGiCamera& camera() const { return m_camera; }
    const QRectF& screen() const { return m_screen; }
    const OdGeMatrix3d& worldToDevice() const { return m_worldToDevice; }
    /// In the plane of the target.
    double pixelsPerUnit() const { return m_pixelsPerUnit; }
    bool operator==(const OdGiProjection& other) const;

    OdGeMatrix3d getWorldToEyeTransform() const override { return m_worldToEye; }
    double getNumPixelsInUnitSquare(const OdGePoint3d& at) const override;
    OdDbObjectId viewportObjectId() const override { return m_viewport; }

    /// Only a perspective has a behind, where points have no pixel.
    bool isInFront(const OdGePoint3d& point) const { return !m_camera.perspective || depthOf(point) >= kNearDepth; }
    QPointF toPixel(const OdGePoint3d& point) const
    {
        const QPointF pixel(row(0, point), row(1, point));
        return m_camera.perspective ? pixel / std::max(depthOf(point), kNearDepth) : pixel;
    }
    /// The point that a pixel shows in the plane of the target.
    OdGePoint3d toWorld(const QPointF& pixel) const;
    /// The direction in which the eye sees a point.
    OdGeVector3d sightTo(const OdGePoint3d& point) const;
    /// The point of a plane that a pixel shows; none when the plane is seen edge on or lies behind the eye there.
    std::optional<OdGePoint3d> toPlane(const QPointF& pixel, const OdGePlane& plane) const;

    std::optional<VisiblePart> clip(const OdGePoint3d& from, const OdGePoint3d& to, const QRectF& within,
                                    Reach reach = Reach::Segment) const;
    /// The pixels of a closed loop, without the part that lies behind the eye.
    QPolygonF toPixels(OdGiPointView loop) const;
    /// The rectangle round the pixels of a box; none when it reaches behind the eye.
    std::optional<QRectF> boundsOf(const OdGeExtents3d& box) const;

private:
    static constexpr double kNearDepth = 1e-3;

    double row(int index, const OdGePoint3d& point) const
    {
        const double* entry = m_worldToDevice.entry[index];
        return entry[0] * point.x + entry[1] * point.y + entry[2] * point.z + entry[3];
    }
    /// 0 at the eye and 1 at the target.
    double depthOf(const OdGePoint3d& point) const { return row(3, point); }

    OdGiCamera m_camera;
    QRectF m_screen;
    OdDbObjectId m_viewport;
    double m_pixelsPerUnit = 1;
    OdGeMatrix3d m_worldToEye;
    OdGeMatrix3d m_eyeToWorld;
    OdGeMatrix3d m_worldToDevice;
};
