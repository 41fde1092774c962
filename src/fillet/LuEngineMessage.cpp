#include "fillet/LuEngineMessage.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"

void writeEngineMessage(bool messagesOn, const CLuString& text)
{
    if (const CLuDocument* document = ACTIVE_DOCUMENT(); document && messagesOn)
        document->GetUserIO()->PrintMessage(text);
}
