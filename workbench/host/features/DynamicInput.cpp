// Suggestions for typed names, and the heads-up tool bar beside a selection.

#include "dyninput/completion/LuAutocompleteHandler.h"
#include "workbench/host/Feature.h"

namespace workbench {
namespace {

Feature::Held startSuggestions()
{
    CLuAutocompleteHandler::create();
    return Feature::Held(CLuAutocompleteHandler::getInstance(), [](void*) { CLuAutocompleteHandler::destroy(); });
}

// After the commands are registered, so that the list holds them all.
const Feature suggestions({.order = Feature::kNavigation, .start = startSuggestions});

} // namespace
} // namespace workbench
