#pragma once

class CLuCommandContext;

// Hosts call these two in long commands. The library sets no limit to memory and measures none.

inline bool CheckIfRunningOutOfMemory(CLuCommandContext*, bool)
{
    return false;
}

inline void PerformanceMemTest(CLuCommandContext*) {}
