#pragma once

#include "trackers/previews/ellipses/LuElasticEllipseTracker.h"

/// The whole ellipse from which an arc is about to be taken.
class CLuElasticEllipseArcNothingTracker : public CLuElasticEllipseTracker {
public:
    CLuElasticEllipseArcNothingTracker(CLuEdInputTracker* parent, CLuDocument* document, const OdGePoint3d& center,
                                       const OdGeVector3d& majorAxis, double ratio);

    void setValue(const OdGePoint3d& cursor) override;
};
