#pragma once

#include "kernel/commands/LuEditorReactor.h"

/// The base of the reactor with which a host that drives a tablet follows the editor. It reacts to nothing itself.
class CLuTabletReactor : public CLuEditorReactor {};
