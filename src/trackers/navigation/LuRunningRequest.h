#pragma once

class CLuDocument;

/// Cancels the request or the command that waits in the active document, as a typed cancel does, once the current
/// event has been handled.
void CancelRunningRequest();
/// The same in the given document, which need not be the active one: a tracker cancels the request of its own drawing.
void CancelRunningRequest(CLuDocument& document);
