#include "kernel/services/LuExecutionContext.h"

namespace {

// Evaluations answer requests, which run on the main thread only.
CLuExecutionContext* activeContext = nullptr;

} // namespace

CLuExecutionContext::CLuExecutionContext(const CLuExpressionParser* parser) : m_parser(parser), m_outer(activeContext)
{
    activeContext = this;
}

CLuExecutionContext::~CLuExecutionContext()
{
    activeContext = m_outer;
}

CLuExecutionContext* CLuExecutionContext::GetActiveLuExecutionContext()
{
    return activeContext;
}
