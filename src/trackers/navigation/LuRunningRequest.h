#pragma once

/// Cancels the request or the command that waits in the active document, as a typed cancel does, once the current
/// event has been handled.
void CancelRunningRequest();
