#pragma once

#include "sdk/runtime/commands/OdEditorReactor.h"

/// Hears of commands, system variables and modeless operations once it is added to `odedEditor()`.
class CLuEditorReactor : public OdEditorReactor {};
