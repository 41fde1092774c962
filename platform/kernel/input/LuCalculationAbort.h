#pragma once

namespace Lu {

/// The user has given input since the calculation began: an answer waits in the active document's queue, so what
/// the calculation would show is out of date.
bool IsCalculationAbortEvent();

} // namespace Lu
