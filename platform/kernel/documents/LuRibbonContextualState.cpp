#include "kernel/documents/LuRibbonContextualState.h"

#include <map>

namespace {

std::map<const CLuDocument*, std::unique_ptr<CLuRibbonContextualState>>& states()
{
    static std::map<const CLuDocument*, std::unique_ptr<CLuRibbonContextualState>> held;
    return held;
}

} // namespace

CLuRibbonContextualState* CLuRibbonContextualState::Get(const CLuDocument* document)
{
    const auto found = states().find(document);
    return found == states().end() ? nullptr : found->second.get();
}

void CLuRibbonContextualState::Set(const CLuDocument* document, std::unique_ptr<CLuRibbonContextualState> state)
{
    if (!document)
        return;
    // The old state goes after the map has let go of it, so that its destructor sees the new one.
    std::unique_ptr<CLuRibbonContextualState> old;
    if (state) {
        std::swap(old, states()[document]);
        states()[document] = std::move(state);
    } else if (const auto found = states().find(document); found != states().end()) {
        old = std::move(found->second);
        states().erase(found);
    }
}
