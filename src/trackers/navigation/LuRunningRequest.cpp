/*
 * Builds a typed cancel as a chain of two buffers, kCancel followed by kRtNone, and sends it
 * either through the system services or straight into the input queue of a given document.
 */
#include "trackers/navigation/LuRunningRequest.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuAnswer.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/values/OdResBuf.h"

namespace {

/// A typed cancel, as the command line sends it.
OdResBufPtr typedCancel()
{
    const OdResBufPtr answers = OdResBuf::newRb(LuResult::kCancel);
    answers->setNext(OdResBuf::newRb(OdResBuf::kRtNone));
    return answers;
}

} // namespace

void CancelRunningRequest()
{
    GetLuSystemServices()->RunCommandTyped(typedCancel().get());
}

void CancelRunningRequest(CLuDocument& document)
{
    document.GetInputQueue()->Push(CLuAnswer::FromChain(typedCancel().get()));
}
