#pragma once

#include <algorithm>
#include <cstdlib>

/// How many random cases a test tries: its own count for the suite, or that many times LU_RANDOM_SCALE for a longer
/// search. The seeds stay those of the suite's run, so that a failure in it is found again.
inline int randomRounds(int count)
{
    const char* scale = std::getenv("LU_RANDOM_SCALE");
    return scale ? count * std::max(1, std::atoi(scale)) : count;
}
