#pragma once

#include "kernel/core/LuString.h"

class CLuCommandContext;

/// Prints the names of the blocks that match a wildcard pattern, and how many there are of each kind.
void listBlocks(CLuCommandContext* context, CLuString pattern);
