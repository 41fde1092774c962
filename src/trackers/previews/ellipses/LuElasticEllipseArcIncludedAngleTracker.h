#pragma once

#include "trackers/previews/ellipses/LuElasticEllipseTracker.h"

/// An elliptical arc whose included angle is the cursor's direction from the centre, as a drawing with that sense
/// and base angle counts it.
class CLuElasticEllipseArcIncludedAngleTracker : public CLuElasticEllipseTracker {
public:
    CLuElasticEllipseArcIncludedAngleTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                             const OdGePoint3d& center, const OdGeVector3d& majorAxis, double ratio,
                                             double startAngle, bool clockwise, double baseAngle);

    void setValue(const OdGePoint3d& cursor) override;

private:
    LuEllipseShape m_arc;
    bool m_clockwise;
    double m_baseAngle;
};
