#pragma once

#include "trackers/previews/ellipses/LuElasticEllipseTracker.h"

/// A circle on the current isometric face, whose radius or diameter is the cursor's distance from the centre.
class CLuElasticEllipseIsocircleTracker : public CLuElasticEllipseTracker {
public:
    CLuElasticEllipseIsocircleTracker(CLuEdInputTracker* parent, CLuDocument* document, const OdGePoint3d& center,
                                      bool byDiameter);

    void setValue(const OdGePoint3d& cursor) override;

private:
    void showWithRadius(double radius);

    OdGePoint3d m_center;
    OdGeVector3d m_direction;
    bool m_byDiameter;
};
