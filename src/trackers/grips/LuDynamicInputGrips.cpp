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
    const auto found = std::ranges::find(registered, document, &CLuDynamicInputGrips::m_dynamicInputDocument);
    return found == registered.end() ? nullptr : *found;
}

CLuDynamicInputGrips::CLuDynamicInputGrips(const CLuDocument* document) : m_dynamicInputDocument(document)
{
    registered.push_back(this);
}

CLuDynamicInputGrips::~CLuDynamicInputGrips()
{
    std::erase(registered, this);
}
