/*
 * Keeps a line through a fixed base point along an axis of the working plane. Update picks the
 * axis and its sense from the input and cursor points, GetTrackingPoint projects onto the
 * resulting line, and DrawTracker paints the piece from the base to the projected input point.
 */
#include "trackers/aids/LuTrackingTracker.h"

#include "core/prompts/LuColorPrompt.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuClip.h"
#include "kernel/views/LuView.h"
#include "sdk/database/variables/OdVar.h"

#include <QPainter>

namespace {

bool isSamePoint(const OdGePoint3d& a, const OdGePoint3d& b)
{
    return a.isEqualTo(b, OdGeContext::gTol);
}

/// Whether the point is seen within the aperture box around the reference point.
bool isWithinAperture(const CLuView& view, const OdGePoint3d& point, const OdGePoint3d& reference)
{
    const QPointF offset = view.WorldToScreen(point) - view.WorldToScreen(reference);
    const double aperture = odGetVar(OdVar::APERTURE);
    return std::abs(offset.x()) <= aperture && std::abs(offset.y()) <= aperture;
}

} // namespace

CLuTrackingTracker::CLuTrackingTracker(const OdGePoint3d& base) : CLuTracker("CLuTrackingTracker"), m_base(base) {}

// The projection relies on m_direction having unit length. With base (2, 1, 0) and direction (1,
// 0, 0), the point (5, 4, 0) gives (5, 1, 0). While the direction is zero, the result is the base
// itself.
OdGePoint3d CLuTrackingTracker::GetTrackingPoint(const OdGePoint3d& point) const
{
    return m_base + m_direction * (point - m_base).dotProduct(m_direction);
}

OdGePoint3d CLuTrackingTracker::GetTrackingPoint(double distance) const
{
    return m_base + m_direction * distance;
}

void CLuTrackingTracker::Update(CLuTrackerContext* context, CLuHitTestInfo*)
{
    const CLuInputPointManager* points = context->GetInputPointManager();
    const CLuView* view = context->GetView();
    // Without a direction the cursor counts as near wherever it is, so that a first axis gets
    // chosen.
    const bool near = m_direction.isZeroLength() || (view && isWithinAperture(*view, points->GetCursorPoint(), m_base));

    OdGePoint3d point = points->GetInputPoint();
    if (isSamePoint(point, m_base))
        point = points->GetCursorPoint();
    // Both points lie on the base, so there is nothing to choose by; the axis is dropped and
    // nothing is drawn.
    if (near && isSamePoint(point, m_base)) {
        m_direction = {};
        return;
    }

    const OdGeVector3d offset = point - m_base;
    if (near) {
        const OdGePlane plane = points->GetWorkingPlane();
        // An offset of (3, -7) along the plane's axes selects the y axis, and the sign test below
        // turns it to point down. A tie goes to the y axis.
        const bool alongX = std::abs(offset.dotProduct(plane.xAxis())) > std::abs(offset.dotProduct(plane.yAxis()));
        m_direction = alongX ? plane.xAxis() : plane.yAxis();
    }
    if (offset.dotProduct(m_direction) < 0)
        m_direction = -m_direction;
}

void CLuTrackingTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    if (!context || m_direction.isZeroLength() || !context->GetPainter())
        return;
    const OdGePoint3d end = GetTrackingPoint(context->GetInputPointManager()->GetInputPoint());
    QLineF line;
    if (!CLuClip::GetClippedLine(m_base, end, context->GetView(), line))
        return;
    QPainter* painter = context->GetPainter();
    const QColor color(toQRgb(context->GetTrackerColor()));
    painter->setPen(QPen(color, 0, Qt::SolidLine));
    painter->setBrush(QBrush(color, Qt::NoBrush));
    painter->drawLine(line);
}
