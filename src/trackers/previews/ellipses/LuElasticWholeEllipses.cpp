// The previews of a whole ellipse.

#include "kernel/documents/LuDocument.h"
#include "trackers/previews/ellipses/LuElasticEllipseIsocircleTracker.h"
#include "trackers/previews/ellipses/LuElasticEllipseRotationTracker.h"
#include "trackers/previews/ellipses/LuElasticEllipseStandardTracker.h"

CLuElasticEllipseStandardTracker::CLuElasticEllipseStandardTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                                   const OdGePoint3d& center,
                                                                   const OdGePoint3d& axisEnd, const OdGeVector3d& axis)
    : CLuElasticEllipseTracker(parent, document), m_center(center), m_axis(axis), m_radius(center.distanceTo(axisEnd))
{
    // The default ratio of 1 makes this a circle on the given half-axis until the cursor moves.
    show({center, axis});
}

void CLuElasticEllipseStandardTracker::setValue(const OdGePoint3d& cursor)
{
    // A cursor on the centre would give the other half-axis no length. The last shape stays then,
    // but the parent still learns of the move.
    if (!cursor.isEqualTo(m_center))
        show(LuEllipseShape::fromAxes(m_center, m_axis, m_radius, m_center.distanceTo(cursor),
                                      GetWorkingPlane().normal()));
    passToParent(cursor);
}

CLuElasticEllipseIsocircleTracker::CLuElasticEllipseIsocircleTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                                     const OdGePoint3d& center, bool byDiameter)
    : CLuElasticEllipseTracker(parent, document), m_center(center), m_byDiameter(byDiameter)
{
    // Cancels the factor sqrt(3/2) in isometricCircle, so the first circle has a major half-axis
    // of length 1.
    const double radiusOfUnitAxis = std::sqrt(2.0 / 3);
    showWithRadius(radiusOfUnitAxis);
}

void CLuElasticEllipseIsocircleTracker::setValue(const OdGePoint3d& cursor)
{
    // By diameter, a cursor 10 away gives a radius of 5. On the centre the radius is 0, which show
    // turns down, so the last circle stays.
    showWithRadius(m_center.distanceTo(cursor) / (m_byDiameter ? 2 : 1));
    passToParent(cursor);
}

void CLuElasticEllipseIsocircleTracker::showWithRadius(double radius)
{
    // The user may change the face while the request waits.
    const int face = GetLuDocument()->GetDatabase()->get(OdVar::SNAPISOPAIR);
    // A face outside 0 to 2 has no direction of its own, and the last one is used again.
    m_direction = LuEllipseShape::isometricDirection(face, GetWorkingPlane()).value_or(m_direction);
    show(LuEllipseShape::isometricCircle(m_center, m_direction, radius));
}

CLuElasticEllipseRotationTracker::CLuElasticEllipseRotationTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                                   const OdGePoint3d& center,
                                                                   const OdGePoint3d& /*axisEnd*/,
                                                                   const OdGeVector3d& majorAxis)
    : CLuElasticEllipseTracker(parent, document), m_center(center), m_majorAxis(majorAxis)
{}

void CLuElasticEllipseRotationTracker::setValue(const OdGePoint3d& cursor)
{
    // The angle counts in the plane's axes, whichever way the major axis points. A cursor at 60
    // degrees gives a ratio of 0.5; at 90 degrees the circle is seen edge-on, the ratio is
    // practically 0, and show keeps the last shape.
    show(LuEllipseShape::turnedCircle(m_center, m_majorAxis, (cursor - m_center).angleOnPlane(GetWorkingPlane())));
    passToParent(cursor);
}
