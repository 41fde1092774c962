/*
 * Passes state retrieval straight to the tracker, and looks for a prompt text in two places in
 * turn, taking the first that has one.
 */
#include "dyninput/dimension/LuDimensionInputLinks.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/prompt/LuPromptInput.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"

namespace LuDimensionInputLinks {

void retrieveState(CLuDynamicInputTracker& tracker)
{
    tracker.retrieveState();
}

CLuString promptText(const CLuDynamicInputTracker& tracker)
{
    // A prompt input whose string is empty counts as none, so the lookup goes on to the request.
    if (const CLuPromptInput* prompt = tracker.promptInput())
        if (CLuString text = prompt->getPromptString(); !text.isEmpty())
            return text;
    // What the prompt input shows: what the waiting request asks.
    const CLuDocument* document = tracker.document();
    const CLuRequest* request = document && document->GetUserIO() ? document->GetUserIO()->GetRequest() : nullptr;
    return request ? request->prompt : CLuString();
}

} // namespace LuDimensionInputLinks
