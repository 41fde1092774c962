#pragma once

#include "trackers/previews/ellipses/LuElasticEllipseTracker.h"

/// An elliptical arc from a start angle to the ray through the cursor.
class CLuElasticEllipseArcTracker : public CLuElasticEllipseTracker {
public:
    CLuElasticEllipseArcTracker(CLuEdInputTracker* parent, CLuDocument* document, const OdGePoint3d& center,
                                const OdGeVector3d& majorAxis, double ratio, double startAngle);

    void setValue(const OdGePoint3d& cursor) override;

private:
    LuEllipseShape m_arc;
};
