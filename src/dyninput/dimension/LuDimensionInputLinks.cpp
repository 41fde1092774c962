#include "dyninput/dimension/LuDimensionInputLinks.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"

namespace LuDimensionInputLinks {

bool isKeyword(CLuDynamicInputTracker&, const CLuString&)
{
    return false;
}

void retrieveState(CLuDynamicInputTracker&) {}

CLuString promptText(const CLuDynamicInputTracker& tracker)
{
    // The prompt input shows what the waiting request asks.
    const CLuDocument* document = tracker.document();
    const CLuRequest* request = document && document->GetUserIO() ? document->GetUserIO()->GetRequest() : nullptr;
    return request ? request->prompt : CLuString();
}

} // namespace LuDimensionInputLinks
