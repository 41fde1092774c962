// The previews of an elliptical arc.

#include "kernel/units/LuOrientation.h"
#include "trackers/previews/ellipses/LuElasticEllipseArcIncludedAngleTracker.h"
#include "trackers/previews/ellipses/LuElasticEllipseArcNothingTracker.h"
#include "trackers/previews/ellipses/LuElasticEllipseArcParamTracker.h"
#include "trackers/previews/ellipses/LuElasticEllipseArcTracker.h"

CLuElasticEllipseArcNothingTracker::CLuElasticEllipseArcNothingTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                                       const OdGePoint3d& center,
                                                                       const OdGeVector3d& majorAxis, double ratio)
    : CLuElasticEllipseTracker(parent, document)
{
    // The shape is set once, here: setValue only hands the cursor on.
    show({center, majorAxis, ratio});
}

void CLuElasticEllipseArcNothingTracker::setValue(const OdGePoint3d& cursor)
{
    passToParent(cursor);
}

CLuElasticEllipseArcTracker::CLuElasticEllipseArcTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                         const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                                         double ratio, double startAngle)
    : CLuElasticEllipseTracker(parent, document), m_arc{center, majorAxis, ratio, startAngle}
{}

void CLuElasticEllipseArcTracker::setValue(const OdGePoint3d& cursor)
{
    // The end counts from the major axis, as the start does. With a start of 0, a cursor on that
    // axis gives 0 again, and the whole ellipse shows.
    showArcTo(m_arc, m_arc.angleOf(cursor, GetWorkingPlane()), cursor);
}

CLuElasticEllipseArcParamTracker::CLuElasticEllipseArcParamTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                                   const OdGePoint3d& center,
                                                                   const OdGeVector3d& majorAxis,
                                                                   const OdGeVector3d& minorAxis, double ratio,
                                                                   double startAngle)
    : CLuElasticEllipseTracker(parent, document), m_arc{center, majorAxis, ratio, startAngle}, m_minorAxis(minorAxis)
{
    // The end is still the default 2 pi, so the arc runs from its start round to the major axis
    // until the cursor moves.
    show(m_arc);
}

void CLuElasticEllipseArcParamTracker::setValue(const OdGePoint3d& cursor)
{
    const OdGePlane plane = GetWorkingPlane();
    const double param = m_arc.angleOf(cursor, plane);
    // The cursor's direction serves as the parameter, and the arc ends where that parameter falls
    // on the ellipse. With half-axes (2, 0) and (0, 1), a cursor at 45 degrees gives the point
    // (1.41, 0.71), whose direction is about 26.6 degrees. The minor axis must therefore come with
    // its full length, in keeping with the ratio.
    const OdGePoint3d end = m_arc.center + m_arc.majorAxis * std::cos(param) + m_minorAxis * std::sin(param);
    // angleOf reads just the centre and the major axis, so the end kept from one move has no
    // effect on the next.
    m_arc.endAngle = m_arc.angleOf(end, plane);
    show(m_arc);
    passToParent(cursor);
}

CLuElasticEllipseArcIncludedAngleTracker::CLuElasticEllipseArcIncludedAngleTracker(
    CLuEdInputTracker* parent, CLuDocument* document, const OdGePoint3d& center, const OdGeVector3d& majorAxis,
    double ratio, double startAngle, bool clockwise, double baseAngle)
    : CLuElasticEllipseTracker(parent, document), m_arc{center, majorAxis, ratio, startAngle}, m_clockwise(clockwise),
      m_baseAngle(baseAngle)
{}

void CLuElasticEllipseArcIncludedAngleTracker::setValue(const OdGePoint3d& cursor)
{
    // Taken in the plane's own axes, not from the major axis, since it only yields the size of the
    // included angle.
    const double direction = (cursor - m_arc.center).angleOnPlane(GetWorkingPlane());
    // The sum is not brought back below 2 pi: a start of 270 degrees and an included angle of 180
    // give an end of 450, still after the start.
    showArcTo(m_arc, m_arc.startAngle + CLuUtils::getOrientationOf(direction, m_clockwise, m_baseAngle), cursor);
}
