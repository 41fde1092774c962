#pragma once

#include <functional>

namespace CLuDbExtension {

/// Runs a task on the main thread, the only one that may change a drawing or show a dialog, and returns when it has
/// run: at once on that thread, else once its event loop gets to it. An exception reaches the caller.
void StaticExecuteInMainThread(const std::function<void()>& task);

} // namespace CLuDbExtension
