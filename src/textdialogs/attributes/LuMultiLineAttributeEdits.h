#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/entities/text/OdDbAttribute.h"

#include <map>
#include <vector>

class CLuCommandContext;
class CLuDlgAttEditValue;

/// The multi-line values that the attribute editor hands over while it runs. Each is edited on a copy, in place or in
/// the note dialog as the application is set, that goes in only when the user accepts it. An attribute handed over
/// is hidden while it is edited, so that only the editor's copy shows, and is held open until `restore`, when it
/// gets its visibility back.
class CLuMultiLineAttributeEdits {
public:
    /// Edits the value of the multi-line attribute `id` and shows the outcome in the attribute editor.
    void edit(CLuCommandContext& context, OdDbObjectId id, CLuDlgAttEditValue& values);
    /// For when the attribute editor has closed. After OK the multi-line texts are laid out again as well.
    void restore(bool accepted) const;

private:
    /// Only the first edit of an attribute hides it: a second one would take the hidden state for its own.
    void hide(const OdDbAttributePtr& attribute);

    std::map<OdDbObjectId, bool> m_wasVisible;
    std::vector<OdDbAttributePtr> m_held;
};
