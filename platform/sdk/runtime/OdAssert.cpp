/*
 * Logs a failed expectation through qWarning and returns to the caller.
 */
#include "sdk/runtime/OdAssert.h"

#include <QtGlobal>

void OdAssert(const char* expression, const char* file, int line)
{
    qWarning("Unexpected at %s:%d: %s", file, line, expression);
}
