#include "trackers/navigation/LuRunningRequest.h"

#include "kernel/core/LuResult.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/values/OdResBuf.h"

void CancelRunningRequest()
{
    const OdResBufPtr answers = OdResBuf::newRb(LuResult::kCancel);
    answers->setNext(OdResBuf::newRb(OdResBuf::kRtNone));
    GetLuSystemServices()->RunCommandTyped(answers.get());
}
