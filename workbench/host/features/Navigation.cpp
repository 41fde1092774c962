// The wheel, the middle button and the arrow keys move the view or the selection at any time.

#include "trackers/navigation/LuMouseNavigationTracker.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

const Feature navigation({.order = Feature::kNavigation, .attach = [](CLuDocument& document) -> Feature::Held {
                              return std::make_shared<InstalledTracker<CLuMouseNavigationTracker>>(document);
                          }});

} // namespace
} // namespace workbench
