#pragma once

#include "trackers/previews/polylines/LuElasticPlineCenterAngleTracker.h"

/// The arc about a centre by its included angle, for the request of a chord length. The closing segment of a closed
/// polyline keeps its bulge.
class CLuElasticPlineCenterLengthTracker : public CLuElasticPlineCenterAngleTracker {
public:
    CLuElasticPlineCenterLengthTracker(CLuEdInputTracker* parent, CLuDocument* document, const CLuPlineSource& source,
                                       const OdGePoint3d& center, const OdGeVector3d& startToCenter);
};
