// The grid and the coordinate-system icon.

#include "trackers/aids/LuGridTracker.h"
#include "trackers/aids/LuTripodTracker.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

template <class Tracker>
Feature::Held install(CLuDocument& document)
{
    return std::make_shared<InstalledTracker<Tracker>>(document);
}

const Feature grid({.order = Feature::kOverlays, .attach = install<CLuGridTracker>});
const Feature tripod({.order = Feature::kOverlays, .attach = install<CLuTripodTracker>});

} // namespace
} // namespace workbench
