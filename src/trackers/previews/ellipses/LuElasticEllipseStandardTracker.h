#pragma once

#include "trackers/previews/ellipses/LuElasticEllipseTracker.h"

/// An ellipse with one half-axis given; the other is as long as the cursor is far from the centre.
class CLuElasticEllipseStandardTracker : public CLuElasticEllipseTracker {
public:
    CLuElasticEllipseStandardTracker(CLuEdInputTracker* parent, CLuDocument* document, const OdGePoint3d& center,
                                     const OdGePoint3d& axisEnd, const OdGeVector3d& axis);

    void setValue(const OdGePoint3d& cursor) override;

private:
    OdGePoint3d m_center;
    OdGeVector3d m_axis;
    double m_radius;
};
