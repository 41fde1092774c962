#pragma once

#include "sdk/runtime/OdParallel.h"

/// The views share out their work as the SDK does.
inline void LuForEachPart(std::size_t count, std::size_t leastPart,
                          const std::function<void(std::size_t begin, std::size_t end)>& work)
{
    odForEachPart(count, leastPart, work);
}
