// Suggestions for typed names, and the heads-up tool bar beside a selection.

#include "dyninput/completion/LuAutocompleteHandler.h"
#include "dyninput/headsup/LuHeadsUpDisplayTracker.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

Feature::Held startSuggestions()
{
    CLuAutocompleteHandler::create();
    return Feature::Held(CLuAutocompleteHandler::getInstance(), [](void*) { CLuAutocompleteHandler::destroy(); });
}

// After the commands are registered, so that the list holds them all.
const Feature suggestions({.order = Feature::kNavigation, .start = startSuggestions});

// Before the document is announced, so that the tracker hears of its creation and activation.
const Feature headsUp({.order = Feature::kOverlays, .attach = [](CLuDocument& document) -> Feature::Held {
                           return std::make_shared<InstalledTracker<CLuHeadsUpDisplayTracker>>(document, &document);
                       }});

} // namespace
} // namespace workbench
