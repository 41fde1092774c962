#include "sdk/runtime/OdAssert.h"

#include <QtGlobal>

#include <utility>

namespace {

void logReport(const char* expression, const char* file, int line)
{
    qWarning("Unexpected at %s:%d: %s", file, line, expression);
}

OdAssertFunc g_hook = logReport;

} // namespace

OdAssertFunc odSetAssertFunc(OdAssertFunc hook)
{
    return std::exchange(g_hook, hook ? hook : logReport);
}

void OdAssert(const char* expression, const char* file, int line)
{
    g_hook(expression, file, line);
}
