/*
 * Looks at the active document's input queue on each call; without an active document the answer
 * is false.
 */
#include "kernel/input/LuCalculationAbort.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputQueue.h"

bool Lu::IsCalculationAbortEvent()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document && document->GetInputQueue()->GetSize() > 0;
}
