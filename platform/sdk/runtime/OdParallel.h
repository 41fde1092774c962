#pragma once

#include <cstddef>
#include <functional>

/// Runs `work` over consecutive parts of the items [0, count): the first on the calling thread, the others on Qt's
/// global thread pool where it has threads free, else on the calling thread too. Returns when all are done, and then
/// throws the first exception that a part threw. A part has at least `leastPart` items, so that a small job is not
/// shared out at all.
///
/// The work may only read what other threads read at the same time: the drawing may be opened for read.
void odForEachPart(std::size_t count, std::size_t leastPart,
                   const std::function<void(std::size_t begin, std::size_t end)>& work);

/// Starts `work` on a thread of Qt's global pool where one is free; false, with nothing started, where none is.
/// Whatever the caller wrote before is seen by the work, also by the thread checker, which cannot see into Qt's
/// own locks.
bool odTryStartOnPool(std::function<void()> work);
