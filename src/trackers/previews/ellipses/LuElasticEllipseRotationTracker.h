#pragma once

#include "trackers/previews/ellipses/LuElasticEllipseTracker.h"

/// The circle on a major axis, seen after it has turned about that axis by the cursor's direction from the centre.
class CLuElasticEllipseRotationTracker : public CLuElasticEllipseTracker {
public:
    CLuElasticEllipseRotationTracker(CLuEdInputTracker* parent, CLuDocument* document, const OdGePoint3d& center,
                                     const OdGePoint3d& axisEnd, const OdGeVector3d& majorAxis);

    void setValue(const OdGePoint3d& cursor) override;

private:
    OdGePoint3d m_center;
    OdGeVector3d m_majorAxis;
};
