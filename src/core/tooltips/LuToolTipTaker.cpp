#include "core/tooltips/LuToolTipTaker.h"

#include <algorithm>
#include <vector>

namespace {

/// The newest first.
std::vector<CLuToolTipTaker*> takers;

} // namespace

CLuToolTipTaker* CLuToolTipTaker::Of(const CLuDocument* document)
{
    const auto found = std::ranges::find(takers, document, &CLuToolTipTaker::m_toolTipDocument);
    return found == takers.end() ? nullptr : *found;
}

CLuToolTipTaker::CLuToolTipTaker(const CLuDocument* document) : m_toolTipDocument(document)
{
    takers.insert(takers.begin(), this);
}

CLuToolTipTaker::~CLuToolTipTaker()
{
    std::erase(takers, this);
}
