/*
 * Tells whether a command's answers come from its document's input queue, which has a driver or
 * entries still waiting.
 */
#include "core/host/LuRunner.h"

#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputQueue.h"

bool IsCommandInsideRunner(CLuCommandContext* context)
{
    if (!context || !context->GetDocument())
        return false;
    const CLuInputQueue& queue = *context->GetDocument()->GetInputQueue();
    return queue.HasDriver() || queue.GetSize() > 0;
}
