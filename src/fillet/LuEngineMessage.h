#pragma once

#include "kernel/core/LuString.h"

/// Writes a message of a fillet or chamfer engine as a line of the active drawing's command line, while the engine's
/// messages are on. Without an active drawing the message is dropped.
void writeEngineMessage(bool messagesOn, const CLuString& text);
