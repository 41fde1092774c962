// Dimension rails while a dimension's grip is dragged.

#include "trackers/rails/LuDimRailTracker.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

const Feature dimensionRails({
    .order = Feature::kServices,
    .attach = [](CLuDocument& document) -> Feature::Held {
        return std::make_shared<InstalledTracker<CLuDimRailTracker>>(document);
    },
});

} // namespace
} // namespace workbench
