#include "trackers/cursor/LuCursorPrompt.h"

#include <algorithm>
#include <vector>

namespace {

/// The newest first.
std::vector<CLuCursorPrompt*> prompts;

} // namespace

CLuCursorPrompt* CLuCursorPrompt::Of(const CLuDocument* document)
{
    const auto found = std::ranges::find(prompts, document, &CLuCursorPrompt::m_promptDocument);
    return found == prompts.end() || !document ? nullptr : *found;
}

CLuCursorPrompt::CLuCursorPrompt(const CLuDocument* document) : m_promptDocument(document)
{
    prompts.insert(prompts.begin(), this);
}

CLuCursorPrompt::~CLuCursorPrompt()
{
    std::erase(prompts, this);
}
