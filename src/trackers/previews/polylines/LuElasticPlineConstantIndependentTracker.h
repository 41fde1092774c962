#pragma once

#include "trackers/previews/polylines/LuElasticPlineConstantTracker.h"

/// The constant segment, for a polyline that is open already or in no drawing.
class CLuElasticPlineConstantIndependentTracker : public CLuElasticPlineConstantTracker {
public:
    CLuElasticPlineConstantIndependentTracker(CLuEdInputTracker* parent, CLuDocument* document, OdDbObjectPtr polyline);
};
