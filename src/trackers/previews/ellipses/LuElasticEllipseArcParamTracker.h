#pragma once

#include "trackers/previews/ellipses/LuElasticEllipseTracker.h"

/// An elliptical arc from a start angle to the parameter that is the cursor's direction from the major axis.
class CLuElasticEllipseArcParamTracker : public CLuElasticEllipseTracker {
public:
    CLuElasticEllipseArcParamTracker(CLuEdInputTracker* parent, CLuDocument* document, const OdGePoint3d& center,
                                     const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis, double ratio,
                                     double startAngle);

    void setValue(const OdGePoint3d& cursor) override;

private:
    LuEllipseShape m_arc;
    OdGeVector3d m_minorAxis;
};
