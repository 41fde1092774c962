#pragma once

#include "core/state/LuPerDocument.h"

class CLuCursorPrompt;
class CLuHitTestInfo;
class CLuString;
class CLuTrackerContext;

extern template class CLuPerDocument<CLuCursorPrompt>;

/// What shows the prompt of a document's requests at its cursor, such as dynamic input. A tracker that draws its own
/// feedback there, such as the frame of a selection, hides it for a while and shows it again. Registered for as long
/// as it lives; until one is, there is no prompt at the cursor.
class CLuCursorPrompt : public CLuPerDocument<CLuCursorPrompt> {
public:
    /// The prompt now shown; false, with `out` untouched, when there is no prompt box.
    virtual bool getPromptString(CLuString& out) const = 0;
    virtual void updatePrompt(CLuString text) = 0;
    /// While set, the boxes stay hidden for the rest of the running command.
    virtual void setHideTrackerWithInCommand(bool hide) = 0;
    virtual void setControlsVisibility(bool visible) = 0;
    /// Draws the prompt again at once.
    virtual void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) = 0;

protected:
    explicit CLuCursorPrompt(const CLuDocument* document) : CLuPerDocument(document) {}
    ~CLuCursorPrompt() = default;
};
