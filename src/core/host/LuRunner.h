#pragma once

class CLuCommandContext;

/// Whether a script or a macro, and not a person, answers the command.
bool IsCommandInsideRunner(CLuCommandContext* context);
