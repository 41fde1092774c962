#include "trackers/grips/LuDynamicInputGrips.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<CLuDynamicInputGrips*> registered;

} // namespace

CLuDynamicInputGrips* CLuDynamicInputGrips::Of(const CLuDocument* document)
{
    if (!document)
        return nullptr;
    // The latest to register speaks for the document.
    const auto found = std::find_if(registered.rbegin(), registered.rend(), [document](const auto* grips) {
        return grips->m_dynamicInputDocument == document;
    });
    return found == registered.rend() ? nullptr : *found;
}

CLuDynamicInputGrips::CLuDynamicInputGrips(const CLuDocument* document) : m_dynamicInputDocument(document)
{
    registered.push_back(this);
}

CLuDynamicInputGrips::~CLuDynamicInputGrips()
{
    std::erase(registered, this);
}
