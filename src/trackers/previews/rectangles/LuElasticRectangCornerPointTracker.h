#pragma once

#include "trackers/previews/rectangles/LuElasticRectangTracker.h"

/// The preview for the request of the opposite corner.
class CLuElasticRectangCornerPointTracker : public CLuElasticRectangTracker {
public:
    using CLuElasticRectangTracker::CLuElasticRectangTracker;
};
