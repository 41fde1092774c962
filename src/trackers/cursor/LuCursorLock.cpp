#include "trackers/cursor/LuCursorLock.h"

#include <algorithm>
#include <vector>

namespace {

/// The newest first.
std::vector<CLuCursorLock*> locks;

} // namespace

CLuCursorLock* CLuCursorLock::Of(const CLuDocument* document)
{
    const auto found = std::ranges::find(locks, document, &CLuCursorLock::m_lockedDocument);
    return found == locks.end() ? nullptr : *found;
}

CLuCursorLock::CLuCursorLock(const CLuDocument* document) : m_lockedDocument(document)
{
    locks.insert(locks.begin(), this);
}

CLuCursorLock::~CLuCursorLock()
{
    std::erase(locks, this);
}
