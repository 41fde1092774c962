// The wheel, the middle button and the arrow keys move the view or the selection at any time.

#include "trackers/navigation/LuArrowNudgeTracker.h"
#include "trackers/navigation/LuMouseNavigationTracker.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

struct Navigation {
    explicit Navigation(CLuDocument& document) : mouse(document), keys(document) {}

    InstalledTracker<CLuMouseNavigationTracker> mouse;
    InstalledTracker<CLuArrowNudgeTracker> keys;
};

const Feature navigation({.order = Feature::kNavigation, .attach = [](CLuDocument& document) -> Feature::Held {
                              return std::make_shared<Navigation>(document);
                          }});

} // namespace
} // namespace workbench
